#include "LumavOrbital/mainwindow/RunAdvanced.h"

#include <cmath>
#include <exception>
#include <limits>
#include <optional>
#include <regex>

#include "LumavOrbital/core/AlertRoutines.h"
#include "LumavOrbital/core/OrbitElements.h"
#include "LumavOrbital/core/ResultFileFailures.h"
#include "LumavOrbital/core/RootFinders.h"
#include "LumavOrbital/core/Waits.h"
#include "LumavOrbital/database/CaseRecords.h"
#include "LumavOrbital/dynamics/ClosestApproach.h"
#include "LumavOrbital/dynamics/SelectedBodies.h"
#include "LumavOrbital/engine/PropagationPhase.h"
#include "LumavOrbital/engine/RunDriver.h"
#include "LumavOrbital/mainwindow/FrmControl.h"
#include "LumavOrbital/mainwindow/FrmDessin.h"
#include "LumavOrbital/mainwindow/HandlerStep.h"
#include "LumavOrbital/postrun/ViewerLaunch.h"
#include "LumavOrbital/core/DrawWrappers.h"
#include "LumavOrbital/runstate/AdvancedData.h"
#include "LumavOrbital/runstate/ProgramGlobals.h"
#include "LumavOrbital/runstate/ProgramSettings.h"
#include "LumavOrbital/runstate/RunState.h"
#include "LumavOrbital/settings/FrmConfig.h"
#include "LumavOrbital/settings/FrmEllipse.h"
#include "LumavOrbital/settings/FrmListeMa.h"
#include "LumavOrbital/settings/FrmPulses.h"
#include "LumavOrbital/settings/SettingsDirs.h"
#include "platform/dialogs/Dialogs.h"
#include "platform/runtime/Files.h"
#include "platform/runtime/Numbers.h"
#include "platform/runtime/RuntimeError.h"
#include "platform/runtime/Strings.h"
#include "platform/settings/Settings.h"
#include "shared/Alerts.h"
#include "shared/Angles.h"
#include "shared/LocaleNumbers.h"
#include "shared/NumberFormat.h"
#include "shared/SettingsSaves.h"
#include "shared/TextRoutines.h"

std::function<void()> AdvancedTrialRun = RunComputation;
AdvancedCaseCopies AdvancedSaved;
std::array<std::array<double, 5>, GeoTrialRows> GeoTrialTable{};
std::string AdvancedSearchStatus;

void ResetRunAdvanced() {
    AdvancedTrialRun = RunComputation;
    AdvancedSaved = AdvancedCaseCopies{};
    GeoTrialTable = {};
    AdvancedSearchStatus.clear();
}

bool TypedNumber(const std::string& text, double& value) {
    const std::regex number(R"(^\s*[+-]?([0-9]+([.,][0-9]*)?|[.,][0-9]+)\s*$)");
    if (!std::regex_match(text, number)) return false;
    const auto read = ValTextInRange(text);  // hundreds of digits are beyond the range of numbers
    if (!read) return false;
    value = *read;
    return true;
}

