#pragma once
// The run-time control panel: the options the run reads while it works, the 2D parameter plots
// redrawn after each result row, and the visualisation radii of the 3D view. Its width shows one,
// two or three strips: the options, the plot boxes, and the column lists while a column box has the
// focus.
#include <string>

#include "platform/forms/Form.h"

class FrmControlForm : public forms::Form {
public:
    FrmControlForm();

    // Panel widths (twips): the options alone, with the plot strip, with the column lists. The options
    // strip is wider than first drawn, so that the panel's title shows whole at the narrowest width;
    // the strips to its right move over by as much.
    static constexpr double kStripExtra = 2400;
    static constexpr double kNarrowWidth = 3015 + kStripExtra, kPlotWidth = 6020 + kStripExtra,
                            kListWidth = 8115 + kStripExtra;

    // ---- left strip ----
    forms::CommandButton CmdFinLumav{this, "CmdFinLumav"};  // "End Lumav", never shown
    forms::CheckBox Check11{this, "Check11"};  // "BigSize"
    forms::CheckBox Check12{this, "Check12"};  // "NoAxe"
    forms::CheckBox Check9{this, "Check9"};    // "Thrust OFF"
    forms::CheckBox Check20{this, "Check20"};  // "Results s"
    forms::ControlArray<forms::CheckBox> Check13{this, "Check13", 0, 15};  // 0 master, 1..15 plots
    forms::ControlArray<forms::CheckBox> Check14{this, "Check14", 0, 2};   // All / Clear Plots / every day
    forms::CheckBox Check18{this, "Check18"};  // "write LumavPol"
    forms::CheckBox Check16{this, "Check16"};  // "Visualisation"
    forms::Frame Cadre1{this, "Cadre1"};       // the visualisation radii
    forms::ControlArray<forms::Label> Texte1{this, "Texte1", 0, 0};  // labels 0, 2, 3
    forms::ControlArray<forms::TextBox> Textevisu{this, "Textevisu", 0, 2};

    // ---- frame "Orbit Manoeuvres" ----
    forms::Frame Frame2{this, "Frame2"};
    forms::CheckBox Check4{this, "Check4"};    // "Thrust component"
    forms::Frame Frame1{this, "Frame1"};
    forms::OptionButton Option1{this, "Option1"};  // "total resultant"
    forms::OptionButton Option5{this, "Option5"};  // "into orbital plane"
    forms::OptionButton Option4{this, "Option4"};  // "out of orbital plane"
    forms::CheckBox Check8{this, "Check8"};    // "Orbit axes"
    forms::CheckBox Check1{this, "Check1"};    // "Rotating earth"
    forms::CheckBox Check17{this, "Check17"};  // "SunEarth"
    forms::CheckBox Check3{this, "Check3"};    // "Héliocentric", never shown
    forms::CheckBox Check15{this, "Check15"};  // "in-Orbital plane only "
    forms::CheckBox Check6{this, "Check6"};    // "Show the Influence ray"
    forms::TextBox Text3{this, "Text3"};       // interval of the time reference rays
    forms::TextBox Text2{this, "Text2"};       // coefficient of the perturbing body's orbit drawing
    forms::CheckBox Check5{this, "Check5"};    // "Slow (all orbit)"
    forms::CheckBox Check19{this, "Check19"};  // "All steps mod"
    forms::TextBox Text6{this, "Text6"};       // results modulo (kg or s)
    forms::Label Label3{this, "Label3"};       // unit of Text6, after Check19

    // ---- frame "Sun System" ----
    forms::Frame Frame3{this, "Frame3"};
    forms::CheckBox Check7{this, "Check7"};    // "Clear the graph"
    forms::Label Label1{this, "Label1"};       // "Zoom Distance Earth Moon"
    forms::Label Etiquette3{this, "Etiquette3"};  // the zoom, written by the Sun System run
    forms::HScrollBar DéfilementH1{this, "DéfilementH1"};
    forms::CheckBox Check2{this, "Check2"};    // "Listing in debugg"
    forms::CheckBox Check10{this, "Check10"};  // "S. Vorlane Comparison"

    // ---- over the left strip ----
    forms::PictureBox Picture1{this, "Picture1"};  // shown while the fast mode may be on
    forms::Image Image1{this, "Image1"};
    forms::TextBox Text5{this, "Text5"};           // notice box

    // ---- plot strip ----
    forms::ControlArray<forms::TextBox> Text1{this, "Text1", 0, 7};  // column boxes, Y even, X odd
    forms::Label Label2{this, "Label2"};       // "Size of the Plots"
    forms::TextBox Text4{this, "Text4"};       // plot size
    forms::CheckBox Check26{this, "Check26"};  // "Re_init Plots"

    // ---- column lists ----
    forms::ListBox List1{this, "List1"};  // rows 1 to 20
    forms::ListBox List2{this, "List2"};  // rows 21 to 39
    forms::ListBox List3{this, "List3"};  // all rows, the source of the column boxes' tooltips

    // Kept for the life of the panel (a member, so Unload does not reset them).
    double SavedPanelWidth = 0;
    double ComparisonLabelDrawn = 0;

    // Frame1 follows "Thrust component", the ray boxes' tags their texts, the influence box the
    // perturbation switch, the Earth-only boxes the focus body, and J2 ticks "in-Orbital plane only ".
    void RefreshControlPanel();
    // Sets the panel's width; the plot strip is shown exactly while the width leaves room for it.
    void SetPanelWidth(double width);

private:
    void LayOutLeftStrip();
    void LayOutOrbitFrame();
    void LayOutSunSystemFrame();
    void LayOutPlotStrip();
    void WireHandlers();

    void Form_Load();
    void CmdFinLumav_Click();
    void Text5_Click();
    void Text5_DblClick();
    void Check15_Click();
    void Check6_Click();
    void Check5_Click();
    void Check19_Click();
    void Check9_Click();
    void Check4_Click();
    void Check16_Click();
    void Check10_Click();
    void Check13_Click(int index);
    void Check14_Click(int index);
    void Check26_Click();
    void Text1_GotFocus(int index);
    void Text1_LostFocus(int index);
    void Text1_MouseMove(int index);
    void Text1_Change(int index);
    void List1_LostFocus();
    void Text4_Change();
    void Textevisu_Change(int index);
    // The eight column boxes into the settings store (a failing write is skipped).
    void SaveColumnBoxes();
};

FrmControlForm& FrmControl();

// The settings keys of the column boxes, box 0 to 7, and their defaults (the boxes' design texts).
extern const char* const ColumnBoxKeys[8];
extern const char* const ColumnBoxDefaults[8];
// The result-table columns the plots may take, row 1 to 39 ("24 sma(m)").
extern const char* const PlotColumnNames[39];
// The tooltip a column box shows for the text it holds: the row of the column list it names, or,
// when the text is not a whole number from 1 to 39, the box's hint as designed.
std::string ColumnBoxToolTip(const std::string& text, int box);
