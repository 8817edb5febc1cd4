// The orbit form's presets and switches: the orbit and view presets, the focus list, the hyperbola
// mode, the advanced options, the values pasted from a result row and the Sun-altitude patch.
#include <algorithm>
#include <initializer_list>

#include "LumavOrbital/database/OrbitRecord.h"
#include "LumavOrbital/dynamics/SelectedBodies.h"
#include "LumavOrbital/runstate/OrbitSettings.h"
#include "LumavOrbital/runstate/ProgramGlobals.h"
#include "LumavOrbital/runstate/ProgramSettings.h"
#include "LumavOrbital/runstate/RunState.h"
#include "LumavOrbital/runstate/RunValues.h"
#include "LumavOrbital/settings/BoxFields.h"
#include "LumavOrbital/settings/FrmConfig.h"
#include "LumavOrbital/settings/FrmEllipse.h"
#include "LumavOrbital/settings/FrmPorkchop.h"
#include "LumavOrbital/settings/OrbitFormRules.h"
#include "LumavOrbital/settings/PorkchopPlanner.h"
#include "platform/dialogs/Dialogs.h"
#include "platform/runtime/Arrays.h"
#include "platform/runtime/Numbers.h"
#include "platform/runtime/Strings.h"
#include "shared/Alerts.h"
#include "shared/BodyTable.h"
#include "shared/LocaleNumbers.h"
#include "shared/NumberFormat.h"
#include "shared/ResumeNext.h"
#include "shared/TextRoutines.h"

namespace {

bool Ticked(const forms::CheckBox& box) { return box.Value() == forms::vbChecked; }

std::string Metres(double x) { return FormatPattern(x, "#,##0.0"); }

}  // namespace

// ---- focus list ----

double FrmEllipseForm::IndexListeMod(const std::string& name) {
    const std::string wanted = TrimUcase(name);
    for (int i = 0; i < ListeModifiable1.ListCount(); ++i)
        if (TrimUcase(ListeModifiable1.List(i)) == wanted) return i;
    return 0;
}

// The list is filled once; an activation finds it filled (an unloaded form finds it empty again).
void FrmEllipseForm::FillFocusList() {
    if (ListeModifiable1.ListCount() > 0) return;
    for (const char* name : FocusListNames) ListeModifiable1.AddItem(name);
}

bool FrmEllipseForm::EarthFocus() { return IsEarthFocus(ListeModifiable1.Text()); }

void FrmEllipseForm::ListeModifiable1_Click() {
    Label7.SetCaption(FrameCaption(ListeModifiable1.Text()));
    ListeModifiable1_Change();
}

void FrmEllipseForm::ListeModifiable1_Change() {
    const double tilt = FocusFrameTilt(ListeModifiable1.Text());
    JobReadWrites.Write([tilt] { FrameTiltDeg = tilt; });  // a running job reads it
    if (EarthFocus()) {
        Check10.SetVisible(false);
        Check10.SetValue(forms::vbUnchecked);
    }
    if (Ticked(Coche6)) {
        // Its Click adapts the advanced frames to the new focus.
        Coche6.SetValue(forms::vbUnchecked);
        Coche6.SetValue(forms::vbChecked);
    } else {
        Frame3.SetVisible(false);
        Check1.SetVisible(false);
    }
}

// ---- presets ----

