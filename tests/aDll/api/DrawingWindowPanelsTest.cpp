/*
 * Tests of the drawing window's panels, driven through the drawing library fixture: the
 * clear-screen button restacking image windows, the print and cubic boxes, the toolbar image
 * setter, and the link button, which walks a file chooser and then input boxes. LinkChoices swaps
 * in a modal handler. Each chooser it meets takes the next entry of choices, or is cancelled when
 * that entry is nullopt, and the handler also records the filter the chooser showed.
 * ScriptedDialogs answers the input boxes in queue order, and SavedLine reads back what the link
 * saved.
 */
#include <gtest/gtest.h>

#include <QTemporaryDir>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include "aDll/api/ExcelLink.h"
#include "aDll/api/FrmDialogCopy.h"
#include "aDll/api/FrmGraphes.h"
#include "aDll/api/ImageWindows.h"
#include "aDll/engine3d/Engine3d.h"
#include "shared/FrmDialog.h"
#include "tests/support/DrawLibraryFixture.h"
#include "tests/support/ScriptedDialogs.h"

namespace {

// g() reaches the drawing form through frmGraphes(), so each test reads the form that the globals
// it sets act on.
class DrawingWindowPanels : public DrawLibraryTest {
protected:
    FrmGraphesForm& g() { return frmGraphes(); }
};

TEST_F(DrawingWindowPanels, ClearScreenRestacksTheWindowsUpToTheCurrentOne) {
    CurrentWindow = 2;
    // A nonzero colour on the current window shows that the clear resets it to 0.
    ImageWindowRecords[2].PlotRGB[1] = 200;
    const double left3 = g().img(3).Left();
    g().Commande3.RaiseClick();
    // Windows 0 through CurrentWindow are restacked at steps of 100 from 10, so window 2 lands at
    // Left 210 and Top 210, each 800 square.
    for (int i = 0; i <= 2; ++i) {
        EXPECT_EQ(g().img(i).Left(), 100 * i + 10);
        EXPECT_EQ(g().img(i).Top(), 100 * i + 10);
        EXPECT_EQ(g().img(i).Width(), 800);
        EXPECT_EQ(g().img(i).Height(), 800);
    }
    // Window 3 lies past the current window and keeps its place.
    EXPECT_EQ(g().img(3).Left(), left3);
    EXPECT_EQ(ImageWindowRecords[2].PlotRGB[1], 0);
}

TEST_F(DrawingWindowPanels, PrintAndCubicBoxesAndTheViewRedraws) {
    CurrentWindow = 4;
    // Unticking Check1 clears both the current window's PrinterOff and the LastPrinterOff global.
    g().Check1.SetValue(forms::vbUnchecked);
    EXPECT_EQ(ImageWindowRecords[4].PrinterOff, 0);
    EXPECT_EQ(LastPrinterOff, 0);
    g().Check2.SetValue(forms::vbChecked);
    EXPECT_EQ(ImageWindowRecords[4].BonaxeCubique, 1);
    // "Autre vue" redraws window 1; with Shift alone the zoom source becomes the current window.
    g().img(kZoomWindow).SetTag("6");
    g().Coche3(1).RaiseMouseDown(1, 1, 0, 0);
    EXPECT_EQ(LastRedrawWindow, 1);
    EXPECT_EQ(CurrentWindow, 6);
}

TEST_F(DrawingWindowPanels, ToolbarImagesAndTheBottomToolbar) {
    // Zeroing buttons 1 to 17 first means the expected images can only come from toolbarSet, not
    // from the design table.
    for (int i = 1; i <= 17; ++i) g().Toolbar1.SetButtonImage(i, 0);
    g().Toolbar1.SetButtonImage(19, 99);
    g().toolbarSet();
    EXPECT_EQ(g().Toolbar1.Button(14).Image, 258);
    EXPECT_EQ(g().Toolbar1.Button(8).Image, 149);
    EXPECT_EQ(g().Toolbar1.Button(19).Image, 99);  // 18 to 20 keep theirs
    // Buttons and images that do not exist are passed over.
    g().Toolbar2.RaiseButtonClick(1);
    EXPECT_EQ(g().Toolbar2.Button(1).Caption, "1");
}

class LinkChoices : public DrawingWindowPanels {
protected:
    void SetUp() override {
        DrawingWindowPanels::SetUp();
        // g() is called before LinkDirectory is set, so the form load cannot overwrite it.
        g();  // its load takes the link directory from the current one: ours comes after
        MasterOpenCode = DrawVariant(0.0);
        LinkDirectory = dir_.path().toStdString();
        // Only FrmDialogForm is scripted; any other modal form returns at once, untouched.
        forms::SetModalHandler([this](forms::Form& f) {
            auto* d = dynamic_cast<FrmDialogForm*>(&f);
            if (!d) return;
            filters.push_back(d->Filter.Text());
            // Choices are used front first, and an exhausted list acts like nullopt, a cancel.
            std::optional<std::string> choice = choices.empty() ? std::nullopt : choices.front();
            if (!choices.empty()) choices.erase(choices.begin());
            if (!choice) {
                // Commande2 is the chooser's cancel button, captioned "Annuler" in the last test.
                d->Commande2.RaiseClick();
                return;
            }
            // A choice is written into InitDir and the chooser is hidden, which is how the code
            // under test receives it.
            d->InitDir.SetText(*choice);
            d->Hide();
        });
    }
    std::string SavedLine() {
        // The file is opened in binary mode so the trailing "\r" survives, since getline strips
        // only "\n".
        std::ifstream in(LinkSettingsPath(), std::ios::binary);
        std::string line;
        std::getline(in, line);
        return line;
    }
    // QTemporaryDir deletes its folder when the fixture is destroyed, so each test starts with no
    // saved link.
    QTemporaryDir dir_;
    std::vector<std::optional<std::string>> choices;
    std::vector<std::string> filters;
};

TEST_F(LinkChoices, AFirstChoiceAsksForTheProgramThenTheWorkbookSheetAndRange) {
    // With no program path set, the first chooser picks the program and the second picks the
    // workbook.
    choices = {"/opt/sheet/calc", "/data/orbit.xls"};
    ScriptedDialogs dialogs;
    dialogs.QueueInputBox("Orbits").QueueInputBox("B2:D40");
    g().CmdConfigXls.RaiseClick();
    // The filters show the order: an executable first, then a workbook.
    EXPECT_EQ(filters, (std::vector<std::string>{"*.exe", "*.x*"}));
    EXPECT_EQ(LinkExcelPath, "/opt/sheet/calc");
    EXPECT_EQ(g().txt2.Text(), "/data/orbit.xls");
    EXPECT_EQ(g().txt3.Text(), "Orbits");
    EXPECT_EQ(g().Txt1.Text(), "B2:D40");
    // All four values are saved as one comma-separated line, each quoted.
    EXPECT_EQ(SavedLine(), "\"/opt/sheet/calc\",\"/data/orbit.xls\",\"Orbits\",\"B2:D40\"\r");
    ASSERT_EQ(dialogs.shown().size(), 2u);
    EXPECT_EQ(dialogs.shown()[0].title, "Name of the sheet");
    EXPECT_EQ(dialogs.shown()[1].prompt, "Select a range of cells into /data/orbit.xls [Orbits]  par exemple D13:F55");
}

TEST_F(LinkChoices, ACancelledOrIncompleteChoiceKeepsTheValuesAndSaysWhy) {
    LinkExcelPath = "/opt/sheet/calc";
    LinkWorkbook = "/data/old.xls";
    LinkRange = "A1:C3";
    // The program path is already set, so the single nullopt cancels the workbook chooser.
    choices = {std::nullopt};
    ScriptedDialogs dialogs;
    dialogs.QueueInputBox("aBri").QueueInputBox("D13");
    g().CmdConfigXls.RaiseClick();
    EXPECT_EQ(LinkWorkbook, "/data/old.xls");  // the chooser started there
    EXPECT_EQ(LinkRange, "A1:C3");
    EXPECT_TRUE(g().lbl1.Visible());
    // rfind with position 0 checks only that the caption starts with this text.
    EXPECT_EQ(g().lbl1.Caption().rfind("You did'nt select the rage of cells as required", 0), 0u);
    // The next good choice hides the message.
    choices = {"/data/new.xls"};
    dialogs.QueueInputBox("aBri").QueueInputBox("A1:C9");
    g().CmdConfigXls.RaiseClick();
    EXPECT_FALSE(g().lbl1.Visible());
    EXPECT_EQ(LinkRange, "A1:C9");
}

}  // namespace

