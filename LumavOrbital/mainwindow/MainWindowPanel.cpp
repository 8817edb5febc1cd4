/*
 * Implements the run panel that the propagation code calls to read and show its settings, by
 * reading and writing controls on the program's forms: the dashboard FrmDessin, the control panel
 * FrmControl, the orbit form, the porkchop planner, the pulses form, the propulsion form and the
 * criterion dialog. Almost every method is a one-step accessor: check boxes become bools through
 * Ticked, and text boxes become strings. Reads of the pulses form fall back to the DPU settings
 * while that form is not loaded, so a query never loads it. Planner controls are found by name,
 * with design values when absent. The only field used here is topBeforePause_, which
 * BeginCorrectionPause sets for EndCorrectionPause.
 */
#include "LumavOrbital/mainwindow/MainWindowPanel.h"

#include "LumavOrbital/mainwindow/FrmControl.h"
#include "LumavOrbital/mainwindow/FrmCriter.h"
#include "LumavOrbital/mainwindow/FrmDessin.h"
#include "LumavOrbital/settings/FrmEllipse.h"
#include "LumavOrbital/settings/FrmPorkchop.h"
#include "LumavOrbital/settings/FrmPropuls.h"
#include "LumavOrbital/settings/FrmPulses.h"
#include "LumavOrbital/database/ManoeuvreRecord.h"
#include "LumavOrbital/settings/FormLookup.h"
#include "platform/forms/Controls.h"
#include "platform/runtime/RuntimeError.h"

namespace {

// Second maps to the dashboard's Warning2 and Orbit to the orbit form's Warning; every other
// LogBox value falls to the dashboard's Warning.
forms::TextBox& Box(LogBox box) {
    switch (box) {
        case LogBox::Second: return FrmDessin().Warning2;
        case LogBox::Orbit: return FrmEllipse().Warning;
        default: return FrmDessin().Warning;
    }
}

// Only the exact checked value counts here, unlike the Sun System reads further down, which accept
// any value at or above it.
bool Ticked(const forms::CheckBox& box) { return box.Value() == forms::vbChecked; }

// A check box of the orbit form looked up by its name, for the boxes the form does not hold yet.
bool OrbitFormBoxTicked(const char* name) {
    // The planner window is searched first, and the orbit form only when the planner has no
    // control of that name; a missing control, or one that is not a check box, reads as unticked.
    const forms::Control* c = FrmPorkchop().FindControl(name);
    const auto* box = dynamic_cast<const forms::CheckBox*>(c != nullptr ? c : FrmEllipse().FindControl(name));
    return box != nullptr && box->Value() == forms::vbChecked;
}

}  // namespace

// All the log accessors go through Box, so one LogBox value always reads, sets, prepends to and
// shows the same text box.
const std::string& MainWindowPanel::LogText(LogBox box) { return Box(box).Text(); }
void MainWindowPanel::SetLogText(LogBox box, const std::string& text) { Box(box).SetText(text); }
void MainWindowPanel::PrependLogText(LogBox box, const std::string& text) { Box(box).PrependText(text); }
void MainWindowPanel::ShowLogBox(LogBox box) { Box(box).SetVisible(true); }
// The tooltip always goes on the dashboard's Warning box, whichever LogBox the text was written
// to.
void MainWindowPanel::SetLogToolTip(const std::string& text) { FrmDessin().Warning.SetToolTipText(text); }

void MainWindowPanel::BeginCorrectionPause() {
    FrmDessinForm& main = FrmDessin();
    main.Commande7.SetVisible(true);
    main.Commande7.SetCaption("CONTINUE");
    main.ZOrder(0);
    // The top is saved before the window is moved down 300 units, so that EndCorrectionPause can
    // put it back. Begin and End have to alternate, because a second Begin would save the top it
    // had already shifted.
    topBeforePause_ = main.Top();
    main.SetTop(topBeforePause_ + 300);
}

// Restores the top saved by BeginCorrectionPause, then gives up the front position that Begin took
// with ZOrder(0).
void MainWindowPanel::EndCorrectionPause() {
    FrmDessin().SetTop(topBeforePause_);
    FrmDessin().ZOrder(1);
}

