// Linked into every test program: the environment each test runs in, set before anything reads it
// (ctest cannot pass several variables through discovered tests). A variable already set by the
// caller wins.
#include <cstdlib>

namespace {

const bool environmentSet = [] {
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    // A dialog that no test scripted ends the test with its prompt instead of being answered.
    setenv("LUMAV_UNSCRIPTED_DIALOGS", "fail", 0);
    // Each test program keeps its own settings store in the build folder.
    setenv("LUMAV_SETTINGS_DIR", LUMAV_TEST_SETTINGS_DIR, 0);
    return true;
}();

}  // namespace
