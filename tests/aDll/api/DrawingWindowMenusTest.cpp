#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "aDll/api/ClsLumavDraw.h"
#include "aDll/api/FrmDialogCopy.h"
#include "aDll/api/FrmGraphes.h"
#include "platform/forms/System.h"
#include "shared/FrmAbout.h"
#include "tests/support/DrawLibraryFixture.h"

namespace {

using DrawingWindowMenus = DrawLibraryTest;

TEST_F(DrawingWindowMenus, QuitterEndsThroughTheOrderlyEnd) {
    frmGraphes().cmdPause.RaiseClick();
    EXPECT_EQ(endCodes, (std::vector<int>{0}));
}

TEST_F(DrawingWindowMenus, VerboseTogglesTheLogAndItsCaption) {
    FrmGraphesForm& g = frmGraphes();
    ASSERT_FALSE(g.Warning.Visible());
    g.mnuHverbose.RaiseClick();
    EXPECT_TRUE(g.Warning.Visible());
    EXPECT_EQ(g.mnuHverbose.Caption(), "Not &verbose...");
    g.mnuHverbose.RaiseClick();
    EXPECT_FALSE(g.Warning.Visible());
    EXPECT_EQ(g.mnuHverbose.Caption(), "&verbose...");
}

TEST_F(DrawingWindowMenus, SizingTwiceQuartersEveryPictureHiddenOnesIncluded) {
    FrmGraphesForm& g = frmGraphes();
    g.img(5).SetVisible(false);
    g.img(5).Move(0, 0, 2000, 1600);
    const double w0 = g.img(0).Width(), h0 = g.img(0).Height();
    g.mnuSize.RaiseClick();
    g.mnuSize.RaiseClick();
    EXPECT_DOUBLE_EQ(g.img(0).Width(), w0 / 4);
    EXPECT_DOUBLE_EQ(g.img(0).Height(), h0 / 4);
    EXPECT_DOUBLE_EQ(g.img(5).Width(), 500);
    EXPECT_DOUBLE_EQ(g.img(5).Height(), 400);
}

TEST_F(DrawingWindowMenus, CopyTakesPictureZeroBeforeAnyChoice) {
    FrmGraphesForm& g = frmGraphes();
    g.img(0).SetBackColor(0x0000FF);
    g.img(0).Cls();
    g.mnuwCopy.RaiseClick();
    const QImage copied = forms::Clipboard.GetData();
    ASSERT_FALSE(copied.isNull());
    EXPECT_EQ(copied.size(), g.img(0).Image().size());
    EXPECT_EQ(copied.pixelColor(1, 1), g.img(0).Image().pixelColor(1, 1));
}

TEST_F(DrawingWindowMenus, DisabledEntriesAndTheDoubleClickAlternation) {
    FrmGraphesForm& g = frmGraphes();
    EXPECT_FALSE(g.MnuQuitter_prog.Enabled());
    EXPECT_FALSE(g.MnuEnreg_Config.Enabled());
    EXPECT_FALSE(g.MnuImprime_graphes.Visible());
    EXPECT_TRUE(g.mnuWtile.Enabled());
    for (int n = 0; n <= 27; ++n) g.img(n).SetVisible(n == 3);
    // Creation tiled once already (its identity line runs the double-click action): cascade comes next.
    g.RaiseDblClick();
    EXPECT_EQ(g.img(3).Left(), 200);
    g.Text4.SetVisible(true);
    g.RaiseDblClick();  // tiles and hides the note box
    EXPECT_EQ(g.img(3).Left(), 100);
    EXPECT_FALSE(g.Text4.Visible());
    g.RaiseDblClick();
    EXPECT_EQ(g.img(3).Left(), 200);
}

bool FormLoaded(const std::string& name) {
    for (forms::Form* f : forms::LoadedForms())
        if (f->Name() == name) return true;
    return false;
}

// Both ends of the library, the class's endall and the window's "&End", close every library window,
// the file chooser and the About box included.
TEST_F(DrawingWindowMenus, BothEndsUnloadEveryLibraryWindow) {
    clsLumavDraw draw;
    const std::function<void()> ends[] = {[&] { draw.endall(); },
                                          [] { frmGraphes().MnuQuitter_prog.RaiseClick(); }};
    for (const auto& end : ends) {
        (void)frmGraphes();
        (void)FrmOptions();
        (void)frmAbout();
        LibraryFrmDialog().InitDir.SetText("/tmp");
        for (const char* name : {"frmGraphes", "FrmOptions", "frmAbout", "frmDialog"})
            ASSERT_TRUE(FormLoaded(name)) << name;
        end();
        for (const char* name : {"frmGraphes", "FrmOptions", "frmAbout", "frmDialog"})
            EXPECT_FALSE(FormLoaded(name)) << name;
    }
}

}  // namespace

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>

#include <unistd.h>

#include "aDll/api/ExcelLink.h"
#include "aDll/api/ImageWindows.h"
#include "platform/runtime/Files.h"
#include "tests/support/ScriptedDialogs.h"