void MainWindowPanel::ShowNotice(const std::string& text, bool visible) {
    FrmControlForm& panel = FrmControl();
    panel.Text5.SetText(text);
    panel.Text5.ZOrder(0);
    // The text is replaced and raised on every call, but visible=false never hides the notice; a
    // notice that is already shown stays shown with the new text.
    if (visible) panel.Text5.SetVisible(true);
}
bool MainWindowPanel::NoticeVisible() { return FrmControl().Text5.Visible(); }
void MainWindowPanel::HideNotice() { FrmControl().Text5.SetVisible(false); }

void MainWindowPanel::ShowStepStatus(const std::string& text) { FrmDessin().Texte5.SetText(text); }
std::string MainWindowPanel::ForceStatus() { return FrmDessin().Text4.Text(); }
void MainWindowPanel::SetForceStatus(const std::string& text) { FrmDessin().Text4.SetText(text); }
void MainWindowPanel::ShowRunActivity(const std::string& text) { FrmDessin().Text2.SetText(text); }
void MainWindowPanel::ShowRunSpan(const std::string& text) { FrmDessin().Text3.SetText(text); }
void MainWindowPanel::ShowRunTime(const std::string& text) { FrmDessin().Text1.SetText(text); }
void MainWindowPanel::ShowPorkchopProgress(const std::string& text) { FrmEllipse().Text13.SetText(text); }
std::string MainWindowPanel::PorkchopProgress() { return FrmEllipse().Text13.Text(); }
void MainWindowPanel::AppendPorkchopLog(const std::string& text) {
    // Appends by rewriting the whole of Text24 with its old text followed by the new text.
    FrmEllipse().Text24.SetText(FrmEllipse().Text24.Text() + text);
}

bool MainWindowPanel::RotatingEarthFrame() { return Ticked(FrmControl().Check1); }
bool MainWindowPanel::SlowMode() { return Ticked(FrmControl().Check5); }
void MainWindowPanel::SetSlowMode(bool on) { FrmControl().Check5.SetValue(on ? forms::vbChecked : forms::vbUnchecked); }
bool MainWindowPanel::InfluenceRays() { return Ticked(FrmControl().Check6); }
bool MainWindowPanel::SunEarthFrame() { return Ticked(FrmControl().Check17); }
bool MainWindowPanel::AllStepsResults() { return Ticked(FrmControl().Check19); }
std::string MainWindowPanel::ResultsModulo() { return FrmControl().Text6.Text(); }
// The comparison goes through SameShortText, not plain string equality.
bool MainWindowPanel::ResultsModuloIs(std::string_view text) { return SameShortText(FrmControl().Text6.Text(), text); }
// These two read the boxes' Tag rather than their visible Text.
std::string MainWindowPanel::BodyOrbitCoefficient() { return FrmControl().Text2.Tag(); }
std::string MainWindowPanel::TimeRayInterval() { return FrmControl().Text3.Tag(); }

bool MainWindowPanel::HyperbolaMode() { return Ticked(FrmEllipse().Coche1); }
bool MainWindowPanel::LargeViewForOtherBodies() { return Ticked(FrmEllipse().Check9); }

// Fields come in the order Text1 to Text6, then Text8; Text7 is not read.
OrbitEditorFields MainWindowPanel::InitialOrbitFields() {
    FrmEllipseForm& f = FrmEllipse();
    return {f.Text1.Text(), f.Text2.Text(), f.Text3.Text(), f.Text4.Text(),
            f.Text5.Text(), f.Text6.Text(), f.Text8.Text()};
}

std::string MainWindowPanel::InclinationForcingFactor() { return FrmEllipse().Text29.Text(); }

std::string MainWindowPanel::ReceiveSpreadsheetText(const std::string& text) {
    FrmDessinForm& main = FrmDessin();
    main.Texte1.SetText(text);
    main.Texte1.SetVisible(true);
    main.Et1.SetVisible(true);
    // The text is read back from the box after it is set, so the caller gets whatever the box now
    // holds.
    return main.Texte1.Text();
}

double MainWindowPanel::SunSystemBodyBox(int k) {
    // An index outside 0..12 answers 0 without touching the check box array; for example, k = 13
    // gives 0.
    if (k < 0 || k > 12) return 0;
    return FrmDessin().Coche2(k).Value();
}

