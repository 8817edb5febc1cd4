/*
 * The library's start-up and its full reset. StartDrawLibrary installs the alert routines and an
 * About load routine that places and captions the About window. ResetDrawLibrary returns each
 * module to its load-time state in turn, sets the view timer interval, and then starts the library
 * again.
 */
#include "aDll/api/ExcelLink.h"
#include "aDll/api/LibraryStart.h"

#include <string>

#include "aDll/api/ClsLumavDraw.h"
#include "aDll/api/DrawingWindowMouse.h"
#include "aDll/engine3d/XlsPlot.h"
#include "aDll/api/FrmOptions.h"
#include "aDll/api/OptionRecords.h"
#include "aDll/engine3d/Features3d.h"
#include "aDll/engine3d/Polyline3d.h"
#include "aDll/api/ImageWindows.h"
#include "aDll/engine3d/ColourServices.h"
#include "aDll/engine3d/DllMessages.h"
#include "aDll/engine3d/Engine3d.h"
#include "aDll/plot2d/Bonaxes.h"
#include "aDll/plot2d/Fonts.h"
#include "aDll/plot2d/Pen.h"
#include "aDll/plot2d/PrinterPages.h"
#include "aDll/plot2d/Texts.h"
#include "platform/forms/System.h"
#include "platform/runtime/Strings.h"
#include "shared/FrmAbout.h"
#include "shared/SettingsSaves.h"

namespace {
// The library's About window: centred; its title label shows the first 14 characters of the
// library's title field, which nothing fills.
void LibraryAboutLoad(FrmAboutForm& f) {
    f.SetCaption("A propos LumavXOrbitaL_DLL ");
    f.fraAbout.Move(120, 240, f.fraAbout.Width(), f.fraAbout.Height());
    // Centred on the screen: a screen 900 high and a form 300 high give a top of (900 − 300) / 2 =
    // 300, and the same holds for the left edge.
    f.SetTop((forms::Screen.Height() - f.Height()) / 2);
    f.SetLeft((forms::Screen.Width() - f.Width()) / 2);
    f.lblAbout.SetCaption(rt::Trim(rt::Left(std::string(), 14)));
}
}  // namespace

void StartDrawLibrary() {
    InstallLibraryAlerts();
    InstallAboutLoadRoutine(&LibraryAboutLoad);
}

void ResetDrawLibrary() {
    ResetImageWindows();
    ResetDllMessages();
    ResetColourServices();
    ResetEngine3d();
    ResetPolyline3d();
    ResetFeatures3d();
    ResetOptionRecords();
    ResetViewOptions();
    ResetElementPlots();
    ResetBonaxes();
    ResetFonts();
    ResetPen();
    ResetPrinterPages();
    ResetTexts();
    ResetExcelLink();
    ResetXlsPlot();
    ResetDrawingWindowMouse();
    ResetSettingsSaves();
    // Set after every module reset, so 1000 ms is the interval whatever those resets left.
    ViewTimerIntervalMs = 1000;
    // Started last, so the routines are installed into modules that have already been reset.
    StartDrawLibrary();
}
