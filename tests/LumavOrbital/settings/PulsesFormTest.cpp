// The manoeuvre form: record load repairs, controls to record, criteria, time log and the thrust
// events file.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <set>
#include <string>
#include <vector>

#include "LumavOrbital/database/CaseRecords.h"
#include "LumavOrbital/database/ManoeuvreRecord.h"
#include "LumavOrbital/output/NumberListFile.h"
#include "LumavOrbital/settings/FrmPulses.h"
#include "LumavOrbital/settings/ThrustEventsFile.h"
#include "tests/LumavOrbital/settings/OrbitFormSupport.h"
#include "tests/support/ScriptedDialogs.h"
#include "platform/runtime/Strings.h"

namespace fs = std::filesystem;

// Fixture adding helpers that write manoeuvre records to disk and bring one of them onto the
// pulses form, plus a helper for writing raw event files.
class PulsesFormTest : public OrbitFormTest {
public:
    // A file holding just this record, shown at place 1.
    FrmPulsesForm& LoadOn(const ManoeuvreRecord& r) { return LoadOn({r}, 1); }
    // The form showing record `shown` of a file of these records.
    FrmPulsesForm& LoadOn(const std::vector<ManoeuvreRecord>& records, double shown) {
        // The records are on disk before the form is touched, so the load below reads these and
        // nothing left from an earlier case.
        WriteManoeuvres(records);
        // Set before FrmPulses() is called, because the form's first reference may already load
        // the record at this place (see visibleAfter below).
        CurrentSubRecordNumbers.Manoeuvre = shown;
        FrmPulsesForm& f = FrmPulses();
        f.EnsureLoaded();
        // ReadSubRecordMode is 1 for this one load only and put back to 0 right after, so the rest
        // of the test runs in mode 0.
        ReadSubRecordMode = 1;
        f.LoadPulsesSubRecord();
        ReadSubRecordMode = 0;
        return f;
    }
    // Binary mode keeps "\r\n" and lone "\r" as written, so the file sizes and line-ending cases
    // below are exact; the temporary stream closes at the end of the statement, before anything
    // reads the file.
    void WriteText(const std::string& path, const std::string& text) {
        std::ofstream(path, std::ios::binary) << text;
    }
};

// Apside numbers carry the check state in their leading digit: 10002 loads as Check5 checked with
// "2" in Text4, and the ControlsToRecord test turns grayed plus "2" into 20002.
TEST_F(PulsesFormTest, LoadRepairsZerosAndDecodesApsideAndArcModes) {
    ManoeuvreRecord r;
    r.ApsideNumber = 10002;
    r.ArcTimingMode = 4;
    r.CriterionCode = 13;
    FrmPulsesForm& f = LoadOn(r);
    EXPECT_EQ(DPU.OppositeShift, 1.0);
    EXPECT_EQ(DPU.Body1PeriodDays, 27.94);
    EXPECT_EQ(DPU.Body2PeriodDays, 365.2425);
    EXPECT_EQ(DPU.CorrectionFactor, 1.0);
    EXPECT_EQ(DPU.ReduceThrust, 1.0);
    EXPECT_EQ(f.Text4.Text(), "2");
    EXPECT_EQ(f.Check5.Value(), forms::vbChecked);
    EXPECT_TRUE(f.Check16.Value());
    // Criterion code 13 selects none of these four options.
    for (forms::OptionButton* o : {&f.Option1, &f.Option5, &f.Option11, &f.Option16}) EXPECT_FALSE(o->Value());
}

// A perigee increment of exactly 1.0 is read as the north-south flag (Coche9) under criterion 5;
// under criterion 15 it stays a real increment, so Coche5 is ticked instead.
TEST_F(PulsesFormTest, PerigeeIncrementOfOneIsTheNorthSouthModeOnlyWithoutTheIncrementCriterion) {
    ManoeuvreRecord r;
    r.PerigeeDV = 1.0;
    r.CriterionCode = 5;
    // Each LoadOn rewrites the file and loads the form again, so the second call sees only the
    // changed criterion.
    EXPECT_TRUE(LoadOn(r).Coche9.Value());
    r.CriterionCode = 15;  // a real 1 m/s increment at perigee
    EXPECT_FALSE(LoadOn(r).Coche9.Value());
    EXPECT_TRUE(FrmPulses().Coche5.Value());
}

