// The main window's launches of other work: the Sun System panel (bodies, start date and its Julian
// day), the Constellations panel with the Pause and Slow buttons of the show, and Porkchops.
#include <cstdint>
#include <exception>
#include <initializer_list>
#include <stdexcept>
#include <vector>

#include "LumavOrbital/core/DrawWrappers.h"
#include "LumavOrbital/database/CaseRecords.h"
#include "LumavOrbital/mainwindow/ConstellationButtons.h"
#include "LumavOrbital/mainwindow/FrmControl.h"
#include "LumavOrbital/mainwindow/FrmDessin.h"
#include "LumavOrbital/mainwindow/RunAdvanced.h"
#include "LumavOrbital/nbody/SunSystemDriver.h"
#include "LumavOrbital/output/RunFiles.h"
#include "LumavOrbital/postrun/forms/FrmPostWork.h"
#include "LumavOrbital/runstate/DrawingModes.h"
#include "LumavOrbital/runstate/JobGuard.h"
#include "LumavOrbital/runstate/ProgramGlobals.h"
#include "LumavOrbital/runstate/ProgramSettings.h"
#include "LumavOrbital/runstate/RunPanel.h"
#include "LumavOrbital/runstate/RunState.h"
#include "LumavOrbital/settings/FrmEllipse.h"
#include "LumavOrbital/settings/FrmListeMa.h"
#include "platform/dialogs/Dialogs.h"
#include "platform/forms/TagMark.h"
#include "platform/runtime/Dates.h"
#include "platform/runtime/Numbers.h"
#include "LumavOrbital/core/AlertRoutines.h"
#include "platform/runtime/RuntimeError.h"
#include "platform/runtime/Strings.h"
#include "shared/Alerts.h"
#include "shared/Calendar.h"
#include "shared/BoxNumbers.h"
#include "shared/LocaleNumbers.h"
#include "shared/NumberLists.h"
#include "LumavOrbital/core/Waits.h"

namespace {

constexpr long kYellow = 0x0080FFFFL;
const forms::FontSpec kSmall{"Small Fonts", 6, false, false, false};
const forms::FontSpec kSmallBold{"Small Fonts", 6, true, false, false};

bool Readable(const std::string& text) {
    double value = 0;
    return TypedNumber(text, value);
}

// Whether every part of the date box is a number in range; the first that is not is named. A text
// that is not a date at all is left to the run, which says so.
bool DatePartsInRange(const forms::TextBox& box) {
    const CaptionedBox date{box, "date (dd/mm/yyyy)"};
    std::vector<std::string> parts;
    try {
        parts = DateTextParts(box.Text());
    } catch (const rt::RuntimeError&) {
        return true;
    }
    for (const std::string& part : parts)
        if (!BoxNumber(date, part)) return false;
    return true;
}

// The day the run reads from the date box, checked as the launch asks for it (the run's time line
// writes it as a date): a day outside the
// calendar is said once, here, and nothing starts. A text the date reader refuses is left to the
// run, which says so.
bool StartDayInCalendar(const forms::TextBox& box) {
    double year = 0, month = 0, day = 0, JD = 0, dayCount = 0;
    try {
        std::string normalised;
        ParseDateText(box.Text(), year, month, day, normalised);
        CalendarToJD(year, month, day, JD, dayCount);
    } catch (const std::exception&) {
        return true;
    }
    if (IsCalendarDayCount(dayCount)) return true;
    MsgBox("The Sun System run starts from the date in the box \"date (dd/mm/yyyy)\": \"" + rt::Trim(box.Text()) +
               "\" is no day from 1/1/100 to 31/12/9999 (the year is read as written, in full). Nothing starts.",
           vbExclamation, "Sun System");
    return false;
}

// The date boxes give the day count of trajectory time 0. A job reads it at every step and set it
// at its start: while one runs, the boxes still follow each other, and the launch after the job
// takes the date from them.
void KeepStartDay(double dayCount) {
    if (!JobRunning()) StartDayCount = dayCount;
}

// Two digits at least, as in 05.
std::string TwoDigits(int n) { return (n < 10 ? "0" : "") + std::to_string(n); }

}  // namespace

