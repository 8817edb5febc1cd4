#include "shared/SettingsSaves.h"

#include <algorithm>

#include "platform/settings/Settings.h"
#include "shared/Alerts.h"

std::vector<std::string> UnsavedSettingsFiles;

bool SaveSettingOrSay(const std::string& appName, const std::string& section, const std::string& key,
                      const std::string& value) {
    if (SaveSetting(appName, section, key, value)) return true;
    const std::string file = SettingsFile(appName);
    if (std::find(UnsavedSettingsFiles.begin(), UnsavedSettingsFiles.end(), file) != UnsavedSettingsFiles.end())
        return false;
    UnsavedSettingsFiles.push_back(file);
    UserWarning("SaveSetting fail: the settings file " + file + " could not be written (" + key + " not saved).");
    return false;
}

void ResetSettingsSaves() { UnsavedSettingsFiles.clear(); }
