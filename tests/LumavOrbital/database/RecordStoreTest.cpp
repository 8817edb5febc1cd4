// Writing and reading single records: append, replace, clamping, read modes, missing and empty
// files, read-only databases and write failures.
#include "tests/support/ScriptedDialogs.h"
#include "tests/LumavOrbital/database/DatabaseTestSupport.h"

#include <algorithm>
#include <cmath>
#include <functional>

namespace {

const std::size_t kConfigLen = ConfigRecordLength;

struct WriteCase {
    const char* name;
    int recordsBefore;  // -1: no file
    double recno;
    int numberWritten;
    double countAfter;
};

}  // namespace

TEST_F(DatabaseTest, WriteAppendsReplacesAndClamps) {
    const WriteCase cases[] = {
        {"append to a missing file", -1, 0, 1, 1},
        {"append to an empty file", 0, 0, 1, 1},
        {"append after five", 5, 0, 6, 6},
        {"replace record 3 of 5", 5, 3, 3, 5},
        {"below 1 writes record 1", 5, -1, 1, 5},
        {"past the end grows the file to it", 2, 4, 4, 4},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string path = FilePath(DataDirectory, "lumavco.set");
        fs::remove(path);
        if (c.recordsBefore >= 0) {
            std::vector<ConfigRecord> before;
            for (int i = 1; i <= c.recordsBefore; ++i) before.push_back(SampleConfig(i));
            WriteRecords(path, before);
        }
        DCO = SampleConfig(99);
        double recno = c.recno;
        EsEnreg(KindConfig, recno);

        EXPECT_EQ(recno, c.recno) << "a successful write leaves recno as given";
        EXPECT_EQ(RecordsIn(path, kConfigLen), static_cast<std::size_t>(c.countAfter));
        EXPECT_EQ(fs::file_size(path) % kConfigLen, 0u);
        ConfigRecord written = RecordAt<ConfigRecord>(path, c.numberWritten, kConfigLen);
        EXPECT_EQ(written.Isp, 1099);
        EXPECT_EQ(written.RecordNumber, c.numberWritten);
        EXPECT_EQ(DCO.RecordNumber, c.numberWritten);
        EXPECT_EQ(CurrentSubRecordNumbers.Config, c.numberWritten);
        EXPECT_EQ(RecordCounts[KindConfig], c.countAfter);
        EXPECT_EQ(LastWriteCount, c.countAfter);
        if (c.recordsBefore > 0 && c.recno == 3)
            EXPECT_EQ(RecordAt<ConfigRecord>(path, 2, kConfigLen).Isp, 1002) << "neighbours untouched";
        EXPECT_EQ(alerts.back(), "_File " + path + " has been created or updated.");
    }
}

// Each kind has its file, and the base kinds note the number they wrote.
TEST_F(DatabaseTest, EachKindWritesItsFileAndItsNumber) {
    struct KindCase {
        int kind;
        const char* file;
        std::size_t length;
        const double* noted;  // the global that takes the number written, if any
    };
    const KindCase kinds[] = {
        {KindDatabase, "lumavda.set", 760, &DatabaseRecordCount},
        {KindFocus, "lumavop.set", 356, &CurrentSubRecordNumbers.Focus},
        {KindConfig, "lumavco.set", 396, &CurrentSubRecordNumbers.Config},
        {KindOrbit, "lumavel.set", 420, &CurrentSubRecordNumbers.Orbit},
        {KindManoeuvre, "lumavpu.set", 892, &CurrentSubRecordNumbers.Manoeuvre},
        {KindExtension11, "lumavn11.set", 4404, nullptr},
        {KindExtension12, "lumavn12.set", 4404, nullptr},
        {KindExtension13, "lumavn13.set", 4404, nullptr},
        {KindExtension14, "lumavn14.set", 4404, nullptr},
    };
    for (const auto& k : kinds) {
        SCOPED_TRACE(k.file);
        const SubRecordNumbers numbersBefore = CurrentSubRecordNumbers;
        for (int i = 0; i < 2; ++i) {
            double recno = 0;
            EsEnreg(k.kind, recno);
        }
        EXPECT_EQ(RecordLengthOfKind(k.kind), k.length);
        EXPECT_EQ(fs::file_size(FilePath(DataDirectory, k.file)), 2 * k.length);
        EXPECT_EQ(RecordCounts[k.kind], 2);
        if (k.noted) {
            EXPECT_EQ(*k.noted, 2);
        } else {
            EXPECT_EQ(CurrentSubRecordNumbers, numbersBefore) << "extensions note no sub-record number";
            EXPECT_EQ(DN[k.kind].RecordNumber, 2);
        }
    }
    EXPECT_FALSE(fs::exists(FilePath(DataDirectory, "lumavma.set")));
}