void FrmEllipseForm::Option1_Click(int Index) {
    struct Preset {
        const char* title;
        double apo, per, i, node, w, th;
        const char* focus;
    };
    const double geoAltitude = GeoRadius - EarthRadius;
    const Preset presets[6] = {
        {"GTO_AR4", geoAltitude, 200000, 7, 0, 180, 0, "Earth"},
        {"GTO_AR5", geoAltitude, 620000, 5.5, 0, 180, 0, "Earth"},
        {"CIRCU_GEO", geoAltitude, geoAltitude, 0.003, 90, 0, 30, "Earth"},
        {"LEO_AR5", 500000, 500000, 0, 0, 0, 0, "Earth"},
        {"Earth customized", EarthMoonDistance - EarthRadius - 5000000, 620000, 5.5, 0, 180, 180, "Earth"},
        {"Moon customized", 420000000, 3000000, 0, 0, 0, 0, "Moon"},
    };
    if (Index < 0 || Index > 5) return;
    const Preset& p = presets[Index];
    Text7.SetText(p.title);
    Text1.SetText(Metres(p.apo));
    Text2.SetText(Metres(p.per));
    Text3.SetText(GeneralNumber(p.i));
    Text4.SetText(Metres(p.node));
    Text5.SetText(Metres(p.w));
    Text6.SetText(Metres(p.th));
    QuietStep([&] { ListeModifiable1.SetText(p.focus); });
    // The period around the preset's own focus (the Moon's for the Moon preset), of the case a
    // running job runs.
    double period = DEL.Period;
    QuietStep([&] {
        period = EllipsePeriod(p.apo, p.per, p.focus);
        JobReadWrites.Write([period] { DEL.Period = period; });
    });
    if (Index == 4) Text7.SetText(std::string(p.title) + " demiPériode " + Metres(period / 2) + "  /s");
}

void FrmEllipseForm::Option6_Click(int Index) {
    struct View {
        double reference, largest, lowest, zoom;
    };
    const View views[6] = {
        {EarthMoonDistance, 1.1 * EarthMoonDistance, 0, 1},
        {GeoRadius, GeoRadius + 20000, GeoRadius - 20000, 10},
        {EarthRadius, EarthRadius + 800000, EarthRadius - 200000, 1},
        {MoonRadius, MoonRadius + 42000000, 0, 1},
        {GeoRadius, GeoRadius + 10000000, 0, 1},
        {150000000, 230000000, 0, 1},
    };
    if (Index < 0 || Index > 5) return;
    const View& v = views[Index];
    JobReadWrites.Write([v] {  // a running job reads them
        DEL.VisuRadii[0] = v.reference;
        DEL.VisuRadii[1] = v.largest;
        DEL.VisuRadii[2] = v.lowest;
        DEL.VisuRadii[3] = v.zoom;
    });
    const double shown[3] = {v.reference, v.largest, v.lowest};
    for (int i = 0; i <= 2; ++i) Textevisu(i).SetText(Metres(shown[i]));
    Textevisu(3).SetText(FormatPattern(v.zoom, "#,##0.###"));
}

// ---- hyperbola mode ----

void FrmEllipseForm::Coche1_Click() {
    const bool hyperbola = Ticked(Coche1);
    JobReadWrites.Write([hyperbola] { DEL.HYPERBOLE = hyperbola ? 1 : 0; });  // a running job reads it
    if (hyperbola) {
        Label1.SetCaption("Infinity velocity");
        Label1.SetToolTipText("The velocity on the hyperbolic branch, asymptotic to the infinity (m/s)");
    } else {
        Label1.SetCaption("ApoAstre Altitude ");
        Label1.SetToolTipText("Apogee or Apohelion altitudes (metre)");
    }
    Line1.SetVisible(!hyperbola);
    Ligne2.SetVisible(hyperbola);
    Etiquette4.SetVisible(hyperbola);
    Cadre3.SetVisible(hyperbola);
    if (hyperbola) Cadre3.ZOrder(0);
}

void FrmEllipseForm::Coche2_Click() { Cadre3.SetVisible(true); }

// ---- advanced options ----

void FrmEllipseForm::Coche4_Click() { Text11.SetVisible(Ticked(Coche4)); }

void FrmEllipseForm::Coche5_Click() { Text12.SetVisible(Ticked(Coche5)); }

void FrmEllipseForm::Check5_Click() {
    const double adjust = Check5.Value();
    JobReadWrites.Write([adjust] { GeoAdjustFlag = adjust; });  // a running job reads it
}

