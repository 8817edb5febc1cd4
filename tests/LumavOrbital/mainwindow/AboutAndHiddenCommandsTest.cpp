// The About and Help windows, and the main window's hidden and test commands.
#include <QColor>
#include <QImage>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "LumavOrbital/core/DrawWrappers.h"
#include "LumavOrbital/database/CaseRecords.h"
#include "LumavOrbital/database/DataDirectory.h"
#include "LumavOrbital/database/OrbitRecord.h"
#include "LumavOrbital/engine/PropagationPhase.h"
#include "LumavOrbital/mainwindow/FrmDessin.h"
#include "LumavOrbital/mainwindow/FrmHelp.h"
#include "LumavOrbital/mainwindow/MainWindowCommands.h"
#include "LumavOrbital/mainwindow/ProgramStart.h"
#include "LumavOrbital/runstate/DrawingModes.h"
#include "LumavOrbital/runstate/ProgramGlobals.h"
#include "LumavOrbital/runstate/ProgramSettings.h"
#include "LumavOrbital/runstate/RunPanel.h"
#include "LumavOrbital/runstate/RunState.h"
#include "platform/forms/System.h"
#include "shared/FrmAbout.h"
#include "shared/Rotations.h"
#include "tests/support/RecordingDraw.h"

namespace {

// Fixture that saves the application title and its three version numbers before each test and puts
// them back afterwards. It resets the program on both sides so that no setting leaks between
// tests, and it routes all drawing to a recorder that the tests query by method name.
class MainWindowExtras : public ::testing::Test {
protected:
    void SetUp() override {
        keptTitle = forms::App.Title();
        keptVersion[0] = forms::App.Major();
        keptVersion[1] = forms::App.Minor();
        keptVersion[2] = forms::App.Revision();
        // The flag, title and drawing engine are set after ResetProgram, so the reset cannot undo
        // them.
        ResetProgram();
        InitDoneFlag = 1;  // the program has started: the windows' loads start nothing
        forms::App.SetTitle("LumavOrbital");
        DrawingEngine = draw;
    }
    void TearDown() override {
        forms::App.SetTitle(keptTitle);
        forms::App.SetVersion(keptVersion[0], keptVersion[1], keptVersion[2]);
        // Title and version are restored first; the reset then clears whatever else the test
        // changed.
        ResetProgram();
    }
    std::shared_ptr<RecordingDraw> draw = std::make_shared<RecordingDraw>();
    std::string keptTitle;
    // These defaults are always overwritten by SetUp before any test reads them.
    int keptVersion[3] = {1, 0, 0};
};

// For each version, the About caption pads every part to three digits: 3, 12, 5 gives 003012005.
// The window is centred on the screen. The Help text begins with a fixed 57-character line and
// ends with the same release line followed by 17 CRLF pairs.
TEST_F(MainWindowExtras, AboutAndHelpCarryTheReleaseDigits) {
    struct Case { int major, minor, revision; const char* text; };
    for (const Case& c : {Case{3, 12, 5, "LumavOrbital  Release 003012005"}, Case{1, 2, 3, "LumavOrbital  Release 001002003"}}) {
        forms::App.SetVersion(c.major, c.minor, c.revision);
        // Fresh forms for each case, so both windows load again with the version just set.
        forms::ResetForms();
        FrmDessin().mnuAPROPOS.RaiseClick();
        FrmAboutForm& about = frmAbout();
        EXPECT_TRUE(about.Visible());
        EXPECT_EQ(about.lblAbout.Caption(), c.text);
        // Centring in integer arithmetic: (screen height minus form height) halved.
        EXPECT_EQ(about.Top(), (forms::Screen.Height() - about.Height()) / 2);
        EXPECT_EQ(about.Left(), (forms::Screen.Width() - about.Width()) / 2);
        EXPECT_EQ(about.Label7.Caption(),
                  "*  Compute the fundamental relation   F=m.gamma     for a system with two bodies or more (12 bodies "
                  "maxi) .");
        FrmDessin().mnuaidetout.RaiseClick();
        const std::string help = frmHelp().Texte1.Text();
        std::string tail = c.text;
        // The expected tail is the release line followed by exactly 17 CRLF pairs.
        for (int i = 0; i < 17; ++i) tail += "\r\n";
        // The 57 characters are the fixed sentence, its trailing space and its own CRLF.
        EXPECT_EQ(help.substr(0, 57), "The program Lumav is featured with two main commands : \r\n");
        // Guards the substr below, which would throw if the text were shorter than the tail.
        ASSERT_GE(help.size(), tail.size());
        EXPECT_EQ(help.substr(help.size() - tail.size()), tail);
        EXPECT_EQ(help.substr(help.size() - tail.size() - 2, 2), "\r\n");  // the line before ends too
    }
    frmAbout().cmdAbout.RaiseClick();
    // The test passes only if no loaded form is still named frmAbout after the OK button.
    for (const forms::Form* f : forms::LoadedForms()) EXPECT_NE(f->Name(), "frmAbout");  // OK unloads it

    // The mouse over the small picture hides the help; the menu shows it again with its text.
    const std::string text = frmHelp().Texte1.Text();
    frmHelp().Image1.RaiseMouseMove(0, 0, 0, 0);
    EXPECT_FALSE(frmHelp().Visible());
    FrmDessin().mnuaidetout.RaiseClick();
    EXPECT_TRUE(frmHelp().Visible());
    // The text that comes back must be identical to the text before the window was hidden.
    EXPECT_EQ(frmHelp().Texte1.Text(), text);
}

// Only StartDayCount is checked, starting from a known value of 1234.
TEST_F(MainWindowExtras, JulianDayToolOnlyMovesTheStartEpoch) {
    DEL.Planetefoyer = "Earth";
    StartDayCount = 1234;
    frmAbout().CmdJourJulien.RaiseClick();
    // Year 0, month 0, day 0 of the calendar: far before the day count's origin.
    EXPECT_LT(StartDayCount, -690000);
}

// Coche1, Check1 and Check2 stay hidden until Frame1 is double-clicked. Coche1 drives
// PrinterOffOption (0 or 1), Check1 sets RunMode to 1, and Check2 swaps the two separators.
TEST_F(MainWindowExtras, HiddenBoxesKeepPrintingOffAndAnswerTheirClicks) {
    FrmDessinForm& w = FrmDessin();
    // Designed checked and never shown: printing stays off.
    EXPECT_EQ(w.Coche1.Value(), forms::vbChecked);
    EXPECT_FALSE(w.Coche1.Visible() || w.Check1.Visible() || w.Check2.Visible());
    EXPECT_TRUE(Panel().PrinterOffQuick());
    w.Frame1.RaiseDblClick();
    EXPECT_TRUE(w.Coche1.Visible() && w.Check1.Visible() && w.Check2.Visible());

    w.Coche1.SetValue(forms::vbUnchecked);
    EXPECT_EQ(PrinterOffOption, 0);
    w.Coche1.SetValue(forms::vbChecked);
    EXPECT_EQ(PrinterOffOption, 1);
    w.Check1.SetValue(forms::vbChecked);
    EXPECT_EQ(RunMode, 1);
    w.Check2.SetValue(forms::vbChecked);
    // Checked, PointSeparator holds "," and CommaSeparator holds "."; unchecking puts ".," back.
    EXPECT_EQ(w.PointSeparator + w.CommaSeparator, ",.");
    w.Check2.SetValue(forms::vbUnchecked);
    EXPECT_EQ(w.PointSeparator + w.CommaSeparator, ".,");

    struct Case { forms::Menu* entry; double code; };
    // Each menu entry paired with the DMA.ScenarioCode its click must leave.
    for (const Case& c : {Case{&w.mnuTransMoonperi, 1}, Case{&w.mnuTransMoonCont, 13}, Case{&w.mnuMoon, 4}}) {
        c.entry->RaiseClick();
        EXPECT_EQ(DMA.ScenarioCode, c.code);
    }
    // The save-image entry, the 3D graph and these buttons are off at start.
    EXPECT_FALSE(w.mnuSaveImg.Visible() || w.mnuSaveImg.Enabled());
    EXPECT_FALSE(w.mnugraph3d.Enabled());
    EXPECT_FALSE(w.Cmd3DD.Visible() || w.CmdConfig.Visible() || w.Command8.Visible() || w.img.Visible());
}

// Starting from KeepMinimumReset 0 and both Euler caches marked ready, the Reset button rewrites
// the four status lines and sets KeepMinimumReset to 2. It also clears both caches, draws exactly
// one Penup and leaves the mouse pointer at 0.
TEST_F(MainWindowExtras, ResetPutsTheStatusLinesAndRunStateBack) {
    FrmDessinForm& w = FrmDessin();
    KeepMinimumReset = 0;
    EulerCacheReady = 1;
    EulerICacheReady = 1;
    w.Commande6.RaiseClick();
    EXPECT_EQ(w.Commande6.Caption(), "Reset");
    EXPECT_EQ(w.Text1.Text(), " CALCUL DE MANOEUVRES");
    EXPECT_EQ(w.Text2.Text(), "       ORBITALES");
    EXPECT_EQ(w.Text3.Text(), "         Lumav");
    EXPECT_EQ(w.Text4.Text(), "        2 0 0 3 ");
    EXPECT_EQ(KeepMinimumReset, 2.0);
    EXPECT_EQ(EulerCacheReady + EulerICacheReady, 0);
    ASSERT_EQ(draw->Of("Penup").size(), 1u);
    EXPECT_EQ(forms::Screen.MousePointer(), 0);
}

// Command1 first switches to image window 0, then draws 126 Plot3d calls. These are 120 points for
// 0 to 357 degrees in steps of 3 (357 / 3 + 1 = 120) plus six more for the three axes, labelled x,
// y, z in that order. The button also sets the focus radius to 150 and clears the Euler cache.
TEST_F(MainWindowExtras, SomeTestsDrawsItsSceneInWindowZero) {
    FrmDessinForm& w = FrmDessin();
    EulerCacheReady = 1;
    w.Command1.RaiseClick();
    EXPECT_EQ(DEL.FocusRadius, 150);
    ASSERT_FALSE(draw->calls.empty());
    EXPECT_EQ(draw->calls[0].method, "ChangeImageWindowTo");
    EXPECT_EQ(draw->calls[0].numbers[0], 0);
    EXPECT_EQ(draw->Of("PositionImageWindow")[0].texts[0], "e");
    EXPECT_EQ(draw->Of("PrinterTurnOff")[0].numbers[0], 1);  // from "Printer Off rapide"
    EXPECT_EQ(draw->Of("Plot3d").size(), 120u + 6u);          // 0 to 357 degrees by 3, then three axes
    const auto labels = draw->Of("Text3d");
    ASSERT_EQ(labels.size(), 3u);
    EXPECT_EQ(labels[0].texts[0] + labels[1].texts[0] + labels[2].texts[0], "xyz");
    EXPECT_EQ(EulerCacheReady, 0);
}

TEST_F(MainWindowExtras, PrivateCommandsSetTheWidthAndTheScenarioCode) {
    FrmDessinForm& w = FrmDessin();
    w.SetWidth(9000);
    // Whatever the width before (9000 here), these arguments end with a width of 14505.
    RestoreMainWidth(1, 0, 10, 20);
    EXPECT_EQ(w.Width(), 14505);
    DMA.ScenarioCode = 7;
    SetScenarioCode1();
    EXPECT_EQ(DMA.ScenarioCode, 1);
}

// The picture is saved into a temporary folder, which is deleted when dir goes out of scope. The
// saved file must match the img picture's size and colour.
TEST_F(MainWindowExtras, SaveImageWritesThePictureOfImg) {
    const QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    XlsDocDirectory = dir.path().toStdString();
    FrmDessinForm& w = FrmDessin();
    w.img.SetAutoRedraw(true);
    w.img.SetBackColor(forms::vbWhite);
    // BF fills the box over the whole scale area, so the centre pixel is red.
    w.img.Line(0, 0, w.img.ScaleWidth(), w.img.ScaleHeight(), forms::vbRed, forms::BoxStyle::BF);
    w.mnuSaveImg.RaiseClick();
    const QImage saved(QString::fromStdString(SavedImagePath()));
    ASSERT_FALSE(saved.isNull());
    EXPECT_EQ(saved.size(), w.img.Image().size());
    EXPECT_EQ(QColor(saved.pixel(saved.width() / 2, saved.height() / 2)), QColor(Qt::red));
    EXPECT_TRUE(forms::LoadedForms().size() > 0);  // the program goes on
}

TEST_F(MainWindowExtras, ThrustSwitchesOfTheSecondRunSitInTheHiddenFrameCadre2) {
    FrmDessinForm& w = FrmDessin();
    EXPECT_EQ(w.Cadre2.Name(), "Cadre2");
    EXPECT_FALSE(w.Cadre2.Visible());
    EXPECT_EQ(w.Cadre2.Left(), 15480);
    EXPECT_EQ(w.Cadre2.Top(), 3960);
    for (forms::Control* c : {static_cast<forms::Control*>(&w.Option2), static_cast<forms::Control*>(&w.Option3),
                              static_cast<forms::Control*>(&w.Coche4)}) {
        EXPECT_EQ(c->Container(), &w.Cadre2) << c->Name();
        // Child coordinates are relative to the container, so each control must end within
        // Cadre2's own width and height.
        EXPECT_LE(c->Left() + c->Width(), w.Cadre2.Width()) << c->Name();
        EXPECT_LE(c->Top() + c->Height(), w.Cadre2.Height()) << c->Name();
    }
    for (forms::Control* c : w.Controls()) EXPECT_NE(c->Name(), "Cadre9");
}

// ReleaseBanner spaces out the digits of each year. Digits beyond four in the second year are
// dropped, so "1991-202345" gives the same banner as "1991-2023", and a single year like "2003"
// gives one group.
TEST_F(MainWindowExtras, StatusLineWritesTheReleaseBannerWhenItLosesTheFocus) {
    struct Case { const char* span; const char* banner; };
    for (const Case& c : {Case{"1991-2023", "   1 9 9 1 ... 2 0 2 3 ..."}, Case{"1991-202345", "   1 9 9 1 ... 2 0 2 3 ..."},
                          Case{"2003", "   2 0 0 3 ..."}})
        EXPECT_EQ(ReleaseBanner(c.span), c.banner) << c.span;

    FrmDessinForm& w = FrmDessin();
    // The window is shown and Text4 made visible so that focus can actually move between controls.
    w.Show();
    w.Text4.SetVisible(true);
    w.Text4.SetFocus();
    w.Text4.SetText("typed over");
    w.Commande12.SetFocus();
    // Losing the focus replaces the typed text with the banner.
    EXPECT_EQ(w.Text4.Text(), "   1 9 9 1 ... 2 0 2 3 ...");
}

TEST_F(MainWindowExtras, HelpUnloadRoutineUnloadsTheHelpWindow) {
    ShowHelpSummary();
    ASSERT_TRUE(frmHelp().Loaded());
    UnloadHelp();
    bool loaded = false;
    for (forms::Form* f : forms::LoadedForms()) loaded = loaded || f->Name() == "frmHelp";
    EXPECT_FALSE(loaded);
    // NoAction and NoMouseAction are only checked to return without failing.
    NoAction();
    NoMouseAction(1, 0, 10, 20);
}

TEST(WorkPaths, AreRebuiltUnderOneFolder) {
    // Every work path is rebuilt from the one root: two folders, data and xls_doc, each holding
    // fixed file names.
    RebuildWorkPaths("/work/lumav");
    EXPECT_EQ(XlsDocDirectory, "/work/lumav/xls_doc");
    EXPECT_EQ(DataDirectory, "/work/lumav/data");
    EXPECT_EQ(PointFilePath, "/work/lumav/data/LumavCarT.dat");
    EXPECT_EQ(LunTmpPath, "/work/lumav/data/LumavLun.tmp");
    EXPECT_EQ(PolarFilePath, "/work/lumav/xls_doc/LumavPol.xls");
    EXPECT_EQ(EccFilePath, "/work/lumav/xls_doc/LumavEcc.xls");
    // The test has no fixture, so it resets the program itself to leave no paths behind.
    ResetProgram();
}

}  // namespace