// The master count is the file's count after the write, also after a replacement.
TEST_F(DatabaseTest, MasterReplacementKeepsTheDatabaseCount) {
    BuildDatabase(DataDirectory, 4);
    DDA = SampleMaster(9, 1);
    double recno = 2;
    EsEnreg(KindDatabase, recno);
    EXPECT_EQ(DatabaseRecordCount, 4);
    EXPECT_EQ(DDA.RecordNumber, 2);
    EXPECT_EQ(RecordAt<DatabaseRecord>(FilePath(DataDirectory, "lumavda.set"), 2, 760).Title.Trimmed(), "Case 9");
}

TEST_F(DatabaseTest, PathHasOneSeparator) {
    for (const std::string& dir : {std::string("/data/base"), std::string("/data/base/"), std::string("C:\\base\\")}) {
        DataDirectory = dir;
        std::string path = RecordFilePath(KindOrbit);
        EXPECT_EQ(path.substr(0, dir.size()), dir);
        EXPECT_EQ(path.size(), dir.size() + (dir.back() == '/' || dir.back() == '\\' ? 0 : 1) + std::string("lumavel.set").size())
            << path;
    }
    EXPECT_EQ(RecordFilePath(KindExtension13).substr(RecordFilePath(KindExtension13).size() - 12), "lumavn13.set");
    EXPECT_EQ(RecordFilePath(4), "");
}

// No database folder chosen: the record files are those of the working folder, never of the
// file-system root; a record written then lands there.
TEST_F(DatabaseTest, EmptyFolderIsTheWorkingFolder) {
    const fs::path kept = fs::current_path();
    fs::current_path(root);
    DataDirectory = "";
    for (int kind : {KindDatabase, KindManoeuvre, KindExtension13}) {
        const std::string path = RecordFilePath(kind);
        EXPECT_NE(path.front(), '/') << path;
        EXPECT_EQ(fs::absolute(path).parent_path(), fs::current_path()) << path;
    }
    DPU = ManoeuvreRecord{};
    double recno = 0;
    EsEnreg(KindManoeuvre, recno);
    EXPECT_EQ(DPU.RecordNumber, 1);
    EXPECT_TRUE(fs::exists(root / "lumavpu.set"));
    fs::current_path(kept);
}

// A read-only database refuses every write with -2 and leaves file, record and numbers as they were.
TEST_F(DatabaseTest, ReadOnlyDatabaseRefusesWrites) {
    BuildDatabase(DataDirectory, 3);
    const std::string path = FilePath(DataDirectory, "lumavpu.set");
    const auto bytesBefore = FileBytes(path);
    RunMode = 0.5;
    CurrentSubRecordNumbers.Manoeuvre = 2;
    DPU = SampleManoeuvre(8);
    DPU.RecordNumber = 2;
    for (double asked : {0.0, 2.0}) {
        double recno = asked;
        EsEnreg(KindManoeuvre, recno);
        EXPECT_EQ(recno, -2);
    }
    EXPECT_EQ(FileBytes(path), bytesBefore);
    EXPECT_EQ(DPU.RecordNumber, 2);
    EXPECT_EQ(CurrentSubRecordNumbers.Manoeuvre, 2);
    EXPECT_EQ(AlertCount("_Permission denied Files \"Lumavxx.set\" attribut is probably Read only"), 2);
    EXPECT_EQ(AlertCount("_File "), 0);

    // Reads still work.
    ReadSubRecordMode = 0;
    double recno = 3, status = 0;
    EslireDd(recno, status, KindManoeuvre);
    EXPECT_EQ(DPU.HalfArc, 13);
}

