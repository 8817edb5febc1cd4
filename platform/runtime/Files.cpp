#include "platform/runtime/Files.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/random.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <map>
#include <memory>
#include <utility>

#include "platform/locale/Locale.h"
#include "platform/runtime/Dates.h"
#include "platform/runtime/Numbers.h"

namespace rt {

// ---- Windows-1252 --------------------------------------------------------------------------------

namespace {

// Code points of the bytes 0x80 to 0x9F; the rest of the code page is Latin-1.
constexpr char32_t kCp1252High[32] = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178};

void AppendUtf8(std::string& out, char32_t cp) {
    if (cp < 0x80) {
        out += static_cast<char>(cp);
    } else if (cp < 0x800) {
        out += static_cast<char>(0xC0 | (cp >> 6));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else if (cp < 0x10000) {
        out += static_cast<char>(0xE0 | (cp >> 12));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (cp >> 18));
        out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    }
}

// Decodes one UTF-8 character at s[i], advancing i; a malformed sequence gives U+FFFD and one byte.
char32_t NextCodePoint(std::string_view s, std::size_t& i) {
    unsigned char c = static_cast<unsigned char>(s[i]);
    int extra = 0;
    char32_t cp = 0;
    if (c < 0x80) { ++i; return c; }
    if ((c & 0xE0) == 0xC0) { extra = 1; cp = c & 0x1F; }
    else if ((c & 0xF0) == 0xE0) { extra = 2; cp = c & 0x0F; }
    else if ((c & 0xF8) == 0xF0) { extra = 3; cp = c & 0x07; }
    else { ++i; return 0xFFFD; }
    if (i + extra >= s.size()) { ++i; return 0xFFFD; }
    for (int k = 1; k <= extra; ++k) {
        unsigned char d = static_cast<unsigned char>(s[i + k]);
        if ((d & 0xC0) != 0x80) { ++i; return 0xFFFD; }
        cp = (cp << 6) | (d & 0x3F);
    }
    i += extra + 1;
    return cp;
}

}  // namespace

std::string ToCp1252(std::string_view utf8) {
    std::string out;
    out.reserve(utf8.size());
    std::size_t i = 0;
    while (i < utf8.size()) {
        char32_t cp = NextCodePoint(utf8, i);
        if (cp < 0x80 || (cp >= 0xA0 && cp <= 0xFF)) {
            out += static_cast<char>(cp);
            continue;
        }
        char byte = '?';
        for (int k = 0; k < 32; ++k)
            if (kCp1252High[k] == cp) { byte = static_cast<char>(0x80 + k); break; }
        out += byte;
    }
    return out;
}

std::string FromCp1252(std::string_view bytes) {
    std::string out;
    out.reserve(bytes.size() + bytes.size() / 4);
    for (char ch : bytes) {
        unsigned char c = static_cast<unsigned char>(ch);
        if (c < 0x80) out += ch;
        else if (c < 0xA0) AppendUtf8(out, kCp1252High[c - 0x80]);
        else AppendUtf8(out, c);
    }
    return out;
}

// ---- The file table -------------------------------------------------------------------------------

namespace {

struct OpenFile {
    OpenMode mode = OpenMode::Input;
    int fd = -1;
    std::FILE* fp = nullptr;     // sequential modes
    int recordLength = 128;
    bool canRead = false;
    bool canWrite = false;
    std::string path;
    dev_t dev = 0;
    ino_t ino = 0;
    int column = 1;               // Print # column, 1-based
    long long next = 1;           // Random: next record; Binary: next byte (1-based)
    bool pastEnd = false;         // Random/Binary: last Get came short
    int writeError = 0;           // text writers: errno of a flush that failed, until a Print or Close raises it
    // Text writers after a refused flush: bytes of the stream were lost, so the disk may end inside a
    // line and the next bytes may continue a line whose start is gone. Before anything more reaches
    // the disk, the disk is cut back to its last line end and the rest of the broken line is dropped;
    // a file closed before that is cut back at its close.
    bool linesBroken = false;
    bool diskEndsLine = true;     // the last byte on disk ends a line (or the file is empty)
    bool lostEndsLine = true;     // the last byte lost ended a line: the next bytes start one
    // What a text writer's cut may take back: the file's size as its last write or cut left it (-1
    // when unknown), and where its own bytes at that end start. A file of another size has been
    // written by someone else since, and the bytes before `ownFrom` are not this writer's.
    long long diskEnd = -1;
    long long ownFrom = 0;