namespace {

constexpr const char* kFail = " FrmDessin Cmd14 fail";
constexpr const char* kDurationKey = "DurationTrim(day)";

bool Ticked(const forms::CheckBox& box) { return box.Value() >= forms::vbChecked; }

// A number rounded as the GEO table keeps it: written with 4 significant digits and read back.
double Rounded4(double x) { return ValText(FormatSignif(x, 4)); }

// The status of a search state: converged, or given up by the finder.
bool Converged(const BrentState& S) { return S[1] == 4; }
bool Failed(const BrentState& S) { return S[1] < 0; }

bool MoonName(const std::string& name) {
    const std::string n = TrimUcase(name);
    return n == "MOON" || n == "LUNE";
}

bool MoonSelected() {
    FrmPulsesForm& p = FrmPulses();
    return (Ticked(p.Coche2) && MoonName(p.ListeModifiable1(0).Text())) ||
           (Ticked(p.Coche3) && MoonName(p.ListeModifiable1(1).Text()));
}

// The engine leaves its measurement in element 11 and, for a fly-by or an L2 trial, sets element 10;
// a GEO trial writes element 11 at the end of its run. Element 11 is NaN until one of them did.
constexpr double kNotMeasured = std::numeric_limits<double>::quiet_NaN();

// The case records around the trials, copied whole.
void SaveCaseCopies() {
    AdvancedSaved.Orbit = DEL;
    AdvancedSaved.Config = DCO;
    AdvancedSaved.Manoeuvre = DPU;
}

void RestoreCaseCopies() {
    DEL = AdvancedSaved.Orbit;
    DCO = AdvancedSaved.Config;
    DPU = AdvancedSaved.Manoeuvre;
}

// The shared loop of the three searches. next(S, f) asks the finder for the next abscissa; apply(x)
// writes it into the records; trial(n, x) runs trial n and returns its function value, or nothing when
// the search must stop there; stop() tells whether the user ended the search. lastX receives every
// abscissa the finder gave. Returns the number of finder calls.
template <class Next, class Apply, class Trial, class Stop>
int SearchLoop(BrentState& S, Next&& next, Apply&& apply, Trial&& trial, Stop&& stop, double& lastX) {
    S.Fill(0);
    double f = 0;
    int calls = 0;
    while (!Converged(S) && !Failed(S)) {
        RestoreCaseCopies();
        const double x = next(S, f);
        ++calls;
        apply(x);
        lastX = x;
        if (Converged(S)) break;
        SaveCaseCopies();
        const std::optional<double> value = trial(calls, x);
        if (!value || stop()) return calls;
        f = *value;
    }
    return calls;
}


}  // namespace

// ---- the panel ----

void FrmDessinForm::LayOutAdvancedTools() {
    const forms::FontSpec panelFont{"MS Serif", 6.75, true, false, false};
    // The maker's name to the right of the title, as far as the frame's width allows.
    AdvancedTools.SetCaption("LumavOrbital Trajectory" + std::string(50, ' ') + "Brisol");
    AdvancedTools.Move(10200, 1320, 3975, 5775);
    AdvancedTools.SetVisible(false);
    AdvancedTools.SetFont(panelFont);
    auto in = [&](forms::Control& c, double left, double top, double width, double height) {
        c.SetContainer(&AdvancedTools);
        c.Move(left, top, width, height);
        c.SetFont(panelFont);
    };
    in(Commande16, 120, 360, 3735, 375);
    Commande16.SetCaption("Continue to Run Advanced ");
    in(Command7, 120, 840, 3735, 375);
    Command7.SetCaption("Cancel Advanced");
    Command7.SetFont({"MS Serif", 6.75, false, false, false});
    in(Option4, 120, 1320, 3735, 375);
    Option4.SetCaption("Perform eccentricity control ( partial EWSK )");
    Option4.SetEnabled(false);
    in(Option5, 120, 1740, 3735, 495);
    // The long caption takes two lines of the frame.
    Option5.SetCaption("Adjust out of plane thruster angle for transfer to GEO\r\nwith  Countinuous thrust ");
    in(Option6, 120, 2280, 3735, 375);
    Option6.SetCaption("Adjust Earth to Moon Lagrange EML2 transfer");
    in(Option7, 120, 2700, 3780, 375);
    Option7.SetCaption("Adjust Jupiter time0  for reaching a flyby altitude specfied");
    struct Row {
        forms::Label* label;
        const char* caption;
        forms::TextBox* box;
        const char* text;
        bool enabled;
    };
    const Row rows[] = {{&Label4, "Thrust adjusted", &Text10, "", false},
                        {&Label5, "Ecc trend now", &Text11, "", false},
                        {&Label3, "Ecc goal EWSK", &Text12, "0.000400", false},
                        {&Label6, "Range (day)", &Text13, "100", true},
                        {&Label7, "Altitude specified (m)", &Text15, "100", true}};
    double top = 3120;
    for (const Row& r : rows) {
        in(*r.label, 120, top + 30, 1935, 255);
        r.label->SetCaption(r.caption);
        r.label->SetEnabled(r.enabled);
        in(*r.box, 2160, top, 1695, 300);
        r.box->SetText(r.text);
        r.box->SetEnabled(r.enabled);
        top += 360;
    }
    Text13.SetToolTipText(
        "Range around + - the current value of the variable (to get positive and negative error)");
    Text15.SetToolTipText(
        "This is the altitude goal set in Pulses window. If changed here, it will be taken into account for the "
        "run, but not saved");
    in(Text14, 120, top + 60, 3735, 5775 - top - 180);
    Text14.SetMultiLine(true);
    Text14.SetScrollBars(2);
    Text14.SetFont({"MS Sans Serif", 8.25, true, false, false});
    Text14.SetForeColor(0x00FF0000L);

    // The GEO search's log, outside the panel, shown by the configuration's beta adjustment box.
    Text9.SetMultiLine(true);
    Text9.SetScrollBars(3);
    Text9.SetVisible(false);
    Text9.Move(3000, 7080, 7095, 1335);
    Text9.SetFont({"Small Fonts", 6, false, false, false});

    Commande15.Click = [this] { Commande15_Click(); };
    Commande16.Click = [this] { Commande16_Click(); };
    Command7.Click = [this] { Command7_Click(); };
    Text13.Change = [this] { SaveSettingOrSay(SettingsAppName(), SettingsDirsSection, kDurationKey, Text13.Text()); };
    // The panel's goal and criterion go into the case in memory. They are Run Advanced's own: live
    // while it waits or searches (Commande14's tag says so), they wait for the end of any other job.
    // A text that is not a number leaves the goal as it was.
    Text15.Change = [this] {
        if (JobRunning() && Commande14.Tag().empty()) return;
        try {
            DN(13).Values(ManoeuvreValue::FlybyAltitude) = LocaleStrictNumber(Text15.Text());
        } catch (const std::exception&) {
        }
    };
    Option4.Click = [this] {
        if (JobRunning() && Commande14.Tag().empty()) return;
        DPU.CriterionName = "DIVERS";
    };
    AdvancedTools.MouseDown = [this](int, int, float x, float y) {
        const double left = 7320.351 + (x - AdvancedTools.Width() / 2) / 10;
        const double newTop = AdvancedTools.Top() + (y - AdvancedTools.Height() / 2) / 10;
        AdvancedTools.Move(left, newTop, AdvancedTools.Width(), AdvancedTools.Height());
    };
}