namespace {

std::string FileText(const std::filesystem::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

class LinkSettings : public DrawLibraryTest {
protected:
    void SetUp() override {
        DrawLibraryTest::SetUp();
        dir = std::filesystem::temp_directory_path() / ("lumav_link_" + std::to_string(::getpid()));
        std::filesystem::create_directories(dir);
        kept = std::filesystem::current_path();
        std::filesystem::current_path(dir);
        rt::ChDir(dir.string());
    }
    void TearDown() override {
        std::filesystem::current_path(kept);
        rt::ChDir(kept.string());
        DrawLibraryTest::TearDown();
        std::filesystem::remove_all(dir);
    }
    // The settings panel is hidden by design: show it so that its boxes can take the focus.
    void ShowPanel(FrmGraphesForm& g) {
        g.Show();
        for (forms::Control* c : std::initializer_list<forms::Control*>{&g.Cadre1, &g.txt2, &g.txt3, &g.Txt1})
            c->SetVisible(true);
    }
    std::filesystem::path dir, kept;
};

TEST_F(LinkSettings, MissingFileIsCreatedEmptyAndEditsAreWrittenOnCommitOnly) {
    FrmGraphesForm& g = frmGraphes();
    const auto ini = dir / "BonLumav.ini";
    ASSERT_TRUE(std::filesystem::exists(ini));
    EXPECT_EQ(FileText(ini), "");
    EXPECT_EQ(g.txt3.Text(), "");
    ShowPanel(g);
    g.txt3.SetFocus();
    for (const char* typed : {"a", "aB", "aBr", "aBri \"x\""}) g.txt3.SetText(typed);
    EXPECT_EQ(LinkSheet, "aBri \"x\"");
    EXPECT_EQ(FileText(ini), "");  // nothing written while typing
    g.Txt1.SetFocus();             // the sheet box loses the focus: committed
    EXPECT_EQ(FileText(ini), "\"\",\"\",\"aBri %22x%22\",\"\"\r\n");
    // A new load reads the values back into the boxes without rewriting the file.
    const auto written = std::filesystem::last_write_time(ini);
    LinkSheet.clear();
    forms::Unload(g);
    FrmGraphesForm& again = frmGraphes();
    EXPECT_EQ(again.txt3.Text(), "aBri \"x\"");
    EXPECT_EQ(std::filesystem::last_write_time(ini), written);
}

// On a disk that fills before the first byte, half way through the line or before its last byte a save
// leaves the file byte for byte as it was and is said, naming the file, once until a save succeeds.
TEST_F(LinkSettings, AFullDiskLeavesTheFileAndIsSaidOnce) {
    FrmGraphesForm& g = frmGraphes();
    const auto ini = dir / "BonLumav.ini";
    ASSERT_TRUE(std::filesystem::exists(ini));
    const std::string old = "\"\",\"\",\"aBri\",\"D13:F55\"\r\n";
    const std::string next = "\"\",\"\",\"Feuil2\",\"B2:D400\"\r\n";
    const long long size = static_cast<long long>(next.size());
    auto names = [&] {
        std::vector<std::string> list;
        for (const auto& e : std::filesystem::directory_iterator(dir)) list.push_back(e.path().filename().string());
        std::sort(list.begin(), list.end());
        return list;
    };
    const auto before = names();
    for (long long room : {0LL, size / 2, size - 1}) {
        SCOPED_TRACE(room);
        std::ofstream(ini, std::ios::binary | std::ios::trunc) << old;
        LinkSheet = "Feuil2";
        LinkRange = "B2:D400";
        {
            ScriptedDialogs dialogs;
            dialogs.QueueMsgBox(vbIgnore);
            rt::LimitDiskRoomForTest(room);
            g.MnuEnreg_Config.RaiseClick();
            g.MnuEnreg_Config.RaiseClick();
            rt::LimitDiskRoomForTest(-1);
            EXPECT_EQ(FileText(ini), old);
            EXPECT_EQ(names(), before);
            ASSERT_EQ(dialogs.shown().size(), 1u);
            EXPECT_NE(dialogs.shown()[0].prompt.find("The link settings file " + LinkSettingsPath() +
                                                     " cannot be written: Disk full"),
                      std::string::npos)
                << dialogs.shown()[0].prompt;
        }
        g.MnuEnreg_Config.RaiseClick();
        EXPECT_EQ(FileText(ini), next);
    }
}

TEST_F(LinkSettings, ReadOnlyModeNeitherCreatesNorWrites) {
    FrmGraphesForm& g = frmGraphes();
    std::filesystem::remove(dir / "BonLumav.ini");
    MasterOpenCode = DrawVariant(1.0);
    LoadExcelLinkConfig();
    EXPECT_FALSE(std::filesystem::exists(dir / "BonLumav.ini"));
    ShowPanel(g);
    g.txt2.SetFocus();
    g.txt2.SetText("book.xls");
    g.Txt1.SetFocus();
    g.MnuEnreg_Config.RaiseClick();
    EXPECT_FALSE(std::filesystem::exists(dir / "BonLumav.ini"));
    EXPECT_EQ(LinkWorkbook, "book.xls");
    MasterOpenCode = DrawVariant(0.0);
}

}  // namespace
