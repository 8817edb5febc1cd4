// The porkchop planner window: its controls at their design values and places, and the handlers'
// wiring. The planner's click and its panels are in FrmPorkchopPlanner.cpp, the panel picking, the
// date and duration controls in FrmPorkchopPanels.cpp, the RV text, fly-by choice and logs in
// FrmPorkchopOptions.cpp.
#include "LumavOrbital/settings/FrmPorkchop.h"

#include "LumavOrbital/settings/FormPlacement.h"
#include "LumavOrbital/settings/PorkchopPlanner.h"

FrmPorkchopForm& FrmPorkchop() { return forms::FormInstance<FrmPorkchopForm>(); }

namespace {

constexpr long kMagenta = 0xFF00FF;

}  // namespace

// The controls get their places and starting values before any Click or Change handler is attached
// at the end, so none of the SetValue or SetText calls here can reach a handler.
FrmPorkchopForm::FrmPorkchopForm() : Form("FrmPorkchop") {
    SetCaption("Porkchops");
    SetVisible(false);
    // The form is 15600 by 11270 units, which fits everything placed below: the right edge of
    // panel 5 is 12720 + 2415 = 15135, and the bottom of lblDat2 is 10380 + 255 = 10635.
    Move(0, 0, 15600, 11270);

    // ---- the planner's frame ----
    Place(Frame3, nullptr, 120, 120, 4680, 4920);
    Frame3.SetCaption("Select the planets  from ... to ... Plot opportunities");
    // In Frame4, index 1 is the departure frame and index 0 the arrival frame. The "From..." frame
    // is 2460 high and holds seven rows; "To..." is 2760 high and holds eight rows.
    Place(Frame4(1), &Frame3, 120, 300, 1260, 2460);
    Frame4(1).SetCaption("From...");
    Place(Frame4(0), &Frame3, 1500, 300, 1260, 2760);
    Frame4(0).SetCaption("To...");
    const char* arrivals[7] = {"Mercury", "Venus ", "Earth", "Moon", "Mars", "Jupiter", "User"};
    // Arrival rows are spaced 300 apart from 270. For example, i = 6 sits at 270 + 1800 = 2070.
    for (int i = 0; i <= 6; ++i) {
        Place(Option2(i), &Frame4(0), 120, 270 + 300 * i, 1020, 255);
        Option2(i).SetCaption(arrivals[i]);
    }
    // Index 14 is the eighth arrival row at 270 + 2100 = 2370. Its bottom at 2625 stays inside the
    // 2760-high "To..." frame.
    Place(Option2(14), &Frame4(0), 120, 270 + 300 * 7, 1020, 255);
    Option2(14).SetCaption("none");
    // The departure list starts with the Moon, so a body has a different option index on each
    // side. Earth, for example, is index 2 as an arrival and index 10 as a departure.
    const char* departures[7] = {"Moon", "Mercury", "Venus ", "Earth", "Mars", "Jupiter", "User"};
    // Indices 7..13 map to rows 0..6 of "From...". The last row ends at 2070 + 255 = 2325, inside
    // the 2460-high frame.
    for (int i = 7; i <= 13; ++i) {
        Place(Option2(i), &Frame4(1), 120, 270 + 300 * (i - 7), 1020, 255);
        Option2(i).SetCaption(departures[i - 7]);
    }
    // This is the right-hand column of Frame3. Its right edge at 2880 + 1680 = 4560 stays within
    // the frame's 4680 width.
    const double col = 2880, colWidth = 1680;
    Place(Option3(0), &Frame3, col, 300, colWidth, 255);
    Option3(0).SetCaption("DeltaV");
    Option3(0).SetValue(true);
    Place(Option3(1), &Frame3, col, 600, colWidth, 255);
    Option3(1).SetCaption("Declinaison°");
    Place(Check2, &Frame3, col, 900, colWidth, 255);
    Check2.SetCaption("One way");
    Check2.SetValue(forms::vbChecked);
    Place(Check3, &Frame3, col, 1200, colWidth, 255);
    Check3.SetCaption("Return");
    Place(Check4, &Frame3, col, 1500, colWidth, 255);
    Check4.SetCaption("Go and Return");
    Place(Check8, &Frame3, col, 1800, colWidth, 255);
    Check8.SetCaption("continue");
    Check8.SetToolTipText("Run a new contiguous case on the departure dates OR Adjust the flyby");
    Check8.SetVisible(false);
    Place(Check7, &Frame3, col, 2100, colWidth, 255);
    Check7.SetCaption("RV");
    Place(Label13, &Frame3, col, 2445, 840, 255);
    Label13.SetCaption("Trip days");
    // The box starts 900 into the column and is 780 wide, so it ends at 4560, level with the
    // column's right edge.
    Place(Text25, &Frame3, col + 900, 2400, 780, 285);
    Text25.SetText("180");
    Text25.SetToolTipText("Trip duration (days) of the fixed-duration searches of the window");
    Place(Check1, &Frame3, 120, 3180, 2640, 255);
    Check1.SetCaption("Update initial Orbit");
    Place(Label14, &Frame3, 120, 3585, 600, 255);
    Label14.SetCaption("Turns");
    Place(Text16, &Frame3, 780, 3540, 600, 285);
    Text16.SetText("0");
    Text16.SetToolTipText("For long efficient GO trips, allows if possible, multiple turns before the capture");
    Place(Text26, &Frame3, 1500, 3540, 600, 285);
    Text26.SetVisible(false);
    Place(Text22, &Frame3, col, 3540, colWidth, 285);
    Text22.SetText("4 0.1");
    Text22.SetToolTipText(
        "days from earth   and   %trip after fly-by exple: 0  1  (for 100% more trajectory duration than the "
        "duration of the trip to fly-by )");
    Text22.SetVisible(false);
    Place(Text21, &Frame3, 120, 3960, 3120, 855);
    Text21.SetMultiLine(true);
    Text21.SetToolTipText("compatible departure date and  RV from Earth equatorial inertial frame");
    Text21.SetVisible(false);
    Place(Command2, &Frame3, 3360, 4380, 1200, 375);
    Command2.SetCaption("Run");
    Command2.SetVisible(false);

    // ---- "Go and return Options" ----
    Place(Frame5, nullptr, 4920, 120, 2640, 3300);
    Frame5.SetCaption("Go and return Options");
    Frame5.SetVisible(false);  // shown while "Go and Return" is ticked
    Place(Label8(0), &Frame5, 120, 270, 2400, 435);
    Label8(0).SetWordWrap(true);
    Label8(0).SetCaption("Duration Go; number of turns (click)");
    Place(Text14, &Frame5, 120, 735, 900, 285);
    Text14.SetText("200");
    Text14.SetToolTipText("This is the fixed value for the way Go to the planet. ");
    Place(Text18, &Frame5, 1140, 735, 600, 285);
    Text18.SetText("0");
    Text18.SetToolTipText("Number of turns before the capture of the go-and-return trip");
    Place(Label8(1), &Frame5, 120, 1110, 2400, 435);
    Label8(1).SetWordWrap(true);
    Label8(1).SetCaption("Number days on planet (click)");
    Place(Text15, &Frame5, 120, 1575, 900, 285);
    Text15.SetText("30");
    Text15.SetToolTipText("This is the number of days to spend on the planet. ");
    Place(Label8(2), &Frame5, 120, 1995, 1140, 255);
    Label8(2).SetCaption("Rdv radius (m)");
    Place(Text28, &Frame5, 1320, 1950, 1200, 285);
    Text28.SetText("100e9");
    Text28.SetVisible(false);
    Place(Check10, &Frame5, 120, 2340, 1500, 255);
    Check10.SetCaption("Rdv + DV");
    // The scroll bar runs from 30 to 600 in steps of 30 and starts at its minimum.
    Place(HScroll1, &Frame5, 120, 2700, 1500, 255);
    HScroll1.SetMin(30);
    HScroll1.SetMax(600);
    HScroll1.SetLargeChange(30);
    HScroll1.SetValue(30);
    HScroll1.SetVisible(false);
    Place(Text27, &Frame5, 1680, 2685, 840, 285);
    Text27.SetText("Adjust Go");
    Text27.SetVisible(false);

    // ---- "Update" ----
    Place(Frame1, nullptr, 4920, 3540, 2640, 1500);
    Frame1.SetCaption("Update");
    Frame1.SetToolTipText("To update the dates departure and arrival by hand");
    Place(lblDatManual, &Frame1, 120, 270, 2400, 285);
    lblDatManual.SetToolTipText(
        "Input manually the departure and arrival dates (D M Y @ D M Y). Display data and click outside to view "
        "the plot.");
    // Buttons 0..3 of Command4 are paired +1/-1 steppers at the lefts listed here. Index 4, placed
    // below them, is the "plot" button, and all five share the handler Command4_Click(Index).
    const char* steps[4] = {"+1", "-1", "+1", "-1"};
    const double stepLeft[4] = {120, 690, 1380, 1950};
    for (int k = 0; k <= 3; ++k) {
        Place(Command4(k), &Frame1, stepLeft[k], 630, 540, 315);
        Command4(k).SetCaption(steps[k]);
    }
    Place(Check6, &Frame1, 120, 1080, 720, 255);
    Check6.SetCaption("x10");
    Check6.SetToolTipText("to amplify by 10 the number of days");
    Place(Command4(4), &Frame1, 960, 1020, 780, 315);
    Command4(4).SetCaption("plot");
    Command4(4).SetToolTipText("To plot the trajectory with current updated dates");
    // Command3 is set as the default button, so it is the "Run" of the Update frame rather than
    // Command2.
    Place(Command3, &Frame1, 1860, 1020, 660, 315);
    Command3.SetCaption("Run");
    Command3.SetDefault(true);

    // ---- the nine panels: go leg 0-2 and return leg 3-5 in a row, the go-and-return trip 6-8 above
    // the last three ----
    for (int n = 0; n <= 8; ++n) {
        // Panels 0..5 form the bottom row, 2520 apart from left 120. Panels 6..8 start at 7680,
        // which is 120 + 2520 × 3, so each sits exactly above panels 3..5. The bottom row ends at
        // 5280 + 4695 = 9975, just above lblDat at 10080. The top row starts right of Frame5,
        // whose right edge is at 7560.
        const double left = n <= 5 ? 120 + 2520 * n : 7680 + 2520 * (n - 6);
        Place(pic1(n), nullptr, left, n <= 5 ? 5280 : 360, 2415, 4695);
        pic1(n).SetBackColor(PanelBackColor);
        for (int k = 2 * n; k <= 2 * n + 1; ++k) {
            shpInd(k).SetContainer(&pic1(n));
            shpInd(k).SetBorderColor(kMagenta);
            shpInd(k).SetBorderStyle(k % 2 == 0 ? 5 : 2);  // dash-dot, dashed
            shpInd(k).SetVisible(false);
        }
    }
    Place(lblDat, nullptr, 4680, 10080, 10800, 255);
    lblDat.SetVisible(false);
    Place(lblDat2, nullptr, 4680, 10380, 10800, 255);
    lblDat2.SetVisible(false);

    // ---- handlers ----
    Load = [this] { Form_Load(); };
    // Cancel is passed by reference, so Form_QueryUnload can keep the window from closing.
    QueryUnload = [this](int& Cancel, int UnloadMode) { Form_QueryUnload(Cancel, UnloadMode); };
    Option2.Click = [this](int Index) { Option2_Click(Index); };
    Option3.Click = [this](int Index) { Option3_Click(Index); };
    Check1.Click = [this] { Check1_Click(); };
    Check4.Click = [this] { Check4_Click(); };
    Check6.Click = [this] { Check6_Click(); };
    Check7.Click = [this] { Check7_Click(); };
    Check8.Click = [this] { Check8_Click(); };
    Check10.Click = [this] { Check10_Click(); };
    Command2.Click = [this] { Command2_Click(); };
    Command3.Click = [this] { Command3_Click(); };
    Command4.Click = [this](int Index) { Command4_Click(Index); };
    Command4.GotFocus = [this](int Index) { Command4_GotFocus(Index); };
    // Only the button index is passed on; the mouse button, shift state and coordinates are
    // dropped.
    Command4.MouseMove = [this](int Index, int, int, double, double) { Command4_MouseMove(Index); };
    HScroll1.Change = [this] { HScroll1_Change(); };
    Text14.Change = [this] { Text14_Change(); };
    Label8.Click = [this](int Index) { Label8_Click(Index); };
    lblDatManual.Change = [this] { lblDatManual_Change(); };
    lblDatManual.LostFocus = [this] { lblDatManual_LostFocus(); };
    pic1.DblClick = [this](int Index) { pic1_DblClick(Index); };
    pic1.KeyDown = [this](int Index, int& KeyCode, int Shift) { pic1_KeyDown(Index, KeyCode, Shift); };
    // The lambda captures nothing and records the panel losing focus in SelectedPanelIndex
    // directly, without going through this form object.
    pic1.LostFocus = [](int Index) { SelectedPanelIndex = Index; };
    // Mouse move and mouse up both call PickPanel with the button and coordinates, so the pick
    // follows a drag and is taken again at release. Mouse down has its own handler, and every
    // handler drops the shift state.
    pic1.MouseMove = [this](int Index, int Button, int, double X, double Y) { PickPanel(Index, Button, X, Y); };
    pic1.MouseDown = [this](int Index, int Button, int, double X, double Y) { pic1_MouseDown(Index, Button, X, Y); };
    pic1.MouseUp = [this](int Index, int Button, int, double X, double Y) { PickPanel(Index, Button, X, Y); };
    Text16.DblClick = [this] { Text16_DblClick(); };
    Text22.DblClick = [this] { Text22_DblClick(); };
}
