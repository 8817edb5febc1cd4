// The manoeuvre form's perturbations frame (body lists, switches, epoch, trims) and its activation
// and Validation.
#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <functional>
#include <regex>

#include "LumavOrbital/core/AlertRoutines.h"
#include "LumavOrbital/database/CaseRecords.h"
#include "LumavOrbital/database/ManoeuvreRecord.h"
#include "LumavOrbital/dynamics/SelectedBodies.h"
#include "LumavOrbital/mainwindow/FrmControl.h"
#include "LumavOrbital/output/RunHeader.h"
#include "LumavOrbital/runstate/AdvancedData.h"
#include "LumavOrbital/runstate/ProgramGlobals.h"
#include "LumavOrbital/runstate/RunCapture.h"
#include "LumavOrbital/runstate/RunPanel.h"
#include "LumavOrbital/settings/FormLookup.h"
#include "LumavOrbital/settings/FrmConfig.h"
#include "LumavOrbital/settings/FrmEllipse.h"
#include "LumavOrbital/settings/FrmListeMa.h"
#include "LumavOrbital/settings/FrmManoeuvres.h"
#include "LumavOrbital/settings/FrmPulses.h"
#include "platform/runtime/Dates.h"
#include "platform/runtime/Strings.h"
#include "shared/Calendar.h"
#include "shared/LocaleNumbers.h"
#include "tests/LumavOrbital/settings/OrbitFormSupport.h"
#include "tests/shared/AlertLog.h"
#include "tests/support/ScriptedDialogs.h"

