#include <gtest/gtest.h>

#include <grp.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "platform/locale/Locale.h"
#include "platform/runtime/Dates.h"
#include "platform/runtime/Files.h"
#include "tests/support/RuntimeErrors.h"

namespace {

using Bytes = std::vector<std::uint8_t>;

// A fresh folder per test; every numbered file is closed before and after.
class FilesTest : public ::testing::Test {
protected:
    void SetUp() override {
        rt::ResetFiles();
        char tmpl[] = "/tmp/lumav-files-XXXXXX";
        ASSERT_NE(mkdtemp(tmpl), nullptr);
        dir_ = tmpl;
    }
    void TearDown() override {
        rt::ResetFiles();
        std::string cmd = "rm -rf '" + dir_ + "'";
        ASSERT_EQ(std::system(cmd.c_str()), 0);
    }
    std::string Path(const std::string& name) const { return dir_ + "/" + name; }
    std::string ReadAll(const std::string& name) const {
        std::ifstream in(Path(name), std::ios::binary);
        std::stringstream ss;
        ss << in.rdbuf();
        return ss.str();
    }
    void WriteAll(const std::string& name, const std::string& bytes) const {
        std::ofstream out(Path(name), std::ios::binary);
        out << bytes;
    }
    std::string dir_;
};

Bytes Record(const std::string& text) { return Bytes(text.begin(), text.end()); }

// Folder and file modes refuse nothing to root, so as root an action that must meet them runs in a
// child process turned into an ordinary user ("nobody", a member of `groups` besides its own), to
// whom the fixture is given. The child's umask is the common 022. Returns the runtime error number
// the action raised, 0 when none.
constexpr uid_t kNobody = 65534;
constexpr gid_t kStaff = 50;
int ErrorAsOrdinaryUser(const std::function<void()>& action, const std::vector<gid_t>& groups = {}) {
    pid_t pid = fork();
    if (pid == 0) {
        umask(022);
        if (geteuid() == 0 && (setgroups(groups.size(), groups.data()) != 0 || setgid(kNobody) != 0 ||
                               setuid(kNobody) != 0))
            _exit(255);
        _exit(ErrorOf(action));
    }
    int status = 0;
    if (pid < 0 || waitpid(pid, &status, 0) != pid) return -1;
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}
void GiveToOrdinaryUser(const std::string& folder) {
    if (geteuid() != 0) return;
    ASSERT_EQ(lchown(folder.c_str(), kNobody, kNobody), 0);
    for (const auto& entry : std::filesystem::recursive_directory_iterator(folder))
        ASSERT_EQ(lchown(entry.path().c_str(), kNobody, kNobody), 0);
}

}  // namespace

namespace {
// Writes to the test's files (descriptors past the standard three) that come back this many times
// more with nothing written and no error, as from a device that stalls, before they go through.
int gStalledWrites = 0;
bool Stalls(int fd, std::size_t size) {
    if (fd <= 2 || size == 0 || gStalledWrites <= 0) return false;
    --gStalledWrites;
    return true;
}
}  // namespace

// The test program's write and pwrite come before the C library's for the runtime's calls; all but
// the stalled ones go to the kernel unchanged.
extern "C" ssize_t write(int fd, const void* data, std::size_t size) {
    if (Stalls(fd, size)) return 0;
    return syscall(SYS_write, fd, data, size);
}
extern "C" ssize_t pwrite(int fd, const void* data, std::size_t size, off_t offset) {
    if (Stalls(fd, size)) return 0;
    return syscall(SYS_pwrite64, fd, data, size, offset);
}

TEST(PrintLayout, ZonesNumbersAndJoining) {
    using rt::MakePrintItem;
    SetLocaleOverride(UserLocale{});  // a point as decimal separator
    struct Case {
        std::vector<rt::PrintItem> items;
        std::string expected;
    };
    const std::string b9(9, ' ');
    std::vector<Case> cases = {
        // A line of the ephemerides export: the body's 19 characters, blanks up to the third zone.
        {{MakePrintItem("Ephemerides of Moon"), MakePrintItem(rt::NextZone), MakePrintItem(" Julian day "),
          MakePrintItem(2463500.0), MakePrintItem(" for the next 20 years ")},
         "Ephemerides of Moon" + b9 + " Julian day  2463500  for the next 20 years "},
        // Numbers: a blank or the sign before, one blank after.
        {{MakePrintItem(1.5), MakePrintItem(-2.25), MakePrintItem(0)}, " 1.5 -2.25  0 "},
        {{MakePrintItem(1e20), MakePrintItem(1.5e-7), MakePrintItem(1.0 / 3)},
         " 1E+20  1.5E-07  0.333333333333333 "},
        // Consecutive zones.
        {{MakePrintItem("a"), MakePrintItem(rt::NextZone), MakePrintItem("b"), MakePrintItem(rt::NextZone),
          MakePrintItem("c")},
         "a" + std::string(13, ' ') + "b" + std::string(13, ' ') + "c"},
        // An item ending exactly on a zone boundary still gets a zone of blanks after it.
        {{MakePrintItem("12345678901234"), MakePrintItem(rt::NextZone), MakePrintItem("x")},
         "12345678901234" + std::string(14, ' ') + "x"},
        {{MakePrintItem("ab"), MakePrintItem(rt::Tab{6}), MakePrintItem("c"), MakePrintItem(rt::Spc{2}),
          MakePrintItem("d")},
         "ab   c  d"},
        {{MakePrintItem("n°"), MakePrintItem(rt::NextZone), MakePrintItem("é")}, "n°" + std::string(12, ' ') + "é"},
        {{MakePrintItem(true), MakePrintItem(rt::Stay)}, "True"},
    };
    for (const Case& c : cases) EXPECT_EQ(rt::PrintText(c.items), c.expected);

    // Numbers are written as displayed, with the user's decimal separator and a zero before it.
    EXPECT_EQ(rt::PrintText({MakePrintItem(0.25), MakePrintItem(-0.5f)}), " 0.25 -0.5 ");
    UserLocale french;
    french.decimalSeparator = ",";
    SetLocaleOverride(french);
    EXPECT_EQ(rt::PrintText({MakePrintItem(1.5), MakePrintItem(-2.5e-7), MakePrintItem(3)}), " 1,5 -2,5E-07  3 ");
    ClearLocaleOverride();
}

TEST_F(FilesTest, PrintWritesCp1252LinesWithCrLfAndKeepsOpenLines) {
    int f = rt::FreeFile();
    rt::Open(Path("out.txt"), rt::OpenMode::Output, f);
    rt::Print(f, " Bonjour");
    rt::Print(f, "é", rt::Stay);
    rt::Print(f, "è", rt::NextZone);
    EXPECT_EQ(rt::PrintColumn(f), 15);
    rt::Print(f, 12);
    rt::Print(f);
    rt::Close(f);
    EXPECT_EQ(ReadAll("out.txt"), " Bonjour\r\n\xE9\xE8" + std::string(12, ' ') + " 12 \r\n\r\n");

    // Append adds after what is there; Output starts afresh.
    rt::Open(Path("out.txt"), rt::OpenMode::Append, f);
    EXPECT_EQ(rt::Seek(f), rt::LOF(f) + 1);
    rt::Print(f, "à");
    rt::Close(f);
    EXPECT_EQ(ReadAll("out.txt").substr(ReadAll("out.txt").size() - 3), "\xE0\r\n");
    rt::Open(Path("out.txt"), rt::OpenMode::Output, f);
    rt::Print(f, "x");
    rt::Close(f);
    EXPECT_EQ(ReadAll("out.txt"), "x\r\n");
    EXPECT_NEAR(rt::FileDateTime(Path("out.txt")), rt::Now(), 5.0 / 86400);
}

