// Buffering the current case, appending it as a new case, and copying cases to another database.
#include "LumavOrbital/database/RecordBuffer.h"
#include "tests/LumavOrbital/database/DatabaseTestSupport.h"
#include "shared/TextRoutines.h"
#include "tests/support/ScriptedDialogs.h"

namespace {

const char* const kNineFiles[] = {"lumavda.set", "lumavop.set", "lumavco.set", "lumavel.set", "lumavpu.set",
                                  "lumavn11.set", "lumavn12.set", "lumavn13.set", "lumavn14.set"};

// The case of the browser: master n read with its sub-records (each case of BuildDatabase points to n).
void LoadCase(int n) {
    ReadSubRecordMode = 0;
    double recno = n, status = 0;
    EslireDd(recno, status, KindDatabase);
    DatabaseRecordCount = RecordCounts[KindDatabase];
    CurrentSubRecordNumbers.Focus = DDA.FocusNumber;
    CurrentSubRecordNumbers.Config = DDA.ConfigNumber;
    CurrentSubRecordNumbers.Orbit = DDA.OrbitNumber;
    CurrentSubRecordNumbers.Manoeuvre = DDA.ManoeuvreNumber;
    ReadSubRecordMode = 1;
    for (int kind : {KindFocus, KindConfig, KindOrbit, KindManoeuvre}) {
        double r = n, s = n;
        EslireDd(r, s, kind);
        if (kind != KindFocus) EslireDd(r, s, kind + ExtensionKindOffset);
    }
    ReadSubRecordMode = 0;
}

}  // namespace

TEST_F(DatabaseTest, AppendBufferedCaseAddsANewCaseWithNewSubRecords) {
    BuildDatabase(DataDirectory, 2);
    LoadCase(1);
    DN[14] = SampleExtension(14, 9);
    BufferCurrentRecords();
    DDA = SampleMaster(5, 5);  // what happens to memory after buffering does not matter
    DCO = SampleConfig(5);

    AppendBufferedRecords();

    EXPECT_EQ(DDA.RecordNumber, 3);
    EXPECT_EQ(DatabaseRecordCount, 3);
    DatabaseRecord m = RecordAt<DatabaseRecord>(FilePath(DataDirectory, "lumavda.set"), 3, 760);
    EXPECT_EQ(m.Title.Trimmed(), "Case 1");
    EXPECT_EQ(m.ConfigNumber, 3);
    EXPECT_EQ(m.FocusNumber, 3);
    EXPECT_EQ(m.OrbitNumber, 3);
    EXPECT_EQ(m.ManoeuvreNumber, 3);
    EXPECT_EQ(m.ExtensionNumbers[4], 77) << "extension numbers keep their buffered values";
    EXPECT_EQ(RecordAt<ConfigRecord>(FilePath(DataDirectory, "lumavco.set"), 3, 396).Isp, 1001);
    EXPECT_EQ(RecordAt<ExtensionRecord>(FilePath(DataDirectory, "lumavn13.set"), 3, 4404).Values[1], 1301);
    EXPECT_EQ(RecordAt<ExtensionRecord>(FilePath(DataDirectory, "lumavn14.set"), 3, 4404).Values[1], 1409);
    EXPECT_EQ(CurrentSubRecordNumbers.Config, 3);
}

