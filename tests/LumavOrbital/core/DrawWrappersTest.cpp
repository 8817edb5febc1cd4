/*
 * Tests the wrappers that forward 3D drawing calls to the DrawingEngine object. The fixture puts a
 * RecordingDraw there, which keeps each call's name, numbers and window. The tests cover fast-mode
 * skipping, how arguments are unpacked, corrections passed back by reference, failures, the line
 * format of the viewer file, and creation through the class server.
 */
#include "LumavOrbital/mainwindow/ProgramStart.h"
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <unistd.h>

#include "LumavOrbital/core/DrawWrappers.h"
#include "LumavOrbital/runstate/ProgramGlobals.h"
#include "platform/classserver/ClassServer.h"
#include "platform/runtime/Files.h"
#include "tests/support/RecordingDraw.h"

namespace {

class DrawWrappersTest : public ::testing::Test {
protected:
    void SetUp() override {
        ResetProgram();
        DrawingEngine = recorder;
    }
    void TearDown() override {
        ResetProgram();
    }
    std::shared_ptr<RecordingDraw> recorder = std::make_shared<RecordingDraw>();
};

Vec3 V(double x, double y, double z) {
    Vec3 v{};
    v[1] = x; v[2] = y; v[3] = z;
    return v;
}

// With NoPlot3d only the point, text and arrow calls are dropped. The scaled point, recorded point
// and Text3dr still draw. The arrow carries both points' six coordinates.
TEST_F(DrawWrappersTest, FastModeSkipsOnlyPointTextAndArrowCalls) {
    NoPlot3d = true;
    Vec3 a = V(1, 2, 3), b = V(4, 5, 6);
    std::string t = "label", empty;
    double k = 1, x = 1, y = 2, dx = 0, dy = 0;
    PlotPoint(a);
    DrawText3d(t);
    DrawPointe3d(a, b);
    EXPECT_TRUE(recorder->calls.empty());
    PlotPointScaled(k, a);
    PlotPointRecorded(a, t, empty);
    DrawText3dr(x, y, dx, dy, t);
    EXPECT_EQ(recorder->Names(), (std::vector<std::string>{"Plot3d", "Plot3d", "Text3dr"}));
    NoPlot3d = false;
    PlotPoint(a);
    DrawText3d(t);
    DrawPointe3d(a, b);
    EXPECT_EQ(recorder->calls.size(), 6u);
    EXPECT_EQ(recorder->calls[5].numbers, (std::vector<double>{1, 2, 3, 4, 5, 6}));
}

// After ResetDrawWrappers drops the engine, skipped calls do not create it, so DrawingEngine stays
// empty.
TEST_F(DrawWrappersTest, FastModeCallsDoNotCreateTheInstance) {
    ResetDrawWrappers();
    NoPlot3d = true;
    Vec3 a = V(1, 2, 3);
    std::string t = "x";
    PlotPoint(a);
    DrawText3d(t);
    DrawPointe3d(a, a);
    EXPECT_FALSE(DrawingEngine);
}

TEST_F(DrawWrappersTest, ScaledPointAndColourWindow) {
    Vec3 v = V(1000, 2000, 3000);
    double k = 1000;
    // The point is divided by k: (1000, 2000, 3000) / 1000 gives (1, 2, 3).
    PlotPointScaled(k, v);
    EXPECT_EQ(recorder->calls.at(0).numbers, (std::vector<double>{1, 2, 3}));
    double window = 3, r = 255, g = 0, b = 255;
    SelectImageColour(window, r, g, b);
    EXPECT_EQ(recorder->currentWindow, 3);
    EXPECT_EQ(recorder->Of("RGBcol").at(0).window, 3);
    // The library corrects 40 to 27, and the value comes back through the reference argument.
    double bad = 40;
    SelectImageColour(bad, r, g, b);
    EXPECT_EQ(bad, 27);  // the library's correction reaches the caller's variable
}

TEST_F(DrawWrappersTest, SphereTakesTheCentreElements) {
    Vec3 c = V(7, 8, 9);
    double radius = 6378137, ref = 75, arcs = 36;
    // The call receives the radius, then the centre's three coordinates, then ref and arcs.
    DrawSphereTriedres(radius, c, ref, arcs);
    EXPECT_EQ(recorder->calls.at(0).numbers, (std::vector<double>{6378137, 7, 8, 9, 75, 36}));
}

// A failed draw raises rt::RuntimeError in the caller, but PlotPointRecorded does not raise.
TEST_F(DrawWrappersTest, FailedCallRaisesInTheCallerButNotWhenRecording) {
    recorder->FailOn("Plot3d");
    Vec3 v = V(1, 2, 3);
    EXPECT_THROW(PlotPoint(v), rt::RuntimeError);
    std::string code = "A", label;
    EXPECT_NO_THROW(PlotPointRecorded(v, code, label));  // the viewer file is not open either
}

TEST_F(DrawWrappersTest, RecordedPointWritesSixTabSeparatedFields) {
    namespace fs = std::filesystem;
    fs::path file = fs::temp_directory_path() / ("lumav_txv_" + std::to_string(::getpid()) + ".txv");
    // Channel 24 is the viewer file that PlotPointRecorded appends to.
    rt::Open(file.string(), rt::OpenMode::Output, 24);
    Vec3 v = V(1, 2, 3);
    std::string code = "P", none, label = "Perigee";
    PlotPointRecorded(v, code, none);
    Vec3 w = V(-1.5, 2.25, 1e20);
    PlotPointRecorded(w, code, label);
    rt::Close(24);
    std::ifstream in(file, std::ios::binary);
    std::stringstream ss;
    ss << in.rdbuf();
    // Numbers are written with a blank before non-negative values and one after each, and 1e20 as
    // "1E+20". The fifth field is empty with an empty label and holds the code otherwise.
    EXPECT_EQ(ss.str(), " 1 \t 2 \t 3 \tP\t\t\r\n-1.5 \t 2.25 \t 1E+20 \tP\tP\tPerigee\r\n");
    fs::remove(file);
}

// Once the class is unregistered, creating the engine on first use fails with error 429.
TEST_F(DrawWrappersTest, UnregisteredClassCannotBeCreated) {
    ResetDrawWrappers();
    classserver::UnregisterClassLibrary(kClsLumavDrawClsid);
    Vec3 v = V(0, 0, 0);
    try {
        PlotPoint(v);
        FAIL() << "no error";
    } catch (const rt::RuntimeError& e) {
        EXPECT_EQ(e.Number(), 429);
    }
}

}  // namespace
