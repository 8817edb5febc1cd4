/*
 * Tests the text and path helpers by feeding literal inputs and comparing each result with an
 * exact expected value: trimming and upper-casing, quote stripping, network and root detection,
 * separator adding and path splitting, and splitting pasted tab-separated text into a fixed table.
 * The existence test alone touches the disk, building a folder of its own under the temporary
 * directory and removing it at the end.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <unistd.h>

#include "platform/runtime/RuntimeError.h"
#include "shared/TextRoutines.h"

namespace {

// TrimUcase drops surrounding spaces only, so the tab in "terre\t " survives; SgnNonZero answers 1
// for 0, so its result is never 0.
TEST(TextRoutines, TrimUcaseAndSgnNonZero) {
    EXPECT_EQ(TrimUcase("  Soleil "), "SOLEIL");
    EXPECT_EQ(TrimUcase("terre\t "), "TERRE\t");  // only blanks are trimmed
    EXPECT_EQ(TrimUcase(" Ganymède"), "GANYMÈDE");
    EXPECT_EQ(TrimUcase("straße"), "STRAßE");   // no letter becomes two
    EXPECT_EQ(SgnNonZero(0), 1);
    EXPECT_EQ(SgnNonZero(-0.0001), -1);
    EXPECT_EQ(SgnNonZero(3), 1);
}

// The comparison without the upper-cased copy answers as the comparison with it, outside ASCII too.
TEST(TextRoutines, TrimUcaseIsAnswersAsTrimUcase) {
    // Each case pairs a text with an upper form that may or may not match, including near misses
    // such as a prefix, an extra letter, an underscore and an inner blank, so a wrong true is
    // caught as well as a wrong false.
    const struct {
        const char* text;
        const char* upper;
    } cases[] = {
        {"  Soleil ", "SOLEIL"}, {"sun", "SUN"},      {"Sun ", "SOLEIL"},  {"", ""},
        {"   ", ""},             {"SUNS", "SUN"},     {"su", "SUN"},       {"\tsun", "SUN"},
        {"sun\t", "SUN"},        {"\xC5\xBFun", "SUN"}, {"temps", "TEMPS"}, {"Earth", "EARTH"},
        {"earth_", "EARTH"},     {"e arth", "EARTH"}, {"\xE9", "\xC3\x89"}, {"ganym\xC3\xA8" "de", "GANYM\xC3\x88" "DE"},
    };
    for (const auto& c : cases) {
        const std::string text = c.text;
        // This checks only that both routines agree; whether the answer is true is asserted
        // separately below.
        EXPECT_EQ(TrimUcaseIs(text, c.upper), TrimUcase(text) == c.upper) << c.text << " / " << c.upper;
    }
    EXPECT_TRUE(TrimUcaseIs("\xC5\xBFun", "SUN"));  // the long s upper-cases to S
    EXPECT_TRUE(TrimUcaseIs(" Soleil  ", "SOLEIL"));
}

TEST(TextRoutines, StripQuotes) {
    // Blanks around the quotes go before the quotes are removed; a single opening quote is left as
    // it stands, and a lone quote among blanks raises instead of returning text.
    EXPECT_EQ(StripQuotes("  \"/data/a b.txt\" "), "/data/a b.txt");
    EXPECT_EQ(StripQuotes("\"only left"), "\"only left");
    EXPECT_EQ(StripQuotes("\"\""), "");
    EXPECT_THROW(StripQuotes(" \" "), rt::RuntimeError);
}

TEST(PathRoutines, NetworkPaths) {
    // Two leading separators of either kind, even mixed, make a network path; one separator or a
    // drive letter does not.
    EXPECT_TRUE(IsUncPath("\\\\server\\share"));
    EXPECT_TRUE(IsUncPath("//server/share"));
    EXPECT_TRUE(IsUncPath("\\/x"));
    EXPECT_FALSE(IsUncPath("\\"));
    EXPECT_FALSE(IsUncPath("C:\\data"));
    EXPECT_FALSE(IsUncPath("\\data"));
    // A share root needs backslashes and both server and share, so "//srv/share/a" has none
    // although IsUncPath accepts it; PathRoot then gives "" for a bare server, "C:" without its
    // backslash, and "/" for an absolute Linux path.
    EXPECT_EQ(UncShareRoot("\\\\srv\\share\\a\\b").value_or("none"), "\\\\srv\\share");
    EXPECT_EQ(UncShareRoot("\\\\srv\\share").value_or("none"), "\\\\srv\\share");
    EXPECT_FALSE(UncShareRoot("\\\\srv").has_value());
    EXPECT_FALSE(UncShareRoot("//srv/share/a").has_value());
    EXPECT_FALSE(UncShareRoot("/home/user").has_value());
    EXPECT_EQ(PathRoot("\\\\srv"), "");
    EXPECT_EQ(PathRoot("\\\\srv\\share\\x"), "\\\\srv\\share");
    EXPECT_EQ(PathRoot("C:\\data\\x"), "C:");
    EXPECT_EQ(PathRoot("/home/user/data"), "/");
}

TEST(PathRoutines, SeparatorsAndSplitsOnLinuxAndStoredPaths) {
    // A separator is added only when the name, once trailing blanks are dropped, does not already
    // end in one of either kind; an empty name becomes "/".
    struct { const char* in; const char* out; } adds[] = {
        {"/home/u/data  ", "/home/u/data/"}, {"/home/u/data/", "/home/u/data/"},
        {"C:\\data\\", "C:\\data\\"}, {"", "/"}, {"xls_doc", "xls_doc/"}};
    for (const auto& a : adds) {
        std::string f = a.in;
        AddBackslash(f);
        EXPECT_EQ(f, a.out) << "'" << a.in << "'";
    }
    // The split happens at the last separator of either kind; folder keeps it, dir drops it, so
    // "/Results.doc" gives folder "/" but dir "".
    struct { const char* full; const char* folder; const char* file; const char* dir; } splits[] = {
        {"/home/u/data/LumavCarT.dat", "/home/u/data/", "LumavCarT.dat", "/home/u/data"},
        {"C:\\Lumav\\data\\lumavda.set", "C:\\Lumav\\data\\", "lumavda.set", "C:\\Lumav\\data"},
        {"Results.doc", "", "Results.doc", ""},
        {"/Results.doc", "/", "Results.doc", ""},
        {"xls_doc/sub\\Tmp01.txt", "xls_doc/sub\\", "Tmp01.txt", "xls_doc/sub"}};
    for (const auto& s : splits) {
        // Outputs start as "x" so that a routine leaving one untouched fails instead of passing on
        // an empty default.
        std::string folder = "x", file = "x", dir = "x";
        SplitFilePath(s.full, folder, file);
        PathDir(s.full, dir);
        EXPECT_EQ(folder, s.folder) << s.full;
        EXPECT_EQ(file, s.file) << s.full;
        EXPECT_EQ(dir, s.dir) << s.full;
    }
}

TEST(PathRoutines, FileAndFolderExistence) {
    namespace fs = std::filesystem;
    // The process id in the name keeps test programs run side by side out of each other's folder.
    fs::path dir = fs::temp_directory_path() / ("lumav_paths_" + std::to_string(::getpid()));
    fs::create_directories(dir / "empty folder");
    fs::path file = dir / "a file.txt";
    std::ofstream(file) << "x";
    EXPECT_TRUE(FileExists(file.string()));
    // FileExists accepts surrounding blanks and quotes and a trailing slash, yet answers false for
    // a folder and for a lone quote.
    EXPECT_TRUE(FileExists(" \"" + file.string() + "\" "));
    EXPECT_TRUE(FileExists(file.string() + "/"));
    EXPECT_FALSE(FileExists((dir / "missing.txt").string()));
    EXPECT_FALSE(FileExists(dir.string()));
    EXPECT_FALSE(FileExists("\""));
    // Backslashes and other letter case still find "a file.txt" on Linux, as names stored from
    // Windows are written this way.
    std::string stored = dir.string() + "\\A FILE.TXT";  // a stored Windows-style name
    EXPECT_TRUE(FileExists(stored));
    EXPECT_TRUE(DirExists(dir.string() + "\\Empty Folder\\"));
    EXPECT_TRUE(DirExists(dir.string()));
    EXPECT_TRUE(DirExists((dir / "empty folder").string()));
    EXPECT_FALSE(DirExists((dir / "missing").string()));
    EXPECT_FALSE(DirExists(file.string()));
    fs::remove_all(dir);
}

}  // namespace

// The table is 3 by 3; rows and cols start at -1 to show they are always written, even for empty
// text, which gives 0 and 0.
TEST(TextRoutines, PastedRowsSplitIntoCellsWithinTheTable) {
    struct Case {
        const char* text;
        double rows, cols;
        std::vector<std::vector<std::string>> cells;  // expected rows from (1, 1)
    };
    const Case cases[] = {
        {"a\tb\tc\r\nd\te\r\n", 2, 3, {{"a", "b", "c"}, {"d", "e", ""}}},
        {"a\tb\nc", 2, 2, {{"a", "b"}, {"c", ""}}},
        {"x\r\r\ny", 3, 1, {{"x"}, {""}, {"y"}}},  // an empty line is an empty row
        {"\t\t", 1, 3, {{"", "", ""}}},
        {"", 0, 0, {}},
        {"1\n2\n3\n4", 3, 1, {{"1"}, {"2"}, {"3"}}},  // rows beyond the table are dropped
        {"1\t2\t3\t4\t5", 1, 3, {{"1", "2", "3"}}},   // so are cells
        {"a\tb\nc\td\te", 2, 2, {{"a", "b"}, {"c", "d", "e"}}},  // the count is the first row's
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        rt::DynArray2<std::string> cells(1, 3, 1, 3);
        double rows = -1, cols = -1;
        SplitPastedRows(c.text, cells, rows, cols);
        EXPECT_EQ(rows, c.rows);
        EXPECT_EQ(cols, c.cols);
        // Only the expected cells are compared, so cells left from an earlier case or never filled
        // go unchecked.
        for (std::size_t i = 0; i < c.cells.size(); ++i)
            for (std::size_t j = 0; j < c.cells[i].size(); ++j)
                EXPECT_EQ(cells(static_cast<long>(i + 1), static_cast<long>(j + 1)), c.cells[i][j]) << i << "," << j;
    }
}
