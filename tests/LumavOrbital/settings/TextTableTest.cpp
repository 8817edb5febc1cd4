// The text-table line built in the drawing library itself, loaded through the class server as the
// program loads it: the program's wrappers and record listings against the library's own buffer.
#include <gtest/gtest.h>

#include "LumavOrbital/core/DrawWrappers.h"
#include "LumavOrbital/runstate/ProgramGlobals.h"
#include "LumavOrbital/runstate/ProgramSettings.h"
#include "LumavOrbital/settings/FrmListeMa.h"
#include "LumavOrbital/settings/SettingsDirs.h"
#include "LumavOrbital/settings/TextTable.h"
#include "platform/classserver/ClassServer.h"
#include "platform/forms/System.h"
#include "platform/locale/Locale.h"
#include "platform/runtime/Strings.h"
#include "platform/settings/Settings.h"
#include "shared/FrmAbout.h"
#include "tests/LumavOrbital/database/DatabaseTestSupport.h"

class TextTableTest : public DatabaseTest {
public:
    void SetUp() override {
        SetLocaleOverride({".", ",", DateOrder::DayMonthYear});
        DatabaseTest::SetUp();
        DeleteSetting(SettingsAppName(), SettingsDirsSection);
#ifdef LUMAV_DRAW_LIBRARY
        ASSERT_EQ(classserver::RegisterServerLibrary(LUMAV_DRAW_LIBRARY), classserver::kS_OK);
#else
        FAIL() << "the drawing library was not built";
#endif
        DrawingEngine.reset();  // the next call creates the library's own class
    }
    void TearDown() override {
        DrawingEngine.reset();
        classserver::UnregisterClassLibrary(kClsLumavDrawClsid);
        DeleteSetting(SettingsAppName(), SettingsDirsSection);
        DatabaseTest::TearDown();
        ClearLocaleOverride();
    }
};

TEST_F(TextTableTest, TitlesAndValuesComeBackInTheLibrarysLine) {
    AddTextTableCell(ElementKey::Header, "Title", 10);     // width 10 + 1 digit of column 1
    AddTextTableCell(ElementKey::Header, "TimeStamp", 4);  // longer than 4 + 1: cut
    EXPECT_EQ(TakeTextTableRow(), "      Title \tTimeS\t");
    AddTextTableCell(ElementKey::Value, " 3", 10);            // trimmed, right-aligned
    AddTextTableCell(ElementKey::Value, "a long title", 4);  // never cut
    EXPECT_EQ(TakeTextTableRow(), "         3\ta long title\t");
    EXPECT_EQ(TakeTextTableRow(), "");  // taking a row empties the buffer
    AddTextTableCell(ElementKey::Header, "Title", 10);  // and the column count starts again
    EXPECT_EQ(TakeTextTableRow(), "      Title \t");
}

TEST_F(TextTableTest, BrowserListingShowsEveryCaseThroughTheLibrary) {
    BuildDatabase(DataDirectory, 2);
    FrmListeMaForm& f = FrmListeMa();
    f.Show();
    f.Check2.SetValue(forms::vbChecked);
    const auto lines = rt::Split(f.Texte14.Text(), "\r\n");
    ASSERT_EQ(lines.size(), 6u) << f.Texte14.Text();
    EXPECT_NE(lines[1].find("    Dataset \t"), std::string::npos) << lines[1];
    for (int n : {2, 1}) {
        const std::string& row = lines[static_cast<std::size_t>(4 - n)];
        const std::string number = std::string(9, ' ') + std::to_string(n) + "\t";
        EXPECT_EQ(row.rfind(number + "       " + std::to_string(n) + ".5\t" + std::string(58, ' ') + "Case " +
                                std::to_string(n) + "\t",
                            0),
                  0u)
            << row;
        EXPECT_NE(row.find(std::string(27, ' ') + "Config " + std::to_string(n) + "\t"), std::string::npos) << row;
        EXPECT_NE(row.find("\t" + DataDirectory + "\t"), std::string::npos) << row;
    }
    EXPECT_EQ(lines[4], lines[1]);
}

// The library's endall closes the library's windows only: the program's own About box, a form of
// the same class name in the same process, stays open.
TEST_F(TextTableTest, LibraryEndLeavesTheProgramsAboutBoxOpen) {
    frmAbout().SetVisible(true);
    CheckDraw(Draw().endall(), "endall");
    bool loaded = false;
    for (forms::Form* f : forms::LoadedForms()) loaded = loaded || f->Name() == "frmAbout";
    EXPECT_TRUE(loaded);
    EXPECT_TRUE(frmAbout().Visible());
}