void FrmDessinForm::LayOutLaunchPanels() {
    // ---- Sun System ----
    Commande10.SetCaption("Sun System");
    Commande10.Move(120, 1680, 1455, 375);
    Commande10.SetStyle(1);
    Commande10.SetBackColor(kYellow);
    Commande10.SetFont(kSmall);
    Commande10.SetVisible(false);
    Commande10.SetToolTipText("Compute the planets and sun movement, and other astronefs");
    Cadre3.SetCaption("Sun System");
    Cadre3.Move(120, 2160, 1692, 4452);
    Cadre3.SetBackColor(kYellow);
    Cadre3.SetFont(kSmall);
    Cadre3.SetVisible(false);
    Cadre3.SetToolTipText("Sun system specification");
    struct Body {
        const char* caption;
        double left, top;
        int value;
    };
    const Body bodies[13] = {{"Sun", 120, 240, 2},     {"Mercury", 240, 480, 0}, {"Venus", 240, 720, 0},
                             {"Earth", 240, 960, 1},   {"Moon", 360, 1200, 1},   {"Mars", 240, 1440, 0},
                             {"Jupiter", 240, 1680, 0}, {"Saturn", 240, 1920, 0}, {"Uranus", 240, 2160, 0},
                             {"Neptune", 240, 2400, 0}, {"Pluto", 240, 2640, 0}, {"Comet", 120, 2880, 0},
                             {"Space Vehicle", 120, 3120, 0}};
    for (int i = 0; i <= 12; ++i) {
        forms::CheckBox& box = Coche2(i);
        box.SetContainer(&Cadre3);
        box.SetCaption(bodies[i].caption);
        // The Sun's box is narrower, so that "All" fits beside it.
        box.Move(bodies[i].left, bodies[i].top, i == 0 ? 750 : 1300, 252);
        box.SetFont(kSmallBold);
        box.SetBackColor(kYellow);
        box.SetValue(bodies[i].value);
        box.SetVisible(i <= 10);
    }
    auto inSun = [this](forms::Control& c, const char* caption, double left, double top, double width) {
        c.SetContainer(&Cadre3);
        c.SetCaption(caption);
        c.Move(left, top, width, 252);
        c.SetFont(kSmall);
        c.SetBackColor(kYellow);
    };
    inSun(Coche3, "All", 960, 240, 615);
    Coche3.SetToolTipText("Check here to select all the bodies for the Sun system computations ");
    inSun(Check3, "Sun Press", 0, 3430, 885);
    Check3.SetToolTipText("Takes into account the small Sun pressure force");
    // Just right of "Sun Press", which it would otherwise overlap.
    inSun(Coche5, "Today", 900, 3400, 765);
    Coche5.SetToolTipText("Check here to select the current date of the computer now.");
    Texte6.SetContainer(&Cadre3);
    Texte6.Move(120, 3720, 1200, 288);
    Texte6.SetFont(kSmall);
    Texte6.SetText("21/03/2004");
    Texte6.SetToolTipText("Input or output of the date in the format dd/mm/yyyy");
    Texte7.SetContainer(&Cadre3);
    Texte7.Move(120, 4080, 1200, 288);
    Texte7.SetFont(kSmall);
    Texte7.SetText("0");
    for (int i = 0; i <= 1; ++i) {
        forms::Label& label = Etiquette1(i);
        label.SetContainer(&Cadre3);
        label.SetCaption(i == 0 ? "dmy" : "JD");
        label.Move(1320, i == 0 ? 3720 : 4080, 330, 252);
        label.SetFont(kSmall);
        label.SetBackColor(kYellow);
    }

    // ---- Constellations ----
    Commande4.SetCaption("Constellations");
    Commande4.Move(4680, 840, 1305, 375);  // clear of the log and folder buttons on its left
    Commande4.SetBackColor(0x00FFFF00L);
    Commande4.SetFont({"Small Fonts", 6, true, false, false});
    Commande4.SetVisible(false);
    Commande4.SetToolTipText("Some examples of satellites constellations plots.");
    Cadre4.SetCaption("Constellations");
    // In the place of the Sun System panel, which it replaces, clear of the log beside it; the
    // narrowed window of the show keeps its Pause and Slow buttons in sight.
    Cadre4.Move(120, 2160, 1692, 5535);
    Cadre4.SetBackColor(0x00FFFF80L);
    Cadre4.SetFont({"Small Fonts", 6.75, true, false, false});
    Cadre4.SetVisible(false);
    Cadre4.SetToolTipText("Constellation choice");
    Check4.SetContainer(&Cadre4);
    Check4.SetCaption("Number's satellites");
    Check4.Move(120, 240, 1455, 345);  // ends above the first preset
    Check4.SetFont(kSmall);
    Check4.SetValue(forms::vbChecked);
    Check4.SetToolTipText("Display the number of each satellite, or not");
    struct Preset {
        const char* caption;
        double top;
    };
    const Preset presets[13] = {{"GPS", 600},         {"Iridium", 1320},     {"Globalstar", 1680},
                                {"Teledesic1\xC2\xB0", 2040}, {"Teledesic2\xC2\xB0", 2400}, {"Skybridge", 2760},
                                {"Galileo", 960},     {"StarLink", 3240},    {"OneWeb", 3600},
                                {"Kuiper", 3960},     {"GuoWang", 4320},     {"GuoWang", 4560},
                                {"user defined", 4920}};
    for (int i = 0; i <= 12; ++i) {
        forms::OptionButton& option = Option1(i);
        option.SetContainer(&Cadre4);
        option.SetCaption(presets[i].caption);
        option.Move(120, presets[i].top, 1400, 255);
        option.SetBackColor(0x00FFFFC0L);
        option.SetFont(kSmallBold);
        option.SetVisible(i != 11);
    }
    // The show's buttons sit over the presets, which the show's narrow window no longer needs.
    Command4.SetContainer(&Cadre4);
    Command4.SetCaption("Pause");
    Command4.Move(120, 2880, 1455, 495);
    Command4.SetFont(kSmall);
    Command4.SetVisible(false);
    Command4.SetToolTipText("Interrupt the show");
    Command5.SetContainer(&Cadre4);
    Command5.SetCaption("Slow");
    Command5.Move(120, 4080, 1455, 495);
    Command5.SetBackColor(0x00FFC0C0L);
    Command5.SetFont(kSmall);
    Command5.SetVisible(false);
    Command5.SetToolTipText("Slow down the constellation show");

    // ---- Porkchops ----
    const char* porkchopTip =
        "To plot directely the interplanetary porkchops between Earth and Mars or any other planets";
    Command2.SetCaption("Porkchops");
    Command2.Move(4920, 120, 975, 255);
    Command2.SetBackColor(kYellow);
    Command2.SetFont({"Arial", 6.75, false, false, false});
    Command2.SetToolTipText(porkchopTip);
    Picture2.Move(6360, 0, 615, 495);
    Picture2.SetToolTipText(porkchopTip);
    mnuSun_Porkchops.SetCaption("&Porkchops");

    mnuSun_System.Click = [this] {
        mnuSun_System.SetEnabled(false);
        Commande10.SetVisible(true);
    };
    Commande10.MouseMove = [this](int, int, float, float) { Commande10_MouseMove(); };
    Commande10.Click = [this] { Commande10_Click(); };
    Cadre3.MouseMove = [this](int, int, float, float) { Cadre3.ZOrder(0); };
    Coche3.Click = [this] { Coche3_Click(); };
    Coche5.Click = [this] { Coche5_Click(); };
    Texte6.Change = [this] { Texte6_Change(); };
    Texte7.Change = [this] { Texte7_Change(); };
    mnuConstellationsSub.Click = [this] { mnuConstellationsSub_Click(); };
    Commande4.MouseMove = [this](int, int, float, float) {
        Cadre4.SetVisible(true);
        Cadre3.SetVisible(false);
    };
    Cadre4.MouseMove = [this](int, int, float, float) { Cadre4.ZOrder(0); };
    Option1.MouseMove = [this](int index, int, int, double, double) { Option1(index).SetValue(true); };
    Option1.DblClick = [this](int index) { ConstellationLaunch(index); };
    Commande4.Click = [this] { Commande4_Click(); };
    Check4.Click = [this] { frmPostWork().Check1.SetValue(Check4.Value() == forms::vbChecked ? 1 : 0); };
    Command4.Click = [this] { ConstellationPauseClick(Command4); };
    Command5.Click = [this] { ConstellationSlowClick(Command5); };
    Command2.Click = [this] { Command2_Click(); };
    Picture2.Click = [this] { Command2_Click(); };
    mnuSun_Porkchops.Click = [this] { Command2_Click(); };
}

