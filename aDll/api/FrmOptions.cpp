/*
 * Runs the view-options window of the drawing library. It builds its controls in code and lets the
 * user pick the view's right ascension and declination, either with two scroll bars or by clicking
 * a small 3D preview. It also shows, saves and steps through option records. Validation copies the
 * form into DOP and the current image-window record, then hides the window; a timer, the read-only
 * open code or the skip flag can validate without the user. Control tags ("Focus", "EnMouvement",
 * "Notfocus", "ne pas faire Change", "Busy") keep the scroll bars, the mouse and record navigation
 * from re-entering each other. RepereDessin3D draws the preview in perspective through RepereTrigo
 * and ReperePlot3D, which share the file-level trig table, pen state, distance and scale.
 */
#include "aDll/api/FrmOptions.h"

#include <cmath>
#include <cstdio>
#include <exception>
#include <filesystem>
#include <optional>
#include <string>
#include <unistd.h>

#include "aDll/api/ClsLumavDraw.h"
#include "aDll/api/FrmGraphes.h"
#include "aDll/api/ImageWindows.h"
#include "aDll/api/LibraryStart.h"
#include "aDll/api/OptionRecords.h"
#include "aDll/engine3d/ColourServices.h"
#include "aDll/engine3d/Engine3d.h"
#include "aDll/engine3d/Features3d.h"
#include "aDll/plot2d/PrinterPages.h"
#include "platform/dialogs/Dialogs.h"
#include "platform/runtime/Dates.h"
#include "platform/runtime/IntegerRange.h"
#include "platform/runtime/Strings.h"
#include "platform/settings/Settings.h"
#include "shared/Angles.h"
#include "shared/BoxNumbers.h"
#include "shared/LocaleNumbers.h"
#include "shared/NumberFormat.h"
#include "shared/ResumeNext.h"
#include "shared/SettingsSaves.h"

using namespace dll;

// Sines and cosines of the view angles and their products, filled by RepereTrigo in slots 1 to 8
// and read by ReperePlot3D; the array is 1-based like the other arrays here.
rt::FixedArray<double, 1, 8> ViewTrig{};
// Preview drawing state: a nonzero PreviewPenUp makes the next plotted point start a new line.
// RepereDessin3D sets the distance and scale before any point is plotted.
double PreviewPenUp = 0, PreviewDistance = 0, PreviewScale = 0;
// Read on the first load only when empty, then copied into the form with a trailing separator;
// ResetViewOptions empties it so the next load reads it again.
std::string DllDirectorySetting;
std::string DllSettingsSection;

// 1-based: slot 1 is right ascension and slot 2 is declination, both in degrees, kept in DOP so
// validation and records read the same values.
double& ViewAnglesDeg(int i) { return DOP.ViewAngles[i]; }

FrmOptionsForm& FrmOptions() { return forms::FormInstance<FrmOptionsForm>(); }

// Scans the loaded forms by type instead of calling FrmOptions(), so asking does not itself go
// through the form instance.
bool FrmOptionsLoaded() {
    for (forms::Form* f : forms::LoadedForms())
        if (dynamic_cast<FrmOptionsForm*>(f)) return true;
    return false;
}

namespace {

// What the user knows the two boxes without a label by (their tooltips say it).
constexpr const char* kProximityCaption = "Cubic planes proximity factor";
constexpr const char* kWaitCaption = "waiting time before the automatic Validation (s)";

// Locale-aware parse; the status that ValLocale reports is dropped.
double Val(const std::string& text) {
    int status = 0;
    return ValLocale(text, status);
}

std::string Plain(double x) { return GeneralNumber(x); }

// The start-up timer's interval for a wait in seconds, or no value when the timer cannot take it
// (negative, not a number, or more milliseconds than it counts).
std::optional<int> WaitIntervalMs(double seconds) {
    // Example: 2.5 s rounds to 2500 ms; 2147483 s is 2147483000 ms and still fits an int, while
    // 2147484 s does not, which is the limit Text7_Change states.
    const auto ms = rt::IntegerIfInRange<int>(std::nearbyint(1000 * seconds));
    if (!ms || *ms < 0) return std::nullopt;
    return ms;
}

// The leading number of a caption: blanks skipped, reading stops at the first other character.
double LeadingNumber(const std::string& text) {
    // Example: " 12   sur  30 " reads "12" and gives 12; a caption with no leading digit gives 0,
    // and a lone "." makes std::stod throw.
    std::size_t i = 0;
    while (i < text.size() && text[i] == ' ') ++i;
    std::size_t j = i;
    while (j < text.size() && (std::isdigit(static_cast<unsigned char>(text[j])) || text[j] == '.')) ++j;
    return j > i ? std::stod(text.substr(i, j - i)) : 0.0;
}

// A probe file name that no other file can have: the process, a counter and exclusive creation.
bool FolderAcceptsFiles(const std::string& folder) {
    namespace fs = std::filesystem;
    std::error_code ec;
    // A folder that does not exist or cannot be checked fails at once. The caller passes a path
    // ending in a separator, so the probe name lands inside the folder.
    if (!fs::is_directory(folder, ec)) return false;
    for (int k = 0; k < 100; ++k) {
        const std::string probe = folder + ".lumav-probe-" + std::to_string(::getpid()) + "-" + std::to_string(k);
        // The "x" flag makes the open fail when the name already exists, instead of truncating
        // that file.
        std::FILE* f = std::fopen(probe.c_str(), "wx");
        if (!f) {
            if (fs::exists(probe, ec)) continue;  // someone else's file: never touched
            // Creation failed while no file of that name exists, for example because writing is
            // refused.
            return false;
        }
        std::fclose(f);
        // The probe is removed; a failed removal is not reported because the error code is
        // ignored.
        fs::remove(probe, ec);
        return true;
    }
    // All 100 probe names were already taken.
    return false;
}

// Falls back to "C:\\" when nothing has been saved yet; Text6_Change is what writes this key.
std::string MoviesDirSetting() { return GetSetting(DrawSettingsApp(), "SettingsDirs", "MoviesDir", "C:\\"); }
}  // namespace

