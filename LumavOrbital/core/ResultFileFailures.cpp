#include "LumavOrbital/core/ResultFileFailures.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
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

namespace {

// Cuts the file back to the end of its last whole line (CR LF), reading its tail block by block.
// Taking bytes back needs no room, so this works on the full disk that cut the line.
void TakeBackCutLine(const std::string& path) {
    const std::string native = rt::NativePath(path);
    std::error_code ec;
    const std::uintmax_t size = std::filesystem::file_size(native, ec);
    if (ec || size == 0) return;
    std::ifstream in(native, std::ios::binary);
    constexpr std::uintmax_t kBlock = 4096;
    std::uintmax_t end = size;  // the bytes before `end` are still to be searched
    std::string tail;
    while (end > 0) {
        const std::uintmax_t start = end > kBlock ? end - kBlock : 0;
        std::string block(static_cast<std::size_t>(end - start), '\0');
        in.seekg(static_cast<std::streamoff>(start));
        if (!in.read(block.data(), static_cast<std::streamsize>(block.size()))) return;
        // One byte of the block after keeps a CR LF across the blocks' border.
        tail = block + tail.substr(0, 1);
        const std::size_t at = tail.rfind("\r\n");
        if (at != std::string::npos) {
            const std::uintmax_t whole = start + at + 2;
            if (whole < size) std::filesystem::resize_file(native, whole, ec);
            return;
        }
        end = start;
    }
    std::filesystem::resize_file(native, 0, ec);  // not one whole line
}

}  // namespace

void ReopenResultFile(const std::string& routine, int number, const std::string& path, int recordLength,
                      bool cutBefore) {
    const bool closedWhole = CloseResultFile(routine, number, path);
    if (!closedWhole || cutBefore) TakeBackCutLine(path);
    rt::Open(path, rt::OpenMode::Append, number, recordLength);
}
