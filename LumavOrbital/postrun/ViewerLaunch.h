#pragma once
// Handing the viewer text file to the external 3-D viewer LumavExcelPro.
#include <string>

// Where the viewer program is when it is not on the PATH; empty for none. Set from the settings.
extern std::string ViewerProgramPath;
// Set once the user was told that the viewer is not installed, so later launches stay silent.
extern bool ViewerMissingReported;

// Replaces the placeholder row 300000 of the first line's range by the row of the file's last line,
// writing the patched file beside it (tmpPath) and renaming it over the original, so a failure
// leaves the original as it was. True when the file is usable as it stands afterwards (patched or
// without placeholder); false when it could not be read or rewritten, the failure said (a rewrite's
// once in the run, naming the file, and leaving no scratch copy) and `problem` its text.
bool PatchViewerRowCount(const std::string& path, const std::string& tmpPath, std::string& problem);

// The viewer program: ViewerProgramPath when it names a program, else LumavExcelPro found on the
// PATH; empty when neither.
std::string FindViewerProgram();

// Patches CartTxvPath and starts the viewer on it with an argument list. A file this run could not
// write whole, or that the patch could not rewrite, is not handed on. A viewer that is not installed
// is reported once per session; nothing is downloaded.
void ShowPlotIn3DD();

// The folder a data or results path resolves to for an outside program: kind "DATA" is
// DataDirectory, "XLS" the results folder, anything else a path. Folders are not redirected on this
// platform, so message is left unchanged.
void VirtualStorePath(std::string& message, const std::string& kind, std::string& path);

void ResetViewerLaunch();
