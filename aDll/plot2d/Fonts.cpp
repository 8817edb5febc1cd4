/*
 * Sets the current window's font and line attribute on its picture box and, when the current
 * record's PrinterOff is 0, on the printer as well. The picture box takes its font name from the
 * printer's list, at the Courier, Arial or Times index that ListPrinterFonts finds once after each
 * ResetFonts. Device calls run as ReportedStep, so a failure goes to BonaxesWarning and the next
 * call still runs.
 */
#include "aDll/plot2d/Fonts.h"

#include <cmath>
#include <exception>

#include "aDll/api/FrmGraphes.h"
#include "aDll/api/ImageWindows.h"
#include "aDll/engine3d/DllMessages.h"
#include "aDll/plot2d/Bonaxes.h"
#include "aDll/plot2d/BonaxesStep.h"
#include "platform/forms/Printer.h"
#include "platform/runtime/Strings.h"
#include "shared/NumberFormat.h"

double PrinterFontsListed = 0;
double CourierFontIndex = 0, ArialFontIndex = 0, TimesFontIndex = 0;
std::string LastFontNote;

namespace {
bool Prints() { return CurrentRecord().PrinterOff == 0; }
forms::PictureBox& CurrentPicture() { return frmGraphes().img(WindowIndex(CurrentWindow)); }

// Only a note that differs from the previous one is shown: "a", "a", "b", "a" gives three
// warnings.
void Note(const std::string& note) {
    if (note == LastFontNote) return;
    DllWarning(note);
    LastFontNote = note;
}
}  // namespace

void SetPlotFont(double size, const std::string& name) {
    constexpr const char* fail = "Faute Fontes Bonaxes";
    // The printer's list is read on the first call after ResetFonts. Later calls reuse the cached
    // indexes.
    if (PrinterFontsListed == 0) {
        PrinterFontsListed = 1;
        ListPrinterFonts(CourierFontIndex, ArialFontIndex, TimesFontIndex);
    }
    double index = 1;
    std::string letter = rt::UCase(rt::Left(name, 1));
    if (letter == "C") index = CourierFontIndex;
    else if (letter == "H" || letter == "A") { index = ArialFontIndex; letter = "A"; }
    else if (letter == "T") index = TimesFontIndex;
    const int i = static_cast<int>(index);
    // Only the picture box gets the size raised to at least 8 points. The printer and the record
    // keep the size asked for.
    const double shown = ScreenFontSize(size);
    ReportedStep(ReportToBonaxes(fail), [&] { CurrentPicture().SetFontSize(shown); });
    if (Prints()) {
        ReportedStep(ReportToBonaxes(fail), [&] { forms::Printer.SetFontName(forms::Printer.Fonts(i)); });
        ReportedStep(ReportToBonaxes(fail), [&] { forms::Printer.SetFontSize(size); });
    }
    ReportedStep(ReportToBonaxes(fail), [&] { CurrentPicture().SetFontName(forms::Printer.Fonts(i)); });
    ReportedStep(ReportToBonaxes(fail), [&] { CurrentPicture().SetFontSize(shown + 0.5); });
    // If the box's font size ends more than 0.7 points from shown, shown + 0.7 is tried and the
    // size obtained is noted. For size 6, shown is 8; a box that reports 9 after the 8.5 request
    // moves to 8.7.
    ReportedStep(ReportToBonaxes(fail), [&] {
        forms::PictureBox& p = CurrentPicture();
        if (std::fabs(p.FontSize() - shown) > 0.7) {
            p.SetFontSize(shown + 0.7);
            Note("_size_Font" + FormatD6(p.FontSize()) + " for " + FormatD6(shown));
        }
    });
    ReportedStep(ReportToBonaxes(fail), [&] {
        if (rt::UCase(rt::Left(CurrentPicture().FontName(), 1)) != letter) Note("_name_Font");
    });
    // The record keeps the asked size and the normalised letter, so "H" and "A" names both store
    // "A".
    ImageWindowRecord& w = CurrentRecord();
    w.FontSize = size;
    w.FontName = letter;
}

void ListPrinterFonts(double& courier, double& arial, double& times) {
    constexpr const char* fail = "Faute listes des fontes de Bonaxes";
    DllLineSep = "\r\n";
    courier = arial = times = 0;
    int n = 0;
    try {
        n = forms::Printer.FontCount();
    } catch (const std::exception&) {
        LogGraphes("Error when the printer is requested for informations. Please install a printer (even if it is "
                   "virtual and you never use it)");
    }
    std::string kept;
    ReportedStep(ReportToBonaxes(fail), [&] { kept = forms::Printer.FontName(); });
    LogGraphes(" ");
    LogGraphes("List of the fonts");
    // Because the loop counts down, a lower index overwrites a higher one. With "Arial Black" at 7
    // and "Arial" at 3, arial ends at 3. No match leaves 0, and a failed FontCount leaves n and
    // all three indexes at 0.
    for (int i = n - 1; i >= 0; --i) {
        ReportedStep(ReportToBonaxes(fail), [&] {
            const std::string f = forms::Printer.Fonts(i);
            LogGraphes(f + " " + std::to_string(i));
            if (f.compare(0, 5, "Arial") == 0) arial = i;
            else if (f.compare(0, 5, "Times") == 0) times = i;
            else if (f.compare(0, 4, "Cour") == 0) courier = i;
        });
    }
    LogGraphes("END of the list of the fonts");
    LogGraphes(" ");
    // The font read before the listing is put back only when the current window prints.
    if (Prints()) ReportedStep(ReportToBonaxes(fail), [&] { forms::Printer.SetFontName(kept); });
}

double SafeLog10(double x) { return x > 0 ? std::log10(x) : -6; }

void ApplyLineAttribute(double code) {
    // The code is rounded to a whole number first. 12.4 gives 12, that is width 1 and style 2. 0.3
    // gives 0, which counts as 1. 20 counts as 11: width 1, style 1.
    double c = std::nearbyint(code);
    if (c <= 0) c = 1;
    if (c > 16) c = 11;
    try {
        const int width = c <= 9 ? static_cast<int>(c) : 1;
        const int style = c <= 9 ? forms::vbSolid : static_cast<int>(c) - 10;
        forms::PictureBox& p = CurrentPicture();
        p.SetDrawWidth(width);
        p.SetDrawStyle(style);
        if (Prints()) {
            forms::Printer.SetDrawWidth(width);
            forms::Printer.SetDrawStyle(style);
        }
    } catch (const std::exception&) {
        const ImageWindowRecord& w = CurrentRecord();
        BonaxesWarning("Faute Lignes Bonaxes Bons BON(BONS).LPT  Code" + GeneralNumber(CurrentWindow) + "**" +
                       GeneralNumber(w.PrinterOff) + "**" + GeneralNumber(code));
    }
}

void SetBonaxesFrame3D() { BonaxesFrameMode = 5; }

void ResetFonts() {
    PrinterFontsListed = 0;
    CourierFontIndex = ArialFontIndex = TimesFontIndex = 0;
    LastFontNote.clear();
}
