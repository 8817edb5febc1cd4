#pragma once
// Where the data forms keep the user's folders and last case in the settings store.
#include <string>

inline constexpr const char* SettingsDirsSection = "SettingsDirs";
// The program's name in the settings store: the maker's prefix and the application title.
std::string SettingsAppName();
// The program's major, minor and revision numbers joined by ".".
std::string ReleaseNumberText();
