/*
 * Tests for sharing the single printer between image windows, through SetWindowPrinterOff. They
 * also cover the answers to the plotting alert, the timed orientation hint on the About form, and
 * a framed sine plot sent to a PDF through clsLumavDraw. ScriptedDialogs queues the answers, and
 * its shown() list records the title and prompt of each dialog. In a window record, PrinterOff 0
 * means that window is printing; the tests check that at most one window holds it.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <string>

#include "aDll/api/ClsLumavDraw.h"
#include "aDll/api/FrmGraphes.h"
#include "aDll/api/ImageWindows.h"
#include "aDll/plot2d/PrinterPages.h"
#include "platform/forms/Printer.h"
#include "shared/FrmAbout.h"
#include "tests/support/DrawLibraryFixture.h"
#include "tests/support/ScriptedDialogs.h"

namespace {

class Printing : public DrawLibraryTest {
protected:
    // SetWindowPrinterOff acts on the window named by CurrentWindow.
    void Select(int window) { CurrentWindow = window; }
    void Ask(double off, std::string& answer) { SetWindowPrinterOff(off, answer); }
    int PrintingWindows() const {
        int n = 0;
        // A window counts as printing when its PrinterOff is 0.
        for (const auto& r : ImageWindowRecords) n += r.PrinterOff == 0;
        return n;
    }
};

TEST_F(Printing, OneWindowAtATime) {
    std::string answer;
    Select(3);
    // No other window is printing, so no question is asked and the answer stays empty.
    Ask(0, answer);
    EXPECT_EQ(answer, "");
    EXPECT_EQ(ImageWindowRecords[3].PrinterOff, 0);

    // Window 5 asks: Cancel leaves window 3 printing and 5 not.
    {
        ScriptedDialogs dialogs;
        dialogs.QueueMsgBox(vbCancel);
        Select(5);
        Ask(0, answer);
        EXPECT_EQ(answer, "CANCEL");
        ASSERT_EQ(dialogs.shown().size(), 1u);
        EXPECT_EQ(dialogs.shown()[0].title, "Already printing an other plot on the Printer");
        EXPECT_EQ(dialogs.shown()[0].prompt,
                  "Do you want to eject the paper of the other plot, and start a new printing of the current plot now? ");
        EXPECT_EQ(ImageWindowRecords[3].PrinterOff, 0);
        EXPECT_EQ(ImageWindowRecords[5].PrinterOff, 1);
        // A cancelled request leaves LastPrinterOff at 0.
        EXPECT_EQ(LastPrinterOff, 0);
    }
    // OK ends window 3's page.
    {
        ScriptedDialogs dialogs;
        dialogs.QueueMsgBox(vbOK);
        answer.clear();
        // Window 5 is still selected. This time OK takes the printer from window 3.
        Ask(0, answer);
        EXPECT_EQ(answer, "EJECT");
        EXPECT_EQ(ImageWindowRecords[3].PrinterOff, 1);
        EXPECT_EQ(ImageWindowRecords[5].PrinterOff, 0);
        EXPECT_EQ(PrintingWindows(), 1);
    }
    // Asking again while printing: no question.
    {
        // No answer is queued, and none is needed because window 5 already prints.
        ScriptedDialogs dialogs;
        answer.clear();
        Ask(0, answer);
        EXPECT_EQ(answer, "");
        EXPECT_EQ(ImageWindowRecords[5].PrinterOff, 0);
    }
    // 2 is a request to print that leaves the window not printing.
    {
        ScriptedDialogs dialogs;
        Select(6);
        dialogs.QueueMsgBox(vbOK);
        // With code 2 and OK, window 5 loses the printer while window 6 keeps the value 2, so no
        // window prints.
        Ask(2, answer);
        EXPECT_EQ(PrintingWindows(), 0);
        EXPECT_EQ(ImageWindowRecords[6].PrinterOff, 2);
    }
    // No window prints, so ending opens no document.
    BonFin(-1);  // not printing: nothing
    EXPECT_FALSE(forms::Printer.Printing());
}

TEST_F(Printing, StoppingThePrintingWindowEndsItsPage) {
    forms::Printer.SetOutputFile(std::string(LUMAV_BINARY_DIR) + "/printing-stop.pdf");
    std::string answer;
    Select(2);
    Ask(0, answer);
    // Drawing a line starts the printer's document, so there is a page to end.
    forms::Printer.Line(0, 0, 100, 100);
    ASSERT_TRUE(forms::Printer.Printing());
    // Code 1 on the printing window closes its document.
    Ask(1, answer);
    EXPECT_FALSE(forms::Printer.Printing());
    EXPECT_EQ(ImageWindowRecords[2].PrinterOff, 1);
    std::filesystem::remove(std::string(LUMAV_BINARY_DIR) + "/printing-stop.pdf");
}

TEST_F(Printing, PlottingAlertAnswers) {
    struct Case { std::vector<std::optional<std::string>> answers; bool ends; };
    // Empty text, Cancel, "yes" and "Oui" go on, while "stop" in any case ends. A "no" brings a
    // "Re-warning" box, where "no" goes on and "yes to abort" ends.
    const Case cases[] = {
        {{std::string("")}, false},
        {{std::nullopt}, false},
        {{std::string("yes")}, false},
        {{std::string("Oui")}, false},
        {{std::string("stop")}, true},
        {{std::string("STOP")}, true},
        {{std::string("no"), std::string("no")}, false},
        {{std::string("no"), std::string("yes to abort")}, true},
    };
    for (const Case& c : cases) {
        endCodes.clear();
        ScriptedDialogs dialogs;
        for (const auto& a : c.answers) dialogs.QueueInputBox(a);
        BonaxesWarning("Faute Plot Bonaxes");
        EXPECT_EQ(!endCodes.empty(), c.ends) << (c.answers[0] ? *c.answers[0] : "Cancel");
        ASSERT_FALSE(dialogs.shown().empty());
        EXPECT_EQ(dialogs.shown()[0].title, "Faute Plot Bonaxes Warning \"plot axes...\"");
        EXPECT_EQ(dialogs.shown()[0].prompt,
                  "Faute Plot Bonaxes\r\nA light error may be produced in the part \" plot axes... \". Change the "
                  "data or try to print no more    Type yes to continue, stop to stop or  no to abort");
        if (c.answers.size() > 1) EXPECT_EQ(dialogs.shown()[1].title, "Re-warning");
    }
    // The last answer typed is kept across calls.
    EXPECT_EQ(LastBonaxesAnswer, "yes to abort");
}

TEST_F(Printing, FirstProposedAnswer) {
    ScriptedDialogs dialogs;
    dialogs.QueueInputBox(std::string("yes"));
    EXPECT_EQ(LastBonaxesAnswer, "");
    // The first alert offers an answer and records "yes" as the last one.
    BonaxesWarning("x");
    EXPECT_EQ(BonaxesAnswerProposed, 1);
    EXPECT_EQ(LastBonaxesAnswer, "yes");
}

TEST_F(Printing, OrientationHintWaitsForOkOrTimesOut) {
    // A short timeout lets an unanswered hint return quickly.
    TimedInfoSeconds = 0.1;
    // An unanswered hint returns "" and leaves the form hidden, holding the text.
    EXPECT_EQ(ShowTimedInfo("Paysage"), "");
    FrmAboutForm& f = frmAbout();
    EXPECT_FALSE(f.Visible());
    EXPECT_EQ(f.Texte1.Text(), "Paysage");
    // A click on Commande1 makes later hints return "Reinitialiser" until Commande2 is clicked.
    f.Commande1.RaiseClick();
    EXPECT_EQ(ShowTimedInfo("Portrait"), "Reinitialiser");
    EXPECT_EQ(ShowTimedInfo("Portrait"), "Reinitialiser");  // OK is kept until Annuler
    f.Commande2.RaiseClick();
    // Commande2 clears the tag that Commande1 set.
    EXPECT_EQ(f.Commande1.Tag(), "");
    EXPECT_EQ(ShowTimedInfo("Portrait"), "");
    EXPECT_EQ(f.Caption(), "A propos LumavXOrbitaL_DLL ");
}

// A framed plot printed to a document a person can read.
TEST_F(Printing, FramedPlotGoesToOneDocument) {
    const std::string pdf = std::string(LUMAV_BINARY_DIR) + "/framed-plot.pdf";
    // The old file is removed, so the later checks prove that this run wrote it.
    std::filesystem::remove(pdf);
    forms::Printer.SetOutputFile(pdf);
    clsLumavDraw draw;
    DrawVariant window(1), print(0);
    draw.ChangeImageWindowTo(window);
    // PrinterTurnOff(0) makes window 1 the printing window.
    draw.PrinterTurnOff(print);
    double x1 = 0, x2 = 6.3, y1 = -1.2, y2 = 1.2, lx = 0, ly = 0;
    std::string title = "sine";
    ASSERT_EQ(draw.Init2DWindow(x1, x2, y1, y2, title, lx, ly), kDrawOk);
    double red = 200, green = 0, blue = 0;
    draw.RGBcol(red, green, blue);
    DrawVariant none;
    // The pen is lifted before the first point of the curve.
    draw.Penup(none, none);
    for (int i = 0; i <= 63; ++i) {
        double x = i / 10.0, y = std::sin(x);
        ASSERT_EQ(draw.plot2D(x, y), kDrawOk);
    }
    // The document stays open until the printer is turned off.
    EXPECT_TRUE(forms::Printer.Printing());
    DrawVariant off(1);
    // Turning the printer off closes the document and writes the file.
    draw.PrinterTurnOff(off);
    EXPECT_FALSE(forms::Printer.Printing());
    ASSERT_TRUE(std::filesystem::exists(pdf));
    // A file over 2000 bytes holds more than an empty page.
    EXPECT_GT(std::filesystem::file_size(pdf), 2000u);
    // A picture of the window is saved next to the PDF so the two can be compared.
    frmGraphes().img(1).SavePicture(std::string(LUMAV_BINARY_DIR) + "/framed-plot.png");
    // Window 0 drew nothing on the printer.
    for (const auto& s : strokes) EXPECT_EQ(s.window, 1);
}

}  // namespace
