// The configuration form's record handling: showing a record, storing the form into DCO, saving,
// the activation and the validation that hands over to the orbit form.
#include <cmath>

#include "LumavOrbital/core/AlertRoutines.h"
#include "LumavOrbital/database/CaseRecords.h"
#include "LumavOrbital/database/RecordStore.h"
#include "LumavOrbital/runstate/JobGuard.h"
#include "LumavOrbital/runstate/ProgramSettings.h"
#include "LumavOrbital/runstate/OptionFlags.h"
#include "LumavOrbital/runstate/ProgramGlobals.h"
#include "LumavOrbital/runstate/RunState.h"
#include "LumavOrbital/settings/BoxFields.h"
#include "LumavOrbital/settings/FrmConfig.h"
#include "LumavOrbital/settings/FrmEllipse.h"
#include "LumavOrbital/settings/NumberBoxCheck.h"
#include "LumavOrbital/settings/SubRecordForm.h"
#include "platform/runtime/Numbers.h"
#include "platform/runtime/RuntimeError.h"
#include "platform/runtime/Strings.h"
#include "shared/LocaleNumbers.h"
#include "shared/NumberFormat.h"
#include "shared/ResumeNext.h"

namespace {

double BoxNumber(const forms::TextBox& box) { return ValText(box.Text()); }

std::string BoxText(double x) { return rt::CStr(x); }

int CheckValue(double v) { return static_cast<int>(rt::CLng(v)); }

// The plain number boxes, in the order the form shows them: the accuracy boxes follow each other as
// they are set, so the distance box ends on 64 times the velocity accuracy.
std::array<NumberBox, 15> ConfigBoxes(FrmConfigForm& f) {
    return {{{f.Text4, DCO.Pousseeunitaire},
             {f.Text1, DCO.InitialMass},
             {f.Text2, DCO.ThrustersPerSet},
             {f.Text3, DCO.Isp},
             {f.Text5, DCO.BetaSet1},
             {f.Text6, DCO.AlphaSet1},
             {f.Texte4, DCO.BetaSet2},
             {f.Texte3, DCO.AlphaSet2},
             {f.Text7, DCO.IntegrationRungeKuttaStep},
             {f.Texte2, DCO.AmplificationPointe},
             {f.Texte5, DCO.ThrustEfficiency},
             {f.Texte6, DCO.EpsilonRadius},
             {f.Texte7, DCO.EpsilonVelocity},
             {f.Text10, DCO.InThrustFactor},
             {f.Texte11, DCO.ShiftData}}};
}

// The number boxes as the user knows them. The step box is left out: a step that cannot be read
// stores 0, which Validation turns into the default step.
bool ConfigBoxesValid(FrmConfigForm& f) {
    const CheckedBox boxes[] = {
        {f.Text1, "Initial mass (kg)", true},   {f.Text4, "Unit thrust (N)"},
        {f.Text3, "Specific impulse (s)", true}, {f.Text2, "Thrusters per set"},
        {f.Texte5, "Thrust efficiency", true},  {f.Texte2, "Arrow amplification"},
        {f.Text5, "Beta ° of set 1"},           {f.Text6, "Alpha ° of set 1"},
        {f.Texte9, "Frame n° of set 1"},        {f.Texte4, "Beta ° of set 2"},
        {f.Texte3, "Alpha ° of set 2"},         {f.Texte10, "Frame n° of set 2"},
        {f.Texte6, "Epsilon (m)"},              {f.Texte7, "Epsilon (m/s)"},
        {f.Text10, "inThrustFactor"},           {f.Texte11, "Décalage °"},
    };
    return NumberBoxesValid(boxes);
}

}  // namespace

std::string FrmConfigForm::RecordCaption() const { return SubRecordCaption(DCO.RecordNumber, KindConfig); }

void FrmConfigForm::DéfilementH1_Change() {
    if (DéfilementH1.Tag() == kNoChange) return;
    LoadShownRecord();
}

