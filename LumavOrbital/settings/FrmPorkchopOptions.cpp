// The RV text read back into the orbit fields, the "continue" box (next window or fly-by choice),
// the go-and-return options, the planet theory switch, the fly-by parameters, and the window's
// load and closing.
#include <cmath>
#include <exception>
#include <string>

#include "LumavOrbital/core/AlertRoutines.h"
#include "LumavOrbital/core/DrawWrappers.h"
#include "LumavOrbital/core/OrbitElements.h"
#include "LumavOrbital/database/OrbitRecord.h"
#include "LumavOrbital/dynamics/SelectedBodies.h"
#include "LumavOrbital/runstate/ProgramGlobals.h"
#include "LumavOrbital/settings/FrmEllipse.h"
#include "LumavOrbital/settings/FrmPorkchop.h"
#include "LumavOrbital/settings/PorkchopPlanner.h"
#include "LumavOrbital/transfer/PickedTransfer.h"
#include "platform/runtime/Numbers.h"
#include "platform/runtime/Strings.h"
#include "shared/Alerts.h"
#include "shared/Angles.h"
#include "shared/BoxNumbers.h"
#include "shared/Calendar.h"
#include "shared/PlanetTheory.h"
#include "shared/TextRoutines.h"

namespace {

// Selects the focus entry whose trimmed upper-case text is name; false when there is none.
bool SelectFocus(forms::ComboBox& focus, const std::string& name) {
    for (int i = 0; i < focus.ListCount(); ++i)
        if (TrimUcase(focus.List(i)) == TrimUcase(name)) {
            focus.SetListIndex(i);
            return true;
        }
    return false;
}

}  // namespace

void FrmPorkchopForm::Form_Load() {
    if (PorkchopOnlyMode != 0) Option2(10).SetValue(true);
}

// In porkchop-only mode the planner is the program: closing it ends the program.
void FrmPorkchopForm::Form_QueryUnload(int&, int) {
    if (PorkchopOnlyMode != 1) return;
    EndAllDrawings();
    EndProgram();
}

// ---- RV text ----

void FrmPorkchopForm::Check7_Click() {
    Text21.SetVisible(Check7.Value() == forms::vbChecked);
    if (Text21.Text().empty()) return;
    std::string why;
    const std::optional<RvText> rv = ReadRvText(Text21.Text(), why);
    if (!rv) {
        // The orbit fields keep what they hold.
        UserWarning("_Check7_Click: the RV text cannot be read: " + why);
        return;
    }
    FrmEllipseForm& orbit = FrmEllipse();
    forms::ComboBox& focus = orbit.ListeModifiable1;
    const std::string keptFocus = TrimUcase(focus.Text());
    try {
        orbit.Texte4(1).SetText(rt::CStr(rv->month));
        orbit.Texte4(2).SetText(rt::CStr(rv->year));
        orbit.Texte4(0).SetText(rt::CStr(rv->day + rv->hours / 24 + rv->minutes / 1440 + rv->seconds / 86400));
        SelectFocus(focus, "EARTH");
        double gm = 0, radius = 0, period = 0, num = 0;
        std::string parent;
        TypeSelectionPlanete(focus.Text(), gm, radius, parent, period, num);
        double a = 0, e = 0, i = 0, node = 0, w = 0, nu = 0, tp = 0;
        CalculRVOrbital(gm, rv->R, rv->V, a, e, i, node, w, nu, tp);
        if (e >= 1) {
            orbit.Coche1.SetValue(forms::vbChecked);
            orbit.JobReadWrites.Write([] { DEL.HYPERBOLE = 1; });  // a running job reads it
            if (Command2.Visible()) {
                orbit.Ligne2.SetVisible(false);
                orbit.Etiquette4.SetVisible(false);
            }
            orbit.Text1.SetText(rt::CStr(std::sqrt(gm / a)));
            orbit.Text2.SetText(rt::CStr(a * (e - 1) - radius));
        } else {
            // An ellipse after a hyperbola: the fields are apsis altitudes again.
            orbit.Coche1.SetValue(forms::vbUnchecked);
            orbit.Text1.SetText(rt::CStr((1 + e) * a - radius));
            orbit.Text2.SetText(rt::CStr((1 - e) * a - radius));
        }
        orbit.Text3.SetText(rt::CStr(DegPos(i)));
        orbit.Text4.SetText(rt::CStr(DegPos(node)));
        orbit.Text5.SetText(rt::CStr(DegPos(w)));
        orbit.Text6.SetText(rt::CStr(DegPos(w + nu)));
    } catch (const std::exception& e) {
        UserWarning(std::string("_Check7_Click fail (") + e.what() + ")");
    }
    SelectFocus(focus, keptFocus);
}