// Copying cases 2 to 3 into an empty directory gives a database of its own: nine files, two cases
// pointing at sub-records 1 and 2, each a copy of its source case.
TEST_F(DatabaseTest, CopyTwoCasesIntoAnEmptyDirectory) {
    BuildDatabase(DataDirectory, 4);
    LoadCase(1);
    DN[14] = SampleExtension(14, 1);
    const DatabaseRecord caseInMemory = DDA;
    const SubRecordNumbers numbersInMemory = CurrentSubRecordNumbers;
    const std::string source = DataDirectory;
    const auto sourceMaster = FileBytes(FilePath(source, "lumavda.set"));
    std::string target = Dir("copy");
    double first = 2, last = 3;

    CopyRecordsToDirectory(target, first, last);

    for (const char* file : kNineFiles) EXPECT_TRUE(fs::exists(FilePath(target, file))) << file;
    EXPECT_FALSE(fs::exists(FilePath(target, "lumavma.set")));
    EXPECT_EQ(RecordsIn(FilePath(target, "lumavda.set"), 760), 2u);
    for (int n = 1; n <= 2; ++n) {
        SCOPED_TRACE(n);
        const int sourceCase = n + 1;
        DatabaseRecord m = RecordAt<DatabaseRecord>(FilePath(target, "lumavda.set"), n, 760);
        EXPECT_EQ(m.RecordNumber, n);
        EXPECT_EQ(m.Title.Trimmed(), "Case " + std::to_string(sourceCase));
        EXPECT_EQ(m.ConfigNumber, n);
        EXPECT_EQ(m.FocusNumber, n);
        EXPECT_EQ(m.OrbitNumber, n);
        EXPECT_EQ(m.ManoeuvreNumber, n);
        EXPECT_EQ(RecordAt<ConfigRecord>(FilePath(target, "lumavco.set"), n, 396).Isp, 1000 + sourceCase);
        EXPECT_EQ(RecordAt<FocusRecord>(FilePath(target, "lumavop.set"), n, 356).ViewValue, 100 + sourceCase);
        EXPECT_EQ(RecordAt<OrbitRecord>(FilePath(target, "lumavel.set"), n, 420).AltApo, 1e6 * sourceCase);
        EXPECT_EQ(RecordAt<ManoeuvreRecord>(FilePath(target, "lumavpu.set"), n, 892).HalfArc, 10 + sourceCase);
        for (int k = 11; k <= 13; ++k)
            EXPECT_EQ(RecordAt<ExtensionRecord>(FilePath(target, "lumavn" + std::to_string(k) + ".set"), n, 4404).Values[1],
                      k * 100 + sourceCase);
        // Extension 14 is not read: the one in memory goes along.
        EXPECT_EQ(RecordAt<ExtensionRecord>(FilePath(target, "lumavn14.set"), n, 4404).Values[1], 1401);
    }

    // The source is untouched and is the database in use again, with the case it had in memory.
    EXPECT_EQ(FileBytes(FilePath(source, "lumavda.set")), sourceMaster);
    EXPECT_EQ(DataDirectory, source);
    EXPECT_TRUE(DDA == caseInMemory);
    EXPECT_EQ(CurrentSubRecordNumbers, numbersInMemory);
    EXPECT_EQ(DCO.Isp, 1001);
    EXPECT_EQ(RecordCounts[KindDatabase], 4);
    EXPECT_EQ(DatabaseRecordCount, 4);
    EXPECT_EQ(first, 2);
    EXPECT_EQ(last, 3);
}

TEST_F(DatabaseTest, CopyRanges) {
    struct RangeCase {
        const char* name;
        double first, last;
        int copied;
        double firstAfter, lastAfter;
    };
    const RangeCase cases[] = {
        {"-1 as last copies to the last case", 2, -1, 2, 2, 3},
        {"first after last copies nothing", 3, 2, 0, 3, 2},
        {"range clamped to the count", 1, 40, 3, 1, 3},
        {"\"M\" for both gives -1 and -1: every case, once", -1, -1, 3, -1, 3},
        {"0 to 1 copies case 1 only", 0, 1, 1, 0, 1},
    };
    BuildDatabase(DataDirectory, 3);
    LoadCase(1);
    int n = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        std::string target = Dir("range" + std::to_string(++n));
        double first = c.first, last = c.last;
        CopyRecordsToDirectory(target, first, last);
        EXPECT_EQ(RecordsIn(FilePath(target, "lumavda.set"), 760), static_cast<std::size_t>(c.copied));
        EXPECT_EQ(first, c.firstAfter);
        EXPECT_EQ(last, c.lastAfter);
        if (c.copied > 0)
            EXPECT_EQ(RecordAt<DatabaseRecord>(FilePath(target, "lumavda.set"), 1, 760).Title.Trimmed(),
                      "Case " + std::to_string(c.first < 1 ? 1 : static_cast<int>(c.first)));
    }
}