bool MainWindowPanel::WritePointTables() { return Ticked(FrmControl().Check18); }
bool MainWindowPanel::ParameterPlots() { return Ticked(FrmControl().Check13(0)); }
bool MainWindowPanel::ResultsInSeconds() { return Ticked(FrmControl().Check20); }
void MainWindowPanel::ShowResultSummary(const std::string& text) { FrmDessin().txtRES.SetText(text); }
void MainWindowPanel::PrintTableHeader(const std::string& line, bool toPrinter) {
    forms::PictureBox& img = FrmDessin().img;
    img.Print("");
    img.Print(line, false);
    (void)toPrinter;  // the run's printer output belongs to the drawing windows' print job
}
void MainWindowPanel::ShowMeanEccentricity(const std::string& text) { FrmDessin().Text11.SetText(text); }
void MainWindowPanel::ShowEccentricityMinimum(const std::string& text) {
    // The colour is set to 0 before the text, so the new minimum shows in that colour.
    FrmDessin().Text3.SetForeColor(0);
    FrmDessin().Text3.SetText(text);
}
void MainWindowPanel::ShowCurrentDirectory(const std::string& text) {
    FrmDessin().Texte1.SetVisible(true);
    FrmDessin().Texte1.SetText(text);
}
// The run reads the pulses form's boxes. A pulses form the user has not opened is not loaded for it:
// its Load takes the case's stored sub-record into the run's live settings (a Sun System run started
// from the main window then lost its end time at its first result row). Until it is loaded, its boxes
// would show what the live settings hold, so the answers come from there.
namespace {
// FrmPulses() is reached only after LoadedFormNamed has found the form loaded, so none of the
// reads below loads it.
FrmPulsesForm* LoadedPulsesForm() { return LoadedFormNamed("FrmPulses") ? &FrmPulses() : nullptr; }
}  // namespace

std::string MainWindowPanel::CaseTitle() {
    const FrmPulsesForm* f = LoadedPulsesForm();
    // While the form is unloaded, the title comes from DPU.Title.
    return f ? f->Texte11.Text() : DPU.Title.Text();
}
RunPanel::PerturbingBodyBoxes MainWindowPanel::PerturbingBody(int body) {
    FrmPulsesForm* f = LoadedPulsesForm();
    // With no loaded form, the answer is a default-built PerturbingBodyBoxes. This is the one
    // pulses read with no DPU fallback.
    return f ? f->BodyBoxesOf(body) : PerturbingBodyBoxes{};
}
bool MainWindowPanel::AnalyticalPlanetTheory() {
    const FrmPulsesForm* f = LoadedPulsesForm();
    return f ? Ticked(f->Check1) : DPU.DataVorlane == forms::vbChecked;
}
int MainWindowPanel::LagrangeBox() {
    const FrmPulsesForm* f = LoadedPulsesForm();
    // The stored setting becomes 1 when it equals vbChecked and 0 otherwise, while a loaded form's
    // box value is returned as it is.
    return f ? f->Check14.Value() : static_cast<int>(DPU.LagrangeTrim == forms::vbChecked);
}
// The date box is shown on every call, but its text is replaced only when one is given; an empty
// optional leaves the previous date in place.
void MainWindowPanel::ShowEpochDate(const std::optional<std::string>& text) {
    FrmDessin().Text8.SetVisible(true);
    if (text) FrmDessin().Text8.SetText(*text);
}
void MainWindowPanel::TickInOrbitalPlaneOnly() { FrmControl().Check15.SetValue(forms::vbChecked); }
bool MainWindowPanel::ThrustOff() { return Ticked(FrmControl().Check9); }
bool MainWindowPanel::UntilTotalOfArcs() {
    const FrmPulsesForm* f = LoadedPulsesForm();
    // Loaded, this is Option5's value; unloaded, it is true only for CriterionCode 5.
    return f ? f->Option5.Value() : DPU.CriterionCode == 5;
}

bool MainWindowPanel::SunPressure() { return Ticked(FrmDessin().Check3); }

// Text4 is also written by SetForceStatus, and Text3 by ShowRunSpan, ShowEccentricityMinimum,
// ShowPassBodyName and ShowBandAltitude, so whichever writes last is what the dashboard shows.
void MainWindowPanel::ShowConservedSums(const std::string& text) { FrmDessin().Text4.SetText(text); }

