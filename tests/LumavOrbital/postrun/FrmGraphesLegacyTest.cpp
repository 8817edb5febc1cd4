#include <gtest/gtest.h>

#include "LumavOrbital/mainwindow/ProgramStart.h"
#include "LumavOrbital/postrun/forms/FrmGraphesLegacy.h"
#include "LumavOrbital/runstate/DrawingModes.h"
#include "LumavOrbital/runstate/RunState.h"
#include "platform/forms/Form.h"
#include "platform/runtime/Files.h"

#include <filesystem>
#include <fstream>
#include <unistd.h>

#include "LumavOrbital/output/RunFiles.h"
#include "LumavOrbital/runstate/RunDrawing.h"
#include "shared/FrmDialog.h"
#include "tests/shared/AlertLog.h"
#include "tests/support/ScriptedDialogs.h"

namespace {

class FrmGraphesLegacyTest : public ::testing::Test {
protected:
    void SetUp() override {
        ResetProgram();
        forms::SetEndHandler([this](int code) { ends.push_back(code); });
    }
    void TearDown() override {
        forms::SetEndHandler(nullptr);
        ResetProgram();
    }
    std::vector<int> ends;
};

TEST_F(FrmGraphesLegacyTest, QuitterGoesThroughTheOrderlyEnd) {
    auto& f = frmGraphesLegacy();
    f.EnsureLoaded();
    rt::Open("/dev/null", rt::OpenMode::Output, 7);
    f.cmdPause.Click();
    EXPECT_EQ(ends.size(), 1u);
    EXPECT_FALSE(rt::IsOpen(7));  // files closed before the end
}

TEST_F(FrmGraphesLegacyTest, EndMenuEndsOnlyOutsideReadOnlyMode) {
    for (double mode : {0.0, 0.5, 1.0}) {
        SCOPED_TRACE(mode);
        ends.clear();
        RunMode = mode;
        frmGraphesLegacy().EnsureLoaded();
        frmGraphesLegacy().QuitFromFileMenu();
        EXPECT_EQ(ends.size(), mode == 0.5 ? 0u : 1u);
    }
}

TEST_F(FrmGraphesLegacyTest, ZoomScrollAndPrinterBox) {
    auto& f = frmGraphesLegacy();
    f.EnsureLoaded();
    f.HScroll1.SetValue(5100);
    EXPECT_EQ(f.Texte3.Text(), "2.718");  // e, rounded as the zoom factors are
    f.HScroll1.SetValue(5000);
    EXPECT_EQ(f.Texte3.Text(), "1");
    f.Check1.SetValue(forms::vbUnchecked);
    EXPECT_EQ(PrinterOffOption, 0);
    f.Text1.DblClick();
    EXPECT_TRUE(f.Frame1.Visible());
    f.Text1.DblClick();
    EXPECT_FALSE(f.Frame1.Visible());
}

namespace fs = std::filesystem;

std::string ReadFile(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

class LegacyLinkTest : public FrmGraphesLegacyTest {
protected:
    void SetUp() override {
        FrmGraphesLegacyTest::SetUp();
        dir = fs::temp_directory_path() / ("lumav_legacy_" + std::to_string(::getpid()));
        fs::remove_all(dir);
        fs::create_directories(dir);
        ExcelLinkFolder = dir.string();
        RunMode = 0;
    }
    void TearDown() override {
        forms::SetModalHandler(nullptr);
        fs::remove_all(dir);
        FrmGraphesLegacyTest::TearDown();
    }
    fs::path dir;
};

TEST_F(LegacyLinkTest, LoadShowsTheStoredLinkAndAChangedBoxRewritesTheFile) {
    {
        std::ofstream out(dir / "bonlumav.ini", std::ios::binary);
        out << "\"/usr/bin/calc\",\"/data/orbits.xlsx\",\"aBri\",\"D13:F55\"\r\n";
    }
    auto& f = frmGraphesLegacy();
    f.EnsureLoaded();
    EXPECT_EQ(f.txt2.Text(), "/data/orbits.xlsx");
    EXPECT_EQ(f.txt3.Text(), "aBri");
    EXPECT_EQ(f.Txt1.Text(), "D13:F55");
    f.txt3.SetText("Feuil2");
    EXPECT_EQ(ExcelLinkSheet, "Feuil2");
    EXPECT_EQ(ReadFile(dir / "bonlumav.ini"), "\"/usr/bin/calc\",\"/data/orbits.xlsx\",\"Feuil2\",\"D13:F55\"\r\n");

    // A read-only run keeps the value for the session and leaves the file alone.
    RunMode = 0.5;
    f.Txt1.SetText("A1:C9");
    EXPECT_EQ(ExcelLinkRange, "A1:C9");
    EXPECT_EQ(ReadFile(dir / "bonlumav.ini").find("A1:C9"), std::string::npos);

    // A folder that cannot be written is reported instead of failing silently.
    RunMode = 0;
    AlertLog alerts;
    ExcelLinkFolder = (dir / "missing").string();
    f.Txt1.SetText("B1:D9");
    EXPECT_EQ(alerts.Count("The link settings file " + (dir / "missing" / "BonLumav.ini").string() + " cannot be written"), 1);
}

// Every change of a link box saves the file. On a disk that fills before the first byte, half way
// through the line or before its last byte the file stays byte for byte as it was and the failure is
// said once, naming the file, however many saves meet it; once a save succeeds, a new failure is said
// again.
TEST_F(LegacyLinkTest, AFullDiskLeavesTheFileAndIsSaidOnce) {
    const fs::path ini = dir / "BonLumav.ini";
    const std::string old = "\"/usr/bin/calc\",\"/data/orbits.xlsx\",\"aBri\",\"D13:F55\"\r\n";
    {
        std::ofstream out(ini, std::ios::binary);
        out << old;
    }
    auto& f = frmGraphesLegacy();
    f.EnsureLoaded();
    const std::string next = "\"/usr/bin/calc\",\"/data/orbits.xlsx\",\"Feuil2\",\"B2:D400\"\r\n";
    const long long size = static_cast<long long>(next.size());
    const std::string said = "The link settings file " + ini.string() + " cannot be written: Disk full";
    for (long long room : {0LL, size / 2, size - 1}) {
        SCOPED_TRACE(room);
        f.txt3.SetText("aBri");
        f.Txt1.SetText("D13:F55");
        {
            std::ofstream out(ini, std::ios::binary | std::ios::trunc);
            out << old;
        }
        AlertLog alerts;
        rt::LimitDiskRoomForTest(room);
        // Four saves, each of a line as long as the last one.
        f.txt3.SetText("Feuil2");
        f.Txt1.SetText("B2:D400");
        f.txt3.SetText("Feuil3");
        f.txt3.SetText("Feuil2");
        rt::LimitDiskRoomForTest(-1);
        EXPECT_EQ(ReadFile(ini), old);
        EXPECT_EQ(alerts.Count(said), 1);
        EXPECT_EQ(alerts.texts.size(), 1u);
        EXPECT_EQ(std::distance(fs::directory_iterator(dir), fs::directory_iterator()), 1);
        // With room again the next change writes the whole line.
        f.Txt1.SetText("B2:D40");
        f.Txt1.SetText("B2:D400");
        EXPECT_EQ(ReadFile(ini), next);
        EXPECT_EQ(alerts.Count(said), 1);
    }
}

TEST_F(LegacyLinkTest, ConfigurationAsksWorkbookSheetAndRangeInTurn) {
    ExcelExePath = "/usr/bin/calc";
    std::ofstream(dir / "orbits.xlsx") << "x";
    auto& f = frmGraphesLegacy();
    f.EnsureLoaded();
    forms::SetModalHandler([&](forms::Form& form) {
        auto& d = static_cast<FrmDialogForm&>(form);
        d.Répertoire1.SetPath(dir.string());
        d.Répertoire1.RaiseClick();
        d.Fichier1.SetFileName("orbits.xlsx");
        d.Fichier1.RaiseClick();
        d.Commande1.SetValue(true);
    });
    {
        ScriptedDialogs dialogs;
        dialogs.QueueInputBox(std::string("Feuil1"));
        dialogs.QueueInputBox(std::string("B2:D400"));
        f.CmdConfigXls.SetValue(true);
        ASSERT_EQ(dialogs.shown().size(), 2u);
        EXPECT_EQ(dialogs.shown()[0].title, "Name of the sheet");
        EXPECT_EQ(dialogs.shown()[1].title, "Range of cells");
    }
    EXPECT_EQ(f.txt2.Text(), (dir / "orbits.xlsx").string());
    EXPECT_EQ(f.txt3.Text(), "Feuil1");
    EXPECT_EQ(f.Txt1.Text(), "B2:D400");
    // With no file yet, the file takes the name the drawing library reads too.
    EXPECT_NE(ReadFile(dir / "BonLumav.ini").find("\"Feuil1\",\"B2:D400\""), std::string::npos);
    EXPECT_FALSE(f.lbl1.Visible());

    // A range without ":" stops with its message; the earlier choices stay.
    {
        ScriptedDialogs dialogs;
        dialogs.QueueInputBox(std::string("Feuil1"));
        dialogs.QueueInputBox(std::string("B2"));
        f.CmdConfigXls.SetValue(true);
    }
    EXPECT_TRUE(f.lbl1.Visible());
    EXPECT_EQ(f.lbl1.Caption().rfind("You did'nt select the rage of cells", 0), 0u);
    EXPECT_EQ(ExcelLinkRange, "B2:D400");
}

TEST_F(FrmGraphesLegacyTest, ImageBoxesMagnifierAndClearing) {
    auto& f = frmGraphesLegacy();
    f.EnsureLoaded();
    AlertLog alerts;
    // A plain left press shows the magnifier lines of that box only.
    f.img(2).SetTag("x");
    f.img(2).RaiseMouseDown(forms::vbLeftButton, 0, 10, 10);
    for (int k = 0; k < 44; ++k) EXPECT_EQ(f.Ligne1(k).Visible(), k >= 8 && k < 12) << k;
    EXPECT_TRUE(f.OptionLoupe.Value());
    EXPECT_EQ(f.img(2).Tag(), "");
    // Releases: right or Shift alone nothing, plain left clears the Tag, others are not handled yet.
    struct Release { int button, shift; int alerts; };
    for (const Release& r : {Release{forms::vbRightButton, 0, 0}, Release{0, forms::vbShiftMask, 0},
                             Release{forms::vbLeftButton, 0, 0}, Release{forms::vbLeftButton, forms::vbCtrlMask, 1}}) {
        alerts.Clear();
        f.img(2).RaiseMouseUp(r.button, r.shift, 0, 0);
        EXPECT_EQ(alerts.Count("A complèter..."), r.alerts) << r.button << "/" << r.shift;
    }
    // Pointing at a corner with no button shows the resize pointer.
    f.img(0).RaiseMouseMove(0, 0, 10, 10);
    EXPECT_EQ(f.img(0).MousePointer(), 8);

    // "Effacer l'écran" parks the boxes of windows 1 to the current one; the boxes end at window 10.
    PrinterOffOption = 1;
    CurrentImageNo = 27;
    f.img(3).SetVisible(true);
    f.Commande3.SetValue(true);
    EXPECT_FALSE(f.img(3).Visible());
    EXPECT_EQ(f.img(3).Left(), 310);
    EXPECT_EQ(f.img(10).Width(), 800);
    EXPECT_TRUE(f.img(0).Visible());

    // Shift on a view box takes the window number kept in the last box's Tag.
    f.img(10).SetTag("4");
    f.Coche3(1).RaiseMouseDown(forms::vbLeftButton, forms::vbShiftMask, 0, 0);
    EXPECT_EQ(CurrentImageNo, 4);
    f.Check2.SetValue(forms::vbChecked);
    EXPECT_EQ(WindowViewSettings(4).BonaxeCubique, 1);
    PenColourRGB.Fill(200);
    f.cmdTracer.SetValue(true);
    EXPECT_EQ(PenColourRGB[1] + PenColourRGB[2] + PenColourRGB[3], 0);
}

TEST_F(FrmGraphesLegacyTest, OnlyEndIsEnabledAndTheHelpTellsTheColumns) {
    auto& f = frmGraphesLegacy();
    f.EnsureLoaded();
    for (forms::Menu* m : {&f.MnuConfig_FichExcel, &f.MnuConfig_Excel, &f.MnuEnreg_Config, &f.MnuLiaison, &f.MnuHelpBon})
        EXPECT_FALSE(m->Enabled()) << m->Name();
    EXPECT_TRUE(f.MnuQuitter_prog.Enabled());
    ScriptedDialogs dialogs;
    dialogs.QueueMsgBox(1);
    f.MnuLiaison.Click();
    ASSERT_EQ(dialogs.shown().size(), 1u);
    EXPECT_EQ(dialogs.shown()[0].title, "Information on Help");
    EXPECT_NE(dialogs.shown()[0].prompt.find(" The number of line is here limited to 3072."), std::string::npos);
}

TEST(ResizeCursorTest, ZonesOfABox) {
    struct Case {
        double x, y;
        int pointer;
    };
    // Box 0..1000 x 0..1000: 5 % margins, widened to 15 % once in a zone.
    for (const Case& c : {Case{500, 500, 0}, Case{20, 20, 8}, Case{980, 980, 8}, Case{20, 980, 6}, Case{980, 20, 6},
                          Case{20, 500, 9}, Case{500, 990, 7}, Case{20, 120, 8}, Case{120, 500, 0}}) {
        SCOPED_TRACE(testing::Message() << c.x << "," << c.y);
        EXPECT_EQ(ResizeCursor(c.x, c.y, 0, 0, 1000, 1000), c.pointer);
    }
}

}  // namespace