TEST_F(PulsesFormTest, ControlsToRecord) {
    FrmPulsesForm& f = FrmPulses();
    f.EnsureLoaded();
    // Two numbers give area and model; the same box with one number ("12.5" below) gives model 1.
    f.Text16.SetText("12.5 2");
    f.Text4.SetText("2");
    f.Check5.SetValue(forms::vbGrayed);
    f.Check2.SetValue(forms::vbChecked);
    // Even with Text7 at 0, the checks below expect OppositeShift and CorrectionFactor to come out
    // as 1.0, not 0.
    f.Text7.SetText("0");
    f.Texte13.SetText("100");
    // Ticking Check13 is what makes the transfer write ArcTimingMode 1 and the arc mode "temps".
    f.Check13.SetValue(forms::vbChecked);
    f.PulsesControlsToGlobals();
    EXPECT_EQ(DPU.AeroArea, 12.5);
    EXPECT_EQ(DPU.AeroModel, 2);
    EXPECT_EQ(DPU.ApsideNumber, 20002);
    EXPECT_EQ(rt::Trim(DPU.PerturbSwitch.Text()), "avecperturb");
    EXPECT_EQ(DPU.OppositeShift, 1.0);
    EXPECT_EQ(DPU.CorrectionFactor, 1.0);
    EXPECT_EQ(f.Texte13.Text(), "100");
    EXPECT_EQ(DPU.ArcTimingMode, 1);
    EXPECT_EQ(rt::Trim(DPU.ArcMode.Text()), "temps");
    EXPECT_EQ(f.Text5.Text(), "0");
    f.Text16.SetText("12.5");
    f.PulsesControlsToGlobals();
    EXPECT_EQ(DPU.AeroModel, 1);
}

TEST_F(PulsesFormTest, CriteriaReplayLeavesTheLastHandlersCodes) {
    FrmPulsesForm& f = FrmPulses();
    f.EnsureLoaded();
    // The handlers are replayed in turn and each overwrites the criterion fields, so only the last
    // one's values (AltPerMaxi, code 9, first arc centre 4) remain; picking Option16 afterwards
    // writes its own name and code.
    f.AllOptionsOneTime();
    EXPECT_EQ(rt::Trim(DPU.CriterionName.Text()), "AltPerMaxi");
    EXPECT_EQ(DPU.CriterionCode, 9);
    EXPECT_EQ(DPU.FirstArcCentre, 4);
    EXPECT_EQ(f.Option12.Caption(), "actualV > , then altitude >");
    f.Option16.SetValue(true);
    EXPECT_EQ(rt::Trim(DPU.CriterionName.Text()), "ActualAlt");
    EXPECT_EQ(DPU.CriterionCode, 16);
}

// An orbit 1,000,000 m either side of 42,164,200 m is accepted and leaves Text20 empty; one metre
// more fills Text20.
TEST_F(PulsesFormTest, SppAcceptsTheGeoBoundaryExactly) {
    DEL.Planetefoyer = "EARTH";  // accepting puts the Moon and the Sun in the lists: they need a focus
    FrmPulsesForm& f = FrmPulses();
    f.EnsureLoaded();
    // With this radius, off = -1e6 gives a = 41,164,200 and AltPer = AltApo = 34,786,060.
    DEL.FocusRadius = 6378140;
    for (double off : {1000000.0, -1000000.0, 1000001.0}) {
        f.Text20.SetText("");
        const double a = 42164200 + off;
        DEL.AltPer = DEL.AltApo = a - DEL.FocusRadius;
        // Clearing then setting the option makes its handler run again on each pass;
        // FirstArcCentre is 13 whether the orbit is accepted or not.
        f.Option13.SetValue(false);
        f.Option13.SetValue(true);
        EXPECT_EQ(f.Text20.Text().empty(), off != 1000001.0) << off;
        EXPECT_EQ(DPU.FirstArcCentre, 13);
    }
}

