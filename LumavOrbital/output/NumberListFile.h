#pragma once
// Lists of numbers separated by blanks (the thrust events file and the events log of the thrust arcs).
#include <string>
#include <string_view>
#include <vector>

#include "platform/runtime/Arrays.h"

// The values of one line, in order: each blank-separated token read from its start with a point as
// decimal separator (a token that does not start with a number gives 0).
std::vector<double> NumberListTokens(std::string_view line);
// The values of a list's lines: lines that are empty or begin with "%", "$" or ";" after trimming
// are left out; the values run on across lines.
std::vector<double> NumberListValues(const std::vector<std::string>& lines);
// The same on a list file's text, split into lines as Line Input splits them. Takes any bytes.
std::vector<double> ParseNumberListText(std::string_view text);
// The lines of a list file as Line Input reads them (ended by CR, LF or CR LF): the one way every
// reader of a list file (the run, the forms) sees its lines. A file that cannot be opened raises.
std::vector<std::string> ReadListFileLines(const std::string& path);
// The file a list name means: a name with a drive ("C:...") as it is, otherwise under DataDirectory.
std::string NumberListPath(const std::string& name);

// text: a file name (fromFile not 0) or the list itself (fromFile 0), trimmed first. Values are
// stored from index 1 of the caller's array; count receives their number. A file that cannot be
// opened, or more values than the array holds, raises to the caller and leaves count unchanged.
void ReadNumberListFile(const std::string& text, double& count, rt::DynArray<double>& values, double fromFile);