void FrmEllipseForm::Coche6_Click() {
    if (!Ticked(Coche6)) {
        Cadre4.SetVisible(false);
        Ligne1(0).SetVisible(false);
        Ligne1(1).SetVisible(false);
        Frame3.SetVisible(false);
        Check1.SetVisible(false);
        if (PorkchopOnlyMode != 0) FrmPorkchop().Hide();
        return;
    }
    Cadre4.SetVisible(true);
    if (PorkchopOnlyMode == 0) {
        Ligne1(0).SetVisible(true);
        Ligne1(1).SetVisible(true);
        Frame3.SetVisible(false);
        Check1.SetVisible(false);
        return;
    }
    // The porkchop planner serves departures from the Earth or the Sun.
    const std::string focus = TrimUcase(ListeModifiable1.Text());
    if (focus == "TERRE" || focus == "EARTH" || focus == "SOLEIL" || focus == "SUN") {
        Frame3.SetVisible(true);
        Frame3.ZOrder(0);
        Frame5.ZOrder(0);
        Check1.SetVisible(true);
        Cadre4.ZOrder(0);
        // The planner has a window of its own.
        FrmPorkchopForm& planner = FrmPorkchop();
        PorkchopWindowShown = 1;
        planner.Show();
        LayOutBesidePlanner(planner);
        planner.Frame5.ZOrder(0);
        planner.Check1.SetVisible(true);
    } else {
        Frame3.SetVisible(false);
        Check1.SetVisible(false);
        FrmPorkchop().Hide();
    }
}

void FrmEllipseForm::LayOutBesidePlanner(const forms::Form& planner) {
    // The planner covers the design place of every box it writes: the form moves to its right, as
    // narrow as the screen leaves, and its shown controls stack in one column.
    constexpr double margin = 120, gap = 120, width = 8040;
    Move(planner.Left() + planner.Width() + margin, planner.Top(), width, planner.Height());
    const double inner = ScaleWidth() - 2 * margin;
    double top = margin;  // the note on top, where the porkchop set-up puts it
    Text19.Move(margin, top, inner, Text19.Height());
    top += Text19.Height() + gap;

    // The focus rows come up to the top of their frame, whose orbit fields stay hidden meanwhile.
    Etiquette5.Move(margin, 375, 1620, 255);
    ListeModifiable1.Move(1800, 300, 1500, 315);
    Coche1.Move(3720, 330, 1320, 255);
    Label7.Move(margin, 735, inner - 2 * margin, 255);
    Frame1.Move(margin, top, inner, 1140);
    top += Frame1.Height() + gap;

    Cadre4.Move(margin, top, inner, 1440);
    top += Cadre4.Height() + gap;

    // The planner's update box holds its own row of boxes.
    Frame3.Move(margin, top, inner, 660);
    Check1.SetContainer(&Frame3);
    Check1.Move(margin, 300, 2640, 255);
    Text29.SetContainer(&Frame3);
    Text29.Move(2880, 285, 735, 285);
    Text25.SetContainer(&Frame3);
    Text25.Move(3720, 285, 1320, 285);
    top += Frame3.Height() + gap;

    // The planner's text output: its last lines, then the messages of the run, down to the buttons.
    const double bottom = ScaleHeight() - 540;
    Text13.Move(0, top, ScaleWidth(), 1500);
    top += Text13.Height() + gap;
    Warning.Move(margin, top, inner, bottom - gap - top);
    Coche6.Move(margin, bottom + 60, 1500, 255);
    Label12.Move(1680, bottom + 60, 240, 255);
    Check11.Move(2040, bottom + 60, 1620, 255);
    Combo1.Move(2040, bottom, 1620, 315);
    Command1.Move(margin + inner - 1320, bottom, 1320, 420);
}

// ---- values pasted from a result row ----

// In the user's own separators, as the locale reader reads them back.
void FrmEllipseForm::ShowPastedFields(const OrbitRecord& orbit) {
    Text1.SetText(Metres(orbit.AltApo));
    Text2.SetText(Metres(orbit.AltPer));
    Text3.SetText(NumberBoxText(orbit.Inclination, nullptr));
    Text4.SetText(NumberBoxText(orbit.Raan, nullptr));
    Text5.SetText(NumberBoxText(orbit.ArgPer, nullptr));
    Text6.SetText(NumberBoxText(orbit.StartAngle, nullptr));
    Texte3.SetText(NumberBoxText(orbit.JulianDayT0, nullptr));
}