// readLog counts whole start/end pairs and returns half the first arc's length in minutes, (end -
// start) / 120. "1000,1200;…" gives 200/120 ≈ 1.667; commas, semicolons and blanks all separate,
// and an odd last number is dropped. A lone 3600 gives no arc and (0 - 3600)/120 = -30. A tab does
// not separate: "1000\t1200" reads as the single value 10001200.
TEST_F(PulsesFormTest, ReadLogCases) {
    FrmPulsesForm& f = FrmPulses();
    struct Case { const char* log; double arcs, half; };
    const Case cases[] = {{"1000,1200;86400 86800", 2, 200.0 / 120}, {"1000 1200 86400", 1, 200.0 / 120},
                          {"3600", 0, -30}, {"   1000 1200    86400 86800  \r\n", 2, 200.0 / 120}, {"1000\t1200", 0, -10001200.0 / 120}};
    for (const Case& c : cases) {
        double arcs = -1, half = -1;
        f.readLog(c.log, arcs, half);
        EXPECT_EQ(arcs, c.arcs) << c.log;
        EXPECT_NEAR(half, c.half, 1e-9) << c.log;
    }
    // A log of blanks only leaves the outputs as they were.
    double arcs = 7, half = 7;
    f.readLog("   ", arcs, half);
    EXPECT_EQ(arcs, 7);
}

TEST_F(PulsesFormTest, ATimeLogNumberBeyondTheRangeIsSaidOnceAndChangesNothing) {
    FrmPulsesForm& f = FrmPulses();
    f.EnsureLoaded();
    // One arc of 600 s: half = 600/120 = 5 in Text6.
    f.Text17.SetText("1000 1600");
    EXPECT_EQ(f.Text6.Text(), "5");
    // A number beyond the double range is reported in exactly one message box and leaves Text1,
    // Text5 and Text6 at the values from the last good log.
    for (const char* log : {"1000 1e400", "1e400", "-1e400 5"}) {
        ScriptedDialogs dialogs;
        dialogs.QueueMsgBox(vbOK);
        f.Text17.SetText(log);
        EXPECT_EQ(dialogs.shown().size(), 1u) << log;
        EXPECT_EQ(f.Text1.Text(), "1") << log;
        EXPECT_EQ(f.Text6.Text(), "5") << log;
        EXPECT_EQ(f.Text5.Text(), "5") << log;
    }
}

// "$DATE $ …" keeps the text after the second "$", and "$DATE % …" keeps the text after "%";
// without either marker the date is empty. Lines starting with "%" are skipped. An odd count is
// kept here, unlike readLog. A comma is not a separator, so "1000,1600 5" yields 1000 and 5. Sixty
// lines of two values (120) are over capacity, while fifty lines (100) are not.
TEST(ThrustEventsParser, HeaderDateOddCountsCommentsAndCapacity) {
    ThrustEvents ev = ParseThrustEvents({"% thrust plan", "$DATE $ 12 3 2031", "1000 1600", "% late", "2000"});
    EXPECT_EQ(ev.dateText, "12 3 2031");
    EXPECT_EQ(ev.values, (std::vector<double>{1000, 1600, 2000}));  // the comment line is skipped
    EXPECT_EQ(ParseThrustEvents({"$DATE 12 3 2031", "1 2"}).dateText, "");
    EXPECT_EQ(ParseThrustEvents({"$DATE % 1/2/2030 6:00", "1 2"}).dateText, "1/2/2030 6:00");
    EXPECT_EQ(ParseThrustEvents({"1000,1600 5"}).values, (std::vector<double>{1000, 5}));
    std::vector<std::string> many(60, "1 2");
    EXPECT_TRUE(ParseThrustEvents(many).overCapacity);
    EXPECT_FALSE(ParseThrustEvents(std::vector<std::string>(50, "1 2")).overCapacity);
}

TEST_F(PulsesFormTest, EventsFileNamingTheDataCopyItselfKeepsIt) {
    FrmPulsesForm& f = FrmPulses();
    f.EnsureLoaded();
    const std::string copy = FilePath(DataDirectory, "plan.txt");
    WriteText(copy, "% plan\r\n1000 1600\r\n");
    // The same file spelt another way: a doubled separator and "..".
    const std::string other = DataDirectory + "//../" + fs::path(DataDirectory).filename().string() + "/plan.txt";
    f.Text18.SetText(other);
    // With `true`, the named file is copied into the data folder; here source and copy are one
    // file, and the size check shows it was not truncated: "% plan\r\n1000 1600\r\n" is 6+2+9+2 =
    // 19 bytes.
    f.ReadThrustEventsFile(true);
    ASSERT_TRUE(fs::exists(copy));
    EXPECT_EQ(fs::file_size(copy), 19u);
    EXPECT_EQ(f.Text1.Text(), "1");
    EXPECT_EQ(f.Text6.Text(), "5");
    // Only the bare file name is stored in the record.
    EXPECT_EQ(rt::Trim(DPU.EventsFileName.Text()), "plan.txt");
}

