// The main window's hidden and test commands: controls and menu entries designed hidden or disabled
// that nothing shows, kept with their handlers. Some matter through their design values alone:
// "Printer Off rapide" keeps the printing of the drawings off, and the thrust switches of the second
// propagation run are read by that run.
#include "LumavOrbital/mainwindow/MainWindowCommands.h"

#include <cmath>

#include "LumavOrbital/core/DrawWrappers.h"
#include "LumavOrbital/core/OrbitElements.h"
#include "LumavOrbital/core/ResultFileFailures.h"
#include "LumavOrbital/database/CaseRecords.h"
#include "LumavOrbital/database/DataDirectory.h"
#include "LumavOrbital/database/OrbitRecord.h"
#include "LumavOrbital/dynamics/ThrustArcs.h"
#include "LumavOrbital/engine/ProgramInit.h"
#include "LumavOrbital/engine/PropagationPhase.h"
#include "LumavOrbital/nbody/MercuryRun.h"
#include "LumavOrbital/output/ResultRows.h"
#include "LumavOrbital/mainwindow/FrmDessin.h"
#include "LumavOrbital/postrun/ViewerLaunch.h"
#include "LumavOrbital/postrun/forms/FrmGraphesLegacy.h"
#include "LumavOrbital/runstate/DrawingModes.h"
#include "LumavOrbital/runstate/JobGuard.h"
#include "LumavOrbital/runstate/ProgramGlobals.h"
#include "LumavOrbital/runstate/ProgramSettings.h"
#include "LumavOrbital/runstate/RunPanel.h"
#include "LumavOrbital/runstate/RunState.h"
#include "platform/forms/Printer.h"
#include "platform/forms/System.h"
#include "platform/runtime/Files.h"
#include "shared/Alerts.h"
#include "shared/FrmDialog.h"
#include "shared/ResumeNext.h"
#include "shared/Rotations.h"
#include "shared/TextRoutines.h"

namespace {

constexpr int kHourglass = 11;

void Hidden(forms::Control& c) { c.SetVisible(false); }

}  // namespace

MainWindowCommandControls::MainWindowCommandControls(forms::Form* w)
    : Label2(w, "Label2"),
      Text6(w, "Text6"),
      Label1(w, "Label1"),
      Text7(w, "Text7"),
      Check1(w, "Check1"),
      Check2(w, "Check2"),
      CmdConfig(w, "CmdConfig"),
      Cmd3DD(w, "Cmd3DD"),
      Command8(w, "Command8"),
      img(w, "img"),
      mnuFile(w, "mnuFile"),
      mnuSaveImg(w, "mnuSaveImg", &mnuFile),
      mnuGEO(w, "mnuGEO", &mnuFile),
      mnuTransGEOSpirJN(w, "mnuTransGEOSpirJN", &mnuGEO),
      mnuSeparator1(w, "mnuSeparator1", &mnuFile),
      mnucmd_TL(w, "mnucmd_TL", &mnuFile),
      mnuTransMoonperi(w, "mnuTransMoonperi", &mnucmd_TL),
      mnuperi(w, "mnuperi", &mnuTransMoonperi),
      mnuSPI(w, "mnuSPI", &mnuTransMoonperi),
      mnubrake(w, "mnubrake", &mnucmd_TL),
      mnuTransMoonCont(w, "mnuTransMoonCont", &mnucmd_TL),
      mnuMoon(w, "mnuMoon", &mnuFile),
      mnuSeparator2(w, "mnuSeparator2", &mnuFile),
      mnuRunMenu(w, "mnuRunMenu"),
      mnuSet_Data(w, "mnuSet_Data", &mnuRunMenu),
      mnuRun(w, "mnuRun", &mnuRunMenu),
      mnuOptions(w, "mnuOptions"),
      mnucreeFichClair(w, "mnucreeFichClair", &mnuOptions),
      mnugraph3d(w, "mnugraph3d", &mnuOptions),
      mnuHelp(w, "mnuHelp"),
      mnuAPROPOS(w, "mnuAPROPOS", &mnuHelp),
      mnuaidetout(w, "mnuaidetout", &mnuHelp) {}

