// The manoeuvre form's record handling: showing a Manoeuvre sub-record, copying the form into DPU,
// DN(13) and the run's flags, Save, the record-number box, activation and Validation.
#include <algorithm>
#include <cmath>
#include <optional>

#include "LumavOrbital/settings/FrmManoeuvres.h"
#include "LumavOrbital/settings/SettingsDirs.h"
#include "LumavOrbital/settings/FormLookup.h"
#include "LumavOrbital/core/AlertRoutines.h"
#include "LumavOrbital/database/CaseRecords.h"
#include "LumavOrbital/database/CaseSelection.h"
#include "LumavOrbital/database/ManoeuvreRecord.h"
#include "LumavOrbital/database/OrbitRecord.h"
#include "LumavOrbital/database/RecordStore.h"
#include "LumavOrbital/dynamics/SelectedBodies.h"
#include "LumavOrbital/runstate/JobGuard.h"
#include "LumavOrbital/runstate/ProgramGlobals.h"
#include "LumavOrbital/runstate/ProgramSettings.h"
#include "LumavOrbital/runstate/RunCapture.h"
#include "LumavOrbital/runstate/RunPanel.h"
#include "LumavOrbital/runstate/RunState.h"
#include "LumavOrbital/runstate/ThrustState.h"
#include "LumavOrbital/settings/FrmConfig.h"
#include "LumavOrbital/settings/FrmEllipse.h"
#include "LumavOrbital/settings/FrmPulses.h"
#include "LumavOrbital/settings/NumberBoxCheck.h"
#include "LumavOrbital/settings/SubRecordForm.h"
#include "platform/dialogs/Dialogs.h"
#include "platform/runtime/Dates.h"
#include "platform/runtime/Numbers.h"
#include "platform/settings/Settings.h"
#include "shared/Alerts.h"
#include "shared/BodyTable.h"
#include "shared/Calendar.h"
#include "platform/runtime/Strings.h"
#include "shared/LocaleNumbers.h"
#include "shared/NumberFormat.h"
#include "shared/ResumeNext.h"
#include "shared/TextRoutines.h"

namespace {

std::string Num(double v) { return rt::CStr(v); }
int CheckValue(double v) { return static_cast<int>(rt::CLng(v)); }

}  // namespace

double FrmPulsesForm::ValueOf(const forms::TextBox& box) { return ValText(box.Text()); }

namespace {

// A run keeps the times of its thrust events in a list of 2 x arcs + 1 numbers, made whole when it
// starts: two million arcs already take 32 MB, far more than any transfer flies.
constexpr double kMaxRunArcs = 2000000;

}  // namespace

double FrmPulsesForm::RunArcsTotal() const {
    if (Option5.Value()) return ValueOf(Texte5);
    const double arcs = ValueOf(Text1) + ValueOf(Text3) + 30000;
    return Option11.Value() ? 4 * arcs : 2 * arcs;
}

bool FrmPulsesForm::ArcsWithinRunLimit() {
    const double total = RunArcsTotal();
    if (total <= kMaxRunArcs) return true;
    MsgBox("The run would fly " + rt::Trim(rt::Str(total)) + " thrust arcs, more than a run can use (" +
               rt::Trim(rt::Str(kMaxRunArcs)) + " at most). Reduce \"Simples\", \"Doubles\" or \"Ntotal\": "
               "nothing was validated.",
           vbExclamation, "Data not valid");
    return false;
}