void FrmDessinForm::Commande16_Click() {
    Commande16.SetCaption("Continue to Run Advanced");
    Commande15.SetTag("");
}

// Abandons the advanced run: a wait ends with nothing computed (the handler then gives Run back), a
// search stops after its trial in progress and makes no final run. Run is not enabled here: after
// the final run the case in memory may have spent its end criterion, so Run waits, as after any run,
// for a record validated again; during a search a run would start inside the search.
void FrmDessinForm::Command7_Click() {
    Commande14.SetTag("");
    Commande15.SetTag("");
    Commande15.SetEnabled(true);
    AdvancedTools.SetVisible(false);
    AdvancedCancelled = true;
}

void FrmDessinForm::ShowFlybyGoal() {
    Option7.SetValue(true);
    Text15.SetText(rt::Str(DN(13).Values(ManoeuvreValue::FlybyAltitude)));
}

// One complete run of the case at the value the search applied. Returns whether the engine measured
// anything: a run that ended before its measurement leaves element 11 at 0 and must not be taken for
// a root.
bool FrmDessinForm::AdvancedTrial(const std::string& statusText, double value) {
    TTEMPS = 0;
    UserWarning("_" + statusText + " with variable=" + rt::Str(value));
    for (int k = 0; k <= 19; ++k) AdvancedModes(k) = 0;
    DPU.CriterionName = AdvancedSaved.CriterionName;
    DPU.NbArcsTotal = AdvancedSaved.ArcsTotal;
    PerigeeBurnDone = 0;
    AdvancedGoalState = 0;
    PerigeeFoundFlag = 0;
    EccSampleCount = 0;
    AdvancedModes(11) = kNotMeasured;
    ReportedStep(ReportWithErrorNumber(kFail), [] {
        if (AdvancedTrialRun) AdvancedTrialRun();
    });
    const bool measured = !std::isnan(AdvancedModes(11));
    if (!measured) AdvancedModes(11) = 0;
    return measured;
}

