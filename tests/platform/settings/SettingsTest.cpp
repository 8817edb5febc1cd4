#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <cstdlib>

#include "platform/settings/Settings.h"

class SettingsStore : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(dir_.isValid());
        setenv("LUMAV_SETTINGS_DIR", dir_.path().toUtf8().constData(), 1);
    }
    QTemporaryDir dir_;
};

TEST_F(SettingsStore, SavedValuesComeBackPerApplicationSectionAndKey) {
    EXPECT_EQ(GetSetting("LumavOrbital", "SettingsDirs", "DataSetDirectory", "none"), "none");
    SaveSetting("LumavOrbital", "SettingsDirs", "DataSetDirectory", "/home/analyst/missions");
    SaveSetting("LumavOrbital", "SettingsDirs", "DurationTrim(day)", "2.5");
    SaveSetting("LumavOrbital", "Other", "DataSetDirectory", "elsewhere");
    SaveSetting("LumavDraw", "SettingsDirs", "MoviesDir", "/tmp/frames");
    EXPECT_EQ(GetSetting("LumavOrbital", "SettingsDirs", "DataSetDirectory"), "/home/analyst/missions");
    EXPECT_EQ(GetSetting("LumavOrbital", "SettingsDirs", "DurationTrim(day)"), "2.5");
    EXPECT_EQ(GetSetting("LumavOrbital", "Other", "DataSetDirectory"), "elsewhere");
    EXPECT_EQ(GetSetting("LumavDraw", "SettingsDirs", "MoviesDir"), "/tmp/frames");
    EXPECT_EQ(GetSetting("LumavDraw", "SettingsDirs", "DataSetDirectory", "d"), "d");
    // The store lives in the folder named by the environment, one file per application.
    EXPECT_TRUE(QFile::exists(dir_.filePath("LumavOrbital.ini")));
    EXPECT_TRUE(QFile::exists(dir_.filePath("LumavDraw.ini")));
}

TEST_F(SettingsStore, NamesWithSlashesStayPlainKeysAndDeleteWorks) {
    SaveSetting("App", "A/B", "x\\y", "1");
    SaveSetting("App", "A", "B", "2");
    EXPECT_EQ(GetSetting("App", "A/B", "x\\y"), "1");
    EXPECT_EQ(GetSetting("App", "A", "B"), "2");
    auto all = GetAllSettings("App", "A/B");
    ASSERT_EQ(all.size(), 1u);
    EXPECT_EQ(all[0].first, "x\\y");
    EXPECT_EQ(all[0].second, "1");
    DeleteSetting("App", "A", "B");
    EXPECT_EQ(GetSetting("App", "A", "B", "gone"), "gone");
    DeleteSetting("App", "A/B");
    EXPECT_TRUE(GetAllSettings("App", "A/B").empty());
}

// A save that could not reach the file says so; a settings folder whose parent is a regular file
// cannot be made, by root either.
TEST_F(SettingsStore, SaveSaysWhetherTheFileWasWritten) {
    EXPECT_TRUE(SaveSetting("LumavOrbital", "SettingsDirs", "LastCase", "2"));
    QFile blocker(dir_.filePath("plain-file"));
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    setenv("LUMAV_SETTINGS_DIR", dir_.filePath("plain-file/settings").toUtf8().constData(), 1);
    EXPECT_FALSE(SaveSetting("LumavOrbital", "SettingsDirs", "LastCase", "3"));
}
