// The control panel's reactions: they store a few shared values, keep the plot columns in the
// settings store and ask the drawing library to redraw, clear or arrange the 2D plots. The run reads
// everything else straight from the controls.
#include <initializer_list>

#include "LumavOrbital/core/DrawWrappers.h"
#include "LumavOrbital/core/ResultFileFailures.h"
#include "LumavOrbital/database/ManoeuvreRecord.h"
#include "LumavOrbital/database/OrbitRecord.h"
#include "LumavOrbital/mainwindow/FrmControl.h"
#include "LumavOrbital/mainwindow/ParameterGraphs.h"
#include "LumavOrbital/runstate/AdvancedData.h"
#include "LumavOrbital/runstate/OrbitSettings.h"
#include "LumavOrbital/runstate/ProgramGlobals.h"
#include "LumavOrbital/runstate/RunDrawing.h"
#include "LumavOrbital/runstate/RunState.h"
#include "LumavOrbital/settings/SettingsDirs.h"
#include "platform/forms/System.h"
#include "platform/runtime/Files.h"
#include "platform/settings/Settings.h"
#include "shared/LocaleNumbers.h"
#include "shared/NumberFormat.h"
#include "shared/ResumeNext.h"
#include "shared/SettingsSaves.h"
#include "shared/TextRoutines.h"

namespace {

// Only vbChecked counts as ticked; any other value of the box reads as unticked.
constexpr int kNoDropPointer = 12;

bool Ticked(const forms::CheckBox& box) { return box.Value() == forms::vbChecked; }

}  // namespace

void FrmControlForm::WireHandlers() {
    // Activation and focus both rebuild the panel from the run records, so changes made in other
    // forms show when the panel comes back.
    Load = [this] { Form_Load(); };
    Activate = [this] { RefreshControlPanel(); };
    // Any resize goes through SetPanelWidth, which shows the plot controls only at kPlotWidth or
    // wider.
    Resize = [this] { SetPanelWidth(Width()); };
    GotFocus = [this] { RefreshControlPanel(); };
    CmdFinLumav.Click = [this] { CmdFinLumav_Click(); };
    Text5.Click = [this] { Text5_Click(); };
    Text5.DblClick = [this] { Text5_DblClick(); };
    Picture1.MouseMove = [this](int, int, double, double) { Picture1.SetVisible(false); };
    Check15.Click = [this] { Check15_Click(); };
    Check6.Click = [this] { Check6_Click(); };
    Check5.Click = [this] { Check5_Click(); };
    Check19.Click = [this] { Check19_Click(); };
    Check9.Click = [this] { Check9_Click(); };
    Check4.Click = [this] { Check4_Click(); };
    Check16.Click = [this] { Check16_Click(); };
    Check10.Click = [this] { Check10_Click(); };
    Check26.Click = [this] { Check26_Click(); };
    Check13.Click = [this](int i) { Check13_Click(i); };
    Check14.Click = [this](int i) { Check14_Click(i); };
    Text1.GotFocus = [this](int i) { Text1_GotFocus(i); };
    Text1.LostFocus = [this](int i) { Text1_LostFocus(i); };
    Text1.MouseMove = [this](int i, int, int, double, double) { Text1_MouseMove(i); };
    Text1.Change = [this](int i) { Text1_Change(i); };
    List1.LostFocus = [this] { List1_LostFocus(); };
    Text4.Change = [this] { Text4_Change(); };
    Textevisu.Change = [this](int i) { Textevisu_Change(i); };
    // The run reads these two through their tags, kept equal to their texts.
    Text2.Change = [this] { Text2.SetTag(Text2.Text()); };
    Text3.Change = [this] { Text3.SetTag(Text3.Text()); };
}

void FrmControlForm::SetPanelWidth(double width) {
    SetWidth(width);
    const bool plots = width >= kPlotWidth;
    // The master boxes Check13(0) and Check14(0) are not in these lists, so they stay reachable in
    // a narrow panel.
    for (int i = 1; i <= 15; ++i) Check13(i).SetVisible(plots);
    for (int k = 0; k < 8; ++k) Text1(k).SetVisible(plots);
    for (forms::Control* c : std::initializer_list<forms::Control*>{&Check14(1), &Check26, &Label2, &Text4})
        c->SetVisible(plots);
}

void FrmControlForm::Form_Load() {
    std::string values[8];
    for (int k = 0; k < 8; ++k) {
        values[k] = ColumnBoxDefaults[k];
        // Each key starts at its default, and a failed read inside QuietStep leaves that default
        // in place.
        QuietStep([&] { values[k] = GetSetting(SettingsAppName(), SettingsDirsSection, ColumnBoxKeys[k], ColumnBoxDefaults[k]); });
    }
    // Filling the boxes writes nothing back.
    Text1(0).SetTag("Busy");
    for (int k = 0; k < 8; ++k) Text1(k).SetText(values[k]);
    Text1(0).SetTag("");
    if (RunMode == RunModes::Automatic) SetWindowState(forms::vbMinimized);
    RefreshControlPanel();
}

