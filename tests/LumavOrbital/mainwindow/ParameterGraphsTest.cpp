// The parameter graphs a ticked box of the control panel asks for, against a recording drawing class;
// and the Moon approach bands shown on the main window's status lines.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "LumavOrbital/core/DrawWrappers.h"
#include "LumavOrbital/database/OrbitRecord.h"
#include "LumavOrbital/engine/MoonApproachMonitor.h"
#include "LumavOrbital/mainwindow/FrmControl.h"
#include "LumavOrbital/mainwindow/FrmDessin.h"
#include "LumavOrbital/mainwindow/ParameterGraphs.h"
#include "LumavOrbital/mainwindow/ProgramStart.h"
#include "LumavOrbital/runstate/RunState.h"
#include "platform/forms/Controls.h"
#include "platform/locale/Locale.h"
#include "tests/shared/AlertLog.h"
#include "tests/support/RecordingDraw.h"

namespace {

class ParameterGraphs : public ::testing::Test {
protected:
    void SetUp() override {
        SetLocaleOverride({".", ",", DateOrder::MonthDayYear});
        ResetProgram();
        DrawingEngine = draw;
    }
    void TearDown() override {
        ResetProgram();
        ClearLocaleOverride();
    }
    // (X column, Y column, second column, graph number, ClearOff, red, green, blue, size) of each call.
    std::vector<std::vector<double>> Calls() const {
        std::vector<std::vector<double>> out;
        for (const auto& c : draw->Of("PlotElementTab")) out.push_back(c.numbers);
        return out;
    }
    std::shared_ptr<RecordingDraw> draw = std::make_shared<RecordingDraw>();
};

TEST_F(ParameterGraphs, EachTickedBoxDrawsItsColumnsInItsGraph) {
    struct Graph { int box; double x, y, n; };
    // The user graphs with the panel's default column boxes (25/11, 3/2, 13/11, 14/11).
    const Graph graphs[] = {{1, 11, 1, 0},   {2, 11, 4, 1},   {3, 11, 5, 2},    {4, 11, 6, 3},   {5, 11, 24, 4},
                            {8, 11, 27, 7},  {9, 11, 28, 8},  {10, 29, 30, 9},  {11, 31, 32, 10}, {12, 2, 3, 11},
                            {13, 11, 25, 12}, {6, 11, 25, 5}, {7, 2, 3, 6},     {14, 11, 13, 13}, {15, 11, 14, 14}};
    FrmControlForm& panel = FrmControl();
    for (const Graph& g : graphs) {
        for (int i = 1; i <= 15; ++i) panel.Check13(i).SetValue(i == g.box ? forms::vbChecked : forms::vbUnchecked);
        draw->calls.clear();
        PlotParameterGraphs();
        EXPECT_EQ(Calls(), (std::vector<std::vector<double>>{{g.x, g.y, 0, g.n, 0, 100, 0, 50, 110}})) << g.box;
    }
    // All boxes ticked: the fixed graphs first, then the user graphs, in the order above.
    for (int i = 1; i <= 15; ++i) panel.Check13(i).SetValue(forms::vbChecked);
    draw->calls.clear();
    PlotSize2D = 80;
    PlotParameterGraphs();
    const auto calls = Calls();
    ASSERT_EQ(calls.size(), 15u);
    for (std::size_t k = 0; k < 15; ++k) {
        EXPECT_EQ(calls[k][3], graphs[k].n) << k;
        EXPECT_EQ(calls[k][8], 80) << k;
    }
}

// A user graph whose column box names no column of the table (a huge number, a negative one, one
// past the table's last column) draws nothing; the table's last column still draws.
TEST_F(ParameterGraphs, ColumnOutsideTheTableIsNoGraph) {
    FrmControlForm& panel = FrmControl();
    for (int i = 1; i <= 15; ++i) panel.Check13(i).SetValue(i == 6 ? forms::vbChecked : forms::vbUnchecked);
    const PlotColumns user = PlotBoxColumns(6);
    struct Case { const char* text; bool drawn; };
    for (const Case& c : {Case{"1e10", false}, Case{"-1e300", false}, Case{"-3", false}, Case{"91", false},
                          Case{"1e400", false}, Case{"90", true}}) {
        panel.Text1(user.yBox).SetText(c.text);
        draw->calls.clear();
        PlotParameterGraphs();
        EXPECT_EQ(Calls().size(), c.drawn ? 1u : 0u) << c.text;
        if (c.drawn) EXPECT_EQ(Calls()[0][1], 90) << c.text;
    }
}

TEST(MoonBandDisplay, TheBandsColourAndFillTheMainWindowStatusLines) {
    ResetProgram();
    DrawingEngine = std::make_shared<RecordingDraw>();
    RunMode = 0.5;
    DEL.FocusMu = 398600.4418e9;
    DEL.FocusRadius = 6378137;
    InfluenceRadius = 1000;
    AlertLog alerts;
    State8 y, p;
    y[1] = 7e6;
    y[4] = 7500;
    y[7] = 1;
    double altitude = 1234567, t = 0, code = 0;
    struct Step { double distance; long colour; };
    for (const Step& s : {Step{6000, forms::RGB(100, 100, 100)}, Step{4000, forms::RGB(100, 0, 100)},
                          Step{1500, forms::RGB(0, 0, 255)}, Step{500, forms::RGB(255, 0, 0)}}) {
        PerturbBodyDistance = s.distance;
        MoonApproachMonitor(y, p, altitude, t, code);
        EXPECT_EQ(FrmDessin().Text5.ForeColor(), s.colour) << s.distance;
    }
    EXPECT_EQ(FrmDessin().Text3.Text(), " 1,234,567. m AltpMoon");
    ResetProgram();
}

}  // namespace