void MainWindowPanel::ShowEnergyDrift(const std::string& text) { FrmDessin().Text5.SetText(text); }

std::string MainWindowPanel::SummaryText() { return FrmDessin().txtRES.Text(); }
void MainWindowPanel::SetSummaryText(const std::string& text) { FrmDessin().txtRES.SetText(text); }


std::string MainWindowPanel::SunSystemDateText() { return FrmDessin().Texte6.Text(); }
// These three count any value at or above vbChecked as ticked.
bool MainWindowPanel::SunSystemListing() { return FrmControl().Check2.Value() >= forms::vbChecked; }
bool MainWindowPanel::SunSystemComparison() { return FrmControl().Check10.Value() >= forms::vbChecked; }
bool MainWindowPanel::SunSystemClearGraph() { return FrmControl().Check7.Value() >= forms::vbChecked; }
double MainWindowPanel::EarthMoonZoom() { return FrmControl().DéfilementH1.Value(); }
void MainWindowPanel::ShowEarthMoonZoom(const std::string& text) { FrmControl().Etiquette3.SetCaption(text); }
void MainWindowPanel::ShowVisualResults() { FrmDessin().cmdvisu.SetVisible(true); }
void MainWindowPanel::ShowPassBodyName(const std::string& text) { FrmDessin().Text3.SetText(text); }

// The one panel object of the program. It has static storage, so the address
// InstallMainWindowPanel hands to InstallRunPanel stays valid for the whole run.
MainWindowPanel ProgramRunPanel;

void InstallMainWindowPanel() { InstallRunPanel(&ProgramRunPanel); }
VariableThrustBoxes MainWindowPanel::VariableThrustTexts() { return frmPropuls().Coefficients(); }

void MainWindowPanel::ShowAdjustBetaBox(bool visible) { FrmDessin().Text9.SetVisible(visible); }

bool MainWindowPanel::ThrustOnSelected() { return FrmDessin().Option2.Value(); }
// Passing false selects Option3 rather than clearing Option2.
void MainWindowPanel::SelectThrustOn(bool on) {
    if (on)
        FrmDessin().Option2.SetValue(true);
    else
        FrmDessin().Option3.SetValue(true);
}
bool MainWindowPanel::SunDistanceThrust() { return Ticked(FrmDessin().Coche4); }
void MainWindowPanel::SetSunDistanceThrust(bool on) {
    FrmDessin().Coche4.SetValue(on ? forms::vbChecked : forms::vbUnchecked);
}
void MainWindowPanel::ShowSunDistanceFactor(const std::string& caption) { FrmDessin().Coche4.SetCaption(caption); }
std::string MainWindowPanel::StepStatus() { return FrmDessin().Texte5.Text(); }
void MainWindowPanel::ShowThrustResultant(const std::string& text) { FrmDessin().Texte1.SetText(text); }
void MainWindowPanel::ShowLogButton() { FrmDessin().Commande3.SetVisible(true); }
std::string MainWindowPanel::StepTrace() { return FrmDessin().TxtVer.Text(); }
void MainWindowPanel::ShowStepTrace(const std::string& text) {
    FrmDessin().TxtVer.SetText(text);
    FrmDessin().TxtVer.SetVisible(true);
}
void MainWindowPanel::ShowDashboardLine(int line, const std::string& text) {
    FrmDessinForm& main = FrmDessin();
    forms::TextBox* boxes[] = {&main.Text1, &main.Text2, &main.Text3, &main.Text4, &main.Text5};
    if (line >= 1 && line <= 5) boxes[line - 1]->SetText(text);
}
bool MainWindowPanel::PrinterOffQuick() { return Ticked(FrmDessin().Coche1); }
// The porkchop planner's controls are looked up by name on the planner window, then on the orbit
// form; a name neither holds answers with its design value and what would be shown is dropped.
namespace {

// The planner takes precedence over the orbit form for any name both hold. The index is passed
// through unchanged, with -1 when the caller gives none.
forms::Control* OrbitControl(const char* name, int index = -1) {
    if (forms::Control* c = FrmPorkchop().FindControl(name, index)) return c;
    return FrmEllipse().FindControl(name, index);
}

// When neither form has the control, the caller's design value is returned; for example, Label8
// index 0 missing gives "Duration Go".
std::string OrbitText(const char* name, const std::string& designValue, int index = -1) {
    const forms::Control* c = OrbitControl(name, index);
    return c != nullptr ? c->Text() : designValue;
}

// Writes to a missing control are dropped without any error.
void SetOrbitText(const char* name, const std::string& text, int index = -1) {
    if (forms::Control* c = OrbitControl(name, index)) c->SetText(text);
}

void SetOrbitVisible(const char* name, bool visible, int index = -1) {
    if (forms::Control* c = OrbitControl(name, index)) c->SetVisible(visible);
}

// The caption of the first selected option among Option2(first..last).
std::string SelectedOption(int first, int last) {
    // Options are scanned in index order and the first selected one wins; when none is selected,
    // the answer is an empty string. Departure uses indices 7 to 13 and arrival uses 0 to 6.
    for (int k = first; k <= last; ++k) {
        const auto* option = dynamic_cast<const forms::OptionButton*>(OrbitControl("Option2", k));
        if (option != nullptr && option->Value()) return option->Caption();
    }
    return {};
}

}  // namespace