// A file the system will not open for writing is reported as read-only too.
TEST_F(DatabaseTest, UnwritableFileGivesMinusTwo) {
    fs::create_directory(FilePath(DataDirectory, "lumavop.set"));  // a folder where the file should be
    double recno = 0;
    EsEnreg(KindFocus, recno);
    EXPECT_EQ(recno, -2);
    EXPECT_EQ(AlertCount("_Path/File access error"), 1);
    EXPECT_EQ(CurrentSubRecordNumbers.Focus, 0);
}

TEST_F(DatabaseTest, MissingDirectoryIsCreatedByTheWrite) {
    DataDirectory = Dir("new");
    double recno = 0;
    EsEnreg(KindOrbit, recno);
    EXPECT_EQ(recno, 0);
    EXPECT_EQ(RecordsIn(FilePath(DataDirectory, "lumavel.set"), OrbitRecordLength), 1u);
    EXPECT_EQ(AlertCount("_DataBaseRecordFail"), 1);
    EXPECT_EQ(AlertCount("_Directory " + DataDirectory + " has been created."), 1);
    EXPECT_EQ(CurrentSubRecordNumbers.Orbit, 1);
}

// Any other failure is a failure too: -2, no success line, nothing noted as written.
TEST_F(DatabaseTest, OtherWriteFailureIsNotReportedAsSuccess) {
    DataDirectory = Dir("missing-parent/db");
    DEL.RecordNumber = 4;
    CurrentSubRecordNumbers.Orbit = 4;
    RecordCounts[KindOrbit] = 7;
    LastWriteCount = 7;
    double recno = 0;
    EsEnreg(KindOrbit, recno);
    EXPECT_EQ(recno, -2);
    EXPECT_EQ(AlertCount("_EsEnregfail"), 1);
    EXPECT_EQ(AlertCount("_File "), 0);
    EXPECT_EQ(DEL.RecordNumber, 4);
    EXPECT_EQ(CurrentSubRecordNumbers.Orbit, 4);
    EXPECT_EQ(RecordCounts[KindOrbit], 7);
    EXPECT_EQ(LastWriteCount, 7);

    // A number the record's Long field cannot hold is refused before anything is written: no file
    // appears in the database, and a missing database directory is not created for it.
    DataDirectory = Dir("db");
    for (double huge : {3e9, std::nan(""), HUGE_VAL}) {
        double big = huge;
        EsEnreg(KindOrbit, big);
        EXPECT_EQ(big, -2);
    }
    EXPECT_EQ(AlertCount("_EsEnregfailOverflow"), 3);
    EXPECT_FALSE(fs::exists(FilePath(DataDirectory, "lumavel.set")));
    DataDirectory = Dir("not-yet");
    double big = 2147483648.0;
    EsEnreg(KindOrbit, big);
    EXPECT_EQ(big, -2);
    EXPECT_FALSE(fs::exists(DataDirectory));
}

struct ReadCase {
    const char* name;
    double mode;
    double recno, status;
    double readIsp;  // 0: nothing read
    double recnoAfter, statusAfter;
};