    ~OpenFile() {
        if (fp) std::fclose(fp);
        else if (fd >= 0) ::close(fd);
    }
};

// The numbered files and the Dir listing of one deliverable.
struct FileTable {
    std::map<int, std::unique_ptr<OpenFile>> files;
    std::vector<std::string> dirListing;
    std::size_t dirNext = 0;
    bool dirStarted = false;
};

// Module data of the numbered files (restored by ResetFiles): the table of each deliverable, and the
// one of the routine running.
std::map<FileTableKey, FileTable> gTables;
FileTable* gTable = nullptr;
// Room left on the test's full disk; negative when no limit is set.
long long gDiskRoom = -1;
// The errno with which the test makes the random source fail; 0 when it works.
int gRandomFailure = 0;
// New files named without random bytes, so that each try gets a name of its own.
std::uint64_t gNameCounter = 0;

FileTable& Use(FileTableKey key) {
    gTable = &gTables[key];
    return *gTable;
}

// Every open file of every deliverable.
template <typename Visit>
void ForEachOpenFile(Visit visit) {
    for (auto& [key, table] : gTables)
        for (auto& [number, file] : table.files) visit(number, *file);
}

std::string Describe(const char* what, const std::string& path) {
    return path.empty() ? std::string(what) : std::string(what) + " (" + path + ")";
}

[[noreturn]] void RaiseErrno(int err, const std::string& path) {
    switch (err) {
        case ENOENT: Raise(ErrFileNotFound, Describe("File not found", path));
        case ENOTDIR: Raise(ErrPathNotFound, Describe("Path not found", path));
        case EACCES:
        case EPERM:
        case EROFS:
        case EISDIR: Raise(ErrPathFileAccess, Describe("Path/File access error", path));
        case EBUSY:
        case ETXTBSY: Raise(ErrPermissionDenied, Describe("Permission denied", path));
        case EEXIST: Raise(ErrFileAlreadyExists, Describe("File already exists", path));
        case ENAMETOOLONG:
        case EINVAL: Raise(ErrBadFileNameOrNumber, Describe("Bad file name or number", path));
        case EMFILE:
        case ENFILE: Raise(ErrTooManyFiles, "Too many files");
        case ENOSPC: Raise(ErrDiskFull, Describe("Disk full", path));
        default: Raise(ErrDeviceIO, Describe("Device I/O error", path));
    }
}

std::string ParentOf(const std::string& native) {
    auto slash = native.find_last_of('/');
    if (slash == std::string::npos) return ".";
    if (slash == 0) return "/";
    return native.substr(0, slash);
}

bool IsDirectory(const std::string& native) {
    struct stat st {};
    return ::stat(native.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

// A missing file in an existing folder is "file not found"; a missing folder is "path not found".
[[noreturn]] void RaiseMissing(const std::string& native) {
    if (!IsDirectory(ParentOf(native))) Raise(ErrPathNotFound, Describe("Path not found", native));
    Raise(ErrFileNotFound, Describe("File not found", native));
}

void CheckNumber(int fileNumber) {
    if (fileNumber < 1 || fileNumber > MaxFileNumber)
        Raise(ErrBadFileNameOrNumber, "Bad file name or number");
}

OpenFile& FileOf(int fileNumber) {
    CheckNumber(fileNumber);
    auto it = gTable->files.find(fileNumber);
    if (it == gTable->files.end()) Raise(ErrBadFileNameOrNumber, "Bad file name or number");
    return *it->second;
}

[[noreturn]] void RaiseBadMode() { Raise(ErrBadFileMode, "Bad file mode"); }

bool IsSequential(OpenMode m) {
    return m == OpenMode::Input || m == OpenMode::Output || m == OpenMode::Append;
}

OpenFile& TextOutput(int fileNumber) {
    OpenFile& f = FileOf(fileNumber);
    if (f.mode != OpenMode::Output && f.mode != OpenMode::Append) RaiseBadMode();
    return f;
}

OpenFile& TextInput(int fileNumber) {
    OpenFile& f = FileOf(fileNumber);
    if (f.mode != OpenMode::Input) RaiseBadMode();
    return f;
}

// Writes the bytes at the descriptor's position, on the test's full disk only what fits. Returns 0 or
// the error; `done` counts the bytes written.
int WriteWithinRoom(int fd, const char* data, std::size_t size, std::size_t& done) {
    done = 0;
    while (done < size) {
        std::size_t chunk = size - done;
        if (gDiskRoom >= 0) {
            if (gDiskRoom == 0) return ENOSPC;
            chunk = std::min<std::size_t>(chunk, static_cast<std::size_t>(gDiskRoom));
        }
        ssize_t n = ::write(fd, data + done, chunk);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) return errno;
        if (n == 0) return EIO;  // a device that takes nothing and says nothing would be asked forever
        done += static_cast<std::size_t>(n);
        if (gDiskRoom >= 0) gDiskRoom -= n;
    }
    return 0;
}

// Where the last whole line of a file of `size` bytes ends: 0 when it holds none, -1 when unread.
long long LastLineEnd(int fd, long long size) {
    constexpr long long kBlock = 4096;
    char block[kBlock];
    for (long long end = size; end > 0;) {
        const long long start = std::max(end - kBlock, 0LL);
        const ssize_t n = ::pread(fd, block, static_cast<std::size_t>(end - start), start);
        if (n != end - start) return -1;
        for (long long i = n; i > 0; --i)
            if (block[i - 1] == '\n') return start + i;
        end = start;
    }
    return 0;
}

// Cuts a text file of `size` bytes back to the end of its last whole line, never below `floor`;
// taking bytes back needs no room. A file of another size is left as it is. A writer's descriptor
// is write-only: the file is read through a descriptor of its own. Returns the new size, or -1.
long long CutToLastLineEnd(int fd, long long floor, long long size) {
    struct stat st {};
    if (::fstat(fd, &st) != 0 || st.st_size != size) return -1;
    const int reader = ::open(("/proc/self/fd/" + std::to_string(fd)).c_str(), O_RDONLY | O_CLOEXEC);
    if (reader < 0) return -1;
    long long whole = LastLineEnd(reader, st.st_size);
    ::close(reader);
    if (whole < 0) return -1;
    whole = std::max(whole, std::min<long long>(floor, st.st_size));
    if (::ftruncate(fd, whole) != 0) return -1;
    if (gDiskRoom >= 0) gDiskRoom += st.st_size - whole;
    return ::lseek(fd, whole, SEEK_SET) >= 0 ? whole : -1;
}

// Takes back the piece of a line a text writer left at the file's end, and only its own bytes: a
// file another writer has written to since is left alone (what was lost is said already), and so
// is a file whose size this writer does not know.
bool CutOwnBrokenLine(OpenFile& f) {
    if (f.diskEnd < 0) return false;
    const long long whole = CutToLastLineEnd(f.fd, f.ownFrom, f.diskEnd);
    if (whole < 0) return false;
    f.diskEnd = whole;
    return true;
}

// A text writer's bytes reached the disk: `done` bytes ending at its descriptor's offset. Bytes
// that do not start where this writer left the file's end follow someone else's.
void NoteWritten(OpenFile& f, std::size_t done) {
    const off_t end = ::lseek(f.fd, 0, SEEK_CUR);
    if (end < 0) {
        f.diskEnd = -1;
        return;
    }
    const long long start = static_cast<long long>(end) - static_cast<long long>(done);
    if (start != f.diskEnd) f.ownFrom = start;
    f.diskEnd = end;
}

// The first bytes handed to the disk after a loss: those that finish the broken line are dropped
// (`skipped`), and the disk loses the piece of a line it ends with, so that the rows after start a
// line of their own. False while the bytes hold no line end yet: they all belong to the broken line.
// A piece that cannot be taken back, or that another writer has written after, is given up: the bytes
// go on after it (glued to it, but the loss was said), and no later piece of an ordinary line is
// taken back in its place.
bool MendBrokenLine(OpenFile& f, const char* data, std::size_t size, std::size_t& skipped) {
    skipped = 0;
    if (!f.lostEndsLine) {
        const void* end = std::memchr(data, '\n', size);
        if (!end) return false;
        skipped = static_cast<std::size_t>(static_cast<const char*>(end) - data) + 1;
        f.lostEndsLine = true;
        if (skipped == size) return false;
    }
    if (!f.diskEndsLine && CutOwnBrokenLine(f)) f.diskEndsLine = true;
    f.linesBroken = false;
    return true;
}

// The disk end of a text file open for writing: stdio hands its buffer here when the buffer is full,
// at a flush and at the close, as it would hand it to write(2). A text write only ever lengthens its
// file: on the test's full disk, what fits is written and the rest fails as a full disk does. A
// failure is kept for the Print or Close that raises it, whichever stdio call met it.
ssize_t WriteToDisk(void* cookie, const char* data, std::size_t size) {
    OpenFile& f = *static_cast<OpenFile*>(cookie);
    std::size_t skipped = 0;
    if (f.linesBroken && !MendBrokenLine(f, data, size, skipped)) return static_cast<ssize_t>(size);
    std::size_t done = 0;
    const int err = WriteWithinRoom(f.fd, data + skipped, size - skipped, done);
    if (done > 0) {
        f.diskEndsLine = data[skipped + done - 1] == '\n';
        NoteWritten(f, done);
    }
    if (err) {
        if (f.writeError == 0) f.writeError = err;
        f.linesBroken = true;
        f.lostEndsLine = data[size - 1] == '\n';
        errno = err;
        return static_cast<ssize_t>(skipped + done);
    }
    return static_cast<ssize_t>(size);
}

int SeekOnDisk(void* cookie, off64_t* offset, int whence) {
    off64_t at = ::lseek64(static_cast<OpenFile*>(cookie)->fd, *offset, whence);
    if (at < 0) return -1;
    *offset = at;
    return 0;
}

// The close comes after the stream's last flush. A file whose disk still ends inside a line that a
// refused write broke loses that piece of a line (taking bytes back needs no room), so that the
// file ends on a whole row and the next row, appended in this run or the next, starts a line; a
// file another writer has added to since keeps its bytes.
int CloseOnDisk(void* cookie) {
    OpenFile& f = *static_cast<OpenFile*>(cookie);
    if (f.linesBroken && !f.diskEndsLine) CutOwnBrokenLine(f);
    return ::close(f.fd);
}

// A stream over the text writer's descriptor that writes through WriteToDisk.
std::FILE* TextWriterStream(OpenFile& f) {
    return ::fopencookie(&f, f.mode == OpenMode::Append ? "ab" : "wb",
                         cookie_io_functions_t{nullptr, WriteToDisk, SeekOnDisk, CloseOnDisk});
}

// Raises the failure of a flush that has not been raised yet.
void RaiseWriteError(OpenFile& f) {
    if (const int err = std::exchange(f.writeError, 0)) RaiseErrno(err, f.path);
}

void WriteRaw(OpenFile& f, const std::string& bytes) {
    if (bytes.empty()) return;
    const bool shortWrite = std::fwrite(bytes.data(), 1, bytes.size(), f.fp) != bytes.size();
    // A refused flush in the middle of the bytes drops the rest of them too.
    if (shortWrite && f.linesBroken) f.lostEndsLine = bytes.back() == '\n';
    RaiseWriteError(f);
    if (shortWrite) RaiseErrno(errno, f.path);
}

// The file as it stands on disk, with what the stream still holds flushed.
struct stat StatOf(OpenFile& f) {
    if (f.fp) std::fflush(f.fp);
    struct stat st {};
    if (::fstat(f.fd, &st) != 0) RaiseErrno(errno, f.path);
    return st;
}

bool OpenAnywhere(const struct stat& st) {
    bool found = false;
    ForEachOpenFile([&](int, OpenFile& file) {
        if (file.dev == st.st_dev && file.ino == st.st_ino) found = true;
    });
    return found;
}

// A text file open for writing under one number cannot be opened as text under another (the lines of
// two streams would interleave), nor opened for writing while it is read as text. Random and Binary
// files are shared freely.
bool SequentialConflict(const struct stat& st, OpenMode mode) {
    if (!IsSequential(mode)) return false;
    bool writer = mode != OpenMode::Input;
    bool conflict = false;
    ForEachOpenFile([&](int, OpenFile& file) {
        if (file.dev != st.st_dev || file.ino != st.st_ino || !IsSequential(file.mode)) return;
        if (writer || file.mode != OpenMode::Input) conflict = true;
    });
    return conflict;
}

bool IsOpenAnywhere(const std::string& native) {
    struct stat st {};
    if (::stat(native.c_str(), &st) != 0) return false;
    return OpenAnywhere(st);
}

std::u32string FoldForMatch(std::string_view s) {
    std::u32string out;
    std::size_t i = 0;
    while (i < s.size()) {
        char32_t cp = NextCodePoint(s, i);
        if (cp >= 'A' && cp <= 'Z') cp += 32;
        else if (cp >= 0xC0 && cp <= 0xDE && cp != 0xD7) cp += 32;
        out += cp;
    }
    return out;
}

bool Glob(const std::u32string& name, std::size_t n, const std::u32string& pat, std::size_t p) {
    while (p < pat.size()) {
        if (pat[p] == U'*') {
            while (p < pat.size() && pat[p] == U'*') ++p;
            if (p == pat.size()) return true;
            for (std::size_t k = n; k <= name.size(); ++k)
                if (Glob(name, k, pat, p)) return true;
            return false;
        }
        if (n >= name.size()) return false;
        if (pat[p] != U'?' && pat[p] != name[n]) return false;
        ++p;
        ++n;
    }
    return n == name.size();
}

bool HasWildcard(std::string_view s) { return s.find_first_of("*?") != std::string_view::npos; }

std::vector<std::string> ListFolder(const std::string& native) {
    std::vector<std::string> names;
    DIR* d = ::opendir(native.empty() ? "." : native.c_str());
    if (!d) return names;
    while (dirent* e = ::readdir(d)) names.emplace_back(e->d_name);
    ::closedir(d);
    return names;
}

bool LessNoCase(const std::string& a, const std::string& b) {
    auto fa = FoldForMatch(a), fb = FoldForMatch(b);
    if (fa != fb) return fa < fb;
    return a < b;
}

// Splits a program path into its folder (native, "" for the current one) and last part.
void SplitPattern(const std::string& pattern, std::string& folder, std::string& last) {
    std::string p = pattern;
    std::replace(p.begin(), p.end(), '\\', '/');
    auto slash = p.find_last_of('/');
    if (slash == std::string::npos) {
        folder.clear();
        last = p;
    } else {
        folder = NativePath(slash == 0 ? "/" : p.substr(0, slash));
        last = p.substr(slash + 1);
    }
}

std::string JoinPath(const std::string& folder, const std::string& name) {
    if (folder.empty()) return name;
    if (folder.back() == '/') return folder + name;
    return folder + "/" + name;
}

// Date serial of a local time.
double SerialOfTime(std::time_t t) {
    std::tm tm {};
    localtime_r(&t, &tm);
    return DateSerial(tm.tm_year + 1900, tm.tm_mon + 1, tm.tm_mday) + TimeSerial(tm.tm_hour, tm.tm_min, tm.tm_sec);
}

}  // namespace

// ---- Paths ---------------------------------------------------------------------------------------

std::string PathInFolder(const std::string& folder, const std::string& name) {
    if (folder.empty()) return name;
    if (folder.back() == '/' || folder.back() == '\\') return folder + name;
    return folder + "/" + name;
}

std::string NativePath(const std::string& path) {
    std::string p = path;
    std::replace(p.begin(), p.end(), '\\', '/');
    // A drive ("C:\") has no meaning here: its root is the root of the file system.
    if (p.size() >= 2 && std::isalpha(static_cast<unsigned char>(p[0])) && p[1] == ':' &&
        (p.size() == 2 || p[2] == '/'))
        p = p.size() <= 3 ? "/" : p.substr(2);
    if (p.empty()) return p;
    struct stat st {};
    if (::lstat(p.c_str(), &st) == 0) return p;

    // Walk the parts, matching a missing one against its folder without regard to case.
    std::string out;
    std::size_t i = 0;
    if (p[0] == '/') {
        out = "/";
        while (i < p.size() && p[i] == '/') ++i;
    }
    bool lost = false;  // once a part is missing, the rest stays as written
    while (i < p.size()) {
        std::size_t j = p.find('/', i);
        std::string part = p.substr(i, j == std::string::npos ? std::string::npos : j - i);
        std::string folder = out.empty() ? "." : out;
        std::string candidate = out.empty() ? part : JoinPath(out, part);
        if (!lost && !part.empty() && part != "." && part != ".." &&
            ::lstat(candidate.c_str(), &st) != 0) {
            auto names = ListFolder(folder);
            std::sort(names.begin(), names.end(), LessNoCase);
            auto want = FoldForMatch(part);
            auto hit = std::find_if(names.begin(), names.end(),
                                    [&](const std::string& n) { return FoldForMatch(n) == want; });
            if (hit != names.end()) candidate = out.empty() ? *hit : JoinPath(out, *hit);
            else lost = true;
        }
        out = candidate;
        if (j == std::string::npos) break;
        out += '/';
        i = j + 1;
        while (i < p.size() && p[i] == '/') ++i;
    }
    return out;
}

bool MatchesPattern(std::string_view name, std::string_view pattern) {
    auto n = FoldForMatch(name);
    auto p = FoldForMatch(pattern);
    if (Glob(n, 0, p, 0)) return true;
    // "x.*" also takes a name without any point, as the original listing did.
    if (p.size() >= 2 && p.substr(p.size() - 2) == U".*") {
        auto stem = p.substr(0, p.size() - 2);
        if (n.find(U'.') == std::u32string::npos && Glob(n, 0, stem, 0)) return true;
    }
    return false;
}

// ---- Opening and closing -------------------------------------------------------------------------

int FreeFile(int range, FileTableKey table) {
    Use(table);
    int lo = range == 1 ? 256 : 1;
    int hi = range == 1 ? 511 : 255;
    for (int n = lo; n <= hi; ++n)
        if (!gTable->files.count(n)) return n;
    Raise(ErrTooManyFiles, "Too many files");
}

void Open(const std::string& path, OpenMode mode, int fileNumber, int recordLength, Access access,
          FileTableKey table) {
    FileTable& files = Use(table);
    CheckNumber(fileNumber);
    if (files.files.count(fileNumber)) Raise(ErrFileAlreadyOpen, "File already open");
    if (path.empty()) Raise(ErrBadFileNameOrNumber, "Bad file name or number");
    if (mode == OpenMode::Random && (recordLength < 0 || recordLength > 32767 * 2 + 1))
        Raise(ErrBadRecordLength, "Bad record length");
    if (recordLength < 0) Raise(ErrBadRecordLength, "Bad record length");
    if (IsSequential(mode) && access != Access::Default) {
        bool ok = (mode == OpenMode::Input) ? access == Access::Read : access == Access::Write;
        if (!ok) Raise(ErrPathFileAccess, Describe("Path/File access error", path));
    }

    std::string native = NativePath(path);
    struct stat before {};
    bool exists = ::stat(native.c_str(), &before) == 0;
    if (exists && S_ISDIR(before.st_mode)) Raise(ErrPathFileAccess, Describe("Path/File access error", native));
    if (exists && SequentialConflict(before, mode)) Raise(ErrFileAlreadyOpen, "File already open");

    auto f = std::make_unique<OpenFile>();
    f->mode = mode;
    f->path = native;
    f->recordLength = (mode == OpenMode::Random) ? (recordLength > 0 ? recordLength : 128) : 1;

    auto tryOpen = [&](int flags) { return ::open(native.c_str(), flags | O_CLOEXEC, 0666); };
    int fd = -1;
    switch (mode) {
        case OpenMode::Input:
            if (!exists) RaiseMissing(native);
            fd = tryOpen(O_RDONLY);
            f->canRead = true;
            break;
        case OpenMode::Output:
            fd = tryOpen(O_WRONLY | O_CREAT | O_TRUNC);
            f->canWrite = true;
            break;
        case OpenMode::Append:
            fd = tryOpen(O_WRONLY | O_CREAT | O_APPEND);
            f->canWrite = true;
            break;
        case OpenMode::Binary:
        case OpenMode::Random:
            if (access == Access::Read) {
                if (!exists) RaiseMissing(native);
                fd = tryOpen(O_RDONLY);
                f->canRead = true;
            } else if (access == Access::Write) {
                fd = tryOpen(O_WRONLY | O_CREAT);
                f->canWrite = true;
            } else {
                fd = tryOpen(O_RDWR | O_CREAT);
                f->canRead = f->canWrite = true;
                if (fd < 0 && access == Access::Default && exists &&
                    (errno == EACCES || errno == EPERM || errno == EROFS)) {
                    // A read-only file still opens; writing to it then fails.
                    fd = tryOpen(O_RDONLY);
                    f->canWrite = false;
                }
            }
            break;
    }
    if (fd < 0) {
        int err = errno;
        if (err == ENOENT) RaiseMissing(native);
        RaiseErrno(err, native);
    }
    f->fd = fd;
    if (IsSequential(mode)) {
        f->fp = mode == OpenMode::Input ? ::fdopen(fd, "rb") : TextWriterStream(*f);
        if (!f->fp) {
            int err = errno;
            ::close(fd);
            f->fd = -1;
            RaiseErrno(err, native);
        }
    }
    struct stat st {};
    if (::fstat(fd, &st) == 0) {
        f->dev = st.st_dev;
        f->ino = st.st_ino;
        // A text writer's own bytes start at the end of what the file held.
        f->diskEnd = f->ownFrom = st.st_size;
    }
    files.files[fileNumber] = std::move(f);
}

void Close(int fileNumber, FileTableKey table) {
    FileTable& files = Use(table);
    CheckNumber(fileNumber);
    auto it = files.files.find(fileNumber);
    if (it == files.files.end()) return;
    std::unique_ptr<OpenFile> f = std::move(it->second);
    files.files.erase(it);
    if (f->fp) {
        // The close flushes what the stream still holds: a failure of that flush, or of an earlier
        // one not raised yet, is the close's own.
        const int closeError = std::fclose(std::exchange(f->fp, nullptr)) != 0 ? errno : 0;
        f->fd = -1;
        RaiseWriteError(*f);
        if (closeError != 0) RaiseErrno(closeError, f->path);
    }
}

void CloseAll(FileTableKey table) {
    FileTable& files = Use(table);
    while (!files.files.empty()) {
        int n = files.files.begin()->first;
        try {
            Close(n, table);
        } catch (const RuntimeError&) {
            // Every file is closed even when one of them fails to flush; that failure is not said
            // here, so a file whose loss must be said is closed on its own first.
        }
    }
}

bool IsOpen(int fileNumber, FileTableKey table) { return Use(table).files.count(fileNumber) != 0; }

OpenMode ModeOf(int fileNumber, FileTableKey table) {
    Use(table);
    return FileOf(fileNumber).mode;
}

void ResetFiles() {
    std::vector<FileTableKey> keys;
    for (auto& [key, table] : gTables) keys.push_back(key);
    for (FileTableKey key : keys) CloseAll(key);
    gTables.clear();
    gTable = nullptr;
    gDiskRoom = -1;
    gRandomFailure = 0;
    gNameCounter = 0;
}

// ---- Print # ------------------------------------------------------------------------------------

PrintItem MakePrintItem(std::string_view text) { return {PrintItem::Kind::Text, std::string(text)}; }
PrintItem MakePrintItem(const std::string& text) { return {PrintItem::Kind::Text, text}; }
PrintItem MakePrintItem(const char* text) { return {PrintItem::Kind::Text, text ? text : ""}; }
PrintItem MakePrintItem(double number) { return {PrintItem::Kind::Number, PrintForm(number)}; }
PrintItem MakePrintItem(float number) {
    // A Single shows its own 7 digits, not the binary tail of its widening.
    std::string s = Str(number);
    if (s.size() > 1 && s[1] == '.') s.insert(1, "0");
    std::size_t point = s.find('.');
    if (point != std::string::npos) s.replace(point, 1, DecimalSeparator());
    return {PrintItem::Kind::Number, s + " "};
}
PrintItem MakePrintItem(long long number) { return {PrintItem::Kind::Number, Str(number) + " "}; }
PrintItem MakePrintItem(bool value) { return {PrintItem::Kind::Text, value ? "True" : "False"}; }
PrintItem MakePrintItem(NextZoneT) { return {PrintItem::Kind::Zone, {}}; }
PrintItem MakePrintItem(StayT) { return {PrintItem::Kind::Stay, {}}; }
PrintItem MakePrintItem(Tab t) { return {PrintItem::Kind::TabTo, {}, t.column}; }
PrintItem MakePrintItem(Spc s) { return {PrintItem::Kind::Spaces, {}, s.count}; }

namespace {

constexpr int kZoneWidth = 14;

// Lays the items out from `column`, returning the Windows-1252 bytes and leaving `column` where the
// next item would go. `lineEnd` tells whether the list closes its line.
std::string LayOut(const std::vector<PrintItem>& items, int& column, bool& lineEnd) {
    std::string out;
    lineEnd = true;
    for (std::size_t k = 0; k < items.size(); ++k) {
        const PrintItem& it = items[k];
        bool last = k + 1 == items.size();
        switch (it.kind) {
            case PrintItem::Kind::Text:
            case PrintItem::Kind::Number: {
                std::string bytes = ToCp1252(it.text);
                for (char c : bytes) {
                    out += c;
                    if (c == '\n') column = 1;
                    else if (c != '\r') ++column;
                }
                break;
            }
            case PrintItem::Kind::Zone: {
                int target = ((column - 1) / kZoneWidth + 1) * kZoneWidth + 1;
                out.append(static_cast<std::size_t>(target - column), ' ');
                column = target;
                if (last) lineEnd = false;
                break;
            }
            case PrintItem::Kind::TabTo: {
                int target = std::max(1, it.value);
                if (column > target) {
                    out += "\r\n";
                    column = 1;
                }
                out.append(static_cast<std::size_t>(target - column), ' ');
                column = target;
                if (last) lineEnd = false;
                break;
            }
            case PrintItem::Kind::Spaces: {
                int n = std::max(0, it.value);
                out.append(static_cast<std::size_t>(n), ' ');
                column += n;
                if (last) lineEnd = false;
                break;
            }
            case PrintItem::Kind::Stay:
                if (last) lineEnd = false;
                break;
        }
    }
    if (lineEnd) {
        out += "\r\n";
        column = 1;
    }
    return out;
}

}  // namespace

void PrintList(int fileNumber, const std::vector<PrintItem>& items, FileTableKey table) {
    Use(table);
    OpenFile& f = TextOutput(fileNumber);
    int column = f.column;
    bool lineEnd = true;
    std::string bytes = LayOut(items, column, lineEnd);
    WriteRaw(f, bytes);
    f.column = column;
}

std::string PrintText(const std::vector<PrintItem>& items) {
    int column = 1;
    bool lineEnd = true;
    std::string bytes = LayOut(items, column, lineEnd);
    if (lineEnd) bytes.resize(bytes.size() - 2);
    return FromCp1252(bytes);
}

int PrintColumn(int fileNumber, FileTableKey table) {
    Use(table);
    return TextOutput(fileNumber).column;
}

// ---- Write # and Input # --------------------------------------------------------------------------

WriteItem MakeWriteItem(std::string_view text) { return {true, std::string(text)}; }
WriteItem MakeWriteItem(const std::string& text) { return {true, text}; }
WriteItem MakeWriteItem(const char* text) { return {true, text ? text : ""}; }
WriteItem MakeWriteItem(double number) { return {false, NumberText(number)}; }
WriteItem MakeWriteItem(long long number) { return {false, std::to_string(number)}; }
WriteItem MakeWriteItem(bool value) { return {false, value ? "#TRUE#" : "#FALSE#"}; }

void WriteList(int fileNumber, const std::vector<WriteItem>& items, FileTableKey table) {
    Use(table);
    OpenFile& f = TextOutput(fileNumber);
    std::string line;
    for (std::size_t k = 0; k < items.size(); ++k) {
        if (k) line += ',';
        if (items[k].quoted) line += '"' + items[k].text + '"';
        else line += items[k].text;
    }
    WriteRaw(f, ToCp1252(line) + "\r\n");
    f.column = 1;
}

namespace {

int PeekByte(OpenFile& f) {
    int c = std::getc(f.fp);
    if (c != EOF) std::ungetc(c, f.fp);
    return c;
}

[[noreturn]] void RaisePastEnd() { Raise(ErrInputPastEnd, "Input past end of file"); }

// Consumes a line end (CR LF, LF or CR) if one is next.
void SkipLineEnd(OpenFile& f) {
    int c = PeekByte(f);
    if (c == '\r') {
        std::getc(f.fp);
        if (PeekByte(f) == '\n') std::getc(f.fp);
    } else if (c == '\n') {
        std::getc(f.fp);
    }
}

}  // namespace

std::string LineInput(int fileNumber, FileTableKey table) {
    Use(table);
    OpenFile& f = TextInput(fileNumber);
    if (PeekByte(f) == EOF) RaisePastEnd();
    std::string bytes;
    for (;;) {
        int c = std::getc(f.fp);
        if (c == EOF || c == '\n') break;
        if (c == '\r') {
            if (PeekByte(f) == '\n') std::getc(f.fp);
            break;
        }
        bytes += static_cast<char>(c);
    }
    return FromCp1252(bytes);
}

std::string InputField(int fileNumber, FileTableKey table) {
    Use(table);
    OpenFile& f = TextInput(fileNumber);
    // Leading blanks and empty lines before a field do not count.
    int c;
    while ((c = PeekByte(f)) == ' ' || c == '\t' || c == '\r' || c == '\n') std::getc(f.fp);
    if (c == EOF) RaisePastEnd();
    std::string bytes;
    if (c == '"') {
        std::getc(f.fp);
        while ((c = std::getc(f.fp)) != EOF && c != '"') bytes += static_cast<char>(c);
        // What follows the closing quote up to the separator is dropped.
        while ((c = PeekByte(f)) != EOF && c != ',' && c != '\r' && c != '\n') std::getc(f.fp);
    } else {
        while ((c = PeekByte(f)) != EOF && c != ',' && c != '\r' && c != '\n') {
            bytes += static_cast<char>(c);
            std::getc(f.fp);
        }
        while (!bytes.empty() && (bytes.back() == ' ' || bytes.back() == '\t')) bytes.pop_back();
    }
    if (PeekByte(f) == ',') std::getc(f.fp);
    else SkipLineEnd(f);
    return FromCp1252(bytes);
}

namespace {

// A number field of Input #: as a text field, except that a blank also ends an unquoted number.
std::string NumberField(int fileNumber, FileTableKey table) {
    Use(table);
    OpenFile& f = TextInput(fileNumber);
    int c;
    while ((c = PeekByte(f)) == ' ' || c == '\t' || c == '\r' || c == '\n') std::getc(f.fp);
    if (c == EOF) RaisePastEnd();
    if (c == '"') return InputField(fileNumber, table);
    std::string bytes;
    while ((c = PeekByte(f)) != EOF && c != ',' && c != ' ' && c != '\t' && c != '\r' && c != '\n') {
        bytes += static_cast<char>(c);
        std::getc(f.fp);
    }
    while ((c = PeekByte(f)) == ' ' || c == '\t') std::getc(f.fp);
    if (c == ',') std::getc(f.fp);
    else SkipLineEnd(f);
    return bytes;
}

}  // namespace

void InputOne(int fileNumber, std::string& out, FileTableKey table) { out = InputField(fileNumber, table); }

void InputOne(int fileNumber, double& out, FileTableKey table) { out = Val(NumberField(fileNumber, table)); }

void InputOne(int fileNumber, long& out, FileTableKey table) {
    double v = Val(NumberField(fileNumber, table));
    if (!(v >= -2147483648.5 && v < 2147483647.5)) Raise(ErrOverflow, "Overflow");
    out = static_cast<long>(std::nearbyint(v));
}

void InputOne(int fileNumber, int& out, FileTableKey table) {
    long v = 0;
    InputOne(fileNumber, v, table);
    out = static_cast<int>(v);
}

std::string InputChars(int fileNumber, long count, FileTableKey table) {
    Use(table);
    OpenFile& f = TextInput(fileNumber);
    if (count < 0) Raise(ErrInvalidCall, "Invalid procedure call or argument");
    std::string bytes;
    bytes.reserve(static_cast<std::size_t>(std::min<long>(count, 1 << 16)));
    for (long k = 0; k < count; ++k) {
        int c = std::getc(f.fp);
        if (c == EOF) RaisePastEnd();
        bytes += static_cast<char>(c);
    }
    return FromCp1252(bytes);
}

// ---- Get and Put ----------------------------------------------------------------------------------

namespace {

OpenFile& RecordFile(int fileNumber) {
    OpenFile& f = FileOf(fileNumber);
    if (IsSequential(f.mode)) RaiseBadMode();
    return f;
}

long long OffsetOf(OpenFile& f, long long position, std::size_t size) {
    // Positions are Longs, as the original counted them.
    if (position < 1 || position > 2147483647LL) Raise(ErrBadRecordNumber, "Bad record number");
    if (f.mode == OpenMode::Random) {
        if (size > static_cast<std::size_t>(f.recordLength)) Raise(ErrBadRecordLength, "Bad record length");
        return (position - 1) * static_cast<long long>(f.recordLength);
    }
    return position - 1;
}

void Advance(OpenFile& f, long long position, std::size_t size) {
    f.next = (f.mode == OpenMode::Random) ? position + 1 : position + static_cast<long long>(size);
}

}  // namespace

void Get(int fileNumber, long long position, std::span<std::uint8_t> buffer, FileTableKey table) {
    Use(table);
    OpenFile& f = RecordFile(fileNumber);
    if (!f.canRead) Raise(ErrBadFileMode, Describe("Bad file mode", f.path));
    long long offset = OffsetOf(f, position, buffer.size());
    std::size_t done = 0;
    while (done < buffer.size()) {
        ssize_t n = ::pread(f.fd, buffer.data() + done, buffer.size() - done, offset + static_cast<long long>(done));
        if (n < 0) {
            if (errno == EINTR) continue;
            RaiseErrno(errno, f.path);
        }
        if (n == 0) break;
        done += static_cast<std::size_t>(n);
    }
    std::fill(buffer.begin() + static_cast<std::ptrdiff_t>(done), buffer.end(), std::uint8_t{0});
    f.pastEnd = done < buffer.size() || (buffer.empty() && offset >= StatOf(f).st_size);
    Advance(f, position, buffer.size());
}

void LimitDiskRoomForTest(long long bytes) { gDiskRoom = bytes < 0 ? -1 : bytes; }

void FailRandomSourceForTest(int error) { gRandomFailure = error; }

namespace {

// pwrite, within the room the test hook leaves: bytes beyond the file's end take room.
ssize_t WriteAt(OpenFile& f, const std::uint8_t* data, std::size_t size, long long offset) {
    if (gDiskRoom < 0) return ::pwrite(f.fd, data, size, offset);
    const long long end = static_cast<long long>(StatOf(f).st_size);
    const long long free = std::max(end - offset, 0LL) + gDiskRoom;
    if (free <= 0) {
        errno = ENOSPC;
        return -1;
    }
    const std::size_t fits = static_cast<std::size_t>(std::min<long long>(static_cast<long long>(size), free));
    ssize_t n = ::pwrite(f.fd, data, fits, offset);
    if (n > 0) gDiskRoom -= std::max(offset + n - std::max(end, offset), 0LL);
    return n;
}

}  // namespace

void Put(int fileNumber, long long position, std::span<const std::uint8_t> buffer, FileTableKey table) {
    Use(table);
    OpenFile& f = RecordFile(fileNumber);
    if (!f.canWrite) Raise(ErrPathFileAccess, Describe("Path/File access error", f.path));
    long long offset = OffsetOf(f, position, buffer.size());
    // A write completes or leaves the file as it was: what it would cover of the file and the file's
    // length are kept to be put back when it fails half way (a full disk).
    const long long lengthBefore = static_cast<long long>(StatOf(f).st_size);
    std::vector<std::uint8_t> covered;
    if (offset < lengthBefore && f.canRead) {
        covered.resize(static_cast<std::size_t>(std::min<long long>(lengthBefore - offset, static_cast<long long>(buffer.size()))));
        ssize_t n = ::pread(f.fd, covered.data(), covered.size(), offset);
        covered.resize(n > 0 ? static_cast<std::size_t>(n) : 0);
    }
    try {
        std::size_t done = 0;
        while (done < buffer.size()) {
            ssize_t n = WriteAt(f, buffer.data() + done, buffer.size() - done, offset + static_cast<long long>(done));
            if (n < 0) {
                if (errno == EINTR) continue;
                RaiseErrno(errno, f.path);
            }
            if (n == 0) RaiseErrno(EIO, f.path);  // nothing taken and nothing said: asking again never ends
            done += static_cast<std::size_t>(n);
        }
        if (f.mode == OpenMode::Random) {
            // A record is never left shorter than its length, so the record count stays whole.
            long long end = offset + f.recordLength;
            if (StatOf(f).st_size < end && ::ftruncate(f.fd, end) != 0) RaiseErrno(errno, f.path);
        }
    } catch (const RuntimeError&) {
        // Rewriting bytes the file had needs no room; the error raised is the write's own.
        if (!covered.empty()) (void)::pwrite(f.fd, covered.data(), covered.size(), offset);
        struct stat st {};
        if (::fstat(f.fd, &st) == 0 && st.st_size > lengthBefore) (void)::ftruncate(f.fd, lengthBefore);
        throw;
    }
    f.pastEnd = false;
    Advance(f, position, buffer.size());
}

void Get(int fileNumber, std::span<std::uint8_t> buffer, FileTableKey table) {
    Use(table);
    Get(fileNumber, RecordFile(fileNumber).next, buffer, table);
}

void Put(int fileNumber, std::span<const std::uint8_t> buffer, FileTableKey table) {
    Use(table);
    Put(fileNumber, RecordFile(fileNumber).next, buffer, table);
}

std::vector<std::uint8_t> GetRecord(int fileNumber, long long record, FileTableKey table) {
    Use(table);
    OpenFile& f = RecordFile(fileNumber);
    std::vector<std::uint8_t> bytes(static_cast<std::size_t>(f.recordLength));
    Get(fileNumber, record, bytes, table);
    return bytes;
}

int RecordLength(int fileNumber, FileTableKey table) {
    Use(table);
    return FileOf(fileNumber).recordLength;
}

long long RecordCount(int fileNumber, FileTableKey table) {
    Use(table);
    OpenFile& f = FileOf(fileNumber);
    return static_cast<long long>(StatOf(f).st_size) / f.recordLength;
}

// ---- Positions ------------------------------------------------------------------------------------

long long LOF(int fileNumber, FileTableKey table) {
    Use(table);
    return static_cast<long long>(StatOf(FileOf(fileNumber)).st_size);
}

bool Eof(int fileNumber, FileTableKey table) {
    Use(table);
    OpenFile& f = FileOf(fileNumber);
    switch (f.mode) {
        case OpenMode::Input: return PeekByte(f) == EOF;
        case OpenMode::Output:
        case OpenMode::Append: return true;
        default: break;
    }
    if (f.pastEnd) return true;
    long long offset = (f.mode == OpenMode::Random) ? (f.next - 1) * f.recordLength : f.next - 1;
    return f.next == 1 && offset >= StatOf(f).st_size;
}

namespace {

// Byte position (from 0) of a sequential file: writers always stand at the end of what they wrote.
long long SequentialOffset(OpenFile& f) {
    if (f.mode == OpenMode::Input) return static_cast<long long>(std::ftell(f.fp));
    return static_cast<long long>(StatOf(f).st_size);
}

}  // namespace

long long Seek(int fileNumber, FileTableKey table) {
    Use(table);
    OpenFile& f = FileOf(fileNumber);
    if (IsSequential(f.mode)) return SequentialOffset(f) + 1;
    return f.next;
}

void Seek(int fileNumber, long long position, FileTableKey table) {
    Use(table);
    OpenFile& f = FileOf(fileNumber);
    if (position < 1 || position > 2147483647LL) Raise(ErrBadRecordNumber, "Bad record number");
    if (IsSequential(f.mode)) {
        // Moving a writer would overwrite or leave holes in a text file; only a reader moves.
        if (f.mode != OpenMode::Input) RaiseBadMode();
        if (std::fseek(f.fp, static_cast<long>(position - 1), SEEK_SET) != 0) RaiseErrno(errno, f.path);
        return;
    }
    f.next = position;
    f.pastEnd = false;
}

long long Loc(int fileNumber, FileTableKey table) {
    Use(table);
    OpenFile& f = FileOf(fileNumber);
    if (IsSequential(f.mode)) return SequentialOffset(f) / 128;
    return f.next - 1;
}

// ---- The file system ------------------------------------------------------------------------------

std::string Dir(const std::string& pattern, int attributes, FileTableKey table) {
    FileTable& t = Use(table);
    std::string folder, last;
    SplitPattern(pattern, folder, last);
    if (last.empty()) last = "*";
    t.dirListing.clear();
    t.dirNext = 0;
    t.dirStarted = true;
    std::string listFolder = folder.empty() ? "." : folder;
    if (!IsDirectory(listFolder)) return "";
    std::vector<std::string> dots;
    std::vector<std::string> names;
    for (const std::string& name : ListFolder(listFolder)) {
        std::string full = JoinPath(listFolder, name);
        bool isDir = IsDirectory(full);
        if (name == "." || name == "..") {
            if ((attributes & vbDirectory) && MatchesPattern(name, last)) dots.push_back(name);
            continue;
        }
        if (isDir && !(attributes & vbDirectory)) continue;
        if (name[0] == '.' && !(attributes & vbHidden)) continue;
        if (MatchesPattern(name, last)) names.push_back(name);
    }
    std::sort(dots.begin(), dots.end());
    std::sort(names.begin(), names.end(), LessNoCase);
    t.dirListing = std::move(dots);
    t.dirListing.insert(t.dirListing.end(), names.begin(), names.end());
    return Dir(table);
}

std::string Dir(FileTableKey table) {
    FileTable& t = Use(table);
    if (!t.dirStarted) Raise(ErrInvalidCall, "Invalid procedure call or argument");
    if (t.dirNext >= t.dirListing.size()) return "";
    return t.dirListing[t.dirNext++];
}

void Kill(const std::string& pattern) {
    std::string folder, last;
    SplitPattern(pattern, folder, last);
    std::vector<std::string> victims;
    if (HasWildcard(last)) {
        std::string listFolder = folder.empty() ? "." : folder;
        if (!IsDirectory(listFolder)) Raise(ErrPathNotFound, Describe("Path not found", listFolder));
        for (const std::string& name : ListFolder(listFolder)) {
            std::string full = JoinPath(listFolder, name);
            if (name[0] != '.' && !IsDirectory(full) && MatchesPattern(name, last)) victims.push_back(full);
        }
    } else {
        std::string native = NativePath(pattern);
        struct stat st {};
        if (::stat(native.c_str(), &st) != 0 || S_ISDIR(st.st_mode)) RaiseMissing(native);
        victims.push_back(native);
    }
    if (victims.empty()) Raise(ErrFileNotFound, Describe("File not found", pattern));
    for (const std::string& v : victims)
        if (IsOpenAnywhere(v)) Raise(ErrPathFileAccess, Describe("Path/File access error", v));
    for (const std::string& v : victims)
        if (::unlink(v.c_str()) != 0) RaiseErrno(errno, v);
}

void FileCopy(const std::string& source, const std::string& destination) {
    std::string src = NativePath(source);
    std::string dst = NativePath(destination);
    struct stat st {};
    if (::stat(src.c_str(), &st) != 0 || S_ISDIR(st.st_mode)) RaiseMissing(src);
    if (IsDirectory(dst) || !IsDirectory(ParentOf(dst)))
        Raise(ErrPathNotFound, Describe("Path not found", dst));
    if (IsOpenAnywhere(dst)) Raise(ErrPermissionDenied, Describe("Permission denied", dst));
    // A file copied onto itself (by another name or case, a link...) would be emptied by the
    // truncation of the destination before a byte of it is read.
    struct stat target {};
    if (::stat(dst.c_str(), &target) == 0 && target.st_dev == st.st_dev && target.st_ino == st.st_ino)
        Raise(ErrPermissionDenied, Describe("Permission denied", dst));
    // What this process still holds in a stream belongs in the copy.
    ForEachOpenFile([&](int, OpenFile& file) {
        if (file.fp && file.dev == st.st_dev && file.ino == st.st_ino) std::fflush(file.fp);
    });

    int in = ::open(src.c_str(), O_RDONLY | O_CLOEXEC);
    if (in < 0) RaiseErrno(errno, src);
    int out = ::open(dst.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
    if (out < 0) {
        int err = errno;
        ::close(in);
        RaiseErrno(err, dst);
    }
    char buf[1 << 16];
    int err = 0;
    for (;;) {
        ssize_t n = ::read(in, buf, sizeof buf);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) { err = errno; break; }
        if (n == 0) break;
        ssize_t done = 0;
        while (done < n) {
            ssize_t w = ::write(out, buf + done, static_cast<std::size_t>(n - done));
            if (w < 0 && errno == EINTR) continue;
            if (w < 0) { err = errno; break; }
            if (w == 0) { err = EIO; break; }  // nothing taken and nothing said: asking again never ends
            done += w;
        }
        if (err) break;
    }
    ::close(in);
    if (::close(out) != 0 && !err) err = errno;
    if (err) RaiseErrno(err, dst);
}

void MkDir(const std::string& path) {
    std::string native = NativePath(path);
    while (native.size() > 1 && native.back() == '/') native.pop_back();
    if (::mkdir(native.c_str(), 0777) != 0) {
        int err = errno;
        if (err == EEXIST) Raise(ErrPathFileAccess, Describe("Path/File access error", native));
        if (err == ENOENT || err == ENOTDIR) Raise(ErrPathNotFound, Describe("Path not found", native));
        RaiseErrno(err, native);
    }
}

void RmDir(const std::string& path) {
    std::string native = NativePath(path);
    while (native.size() > 1 && native.back() == '/') native.pop_back();
    if (::rmdir(native.c_str()) != 0) {
        int err = errno;
        if (err == ENOENT || err == ENOTDIR) Raise(ErrPathNotFound, Describe("Path not found", native));
        if (err == ENOTEMPTY || err == EEXIST || err == EBUSY)
            Raise(ErrPathFileAccess, Describe("Path/File access error", native));
        RaiseErrno(err, native);
    }
}

void Name(const std::string& oldPath, const std::string& newPath) {
    std::string from = NativePath(oldPath);
    std::string to = NativePath(newPath);
    struct stat st {};
    if (::lstat(from.c_str(), &st) != 0) RaiseMissing(from);
    if (::lstat(to.c_str(), &st) == 0) Raise(ErrFileAlreadyExists, Describe("File already exists", to));
    if (IsOpenAnywhere(from)) Raise(ErrPathFileAccess, Describe("Path/File access error", from));
    if (::rename(from.c_str(), to.c_str()) != 0) {
        int err = errno;
        if (err == ENOENT) Raise(ErrPathNotFound, Describe("Path not found", to));
        RaiseErrno(err, to);
    }
}

namespace {

// The file a path names once its links are followed, each relative to its own folder; a link whose
// target is missing names that target, which a write creates.
std::string FileBehindLinks(std::string native) {
    for (int hops = 0; hops < 40; ++hops) {
        struct stat st {};
        if (::lstat(native.c_str(), &st) != 0 || !S_ISLNK(st.st_mode)) return native;
        std::string to(4096, '\0');
        ssize_t n = ::readlink(native.c_str(), to.data(), to.size());
        if (n < 0) return native;
        to.resize(static_cast<std::size_t>(n));
        native = to.starts_with('/') ? to : ParentOf(native) + "/" + to;
    }
    RaiseErrno(ELOOP, native);
}

// Writes the bytes as WriteWithinRoom does and makes them reach the disk.
int WriteWhole(int fd, std::string_view bytes, std::size_t& done) {
    if (const int err = WriteWithinRoom(fd, bytes.data(), bytes.size(), done)) return err;
    return ::fsync(fd) != 0 ? errno : 0;
}

// A folder that takes no new file still lets its writable files be rewritten, as a plain save did:
// the file is cut and written again in place (a failure then leaves it cut, and says so).
void WriteInPlace(const std::string& target, const std::string& named, std::string_view bytes, off_t oldSize) {
    int fd = ::open(target.c_str(), O_WRONLY | O_TRUNC | O_CLOEXEC);
    if (fd < 0) RaiseErrno(errno, named);
    if (gDiskRoom >= 0) gDiskRoom += static_cast<long long>(oldSize);
    std::size_t done = 0;
    int err = WriteWhole(fd, bytes, done);
    if (::close(fd) != 0 && !err) err = errno;
    if (err) RaiseErrno(err, named);
}

// Six bytes for the letters of a new file's name: random, so that the name is hard to guess. Where
// the kernel gives no random bytes (an old kernel, a sandbox that blocks the call), they are made of
// the process id, a counter and the clock, which differ from try to try and from another process's:
// the exclusive open, not the letters, is what keeps the name safe.
void PickNameBytes(unsigned char (&pick)[6]) {
    if (gRandomFailure == 0 && ::getrandom(pick, sizeof pick, 0) == static_cast<ssize_t>(sizeof pick)) return;
    timespec now {};
    ::clock_gettime(CLOCK_REALTIME, &now);
    std::uint64_t x = static_cast<std::uint64_t>(now.tv_sec) * 1000000000u + static_cast<std::uint64_t>(now.tv_nsec);
    x ^= static_cast<std::uint64_t>(::getpid()) << 40;
    x += ++gNameCounter * 0x9e3779b97f4a7c15u;
    // Spread every bit of the three over all six bytes (the finaliser of splitmix64).
    x = (x ^ (x >> 30)) * 0xbf58476d1ce4e5b9u;
    x = (x ^ (x >> 27)) * 0x94d049bb133111ebu;
    x ^= x >> 31;
    for (unsigned char& p : pick) {
        p = static_cast<unsigned char>(x);
        x >>= 8;
    }
}

// Creates the new file beside `target` under a name of its own, "<file>.<six random letters>.new~",
// exclusively: never a name already there (a link planted there is not followed, another save's
// file is not taken). Returns the descriptor with the name in `beside`, or -1 with errno set.
int OpenBeside(const std::string& target, mode_t mode, std::string& beside) {
    static constexpr char kLetters[] = "abcdefghijklmnopqrstuvwxyz0123456789";
    for (int tries = 0; tries < 100; ++tries) {
        unsigned char pick[6];
        PickNameBytes(pick);
        beside = target + ".";
        for (unsigned char p : pick) beside += kLetters[p % (sizeof kLetters - 1)];
        beside += ".new~";
        int fd = ::open(beside.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, mode);
        if (fd >= 0 || errno != EEXIST) return fd;
    }
    errno = EEXIST;
    return -1;
}

// Gives the new file the old one's owner and group where it may, then its mode exactly, whatever the
// umask (after the owner, whose change drops set-id bits). True when it holds all three.
bool TakeOwnerAndMode(int fd, const struct stat& old) {
    (void)!::fchown(fd, old.st_uid, old.st_gid);
    ::fchmod(fd, old.st_mode & 07777);
    struct stat now {};
    return ::fstat(fd, &now) == 0 && now.st_uid == old.st_uid && now.st_gid == old.st_gid &&
           (now.st_mode & 07777) == (old.st_mode & 07777);
}

}  // namespace

void WriteWholeFile(const std::string& path, std::string_view bytes) {
    const std::string named = NativePath(path);
    if (IsDirectory(named)) Raise(ErrPathFileAccess, Describe("Path/File access error", named));
    // A link stays a link: the file it leads to is the one replaced, beside itself.
    const std::string target = FileBehindLinks(named);
    if (!IsDirectory(ParentOf(target))) Raise(ErrPathNotFound, Describe("Path not found", named));
    struct stat old {};
    const bool existed = ::stat(target.c_str(), &old) == 0;
    if (existed && ::access(target.c_str(), W_OK) != 0) Raise(ErrPathFileAccess, Describe("Path/File access error", named));
    // The new text goes into a file of its own beside the old one, which it replaces only once whole.
    std::string beside;
    int fd = OpenBeside(target, existed ? 0600 : 0666, beside);
    if (fd < 0) {
        int err = errno;
        if (existed && (err == EACCES || err == EPERM || err == EROFS)) return WriteInPlace(target, named, bytes, old.st_size);
        RaiseErrno(err, named);
    }
    // A new file that cannot be what the old one was (another user's file, or of a group this user
    // is not in) would change it: the old one is written in place instead.
    if (existed && !TakeOwnerAndMode(fd, old)) {
        ::close(fd);
        ::unlink(beside.c_str());
        return WriteInPlace(target, named, bytes, old.st_size);
    }
    std::size_t done = 0;
    int err = WriteWhole(fd, bytes, done);
    if (::close(fd) != 0 && !err) err = errno;
    bool renameRefused = false;
    if (!err && ::rename(beside.c_str(), target.c_str()) != 0) {
        err = errno;
        renameRefused = err == EACCES || err == EPERM;
    }
    if (err) {
        ::unlink(beside.c_str());
        // The new file's room is given back with it.
        if (gDiskRoom >= 0) gDiskRoom += static_cast<long long>(done);
        // A folder that refuses the rename may still let the file be written in place.
        if (existed && renameRefused) return WriteInPlace(target, named, bytes, old.st_size);
        RaiseErrno(err, named);
    }
    // The replaced file's room comes back.
    if (gDiskRoom >= 0 && existed) gDiskRoom += static_cast<long long>(old.st_size);
}

long long FileLen(const std::string& path) {
    std::string native = NativePath(path);
    struct stat st {};
    if (::stat(native.c_str(), &st) != 0) RaiseMissing(native);
    // The open streams of this process are counted with what they still hold.
    bool flushed = false;
    ForEachOpenFile([&](int, OpenFile& file) {
        if (file.fp && file.dev == st.st_dev && file.ino == st.st_ino) {
            std::fflush(file.fp);
            flushed = true;
        }
    });
    if (flushed) ::stat(native.c_str(), &st);
    return static_cast<long long>(st.st_size);
}

double FileDateTime(const std::string& path) {
    std::string native = NativePath(path);
    struct stat st {};
    if (::stat(native.c_str(), &st) != 0) RaiseMissing(native);
    return SerialOfTime(st.st_mtime);
}

int GetAttr(const std::string& path) {
    std::string native = NativePath(path);
    struct stat st {};
    if (::stat(native.c_str(), &st) != 0) RaiseMissing(native);
    int attr = 0;
    if (S_ISDIR(st.st_mode)) attr |= vbDirectory;
    else attr |= vbArchive;
    if (::access(native.c_str(), W_OK) != 0) attr |= vbReadOnly;
    auto slash = native.find_last_of('/');
    std::string last = slash == std::string::npos ? native : native.substr(slash + 1);
    if (!last.empty() && last[0] == '.' && last != "." && last != "..") attr |= vbHidden;
    return attr;
}

bool FileExists(const std::string& path) {
    std::string native = NativePath(path);
    struct stat st {};
    return !native.empty() && ::stat(native.c_str(), &st) == 0 && !S_ISDIR(st.st_mode);
}

std::string CurDir() {
    std::vector<char> buf(4096);
    while (!::getcwd(buf.data(), buf.size())) {
        if (errno != ERANGE) RaiseErrno(errno, "");
        buf.resize(buf.size() * 2);
    }
    return std::string(buf.data());
}

void ChDir(const std::string& path) {
    std::string native = NativePath(path);
    if (::chdir(native.c_str()) != 0) {
        int err = errno;
        if (err == ENOENT || err == ENOTDIR) Raise(ErrPathNotFound, Describe("Path not found", native));
        RaiseErrno(err, native);
    }
}

}  // namespace rt
