#pragma once
// The result files of a run that could not be written (a full disk, a file taken away): each is said
// once per run, naming the file and the cause, as a failure (an unattended run ends with its failure
// code); the rows that follow in that file are given up without a word, so a fault is never said per
// row. The list starts empty at each run's start (StartRunOutput) and at the start of each step that
// writes result files outside a run (a constellation, a post-processing pass, an export, a pick).
#include <exception>
#include <string>
#include <vector>

#include "platform/runtime/RuntimeError.h"

// Says that `path` could not be written, unless it was said already in this run.
void SayResultFileFailure(const std::string& routine, const std::string& path, const std::exception& error);
// A runtime error of a write that reached the file and failed there (a full disk, a device error, a
// file or folder that may not be written), as against a file that is not open or not there.
inline bool IsWriteFailure(const rt::RuntimeError& e) {
    const int n = e.Number();
    return n == rt::ErrDiskFull || n == rt::ErrDeviceIO || n == rt::ErrPathFileAccess || n == rt::ErrPermissionDenied;
}
// Says a write failure of `path` (IsWriteFailure) as SayResultFileFailure does and returns true; false,
// saying nothing, for any other error.
bool SayIfWriteFailure(const std::string& routine, const std::string& path, const std::exception& error);
// Runs a write of the result file `path`: a write failure is said as above; any other failure (a file
// that is not open) is logged under the routine's name, as before. False when it failed.
bool ResultFileWriteFailed(const std::string& routine, const std::string& path, const std::exception& error);
template <typename Write>
bool ResultFileWrite(const std::string& routine, const std::string& path, Write&& write) {
    try {
        write();
        return true;
    } catch (const std::exception& e) {
        return ResultFileWriteFailed(routine, path, e);
    }
}
// The files said in this run, in the order they failed.
extern std::vector<std::string> FailedResultFiles;
void ResetResultFileFailures();

// Closes the result file `path` under `number` on its own: a failed flush (a full disk) is said as a
// failed write of that file, as above. True when it closed whole (or was not open). Never raises.
bool CloseResultFile(const std::string& routine, int number, const std::string& path);
// Closes the result text file `path` under `number` in mid-run (CloseResultFile) and opens it again
// for appending, so that the rows after go on in it, whether or not the close was refused. The close
// takes back the piece of a row a refused write left (rt::Close does, from what its handle wrote):
// the next row then starts a line of its own, never glued to a piece of another row, and bytes
// another writer added after it stay. Raises what the reopening raises.
void ReopenResultFile(const std::string& routine, int number, const std::string& path, int recordLength = 0);

// A result file under its fixed number, said by the path its module data holds.
struct NumberedResultFile {
    int number;
    const std::string* path;
};
// The program's result files, in the order the end of a run closes them. Their numbers belong to
// the folders above this one: the program installs the list at start-up (it stays installed).
void InstallResultFiles(std::vector<NumberedResultFile> files);
// Closes every result file that is open, each on its own: a close whose flush fails (a full disk)
// is said as a failed write of that file, once per run as above, and the files after it are closed
// all the same. Never raises. The end of a run and the end of the program call it before closing
// the other files (rt::CloseAll, which says nothing).
void CloseResultFiles(const std::string& routine);