void FrmPulsesForm::LoadPulsesSubRecord() {
    if (DéfilementH1.Tag() == kNoChange) return;
    ReadShownSubRecord(DéfilementH1, Etiquette1, KindManoeuvre, CurrentSubRecordNumbers.Manoeuvre, DPU.RecordNumber,
                       [this] { Commande1_Click(); });
    // The handlers that the boxes and options raise below must not take values from boxes that
    // still show the previous record, nor replace what this record stored.
    FillingFromRecord = true;
    struct Done {
        bool& flag;
        ~Done() { flag = false; }
    } done{FillingFromRecord};

    // While a job runs the form shows the case as the job runs it, and completes none of its fields.
    const bool caseFree = !JobRunning();
    if (caseFree) {
        if (DPU.OppositeShift == 0) DPU.OppositeShift = 1.0;
        if (DPU.Body1PeriodDays == 0) DPU.Body1PeriodDays = 27.94;
        if (DPU.Body2PeriodDays == 0) DPU.Body2PeriodDays = 365.2425;
        if (DPU.CorrectionFactor == 0 || DPU.CorrectionFactor == 100) DPU.CorrectionFactor = 1.0;
        if (DPU.ReduceThrust == 0) DPU.ReduceThrust = 1.0;
    }
    QuietStep([&] { Coche8.SetValue(CheckValue(DPU.MANUEL)); });

    for (forms::OptionButton* o : {&Option1, &Option2, &Option3, &Option4, &Option5, &Option6, &Option7, &Option8,
                                   &Option9, &Option10, &Option11, &Option12, &Option14, &Option15, &Option16})
        o->SetValue(false);
    CriterionBoxesBeforeAChoice();
    switch (DPU.FirstArcCentre) {
        case 3: Option3.SetValue(true); break;
        case 4: Option4.SetValue(true); break;
        case 13: Option13.SetValue(true); break;
        default: break;
    }
    if (DPU.CriterionCode != 3 && DPU.CriterionCode != 4 && DPU.CriterionCode != 13) {
        if (auto* o = dynamic_cast<forms::OptionButton*>(FindControl("Option" + std::to_string(DPU.CriterionCode))))
            o->SetValue(true);
    }

    ExtensionRecord& x = DN[KindExtension13];
    QuietStep([&] { Check17.SetValue(x.Flags[ManoeuvreFlag::SunDistanceThrust]); });
    // Hidden while the previous record's "Data Vorlane" is ticked, the trim box still takes this
    // record's flag, so that no flag of another record shows when it appears again.
    if (Check1.Value() == forms::vbChecked) Check18.SetVisible(false);
    QuietStep([&] { Check18.SetValue(x.Flags[ManoeuvreFlag::FlybyTrim]); });
    ShowRecordBoxes(RecordBoxes::Extension);
    QuietStep([&] { Check19.SetValue(x.Flags[ManoeuvreFlag::MassCriterion]); });

    const double noInertial = std::floor(std::fabs(DPU.ApsideNumber) / 10000);
    QuietStep([&] { Check5.SetValue(CheckValue(noInertial)); });
    Text4.SetText(Num(DPU.ApsideNumber - 10000 * Check5.Value()));
    ShowRecordBoxes(RecordBoxes::ArcsAndCriteria);
    if (caseFree) DPU.NbArcsTotal = 2 * DPU.NbDoubles + DPU.NbSimples;

    // The stored bodies; a blank name (or the zeros of a record never saved) in a list without an
    // empty entry clears the selection, so that no body of the previous record stays shown and is
    // saved into this one.
    for (int k = 0; k <= 1; ++k) {
        std::string name = DPU.PerturbBodies[k + 1].Text();
        std::replace(name.begin(), name.end(), '\0', ' ');
        const double i = SelectBodyByName(TrimUcase(name));
        QuietStep([&] { ListeModifiable1(k).SetListIndex(i < ListeModifiable1(k).ListCount() ? static_cast<int>(i) : -1); });
    }

    // Pasted run data carry their own epoch in the orbit record; otherwise the record's own epoch.
    QuietStep([&] {
        if (!rt::Trim(frmConfig().Texte8.Text()).empty() && FrmEllipse().Coche3.Value() == forms::vbChecked)
            Text2.SetText(Num(DEL.JulianDayT0));
        else if (DPU.JulianDayT0 != 0)
            Text2.SetText(Num(DPU.JulianDayT0));
    });
    ShowRecordBoxes(RecordBoxes::Body1);
    ShowRecordBoxes(RecordBoxes::Body2);
    ShowDragBox();
    Text9.SetText(SaveTimeText(DPU.SaveTime));
    Texte11.SetText(DPU.Title.Text());
    Text17.SetText(DPU.TimeLog.Text());

    if (DPU.EclipseFlag + DPU.InclinationFixed + DPU.SunPressureFlag >= 1 ||
        rt::InStr(TrimUcase(DPU.PerturbSwitch.Text()), "AVECPERTURB") > 0)
        Coche11.SetValue(forms::vbGrayed);
    Coche1.SetValue(DPU.EccentricAnomalyFlag == 1.0);
    QuietStep([&] { Coche2.SetValue(DPU.Body1Selected); });
    QuietStep([&] { Coche3.SetValue(DPU.Body2Selected); });
    QuietStep([&] { Coche4.SetValue(CheckValue(DPU.AlternateSets)); });
    QuietStep([&] { Coche7.SetValue(DPU.VariableLastArc); });
    QuietStep([&] { Check2.SetValue(DPU.J2Flag); });
    QuietStep([&] { Check7.SetValue(DPU.SunPressureFlag); });
    QuietStep([&] { Check12.SetValue(DPU.AeroFlag); });
    QuietStep([&] { Check10.SetValue(DPU.InclinationFixed); });
    QuietStep([&] { Check8.SetValue(DPU.J22Flag); });
    QuietStep([&] { Check1.SetValue(CheckValue(DPU.DataVorlane)); });
    QuietStep([&] { Check14.SetValue(CheckValue(DPU.LagrangeTrim)); });
    QuietStep([&] { Check6.SetValue(CheckValue(DPU.EclipseFlag)); });
    Check4.SetValue(Check2.Value() == 2 || Check8.Value() == 2 ? forms::vbChecked : forms::vbUnchecked);
    const bool earth = PlanetNumber("EARTH") == PlanetNumber(DEL.Planetefoyer.Text());
    for (forms::CheckBox* c : {&Check2, &Check4, &Check6, &Check8, &Check10}) c->SetEnabled(earth);

    QuietStep([&] { Check3.SetValue(DPU.SpiralFlag); });
    // The north/south strategy has no field of its own and travels as a perigee increment of exactly
    // 1 m/s; with "DV add at perigee" chosen that value is a real increment, not the strategy. The
    // option is set both ways, so that a strategy shown before does not stay on another record.
    Coche9.SetValue(DPU.PerigeeDV == 1.0 && DPU.CriterionCode != 15);
    Coche6.SetValue(DPU.MinutesOfTime == 1);

    GestionAffichageBox(1, false);
    GestionAffichageBox(2, false);
    GestionAffichageBox(0, false);
    if (Coche2.Value() == forms::vbChecked) GestionAffichageBox(1, true);
    if (Coche3.Value() == forms::vbChecked) GestionAffichageBox(2, true);
    if (Coche2.Value() == forms::vbChecked || Coche3.Value() == forms::vbChecked) GestionAffichageBox(0, true);
    ListeModifiable1(0).SetVisible(true);
    ListeModifiable1(1).SetVisible(true);

    if (DPU.ArcTimingMode == 1) {
        Text18.SetVisible(true);
        Text18.ZOrder(0);
        Check13.SetValue(forms::vbUnchecked);
        Check13.SetValue(forms::vbChecked);
        Check16.SetValue(false);
    } else {
        Text18.SetVisible(false);
        // The record's events file stays with it while its arcs are set otherwise: the box is
        // stored in every mode.
        Text18.SetText(rt::Trim(DPU.EventsFileName.Text()));
        EventsTextRead = Text18.Text();
        Check13.SetValue(forms::vbUnchecked);
        if (DPU.ArcTimingMode == 4) Check16.SetValue(true);
    }
    if (!Coche1.Value() && !Coche6.Value() && !Check16.Value() && !Coche9.Value() &&
        Check13.Value() != forms::vbChecked)
        Coche5.SetValue(true);
    // What the handlers kept for a job's end is replaced by the record now shown.
    JobReadWrites.Drop();
}

