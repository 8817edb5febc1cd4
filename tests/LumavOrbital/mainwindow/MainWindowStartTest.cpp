#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <unistd.h>
#include <vector>

#include "LumavOrbital/core/DrawWrappers.h"
#include "LumavOrbital/engine/SettingsFile.h"
#include "LumavOrbital/mainwindow/FrmDessin.h"
#include "LumavOrbital/mainwindow/ProgramStart.h"
#include "LumavOrbital/runstate/ProgramGlobals.h"
#include "LumavOrbital/runstate/ProgramSettings.h"
#include "LumavOrbital/runstate/RunState.h"
#include "aDll/api/clsLumavDraw.h"
#include "platform/classserver/ClassServer.h"
#include "platform/forms/Form.h"
#include "shared/Alerts.h"
#include "tests/support/ScriptedDialogs.h"

namespace {

namespace fs = std::filesystem;

// The main window's first activation reads the settings file of the working folder; each case has a
// folder of its own, with or without the settings file of the fixtures.
class MainWindowStart : public ::testing::Test {
protected:
    void SetUp() override {
        ResetProgram();
        dir = fs::temp_directory_path() / ("lumav_mainstart_" + std::to_string(::getpid()));
        fs::remove_all(dir);
        fs::create_directories(dir);
        previous = fs::current_path();
        fs::current_path(dir);
    }
    void TearDown() override {
        ResetProgram();
        fs::current_path(previous);
        fs::remove_all(dir);
    }
    std::string Ini() const {
        std::ifstream in(dir / "Lumav.ini", std::ios::binary);
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }
    fs::path dir, previous;
};

TEST_F(MainWindowStart, FirstActivationReadsTheSettingsFileOnce) {
    fs::copy_file(fs::path(LUMAV_FIXTURES) / "Lumav.ini", dir / "Lumav.ini");
    const std::string before = Ini();
    FrmDessin().Show();
    EXPECT_EQ(InitDoneFlag, 1);
    EXPECT_EQ(StationName, "test station");
    EXPECT_EQ(XlsDocDirectory, dir.string() + "/xls_doc");
    EXPECT_EQ(PolarFilePath, dir.string() + "/xls_doc/LumavPol.xls");
    EXPECT_EQ(RunMode, 0);
    EXPECT_EQ(Ini(), before);
    // Every activation sets the run mode again from the command line (none here): a read-only 0.5
    // lasts until the next one.
    RunMode = 0.5;
    FrmDessin().Hide();
    FrmDessin().Show();
    EXPECT_EQ(RunMode, 0);
}

TEST_F(MainWindowStart, FirstRunAsksTheStationNameAndWritesTheSettingsFile) {
    ScriptedDialogs dialogs;
    dialogs.QueueInputBox("bench 3");
    FrmDessin().Show();
    EXPECT_EQ(StationName, "bench 3");
    const auto lines = ParseLumavIni(Ini());
    ASSERT_EQ(lines.size(), 13u);
    EXPECT_EQ(lines[0], "bench 3");
    EXPECT_EQ(lines[3], "/xls_doc");
}

#ifdef LUMAV_DRAW_LIBRARY
// A settings folder that cannot be written (its parent is a regular file, which stops root too):
// the drawing library still draws for the session, and the user is told once which folder it is,
// instead of an alert at every drawing call.
TEST_F(MainWindowStart, AnUnwritableSettingsFolderIsNamedOnceAndTheLibraryStillServes) {
    std::ofstream(dir / "plain-file") << "not a folder";
    const std::string folder = (dir / "plain-file" / "settings").string();
    const char* kept = std::getenv("LUMAV_SETTINGS_DIR");
    const std::string keptValue = kept ? kept : "";
    ::setenv("LUMAV_SETTINGS_DIR", folder.c_str(), 1);
    std::vector<std::string> alerts;
    SetAlertObserver([&](const std::string& text) { alerts.push_back(text); });
    {
        ScriptedDialogs dialogs;
        dialogs.QueueMsgBox(vbOK);
        RegisterDrawingLibrary(LUMAV_DRAW_LIBRARY);
        ASSERT_EQ(dialogs.shown().size(), 1u);
        EXPECT_NE(dialogs.shown()[0].prompt.find("The settings folder " + folder + " cannot be written"),
                  std::string::npos) << dialogs.shown()[0].prompt;
        EXPECT_FALSE(IsFailureBox(dialogs.shown()[0].buttons));  // the session's runs are not at fault
        DrawingEngine.reset();
        double c = 0, s = -1, angle = 0;
        EXPECT_NO_THROW(CheckDraw(Draw().Atn2deg(c, s, angle), "Atn2deg"));
        EXPECT_NEAR(angle, 270, 1e-9);
    }
    EXPECT_TRUE(alerts.empty());
    SetAlertObserver(nullptr);
    DrawingEngine.reset();
    classserver::FreeUnusedLibraries();
    classserver::UnregisterClassLibrary(kClsLumavDrawClsid);
    if (kept) ::setenv("LUMAV_SETTINGS_DIR", keptValue.c_str(), 1);
    else ::unsetenv("LUMAV_SETTINGS_DIR");
}
#endif

}  // namespace
