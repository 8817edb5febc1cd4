#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <unistd.h>

#include "platform/runtime/Files.h"
#include "platform/runtime/RuntimeError.h"
#include "shared/LinkSettingsFile.h"

namespace {

TEST(LinkSettingsFile, AnyTextSurvivesTheRoundTripOnOneLine) {
    const LinkSettingsValues cases[] = {
        {"C:\\Program Files\\Sheet\\sheet.exe", "C:\\data\\Res_Tmp.xls", "aBri", "D13:F55"},
        {"say \"hi\"", "two\r\nlines", "100%", "%22 literal"},
        {"", "", "", ""},
        {"a,b", "  blanks  ", "\"", "\n"},
    };
    for (const LinkSettingsValues& v : cases) {
        const std::string line = LinkSettingsLine(v);
        EXPECT_EQ(line.find_first_of("\r\n"), std::string::npos) << line;
        LinkSettingsValues back{"x", "x", "x", "x"};
        EXPECT_EQ(ParseLinkSettingsLine(line, back), 4) << line;
        EXPECT_EQ(back, v) << line;
    }
}

TEST(LinkSettingsFile, PlainValuesAreWrittenAsBeforeAndOldLinesReadTheSame) {
    EXPECT_EQ(LinkSettingsLine({"/usr/bin/sheet ", "Res_Tmp.xls", "Res_Tmp", "L1C1:L20C5"}),
              "\"/usr/bin/sheet \",\"Res_Tmp.xls\",\"Res_Tmp\",\"L1C1:L20C5\"");
    LinkSettingsValues v{"keep1", "keep2", "keep3", "keep4"};
    EXPECT_EQ(ParseLinkSettingsLine("\"C:\\x%y\\excel.exe\",\"book 50%.xls\"\r\n", v), 2);
    EXPECT_EQ(v, (LinkSettingsValues{"C:\\x%y\\excel.exe", "book 50%.xls", "keep3", "keep4"}));
    // An empty line reads nothing and keeps every value.
    EXPECT_EQ(ParseLinkSettingsLine("", v), 0);
    EXPECT_EQ(v[3], "keep4");
}

TEST(LinkSettingsFile, FileHoldsExactlyOneLineEndedByCrLf) {
    const auto path = std::filesystem::temp_directory_path() / "lumav_link_settings_test.ini";
    WriteLinkSettingsFile(path.string(), {"p", "w\"b", "s", "A1:C3"});
    std::ifstream in(path, std::ios::binary);
    std::stringstream all;
    all << in.rdbuf();
    EXPECT_EQ(all.str(), "\"p\",\"w%22b\",\"s\",\"A1:C3\"\r\n");
    std::filesystem::remove(path);
}

}  // namespace

namespace {

// The program's link window and the drawing library name the file each in their own case; on a file
// system that tells cases apart both must still find the one file that is there.
TEST(LinkSettingsFile, OneFileWhateverTheCaseOfItsName) {
    const std::filesystem::path dir = std::filesystem::temp_directory_path() / ("lumav-link-" + std::to_string(::getpid()));
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    EXPECT_EQ(LinkSettingsFileIn(dir.string()), (dir / "BonLumav.ini").string());
    std::ofstream(dir / "bonlumav.ini") << "\"a\"\r\n";
    EXPECT_EQ(LinkSettingsFileIn(dir.string()), (dir / "bonlumav.ini").string());
    std::filesystem::remove_all(dir);
}

}  // namespace

namespace {

// A disk that fills before the first byte, half way through the line or before its last byte leaves the
// old file byte for byte, nothing beside it, and a disk-full error that names the file.
TEST(LinkSettingsFile, AFullDiskLeavesTheOldFileAsItWas) {
    namespace fs = std::filesystem;
    const fs::path dir = fs::temp_directory_path() / ("lumav-link-full-" + std::to_string(::getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir);
    const fs::path path = dir / "BonLumav.ini";
    const std::string old = "\"/usr/bin/calc\",\"old.xlsx\",\"aBri\",\"D13:F55\"\r\n";
    const LinkSettingsValues values{"/usr/bin/calc", "/data/a much longer workbook name.xlsx", "Feuil2", "B2:D400"};
    const std::string whole = LinkSettingsLine(values) + "\r\n";
    auto read = [&] {
        std::ifstream in(path, std::ios::binary);
        std::stringstream all;
        all << in.rdbuf();
        return all.str();
    };
    for (long long room : {0LL, static_cast<long long>(whole.size() / 2), static_cast<long long>(whole.size() - 1)}) {
        SCOPED_TRACE(room);
        std::ofstream(path, std::ios::binary | std::ios::trunc) << old;
        rt::LimitDiskRoomForTest(room);
        try {
            WriteLinkSettingsFile(path.string(), values);
            ADD_FAILURE() << "no error on a full disk";
        } catch (const rt::RuntimeError& e) {
            EXPECT_EQ(e.Number(), rt::ErrDiskFull);
            EXPECT_NE(std::string(e.what()).find(path.string()), std::string::npos) << e.what();
        }
        rt::LimitDiskRoomForTest(-1);
        EXPECT_EQ(read(), old);
        EXPECT_EQ(std::distance(fs::directory_iterator(dir), fs::directory_iterator()), 1);
    }
    // Room for the whole line: written as it always was.
    rt::LimitDiskRoomForTest(static_cast<long long>(whole.size()));
    WriteLinkSettingsFile(path.string(), values);
    rt::LimitDiskRoomForTest(-1);
    EXPECT_EQ(read(), whole);
    fs::remove_all(dir);
}

}  // namespace
