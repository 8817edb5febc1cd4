#pragma once
// Numbered files, as the original runtime kept them: a file is opened under a number (1 to 511) and
// every read or write names that number. Text goes to disk in Windows-1252 with CR LF line ends and
// comes back as UTF-8; random and binary files move raw bytes.
//
//   int f = rt::FreeFile();
//   rt::Open(path, rt::OpenMode::Random, f, 760);
//   rt::Put(f, 3, bytes);            // record 3 at byte (3 - 1) * 760
//   rt::Get(f, 3, bytes);
//   rt::Close(f);
//
//   rt::Open(path, rt::OpenMode::Output, f);
//   rt::Print(f, "Title", rt::NextZone, 1.5, " m");   // Print #f, "Title", 1.5; " m"
//
// Every failure raises rt::RuntimeError with the runtime's number: 5 invalid call, 52 bad file name
// or number, 53 file not found, 54 bad file mode, 55 file already open, 57 device I/O error, 58 file
// already exists, 59 bad record length, 61 disk full, 62 input past end of file, 63 bad record
// number, 67 too many files, 70 permission denied,
// 75 path/file access error (also a read-only file or folder opened or written for writing),
// 76 path not found.
//
// Paths may be written with "\" (the program builds them that way); it is read as "/", and a drive
// letter ("C:\") as the root. A name that does not exist as written is looked up without regard to
// case, as the original file system did.
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "platform/runtime/RuntimeError.h"

