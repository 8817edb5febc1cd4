// The porkchop planner window: the grid calls of a run (through a recording set of grid routines),
// the panels drawn, redraw against recompute, picking and zoom, the date and duration controls, the
// RV text and the fly-by choice.
#include <algorithm>
#include <cmath>
#include <fstream>
#include <iostream>
#include <iterator>
#include <optional>
#include <string>
#include <vector>

#include "LumavOrbital/core/AlertRoutines.h"
#include "LumavOrbital/core/WarningLog.h"
#include "LumavOrbital/runstate/JobGuard.h"
#include "LumavOrbital/runstate/RunPanel.h"
#include "LumavOrbital/runstate/ProgramGlobals.h"
#include "LumavOrbital/settings/FrmPorkchop.h"
#include "LumavOrbital/settings/PorkchopPlanner.h"
#include "LumavOrbital/transfer/PickedTransfer.h"
#include "LumavOrbital/transfer/Porkchop.h"
#include "platform/locale/Locale.h"
#include "platform/runtime/Dates.h"
#include "platform/runtime/Numbers.h"
#include "shared/BodyTable.h"
#include "shared/LocaleNumbers.h"
#include "shared/NumberFormat.h"
#include "shared/PlanetTheory.h"
#include "tests/LumavOrbital/settings/OrbitFormSupport.h"
#include "tests/shared/AlertLog.h"
#include "tests/support/ScriptedDialogs.h"

namespace {

constexpr double kDayCountJD = 2415384.5;

// Records every call and fills the grids with a bowl whose minima the go leg then searches around.
class RecordingGrids : public PorkchopGridRoutines {
public:
    struct Call {
        std::string kind, focus, from, to, selectorIn, label;
        double start = 0, nA = 0, nB = 0, step = 0, shortest = 0, flag = 0, turns = 0;
        double go = 0, ret = 0, stay = 0, goTurns = 0, radius = 0;
    };
    struct Plot {
        int panel = -1;
        std::string t1, t2, t3, units;
        double axes = 0, levels = 0, low = 0, high = 0;
    };
    std::vector<Call> calls;
    std::vector<Plot> plots;
    int failPanel = -1;

    void ComputePorkchop(const std::string& focus, std::string& from, std::string& to, const double& start,
                         const double& nA, const double& nB, rt::DynArray<double>& d1, rt::DynArray<double>& d2,
                         rt::DynArray2<double>& g1, rt::DynArray2<double>& g2, rt::DynArray2<double>& g3,
                         const double& step, const double& shortest, const double& flag, const double& turns,
                         double& last, std::string& selector, const std::string& label) override {
        Call c{"porkchop", focus, from, to, selector, label, start, nA, nB, step, shortest, flag, turns};
        calls.push_back(c);
        Fill(start, nA, nB, step, d1, d2, g1, g2, g3);
        last = start + (nA - 1) * step;
        selector = flag == 1 ? "50000 50200 50010 50210 50020 50220" : "";
    }
    void ScanGoReturnDates(const std::string& focus, const std::string& from, const std::string& to,
                           const double& start, const double& nA, const double& nB, rt::DynArray<double>& d1,
                           rt::DynArray<double>& d2, rt::DynArray2<double>& g1, rt::DynArray2<double>& g2,
                           rt::DynArray2<double>& g3, const double& go, const double& ret, const double& stay,
                           const double& step, const double& turns, const double& goTurns) override {
        Call c{"goreturn", focus, from, to, "", "", start, nA, nB, step, 0, 0, turns, go, ret, stay, goTurns};
        calls.push_back(c);
        Fill(start, nA, nB, step, d1, d2, g1, g2, g3);
    }
    void ScanGoReturnDatesForced(const std::string& focus, const std::string& from, const std::string& to,
                                 const double& start, const double& nA, const double& nB, rt::DynArray<double>& d1,
                                 rt::DynArray<double>& d2, rt::DynArray2<double>& g1, rt::DynArray2<double>& g2,
                                 rt::DynArray2<double>& g3, const double& go, const double& ret, const double& stay,
                                 const double& step, const double& turns, const double& goTurns,
                                 const double& radius) override {
        Call c{"forced", focus, from, to, "", "", start, nA, nB, step, 0, 0, turns, go, ret, stay, goTurns, radius};
        calls.push_back(c);
        Fill(start, nA, nB, step, d1, d2, g1, g2, g3);
    }
    void PlotLevelLines(const rt::DynArray<double>&, const rt::DynArray<double>&, const rt::DynArray2<double>&,
                        double levels, double& low, double& high, forms::PictureBox& picture, const std::string& t1,
                        const std::string& t2, const std::string& t3, double axes, const std::string& units) override {
        int panel = -1;
        for (int n = 0; n <= 8; ++n)
            if (&FrmPorkchop().pic1(n) == &picture) panel = n;
        plots.push_back({panel, t1, t2, t3, units, axes, levels, low, high});
        if (panel == failPanel) rt::Raise(9, "Subscript out of range");
    }
    int Count(const std::string& kind) const {
        int n = 0;
        for (const Call& c : calls) n += c.kind == kind;
        return n;
    }
    std::vector<int> Panels() const {
        std::vector<int> p;
        for (const Plot& x : plots) p.push_back(x.panel);
        return p;
    }

private:
    static void Fill(double start, double nA, double nB, double step, rt::DynArray<double>& d1,
                     rt::DynArray<double>& d2, rt::DynArray2<double>& g1, rt::DynArray2<double>& g2,
                     rt::DynArray2<double>& g3) {
        const long r = rt::CLng(nA), s = rt::CLng(nA + nB - 1);
        if (!g1.IsDimensioned() || g1.UBound(1) != r || g1.UBound(2) != s) throw std::logic_error("grid not sized");
        for (long i = 1; i <= r; ++i) d1(i) = start + 366 + (i - 1) * step;
        for (long j = 1; j <= s; ++j) d2(j) = start + 366 + j;
        for (long i = 1; i <= r; ++i)
            for (long j = 1; j <= s; ++j) g1(i, j) = g2(i, j) = g3(i, j) = 3000 + i + j;
    }
};

class PorkchopPlannerTest : public OrbitFormTest {
public:
    void SetUp() override {
        OrbitFormTest::SetUp();
        alerts.emplace();
        InstallPorkchopGrids(&grids);
        WriteOrbits({Gto()});
        orbit = &ActivateOn(1);
        orbit->Texte3.SetText("2463500");
        p = &FrmPorkchop();
        // The evaluation of a picked point is the transfer module's; here only its starts are counted.
        p->Check1.Click = [this] { ++evaluations; };
    }
    void TearDown() override {
        if (HasFailure())
            for (const std::string& t : alerts->texts) std::cout << "alert: " << t << "\n";
        InstallPorkchopGrids(nullptr);
        alerts.reset();
        OrbitFormTest::TearDown();
    }