// Builds, places and wires every control. Nothing is read from records here; Form_Load does that.
FrmOptionsForm::FrmOptionsForm() : Form("FrmOptions") {
    SetCaption("View");
    SetBackColor(0x0080FF80L);
    SetForeColor(0x000000FFL);
    // The designed client area (7770 x 4845 on the original desktop's frame) inside this desktop's
    // wider window frame.
    Move(1200, 1815, 7815, 5310);
    forms::FontSpec font;
    font.Name = "MS Sans Serif";
    font.Size = 8.25;
    font.Bold = true;
    SetFont(font);
    SetScaleMode(forms::vbMillimeters);

    const long back = 0x0080FF80L;
    // Gives a plain label the form's back colour and bold font, then places it.
    auto label = [&](forms::Label& l, const char* caption, double x, double y, double w, double h) {
        l.SetCaption(caption);
        l.SetBackColor(back);
        l.SetFont(font);
        l.Move(x, y, w, h);
    };

    Text7.SetText("1");
    Text7.SetBorderStyle(0);
    Text7.SetBackColor(back);
    Text7.SetFont(font);
    Text7.Move(495, 4560, 375, 285);
    Text7.SetToolTipText("set the waiting time before automatic click on Validation at starting. ");
    // Enabled from the start with a 1 s interval. Form_Load replaces the interval and Text7_Change
    // adjusts it; its tick validates the form once.
    Timer1.SetInterval(1000);
    Timer1.SetEnabled(true);

    Coche4.SetCaption("Advanced...");
    Coche4.SetBackColor(back);
    Coche4.SetFont(font);
    Coche4.Move(5520, 3975, 1692, 225);
    Coche4.SetToolTipText("For using the Marvelous Cubic View, and more...");

    Cadre3.SetCaption("Database number");
    Cadre3.SetBackColor(back);
    Cadre3.SetFont(font);
    Cadre3.Move(5280, 0, 2415, 1815);
    // These controls are placed inside the "Database number" frame, so their positions count from
    // its corner.
    for (forms::Control* c : std::initializer_list<forms::Control*>{&Text2, &Text4, &DéfilementH4, &Commande1, &Coche3, &Etiquette1})
        c->SetContainer(&Cadre3);
    Etiquette1.SetCaption("1");
    Etiquette1.SetBackColor(back);
    Etiquette1.SetFont(font);
    Etiquette1.Move(240, 240, 1935, 195);
    DéfilementH4.Move(120, 450, 2172, 240);
    DéfilementH4.SetMin(0);
    DéfilementH4.SetMax(1);
    Text4.SetMultiLine(true);
    Text4.SetText("Record title\r\n");
    Text4.SetScrollBars(2);
    Text4.Move(120, 720, 2055, 315);
    Text2.SetText("Date");
    Text2.Move(120, 1050, 2055, 255);
    Commande1.SetCaption("Save");
    Commande1.SetFont(font);
    Commande1.Move(120, 1320, 975, 375);
    Commande1.SetToolTipText("Save the current data in a database record.");
    Coche3.SetCaption("Replace");
    Coche3.SetBackColor(back);
    Coche3.SetFont(font);
    Coche3.SetValue(forms::vbChecked);
    Coche3.Move(1200, 1320, 1092, 372);
    Coche3.SetToolTipText("If checked, the Save command will replace the record");

    DéfilementH2.Move(3720, 600, 255, 2895);
    DéfilementH2.SetMin(-90);
    DéfilementH2.SetMax(270);
    DéfilementH2.SetLargeChange(10);
    DéfilementH2.SetValue(120);
    DéfilementH1.Move(240, 3840, 3375, 255);
    DéfilementH1.SetMin(450);
    DéfilementH1.SetMax(-90);
    DéfilementH1.SetLargeChange(10);
    DéfilementH1.SetValue(30);

    for (forms::CommandButton* b : {&Commande3, &Commande2}) {
        b->SetCaption("Validation");
        b->SetBackColor(0x000000FFL);
        b->SetFont(font);
    }
    // Commande3 stays hidden: its click is the full validation, reached through the timer,
    // Form_Activate and printer ejection. The visible Commande2 only applies the form.
    Commande3.SetVisible(false);
    Commande3.Move(5880, 4200, 1695, 495);
    Commande3.SetToolTipText("for the starting only, an automatic timer will click for you!");
    Commande2.Move(6000, 4200, 1575, 495);
    Commande2.SetDefault(true);

    // Advanced frame, hidden until Coche4 is checked.
    forms::Frame& advanced = Cadre2(1);
    advanced.SetCaption("Option Principale");
    advanced.SetBackColor(back);
    advanced.SetFont(font);
    advanced.SetVisible(false);
    advanced.Move(5280, 1814, 2415, 2098);
    forms::FontSpec small;
    small.Name = "Small Fonts";
    small.Size = 6;
    forms::FontSpec numbers;
    numbers.Name = "Times New Roman";
    numbers.Size = 7.5;
    numbers.Bold = true;
    for (forms::Control* c : std::initializer_list<forms::Control*>{&Text6, &Text5, &Check3, &Check2, &Check1, &Text3, &Text1,
                                                                     &Coche5, &Coche2, &Coche1, &ListeModifiable1, &Label2, &Label1}) {
        c->SetContainer(&advanced);
        c->SetBackColor(back);
        c->SetFont(small);
    }
    Coche5.SetCaption("Cubic view");
    Coche5.SetForeColor(0x000000FFL);
    Coche5.Move(240, 240, 1050, 198);
    Coche5.SetToolTipText("Active Cubic View:  the powerful visualisation in 3D that includes the three projections on 3 faces of a cube.");
    Text1.SetText("1");
    Text1.SetFont(numbers);
    Text1.SetForeColor(back);
    Text1.Move(1320, 240, 612, 264);
    Text1.SetToolTipText("Cubic planes proximity factor 1.5 seem OK for a wide range of cases...");
    ListeModifiable1.SetVisible(false);
    ListeModifiable1.Move(840, 120, 1215, 270);
    Coche1.SetCaption("Astre Opaque");
    Coche1.SetValue(forms::vbChecked);
    Coche1.SetVisible(false);
    Coche1.Move(840, 480, 1215, 228);
    Label1.SetCaption("Size%");
    Label1.Move(240, 600, 615, 255);
    Label1.SetToolTipText("To change the size of the plot: specify the size in percents 200 for doublr size, 50 for half size. Very large sizes may abort. Please test it ...");
    Text3.SetText("1");
    Text3.SetFont(numbers);
    Text3.SetForeColor(back);
    Text3.Move(1320, 600, 612, 264);
    Text3.SetToolTipText("Size of the Image window (in percent). The indicated scale of the drawing remains unchanged.");
    Coche2.SetCaption("lunaire hyperbolique");
    Coche2.SetVisible(false);
    Coche2.Move(840, 840, 1455, 192);
    Check1.SetCaption("Skip this window at launch");
    Check1.Move(240, 1070, 2055, 198);
    Check1.SetToolTipText("Click here, then save (and replace ) the current record to skip this window when launching the software. You can anyway change the view of the plots when double-clicking on the plots...");
    Check2.SetCaption("Print the Plot (default printer)");
    Check2.Move(240, 1380, 2130, 198);
    Check2.SetToolTipText("Click here to print (on acrobat or a real paper the plot. At any time you can stop the printing when un-click it. (from a plot, just double click to view this window again. IMPORTANT: a printer shall exist (unless the programme will abort...)");
    Check3.SetCaption("Movie");
    Check3.Move(240, 1650, 700, 198);
    Check3.SetToolTipText("To Create a set of Images for a movie, into C:\\");
    Text5.SetText("20");
    Text5.SetVisible(false);
    Text5.Move(960, 1600, 375, 240);
    Text5.SetToolTipText("Number of Images for a movie, saved  into C:\\ or the directory you select");
    Label2.SetCaption("images");
    Label2.SetVisible(false);
    Label2.Move(1320, 1635, 495, 198);
    Text6.SetText("C:\\");
    Text6.SetVisible(false);
    Text6.Move(960, 1800, 1335, 240);
    Text6.SetToolTipText("Directory for saving the images (default C:\\)");

    Image2.SetBackColor(0x80000005L);
    Image2.Move(170, 340, 3402, 3402);
    Image1.SetContainer(&Image2);
    Image1.SetBackColor(0x00C0FFC0L);
    Image1.SetForeColor(forms::vbBlack);
    Image1.Move(28, 28, 3339, 3339);
    Image1.SetAutoRedraw(true);
    Image1.SetToolTipText("Click the mouse to get other orientation of the X axis ( Z axis being fixed vertically)");

    Cadre1.SetCaption("Angles de visualisation (en degr\xC3\xA9s)");
    Cadre1.SetVisible(false);
    Cadre1.Move(2640, 5400, 2835, 612);
    Texte1.SetBorderStyle(0);
    Texte1.SetBackColor(back);
    Texte1.Move(6240, 3480, 1332, 492);

    label(Label3, "wait ", 0, 4440, 495, 255);
    label(Etiquette6, "Note: Click on the X axis  !", 3720, 4440, 2250, 225);
    label(Etiquette2, "Angles for visualisation (degres) ", 0, 0, 3612, 252);
    Etiquette2.SetToolTipText("Note: Click on the X axis to orient !");
    label(Etiquette4, "Declinaison (toward Z)", 3990, 495, 1275, 480);
    Etiquette4.SetWordWrap(true);
    Etiquette4.SetToolTipText("Note: Click on the X axis to orient !");
    label(Etiquette8, " 0\xC2\xB0", 4080, 1800, 615, 255);
    Etiquette8.SetToolTipText("Click on the X axis to orient!");
    label(Etiquette10, "30", 3720, 240, 612, 240);
    Etiquette10.SetToolTipText("Value of the declination of the view point.");
    label(Etiquette9, "30", 3720, 3840, 612, 240);
    Etiquette9.SetToolTipText("Value of the right ascension of the view point.");
    label(Etiquette3, "Right Ascension ( with respect to X)", 2340, 4095, 3150, 240);
    Etiquette3.SetToolTipText("Note: Click on the X axis to orient !");
    label(Etiquette5, "0\xC2\xB0", 825, 4140, 1455, 240);
    Etiquette5.SetAlignment(2);
    Etiquette5.SetToolTipText("Click on the X axis to orient!");
    Ligne1.SetPoints(3600, 2040, 4080, 2040);
    Ligne2.SetPoints(1920, 3720, 1920, 4140);

    Load = [this] { Form_Load(); };
    Activate = [this] { Form_Activate(); };
    // Leaves the cancel flag untouched, so closing is never held back here.
    QueryUnload = [](int&, int) {};
    // "Notfocus" is set while Form_Load changes the ranges, so those changes are not taken as new
    // angles.
    DéfilementH1.Change = [this] {
        if (DéfilementH1.Tag() != "Notfocus") TakeRightAscension();
    };
    DéfilementH1.GotFocus = [this] { TakeRightAscension(); };
    // Dragging updates the view live; DoEvents lets the preview paint between scroll events.
    DéfilementH1.Scroll = [this] {
        TakeRightAscension();
        forms::DoEvents();
    };
    DéfilementH2.Change = [this] {
        if (DéfilementH2.Tag() != "Notfocus") TakeDeclination();
    };
    DéfilementH2.GotFocus = [this] { TakeDeclination(); };
    DéfilementH2.Scroll = [this] {
        TakeDeclination();
        forms::DoEvents();
    };
    // Both press and drag reorient the view, but OrientByMouse acts only for the left button.
    Image1.MouseDown = [this](int button, int, double x, double y) { OrientByMouse(button, x, y); };
    Image1.MouseMove = [this](int button, int, double x, double y) { OrientByMouse(button, x, y); };
    DéfilementH4.Change = [this] { DéfilementH4_Change(); };
    DéfilementH4.GotFocus = [this] { DéfilementH4_Change(); };
    Commande1.Click = [this] { Commande1_Click(); };
    Commande2.Click = [this] {
        Commande2.SetCaption("Validation");
        ApplyViewForm();
    };
    Commande2.MouseMove = [this](int, int, double, double) {
        // Commande2EventsDone limits this event pump to the first hover.
        if (Commande2EventsDone == 0) {
            Commande2EventsDone = 1;
            forms::DoEvents();
        }
    };
    Commande3.Click = [this] { Commande3_Click(); };
    Check2.Click = [this] { Check2_Click(); };
    Check3.Click = [this] { Check3_Click(); };
    Text5.Change = [this] { Text5_Change(); };
    Text6.Change = [this] { Text6_Change(); };
    Text3.Change = [this] { Text3_Change(); };
    // Hovering shows the current image-window size coefficient as a percent, e.g. 0.7 shows 70.
    Text3.MouseMove = [this](int, int, double, double) {
        Text3.SetForeColor(forms::vbBlack);
        QuietStep([&] { Text3.SetText(Plain(CurrentRecord().TailleEcranCoefficient * 100)); });
    };
    Text1.MouseMove = [this](int, int, double, double) { Text1.SetBackColor(forms::vbBlack); };
    Text7.Change = [this] { Text7_Change(); };
    Timer1.Timer = [this] { Timer1_Timer(); };
    // Coche4 shows or hides the advanced frame; hovering Coche4 checks it and hovering Texte1
    // unchecks it.
    Coche4.Click = [this] { Cadre2(1).SetVisible(Coche4.Value() == forms::vbChecked); };
    Coche4.MouseMove = [this](int, int, double, double) { Coche4.SetValue(forms::vbChecked); };
    Texte1.MouseMove = [this](int, int, double, double) { Coche4.SetValue(forms::vbUnchecked); };
}

