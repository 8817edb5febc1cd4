#include "LumavOrbital/dynamics/OrbitDrawing.h"
#include "LumavOrbital/dynamics/PlotEllipse.h"
#include "LumavOrbital/mainwindow/FrmControl.h"
#include "LumavOrbital/mainwindow/FrmDessin.h"
#include "tests/LumavOrbital/dynamics/FlybyFixture.h"

namespace {

constexpr double Mu = 3.986005e14;

ElementsRecord Conic(double p, double e, double w = 0.3, double incl = 0.4, double node = 0.2) {
    ElementsRecord E;
    E.SemiLatus = p;
    E.Ecc = e;
    E.W = w;
    E.Incl = incl;
    E.Omega = node;
    E.AngMom = std::sqrt(Mu * p);
    E.HYPERBOLE = e >= 1 ? 1 : 0;
    if (e < 1) {
        const double a = p / (1 - e * e);
        E.Sma = a;
        E.Period = 2 * M_PI * std::sqrt(a * a * a / Mu);
    }
    return E;
}

std::vector<double> Point(const RecordingDraw::Call& c) { return c.numbers; }
double Dist(const std::vector<double>& a, const std::vector<double>& b) {
    return std::sqrt((a[0] - b[0]) * (a[0] - b[0]) + (a[1] - b[1]) * (a[1] - b[1]) + (a[2] - b[2]) * (a[2] - b[2]));
}
double Len(const std::vector<double>& a) { return std::sqrt(a[0] * a[0] + a[1] * a[1] + a[2] * a[2]); }

using OrbitDrawingTest = FlybyFixture;

TEST_F(OrbitDrawingTest, ApsidesLineJoinsPeriapsisAndApoapsis) {
    struct Case {
        double e;
        double r1, r2, length;  // distances of the two points from the focus and between them
    };
    const double p = 1e7;
    for (const Case& c : {Case{0, p, p, 2 * p}, Case{0.5, p / 1.5, p / 0.5, 2 * p / 0.75},
                          Case{2, p / 3, p, 2 * p / 3}}) {
        recorder->calls.clear();
        ElementsRecord E = Conic(p, c.e);
        double mu = Mu;
        PlotApsidesLine(E, mu);
        EXPECT_EQ(recorder->Names(), (std::vector<std::string>{"ChangeImageWindowTo", "RGBcol", "LineAttribut", "Penup",
                                                               "Plot3d", "Plot3d", "Text3d", "Penup", "LineAttribut",
                                                               "unRGBcol"}))
            << c.e;
        EXPECT_EQ(recorder->Of("RGBcol")[0].numbers, (std::vector<double>{255, 0, 0}));
        EXPECT_EQ(recorder->Of("LineAttribut")[0].numbers[0], 14);
        const auto pts = recorder->Of("Plot3d");
        EXPECT_NEAR(Len(pts[0].numbers), c.r1, 1e-6 * p) << c.e;
        EXPECT_NEAR(Len(pts[1].numbers), c.r2, 1e-6 * p) << c.e;
        EXPECT_NEAR(Dist(pts[0].numbers, pts[1].numbers), c.length, 1e-6 * p) << c.e;
    }
}

TEST_F(OrbitDrawingTest, ApsidesLineInFastModeKeepsPenAndColourCalls) {
    NoPlot3d = true;
    ElementsRecord E = Conic(1e7, 0.1);
    double mu = Mu;
    PlotApsidesLine(E, mu);
    EXPECT_TRUE(recorder->Of("Plot3d").empty());
    EXPECT_EQ(recorder->Of("Penup").size(), 2u);
    EXPECT_EQ(recorder->Of("unRGBcol").size(), 1u);
}

TEST_F(OrbitDrawingTest, TriadAxesAndLabels) {
    DEL.VisuRadii[2] = 7e6;
    DEL.VisuRadii[3] = 2;
    DEL.FocusRadius = 6378137;
    UnitNode = V(1, 0, 0);
    UnitNodeNormal = V(0, 1, 0);
    UnitNormal = V(0, 0, 1);
    for (const double incl : {0.0, 0.3}) {
        recorder->calls.clear();
        Polar[5] = incl;
        double L = 1.2e7;
        PlotTriedreOrbite(L);
        const auto pts = recorder->Of("Plot3d");
        ASSERT_EQ(pts.size(), 6u);
        EXPECT_EQ(pts[0].numbers, (std::vector<double>{7e6, 0, 0}));
        EXPECT_EQ(pts[1].numbers, (std::vector<double>{1.6e7, 0, 0}));
        EXPECT_EQ(pts[3].numbers, (std::vector<double>{0, 7e6 + 1e7, 0}));
        EXPECT_EQ(pts[5].numbers, (std::vector<double>{0, 0, 1e7}));
        const auto texts = recorder->Of("Text3d");
        ASSERT_EQ(texts.size(), 3u);
        EXPECT_EQ(texts[0].texts[0], incl == 0 ? "N" : " N ");
        EXPECT_EQ(texts[1].texts[0], " P");
        EXPECT_EQ(texts[2].texts[0], " H");
        EXPECT_EQ(recorder->Of("PlotMask").at(0).numbers, (std::vector<double>{1, 6378137}));
        EXPECT_EQ(recorder->calls.back().method, "unRGBcol");
        EXPECT_EQ(recorder->Of("unPlotMask").size(), 1u);
    }
    // No orbit known yet (a constellation drawn first in a session): the frame's vectors are zero, and
    // drawing it would print its three letters on one another at the centre.
    recorder->calls.clear();
    UnitNode = V(0, 0, 0);
    UnitNodeNormal = V(0, 0, 0);
    UnitNormal = V(0, 0, 0);
    double none = 1.2e7;
    PlotTriedreOrbite(none);
    EXPECT_TRUE(recorder->Of("Plot3d").empty());
    EXPECT_TRUE(recorder->Of("Text3d").empty());
    EXPECT_EQ(recorder->Of("unPlotMask").size(), recorder->Of("PlotMask").size());
    // "NoAxe": nothing drawn, but a Z zoom of 0 still becomes 1.
    recorder->calls.clear();
    NoAxeFlag = 1;
    DEL.VisuRadii[3] = 0;
    double L = 1e7;
    PlotTriedreOrbite(L);
    EXPECT_TRUE(recorder->calls.empty());
    EXPECT_EQ(DEL.VisuRadii[3], 1.0);
}

class PlotEllipseTest : public FlybyFixture {
protected:
    void SetUp() override {
        FlybyFixture::SetUp();
        DPU.PerturbSwitch = "avecperturb";
    }
    // Polar state on the conic at argument of latitude theta0, time t.
    void Start(const ElementsRecord& E, double theta0, double t) {
        Polar.Fill(0);
        const double r = E.SemiLatus / (1 + E.Ecc * std::cos(theta0 - E.W));
        Polar[1] = r;
        Polar[3] = theta0;
        Polar[4] = E.AngMom / r / r;
        Polar[5] = E.Incl;
        Polar[6] = E.Omega;
        Polar[7] = 1000;
        Polar[8] = t;
        TTEMPS = t;
    }
};

TEST_F(PlotEllipseTest, SampleCountsAndTheArcsFlightTime) {
    struct Case {
        double span, step, t0;
        size_t samples, points;
    };
    ElementsRecord E = Conic(7e6, 0);
    for (const Case& c : {Case{120, 10, 500, 14, 14}, Case{100, 40, 500, 5, 5}, Case{120, 10, 0, 14, 15}}) {
        recorder->calls.clear();
        ResetPointRecords();
        Start(E, 0, c.t0);
        double mu = Mu, span = c.span, step = c.step;
        PlotEllipse(TTEMPS, E, mu, Polar, span, step);
        EXPECT_EQ(recorder->Of("Plot3d").size(), c.samples) << c.span << "/" << c.step;
        EXPECT_EQ(PointCount, c.points);
        // On a circle the time over the span is its share of the period.
        EXPECT_NEAR(TTEMPS, c.t0 + E.Period * c.span / 360, 1e-6);
        EXPECT_EQ(Polar[8], TTEMPS);
        EXPECT_NEAR(Polar[3], c.span * M_PI / 180, 1e-12);
        EXPECT_EQ(DCO.MASSE_kg, 1000);
    }
    EXPECT_FALSE(alerts->Has("PlotEllipse"));
    EXPECT_EQ(FrmDessin().Text2.Text(), "Plot ellipse active");
}

TEST_F(PlotEllipseTest, HyperbolaKeepsTheTime) {
    ElementsRecord E = Conic(1e7, 1.5, 0);
    Start(E, 0, 1000);
    double mu = Mu, span = 60, step = 10;
    PlotEllipse(TTEMPS, E, mu, Polar, span, step);
    EXPECT_EQ(TTEMPS, 1000);
    EXPECT_EQ(Polar[8], 1000);
    EXPECT_EQ(recorder->Of("Plot3d").size(), 8u);
}

TEST_F(PlotEllipseTest, RotatingEarthFrameAfterOneSiderealDay) {
    FrmControl().Check1.SetValue(forms::vbChecked);
    ElementsRecord E = Conic(1e7, 1.5, 0);
    Start(E, 0.1, 86164.0905);
    double mu = Mu, span = 20, step = 10;
    PlotEllipse(TTEMPS, E, mu, Polar, span, step);
    const auto last = recorder->Of("Plot3d").back().numbers;
    EXPECT_NEAR(last[0], Ycart[1], 1e-6 * 1e7);
    EXPECT_NEAR(last[1], Ycart[3], 1e-6 * 1e7);
    EXPECT_NEAR(last[2], Ycart[5], 1e-6 * 1e7);
    EXPECT_FALSE(alerts->Has("_no"));
}

}  // namespace

