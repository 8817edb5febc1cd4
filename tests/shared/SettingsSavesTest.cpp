#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>

#include "platform/settings/Settings.h"
#include "shared/SettingsSaves.h"
#include "tests/shared/AlertLog.h"

namespace {

namespace fs = std::filesystem;

// A settings folder of the test's own, which can be made one that takes no file: a folder under a
// plain file, which root cannot write either.
class SettingsSaves : public ::testing::Test {
protected:
    void SetUp() override {
        dir_ = fs::temp_directory_path() / ("lumav-settings-saves-" + std::to_string(::getpid()));
        fs::remove_all(dir_);
        fs::create_directories(dir_);
        std::ofstream(dir_ / "plain-file") << "x";
        if (const char* kept = std::getenv("LUMAV_SETTINGS_DIR")) kept_ = kept;
        Use("settings");
        ResetSettingsSaves();
    }
    void TearDown() override {
        ::setenv("LUMAV_SETTINGS_DIR", kept_.c_str(), 1);
        ResetSettingsSaves();
        fs::remove_all(dir_);
    }
    void Use(const std::string& folder) { ::setenv("LUMAV_SETTINGS_DIR", (dir_ / folder).c_str(), 1); }
    std::string Broken(const std::string& file) const { return (dir_ / "plain-file/settings" / file).string(); }

    fs::path dir_;
    std::string kept_;
};

// A settings file that cannot be written is said once in a program run, naming it, however many keys
// it then refuses; each application's file is said on its own; a save that succeeds says nothing.
TEST_F(SettingsSaves, AFileThatCannotBeWrittenIsSaidOncePerRunNamingIt) {
    AlertLog alerts;
    EXPECT_TRUE(SaveSettingOrSay("App", "SettingsDirs", "LastCase", "2"));
    EXPECT_TRUE(alerts.texts.empty());

    Use("plain-file/settings");
    EXPECT_FALSE(SaveSettingOrSay("App", "SettingsDirs", "LastCase", "3"));
    EXPECT_FALSE(SaveSettingOrSay("App", "SettingsDirs", "DataSetDirectory", "/data"));
    EXPECT_FALSE(SaveSettingOrSay("App", "SettingsDirs", "LastCase", "4"));
    EXPECT_FALSE(SaveSettingOrSay("Draw", "SettingsDirs", "MoviesPict", "7"));
    const std::vector<std::string> said{
        "SaveSetting fail: the settings file " + Broken("App.ini") + " could not be written (LastCase not saved).",
        "SaveSetting fail: the settings file " + Broken("Draw.ini") + " could not be written (MoviesPict not saved)."};
    EXPECT_EQ(alerts.texts, said);

    // The program run is over: the next one says it again.
    alerts.Clear();
    ResetSettingsSaves();
    EXPECT_FALSE(SaveSettingOrSay("App", "SettingsDirs", "LastCase", "5"));
    EXPECT_EQ(alerts.Count("SaveSetting fail: the settings file " + Broken("App.ini")), 1);

    alerts.Clear();
    Use("settings");
    EXPECT_TRUE(SaveSettingOrSay("App", "SettingsDirs", "LastCase", "6"));
    EXPECT_EQ(GetSetting("App", "SettingsDirs", "LastCase"), "6");
    EXPECT_TRUE(alerts.texts.empty());
}

}  // namespace