TEST_F(FilesTest, LineInputAcceptsCrLfLfAndCrAndRaisesPastEnd) {
    WriteAll("in.txt", "first\r\nsecond\nthird\r\rn\xB0 1\r\nlast");
    int f = rt::FreeFile();
    rt::Open(Path("in.txt"), rt::OpenMode::Input, f);
    std::vector<std::string> lines;
    while (!rt::Eof(f)) lines.push_back(rt::LineInput(f));
    EXPECT_EQ(lines, (std::vector<std::string>{"first", "second", "third", "", "n° 1", "last"}));
    EXPECT_EQ(ErrorOf([&] { rt::LineInput(f); }), rt::ErrInputPastEnd);
    rt::Seek(f, 8);  // back to the second line
    EXPECT_EQ(rt::LineInput(f), "second");
    EXPECT_EQ(rt::Seek(f), 15);
    rt::Close(f);

    WriteAll("empty.txt", "");
    rt::Open(Path("empty.txt"), rt::OpenMode::Input, f);
    EXPECT_TRUE(rt::Eof(f));
    EXPECT_EQ(rt::LOF(f), 0);
    EXPECT_EQ(ErrorOf([&] { rt::LineInput(f); }), rt::ErrInputPastEnd);
}

TEST_F(FilesTest, WriteAndInputRoundTripQuotedFields) {
    int f = rt::FreeFile();
    rt::Open(Path("bonlumav.ini"), rt::OpenMode::Output, f);
    rt::Write(f, "/opt/sheet", "/home/a b/wb.xlsx", "aBri", "D13:F55");
    rt::Write(f, 1.5, -2, "x, y");
    rt::Close(f);
    EXPECT_EQ(ReadAll("bonlumav.ini"),
              "\"/opt/sheet\",\"/home/a b/wb.xlsx\",\"aBri\",\"D13:F55\"\r\n1.5,-2,\"x, y\"\r\n");

    rt::Open(Path("bonlumav.ini"), rt::OpenMode::Input, f);
    std::string a, b, c, d, e;
    double x = 0;
    long n = 0;
    rt::Input(f, a, b, c, d, x, n, e);
    EXPECT_EQ(a, "/opt/sheet");
    EXPECT_EQ(b, "/home/a b/wb.xlsx");
    EXPECT_EQ(c, "aBri");
    EXPECT_EQ(d, "D13:F55");
    EXPECT_EQ(x, 1.5);
    EXPECT_EQ(n, -2);
    EXPECT_EQ(e, "x, y");
    EXPECT_TRUE(rt::Eof(f));
    EXPECT_EQ(ErrorOf([&] { rt::Input(f, a); }), rt::ErrInputPastEnd);
    rt::Close(f);

    // Numbers end at a blank as well; texts only at a comma or the line end.
    WriteAll("nums.txt", "1 2.5,  -3e2\r\n  text with blanks , 4\n");
    rt::Open(Path("nums.txt"), rt::OpenMode::Input, f);
    double p = 0, q = 0, r = 0, s = 0;
    rt::Input(f, p, q, r, a, s);
    EXPECT_EQ(p, 1);
    EXPECT_EQ(q, 2.5);
    EXPECT_EQ(r, -300);
    EXPECT_EQ(a, "text with blanks");
    EXPECT_EQ(s, 4);
}

TEST_F(FilesTest, RandomRecordsWrittenReplacedAppendedAndReadBack) {
    const int len = 10;
    int f = rt::FreeFile();
    rt::Open(Path("recs.set"), rt::OpenMode::Random, f, len);  // a missing file is created
    EXPECT_EQ(rt::RecordCount(f), 0);
    EXPECT_TRUE(rt::Eof(f));
    rt::Put(f, 1, Record("record-1.."));
    rt::Put(f, 2, Record("record-2.."));
    rt::Put(f, 3, Record("rec3"));  // a short buffer still makes a whole record
    EXPECT_EQ(rt::LOF(f), 30);
    rt::Put(f, 2, Record("REPLACED-2"));
    rt::Put(f, rt::RecordCount(f) + 1, Record("record-4.."));
    EXPECT_EQ(rt::RecordCount(f), 4);
    rt::Close(f);
    EXPECT_EQ(ReadAll("recs.set"), std::string("record-1..REPLACED-2rec3\0\0\0\0\0\0record-4..", 40));

    // A trailing partial record is not counted; reading it gives its bytes and zeros, and EOF.
    std::ofstream(Path("recs.set"), std::ios::binary | std::ios::app) << "tail";
    rt::Open(Path("recs.set"), rt::OpenMode::Random, f, len, rt::Access::Read);
    EXPECT_EQ(rt::LOF(f), 44);
    EXPECT_EQ(rt::RecordCount(f), 4);
    Bytes buf(len);
    rt::Get(f, 2, buf);
    EXPECT_EQ(buf, Record("REPLACED-2"));
    EXPECT_FALSE(rt::Eof(f));
    rt::Get(f, buf);  // no number: the next record
    EXPECT_EQ(buf, Record(std::string("rec3\0\0\0\0\0\0", 10)));
    EXPECT_EQ(rt::Loc(f), 3);
    EXPECT_EQ(rt::GetRecord(f, 5), Record(std::string("tail\0\0\0\0\0\0", 10)));
    EXPECT_TRUE(rt::Eof(f));
    EXPECT_EQ(rt::GetRecord(f, 9), Bytes(len, 0));

    // Record numbers, buffer sizes and access are checked.
    Bytes tooLong(len + 1);
    EXPECT_EQ(ErrorOf([&] { rt::Get(f, 1, tooLong); }), rt::ErrBadRecordLength);
    EXPECT_EQ(ErrorOf([&] { rt::Get(f, 0, buf); }), rt::ErrBadRecordNumber);
    EXPECT_EQ(ErrorOf([&] { rt::Get(f, 3000000000LL, buf); }), rt::ErrBadRecordNumber);
    EXPECT_EQ(ErrorOf([&] { rt::Put(f, 1, buf); }), rt::ErrPathFileAccess);  // opened read-only
    EXPECT_EQ(ErrorOf([&] { rt::Print(f, "x"); }), rt::ErrBadFileMode);
    rt::Close(f);
}

TEST_F(FilesTest, BinaryModeAddressesBytes) {
    int f = rt::FreeFile();
    rt::Open(Path("b.bin"), rt::OpenMode::Binary, f);
    rt::Put(f, 3, Record("cd"));
    rt::Put(f, 1, Record("ab"));
    rt::Put(f, Record("XY"));  // after the last byte written
    EXPECT_EQ(rt::LOF(f), 4);
    Bytes two(2);
    rt::Get(f, 2, two);
    EXPECT_EQ(two, Record("bX"));
    rt::Close(f);
    EXPECT_EQ(ReadAll("b.bin"), "abXY");
}

