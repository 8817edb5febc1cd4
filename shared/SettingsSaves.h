#pragma once
// Settings the deliverable saves (its per-user choices: folders, the last case, box contents). A
// settings file that could not be written (a full disk, a folder that takes no file) is said once per
// program run, naming the file, as a failure: some boxes save at every change and would say it at
// each one.
#include <string>
#include <vector>

// Saves the setting as SaveSetting does; a failure is said as above. Returns whether it was saved.
bool SaveSettingOrSay(const std::string& appName, const std::string& section, const std::string& key,
                      const std::string& value);
// The settings files said in this program run.
extern std::vector<std::string> UnsavedSettingsFiles;
void ResetSettingsSaves();