void FrmPulsesForm::PulsesControlsToGlobals() {
    ExtensionRecord& x = DN[KindExtension13];
    QuietStep([&] { x.Flags[ManoeuvreFlag::SunDistanceThrust] = Check17.Value(); });
    QuietStep([&] { x.Flags[ManoeuvreFlag::FlybyTrim] = Check18.Visible() ? Check18.Value() : 0; });
    QuietStep([&] { x.Flags[ManoeuvreFlag::MassCriterion] = Check19.Value(); });
    StoreRecordBoxes(RecordBoxes::Extension);
    ThrustSunDistanceFlag = x.Flags[ManoeuvreFlag::SunDistanceThrust] == 1 ? 1.0 : 0.0;

    // Outside "minutes of time" the coefficient box holds no value of its own.
    if (!Coche6.Value()) Text5.SetText("0");
    StoreRecordBoxes(RecordBoxes::ArcsAndCriteria);
    StoreRecordBoxes(RecordBoxes::Body1);
    StoreRecordBoxes(RecordBoxes::Body2);
    StoreDragBox();
    DPU.ApsideNumber = ValueOf(Text4) + 10000.0 * Check5.Value();
    if (DPU.OppositeShift == 0) DPU.OppositeShift = 1.0;
    DPU.NbArcsTotal = 2 * DPU.NbDoubles + DPU.NbSimples;
    // The first entry of the chosen body ("Terre" is stored as "EARTH" when "Earth" is listed).
    QuietStep([&] { DPU.PerturbBodies[1] = StoredBodyName(0); });
    QuietStep([&] { DPU.PerturbBodies[2] = StoredBodyName(1); });

    DPU.TimeLog = Text17.Text();
    if (DPU.CorrectionFactor == 0) {
        DPU.CorrectionFactor = 1.0;
        Texte13.SetText("1");
    } else if (DPU.CorrectionFactor == 100) {
        DPU.CorrectionFactor = 1.0;
    }
    DPU.Title = Texte11.Text();

    DPU.EccentricAnomalyFlag = conv01FalseTrue(Coche1.Value());
    DPU.Body1Selected = Coche2.Value();
    DPU.Body2Selected = Coche3.Value();
    DPU.J2Flag = Check2.Value();
    DPU.SunPressureFlag = static_cast<std::int16_t>(Check7.Value());
    DPU.AeroFlag = static_cast<std::int16_t>(Check12.Value());
    DPU.InclinationFixed = static_cast<std::int16_t>(Check10.Value());
    DPU.J22Flag = static_cast<std::int16_t>(Check8.Value());
    DPU.SpiralFlag = Check3.Value();
    DPU.AlternateSets = Coche4.Value();
    DPU.MANUEL = Coche8.Value();
    DPU.VariableLastArc = Coche7.Value();
    DPU.MinutesOfTime = static_cast<std::int32_t>(conv01FalseTrue(Coche6.Value()));
    DPU.DataVorlane = Check1.Value();
    DPU.LagrangeTrim = Check14.Value();
    DPU.EclipseFlag = Check6.Value();
    DPU.PerturbSwitch = DPU.Body1Selected + DPU.Body2Selected + DPU.J2Flag + DPU.J22Flag >= 1 ? "avecperturb" : "";
    if (DPU.EclipseFlag + DPU.InclinationFixed + DPU.SunPressureFlag >= 1) Coche11.SetValue(forms::vbChecked);
    DPU.JulianDayT0 = DEL.JulianDayT0;
    DPU.EventsFileName = Text18.Text();
    DPU.ArcTimingMode = static_cast<std::int16_t>(Check13.Value());
    if (Check16.Value()) DPU.ArcTimingMode = 4;
    DPU.ArcMode = DPU.MinutesOfTime == 1 || DPU.ArcTimingMode == 1 ? "temps" : "angle";

    // The two perturbing bodies as the run's force model reads them.
    auto fill = [](PlanetSlot& slot, double time0, double theta, double raan, double argPer, double incl, double ecc,
                   double period, const std::string& name) {
        slot.EpochShift = time0;
        slot.CompositeAngleDeg = theta;
        slot.RaanDeg = raan;
        slot.PerigeeArgDeg = argPer;
        slot.InclinationDeg = incl;
        slot.Eccentricity = ecc;
        slot.PeriodDay = period;
        slot.Name = name;
    };
    fill(PerturbBodySlot1, DPU.Body1Time0, DPU.Body1Theta, DPU.Body1Raan, DPU.Body1ArgPer, DPU.Body1Inclination,
         DPU.Body1Ecc, DPU.Body1PeriodDays, DPU.PerturbBodies[1].Text());
    fill(PerturbBodySlot2, DPU.Body2Time0, DPU.Body2Theta, DPU.Body2Raan, DPU.Body2ArgPer, DPU.Body2Inclination,
         DPU.Body2Ecc, DPU.Body2PeriodDays, DPU.PerturbBodies[2].Text());
    // The list position of the body's first name: a French and an English name give the same one.
    QuietStep([&] { PerturbBodySlot1.BodyNumber = NumeroOrdreListIndexMinimum(0); });
    QuietStep([&] { PerturbBodySlot2.BodyNumber = NumeroOrdreListIndexMinimum(1); });
}