// ---- Sun System ----

// The panel and the Sun System options of the control panel, with the Julian day brought up to date
// with the date box. Pointing at the button shows them; the launch makes sure of them itself, so that
// the run never depends on where the pointer passed.
void FrmDessinForm::Commande10_MouseMove() { ShowSunSystemPanels(); }

void FrmDessinForm::ShowSunSystemPanels() {
    Texte6_Change();
    FrmControlForm& panel = FrmControl();
    panel.EnsureLoaded();
    panel.SetVisible(true);
    panel.Frame3.SetVisible(true);
    panel.Frame3.ZOrder(0);
    panel.SetTop(8000);
    Cadre3.SetVisible(true);
    Cadre4.SetVisible(false);
}

void FrmDessinForm::Commande10_Click() {
    if (JobRunning()) return;  // a launch inside a job would start a second run inside it
    if (!DatePartsInRange(Texte6)) return;  // named to the user; nothing starts
    if (!StartDayInCalendar(Texte6)) return;
    const WindowJob job(*this);
    Commande10.SetCaption("Sun System");
    OpenDrawingMaster(0);
    OpenRunFiles();
    for (forms::Control* c : std::initializer_list<forms::Control*>{&Commande4, &Commande12, &Commande13, &Commande9})
        c->SetVisible(false);
    WithdrawPendingPause();
    Commande7.SetVisible(true);
    // Years of trajectory: Stop ends the run where it is, as it ends the other runs.
    ShowStop(true);
    cmdvisu.SetVisible(true);
    Commande10.SetVisible(false);
    ShowSunSystemPanels();
    SunSystemRun();
    Commande7.SetVisible(false);
    ShowStop(false);
    // Pause and Stop going away is no news of itself: the log says the run is over.
    UserWarning(NbspSpaces("_End of the Sun System run"));
}