void FrmConfigForm::LoadShownRecord() {
    ReadShownSubRecord(DéfilementH1, Etiquette1, KindConfig, CurrentSubRecordNumbers.Config, DCO.RecordNumber, [this] {
        // Nothing to show: the form's values become the first record.
        Texte7.SetText(BoxText(0.0005));
        Texte6.SetText(BoxText(0.5));
        // The velocity box follows the distance box even when these texts were already shown.
        Texte6_Change();
        Commande1_Click();
    });

    // While a job runs the form shows the case as the job runs it, and completes none of its fields.
    const bool caseFree = !JobRunning();
    if (caseFree) {
        if (DCO.InitialMass == 0) DCO.InitialMass = 1000;
        if (DCO.ConstanteInclinationWrtNodesFlag + DCO.OptimiseInclinationWrtNodesFlag + DCO.ThrustSpinFlag +
                DCO.InclinationOnlyWrtNodesFlag + DCO.MediumGalileanConstantWrtNodesFlag > 0)
            DCO.AdvancedInclinationFlag = 1;
        for (int set = 1; set <= 2; ++set)
            if (DCO.ThrusterFrames[set] == 0)
                DCO.ThrusterFrames[set] = static_cast<std::int32_t>(rt::CLng(DCO.CurrentFrame));

        if (!(DCO.EpsilonRadius > 0)) DCO.EpsilonRadius = 0.05;
        if (DCO.InThrustFactor == 0) DCO.InThrustFactor = 1;
    }
    ShowNumberBoxes(ConfigBoxes(*this));
    Text8.SetText(DCO.Title.Text());
    Texte9.SetText(BoxText(DCO.ThrusterFrames[1]));
    Texte10.SetText(BoxText(DCO.ThrusterFrames[2]));
    Text9.SetText(SaveTimeText(DCO.SaveTime));

    QuietStep([&] { Coche4.SetValue(CheckValue(DCO.AdvancedInclinationFlag)); });
    QuietStep([&] { Coche8.SetValue(CheckValue(ValText(DCO.OutOfPlaneInertialText.Text()))); });
    Coche8.SetEnabled(DCO.ThrusterFrames[1] == ThrustFrame::InertialFixed || DCO.ThrusterFrames[2] == ThrustFrame::InertialFixed);

    if (DCO.ThrustEfficiency == 0) {
        if (caseFree) DCO.ThrustEfficiency = 1;
        Texte5.SetText("    1");
    }

    ShowFrames();
    double simultaneous = 0, successive = 0, adjust = 0, z[11] = {};
    PackOptionFlags(DCO.PackedOptions, 1, simultaneous, successive, adjust, z[0], z[1], z[2], z[3], z[4], z[5], z[6],
                    z[7], z[8], z[9], z[10]);
    Option4.SetValue(false);
    Option5.SetValue(false);
    if (simultaneous == 1) {
        Option4_Click();
    } else {
        Option5_Click();
    }
    // The box shows the stored digit, so that a save keeps it.
    QuietStep([&] { ChkAdjustBeta.SetValue(CheckValue(adjust)); });

    QuietStep([&] { Coche1.SetValue(CheckValue(DCO.OptimiseInclinationWrtNodesFlag)); });
    QuietStep([&] { Coche2.SetValue(CheckValue(DCO.ConstanteInclinationWrtNodesFlag)); });
    QuietStep([&] { Coche3.SetValue(CheckValue(DCO.ThrustSpinFlag)); });
    QuietStep([&] { Coche5.SetValue(CheckValue(DCO.InclinationOnlyWrtNodesFlag)); });
    QuietStep([&] { Coche6.SetValue(CheckValue(DCO.MediumGalileanConstantWrtNodesFlag)); });
    // What the handlers kept for a job's end is replaced by the record now shown.
    JobReadWrites.Drop();
}

void FrmConfigForm::StoreConfigFromForm() {
    // A step box that cannot be read stores 0.
    DCO.IntegrationRungeKuttaStep = 0;
    ReadNumberBoxes(ConfigBoxes(*this));
    if (!(DCO.EpsilonRadius > 0)) DCO.EpsilonRadius = 0.05;
    if (DCO.InThrustFactor == 0) DCO.InThrustFactor = 1;

    QuietStep([&] { DCO.ThrusterFrames[1] = static_cast<std::int32_t>(rt::CLng(BoxNumber(Texte9))); });
    QuietStep([&] { DCO.ThrusterFrames[2] = static_cast<std::int32_t>(rt::CLng(BoxNumber(Texte10))); });

    // No strategy is stored while "Expertise Inclinaison" is unticked.
    DCO.AdvancedInclinationFlag = Coche4.Value();
    const int advanced = DCO.AdvancedInclinationFlag;
    DCO.OptimiseInclinationWrtNodesFlag = Coche1.Value() * advanced;
    DCO.ConstanteInclinationWrtNodesFlag = Coche2.Value() * advanced;
    DCO.ThrustSpinFlag = Coche3.Value() * advanced;
    DCO.InclinationOnlyWrtNodesFlag = Coche5.Value() * advanced;
    DCO.MediumGalileanConstantWrtNodesFlag = Coche6.Value() * advanced;

    DCO.OutOfPlaneInertialText = rt::CStr(Coche8.Value());

    if (DCO.ThrustEfficiency == 0) {
        DCO.ThrustEfficiency = 1;
        Texte5.SetText("     1");
    }

    // A frame-3 alpha box shows the angle + 90.
    QuietStep([&] {
        if (DCO.ThrusterFrames[1] == ThrustFrame::Velocity) DCO.AlphaSet1 = BoxNumber(Text6) - 90;
    });
    QuietStep([&] {
        if (DCO.ThrusterFrames[2] == ThrustFrame::Velocity) DCO.AlphaSet2 = BoxNumber(Texte3) - 90;
    });

    double simultaneous = Option4.Value() ? 1 : 0, successive = Option5.Value() ? 1 : 0;
    double adjust = ChkAdjustBeta.Value(), z[11] = {};
    PackOptionFlags(DCO.PackedOptions, 0, simultaneous, successive, adjust, z[0], z[1], z[2], z[3], z[4], z[5], z[6],
                    z[7], z[8], z[9], z[10]);
    if (simultaneous == 1) {
        Option4_Click();
    } else {
        Option5_Click();
    }

    DCO.Title = Text8.Text();
}