void FrmPulsesForm::Commande1_Click() {
    if (JobRunning()) return;  // the record and the case in memory are the running job's
    if (!PulsesNumberBoxesValid(*this)) return;
    const SubRecordControls controls{KindManoeuvre, DéfilementH1, Etiquette1, Texte12, Coche10, Text9};
    if (!SaveSubRecord(controls, DPU.RecordNumber, DPU.SaveTime, [this] { PulsesControlsToGlobals(); })) {
        Texte11.SetText(rt::Trim(DPU.Title.Text()) + "  " + kCannotSave);
        forms::DoEvents();
    } else {
        Edits.Shown(*this);
    }
}

void FrmPulsesForm::Texte12_LostFocus() { ReadTypedRecordNumber(Texte12, KindManoeuvre); }

namespace {

// The orbit record and Manoeuvre sub-record the boxes are loaded for.
RecordShowing::CaseKey ShownCase() { return {static_cast<double>(DEL.RecordNumber), CurrentSubRecordNumbers.Manoeuvre}; }

// Shows the case's Manoeuvre sub-record, as the load and the activation do.
void ShowCaseSubRecord(FrmPulsesForm& f) {
    ReadSubRecordMode = 1;
    f.LoadPulsesSubRecord();
    ReadSubRecordMode = 0;
    f.Texte12.SetText("n°" + rt::Trim(rt::Str(static_cast<double>(DPU.RecordNumber))));
    SaveRecordNumber = DPU.RecordNumber;
    f.Showing.Shown(ShownCase());
}

}  // namespace