namespace {

TEST_F(PlotEllipseTest, AFailingStatementIsReportedAndTheArcGoesOn) {
    // No angular momentum: the radial speed and the angular rate cannot be formed at any sample,
    // but every sample is still placed, recorded and drawn, and the arc ends at its last angle.
    ElementsRecord E = Conic(7e6, 0);
    Start(E, 0, 500);
    E.AngMom = 0;
    double mu = Mu, span = 120, step = 10;
    PlotEllipse(TTEMPS, E, mu, Polar, span, step);
    EXPECT_EQ(recorder->Of("Plot3d").size(), 14u);
    EXPECT_GE(alerts->Count("PlotEllipse fail"), 13);
    EXPECT_NEAR(Polar[3], 120 * M_PI / 180, 1e-12);
    EXPECT_EQ(Polar[8], TTEMPS);
    // A step of 0 degrees cannot divide the span: reported, one sample, and no endless loop.
    recorder->calls.clear();
    alerts->Clear();
    E = Conic(7e6, 0);
    Start(E, 0, 500);
    step = 0;
    PlotEllipse(TTEMPS, E, mu, Polar, span, step);
    EXPECT_TRUE(alerts->Has("PlotEllipse fail"));
    EXPECT_EQ(recorder->Of("Plot3d").size(), 1u);
}

// A window whose timer plays the user during the pause: at its first tick it presses a button of
// the dashboard (or ends the program).
class UserAtPause : public forms::Form {
public:
    UserAtPause(double code, bool endProgram) : Form("UserAtPause") {
        Timer1.SetInterval(20);
        Timer1.Timer = [this, code, endProgram] {
            // The arc clears the asked pause when it starts waiting; a tick before then (a slow
            // first sample) would press the button too early and leave the arc waiting for ever.
            if (Arretrunge != 0) return;
            ++ticks;
            Timer1.SetEnabled(false);
            if (endProgram) forms::End(0);
            else Arretrunge = code;
        };
    }
    forms::TimerControl Timer1{this, "Timer1"};
    int ticks = 0;
};

TEST_F(PlotEllipseTest, PauseEndsOnContinueOnStopAndAtProgramEnd) {
    struct Case {
        const char* name;
        double pressed;    // the code the dashboard sets while the arc waits
        bool endProgram;   // the program ends during the wait instead
        double codeAfter;  // Arretrunge when the arc has finished
    };
    for (const Case& c : {Case{"continue", 1, false, 0}, Case{"stop after the arc", 2, false, 2},
                          Case{"stop now", 3, false, 3}, Case{"program end", 0, true, 0}}) {
        SCOPED_TRACE(c.name);
        ResetAll();
        DrawingEngine = recorder;
        forms::SetEndHandler([](int) {});
        recorder->calls.clear();
        DPU.PerturbSwitch = "avecperturb";
        UserAtPause user(c.pressed, c.endProgram);
        user.Show();
        ElementsRecord E = Conic(7e6, 0);
        Start(E, 0, 500);
        Arretrunge = 1;  // pause asked: the arc waits after its first sample
        double mu = Mu, span = 120, step = 10;
        PlotEllipse(TTEMPS, E, mu, Polar, span, step);
        EXPECT_EQ(user.ticks, 1);
        EXPECT_EQ(Arretrunge, c.codeAfter);
        // The arc is finished after a Continue or a Stop; at program end it stops drawing.
        EXPECT_EQ(recorder->Of("Plot3d").size(), c.endProgram ? 1u : 14u);
        ResetAll();
    }
}

}  // namespace