void FrmOptionsForm::Form_Load() {
    // Loaded before the drawing window ever was: the settings folder is read the way the drawing
    // window reads it, never left empty (which would put the records at the file-system root).
    QuietStep([] {
        if (DllDirectorySetting.empty()) ReadDllDirectorySetting();
    });
    // A trailing separator lets file names be appended directly, e.g. "/data" becomes "/data/".
    DllSettingsFolder = DllDirectorySetting;
    if (!DllSettingsFolder.empty() && DllSettingsFolder.back() != '/' && DllSettingsFolder.back() != '\\')
        DllSettingsFolder += '/';
    SetTag("INIT");
    SetAutoRedraw(true);
    Image1.SetAutoRedraw(true);
    // Each range change is wrapped in "Notfocus" so the Change handlers do not take the scroll
    // value as a new angle.
    DéfilementH1.SetTag("Notfocus");
    DéfilementH1.SetMin(-270);
    DéfilementH1.SetMax(270);
    DéfilementH1.SetTag("");
    DéfilementH2.SetTag("Notfocus");
    DéfilementH2.SetMin(270);
    DéfilementH2.SetMax(-270);
    DéfilementH2.SetTag("");
    // Uses the limits just set: x runs from -270 to 270 and y from -270 at the top to 270 at the
    // bottom. OrientByMouse divides these coordinates by 4.
    Image1.Scale(DéfilementH1.Min(), DéfilementH2.Max(), DéfilementH1.Max(), DéfilementH2.Min());
    UnitVectorX.Fill(0);
    UnitVectorY.Fill(0);
    UnitVectorZ.Fill(0);
    // The vectors are 1-based: slot 1 is x, 2 is y, 3 is z.
    UnitVectorX[1] = 1;
    UnitVectorY[2] = 1;
    UnitVectorZ[3] = 1;
    for (const char* body : {"Soleil", "Mercure", "Venus", "Terre", "Lune", "Mars", "Jupiter", "Saturne"})
        ListeModifiable1.AddItem(body);
    ListeModifiable1.SetListIndex(0);
    forms::DoEvents();
    // 30° and 30° are the defaults; angles already held in ViewAnglesRad take over unless both are
    // zero.
    ViewAnglesDeg(1) = 30;
    ViewAnglesDeg(2) = 30;
    if (ViewAnglesRad[1] != 0 || ViewAnglesRad[2] != 0) {
        ViewAnglesDeg(1) = Deg(ViewAnglesRad[1]);
        ViewAnglesDeg(2) = Deg(ViewAnglesRad[2]);
    }
    forms::DoEvents();
    ShowViewAngles(ViewAnglesDeg(1), ViewAnglesDeg(2));
    Timer1.SetInterval(static_cast<int>(ViewTimerIntervalMs));
    // Mode 1.5 makes DéfilementH4_Change reread the current record instead of using the scroll
    // position, which is not set yet. Mode 0 afterwards lets later scrolling choose records.
    ReadSubRecordMode = 1.5;
    DéfilementH4_Change();
    ReadSubRecordMode = 0;
    Commande2.SetDefault(true);
}