void FrmPulsesForm::Form_Load() {
    Option1.SetValue(true);
    Option3.SetValue(true);
    Option11.SetValue(true);
    Texte4.SetText(FormatPattern(DEL.Period / 2, "# ##0.0000"));
    FillBodyLists();
    ShowCaseSubRecord(*this);
    Deactivate = [this] { Showing.Left(*this); };
    DrawApsidesSketch();
    // The first pointing at Validation loads the selected-record form ahead, unseen, so that the
    // hand-over shows it at once.
    Command1.MouseMove = [this](int, int, double, double) {
        if (ValidationPointedAt) return;
        ValidationPointedAt = true;
        forms::DoEvents();
        FrmManoeuvres().EnsureLoaded();
        Texte12_LostFocus();
    };
    Texte22.MouseMove = [this](int, int, double, double) {
        Texte22.SetVisible(false);
        SetWindowState(forms::vbNormal);
    };
}

void FrmPulsesForm::Form_Activate() {
    if (Activating) return;
    const ActivationScope scope(Activating);
    if (rt::InStr("|SUN|SOLEIL|", "|" + TrimUcase(DEL.Planetefoyer.Text()) + "|") > 0) Check17.SetVisible(true);
    const bool reload = Showing.Reloads(*this, ShownCase());
    if (reload) {
        AllOptionsOneTime();
        AllOptionsOneTime();
        Coche6.SetValue(true);
        Coche6.SetValue(false);
        for (forms::CheckBox* c : {&Coche2, &Coche3}) {
            const int kept = c->Value();
            c->SetValue(forms::vbChecked);
            c->SetValue(forms::vbUnchecked);
            c->SetValue(kept);
        }
        ShowCaseSubRecord(*this);
        Edits.Shown(*this);
    }
    const bool earth = PlanetNumber("EARTH") == PlanetNumber(DEL.Planetefoyer.Text());
    for (forms::CheckBox* c : {&Check2, &Check4, &Check6, &Check8, &Check10}) c->SetEnabled(earth);
    GestionFlyByOptionTrim();
    if (DirectRunFlag == 1.0 || RunMode == RunModes::Automatic) {
        Command1_Click();
        SetVisible(false);
        Showing.Ended();
    }
    QuietStep([&] { Check11.SetValue(static_cast<int>(rt::CLng(ValText(GetSetting(SettingsAppName(), "SettingsDirs", "Advanced1", "0"))))); });

    // A transfer picked in the porkchop planner became the initial orbit: its target perturbs.
    QuietStep([&] {
        forms::Control* texte3 = FrmEllipse().FindControl("Texte3");
        if (!texte3 || texte3->Tag() != "UpdateLambert") return;
        Coche11.SetValue(forms::vbChecked);
        Coche2.SetValue(forms::vbChecked);
        const std::string target = TrimUcase(FrmEllipse().Tag());
        for (int i = 0; i < ListeModifiable1(0).ListCount(); ++i)
            if (TrimUcase(ListeModifiable1(0).List(i)) == target) {
                ListeModifiable1(0).SetListIndex(i);
                break;
            }
        if (ListeModifiable1(1).ListCount() > 0) ListeModifiable1(1).SetListIndex(0);
        Coche3.SetValue(forms::vbUnchecked);
        Check1.SetValue(forms::vbChecked);
        texte3->SetTag("");
    });
    if (!rt::Trim(frmConfig().Texte8.Text()).empty() && FrmEllipse().Coche3.Value() == forms::vbChecked)
        DPU.JulianDayT0 = DEL.JulianDayT0;
    const int adjust = BrowserAdjustValue();
    if (adjust > 0) {
        Check14.SetValue(adjust);
        if (adjust == 2) Check15.SetValue(forms::vbChecked);
    }
    Check15.SetVisible(Check14.Value() != 0);
    const bool moon = (Coche3.Value() == forms::vbChecked && TrimUcase(ListeModifiable1(1).Text()) == "LUNE") ||
                      (Coche3.Value() == forms::vbChecked && TrimUcase(ListeModifiable1(1).Text()) == "MOON") ||
                      (Coche2.Value() == forms::vbChecked && TrimUcase(ListeModifiable1(0).Text()) == "LUNE") ||
                      (Coche2.Value() == forms::vbChecked && TrimUcase(ListeModifiable1(0).Text()) == "MOON");
    if (!moon) {
        Check14.SetVisible(false);
        Check15.SetVisible(false);
    } else {
        Check14.SetVisible(true);
        if (Check14.Value() == forms::vbChecked) Check15.SetVisible(true);
    }
    // What the activation set besides the record is no edit of the user's.
    if (reload) Edits.Shown(*this);
}