// Ends a search whose trial measured nothing: the search cannot go on from a value it did not get.
void FrmDessinForm::ReportUnmeasuredTrial(double value) {
    UserWarning("Run Advanced: the run with variable=" + rt::Str(value) +
                " ended without its measurement; the search stops and the final run uses this value.");
}

// ---- Run Advanced ----

void FrmDessinForm::Commande15_Click() {
    if (JobRunning()) return;
    const bool openDataOffered = Commande12.Enabled(), setDataOffered = mnuSet_Data.Enabled();
    // The wait for Continue is part of the job: a case opened meanwhile would be the search's.
    const WindowJob job(*this);
    Commande15.SetCaption("Advanced RUN");
    AdvancedCancelled = false;
    ReportedStep(ReportWithErrorNumber(kFail), [this] { Commande14.SetTag("Called by Commande15"); });
    ReportedStep(ReportWithErrorNumber(kFail), [this] {
        const bool unattended = FrmPulses().Check14.Value() == forms::vbChecked && (RunMode == RunModes::Automatic || DirectRunFlag == 1.0);
        Commande15.SetTag(unattended ? "" : "Busy");
    });
    ReportedStep(ReportWithErrorNumber(kFail), [this] {
        for (forms::Control* c : std::initializer_list<forms::Control*>{&Commande13, &Command2, &Command3, &Cmd3DD, &Picture2})
            c->SetVisible(false);
        EnableRun(false);
        Commande15.SetEnabled(false);
        SetHeight(7900);
        AdvancedTools.ZOrder(0);
        AdvancedTools.SetVisible(true);
    });
    ReportedStep(ReportWithErrorNumber(kFail), [this] { Text13.SetText(GetSetting(SettingsAppName(), SettingsDirsSection, kDurationKey, "100")); });
    for (int k = 0; k <= 111; ++k) AdvancedModes(k) = 0;
    GeoTrialTable = {};
    AdvancedSearchStatus.clear();
    // The options show the choice; clicking them changes nothing.
    ReportedStep(ReportWithErrorNumber(kFail), [this] {
        if (DN(13).Flags(ManoeuvreFlag::FlybyTrim) > 0) {
            AdvancedModes(108) = 10;
            AdvancedModes(111) = 5;
        }
        if (AdvancedModes(108) == 10 && AdvancedModes(111) == 5) ShowFlybyGoal();
        if (FrmPulses().Check14.Value() == forms::vbChecked) Option6.SetValue(true);
        if (frmConfig().ChkAdjustBeta.Value() == forms::vbChecked) Option5.SetValue(true);
    });
    // The user continues or cancels; the boxes of the panel stay live meanwhile.
    while (!Commande15.Tag().empty()) {
        float seconds = 0.15f, sleepMs = 20;
        WaitSeconds(seconds, sleepMs);
    }
    if (Commande15.Enabled()) {
        // Cancelled while waiting: nothing ran, and the window offers again what it offered before.
        EnableRun(true);
        Commande12.SetEnabled(openDataOffered);
        mnuSet_Data.SetEnabled(setDataOffered);
        return;
    }
    ReportedStep(ReportWithErrorNumber(kFail), [this] { RunSteps(); });
    ReportedStep(ReportWithErrorNumber(kFail), [this] {
        SaveCaseCopies();
        AdvancedSaved.CriterionName = DPU.CriterionName;
        AdvancedSaved.ArcsTotal = DPU.NbArcsTotal;
    });
    // Each later rule overrides the earlier.
    ReportedStep(ReportWithErrorNumber(kFail), [this] {
        if (FrmPulses().Check14.Value() > 0 || FrmListeMa().Check14.Value() > 0) AdvancedModes(108) = 1;
        if (FrmEllipse().Check8.Value() > 0) AdvancedModes(108) = 10;
        if (frmConfig().ChkAdjustBeta.Value() > 0) AdvancedModes(108) = 20;
        if (DN(13).Flags(ManoeuvreFlag::FlybyTrim) > 0) {
            AdvancedModes(108) = 10;
            AdvancedModes(111) = 5;
            ShowFlybyGoal();
        }
    });
    advancedValue_ = 0;
    const double mode = AdvancedModes(108);
    if (mode == 1)
        ReportedStep(ReportWithErrorNumber(kFail), [this] { LagrangeSearch(); });
    else if (mode == 20)
        ReportedStep(ReportWithErrorNumber(kFail), [this] { GeoBetaSearch(); });
    else if (mode == 10)
        ReportedStep(ReportWithErrorNumber(kFail), [this] { FlybySearch(); });
    if (programEnded_) return;

    if (AdvancedCancelled) {
        UserWarning("_Run Advanced cancelled: no final run");
    } else {
        ReportedStep(ReportWithErrorNumber(kFail), [] {
            AdvancedModes(108) = 0;
            FrmPulses().Check14.SetValue(forms::vbUnchecked);
            FrmControl().Check5.SetValue(forms::vbChecked);
        });
        ReportedStep(ReportWithErrorNumber(kFail), [this] { AdvancedTrial(AdvancedSearchStatus, advancedValue_); });
    }
    ReportedStep(ReportWithErrorNumber(kFail), [this] { ShowAfterRunButtons(); });
    CloseResultFiles("FrmDessin Cmd14");
    ReportedStep(ReportWithErrorNumber(kFail), [] { ShowPlotIn3DD(); });
    ReportedStep(ReportWithErrorNumber(kFail), [] { rt::CloseAll(); });
    // The advanced run is over: a later Run runs the case instead of stopping after its set-up.
    Commande14.SetTag("");
}

