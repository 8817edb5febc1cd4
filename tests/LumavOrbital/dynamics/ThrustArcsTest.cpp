/*
 * Tests how thrust arcs are set up and counted, all through the global run records (DCO, DPU, DEL)
 * and globals that the Thrust fixture resets. InitThrustVector turns the active set's beta and
 * alpha into components in that set's frame, and with the lowercase "init" mode it also resets the
 * run. CountArc(1) starts the sequence, and each CountArc(0) then counts one arc, choosing its
 * thruster set, colour and arcs per orbit. ApplyThrustOffSwitch reads the panel to drop or resume
 * the current arc.
 */
#include <cmath>
#include <vector>

#include "LumavOrbital/core/OrbitElements.h"
#include "ThrustFixture.h"

namespace {

using ThrustArcs = Thrust;

// For beta 60 and alpha 30 in frame 2, the components are er = sin60·cos30 = 0.75, et =
// sin60·sin30 ≈ 0.433 and eh = cos60 = 0.5. Frames 1 and 4 put the same values on the inertial
// axes, and codes 0 and 5 give no component at all.
TEST_F(ThrustArcs, ComponentsOfTheSetInUseInItsFrame) {
    ThrustNow = 2;
    DCO.ThrustEfficiency = 0.5;  // F = 1 N
    DCO.BetaSet1 = 90, DCO.AlphaSet1 = 0;
    DCO.BetaSet2 = 60, DCO.AlphaSet2 = 30;
    const double s60 = std::sin(60 * kDeg), c60 = std::cos(60 * kDeg), s30 = std::sin(30 * kDeg), c30 = std::cos(30 * kDeg);
    struct Case {
        double set2, frame;
        double er, et, eh, v1, v2;
        Vec3 inertial;
    } cases[] = {
        {0, 2, 1, 0, 0, 0, 0, {}},  // beta 90, alpha 0: all on er
        {1, 3, 0, 0, c60, s60 * c30, s60 * s30, {}},
        {1, 2, s60 * c30, s60 * s30, c60, 0, 0, {}},
        {1, 1, 0, 0, 0, 0, 0, Vec3{{s60 * c30, s60 * s30, c60}}},
        {1, 4, 0, 0, 0, 0, 0, Vec3{{s60 * c30, s60 * s30, c60}}},
        {1, 0, 0, 0, 0, 0, 0, {}},
        {1, 5, 0, 0, 0, 0, 0, {}},
    };
    for (const auto& c : cases) {
        ThrusterSet2On = c.set2;
        // The frame code is written into the slot of the set in use (2 for set 2, otherwise 1), so
        // the case's code is the one InitThrustVector picks up.
        DCO.ThrusterFrames[c.set2 == 1 ? 2 : 1] = static_cast<int>(c.frame);
        InitThrustVector("no_init");
        EXPECT_EQ(DCO.CurrentFrame, c.frame);
        EXPECT_EQ(ThrustNominal, 1);
        EXPECT_NEAR(ThrustCoefER, c.er, 1e-14) << c.frame;
        EXPECT_NEAR(ThrustCoefET, c.et, 1e-14) << c.frame;
        EXPECT_NEAR(ThrustCoefEH, c.eh, 1e-14) << c.frame;
        EXPECT_NEAR(ThrustCoefV1, c.v1, 1e-14) << c.frame;
        EXPECT_NEAR(ThrustCoefV2, c.v2, 1e-14) << c.frame;
        for (long k = 1; k <= 3; ++k) EXPECT_NEAR(ThrustInertial[k], c.inertial[k], 1e-14) << c.frame;
    }
    // A coast gives no component, but the nominal thrust still follows the configuration.
    ThrustNow = 0;
    DCO.Pousseeunitaire = 3;
    InitThrustVector("no_init");
    EXPECT_EQ(ThrustNominal, 3);
    EXPECT_EQ(Norm(ThrustComponents), 0);
}

// Only the exact lowercase "init" counts as a run start. The total of arcs becomes 100 scheduled
// plus 3 ellipses after, which is 103.
TEST_F(ThrustArcs, RunStartResetsTheRunButOnlyForTheExactMode) {
    DPU.HalfArc = 45;
    DPU.CriterionName = " nbpulses";
    DPU.NbArcsScheduled = 100;
    DEL.EllipsesAfter = 3;
    DCO.InitialMass = 2950;
    ThrustOnFactor = 1;
    ThrusterSet2On = 1;
    EndOfArcsFlag = 1;
    OrbitElements.OrbitNo = 7;
    InitThrustVector("INIT");  // not the run start
    EXPECT_EQ(ThrustOnFactor, 1);
    EXPECT_EQ(ThrusterSet2On, 1);
    InitThrustVector("init");
    EXPECT_EQ(HalfArcAtStart, 45);
    EXPECT_EQ(ThrustOnFactor, 0);
    EXPECT_EQ(ThrusterSet2On, 0);
    EXPECT_EQ(ArcsPerOrbit, 1);
    // The criterion name is trimmed, uppercased and padded to 32 characters.
    EXPECT_EQ(DPU.CriterionName.Text(), "NBPULSES" + std::string(24, ' '));
    EXPECT_EQ(DPU.NbArcsTotal, 103);
    EXPECT_EQ(Ycart[7], 2950);
    EXPECT_EQ(DCO.MASSE_kg, 2950);
    EXPECT_EQ(EndOfArcsFlag, 0);
    EXPECT_EQ(OrbitElements.OrbitNo, 0);
    EXPECT_EQ(ArcColour, (Vec3{{255, 0, 0}}));

    // With TIME_END the duration becomes the end-time limit, and the arc total is left as it is.
    DPU.CriterionName = "TIME_END";
    DPU.TimeEndDuration = 5e6;
    DPU.NbArcsTotal = 9;
    InitThrustVector("init");
    EXPECT_EQ(DPU.EndTimeLimit, 5e6);
    EXPECT_EQ(DPU.NbArcsTotal, 9);
}

struct ArcSets {
    double set1, set2, perOrbit;
};

// Starts a fresh sequence, then records the set flags and arcs per orbit after each of n arcs.
std::vector<ArcSets> CountArcs(int n) {
    std::vector<ArcSets> out;
    CountArc(1);
    for (int k = 0; k < n; ++k) {
        CountArc(0);
        out.push_back({ThrusterSet1On, ThrusterSet2On, ArcsPerOrbit});
    }
    return out;
}

TEST_F(ThrustArcs, CountArcSetSequence) {
    DPU.NbSimples = 3;
    DPU.NbDoubles = 2;
    // Single arcs with set 1, the last single arc opens the double-arc orbits (set 2, set 1, ...),
    // then one arc per orbit with both flags.
    const std::vector<ArcSets> plain = {{0, 0, 1}, {0, 0, 1}, {1, 0, 2}, {0, 1, 2}, {1, 0, 2},
                                        {0, 1, 2}, {1, 0, 2}, {1, 1, 1}, {1, 1, 1}};
    auto got = CountArcs(9);
    for (std::size_t k = 0; k < plain.size(); ++k) {
        EXPECT_EQ(got[k].set1, plain[k].set1) << "arc " << k + 1;
        EXPECT_EQ(got[k].set2, plain[k].set2) << "arc " << k + 1;
        EXPECT_EQ(got[k].perOrbit, plain[k].perOrbit) << "arc " << k + 1;
    }
    // With alternating sets, arcs outside the double-arc orbits switch between set 1 and set 2 in
    // turn.
    DPU.AlternateSets = 1;
    const std::vector<ArcSets> alternate = {{1, 0, 1}, {0, 1, 1}, {1, 0, 2}, {0, 1, 2}, {1, 0, 2},
                                            {0, 1, 2}, {1, 0, 2}, {1, 0, 1}, {0, 1, 1}};
    got = CountArcs(9);
    for (std::size_t k = 0; k < alternate.size(); ++k) {
        EXPECT_EQ(got[k].set1, alternate[k].set1) << "alternate arc " << k + 1;
        EXPECT_EQ(got[k].set2, alternate[k].set2) << "alternate arc " << k + 1;
        EXPECT_EQ(got[k].perOrbit, alternate[k].perOrbit) << "alternate arc " << k + 1;
    }
    EXPECT_EQ(PulseTotalReached, 0);
}

// Only the first, ninth and tenth colour indexes are checked.
TEST_F(ThrustArcs, CountArcColoursManualModeAndTotalOfArcs) {
    CountArc(1);
    std::vector<double> index;
    for (int k = 1; k <= 10; ++k) {
        CountArc(0);
        index.push_back(ArcColourIndex);
    }
    EXPECT_EQ(index[0], 2);
    EXPECT_EQ(index[8], 0);
    EXPECT_EQ(index[9], 1);
    EXPECT_TRUE(draw->Of("RGBcol").empty());  // the arc colour leaves the pen alone

    // Manual manoeuvres: the arc is counted and coloured, the form chooses the set.
    DPU.MANUEL = 1;
    // In manual mode CountArc still increments the count to 11 but leaves this hand-set flag
    // untouched.
    ThrusterSet1On = 0.5;
    CountArc(0);
    EXPECT_EQ(ArcCount, 11);
    EXPECT_EQ(ThrusterSet1On, 0.5);

    DPU.MANUEL = 0;
    DPU.NbArcsScheduled = 5;
    // The count is already past 5 scheduled arcs, but the total only ends the run when the panel
    // asks for the total of arcs.
    CountArc(0);
    EXPECT_EQ(PulseTotalReached, 0);  // the criterion is another one
    panel.untilTotalOfArcs = true;
    CountArc(0);
    EXPECT_EQ(PulseTotalReached, -1);
}

// Beta 90 and alpha 90 in the polar frame point the whole thrust along et.
TEST_F(ThrustArcs, ThrustOffGivesTheArcUp) {
    DCO.BetaSet1 = 90, DCO.AlphaSet1 = 90;
    DPU.NbSimples = 10;  // single arcs: set 1, in its polar frame
    InitThrustVector("init");
    CountArc(1);
    ThrustNominal = 1;
    panel.thrustOff = true;
    // Switching thrust off returns false and clears the on-factor, the arc count and the current
    // thrust. Switching it back on restores all three, and the arc count is 1 again.
    EXPECT_FALSE(ApplyThrustOffSwitch());
    EXPECT_EQ(ThrustOnFactor, 0);
    EXPECT_EQ(ArcCount, 0);
    EXPECT_EQ(ThrustNow, 0);

    panel.thrustOff = false;
    EXPECT_TRUE(ApplyThrustOffSwitch());
    EXPECT_EQ(ThrustOnFactor, 1);
    EXPECT_EQ(ArcCount, 1);
    EXPECT_EQ(ThrustNow, 1);
    EXPECT_NEAR(ThrustCoefET, 1, 1e-14);  // the components carry the arc's thrust
}

}  // namespace