// The target directory is compared by name without regard to letter case and blanks, and by the
// file system; either way the copy is refused with a message and nothing is written.
TEST_F(DatabaseTest, CopyOntoTheCurrentDirectoryIsRefused) {
    DataDirectory = Dir("Base");
    fs::create_directory(DataDirectory);
    BuildDatabase(DataDirectory, 2);
    LoadCase(1);
    const auto before = FileBytes(FilePath(DataDirectory, "lumavda.set"));
    const std::string upper = TrimUcase(DataDirectory);
    for (std::string target : {DataDirectory, "  " + DataDirectory + " ", DataDirectory + "/", upper}) {
        SCOPED_TRACE(target);
        ScriptedDialogs dialogs;
        dialogs.QueueMsgBox(vbOK);
        double first = 1, last = -1;
        CopyRecordsToDirectory(target, first, last);
        ASSERT_EQ(dialogs.shown().size(), 1u);
        EXPECT_EQ(dialogs.shown()[0].prompt,
                  "The name of the new directory  is the same as the current directory. Abort copy. Retry with a "
                  "different new name ");
        EXPECT_EQ(dialogs.shown()[0].title, "Operation aborted");
        EXPECT_EQ(dialogs.shown()[0].buttons & vbCritical, vbCritical);
        EXPECT_EQ(FileBytes(FilePath(DataDirectory, "lumavda.set")), before);
    }
}

// Into a read-only database nothing is written, and no master record points at missing sub-records.
TEST_F(DatabaseTest, CopyIntoReadOnlyDatabaseWritesNothing) {
    BuildDatabase(DataDirectory, 2);
    LoadCase(1);
    std::string target = Dir("ro");
    RunMode = 0.5;
    double first = 1, last = 2;
    CopyRecordsToDirectory(target, first, last);
    EXPECT_FALSE(fs::exists(FilePath(target, "lumavda.set")));
    EXPECT_EQ(AlertCount("_Permission denied Files \"Lumavxx.set\" attribut is probably Read only"), 16);
    EXPECT_EQ(AlertCount("_CopyRecordsToDirectory fail: 0 of 2 cases copied whole to " + target), 1);
}

namespace {

// Bytes one case takes in the nine files: focus, configuration, orbit, manoeuvre, four extensions and
// the master record.
constexpr long long kCaseBytes = FocusRecordLength + ConfigRecordLength + OrbitRecordLength + ManoeuvreRecordLength +
                                 4 * ExtensionRecordLength + DatabaseRecordLength;

}  // namespace