// ---- the searches ----

void FrmDessinForm::LagrangeSearch() {
    const bool moon = MoonSelected();
    FrmPulsesForm& pulses = FrmPulses();
    if (FrmListeMa().Check14.Value() >= 1 && moon) pulses.Check14.SetValue(FrmListeMa().Check14.Value());
    double k = 1;
    bool retry = true;
    while (pulses.Check14.Value() >= 1 && moon && retry && !AdvancedCancelled) {
        retry = false;
        const double x0 = DPU.Body1Time0;
        const double a = x0 - std::fabs(x0) * 0.05 * k, b = x0 + std::fabs(x0) * 0.05 * k;
        BrentState S;
        bool unmeasured = false;
        SearchLoop(
            S, [&](BrentState& s, double f) { return zBrent(s, f, a, b, 0.00001 * 5, x0, 1E-10); },
            [](double x) {
                PerturbBodySlot1.EpochShift = x;
                DPU.Body1Time0 = x;
            },
            [&](int, double x) -> std::optional<double> {
                if (!AdvancedTrial(AdvancedSearchStatus, x)) {
                    unmeasured = true;
                    ReportUnmeasuredTrial(x);
                    return std::nullopt;
                }
                return AdvancedModes(11);
            },
            [this] { return AdvancedCancelled || programEnded_; }, advancedValue_);
        if (unmeasured || AdvancedCancelled) return;
        if (Converged(S)) {
            AdvancedModes(110) = 1;
            UserWarning(NbspSpaces(
                "_Solution found: All the plots are cleaned, a rotating E-M plot is added wrt Moon; re-do integration "
                "of trajectory from start and at the Lagrange point a impulse deltaV is provided to follow the L point "
                "--without mass consumption--"));
            return;
        }
        const std::string T =
            " Hum... does not converge to reach the Lagrange point. Current time for the initial location of the Moon "
            "is  " +
            rt::Str(a) + " to " + rt::Str(b) + "  with distance to L2 of " + FormatSignif(S[22], 3) + " and " +
            FormatSignif(S[23], 3);
        // An unattended run has nobody to widen the bracket or quit: it reports and runs on.
        if (RunMode == RunModes::Automatic) {
            LogWarning("_" + T + " The unattended run goes on with the last Moon time tried: " + rt::Str(DPU.Body1Time0));
            return;
        }
        const int answer = MsgBox(T + " Current factor of search is 5% *" + rt::Str(k) +
                                      " around the given initial Moon time " + rt::Str(DPU.Body1Time0) +
                                      ". Do you want to enlarge by 2 times?",
                                  vbYesNoCancel, "Convergence not found");
        if (answer != vbYes) {
            const std::string prompt =
                T + (answer == vbCancel ? " Before quitting, maybe  " : "") +
                " Please try other near value in order to find a bracket + - for the distances wrt L2. Then the tool "
                "will adjust automatically to the exact L2";
            // A text that is not a number keeps the present centre: the search widens around it.
            const std::string proposed = rt::Str(DPU.Body1Time0);
            const std::string entered = InputBox(prompt, "User to Input", proposed);
            std::optional<double> centre;
            double typed = 0, present = DPU.Body1Time0;
            if (TypedNumber(entered, typed))
                centre = typed;
            else
                UserWarning(std::string(kFail) + " not a number: \"" + entered + "\" " + rt::Str(rt::ErrTypeMismatch));
            // The proposed text stands for the present value, which it may round.
            TypedNumber(proposed, present);
            if (centre && (*centre == DPU.Body1Time0 || *centre == present)) {
                if (MsgBox(" Do you really want to quit?", vbYesNo, " about to quit ") == vbYes) {
                    programEnded_ = true;
                    QuitProgram();
                    return;
                }
            } else if (centre) {
                DPU.Body1Time0 = *centre;
            }
        }
        k *= 2;
        retry = true;
    }
}

