#include "LumavOrbital/mainwindow/FrmControl.h"

#include "LumavOrbital/runstate/AdvancedData.h"
#include "LumavOrbital/runstate/ProgramGlobals.h"

#include <initializer_list>

FrmControlForm& FrmControl() { return forms::FormInstance<FrmControlForm>(); }

FrmControlForm::FrmControlForm() : Form("FrmControl") {
    SetCaption("Lumav Interactive                     Brisol");
    SetVisible(false);
    Move(120, 6315, 3015, 6705);

    // The left strip of the panel: the top-level boxes, then the frame of the run options.
    Check12.SetCaption("NoAxe");
    Check12.SetToolTipText("Check here first before any plot, to not display the axis");
    Check12.Move(120, 120, 1215, 255);
    // The fast-mode marker sits at the end of the top row.
    Picture1.SetVisible(false);
    Picture1.SetBackColor(forms::vbGreen);
    Picture1.Move(2520, 120, 255, 255);

    Frame2.SetCaption("Orbit Manoeuvres");
    Frame2.SetVisible(false);
    Frame2.Move(120, 480, 2655, 2805);
    for (forms::Control* c : std::initializer_list<forms::Control*>{&Check1, &Check17, &Check15, &Check6, &Text3,
                                                                    &Text2, &Check5, &Check19, &Text6, &Label3})
        c->SetContainer(&Frame2);
    Check1.SetCaption("Rotating earth");
    Check1.SetToolTipText("Shows the trajectory in a frame rotating at the Earth angular rotation speed");
    Check1.Move(120, 240, 2415, 255);
    Check17.SetCaption("SunEarth");
    Check17.SetToolTipText("Shows the trajectory in a frame rotating at the Earth angular rotation speed");
    Check17.Move(120, 540, 2415, 255);
    Check15.SetCaption("in-Orbital plane only ");
    Check15.SetToolTipText(
        "Shows the trajectory in only in the variable orbital plane (useful with J2 perturbation, set by default in that case)");
    Check15.Move(120, 840, 2415, 255);
    Check6.SetCaption("Show the Influence ray");
    Check6.SetToolTipText("To plot some time reference lines when near the perturbating body");
    Check6.Move(120, 1140, 2415, 255);
    // The two ray boxes show under their check box while it is ticked.
    Text3.SetText("20");
    Text3.SetVisible(false);
    Text3.SetToolTipText(
        "Number of steps to plot the time reference rays between spacecraft position and perturbating body position.");
    Text3.Move(360, 1440, 615, 285);
    Text2.SetText("1");
    Text2.SetVisible(false);
    Text2.SetToolTipText("Coefficient to plot the perturbating body orbit");
    Text2.Move(1080, 1440, 615, 285);
    Check5.SetCaption("Slow (all orbit)");
    Check5.SetValue(forms::vbChecked);
    Check5.SetToolTipText(
        "Show plot & files at each phase event (slow). If not checked, show only every full orbits (faster).  But "
        "warning the tiny changes along one orbit are hidden in any case.");
    Check5.Move(120, 1800, 2415, 255);
    Check19.SetCaption("All steps mod");
    Check19.SetToolTipText(
        "Results all step dt (but modulo xxx s)  for Plots & file --Warning: to be used from time to time due to the "
        "high number of outputs-- But very useful to see the tiny changes along one orbit");
    Check19.Move(120, 2100, 1695, 255);
    Text6.SetText("10");
    Text6.SetToolTipText("Results in Plots & file regularly modulo mass consumption  (in kg)");
    Text6.Move(1860, 2085, 615, 285);
    Label3.SetCaption("Results modulo             kg");
    Label3.SetToolTipText("Results in Plots & file regularly modulo mass consumption  (in kg)");
    Label3.Move(120, 2430, 2415, 255);

    // The timed notice comes to the front over the top of the panel while it is shown.
    Text5.SetMultiLine(true);
    Text5.SetText("  Warning\r\n");
    Text5.SetVisible(false);
    Text5.Move(120, 480, 2655, 1800);

    Text5.Click = [this] { Text5_Click(); };
    Text5.DblClick = [this] { Text5_DblClick(); };
    Check15.Click = [this] { Check15_Click(); };
    Check6.Click = [this] { Check6_Click(); };
    Check5.Click = [this] { Check5_Click(); };
    Check19.Click = [this] { Check19_Click(); };
    // The run reads these two through their tags, kept equal to their texts.
    Text2.Change = [this] { Text2.SetTag(Text2.Text()); };
    Text3.Change = [this] { Text3.SetTag(Text3.Text()); };
}

void FrmControlForm::Text5_Click() { Text5.SetVisible(false); }

void FrmControlForm::Text5_DblClick() {
    Check15.SetValue(forms::vbUnchecked);
    Text5.SetVisible(false);
}

void FrmControlForm::Check15_Click() { Text5.SetVisible(false); }

void FrmControlForm::Check6_Click() {
    const bool ticked = Check6.Value() == forms::vbChecked;
    Check6.SetCaption(ticked ? "Influence ray" : "Show the Influence ray");
    Text2.SetVisible(ticked);
    Text3.SetVisible(ticked);
}

void FrmControlForm::Check19_Click() {
    Label3.SetCaption(Check19.Value() == forms::vbChecked ? "Results modulo              s"
                                                          : "Results modulo             kg");
}

void FrmControlForm::Check5_Click() {
    if (Check5.Value() == forms::vbChecked) {
        if (DIVdataGLOB[100] == 0.5) DIVdataGLOB[100] = 0;
        NoPlot3d = false;
        Picture1.SetVisible(false);
    } else {
        Picture1.SetVisible(true);
        if (DIVdataGLOB[100] == 0) DIVdataGLOB[100] = 0.5;
        if (DIVdataGLOB[98] == 20) NoPlot3d = true;
    }
}
