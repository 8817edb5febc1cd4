// The orbit form's record handling: showing an orbit record, reading the form back into DEL, the
// load, activation and closing of the form, Validation, Save and the form's log box.
#include <cmath>

#include "LumavOrbital/core/AlertRoutines.h"
#include "LumavOrbital/core/DrawWrappers.h"
#include "LumavOrbital/database/CaseRecords.h"
#include "LumavOrbital/database/ManoeuvreRecord.h"
#include "LumavOrbital/database/RecordStore.h"
#include "LumavOrbital/dynamics/SelectedBodies.h"
#include "LumavOrbital/runstate/JobGuard.h"
#include "LumavOrbital/runstate/OptionFlags.h"
#include "LumavOrbital/runstate/OrbitSettings.h"
#include "LumavOrbital/runstate/ProgramGlobals.h"
#include "LumavOrbital/runstate/ProgramSettings.h"
#include "LumavOrbital/runstate/RunState.h"
#include "LumavOrbital/settings/BoxFields.h"
#include "LumavOrbital/settings/FrmConfig.h"
#include "LumavOrbital/settings/FrmEllipse.h"
#include "LumavOrbital/settings/PorkchopPlanner.h"
#include "LumavOrbital/settings/FrmPulses.h"
#include "LumavOrbital/settings/NumberBoxCheck.h"
#include "LumavOrbital/settings/OrbitFormRules.h"
#include "LumavOrbital/settings/SubRecordForm.h"
#include "platform/runtime/CheckedMath.h"
#include "platform/runtime/Numbers.h"
#include "platform/runtime/Strings.h"
#include "shared/LocaleNumbers.h"
#include "shared/NumberFormat.h"
#include "shared/ResumeNext.h"
#include "shared/TextRoutines.h"

namespace {

int CheckValue(double v) { return static_cast<int>(rt::CLng(v)); }

double Number(const forms::TextBox& box) { return ValText(box.Text()); }

// The plain number boxes. The apoapsis box (a velocity in hyperbola mode), the Julian day (kept by the
// porkchop planner in its mode) and the whole-number boxes have rules of their own.
std::array<NumberBox, 11> OrbitBoxes(FrmEllipseForm& f) {
    return {{{f.Textevisu(0), DEL.VisuRadii[0], "#,##0.0"},
             {f.Textevisu(1), DEL.VisuRadii[1], "#,##0.0"},
             {f.Textevisu(2), DEL.VisuRadii[2], "#,##0.0"},
             {f.Textevisu(3), DEL.VisuRadii[3], "#,##0.0###"},
             {f.Text2, DEL.AltPer, "#,##0.0"},
             {f.Text3, DEL.Inclination},
             {f.Text4, DEL.Raan},
             {f.Text5, DEL.ArgPer},
             {f.Text6, DEL.StartAngle},
             {f.Text8, DEL.FinalAngle, "#,##0.0"},
             {f.Texte6, DEL.PuissanceVariable}}};
}

// The number boxes as the user knows them (the first caption changes in hyperbola mode).
bool OrbitBoxesValid(FrmEllipseForm& f) {
    const CheckedBox boxes[] = {
        {f.Text1, rt::Trim(f.Label1.Caption())},
        {f.Text2, rt::Trim(f.Label2.Caption())},
        {f.Text3, rt::Trim(f.Label3.Caption())},
        {f.Text4, rt::Trim(f.Label4.Caption())},
        {f.Text5, rt::Trim(f.Label5.Caption())},
        {f.Text6, rt::Trim(f.Label6.Caption())},
        {f.Text8, rt::Trim(f.Etiquette3.Caption())},
        {f.Textevisu(0), rt::Trim(f.Texte1(0).Caption())},
        {f.Textevisu(1), rt::Trim(f.Texte1(3).Caption())},
        {f.Textevisu(2), rt::Trim(f.Texte1(2).Caption())},
        {f.Textevisu(3), "Inclination Zoom"},
        {f.Texte3, rt::Trim(f.Etiquette6(0).Caption())},
        {f.Text11, "orbits drawn before start"},
        {f.Text12, "orbits drawn after last"},
    };
    return NumberBoxesValid(boxes);
}

}  // namespace

// ---- show and read back ----