void FrmDessinForm::GeoBetaSearch() {
    FrmControl().Check5.SetValue(forms::vbUnchecked);
    const double x0 = (DCO.BetaSet1 + DCO.BetaSet2) / 2;
    const double a = x0 - std::fabs(x0) * 0.05, b = x0 + std::fabs(x0) * 0.05;
    Text9.SetText(rt::Replace(Text9.Text(), " ", NbspStr));
    FastRowCount = 1;
    BrentState S;
    double limit = 0, counter = 0;
    std::string message;
    bool unmeasured = false;
    const int calls = SearchLoop(
        S, [&](BrentState& s, double f) { return zBrentTT(s, a, b, f, 0.0025, 0.001, limit, counter, message); },
        [](double x) {
            DCO.BetaSet1 = x;
            DCO.BetaSet2 = x;
        },
        [&](int n, double x) -> std::optional<double> {
            // Past the table's last row the search stops: the finder's own limit ends it before.
            if (n > GeoTrialRows) return std::nullopt;
            auto& row = GeoTrialTable[static_cast<std::size_t>(n - 1)];
            row[0] = Rounded4(x);
            Text9.SetText(Text9.Text() + NewLineStr + " Beta°= " + rt::Str(row[0]) + " RMCS_i_x°= ");
            if (Failed(S)) return std::nullopt;
            if (!AdvancedTrial(AdvancedSearchStatus, x)) {
                unmeasured = true;
                ReportUnmeasuredTrial(x);
                return std::nullopt;
            }
            if (AdvancedGoalState == 1.0) AdvancedModes(11) = -AdvancedModes(11);
            const double f = AdvancedModes(11);
            LogWarning("_Convergence Beta n°" + rt::Str(n) + " xx=" + FormatSignif(x, 4) + " funMin=" +
                       FormatSignif(f, 4));
            row[1] = Rounded4(f);
            row[2] = Rounded4(DegPos(OrbitElements.Incl));
            row[3] = Rounded4(DegPos(OrbitElements.Omega));
            Text9.SetText(Text9.Text() + rt::Str(row[1]) + " Inclin°= " + rt::Str(row[2]) + " RAAN°= " +
                          rt::Str(row[3]));
            return f;
        },
        [this] { return AdvancedCancelled || programEnded_; }, advancedValue_);
    const double x = advancedValue_;
    if (Converged(S)) {
        const double best = Rounded4(x);
        if (calls >= 1 && calls <= GeoTrialRows) GeoTrialTable[static_cast<std::size_t>(calls - 1)][4] = best;
        double inclination = 0;
        for (int j = 0; j < calls - 1 && j < GeoTrialRows; ++j)
            if (GeoTrialTable[static_cast<std::size_t>(j)][0] == best) {
                inclination = GeoTrialTable[static_cast<std::size_t>(j)][2];
                break;
            }
        std::string text = Text9.Text() + NewLineStr + " Best Beta= " + rt::Str(x) + " Inclin = " + rt::Str(inclination);
        if (inclination > 40 * 0.0025)
            text += NewLineStr + " BUT Inclin too high...  Retry with the Best Beta=" + rt::Str(best);
        Text9.SetText(text);
        AdvancedModes(110) = 20;
    } else if (!AdvancedCancelled) {
        Text9.SetText(Text9.Text() + NewLineStr + " Zbrent error   Best Beta= " + rt::Str(x) + NewLineStr +
                      " BUT Inclin too high...  Retry with the Best Beta=" + rt::Str(x));
        // The search gave up: the final run takes the last value tried, and the user is told so.
        if (!unmeasured)
            UserWarning("Run Advanced: no beta angle found that ends at zero inclination; the final run uses beta=" +
                        rt::Str(x));
    }
    ReportedStep(ReportWithErrorNumber(kFail), [] {
        FrmControl().Check26.SetValue(forms::vbChecked);
        FrmControl().Check26.SetValue(forms::vbUnchecked);
    });
    FastRowCount = 0;
    ReportedStep(ReportWithErrorNumber(kFail), [] {
        DrawVariant mode = DrawVariant::Ref(RunMode);
        double skip = 1;
        OpenMasterFile(mode, skip);
    });
}

