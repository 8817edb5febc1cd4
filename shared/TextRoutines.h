#pragma once
// Texts and paths shared by the program and the drawing library: the normal form of names and
// keywords, a sign that is never 0, quotes, and the path routines. Paths are split at "/" as well as
// at "\", so the stored Windows-style folders and the Linux paths of this platform both work.
#include <optional>
#include <string>
#include <string_view>

#include "platform/runtime/Arrays.h"

// Upper case (accented letters included), then without leading and trailing blanks (character 32).
std::string TrimUcase(const std::string& text);
// TrimUcase(text) == upper, without building the upper-cased copy when the text is plain ASCII.
bool TrimUcaseIs(const std::string& text, std::string_view upper);
// +1 for x >= 0 (0 included), otherwise -1.
double SgnNonZero(double x);

// Without leading and trailing blanks and, when both ends are double quotes, without them.
// A lone double quote raises an invalid-call error.
std::string StripQuotes(const std::string& text);

// True for a path whose first two characters are each "\" or "/".
bool IsUncPath(const std::string& path);
// "\\server\share" of a network path; the whole path when nothing follows the share; nothing when
// the path is not a network path or has no backslash from its third character on.
std::optional<std::string> UncShareRoot(const std::string& path);
// The share root of a network path (empty when there is none), "/" for an absolute Linux path,
// otherwise the first two characters (the drive and colon of a drive path).
std::string PathRoot(const std::string& path);
// Unless the folder, trimmed, ends with "/" or "\", it becomes itself without trailing blanks
// followed by "/".
void AddBackslash(std::string& folder);

// True when the path names a file that can be opened for reading (quotes and a trailing separator
// are ignored; "\" and the case of the names are taken as the runtime's files take them); false for
// a folder.
bool FileExists(const std::string& path);
// True when the folder exists (a folder always lists at least its own entry).
bool DirExists(const std::string& folder);

// folder := the text up to and including the last separator (empty when there is none);
// fileName := the rest.
void SplitFilePath(const std::string& fullName, std::string& folder, std::string& fileName);
// folder := the text before the last separator; empty when there is none after the first character.
void PathDir(const std::string& path, std::string& folder);

// Splits rows copied from a spreadsheet into the cells of a dimensioned table: one row per line
// (CR LF, LF or CR; the line break after the last row ends it and makes no row), one cell per tab,
// filling from the table's lower bounds. Rows and cells beyond the table are dropped. rows := the
// rows filled, cols := the cells kept in the first row (what the callers read their columns from);
// cells not reached are left as they were.
void SplitPastedRows(const std::string& text, rt::DynArray2<std::string>& cells, double& rows, double& cols);

// Does nothing; kept for the callers that reference a value only to keep it alive.
template <typename T>
inline void NoOpVariant(const T&) {}
