// The configuration form's inclination strategies and expertise panel, the integration step and
// accuracy boxes, and the mass taken from a pasted result row.
#include <cmath>

#include "LumavOrbital/runstate/RunPanel.h"
#include "LumavOrbital/settings/FrmConfig.h"
#include "platform/dialogs/Dialogs.h"
#include "platform/runtime/Arrays.h"
#include "platform/runtime/Numbers.h"
#include "platform/runtime/Strings.h"
#include "shared/LocaleNumbers.h"
#include "shared/ResumeNext.h"
#include "shared/TextRoutines.h"

namespace {

const char* const kBusy = "busy";
const char* const kExclusive = "XX";

bool Ticked(const forms::CheckBox& box) { return box.Value() == forms::vbChecked; }

// The column of a result row that holds the vehicle mass, kg.
constexpr long kMassColumn = 13;

}  // namespace

// ---- inclination strategies ----

void FrmConfigForm::ExclusiveInclinationChoice(double code) {
    struct Strategy {
        forms::CheckBox& box;
        double code;
    };
    const Strategy strategies[5] = {{Coche1, 1}, {Coche2, 2}, {Coche3, 3}, {Coche5, 5}, {Coche6, 6}};
    const bool known = code == 1 || code == 2 || code == 3 || code == 5 || code == 6;
    for (const Strategy& s : strategies) s.box.SetTag(kExclusive);
    if (known)
        for (const Strategy& s : strategies)
            if (s.code != code) s.box.SetValue(forms::vbUnchecked);
    for (const Strategy& s : strategies) s.box.SetTag("");
}

void FrmConfigForm::Coche1_Click() {
    if (Coche1.Tag().empty()) ExclusiveInclinationChoice(1);
}
void FrmConfigForm::Coche2_Click() {
    if (Coche2.Tag().empty()) ExclusiveInclinationChoice(2);
}
void FrmConfigForm::Coche5_Click() {
    if (Coche5.Tag().empty()) ExclusiveInclinationChoice(5);
}
void FrmConfigForm::Coche6_Click() {
    if (Coche6.Tag().empty()) ExclusiveInclinationChoice(6);
}

// The spin strategy turns set 1 to its spin frame; unticking it brings back the set-1 frame chosen
// before the latest tick, so the choices are saved at every tick.
void FrmConfigForm::Coche3_Click() {
    if (Ticked(Coche3)) {
        for (int i = 0; i <= 5; ++i) SpinSavedOptions.values[i] = Option1(i).Value() ? -1 : 0;
        SpinSavedOptions.saved = 1;
        Option1(0).SetValue(true);
        Option1(3).SetValue(true);
        JobReadWrites.Write([] { DCO.ThrustSpinFlag = 1; });  // a running job reads it
    } else {
        JobReadWrites.Write([] { DCO.ThrustSpinFlag = 0; });
        if (SpinSavedOptions.saved == 1)
            for (int i = 0; i <= 5; ++i)
                if (SpinSavedOptions.values[i] != 0) Option1(i).SetValue(true);
    }
    if (Coche3.Tag().empty()) ExclusiveInclinationChoice(3);
}

// ---- expertise panel ----

void FrmConfigForm::Coche4_Click() {
    if (Ticked(Coche4)) {
        Cadre4.SetVisible(true);
        Cadre4.ZOrder(0);
    } else {
        Cadre4.SetVisible(false);
    }
}

void FrmConfigForm::Coche4_MouseMove(int, int, double, double) { Cadre4.SetVisible(Ticked(Coche4)); }

void FrmConfigForm::Image1_MouseMove(int, int, double, double) { Cadre4.SetVisible(false); }

void FrmConfigForm::ChkAdjustBeta_Click() { Panel().ShowAdjustBetaBox(Ticked(ChkAdjustBeta)); }

// ---- integration step and accuracies ----

void FrmConfigForm::Text7_Change() {
    double v = 0;
    QuietStep([&] { v = ValText(Text7.Text()); });
    for (forms::Control* c : std::initializer_list<forms::Control*>{&Texte6, &Texte7, &Text10, &Etiquette8,
                                                                   &Label22, &Etiquette9, &Etiquette10})
        c->SetVisible(true);
    QuietStep([&] {
        if (std::fabs(v) == 2.01 || v == 0) {
            if (ValText(Texte6.Text()) == 0) Texte6.SetText(rt::CStr(0.05));
            Texte7.SetText(rt::CStr(ValText(Texte6.Text()) / 64));
        }
    });
}

// The velocity accuracy is the distance accuracy / 64, whichever box is typed into.
void FrmConfigForm::Texte6_Change() {
    if (Texte6.Tag() == kBusy) return;
    Texte7.SetTag(kBusy);
    QuietStep([&] { Texte7.SetText(rt::CStr(ValText(Texte6.Text()) / 64)); });
    Texte7.SetTag("");
}

void FrmConfigForm::Texte7_Change() {
    if (Texte7.Tag() == kBusy) return;
    Texte6.SetTag(kBusy);
    QuietStep([&] { Texte6.SetText(rt::CStr(ValText(Texte7.Text()) * 64)); });
    Texte6.SetTag("");
}

// ---- mass paste ----

void FrmConfigForm::Texte8_DblClick() {
    MassPasteBackup = DCO;
    if (rt::Trim(Texte8.Text()).empty()) return;
    rt::DynArray2<std::string> cells(1, 5, 1, 100);
    double rows = 0, cols = 0;
    SplitPastedRows(Texte8.Text(), cells, rows, cols);
    // A row without a mass in its column leaves the mass as it was.
    const std::string cell = rt::Trim(cells(1, kMassColumn));
    double mass = 0;
    QuietStep([&] { mass = ValText(cell); });
    if (!(mass > 0)) {
        MsgBox("No mass found in column 13 of the pasted row: the mass is unchanged", vbOKOnly, "Update values");
        return;
    }
    // A running job reads the mass: the box shows the pasted one, the case takes it at the job's end.
    JobReadWrites.Write([mass] { DCO.InitialMass = mass; });
    Text1.SetText(rt::CStr(mass));
    if (MsgBox("The value of mass has been updated", vbOKCancel, "Update values") == vbCancel) {
        const double kept = MassPasteBackup.InitialMass;
        JobReadWrites.Write([kept] { DCO.InitialMass = kept; });
        Text1.SetText(rt::CStr(kept));
    }
}

void FrmConfigForm::Texte12_MouseMove(int Index, int, int, double, double) {
    if (Index == 0) {
        Texte8.SetVisible(true);
    } else if (Index == 1) {
        Texte8.SetVisible(false);
    }
}