int MainWindowPanel::TransferPickMode() {
    // A missing control, or one that is not a check box, gives 0.
    const auto* box = dynamic_cast<const forms::CheckBox*>(OrbitControl("Check1"));
    return box != nullptr ? box->Value() : 0;
}
void MainWindowPanel::SetTransferPickMode(int value) {
    if (auto* box = dynamic_cast<forms::CheckBox*>(OrbitControl("Check1"))) box->SetValue(value);
}
std::string MainWindowPanel::TransferPickMapKind() {
    const forms::Control* box = OrbitControl("Check1");
    return box != nullptr ? box->Tag() : std::string();
}
std::string MainWindowPanel::PorkchopDepartureBody() { return SelectedOption(7, 13); }
std::string MainWindowPanel::PorkchopArrivalBody() { return SelectedOption(0, 6); }
std::string MainWindowPanel::FocusBodyText() { return OrbitText("ListeModifiable1", "Sun"); }

RunPanel::GoReturnBoxes MainWindowPanel::GoReturnOptions() {
    // Each field takes its planner value, or the design default shown when the control is absent;
    // the rendezvous flag uses the check-box lookup instead.
    GoReturnBoxes b;
    b.label0Caption = OrbitText("Label8", "Duration Go", 0);
    b.label1Caption = OrbitText("Label8", "Stay", 1);
    b.text14 = OrbitText("Text14", "200");
    b.text15 = OrbitText("Text15", "30");
    b.text16 = OrbitText("Text16", "0");
    b.text18 = OrbitText("Text18", "0");
    b.rendezvous = OrbitFormBoxTicked("Check10");
    b.rendezvousRadius = OrbitText("Text28", "100e9");
    return b;
}

RunPanel::GoReturnLabels MainWindowPanel::GoReturnOptionLabels() {
    GoReturnLabels l;
    // A control that is absent gives an empty hint.
    const auto hint = [](const char* name, int index = -1) {
        const forms::Control* c = OrbitControl(name, index);
        return c != nullptr ? c->ToolTipText() : std::string();
    };
    l.check4Caption = OrbitText("Check4", "");
    l.frame5Caption = OrbitText("Frame5", "");
    l.check10Hint = hint("Check10");
    l.label0Caption = OrbitText("Label8", "", 0);
    l.text14Hint = hint("Text14");
    l.label1Caption = OrbitText("Label8", "", 1);
    l.text15Hint = hint("Text15");
    l.text15 = OrbitText("Text15", "");
    const forms::Control* radius = OrbitControl("Text28");
    // Visibility is read from Text28 alone, while the setter below applies the one flag to both
    // Text28 and Text29.
    l.rendezvousBoxesVisible = radius != nullptr && radius->Visible();
    return l;
}