TEST_F(DatabaseTest, ReadModesClampAndReportWhatWasRead) {
    std::vector<ConfigRecord> four{SampleConfig(1), SampleConfig(2), SampleConfig(3), SampleConfig(4)};
    WriteRecords(FilePath(DataDirectory, "lumavco.set"), four);
    const ReadCase cases[] = {
        {"mode 0 reads recno", 0, 2, 55, 1002, 2, 2},
        {"mode 0 clamps to the last", 0, 9, 0, 1004, 4, 9},
        {"mode 0 clamps below 1", 0, -3, 0, 1001, 1, -3},
        {"mode 0 with 0 reads nothing", 0, 0, 3, 0, 0, -1},
        {"mode 1 reads status", 1, 77, 2, 1002, 2, 2},
        {"mode 1 clamps", 1, 0, 7, 1004, 4, 7},
        {"mode 1 with 0 reads the first", 1, 3, 0, 1001, 1, 0},
        {"mode 2 reads status", 2, 0, 3, 1003, 3, 3},
    };
    // A stored number (modes 1 and 2) clamped into the file is said ("mode 1 clamps"); a stored 0
    // names no record yet.
    ScriptedDialogs dialogs;
    dialogs.QueueMsgBox(vbIgnore);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        DCO = SampleConfig(0);
        RecordCounts[KindConfig] = 0;
        ReadSubRecordMode = c.mode;
        double recno = c.recno, status = c.status;
        EslireDd(recno, status, KindConfig);
        EXPECT_EQ(recno, c.recnoAfter);
        EXPECT_EQ(status, c.statusAfter);
        if (c.readIsp != 0) {
            EXPECT_EQ(DCO.Isp, c.readIsp);
            EXPECT_EQ(DCO.RecordNumber, c.recnoAfter);
            EXPECT_EQ(RecordCounts[KindConfig], 4);
        } else {
            EXPECT_EQ(DCO.Isp, 1000) << "record unchanged";
        }
        EXPECT_EQ(ReadSubRecordMode, c.mode) << "the store never changes the mode";
    }
    EXPECT_EQ(AlertCount("_EslireDdfail"), 0);
    EXPECT_EQ(AlertCount("EslireDd fail: "), 1);
}

// Nothing to read: status -1, the record kept, no file created, and the kind's count is 0.
TEST_F(DatabaseTest, MissingOrEmptyFileReadsNothing) {
    const std::string path = FilePath(DataDirectory, "lumavn12.set");
    for (bool exists : {false, true}) {
        for (double mode : {0.0, 1.0, 2.0}) {
            SCOPED_TRACE(std::string(exists ? "empty" : "missing") + " file, mode " + std::to_string(mode));
            fs::remove(path);
            if (exists) WriteFileBytes(path, {});
            DN[12] = SampleExtension(12, 5);
            RecordCounts[12] = 6;
            ReadSubRecordMode = mode;
            double recno = 3, status = 3;
            EslireDd(recno, status, 12);
            EXPECT_EQ(status, -1);
            EXPECT_EQ(DN[12].Values[1], 1205);
            EXPECT_EQ(fs::exists(path), exists);
            EXPECT_EQ(RecordCounts[12], 0);
        }
    }
}

TEST_F(DatabaseTest, TrailingPartialRecordIsNotCounted) {
    const std::string path = FilePath(DataDirectory, "lumavel.set");
    WriteRecords(path, std::vector<OrbitRecord>{SampleOrbit(1), SampleOrbit(2)});
    auto bytes = FileBytes(path);
    bytes.resize(bytes.size() + 100, 0xEE);
    WriteFileBytes(path, bytes);

    double recno = 9, status = 0;
    EslireDd(recno, status, KindOrbit);
    EXPECT_EQ(recno, 2);
    EXPECT_EQ(RecordCounts[KindOrbit], 2);

    // An append writes record 3 over the partial bytes.
    DEL = SampleOrbit(3);
    double append = 0;
    EsEnreg(KindOrbit, append);
    EXPECT_EQ(DEL.RecordNumber, 3);
    EXPECT_EQ(fs::file_size(path), 3 * OrbitRecordLength);
}

