#pragma once
// The spreadsheet link settings file BonLumav.ini, shared by the program and the drawing library:
// one line of four quoted values (program path, workbook, sheet, range) separated by commas.
// Inside a value the characters that would break the line are written as %22 ("), %0D, %0A and
// %25 (%), so that any text can be stored; other % sequences are read as they stand, so files
// written before the escaping read the same.
#include <array>
#include <string>

using LinkSettingsValues = std::array<std::string, 4>;

std::string EncodeLinkValue(const std::string& value);
std::string DecodeLinkValue(const std::string& stored);
// The file's line, without its line end.
std::string LinkSettingsLine(const LinkSettingsValues& values);
// Reads the quoted fields of a line in order into values; fields missing from the line keep the
// values given. Returns the number of fields read.
int ParseLinkSettingsLine(const std::string& line, LinkSettingsValues& values);
// The settings file of a folder: BonLumav.ini, or the file already there under that name in
// another case, so that the program and the library read and write the one file whatever the
// case of its name.
std::string LinkSettingsFileIn(const std::string& folder);
// Writes the file whole: the line goes into a file beside it that takes its place only once complete.
// Raises the runtime's error, naming the file, when it cannot be written; the old file is then left
// as it was.
void WriteLinkSettingsFile(const std::string& path, const LinkSettingsValues& values);
// Saves the values into the settings file of folder (the current directory, kept in folder, when it
// is empty). A failure leaves the old file as it was and is said through the alert routine, naming the
// file, once until a save succeeds again: one edit saves at every change and would say it each time.
// failureSaid is the caller's memory of that. Returns whether the file was written.
bool SaveLinkSettingsIn(std::string& folder, const LinkSettingsValues& values, bool& failureSaid);
