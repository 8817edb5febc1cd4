#include "LumavOrbital/core/ResultFileFailures.h"

#include <algorithm>
#include <utility>

#include "platform/runtime/Files.h"
#include "shared/Alerts.h"

std::vector<std::string> FailedResultFiles;

void SayResultFileFailure(const std::string& routine, const std::string& path, const std::exception& error) {
    if (std::find(FailedResultFiles.begin(), FailedResultFiles.end(), path) != FailedResultFiles.end()) return;
    FailedResultFiles.push_back(path);
    UserWarning(routine + " fail: the result file " + path + " could not be written (" + error.what() + ").");
}

void ResetResultFileFailures() { FailedResultFiles.clear(); }

bool SayIfWriteFailure(const std::string& routine, const std::string& path, const std::exception& error) {
    const auto* runtime = dynamic_cast<const rt::RuntimeError*>(&error);
    if (!runtime || !IsWriteFailure(*runtime)) return false;
    SayResultFileFailure(routine, path, error);
    return true;
}

bool ResultFileWriteFailed(const std::string& routine, const std::string& path, const std::exception& error) {
    if (!SayIfWriteFailure(routine, path, error)) UserWarning("_" + routine + "_fail " + error.what());
    return false;
}

namespace {
std::vector<NumberedResultFile> InstalledResultFiles;
}

void InstallResultFiles(std::vector<NumberedResultFile> files) { InstalledResultFiles = std::move(files); }

void CloseResultFiles(const std::string& routine) {
    for (const NumberedResultFile& file : InstalledResultFiles)
        if (rt::IsOpen(file.number)) CloseResultFile(routine, file.number, *file.path);
}

bool CloseResultFile(const std::string& routine, int number, const std::string& path) {
    return ResultFileWrite(routine, path, [&] { rt::Close(number); });
}

void ReopenResultFile(const std::string& routine, int number, const std::string& path, int recordLength) {
    CloseResultFile(routine, number, path);
    rt::Open(path, rt::OpenMode::Append, number, recordLength);
}