// ---- continue and fly-by ----

void FrmPorkchopForm::Check8_Click() {
    const bool ticked = Check8.Value() == forms::vbChecked;
    if (PorkchopOnlyMode == 1 && ticked) {
        // The next window of departure dates starts at the last date of this one (kept by the run;
        // the box's caption stays "continue" rather than showing a raw day count).
        FrmEllipseForm& orbit = FrmEllipse();
        orbit.Texte3.SetTag("");
        orbit.Texte3.SetText(rt::CStr(LastDepartureDay + DayCountEpochJD));
        Command2_Click();
        Check8.SetValue(forms::vbUnchecked);
        Check8.SetToolTipText("Run a new contiguous case on the departure dates");
        return;
    }
    if (PorkchopOnlyMode == 1) return;
    Check8.SetToolTipText("Adjust the flyby");
    Frame3.SetCaption(" Adjust Flyby around which body? ");
    Frame4(0).SetCaption(" Fly-by around");
    Frame4(0).SetLeft(1680);
    Frame4(0).ZOrder(0);
    forms::Control* plannerOptions[] = {&Text16, &Check1, &Option3(0), &Option3(1), &Check2, &Check3, &Check4};
    if (ticked) {
        Frame3.SetVisible(true);
        Frame3.ZOrder(0);
        Frame4(1).SetVisible(false);
        Frame4(0).SetVisible(true);
        Text26.SetVisible(true);
        // The arrival options now only name the fly-by body.
        for (int i = 0; i <= 6; ++i) Option2(i).SetTag("busy");
        Option2(6).SetVisible(false);
        Option2(3).SetValue(true);
        for (forms::Control* c : plannerOptions) c->SetVisible(false);
    } else {
        Frame3.SetVisible(false);
        Frame4(1).SetVisible(true);
        Frame4(0).SetVisible(false);
        Text26.SetVisible(false);
        // Back to the planner: the arrival options run it again.
        for (int i = 0; i <= 6; ++i) Option2(i).SetTag("");
        Option2(6).SetVisible(true);
        Option2(3).SetValue(false);
        for (forms::Control* c : plannerOptions) c->SetVisible(true);
    }
}

// ---- go-and-return options ----

void FrmPorkchopForm::Check4_Click() {
    const int value = Check4.Value();
    Frame5.SetVisible(value == forms::vbChecked);
    Check10.SetVisible(value == forms::vbChecked);
    if (value == forms::vbChecked && Option3(1).Value()) Option3(0).SetValue(true);
    if (value == forms::vbChecked)
        Text16.SetToolTipText("For long efficient RETURN trips, allows if possible, multiple turns before the capture");
    else if (value == forms::vbUnchecked)
        Text16.SetToolTipText("For long efficient GO trips, allows if possible, multiple turns before the capture");
}

void FrmPorkchopForm::Check10_Click() {
    // The untick that takes back a refused tick: the options were never switched.
    if (Check10.Tag() == "refused") return;
    // The tick keeps the number of Text15 to give it back on the untick: a number beyond the range
    // of numbers is named to the user and the tick is taken back, the options left as they were.
    if (Check10.Value() == forms::vbChecked) {
        const std::string label = Label8(1).Caption();
        if (!BoxPlainNumber({Text15, label.substr(0, label.find(" (click)"))})) {
            Check10.SetTag("refused");
            Check10.SetValue(forms::vbUnchecked);
            Check10.SetTag("");
            return;
        }
    }
    SwitchRendezvousOption();
}

void FrmPorkchopForm::Text16_DblClick() {
    if (PLANETTHEORIQUE == 1.0) {
        PLANETTHEORIQUE = 0;
        Text16.SetToolTipText("PLANETTHEORIQUE = 0");
    } else {
        PLANETTHEORIQUE = 1.0;
        Text16.SetToolTipText("PLANETTHEORIQUE = 1");
    }
}

// ---- the fly-by parameters ----

void FrmPorkchopForm::Text22_DblClick() {
    Check1.SetValue(forms::vbChecked);
    EvaluatePickedTransfer();
}
