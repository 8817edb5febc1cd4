// The orbit form shows a record, reads itself back into DEL, saves, validates and ends the program
// when closed, on a real database directory.
#include <cmath>
#include <functional>
#include <memory>
#include <optional>

#include "LumavOrbital/core/AlertRoutines.h"
#include "LumavOrbital/core/DrawWrappers.h"
#include "LumavOrbital/database/ManoeuvreRecord.h"
#include "LumavOrbital/runstate/OrbitSettings.h"
#include "LumavOrbital/runstate/ProgramGlobals.h"
#include "LumavOrbital/runstate/RunPanel.h"
#include "platform/runtime/Dates.h"
#include "platform/runtime/Files.h"
#include "platform/runtime/Strings.h"
#include "shared/LocaleNumbers.h"
#include "tests/LumavOrbital/settings/OrbitFormSupport.h"
#include "tests/support/RecordingDraw.h"
#include "tests/support/ScriptedDialogs.h"

namespace {

// Used by Period; the expected values below are computed independently of the form code.
constexpr double kTwoPi = 6.28318530717958;
// The focus constants of the body selection: Earth and Moon gravitational parameters (m3/s2) and radii (m).
constexpr double kEarthMu = 3.986005e14, kEarthR = 6378137, kMoonMu = 4.902e12, kMoonR = 1738000;

// Kepler's third law on altitudes: the semi-major axis is half of apogee plus perigee plus the
// focus diameter. For the GTO, a = (35,786,000 + 250,000 + 2·6,378,137)/2 = 24,396,137 m, so the
// period is 2π·√(a³/μ), about 37,900 s.
double Period(double apo, double per, double mu, double r) {
    const double a = (apo + per + 2 * r) / 2;
    return kTwoPi * std::sqrt(a * a * a / mu);
}

// One display case. stored edits the second record before the file is written, and check inspects
// the form once it has been activated on that record.
struct ShowCase {
    const char* name;
    std::function<void(OrbitRecord&)> stored;
    std::function<void(FrmEllipseForm&)> check;
};

// Each case starts from a fresh program state and a fresh two-record file, so a case that edits
// DPU or the record only affects its own activation.
TEST_F(OrbitFormTest, ShowMapsEachStoredFieldWithItsRepairs) {
    const ShowCase cases[] = {
        {"the GTO as stored",
         [](OrbitRecord&) {},
         [](FrmEllipseForm& f) {
             EXPECT_EQ(f.Text1.Text(), "35,786,000.0");
             EXPECT_EQ(f.Text2.Text(), "250,000.0");
             EXPECT_EQ(f.Text3.Text(), "7");
             EXPECT_EQ(f.Text5.Text(), "178");
             EXPECT_EQ(f.Text8.Text(), "300.0");
             EXPECT_EQ(f.Textevisu(0).Text(), "42,000,000.0");
             EXPECT_EQ(f.Textevisu(3).Text(), "1.0");
             // The title field is fixed at 32 characters, so the 3-letter title comes back padded
             // with 29 spaces.
             EXPECT_EQ(f.Text7.Text(), "GTO" + std::string(29, ' '));
             EXPECT_EQ(f.Text10.Text(), "3");
             EXPECT_EQ(f.Texte3.Text(), "2463500");
             EXPECT_EQ(f.Texte4(0).Text(), "24.5");
             // The caption gives the shown record over the record count, here the second of two.
             EXPECT_EQ(f.Etiquette1.Caption(), "n°  2   /  2 ");
             EXPECT_EQ(f.Coche1.Value(), forms::vbUnchecked);
             EXPECT_EQ(f.Coche4.Value(), forms::vbChecked);
             EXPECT_EQ(f.Coche5.Value(), forms::vbChecked);
             EXPECT_EQ(f.Check9.Value(), forms::vbUnchecked);
             // The period is recomputed into DEL on display, not read from the file, so it must
             // match the Earth-focus formula.
             EXPECT_NEAR(DEL.Period, Period(35786000, 250000, kEarthMu, kEarthR), 1e-6);
         }},
        {"a blank focus shows the Earth", [](OrbitRecord& r) { r.Planetefoyer = ""; },
         [](FrmEllipseForm& f) {
             // An empty focus name is repaired in DEL itself, not just on screen, and selects list
             // entry 0.
             EXPECT_EQ(rt::Trim(DEL.Planetefoyer.Text()), "EARTH");
             EXPECT_EQ(f.ListeModifiable1.ListIndex(), 0);
             EXPECT_EQ(f.Label7.Caption(), "Ref. frame : Earth Centered Inertial Equatorial");
         }},
        {"final angle 0 shows 350", [](OrbitRecord& r) { r.FinalAngle = 0; },
         [](FrmEllipseForm& f) { EXPECT_EQ(f.Text8.Text(), "350.0"); }},
        {"final angle 0 stays with arcs timed in minutes",
         [](OrbitRecord& r) {
             // With arcs timed in minutes, a final angle of 0 is kept rather than replaced by 350.
             r.FinalAngle = 0;
             DPU.MinutesOfTime = 1;
         },
         [](FrmEllipseForm& f) { EXPECT_EQ(f.Text8.Text(), "0.0"); }},
        {"final angle 0 stays with arcs from the events file",
         [](OrbitRecord& r) {
             r.FinalAngle = 0;
             DPU.ArcTimingMode = 1;
         },
         [](FrmEllipseForm& f) { EXPECT_EQ(f.Text8.Text(), "0.0"); }},
        {"proximity factor below 1 shows 2", [](OrbitRecord& r) { r.ProximityFactor = 0; },
         [](FrmEllipseForm& f) { EXPECT_EQ(f.Text10.Text(), "2"); }},
        {"a hyperbola shows its velocity at infinity",
         [](OrbitRecord& r) {
             // When the hyperbola flag is set, Text1 carries the velocity at infinity (shown to
             // four decimals) instead of the apogee altitude, and the hyperbola frame and label
             // become visible.
             r.HYPERBOLE = 1;
             r.Vinfinity = 3500.25;
         },
         [](FrmEllipseForm& f) {
             EXPECT_EQ(f.Text1.Text(), "3,500.2500");
             EXPECT_EQ(f.Coche1.Value(), forms::vbChecked);
             EXPECT_EQ(f.Label1.Caption(), "Infinity velocity");
             EXPECT_TRUE(f.Cadre3.Visible());
             EXPECT_TRUE(f.Etiquette4.Visible());
         }},
        {"option flags 159 tick continue, before start and the large view",
         [](OrbitRecord& r) {
             // 159 is the sum 1 + 31 + 127 that ReadOrbitForm packs when Check8, Check9 and Coche4
             // are ticked. With EllipsesAfter at 0, "After last" (Coche5) shows unticked and its
             // count field Text12 is hidden.
             r.OptionFlags = 159;
             r.EllipsesAfter = 0;
         },
         [](FrmEllipseForm& f) {
             EXPECT_EQ(f.Check8.Value(), forms::vbChecked);
             EXPECT_EQ(f.Check9.Value(), forms::vbChecked);
             EXPECT_EQ(f.Coche4.Value(), forms::vbChecked);
             EXPECT_EQ(f.Coche5.Value(), forms::vbUnchecked);
             EXPECT_FALSE(f.Text12.Visible());
             EXPECT_EQ(f.Check5.Value(), forms::vbUnchecked);
             EXPECT_EQ(f.Coche6.Value(), forms::vbUnchecked);
         }},
        {"a Moon orbit's period is the Moon's",
         [](OrbitRecord& r) {
             // A Moon focus switches μ and radius. With a = (420,000,000 + 3,000,000 +
             // 2·1,738,000)/2 = 213,238,000 m, the period is about 8.8 million seconds, hence the
             // looser tolerance.
             r.Planetefoyer = "MOON";
             r.AltApo = 420000000;
             r.AltPer = 3000000;
         },
         [](FrmEllipseForm& f) {
             EXPECT_EQ(f.ListeModifiable1.Text(), "Moon");
             EXPECT_EQ(f.Label7.Caption(), "Ref. frame : Focus Centered Inertial Ecliptic");
             // Any focus other than the Earth uses the ecliptic frame, so no tilt is applied.
             EXPECT_EQ(FrameTiltDeg, 0);
             EXPECT_NEAR(DEL.Period, Period(420000000, 3000000, kMoonMu, kMoonR), 1e-3);
         }},
    };
    for (const ShowCase& c : cases) {
        SCOPED_TRACE(c.name);
        ResetProgram();
        StartUpConstants();
        DataDirectory = Dir("db");
        // Record 1 stays the plain GTO and only record 2 carries the case's edit, so the check
        // proves that record 2 was the one loaded.
        OrbitRecord r = Gto();
        c.stored(r);
        WriteOrbits({Gto(), r});
        c.check(ActivateOn(2));
    }
}

TEST_F(OrbitFormTest, ReadBackRepairsRoundsAndPacksTheSwitches) {
    WriteOrbits({Gto()});
    FrmEllipseForm& f = ActivateOn(1);
    // A proximity factor below 1 is repaired to 2, both in the field and in DEL.
    f.Text10.SetText("-3");
    f.Text11.SetText("1.5");
    f.Text12.SetText("2.5");
    f.Check8.SetValue(forms::vbChecked);
    f.Check9.SetValue(forms::vbChecked);
    f.Coche4.SetValue(forms::vbChecked);
    f.Coche5.SetValue(forms::vbUnchecked);
    // Longer titles are cut to the 32-character field.
    f.Text7.SetText("A title longer than the thirty-two characters of the field");
    f.Text3.SetText("12.5");
    // Changing the focus on the form must also change FocusRadius and the period that
    // ReadOrbitForm derives.
    f.ListeModifiable1.SetText("Moon");
    f.Text1.SetText("420000000");
    f.Text2.SetText("3000000");
    f.ReadOrbitForm();
    EXPECT_EQ(f.Text10.Text(), "2");
    EXPECT_EQ(DEL.ProximityFactor, 2);
    EXPECT_EQ(DEL.EllipsesBefore, 2);  // 1.5 to the even neighbour
    EXPECT_EQ(DEL.EllipsesAfter, 0);   // "After last" unticked
    EXPECT_EQ(DEL.OptionFlags, 1 + 31 + 127);
    EXPECT_EQ(DEL.Title.Text(), "A title longer than the thirty-t");
    EXPECT_EQ(DEL.Inclination, 12.5);
    EXPECT_EQ(rt::Trim(DEL.Planetefoyer.Text()), "MOON");
    EXPECT_EQ(DEL.FocusRadius, kMoonR);
    EXPECT_NEAR(DEL.Period, Period(420000000, 3000000, kMoonMu, kMoonR), 1e-3);
    // 2.5 also gives 2, because halves round to the even neighbour in both directions.
    f.Text11.SetText("2.5");
    f.ReadOrbitForm();
    EXPECT_EQ(DEL.EllipsesBefore, 2);

    // Saved and shown again: "After last" stays unticked.
    f.Commande1.SetValue(true);
    f.RaiseActivate();
    EXPECT_EQ(f.Coche5.Value(), forms::vbUnchecked);
    EXPECT_EQ(f.Coche4.Value(), forms::vbChecked);

    // A hyperbola: the velocity lands in both fields.
    f.Coche1.SetValue(forms::vbChecked);
    f.Text1.SetText("3,500.2500");
    f.ReadOrbitForm();
    EXPECT_EQ(DEL.HYPERBOLE, 1);
    EXPECT_EQ(DEL.AltApo, 3500.25);
    EXPECT_EQ(DEL.Vinfinity, 3500.25);
}

TEST_F(OrbitFormTest, ActivationsKeepOneFocusListAndFindNamesInAnyCase) {
    WriteOrbits({Gto()});
    FrmEllipseForm& f = ActivateOn(1);
    // Each activation refills the focus list, so two extra activations must not duplicate its 17
    // entries.
    f.RaiseActivate();
    f.RaiseActivate();
    ASSERT_EQ(f.ListeModifiable1.ListCount(), 17);
    EXPECT_EQ(f.ListeModifiable1.List(16), "Callisto");
    // The lookup ignores case and surrounding spaces. An unknown name gives 0, the same index as
    // the Earth.
    EXPECT_EQ(f.IndexListeMod("moon"), 1);
    EXPECT_EQ(f.IndexListeMod("  soleil "), 10);
    EXPECT_EQ(f.IndexListeMod("Pluto"), 0);

    // The Earth by either name: its equator, tilted 23.45° on the ecliptic; any other focus: the ecliptic.
    struct Focus {
        const char* name;
        double tilt;
        const char* caption;
    };
    // French and English names both reach the same frame, and only an Earth focus gets the 23.45°
    // equatorial tilt.
    const Focus foci[] = {{"Lune", 0, "Ref. frame : Focus Centered Inertial Ecliptic"},
                          {"TERRE", 23.45, "Ref. frame : Earth Centered Inertial Equatorial"},
                          {"Sun", 0, "Ref. frame : Focus Centered Inertial Ecliptic"},
                          {"Earth", 23.45, "Ref. frame : Earth Centered Inertial Equatorial"}};
    // Ticked before the loop; leaving the Earth clears it, and it stays cleared when the Earth is
    // chosen again.
    f.Check10.SetValue(forms::vbChecked);
    for (const Focus& x : foci) {
        SCOPED_TRACE(x.name);
        f.ListeModifiable1.SetText(x.name);
        EXPECT_EQ(FrameTiltDeg, x.tilt);
        EXPECT_EQ(f.Label7.Caption(), x.caption);
    }
    EXPECT_EQ(f.Check10.Value(), forms::vbUnchecked);  // the porkchop's "Rdv + DV" goes with an Earth focus
    // The activation itself stores the Earth's tilt with the same sign.
    FrameTiltDeg = 0;
    f.RaiseActivate();
    EXPECT_EQ(FrameTiltDeg, 23.45);
}

TEST_F(OrbitFormTest, SaveReplacesOrAppendsAndARefusedSaveSaysSo) {
    // Twelve identical records, so only position and title tell the saves apart.
    WriteOrbits(std::vector<OrbitRecord>(12, Gto()));
    FrmEllipseForm& f = ActivateOn(3);
    EXPECT_EQ(f.Etiquette1.Caption(), "n°  3   /  12 ");
    EXPECT_EQ(f.Texte2.Text(), "n° 3");
    f.Text7.SetText("Replaced");
    // With Coche7 ticked, saving overwrites the shown record in place: the count stays 12 and the
    // record gets a positive save time.
    f.Commande1.SetValue(true);
    EXPECT_EQ(RecordsIn(OrbitFile(), OrbitRecordLength), 12u);
    EXPECT_EQ(rt::Trim(RecordAt<OrbitRecord>(OrbitFile(), 3, OrbitRecordLength).Title.Text()), "Replaced");
    EXPECT_GT(RecordAt<OrbitRecord>(OrbitFile(), 3, OrbitRecordLength).SaveTime, 0);

    // With Coche7 unticked, saving appends instead. The extension file grows in step, the scroll
    // range and caption move to the new last record, and the typed record number is reset.
    f.Coche7.SetValue(forms::vbUnchecked);
    f.Text7.SetText("Appended");
    f.Commande1.SetValue(true);
    EXPECT_EQ(RecordsIn(OrbitFile(), OrbitRecordLength), 13u);
    EXPECT_EQ(RecordsIn(ExtensionFile(), ExtensionRecordLength), 13u);
    EXPECT_EQ(rt::Trim(RecordAt<OrbitRecord>(OrbitFile(), 13, OrbitRecordLength).Title.Text()), "Appended");
    EXPECT_EQ(f.Etiquette1.Caption(), "n°  13   /  13 ");
    EXPECT_EQ(f.DéfilementH1.Max(), 13);
    EXPECT_EQ(f.Texte2.Text(), "n°");
    EXPECT_EQ(SaveRecordNumber, 0);

    // Read-only data or a full disk: the title says the save failed and names both causes (the store
    // says which one it was), the former save time comes back, nothing is written.
    for (const bool readOnly : {true, false}) {
        SCOPED_TRACE(readOnly ? "read-only data" : "full disk");
        f.Text7.SetText("GTO");
        // Captured so the test can show that the failed save puts the former save time back.
        const std::string time = f.Text9.Text();
        const auto orbitsBefore = FileBytes(OrbitFile());
        const auto extensionsBefore = FileBytes(ExtensionFile());
        ScriptedDialogs dialogs;
        if (readOnly) RunMode = 0.5;
        else dialogs.QueueMsgBox(vbIgnore);
        rt::LimitDiskRoomForTest(readOnly ? -1 : 0);
        f.Commande1.SetValue(true);
        // Unlimited room is restored right after the save so later passes and tests can write.
        rt::LimitDiskRoomForTest(-1);
        RunMode = 0;
        // The title gets the failure text after two spaces, and both files stay byte-for-byte
        // unchanged.
        EXPECT_EQ(f.Text7.Text(), "GTO  CANNOT SAVE, files read-only or disk full");
        EXPECT_EQ(f.Text9.Text(), time);
        EXPECT_EQ(FileBytes(OrbitFile()), orbitsBefore);
        EXPECT_EQ(FileBytes(ExtensionFile()), extensionsBefore);
        EXPECT_EQ(dialogs.shown().size(), readOnly ? 0u : 1u);
    }
}

// The saved time is only shown: one that is no date (a damaged record) shows blank and the case
// opens all the same. The midnights just past the calendar's ends too, which the date texts would
// still write ("01/01/10000").
TEST_F(OrbitFormTest, ASaveTimeThatIsNoDateShowsBlankAndTheCaseOpens) {
    // The midnights one day past the last and before the first calendar day.
    const double afterTheLastDay = rt::DateSerial(9999, 12, 31) + 1;
    const double beforeTheFirstDay = rt::DateSerial(100, 1, 1) - 1;
    // Huge, NaN, negative and just-out-of-range values must all show a blank time without stopping
    // activation.
    for (double time : {1e300, std::nan(""), -1e9, afterTheLastDay, beforeTheFirstDay}) {
        SCOPED_TRACE(time);
        OrbitRecord r = Gto();
        r.SaveTime = time;
        WriteOrbits({r});
        // The form is fetched so each pass can hide and unload it, making the next activation
        // start afresh.
        FrmEllipseForm& f = FrmEllipse();
        EXPECT_NO_THROW(ActivateOn(1));
        EXPECT_EQ(f.Text9.Text(), "");
        EXPECT_EQ(rt::Trim(f.Text7.Text()), "GTO");
        EXPECT_EQ(f.ListeModifiable1.Text(), "Earth");  // the focus list is set after the time
        f.Hide();
        forms::Unload(f);
    }
}

TEST_F(OrbitFormTest, AnEmptyOrbitFileGetsTheFormAsItsFirstRecord) {
    // No orbit file was written, so activation saves the form's defaults as record 1, with a
    // 61,000 km apogee, 200 km perigee and 28° inclination.
    FrmEllipseForm& f = ActivateOn(1);
    ASSERT_EQ(RecordsIn(OrbitFile(), OrbitRecordLength), 1u);
    const OrbitRecord first = RecordAt<OrbitRecord>(OrbitFile(), 1, OrbitRecordLength);
    EXPECT_EQ(first.AltApo, 61000000);
    EXPECT_EQ(first.AltPer, 200000);
    EXPECT_EQ(first.Inclination, 28);
    EXPECT_EQ(first.JulianDayT0, 2463500);
    EXPECT_EQ(rt::Trim(first.Planetefoyer.Text()), "EARTH");
    EXPECT_EQ(f.Etiquette1.Caption(), "n°  1   /  1 ");
}

TEST_F(OrbitFormTest, ValidationStoresTheFormAndAppendsTheOrbitLine) {
    WriteOrbits({Gto()});
    FrmEllipseForm& f = ActivateOn(1);
    // Both entries are set beforehand so the test can show that validation resets them.
    ImageWindowReady[4] = 1;
    ImageWindowReady[-1] = 1;
    RunSummaryText.clear();
    f.Text3.SetText("9");
    f.DestinationBody = "MARS";
    {
        ScriptedDialogs dialogs;  // "n°" untouched: nothing is asked
        // Validating twice appends the orbit line twice. No dialog is queued because Texte2 was
        // never edited.
        f.Command1.SetValue(true);
        f.Command1.SetValue(true);
    }
    EXPECT_EQ(DEL.Inclination, 9);
    EXPECT_EQ(ImageWindowReady[4], 0);
    EXPECT_EQ(ImageWindowReady[-1], 0);
    EXPECT_EQ(CurrentImageNo, 10);
    EXPECT_EQ(f.Tag(), "MARS");
    // The summary line starts with a line break and has its spaces made non-breaking by
    // NbspSpaces.
    const std::string line =
        NewLineStr + NbspSpaces("  Focus EARTH ZoomInclinationRatio 1.0 VariablepowerFlag 0 EllipseFirstFlag 1 "
                                "EllipseLastFlag 1");
    EXPECT_EQ(RunSummaryText, line + line);
}

TEST_F(OrbitFormTest, ValidationAfterATypedNumberAsksToSave) {
    struct Answer {
        std::optional<std::string> text;
        bool saves;
        bool validates;
    };
    // "oui" or "Yes" saves, then validates; "non" validates without saving; cancel does neither.
    const Answer answers[] = {{"oui", true, true}, {"Yes", true, true}, {"non", false, true}, {std::nullopt, false, false}};
    for (const Answer& a : answers) {
        SCOPED_TRACE(a.text.value_or("(cancel)"));
        WriteOrbits({Gto(), Gto()});
        FrmEllipseForm& f = ActivateOn(1);
        RunSummaryText.clear();
        // RAAN is edited to 77 so a save of record 1 can be detected against the stored 10.
        f.Text4.SetText("77");
        // A number past the last record is rejected and the field reverts to "n°".
        f.Texte2.SetText("7");
        f.Texte2.RaiseLostFocus();
        EXPECT_EQ(f.Texte2.Text(), "n°");  // beyond the two records
        f.Texte2.SetText("2");
        f.Texte2.RaiseLostFocus();
        // A valid number is kept as the save target, and its presence is what makes validation
        // ask.
        EXPECT_EQ(SaveRecordNumber, 2);
        {
            ScriptedDialogs dialogs;
            dialogs.QueueInputBox(a.text);
            f.Command1.SetValue(true);
            ASSERT_EQ(dialogs.shown().size(), 1u);
            EXPECT_EQ(dialogs.shown()[0].prompt, " You have changed the data. You should save it");
        }
        // Save writes the record shown (1), whatever the number typed.
        EXPECT_EQ(RecordAt<OrbitRecord>(OrbitFile(), 1, OrbitRecordLength).Raan == 77, a.saves);
        EXPECT_EQ(RecordAt<OrbitRecord>(OrbitFile(), 2, OrbitRecordLength).Raan, 10);
        EXPECT_EQ(RunSummaryText.empty(), !a.validates);
        // A completed save resets the typed number. Declining or cancelling leaves "2" in place.
        EXPECT_EQ(f.Texte2.Text() == "n°", a.saves);
    }
}

TEST_F(OrbitFormTest, DirectRunValidatesOnActivationAndHides) {
    WriteOrbits({Gto()});
    // Set before activation, so activation itself validates the form, appends the summary and
    // hides it.
    DirectRunFlag = 1;
    // The chain runs on to the selected-record form, which offers to save the case: declined.
    ScriptedDialogs dialogs;
    dialogs.QueueInputBox(std::nullopt);
    FrmEllipseForm& f = ActivateOn(1);
    EXPECT_FALSE(f.Visible());
    EXPECT_NE(RunSummaryText.find(NbspSpaces("Focus EARTH")), std::string::npos);
    // The shown GTO inclination reached DEL through validation, and declining the save did not end
    // the program.
    EXPECT_EQ(DEL.Inclination, 7);
    EXPECT_EQ(programEnds, 0);
}

TEST_F(OrbitFormTest, ClosingTheFormOrValidatingPorkchopsEndsTheProgramInOrder) {
    auto draw = std::make_shared<RecordingDraw>();
    // The same end sequence is checked for closing the form and for validating in porkchop-only
    // mode.
    for (int closeByValidation = 0; closeByValidation <= 1; ++closeByValidation) {
        SCOPED_TRACE(closeByValidation ? "Validation in porkchop-only mode" : "closing");
        WriteOrbits({Gto()});
        FrmEllipseForm& f = ActivateOn(1);
        // Installed after activation and cleared, so only calls made while ending are recorded.
        DrawingEngine = draw;
        draw->calls.clear();
        // An open output file that ending the program must close.
        const int file = rt::FreeFile();
        rt::Open(FilePath(Dir("db"), "run.txt"), rt::OpenMode::Output, file);
        programEnds = 0;
        // Snapshot of DEL to show that a porkchop-only validation stores nothing, even with the
        // inclination edited.
        const OrbitRecord before = DEL;
        if (closeByValidation) {
            PorkchopOnlyMode = 1;
            f.Text3.SetText("45");
            f.Command1.SetValue(true);
            EXPECT_EQ(DEL, before);  // nothing stored
        } else {
            forms::Unload(f);
        }
        // Both routes end the program exactly once, draw one "endall", close open files and
        // request the end.
        EXPECT_EQ(programEnds, 1);
        EXPECT_EQ(draw->Of("endall").size(), 1u);
        EXPECT_FALSE(rt::IsOpen(file));
        EXPECT_TRUE(forms::EndRequested());
        // The program state, constants, end counter hook and data directory are rebuilt for the
        // next pass.
        ResetProgram();
        StartUpConstants();
        forms::SetEndHandler([this](int) { ++programEnds; });
        DataDirectory = Dir("db");
    }
}

TEST_F(OrbitFormTest, TheLogBoxAlternatesItsColoursAndFoldsOnDoubleClick) {
    FrmEllipseForm& f = ActivateOn(1);
    // The first message shows the box red on orange; the next one switches to purple on light
    // cyan.
    f.Warning.SetText("Time= 0 _first\r\n");
    EXPECT_TRUE(f.Warning.Visible());
    EXPECT_EQ(f.Warning.ForeColor(), forms::RGB(255, 0, 0));
    EXPECT_EQ(f.Warning.BackColor(), forms::RGB(255, 192, 128));
    f.Warning.SetText("Time= 0 _second\r\n");
    EXPECT_EQ(f.Warning.ForeColor(), forms::RGB(128, 0, 128));
    EXPECT_EQ(f.Warning.BackColor(), forms::RGB(192, 255, 255));
    // A double-click folds the box to 460 and a second one restores 2300.
    f.Warning.RaiseDblClick();
    EXPECT_EQ(f.Warning.Height(), 460);
    f.Warning.RaiseDblClick();
    EXPECT_EQ(f.Warning.Height(), 2300);
}

TEST_F(OrbitFormTest, TheRunReadsHyperbolaAndLargeViewThroughThePanel) {
    FrmEllipseForm& f = ActivateOn(1);
    // The panel reads the two check boxes live, so ticking them changes its answers without a save
    // or a read-back.
    EXPECT_FALSE(Panel().HyperbolaMode());
    EXPECT_FALSE(Panel().LargeViewForOtherBodies());
    f.Coche1.SetValue(forms::vbChecked);
    f.Check9.SetValue(forms::vbChecked);
    EXPECT_TRUE(Panel().HyperbolaMode());
    EXPECT_TRUE(Panel().LargeViewForOtherBodies());
}

}  // namespace