TEST_F(PulsesFormTest, EventsFileFromARecordIsNotFetchedFromElsewhere) {
    FrmPulsesForm& f = FrmPulses();
    f.EnsureLoaded();
    const std::string outside = Dir("elsewhere");
    fs::create_directory(outside);
    WriteText(FilePath(outside, "secret.txt"), "1 2\r\n");
    f.Text18.SetText(FilePath(outside, "secret.txt"));
    {
        ScriptedDialogs dialogs;
        dialogs.QueueMsgBox(vbOK);
        // With `false` (a name taken from a record), only the data folder is searched: the outside
        // file is not found, one alert is shown and nothing is copied in.
        f.ReadThrustEventsFile(false);
        ASSERT_EQ(dialogs.shown().size(), 1u);
        EXPECT_EQ(dialogs.shown()[0].prompt, "Alert: no file found");
    }
    EXPECT_FALSE(fs::exists(FilePath(DataDirectory, "secret.txt")));
    // The user's own choice is copied in.
    f.ReadThrustEventsFile(true);
    EXPECT_TRUE(fs::exists(FilePath(DataDirectory, "secret.txt")));
}

TEST_F(PulsesFormTest, EventsFileIsReadWhenTheNameIsCompleteNotAtEveryKeystroke) {
    FrmPulsesForm& f = FrmPulses();
    f.EnsureLoaded();
    WriteText(FilePath(DataDirectory, "a.txt"), "1000 1600\r\n");
    WriteText(FilePath(DataDirectory, "a.txtb.txt"), "1 2 3 4 5 6\r\n");
    // Typing "a.txtb.txt" passes through "a.txt": nothing is read on the way.
    for (const char* typed : {"a", "a.txt", "a.txtb", "a.txtb.txt"}) f.Text18.SetText(typed);
    EXPECT_EQ(f.Text1.Text(), "1000");
    // Losing focus reads the completed name: six values in a.txtb.txt make 3 arcs.
    f.Text18.LostFocus();
    EXPECT_EQ(f.Text1.Text(), "3");
    f.Text1.SetText("9");
    // Focus lost again with the same name does not reread the file, so the hand-typed "9" stays.
    f.Text18.LostFocus();  // unchanged name: not read again
    EXPECT_EQ(f.Text1.Text(), "9");
}

TEST_F(PulsesFormTest, TheFormReadsTheEventsFileAsTheRunDoes) {
    FrmPulsesForm& f = FrmPulses();
    f.EnsureLoaded();
    struct Case {
        const char* text;
        std::vector<double> values;
    };
    // Lines ended by a lone CR, as by LF and CR LF; a comment line after a CR is a comment line.
    for (const Case& c : {Case{"1000 1600\r2000 2600\r% 5 6\r", {1000, 1600, 2000, 2600}},
                          Case{"1000 1600\r2000 2600\r3000 3600\r", {1000, 1600, 2000, 2600, 3000, 3600}},
                          Case{"% plan\n1000 1600\r\n2000 2600\n", {1000, 1600, 2000, 2600}}}) {
        const std::string path = FilePath(DataDirectory, "events.txt");
        WriteText(path, c.text);
        double count = 0;
        // The run's reader fills `run` from index 1, as the checks below index it.
        rt::DynArray<double> run(1, 10);
        ReadNumberListFile("events.txt", count, run, 1);
        ASSERT_EQ(count, static_cast<double>(c.values.size())) << c.text;
        for (std::size_t i = 0; i < c.values.size(); ++i) EXPECT_EQ(run[static_cast<long>(i) + 1], c.values[i]);
        // The run's reader, ReadThrustEvents and the form must all give the same values; the
        // form's Text1 shows the number of whole pairs.
        EXPECT_EQ(ReadThrustEvents(path).values, c.values) << c.text;
        f.Text1.SetText("9");
        f.Text18.SetText(path);
        f.ReadThrustEventsFile(true);
        EXPECT_EQ(f.Text1.Text(), std::to_string(c.values.size() / 2)) << c.text;
    }
    // A value beyond the number range stops both readers; the form says so once.
    WriteText(FilePath(DataDirectory, "events.txt"), "1000 1e400\r\n");
    double count = 0;
    rt::DynArray<double> run(1, 10);
    // The run's reader throws on the out-of-range value; the form instead shows one message that
    // starts with the prefix below and leaves Text1 at "9".
    EXPECT_THROW(ReadNumberListFile("events.txt", count, run, 1), rt::RuntimeError);
    ScriptedDialogs dialogs;
    dialogs.QueueMsgBox(vbOK);
    f.Text1.SetText("9");
    f.ReadThrustEventsFile(true);
    ASSERT_EQ(dialogs.shown().size(), 1u);
    // rfind with position 0 only matches at the start, so this checks that the prompt begins with
    // the text.
    EXPECT_EQ(dialogs.shown()[0].prompt.rfind("The file events.txt cannot be read: ", 0), 0u) << dialogs.shown()[0].prompt;
    EXPECT_EQ(f.Text1.Text(), "9");
}