void FrmEllipseForm::ShowOrbitRecord() {
    if (DéfilementH1.Tag() == kNoChange) return;
    // With no record yet, the form's values become the first record.
    ReadShownSubRecord(DéfilementH1, Etiquette1, KindOrbit, CurrentSubRecordNumbers.Orbit, DEL.RecordNumber,
                       [this] { Commande1_Click(); });

    // While a job runs the form shows the case as the job runs it, and completes none of its fields.
    const bool caseFree = !JobRunning();
    if (caseFree && !(DPU.MinutesOfTime == 1 || DPU.ArcTimingMode == 1) && DEL.FinalAngle == 0) DEL.FinalAngle = 350;
    std::string focus = TrimUcase(DEL.Planetefoyer.Text());
    if (focus.empty()) focus = "EARTH";
    if (caseFree) DEL.Planetefoyer = focus;

    Text1.SetText(FormatPattern(DEL.AltApo, "#,##0.0"));
    if (DEL.HYPERBOLE == 1) {
        Text1.SetText(FormatPattern(DEL.Vinfinity, "#,##0.0000"));
        Coche1.SetValue(forms::vbChecked);
    } else {
        // The period around the record's own focus (the Moon's for a Moon orbit).
        if (caseFree) QuietStep([&] { DEL.Period = EllipsePeriod(DEL.AltApo, DEL.AltPer, focus); });
        Coche1.SetValue(forms::vbUnchecked);
    }
    ShowNumberBoxes(OrbitBoxes(*this));
    Text7.SetText(DEL.Title.Text());
    const std::int32_t proximity = DEL.ProximityFactor < 1 ? 2 : DEL.ProximityFactor;
    if (caseFree) DEL.ProximityFactor = proximity;
    Text10.SetText(rt::CStr(static_cast<double>(proximity)));
    Text9.SetText(SaveTimeText(DEL.SaveTime));

    if (caseFree && Option1(2).Value()) DEL.NodePlusTheta = DEL.Raan + DEL.StartAngle;
    // Unselecting applies no preset; the last two view presets keep their state.
    for (int i = 0; i <= 5; ++i) Option1(i).SetValue(false);
    for (int i = 0; i <= 3; ++i) Option6(i).SetValue(false);

    ListeModifiable1.SetListIndex(static_cast<int>(IndexListeMod(DEL.Planetefoyer.Text())));

    double check8 = 0, check5 = 0, coche3 = 0, coche6 = 0, coche4 = 0, coche5 = 0, check9 = 0, z[7] = {};
    std::int32_t flags = DEL.OptionFlags;
    PackOptionFlags(flags, 1, check8, check5, coche3, coche6, coche4, coche5, check9, z[0], z[1], z[2], z[3], z[4],
                    z[5], z[6]);
    QuietStep([&] { Check8.SetValue(CheckValue(check8)); });
    QuietStep([&] { Check5.SetValue(CheckValue(check5)); });
    QuietStep([&] { Coche6.SetValue(CheckValue(coche6)); });
    QuietStep([&] { Coche4.SetValue(CheckValue(coche4)); });
    QuietStep([&] { Coche5.SetValue(CheckValue(coche5)); });
    QuietStep([&] { Check9.SetValue(CheckValue(check9)); });
    QuietStep([&] {
        if (!rt::Trim(frmConfig().Texte8.Text()).empty()) Coche3.SetValue(CheckValue(coche3));
    });
    // Their Click handlers run with the record's value.
    const int advanced = Coche6.Value(), carryOn = Check8.Value();
    Coche6.SetValue(forms::vbUnchecked);
    Coche6.SetValue(advanced);
    Check8.SetValue(forms::vbUnchecked);
    Check8.SetValue(carryOn);

    if (PorkchopOnlyMode == 0) {
        // In the user's own separators: the locale reader reads the box back. The calendar boxes and
        // the day count follow the record's day even when the box already shows it.
        const std::string day = NumberBoxText(DEL.JulianDayT0, nullptr);
        if (Texte3.Text() == day) Texte3_Change();
        else Texte3.SetText(day);
    } else {
        // The planner keeps its own date; the calendar boxes are recomputed from it.
        QuietStep([&] {
            const double j = ValText(Texte3.Text());
            Texte3.SetText(rt::CStr(j - 1));
            Texte3.SetText(rt::CStr(j));
        });
    }
    Text11.SetText(rt::CStr(static_cast<double>(DEL.EllipsesBefore)));
    Text12.SetText(rt::CStr(static_cast<double>(DEL.EllipsesAfter)));
    Coche4.SetValue(DEL.EllipsesBefore >= 1 ? forms::vbChecked : forms::vbUnchecked);
    Coche5.SetValue(DEL.EllipsesAfter >= 1 ? forms::vbChecked : forms::vbUnchecked);
    // What the handlers kept for a job's end is replaced by the record now shown.
    JobReadWrites.Drop();
}

