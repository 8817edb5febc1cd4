#pragma once
// The program's command line: an optional database record to run unattended, then anything else,
// which is ignored. The text is split at "," (at blanks when that gives more parts and there is no
// comma), each part trimmed, empty parts dropped.
#include <string>
#include <vector>

// The process's arguments after the program path, joined by one blank; set once by main().
extern std::string ProcessCommandLine;
// The text read at the first activation, split again by the later ones once it named a record.
extern std::string StoredCommandLine;
// 1 when CmdLineRecordArg names a record, else 0.
extern short HasCmdLineArg;

// Exit codes of an unattended run.
inline constexpr int kExitRunDone = 0;
inline constexpr int kExitRunFailed = 1;
inline constexpr int kExitBadRecord = 2;

// The exit code of an unattended run that ends asking for requested: a run that reported a failure
// (an alert or a failure box, of the program or of the drawing library) ends with kExitRunFailed,
// whichever way it ended.
int UnattendedExitCode(int requested);

void SetProcessCommandLine(int argc, const char* const* argv);
std::vector<std::string> SplitCommandLine(const std::string& text);
// CmdLineRecordArg := the first part of the command line ("" when none); HasCmdLineArg follows.
void ReadCommandLine();
// Empty when the text can name a database record (a whole number from 1), else why it cannot.
std::string RecordArgumentProblem(const std::string& text);

void ResetCommandLine();