void MainWindowCommandControls::SetUpMainWindowCommands() {
    auto& w = static_cast<FrmDessinForm&>(*this);

    // The export's boxes, at the foot of the dashboard's column.
    Label2.SetCaption("GM of the focus (m3/s2)");
    Label2.Move(120, 9360, 2415, 255);
    Text6.SetText("398600500000000.");
    Text6.SetToolTipText("Gravitational constant of the focus (m3/s2)");
    Text6.Move(2640, 9345, 1935, 285);
    Label1.SetCaption("Radius of the focus surface (m)");
    Label1.Move(120, 9720, 2415, 255);
    Text7.SetText("6378137");
    Text7.SetToolTipText("Radius of the focus surface (m)");
    Text7.Move(2640, 9705, 1935, 285);
    for (forms::Control* c : {static_cast<forms::Control*>(&Label2), static_cast<forms::Control*>(&Text6),
                              static_cast<forms::Control*>(&Label1), static_cast<forms::Control*>(&Text7)})
        Hidden(*c);

    // The test frame's boxes: shown by a double click on the frame, which is never shown itself.
    for (forms::CheckBox* c : {&Check1, &Check2, &w.Coche1}) {
        c->SetContainer(&w.Frame1);
        c->SetFont({"Small Fonts", 6, false, false, false});
        Hidden(*c);
    }
    Check1.SetCaption("ppt");
    Check1.SetToolTipText("Cocher la case pour l'Arret des impression");
    Check1.Move(120, 0, 1500, 204);
    w.Coche1.Move(120, 240, 1500, 204);
    w.Coche1.SetValue(forms::vbChecked);
    w.Coche1.SetToolTipText("Cocher la case pour l'Arret des impression");
    Check2.SetCaption("virgule en point");
    Check2.SetToolTipText("Cas normal Non coché: les points décimaux sont convertis en virgules");
    Check2.Move(120, 480, 1500, 252);

    CmdConfig.SetCaption("Config. Data");
    CmdConfig.Move(15480, 3600, 1215, 375);
    CmdConfig.SetFont({"MS Sans Serif", 8.25, true, false, false});
    Hidden(CmdConfig);
    Cmd3DD.SetCaption("3DD");
    Cmd3DD.SetToolTipText("Show in 3D Dynamic the trajectory previously computed");
    Cmd3DD.Move(1800, 600, 1335, 375);
    Hidden(Cmd3DD);
    Command8.SetCaption("Plot 3DD");
    Command8.SetToolTipText("Plot in 3D Dynamic ");
    Command8.Move(6720, 960, 855, 255);
    Command8.SetFont({"Small Fonts", 6, false, false, false});
    Command8.SetEnabled(false);
    Hidden(Command8);
    img.SetBorderStyle(0);
    img.SetBackColor(forms::vbWindowBackground);
    img.Move(15720, 2280, 852, 1092);
    Hidden(img);

    mnuFile.SetCaption("&File");
    mnuSaveImg.SetCaption("&SaveImage");
    mnuSaveImg.SetEnabled(false);
    mnuGEO.SetCaption("C&ontrôle Orbite GEO");
    mnuTransGEOSpirJN.SetCaption("Spirale (Jour/Nuit)");
    mnuSeparator1.SetCaption("-");
    mnucmd_TL.SetCaption("Transfert Terre _ Lune");
    mnuTransMoonperi.SetCaption("LTO");
    mnuperi.SetCaption("Forte poussée");
    mnuSPI.SetCaption("Montée spirale");
    mnubrake.SetCaption("Freinage ");
    mnuTransMoonCont.SetCaption("Circularisation");
    mnuMoon.SetCaption("Alunissage");
    mnuSeparator2.SetCaption("-");
    for (forms::Menu* m : {&mnuSaveImg, &mnuGEO, &mnuSeparator1, &mnucmd_TL, &mnuMoon, &mnuSeparator2}) Hidden(*m);
    mnuOptions.SetCaption("&Options ");
    mnucreeFichClair.SetCaption("&Results in Text file ");
    mnugraph3d.SetCaption("&Add-on 3 D from Excel");
    mnugraph3d.SetEnabled(false);
    mnuHelp.SetCaption("&Help");
    mnuAPROPOS.SetCaption("&A propos de Lumav");
    mnuaidetout.SetCaption("&Help summary");

    w.Frame1.DblClick = [this] {
        Check1.SetVisible(true);
        Check2.SetVisible(true);
        static_cast<FrmDessinForm&>(*this).Coche1.SetVisible(true);
    };
    w.Coche1.Click = [&w] { PrinterOffOption = w.Coche1.Value(); };
    // The run mode, the work folders and the reset are a running job's: they wait for its end.
    Check1.Click = [this] {
        if (!JobRunning()) RunMode = Check1.Value();
    };
    Check2.Click = [this] {
        const bool commas = Check2.Value() == forms::vbChecked;
        PointSeparator = commas ? "," : ".";
        CommaSeparator = commas ? "." : ",";
    };
    CmdConfig.Click = [] {
        if (!JobRunning()) ChooseWorkDirectory();
    };
    w.Commande6.Click = [] {
        if (!JobRunning()) ResetMainWindowAndRun();
    };
    // The test scene sets the focus radius and the pointing amplification of the case in memory.
    w.Command1.Click = [] {
        if (!JobRunning()) DrawTestScene();
    };
    Cmd3DD.Click = [] { ShowPlotIn3DD(); };
    Command8.Click = [] { ShowPlotIn3DD(); };
    // The scenario codes of these entries are read by no run.
    mnuTransMoonperi.Click = [] { DMA.ScenarioCode = 1; };
    mnuTransMoonCont.Click = [] { DMA.ScenarioCode = 13; };
    mnuSaveImg.Click = [] { SaveImagePicture(); };
    mnuMoon.Click = [] { DMA.ScenarioCode = 4; };
    mnugraph3d.Click = [] { frmGraphesLegacy().Show(); };
    mnucreeFichClair.Click = [] { mnucreeFichClair_Click(); };
    mnuAPROPOS.Click = [] { ShowAbout(); };
    mnuaidetout.Click = [] { ShowHelpSummary(); };
}

