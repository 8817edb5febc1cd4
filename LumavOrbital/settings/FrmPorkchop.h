#pragma once
// The porkchop planner of the orbit editor: the launch-window search between two bodies, its nine
// contour panels, the picking and zoom of a panel, the date and duration controls, the RV text, the
// fly-by choice and the log boxes. It works on the orbit form's epoch and initial-orbit fields and
// hands the picked transfer to "Update initial Orbit". Its log boxes are the orbit form's.
#include <string>

#include "platform/forms/Form.h"
#include "platform/runtime/Arrays.h"

class FrmPorkchopForm : public forms::Form {
public:
    FrmPorkchopForm();

    // ---- "Select the planets  from ... to ... Plot opportunities" ----
    forms::Frame Frame3{this, "Frame3"};
    forms::ControlArray<forms::Frame> Frame4{this, "Frame4", 0, 1};  // 0 "To...", 1 "From..."
    // 0..6 and 14 arrival bodies (14 "none"), 7..13 departure bodies.
    forms::ControlArray<forms::OptionButton> Option2{this, "Option2", 0, 14};
    forms::ControlArray<forms::OptionButton> Option3{this, "Option3", 0, 1};  // "DeltaV", "Declinaison°"
    forms::CheckBox Check2{this, "Check2"};   // "One way"
    forms::CheckBox Check3{this, "Check3"};   // "Return"
    forms::CheckBox Check4{this, "Check4"};   // "Go and Return"
    forms::CheckBox Check8{this, "Check8"};   // "continue"
    forms::CheckBox Check7{this, "Check7"};   // "RV"
    forms::Label Label13{this, "Label13"};    // "Trip days"
    forms::TextBox Text25{this, "Text25"};    // trip duration of the fixed-duration scans
    forms::Label Label14{this, "Label14"};    // "Turns"
    forms::TextBox Text16{this, "Text16"};    // turns before capture, go trip
    forms::TextBox Text26{this, "Text26"};    // a body's theory number
    forms::CheckBox Check1{this, "Check1"};   // "Update initial Orbit"
    forms::TextBox Text22{this, "Text22"};    // fly-by trip parameters
    forms::TextBox Text21{this, "Text21"};    // RV text
    forms::CommandButton Command2{this, "Command2"};  // "Run"

    // ---- "Go and return Options" ----
    forms::Frame Frame5{this, "Frame5"};
    forms::ControlArray<forms::Label> Label8{this, "Label8", 0, 2};
    forms::TextBox Text14{this, "Text14"};    // first fixed duration, days
    forms::TextBox Text18{this, "Text18"};    // turns of the go-and-return trip
    forms::TextBox Text15{this, "Text15"};    // second fixed duration, days
    forms::TextBox Text28{this, "Text28"};    // rendez-vous radius, m
    forms::CheckBox Check10{this, "Check10"}; // "Rdv + DV"
    forms::HScrollBar HScroll1{this, "HScroll1"};
    forms::TextBox Text27{this, "Text27"};    // "Adjust Go"

    // ---- "Update" ----
    forms::Frame Frame1{this, "Frame1"};
    forms::TextBox lblDatManual{this, "lblDatManual"};
    forms::ControlArray<forms::CommandButton> Command4{this, "Command4", 0, 4};
    forms::CheckBox Check6{this, "Check6"};   // "x10"
    forms::CommandButton Command3{this, "Command3"};  // "Run", the default button

    // ---- panels, results and logs ----
    static constexpr long PanelBackColor = 0x400000;  // the panels' dark ground
    forms::ControlArray<forms::PictureBox> pic1{this, "pic1", 0, 8};
    forms::ControlArray<forms::Line> shpInd{this, "shpInd", 0, 17};
    forms::Label lblDat{this, "lblDat"};      // the picked transfer
    forms::Label lblDat2{this, "lblDat2"};    // the return leg of an evaluated trip

    // ---- the planner's state, kept between clicks ----
    int LastPorkchopOption = 0;
    int ZoomedPanel = 0;
    std::string FromBodyName, ToBodyName;
    double PorkchopStartJD = 0;
    double GridsReady = 0;
    double FormSizeSaved = 0, SavedFormHeight = 0, SavedFormWidth = 0;
    std::string PorkchopFocusName;
    double FromPeriodDays = 0, ToPeriodDays = 0, SynodicDays = 0;
    double DepartureCount = 0, DurationCount = 0, ArrivalCount = 0, DepartureStepDays = 0, FirstDurationDays = 0;
    double TurnCount = 0, GoTurnCount = 0;
    std::string MinimaText;
    double LastDepartureDay = 0, WindowFirstDay = 0, WindowLastDay = 0;
    double FixedTripDays = 0;
    double GoDays = -1, ReturnDays = -1, StayDays = -1;
    double ReturnStartDay = 0;
    std::string GoCaseText, StayCaseText;
    double RdvRadius = 0;
    std::string TripPanelBody, TripCaption;
    // Quantity of the grids and the contour levels handed to the panels.
    double QuantityFlag = 1;
    std::string QuantityUnits, QuantityName, DvUnits, TotalCaption;
    double LevelLowFactor = 1.05, LevelHighFactor = 0.2, LevelCount = 10;
    double PanelFirstDate = -1;
    // Go leg, return leg and go-and-return trip: dates and grids of panels 0-2, 3-5 and 6-8.
    rt::DynArray<double> GoDepartureDates, GoArrivalDates, ReturnDepartureDates, ReturnArrivalDates,
        TripDepartureDates, TripArrivalDates;
    rt::DynArray2<double> GoDepartureGrid, GoArrivalGrid, GoTotalGrid, ReturnDepartureGrid, ReturnArrivalGrid,
        ReturnTotalGrid, TripDepartureGrid, TripArrivalGrid, TripTotalGrid;
    // Picking and zoom.
    double PanelGeometrySaved[9] = {};
    double PanelSavedHeight[9] = {}, PanelSavedWidth[9] = {}, PanelSavedTop[9] = {}, PanelSavedLeft[9] = {};
    // Duration labels.
    double GoLabelClicks = 0, StayLabelClicks = 0;

    // The planner's click (index 0..14), also started by the panel's other handlers.
    void Option2_Click(int Index);
    // The pick of panel n at the date pair (x, y) with the mouse buttons given.
    void PickPanel(int n, int Button, double x, double y);

private:
    void Form_Load();
    void Form_QueryUnload(int& Cancel, int UnloadMode);
    void Option3_Click(int Index);
    void Check1_Click();
    void Check4_Click();
    void Check6_Click();
    void Check7_Click();
    void Check8_Click();
    void Check10_Click();
    void Command2_Click();
    void Command3_Click();
    void Command4_Click(int Index);
    void Command4_GotFocus(int Index);
    void Command4_MouseMove(int Index);
    void HScroll1_Change();
    void Text14_Change();
    void Label8_Click(int Index);
    void lblDatManual_Change();
    void lblDatManual_LostFocus();
    void pic1_DblClick(int Index);
    void pic1_KeyDown(int Index, int& KeyCode, int Shift);
    void pic1_MouseDown(int Index, int Button, double X, double Y);
    void Text16_DblClick();
    void Text22_DblClick();

    // Parts of the planner's click.
    void Preamble(int Index);
    void DepartureClick();
    void ArrivalClick(int Index);
    void GoLeg();
    void ReturnLeg();
    void GoReturnTrip();
    bool RedrawOnly();
    void DrawPanel(int n);
    void TogglePanelZoom(int n);
    void StepDate(int k);
};

FrmPorkchopForm& FrmPorkchop();
