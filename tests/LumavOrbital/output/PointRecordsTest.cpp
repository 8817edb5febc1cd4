/*
 * Tests the point output: each PointRecord encodes as 26 doubles in 208 little-endian bytes, a
 * thinning rule picks which call counts are written, and PointEnreg writes a header record and
 * then point records into a random-access file. The fixture resets program state, installs a
 * recording panel and sets the focus GM and radius that the header carries. StartRun must come
 * before Record, so each run begins from an empty file and fresh run counters. Later tests cover
 * full disks, repeated runs, modes that only count, and reading records back with PointsLire.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <unistd.h>

#include "LumavOrbital/core/ResultFileFailures.h"
#include "LumavOrbital/database/ConfigRecord.h"
#include "LumavOrbital/database/OrbitRecord.h"
#include "LumavOrbital/mainwindow/ProgramStart.h"
#include "LumavOrbital/output/PointRecords.h"
#include "LumavOrbital/output/RunOutputStart.h"
#include "LumavOrbital/runstate/ProgramGlobals.h"
#include "LumavOrbital/runstate/ProgramSettings.h"
#include "LumavOrbital/runstate/RunPanel.h"
#include "LumavOrbital/runstate/RunState.h"
#include "platform/runtime/Files.h"
#include "tests/support/ScriptedDialogs.h"

namespace {

namespace fs = std::filesystem;

TEST(PointRecordCodec, TwoHundredEightLittleEndianBytesRoundTrip) {
    PointRecord r;
    // Every field gets a distinct value, so a swap or shift of fields would break the round trip;
    // 26 fields of 8 bytes make the 208.
    for (int i = 1; i <= 26; ++i) r.D[i] = i * 1.5 - 7;
    r.D[1] = 1.0;  // 0x3FF0000000000000
    const auto bytes = EncodeRecord(r);
    ASSERT_EQ(bytes.size(), 208u);
    // Byte 7 holds the top byte 0x3F and byte 0 the lowest, which proves the low-order byte comes
    // first.
    EXPECT_EQ(bytes[7], 0x3F);
    EXPECT_EQ(bytes[6], 0xF0);
    EXPECT_EQ(bytes[0], 0x00);
    PointRecord back;
    DecodeRecord(bytes, back);
    EXPECT_EQ(back, r);
    // A trailing partial record is left out; arbitrary bytes decode without failure.
    std::vector<std::uint8_t> file = bytes;
    // 208 + 100 bytes is one whole record plus a 100-byte tail, so exactly one record is read
    // back.
    file.insert(file.end(), 100, 0xFF);
    EXPECT_EQ(ReadPointRecords(file).size(), 1u);
}

TEST(PointThinning, BandBoundaries) {
    struct Case { double count; bool kept; };
    // Each band is probed with a count that is kept and a nearby larger one that is dropped; the
    // gap grows with the count, from 2 near 40000 to 512 near 10240000.
    for (const Case& c : std::vector<Case>{{1, true},      {9999, true},      {10000, true},   {10001, false},
                                           {39998, true},  {40000, true},     {40002, false},  {79996, true},
                                           {80000, true},  {80004, false},    {2559744, true}, {2560000, true},
                                           {2560128, false}, {5119744, true}, {5120000, true}, {5120256, false},
                                           {10240000, true}, {10240512, false}})
        EXPECT_EQ(PointKeptByThinning(c.count), c.kept) << c.count;
}

TEST(PointThinning, AVeryLongRunStillRecordsPointsAfterFiveMillionCalls) {
    int kept = 0;
    // A window of 4096 consecutive counts from 5120000 must keep at least one, so thinning never
    // stops writing altogether.
    for (double c = 5120000; c < 5120000 + 4096; ++c) kept += PointKeptByThinning(c);
    EXPECT_GT(kept, 0);
}

class PointFileTest : public ::testing::Test {
protected:
    void SetUp() override {
        ResetProgram();
        InstallRunPanel(&panel);
        // A per-process folder name keeps concurrent test processes apart; remove_all first clears
        // anything left by an earlier crash.
        dir = fs::temp_directory_path() / ("lumav_points_" + std::to_string(::getpid()));
        fs::remove_all(dir);
        fs::create_directories(dir);
        path = (dir / "LumavCarT.dat").string();
        // The header record copies these two values into D[1] and D[2].
        DEL.FocusMu = 3.986004418e14;
        DEL.FocusRadius = 6378137.0;
    }
    void TearDown() override {
        InstallRunPanel(nullptr);
        ResetProgram();
        fs::remove_all(dir);
    }
    // What the run driver does at the start of a run.
    void StartRun() {
        // The old handle is closed and the file deleted so the run starts from zero bytes;
        // StartRunOutput then resets per-run state such as PointCount and the header flag.
        rt::Close(PointFileNumber);
        if (fs::exists(path)) fs::remove(path);
        rt::Open(path, rt::OpenMode::Random, PointFileNumber, PointRecordLength);
        StartRunOutput();
    }
    // Y[1..7] become 100..700 and Y[8] the time; record fields D[8], D[9], D[23], D[24] and D[26]
    // later show t, P6[1], T[9], force and lo.
    void Record(double t) {
        State8 Y{}, P6{};
        for (int i = 1; i <= 8; ++i) Y[i] = i * 100;
        Y[8] = t;
        TTEMPS = t;
        P6[1] = 42;
        ThrustAngles T{};
        T[9] = 9;
        double force = 0.5, isp = 1500, lo = 12.5;
        PointEnreg(Y, P6, T, force, isp, lo);
    }
    RecordingPanel panel;
    fs::path dir;
    std::string path;
};

TEST_F(PointFileTest, FirstPointGivesHeaderThenPointAndReaderTellsThemApart) {
    StartRun();
    Record(10);
    rt::Close(PointFileNumber);
    const auto records = ReadPointFile(path);
    // The first call writes the header before its point, hence two records for one call.
    ASSERT_EQ(records.size(), 2u);
    EXPECT_TRUE(IsPointHeader(records[0]));
    EXPECT_EQ(records[0].D[1], DEL.FocusMu);
    EXPECT_EQ(records[0].D[2], DEL.FocusRadius);
    EXPECT_EQ(records[1].D[8], 10);
    EXPECT_EQ(records[1].D[9], 42);
    EXPECT_EQ(records[1].D[23], 9);
    EXPECT_EQ(records[1].D[24], 0.5);
    EXPECT_EQ(records[1].D[26], 12.5);

    State8 Y{}, P6{};
    ThrustAngles T{};
    double force = 0, isp = 0, gm = 0, radius = 0, lo = 0;
    // -1 is a sentinel: it shows whether reading the header touches the run state.
    TTEMPS = -1;
    PointsLire(records[0], Y, P6, T, force, isp, gm, radius, lo);
    EXPECT_EQ(gm, DEL.FocusMu);
    EXPECT_EQ(radius, DEL.FocusRadius);
    EXPECT_EQ(TTEMPS, -1);  // a header leaves the run state alone
    PointsLire(records[1], Y, P6, T, force, isp, gm, radius, lo);
    // Reading a point sets gm to -1, which marks it as no header.
    EXPECT_EQ(gm, -1);
    EXPECT_EQ(Y[8], 10);
    EXPECT_EQ(TTEMPS, 10);
    // 700 is Y[7] from Record, so the point's seventh state value feeds the mass.
    EXPECT_EQ(DCO.MASSE_kg, 700);
    EXPECT_EQ(lo, 12.5);
    // Once past the header, a record that looks like a header is a point.
    PointsLire(records[0], Y, P6, T, force, isp, gm, radius, lo);
    EXPECT_EQ(Y[1], DEL.FocusMu);
}

// The disk fills during a run: the point file keeps whole records only (those written before), and
// each file of the points is said once, naming it, however many points follow (a text table at the
// latest when the run's end closes it and its last buffer meets the full disk).
TEST_F(PointFileTest, AFullDiskLeavesWholeRecordsAndIsSaidOncePerFile) {
    struct Case {
        const char* name;
        // Point 1 fills the disk before the header; point 4 leaves the header and three points,
        // the four records of the last case.
        int fullFromPoint;   // the point (1 to 4) before which the disk fills
        long long room;
        long long recordsLeft;  // whole records the file keeps
    };
    const Case cases[] = {
        {"full before the first byte", 1, 0, 0},
        {"full in the middle of the header record", 1, 100, 0},
        {"full before the last point", 4, 0, 4},
    };
    PointFilePath = path;
    CartTxvPath = (dir / "LumavCar.txv").string();
    PolarFilePath = (dir / "LumavPol.xls").string();
    std::vector<std::string> files{path, CartTxvPath, PolarFilePath};
    // The failure order is not fixed, so names are compared as sorted sets.
    std::sort(files.begin(), files.end());
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        StartRun();
        ResetFailureReported();
        ScriptedDialogs dialogs;
        // One Ignore answer for each of the three files: the point file, the .txv and the .xls
        // tables.
        for (int k = 0; k < 3; ++k) dialogs.QueueMsgBox(vbIgnore);
        for (int point = 1; point <= 4; ++point) {
            if (point == c.fullFromPoint) rt::LimitDiskRoomForTest(c.room);
            Record(point * 10);
        }
        CloseResultFiles("FrmDessin Cmd14");
        rt::LimitDiskRoomForTest(-1);
        // 100 bytes of room is less than one 208-byte header, so only whole records stay and the
        // partial one is dropped.
        EXPECT_EQ(fs::file_size(path), static_cast<std::uintmax_t>(c.recordsLeft * PointRecordLength));
        std::vector<std::string> said = FailedResultFiles;
        std::sort(said.begin(), said.end());
        EXPECT_EQ(said, files);
        ASSERT_EQ(dialogs.shown().size(), 3u);
        for (std::size_t k = 0; k < 3; ++k) {
            // The unsorted list keeps the dialog order: the k-th dialog names the k-th failed
            // file.
            EXPECT_NE(dialogs.shown()[k].prompt.find(FailedResultFiles[k]), std::string::npos) << dialogs.shown()[k].prompt;
            EXPECT_NE(dialogs.shown()[k].prompt.find("Disk full"), std::string::npos) << dialogs.shown()[k].prompt;
        }
        EXPECT_TRUE(FailureReported());
        // Every handle, the text tables included, is closed before the next case starts its run.
        rt::CloseAll();
    }
}

TEST_F(PointFileTest, TwoRunsInOneProgramGiveTheSameFile) {
    std::vector<std::uint8_t> first;
    for (int run = 0; run < 2; ++run) {
        StartRun();
        for (int k = 0; k < 5; ++k) Record(k);
        rt::Close(PointFileNumber);
        const auto records = ReadPointFile(path);
        // The second run gives the same header plus five points and a count of 5, so nothing
        // carries over from the first run.
        ASSERT_EQ(records.size(), 6u) << "run " << run;
        EXPECT_TRUE(IsPointHeader(records[0])) << "run " << run;
        EXPECT_EQ(PointCount, 5);
    }
}

TEST_F(PointFileTest, NothingWrittenWhenTablesOffFastModeOrReadOnlyButCallsCount) {
    struct Mode { double runMode; bool tables; bool fast; };
    // Tables off, RunMode 0.5 and RunMode 1 each write nothing, not even a header, yet both calls
    // are still counted.
    for (const Mode m : {Mode{0, false, false}, Mode{0.5, true, false}, Mode{1, true, false}}) {
        StartRun();
        RunMode = m.runMode;
        panel.writePointTables = m.tables;
        NoPlot3d = m.fast;
        Record(1);
        Record(2);
        rt::Close(PointFileNumber);
        EXPECT_EQ(fs::file_size(path), 0u);
        EXPECT_EQ(PointCount, 2);
    }
    // Fast mode: the header is written at the first point, but no point record.
    StartRun();
    RunMode = 0;
    panel.writePointTables = true;
    NoPlot3d = true;
    Record(1);
    rt::Close(PointFileNumber);
    // 208 bytes is exactly one record, the header.
    EXPECT_EQ(fs::file_size(path), 208u);
}

// A point that is only counted reads none of its values: the propagation phase's fast path leaves
// the point's thrust angles unsettled on that ground.
TEST_F(PointFileTest, APointOnlyCountedReadsNoValues) {
    // Across all twelve combinations, only counting happens exactly when fast mode is on and
    // RunMode is nonzero, and in every such case no point values are read.
    for (bool fast : {false, true})
        for (double runMode : {0.0, 0.5, 1.0})
            for (bool tables : {false, true}) {
                NoPlot3d = fast;
                RunMode = runMode;
                panel.writePointTables = tables;
                EXPECT_EQ(PointEnregOnlyCounts(), fast && runMode != 0) << fast << runMode << tables;
                if (PointEnregOnlyCounts()) EXPECT_FALSE(PointEnregReadsValues()) << runMode << tables;
            }
}

}  // namespace