void FrmOptionsForm::Form_Activate() {
    forms::DoEvents();
    // Angles and printer state as they were on activation, which Commande3_Click restores or
    // compares against while a print is under way.
    ActivationAsd = ViewAnglesDeg(1);
    ActivationDec = ViewAnglesDeg(2);
    ActivationPrinterOff = CurrentRecord().PrinterOff;
    Check2.SetValue(ActivationPrinterOff == 0 ? forms::vbChecked : forms::vbUnchecked);
    // A numeric open code of exactly 1 is the read-only presentation: the form validates itself
    // once, and ValidatedReadOnly stops later activations from doing it again.
    const bool readOnly = !MasterOpenCode.IsMissing() && !MasterOpenCode.IsText() && MasterOpenCode.ToDouble() == 1;
    if (readOnly && ValidatedReadOnly == 0) {
        ValidatedReadOnly = 1;
        Commande3_Click();
    }
    // With SkipViewWindow set, ValidatedBySkip is cleared on every activation, so the next test
    // validates each time the window comes up. With only Check1 ticked, it validates once.
    if (SkipViewWindow == 1) {
        Check1.SetValue(forms::vbChecked);
        ValidatedBySkip = 0;
    }
    if (Check1.Value() == forms::vbChecked && ValidatedBySkip == 0) {
        ValidatedBySkip = 1;
        Commande3_Click();
    }
    forms::DoEvents();
}