void FrmDessinForm::FlybySearch() {
    const double kind = AdvancedModes(111);
    AdvancedModes(107) = rt::Val(FrmEllipse().Check8.Tag());
    double x0 = 0, a = 0, b = 0;
    if (kind == 5) {
        x0 = DPU.Body1Time0;
        const double half = ValText(Text13.Text()) * 86400;
        a = x0 - half;
        b = x0 + half;
    } else {
        x0 = DEL.Vinfinity;
        a = x0 - 2000;
        b = x0 + 2000;
    }
    const double tol = AdvancedModes(107) == 31 ? 1E-9 / 100 : 0.0001 / 100;
    BrentState S;
    double limit = 0, counter = 0;
    std::string message;
    bool unmeasured = false;
    SearchLoop(
        S, [&](BrentState& s, double f) { return zBrentTT(s, a, b, f, tol, 0.0001 / 100, limit, counter, message); },
        [kind](double x) {
            if (kind == 5) {
                DPU.Body1Time0 = x;
                PerturbBodySlot1.EpochShift = x;
            } else {
                DEL.Vinfinity = x;
                DEL.AltApo = x;
            }
            PerigeeBurnDone = 0;
        },
        [&](int, double x) -> std::optional<double> {
            if (!AdvancedTrial(AdvancedSearchStatus, x)) {
                unmeasured = true;
                ReportUnmeasuredTrial(x);
                return std::nullopt;
            }
            double m = AdvancedModes(11);
            if (AdvancedGoalState == 1.0) m = -m;
            // The goal is read at every trial: a change of the panel's box applies from the next one.
            const double f = m - DN(13).Values(ManoeuvreValue::FlybyAltitude);
            AdvancedModes(11) = f;
            Text14.SetText("loopVar xx=" + FormatK1(x) + "(s) err funMin=" + FormatK1(S[4]) + "(m) " + message +
                           " Altperlocal=" + FormatK1(m) + "(m)");
            AdvancedSearchStatus = " ====>Loop continue ";
            return f;
        },
        [this] { return AdvancedCancelled || programEnded_; }, advancedValue_);
    const double x = advancedValue_;
    if (Converged(S)) {
        AdvancedSearchStatus = "=======>Loop Completed:";
        double goal = DN(13).Values(ManoeuvreValue::FlybyAltitude);
        try {
            goal = LocaleStrictNumber(Text15.Text());
        } catch (const std::exception&) {
        }
        Text14.SetText("_" + AdvancedSearchStatus + " BestVar=" + FormatK1(x) + "(s) err=" + FormatK1(S[4]) + "(m)" +
                       " for a goal set at " + FormatK1(goal) + "(m) Result=" +
                       FormatK1(ValText(Text15.Text()) + S[4]) + "(m)");
        UserWarning(Text14.Text());
    } else if (!unmeasured && !AdvancedCancelled) {
        const std::string line = "Run Advanced: the fly-by altitude goal was not reached; the final run uses " +
                                 rt::Str(x) + (kind == 5 ? " s" : " m/s");
        Text14.SetText(line);
        UserWarning(line);
    }
}