void FrmControlForm::RefreshControlPanel() {
    // Each step has its own QuietStep, so a failure in one does not keep the later ones from
    // running.
    QuietStep([&] { Frame1.SetVisible(Ticked(Check4)); });
    QuietStep([&] {
        Text2.SetTag(Text2.Text());
        Text3.SetTag(Text3.Text());
    });
    // Check6 shows only when the perturbation switch text, passed through TrimUcase, equals
    // AVECPERTURB.
    QuietStep([&] { Check6.SetVisible(TrimUcase(DPU.PerturbSwitch.Text()) == "AVECPERTURB"); });
    QuietStep([&] {
        const std::string focus = TrimUcase(DEL.Planetefoyer.Text());
        const bool earth = focus == "TERRE" || focus == "EARTH";
        Check1.SetVisible(earth);
        Check15.SetVisible(earth);
        // Check3 is hidden whatever the focus planet.
        Check3.SetVisible(false);
    });
    QuietStep([&] {
        // The refresh can tick Check15 but never unticks it; only the user or Text5_DblClick clear
        // it.
        if (DPU.J2Flag == 1) Check15.SetValue(forms::vbChecked);
    });
}

void FrmControlForm::CmdFinLumav_Click() {
    CmdFinLumav.SetCaption("Quitter Lumav");
    SetMousePointer(kNoDropPointer);
    // The named result files are closed before rt::CloseAll, then the drawings are ended, and
    // forms::End comes last.
    CloseResultFiles("FrmControl CmdFinLumav");
    rt::CloseAll();
    EndAllDrawings();
    forms::End();
}

void FrmControlForm::Text5_Click() { Text5.SetVisible(false); }

void FrmControlForm::Text5_DblClick() {
    Check15.SetValue(forms::vbUnchecked);
    Text5.SetVisible(false);
}

void FrmControlForm::Check15_Click() { Text5.SetVisible(false); }

void FrmControlForm::Check6_Click() {
    const bool ticked = Ticked(Check6);
    Check6.SetCaption(ticked ? "Influence ray" : "Show the Influence ray");
    Text2.SetVisible(ticked);
    Text3.SetVisible(ticked);
}

void FrmControlForm::Check19_Click() {
    Label3.SetCaption(Ticked(Check19) ? "Results modulo              s" : "Results modulo             kg");
}

// A box value of 1 gives a factor of 0, and a value of 0 gives 1.
void FrmControlForm::Check9_Click() { ThrustOnFactor = 1.0 - Check9.Value(); }

void FrmControlForm::Check4_Click() { Frame1.SetVisible(Ticked(Check4)); }

// Element 110 of the advanced-run data holds the slow-mode value 0.5 while the box is off; any other
// value belongs to a final run of Run Advanced and is left alone.
void FrmControlForm::Check5_Click() {
    if (Ticked(Check5)) {
        if (DIVdataGLOB[100] == 0.5) DIVdataGLOB[100] = 0;
        // Ticking always allows the 3D plot again and hides Picture1.
        NoPlot3d = false;
        Picture1.SetVisible(false);
        Picture1.ZOrder(0);
    } else {
        Picture1.SetVisible(true);
        Picture1.ZOrder(0);
        if (DIVdataGLOB[100] == 0) DIVdataGLOB[100] = 0.5;
        // Unticking raises Picture1 to the front and suppresses the 3D plot only when
        // DIVdataGLOB[98] equals 20.
        if (DIVdataGLOB[98] == 20) NoPlot3d = true;
    }
}

void FrmControlForm::Check10_Click() {
    // The label is drawn at most once: the flag is set after the attempt, whether or not the
    // drawing steps succeeded.
    if (ComparisonLabelDrawn == 1) return;
    // The label belongs to the Earth-Moon window: until a run has set it up it has no frame, and
    // its set-up would clear the label anyway.
    if (ImageWindowReady(1) == 0) return;
    QuietStep([] {
        // Font and text apply to the image window chosen first, so the three calls must stay in
        // this order.
        DrawVariant window(1);
        CheckDraw(Draw().ChangeImageWindowTo(window), "ChangeImageWindowTo");
        double size = 4;
        std::string face = "A";
        CheckDraw(Draw().Police(size, face), "Police");
        std::string text = "(Earth Moon Vorlane-Lumav)/Zoom";
        CheckDraw(Draw().Text3d(text), "Text3d");
    });
    ComparisonLabelDrawn = 1;
}

void FrmControlForm::Check13_Click(int index) {
    // The panel width is taken once, at the first click while SavedPanelWidth is still 0; it is
    // the narrow width that unticking the master box restores.
    if (SavedPanelWidth == 0) SavedPanelWidth = Width();
    // Check13(0) is the master box: while it is off, no plot is drawn or arranged.
    if (!Ticked(Check13(0))) {
        SetPanelWidth(SavedPanelWidth);
        return;
    }
    SetPanelWidth(kPlotWidth);
    QuietStep([] { PlotParameterGraphs(); });
    // The box at index i draws plot i - 1; unticking box 3, for example, clears plot 2.
    if (index >= 1 && !Ticked(Check13(index))) QuietStep([&] { ClearParameterPlot(index - 1); });
    int ticked = 0;
    QuietStep([&] {
        for (int i = 1; i <= 15; ++i)
            if (Ticked(Check13(i))) ++ticked;
    });
    QuietStep([&] {
        // More than one ticked box asks the library for arrangement 3, otherwise 2; for example,
        // two ticked boxes give 3.
        double sorted = ticked > 1 ? 3 : 2, tiles = 1;
        CheckDraw(Draw().ImageWindowsTileCascade(sorted, tiles), "ImageWindowsTileCascade");
    });
}