// Wraps both angles with DegWrap180. Captions keep one decimal, the scroll bars get the rounded
// integer, and DOP keeps the full value.
void FrmOptionsForm::ShowViewAngles(double ra, double dec) {
    const double a = DegWrap180(ra), d = DegWrap180(dec);
    Etiquette9.SetCaption(FormatPattern(a, "##0.#"));
    Etiquette10.SetCaption(FormatPattern(d, "##0.#"));
    // Setting these values may raise the scroll bars' Change events; callers coming from a scroll
    // bar first set its "Focus" tag so that nested call returns.
    DéfilementH1.SetValue(static_cast<int>(std::nearbyint(a)));
    DéfilementH2.SetValue(static_cast<int>(std::nearbyint(d)));
    ViewAnglesDeg(1) = a;
    ViewAnglesDeg(2) = d;
}

// Clears the picture and draws the projection frame, then the axes; the axes drawing also stores
// the angles in radians.
void FrmOptionsForm::RedrawPreview() {
    Image1.Cls();
    RepereProjectif(ViewAnglesDeg(1), ViewAnglesDeg(2));
    RepereDessin3D(ViewAnglesDeg(1), ViewAnglesDeg(2));
}

void FrmOptionsForm::TakeRightAscension() {
    // Skipped while a mouse orientation or another scroll-bar update is in progress.
    if (Image1.Tag() == "EnMouvement" || DéfilementH1.Tag() == "Focus" || DéfilementH2.Tag() == "Focus") return;
    // The "Focus" tag stays until the redraw is done, so any Change raised by ShowViewAngles'
    // SetValue calls returns at the guard above.
    DéfilementH1.SetTag("Focus");
    ShowViewAngles(DéfilementH1.Value(), ViewAnglesDeg(2));
    RedrawPreview();
    DéfilementH1.SetTag("");
}

void FrmOptionsForm::TakeDeclination() {
    if (Image1.Tag() == "EnMouvement" || DéfilementH1.Tag() == "Focus" || DéfilementH2.Tag() == "Focus") return;
    DéfilementH2.SetTag("Focus");
    ShowViewAngles(ViewAnglesDeg(1), DéfilementH2.Value());
    RedrawPreview();
    DéfilementH2.SetTag("");
}

void FrmOptionsForm::OrientByMouse(int button, double x, double y) {
    if (Image1.Tag() == "EnMouvement" || button != forms::vbLeftButton) return;
    // "EnMouvement" makes the scroll handlers ignore the values ShowViewAngles pushes, and stops
    // nested mouse events while DoEvents runs.
    Image1.SetTag("EnMouvement");
    // Example: a click at x=-120, y=40 gives right ascension 30 and declination 10; the picture's
    // range allows ±67.5° either way.
    ShowViewAngles(-x / 4, y / 4);
    RedrawPreview();
    forms::DoEvents();
    Image1.SetTag("");
}

// Copies the form into DOP and the current image-window record without checking the boxes;
// check-box values are stored as read.
void FrmOptionsForm::ApplyViewForm() {
    forms::DoEvents();
    ViewAnglesRad[1] = DegToRad(ViewAnglesDeg(1));
    ViewAnglesRad[2] = DegToRad(ViewAnglesDeg(2));
    DOP.AstreOpaque = Coche1.Value();
    DOP.CubicProximity = Val(Text1.Text());
    DOP.CubicViewFlag = Coche5.Value();
    DOP.Title = Text4.Text();
    // SkipViewWindow overrides the box, so the skip flag is always stored as set.
    if (SkipViewWindow == 1) Check1.SetValue(forms::vbChecked);
    DOP.SkipWindow = Check1.Value();
    DOP.WaitSeconds = Val(Text7.Text());
    ImageWindowRecord& w = CurrentRecord();
    w.AsdDdeg = ViewAnglesDeg(1);
    w.xInclDdeg = ViewAnglesDeg(2);
    w.lignecache = DOP.AstreOpaque;
    w.CubicProximity = DOP.CubicProximity;
    w.BonaxeCubique = DOP.CubicViewFlag;
}

void FrmOptionsForm::Commande3_Click() {
    if (!BoxNumbersInRange({{Text1, kProximityCaption}, {Text3, Label1.Caption()}, {Text7, kWaitCaption}})) return;  // named to the user; nothing applied
    Commande3.SetCaption("OK !");
    // An empty record file, with scroll maximum 0, first gets the form's values as its first
    // record.
    if (DéfilementH4.Max() == 0) StoreDefaultRecord();
    // Printing was on at activation and the box is still ticked, so the orientation may not
    // change: Yes restores the activation angles, and No unticks the printer box.
    if (Check2.Value() == forms::vbChecked && ActivationPrinterOff == 0) {
        const int answer = MsgBox(
            "You are currently printing a plot. To get a coherent plot, the orientation change is prohibited.\r\n"
            " Click on Yes to continue the printing, click No to eject the page",
            vbYesNo, "Currently printing this plot");
        if (answer == vbYes) {
            ViewAnglesDeg(1) = ActivationAsd;
            ViewAnglesDeg(2) = ActivationDec;
        } else {
            Check2.SetValue(forms::vbUnchecked);
        }
    }
    ApplyViewForm();
    if (DOP.CubicViewFlag == 1) {
        ImageWindowRecord& w = CurrentRecord();
        // The original radii are saved once per record, so each validation recomputes from them
        // and never from an already scaled maximum.
        if (w.CubicRadiiSaved == 0) {
            w.SavedRayonMaxi = w.RayonMaxi;
            w.SavedRayonMini = w.RayonMini;
            w.CubicRadiiSaved = 1;
        }
        // Example: saved maximum 10, minimum 2 and proximity 1.5 give 14; proximity 1 leaves the
        // maximum at 10.
        w.RayonMaxi = (w.SavedRayonMaxi - w.SavedRayonMini) * w.CubicProximity + w.SavedRayonMini;
        w.FirstPointDone = 0;
    }
    Hide();
}