namespace {

// The library's windows show the library's own chooser: French captions, and "Annuler" only hides
// it, leaving its boxes and its tag as they were.
TEST_F(LinkChoices, TheLinkChooserIsTheLibrarysOwnCopy) {
    LinkExcelPath = "/opt/sheet/calc";
    LinkWorkbook = "/data/old.xls";
    std::string caption, labels, cancel, startShown;
    forms::SetModalHandler([&](forms::Form& f) {
        // The static cast assumes that the only modal form shown here is the chooser.
        auto& d = static_cast<FrmDialogForm&>(f);
        caption = d.Caption();
        labels = d.Etiquette1(0).Caption() + "|" + d.Etiquette1(2).Caption() + "|" + d.Etiquette1(3).Caption() + "|" +
                 d.Etiquette1(4).Caption();
        cancel = d.Commande2.Caption();
        // The tag is set just before the cancel to prove that the cancel leaves it alone.
        d.SetTag("kept");
        d.Commande2.RaiseClick();
        // InitDir is read after the cancel and shows the path the chooser started from.
        startShown = d.InitDir.Text();
        EXPECT_FALSE(d.Visible());
    });
    ScriptedDialogs dialogs;
    dialogs.QueueInputBox("");  // no sheet named: the link stops there
    g().CmdConfigXls.RaiseClick();
    EXPECT_EQ(caption, "Explorer Tree");
    EXPECT_EQ(labels, "Nom de fichier|Lecteur|Type de fichier|Dossier");
    EXPECT_EQ(cancel, "Annuler");
    EXPECT_EQ(startShown, "/data/old.xls") << "Annuler leaves the path box alone";
    EXPECT_EQ(LibraryFrmDialog().Tag(), "kept") << "and sets no cancel mark";
    EXPECT_EQ(LinkWorkbook, "/data/old.xls") << "a cancel is no choice";
    EXPECT_EQ(frmDialog().Caption(), "Explorer tree") << "the program's chooser is another form";
}

}  // namespace