void MainWindowPanel::SetGoReturnOptionLabels(const GoReturnLabels& l) {
    const auto setHint = [](const char* name, const std::string& text, int index = -1) {
        if (forms::Control* c = OrbitControl(name, index)) c->SetToolTipText(text);
    };
    SetOrbitVisible("Text28", l.rendezvousBoxesVisible);
    SetOrbitVisible("Text29", l.rendezvousBoxesVisible);
    SetOrbitText("Check4", l.check4Caption);
    SetOrbitText("Frame5", l.frame5Caption);
    setHint("Check10", l.check10Hint);
    SetOrbitText("Label8", l.label0Caption, 0);
    setHint("Text14", l.text14Hint);
    SetOrbitText("Label8", l.label1Caption, 1);
    setHint("Text15", l.text15Hint);
    SetOrbitText("Text15", l.text15);
}

void MainWindowPanel::UntickHyperbola() {
    if (auto* box = dynamic_cast<forms::CheckBox*>(OrbitControl("Coche1"))) box->SetValue(forms::vbUnchecked);
}
void MainWindowPanel::ShowGoLeg(const std::string& text) { SetOrbitText("lblDat", text); }
void MainWindowPanel::ShowReturnLeg(const std::string& text) { SetOrbitText("lblDat2", text); }
void MainWindowPanel::SetReturnLegVisible(bool visible) { SetOrbitVisible("lblDat2", visible); }
void MainWindowPanel::SetPorkchopMapHint(const std::string& text) {
    if (forms::Control* c = OrbitControl("pic1", 0)) c->SetToolTipText(text);
}
void MainWindowPanel::ShowTransferTimeZero(const std::string& julianDay, const std::string& day,
                                           const std::string& month, const std::string& year) {
    // Texte4 holds the date by index: 2 for the year, 1 for the month and 0 for the day. The tag
    // on Texte3 is set only when that box exists.
    SetOrbitText("Texte3", julianDay);
    SetOrbitText("Texte4", year, 2);
    SetOrbitText("Texte4", month, 1);
    SetOrbitText("Texte4", day, 0);
    if (forms::Control* c = OrbitControl("Texte3")) c->SetTag("UpdateLambert");
}
std::string MainWindowPanel::ViewRadiusText(int index) {
    // Index 3 falls back to "1" and every other index to an empty string.
    return OrbitText("Textevisu", index == 3 ? "1" : "", index);
}
void MainWindowPanel::SetViewRadiusText(int index, const std::string& text) { SetOrbitText("Textevisu", text, index); }
void MainWindowPanel::MarkTransferFields() {
    // The listed boxes and Textevisu 0 to 2 are coloured; Textevisu index 3 keeps its colour.
    const long purple = forms::RGB(100, 0, 100);
    for (const char* name : {"Text1", "Text2", "Text3", "Text4", "Text5", "Text6", "Text8", "Texte3", "Check1"})
        if (forms::Control* c = OrbitControl(name)) c->SetForeColor(purple);
    for (int k = 0; k <= 2; ++k)
        if (forms::Control* c = OrbitControl("Textevisu", k)) c->SetForeColor(purple);
}
// Writes the orbit form's field directly, with no control involved.
void MainWindowPanel::SetTransferDestination(const std::string& body) { FrmEllipse().DestinationBody = body; }
// Like the reads above: unticking the box must not load the pulses form, whose Load would put the
// case's stored settings over the ones the caller has just set.
void MainWindowPanel::SetLagrangeBox(int value) {
    // Unloaded, the value goes into DPU.LagrangeTrim, which LagrangeBox later compares with
    // vbChecked.
    if (FrmPulsesForm* f = LoadedPulsesForm())
        f->Check14.SetValue(value);
    else
        DPU.LagrangeTrim = value;
}
// The design default is "4 0.1".
std::string MainWindowPanel::PreviewLookAhead() { return OrbitText("Text22", "4 0.1"); }
bool MainWindowPanel::ReportBoxWanted() { return OrbitFormBoxTicked("Check7"); }
void MainWindowPanel::ShowPreviewReport(const std::string& text, bool showBox) {
    // Text21 is made visible only when showBox is true, but its text is always replaced; Text22 is
    // always shown.
    if (showBox) SetOrbitVisible("Text21", true);
    SetOrbitVisible("Text22", true);
    SetOrbitText("Text21", text);
}