void FrmPulsesForm::Command1_Click() {
    if (JobRunning()) return;  // the case in memory is the running job's
    if (!PulsesNumberBoxesValid(*this) || !ArcsWithinRunLimit()) return;
    if (forms::Form* help = LoadedFormNamed("frmHelp")) help->SetVisible(false);
    Edits.Validating(*this);
    if (!AskToSaveChangedData(Texte12, [this] { Commande1_Click(); },
                              "The data were changed. You should save it now ? Type Yes or No ",
                              "Info before Data Validation"))
        return;
    PulsesControlsToGlobals();
    // The selected-record form belongs to the database browser; it is shown when it is loaded.
    FrmManoeuvres().Show();

    if (Check1.Value() == forms::vbChecked) {
        double jd = 0;
        DaysToJD(StartDayCount, EpochDate, jd);
        // An epoch before the date origin, or past the last day a date is written for, has no date
        // text: the box keeps what it shows, and the rest of the Validation goes on.
        const bool dated = EpochDate >= 0 && rt::IsCalendarDay(EpochDate);
        Panel().ShowEpochDate(dated ? std::optional<std::string>("Date: " + rt::FormatDate(EpochDate, "c"))
                                    : std::nullopt);
        if (EpochDate >= 0 && !dated)
            UserWarning("_Validation: the epoch of time 0, Julian day " + rt::Trim(rt::Str(jd)) +
                        ", is past 31 12 9999: no date is shown for it");
    }
    UseVorlaneEphemeris = Check1.Value();
    AnalyticEphemerisFlag = UseVorlaneEphemeris;
    PerturbBody2On = Coche3.Value();
    PerturbBody1On = Coche2.Value();
    HalfArcText = Text6.Text();

    if (Option11.Value()) {
        DPU.NbSimples = ValueOf(Text1) + ValueOf(Text3) + 30000;
        DPU.NbDoubles = DPU.NbSimples;
    }
    DPU.NbArcsTotal = RunArcsTotal();
    if (DPU.J2Flag == 1) Panel().TickInOrbitalPlaneOnly();
    AppendRunSummary();
}