// A record read and saved again through the store keeps every byte it had on file.
TEST_F(DatabaseTest, ReadAndSaveKeepsReservedBytes) {
    const std::string path = FilePath(DataDirectory, "lumavpu.set");
    std::vector<ManoeuvreRecord> records{SampleManoeuvre(1), SampleManoeuvre(2)};
    records[1].Reserved6 = {1, 2, 3, 4};
    records[1].Reserved7.fill(0x99);
    records[1].Comment = "keep me";
    WriteRecords(path, records);
    const auto before = FileBytes(path);

    ReadSubRecordMode = 1;
    double recno = 0, status = 2;
    EslireDd(recno, status, KindManoeuvre);
    ReadSubRecordMode = 0;
    double save = 2;
    EsEnreg(KindManoeuvre, save);
    EXPECT_EQ(FileBytes(path), before);
}

namespace {

// The sub-record kinds a Save writes with their extension, each with a record of case n in memory.
struct SubRecordKind {
    int kind;
    const char* file;
    std::size_t length;
    std::function<void(const std::string& path, int records)> write;  // records 1 .. n of case n
    std::function<void(int n)> inMemory;
};

std::vector<SubRecordKind> SubRecordKinds() {
    auto records = [](auto sample) {
        return [sample](const std::string& path, int n) {
            std::vector<decltype(sample(1))> r;
            for (int i = 1; i <= n; ++i) r.push_back(sample(i));
            DatabaseTest::WriteRecords(path, r);
        };
    };
    return {
        {KindConfig, "lumavco.set", ConfigRecordLength, records(SampleConfig), [](int n) { DCO = SampleConfig(n); }},
        {KindOrbit, "lumavel.set", OrbitRecordLength, records(SampleOrbit), [](int n) { DEL = SampleOrbit(n); }},
        {KindManoeuvre, "lumavpu.set", ManoeuvreRecordLength, records(SampleManoeuvre),
         [](int n) { DPU = SampleManoeuvre(n); }},
    };
}

std::string ExtensionFileOf(int kind) { return "lumavn" + std::to_string(kind + ExtensionKindOffset) + ".set"; }

void WriteExtensions(const std::string& path, int kind, int records) {
    std::vector<ExtensionRecord> r;
    for (int i = 1; i <= records; ++i) r.push_back(SampleExtension(kind + ExtensionKindOffset, i));
    DatabaseTest::WriteRecords(path, r);
}

}  // namespace

// A new sub-record and its extension get one number, whatever the extension file held: a sub-record
// file cut mid-record takes the new record over its partial bytes, and the extension at that number
// replaces the one there; a shorter extension file is topped up first. Reading the extension under
// the sub-record's number gives the values saved.
TEST_F(DatabaseTest, ASavedSubRecordAndItsExtensionGetOneNumber) {
    const struct {
        const char* name;
        int baseRecords;
        long long baseExtraBytes;
        int extensionRecords;  // -1: no file
        int number;
    } cases[] = {
        {"sub-record file cut to two records and 100 bytes", 2, 100, 3, 3},
        {"extension file shorter than the sub-record file", 3, 0, 1, 4},
        {"no extension file", 2, 0, -1, 3},
        {"both files of one length", 2, 0, 2, 3},
    };
    for (const SubRecordKind& k : SubRecordKinds()) {
        for (const auto& c : cases) {
            SCOPED_TRACE(std::string(k.file) + ": " + c.name);
            ResetProgram();
            DataDirectory = Dir("db");
            const std::string base = FilePath(DataDirectory, k.file);
            const std::string extension = FilePath(DataDirectory, ExtensionFileOf(k.kind));
            fs::remove(extension);
            k.write(base, c.baseRecords);
            if (c.baseExtraBytes > 0) fs::resize_file(base, c.baseRecords * k.length + c.baseExtraBytes);
            if (c.extensionRecords >= 0) WriteExtensions(extension, k.kind, c.extensionRecords);
            const auto extensionBefore = FileBytes(extension);
            k.inMemory(9);
            DN[k.kind + ExtensionKindOffset] = SampleExtension(k.kind + ExtensionKindOffset, 777);

            double recno = 0;
            EXPECT_EQ(WriteSubRecordAndExtension(k.kind, recno), 0);

            EXPECT_EQ(RecordsIn(base, k.length), static_cast<std::size_t>(c.number));
            EXPECT_EQ(fs::file_size(base), c.number * k.length);
            EXPECT_EQ(RecordsIn(extension, ExtensionRecordLength), static_cast<std::size_t>(std::max(c.number, c.extensionRecords)));
            EXPECT_EQ(DN[k.kind + ExtensionKindOffset].RecordNumber, c.number);
            // The extension records before the number are the ones the file had.
            const std::size_t kept = std::min<std::size_t>(extensionBefore.size(), (c.number - 1) * ExtensionRecordLength);
            EXPECT_TRUE(std::equal(extensionBefore.begin(), extensionBefore.begin() + static_cast<std::ptrdiff_t>(kept),
                                   FileBytes(extension).begin()));
            ReadSubRecordMode = 1;
            double r = 0, s = c.number;
            EslireDd(r, s, k.kind + ExtensionKindOffset);
            ReadSubRecordMode = 0;
            EXPECT_EQ(r, c.number);
            EXPECT_EQ(DN[k.kind + ExtensionKindOffset].Values[1], (k.kind + ExtensionKindOffset) * 100 + 777);
        }
    }
}

