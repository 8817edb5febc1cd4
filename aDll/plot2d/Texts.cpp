#include "aDll/plot2d/Texts.h"

#include <algorithm>
#include <cmath>
#include <exception>

#include "aDll/api/FrmGraphes.h"
#include "aDll/api/ImageWindows.h"
#include "aDll/plot2d/BonaxesStep.h"
#include "aDll/plot2d/Fonts.h"
#include "aDll/plot2d/Pen.h"
#include "platform/forms/Printer.h"
#include "platform/runtime/Numbers.h"
#include "platform/runtime/Strings.h"

rt::FixedArray<double, 1, 2> SavedPrinterCursor;
std::function<void(const std::string&, double, double)> TextObserver;

namespace {
constexpr const char* kTextFail = "Faute Texte Bonaxes";

// Pen position of a data point shifted by millimetres; the point is pinned to the frame.
void PenPosition(double x, double y, double dx, double dy, double& px, double& py) {
    const ImageWindowRecord& w = CurrentRecord();
    const double X = w.LogX == 1 ? SafeLog10(x) : x;
    const double Y = w.LogY == 1 ? SafeLog10(y) : y;
    const double u = std::clamp(FrameU(X), 0.0, 1.0), v = std::clamp(FrameV(Y), 0.0, 1.0);
    // The offsets are held as 16-bit integers: beyond +-327.67 mm they overflow.
    const int ox = rt::CInt(100 * dx), oy = rt::CInt(-100 * dy);
    px = u * w.ViewLimits[5] + ox;
    py = v * w.ViewLimits[6] + oy;
}

// A text that would lie over one already printed in the picture would leave neither readable: it is
// left out. The same text printed again on itself (a redraw) hides nothing.
bool WouldOverprint(forms::PictureBox& pic, const std::string& text) {
    for (const auto& mine : pic.InksOfPrint(text))
        for (const auto& other : pic.PrintedTexts()) {
            if (other.text == mine.text && other.ink == mine.ink) continue;
            const QRectF over = other.ink.intersected(mine.ink);
            if (over.width() >= 1 && over.height() >= 1) return true;
        }
    return false;
}

void SavePrinterCursor() {
    SavedPrinterCursor[1] = forms::Printer.CurrentX();
    SavedPrinterCursor[2] = forms::Printer.CurrentY();
}

// `spare`: a text that would be printed over another is left out. `pageText` is what the printer
// writes in its place.
void PrintText(double x, double y, double dx, double dy, const std::string& text, bool spare,
               const std::string& pageText) {
    const std::string t = rt::Trim(text);
    const bool prints = CurrentRecord().PrinterOff == 0;
    forms::PictureBox& pic = frmGraphes().img(WindowIndex(CurrentWindow));
    if (rt::LCase(rt::Left(t, 6)) == "bri005") {
        const std::string c = rt::LCase(t);
        if (c == "bri005d") {
            double px = 0, py = 0;
            ReportedStep(ReportToBonaxes(kTextFail), [&] { PenPosition(x, y, dx, dy, px, py); });
            ReportedStep(ReportToBonaxes(kTextFail), [&] { pic.PSet(px, py, pic.ForeColor()); });
            ReportedStep(ReportToBonaxes(kTextFail), [&] {
                SavePrinterCursor();
                if (!prints) return;
                const double bottom = forms::Printer.ScaleTop() + forms::Printer.ScaleHeight();
                const double b = py > bottom ? 1 : 0;
                forms::Printer.SetCurrentX(px + 8000 * b);
                forms::Printer.SetCurrentY(py - 8000 * b);
            });
        } else if (c == "bri005f" && prints) {
            forms::Printer.SetCurrentX(SavedPrinterCursor[1]);
            forms::Printer.SetCurrentY(SavedPrinterCursor[2]);
        }
        return;
    }
    double px = 0, py = 0;
    bool placed = false;
    ReportedStep(ReportToBonaxes(kTextFail), [&] {
        PenPosition(x, y, dx, dy, px, py);
        placed = true;
    });
    if (!placed) return;
    bool hidden = false;
    ReportedStep(ReportToBonaxes(kTextFail), [&] {
        pic.SetCurrentX(px);
        pic.SetCurrentY(py);
        hidden = spare && WouldOverprint(pic, text);
        if (hidden) return;
        pic.Print(text, false);
        if (TextObserver) TextObserver(text, px, py);
    });
    if (hidden) return;
    if (prints) {
        ReportedStep(ReportToBonaxes(kTextFail), [&] {
            SavePrinterCursor();
            forms::Printer.SetCurrentX(px);
            forms::Printer.SetCurrentY(py);
            forms::Printer.Print(pageText, false);
            forms::Printer.SetCurrentX(SavedPrinterCursor[1]);
            forms::Printer.SetCurrentY(SavedPrinterCursor[2]);
        });
    }
}

}  // namespace

void BonTexte(double x, double y, double dx, double dy, const std::string& text) {
    PrintText(x, y, dx, dy, text, false, text);
}

void BonTexte(double x, double y, double dx, double dy, const std::string& text, const std::string& pageText) {
    PrintText(x, y, dx, dy, text, false, pageText);
}

void BonTexteAt(double x, double y, const std::string& text) {
    try {
        BonTexte(x, y, 0, 0, text);
    } catch (const std::exception&) {
    }
}

void BonTexteLast(const std::string& text) {
    try {
        // The last pen point is kept in axis units; BonTexte takes data values.
        const ImageWindowRecord& w = CurrentRecord();
        const double x = w.LogX == 1 ? std::pow(10.0, w.LastPen2D[1]) : w.LastPen2D[1];
        const double y = w.LogY == 1 ? std::pow(10.0, w.LastPen2D[2]) : w.LastPen2D[2];
        // The labels of points: where two points lie close on the picture, only the first one's
        // label is printed, so that it stays readable.
        PrintText(x, y, 0, 0, text, true, text);
    } catch (const std::exception&) {
    }
}

void ResetTexts() {
    SavedPrinterCursor.Fill(0);
    TextObserver = nullptr;
}