// The date (day/month/year, "/", "-", ":" or a blank between them) gives the Julian day and the start
// epoch. A date with a part that is not a number converts to nothing: the Julian day stays.
void FrmDessinForm::Texte6_Change() {
    if (!Texte6.Tag().empty()) return;
    // Both tags are cleared as the conversion ends, however it ends.
    const forms::TagMark dateWorking(Texte6, "Travail", forms::TagMark::Clear),
        julianDayWorking(Texte7, "Travail", forms::TagMark::Clear);
    try {
        const std::string text = Texte6.Text();
        std::string sep;
        for (const char* candidate : {"/", "-", ":", " "})
            if (text.find(candidate) != std::string::npos) {
                sep = candidate;
                break;
            }
        // Blanks around the parts are no separator once another one is there ("21/03/2004 ").
        if (sep == " ") {
            const std::size_t b = text.find_first_not_of(' ');
            if (b != std::string::npos) {
                const std::string t = text.substr(b, text.find_last_not_of(' ') - b + 1);
                if (t.find(' ') == std::string::npos) sep.clear();
            }
        }
        if (sep.empty()) throw std::invalid_argument("no date");
        const std::size_t p1 = text.find(sep), p2 = text.find(sep, p1 + 1);
        if (p2 == std::string::npos) throw std::invalid_argument("no date");
        for (const std::string& part : {text.substr(0, p1), text.substr(p1 + 1, p2 - p1 - 1), text.substr(p2 + 1)})
            if (!Readable(part)) throw std::invalid_argument("no date");
        double year = 0, month = 0, day = 0;
        std::string normalised;
        ParseDateText(text, year, month, day, normalised);
        double JD = 0, dayCount = 0;
        CalendarToJD(year, month, day, JD, dayCount);
        // Typed key by key, a year passes through 2, 20 and 201: a day outside the calendar is
        // not yet a date, silently.
        if (!IsCalendarDayCount(dayCount)) throw std::invalid_argument("no calendar day");
        KeepStartDay(dayCount);
        Texte7.SetText(rt::Str(JD));
    } catch (const std::exception&) {
        // a text that is not yet a date: the Julian day box keeps its value
    }
}

void FrmDessinForm::Texte7_Change() {
    if (!Texte7.Tag().empty()) return;
    // Both tags are cleared as the conversion ends, however it ends.
    const forms::TagMark dateWorking(Texte6, "Travail", forms::TagMark::Clear),
        julianDayWorking(Texte7, "Travail", forms::TagMark::Clear);
    try {
        if (!Readable(Texte7.Text())) throw std::invalid_argument("no Julian day");
        const double JD = ValText(Texte7.Text());
        double year = 0, month = 0, day = 0;
        JDToCalendar(JD, year, month, day);
        double again = 0, dayCount = 0;
        CalendarToJD(year, month, day, again, dayCount);
        if (!IsCalendarDayCount(dayCount)) throw std::invalid_argument("no calendar day");
        KeepStartDay(dayCount);
        Texte6.SetText(rt::Str(day) + "/" + rt::Str(month) + "/" + rt::Str(year));
    } catch (const std::exception&) {
        // not a number, or a day outside the calendar: the date box keeps its date
    }
}

void FrmDessinForm::Coche3_Click() {
    for (int i = 0; i <= 10; ++i) Coche2(i).SetValue(forms::vbChecked);
    Coche2(11).SetValue(forms::vbUnchecked);
    Coche2(12).SetValue(forms::vbUnchecked);
}

