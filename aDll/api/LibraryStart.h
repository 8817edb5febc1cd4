#pragma once
// The drawing library's start-of-library state in one place.

inline constexpr const char* kDrawLibraryTitle = "LumavDraw";
inline constexpr int kDrawLibraryMajor = 1;
inline constexpr int kDrawLibraryMinor = 0;
inline constexpr int kDrawLibraryRevision = 0;

#include <string>
// The registry application name of the library's settings: a maker prefix and the library's title.
inline std::string DrawSettingsApp() { return std::string("LumavSoft ") + kDrawLibraryTitle; }

// Installs the library's alert routines and About load routine into its copy of the shared
// modules (once per load; every class instance makes sure of it).
void StartDrawLibrary();
// Every module of the library back to its load-time values, then started (tests begin here).
void ResetDrawLibrary();