// A new case on a full disk: written whole or not at all. Each file is as it was, byte for byte, the
// case in memory keeps its numbers, and the result names the file that could not be written.
TEST_F(DatabaseTest, AppendOnAFullDiskLeavesTheDatabaseAsItWas) {
    const struct {
        const char* name;
        long long room;
        const char* failed;
    } cases[] = {
        {"before the first byte", 0, "lumavop.set"},
        {"mid focus record", 200, "lumavop.set"},
        {"mid extension 12",
         FocusRecordLength + ConfigRecordLength + OrbitRecordLength + ManoeuvreRecordLength + ExtensionRecordLength + 2000,
         "lumavn12.set"},
        {"before the last record (the master)", kCaseBytes - 100, "lumavda.set"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ResetProgram();
        DataDirectory = Dir("db");
        BuildDatabase(DataDirectory, 3);
        LoadCase(2);
        BufferCurrentRecords();
        const SubRecordNumbers numbers = CurrentSubRecordNumbers;
        const rt::FixedArray<double, 1, 15> counts = RecordCounts;
        const double masters = DatabaseRecordCount;
        std::vector<std::vector<std::uint8_t>> before;
        for (const char* file : kNineFiles) before.push_back(FileBytes(FilePath(DataDirectory, file)));

        rt::LimitDiskRoomForTest(c.room);
        const std::string failure = AppendBufferedRecords();
        rt::LimitDiskRoomForTest(-1);

        for (std::size_t i = 0; i < std::size(kNineFiles); ++i)
            EXPECT_EQ(FileBytes(FilePath(DataDirectory, kNineFiles[i])), before[i]) << kNineFiles[i];
        EXPECT_NE(failure.find(FilePath(DataDirectory, c.failed) + " could not be written"), std::string::npos) << failure;
        EXPECT_EQ(CurrentSubRecordNumbers, numbers);
        EXPECT_EQ(DDA.RecordNumber, 2);
        EXPECT_EQ(DCO.RecordNumber, 2);
        EXPECT_EQ(DN[13].RecordNumber, 2);
        for (int k = KindDatabase; k <= KindExtension14; ++k) EXPECT_EQ(RecordCounts[k], counts[k]) << k;
        EXPECT_EQ(DatabaseRecordCount, masters);
    }
}

// Copying cases 1 to 3 on a full disk: the copy holds the cases written whole and nothing of the
// others (byte for byte what copying only the whole ones gives), the source is untouched, and one
// alert names the folder and how many cases were copied whole, a failure the exit code counts.
TEST_F(DatabaseTest, CopyOnAFullDiskKeepsWholeCasesOnlyAndSaysSoOnce) {
    const struct {
        const char* name;
        int targetCases;  // cases the target database already holds
        long long room;
        int whole;
    } cases[] = {
        {"before the first byte", 0, 0, 0},
        {"before the first byte, into a database with cases", 2, 0, 0},
        {"mid focus record of case 2", 0, kCaseBytes + 200, 1},
        {"mid extension of case 2", 0, kCaseBytes + 10000, 1},
        {"before the last record, into a database with cases", 2, 3 * kCaseBytes - 100, 2},
    };
    BuildDatabase(DataDirectory, 3);
    LoadCase(1);
    const std::string source = DataDirectory;
    const DatabaseRecord caseInMemory = DDA;
    std::vector<std::vector<std::uint8_t>> sourceBytes;
    for (const char* file : kNineFiles) sourceBytes.push_back(FileBytes(FilePath(source, file)));
    int n = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ++n;
        std::string target = Dir("full" + std::to_string(n));
        std::string reference = Dir("whole" + std::to_string(n));
        for (const std::string& dir : {target, reference}) {
            fs::create_directory(dir);
            if (c.targetCases > 0) BuildDatabase(dir, c.targetCases);
        }
        double first = 1, last = c.whole;
        CopyRecordsToDirectory(reference, first, last);

        alerts.clear();
        ResetFailureReported();
        ScriptedDialogs dialogs;
        dialogs.QueueMsgBox(vbIgnore);
        first = 1;
        last = 3;
        rt::LimitDiskRoomForTest(c.room);
        const int copied = CopyRecordsToDirectory(target, first, last);
        rt::LimitDiskRoomForTest(-1);

        EXPECT_EQ(copied, c.whole);
        for (const char* file : kNineFiles) {
            EXPECT_EQ(fs::exists(FilePath(target, file)), fs::exists(FilePath(reference, file))) << file;
            EXPECT_EQ(FileBytes(FilePath(target, file)), FileBytes(FilePath(reference, file))) << file;
        }
        for (std::size_t i = 0; i < std::size(kNineFiles); ++i)
            EXPECT_EQ(FileBytes(FilePath(source, kNineFiles[i])), sourceBytes[i]) << kNineFiles[i];
        ASSERT_EQ(dialogs.shown().size(), 1u);
        EXPECT_NE(dialogs.shown()[0].prompt.find(std::to_string(c.whole) + " of 3 cases copied whole to " + target),
                  std::string::npos)
            << dialogs.shown()[0].prompt;
        EXPECT_TRUE(FailureReported());
        EXPECT_EQ(DataDirectory, source);
        EXPECT_TRUE(DDA == caseInMemory);
    }
}
