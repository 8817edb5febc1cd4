#include "LumavOrbital/mainwindow/FrmDessin.h"

#include "LumavOrbital/database/ManoeuvreRecord.h"
#include "LumavOrbital/engine/ProgramInit.h"
#include "LumavOrbital/mainwindow/FrmControl.h"
#include "LumavOrbital/nbody/MercuryRun.h"
#include "LumavOrbital/runstate/RunState.h"
#include "platform/runtime/Files.h"
#include "shared/Rotations.h"

FrmDessinForm& FrmDessin() { return forms::FormInstance<FrmDessinForm>(); }

namespace {

void LogBoxDesign(forms::TextBox& box) {
    box.SetMultiLine(true);
    box.SetScrollBars(3);
    box.SetVisible(false);
    box.SetFont({"Small Fonts", 6, false, false, false});
    box.SetForeColor(0x000000FFL);
    box.SetBackColor(0x0080C0FFL);
    box.SetToolTipText("LOG File");
}

void StatusBoxDesign(forms::TextBox& box) {
    box.SetVisible(false);
    box.SetFont({"Small Fonts", 6, false, false, false});
    box.SetToolTipText("Dynamic output of the programme");
}

}  // namespace

FrmDessinForm::FrmDessinForm() : Form("FrmDessin"), MainWindowCommandControls(this) {
    SetVisible(false);
    SetBorderStyle(1);
    Move(210, 660, 14415, 10815);
    SetBackColor(forms::vbBlack);
    SetFont({"MS Serif", 6.75, false, false, false});

    Commande12.SetCaption("Open Data");
    Commande12.Move(120, 120, 1455, 375);
    Commande12.SetFont({"Arial Black", 8.25, true, false, false});
    Commande12.SetDefault(true);
    Commande12.SetTabIndex(0);
    Commande12.SetToolTipText("Starting with the data base");
    CmdFinLumav.SetCaption("End");
    CmdFinLumav.Move(120, 1080, 1455, 375);
    CmdFinLumav.SetBackColor(forms::RGB(255, 0, 0));
    CmdFinLumav.SetFont({"Small Fonts", 6, true, false, false});
    CmdFinLumav.SetToolTipText("Exit the programme");
    Command9.SetCaption("Stop");
    Command9.Move(6000, 960, 615, 255);
    Command9.SetFont({"Arial", 8.25, false, false, false});
    Command9.SetVisible(false);
    Command9.SetEnabled(false);
    Command9.SetToolTipText(
        "Stop the computation phase, but keep windows and plots in live. A 3DD plot will be shown.");
    Commande13.SetCaption("Lancement LumavMercury");
    Commande13.Move(480, 5880, 1335, 492);
    Commande13.SetFont({"Small Fonts", 6, true, false, false});
    Commande13.SetVisible(false);
    Commande13.SetToolTipText("Ne pas utiliser");

    // Borderless, off the window's right edge: the test commands stay out of reach.
    Frame1.SetBorderStyle(0);
    Frame1.SetBackColor(forms::vbWindowBackground);
    Frame1.Move(15600, 4800, 1692, 1572);
    Frame1.SetVisible(false);

    LogBoxDesign(Warning);
    Warning.Move(3000, 1460, 4575, 5295);
    LogBoxDesign(Warning2);
    Warning2.Move(11760, 7680, 2535, 735);

    Commande7.SetCaption("Pause");
    Commande7.Move(1800, 120, 1335, 375);
    Commande7.SetFont({"Small Fonts", 6, false, false, false});
    Commande7.SetToolTipText("Click here to stop or continue  the programme");

    Texte1.SetMultiLine(true);
    Texte1.Move(15480, 6480, 3492, 852);
    Texte1.SetVisible(false);
    Texte1.SetFont({"Small Fonts", 6, false, false, false});
    Et1.SetCaption("");
    Et1.SetVisible(false);
    Et1.Move(15480, 7380, 1455, 255);  // under the link box it reports on

    // The status lines, in the free band right of the dashboard, above and below Text4.
    StatusBoxDesign(Texte5);
    Texte5.SetToolTipText("");
    Texte5.Move(7080, 120, 3015, 288);
    StatusBoxDesign(Text1);
    Text1.Move(7080, 480, 1455, 288);
    StatusBoxDesign(Text2);
    Text2.Move(8640, 480, 1455, 288);
    StatusBoxDesign(Text3);
    Text3.Move(7080, 1200, 3015, 288);
    StatusBoxDesign(Text4);
    Text4.SetText("   1 9 9 1 ... 1 9 9 5 ... 2 0 0 0 ... 2006 ...");
    Text4.Move(7800, 840, 2295, 288);

    Commande6.SetCaption("*RESET*");
    Commande6.Move(16920, 1200, 1335, 372);
    Commande6.SetFont({"Small Fonts", 6, true, true, false});
    Commande6.SetVisible(false);
    Command1.SetCaption("Some Tests");
    Command1.SetContainer(&Frame1);
    Command1.Move(240, 960, 1335, 372);
    Command1.SetBackColor(0x008080FFL);
    Command1.SetFont({"Arial", 6, false, false, false});

    Commande14.SetCaption("Run");
    Commande14.Move(120, 600, 1455, 375);
    Commande14.SetFont({"Arial Black", 8.25, true, false, false});
    Commande14.SetEnabled(false);
    Commande14.SetToolTipText("Main command to run the  Programme");
    Commande15.SetCaption("Run Advanced");
    // Beside Run, in the place of the 3DD button, which is never shown.
    Commande15.Move(1800, 600, 1335, 375);
    Commande15.SetFont(Font());
    Commande15.SetEnabled(false);
    Commande15.SetToolTipText("Main command to run the  Programme");

    Commande10.SetCaption("Sun System");
    Commande10.Move(4680, 120, 1335, 375);
    Commande10.SetFont({"Small Fonts", 6, false, false, false});
    Commande3.SetCaption("Visual. Log");
    Commande3.Move(120, 1920, 1455, 375);
    Commande3.SetVisible(false);
    Coche1.SetCaption("Printer Off rapide");
    Coche1.Move(6120, 180, 1815, 255);
    Coche1.SetFont({"Small Fonts", 6, false, false, false});
    StatusBoxDesign(Text5);
    TxtVer.SetMultiLine(true);
    TxtVer.SetScrollBars(2);
    TxtVer.Move(7800, 1200, 3900, 2895);
    TxtVer.SetVisible(false);
    TxtVer.SetFont({"Small Fonts", 6, false, false, false});
    Cadre9.Move(11760, 4800, 2535, 1215);
    Cadre9.SetVisible(false);
    Option2.SetContainer(&Cadre9);
    Option3.SetContainer(&Cadre9);
    Coche4.SetContainer(&Cadre9);
    Option2.SetCaption("Poussee ON");
    Option2.Move(120, 240, 2295, 255);
    Option3.SetCaption("Poussee OFF");
    Option3.Move(120, 540, 2295, 255);
    Coche4.SetCaption("poussée variable%soleil");
    Coche4.Move(120, 840, 2295, 255);

    Commande7.Click = [this] { Commande7_Click(); };
    Command9.Click = [this] { Command9_Click(); };
    Commande13.Click = [this] { Commande13_Click(); };
    Texte1.Change = [this] { Texte1_Change(); };
    Commande6.Click = [this] { Commande6_Click(); };
    Command1.Click = [this] { Command1_Click(); };
    Activate = [this] { Form_Activate(); };
    SetUpMainWindowCommands();
}