namespace {

class PulsesPerturbationsTest : public OrbitFormTest {};

TEST_F(PulsesPerturbationsTest, ListsLeaveOutTheFocusBody) {
    struct Case { const char* focus; int count; const char* first; const char* absent[2]; };
    for (const Case& c : {Case{"EARTH", 16, "", {"Earth", "Terre"}}, Case{"Soleil", 15, "Earth", {"Sun", "Soleil"}},
                          Case{"", 15, "Earth", {"Sun", "Soleil"}}}) {
        SCOPED_TRACE(c.focus);
        ResetProgram();
        StartUpConstants();
        FrmPulsesForm& f = LoadPulsesFor(c.focus);
        for (int k = 0; k <= 1; ++k) {
            ASSERT_EQ(f.ListeModifiable1(k).ListCount(), c.count);
            EXPECT_EQ(f.ListeModifiable1(k).List(0), c.first);
            for (const char* name : c.absent) EXPECT_EQ(IndexOf(f.ListeModifiable1(k), name), -1);
        }
    }
}

TEST_F(PulsesPerturbationsTest, ListIndexMinimumFindsTheFirstEntryOfTheSameBodyAndNeverPastTheEnd) {
    FrmPulsesForm& f = LoadPulsesFor("MOON");
    Choose(f.ListeModifiable1(0), "Terre");
    EXPECT_EQ(f.NumeroOrdreListIndexMinimum(0), IndexOf(f.ListeModifiable1(0), "Earth"));
    Choose(f.ListeModifiable1(0), "Soleil");
    EXPECT_EQ(f.NumeroOrdreListIndexMinimum(0), 0);  // the empty entry has the Sun's code
    // The stored name is the first entry of that body.
    Choose(f.ListeModifiable1(0), "Saturne");
    f.PulsesControlsToGlobals();
    EXPECT_EQ(rt::Trim(DPU.PerturbBodies[1].Text()), "SATURN");

    // With a Sun focus no entry has code 0: a cleared selection (empty text) has no match, which
    // gives 0, not the position past the last entry.
    ResetProgram();
    StartUpConstants();
    FrmPulsesForm& s = LoadPulsesFor("SUN");
    s.ListeModifiable1(1).SetListIndex(-1);
    EXPECT_EQ(s.NumeroOrdreListIndexMinimum(1), 0);
}

TEST_F(PulsesPerturbationsTest, RunSlotsGetTheListPositionOfTheBodysFirstName) {
    FrmPulsesForm& f = LoadPulsesFor("EARTH");
    struct Case { const char* body1; const char* body2; const char* first1; const char* first2; };
    const Case cases[] = {
        {"Lune", "Jupiter", "Moon", "Jupiter"},
        {"Moon", "Saturne", "Moon", "Saturn"},
        {"Mars", "Lune", "Mars", "Moon"},
    };
    for (const Case& c : cases) {
        Choose(f.ListeModifiable1(0), c.body1);
        Choose(f.ListeModifiable1(1), c.body2);
        PerturbBodySlot1.BodyNumber = PerturbBodySlot2.BodyNumber = -7;
        f.PulsesControlsToGlobals();
        const int i1 = IndexOf(f.ListeModifiable1(0), c.first1), i2 = IndexOf(f.ListeModifiable1(1), c.first2);
        ASSERT_GE(i1, 0);
        ASSERT_GE(i2, 0);
        EXPECT_EQ(PerturbBodySlot1.BodyNumber, i1) << c.body1;
        EXPECT_EQ(PerturbBodySlot2.BodyNumber, i2) << c.body2;
    }
}

TEST_F(PulsesPerturbationsTest, SunPerigeePointingChoosesTheMoonAndTheSunNearGeoOnly) {
    FrmPulsesForm& f = LoadPulsesFor("EARTH");
    DEL.FocusRadius = 6378140;
    for (double off : {0.0, 2000000.0}) {
        Choose(f.ListeModifiable1(0), "Mars");
        Choose(f.ListeModifiable1(1), "Jupiter");
        f.Coche3.SetValue(forms::vbUnchecked);
        DEL.AltPer = DEL.AltApo = 42164200 + off - DEL.FocusRadius;
        f.Option13.SetValue(false);
        f.Option13.SetValue(true);
        const bool near = off == 0;
        EXPECT_EQ(f.ListeModifiable1(0).Text(), near ? "Moon" : "Mars") << off;
        EXPECT_EQ(f.ListeModifiable1(1).Text(), near ? "Sun" : "Jupiter") << off;
        EXPECT_EQ(f.Coche3.Value(), near ? forms::vbChecked : forms::vbUnchecked) << off;
    }
}

TEST_F(PulsesPerturbationsTest, PastedRunDataGiveTheEpochOverTheStoredOne) {
    DEL.JulianDayT0 = 2451545;
    DEL.RecordNumber = 1;
    // One result row of 33 columns: perigee and apogee altitudes in 2 and 3, the epoch in 33.
    std::string row;
    for (int c = 1; c <= 33; ++c)
        row += std::string(c > 1 ? "\t" : "") + (c == 33 ? "2460000.5" : (c == 2 || c == 3) ? "500000" : "0");
    frmConfig().Texte8.SetText(row);
    ManoeuvreRecord r;
    r.JulianDayT0 = 2455000;
    {
        ScriptedDialogs dialogs;
        dialogs.QueueMsgBox(vbOK);  // "The orbit has been updated"
        FrmEllipse().Coche3.SetValue(forms::vbChecked);
        ASSERT_EQ(DEL.JulianDayT0, 2460000.5);
        FrmPulsesForm& f = LoadPulsesFor("EARTH", r);
        ReadSubRecordMode = 1;
        f.LoadPulsesSubRecord();
        ReadSubRecordMode = 0;
        // No date question: the pasted epoch is shown and kept.
        EXPECT_EQ(dialogs.shown().size(), 1u);
        EXPECT_EQ(ValText(f.Text2.Text()), 2460000.5);
        EXPECT_EQ(DEL.JulianDayT0, 2460000.5);
    }
    // Without the paste tick the stored epoch is shown, and the user is asked which to keep.
    FrmEllipse().Coche3.SetValue(forms::vbUnchecked);
    {
        ScriptedDialogs dialogs;
        dialogs.QueueMsgBox(vbNo);
        FrmPulsesForm& f = FrmPulses();
        ReadSubRecordMode = 1;
        f.LoadPulsesSubRecord();
        ReadSubRecordMode = 0;
        EXPECT_EQ(dialogs.shown().size(), 1u);
        EXPECT_EQ(ValText(f.Text2.Text()), 2455000);
        EXPECT_EQ(DEL.JulianDayT0, 2455000);
    }
}

TEST_F(PulsesPerturbationsTest, AGroupEndsInListOneAndForcesTheEphemerisUntilASingleBodyIsChosen) {
    FrmPulsesForm& f = LoadPulsesFor("EARTH");
    f.Check1.SetValue(forms::vbUnchecked);
    Choose(f.ListeModifiable1(1), "Int: Sun, Mer, Ven, Earth, Moon, Mars");
    EXPECT_EQ(f.ListeModifiable1(0).Text(), "Int: Sun, Mer, Ven, Earth, Moon, Mars");
    EXPECT_EQ(f.ListeModifiable1(1).ListIndex(), 0);
    EXPECT_EQ(f.Coche3.Value(), forms::vbUnchecked);
    EXPECT_EQ(f.Check1.Value(), forms::vbChecked);
    EXPECT_FALSE(f.Texte4.Visible());
    EXPECT_FALSE(f.Texte18.Visible());
    Choose(f.ListeModifiable1(0), "Moon");
    EXPECT_EQ(f.Check1.Value(), forms::vbUnchecked);
    EXPECT_EQ(f.Coche2.Value(), forms::vbChecked);
    // "Far" is a single body for the form.
    Choose(f.ListeModifiable1(0), "Far: Earth, Mars, Jup, Sat");
    EXPECT_EQ(f.Check1.Value(), forms::vbUnchecked);
}

TEST_F(PulsesPerturbationsTest, TenTimesGreysTheGravityTermsThatAreOn) {
    FrmPulsesForm& f = LoadPulsesFor("EARTH");
    struct Case { int j2, j22; int x10After, j2After, j22After; bool enabled; };
    for (const Case& c : {Case{0, 0, 0, 0, 0, true}, Case{1, 0, 1, 2, 0, false}, Case{1, 1, 1, 2, 2, false},
                          Case{0, 1, 1, 0, 2, false}}) {
        SCOPED_TRACE(testing::Message() << c.j2 << c.j22);
        f.Check4.SetValue(forms::vbUnchecked);
        f.Check2.SetValue(c.j2);
        f.Check8.SetValue(c.j22);
        f.Check4.SetValue(forms::vbChecked);
        EXPECT_EQ(f.Check4.Value(), c.x10After);
        EXPECT_EQ(f.Check2.Value(), c.j2After);
        EXPECT_EQ(f.Check8.Value(), c.j22After);
        EXPECT_EQ(f.Check2.Enabled(), c.enabled);
        // Unticking turns the grey terms back to 1 and enables both.
        f.Check4.SetValue(forms::vbUnchecked);
        EXPECT_EQ(f.Check2.Value(), c.j2);
        EXPECT_EQ(f.Check8.Value(), c.j22);
        EXPECT_TRUE(f.Check2.Enabled() && f.Check8.Enabled());
    }
}

TEST_F(PulsesPerturbationsTest, EclipseAndSunPressurePutTheSunInListTwoWithoutPerturbing) {
    FrmPulsesForm& f = LoadPulsesFor("EARTH");
    for (forms::CheckBox* box : {&f.Check6, &f.Check7}) {
        SCOPED_TRACE(box->Name());
        f.Text13.SetText("2");
        box->SetValue(forms::vbChecked);
        EXPECT_EQ(f.ListeModifiable1(1).Text(), "Sun");
        EXPECT_EQ(f.Coche3.Value(), forms::vbUnchecked);
        box->SetValue(forms::vbUnchecked);
        EXPECT_EQ(f.ListeModifiable1(1).Text(), "");
    }
    // A zero area with Sun pressure is reported with the initial mass.
    DCO.InitialMass = 1000;
    f.Text13.SetText("0");
    ScriptedDialogs dialogs;
    dialogs.QueueMsgBox(vbOK);
    f.Check7.SetValue(forms::vbChecked);
    ASSERT_EQ(dialogs.shown().size(), 1u);
    EXPECT_EQ(dialogs.shown()[0].prompt, "For information, the Front area exposed to the sun is nul. The mass is 1000. kg");
    EXPECT_TRUE(f.Text13.Visible());
}

TEST_F(PulsesPerturbationsTest, GreenwichLongitudeAtJ2000) {
    FrmPulsesForm& f = LoadPulsesFor("EARTH");
    // Noon of 1 January 2000: Greenwich mean sidereal angle 280.46061837 deg (IAU 1982 expression).
    const double j2000 = 2451545.0 - DayCountEpochJD;
    struct Case { double start, raan, expected; };
    for (const Case& c : {Case{0, 0, 360 - 280.46061837}, Case{360, 10, 10 + 360 - 280.46061837},
                          Case{100, 0, 100 - 280.46061837 + 360}}) {
        DEL.StartAngle = c.start;
        DEL.Raan = c.raan;
        double lon = 0;
        f.LongiEarth(j2000, lon);
        EXPECT_NEAR(lon, std::fmod(c.expected, 360), 2e-3);
    }
}

TEST_F(PulsesPerturbationsTest, EpochQuestionOncePerCaseAndTheLoadKeepsTheStoredTimeShift) {
    DEL.JulianDayT0 = 2451545;
    DEL.RecordNumber = 1;
    ManoeuvreRecord r;
    r.JulianDayT0 = 2451545;
    r.Body1Time0 = 1234;
    FrmPulsesForm& f = LoadPulsesFor("EARTH", r);
    EXPECT_EQ(DPU.Body1Time0, 1234);

    {
        // "Details" review (no direct run): a differing date asks; No takes it.
        ScriptedDialogs dialogs;
        dialogs.QueueMsgBox(vbNo);
        f.Text2.SetText("2463500");
        ASSERT_EQ(dialogs.shown().size(), 1u);
        EXPECT_EQ(dialogs.shown()[0].title, "date Inconsitency ");
        // The dates come from the Julian days, whatever the user's date order.
        EXPECT_NE(dialogs.shown()[0].prompt.find("01 Jan 2000 12:00:00"), std::string::npos);
    }
    EXPECT_NEAR(DEL.JulianDayT0, 2463500, 1e-6);
    EXPECT_NEAR(StartDayCount, 2463500 - DayCountEpochJD, 1e-6);
    // A second differing date of the same case: the first answer applies.
    f.Text2.SetText("2463600");
    EXPECT_NEAR(DEL.JulianDayT0, 2463600, 1e-6);

    // Another case asks again; Yes keeps the orbit record's epoch.
    DEL.RecordNumber = 2;
    {
        ScriptedDialogs dialogs;
        dialogs.QueueMsgBox(vbYes);
        f.Text2.SetText("2463700");
        EXPECT_EQ(dialogs.shown().size(), 1u);
    }
    EXPECT_NEAR(DEL.JulianDayT0, 2463600, 1e-6);
    EXPECT_EQ(f.Text2.Text(), "2463600");

    // A month-first user: 5 January stays 5 January in the question.
    SetLocaleOverride({".", ",", DateOrder::MonthDayYear});
    DEL.RecordNumber = 3;
    {
        ScriptedDialogs dialogs;
        dialogs.QueueMsgBox(vbNo);
        f.Text2.SetText("2451549");
        ASSERT_EQ(dialogs.shown().size(), 1u);
        EXPECT_NE(dialogs.shown()[0].prompt.find("is:05 Jan 2000 12:00:00"), std::string::npos)
            << dialogs.shown()[0].prompt;
    }
}

TEST_F(PulsesPerturbationsTest, AdvancedReRunKeepsTheOrbitDateWithoutAsking) {
    DEL.JulianDayT0 = 2451545;
    DEL.RecordNumber = 1;
    FrmPulsesForm& f = LoadPulsesFor("EARTH");
    AdvancedModes(108) = 10;  // a fly-by search of Run Advanced is running
    ScriptedDialogs dialogs;  // nothing scripted: a question would fail the test
    f.Text2.SetText("2463500");
    EXPECT_TRUE(dialogs.shown().empty());
    EXPECT_NEAR(DEL.JulianDayT0, 2451545, 1e-6);
    EXPECT_EQ(f.Text2.Text(), "2451545");
    EXPECT_EQ(f.DateConflictAnswer, "6");
}

TEST_F(PulsesPerturbationsTest, CalendarBoxesSetTheEpochAndItsText) {
    FrmPulsesForm& f = LoadPulsesFor("EARTH");
    f.Text8(2).SetText("2030");
    f.Text8(1).SetText("3");
    f.Text8(0).SetText("15.5");
    EXPECT_EQ(CalendarDateT0Text, "__CalendarDate_at_T=0_@15.5/3/2030");
    double jd = 0, days = 0;
    CalendarToJD(2030, 3, 15.5, jd, days);
    EXPECT_NEAR(DEL.JulianDayT0, jd, 1e-9);
    EXPECT_NEAR(ValText(f.Text2.Text()), jd, 1e-6);
}

// The run header prints the epoch of time 0 that the manoeuvre form settled on, whichever way it
// moved away from the orbit record's.
TEST_F(PulsesPerturbationsTest, RunHeaderPrintsTheEpochTheManoeuvreFormSettled) {
    const double orbitEpoch = 2460000.5;      // 25 Feb 2023, 0 h
    const double manoeuvreEpoch = 2462576.0;  // 15 Mar 2030, 12 h
    const std::string events = FilePath(DataDirectory, "plan.txt");
    struct Case {
        const char* how;
        bool directRun;
        double storedEpoch;  // of the Manoeuvre sub-record
        std::function<void(FrmPulsesForm&)> move;
    };
    const Case cases[] = {
        {"typed in the calendar boxes", false, orbitEpoch,
         [](FrmPulsesForm& f) {
             f.Text8(2).SetText("2030");
             f.Text8(1).SetText("3");
             f.Text8(0).SetText("15.5");
         }},
        {"$DATE line of an events file", false, orbitEpoch,
         [&](FrmPulsesForm& f) {
             std::ofstream(events, std::ios::binary) << "$DATE $ 15 3 2030 12\r\n1000 1600\r\n";
             f.Text18.SetText(events);
             f.ReadThrustEventsFile(true);
         }},
        {"No to the date question", false, orbitEpoch,
         [](FrmPulsesForm& f) {
             ScriptedDialogs dialogs;
             dialogs.QueueMsgBox(vbNo);
             f.Text2.SetText("2462576");
             EXPECT_EQ(dialogs.shown().size(), 1u);
         }},
        {"direct run of a sub-record stored with another epoch", true, manoeuvreEpoch, [](FrmPulsesForm&) {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.how);
        const std::string folder = DataDirectory;
        ResetProgram();
        DataDirectory = folder;
        StartUpConstants();
        OrbitRecord orbit = Gto();
        orbit.JulianDayT0 = orbitEpoch;
        WriteOrbits({orbit});
        ActivateOn(1);
        ASSERT_NE(CalendarDateT0Text.find("@25/2/2023"), std::string::npos) << CalendarDateT0Text;
        if (c.directRun) {
            FrmListeMa().EnsureLoaded();
            ASSERT_TRUE(BrowserIsDirectRun());
        }
        ManoeuvreRecord r;
        r.JulianDayT0 = c.storedEpoch;
        FrmPulsesForm& f = LoadPulsesFor("EARTH", r);
        c.move(f);
        EXPECT_NEAR(DEL.JulianDayT0, manoeuvreEpoch, 1e-6);
        std::string header;
        BuildRunHeader(header);
        EXPECT_NE(header.find(rt::Replace("CalendarDate_at_T=0_@15.5/3/2030", "_", NbspStr)), std::string::npos)
            << header;
        EXPECT_EQ(header.find("2023"), std::string::npos) << header;
    }
}

// What no run can use is refused at Validation with a message, before any box is stored: a number
// beyond the range of numbers, or more thrust arcs than a run's event list can hold.
TEST_F(PulsesPerturbationsTest, ValidationRefusesWhatNoRunCanUseBeforeStoringAnyBox) {
    FrmPulsesForm& f = LoadPulsesFor("EARTH");
    const std::string tooMany = "than a run can use";
    struct Case {
        const char* what;
        forms::OptionButton* criterion;
        forms::TextBox* box;
        const char* text;
        std::string said;  // empty: accepted
        double total;      // of an accepted Validation
    };
    const Case cases[] = {
        {"apside number beyond the range", &f.Option11, &f.Text4, "1e400",
         "\"n° Apside\" is beyond the range of numbers: \"1e400\"", 0},
        {"negative apside number beyond the range", &f.Option11, &f.Text4, "-1e400",
         "\"n° Apside\" is beyond the range of numbers: \"-1e400\"", 0},
        {"continuous transfer at the limit", &f.Option11, &f.Text1, "470000", "", 2000000},
        {"continuous transfer past it", &f.Option11, &f.Text1, "470001", tooMany, 0},
        {"simples of another criterion", &f.Option1, &f.Text1, "2e8", tooMany, 0},
        {"total of arcs at the limit", &f.Option5, &f.Texte5, "2000000", "", 2000000},
        {"total of arcs past it", &f.Option5, &f.Texte5, "1e9", tooMany, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        f.Text1.SetText("1000");
        f.Text3.SetText("0");
        f.Texte5.SetText("100");
        f.Text4.SetText("1");
        c.criterion->SetValue(true);
        f.Command1.SetValue(true);  // a valid case first
        FrmManoeuvres().Hide();
        const std::vector<std::uint8_t> before = EncodeRecord(DPU);
        const std::string summary = RunSummaryText;
        ScriptedDialogs dialogs;
        if (!c.said.empty()) dialogs.QueueMsgBox(vbOK);
        c.box->SetText(c.text);
        f.Command1.SetValue(true);
        if (c.said.empty()) {
            EXPECT_TRUE(dialogs.shown().empty());
            EXPECT_EQ(DPU.NbArcsTotal, c.total);
            EXPECT_TRUE(FrmManoeuvres().Visible());
            continue;
        }
        ASSERT_EQ(dialogs.shown().size(), 1u);
        EXPECT_NE(dialogs.shown()[0].prompt.find(c.said), std::string::npos) << dialogs.shown()[0].prompt;
        EXPECT_EQ(EncodeRecord(DPU), before);
        EXPECT_EQ(RunSummaryText, summary);
        EXPECT_FALSE(FrmManoeuvres().Visible());
    }
}

TEST_F(PulsesPerturbationsTest, ValidationArcCountsPanelTickAndSummaryOncePerValidation) {
    FrmPulsesForm& f = LoadPulsesFor("EARTH");
    struct Case { forms::OptionButton* option; double simples, doubles, total; };
    f.Text1.SetText("1000");
    f.Text3.SetText("0");
    f.Texte5.SetText("100");
    for (const Case& c : {Case{&f.Option11, 31000, 31000, 124000}, Case{&f.Option5, -1, -1, 100},
                          Case{&f.Option1, -1, -1, 62000}}) {
        SCOPED_TRACE(c.option->Name());
        c.option->SetValue(true);
        f.Command1.SetValue(true);
        if (c.simples >= 0) EXPECT_EQ(DPU.NbSimples, c.simples);
        if (c.doubles >= 0) EXPECT_EQ(DPU.NbDoubles, c.doubles);
        EXPECT_EQ(DPU.NbArcsTotal, c.total);
    }
    // The form's lines appear once however often it validates, after the earlier forms' lines.
    RunSummaryText = NewLineStr + "earlier forms";
    f.Command1.SetValue(true);
    f.Command1.SetValue(true);
    const std::string marker = NbspSpaces("ContinuousSpiralFlag");
    EXPECT_EQ(RunSummaryText.find(marker), RunSummaryText.rfind(marker));
    EXPECT_EQ(RunSummaryText.find(NewLineStr + "earlier forms"), 0u);
    EXPECT_NE(RunSummaryText.find("NoPerturb1/0" + NbspSpaces("  ") + "NoPerturb2/0"), std::string::npos);

    // J2 at 1 ticks "in-Orbital plane only "; at ten times it does not.
    for (int j2 : {2, 1}) {
        FrmControl().Check15.SetValue(forms::vbUnchecked);
        f.Check2.SetValue(j2);
        f.Command1.SetValue(true);
        EXPECT_EQ(FrmControl().Check15.Value(), j2 == 1 ? forms::vbChecked : forms::vbUnchecked);
    }
    // The run reads the ephemeris switch and the body boxes from the form.
    f.Check1.SetValue(forms::vbChecked);
    f.Command1.SetValue(true);
    EXPECT_EQ(UseVorlaneEphemeris, 1);
    EXPECT_EQ(AnalyticEphemerisFlag, 1);
    Choose(f.ListeModifiable1(0), "Moon");
    f.Texte25.SetText("27.3");
    const RunPanel::PerturbingBodyBoxes b = Panel().PerturbingBody(1);
    EXPECT_TRUE(b.selected);
    EXPECT_EQ(b.name, "Moon");
    EXPECT_EQ(b.tday, "27.3");
}

TEST_F(PulsesPerturbationsTest, ComingBackFromAnotherWindowKeepsUnsavedEdits) {
    ManoeuvreRecord r;
    r.NbSimples = 500;
    FrmPulsesForm& f = LoadPulsesFor("EARTH", r);
    f.Show();
    EXPECT_EQ(f.Text1.Text(), "500");
    f.Text1.SetText("777");
    FrmControl().Show();   // another window becomes active; the form stays shown
    forms::SetActiveForm(&f);
    EXPECT_EQ(f.Text1.Text(), "777");
    // Shown again after being hidden (a new hand-over): the stored record comes back.
    f.SetVisible(false);
    f.Show();
    EXPECT_EQ(f.Text1.Text(), "500");
}

TEST_F(PulsesPerturbationsTest, LagrangeAndFlyByBoxesFollowTheBodies) {
    FrmPulsesForm& f = LoadPulsesFor("EARTH");
    f.Check1.SetValue(forms::vbUnchecked);
    Choose(f.ListeModifiable1(0), "Lune");
    EXPECT_TRUE(f.Check14.Visible());
    f.Check14.SetValue(forms::vbChecked);
    EXPECT_TRUE(f.Check15.Visible());
    f.Check15.SetValue(forms::vbChecked);
    EXPECT_EQ(f.Check14.Value(), forms::vbGrayed);
    f.Check15.SetValue(forms::vbUnchecked);
    EXPECT_EQ(f.Check14.Value(), forms::vbChecked);
    f.Coche2.SetValue(forms::vbUnchecked);
    EXPECT_FALSE(f.Check14.Visible());

    f.Coche11.SetValue(forms::vbChecked);
    Choose(f.ListeModifiable1(0), "Jupiter");
    EXPECT_TRUE(f.Check18.Visible());
    EXPECT_EQ(f.Check18.Caption(), "JupiterPer");
    Choose(f.ListeModifiable1(0), "All: Sun, Mer, Ven, Earth, Moon, Mars, Jup, Sat, Uran, Nep, Pluton");
    EXPECT_FALSE(f.Check18.Visible());
    EXPECT_EQ(f.Check18.Caption(), "");
    Choose(f.ListeModifiable1(0), "");
    EXPECT_FALSE(f.Check18.Visible());
}

TEST_F(PulsesPerturbationsTest, ApsidesSketchGivesWayToTheTypedBodyElements) {
    FrmPulsesForm& f = LoadPulsesFor("EARTH");
    f.Check1.SetValue(forms::vbUnchecked);
    f.Coche2.SetValue(forms::vbUnchecked);
    f.Coche3.SetValue(forms::vbUnchecked);
    EXPECT_TRUE(f.Image2.Visible());
    EXPECT_EQ(f.Label14.Container(), &f.Image2);

    struct Step { forms::CheckBox* box; int value; bool sketch; bool elements; };
    const Step steps[] = {{&f.Coche2, forms::vbChecked, false, true},
                          {&f.Coche3, forms::vbChecked, false, true},
                          {&f.Coche2, forms::vbUnchecked, false, true},  // body 2 still on
                          {&f.Coche3, forms::vbUnchecked, true, false}};
    for (const Step& s : steps) {
        SCOPED_TRACE(s.box->Name() + "=" + std::to_string(s.value));
        s.box->SetValue(s.value);
        EXPECT_EQ(f.Image2.Visible(), s.sketch);
        EXPECT_EQ(f.Etiquette7.Visible(), s.elements);
    }
    EXPECT_EQ(f.Image2.ZPosition(), 0);

    // With the ephemeris, a body box only hides the sketch.
    f.Check1.SetValue(forms::vbChecked);
    f.Image2.SetVisible(true);
    f.Coche2.SetValue(forms::vbChecked);
    EXPECT_FALSE(f.Image2.Visible());
    f.Image2.SetVisible(true);
    f.Coche3.SetValue(forms::vbChecked);
    EXPECT_TRUE(f.Image2.Visible()) << "body 2 leaves the sketch alone with the ephemeris";

    // The centring option shows its apse mark on the sketch.
    f.Option4.SetValue(true);
    EXPECT_TRUE(f.Ligne11.Visible());
    EXPECT_FALSE(f.Ligne4.Visible());
    f.Option3.SetValue(true);
    EXPECT_TRUE(f.Ligne4.Visible());
    EXPECT_FALSE(f.Ligne11.Visible());
    // The sketch is drawn: the orbit's dark pixels on the white background.
    EXPECT_EQ(f.Image2.Point(1820, 1080), 0x000000);
}

TEST_F(PulsesPerturbationsTest, LagrangeBoxesOpenTheirHelpOnceUntilItIsClosed) {
    FrmPulsesForm& f = LoadPulsesFor("EARTH");
    f.Check14.RaiseMouseMove(0, 0, 0, 0);
    EXPECT_TRUE(f.Text11.Visible());
    EXPECT_TRUE(f.Check9.Visible());
    EXPECT_EQ(f.Check14.Tag(), "busy");
    EXPECT_EQ(f.Check14.ForeColor(), 0x000000FF);
    EXPECT_EQ(f.Text11.Text().rfind("Lagrange. Some Explaination:\r\n ", 0), 0u) << f.Text11.Text();
    EXPECT_NE(f.Text11.Text().find("(L2 by default)."), std::string::npos);

    f.Text11.SetText("kept");
    f.Check14.RaiseMouseMove(0, 0, 0, 0);  // already open: nothing
    EXPECT_EQ(f.Text11.Text(), "kept");

    // The other box closes the first highlight and opens its own help.
    f.Check15.RaiseMouseMove(0, 0, 0, 0);
    EXPECT_EQ(f.Check14.Tag(), "");
    EXPECT_EQ(f.Check14.ForeColor(), 0);
    EXPECT_EQ(f.Check15.Tag(), "busy");
    EXPECT_EQ(f.Text11.Text(), "L1 not L2. Some Explaination:\r\n The Lagrange option act for reaching EML2.\r\n Here "
                               "one can select L1 instead of L2.\r\nOnce a good Time_0 is found by the process, a "
                               "delta V (with infinite Isp) is added to the spacecraft velocity  at L1 for staying at "
                               "the Lagrange point ");
    f.Text11.RaiseMouseMove(0, 0, 0, 0);
    EXPECT_FALSE(f.Text11.Visible());
    EXPECT_EQ(f.Check15.Tag(), "");
    f.Check14.RaiseMouseMove(0, 0, 0, 0);  // closed: opens again
    EXPECT_TRUE(f.Text11.Visible());
}

TEST_F(PulsesPerturbationsTest, FirstPointingAtValidationLoadsTheSelectedRecordFormUnseen) {
    FrmPulsesForm& f = LoadPulsesFor("EARTH");
    f.Show();
    ASSERT_EQ(LoadedFormNamed("FrmManoeuvres"), nullptr);
    f.Command1.RaiseMouseMove(0, 0, 0, 0);
    forms::Form* selected = LoadedFormNamed("FrmManoeuvres");
    ASSERT_NE(selected, nullptr);
    EXPECT_FALSE(selected->Visible());
    // Later pointings do nothing.
    selected->UnloadForm();
    f.Command1.RaiseMouseMove(0, 0, 0, 0);
    EXPECT_EQ(LoadedFormNamed("FrmManoeuvres"), nullptr);

    // The hidden box at the foot hides itself and puts the window back to normal.
    f.Texte22.SetVisible(true);
    f.SetWindowState(forms::vbMinimized);
    f.Texte22.RaiseMouseMove(0, 0, 0, 0);
    EXPECT_FALSE(f.Texte22.Visible());
    EXPECT_EQ(f.WindowState(), forms::vbNormal);
}

// The record's bodies are shown in the lists whatever the lists showed before, and a save writes
// back what the record held, not the bodies of the record shown before it.
TEST_F(PulsesPerturbationsTest, StoredBodiesAreShownAndSavedBackWhenScrolling) {
    for (const char* focus : {"EARTH", "SUN"}) {
        SCOPED_TRACE(focus);
        ResetProgram();
        DataDirectory = Dir("db");
        StartUpConstants();
        ManoeuvreRecord withBodies, without;
        withBodies.PerturbBodies[1] = "MOON";
        withBodies.PerturbBodies[2] = "JUPITER";
        withBodies.Body1Selected = withBodies.Body2Selected = 1;
        FrmPulsesForm& f = LoadPulsesFor(focus, withBodies);
        WriteManoeuvres({withBodies, without});
        CurrentSubRecordNumbers.Manoeuvre = 1;
        f.Show();
        EXPECT_EQ(f.ListeModifiable1(0).Text(), "Moon");
        EXPECT_EQ(f.ListeModifiable1(1).Text(), "Jupiter");
        f.DéfilementH1.SetValue(2);
        EXPECT_EQ(f.ListeModifiable1(0).Text(), "");
        EXPECT_EQ(f.ListeModifiable1(1).Text(), "");
        f.Commande1.Click();
        const ManoeuvreRecord saved = RecordAt<ManoeuvreRecord>(ManoeuvreFile(), 2, ManoeuvreRecordLength);
        EXPECT_EQ(rt::Trim(saved.PerturbBodies[1].Text()), "");
        EXPECT_EQ(rt::Trim(saved.PerturbBodies[2].Text()), "");
        f.DéfilementH1.SetValue(1);
        f.Commande1.Click();
        const ManoeuvreRecord first = RecordAt<ManoeuvreRecord>(ManoeuvreFile(), 1, ManoeuvreRecordLength);
        EXPECT_EQ(rt::Trim(first.PerturbBodies[1].Text()), "MOON");
        EXPECT_EQ(rt::Trim(first.PerturbBodies[2].Text()), "JUPITER");
    }
}

// The Sun shares its code with the empty entry: choosing it stores its own name, not a blank.
TEST_F(PulsesPerturbationsTest, ChoosingTheSunStoresItsName) {
    FrmPulsesForm& f = LoadPulsesFor("EARTH");
    struct Case { const char* entry; const char* stored; };
    for (const Case& c : {Case{"Sun", "SUN"}, Case{"Soleil", "SOLEIL"}, Case{"", ""}, Case{"Lune", "MOON"}}) {
        Choose(f.ListeModifiable1(0), c.entry);
        Choose(f.ListeModifiable1(1), c.entry);
        f.PulsesControlsToGlobals();
        EXPECT_EQ(rt::Trim(DPU.PerturbBodies[1].Text()), c.stored) << c.entry;
        EXPECT_EQ(rt::Trim(DPU.PerturbBodies[2].Text()), c.stored) << c.entry;
    }
}

// The fly-by trim flag of a single body with typed elements survives an untouched save.
TEST_F(PulsesPerturbationsTest, FlyByTrimFlagSurvivesAnUntouchedSave) {
    ManoeuvreRecord r;
    r.PerturbBodies[1] = "JUPITER";
    r.Body1Selected = 1;
    r.PerturbSwitch = "avecperturb";
    FrmPulsesForm& f = LoadPulsesFor("EARTH", r);
    std::vector<ExtensionRecord> ext{SampleExtension(13, 1)};
    ext[0].Flags[2] = 1;
    WriteRecords(FilePath(DataDirectory, "lumavn13.set"), ext);
    f.Show();
    EXPECT_TRUE(f.Check18.Visible());
    EXPECT_EQ(f.Check18.Caption(), "JupiterPer");
    f.Commande1.Click();
    EXPECT_EQ(RecordAt<ExtensionRecord>(FilePath(DataDirectory, "lumavn13.set"), 1, ExtensionRecordLength).Flags[2], 1);
}

// The gravity switches follow the focus's planet number, so a French name counts as the Earth.
TEST_F(PulsesPerturbationsTest, ScrollingEnablesGravitySwitchesForTheEarthByAnyName) {
    for (const char* focus : {"TERRE", "Earth", "MARS"}) {
        SCOPED_TRACE(focus);
        ResetProgram();
        DataDirectory = Dir("db");
        StartUpConstants();
        FrmPulsesForm& f = LoadPulsesFor(focus);
        WriteManoeuvres({ManoeuvreRecord{}, ManoeuvreRecord{}});
        f.DéfilementH1.SetMax(2);
        f.DéfilementH1.SetValue(2);
        const bool earth = std::string(focus) != "MARS";
        for (forms::CheckBox* c : {&f.Check2, &f.Check4, &f.Check6, &f.Check8, &f.Check10})
            EXPECT_EQ(c->Enabled(), earth) << c->Name();
    }
}

// A name found in no entry selects entry 0: with a Sun focus, "Eclipse" moves list 2 off its body.
TEST_F(PulsesPerturbationsTest, EclipseWithASunFocusSelectsTheFirstEntry) {
    FrmPulsesForm& f = LoadPulsesFor("SUN");
    Choose(f.ListeModifiable1(1), "Jupiter");
    f.Check6.SetValue(forms::vbChecked);
    EXPECT_EQ(f.ListeModifiable1(1).ListIndex(), 0);
    EXPECT_EQ(f.Coche3.Value(), forms::vbUnchecked);
    Choose(f.ListeModifiable1(1), "Mars");
    f.Check6.SetValue(forms::vbUnchecked);  // no empty entry: the list keeps its body
    EXPECT_EQ(f.ListeModifiable1(1).Text(), "Mars");
}

// "degree True Ano." refreshes the Lagrange boxes as the bodies do.
TEST_F(PulsesPerturbationsTest, TrueAnomalyModeRefreshesTheLagrangeBoxes) {
    FrmPulsesForm& f = LoadPulsesFor("EARTH");
    Choose(f.ListeModifiable1(0), "Moon");
    f.Coche1.SetValue(true);
    f.Check14.SetVisible(false);
    f.Coche5.SetValue(true);
    EXPECT_TRUE(f.Check14.Visible());
}

// Validation asks its own question, and an epoch before the date origin leaves the main window's
// date text as it is.
TEST_F(PulsesPerturbationsTest, ValidationQuestionAndEpochBeforeTheOrigin) {
    FrmPulsesForm& f = LoadPulsesFor("EARTH");
    RecordingPanel panel;
    InstallRunPanel(&panel);
    panel.epochDate = "Date: earlier";
    f.Check1.SetValue(forms::vbChecked);
    StartDayCount = -1e6;  // long before the toolkit's date origin
    f.Texte12.SetText("1");
    {
        ScriptedDialogs dialogs;
        dialogs.QueueInputBox(std::string("no"));
        f.Command1.SetValue(true);
        ASSERT_EQ(dialogs.shown().size(), 1u);
        EXPECT_EQ(dialogs.shown()[0].prompt, "The data were changed. You should save it now ? Type Yes or No ");
        EXPECT_EQ(dialogs.shown()[0].title, "Info before Data Validation");
    }
    EXPECT_LT(EpochDate, 0);
    EXPECT_EQ(panel.epochDate, "Date: earlier");
    InstallRunPanel(nullptr);
}

// An epoch past 31 12 9999 (a slip in the year box, a Julian day kept against the orbit form's) has
// no date text: Validation leaves the main window's date as it is, says so once, and sets all it
// sets after the date line as it does for an epoch the calendar holds.
TEST_F(PulsesPerturbationsTest, ValidationOfAnEpochPastTheCalendarsEndSetsAllItSets) {
    AlertLog alerts;
    FrmPulsesForm& f = LoadPulsesFor("EARTH");
    RecordingPanel panel;
    InstallRunPanel(&panel);
    Choose(f.ListeModifiable1(0), "Moon");
    f.Coche2.SetValue(forms::vbChecked);
    f.Check1.SetValue(forms::vbChecked);  // "Data Vorlane", after the list that sets it back

    struct Validated {
        double vorlane = -1, analytic = -1, body1 = -1, body2 = -1, simples = -1, doubles = -1, arcs = -1;
        std::string halfArc, summary, epochDate;
        int dateNotes = 0;
    };
    // The summary's calendar date is the one typed; the rest of it is compared.
    auto withoutDate = [](const std::string& summary) {
        return std::regex_replace(summary, std::regex("CalendarDateVorlane.*?trimfuntion"), "CalendarDateVorlane");
    };
    auto validate = [&](const std::function<void()>& typeDate) {
        typeDate();
        // What the previous Validation left: a Validation that stops half way leaves it.
        UseVorlaneEphemeris = AnalyticEphemerisFlag = PerturbBody1On = PerturbBody2On = -1;
        DPU.NbSimples = DPU.NbDoubles = DPU.NbArcsTotal = -1;
        HalfArcText = "stale";
        RunSummaryText.clear();
        panel.epochDate = "Date: earlier";
        alerts.Clear();
        f.Texte12.SetText("n°1");
        {
            ScriptedDialogs dialogs;  // nothing scripted: Validation asks nothing here
            EXPECT_NO_THROW(f.Command1.SetValue(true));
        }
        Validated v{UseVorlaneEphemeris, AnalyticEphemerisFlag, PerturbBody1On, PerturbBody2On, DPU.NbSimples,
                    DPU.NbDoubles, static_cast<double>(DPU.NbArcsTotal), HalfArcText, withoutDate(RunSummaryText),
                    panel.epochDate, alerts.CountHolding("31 12 9999")};
        return v;
    };
    auto year = [&](const char* y) { return [&f, y] { f.Text8(2).SetText(y); }; };
    // The date question names a day it cannot write as a date by its Julian day.
    auto julianDay = [&](const char* jd) {
        return [&f, jd] {
            f.DateConflictAnswer.clear();
            ScriptedDialogs dialogs;
            dialogs.QueueMsgBox(vbNo);
            f.Text2.SetText(jd);
            ASSERT_EQ(dialogs.shown().size(), 1u);
            EXPECT_NE(dialogs.shown()[0].prompt.find(std::string("is:Julian day ") + jd + " Do you prefer"),
                      std::string::npos)
                << dialogs.shown()[0].prompt;
        };
    };

    const Validated in2010 = validate(year("2010"));
    EXPECT_EQ(in2010.vorlane, 1);
    EXPECT_EQ(in2010.body1, 1);
    EXPECT_NE(in2010.halfArc, "stale");
    EXPECT_NE(in2010.summary.find("DataVorlaneFlag\u00a01"), std::string::npos) << in2010.summary;
    EXPECT_EQ(in2010.epochDate.rfind("Date: ", 0), 0u);
    EXPECT_NE(in2010.epochDate, "Date: earlier");
    EXPECT_EQ(in2010.dateNotes, 0);

    struct Case {
        const char* name;
        std::function<void()> typeDate;
    };
    const Case cases[] = {
        {"year 10000", year("10000")},
        {"year 20100", year("20100")},
        {"Julian day 5373484.5 (1 1 10000 at 0 h, which the date texts still take), kept against the orbit form's",
         julianDay("5373484.5")},
        {"Julian day 5374000.5, kept against the orbit form's", julianDay("5374000.5")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const Validated v = validate(c.typeDate);
        EXPECT_GT(EpochDate, rt::DateSerial(9999, 12, 31));
        EXPECT_EQ(v.vorlane, in2010.vorlane);
        EXPECT_EQ(v.analytic, in2010.analytic);
        EXPECT_EQ(v.body1, in2010.body1);
        EXPECT_EQ(v.body2, in2010.body2);
        EXPECT_EQ(v.simples, in2010.simples);
        EXPECT_EQ(v.doubles, in2010.doubles);
        EXPECT_EQ(v.arcs, in2010.arcs);
        EXPECT_EQ(v.halfArc, in2010.halfArc);
        EXPECT_EQ(v.summary, in2010.summary);
        EXPECT_EQ(v.epochDate, "Date: earlier");  // no date text for a day past the calendar
        EXPECT_LE(v.dateNotes, 1);
    }
    // Back in the calendar, the date line follows again.
    const Validated back = validate(year("2010"));
    EXPECT_EQ(back.epochDate.rfind("Date: ", 0), 0u);
    EXPECT_NE(back.epochDate.find("2010"), std::string::npos) << back.epochDate;
    EXPECT_EQ(back.summary, in2010.summary);
    InstallRunPanel(nullptr);
}

// Eclipses and the Sun pressure put the Sun in list 2 when ticked; a stored case that later chose
// another body 2 keeps it when it is opened and saved.
TEST_F(PulsesPerturbationsTest, SunSwitchesOfAStoredCaseLeaveItsSecondBodyAlone) {
    ManoeuvreRecord r;
    r.PerturbBodies[1] = "MOON";
    r.PerturbBodies[2] = "JUPITER";
    r.Body1Selected = r.Body2Selected = 1;
    r.EclipseFlag = 1;
    r.SunPressureFlag = 1;
    r.SunPressureArea = 10;
    FrmPulsesForm& f = LoadPulsesFor("EARTH");  // the form shows a case without these switches first
    r.JulianDayT0 = DEL.JulianDayT0;
    WriteManoeuvres({r});
    f.Show();
    EXPECT_EQ(f.ListeModifiable1(1).Text(), "Jupiter");
    f.Commande1.Click();
    const ManoeuvreRecord saved = RecordAt<ManoeuvreRecord>(ManoeuvreFile(), 1, ManoeuvreRecordLength);
    EXPECT_EQ(rt::Trim(saved.PerturbBodies[2].Text()), "JUPITER");
    EXPECT_EQ(saved.Body2Selected, 1);
    // Ticked by the user, they still bring the Sun in as a body that does not perturb.
    f.Check6.SetValue(forms::vbUnchecked);
    f.Check6.SetValue(forms::vbChecked);
    EXPECT_EQ(f.ListeModifiable1(1).Text(), "Sun");
    EXPECT_EQ(f.Coche3.Value(), forms::vbUnchecked);
}

// Going through a case with "Data Vorlane" ticked does not carry a fly-by trim flag from one case
// to the next.
TEST_F(PulsesPerturbationsTest, FlyByTrimFlagIsEachRecordsOwn) {
    ManoeuvreRecord trimmed;
    trimmed.PerturbBodies[1] = "JUPITER";
    trimmed.Body1Selected = 1;
    trimmed.PerturbSwitch = "avecperturb";
    ManoeuvreRecord vorlane = trimmed, untrimmed = trimmed;
    vorlane.DataVorlane = 1;
    FrmPulsesForm& f = LoadPulsesFor("EARTH");
    WriteManoeuvres({trimmed, vorlane, untrimmed});
    std::vector<ExtensionRecord> ext{SampleExtension(13, 1), SampleExtension(13, 2), SampleExtension(13, 3)};
    ext[0].Flags[2] = ext[1].Flags[2] = 1;
    WriteRecords(FilePath(DataDirectory, "lumavn13.set"), ext);
    f.Show();
    EXPECT_EQ(f.Check18.Value(), forms::vbChecked);
    f.DéfilementH1.SetValue(2);
    f.DéfilementH1.SetValue(3);
    EXPECT_TRUE(f.Check18.Visible());
    EXPECT_EQ(f.Check18.Value(), forms::vbUnchecked);
}

}  // namespace