// A record in file mode (ArcTimingMode 1) reads its events file from the data folder on load: five
// values give two whole arcs, and the "$DATE $" text "12 3 2031" is split into the date boxes.
TEST_F(PulsesFormTest, RecordWithArcsFromFileReadsItsCopyInTheDataFolder) {
    WriteText(FilePath(DataDirectory, "plan.txt"), "$DATE $ 12 3 2031\r\n1000 1600 5000 5600 7000\r\n");
    ManoeuvreRecord r;
    r.ArcTimingMode = 1;
    r.EventsFileName = "plan.txt";
    FrmPulsesForm& f = LoadOn(r);
    EXPECT_EQ(f.Check13.Value(), forms::vbChecked);
    EXPECT_TRUE(f.Text18.Visible());
    for (forms::OptionButton* o : {&f.Coche5, &f.Coche6, &f.Check16, &f.Coche1, &f.Coche9}) EXPECT_FALSE(o->Value());
    EXPECT_EQ(f.Text1.Text(), "2");  // five values: two arcs
    EXPECT_EQ(f.Text3.Text(), "0");
    EXPECT_EQ(f.Text8(0).Text(), "12");
    EXPECT_EQ(f.Text8(2).Text(), "2031");
}

TEST_F(PulsesFormTest, ThrusterSetLabelsAndContinuousTransferDefaults) {
    FrmPulsesForm& f = FrmPulses();
    f.EnsureLoaded();
    // Simples at "0" or empty starts with set N°2, and a positive value starts with set N°1.
    for (const char* simples : {"0", "", "5"}) {
        f.Text1.SetText(simples);
        const std::string want = std::string(simples) == "5" ? "Start with thruster set N°1" : "Start with thruster set N°2";
        EXPECT_EQ(f.Label14.Caption(), want) << simples;
        EXPECT_EQ(f.Label15.Caption(), want) << simples;
    }
    // The Doubles box reads Simples strictly: a text that is not a number is not positive.
    f.Text1.SetText("12abc");
    EXPECT_EQ(f.Label14.Caption(), "Start with thruster set N°1");
    // Once Text3 is 3, the label switches back to set N°2.
    f.Text3.SetText("3");
    EXPECT_EQ(f.Label14.Caption(), "Start with thruster set N°2");
    f.Texte1.SetText("");
    f.Text19.SetText("0");
    // Choosing Option11 after Option1 fills the empty Texte1 with 42160000, turns Text19's 0 into
    // 1 and shows it, and sets the criterion to DemiAxeMaxi.
    f.Option1.SetValue(true);
    f.Option11.SetValue(true);
    EXPECT_EQ(f.Texte1.Text(), "42160000");
    EXPECT_EQ(f.Text19.Text(), "1");
    EXPECT_TRUE(f.Text19.Visible());
    EXPECT_EQ(rt::Trim(DPU.CriterionName.Text()), "DemiAxeMaxi");
    f.Option5.SetValue(true);  // leaving it hides its extras
    EXPECT_FALSE(f.Text19.Visible());
    EXPECT_TRUE(f.Texte5.Visible());
}