namespace rt {

// ---- Windows-1252 on disk, UTF-8 in memory -------------------------------------------------------

// UTF-8 to Windows-1252, one byte per character; a character the code page lacks becomes "?".
std::string ToCp1252(std::string_view utf8);
// Windows-1252 bytes to UTF-8. The five bytes the code page leaves undefined map to U+0081, U+008D,
// U+008F, U+0090 and U+009D, so that any byte string survives a round trip.
std::string FromCp1252(std::string_view bytes);

// The line separator of every text the program writes (carriage return and line feed).
inline constexpr const char* CrLf = "\r\n";

// ---- Opening and closing -------------------------------------------------------------------------

enum class OpenMode { Input, Output, Append, Binary, Random };

// Access clause of Open. Default for Random and Binary tries read-write, then read-only, as the
// original did; Output and Append always write, Input always reads. Sharing and lock clauses have
// no meaning here (every file is opened shared) and are not modelled.
enum class Access { Default, Read, Write, ReadWrite };

inline constexpr int MaxFileNumber = 511;

// Each deliverable (the program, the drawing library) has its own numbered files, as each of the
// original's two files had its own: number 1 of the library is not number 1 of the program. The
// table is told apart by the address of a variable every shared object holds its own (hidden) copy
// of; the routines below take it as a last argument that callers leave to its default.
using FileTableKey = const void*;
namespace detail {
[[gnu::visibility("hidden")]] inline char FileTableTag = 0;
}
[[gnu::visibility("hidden")]] inline constexpr FileTableKey ThisDeliverable = &detail::FileTableTag;

// The lowest number from 1 to 255 not in use (256 to 511 when range is 1); raises 67 when none is free.
int FreeFile(int range = 0, FileTableKey table = ThisDeliverable);

// Opens path under fileNumber. recordLength is the record length of a Random file (default 128);
// it is accepted and ignored for the sequential modes. Output replaces the file, Append and
// read-write Random or Binary create a missing file, Input and read-only opens raise 53 for a
// missing one. A number already in use raises 55, as does a text open (Input, Output, Append) of a
// file already open as text under another number when either of the two writes; Random and Binary
// opens share a file with anything.
void Open(const std::string& path, OpenMode mode, int fileNumber, int recordLength = 0,
          Access access = Access::Default, FileTableKey table = ThisDeliverable);
// Closing a number that is not open does nothing. A text file's close flushes what its stream still
// holds: a flush that fails there (a full disk), or an earlier one that no Print raised, raises here,
// and the file is closed all the same. A text file that a refused write left ending inside a line is
// cut back to its last line end as it is closed (by any close), so that it ends on a whole line.
void Close(int fileNumber, FileTableKey table = ThisDeliverable);
// Close without a number (also Reset): every file is closed, and a failed flush is not raised. A
// file whose loss must be said is closed with Close first.
void CloseAll(FileTableKey table = ThisDeliverable);
bool IsOpen(int fileNumber, FileTableKey table = ThisDeliverable);
OpenMode ModeOf(int fileNumber, FileTableKey table = ThisDeliverable);
// Module data of the numbered files: closes every file of every deliverable and forgets the Dir
// listings (tests).
void ResetFiles();

// ---- Print # ------------------------------------------------------------------------------------

// A comma between items: moves to the start of the next 14-character print zone, filling with
// blanks. It always moves forward, so an item that ends exactly on a zone boundary is followed by a
// whole zone of blanks and two items never run together.
struct NextZoneT {};
inline constexpr NextZoneT NextZone{};
// A trailing ";" : the line is left open for the next Print.
struct StayT {};
inline constexpr StayT Stay{};
// Tab(n): to column n (1-based), on the next line when the line is already past it.
struct Tab { int column; };
// Spc(n): n blanks.
struct Spc { int count; };

// One item of a Print list. Numbers take the runtime's print form: a blank (or the minus sign), the
// general form up to 15 significant digits with the user's decimal separator, and one blank after.
struct PrintItem {
    enum class Kind { Text, Number, Zone, TabTo, Spaces, Stay } kind;
    std::string text;     // Text: UTF-8; Number: already formatted
    int value = 0;        // TabTo column, Spaces count
};

PrintItem MakePrintItem(std::string_view text);
PrintItem MakePrintItem(const std::string& text);
PrintItem MakePrintItem(const char* text);
PrintItem MakePrintItem(double number);
PrintItem MakePrintItem(float number);
PrintItem MakePrintItem(long long number);
PrintItem MakePrintItem(bool value);   // "True" or "False"
PrintItem MakePrintItem(NextZoneT);
PrintItem MakePrintItem(StayT);
PrintItem MakePrintItem(Tab);
PrintItem MakePrintItem(Spc);
template <typename T>
    requires(std::is_integral_v<T> && !std::is_same_v<T, bool> && !std::is_same_v<T, char>)
PrintItem MakePrintItem(T number) {
    return MakePrintItem(static_cast<long long>(number));
}

// Print #fileNumber, items: the line ends with CR LF unless the last item is Stay or NextZone.
void PrintList(int fileNumber, const std::vector<PrintItem>& items, FileTableKey table = ThisDeliverable);
template <typename... Items>
void Print(int fileNumber, const Items&... items) {
    PrintList(fileNumber, std::vector<PrintItem>{MakePrintItem(items)...});
}
// The text Print # would write for the items, starting at column 1 (without the line end).
std::string PrintText(const std::vector<PrintItem>& items);
// Current 1-based output column of a sequential file (after the last Print).
int PrintColumn(int fileNumber, FileTableKey table = ThisDeliverable);

// ---- Write # and Input # --------------------------------------------------------------------------

// Write #: strings in double quotes, numbers in plain form with a point, items separated by commas,
// the line ended by CR LF. A string's own quote characters are written as they are (the format has no
// escape for them).
struct WriteItem {
    bool quoted;
    std::string text;
};
WriteItem MakeWriteItem(std::string_view text);
WriteItem MakeWriteItem(const std::string& text);
WriteItem MakeWriteItem(const char* text);
WriteItem MakeWriteItem(double number);
WriteItem MakeWriteItem(long long number);
WriteItem MakeWriteItem(bool value);   // #TRUE# or #FALSE#
template <typename T>
    requires(std::is_integral_v<T> && !std::is_same_v<T, bool> && !std::is_same_v<T, char>)
WriteItem MakeWriteItem(T number) {
    return MakeWriteItem(static_cast<long long>(number));
}
void WriteList(int fileNumber, const std::vector<WriteItem>& items, FileTableKey table = ThisDeliverable);
template <typename... Items>
void Write(int fileNumber, const Items&... items) {
    WriteList(fileNumber, std::vector<WriteItem>{MakeWriteItem(items)...});
}

// Input #: the next field of a sequential input file. A quoted field runs to its closing quote; an
// unquoted one to the next comma or line end, without its surrounding blanks. Raises 62 at the end.
std::string InputField(int fileNumber, FileTableKey table = ThisDeliverable);
void InputOne(int fileNumber, std::string& out, FileTableKey table = ThisDeliverable);
// A number field ends at a comma, a blank or the line end and is read by Val.
void InputOne(int fileNumber, double& out, FileTableKey table = ThisDeliverable);
void InputOne(int fileNumber, long& out, FileTableKey table = ThisDeliverable);
void InputOne(int fileNumber, int& out, FileTableKey table = ThisDeliverable);
template <typename... Targets>
void Input(int fileNumber, Targets&... targets) {
    (InputOne(fileNumber, targets), ...);
}

// Line Input #: the next line without its end (CR LF, LF or a lone CR). Raises 62 at the end.
std::string LineInput(int fileNumber, FileTableKey table = ThisDeliverable);
// Input(n, #f): the next n characters of a sequential input file, line ends included.
std::string InputChars(int fileNumber, long count, FileTableKey table = ThisDeliverable);

// ---- Get and Put ----------------------------------------------------------------------------------

// Random files: position is a record number from 1 (record n starts at byte (n - 1) x length); a
// buffer longer than the record length raises 59, a record number below 1 or beyond the Long range
// (2147483647) raises 63. A record read wholly or partly past the end comes back padded with zero
// bytes. A write past the end pads the file with zeros and always completes the record to its full
// length.
// Binary files: position is a byte number from 1.
void Get(int fileNumber, long long position, std::span<std::uint8_t> buffer, FileTableKey table = ThisDeliverable);
void Put(int fileNumber, long long position, std::span<const std::uint8_t> buffer, FileTableKey table = ThisDeliverable);
// Without a position: the record (or byte) after the last one read or written.
void Get(int fileNumber, std::span<std::uint8_t> buffer, FileTableKey table = ThisDeliverable);
void Put(int fileNumber, std::span<const std::uint8_t> buffer, FileTableKey table = ThisDeliverable);
// A whole record of a Random file as a new buffer of the record length.
std::vector<std::uint8_t> GetRecord(int fileNumber, long long record, FileTableKey table = ThisDeliverable);

// Test hook: a disk with only `bytes` bytes left. Put, Print #, Write # and WriteWholeFile may then grow
// files by that many bytes in all; the write that needs more writes what fits and fails with 61, as a
// full disk does. Text reaches the disk where it would on a real one, when its stream's buffer is
// flushed: by a Print that fills the buffer, by a routine that measures or copies the file (LOF, Seek,
// Loc, FileLen, FileCopy), and at Close; the Print or Close that made the flush raises its failure (the
// next Print or Close, after a routine that measured or copied the file).
// Rewriting bytes a file already has takes no room. A negative budget (and ResetFiles) gives the room
// back.
void LimitDiskRoomForTest(long long bytes);
// Test hook: the kernel's source of random bytes fails with `error` (ENOSYS, as on an old kernel; EPERM,
// as in a sandbox that blocks it). 0 (and ResetFiles) gives it back.
void FailRandomSourceForTest(int error);

int RecordLength(int fileNumber, FileTableKey table = ThisDeliverable);
// Complete records in a Random file: LOF \ record length; a trailing partial record is not counted.
long long RecordCount(int fileNumber, FileTableKey table = ThisDeliverable);

// ---- Positions ------------------------------------------------------------------------------------

long long LOF(int fileNumber, FileTableKey table = ThisDeliverable);   // length in bytes
// End of file: sequential input has no character left; Random and Binary: the last Get went past
// the end (or nothing was read yet and the file is empty).
bool Eof(int fileNumber, FileTableKey table = ThisDeliverable);
// Next position: record number for Random, byte number (from 1) otherwise.
long long Seek(int fileNumber, FileTableKey table = ThisDeliverable);
// Moves a Random, Binary or Input file; a text file open for writing raises 54.
void Seek(int fileNumber, long long position, FileTableKey table = ThisDeliverable);
// Last position: record number last read or written for Random; byte position / 128 for sequential
// files, as the original reported it; last byte position for Binary.
long long Loc(int fileNumber, FileTableKey table = ThisDeliverable);

// ---- The file system ------------------------------------------------------------------------------

// Attributes of Dir and GetAttr.
enum FileAttribute : int {
    vbNormal = 0,
    vbReadOnly = 1,
    vbHidden = 2,
    vbSystem = 4,
    vbVolume = 8,
    vbDirectory = 16,
    vbArchive = 32,
};

// A file of a folder as the program keeps folders (with or without a final "\" or "/"): an empty
// folder, none chosen yet, is the working folder, never the root of the file system.
std::string PathInFolder(const std::string& folder, const std::string& name);

// The path as the file system sees it: "\" read as "/", a drive ("C:\") read as the root, and each
// part that does not exist as written matched without regard to case against the entries of its folder.
std::string NativePath(const std::string& path);
// Windows wildcard match of one name: "*" any run, "?" one character, no regard to case; "*.*"
// matches every name, with or without a point.
bool MatchesPattern(std::string_view name, std::string_view pattern);

// Dir(pattern, attributes): the first entry of the folder matching the pattern, "" when none; Dir()
// the next one of the same listing ("" at its end; 5 when no listing was started). Normal files are
// always listed; folders (with "." and "..") only with vbDirectory; names beginning with a point only
// with vbHidden. Entries come in name order, without regard to case.
std::string Dir(const std::string& pattern, int attributes = vbNormal, FileTableKey table = ThisDeliverable);
std::string Dir(FileTableKey table = ThisDeliverable);

void Kill(const std::string& pattern);                 // files only; wildcards allowed; 53 when none
void FileCopy(const std::string& source, const std::string& destination);
void MkDir(const std::string& path);                   // 75 when it exists, 76 when its parent is missing
void RmDir(const std::string& path);                   // 75 when not empty, 76 when missing
void Name(const std::string& oldPath, const std::string& newPath);  // rename; 58 when the new one exists
// The whole new content of a file: written into a file beside it, under a name of its own created
// exclusively (never through a link), which takes the old one's place only once complete, so that a
// failure (a full disk, a read-only file) leaves the old file byte for byte and raises with the file's
// path. The bytes are written as they are (text callers convert with ToCp1252). The file stays what it
// was: a link is followed and the file it leads to replaced (created when missing), its mode, owner and
// group kept exactly; a writable file that a new one could not replace so (another user's, or of a
// group the user is not in), or in a folder that takes no new file or refuses the rename, is rewritten
// in place, where a failure leaves it cut.
void WriteWholeFile(const std::string& path, std::string_view bytes);
long long FileLen(const std::string& path);            // 53 when missing
double FileDateTime(const std::string& path);          // last write, as a date serial in local time
int GetAttr(const std::string& path);
bool FileExists(const std::string& path);              // a plain test with no error
std::string CurDir();
void ChDir(const std::string& path);

}  // namespace rt