    // Departure body option, then arrival body option.
    void Run(int from, int to) {
        p->Option2(from).SetValue(true);
        p->Option2(to).SetValue(true);
    }

    // An alert logged with its text beginning so (the log writes its blanks as no-break spaces).
    bool Logged(const std::string& prefix) const { return alerts->Has(prefix); }

    RecordingGrids grids;
    std::optional<AlertLog> alerts;  // made after the reset, which clears the observer
    FrmEllipseForm* orbit = nullptr;
    FrmPorkchopForm* p = nullptr;
    int evaluations = 0;
};

TEST_F(PorkchopPlannerTest, EarthToMarsComputesTheGoLegItsMinimaAndFixedDurationScansAndDrawsThreePanels) {
    Run(10, 4);
    ASSERT_EQ(grids.calls.size(), 7u);
    const auto& go = grids.calls[0];
    EXPECT_EQ(go.focus, "Sun");
    EXPECT_EQ(go.from, "Earth");
    EXPECT_EQ(go.to, "Mars");
    EXPECT_DOUBLE_EQ(go.start, 2463500 - kDayCountJD);
    EXPECT_DOUBLE_EQ(go.nA, 72);
    EXPECT_DOUBLE_EQ(go.nB, 100);
    // One synodic period of the Earth (365.256 d) and Mars (686.98 d), 779.9 days, in 72 steps.
    EXPECT_NEAR(go.step * 72, 365.256 * 686.98 / (686.98 - 365.256), 1.0);
    EXPECT_DOUBLE_EQ(go.shortest, 40);
    EXPECT_DOUBLE_EQ(go.flag, 1);
    EXPECT_EQ(go.selectorIn, "0");
    // The three minima (departure, arrival) = (50000, 50200), (50010, 50210), (50020, 50220).
    const char* labels[3] = {"MINI DV1:    ", "MINI DV2:    ", "MINI DVt:    "};
    for (int k = 1; k <= 3; ++k) {
        const auto& c = grids.calls[k];
        EXPECT_EQ(c.selectorIn, rt::CStr(static_cast<double>(k)));
        EXPECT_EQ(c.label, labels[k - 1]);
        EXPECT_DOUBLE_EQ(c.start, 50000 + 10 * (k - 1) - 10);
        EXPECT_DOUBLE_EQ(c.shortest, 190);
        EXPECT_DOUBLE_EQ(c.nA, 20);
        EXPECT_DOUBLE_EQ(c.nB, 20);
        EXPECT_DOUBLE_EQ(c.step, 1);
        const auto& f = grids.calls[k + 3];
        EXPECT_EQ(f.label, std::string("180 days ") + labels[k - 1]);
        EXPECT_DOUBLE_EQ(f.start, go.start);
        EXPECT_NEAR(f.nA, 71 * go.step + 1, 1e-6);
        EXPECT_DOUBLE_EQ(f.nB, 1);
        EXPECT_DOUBLE_EQ(f.shortest, 180);
    }
    ASSERT_EQ(grids.Panels(), (std::vector<int>{0, 1, 2}));
    EXPECT_EQ(grids.plots[0].t1, "Earth");
    EXPECT_EQ(grids.plots[0].t2, "Mars           Departure Vinfinity");
    EXPECT_EQ(grids.plots[0].t3, "Opportunity dates to Mars");
    EXPECT_EQ(grids.plots[2].t2, "Mars           Total  Vinfinity Earth+ Vinfinity Mars");
    EXPECT_EQ(grids.plots[1].units, " # m/s");
    EXPECT_DOUBLE_EQ(grids.plots[0].levels, 10);
    EXPECT_DOUBLE_EQ(grids.plots[0].low, 1.05);
    EXPECT_DOUBLE_EQ(grids.plots[0].high, 0.2);
    EXPECT_DOUBLE_EQ(DEL.JulianDayT0, 2463500);
    EXPECT_DOUBLE_EQ(StartDayCount, 2463500 - kDayCountJD);
    // The box keeps its caption; the window's last departure day is kept for it.
    EXPECT_EQ(p->Check8.Caption(), "continue");
    EXPECT_DOUBLE_EQ(p->LastDepartureDay, go.start + 71 * go.step);
    EXPECT_TRUE(p->Check8.Visible());
    EXPECT_TRUE(p->Command2.Visible());
    EXPECT_DOUBLE_EQ(p->GridsReady, 1);
    EXPECT_DOUBLE_EQ(p->Width(), 15600);
    EXPECT_DOUBLE_EQ(p->Height(), 11270);
    // The Moon and User options are hidden on both sides, the departure body among the arrivals too.
    for (int i : {2, 3, 6, 7, 13}) EXPECT_FALSE(p->Option2(i).Visible()) << i;
}

TEST_F(PorkchopPlannerTest, ArrivalBodiesWindowStartsAndFociShapeTheWindow) {
    // Jupiter: 500 durations, 571 arrival dates.
    Run(10, 5);
    EXPECT_DOUBLE_EQ(grids.calls.at(0).nB, 500);
    EXPECT_EQ(p->GoDepartureGrid.UBound(2), 571);

    // A departure click resets; equal names (Moon to Moon) end the click before any grid.
    grids.calls.clear();
    p->Option2(7).SetValue(true);
    EXPECT_DOUBLE_EQ(p->GridsReady, 0);
    EXPECT_DOUBLE_EQ(p->Width(), p->SavedFormWidth);
    p->Option2(3).SetValue(true);
    EXPECT_TRUE(grids.calls.empty());

    // A window start before year 0 becomes 2456294 and is flagged on the year box until a run ends.
    orbit->Texte3.SetText("1721057");
    p->Option2(10).SetValue(true);
    EXPECT_EQ(orbit->Texte3.Text(), "2456294");
    EXPECT_EQ(orbit->Texte4(2).BackColor(), 170);
    EXPECT_EQ(orbit->Texte4(2).ToolTipText(), " The Year cannot be negative for performing the current feature");
    p->Option2(4).SetValue(true);
    EXPECT_DOUBLE_EQ(grids.calls.at(0).start, 2456294 - kDayCountJD);
    EXPECT_EQ(orbit->Texte4(2).BackColor(), forms::vbWhite);
}

TEST_F(PorkchopPlannerTest, AnEarthFocusTakesTheInitialOrbitPeriodAndMovesTheLog) {
    orbit->ListeModifiable1.Clear();
    orbit->ListeModifiable1.AddItem("Earth");
    orbit->ListeModifiable1.SetListIndex(0);
    orbit->Text1.SetText("1000000");
    orbit->Text2.SetText("900000");
    Run(10, 4);
    ASSERT_FALSE(grids.calls.empty());
    EXPECT_EQ(grids.calls[0].focus, "Earth");
    EXPECT_DOUBLE_EQ(orbit->Text13.Left(), 4560);
    const double a = 950000 + EarthRadius;
    const double orbitDays = std::sqrt(a * a * a / EarthGM) * 2 * Pi / 86400;
    EXPECT_NEAR(p->FromPeriodDays, orbitDays, 1e-9);
    EXPECT_NEAR(grids.calls[0].step * 72, std::fabs(orbitDays * p->ToPeriodDays / (orbitDays - p->ToPeriodDays)),
                1e-6);
    // The focus list had no Sun to select: that failure is logged, not skipped silently.
    EXPECT_TRUE(Logged("_Option2_Click fail: focus Sun"));
}

TEST_F(PorkchopPlannerTest, GoAndReturnDurationsFollowTheTwoCaptions) {
    struct Case {
        const char *label0, *label1;
        double go, ret, stay;
        const char *goText, *stayText;
    };
    const Case cases[] = {
        {"Duration Go; number of turns (click)", "Number days on planet (click)", 200, -1, 30, " Go=", " Stay="},
        {"Duration Go; number of turns (click)", "Duration Return days (click)", 200, 30, -1, " Go=", " Return="},
        {"Duration Return days (click)", "Number days on planet (click)", -1, 200, 30, " Return=", " Stay="},
        {"Number days on planet (click)", "Duration Return days (click)", -1, 30, 200, " Stay=", " Return="},
    };
    for (const Case& c : cases) {
        const GoReturnDurations d = ResolveGoReturnDurations(c.label0, c.label1, 200, 30);
        EXPECT_EQ(d.goDays, c.go) << c.label0 << " / " << c.label1;
        EXPECT_EQ(d.returnDays, c.ret) << c.label0 << " / " << c.label1;
        EXPECT_EQ(d.stayDays, c.stay) << c.label0 << " / " << c.label1;
        EXPECT_EQ(d.goCaseText, c.goText);
        EXPECT_EQ(d.stayCaseText, c.stayText);
    }

    // Declinations leave no go-and-return trip; asking for the trip brings the velocity changes back.
    p->Check4.SetValue(forms::vbChecked);
    p->Option3(1).SetValue(true);
    EXPECT_EQ(p->Check4.Value(), forms::vbUnchecked);
    EXPECT_FALSE(p->Frame5.Visible());
    EXPECT_EQ(p->Text16.ToolTipText(),
              "For long efficient GO trips, allows if possible, multiple turns before the capture");

    // A fixed Go duration scans with it and offers the slider; the panels show the trip caption.
    p->Check2.SetValue(forms::vbUnchecked);
    p->Check4.SetValue(forms::vbChecked);
    EXPECT_TRUE(p->Option3(0).Value());
    EXPECT_TRUE(p->Frame5.Visible());
    Run(10, 4);
    ASSERT_EQ(grids.calls.size(), 1u);
    EXPECT_EQ(grids.calls[0].kind, "goreturn");
    EXPECT_DOUBLE_EQ(grids.calls[0].go, 200);
    EXPECT_DOUBLE_EQ(grids.calls[0].stay, 30);
    EXPECT_DOUBLE_EQ(grids.calls[0].ret, -1);
    EXPECT_TRUE(Logged("_Case :  Go=  Stay="));
    EXPECT_TRUE(p->HScroll1.Visible());
    ASSERT_EQ(grids.Panels(), (std::vector<int>{6, 7, 8}));
    EXPECT_EQ(grids.plots[0].t2, "Earth           All Departure Vinfinity");
    EXPECT_EQ(grids.plots[0].t3, "Trip dates to Mars Go=200 Stay=30 days");

    // A free Go duration with the rendez-vous: the forced scan at the radius typed, no slider.
    grids.calls.clear();
    p->Check10.Click = nullptr;  // the caption switch of the rendez-vous is the transfer module's
    p->Check10.SetValue(forms::vbChecked);
    p->Label8(0).SetCaption("Number days on planet (click)");
    p->Option2(14).SetValue(true);
    p->Option2(4).SetValue(true);
    ASSERT_EQ(grids.calls.size(), 1u);
    EXPECT_EQ(grids.calls[0].kind, "forced");
    EXPECT_DOUBLE_EQ(grids.calls[0].radius, 1e11);
    EXPECT_DOUBLE_EQ(grids.calls[0].stay, 0);
    EXPECT_FALSE(p->HScroll1.Visible());

    // A radius beyond the range of numbers is named once, by its caption, and nothing is scanned.
    grids.calls.clear();
    p->Text28.SetText("1e400");
    {
        ScriptedDialogs dialogs;
        dialogs.QueueMsgBox(vbOK);
        p->Option2(14).SetValue(true);
        p->Option2(4).SetValue(true);
        ASSERT_EQ(dialogs.shown().size(), 1u);
        EXPECT_EQ(dialogs.shown()[0].prompt,
                  "The box \"Rdv radius (m)\" cannot hold \"1e400\": the number is beyond the range of numbers.");
    }
    EXPECT_TRUE(grids.calls.empty());
    EXPECT_DOUBLE_EQ(p->RdvRadius, 1e11);
}

TEST_F(PorkchopPlannerTest, ZoomRedrawsOnlyTheZoomedPanelAndAnUncomputedLegRedrawsTheTickedOnes) {
    p->Check3.SetValue(forms::vbChecked);
    Run(10, 4);
    const std::size_t computed = grids.calls.size();
    EXPECT_EQ(grids.Panels(), (std::vector<int>{0, 1, 2, 3, 4, 5}));
    EXPECT_EQ(grids.plots[3].t1, "Mars");
    EXPECT_EQ(grids.plots[3].t3, "Opportunity dates to Earth");
    EXPECT_DOUBLE_EQ(grids.plots[3].axes, 1);
    EXPECT_DOUBLE_EQ(grids.calls.back().start, StartDayCount + 200);  // return window one Go later

    grids.plots.clear();
    const double startJD = p->PorkchopStartJD;
    orbit->Texte3.SetText("2463600");
    p->pic1(4).RaiseDblClick();
    EXPECT_EQ(grids.Panels(), (std::vector<int>{4}));
    EXPECT_EQ(grids.calls.size(), computed);
    EXPECT_EQ(p->ZoomedPanel, 4);
    EXPECT_EQ(p->pic1(4).Tag(), "deja");
    EXPECT_DOUBLE_EQ(p->pic1(4).Left(), 0);
    EXPECT_DOUBLE_EQ(p->PorkchopStartJD, startJD);  // the zoom's run keeps the window start
    EXPECT_TRUE(p->Option2(4).Tag().empty());

    // Declinations after the run: the stored grids under the new texts.
    grids.plots.clear();
    p->Option3(1).SetValue(true);
    p->pic1(4).RaiseDblClick();
    ASSERT_EQ(grids.Panels(), (std::vector<int>{4}));
    EXPECT_EQ(grids.plots[0].units, " # °");
    EXPECT_EQ(grids.plots[0].t2, "Earth           Arrival Declinaison of Vinfinity");
    EXPECT_DOUBLE_EQ(grids.plots[0].levels, 12);
    EXPECT_DOUBLE_EQ(p->pic1(4).Top(), 5280);  // back to its place

    // Shift turns a panel white and enlarges it; Ctrl gives it back its dark ground and size.
    p->pic1(2).RaiseKeyDown(16, 1);
    EXPECT_EQ(p->pic1(2).BackColor(), forms::vbWhite);
    EXPECT_EQ(p->pic1(2).Tag(), "deja");
    p->pic1(2).RaiseKeyDown(17, 0);
    EXPECT_EQ(p->pic1(2).BackColor(), 0x400000);
    EXPECT_TRUE(p->pic1(2).Tag().empty());

    // The panel last left belongs to the trip, never computed: beep and redraw the ticked legs.
    grids.plots.clear();
    SelectedPanelIndex = 7;
    p->pic1(4).RaiseDblClick();
    EXPECT_EQ(grids.Panels(), (std::vector<int>{0, 1, 2, 3, 4, 5}));
    EXPECT_EQ(grids.calls.size(), computed);
}

TEST_F(PorkchopPlannerTest, APanelThatFailsIsLoggedAndTheNextPanelsAreStillDrawn) {
    grids.failPanel = 1;
    Run(10, 4);
    EXPECT_EQ(grids.Panels(), (std::vector<int>{0, 1, 2}));
    EXPECT_TRUE(Logged("_Option2_Click fail: panel"));
    EXPECT_DOUBLE_EQ(p->GridsReady, 1);
}

TEST_F(PorkchopPlannerTest, EqualPeriodsEndTheClickInsteadOfReusingThePreviousWindow) {
    EXPECT_FALSE(SynodicPeriod(400, 400).has_value());
    EXPECT_NEAR(*SynodicPeriod(365.25, 686.98), 779.9, 0.2);
    EXPECT_NEAR(*SynodicPeriod(686.98, 365.25), 779.9, 0.2);
}

TEST_F(PorkchopPlannerTest, PickingStoresThePointOnlyWithTheLeftButtonAndExchangesReturnDates) {
    p->Check3.SetValue(forms::vbChecked);
    Run(10, 4);
    p->pic1(4).RaiseMouseMove(1, 0, 45000, 45250);
    EXPECT_DOUBLE_EQ(PickDepartureDate, 45250);
    EXPECT_DOUBLE_EQ(PickArrivalDate, 45000);
    EXPECT_EQ(p->Check1.Tag(), "R");
    EXPECT_EQ(p->Check1.Value(), forms::vbGrayed);
    EXPECT_EQ(evaluations, 1);
    EXPECT_EQ(p->lblDatManual.Text(), "15 03 2023 @ 20 11 2023");
    const std::string result = p->lblDat.Caption();
    EXPECT_EQ(result.rfind("Travel between " + FormatDateLong(45000) + " and  " + FormatDateLong(45250), 0), 0u);
    EXPECT_NE(result.find("Duration (days): 250"), std::string::npos) << result;
    EXPECT_NE(result.find("Duration (months): 8.3"), std::string::npos) << result;
    EXPECT_TRUE(p->shpInd(8).Visible());

    // A pointer passing over another panel without a button changes nothing.
    p->pic1(1).RaiseMouseMove(0, 0, 44000, 44100);
    EXPECT_DOUBLE_EQ(PickDepartureDate, 45250);
    EXPECT_EQ(p->Check1.Tag(), "R");
    EXPECT_EQ(evaluations, 1);

    p->pic1(7).RaiseMouseMove(1, 0, 45000, 45100);
    EXPECT_EQ(p->Check1.Tag(), "AR");
    EXPECT_DOUBLE_EQ(PickDepartureDate, 45000);

    // In porkchop-only mode a press previews and then applies: unticked, grayed, ticked.
    PorkchopOnlyMode = 1;
    evaluations = 0;
    p->pic1(0).RaiseMouseDown(1, 0, 45010, 45200);
    EXPECT_EQ(p->Check1.Value(), forms::vbChecked);
    EXPECT_EQ(evaluations, 3);
    PorkchopOnlyMode = 0;
}

// A point on a day past 31 12 9999 shows no date for that day, never the previous pick's dates beside
// the point evaluated now.
TEST_F(PorkchopPlannerTest, APickPastTheCalendarsEndShowsNoDateForThatDay) {
    Run(10, 4);
    p->pic1(0).RaiseMouseMove(1, 0, 45000, 45250);
    const double lastDay = rt::DateSerial(9999, 12, 31);
    struct Case {
        double departure, arrival;
        std::string shownDeparture, shownArrival;
    };
    for (const Case& c : {Case{lastDay - 90, lastDay + 200, FormatDateLong(lastDay - 90), ""},
                          Case{lastDay + 10, lastDay + 300, "", ""}}) {
        SCOPED_TRACE(c.departure);
        const int before = evaluations;
        alerts->Clear();
        p->pic1(0).RaiseMouseMove(1, 0, c.departure, c.arrival);
        EXPECT_DOUBLE_EQ(PickDepartureDate, c.departure);
        EXPECT_DOUBLE_EQ(PickArrivalDate, c.arrival);
        EXPECT_GT(evaluations, before);
        EXPECT_EQ(p->lblDat.Caption().rfind("Travel between " + c.shownDeparture + " and  " + c.shownArrival +
                                                "   Duration (days): 290",
                                            0),
                  0u)
            << p->lblDat.Caption();
        const std::string shownNumbers = c.shownDeparture.empty() ? "" : FormatDateNum(c.departure);
        EXPECT_EQ(p->lblDatManual.Text(), shownNumbers + " @ ");
        for (const std::string& text : alerts->texts) ADD_FAILURE() << text;
    }
    // Back inside the calendar, both dates again.
    p->pic1(0).RaiseMouseMove(1, 0, 45000, 45250);
    EXPECT_EQ(p->lblDatManual.Text(), "15 03 2023 @ 20 11 2023");
}

// The porkchop window of August 9998, Earth to Mars, on the program's own grids: the go window
// computes every cell whose days are dates and leaves out the others, said once to the user; the
// searches inside it add nothing to say; the panels are drawn from the cells computed.
TEST_F(PorkchopPlannerTest, AWindowPastTheCalendarsEndComputesTheCellsBeforeItAndSaysSoOnce) {
    InstallPorkchopGrids(nullptr);
    orbit->Texte3.SetText("5373000");
    ScriptedDialogs dialogs;
    dialogs.QueueMsgBox(vbIgnore);
    Run(10, 4);
    ASSERT_EQ(dialogs.shown().size(), 1u);
    EXPECT_NE(dialogs.shown()[0].prompt.find("are left out"), std::string::npos) << dialogs.shown()[0].prompt;
    EXPECT_FALSE(Logged("ComputePorkchop fail"));
    EXPECT_EQ(p->GridsReady, 1);
    const double fill = GridFillValue("Mars", 1);
    const long rows = p->GoTotalGrid.UBound(1), arrivalSlots = p->GoTotalGrid.UBound(2);
    ASSERT_EQ(rows, 72);
    int computed = 0, leftOut = 0;
    for (long i = 1; i <= rows; ++i)
        for (long j = i; j <= std::min(arrivalSlots, i + 99); ++j) {
            const bool dates = rt::IsCalendarDay(p->GoDepartureDates(i)) && rt::IsCalendarDay(p->GoArrivalDates(j));
            (dates ? computed : leftOut) += 1;
            if (dates) {
                EXPECT_NE(p->GoTotalGrid(i, j), fill) << i << "," << j;
            } else {
                EXPECT_EQ(p->GoTotalGrid(i, j), fill) << i << "," << j;
            }
        }
    EXPECT_GT(computed, 500);
    EXPECT_GT(leftOut, 5000);
    // The axes keep their dates, evenly spaced past the end too.
    EXPECT_DOUBLE_EQ(p->GoDepartureDates(1), 5373000 - kDayCountJD + 366);
    EXPECT_NEAR(p->GoArrivalDates(arrivalSlots) - p->GoArrivalDates(arrivalSlots - 1), p->DepartureStepDays, 1e-6);
}

TEST_F(PorkchopPlannerTest, TheDatesBoxReadsBothSeparatorsAndCarriesOverMonths) {
    const double sep24 = rt::DateSerial(2032, 9, 24), mar1 = rt::DateSerial(2033, 3, 1);
    for (const char* text : {"24 9 2032 @ 1 3 2033", "24/9/2032 @ 1:3:2033", " 24  9 2032@1 3 2033 "}) {
        const PanelDates d = ParsePanelDates(text);
        ASSERT_TRUE(d.first && d.second) << text;
        EXPECT_DOUBLE_EQ(*d.first, sep24) << text;
        EXPECT_DOUBLE_EQ(*d.second, mar1) << text;
    }
    EXPECT_DOUBLE_EQ(*ParsePanelDates("1 13 2032 @ 1 1 2033").first, rt::DateSerial(2033, 1, 1));
    EXPECT_FALSE(ParsePanelDates("24 9 2032 1 3 2033").first);
    const PanelDates half = ParsePanelDates("24 x 2032 @ 1 3 2033");
    EXPECT_FALSE(half.first);
    EXPECT_DOUBLE_EQ(*half.second, mar1);
    EXPECT_FALSE(ParsePanelDates("24 9 @ 1 3 2033").first);

    // Typed while a return panel is the selected one, the dates are exchanged as the pick does.
    SelectedPanelIndex = 4;
    p->lblDatManual.SetText("24 9 2032 @ 1 3 2033");
    EXPECT_DOUBLE_EQ(PickArrivalDate, sep24);
    EXPECT_DOUBLE_EQ(PickDepartureDate, mar1);
    EXPECT_EQ(p->Check1.Value(), forms::vbGrayed);
}

TEST_F(PorkchopPlannerTest, DayStepsMoveTheDateUnderTheButtonAndComputeOnce) {
    p->Check3.SetValue(forms::vbChecked);
    Run(10, 4);
    SelectedPanelIndex = 4;
    p->pic1(4).RaiseMouseMove(1, 0, 45000, 45250);
    p->Check6.Click = nullptr;
    p->Check6.SetValue(forms::vbChecked);
    evaluations = 0;
    // On a return panel button 0 moves the second date, by 10 days with "x10".
    p->Command4(0).RaiseClick();
    EXPECT_EQ(p->lblDatManual.Text(), PanelDatesText(45000, 45260));
    EXPECT_DOUBLE_EQ(PickDepartureDate, 45260);
    EXPECT_DOUBLE_EQ(PickArrivalDate, 45000);
    EXPECT_EQ(evaluations, 2);  // the pick's preview: unticked, then grayed, once
    EXPECT_EQ(p->Check1.Tag(), "R");

    // The plot button: hovering asks for no trajectory plot until the button got the focus.
    p->Command4(4).RaiseMouseMove(0, 0, 10, 10);
    EXPECT_EQ(p->Command4(4).Caption(), "NoPlot");
    EXPECT_DOUBLE_EQ(NoPreviewPlot, 1);
    p->Command4(4).RaiseGotFocus();
    p->Command4(4).RaiseMouseMove(0, 0, 10, 10);
    EXPECT_EQ(p->Command4(4).Caption(), "Plot");
    EXPECT_DOUBLE_EQ(NoPreviewPlot, 0);

    // A go panel: button 3 moves the second date back a day; an unreadable box ignores the click.
    SelectedPanelIndex = 0;
    p->Check6.SetValue(forms::vbUnchecked);
    p->Command4(3).RaiseClick();
    EXPECT_EQ(p->lblDatManual.Text(), PanelDatesText(45000, 45259));
    p->lblDatManual.SetTag("x");
    p->lblDatManual.SetText("no dates");
    p->lblDatManual.SetTag("");
    p->Command4(0).RaiseClick();
    EXPECT_EQ(p->lblDatManual.Text(), "no dates");
    EXPECT_TRUE(Logged("_Command4_Click"));

    // A step past the last day the box can write leaves the dates as they are, raises nothing, and
    // the box still takes the dates typed next.
    p->lblDatManual.SetText("31 12 9999 @ 1 1 9999");
    p->Check6.SetValue(forms::vbChecked);  // ten days
    p->Command4(0).RaiseClick();
    EXPECT_EQ(p->lblDatManual.Text(), "31 12 9999 @ 1 1 9999");
    EXPECT_GT(alerts->CountHolding("cannot move out of"), 0);
    p->lblDatManual.SetText("1 1 2001 @ 1 6 2001");
    EXPECT_DOUBLE_EQ(PickDepartureDate, rt::DateSerial(2001, 1, 1));
    EXPECT_DOUBLE_EQ(PickArrivalDate, rt::DateSerial(2001, 6, 1));
}

// A one-day step past either end of the calendar (1 1 100, 31 12 9999), under either date, leaves the
// dates as they are, computes nothing and says so once; the step back moves, and the step out again
// comes back to the end it began at. The date texts still take the midnight past each end, which the
// box would read back as another day ("99" as 1999) or not at all.
TEST_F(PorkchopPlannerTest, DayStepsStopAtTheCalendarsEndsUnderEitherDate) {
    p->Check3.SetValue(forms::vbChecked);
    Run(10, 4);
    const double firstDay = rt::DateSerial(100, 1, 1), lastDay = rt::DateSerial(9999, 12, 31), mid = 45000;
    // Buttons 0 and 1 step the first date by +1 and -1, buttons 2 and 3 the second; a return panel
    // moves the other date.
    struct Case { const char* name; int panel; double x, y; int outward, inward; bool movesX; double back; };
    const Case cases[] = {
        {"first date at 1 1 100", 0, firstDay, mid, 1, 0, true, +1},
        {"second date at 1 1 100", 0, mid, firstDay, 3, 2, false, +1},
        {"first date at 31 12 9999", 0, lastDay, mid, 0, 1, true, -1},
        {"second date at 31 12 9999", 0, mid, lastDay, 2, 3, false, -1},
        {"return panel, second date at 31 12 9999", 4, mid, lastDay, 0, 1, false, -1},
        {"return panel, first date at 1 1 100", 4, firstDay, mid, 3, 2, true, +1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SelectedPanelIndex = c.panel;
        p->lblDatManual.SetText(PanelDatesText(c.x, c.y));
        const std::string atTheEnd = p->lblDatManual.Text();
        const std::string inside =
            PanelDatesText(c.x + (c.movesX ? c.back : 0), c.y + (c.movesX ? 0 : c.back));
        alerts->Clear();
        evaluations = 0;
        p->Command4(c.outward).RaiseClick();
        EXPECT_EQ(p->lblDatManual.Text(), atTheEnd);
        EXPECT_EQ(alerts->CountHolding("cannot move out of"), 1);
        EXPECT_EQ(evaluations, 0);
        p->Command4(c.inward).RaiseClick();
        EXPECT_EQ(p->lblDatManual.Text(), inside);
        EXPECT_EQ(evaluations, 2);  // one pick: unticked, then grayed
        p->Command4(c.outward).RaiseClick();
        EXPECT_EQ(p->lblDatManual.Text(), atTheEnd);
        p->Command4(c.inward).RaiseClick();
        EXPECT_EQ(p->lblDatManual.Text(), inside);
        EXPECT_EQ(alerts->CountHolding("cannot move out of"), 1);
    }
}

TEST_F(PorkchopPlannerTest, SliderLabelsAndRunButtons) {
    p->Check4.SetValue(forms::vbChecked);
    Run(10, 4);
    const double startJD = p->PorkchopStartJD;
    orbit->Texte3.SetText("2463700");
    grids.calls.clear();
    p->HScroll1.SetValue(120);
    EXPECT_EQ(p->Text14.Text(), "120");
    EXPECT_DOUBLE_EQ(ValText(orbit->Texte3.Text()), startJD);
    ASSERT_FALSE(grids.calls.empty());
    EXPECT_DOUBLE_EQ(grids.calls.back().go, 120);
    EXPECT_TRUE(p->Option2(4).Value());

    // Typed into the box, a value below 30 leaves the slider; one above 600 puts it at its end.
    p->Text14.SetText("25");
    EXPECT_EQ(p->HScroll1.Value(), 120);
    p->Text14.SetText("900");
    EXPECT_EQ(p->HScroll1.Value(), 600);

    for (int k = 0; k < 3; ++k) p->Label8(1).RaiseClick();
    EXPECT_EQ(p->Label8(1).Caption(), "Duration Return days (click)");
    p->Label8(0).RaiseClick();
    EXPECT_EQ(p->Label8(0).Caption(), "Number days on planet (click)");

    // A typed duration reset the planner; "Run" re-runs the selected arrival body, and does nothing
    // for "User".
    EXPECT_FALSE(p->Option2(4).Value());
    p->Option2(4).SetValue(true);
    grids.calls.clear();
    p->Command2.RaiseClick();
    EXPECT_FALSE(grids.calls.empty());
    grids.calls.clear();
    p->Option2(6).SetValue(true);
    grids.calls.clear();
    p->Command2.RaiseClick();
    EXPECT_TRUE(grids.calls.empty());
}

TEST_F(PorkchopPlannerTest, ContinueStartsTheNextWindowAndFlyByModeOnlyNamesBodiesUntilLeft) {
    Run(10, 4);
    PorkchopOnlyMode = 1;
    const double last = p->LastDepartureDay;
    grids.calls.clear();
    p->Check8.SetValue(forms::vbChecked);
    EXPECT_EQ(p->Check8.Value(), forms::vbUnchecked);
    EXPECT_NEAR(ValText(orbit->Texte3.Text()), last + kDayCountJD, 1e-6);
    ASSERT_FALSE(grids.calls.empty());
    EXPECT_NEAR(grids.calls[0].start, last, 1e-6);
    PorkchopOnlyMode = 0;

    p->Check8.SetValue(forms::vbChecked);
    for (int i = 0; i <= 6; ++i) EXPECT_EQ(p->Option2(i).Tag(), "busy");
    EXPECT_EQ(p->Text26.Text(), rt::CStr(PlanetNumber("Moon")));
    grids.calls.clear();
    p->Option2(5).SetValue(true);
    EXPECT_EQ(p->Check8.Tag(), rt::CStr(PlanetNumber("Jupiter")));
    EXPECT_TRUE(grids.calls.empty());

    p->Check8.SetValue(forms::vbUnchecked);
    for (int i = 0; i <= 6; ++i) EXPECT_TRUE(p->Option2(i).Tag().empty()) << i;
    p->Option2(14).SetValue(true);
    p->Option2(4).SetValue(true);
    EXPECT_FALSE(grids.calls.empty());

    // The planet theory switch and the log boxes.
    const double theory = PLANETTHEORIQUE;
    p->Text16.RaiseDblClick();
    p->Text16.RaiseDblClick();
    EXPECT_DOUBLE_EQ(PLANETTHEORIQUE, theory);
    orbit->Text13.RaiseDblClick();
    EXPECT_TRUE(orbit->Text24.Visible());
    orbit->Text24.RaiseDblClick();
    EXPECT_FALSE(orbit->Text24.Visible());
}

// The planner's text output must be readable: the partial log shows several lines, the full log
// covers the whole orbit form with both scroll bars.
TEST_F(PorkchopPlannerTest, LogBoxesShowTheirLines) {
    EXPECT_TRUE(orbit->Text13.MultiLine());
    EXPECT_EQ(orbit->Text13.ScrollBars(), 2);
    EXPECT_GE(orbit->Text13.Height(), 3 * 195);
    EXPECT_FALSE(orbit->Text24.Visible());
    orbit->Text13.RaiseDblClick();
    forms::TextBox& full = orbit->Text24;
    EXPECT_TRUE(full.MultiLine());
    EXPECT_EQ(full.ScrollBars(), 3);
    EXPECT_EQ(full.Left(), 0);
    EXPECT_EQ(full.Top(), 0);
    EXPECT_EQ(full.Width(), orbit->ScaleWidth());
    EXPECT_EQ(full.Height(), orbit->ScaleHeight());
}

// ---- the RV text ----

TEST_F(PorkchopPlannerTest, RvTextReaderTakesTheProgramsLabelsAndRefusesMalformedText) {
    std::string why;
    const auto rv = ReadRvText("Frame1.DDMMYYYYHHMMSS=\"24092032123000\"\rtextRV=\"7000000  0  0  0  7600.5  "
                               "1000   0\"\rTSTOP =1",
                               why);
    ASSERT_TRUE(rv) << why;
    EXPECT_DOUBLE_EQ(rv->R[1], 7000000);
    EXPECT_DOUBLE_EQ(rv->V[2], 7600.5);
    EXPECT_DOUBLE_EQ(rv->V[3], 1000);
    EXPECT_DOUBLE_EQ(rv->day, 24);
    EXPECT_DOUBLE_EQ(rv->year, 2032);
    EXPECT_DOUBLE_EQ(rv->minutes, 30);
    for (const char* bad : {"", "RV=\"1 2 3 4 5 6\"", "MMSS=\"24092032123000\" RV=\"1 2 3 4 5\"",
                            "MMSS=\"2409203212\" RV=\"1 2 3 4 5 6\"", "MMSS=\"24092032123000\" RV=\"1 2 x 4 5 6\"",
                            "MMSS=\"24092032123000\" RV=\"1 2 3 4 5 1e999\"", "MMSS=\"24092032123000\" rv=\"1 2 3 4 5 6\""}) {
        EXPECT_FALSE(ReadRvText(bad, why)) << bad;
        EXPECT_FALSE(why.empty()) << bad;
    }
}

TEST_F(PorkchopPlannerTest, RvTextSetsTheOrbitFieldsForHyperbolaAndEllipse) {
    const double mu = EarthGM, r = 7000000;
    const double vHyp = 1.2 * std::sqrt(2 * mu / r), vEll = 1.1 * std::sqrt(mu / r);
    const auto text = [](double v) {
        return "MMSS=\"24092032123000\" RV=\"7000000 0 0 0 " + rt::CStr(v) + " 0\"";
    };
    p->Text21.SetText(text(vHyp));
    p->Check7.SetValue(forms::vbChecked);
    EXPECT_TRUE(p->Text21.Visible());
    EXPECT_EQ(orbit->Coche1.Value(), forms::vbChecked);
    EXPECT_EQ(DEL.HYPERBOLE, 1);
    // V-infinity from the energy: v^2 - 2 mu / r.
    EXPECT_NEAR(ValText(orbit->Text1.Text()), std::sqrt(vHyp * vHyp - 2 * mu / r), 1e-3);
    EXPECT_NEAR(ValText(orbit->Texte4(0).Text()), 24 + 12.5 / 24, 1e-9);
    EXPECT_EQ(orbit->Texte4(1).Text(), "9");
    EXPECT_EQ(orbit->Texte4(2).Text(), "2032");

    // An elliptic state after it: apsis altitudes, and "Hyperbola" unticked.
    p->Text21.SetText(text(vEll));
    p->Check7.SetValue(forms::vbUnchecked);
    EXPECT_EQ(orbit->Coche1.Value(), forms::vbUnchecked);
    EXPECT_EQ(DEL.HYPERBOLE, 0);
    const double a = 1 / (2 / r - vEll * vEll / mu);
    EXPECT_NEAR(ValText(orbit->Text2.Text()), r - EarthRadius, 1e-3);
    EXPECT_NEAR(ValText(orbit->Text1.Text()), 2 * a - r - EarthRadius, 1e-2);
    EXPECT_NEAR(ValText(orbit->Text3.Text()), 0, 1e-9);

    // A malformed text leaves every field and tells why.
    const std::string apo = orbit->Text1.Text();
    p->Text21.SetText("MMSS=\"24092032123000\" RV=\"7000000 0 0 0\"");
    p->Check7.SetValue(forms::vbChecked);
    EXPECT_EQ(orbit->Text1.Text(), apo);
    EXPECT_TRUE(Logged("_Check7_Click: the RV text cannot be read"));
}

// The angles read back from an RV text, against states built from known elements (perifocal frame
// turned by the argument of periapsis, the inclination and the node).
TEST_F(PorkchopPlannerTest, RvTextGivesBackTheAnglesOfTheOrbit) {
    struct Case {
        double i, node, w, nu;
    };
    const double mu = EarthGM, a = 9000000, e = 0.1;
    for (const Case c : {Case{28.5, 40, 30, 10}, Case{51.6, 300, 270, 200}, Case{98.7, 180.5, 5, 350},
                         Case{150, 10, 120, 100}}) {
        const double d = Pi / 180, slr = a * (1 - e * e), nu = c.nu * d;
        const double r = slr / (1 + e * std::cos(nu)), vr = std::sqrt(mu / slr) * e * std::sin(nu),
                     vt = std::sqrt(mu / slr) * (1 + e * std::cos(nu));
        const double u = c.w * d + nu, O = c.node * d, inc = c.i * d;
        // Unit radial and transverse vectors in the inertial frame.
        const double rx = std::cos(O) * std::cos(u) - std::sin(O) * std::sin(u) * std::cos(inc),
                     ry = std::sin(O) * std::cos(u) + std::cos(O) * std::sin(u) * std::cos(inc),
                     rz = std::sin(u) * std::sin(inc);
        const double tx = -std::cos(O) * std::sin(u) - std::sin(O) * std::cos(u) * std::cos(inc),
                     ty = -std::sin(O) * std::sin(u) + std::cos(O) * std::cos(u) * std::cos(inc),
                     tz = std::cos(u) * std::sin(inc);
        std::string state;
        for (double v : {r * rx, r * ry, r * rz, vr * rx + vt * tx, vr * ry + vt * ty, vr * rz + vt * tz})
            state += rt::CStr(v) + " ";
        p->Text21.SetText("MMSS=\"24092032123000\" RV=\"" + state + "\"");
        p->Check7.SetValue(p->Check7.Value() == forms::vbChecked ? forms::vbUnchecked : forms::vbChecked);
        const std::string where = "i " + rt::CStr(c.i) + " node " + rt::CStr(c.node) + " w " + rt::CStr(c.w);
        EXPECT_NEAR(ValText(orbit->Text3.Text()), c.i, 1e-6) << where;
        EXPECT_NEAR(ValText(orbit->Text4.Text()), c.node, 1e-6) << where;
        EXPECT_NEAR(ValText(orbit->Text5.Text()), c.w, 1e-6) << where;
        EXPECT_NEAR(ValText(orbit->Text6.Text()), std::fmod(c.w + c.nu, 360), 1e-6) << where;
    }
}

}  // namespace

namespace {

TEST_F(PorkchopPlannerTest, InPorkchopOnlyModeTheAdvancedBoxOpensThePlannerWhoseClosingEndsTheProgram) {
    forms::Unload(*p);
    PorkchopOnlyMode = 1;
    orbit->ListeModifiable1.SetListIndex(static_cast<int>(orbit->IndexListeMod("SUN")));
    orbit->Coche6.SetValue(forms::vbChecked);
    p = &FrmPorkchop();
    EXPECT_TRUE(p->Shown());
    EXPECT_TRUE(p->Option2(10).Value());  // the Earth as departure body
    EXPECT_TRUE(p->Check1.Visible());
    // A focus the planner does not serve closes its window.
    orbit->ListeModifiable1.SetListIndex(static_cast<int>(orbit->IndexListeMod("Mars")));
    EXPECT_FALSE(p->Visible());
    p->UnloadForm(forms::vbFormControlMenu);
    EXPECT_EQ(programEnds, 1);
    PorkchopOnlyMode = 0;
}

// In the porkchop mode the log lines go to the orbit form's box; whichever window ends the program,
// the log saved holds them, in front of the lines the main window logged before the mode began.
TEST_F(PorkchopPlannerTest, InPorkchopOnlyModeTheLogSavedAtTheEndHoldsThePorkchopLines) {
    const std::string results = Dir("xls_doc");
    fs::create_directory(results);
    XlsDocDirectory = results;
    RunMode = 0;
    std::string earlier;
    for (int line = 1; line <= 5; ++line) earlier += "Time= 0.000 earlier line " + std::to_string(line) + "\r\n";
    const auto close = [this](int which) {
        if (which == 0) orbit->UnloadForm(forms::vbFormControlMenu);
        else if (which == 1) orbit->Command1.RaiseClick();
        else FrmPorkchop().UnloadForm(forms::vbFormControlMenu);
    };
    for (int which = 0; which < 3; ++which) {
        SCOPED_TRACE(which);
        ResetWarningLog();
        fs::remove(fs::path(results) / "Warning_Tmp.xls");
        orbit = &ActivateOn(1);
        FrmEllipse().Warning.SetText("");
        Panel().SetLogText(LogBox::Main, earlier);
        PorkchopOnlyMode = 1;
        UserWarning("_porkchop alert " + std::to_string(which));
        LogWarning("porkchop log line " + std::to_string(which));
        if (which == 2) FrmPorkchop().Show();
        const int ends = programEnds;
        close(which);
        EXPECT_EQ(programEnds, ends + 1);
        PorkchopOnlyMode = 0;
        forms::ResetForms();
        forms::SetEndHandler([this](int) { ++programEnds; });
        std::ifstream in(fs::path(results) / "Warning_Tmp.xls", std::ios::binary);
        const std::string saved{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
        const std::size_t alert = saved.find("porkchop alert " + std::to_string(which));
        const std::size_t line = saved.find("porkchop log line " + std::to_string(which));
        const std::size_t before = saved.find(earlier);
        EXPECT_NE(alert, std::string::npos) << saved;
        EXPECT_NE(line, std::string::npos) << saved;
        ASSERT_NE(before, std::string::npos) << saved;
        EXPECT_LT(alert, before);
    }
}

}  // namespace

// "continue" in each number convention: the box keeps its caption, and the next window's Julian
// day and its calendar date are the numbers the run left, not a day count read in the wrong form.
TEST_F(PorkchopPlannerTest, ContinueWritesTheNextWindowsDateInTheUsersOwnNumbers) {
    for (const UserLocale& locale : {UserLocale{".", ",", DateOrder::MonthDayYear},
                                     UserLocale{",", ".", DateOrder::DayMonthYear},
                                     UserLocale{",", "\xC2\xA0", DateOrder::DayMonthYear}}) {
        SCOPED_TRACE("decimal " + locale.decimalSeparator + " thousands " + locale.thousandsSeparator);
        SetLocaleOverride(locale);
        ResetLocaleNumbers();
        orbit->Texte3.SetText("2463500");
        PorkchopOnlyMode = 1;
        p->Option2(14).SetValue(true);
        Run(10, 4);
        const double last = p->LastDepartureDay;
        p->Check8.SetValue(forms::vbChecked);
        EXPECT_EQ(p->Check8.Caption(), "continue");
        EXPECT_NEAR(ValText(orbit->Texte3.Text()), last + kDayCountJD, 1e-6) << orbit->Texte3.Text();
        const double day = ValText(orbit->Texte4(0).Text());
        EXPECT_TRUE(day >= 1 && day < 32) << "the day box shows " << orbit->Texte4(0).Text();
        const double year = ValText(orbit->Texte4(2).Text());
        EXPECT_TRUE(year >= 2032 && year <= 2035) << "the year box shows " << orbit->Texte4(2).Text();
        PorkchopOnlyMode = 0;
    }
    ClearLocaleOverride();
    ResetLocaleNumbers();
}

// The grids start from the orbit form's date, which becomes the case's epoch and day count, and a
// running job reads both: a click of the planner during a job computes nothing and leaves them; the
// same click after the job computes the window.
TEST_F(PorkchopPlannerTest, WhileAJobRunsTheGridsWaitForItsEnd) {
    DEL.JulianDayT0 = 2460000.5;
    StartDayCount = 2460000.5 - kDayCountJD;
    {
        const RunningJob job;
        Run(10, 4);
        EXPECT_TRUE(grids.calls.empty());
        EXPECT_TRUE(grids.plots.empty());
        EXPECT_DOUBLE_EQ(DEL.JulianDayT0, 2460000.5);
        EXPECT_DOUBLE_EQ(StartDayCount, 2460000.5 - kDayCountJD);
        EXPECT_TRUE(Logged("_Option2_Click: a job is running, click ignored"));
    }
    p->Option2(10).RaiseClick();     // the departure again, which clears the arrival
    p->Option2(4).SetValue(true);
    EXPECT_EQ(grids.calls.size(), 7u);
    EXPECT_DOUBLE_EQ(DEL.JulianDayT0, 2463500);
    EXPECT_DOUBLE_EQ(StartDayCount, 2463500 - kDayCountJD);
}