TEST_F(PulsesFormTest, SaveAppendsOrReplacesInBothFiles) {
    ManoeuvreRecord r;
    r.Title = "first";
    FrmPulsesForm& f = LoadOn(r);
    f.Texte11.SetText("second");
    // Coche10 unchecked makes the Save append: each file grows to two records, and the new record
    // becomes number 2.
    f.Coche10.SetValue(forms::vbUnchecked);
    f.Commande1.Click();
    EXPECT_EQ(fs::file_size(ManoeuvreFile()), 2 * ManoeuvreRecordLength);
    EXPECT_EQ(fs::file_size(FilePath(DataDirectory, "lumavn13.set")), 2 * ExtensionRecordLength);
    EXPECT_EQ(DPU.RecordNumber, 2);
    // Coche10 checked replaces the shown record in place, so neither file grows.
    f.Coche10.SetValue(forms::vbChecked);
    f.Texte11.SetText("third");
    f.Commande1.Click();
    EXPECT_EQ(fs::file_size(ManoeuvreFile()), 2 * ManoeuvreRecordLength);
    EXPECT_EQ(DPU.RecordNumber, 2);
}

// A saved time that is no date shows blank; the rest of the record is shown.
TEST_F(PulsesFormTest, ASaveTimeThatIsNoDateShowsBlank) {
    // Neither a huge value, NaN nor a large negative time can be shown as a date: the load must
    // not throw, Text9 stays blank and the title still shows.
    for (double time : {1e300, std::nan(""), -1e9}) {
        SCOPED_TRACE(time);
        ManoeuvreRecord r;
        r.Title = "raising";
        r.SaveTime = time;
        FrmPulsesForm* f = nullptr;
        // The pointer lets the ASSERT below stop the case before dereferencing it if the load
        // threw.
        EXPECT_NO_THROW(f = &LoadOn(r));
        ASSERT_NE(f, nullptr);
        EXPECT_EQ(f->Text9.Text(), "");
        EXPECT_EQ(rt::Trim(f->Texte11.Text()), "raising");
    }
}

