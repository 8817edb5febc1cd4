#pragma once
// The per-user settings store (application, section, key), kept in one INI file per application
// under the user's configuration folder, or under $LUMAV_SETTINGS_DIR when set (tests use it).
#include <string>
#include <utility>
#include <vector>

std::string GetSetting(const std::string& appName, const std::string& section, const std::string& key,
                       const std::string& defaultValue = "");
// False when the settings file could not be written (a folder that cannot be written, a full disk).
bool SaveSetting(const std::string& appName, const std::string& section, const std::string& key,
                 const std::string& value);
// Deletes one key, or the whole section when key is empty.
void DeleteSetting(const std::string& appName, const std::string& section, const std::string& key = "");
std::vector<std::pair<std::string, std::string>> GetAllSettings(const std::string& appName,
                                                                const std::string& section);
// The folder that holds the settings files.
std::string SettingsFolder();
// The file that holds an application's settings.
std::string SettingsFile(const std::string& appName);