void FrmControlForm::Check14_Click(int) {
    if (Ticked(Check14(0))) {
        // The master box is off while the 15 boxes change and is ticked again last, so a
        // Check13_Click raised by these changes returns early for each box and the plots are drawn
        // once at the end.
        Check13(0).SetValue(forms::vbUnchecked);
        for (int i = 15; i >= 1; --i) Check13(i).SetValue(forms::vbChecked);
        Check13(0).SetValue(forms::vbChecked);
        SetPanelWidth(SavedPanelWidth);
    } else if (Ticked(Check13(0))) {
        // Ticking the master box off and on again redraws the plots with the boxes as they stand.
        Check13(0).SetValue(forms::vbUnchecked);
        Check13(0).SetValue(forms::vbChecked);
    }
    if (Ticked(Check14(1))) {
        // Check14(1) ticks the master box, unticks all 15 boxes and then resets both Check14
        // boxes, so the next click starts again.
        Check13(0).SetValue(forms::vbChecked);
        for (int i = 15; i >= 1; --i) Check13(i).SetValue(forms::vbUnchecked);
        Check14(0).SetValue(forms::vbUnchecked);
        Check14(1).SetValue(forms::vbUnchecked);
    }
}

void FrmControlForm::Check26_Click() { QuietStep([] { ResetParameterPlots(); }); }

void FrmControlForm::Text1_GotFocus(int) {
    // The Busy tags mark the lists as in use while a column box has the focus; losing the focus
    // clears them.
    List1.SetTag("Busy");
    List2.SetTag("Busy");
    List1.SetVisible(true);
    List2.SetVisible(true);
    SetPanelWidth(kListWidth);
}

void FrmControlForm::Text1_LostFocus(int) {
    List1.SetVisible(false);
    List2.SetVisible(false);
    List1.SetTag("");
    List2.SetTag("");
    SetPanelWidth(kPlotWidth);
}

// The tip is rebuilt on every move from the box's current text and index.
void FrmControlForm::Text1_MouseMove(int index) { Text1(index).SetToolTipText(ColumnBoxToolTip(Text1(index).Text(), index)); }

void FrmControlForm::Text1_Change(int) {
    // Form_Load sets this tag while it fills the boxes; otherwise a change to any one box saves
    // all eight.
    if (Text1(0).Tag() == "Busy") return;
    SaveColumnBoxes();
}

void FrmControlForm::SaveColumnBoxes() {
    for (int k = 0; k < 8; ++k)
        QuietStep([&] { SaveSettingOrSay(SettingsAppName(), SettingsDirsSection, ColumnBoxKeys[k], Text1(k).Text()); });
}

void FrmControlForm::List1_LostFocus() {
    List1.SetVisible(false);
    List1.SetTag("");
}

void FrmControlForm::Text4_Change() {
    PlotSize2D = ValText(Text4.Text());
    // A text read as 0 falls back to a plot size of 110.
    if (PlotSize2D == 0) PlotSize2D = 110;
}

void FrmControlForm::Check16_Click() {
    Cadre1.SetVisible(true);
    // Each write applies all three boxes: the radii are taken first, or the boxes not yet written
    // would overwrite the record's radii with their old texts.
    const double radii[3] = {DEL.VisuRadii[0], DEL.VisuRadii[1], DEL.VisuRadii[2]};
    for (int k = 0; k <= 2; ++k) Textevisu(k).SetText(GeneralNumber(radii[k]));
}

// The radii of the 3D view: the orbit record's, the main view's copy, and the library's current window.
void FrmControlForm::Textevisu_Change(int) {
    // Whichever box changed, all three are read again, so the records always get the three texts
    // as they stand.
    const double reference = ValText(Textevisu(0).Text());
    const double largest = ValText(Textevisu(1).Text());
    const double lowest = ValText(Textevisu(2).Text());
    DEL.VisuRadii[0] = reference;
    DEL.VisuRadii[1] = largest;
    DEL.VisuRadii[2] = lowest;
    WindowViewRecord& view = WindowViewSettings[0];
    view.EtendueRadiale = largest;
    view.RayonMini = lowest;
    view.RayonReference = reference;
    QuietStep([&] {
        // Of the three radii, only the lowest is passed to the library here; the other two are
        // only stored in the records.
        CheckDraw(Draw().InitFirstBriFeatures(view.AmplificationAxeZ, view.AmplificationPointe, view.BonaxeCubique,
                                              view.RayonMini, view.LargeurEch0Mm, view.HauteurEch0Mm,
                                              view.TailleEcranCoefficient),
                  "InitFirstBriFeatures");
    });
}