void RebuildWorkPaths(const std::string& folder) {
    XlsDocDirectory = folder + "/xls_doc";
    DataDirectory = folder + "/data";
    TmpDirectory = folder + "/tmp";
    LunTmpPath = DataDirectory + "/LumavLun.tmp";
    ResultsDocPath = XlsDocDirectory + "/Results.doc";
    ResTmpPath = XlsDocDirectory + "/Res_Tmp.xls";
    ResTmpApogeePath = XlsDocDirectory + "/Res_TmpApogee.xls";
    PointFilePath = DataDirectory + "/LumavCarT.dat";
    CartFilePath = XlsDocDirectory + "/LumavCar.xls";
    CartTxvPath = XlsDocDirectory + "/LumavCar.txv";
    CartTmpPath = XlsDocDirectory + "/LumavCar.tmp";
    PolarFilePath = XlsDocDirectory + "/LumavPol.xls";
    EccFilePath = XlsDocDirectory + "/LumavEcc.xls";
}

void ChooseWorkDirectory() {
    FrmDessinForm& w = FrmDessin();
    w.CmdConfig.SetCaption("Config.Data");
    FrmDialogForm& chooser = frmDialog();
    chooser.InitDir.SetText("");
    chooser.Filename.SetText("");
    chooser.Filter.SetText("*.*");
    chooser.Action.SetValue(forms::vbChecked);
    chooser.Show(forms::vbModal);
    std::string folder, name;
    SplitFilePath(chooser.InitDir.Text(), folder, name);
    w.Texte1.SetVisible(true);
    w.Texte1.SetText(folder);
    // The paths follow the process's current folder, as the start-up built them; the root gives "".
    std::string current = rt::CurDir();
    while (!current.empty() && current.back() == '/') current.pop_back();
    RebuildWorkPaths(current);
    InitProgram("Select");
}

void ResetMainWindowAndRun() {
    FrmDessinForm& w = FrmDessin();
    w.Commande6.SetCaption("Reset");
    forms::Screen.SetMousePointer(kHourglass);
    w.Cls();
    w.img.Cls();
    // The result files an earlier run left open are closed each on its own, so that a failed flush is said.
    CloseResultFiles("ResetMainWindowAndRun");
    rt::CloseAll();
    // The data forms that are loaded; naming one that is not would load it first.
    for (const char* name : {"FrmListeMa", "FrmPulses", "FrmEllipse", "frmConfig", "FrmManoeuvres"})
        for (forms::Form* f : forms::LoadedForms())
            if (f->Name() == name) forms::Unload(*f);
    // From here a failing step is passed over.
    QuietStep([] {
        if (PrinterOffOption == 0) forms::Printer.EndDoc();
    });
    QuietStep([&] { w.txtRES.SetVisible(false); });
    QuietStep([&] { w.Text1.SetText(" CALCUL DE MANOEUVRES"); });
    QuietStep([&] { w.Text2.SetText("       ORBITALES"); });
    QuietStep([&] { w.Text3.SetText("         Lumav"); });
    QuietStep([&] { w.Text4.SetText("        2 0 0 3 "); });
    QuietStep([&] { w.Text5.SetText("LumavOrbital"); });
    QuietStep([] {
        KeepMinimumReset = 2.0;
        EulerCacheReady = 0;
        EulerICacheReady = 0;
    });
    QuietStep([] { InitThrustVector("init"); });
    QuietStep([] {
        DrawVariant pen2D(0), pen(0);
        CheckDraw(Draw().Penup(pen2D, pen), "Penup");
    });
    forms::Screen.SetMousePointer(0);
}

std::string SavedImagePath() { return XlsDocDirectory + "/img.bmp"; }

// The picture of the hidden picture box, the one RunMercuryToImage draws, into the results folder.
// (It once poked a demonstration table into a spreadsheet program and ended the program.)
void SaveImagePicture() {
    try {
        FrmDessin().img.SavePicture(SavedImagePath());
    } catch (const std::exception&) {
        UserWarning("_mnuSaveImg_Click fail: " + SavedImagePath());
    }
}

void RestoreMainWidth(int, int, double, double) { FrmDessin().SetWidth(14505); }

void SetScenarioCode1() { DMA.ScenarioCode = 1; }

void NoAction() {}

void NoMouseAction(int, int, double, double) {}

void RunMercuryToImage() {
    FrmDessinForm& w = FrmDessin();
    w.Cls();
    CloseResultFiles("RunMercuryToImage");
    rt::CloseAll();
    double time = TTEMPS, code = -1;
    std::string label = "DEL.Planetefoyer";
    Results(OrbitElements, time, code, label);
    w.img.SetAutoRedraw(true);
    // The run goes on until the user stops it: Stop is there to do so.
    w.ShowStop(true);
    WithdrawPendingPause();
    MercuryRun();
    w.ShowStop(false);
    w.img.SetAutoRedraw(false);
    w.Print("attention aux options");
}