void FrmOptionsForm::ShowRecordPosition() {
    // The record's place in the file, which Save writes again: the number stored inside a record
    // may be anything a damaged file holds.
    const double place = CurrentOptionRecord >= 1 ? CurrentOptionRecord : DOP.RecordNumber;
    QuietStep([&] {
        // The tag keeps these range and value changes from triggering a record read.
        DéfilementH4.SetTag("ne pas faire Change");
        DéfilementH4.SetMax(static_cast<int>(RecordCounts[KindOption]));
        DéfilementH4.SetMin(1);
        // A place outside the int range leaves the scroll bar where it was.
        if (const auto value = rt::IntegerIfInRange<int>(place)) DéfilementH4.SetValue(*value);
        DéfilementH4.SetTag("");
    });
    QuietStep([&] {
        // Reads like " 3   sur  7 "; Commande1_Click takes the record to replace from the leading
        // number of this caption.
        Etiquette1.SetCaption(FormatPattern(place, " #0   sur ") + FormatPattern(RecordCounts[KindOption], " #0 "));
    });
}

void FrmOptionsForm::DéfilementH4_Change() {
    if (DéfilementH4.Tag() == "ne pas faire Change") return;
    auto read = [&] {
        // With a mode above 1 the current record is reread; otherwise the scroll position chooses
        // the record.
        double recno = ReadSubRecordMode > 1 ? CurrentOptionRecord : DéfilementH4.Value();
        EslireDd(recno, CurrentOptionRecord, KindOption);
    };
    QuietStep(read);
    QuietStep([&] {
        // A read that leaves -1 gets the defaults stored as record 1, which is then read back. An
        // open code of exactly 0.5 is seen as 0 during the store and restored afterwards.
        if (CurrentOptionRecord == -1) {
            const DrawVariant kept = MasterOpenCode;
            if (!MasterOpenCode.IsMissing() && !MasterOpenCode.IsText() && MasterOpenCode.ToDouble() == 0.5)
                MasterOpenCode = DrawVariant(0.0);
            StoreDefaultRecord();
            CurrentOptionRecord = 1;
            MasterOpenCode = kept;
            const double mode = ReadSubRecordMode;
            // Forces the reread of record 1 rather than of the scroll position.
            ReadSubRecordMode = 1.5;
            read();
            ReadSubRecordMode = mode;
        }
    });
    ShowRecordPosition();
    QuietStep([&] {
        // A record with no stamp shows 01/01/1991 01:01:01.
        const double stamp = DOP.TimeStamp == 0 ? rt::DateSerial(1991, 1, 1) + rt::TimeSerial(1, 1, 1) : DOP.TimeStamp;
        // A stamp no date can show (a damaged record) leaves the box empty, not on another record's.
        Text2.SetText(CalendarDateText(stamp, "dd/mm/yyyy hh:nn:ss"));
    });
    QuietStep([&] { LireDop(); });
}

// Fills the controls from the current image-window record and DOP, then redraws the preview with
// the stored angles.
void FrmOptionsForm::LireDop() {
    forms::DoEvents();
    ImageWindowRecord& w = CurrentRecord();
    QuietStep([&] { Coche1.SetValue(w.lignecache != 0 ? forms::vbChecked : forms::vbUnchecked); });
    // A zero proximity becomes 1.5 in the record itself, not only in the box.
    if (w.CubicProximity == 0) w.CubicProximity = 1.5;
    Text1.SetText(Plain(w.CubicProximity));
    // A flag the box cannot hold (a damaged record) leaves the box as it was.
    const double cubic = w.BonaxeCubique != 0 ? w.BonaxeCubique : DOP.CubicViewFlag;
    QuietStep([&] {
        if (const auto flag = rt::IntegerIfInRange<int>(cubic)) Coche5.SetValue(*flag);
    });
    // A ticked cubic view or skip-at-launch box also ticks Advanced, whose frame holds those
    // boxes.
    if (Coche5.Value() == forms::vbChecked) Coche4.SetValue(forms::vbChecked);
    Text4.SetText(DOP.Title.Text());
    if (SkipViewWindow == 1) DOP.SkipWindow = 1;
    QuietStep([&] { Check1.SetValue(DOP.SkipWindow); });
    // A wait that is not positive, or is too long for the timer, keeps the box's current text.
    if (DOP.WaitSeconds > 0 && WaitIntervalMs(DOP.WaitSeconds)) Text7.SetText(Plain(DOP.WaitSeconds));
    if (Check1.Value() == forms::vbChecked) Coche4.SetValue(forms::vbChecked);
    ShowViewAngles(ViewAnglesDeg(1), ViewAnglesDeg(2));
    RedrawPreview();
}

// The form's values become the first record of an empty file. In the read-only presentation the
// client asked the library to write nothing: the values apply in memory only, without a word (the
// store would report its refusal as a read-only file, which it is not).
void FrmOptionsForm::StoreDefaultRecord() {
    const bool presentation =
        !MasterOpenCode.IsMissing() && !MasterOpenCode.IsText() && MasterOpenCode.ToDouble() == 1;
    if (presentation)
        QuietStep([&] { ApplyViewForm(); });
    else
        Commande1_Click();
}

void FrmOptionsForm::Commande1_Click() {
    double number = 0;
    QuietStep([&] { number = LeadingNumber(Etiquette1.Caption()); });
    // With Replace unticked, 0 is passed to EsEnreg instead of the shown record number.
    if (Coche3.Value() != forms::vbChecked) number = 0;
    QuietStep([&] {
        // The stamp is the current date plus the current time.
        DOP.TimeStamp = rt::Date() + rt::Time();
        Text2.SetText(FormatDatePattern(DOP.TimeStamp, "dd/mm/yyyy hh:nn:ss"));
    });
    QuietStep([&] { ApplyViewForm(); });
    QuietStep([&] { EsEnreg(KindOption, number); });
    ShowRecordPosition();
}