void FrmConfigForm::Commande1_Click() {
    if (JobRunning()) return;  // the record and the case in memory are the running job's
    if (!ConfigBoxesValid(*this)) return;
    const std::string keptTime = Text9.Text();
    const SubRecordControls controls{KindConfig, DéfilementH1, Etiquette1, Texte1, Coche7, Text9};
    if (!SaveSubRecord(controls, DCO.RecordNumber, DCO.SaveTime, [this] { StoreConfigFromForm(); })) {
        Text8.SetText(rt::Trim(Text8.Text()) + "   " + kCannotSave);
        UserWarning("_" + Text8.Text() + keptTime);
    } else {
        Edits.Shown(*this);
    }
}

void FrmConfigForm::Texte1_LostFocus() { ReadTypedRecordNumber(Texte1, KindConfig); }

void FrmConfigForm::Text4_LostFocus() {
    double thrust = DCO.Pousseeunitaire;
    QuietStep([&] {
        try {
            thrust = LocaleStrictNumber(Text4.Text());
        } catch (const rt::RuntimeError& e) {
            // A point typed where the user's decimal mark is a comma.
            const long dot = rt::InStr(Text4.Text(), ".");
            if (e.Number() != rt::ErrTypeMismatch || dot == 0) throw;
            const std::string text = Text4.Text();
            Text4.SetText(rt::Left(text, dot - 1) + "," + rt::Mid(text, dot + 1));
            thrust = LocaleStrictNumber(Text4.Text());
        }
    });
    const double amplification = thrust == 0 ? 0 : 1 / thrust;
    JobReadWrites.Write([thrust, amplification] {  // a running job reads them
        DCO.Pousseeunitaire = thrust;
        DCO.AmplificationPointe = amplification;
    });
    Texte2.SetText(FormatPattern(amplification, " #,##0.0##### "));
}

void FrmConfigForm::Form_Activate() {
    // In a direct run the next form validates and hides while this activation still runs, which
    // makes this form the active one again: that activation must not validate the case again.
    if (Activating) return;
    const ActivationScope scope(Activating);
    // Coming back from another window keeps what the user typed or validated; a new showing, or
    // another case, shows the case's stored record again.
    const RecordShowing::CaseKey shownCase = {static_cast<double>(DDA.RecordNumber), CurrentSubRecordNumbers.Config};
    if (Showing.Reloads(*this, shownCase)) {
        ReadSubRecordMode = 1;
        DéfilementH1_Change();
        ReadSubRecordMode = 0;
        Texte1.SetText("n°" + rt::Str(static_cast<double>(DCO.RecordNumber)));
        Showing.Shown(shownCase);
        Edits.Shown(*this);
    }
    SaveRecordNumber = DCO.RecordNumber;
    if (DirectRunFlag == 1 || RunMode == RunModes::Automatic) {
        Command1_Click();
        Hide();
    }
}

void FrmConfigForm::Command1_Click() {
    if (JobRunning()) return;  // the case in memory is the running job's
    if (!ConfigBoxesValid(*this)) return;
    Edits.Validating(*this);
    if (!AskToSaveChangedData(Texte1, [this] { Commande1_Click(); })) return;
    StoreConfigFromForm();
    FrmEllipse().SetVisible(true);

    auto flag = [](const forms::CheckBox& box) { return rt::CStr(box.Value()); };
    auto chosen = [](const forms::OptionButton& o) { return std::string(o.Value() ? "True" : "False"); };
    const std::string settings =
        "  IntegrationRungeKuttaStep=" + rt::Trim(Text7.Text()) + "°, epsilonRadius=" + rt::Trim(Texte6.Text()) +
        "m " + ", EpsilonVelocity: " + rt::Trim(Texte7.Text()) + "m/s  inThrustFactor=" + rt::Trim(Text10.Text()) +
        "factor  SimultaneousThrustersFlag " + chosen(Option4) + " SuccesiveThrustersFlag " + chosen(Option5) +
        " AdvancedInclinationFlag " + flag(Coche4);
    RunSummaryText += NewLineStr + NbspSpaces(settings);
    if (Coche4.Value() == forms::vbChecked) {
        const std::string strategies =
            "  OptimiseInclinationWrtNodesFlag:" + flag(Coche1) + ",shiftData= " + rt::Trim(Texte11.Text()) +
            "°  ConstanteInclinationWrtNodesFlag " + flag(Coche2) + " ThrustSpinFlag " + flag(Coche3) +
            " InclinationOnlyWrtNodesFalg " + flag(Coche5) + " MediumGalileanConstantWrtNodesFlag " + flag(Coche6);
        RunSummaryText += NewLineStr + NbspSpaces(strategies);
    }
    if (DCO.IntegrationRungeKuttaStep == 0) DCO.IntegrationRungeKuttaStep = 2.01;
}

void FrmConfigForm::Command1_MouseMove(int, int, double, double) {
    if (ValidationPreloaded) return;
    ValidationPreloaded = true;
    forms::DoEvents();
    FrmEllipse().EnsureLoaded();
    Texte1_LostFocus();
}
