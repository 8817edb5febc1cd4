#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <unistd.h>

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
