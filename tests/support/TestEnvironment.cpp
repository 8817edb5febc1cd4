// Linked into every test program: the environment each test runs in, set before anything reads it
// (ctest cannot pass several variables through discovered tests). A variable already set by the
// caller wins, except the home folder, which is always the program's own.
//
// It also catches a program that ends in the middle of its tests (the program's End, exit(0) from
// code under test): ctest would count that exit code as a pass, with the remaining tests never run.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

namespace {

const bool environmentSet = [] {
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    // A dialog that no test scripted ends the test with its prompt instead of being answered.
    setenv("LUMAV_UNSCRIPTED_DIALOGS", "fail", 0);
    // Each test program keeps its own settings store in the build folder.
    setenv("LUMAV_SETTINGS_DIR", LUMAV_TEST_SETTINGS_DIR, 0);
    // And its own home folder: forms propose new folders in the home folder and a test may accept
    // them, but the user's own home is never the tests' to write.
    const std::filesystem::path home = std::filesystem::path(LUMAV_TEST_SETTINGS_DIR) / "home";
    std::error_code ec;
    std::filesystem::create_directories(home, ec);
    setenv("HOME", home.c_str(), 1);
    return true;
}();

// Set while the tests run: from the start of the run to its end.
bool testsRunning = false;
std::string currentTest;

void FailPrematureExit() {
    if (!testsRunning || ::testing::internal::InDeathTestChild()) return;
    std::fprintf(stderr,
                 "\nThe test program ended before its tests had finished%s%s: something called exit() "
                 "(the program's End?) instead of returning to the test.\n",
                 currentTest.empty() ? "" : ", in ", currentTest.c_str());
    std::fflush(stderr);
    _exit(1);
}

class ExitWatch : public ::testing::EmptyTestEventListener {
    void OnTestProgramStart(const ::testing::UnitTest&) override { testsRunning = true; }
    void OnTestStart(const ::testing::TestInfo& info) override {
        currentTest = std::string(info.test_suite_name()) + "." + info.name();
    }
    void OnTestEnd(const ::testing::TestInfo&) override { currentTest.clear(); }
    void OnTestProgramEnd(const ::testing::UnitTest&) override { testsRunning = false; }
};

const bool exitWatched = [] {
    ::testing::UnitTest::GetInstance()->listeners().Append(new ExitWatch);
    std::atexit(FailPrematureExit);
    return true;
}();

}  // namespace
