#pragma once
// A working folder with the fixture settings file (Open Data reads it), a recording drawing class,
// and the end of the program caught instead of ending the test.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <optional>

#include "LumavOrbital/core/DrawWrappers.h"
#include "platform/forms/Form.h"
#include "LumavOrbital/settings/SettingsDirs.h"
#include "platform/runtime/Files.h"
#include "platform/settings/Settings.h"
#include "tests/LumavOrbital/database/DatabaseTestSupport.h"
#include "tests/support/RecordingDraw.h"

class WorkingFolderTest : public DatabaseTest {
protected:
    void SetUp() override {
        DatabaseTest::SetUp();
        previous = fs::current_path();
        fs::current_path(root);
        fs::copy_file(fs::path(LUMAV_FIXTURES) / "Lumav.ini", root / "Lumav.ini");
        draw = std::make_shared<RecordingDraw>();
        DrawingEngine = draw;
        forms::SetEndHandler([this](int code) { endCode = code; });
    }
    void TearDown() override {
        rt::CloseAll();
        DrawingEngine.reset();
        fs::current_path(previous);
        DatabaseTest::TearDown();
    }

    // The sample database in the data folder that the start-up reads.
    void UseSampleDatabase() const {
        for (const auto& entry : fs::directory_iterator(fs::path(LUMAV_FIXTURES) / ".." / ".." / "data"))
            if (entry.path().extension() == ".set")
                fs::copy_file(entry.path(), fs::path(DataDirectory) / entry.path().filename(),
                              fs::copy_options::overwrite_existing);
        SaveSetting(SettingsAppName(), SettingsDirsSection, "DataSetDirectory", DataDirectory);
    }

    fs::path previous;
    std::shared_ptr<RecordingDraw> draw;
    std::optional<int> endCode;
};