// A Save on a full disk: both files stay as they were, byte for byte, the Save says which file failed,
// and the case's numbers still name the records as stored, so a case saved next points at whole ones.
TEST_F(PulsesFormTest, ASaveOnAFullDiskLeavesBothFilesAsTheyWere) {
    const std::string extensionFile = FilePath(DataDirectory, "lumavn13.set");
    struct Case {
        const char* name;
        bool replace;
        long long room;
        // When set, the extension file is cut to two records while record 3 is shown, so even a
        // replacement has to grow it.
        bool extensionShort;  // the extension file lacks the shown record
        const char* failed;
    } cases[] = {
        {"append: room for the manoeuvre, not for its extension", false, ManoeuvreRecordLength + 1000, false,
         "lumavn13.set"},
        {"append: no room for the manoeuvre", false, 100, false, "lumavpu.set"},
        {"replacement whose extension must grow the file", true, 1000, true, "lumavn13.set"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        FrmPulsesForm& f = LoadOn({SampleManoeuvre(1), SampleManoeuvre(2), SampleManoeuvre(3)}, 3);
        ASSERT_EQ(DPU.RecordNumber, 3);
        if (c.extensionShort) fs::resize_file(extensionFile, 2 * ExtensionRecordLength);
        const auto manoeuvresBefore = FileBytes(ManoeuvreFile());
        const auto extensionsBefore = FileBytes(extensionFile);
        f.Coche10.SetValue(c.replace ? forms::vbChecked : forms::vbUnchecked);
        f.Texte11.SetText("new");
        ScriptedDialogs dialogs;
        // The failure message is answered with Ignore.
        dialogs.QueueMsgBox(vbIgnore);
        alerts.clear();
        // The disk limit covers only the Save and is set back to -1 straight after it, before the
        // files are read back.
        rt::LimitDiskRoomForTest(c.room);
        f.Commande1.Click();
        rt::LimitDiskRoomForTest(-1);
        EXPECT_EQ(FileBytes(ManoeuvreFile()), manoeuvresBefore);
        EXPECT_EQ(FileBytes(extensionFile), extensionsBefore);
        ASSERT_EQ(dialogs.shown().size(), 1u);
        EXPECT_NE(dialogs.shown()[0].prompt.find(c.failed), std::string::npos) << dialogs.shown()[0].prompt;
        // The failure is shown by appending a warning to the title box; record number, current
        // place and record count stay at 3.
        EXPECT_EQ(f.Texte11.Text(), "new  CANNOT SAVE, files read-only or disk full");
        EXPECT_EQ(DPU.RecordNumber, 3);
        EXPECT_EQ(CurrentSubRecordNumbers.Manoeuvre, DPU.RecordNumber);
        EXPECT_EQ(RecordCounts[KindManoeuvre], 3);
    }
}

// The events file of a record stays with it while its arcs are set another way.
TEST_F(PulsesFormTest, EventsFileNameIsKeptOutsideTheFileMode) {
    // In modes 0 and 4 the name box is hidden, yet the transfer keeps the record's events file
    // name.
    for (int mode : {0, 4}) {
        ManoeuvreRecord r;
        r.ArcTimingMode = static_cast<std::int16_t>(mode);
        r.EventsFileName = "plan.txt";
        FrmPulsesForm& f = LoadOn(r);
        EXPECT_FALSE(f.Text18.Visible());
        f.PulsesControlsToGlobals();
        EXPECT_EQ(rt::Trim(DPU.EventsFileName.Text()), "plan.txt") << mode;
    }
}

// A record shown after another in one program shows what a fresh program shows for it: the boxes of
// the first record's end criterion do not stay on screen.
TEST_F(PulsesFormTest, ARecordShownAfterAnotherShowsTheControlsOfAFreshProgram) {
    // Criterion codes of the records at places 1 to 11, in this order.
    const std::vector<int> criteria{1, 2, 5, 6, 7, 8, 11, 12, 14, 15, 16};
    // The visible controls once the records at these places were shown in turn, each in a new
    // showing of the form, from a fresh program.
    auto visibleAfter = [&](std::initializer_list<int> shown) {
        // Each call starts again from a fresh program state, so only the records shown inside the
        // call can affect the visible set.
        TearDown();
        SetUp();
        std::vector<ManoeuvreRecord> records(criteria.size());
        for (std::size_t i = 0; i < criteria.size(); ++i) records[i].CriterionCode = criteria[i];
        WriteRecords(ManoeuvreFile(), records);
        // Alike extensions: the records differ in their criterion only.
        WriteRecords(FilePath(DataDirectory, "lumavn13.set"), std::vector<ExtensionRecord>(records.size()));
        DEL.Planetefoyer = "EARTH";
        ScriptedDialogs dialogs;
        // Places are 1-based; the form is hidden before each new place so every record gets a
        // fresh Show.
        for (int place : shown) {
            CurrentSubRecordNumbers.Manoeuvre = place;  // before the form's first reference loads it
            if (FrmPulses().Visible()) FrmPulses().Hide();
            FrmPulses().Show();
        }
        std::set<std::string> names;
        for (const forms::Control* c : FrmPulses().Controls())
            if (c->Visible()) names.insert(c->Index() < 0 ? c->Name() : c->Name() + std::to_string(c->Index()));
        return names;
    };
    // Lists, space-separated, the names in `of` that are missing from `names`; empty means none
    // are missing.
    auto missingFrom = [](const std::set<std::string>& names, const std::set<std::string>& of) {
        std::string out;
        for (const std::string& n : of)
            if (!names.count(n)) out += " " + n;
        return out;
    };
    // For every ordered pair (11 criteria: 11 fresh runs and 110 pairs), showing record a first
    // must leave exactly the controls a fresh program shows for record b.
    for (int b = 1; b <= static_cast<int>(criteria.size()); ++b) {
        const std::set<std::string> fresh = visibleAfter({b});
        for (int a = 1; a <= static_cast<int>(criteria.size()); ++a) {
            if (a == b) continue;
            const std::set<std::string> after = visibleAfter({a, b});
            SCOPED_TRACE("criterion " + std::to_string(criteria[a - 1]) + " then " + std::to_string(criteria[b - 1]));
            EXPECT_EQ(missingFrom(fresh, after), "") << "shown only after the other record";
            EXPECT_EQ(missingFrom(after, fresh), "") << "shown only in a fresh program";
        }
    }
}