namespace {

// The orbit fields a pasted result row gives.
void TakePastedFields(const OrbitRecord& from) {
    DEL.AltApo = from.AltApo;
    DEL.Vinfinity = from.Vinfinity;
    DEL.AltPer = from.AltPer;
    DEL.Inclination = from.Inclination;
    DEL.Raan = from.Raan;
    DEL.ArgPer = from.ArgPer;
    DEL.StartAngle = from.StartAngle;
    DEL.JulianDayT0 = from.JulianDayT0;
}

}  // namespace

void FrmEllipseForm::Coche3_Click() {
    if (!Ticked(Coche3)) return;
    OrbitRecordBackup = DEL;
    const std::string pasted = frmConfig().Texte8.Text();
    rt::DynArray2<std::string> cells(1, 5, 1, 100);
    double rows = 0, cols = 0;
    // The values come from the first row, and so does the column count.
    SplitPastedRows(pasted, cells, rows, cols);
    if (rt::Trim(pasted).empty() || cols < 9) {
        MsgBox("Unable to update anything, the data from the Configuration Window are corrupted", vbOKOnly + vbCritical,
               "Error");
        return;
    }
    auto cell = [&](long column) { return ValText(cells(1, column)); };
    OrbitRecord row = DEL;
    row.AltApo = cell(3);
    row.Vinfinity = row.AltApo;
    row.AltPer = cell(2);
    row.Inclination = cell(4);
    row.Raan = cell(5);
    row.ArgPer = cell(6);
    row.StartAngle = cell(9);
    row.JulianDayT0 = cols >= 33 ? cell(33) : row.JulianDayT0 + cell(11) / 86400;
    // A running job reads the orbit: the boxes show the pasted values, the case takes them at its end.
    JobReadWrites.Write([row] { TakePastedFields(row); });
    ShowPastedFields(row);
    if (MsgBox("The orbit has been updated", vbOKCancel, "Update values") == vbCancel) {
        JobReadWrites.Write([backup = OrbitRecordBackup] { TakePastedFields(backup); });
        ShowPastedFields(OrbitRecordBackup);
        Coche3.SetValue(forms::vbUnchecked);
    }
}

// ---- the Sun-altitude patch of old records ----

void FrmEllipseForm::Label12_MouseMove(int, int, double, double) { Check11.SetVisible(true); }

void FrmEllipseForm::Check11_Click() {
    const std::string focus = TrimUcase(ListeModifiable1.Text());
    if ((focus != "SOLEIL" && focus != "SUN") || !Ticked(Check11)) return;
    if (MsgBox("warning: for some records, the altitudes wrt Sun were wrong. Do you want correct the altitudes (this "
               "will not be saved)?",
               vbOKCancel, "Warning") == vbOK) {
        const double shift = 9 * BodyTable[0].RadiusKm * 1000;
        // The boxes show grouped numbers in the user's separators: read them as the form does.
        if (!Ticked(Coche1)) Text1.SetText(rt::CStr(ValText(Text1.Text()) + shift));
        Text2.SetText(rt::CStr(ValText(Text2.Text()) + shift));
        UserWarning("_patch for altitudes wrt Sun  perigee=" + Text2.Text() + "  apogee=" + Text1.Text());
    }
    Check11.SetValue(forms::vbUnchecked);
}

void FrmEllipseForm::ShowOrbitFields(double hide) {
    const bool show = hide != 1.0;
    for (forms::Control* c : std::initializer_list<forms::Control*>{
             &Text1, &Text2, &Text3, &Text4, &Text5, &Text6, &Text8, &Text30, &Text31, &Line1, &Line2, &Line3, &Line4,
             &Line5, &Line6, &Ligne2, &Label1, &Label2, &Label3, &Label4, &Label5, &Label6, &Label9, &Label9a,
             &Label10, &Label11, &Etiquette3})
        c->SetVisible(show);
    Etiquette4.SetVisible(false);
}