void FrmEllipseForm::ReadOrbitForm() {
    ReadNumberBoxes(OrbitBoxes(*this));
    QuietStep([&] {
        DEL.AltApo = Number(Text1);
        DEL.Vinfinity = DEL.AltApo;
    });
    QuietStep([&] {
        if (Number(Text10) <= 0) Text10.SetText("2");
        DEL.ProximityFactor = static_cast<std::int32_t>(rt::CLng(Number(Text10)));
    });
    if (Option1(2).Value()) DEL.NodePlusTheta = DEL.StartAngle + DEL.Raan;
    const std::string focus = TrimUcase(ListeModifiable1.Text());
    double radius = DEL.FocusRadius;
    // In hyperbola mode the apoapsis field holds a velocity and the period means nothing.
    QuietStep([&] { DEL.Period = EllipsePeriod(DEL.AltApo, DEL.AltPer, focus, &radius); });
    DEL.Title = Text7.Text();
    DEL.HYPERBOLE = Coche1.Value() == forms::vbChecked ? 1 : 0;
    DEL.Planetefoyer = focus;
    QuietStep([&] { DEL.JulianDayT0 = Number(Texte3); });
    QuietStep([&] { DEL.EllipsesBefore = static_cast<std::int32_t>(rt::CLng(Number(Text11) * Coche4.Value())); });
    QuietStep([&] { DEL.EllipsesAfter = static_cast<std::int32_t>(rt::CLng(Number(Text12) * Coche5.Value())); });
    double check8 = Check8.Value(), check5 = Check5.Value(), coche3 = Coche3.Value(), coche6 = Coche6.Value(),
           coche4 = Coche4.Value(), coche5 = Coche5.Value(), check9 = Check9.Value(), z[7] = {};
    PackOptionFlags(DEL.OptionFlags, 0, check8, check5, coche3, coche6, coche4, coche5, check9, z[0], z[1], z[2],
                    z[3], z[4], z[5], z[6]);
    DEL.FocusRadius = radius;
}

// ---- load, activation, closing ----

void FrmEllipseForm::Form_Load() {
    Option1(0).SetValue(true);
    Option6(4).SetValue(true);
    for (forms::Control* c : std::initializer_list<forms::Control*>{&Text1, &Text2, &Text3, &Text4, &Text5, &Text6,
                                                                   &Text8, &Textevisu(0), &Textevisu(1),
                                                                   &Textevisu(2), &Texte3})
        c->SetForeColor(forms::vbBlack);
    Check1.SetForeColor(forms::vbBlue);
    Texte3.SetTag("");
    if (PorkchopOnlyMode != 0) Option2(10).SetValue(true);
}

void FrmEllipseForm::Form_Activate() {
    if (Activating) return;
    // The porkchop planner's window and this form make one tool: coming back here re-reads nothing.
    if (PorkchopOnlyMode != 0 && PorkchopWindowShown != 0) return;
    const ActivationScope scope(Activating);
    FillFocusList();
    // Coming back from another window keeps what the user typed or validated, the focus included; a
    // new showing, or another case, shows the case's stored record again.
    const RecordShowing::CaseKey shownCase = {static_cast<double>(DDA.RecordNumber), CurrentSubRecordNumbers.Orbit};
    const bool reload = Showing.Reloads(*this, shownCase);
    if (reload) {
        ListeModifiable1.SetListIndex(0);
        const double tilt = FocusFrameTilt(ListeModifiable1.Text());
        JobReadWrites.Write([tilt] { FrameTiltDeg = tilt; });  // a running job reads it
        ReadSubRecordMode = 1;
        ShowOrbitRecord();
        ReadSubRecordMode = 0;
        Texte2.SetText("n°" + rt::Str(static_cast<double>(DEL.RecordNumber)));
        Showing.Shown(shownCase);
    } else {
        const double tilt = FocusFrameTilt(ListeModifiable1.Text());
        JobReadWrites.Write([tilt] { FrameTiltDeg = tilt; });
    }
    SaveRecordNumber = DEL.RecordNumber;

    Text3.SetToolTipText(Label3.ToolTipText());
    Text4.SetToolTipText(Label4.ToolTipText());
    Text5.SetToolTipText(Label5.ToolTipText());
    Text6.SetToolTipText(Label6.ToolTipText());
    Text8.SetToolTipText(Etiquette3.ToolTipText());
    Textevisu(0).SetToolTipText(Texte1(0).ToolTipText());
    Textevisu(1).SetToolTipText(Texte1(3).ToolTipText());
    Textevisu(2).SetToolTipText(Texte1(2).ToolTipText());

    Label7.SetCaption(FrameCaption(ListeModifiable1.Text()));
    Label7.SetVisible(true);
    Text25.SetVisible(false);
    if (reload) Edits.Shown(*this);

    if (PorkchopOnlyMode == 0 && (DirectRunFlag == 1 || RunMode == RunModes::Automatic)) {
        Command1_Click();
        Hide();
    } else if (PorkchopOnlyMode != 0) {
        Command5.SetVisible(false);
        Text23.SetVisible(false);
        Text25.SetVisible(true);
    }
    if (!frmConfig().Texte8.Text().empty()) Coche3.SetVisible(true);
}