int MainWindowPanel::AskEndCriterion(const std::string& message, const std::string& pauseCaption,
                                     const std::string& continueCaption) {
    FrmCriterForm& dialog = frmCriter();
    // The dialog is reset by Begin before the message and the two captions are filled in.
    dialog.Begin();
    dialog.sText1(message);
    dialog.sChek1(pauseCaption);
    dialog.sChek2(continueCaption);
    try {
        dialog.Show(forms::vbModal);
    } catch (const rt::RuntimeError&) {
        // No window and no script can answer: the dialog goes and the run is finalised, never held.
        forms::Unload(dialog);
    }
    // ReturnVal is read whether the modal show returned normally or the dialog was unloaded after
    // the error.
    return dialog.ReturnVal();
}

void MainWindowPanel::ShowPauseWaiting() {
    // The button's second state: the tag tells its click handler that a pause is waiting.
    FrmDessinForm& main = FrmDessin();
    main.Commande7.SetCaption("CONTINUE");
    main.Commande7.SetTag("pausée");
}

void MainWindowPanel::ShowPauseReady() {
    FrmDessinForm& main = FrmDessin();
    // An empty tag means no ShowPauseWaiting has run since the last reset, so the caption is left
    // alone.
    if (main.Commande7.Tag().empty()) return;
    main.Commande7.SetCaption("Pause Runge");
    main.Commande7.SetTag("");
}

// The drawing options of the control panel.
bool MainWindowPanel::InOrbitalPlaneOnly() { return Ticked(FrmControl().Check15); }
bool MainWindowPanel::HeliocentricMarker() { return Ticked(FrmControl().Check3); }
int MainWindowPanel::ThrustArrowComponent() {
    FrmControlForm& p = FrmControl();
    // Returns 0 when Check4 is unticked. Otherwise Option5 gives 2, Option4 gives 3 and neither
    // gives 1; Option5 is tested first.
    if (!Ticked(p.Check4)) return 0;
    return p.Option5.Value() ? 2 : p.Option4.Value() ? 3 : 1;
}
bool MainWindowPanel::OrbitAxes() { return Ticked(FrmControl().Check8); }
bool MainWindowPanel::BigSizeView() { return Ticked(FrmControl().Check11); }
// Element 2 of the Check14 array.
bool MainWindowPanel::EveryDayResults() { return Ticked(FrmControl().Check14(2)); }
bool MainWindowPanel::NoAxes() { return Ticked(FrmControl().Check12); }
void MainWindowPanel::ShowStepStatusLine() { FrmDessin().Texte5.SetVisible(true); }
void MainWindowPanel::SetBandStatusColour(long colour) { FrmDessin().Text5.SetForeColor(colour); }
void MainWindowPanel::ShowBandAltitude(const std::string& text) { FrmDessin().Text3.SetText(text); }
bool MainWindowPanel::SppSelected() {
    const FrmPulsesForm* f = LoadedPulsesForm();
    // Unloaded, this is true only for FirstArcCentre 13.
    return f ? f->Option13.Value() : DPU.FirstArcCentre == 13;
}
// The show's window: the main window narrowed to its Pause and Slow buttons.
void MainWindowPanel::ArrangeForConstellation() {
    FrmDessinForm& f = FrmDessin();
    // The border style is set before the width is narrowed to 1950 units, and Command4 and
    // Command5 are then shown.
    f.SetBorderStyle(2);
    f.SetWidth(1950);
    f.Command4.SetVisible(true);
    f.Command5.SetVisible(true);
}
// True only while Command5's caption is exactly "Slow run".
bool MainWindowPanel::ConstellationSlowRun() { return FrmDessin().Command5.Caption() == "Slow run"; }
void MainWindowPanel::MinimiseMainWindow() { FrmDessin().SetWindowState(forms::vbMinimized); }

void MainWindowPanel::ShowMoonClosestApproach(const std::string& text) {
    FrmDessin().Texte1.SetVisible(true);
    FrmDessin().Texte1.SetText(text);
}
void MainWindowPanel::RaiseResultSummary() {
    FrmDessin().txtRES.SetVisible(true);
    FrmDessin().txtRES.ZOrder(0);
}
void MainWindowPanel::MinimiseDataForms() {
    // Only forms already open: asking for a closed one would load it.
    for (forms::Form* form : forms::LoadedForms())
        if (dynamic_cast<FrmPulsesForm*>(form) != nullptr || dynamic_cast<FrmEllipseForm*>(form) != nullptr)
            form->SetWindowState(1);
}