void FrmOptionsForm::Check2_Click() {
    const bool ticked = Check2.Value() == forms::vbChecked;
    // The form tag becomes "CANCEL" only when the box is ticked while printing was already on at
    // activation; otherwise it is cleared.
    SetTag(ticked && ActivationPrinterOff == 0 ? "CANCEL" : "");
    // Ticked (1) gives 0, meaning printing on; unticked (0) gives 1.
    double off = 1 - Check2.Value();
    std::string answer;
    SetWindowPrinterOff(off, answer);
    // The answer "CANCEL" undoes the tick; "EJECT" runs the full validation, which hides the
    // window.
    if (answer == "CANCEL") Check2.SetValue(forms::vbUnchecked);
    else if (answer == "EJECT") Commande3_Click();
}

void FrmOptionsForm::Check3_Click() {
    if (Check3.Value() != forms::vbChecked) {
        Text5.SetVisible(false);
        Text6.SetVisible(false);
        Label2.SetVisible(false);
    } else if (ImageWindowRecords[0].RecordedPoints > 1) {
        Text5.SetVisible(true);
        Text6.SetVisible(true);
        Label2.SetVisible(true);
        // "Busy" keeps Text6_Change from probing and re-saving the folder while it is filled from
        // the settings.
        Text6.SetTag("Busy");
        Text6.SetText(MoviesDirSetting());
        Text6.SetTag("");
    } else {
        MsgBox("The movie feature can be available only when computations have started. Validate and after some "
               "orbits, double click on a graph to come back to this window",
               vbOKOnly, "Warning information");
        Check3.SetValue(forms::vbUnchecked);
    }
}

void FrmOptionsForm::Text5_Change() {
    // Any positive count is accepted. Text that parses to 0 or less offers to reset the saved
    // picture counter and puts 20 back.
    if (Val(Text5.Text()) > 0) return;
    if (MsgBox("You have write 0 image or less: do you want to reset the starting number of the images?", vbOKCancel,
               "Information") == vbOK) {
        SaveSettingOrSay(DrawSettingsApp(), "SettingsDirs", "MoviesPict", "0");
        Text5.SetText("20");
    }
}

void FrmOptionsForm::Text6_Change() {
    if (!Text6.Tag().empty()) return;
    std::string path = rt::Trim(Text6.Text());
    // Example: " /tmp/films " becomes "/tmp/films/"; a path already ending in either separator is
    // kept as it is.
    if (path.empty() || (path.back() != '\\' && path.back() != '/')) path += '/';
    // The folder is probed with a file of our own that cannot collide with an existing one.
    if (!FolderAcceptsFiles(path)) {
        // A refused folder is reported, and the box goes back to the saved folder under "Busy" so
        // this handler does not run again.
        MsgBox("Try an other directory name than: " + path, vbCritical, "Not a valid directory name for saving images");
        Text6.SetTag("Busy");
        Text6.SetText(MoviesDirSetting());
        Text6.SetTag("");
        return;
    }
    // Only a folder that passed the probe is saved, and the box then shows the normalised path.
    SaveSettingOrSay(DrawSettingsApp(), "SettingsDirs", "MoviesDir", path);
    Text6.SetTag("Busy");
    Text6.SetText(path);
    Text6.SetTag("");
}

void FrmOptionsForm::Text3_Change() {
    ImageWindowRecord& w = CurrentRecord();
    // If the box checker refuses the text, the current size goes back into the box.
    const auto percent = BoxNumber({Text3, Label1.Caption()});
    if (!percent) {  // named to the user; the size stays as it was
        Text3.SetText(Plain(w.TailleEcranCoefficient * 100));
        return;
    }
    // Example: 200 gives a coefficient of 2 and 50 gives 0.5; zero or less becomes 0.7, shown as
    // 70.
    w.TailleEcranCoefficient = *percent / 100;
    if (!(w.TailleEcranCoefficient > 0)) w.TailleEcranCoefficient = 0.7;
    Text3.SetText(Plain(w.TailleEcranCoefficient * 100));
}

void FrmOptionsForm::Text7_Change() {
    const auto typed = BoxNumber({Text7, kWaitCaption});
    if (!typed) {  // named to the user
        Text7.SetText("1");
        return;
    }
    const double seconds = *typed;
    // Zero seconds puts 1 back in the box without changing the timer.
    if (seconds == 0) {
        Text7.SetText("1");
        return;
    }
    const auto ms = WaitIntervalMs(seconds);
    if (!ms) {
        MsgBox("The wait before the automatic validation must be from 0 to 2147483 seconds.", vbExclamation,
               "Wait");
        Text7.SetText("1");
        return;
    }
    // The typed wait reaches the timer only here; e.g. 2.5 gives 2500 ms.
    Timer1.SetInterval(*ms);
}

void FrmOptionsForm::Timer1_Timer() {
    Commande3_Click();
    // The timer is switched off after its first tick, so each enable gives at most one automatic
    // validation.
    Timer1.SetEnabled(false);
}

// Takes radians. Slots 1 to 4 hold the sine and cosine of right ascension and declination, slots 5
// to 8 the products ReperePlot3D uses.
void FrmOptionsForm::RepereTrigo(double asd, double dec) {
    const double sa = std::sin(asd), sd = std::sin(dec), ca = std::cos(asd), cd = std::cos(dec);
    ViewTrig[1] = sa;
    ViewTrig[2] = sd;
    ViewTrig[3] = ca;
    ViewTrig[4] = cd;
    ViewTrig[5] = ca * sd;
    ViewTrig[6] = sd * sa;
    ViewTrig[7] = ca * cd;
    ViewTrig[8] = sa * cd;
}