// The same save on a full disk, at its worst moments: both files stay as they were, byte for byte,
// the numbers in memory still name the records as stored, and one alert names the file that failed.
TEST_F(DatabaseTest, ASubRecordSaveOnAFullDiskLeavesBothFilesAsTheyWere) {
    const SubRecordKind k = SubRecordKinds()[0];  // configuration
    const struct {
        const char* name;
        long long room;
        const char* failed;
    } cases[] = {
        {"before the first byte", 0, "lumavco.set"},
        {"mid sub-record", 100, "lumavco.set"},
        {"mid top-up of the extension file", ConfigRecordLength + ExtensionRecordLength + 2000, "lumavn11.set"},
        {"before the last record (the extension)", ConfigRecordLength + 2 * ExtensionRecordLength + 100,
         "lumavn11.set"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ResetProgram();
        DataDirectory = Dir("db");
        const std::string base = FilePath(DataDirectory, k.file);
        const std::string extension = FilePath(DataDirectory, ExtensionFileOf(k.kind));
        k.write(base, 3);
        WriteExtensions(extension, k.kind, 1);
        const auto baseBefore = FileBytes(base);
        const auto extensionBefore = FileBytes(extension);
        k.inMemory(9);
        DCO.RecordNumber = 2;
        CurrentSubRecordNumbers.Config = 2;
        DN[11] = SampleExtension(11, 777);
        DN[11].RecordNumber = 2;
        ScriptedDialogs dialogs;
        dialogs.QueueMsgBox(vbIgnore);

        double recno = 0;
        rt::LimitDiskRoomForTest(c.room);
        const int failed = WriteSubRecordAndExtension(k.kind, recno);
        rt::LimitDiskRoomForTest(-1);

        EXPECT_NE(failed, 0);
        EXPECT_EQ(recno, -2);
        EXPECT_EQ(FileBytes(base), baseBefore);
        EXPECT_EQ(FileBytes(extension), extensionBefore);
        EXPECT_EQ(DCO.RecordNumber, 2);
        EXPECT_EQ(DN[11].RecordNumber, 2);
        EXPECT_EQ(CurrentSubRecordNumbers.Config, 2);
        ASSERT_EQ(dialogs.shown().size(), 1u);
        EXPECT_NE(dialogs.shown()[0].prompt.find(FilePath(DataDirectory, c.failed) + " could not be written"),
                  std::string::npos)
            << dialogs.shown()[0].prompt;
    }
}