// A write the disk has no room for raises 61 and leaves the file as it was, byte for byte; what a
// file already holds can still be rewritten.
TEST_F(FilesTest, PutOnAFullDiskLeavesTheFileAsItWas) {
    const std::string start = "record-1..record-2..rec";  // two records and a partial third
    struct Case {
        const char* name;
        rt::OpenMode mode;
        long long position;
        std::string bytes;
        long long room;
    } cases[] = {
        {"an appended record half written", rt::OpenMode::Random, 4, "record-4..", 5},
        {"an appended record with no room at all", rt::OpenMode::Random, 4, "record-4..", 0},
        {"a record past the end", rt::OpenMode::Random, 9, "record-9..", 3},
        {"the partial record completed", rt::OpenMode::Random, 3, "record-3..", 4},
        {"bytes over the end", rt::OpenMode::Binary, 20, "0123456789", 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        WriteAll("full.set", start);
        int f = rt::FreeFile();
        rt::Open(Path("full.set"), c.mode, f, 10);
        rt::LimitDiskRoomForTest(c.room);
        EXPECT_EQ(ErrorOf([&] { rt::Put(f, c.position, Record(c.bytes)); }), rt::ErrDiskFull);
        EXPECT_EQ(rt::LOF(f), static_cast<long long>(start.size()));
        rt::Close(f);
        EXPECT_EQ(ReadAll("full.set"), start);
        rt::LimitDiskRoomForTest(-1);
    }

    // Rewriting what is there needs no room.
    WriteAll("full.set", start);
    int f = rt::FreeFile();
    rt::Open(Path("full.set"), rt::OpenMode::Random, f, 10);
    rt::LimitDiskRoomForTest(0);
    EXPECT_EQ(ErrorOf([&] { rt::Put(f, 2, Record("REPLACED-2")); }), 0);
    rt::Close(f);
    EXPECT_EQ(ReadAll("full.set"), "record-1..REPLACED-2rec");
}

// Text reaches the disk when its buffer is flushed: when a write overflows the buffer, at a flush
// (LOF) and at the close. On a full disk that flush writes what fits and fails with 61, raised by
// the Print or Close that made it (a flush that LOF made is raised by the next of them), once; the
// close takes back the piece of a line it left, so that the file ends on a whole line.
TEST_F(FilesTest, TextOnAFullDiskFailsAtTheFlushThatReachesTheDisk) {
    const std::string line = "first line";
    const std::string big(100, 'x');  // lines of 102 bytes, many buffers of them
    const std::string bigText = [&] {
        std::string all;
        for (int i = 0; i < 1000; ++i) all += big + "\r\n";
        return all;
    }();
    struct Case {
        const char* name;
        rt::OpenMode mode;
        bool many;          // the big text, line by line, until a Print fails
        bool lofBetween;    // LOF flushes before the close
        long long room;
        int printError, closeError;
        std::string file;
    };
    const Case cases[] = {
        {"no room: the close fails", rt::OpenMode::Output, false, false, 0, 0, rt::ErrDiskFull, ""},
        {"room in the middle of the line", rt::OpenMode::Output, false, false, 4, 0, rt::ErrDiskFull, ""},
        {"room for all but the line end", rt::OpenMode::Output, false, false, 10, 0, rt::ErrDiskFull, ""},
        {"room for all of it", rt::OpenMode::Output, false, false, 12, 0, 0, line + "\r\n"},
        {"appended after what the file had", rt::OpenMode::Append, false, false, 3, 0, rt::ErrDiskFull, "old\r\n"},
        {"a flush by LOF is said at the close", rt::OpenMode::Output, false, true, 4, 0, rt::ErrDiskFull, ""},
        {"a buffer overflowing while written", rt::OpenMode::Output, true, false, 10000, rt::ErrDiskFull, 0,
         bigText.substr(0, 10000 / (big.size() + 2) * (big.size() + 2))},
        {"room for the whole big text", rt::OpenMode::Output, true, false, static_cast<long long>(bigText.size()), 0, 0,
         bigText},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        WriteAll("out.txt", "old\r\n");
        int f = rt::FreeFile();
        rt::Open(Path("out.txt"), c.mode, f);
        rt::LimitDiskRoomForTest(c.room);
        int printError = 0;
        if (c.many) {
            for (int i = 0; i < 1000 && printError == 0; ++i) printError = ErrorOf([&] { rt::Print(f, big); });
        } else {
            printError = ErrorOf([&] { rt::Print(f, line); });
        }
        if (c.lofBetween) {
            EXPECT_EQ(rt::LOF(f), c.room);
        }
        EXPECT_EQ(printError, c.printError);
        EXPECT_EQ(ErrorOf([&] { rt::Close(f); }), c.closeError);
        rt::LimitDiskRoomForTest(-1);
        EXPECT_FALSE(rt::IsOpen(f));
        EXPECT_EQ(ReadAll("out.txt"), c.file);
    }
}

// A disk that fills in the middle of a text file and empties again: the rows the disk refused are
// lost, but every row in the file is whole, none glued to a piece of another, and the rows after go on.
TEST_F(FilesTest, TextWrittenOnADiskThatFillsAndEmptiesKeepsWholeRows) {
    const auto row = [](int i) {
        std::string text = "row " + std::to_string(1000 + i);
        return text + std::string(100 - text.size(), '.');  // 102 bytes a line: buffers end inside rows
    };
    struct Case {
        const char* name;
        rt::OpenMode mode;
        int fillAt, freeAt;  // the rows before which the disk fills and empties
        long long room;      // what is left when it fills
        bool lofAtFill;      // a flush by LOF as the disk fills
    };
    const Case cases[] = {
        {"no room left, back a buffer later", rt::OpenMode::Output, 100, 190, 0, false},
        {"room ending inside a row", rt::OpenMode::Output, 100, 200, 50, false},
        {"room for a buffer and a half", rt::OpenMode::Output, 100, 250, 12000, false},
        {"refused at a flush by LOF", rt::OpenMode::Output, 100, 150, 50, true},
        {"appended to what the file had", rt::OpenMode::Append, 100, 200, 50, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        WriteAll("out.txt", "old\r\n");
        const int f = rt::FreeFile();
        rt::Open(Path("out.txt"), c.mode, f);
        int failures = 0;
        for (int i = 0; i < 300; ++i) {
            if (i == c.fillAt) {
                rt::LimitDiskRoomForTest(c.room);
                if (c.lofAtFill) failures += ErrorOf([&] { rt::LOF(f); }) != 0;
            }
            if (i == c.freeAt) rt::LimitDiskRoomForTest(-1);
            failures += ErrorOf([&] { rt::Print(f, row(i)); }) != 0;
        }
        EXPECT_EQ(ErrorOf([&] { rt::Close(f); }), 0);
        EXPECT_GT(failures, 0) << "the disk never refused a row";
        std::vector<std::string> lines;
        const std::string text = ReadAll("out.txt");
        for (std::size_t at = 0; at < text.size();) {
            const std::size_t end = text.find("\r\n", at);
            ASSERT_NE(end, std::string::npos) << "the file ends inside a row";
            lines.push_back(text.substr(at, end - at));
            at = end + 2;
        }
        if (c.mode == rt::OpenMode::Append) {
            ASSERT_FALSE(lines.empty());
            EXPECT_EQ(lines.front(), "old");
            lines.erase(lines.begin());
        }
        ASSERT_FALSE(lines.empty());
        EXPECT_EQ(lines.front(), row(0));
        EXPECT_EQ(lines.back(), row(299));
        EXPECT_LT(lines.size(), 300U) << "no row was lost";
        int last = -1;
        for (const std::string& line : lines) {
            const int i = std::atoi(line.c_str() + 4) - 1000;
            ASSERT_TRUE(i > last && i < 300 && line == row(i)) << "not a whole row after row " << last << ": " << line;
            last = i;
        }
    }
}

namespace {

// Rows of 102 bytes, numbered from 1000, so that the stream's buffers end inside rows.
std::string Row(int i) {
    const std::string text = "row " + std::to_string(1000 + i);
    return text + std::string(100 - text.size(), '.');
}

// The lines of a text file, each checked to be a whole Row; the index of each (-1 for a line that is
// not a whole row). A text that ends inside a line fails.
std::vector<int> RowsOf(const std::string& text) {
    std::vector<int> rows;
    for (std::size_t at = 0; at < text.size();) {
        const std::size_t end = text.find("\r\n", at);
        if (end == std::string::npos) {
            ADD_FAILURE() << "the file ends inside a row: " << text.substr(at);
            break;
        }
        const std::string line = text.substr(at, end - at);
        const int i = line.starts_with("row ") ? std::atoi(line.c_str() + 4) - 1000 : -1;
        rows.push_back(i >= 0 && line == Row(i) ? i : -1);
        at = end + 2;
    }
    return rows;
}

}  // namespace

// A row the disk refused in the middle never stays on disk as a piece of a row: the file is cut
// back to its last line end when it is closed, on a disk still full or with room again, so that it
// ends on a whole row and the row written after it, through the same file reopened in mid-run or
// appended to by the next run, starts a line of its own.
TEST_F(FilesTest, TextClosedAfterTheDiskCutARowHoldsOnlyWholeRows) {
    enum class End { ClosedOnTheFullDisk, ClosedWithRoomAgain, ReopenedWithRoomAgain, AppendedByTheNextRun };
    const std::pair<End, const char*> ends[] = {
        {End::ClosedOnTheFullDisk, "closed on the full disk"},
        {End::ClosedWithRoomAgain, "closed with room again"},
        {End::ReopenedWithRoomAgain, "reopened with room again, a row more"},
        {End::AppendedByTheNextRun, "closed on the full disk, appended to by the next run"},
    };
    for (const long long room : {0LL, 50LL, 3000LL, 4100LL}) {
        for (const auto& [end, name] : ends) {
            SCOPED_TRACE(std::string(name) + ", room " + std::to_string(room));
            std::filesystem::remove(Path("out.txt"));
            int f = rt::FreeFile();
            rt::Open(Path("out.txt"), rt::OpenMode::Output, f);
            for (int i = 0; i < 100; ++i) rt::Print(f, Row(i));
            // The Print whose flush the disk refuses is the last one before the close.
            rt::LimitDiskRoomForTest(room);
            int refused = 100;
            while (refused < 400 && ErrorOf([&] { rt::Print(f, Row(refused)); }) == 0) ++refused;
            ASSERT_LT(refused, 400) << "the disk never refused a row";
            const bool full = end == End::ClosedOnTheFullDisk || end == End::AppendedByTheNextRun;
            if (!full) rt::LimitDiskRoomForTest(-1);
            EXPECT_EQ(ErrorOf([&] { rt::Close(f); }), 0) << "the refusal was said by its Print";
            rt::LimitDiskRoomForTest(-1);
            const bool appended = end == End::ReopenedWithRoomAgain || end == End::AppendedByTheNextRun;
            if (appended) {
                f = rt::FreeFile();
                rt::Open(Path("out.txt"), rt::OpenMode::Append, f);
                rt::Print(f, Row(500));
                rt::Close(f);
            }
            const std::vector<int> rows = RowsOf(ReadAll("out.txt"));
            ASSERT_FALSE(rows.empty());
            EXPECT_EQ(rows.front(), 0);
            for (std::size_t k = 1; k < rows.size(); ++k)
                EXPECT_TRUE(rows[k] > rows[k - 1]) << "line " << k + 1 << " is not a whole row";
            if (appended) {
                EXPECT_EQ(rows.back(), 500);
            } else {
                EXPECT_LT(rows.back(), refused);
            }
        }
    }
}

// A piece of a row that could not be taken back when the disk had room again (no descriptor left
// to read the file by) is given up: the rows after are glued to it, but none of them is cut later,
// at an ordinary buffer boundary, once a descriptor is free again.
TEST_F(FilesTest, APieceOfARowThatCouldNotBeTakenBackCutsNoLaterRow) {
    const int f = rt::FreeFile();
    rt::Open(Path("out.txt"), rt::OpenMode::Output, f);
    for (int i = 0; i < 100; ++i) rt::Print(f, Row(i));
    rt::LimitDiskRoomForTest(3000);
    int refused = 100;
    while (refused < 400 && ErrorOf([&] { rt::Print(f, Row(refused)); }) == 0) ++refused;
    ASSERT_LT(refused, 400) << "the disk never refused a row";
    rt::LimitDiskRoomForTest(-1);

    rlimit limit {};
    ASSERT_EQ(getrlimit(RLIMIT_NOFILE, &limit), 0);
    rlimit few = limit;
    few.rlim_cur = std::min<rlim_t>(limit.rlim_cur, 256);
    ASSERT_EQ(setrlimit(RLIMIT_NOFILE, &few), 0);
    std::vector<int> taken;
    for (int fd; (fd = dup(0)) >= 0;) taken.push_back(fd);
    int errors = 0;
    for (int i = refused + 1; i <= refused + 100; ++i) errors += ErrorOf([&] { rt::Print(f, Row(i)); }) != 0;
    for (const int fd : taken) close(fd);
    ASSERT_EQ(setrlimit(RLIMIT_NOFILE, &limit), 0);
    for (int i = refused + 101; i <= refused + 300; ++i) errors += ErrorOf([&] { rt::Print(f, Row(i)); }) != 0;
    EXPECT_EQ(errors, 0);
    EXPECT_EQ(ErrorOf([&] { rt::Close(f); }), 0);

    // One line holds the piece with the first row after glued to it; every row after it is there.
    const std::string text = ReadAll("out.txt");
    const std::vector<int> rows = RowsOf(text);
    const auto glued = std::find(rows.begin(), rows.end(), -1);
    ASSERT_NE(glued, rows.end());
    EXPECT_EQ(std::count(rows.begin(), rows.end(), -1), 1) << text.substr(text.size() - 2000);
    std::vector<int> after(glued + 1, rows.end());
    std::vector<int> expected;
    for (int i = refused + 2; i <= refused + 300; ++i) expected.push_back(i);
    EXPECT_EQ(after, expected);
}

// Another writer that adds to a text file after the disk cut one of its rows, with room again (a
// record file over it, or another program), keeps every byte it wrote: the text file's handle takes
// back only the piece of a row it left itself, whether it is closed right away, writes a row more
// first, or has a row refused again, and the half row it left before stays (that loss was said).
TEST_F(FilesTest, ABrokenRowIsTakenBackWithoutTheBytesAnotherWriterAddedAfterIt) {
    const std::string path = Path("out.txt");
    const auto recordWriter = [&](rt::OpenMode mode, int length, const std::string& bytes) {
        const int g = rt::FreeFile();
        rt::Open(path, mode, g, length);
        // The first whole record at or past the end; a Binary file counts bytes.
        const long long end = rt::LOF(g);
        rt::Put(g, (end + length - 1) / length + 1, Record(bytes));
        rt::Close(g);
    };
    const std::pair<const char*, std::function<void()>> writers[] = {
        {"a Binary Put at the end", [&] { recordWriter(rt::OpenMode::Binary, 1, "binary tail, no line end"); }},
        {"a Random record", [&] { recordWriter(rt::OpenMode::Random, 64, "a record of 64 bytes"); }},
        {"500 bytes appended by another program",
         [&] { std::ofstream(path, std::ios::binary | std::ios::app) << std::string(500, 'z'); }},
    };
    enum class End { Closed, ARowMore, RefusedAgain };
    struct Ending {
        const char* name;
        rt::OpenMode mode;  // an Append stream writes after the other writer's bytes
        End end;
    };
    const Ending endings[] = {
        {"closed", rt::OpenMode::Output, End::Closed},
        {"a row more, then closed", rt::OpenMode::Append, End::ARowMore},
        {"a row refused again, then closed", rt::OpenMode::Append, End::RefusedAgain},
    };
    for (const auto& [writer, write] : writers) {
        for (const Ending& e : endings) {
            SCOPED_TRACE(std::string(writer) + ", " + e.name);
            std::filesystem::remove(path);
            const int f = rt::FreeFile();
            rt::Open(path, e.mode, f);
            for (int i = 0; i < 100; ++i) rt::Print(f, Row(i));
            rt::LimitDiskRoomForTest(3000);
            int refused = 100;
            while (refused < 400 && ErrorOf([&] { rt::Print(f, Row(refused)); }) == 0) ++refused;
            ASSERT_LT(refused, 400) << "the disk never refused a row";
            rt::LimitDiskRoomForTest(-1);
            ASSERT_FALSE(ReadAll("out.txt").ends_with("\r\n")) << "the disk ended on a whole row";

            write();
            const std::string written = ReadAll("out.txt");
            std::string expected = written;
            int closeError = 0;
            if (e.end == End::ARowMore) {
                rt::Print(f, Row(500));
                expected += Row(500) + "\r\n";
            } else if (e.end == End::RefusedAgain) {
                rt::Print(f, Row(500));
                rt::LimitDiskRoomForTest(50);  // the close's flush leaves half the row on disk
                closeError = rt::ErrDiskFull;
            }
            EXPECT_EQ(ErrorOf([&] { rt::Close(f); }), closeError);
            rt::LimitDiskRoomForTest(-1);
            const std::string text = ReadAll("out.txt");
            EXPECT_GE(text.size(), written.size()) << "the other writer's bytes were cut";
            EXPECT_EQ(text.size(), expected.size());
            EXPECT_TRUE(text == expected) << "ends with: " << text.substr(text.size() - std::min<std::size_t>(text.size(), 600));
        }
    }
}

// A write that the device takes no byte of, without an error (write returns 0), fails as a device
// error instead of being tried again and again: here the device stalls a thousand times, then takes
// the bytes, which a write that waited it out would have written.
TEST_F(FilesTest, AWriteThatWritesNothingFailsAsADeviceError) {
    const auto stall = [] { gStalledWrites = 1000; };
    struct Case {
        const char* name;
        std::function<void()> write;      // stalls just before the write
        std::optional<std::string> file;  // out.txt after, when it is kept
    };
    const Case cases[] = {
        {"a text file's flush at its close",
         [&] {
             const int f = rt::FreeFile();
             rt::Open(Path("out.txt"), rt::OpenMode::Output, f);
             rt::Print(f, "a line");
             stall();
             rt::Close(f);
         },
         ""},
        {"a whole file", [&] { stall(); rt::WriteWholeFile(Path("out.txt"), "new\r\n"); }, "old\r\n"},
        {"a record",
         [&] {
             const int f = rt::FreeFile();
             rt::Open(Path("out.txt"), rt::OpenMode::Random, f, 5);
             stall();
             rt::Put(f, 3, Record("abcde"));
         },
         "old\r\n"},
        {"a copy", [&] { WriteAll("in.txt", "copied"); stall(); rt::FileCopy(Path("in.txt"), Path("out.txt")); },
         std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        WriteAll("out.txt", "old\r\n");
        EXPECT_EQ(ErrorOf(c.write), rt::ErrDeviceIO);
        gStalledWrites = 0;
        rt::ResetFiles();
        if (c.file) {
            EXPECT_EQ(ReadAll("out.txt"), *c.file);
        }
        EXPECT_EQ(rt::Dir(Path("*.new~")), "");
    }
}

// A text line the disk has no room for raises 61 (at its flush, above); a whole file written on a full
// disk leaves the old one byte for byte and nothing beside it, and replaces it once complete.
TEST_F(FilesTest, TextAndWholeFileWritesOnAFullDisk) {
    const std::string old = "[Lumav]\r\nold=1\r\n";
    const std::string replacement = "[Lumav]\r\nnew text that outgrows the old one=2\r\n";
    struct Case {
        const char* name;
        long long room;
        bool written;
    } cases[] = {
        {"no room before the first byte", 0, false},
        {"room for half of it", static_cast<long long>(replacement.size() / 2), false},
        {"room for all but the last byte", static_cast<long long>(replacement.size() - 1), false},
        {"room for exactly all of it", static_cast<long long>(replacement.size()), true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        WriteAll("Lumav.ini", old);
        rt::LimitDiskRoomForTest(c.room);
        EXPECT_EQ(ErrorOf([&] { rt::WriteWholeFile(Path("Lumav.ini"), replacement); }), c.written ? 0 : rt::ErrDiskFull);
        rt::LimitDiskRoomForTest(-1);
        EXPECT_EQ(ReadAll("Lumav.ini"), c.written ? replacement : old);
        EXPECT_EQ(rt::Dir(Path("*.new~")), "");
    }
    // A new file, and a missing folder.
    rt::WriteWholeFile(Path("fresh.txt"), "abc");
    EXPECT_EQ(ReadAll("fresh.txt"), "abc");
    EXPECT_EQ(ErrorOf([&] { rt::WriteWholeFile(Path("nowhere/fresh.txt"), "abc"); }), rt::ErrPathNotFound);
}

// A whole file written over an old one keeps what the old one was: a link stays a link and the file
// behind it (through a chain of links, or missing) gets the text; the mode, owner and group stay
// exactly as they were; a writable file in a folder that takes no new file, or that the new file
// could not replace as it was (another user's file, shared by group or in a sticky folder), is still
// saved, in place, and a full disk there still fails as one; a read-only file is refused and left as
// it was. Whatever lies beside the file (a link planted to a file elsewhere, another save's new file)
// is neither written through nor taken, and no new file of the save is left beside it. All of it
// holds where the kernel gives no random bytes for the new file's name (an old kernel, a sandbox).
TEST_F(FilesTest, WholeFileWriteKeepsWhatTheFileWas) {
    ASSERT_EQ(chmod(dir_.c_str(), 0755), 0);
    const std::string old = "[Lumav]\r\nold=1\r\n";
    const std::string replacement = "[Lumav]\r\nnew text that outgrows the old one=2\r\n";
    struct Case {
        const char* name;
        // Links made first, each name to what it points to; a target starting with "/" is taken
        // from the case's folder, as an absolute one.
        std::vector<std::pair<std::string, std::string>> links;
        std::string holder;   // the file behind the links, where the text lands
        bool holderExists;
        mode_t mode;          // the holder's mode, before and after
        mode_t folderMode;    // of the holder's folder
        long long room;       // disk room for the write, -1 for no limit
        int error;
        std::optional<std::string> text;   // the holder's text after; none for a cut file
        // Beside the holder before the save, each name to the file elsewhere it links to, or a plain
        // file where that is empty; each planted file holds "planted" with mode 600, and must keep them.
        std::vector<std::pair<std::string, std::string>> planted = {};
        bool othersFile = false;  // the holder and its folder are root's, not the saver's (run as root only)
        gid_t group = 0;          // their group then, of which the saver is a member
    };
    const std::vector<Case> cases = {
        {"a file of mode 664", {}, "Lumav.ini", true, 0664, 0755, -1, 0, replacement},
        {"a file of mode 600", {}, "Lumav.ini", true, 0600, 0755, -1, 0, replacement},
        {"a file of mode 755", {}, "Lumav.ini", true, 0755, 0755, -1, 0, replacement},
        {"a link to a shared file", {{"Lumav.ini", "/shared/Lumav.ini"}}, "shared/Lumav.ini", true, 0664, 0755, -1,
         0, replacement},
        {"a chain of links, each relative to its own folder",
         {{"Lumav.ini", "links/next.ini"}, {"links/next.ini", "../shared/Lumav.ini"}}, "shared/Lumav.ini", true,
         0640, 0755, -1, 0, replacement},
        {"a link to a file not there yet", {{"Lumav.ini", "shared/Lumav.ini"}}, "shared/Lumav.ini", false, 0644,
         0755, -1, 0, replacement},
        {"a writable file in a folder that takes no new file", {}, "Lumav.ini", true, 0664, 0555, -1, 0,
         replacement},
        {"a link into a folder that takes no new file", {{"Lumav.ini", "shared/Lumav.ini"}}, "shared/Lumav.ini",
         true, 0664, 0555, -1, 0, replacement},
        {"a full disk in a folder that takes no new file", {}, "Lumav.ini", true, 0664, 0555, 0, rt::ErrDiskFull,
         std::nullopt},
        {"a read-only file", {}, "Lumav.ini", true, 0444, 0755, -1, rt::ErrPathFileAccess, old},
        {"a read-only file in a folder that takes no new file", {}, "Lumav.ini", true, 0444, 0555, -1,
         rt::ErrPathFileAccess, old},
        {"links planted beside the file, to files elsewhere", {}, "Lumav.ini", true, 0664, 0755, -1, 0,
         replacement, {{"Lumav.ini.new~", "elsewhere/secret"}, {"Lumav.ini~", "elsewhere/other"}}},
        {"another save's new file beside the file", {}, "Lumav.ini", true, 0664, 0755, -1, 0, replacement,
         {{"Lumav.ini.new~", ""}}},
        {"a file shared by a group, saved by a member", {}, "Lumav.ini", true, 0664, 0775, -1, 0, replacement, {},
         true, kStaff},
        {"another user's file in a sticky folder", {}, "Lumav.ini", true, 0666, 01777, -1, 0, replacement, {},
         true},
    };
    const std::string planted = "planted\n";
    int index = 0;
    for (const int randomFailure : {0, ENOSYS, EPERM}) {
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(c.name) + (randomFailure == ENOSYS ? ", no random source"
                                                : randomFailure == EPERM ? ", the random source refused" : ""));
            const std::string d = Path("case" + std::to_string(++index));
            if (c.othersFile && geteuid() != 0) continue;
            const std::string holder = d + "/" + c.holder;
            const std::string holderFolder = std::filesystem::path(holder).parent_path();
            std::filesystem::create_directories(holderFolder);
            for (const auto& [name, to] : c.links) {
                std::filesystem::create_directories(std::filesystem::path(d + "/" + name).parent_path());
                ASSERT_EQ(symlink((to[0] == '/' ? d + to : to).c_str(), (d + "/" + name).c_str()), 0);
            }
            for (const auto& [name, to] : c.planted) {
                const std::string file = d + "/" + (to.empty() ? name : to);
                std::filesystem::create_directories(std::filesystem::path(file).parent_path());
                std::ofstream(file, std::ios::binary) << planted;
                ASSERT_EQ(chmod(file.c_str(), 0600), 0);
                if (!to.empty()) {
                    ASSERT_EQ(symlink(to.c_str(), (d + "/" + name).c_str()), 0);
                }
            }
            if (c.holderExists) {
                std::ofstream(holder, std::ios::binary) << old;
                ASSERT_EQ(chmod(holder.c_str(), c.mode), 0);
            }
            GiveToOrdinaryUser(d);
            if (c.othersFile) {
                ASSERT_EQ(chown(holder.c_str(), 0, c.group), 0);
                ASSERT_EQ(chown(holderFolder.c_str(), 0, c.group), 0);
            }
            struct stat before {};
            if (c.holderExists) {
                ASSERT_EQ(stat(holder.c_str(), &before), 0);
            }
            ASSERT_EQ(chmod(holderFolder.c_str(), c.folderMode), 0);

            EXPECT_EQ(ErrorAsOrdinaryUser(
                          [&] {
                              rt::LimitDiskRoomForTest(c.room);
                              rt::FailRandomSourceForTest(randomFailure);
                              rt::WriteWholeFile(d + "/Lumav.ini", replacement);
                          },
                          c.group != 0 ? std::vector<gid_t>{c.group} : std::vector<gid_t>{}),
                      c.error);

            ASSERT_EQ(chmod(holderFolder.c_str(), 0755), 0);
            for (const auto& [name, to] : c.links) {
                std::error_code ec;
                EXPECT_TRUE(std::filesystem::is_symlink(d + "/" + name)) << name;
                EXPECT_EQ(std::filesystem::read_symlink(d + "/" + name, ec).string(), to[0] == '/' ? d + to : to);
            }
            struct stat st {};
            EXPECT_EQ(lstat(holder.c_str(), &st), 0) << holder << " is missing";
            EXPECT_TRUE(S_ISREG(st.st_mode));
            EXPECT_EQ(st.st_mode & 07777, c.mode);
            if (c.holderExists) {
                EXPECT_EQ(st.st_uid, before.st_uid);
                EXPECT_EQ(st.st_gid, before.st_gid);
            }
            auto textOf = [](const std::string& file) {
                std::ifstream in(file, std::ios::binary);
                std::stringstream text;
                text << in.rdbuf();
                return text.str();
            };
            if (c.text) {
                EXPECT_EQ(textOf(holder), *c.text);
            }
            for (const auto& [name, to] : c.planted) {
                SCOPED_TRACE(name);
                const std::string file = d + "/" + (to.empty() ? name : to);
                std::error_code ec;
                EXPECT_EQ(std::filesystem::is_symlink(d + "/" + name), !to.empty());
                if (!to.empty()) {
                    EXPECT_EQ(std::filesystem::read_symlink(d + "/" + name, ec).string(), to);
                }
                EXPECT_EQ(textOf(file), planted);
                EXPECT_EQ(lstat(file.c_str(), &st), 0);
                EXPECT_EQ(st.st_mode & 07777, 0600);
            }
            // Nothing of the save is left beside the file: its new files all end in ".new~".
            for (const std::string& folder : {d, holderFolder}) {
                for (const auto& entry : std::filesystem::directory_iterator(folder)) {
                    const std::string name = entry.path().filename().string();
                    const bool wasPlanted = std::ranges::any_of(c.planted, [&](const auto& p) { return p.first == name; });
                    EXPECT_FALSE(name.ends_with(".new~") && !wasPlanted) << name << " left in " << folder;
                }
            }
        }
    }

    // Root saving a user's file leaves it the user's.
    if (geteuid() == 0) {
        WriteAll("theirs.ini", old);
        ASSERT_EQ(chown(Path("theirs.ini").c_str(), kNobody, kNobody), 0);
        rt::WriteWholeFile(Path("theirs.ini"), replacement);
        struct stat st {};
        ASSERT_EQ(stat(Path("theirs.ini").c_str(), &st), 0);
        EXPECT_EQ(st.st_uid, kNobody);
        EXPECT_EQ(st.st_gid, kNobody);
        EXPECT_EQ(ReadAll("theirs.ini"), replacement);
    }
}

TEST_F(FilesTest, ReadOnlyFileOpensForReadingOnlyUnlessWriteIsAsked) {
    WriteAll("ro.set", std::string(20, 'r'));
    ASSERT_EQ(chmod(Path("ro.set").c_str(), 0444), 0);
    if (access(Path("ro.set").c_str(), W_OK) == 0) GTEST_SKIP() << "running with rights that ignore modes";
    int f = rt::FreeFile();
    rt::Open(Path("ro.set"), rt::OpenMode::Random, f, 10);
    EXPECT_EQ(rt::GetRecord(f, 2), Bytes(10, 'r'));
    EXPECT_EQ(ErrorOf([&] { rt::Put(f, 1, Record("w")); }), rt::ErrPathFileAccess);
    rt::Close(f);
    EXPECT_EQ(ErrorOf([&] { rt::Open(Path("ro.set"), rt::OpenMode::Random, f, 10, rt::Access::ReadWrite); }),
              rt::ErrPathFileAccess);
    EXPECT_EQ(ErrorOf([&] { rt::Open(Path("ro.set"), rt::OpenMode::Output, f); }), rt::ErrPathFileAccess);
    EXPECT_EQ(ErrorOf([&] { rt::Kill(Path("ro.set")); }), 0);  // deleting depends on the folder
}

TEST_F(FilesTest, OpenErrorsCarryTheRuntimeNumbers) {
    int f = rt::FreeFile();
    struct Case {
        const char* what;
        std::function<void()> action;
        int number;
    };
    std::vector<Case> cases = {
        {"missing input", [&] { rt::Open(Path("none.txt"), rt::OpenMode::Input, f); }, rt::ErrFileNotFound},
        {"missing read-only random",
         [&] { rt::Open(Path("none.set"), rt::OpenMode::Random, f, 10, rt::Access::Read); }, rt::ErrFileNotFound},
        {"missing folder", [&] { rt::Open(Path("no/dir/x.txt"), rt::OpenMode::Output, f); }, rt::ErrPathNotFound},
        {"folder as file", [&] { rt::Open(dir_, rt::OpenMode::Output, f); }, rt::ErrPathFileAccess},
        {"number 0", [&] { rt::Open(Path("a.txt"), rt::OpenMode::Output, 0); }, rt::ErrBadFileNameOrNumber},
        {"number 512", [&] { rt::Open(Path("a.txt"), rt::OpenMode::Output, 512); }, rt::ErrBadFileNameOrNumber},
        {"empty name", [&] { rt::Open("", rt::OpenMode::Output, f); }, rt::ErrBadFileNameOrNumber},
        {"print to closed", [&] { rt::Print(f, "x"); }, rt::ErrBadFileNameOrNumber},
        {"line input on output",
         [&] {
             rt::Open(Path("o.txt"), rt::OpenMode::Output, f);
             rt::LineInput(f);
         },
         rt::ErrBadFileMode},
        {"number in use", [&] { rt::Open(Path("p.txt"), rt::OpenMode::Output, f); }, rt::ErrFileAlreadyOpen},
        {"second writer", [&] { rt::Open(Path("o.txt"), rt::OpenMode::Append, f + 1); }, rt::ErrFileAlreadyOpen},
        {"get on text", [&] { rt::GetRecord(f, 1); }, rt::ErrBadFileMode},
        {"dir without listing", [] { rt::ResetFiles(); rt::Dir(); }, rt::ErrInvalidCall},
    };
    for (const Case& c : cases) EXPECT_EQ(ErrorOf(c.action), c.number) << c.what;
    rt::Close(77);  // closing a number that is not open is harmless
}

TEST_F(FilesTest, TextWritersDoNotShareAFileRecordsDo) {
    rt::Open(Path("p.dat"), rt::OpenMode::Random, 3, 8);
    rt::Open(Path("p.dat"), rt::OpenMode::Random, 4, 8);
    rt::Open(Path("p.dat"), rt::OpenMode::Append, 15);  // a probe beside the open record file
    rt::Put(3, 1, Record("12345678"));
    EXPECT_EQ(rt::GetRecord(4, 1), Record("12345678"));
    EXPECT_EQ(ErrorOf([&] { rt::Open(Path("p.dat"), rt::OpenMode::Output, 16); }), rt::ErrFileAlreadyOpen);
    EXPECT_EQ(ErrorOf([&] { rt::Open(Path("p.dat"), rt::OpenMode::Input, 16); }), rt::ErrFileAlreadyOpen);
    rt::Close(15);
    rt::Open(Path("p.dat"), rt::OpenMode::Input, 16);
    rt::Open(Path("p.dat"), rt::OpenMode::Input, 17);  // readers share
    EXPECT_EQ(ErrorOf([&] { rt::Open(Path("p.dat"), rt::OpenMode::Append, 18); }), rt::ErrFileAlreadyOpen);
    EXPECT_EQ(ErrorOf([&] { rt::Kill(Path("p.dat")); }), rt::ErrPathFileAccess);
}

TEST_F(FilesTest, EachDeliverableHasItsOwnNumbers) {
    // The drawing library closes its number 1 before it reads its link file; the program's report
    // stays open on the program's number 1.
    static char drawingLibrary;
    const rt::FileTableKey library = &drawingLibrary;
    rt::Open(Path("Results.doc"), rt::OpenMode::Append, 1);
    rt::Close(1, library);
    WriteAll("bonlumav.ini", "\"a\",\"b\"\r\n");
    rt::Open(Path("bonlumav.ini"), rt::OpenMode::Input, 1, 0, rt::Access::Default, library);
    EXPECT_EQ(rt::InputField(1, library), "a");
    rt::Print(1, "row");
    EXPECT_EQ(rt::FreeFile(), 2);
    EXPECT_EQ(rt::FreeFile(0, library), 2);
    rt::CloseAll(library);
    EXPECT_TRUE(rt::IsOpen(1));
    EXPECT_FALSE(rt::IsOpen(1, library));
    rt::Close(1);
    EXPECT_EQ(ReadAll("Results.doc"), "row\r\n");
    // A file held by either is held for both.
    rt::Open(Path("p.dat"), rt::OpenMode::Random, 7, 8, rt::Access::Default, library);
    EXPECT_EQ(ErrorOf([&] { rt::Kill(Path("p.dat")); }), rt::ErrPathFileAccess);
    rt::ResetFiles();
    EXPECT_FALSE(rt::IsOpen(7, library));
}

TEST_F(FilesTest, FreeFileGivesTheLowestUnusedNumber) {
    rt::Open(Path("a"), rt::OpenMode::Output, 1);
    rt::Open(Path("b"), rt::OpenMode::Output, 2);
    rt::Open(Path("c"), rt::OpenMode::Output, 4);
    EXPECT_EQ(rt::FreeFile(), 3);
    EXPECT_EQ(rt::FreeFile(1), 256);
    rt::Close(2);
    EXPECT_EQ(rt::FreeFile(), 2);
    rt::CloseAll();
    EXPECT_FALSE(rt::IsOpen(4));
    EXPECT_EQ(rt::FreeFile(), 1);
}

TEST(Cp1252, RoundTripsCaptionsAndEveryByte) {
    EXPECT_EQ(rt::ToCp1252("n°"), "n\xB0");
    EXPECT_EQ(rt::ToCp1252("Effacer l'écran è à"), "Effacer l'\xE9" "cran \xE8 \xE0");
    EXPECT_EQ(rt::ToCp1252("€ – “x”"), "\x80 \x96 \x93x\x94");
    EXPECT_EQ(rt::FromCp1252("\xB0\xE9\xE8\xE0\x80"), "°éèà€");
    EXPECT_EQ(rt::ToCp1252("→ ok"), "? ok");  // not in the code page
    std::string all;
    for (int c = 0; c < 256; ++c) all += static_cast<char>(c);
    EXPECT_EQ(rt::ToCp1252(rt::FromCp1252(all)), all);
}

TEST_F(FilesTest, PathsTakeBackslashesAndIgnoreCase) {
    WriteAll("BonLumav.ini", "x");
    ASSERT_EQ(mkdir(Path("Data").c_str(), 0777), 0);
    WriteAll("Data/LumavCarT.dat", "12345");
    EXPECT_EQ(rt::NativePath(dir_ + "\\bonlumav.ini"), Path("BonLumav.ini"));
    EXPECT_EQ(rt::NativePath(dir_ + "\\data\\lumavcart.DAT"), Path("Data/LumavCarT.dat"));
    EXPECT_EQ(rt::FileLen(dir_ + "\\DATA\\LumavCarT.dat"), 5);
    // A new file keeps the name it was given, in the folder that exists.
    EXPECT_EQ(rt::NativePath(dir_ + "\\data\\New.txt"), Path("Data/New.txt"));
    EXPECT_TRUE(rt::FileExists(dir_ + "\\bonlumav.INI"));
    EXPECT_EQ(rt::NativePath("C:\\"), "/");
    EXPECT_EQ(rt::NativePath("c:" + dir_ + "\\BONLUMAV.ini"), Path("BonLumav.ini"));
    EXPECT_EQ(rt::NativePath("C:"), "/");
    EXPECT_EQ(rt::NativePath("C:x"), "C:x");  // not a drive root: an ordinary name
    EXPECT_FALSE(rt::FileExists(dir_ + "\\data"));
}

TEST_F(FilesTest, DirListsMatchesInOrderAndFolderOnlyOnRequest) {
    for (const char* n : {"b.set", "A.set", "c.txt", "noext", ".hidden.set"}) WriteAll(n, "");
    ASSERT_EQ(mkdir(Path("sub.set").c_str(), 0777), 0);
    auto listing = [](std::string first) {
        std::vector<std::string> names;
        for (; !first.empty(); first = rt::Dir()) names.push_back(first);
        return names;
    };
    EXPECT_EQ(listing(rt::Dir(Path("*.set"))), (std::vector<std::string>{"A.set", "b.set"}));
    EXPECT_EQ(listing(rt::Dir(dir_ + "\\*.*")), (std::vector<std::string>{"A.set", "b.set", "c.txt", "noext"}));
    EXPECT_EQ(listing(rt::Dir(Path("*.SET"), rt::vbDirectory)),
              (std::vector<std::string>{"A.set", "b.set", "sub.set"}));
    EXPECT_EQ(listing(rt::Dir(dir_ + "\\*.*", rt::vbDirectory)).front(), ".");  // a folder is never empty
    EXPECT_EQ(rt::Dir(Path("?.txt")), "c.txt");
    EXPECT_EQ(rt::Dir(Path("*.zip")), "");
    EXPECT_EQ(rt::Dir(Path("missing/*.*")), "");
    EXPECT_EQ(rt::Dir(), "");
}

TEST_F(FilesTest, KillCopyMakeAndRemoveFolders) {
    WriteAll("a.tmp", "1");
    WriteAll("b.tmp", "22");
    WriteAll("keep.txt", "333");
    rt::FileCopy(Path("keep.txt"), Path("copy.txt"));
    EXPECT_EQ(ReadAll("copy.txt"), "333");
    rt::Kill(dir_ + "\\*.tmp");
    EXPECT_FALSE(rt::FileExists(Path("a.tmp")));
    EXPECT_FALSE(rt::FileExists(Path("b.tmp")));
    EXPECT_TRUE(rt::FileExists(Path("keep.txt")));
    EXPECT_EQ(ErrorOf([&] { rt::Kill(Path("a.tmp")); }), rt::ErrFileNotFound);
    EXPECT_EQ(ErrorOf([&] { rt::Kill(Path("*.tmp")); }), rt::ErrFileNotFound);

    // An open file is neither deleted nor overwritten by a copy; what it holds is copied whole.
    int f = rt::FreeFile();
    rt::Open(Path("open.txt"), rt::OpenMode::Output, f);
    rt::Print(f, "line");
    EXPECT_EQ(ErrorOf([&] { rt::Kill(Path("open.txt")); }), rt::ErrPathFileAccess);
    EXPECT_EQ(rt::FileLen(Path("open.txt")), 6);
    rt::FileCopy(Path("open.txt"), Path("snap.txt"));
    EXPECT_EQ(ReadAll("snap.txt"), "line\r\n");
    EXPECT_EQ(ErrorOf([&] { rt::FileCopy(Path("keep.txt"), Path("open.txt")); }), rt::ErrPermissionDenied);
    rt::Close(f);

    // A copy onto itself, whatever the spelling of its name, is refused and leaves the file whole.
    for (const std::string& same : {Path("keep.txt"), dir_ + "\\KEEP.TXT", dir_ + "/./keep.txt"})
        EXPECT_EQ(ErrorOf([&] { rt::FileCopy(Path("keep.txt"), same); }), rt::ErrPermissionDenied) << same;
    EXPECT_EQ(ReadAll("keep.txt"), "333");

    EXPECT_EQ(ErrorOf([&] { rt::FileCopy(Path("none"), Path("x")); }), rt::ErrFileNotFound);
    EXPECT_EQ(ErrorOf([&] { rt::FileCopy(Path("keep.txt"), Path("no/x")); }), rt::ErrPathNotFound);

    rt::MkDir(dir_ + "\\tmp");
    EXPECT_EQ(rt::GetAttr(Path("tmp")) & rt::vbDirectory, rt::vbDirectory);
    EXPECT_EQ(ErrorOf([&] { rt::MkDir(Path("tmp")); }), rt::ErrPathFileAccess);
    EXPECT_EQ(ErrorOf([&] { rt::MkDir(Path("x/y")); }), rt::ErrPathNotFound);
    WriteAll("tmp/f", "");
    EXPECT_EQ(ErrorOf([&] { rt::RmDir(Path("tmp")); }), rt::ErrPathFileAccess);
    rt::Kill(Path("tmp/f"));
    rt::RmDir(Path("tmp"));
    EXPECT_EQ(ErrorOf([&] { rt::RmDir(Path("tmp")); }), rt::ErrPathNotFound);

    rt::Name(Path("copy.txt"), Path("renamed.txt"));
    EXPECT_EQ(ReadAll("renamed.txt"), "333");
    EXPECT_EQ(ErrorOf([&] { rt::Name(Path("renamed.txt"), Path("keep.txt")); }), rt::ErrFileAlreadyExists);
}
