#pragma once
// The drawing library takes its settings folder from the current directory the first time it loads
// its window and writes it to its settings. A view test that runs in a folder of its own puts back
// the folder the library had when it ends: no later test, in this process or the next, reads the
// options of a folder that is gone.
#include <string>

#include "aDll/api/LibraryStart.h"
#include "platform/settings/Settings.h"

class LibraryFolderKept {
public:
    LibraryFolderKept() : folder_(GetSetting(DrawSettingsApp(), kSection, kKey, "")) {}
    ~LibraryFolderKept() {
        if (folder_.empty()) DeleteSetting(DrawSettingsApp(), kSection, kKey);
        else SaveSetting(DrawSettingsApp(), kSection, kKey, folder_);
    }
    LibraryFolderKept(const LibraryFolderKept&) = delete;
    LibraryFolderKept& operator=(const LibraryFolderKept&) = delete;

private:
    static constexpr const char* kSection = "SettingsDirs";
    static constexpr const char* kKey = "directory";
    std::string folder_;
};