// Projects a point in perspective onto Image1 and joins it to the previous point unless the pen is
// up.
void FrmOptionsForm::ReperePlot3D(const Vec3& point) {
    LastPoint = point;
    const double x = point[1], y = point[2], z = point[3];
    const double S = PreviewScale, E = PreviewDistance;
    // u runs across the picture, v is negated for the picture's downward y, and w is the depth in
    // front of an eye at PreviewDistance.
    const double u = (-x * ViewTrig[1] + y * ViewTrig[3]) * S;
    const double v = -(-x * ViewTrig[5] - y * ViewTrig[6] + z * ViewTrig[4]) * S;
    // Example at 0° and 0° with scale 400 and distance 110: (30,0,0) gives u=0, v=0, w=80, at the
    // centre; (0,30,0) gives x≈109; (0,0,30) gives y≈-109, above the centre.
    const double w = -x * ViewTrig[7] - y * ViewTrig[8] - z * ViewTrig[2] + E;
    // A point at or behind the eye has no place on the picture: it is left out and the figure goes
    // on with a new line, instead of landing mirrored through the centre.
    if (!(w > 0)) {
        PreviewPenUp = 1;
        return;
    }
    ScreenX = u / w;
    ScreenY = v / w;
    // The first point after a pen-up is only marked; every later one draws a segment from the
    // previous point.
    if (PreviewPenUp != 0) {
        Image1.PSet(ScreenX, ScreenY);
        PreviewPenUp = 0;
    } else {
        Image1.Line(PreviousX, PreviousY, ScreenX, ScreenY);
    }
    PreviousX = ScreenX;
    PreviousY = ScreenY;
}

// Draws a 100-by-100 square in the z=0 plane, three axes of length 30 with arrowheads reaching 35,
// and the letters X, Y and Z beyond them.
void FrmOptionsForm::RepereDessin3D(double asd, double dec) {
    ImageWindowRecord& win = CurrentRecord();
    // The record's plot colour is set for the preview and put back at the end.
    win.SavedPlotRGB = win.PlotRGB;
    win.PlotRGB[1] = 0;
    win.PlotRGB[2] = 100;
    win.PlotRGB[3] = 200;
    ViewAnglesRad[1] = DegToRad(asd);
    ViewAnglesRad[2] = DegToRad(dec);
    RepereTrigo(ViewAnglesRad[1], ViewAnglesRad[2]);
    // Distance 110 keeps the whole figure in front of the eye: its farthest point, a square
    // corner, lies about 71 from the origin.
    PreviewDistance = 110;
    PreviewScale = 400;
    // Each polyline starts with the pen up, so separate figures are not joined.
    auto polyline = [&](std::initializer_list<std::array<double, 3>> points) {
        PreviewPenUp = 1;
        for (const auto& p : points) {
            Vec3 v;
            v[1] = p[0];
            v[2] = p[1];
            v[3] = p[2];
            QuietStep([&] { ReperePlot3D(v); });
        }
    };
    // Angles folded into 0 to 179 to choose the letter shapes; adding 3600 keeps right ascension
    // positive before the fold. E.g. -45 gives 3555, which folds to 135, and a declination of -30
    // folds to 30.
    const double d = std::fabs(std::fmod(std::nearbyint(dec), 180.0));
    const double r = std::fabs(std::fmod(std::nearbyint(asd + 3600), 180.0));
    polyline({{50, -50, 0}, {50, 50, 0}, {-50, 50, 0}, {-50, -50, 0}, {50, -50, 0}});
    polyline({{0, 0, 0}, {30, 0, 0}});
    polyline({{0, 0, 0}, {0, 30, 0}});
    polyline({{0, 0, 0}, {0, 0, 30}});
    polyline({{30, -2.5, 0}, {35, 0, 0}, {30, 2.5, 0}, {30, -2.5, 0}});
    polyline({{-2.5, 30, 0}, {0, 35, 0}, {2.5, 30, 0}, {-2.5, 30, 0}});
    polyline({{2.5, -2.5, 30}, {0, 0, 35}, {-2.5, 2.5, 30}, {2.5, -2.5, 30}});
    // For a folded declination between 20 and 160 the X lies flat in the z=0 plane; otherwise it
    // is drawn tilted through z.
    if (d > 20 && d < 160) {
        polyline({{37.5, -2.5, 0}, {45, 2.5, 0}});
        polyline({{37.5, 2.5, 0}, {45, -2.5, 0}});
    } else {
        polyline({{37.5, -2.5, -2.5}, {45, 2.5, 2.5}});
        polyline({{37.5, 2.5, 2.5}, {45, -2.5, -2.5}});
    }
    // Same choice for the Y, with limits 15 and 165.
    if (d > 15 && d < 165) {
        polyline({{0, 37.5, 0}, {0, 40, 0}, {-2.5, 42.5, 0}});
        polyline({{0, 40, 0}, {2.5, 42.5, 0}});
    } else {
        polyline({{0, 37.5, 0}, {0, 40, 0}, {-2.5, 42.5, -2.5}});
        polyline({{0, 40, 0}, {2.5, 42.5, 2.5}});
    }
    // For a folded right ascension between 130 and 140, an extra zigzag is drawn within the Z
    // letter's height.
    if (r > 130 && r < 140) polyline({{-2.5, 5, 40}, {2.5, -5, 40}, {-2.5, 5, 42.5}, {2.5, -5, 42.5}});
    polyline({{-2.5, 2.5, 37.5}, {2.5, -2.5, 37.5}, {-2.5, 2.5, 45}, {2.5, -2.5, 45}});
    win.PlotRGB = win.SavedPlotRGB;
}

// Clears the file-level trig table, the preview state and the folder settings, so the next
// Form_Load reads the settings folder again.
void ResetViewOptions() {
    ViewTrig.Fill(0);
    PreviewPenUp = 0;
    PreviewDistance = 0;
    PreviewScale = 0;
    DllDirectorySetting.clear();
    DllSettingsSection.clear();
}