// The form's lines of the run summary, once per case: a new Validation replaces the lines the
// previous one appended instead of adding a second copy.
void FrmPulsesForm::AppendRunSummary() {
    auto value = [](const forms::CheckBox& c) { return rt::Trim(rt::Str(static_cast<double>(c.Value()))); };
    std::string b1 = rt::Trim(ListeModifiable1(0).Text()), b2 = rt::Trim(ListeModifiable1(1).Text());
    if (b1.empty()) b1 = "***";
    if (b2.empty()) b2 = "***";
    if (Coche2.Value() != forms::vbChecked) b1 = "NoPerturb1";
    if (Coche3.Value() != forms::vbChecked) b2 = "NoPerturb2";
    const double D = ValueOf(Text8(0));
    const std::string& NL = NewLineStr;
    std::string t = NL + "  ContinuousSpiralFlag " + value(Check3) + " BodiesPerturbName/Flags " + b1 + "/" +
                    value(Coche2) + "  " + b2 + "/" + value(Coche3) + "   DataVorlaneFlag " + value(Check1) +
                    " JtwoFlag " + value(Check2) + " J22equatorFlag " + value(Check8) + " 10xFlag " + value(Check4) +
                    " InclinForcedFixed " + value(Check10) + " CalendarDateVorlane " +
                    rt::Trim(FormatPattern(D, "#0.######")) + "/" + rt::Trim(Text8(1).Text()) + "/" +
                    rt::Trim(Text8(2).Text()) + " trimfuntion" + value(Check14);
    t += NL + "  Eclipses" + value(Check6) + "  SunP" + value(Check7);
    if (Check7.Value() == forms::vbChecked) t += " area=" + rt::Trim(Text13.Text());
    t += "  AeroDrag" + value(Check12);
    if (Check12.Value() == forms::vbChecked) t += "   CdS AeroModel=" + rt::Trim(Text16.Text());
    if (Coche2.Value() == forms::vbChecked && Check1.Value() != forms::vbChecked)
        t += NL + b1 + " orbit with time 0 set to " + rt::CStr(DPU.Body1Time0);
    if (Coche3.Value() == forms::vbChecked && Check1.Value() != forms::vbChecked)
        t += NL + b2 + " orbit with time 0 set to " + rt::CStr(DPU.Body2Time0);
    if (DPU.ArcTimingMode != 1 && Coche6.Value()) t += NL + " Time log of thrust Start End ..." + Text17.Text();
    if (DPU.ArcTimingMode == 1)
        t += NL + " Time log of thrust Start End specified in the file " + "\"" + Text18.Text() + "\"";
    auto num = [this](const forms::TextBox& b) { return rt::CStr(ValueOf(b)); };
    if (Option15.Value())
        t += NL + "DV add at perigee  = " + num(Text23) + "m/s" + ", then act. altitude > " + num(Text21) +
             "...note: this is just an impulse oriented // local velocity, with infinite ISP, for finite ISP, mass "
             "after the impulse should be corrected accordingly.";
    if (Option14.Value())
        t += NL + "3-steps V > " + num(Text22) + " then V infinity > " + num(Text15) + ", then act. altitude > " +
             num(Text21);
    if (Option12.Value()) t += NL + "V infinity > " + num(Text15) + ", then act. altitude > " + num(Text21);

    // Our previous lines go first; a summary restarted by the earlier forms no longer ends with them.
    if (!AppendedSummary.empty() && RunSummaryText.size() >= AppendedSummary.size() &&
        RunSummaryText.compare(RunSummaryText.size() - AppendedSummary.size(), AppendedSummary.size(),
                               AppendedSummary) == 0)
        RunSummaryText.erase(RunSummaryText.size() - AppendedSummary.size());
    // The no-break conversion applies to the new lines only, and a failure of it leaves the lines as
    // typed instead of emptying the summary.
    std::string lines = t;
    QuietStep([&] { lines = NbspSpaces(t); });
    AppendedSummary = lines + NewLineStr;
    RunSummaryText += AppendedSummary;
}