// The program's start-up work happens once, at the first activation: the settings file is read (or
// written on the first run) while RunMode is still interactive.
void FrmDessinForm::Form_Activate() {
    if (firstActivationDone) return;
    firstActivationDone = true;
    RunMode = 0;
    InitProgram("init");
}

void FrmDessinForm::Commande7_Click() {
    // Both clicks ask the running phase (or a waiting pause) to act on code 1; the second click
    // continues the second propagation run when neither the Sun System run nor the main run is
    // the one under way.
    if (Commande7.Tag().empty()) {
        Commande7.SetCaption("CONTINUE");
        Commande7.SetTag("pausée");
        Arretrunge = 1;
        return;
    }
    Commande7.SetCaption("Pause Runge");
    Commande7.SetTag("");
    SetMousePointer(0);
    const std::string sunSystem = Commande10.Caption();
    const std::string run = Commande14.Caption();
    if (sunSystem == "Sun System" || sunSystem == "Système solaire Run" || run == "Go Lumav" || run == "Run")
        Arretrunge = 1;
    else
        MercuryContinue(SunGM);
}

void FrmDessinForm::Command9_Click() {
    Arretrunge = 2;
    DPU.EndTimeLimit = TTEMPS;
    DPU.CriterionName = "TIME_END";
}

void FrmDessinForm::Commande13_Click() {
    Commande13.SetCaption("Lancement LumavMercury Run");
    SetHeight(3100);
    Commande13.SetVisible(false);
    Commande10.SetVisible(false);
    Commande7.SetVisible(true);
    if (Coche1.Value() == forms::vbChecked) Coche1.SetVisible(false);
    FrmControl().Show();
    MercuryRun();
    // The run ends on Stop: its files are closed as after Run.
    for (int number : {4, 3, 1}) rt::Close(number);
}

void FrmDessinForm::Texte1_Change() { Texte1.SetVisible(true); }

void FrmDessinForm::Commande6_Click() {
    EulerCacheReady = 0;
    EulerICacheReady = 0;
}

void FrmDessinForm::Command1_Click() {
    Command1.SetCaption("Some Tests");
    EulerCacheReady = 0;
    EulerICacheReady = 0;
}
