#pragma once
// A fresh folder for the library's settings files (view-option records, movie frames), named in the
// library's registry values for the duration of a test.
#include <filesystem>
#include <string>

#include "aDll/api/LibraryStart.h"
#include "platform/settings/Settings.h"

class DrawSettingsFolder {
public:
    explicit DrawSettingsFolder(const std::string& name) {
        path_ = std::filesystem::temp_directory_path() / ("lumav-draw-" + name);
        std::filesystem::remove_all(path_);
        std::filesystem::create_directories(path_);
        SaveSetting(DrawSettingsApp(), "SettingsDirs", "directory", path_.string());
        SaveSetting(DrawSettingsApp(), "SettingsDirs", "MoviesDir", path_.string() + "/");
        SaveSetting(DrawSettingsApp(), "SettingsDirs", "MoviesPict", "0");
    }
    ~DrawSettingsFolder() {
        std::error_code ec;
        std::filesystem::remove_all(path_, ec);
    }
    std::string Path() const { return path_.string(); }
    std::string File(const std::string& name) const { return (path_ / name).string(); }

private:
    std::filesystem::path path_;
};
