/*
 * Tests FlybyDrawingPhase, the fly-by step that draws a body and the vehicle near it. The
 * fixture's recorder logs each drawing call with its method, window, numbers and texts, and its
 * alert list logs messages; the tests read both. They check body window set-up, the body's track
 * in main window 0, grey levels and time reference rays, the equator turn of Sun and Earth tracks,
 * and step refinement near a body. ResetBodyDrawing between cases makes a body window be set up
 * again.
 */
#include <algorithm>

#include "LumavOrbital/mainwindow/FrmControl.h"
#include "shared/NumberFormat.h"
#include "tests/LumavOrbital/dynamics/FlybyFixture.h"

namespace {

class BodyDrawingTest : public FlybyFixture {
protected:
    void SetUp() override {
        FlybyFixture::SetUp();
        LastFocusName = "EARTH";
        WindowViewSettings[0].Initialised = 1;
        // The 4e8 extent is wider than the body's 3.8e8 distance used by Draw;
        // MainWindowTrackConditions shows that a 1e8 extent or an uninitialised window 0 drops the
        // body's track there.
        WindowViewSettings[0].EtendueRadiale = 4e8;
        DEL.ProximityFactor = 2;
        DOP.ViewAngles[1] = 10;
        DOP.ViewAngles[2] = 20;
    }

    // One drawing phase for body `index` with the vehicle at D from the body, the body at B.
    void Draw(long index, double tDays, const Vec3& D0 = V(1e7, 2e7, 0)) {
        PlanetSlot& slot = PlanetSlots[index];
        Vec3 D = D0, X;
        const Vec3 B = V(3.8e8, 0, 0);
        // X is formed from B and D with unit weights; the phase also gets the distance Norm(D) and
        // the time in seconds, so tDays 1 gives 86400.
        VecLin2(B, 1.0, D, 1.0, X);
        FlybyDrawingPhase(slot, D, B, X, Norm(D), tDays * 86400);
    }

