#pragma once
// A fresh folder for the library's settings files (view-option records, movie frames), named in the
// library's registry values for the duration of a test, with a settings store of its own.
#include <cstdlib>
#include <filesystem>
#include <string>
#include <unistd.h>

#include "aDll/api/LibraryStart.h"
#include "platform/settings/Settings.h"

class DrawSettingsFolder {
public:
    explicit DrawSettingsFolder(const std::string& name) {
        path_ = std::filesystem::temp_directory_path() / ("lumav-draw-" + name + "-" + std::to_string(::getpid()));
        std::filesystem::remove_all(path_);
        std::filesystem::create_directories(path_);
        // The settings store of this process alone: test programs run side by side.
        if (const char* kept = std::getenv("LUMAV_SETTINGS_DIR")) keptSettings_ = kept;
        hadSettings_ = std::getenv("LUMAV_SETTINGS_DIR") != nullptr;
        ::setenv("LUMAV_SETTINGS_DIR", (path_ / "settings").c_str(), 1);
        SaveSetting(DrawSettingsApp(), "SettingsDirs", "directory", path_.string());
        SaveSetting(DrawSettingsApp(), "SettingsDirs", "MoviesDir", path_.string() + "/");
        SaveSetting(DrawSettingsApp(), "SettingsDirs", "MoviesPict", "0");
    }
    ~DrawSettingsFolder() {
        if (hadSettings_) ::setenv("LUMAV_SETTINGS_DIR", keptSettings_.c_str(), 1);
        else ::unsetenv("LUMAV_SETTINGS_DIR");
        std::error_code ec;
        std::filesystem::remove_all(path_, ec);
    }
    std::string Path() const { return path_.string(); }
    std::string File(const std::string& name) const { return (path_ / name).string(); }

private:
    std::filesystem::path path_;
    std::string keptSettings_;
    bool hadSettings_ = false;
};