// Today's date in the order the date box reads, whatever the user's short date format.
void FrmDessinForm::Coche5_Click() {
    if (Coche5.Value() != forms::vbChecked) return;
    const double now = rt::Now();
    Texte6.SetText(TwoDigits(rt::Day(now)) + "/" + TwoDigits(rt::Month(now)) + "/" + std::to_string(rt::Year(now)));
}

// ---- Constellations ----

void FrmDessinForm::mnuConstellationsSub_Click() {
    Cadre4.SetVisible(true);
    Cadre3.SetVisible(false);
    FrmPostWorkForm& tool = frmPostWork();
    tool.EnsureLoaded();
    // The user-defined entry has no preset option to take its tip from.
    for (int i = 0; i <= 10; ++i) Option1(i).SetToolTipText(tool.Option10(i).ToolTipText());
    Commande4.SetVisible(true);
}

void FrmDessinForm::Commande4_Click() {
    Commande4.SetCaption("Constellations");
    double preset = -1;
    for (int i = 0; i <= 12; ++i)
        if (Option1(i).Value()) {
            preset = i;
            break;
        }
    ConstellationLaunch(preset);
}

void FrmDessinForm::ConstellationLaunch(double preset) {
    // A show launched inside a job would reopen the drawing the job draws in.
    if (JobRunning()) return;
    OpenDrawingMaster(0);
    Command6.SetVisible(true);
    // The show narrows the window to its left column; the window comes back to its width after.
    const double width = Width();
    Constellations(preset);
    SetWidth(width);
    // The show's Pause and Slow buttons leave with it: they lie over the presets.
    Command4.SetVisible(false);
    Command5.SetVisible(false);
}

void FrmDessinForm::OpenDrawingMaster(double skip) {
    DrawVariant mode = DrawVariant::Ref(RunMode);
    OpenMasterFile(mode, skip);
    std::int16_t notHigh = static_cast<std::int16_t>(NotHighPSetting);
    CheckDraw(Draw().NotHighP(notHigh), "NotHighP");
}

// ---- Porkchops ----

// The program becomes the porkchop planner: it lives in the orbit form, whose closing ends the
// program.
void FrmDessinForm::Command2_Click() {
    // Inside a job the window would give way to the planner, and the job's Stop with it.
    if (JobRunning()) return;
    Command2.SetCaption("Porkchops");
    PorkchopDrawMode = 1.0;
    PorkchopOnlyMode = 1.0;
    DirectRunFlag = 1.0;
    Commande12_Click();
    FrmEllipseForm& orbit = FrmEllipse();
    orbit.SetVisible(true);
    orbit.ListeModifiable1.AddItem("Sun");
    const int sun = static_cast<int>(orbit.IndexListeMod("SUN"));
    orbit.ListeModifiable1.SetListIndex(sun);
    float seconds = 0.1f, sleepMs = 20;
    WaitSeconds(seconds, sleepMs);
    orbit.ListeModifiable1.SetListIndex(sun);
    orbit.ShowOrbitFields(1.0);
    for (forms::Control* c : std::initializer_list<forms::Control*>{
             &orbit.Texte2, &orbit.Texte6, &orbit.Text7, &orbit.Text9, &orbit.Text10, &orbit.Text11, &orbit.Text12,
             &orbit.Coche1, &orbit.Coche3, &orbit.Coche4, &orbit.Coche5, &orbit.Coche7, &orbit.Cadre1, &orbit.Cadre2,
             &orbit.Frame2, &orbit.Ligne1(1), &orbit.Ligne1(0), &orbit.Etiquette1, &orbit.Etiquette2,
             &orbit.DéfilementH1, &orbit.Commande1})
        c->SetVisible(false);
    if (orbit.Etiquette7.Exists(3)) orbit.Etiquette7(3).SetVisible(false);
    if (orbit.Textevisu.Exists(3)) orbit.Textevisu(3).SetVisible(false);
    orbit.Command1.SetCaption("Close");
    orbit.Text19.SetVisible(true);
    orbit.Text19.SetTop(120);
    orbit.Text19.ZOrder(0);
    // The planner opens from the "Advanced..." box, which finds the Sun as the focus by now.
    orbit.Coche6.SetValue(forms::vbChecked);
    FrmListeMa().Hide();
    Hide();
    orbit.Check5.SetVisible(false);
    orbit.Text1.SetText("1000000");
    orbit.Text2.SetText("900000");
    orbit.Text3.SetText("25");
    for (forms::TextBox* box : {&orbit.Text4, &orbit.Text5, &orbit.Text6, &orbit.Text7}) box->SetText("0");
}