    // Keeps the recorded calls of one method sent to one window, so a body window's points can be
    // told from window 0's.
    std::vector<RecordingDraw::Call> InWindow(const std::string& method, double window) const {
        std::vector<RecordingDraw::Call> out;
        for (const auto& c : recorder->Of(method))
            if (c.window == window) out.push_back(c);
        return out;
    }
    // True when any RGBcol call set the grey triple (grey, grey, grey); these greys identify the
    // track, the rays and their ends.
    bool HasColour(double grey) const {
        const auto cols = recorder->Of("RGBcol");
        return std::any_of(cols.begin(), cols.end(),
                           [&](const auto& c) { return c.numbers == std::vector<double>{grey, grey, grey}; });
    }
};

TEST_F(BodyDrawingTest, MoonWindowIsSetUpOnceAndReceivesTheTrack) {
    const PlanetSlot& moon = PlanetSlots[4];
    const double soi = moon.InfluenceRadius;
    Draw(4, 1);
    ASSERT_FALSE(recorder->calls.empty());
    EXPECT_EQ(recorder->calls[0].method, "ChangeImageWindowTo");
    EXPECT_EQ(recorder->calls[0].numbers.at(0), 6);
    EXPECT_EQ(WindowUsed[6], 1);
    EXPECT_EQ(recorder->Of("PositionImageWindow").at(0).texts.at(0), "under");
    const auto init = recorder->Of("InitLumavWindow");
    ASSERT_EQ(init.size(), 1u);
    // Slot 4 draws in window 6, set up with view angles 30 and 30 and an extent of twice the
    // influence radius.
    EXPECT_EQ(init[0].numbers, (std::vector<double>{0, 30, 30, 0, 2 * soi}));
    EXPECT_EQ(recorder->Of("PlotSphereTriedres").at(0).numbers,
              (std::vector<double>{moon.Radius, 0, 0, 0, soi, 64}));
    EXPECT_EQ(recorder->Of("ImageWindowsTileCascade").at(0).numbers, (std::vector<double>{0, 1}));
    EXPECT_EQ(WindowViewSettings[6].Initialised, 1);
    EXPECT_TRUE(alerts->Has("_Local_Plot_added_for MOON"));
    // The vehicle relative to the Moon in its window, then the Moon's track in window 0.
    const auto own = InWindow("Plot3d", 6);
    ASSERT_FALSE(own.empty());
    EXPECT_EQ(own.back().numbers, (std::vector<double>{1e7, 2e7, 0}));
    EXPECT_EQ(CurrentImageNo, 0);
    const auto main = InWindow("Plot3d", 0);
    // Two points reach window 0, the first at the body position B; CurrentImageNo is 0 again once
    // the phase leaves the Moon's window.
    ASSERT_EQ(main.size(), 2u);
    EXPECT_EQ(main[0].numbers, (std::vector<double>{3.8e8, 0, 0}));
    EXPECT_TRUE(HasColour(190));
    const auto names = recorder->Of("Text3d");
    EXPECT_EQ(std::count_if(names.begin(), names.end(), [](auto& c) { return c.texts[0] == "MOON"; }), 2);
    // The next step draws without a new set-up or label; the next body window goes below.
    recorder->calls.clear();
    // A second step on the same body must not repeat the set-up or the MOON labels, and adds one
    // vehicle point to window 6.
    Draw(4, 1.1);
    EXPECT_TRUE(recorder->Of("InitLumavWindow").empty());
    EXPECT_TRUE(recorder->Of("Text3d").empty());
    EXPECT_EQ(InWindow("Plot3d", 6).size(), 1u);
    Draw(5, 1.2);
    EXPECT_EQ(recorder->Of("PositionImageWindow").at(0).texts.at(0), "BelowNearPrevious");
}

TEST_F(BodyDrawingTest, WindowNumberAndViewAnglesByBody) {
    struct Case {
        long index;
        double porkchop;
        double window;
        double a1, a2;
        double top;
    };
    // Each case gives the expected window, its two view angles and the top passed to
    // PositionWindowBri005; body 13 with PorkchopDrawMode 1 takes window 5 and top 600.
    for (const Case& c : {Case{4, 0, 6, 30, 30, 3000}, Case{6, 0, 8, -90, 90, 3000}, Case{13, 1, 5, 30, 30, 600}}) {
        // Reset so InitLumavWindow is recorded once in each case.
        ResetBodyDrawing();
        recorder->calls.clear();
        PorkchopDrawMode = c.porkchop;
        Draw(c.index, 1);
        EXPECT_EQ(recorder->calls.at(0).numbers.at(0), c.window) << c.index;
        const auto init = recorder->Of("InitLumavWindow");
        ASSERT_EQ(init.size(), 1u) << c.index;
        EXPECT_EQ(init[0].numbers[1], c.a1);
        EXPECT_EQ(init[0].numbers[2], c.a2);
        EXPECT_EQ(recorder->Of("PositionWindowBri005").at(0).numbers.at(0), c.top);
    }
}

TEST_F(BodyDrawingTest, GalileanMoonOutsideTheWindowTablesKeepsOnlyItsMainTrack) {
    Draw(11, 1);
    // Slot 11 has no body window: every window change goes to 0 and nothing is set up, yet two
    // main-track points still reach window 0.
    for (const auto& c : recorder->Of("ChangeImageWindowTo")) EXPECT_EQ(c.numbers.at(0), 0);
    EXPECT_TRUE(recorder->Of("InitLumavWindow").empty());
    EXPECT_EQ(InWindow("Plot3d", 0).size(), 2u);
    EXPECT_FALSE(alerts->Has("fRunge_XPerturbAstre fail"));
}

TEST_F(BodyDrawingTest, MainWindowTrackConditions) {
    struct Case {
        const char* what;
        double extent;
        double initialised;
        const char* title;
        int sunEarth;
        size_t mainPoints;
    };
    // Only the first case draws the two main-track points; a 1e8 extent, an uninitialised window
    // 0, a SEL2 title or Check17 checked suppress them, and only the uninitialised case raises
    // _Plot_not_yet_initialised.
    for (const Case& c : {Case{"drawn", 4e8, 1, "", 0, 2}, Case{"small view", 1e8, 1, "", 0, 0},
                          Case{"not initialised", 4e8, 0, "", 0, 0}, Case{"SEL2 case", 4e8, 1, "Test SEL2 run", 0, 0},
                          Case{"SunEarth", 4e8, 1, "", 1, 0}}) {
        ResetBodyDrawing();
        recorder->calls.clear();
        alerts->Clear();
        WindowViewSettings[0].EtendueRadiale = c.extent;
        WindowViewSettings[0].Initialised = c.initialised;
        DDA.Title = c.title;
        FrmControl().Check17.SetValue(c.sunEarth);
        Draw(4, 1);
        EXPECT_EQ(InWindow("Plot3d", 0).size(), c.mainPoints) << c.what;
        EXPECT_EQ(alerts->Has("_Plot_not_yet_initialised"), c.initialised == 0) << c.what;
        EXPECT_EQ(CurrentImageNo, 0) << c.what;
    }
}

TEST_F(BodyDrawingTest, GreyLevelsFollowTheHalfPeriodOfTheBody) {
    // Moon period 27.17 days: day 1 in the first half (s = +1), day 30 in the second (s = -1).
    FrmControl().Check6.SetValue(forms::vbChecked);
    FrmControl().Text2.SetTag("1");
    FrmControl().Text3.SetTag("0");
    Draw(4, 1);
    EXPECT_TRUE(HasColour(50));    // time reference ray, body end
    EXPECT_TRUE(HasColour(135));   // its vehicle end
    EXPECT_TRUE(HasColour(190));   // body track
    recorder->calls.clear();
    ResetBodyDrawing();
    // At day 30 the vehicle end is expected at grey 275 where day 1 had 135, while the body end
    // and track keep 50 and 190.
    Draw(4, 30);
    EXPECT_TRUE(HasColour(190));
    EXPECT_TRUE(HasColour(275));
    EXPECT_TRUE(HasColour(50));
}

TEST_F(BodyDrawingTest, TimeReferenceRaysEveryNthStep) {
    FrmControl().Check6.SetValue(forms::vbChecked);
    FrmControl().Text2.SetTag("1");
    struct Case {
        const char* interval;
        int rays;
    };
    // Rays are counted by their vehicle-end grey 135 over seven steps 0.01 days apart: interval 3
    // gives three, interval 1 none, and an empty interval with Text2 empty none.
    for (const Case& c : {Case{"1", 0}, Case{"3", 3}, Case{"", 0}}) {
        ResetBodyDrawing();
        recorder->calls.clear();
        FrmControl().Text3.SetTag(c.interval);
        if (std::string(c.interval).empty()) FrmControl().Text2.SetTag("");
        for (int i = 0; i < 7; ++i) Draw(4, 1 + i * 0.01);
        const auto cols = recorder->Of("RGBcol");
        const int rays = static_cast<int>(std::count_if(cols.begin(), cols.end(), [](const auto& col) {
            return col.numbers == std::vector<double>{135, 135, 135};
        }));
        EXPECT_EQ(rays, c.rays) << c.interval;
    }
}

TEST_F(BodyDrawingTest, SunAndEarthTracksAreTurnedToTheEquator) {
    Vec3 D = V(0, 1e9, 0), X;
    const Vec3 B = V(1.5e11, 0, 0);
    VecLin2(B, 1.0, D, 1.0, X);
    FlybyDrawingPhase(PlanetSlots[0], D, B, X, 1e9, 86400);
    // A turn of -23.45 degrees about X.
    EXPECT_NEAR(D[2], 1e9 * std::cos(23.45 * M_PI / 180), 1);
    EXPECT_NEAR(D[3], -1e9 * std::sin(23.45 * M_PI / 180), 1);
}

TEST_F(BodyDrawingTest, StepRefinementComesRightAfterTheBodyWindowPoint) {
    // Slow display: the Moon's window is set up twice before its point, and the two rotating-frame
    // windows after it; window 0 not yet initialised ends the phase at the Moon's main track.
    DIVdataGLOB[100] = 1.0;
    WindowViewSettings[0].Initialised = 0;
    DCO.InThrustFactor = 0.5;
    PlanetSlots[4].Radius = 1737400;
    // With the Moon's radius set, this point is 300 km above its surface, close enough for the
    // factor to drop from 0.5 to 0.02.
    Draw(4, 1, V(1737400 + 300e3, 0, 0));  // 300 km above the Moon
    EXPECT_EQ(DCO.InThrustFactor, 0.02);
    const std::string refined = "_Refined stepsize with a factor " + GeneralNumber(0.02) + " because fly-by proximity";
    std::vector<std::string> sequence;
    // Keeps only set-up, refinement and not-initialised alerts, in the order raised, to place the
    // refinement between the window set-ups.
    for (const std::string& t : alerts->texts) {
        if (t.rfind("_Local_Plot_added_for ", 0) == 0) sequence.push_back("set-up");
        if (t == refined || t == "_Plot_not_yet_initialised") sequence.push_back(t);
    }
    EXPECT_EQ(sequence, (std::vector<std::string>{"set-up", "set-up", refined, "set-up", "set-up",
                                                  "_Plot_not_yet_initialised"}));
    EXPECT_EQ(WindowUsed[6], 2);
    EXPECT_EQ(WindowUsed[8], 1);
    EXPECT_EQ(WindowUsed[9], 1);
}

TEST_F(BodyDrawingTest, AFailedDrawingCallIsReportedAndThePhaseGoesOn) {
    // The library refuses to set up the Moon's window: the failure is reported, and the vehicle's
    // point, the step refinement and the Moon's track in window 0 still follow.
    recorder->FailOn("InitLumavWindow");
    DCO.InThrustFactor = 0.5;
    PlanetSlots[4].Radius = 1737400;
    Draw(4, 1, V(1737400 + 300e3, 0, 0));
    EXPECT_EQ(alerts->Count("fRunge_XPerturbAstre fail"), 1);
    EXPECT_EQ(InWindow("Plot3d", 6).size(), 1u);
    EXPECT_EQ(DCO.InThrustFactor, 0.02);
    EXPECT_EQ(InWindow("Plot3d", 0).size(), 2u);
}

}  // namespace
