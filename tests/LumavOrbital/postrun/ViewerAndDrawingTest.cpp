#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <iterator>
#include <memory>
#include <thread>
#include <unistd.h>

#include "LumavOrbital/core/DrawWrappers.h"
#include "LumavOrbital/core/OrbitElements.h"
#include "LumavOrbital/runstate/RunDrawing.h"
#include "LumavOrbital/runstate/RunPanel.h"
#include "platform/runtime/Files.h"
#include "LumavOrbital/database/DataDirectory.h"
#include "LumavOrbital/mainwindow/ProgramStart.h"
#include "LumavOrbital/postrun/ConstellationDrawing.h"
#include "LumavOrbital/postrun/ViewerLaunch.h"
#include "LumavOrbital/output/RunOutputStart.h"
#include "LumavOrbital/runstate/ProgramGlobals.h"
#include "LumavOrbital/runstate/ProgramSettings.h"
#include "platform/runtime/Dates.h"
#include "shared/NumberFormat.h"
#include "tests/shared/AlertLog.h"
#include "tests/support/RecordingDraw.h"
#include "tests/support/ScriptedDialogs.h"

namespace {

namespace fs = std::filesystem;

std::vector<std::string> Lines(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::vector<std::string> lines;
    std::string line;
    while (std::getline(in, line)) lines.push_back(line);
    return lines;
}

class PostRunFiles : public ::testing::Test {
protected:
    void SetUp() override {
        ResetProgram();
        dir = fs::temp_directory_path() / ("lumav_postrun_" + std::to_string(::getpid()));
        fs::remove_all(dir);
        fs::create_directories(dir);
        CartTxvPath = (dir / "LumavCar.txv").string();
        CartTmpPath = (dir / "LumavCar.tmp").string();
        const char* path = std::getenv("PATH");
        savedPath = path ? path : "";
        setenv("PATH", (dir / "nobin").string().c_str(), 1);
    }
    void TearDown() override {
        setenv("PATH", savedPath.c_str(), 1);
        DrawingEngine.reset();
        ResetProgram();
        fs::remove_all(dir);
    }
    void WriteViewerFile(const std::string& range, int lines) {
        std::ofstream out(CartTxvPath, std::ios::binary);
        out << "\"From:\tx\t=0.1+NBCAR(\"l\")+MAX(" << range << ") \tend\r\n";
        for (int i = 2; i <= lines; ++i) out << i << "\t0\t0\r\n";
    }
    fs::path dir;
    std::string savedPath;
};

TEST_F(PostRunFiles, RowCountPatchFollowsTheLineCount) {
    struct Case {
        const char* range;
        int lines;
        const char* patched;
    };
    for (const Case& c : {Case{"A4:C300000", 1000, "A4:C997"}, Case{"A2:C300000", 500, "A2:C499"}}) {
        SCOPED_TRACE(c.range);
        WriteViewerFile(c.range, c.lines);
        std::string problem;
        ASSERT_TRUE(PatchViewerRowCount(CartTxvPath, CartTmpPath, problem)) << problem;
        auto lines = Lines(CartTxvPath);
        ASSERT_EQ(lines.size(), static_cast<std::size_t>(c.lines));
        EXPECT_NE(lines[0].find(std::string("MAX(") + c.patched + ")"), std::string::npos) << lines[0];
        EXPECT_EQ(lines[1], "2\t0\t0\r");
        EXPECT_EQ(lines.back(), std::to_string(c.lines) + "\t0\t0\r");
        // A second pass finds no placeholder and leaves the file as it is.
        const auto before = Lines(CartTxvPath);
        ASSERT_TRUE(PatchViewerRowCount(CartTxvPath, CartTmpPath, problem));
        EXPECT_EQ(Lines(CartTxvPath), before);
    }
}

TEST_F(PostRunFiles, AFailedRewriteKeepsTheViewerFile) {
    WriteViewerFile("A4:C300000", 20);
    const auto before = Lines(CartTxvPath);
    std::string problem;
    // The scratch copy cannot be written: the original must survive untouched.
    EXPECT_FALSE(PatchViewerRowCount(CartTxvPath, (dir / "missing" / "LumavCar.tmp").string(), problem));
    EXPECT_FALSE(problem.empty());
    EXPECT_EQ(Lines(CartTxvPath), before);
    EXPECT_FALSE(PatchViewerRowCount((dir / "none.txv").string(), CartTmpPath, problem));
}

// The disk fills while the viewer file is patched: the file stays byte for byte as it was, no scratch
// copy is left beside it, and the failure is said once, naming the file that could not be written.
TEST_F(PostRunFiles, AFullDiskLeavesTheViewerFileAsItWasAndSaysSo) {
    WriteViewerFile("A4:C300000", 20);
    const auto size = static_cast<long long>(fs::file_size(CartTxvPath));
    const long long patched = size - 4;  // "C300000" becomes "C17"
    std::ifstream in(CartTxvPath, std::ios::binary);
    const std::string before{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    struct Case {
        const char* name;
        long long room;
        bool scratchWritten;  // the scratch copy fits, the viewer file's new copy does not
    };
    const Case cases[] = {
        {"full before the first byte", 0, false},
        {"full in the middle of the scratch copy", size / 2, false},
        {"full before the last line of the new viewer file", 2 * patched - 5, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        fs::remove(CartTmpPath);
        ResetFailureReported();
        StartRunOutput();
        ScriptedDialogs dialogs;
        dialogs.QueueMsgBox(vbIgnore);
        std::string problem;
        rt::LimitDiskRoomForTest(c.room);
        EXPECT_FALSE(PatchViewerRowCount(CartTxvPath, CartTmpPath, problem));
        rt::LimitDiskRoomForTest(-1);
        std::ifstream after(CartTxvPath, std::ios::binary);
        EXPECT_EQ(std::string(std::istreambuf_iterator<char>(after), std::istreambuf_iterator<char>()), before);
        EXPECT_FALSE(fs::exists(CartTmpPath));
        const std::string named = c.scratchWritten ? CartTxvPath : CartTmpPath;
        ASSERT_EQ(dialogs.shown().size(), 1u);
        EXPECT_NE(dialogs.shown()[0].prompt.find(named), std::string::npos) << dialogs.shown()[0].prompt;
        EXPECT_NE(dialogs.shown()[0].prompt.find("Disk full"), std::string::npos) << dialogs.shown()[0].prompt;
        EXPECT_TRUE(FailureReported());
    }
}

// A viewer that is not installed is normal here: it is noted once in the log, never in an alert box
// whose default answer would end the program.
TEST_F(PostRunFiles, MissingViewerIsReportedOnceAndNothingIsStarted) {
    AlertLog alerts;
    WriteViewerFile("A4:C300000", 10);
    ShowPlotIn3DD();
    ShowPlotIn3DD();
    EXPECT_EQ(alerts.Count("The 3-D viewer LumavExcelPro is not installed"), 0);
    EXPECT_EQ(alerts.Count("_ The 3-D viewer LumavExcelPro is not installed"), 1);
    EXPECT_EQ(alerts.Count("_ Show the plot in 3DD, use file : " + CartTxvPath), 2);
    EXPECT_NE(Lines(CartTxvPath)[0].find("A4:C7)"), std::string::npos);
}

// A run that wrote no point text file (an unattended run writes none) has nothing to show: no
// file is called ready, and the missing viewer is not reported for it.
TEST_F(PostRunFiles, NoViewerFileIsNeverCalledReady) {
    AlertLog alerts;
    fs::remove(CartTxvPath);
    ShowPlotIn3DD();
    EXPECT_EQ(alerts.Count("_ The 3-D viewer LumavExcelPro is not installed"), 0);
    EXPECT_EQ(alerts.Count("_ No plot to show in 3DD: the file " + CartTxvPath + " was not written"), 1);
    for (const auto& t : alerts.texts) EXPECT_EQ(t.find("is ready"), std::string::npos) << t;
}

TEST_F(PostRunFiles, ViewerGetsThePathAsOneArgumentWithoutAShell) {
    AlertLog alerts;
    // A results folder whose name would do harm if it went through a shell.
    const fs::path odd = dir / "res \"x\"; touch pwned";
    fs::create_directories(odd);
    CartTxvPath = (odd / "LumavCar.txv").string();
    WriteViewerFile("A4:C300000", 5);
    const fs::path viewer = dir / "bin" / "LumavExcelPro";
    const fs::path seen = dir / "seen.txt";
    fs::create_directories(viewer.parent_path());
    {
        std::ofstream s(viewer);
        s << "#!/bin/sh\nprintf '%s\\n' \"$#\" \"$1\" > '" << seen.string() << ".part' && /bin/mv '" << seen.string()
          << ".part' '" << seen.string() << "'\n";
    }
    fs::permissions(viewer, fs::perms::owner_all);
    setenv("PATH", (dir / "bin").string().c_str(), 1);
    EXPECT_EQ(FindViewerProgram(), viewer.string());
    ShowPlotIn3DD();
    for (int i = 0; i < 200 && !fs::exists(seen); ++i) std::this_thread::sleep_for(std::chrono::milliseconds(20));
    const auto args = Lines(seen);
    ASSERT_EQ(args.size(), 2u);
    EXPECT_EQ(args[0], "1");
    EXPECT_EQ(args[1], CartTxvPath);
    EXPECT_FALSE(fs::exists(dir / "pwned"));
    EXPECT_EQ(alerts.Count("The 3-D viewer"), 0);
}

TEST_F(PostRunFiles, FolderRedirectionIsTheIdentity) {
    DataDirectory = "/data/lumav";
    XlsDocDirectory = "/home/u/xls_doc";
    std::string message = "m", path;
    VirtualStorePath(message, "DATA", path);
    EXPECT_EQ(path, "/data/lumav");
    VirtualStorePath(message, "XLS", path);
    EXPECT_EQ(path, "/home/u/xls_doc");
    VirtualStorePath(message, "/opt/Program Files (x86)/LumavOrbital/x.txv", path);
    EXPECT_EQ(path, "/opt/Program Files (x86)/LumavOrbital/x.txv");
    EXPECT_EQ(message, "m");
}

// Two planes of two satellites at 1 000 km, 45 degrees, without the viewer.
ConstellationRequest TwoByTwoRequest() {
    ConstellationRequest r;
    r.caption = "User";
    r.planetRadius = 6378137;
    r.params.S = 2;
    r.params.P = 2;
    r.params.NodeStep = 90;
    r.params.Inclination = 45;
    r.params.AltPer = r.params.AltApo = 1000000;
    r.launchViewer = false;
    return r;
}

// The disk fills while the constellation is exported: the viewer file's failure is said once, naming
// it (not once per plane or point), and the end of the drawing says the export is not whole.
TEST_F(PostRunFiles, AFullDiskIsSaidOnceAndTheConstellationDoesNotEndAsWhole) {
    auto draw = std::make_shared<RecordingDraw>();
    DrawingEngine = draw;
    const ConstellationRequest r = TwoByTwoRequest();
    long long whole = 0;
    {
        AlertLog alerts;
        ASSERT_EQ(DrawConstellation(r), 4);
        whole = static_cast<long long>(fs::file_size(CartTxvPath));
    }
    struct Case {
        const char* name;
        long long room;
    };
    const Case cases[] = {
        {"full before the first byte", 0},
        {"full in the middle of the header line", 40},
        {"full before the last line", whole - 20},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        AlertLog alerts;
        ResetFailureReported();
        rt::LimitDiskRoomForTest(c.room);
        ASSERT_EQ(DrawConstellation(r), 4);
        rt::LimitDiskRoomForTest(-1);
        EXPECT_LT(static_cast<long long>(fs::file_size(CartTxvPath)), whole);
        EXPECT_EQ(alerts.Count("Constellation fail: the result file " + CartTxvPath + " could not be written (Disk full"), 1);
        EXPECT_EQ(alerts.Count("Constellationsfail"), 0);
        EXPECT_EQ(alerts.Count(" Fin du traitement Constellation; not written whole: " + CartTxvPath), 1);
        EXPECT_TRUE(FailureReported());
    }
}

// The disk fills during the export or during the row-count patch that follows it: the file is not
// handed on as ready for the viewer, no scratch copy is left beside it, and the failure is said once.
TEST_F(PostRunFiles, AnExportTheDiskCutIsNotOfferedToTheViewer) {
    DrawingEngine = std::make_shared<RecordingDraw>();
    ConstellationRequest r = TwoByTwoRequest();
    long long whole = 0;
    {
        AlertLog alerts;
        ASSERT_EQ(DrawConstellation(r), 4);
        whole = static_cast<long long>(fs::file_size(CartTxvPath));
    }
    const long long patched = whole - 3;  // "A4:C300000" becomes "A4:C155"
    r.launchViewer = true;
    struct Case {
        const char* name;
        long long room;
        std::string cut;  // the file the failure names
        const char* routine;
    };
    const Case cases[] = {
        {"full in the middle of the header line", 40, CartTxvPath, "Constellation"},
        {"full before the last line", whole - 20, CartTxvPath, "Constellation"},
        {"full in the middle of the scratch copy", whole + patched / 2, CartTmpPath, "ShowPlotIn3DD"},
        {"full before the patched file replaces the export", whole + patched + patched / 2, CartTxvPath,
         "ShowPlotIn3DD"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        fs::remove(CartTmpPath);
        ResetViewerLaunch();
        AlertLog alerts;
        rt::LimitDiskRoomForTest(c.room);
        ASSERT_EQ(DrawConstellation(r), 4);
        rt::LimitDiskRoomForTest(-1);
        EXPECT_EQ(alerts.Count(std::string(c.routine) + " fail: the result file " + c.cut +
                               " could not be written (Disk full"),
                  1);
        int failures = 0;
        for (const auto& t : alerts.texts) {
            EXPECT_EQ(t.find("is ready"), std::string::npos) << t;
            EXPECT_EQ(t.find("Show the plot in 3DD"), std::string::npos) << t;
            if (t.find("could not be") != std::string::npos) ++failures;
        }
        EXPECT_EQ(failures, 1);
        EXPECT_FALSE(fs::exists(CartTmpPath));
    }
}

TEST_F(PostRunFiles, TwoByTwoConstellationFile) {
    AlertLog alerts;
    auto draw = std::make_shared<RecordingDraw>();
    DrawingEngine = draw;
    const ConstellationRequest r = TwoByTwoRequest();
    ASSERT_EQ(DrawConstellation(r), 4);
    const auto lines = Lines(CartTxvPath);
    // Header, two pen-up lines with marks, per plane 73 swept points and 2 x 2 mark lines, one
    // pen-up line between the planes and none after the last.
    ASSERT_EQ(lines.size(), 1u + 2 + 2 * (73 + 4) + 1);
    EXPECT_EQ(lines[0].rfind("\"From:  \tLumav0rbital.exe\tConstellation\t=0.1+NBCAR(\"User m  day \")"
                             "+MAX(A4:C300000) \t0.1000000000\tUser m  day \tDate ",
                             0),
              0u)
        << lines[0];
    // 21 March 2021 14:40 is day 44276 of the toolkit's calendar (from 1899-12-30).
    const double start = 44276 + 220.0 / 360;
    EXPECT_EQ(lines[1], "\t 1 \t 1       " + FormatD9(start) + "\r");
    const std::string firstPoint = lines[3];
    EXPECT_NE(firstPoint.find("\t" + FormatD9(start) + "\t\t"), std::string::npos) << firstPoint;
    EXPECT_NE(lines[4].find("\t" + FormatD9(start) + "\t\t"), std::string::npos);  // the mark, same date
    EXPECT_NE(lines[6].find("\t" + FormatD9(start + 1000.0 / 86400) + "\t\t"), std::string::npos) << lines[6];
    // The pen-up line after the first plane carries y, z of its last point; the file ends with a point.
    const std::string between = lines[3 + 77];
    EXPECT_EQ(between.rfind("\t", 0), 0u) << between;
    EXPECT_NE(lines.back()[0], '\t');
    EXPECT_EQ(std::count(lines.back().begin(), lines.back().end(), '\t'), 5);
    EXPECT_EQ(alerts.Count("Constellationsfail"), 0);
    EXPECT_EQ(alerts.Count(" Fin du traitement Constellation"), 1);
    // The window is set up, the frame drawn, then every swept point and mark drawn behind the mask.
    std::vector<std::string> order;
    std::size_t afterMask = 0;
    bool masked = false;
    for (const auto& c : draw->calls) {
        if (c.method == "PlotMask") {
            masked = true;
            afterMask = 0;  // counted from the last mask, the constellation's own
        }
        if (masked && c.method == "Plot3d") ++afterMask;
        if (c.method == "ClearImageWindow" || c.method == "InitFirstBriFeatures" || c.method == "InitLumavWindow" ||
            c.method == "PlotSphereTriedres")
            order.push_back(c.method);
    }
    EXPECT_EQ(order, (std::vector<std::string>{"ClearImageWindow", "InitFirstBriFeatures", "InitLumavWindow",
                                               "PlotSphereTriedres"}));
    EXPECT_EQ(afterMask, 2u * 77);

    // The patch then gives the range of the real rows.
    std::string problem;
    ASSERT_TRUE(PatchViewerRowCount(CartTxvPath, CartTmpPath, problem));
    EXPECT_NE(Lines(CartTxvPath)[0].find("MAX(A4:C155)"), std::string::npos);
}

// The shells are drawn one after the other and the copies once, after the last shell, with that
// shell's copy count; each shell's satellite numbers get their font from its slot spacing and the
// font increase; the window takes the cubic-axes option and the drawing's view values.
TEST_F(PostRunFiles, CopiesFollowTheLastShellAndEachShellHasItsNumberFont) {
    struct Shell { double S, P, M; };
    struct Case {
        std::vector<Shell> shells;  // one shell alone and no shell count: the request's own parameters
        bool fromFile;
        double increase;
        long satellites;
        std::vector<double> fonts;  // the number fonts set after the frame, shell by shell
    };
    const Case cases[] = {
        {{{3, 2, 2}, {2, 2, 1}}, true, 1, 10, {7, 7}},
        {{{3, 2, 1}, {2, 2, 2}}, true, 1, 14, {7, 7}},
        {{{40, 1, 1}, {20, 1, 1}, {8, 1, 1}}, true, 0, 68, {4, 5, 6}},
        {{{36, 1, 1}, {12, 1, 3}}, true, 2, 72, {7, 8}},
        {{{2, 1, 3}}, false, 1, 6, {7}},
    };
    for (const Case& c : cases) {
        AlertLog alerts;
        LargeurEch0Mm = HauteurEch0Mm = TailleEcranCoefficient = 0;
        auto draw = std::make_shared<RecordingDraw>();
        DrawingEngine = draw;
        BonaxeCubique = 1;
        ConstellationRequest r;
        r.caption = "StarLink";
        r.planetRadius = 6378137;
        r.launchViewer = false;
        r.fontIncrease = c.increase;
        if (c.fromFile) {
            for (std::size_t n = 0; n < c.shells.size(); ++n) {
                auto& v = ConstellationShells[n + 1].Values;
                v = {};
                v[1] = c.shells[n].M;
                v[4] = 53;
                v[9] = v[10] = 550000;
                v[12] = c.shells[n].P;
                v[13] = 360 / c.shells[n].P;
                v[14] = c.shells[n].S;
            }
            r.shellCount = static_cast<int>(c.shells.size());
        } else {
            r.params.S = c.shells[0].S;
            r.params.P = c.shells[0].P;
            r.params.M = c.shells[0].M;
            r.params.AltPer = r.params.AltApo = 550000;
        }
        EXPECT_EQ(DrawConstellation(r), c.satellites) << c.satellites;
        std::vector<double> fonts;
        bool masked = false;
        for (const auto& call : draw->calls) {
            if (call.method == "PlotMask") {
                masked = true;
                fonts.clear();  // counted from the last mask, the constellation's own
            }
            if (masked && call.method == "Police") fonts.push_back(call.texts[0] == "TimesFonte" ? call.numbers[0] : -1);
        }
        EXPECT_EQ(fonts, c.fonts) << c.satellites;
        const auto features = draw->Of("InitFirstBriFeatures");
        ASSERT_EQ(features.size(), 1u);
        EXPECT_EQ(std::vector<double>(features[0].numbers.begin() + 2, features[0].numbers.end()),
                  (std::vector<double>{1, 0, 110, 110, 1.75}));
        EXPECT_EQ(LargeurEch0Mm, 110);
        EXPECT_EQ(HauteurEch0Mm, 110);
        EXPECT_EQ(TailleEcranCoefficient, 1.75);
        EXPECT_EQ(alerts.Count("Constellationsfail"), 0);
    }
}

TEST_F(PostRunFiles, ConstellationRefusesZeroCountsBeforeWritingAnything) {
    AlertLog alerts;
    DrawingEngine = std::make_shared<RecordingDraw>();
    ConstellationRequest r;
    r.caption = "User";
    r.params.S = 0;
    r.params.P = 3;
    r.launchViewer = false;
    EXPECT_EQ(DrawConstellation(r), -1);
    EXPECT_FALSE(fs::exists(CartTxvPath));
    EXPECT_EQ(alerts.Count("The number of satellites per plane"), 1);
    r.shellCount = 31;
    EXPECT_EQ(DrawConstellation(r), -1);
    // A results folder that cannot be written is reported and the program goes on.
    r.shellCount = 0;
    r.params.S = 2;
    r.params.P = 1;
    CartTxvPath = (dir / "missing" / "LumavCar.txv").string();
    EXPECT_EQ(DrawConstellation(r), -1);
    EXPECT_EQ(alerts.Count("The file LumavCar.txv is probably open"), 1);
}

TEST_F(PostRunFiles, ConstellationRefusesCountsBeyondWhatCanBeDrawn) {
    DrawingEngine = std::make_shared<RecordingDraw>();
    struct Case {
        double S, P, M;
        const char* problem;
    };
    for (const Case& c : {Case{1e10, 3, 1, "The number of satellites per plane must be a whole number from 1 to 360."},
                          Case{2, 1e6, 1, "The number of orbital planes must be a whole number from 1 to 360."},
                          Case{2, 3, 1e300, "The number of copies of the constellation must be at most 36."},
                          Case{2, 360, 36, "The constellation has 12960 planes to draw"}}) {
        AlertLog alerts;
        ConstellationRequest r;
        r.caption = "User";
        r.params.S = c.S;
        r.params.P = c.P;
        r.params.M = c.M;
        r.launchViewer = false;
        EXPECT_EQ(DrawConstellation(r), -1) << c.problem;
        EXPECT_EQ(alerts.Count(c.problem), 1) << c.problem;
        EXPECT_FALSE(fs::exists(CartTxvPath)) << c.problem;
    }
}

TEST_F(PostRunFiles, DrawingReadsTheMoonAnglesNarrowsTheMainWindowAndClosesTheRunFiles) {
    AlertLog alerts;
    DrawingEngine = std::make_shared<RecordingDraw>();
    RecordingPanel panel;
    InstallRunPanel(&panel);
    LunTmpPath = (dir / "LumavLun.tmp").string();
    {
        std::ofstream out(LunTmpPath, std::ios::binary);
        out << "12.5\r\n200.25\r\n";
    }
    ConstellationRequest r;
    r.caption = "User";
    r.planetRadius = 6378137;
    r.params.S = 1;
    r.params.P = 1;
    r.params.AltPer = r.params.AltApo = 1000000;
    r.launchViewer = false;
    ASSERT_EQ(DrawConstellation(r), 1);
    EXPECT_DOUBLE_EQ(MoonApproachElements.Incl, 12.5);
    EXPECT_DOUBLE_EQ(MoonApproachElements.Omega, 200.25);
    EXPECT_EQ(panel.constellationArrangements, 1);
    EXPECT_EQ(panel.runTime, " Fin du traitement Constellation");
    for (int file : {1, 2, 3, 24, 25}) EXPECT_FALSE(rt::IsOpen(file)) << file;

    // Without the file (no Moon approach yet) the angles stay and nothing is reported.
    fs::remove(LunTmpPath);
    MoonApproachElements = ElementsRecord{};
    ASSERT_EQ(DrawConstellation(r), 1);
    EXPECT_EQ(MoonApproachElements.Incl, 0);
    EXPECT_EQ(alerts.Count("Constellationsfail"), 0);
    EXPECT_EQ(alerts.Count("fail"), 0);
}

}  // namespace
