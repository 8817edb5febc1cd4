// Reading a selected case: the master record, its sub-records in order, and the top-up that keeps
// every extension file as long as its base file.
#include "LumavOrbital/database/CaseSelection.h"
#include "tests/LumavOrbital/database/DatabaseTestSupport.h"
#include "tests/support/ScriptedDialogs.h"

#include <functional>
#include <optional>

namespace {

std::string ExtensionFile(int kind) { return "lumavn" + std::to_string(kind) + ".set"; }

// Master record 3 of the database in dir overwritten with one byte value.
void DamageMaster(const std::string& dir, std::uint8_t fill, int record = 3) {
    const std::string path = (fs::path(dir) / "lumavda.set").string();
    std::fstream file(path, std::ios::binary | std::ios::in | std::ios::out);
    file.seekp(static_cast<std::streamoff>((record - 1) * DatabaseRecordLength));
    const std::string bytes(DatabaseRecordLength, static_cast<char>(fill));
    file.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

// Every alert passed over with Ignore, as an unattended run does; the prompts are kept.
struct IgnoreAlerts final : DialogResponder {
    IgnoreAlerts() { previous = SetDialogResponder(this); }
    ~IgnoreAlerts() override { SetDialogResponder(previous); }
    int AnswerMsgBox(const std::string& prompt, int, const std::string&) override {
        prompts.push_back(prompt);
        return vbIgnore;
    }
    std::optional<std::string> AnswerInputBox(const std::string&, const std::string&, const std::string&) override {
        return std::nullopt;
    }
    DialogResponder* previous = nullptr;
    std::vector<std::string> prompts;
};

}  // namespace

TEST_F(DatabaseTest, SelectionReadsTheCaseAndItsSubRecords) {
    BuildDatabase(DataDirectory, 3);
    // Case 2 points at sub-records 3 of every file.
    std::vector<DatabaseRecord> masters{SampleMaster(1, 1), SampleMaster(2, 3), SampleMaster(3, 2)};
    WriteRecords(FilePath(DataDirectory, "lumavda.set"), masters);

    ReadSelectedCase(2);

    EXPECT_EQ(DDA.RecordNumber, 2);
    EXPECT_EQ(DDA.Title.Trimmed(), "Case 2");
    EXPECT_EQ(DatabaseRecordCount, 3);
    EXPECT_EQ(CurrentSubRecordNumbers, (SubRecordNumbers{3, 3, 3, 3, 0}));
    EXPECT_EQ(DOP.ViewValue, 103);
    EXPECT_EQ(DCO.Isp, 1003);
    EXPECT_EQ(DEL.AltApo, 3e6);
    EXPECT_EQ(DPU.HalfArc, 13);
    for (int k = 11; k <= 13; ++k) EXPECT_EQ(DN[k].Values[1], k * 100 + 3) << k;
    EXPECT_EQ(DN[14].Values[1], 0) << "extension 14 is not read";
    EXPECT_EQ(ReadSubRecordMode, 0);

    // A number past the end selects the last case.
    ReadSelectedCase(25000);
    EXPECT_EQ(DDA.RecordNumber, 3);
    EXPECT_EQ(CurrentSubRecordNumbers.Config, 2);
}

// Config file of 5 records, extension 11 of 3: the selection appends 2 copies of the extension
// record it read, and a second selection appends nothing.
TEST_F(DatabaseTest, SelectionTopsUpShortExtensionFilesOnce) {
    BuildDatabase(DataDirectory, 2);
    std::vector<ConfigRecord> configs;
    for (int n = 1; n <= 5; ++n) configs.push_back(SampleConfig(n));
    WriteRecords(FilePath(DataDirectory, "lumavco.set"), configs);
    std::vector<ExtensionRecord> ext11{SampleExtension(11, 1), SampleExtension(11, 2), SampleExtension(11, 3)};
    WriteRecords(FilePath(DataDirectory, ExtensionFile(11)), ext11);
    const std::string ext11Path = FilePath(DataDirectory, ExtensionFile(11));

    ReadSelectedCase(2);

    ASSERT_EQ(RecordsIn(ext11Path, ExtensionRecordLength), 5u);
    for (int n = 4; n <= 5; ++n) {
        ExtensionRecord copy = RecordAt<ExtensionRecord>(ext11Path, n, ExtensionRecordLength);
        EXPECT_EQ(copy.Values[1], 1102) << "a copy of the extension record just read";
        EXPECT_EQ(copy.RecordNumber, n);
    }
    EXPECT_EQ(DN[11].RecordNumber, 2);
    EXPECT_EQ(DN[11].Values[1], 1102);
    EXPECT_EQ(RecordCounts[11], 5);
    EXPECT_EQ(RecordsIn(FilePath(DataDirectory, ExtensionFile(12)), ExtensionRecordLength), 2u) << "already as long";

    const auto after = FileBytes(ext11Path);
    ReadSelectedCase(2);
    EXPECT_EQ(FileBytes(ext11Path), after);
    EXPECT_EQ(DN[11].Values[1], 1102);
}

// A case whose sub-record lies past the end of its extension file reads, after the top-up, the
// extension record of its own number (a copy of the last one there was).
TEST_F(DatabaseTest, SelectionReadsTheExtensionOfTheCaseNumberAfterTopUp) {
    BuildDatabase(DataDirectory, 5);
    WriteRecords(FilePath(DataDirectory, ExtensionFile(13)),
                 std::vector<ExtensionRecord>{SampleExtension(13, 1), SampleExtension(13, 2)});

    ReadSelectedCase(5);

    EXPECT_EQ(RecordsIn(FilePath(DataDirectory, ExtensionFile(13)), ExtensionRecordLength), 5u);
    EXPECT_EQ(DN[13].RecordNumber, 5);
    EXPECT_EQ(DN[13].Values[1], 1302);
    EXPECT_EQ(CurrentSubRecordNumbers.Manoeuvre, 5);
}

// An empty extension file keeps the case's own sub-record number (the forms then edit and run that
// record, not record 1) and is filled up to the length of its base file, even when the count the
// store last saw for that kind came from another database; what it is filled with is said.
TEST_F(DatabaseTest, EmptyExtensionFileKeepsTheCaseNumber) {
    BuildDatabase(DataDirectory, 3);
    const std::string ext11Path = FilePath(DataDirectory, ExtensionFile(11));
    WriteFileBytes(ext11Path, {});
    RecordCounts[11] = 10;  // from a database looked at before
    DN[11] = SampleExtension(11, 7);

    ScriptedDialogs dialogs;
    dialogs.QueueMsgBox(vbIgnore);
    ReadSelectedCase(2);
    ASSERT_EQ(dialogs.shown().size(), 1u);
    EXPECT_NE(dialogs.shown()[0].prompt.find(ext11Path + " holds no record"), std::string::npos);

    EXPECT_EQ(CurrentSubRecordNumbers.Config, 2);
    EXPECT_EQ(DCO.Isp, 1002);
    EXPECT_EQ(RecordsIn(ext11Path, ExtensionRecordLength), 3u);
    EXPECT_EQ(DN[11].RecordNumber, 2);
    EXPECT_EQ(DN[11].Values[1], 1107) << "the extension held in memory is what the file receives";

    // The form of the chain then finds its record and its extension under the case's number.
    ReadSubRecordMode = 1;
    double recno = 0, status = CurrentSubRecordNumbers.Config;
    EslireDd(recno, status, KindConfig);
    EslireDd(recno, status, KindConfig + ExtensionKindOffset);
    ReadSubRecordMode = 0;
    EXPECT_EQ(status, 2);
    EXPECT_EQ(DCO.RecordNumber, 2);
}

// A read-only database is read but not topped up; one refusal per short file is logged.
TEST_F(DatabaseTest, ReadOnlyDatabaseIsReadWithoutTopUp) {
    BuildDatabase(DataDirectory, 3);
    for (int k = 11; k <= 13; ++k)
        WriteRecords(FilePath(DataDirectory, ExtensionFile(k)), std::vector<ExtensionRecord>{SampleExtension(k, 1)});
    RunMode = 0.5;

    ReadSelectedCase(3);

    EXPECT_EQ(DCO.Isp, 1003);
    for (int k = 11; k <= 13; ++k) {
        EXPECT_EQ(RecordsIn(FilePath(DataDirectory, ExtensionFile(k)), ExtensionRecordLength), 1u);
        EXPECT_EQ(DN[k].Values[1], k * 100 + 1) << "clamped to the last extension record";
    }
    EXPECT_EQ(AlertCount("_Permission denied"), 3);
    EXPECT_EQ(CurrentSubRecordNumbers.Config, 3);
}

// A damaged database still reads (the number clamped into the file, another record or none read),
// but never silently: one alert names the file (and, where another record was read, the record the case
// asked for and the record read instead), however often the forms read the same record again.
TEST_F(DatabaseTest, ACaseThatItsFilesCannotGiveIsSaidOnce) {
    struct Case {
        const char* name;
        std::function<void(const std::string& dir)> damage;
        int kind;  // read again as the forms do, with the case's stored number
        std::string said;
        double selected = 3;
    } cases[] = {
        {"orbit file cut to 1000 bytes",
         [](const std::string& dir) { fs::resize_file(FilePath(dir, "lumavel.set"), 1000); }, KindOrbit,
         "lumavel.set has no record 3; record 2 was read instead"},
        {"manoeuvre file cut to 1000 bytes",
         [](const std::string& dir) { fs::resize_file(FilePath(dir, "lumavpu.set"), 1000); }, KindManoeuvre,
         "lumavpu.set has no record 3; record 1 was read instead"},
        {"empty configuration file", [](const std::string& dir) { WriteFileBytes(FilePath(dir, "lumavco.set"), {}); },
         KindConfig, "lumavco.set holds no record; nothing was read from it"},
        {"empty orbit file", [](const std::string& dir) { WriteFileBytes(FilePath(dir, "lumavel.set"), {}); },
         KindOrbit, "lumavel.set holds no record; nothing was read from it"},
        // A master record that is no case's: its own number and sub-record numbers read as case 1's.
        {"master record 3 all zeros", [](const std::string& dir) { DamageMaster(dir, 0x00); }, KindConfig,
         "lumavda.set has no record 3; record 1 was read instead"},
        {"master record 3 all 0xFF", [](const std::string& dir) { DamageMaster(dir, 0xFF); }, KindConfig,
         "lumavda.set has no record 3; record 1 was read instead"},
        // Case 1 damaged: the clamp brings its number back to its own place, which is no other record.
        {"master record 1 all 0xFF", [](const std::string& dir) { DamageMaster(dir, 0xFF, 1); }, KindConfig,
         "lumavda.set record 1 does not hold its own number (a damaged record); it was read as it stands", 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ResetProgram();
        DataDirectory = Dir("db");
        alerts.clear();
        BuildDatabase(DataDirectory, 3);
        c.damage(DataDirectory);
        ScriptedDialogs dialogs;
        dialogs.QueueMsgBox(vbIgnore);
        ReadSelectedCase(c.selected);
        ReadSelectedCase(c.selected);
        ReadSubRecordMode = 1;
        double recno = 0, status = 3;
        EslireDd(recno, status, c.kind);
        // The summary reads the case again by its own number, the chain forms by its sub-record numbers.
        double own = DDA.RecordNumber;
        EslireDd(own, own, KindDatabase);
        ReadCaseSubRecords();
        ReadSubRecordMode = 0;
        ASSERT_EQ(dialogs.shown().size(), 1u);
        EXPECT_NE(dialogs.shown()[0].prompt.find(FilePath(DataDirectory, c.said)), std::string::npos)
            << dialogs.shown()[0].prompt;
    }

    // A master record whose own number is no case's (all bytes 0xFF, -7): the summary reads the case
    // again by that number and gets case 1, which is said.
    for (std::int32_t number : {-1, -7}) {
        SCOPED_TRACE(number);
        ResetProgram();
        DataDirectory = Dir("db");
        BuildDatabase(DataDirectory, 3);
        ScriptedDialogs dialogs;
        dialogs.QueueMsgBox(vbIgnore);
        ReadSubRecordMode = 1;
        double recno = number, status = number;
        EslireDd(recno, status, KindDatabase);
        EslireDd(recno = number, status = number, KindDatabase);
        ReadSubRecordMode = 0;
        EXPECT_EQ(DDA.Title.Trimmed(), "Case 1");
        ASSERT_EQ(dialogs.shown().size(), 1u);
        EXPECT_NE(dialogs.shown()[0].prompt.find(FilePath(DataDirectory, "lumavda.set") + " has no record " +
                                                 std::to_string(number) + "; record 1 was read instead"),
                  std::string::npos)
            << dialogs.shown()[0].prompt;
    }
}

// Every record file of a database missing, empty or a folder in its place, read as an unattended run
// of case 1 reads it (the listing's look at the master file, case 3 selected first, then case 1, then
// each form by the case's numbers), interactive (the top-up fills an extension file) and read-only:
// the record in memory is another case's, and that is said once, naming the file, as a failure. A
// folder without its master file is no database yet: nothing to say, the browser lists no case.
TEST_F(DatabaseTest, ARecordFileThatGivesNoRecordIsSaidOnceNamingIt) {
    const std::pair<const char*, int> files[] = {
        {"lumavda.set", KindDatabase},    {"lumavop.set", KindFocus},         {"lumavco.set", KindConfig},
        {"lumavel.set", KindOrbit},       {"lumavpu.set", KindManoeuvre},     {"lumavn11.set", KindExtension11},
        {"lumavn12.set", KindExtension12}, {"lumavn13.set", KindExtension13}, {"lumavn14.set", KindExtension14},
    };
    const std::pair<const char*, const char*> states[] = {
        {"missing", "is missing"},
        {"empty", "holds no record"},
        {"a folder", "is a folder, not a record file"},
    };
    for (double mode : {RunModes::Interactive, RunModes::Automatic}) {
        for (const auto& [name, kind] : files) {
            for (const auto& [state, why] : states) {
                SCOPED_TRACE(std::string(name) + " " + state + (mode == RunModes::Interactive ? "" : ", read-only"));
                ResetProgram();
                RunMode = mode;
                DataDirectory = Dir("db");
                fs::remove_all(DataDirectory);
                fs::create_directory(DataDirectory);
                BuildDatabase(DataDirectory, 3);
                const std::string path = FilePath(DataDirectory, name);
                fs::remove(path);
                if (std::string(state) == "empty") WriteFileBytes(path, {});
                if (std::string(state) == "a folder") fs::create_directory(path);
                const bool said = !(kind == KindDatabase && std::string(state) == "missing");
                IgnoreAlerts dialogs;

                ReadSubRecordMode = 2;
                double recno = 1, status = 1;
                EslireDd(recno, status, KindDatabase);
                ReadSubRecordMode = 0;
                ReadSelectedCase(3);
                ReadSelectedCase(1);
                ReadSubRecordMode = 1;
                for (int k = KindFocus; k <= KindExtension14; ++k) {
                    if (k == KindScenario) continue;
                    recno = 0;
                    status = 1;
                    EslireDd(recno, status, k);
                }
                ReadSubRecordMode = 0;

                EXPECT_EQ(FailureReported(), said);
                EXPECT_EQ(dialogs.prompts.size(), said ? 1u : 0u) << testing::PrintToString(dialogs.prompts);
                if (said && !dialogs.prompts.empty()) {
                    const std::string& prompt = dialogs.prompts[0];
                    EXPECT_NE(prompt.find(path + " " + why + "; nothing was read from it"), std::string::npos)
                        << prompt;
                }
            }
        }
    }
}
