/*
 * Builds the program's name in the settings store from the application title, and its release text
 * from the application's version numbers.
 */
#include "LumavOrbital/settings/SettingsDirs.h"

#include "platform/forms/System.h"

std::string SettingsAppName() { return "LumavSpace " + forms::App.Title(); }

std::string ReleaseNumberText() {
    return std::to_string(forms::App.Major()) + "." + std::to_string(forms::App.Minor()) + "." +
           std::to_string(forms::App.Revision());
}