// Closing the form, by the user or by the program, ends the program.
void FrmEllipseForm::Form_QueryUnload(int&, int) { EndProgramFromForm(); }

void FrmEllipseForm::EndProgramFromForm() {
    EndAllDrawings();
    EndProgram();
}

// ---- Validation, Save, the record-number box ----

void FrmEllipseForm::Command1_Click() {
    if (JobRunning()) return;  // the case in memory is the running job's
    if (PorkchopOnlyMode == 1) {
        EndProgramFromForm();
        return;
    }
    for (int k = -1; k <= 10; ++k) {
        CurrentImageNo = k;
        ImageWindowReady[k] = 0;
    }
    if (!OrbitBoxesValid(*this)) return;
    Edits.Validating(*this);
    if (!AskToSaveChangedData(Texte2, [this] { Commande1_Click(); })) return;
    ReadOrbitForm();
    DEL.Planetefoyer = TrimUcase(DEL.Planetefoyer.Text());
    // The pulses form reads the planner's destination from this tag as it activates, which it does as
    // it is shown: the tag is set first.
    SetTag(DestinationBody);
    FrmPulses().SetVisible(true);
    const std::string line = "  Focus " + rt::Trim(DEL.Planetefoyer.Text()) + " ZoomInclinationRatio " +
                             rt::Trim(Textevisu(3).Text()) + " VariablepowerFlag " + rt::Trim(Texte6.Text()) +
                             " EllipseFirstFlag " + rt::CStr(static_cast<double>(Coche4.Value())) +
                             " EllipseLastFlag " + rt::CStr(static_cast<double>(Coche5.Value()));
    RunSummaryText += NewLineStr + NbspSpaces(line);
}

void FrmEllipseForm::Command1_MouseMove(int, int, double, double) {
    if (ValidationPointedAt) return;
    ValidationPointedAt = true;
    forms::DoEvents();
    Texte2_LostFocus();
}

void FrmEllipseForm::Commande1_Click() {
    if (JobRunning()) return;  // the record and the case in memory are the running job's
    if (!OrbitBoxesValid(*this)) return;
    const SubRecordControls controls{KindOrbit, DéfilementH1, Etiquette1, Texte2, Coche7, Text9};
    if (!SaveSubRecord(controls, DEL.RecordNumber, DEL.SaveTime, [this] { ReadOrbitForm(); }))
        Text7.SetText(rt::Trim(DEL.Title.Text()) + "  " + kCannotSave);
    else
        Edits.Shown(*this);
}

void FrmEllipseForm::Texte2_LostFocus() { ReadTypedRecordNumber(Texte2, KindOrbit); }

// ---- the log box ----

// Each new line changes the colours, so that the latest entry stands out.
void FrmEllipseForm::Warning_Change() {
    Warning.SetVisible(true);
    LogChanges += 1;
    if (std::fmod(LogChanges, 2) == 0) {
        Warning.SetForeColor(forms::RGB(128, 0, 128));
        Warning.SetBackColor(forms::RGB(192, 255, 255));
    } else {
        Warning.SetForeColor(forms::RGB(255, 0, 0));
        Warning.SetBackColor(forms::RGB(255, 192, 128));
    }
}

void FrmEllipseForm::Warning_DblClick() { Warning.SetHeight(Warning.Height() == 2300 ? 460 : 2300); }
