#include <bit>
#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

#include "LumavOrbital/core/PolarStates.h"
#include "LumavOrbital/core/StateRoutines.h"
#include "LumavOrbital/dynamics/SelectedBodies.h"
#include "ThrustFixture.h"
#include "shared/Angles.h"
#include "shared/BodyStates.h"
#include "shared/TextRoutines.h"
#include "shared/VectorRoutines.h"

namespace {

using ThrustForceStep = Thrust;

// Local frame of a state, built here from its definition.
struct Frame {
    Vec3 er, et, eh, ev, en;
};
Vec3 Unit(double x, double y, double z) {
    const double n = std::sqrt(x * x + y * y + z * z);
    return Vec3{{x / n, y / n, z / n}};
}
Vec3 Cross(const Vec3& a, const Vec3& b) {
    return Unit(a[2] * b[3] - a[3] * b[2], a[3] * b[1] - a[1] * b[3], a[1] * b[2] - a[2] * b[1]);
}
Frame FrameOf(const State8& Y) {
    Frame f;
    f.er = Unit(Y[1], Y[3], Y[5]);
    f.ev = Unit(Y[2], Y[4], Y[6]);
    f.eh = Cross(f.er, f.ev);
    f.et = Cross(f.eh, f.er);
    f.en = Cross(f.eh, f.ev);
    return f;
}
double Dot(const Vec3& a, const Vec3& b) { return a[1] * b[1] + a[2] * b[2] + a[3] * b[3]; }

TEST_F(ThrustForceStep, FramesCarryTheEfficiencyOnTheForceNotOnTheFlow) {
    DCO.ThrustEfficiency = 0.9;
    const State8 Y = OnOrbit(40);
    const Frame f = FrameOf(Y);
    struct Case {
        double frame, beta, alpha;
        Vec3 a1, a2, a3;  // axes of the first, second, third component
    } cases[] = {
        {2, 90, 90, f.er, f.et, f.eh}, {2, 123.25, 90, f.er, f.et, f.eh}, {2, 30, 200, f.er, f.et, f.eh},
        {3, 90, 0, f.ev, f.en, f.eh},  {3, 90, 90, f.ev, f.en, f.eh},     {3, 60, 45, f.ev, f.en, f.eh},
        {4, 0, 0, AxisX, AxisY, AxisZ}, {4, 70, 120, AxisX, AxisY, AxisZ}, {1, 70, 120, AxisX, AxisY, AxisZ},
    };
    for (const auto& c : cases) {
        StartRun();
        DCO.CurrentFrame = c.frame;
        ThrustBetaEffective = c.beta, ThrustAlphaEffective = c.alpha;
        ThrustArcOn = 1, ThrustOnFactor = 1, ThrustNow = 1;
        Evaluate(Y, "reinit");
        const double b = c.beta * kDeg, a = c.alpha * kDeg;
        const double k1 = 0.9 * std::sin(b) * std::cos(a), k2 = 0.9 * std::sin(b) * std::sin(a), k3 = 0.9 * std::cos(b);
        for (long i = 1; i <= 3; ++i)
            EXPECT_NEAR(ThrustForce[i], k1 * c.a1[i] + k2 * c.a2[i] + k3 * c.a3[i], 1e-12)
                << "frame " << c.frame << " beta " << c.beta << " alpha " << c.alpha;
        EXPECT_NEAR(ThrustForceNorm, 0.9, 1e-12);
        EXPECT_EQ(ThrustNow, 1);  // the flow takes the whole thrust
        EXPECT_EQ(StepIsp, 1600);
    }
    EXPECT_FALSE(alerts.Has("To be completed"));
    EXPECT_FALSE(alerts.Has("CommutationsCalculForcePoussee fail"));
}

TEST_F(ThrustForceStep, AFrameCodeOutsideOneToFourSpendsNothingAndIsReportedOncePerRun) {
    for (double code : {0.0, 5.0}) {
        StartRun();
        ThrustNow = 1;
        for (int step = 0; step < 5; ++step) {
            DCO.CurrentFrame = code;
            Evaluate(OnOrbit(10 * step));
            EXPECT_EQ(Norm(ThrustForce), 0);
            EXPECT_EQ(ThrustNow, 0) << "no propellant for a force that does not exist";
        }
    }
    EXPECT_EQ(alerts.Count("Thruster frame code 0 is not 1 to 4"), 1);
    EXPECT_EQ(alerts.Count("Thruster frame code 5 is not 1 to 4"), 1);
}

TEST_F(ThrustForceStep, DirectionAngles) {
    const State8 Y = OnOrbit(75);
    StartRun();
    DCO.CurrentFrame = 2;
    ThrustBetaEffective = 90, ThrustAlphaEffective = 90;  // along et
    Evaluate(Y);
    EXPECT_NEAR(ThrustArray[1], 90, 1e-9);
    EXPECT_NEAR(ThrustArray[2], 0, 1e-9);
    EXPECT_NEAR(ThrustArray[4], 90, 1e-9);
    EXPECT_NEAR(ThrustArray[3], 0, 1e-9);  // on a circular orbit et is ev
    const Frame f = FrameOf(Y);
    for (long k = 1; k <= 3; ++k) EXPECT_NEAR(ThrustArray[6 + k], std::acos(f.et[k]) / kDeg, 1e-9);
    EXPECT_NEAR(ThrustArray[5], 90 - ThrustArray[9], 1e-12);
    EXPECT_NEAR(ThrustArray[6], std::fmod(std::atan2(f.et[2], f.et[1]) / kDeg + 360, 360), 1e-9);

    ThrustBetaEffective = 180;  // against eh
    Evaluate(Y);
    EXPECT_NEAR(ThrustArray[1], 180, 1e-9);
    EXPECT_NEAR(ThrustArray[2], -90, 1e-9);

    // No force: the angles that need a direction keep theirs, and the run is told once.
    const auto before = ThrustArray;
    DCO.ThrustersPerSet = 0;
    for (int step = 0; step < 3; ++step) Evaluate(Y);
    EXPECT_EQ(ThrustArray[1], before[1]);
    EXPECT_EQ(ThrustArray[9], before[9]);
    EXPECT_EQ(alerts.Count("CommutationsCalculForcePoussee fail"), 1);
}

// The angles made when read (DeferredThrustAngles) are those the calls would have made at once, bit
// for bit, whatever
// the force did between the reads: turned, vanished (the angles that need a direction keep the
// last ones), coasted, came back, and with a call in between that made its angles at once.
TEST_F(ThrustForceStep, AnglesMadeWhenReadEqualThoseMadeAtOnce) {
    struct Step {
        double beta, alpha, thrusters, arcOn, frame;
        bool read, atOnce;
    };
    const std::vector<Step> steps = {
        {90, 90, 1, 1, 2, true, false},   {30, 200, 1, 1, 2, false, false}, {30, 200, 0, 1, 2, false, false},
        {60, 10, 0, 1, 3, true, false},   {180, 0, 1, 1, 2, false, false},  {180, 0, 1, 0, 2, true, false},
        {0, 135, 1, 1, 3, false, false},  {45, 300, 1, 1, 2, true, true},  {120, 45, 1, 1, 3, false, false},
        {120, 45, 0, 1, 3, true, false},  {75, 250, 1, 1, 4, true, false},  {60, 30, 1, 1, 3, false, false},
        // A call that makes a new frame but no force: the angles kept are those of the call before.
        {60, 30, 1, 1, 7, true, false},   {60, 30, 1, 1, 3, true, false},
    };
    auto fly = [&](bool onDemand) {
        ThrustArray = ThrustAngles{};
        ResetThrustForce();
        StartRun();
        alerts.Clear();
        std::vector<ThrustAngles> reads;
        for (std::size_t k = 0; k < steps.size(); ++k) {
            const Step& s = steps[k];
            ThrustBetaEffective = s.beta, ThrustAlphaEffective = s.alpha;
            DCO.ThrustersPerSet = s.thrusters;
            DCO.CurrentFrame = s.frame;
            ThrustArcOn = s.arcOn;
            ThrustAnglesOnDemand = onDemand && !s.atOnce;
            const State8 Y = OnOrbit(37.0 * static_cast<double>(k), 28 + static_cast<double>(k));
            SetHead8(Ycart, Y);
            CommutationsCalculForcePoussee(Y, ThrustForce, ThrustArray, ThrustNow, StepIsp,
                                           k == 0 ? "reinit" : "no reinit", eclipseTime);
            if (s.read) {
                SettleThrustAngles();
                reads.push_back(ThrustArray);
            }
        }
        ThrustAnglesOnDemand = true;
        return std::make_pair(reads, alerts.Count("CommutationsCalculForcePoussee fail"));
    };
    const auto atOnce = fly(false);
    const auto whenRead = fly(true);
    ASSERT_EQ(whenRead.first.size(), atOnce.first.size());
    for (std::size_t r = 0; r < atOnce.first.size(); ++r)
        for (long i = 1; i <= 15; ++i)
            EXPECT_EQ(std::bit_cast<std::uint64_t>(whenRead.first[r][i]), std::bit_cast<std::uint64_t>(atOnce.first[r][i]))
                << "read " << r << " angle " << i;
    EXPECT_EQ(atOnce.second, 1);
    EXPECT_EQ(whenRead.second, 1);
    // Something to compare: the reads differ from each other and from the zeros of the start.
    EXPECT_NE(atOnce.first[0][1], atOnce.first[2][1]);
    EXPECT_NE(atOnce.first[1][3], 0);
}

// A state the phase has just converted to polar form lends its radial, normal and transverse
// vectors to the thrust frame (LocalFrameOf): the force and the angles are those of a frame made
// afresh.
TEST_F(ThrustForceStep, FrameOfAConvertedStateGivesTheFreshForce) {
    for (double frame : {2.0, 3.0}) {
        DCO.CurrentFrame = frame;
        ThrustBetaEffective = 70, ThrustAlphaEffective = 35;
        const State8 Y = OnOrbit(123, 51.6);
        SetHead8(Ycart, Y);
        auto force = [&](bool converted) {
            ResetPolarStates();
            if (converted) {
                State8 p;
                xPolarise(Y, p);
            }
            CommutationsCalculForcePoussee(Y, ThrustForce, ThrustArray, ThrustNow, StepIsp, "no reinit", eclipseTime);
            SettleThrustAngles();
            return std::make_pair(ThrustForce, ThrustArray);
        };
        const auto fresh = force(false), lent = force(true);
        for (long i = 1; i <= 3; ++i)
            EXPECT_EQ(std::bit_cast<std::uint64_t>(lent.first[i]), std::bit_cast<std::uint64_t>(fresh.first[i])) << i;
        for (long i = 1; i <= 15; ++i)
            EXPECT_EQ(std::bit_cast<std::uint64_t>(lent.second[i]), std::bit_cast<std::uint64_t>(fresh.second[i])) << i;
    }
}

TEST_F(ThrustForceStep, CoastAndZeroUnitThrust) {
    StartRun();
    DCO.CurrentFrame = 2;
    ThrustBetaEffective = 90;
    Evaluate(OnOrbit(0));
    const auto angles = ThrustArray;
    ThrustArcOn = 0;
    ThrustNow = 1;
    Evaluate(OnOrbit(30));
    EXPECT_EQ(Norm(ThrustForce), 0);
    EXPECT_EQ(ThrustNow, 0);
    EXPECT_EQ(ThrustForceNorm, 0);
    EXPECT_EQ(ThrustArray, angles);

    ThrustArcOn = 1;
    ThrustForce = Vec3{{1, 2, 3}};
    ThrustNow = 7;
    DCO.Pousseeunitaire = 0;
    Evaluate(OnOrbit(30));
    EXPECT_EQ(ThrustForce, (Vec3{{1, 2, 3}}));
    EXPECT_EQ(ThrustNow, 7);
}

// ---- eclipses ----

class Eclipse : public Thrust {
protected:
    void SetUp() override {
        Thrust::SetUp();
        DPU.EclipseFlag = 1;
        StartDayCount = 40000;
        StartRun();
        DCO.CurrentFrame = 2;
        ThrustBetaEffective = 90;
        ThrustNow = 1;
        // The Sun seen from the Earth in the equatorial frame, and the length of the Earth's umbra.
        Vec3 helio, geo;
        p_HelioEcliptique("SOLEIL", StartDayCount, helio, geo, 0);
        State8 ecl, eq;
        ecl[1] = geo[1], ecl[3] = geo[2], ecl[5] = geo[3];
        EclipticToEquator(ecl, eq);
        sunDistance = std::sqrt(eq[1] * eq[1] + eq[3] * eq[3] + eq[5] * eq[5]);
        sun = Vec3{{eq[1] / sunDistance, eq[3] / sunDistance, eq[5] / sunDistance}};
        double gm = 0, period = 0, num = 0;
        std::string parent;
        TypeSelectionPlanete("EARTH", gm, earthRadius, parent, period, num);
        TypeSelectionPlanete("SOLEIL", gm, sunRadius, parent, period, num);
        umbra = sunDistance * earthRadius / (sunRadius - earthRadius);
    }
    // Vehicle at distance d from the Earth along the Sun direction (negative: behind the Earth).
    State8 Along(double d, double t) {
        State8 s = OnOrbit(0, 28, t);
        s[1] = d * sun[1], s[3] = d * sun[2], s[5] = d * sun[3];
        return s;
    }
    Vec3 sun;
    double sunDistance = 0, earthRadius = 0, sunRadius = 0, umbra = 0;
};

TEST_F(Eclipse, UmbraSunlitAndBeyondTheApex) {
    EXPECT_GT(umbra, 1.3e9);  // about 1.4 million km
    EXPECT_LT(umbra, 1.45e9);

    Evaluate(Along(1e7, 0), "reinit");  // Sun side
    EXPECT_EQ(SunlitFactor, 1);
    EXPECT_NEAR(ThrustForceNorm, 1, 1e-12);
    EXPECT_FALSE(alerts.Has("_eclipse_OFF_duration"));  // nothing ended: no duration to tell

    Evaluate(Along(-1e7, 100));
    EXPECT_EQ(SunlitFactor, 0);
    EXPECT_EQ(Norm(ThrustForce), 0);
    EXPECT_EQ(ThrustNow, 0);
    EXPECT_EQ(alerts.Count("_eclipse_ON"), 1);
    auto pens = draw->Of("RGBcol");
    ASSERT_FALSE(pens.empty());
    EXPECT_EQ(pens.back().numbers, (std::vector<double>{0, 0, 75}));
    Evaluate(Along(-1e7, 1000));
    EXPECT_EQ(alerts.Count("_eclipse_ON"), 1);  // entry logged once
    EXPECT_EQ(eclipseTime, 900);
    EXPECT_EQ(EclipseDuration, 900);

    ThrustNow = 1;
    Evaluate(Along(1e7, 2200));
    EXPECT_EQ(SunlitFactor, 1);
    EXPECT_EQ(EclipseDuration, 2100);
    EXPECT_EQ(eclipseTime, 0);
    ASSERT_EQ(alerts.Count("_eclipse_OFF_duration= "), 1);
    for (const auto& t : alerts.texts)
        if (t.rfind("_eclipse_OFF", 0) == 0) EXPECT_EQ(t, "_eclipse_OFF_duration=  2100.0 s");

    // Beyond the apex, on the axis, nearer the apex than the Earth is.
    Evaluate(Along(-1.5 * umbra, 3000));
    EXPECT_EQ(SunlitFactor, 0);
    Evaluate(Along(-1.5 * umbra, 3100));
    EXPECT_EQ(alerts.Count("_penombra_Thruster_off"), 2);
    // Farther than twice the umbra: outside both cones.
    Evaluate(Along(-2.5 * umbra, 3200));
    EXPECT_EQ(SunlitFactor, 1);
}

TEST_F(Eclipse, APhaseStartingInTheShadowAndTheNextPhaseInSunlight) {
    Evaluate(Along(-1e7, 500), "reinit");
    EXPECT_EQ(alerts.Count("_eclipse_ON"), 1);
    // The next phase starts in sunlight: the eclipse it did not see begin has no duration to tell.
    ThrustNow = 1;
    Evaluate(Along(1e7, 900), "reinit");
    EXPECT_EQ(SunlitFactor, 1);
    EXPECT_FALSE(alerts.Has("_eclipse_OFF_duration"));
    EXPECT_EQ(EclipseDuration, 0);
}

TEST_F(Eclipse, OptionOffAndCoasts) {
    DPU.EclipseFlag = 0;
    Evaluate(Along(-1e7, 100));
    EXPECT_EQ(SunlitFactor, 1);
    EXPECT_NEAR(ThrustForceNorm, 1, 1e-12);
    // During a coast the shadow still follows the vehicle.
    DPU.EclipseFlag = 1;
    ThrustArcOn = 0;
    Evaluate(Along(-1e7, 200));
    EXPECT_EQ(SunlitFactor, 0);
}

// ---- variable thrust ----

TEST_F(ThrustForceStep, VariablePowerLawsScaleForceAndFlowAndLeaveTheRecordAlone) {
    StartRun();
    DCO.CurrentFrame = 2;
    ThrustBetaEffective = 90;
    DEL.PuissanceVariable = 1;
    Evaluate(OnOrbit(0, 28, 0));
    EXPECT_NEAR(ThrustCoefficient, 1.0206482958888126, 1e-12);
    EXPECT_NEAR(ThrustForceNorm, 1.0206482958888126, 1e-12);
    EXPECT_NEAR(ThrustNow, 1.0206482958888126, 1e-12);
    const double power = 1340 + 0.42 * 46.42082638888889 - 91.8 * std::pow(46.42082638888889, 0.3446);
    EXPECT_NEAR(StepIsp, -1221.7 - 1.6795 * power + 136.378 * std::sqrt(power), 1e-9);
    EXPECT_EQ(DCO.Isp, 1600);  // the stored case keeps its specific impulse
    EXPECT_FALSE(alerts.Has("To be completed"));

    ThrustNow = 1;
    Evaluate(OnOrbit(0, 28, 365 * 86400.0));
    EXPECT_EQ(VariableLaw.Power, 997);  // held at Pmini

    panel.variableThrust = VariableThrustBoxes{"0", "1", "0", "0", "1", "0", "0", "2", "0", "1", "1", "3", "0", "0", "1"};
    ThrustNow = 1;
    Evaluate(OnOrbit(0));
    EXPECT_NEAR(ThrustForceNorm, 2, 1e-12);
    EXPECT_EQ(ThrustNow, 2);
    EXPECT_EQ(StepIsp, 3);
    DEL.PuissanceVariable = 2;
    ThrustNow = 1;
    Evaluate(OnOrbit(0));
    EXPECT_EQ(ThrustNow, 2);
    EXPECT_EQ(StepIsp, 1600);
}

TEST_F(ThrustForceStep, SunDistanceLaw) {
    StartRun();
    DCO.CurrentFrame = 2;
    ThrustBetaEffective = 90;
    SunDistanceThrustFlag = 1;
    DN[13].Values[1] = 2;
    DEL.Planetefoyer = "SUN";
    const double au = 1.495978707e11;
    for (auto [distance, coefficient] : {std::pair{2 * au, 0.25}, std::pair{au, 1.0}}) {
        ThrustNow = 1;
        Evaluate(OnOrbit(10, 0, 100, distance, 30000));
        EXPECT_NEAR(ThrustForceNorm, coefficient, 1e-12);
        EXPECT_NEAR(ThrustNow, coefficient, 1e-12);
    }
    DEL.Planetefoyer = "EARTH";
    ThrustNow = 1;
    Evaluate(OnOrbit(10));
    EXPECT_NEAR(ThrustForceNorm, 1, 1e-12);
    EXPECT_FALSE(alerts.Has("To be completed"));
}

// ---- steering about the nodes ----

TEST_F(ThrustForceStep, NodeLawsOverTheOrbit) {
    StartRun();
    DCO.AdvancedInclinationFlag = 1;
    DCO.CurrentFrame = 2;
    ThrustBetaEffective = 123.25, ThrustAlphaEffective = 90;
    struct Case {
        double u, cosine, sign;
    } cases[] = {{0, 123.25, 123.25}, {45, 90 + 33.25 * std::cos(45 * kDeg), 123.25}, {90, 90, 123.25},
                 {180, 56.75, 56.75}, {270, 90, 123.25}, {300, 90 + 33.25 * std::cos(300 * kDeg), 123.25}};
    for (const auto& c : cases) {
        for (int law = 0; law < 2; ++law) {
            DCO.OptimiseInclinationWrtNodesFlag = law == 0;
            DCO.ConstanteInclinationWrtNodesFlag = law == 1;
            Evaluate(OnOrbit(c.u));
            // cos 90 and cos 270 are a rounding away from zero: the sign law may take either side.
            if (law == 1 && (c.u == 90 || c.u == 270)) continue;
            EXPECT_NEAR(BetaRad / kDeg, law == 0 ? c.cosine : c.sign, 1e-9) << "u " << c.u << " law " << law;
            EXPECT_NEAR(ThrustForceNorm, 1, 1e-12);
            EXPECT_NEAR(ThrustNow, 1, 1e-12);
            // The out-of-plane part follows beta.
            EXPECT_NEAR(Dot(ThrustForce, FrameOf(OnOrbit(c.u)).eh), std::cos(BetaRad), 1e-12);
        }
    }
    // Neither law ticked: the standard composition.
    DCO.OptimiseInclinationWrtNodesFlag = 0;
    DCO.ConstanteInclinationWrtNodesFlag = 0;
    Evaluate(OnOrbit(180));
    EXPECT_NEAR(BetaRad / kDeg, 123.25, 1e-9);
}

// An equatorial orbit has no node: it is fixed on the vernal axis, the force stays along the
// velocity asked, and the log says so once in the run however many steps follow.
TEST_F(ThrustForceStep, EquatorialOrbitTakesTheNodeOnTheVernalAxisOnce) {
    StartRun();
    DCO.CurrentFrame = 3;
    ThrustBetaEffective = 90, ThrustAlphaEffective = 0;
    alerts.Clear();
    for (double u : {0.0, 90.0, 200.0, 330.0}) {
        const State8 Y = OnOrbit(u, 0);
        Evaluate(Y);
        EXPECT_NEAR(NodeInclination, 0, 1e-12);
        EXPECT_NEAR(std::remainder(NodeRightAscension, 2 * Pi), 0, 1e-12) << u;
        EXPECT_NEAR(std::remainder(NodeArgLatitude / kDeg - u, 360.0), 0, 1e-9) << u;
        const Frame f = FrameOf(Y);
        EXPECT_NEAR(Dot(ThrustForce, f.ev), 1, 1e-12) << u;
        EXPECT_NEAR(ThrustForceNorm, 1, 1e-12) << u;
    }
    EXPECT_EQ(alerts.Count("_Inclination\xC2\xA0zero"), 1);
    StartRun();
    Evaluate(OnOrbit(10, 0));
    EXPECT_EQ(alerts.Count("_Inclination\xC2\xA0zero"), 2);
}

TEST_F(ThrustForceStep, ReferenceNodeReversedOnlyAtVeryLowInclination) {
    DCO.AdvancedInclinationFlag = 1;
    DCO.OptimiseInclinationWrtNodesFlag = 1;
    for (double incl : {0.5, 3.0}) {
        StartRun();
        DCO.CurrentFrame = 2;
        ThrustBetaEffective = 123.25, ThrustAlphaEffective = 90;
        alerts.Clear();
        Evaluate(OnOrbit(30, incl, 100, 7e6, 7546, 0), "reinit");
        EXPECT_EQ(LowInclinationSeen, 1);
        EXPECT_EQ(NodeOffset, 0);
        for (int step = 0; step < 2; ++step) Evaluate(OnOrbit(0, incl, 200 + step, 7e6, 7546, 120));
        if (incl < 0.9) {
            EXPECT_NEAR(NodeOffset, 3.14159265358979, 0) << incl;
            EXPECT_EQ(NodeReversed, 1);
            EXPECT_EQ(alerts.Count("_Expertise:\xC2\xA0Inclination\xC2\xA0very\xC2\xA0low"), 1);
            // At the node the cosine law now gives the mirrored angle.
            EXPECT_NEAR(BetaRad / kDeg, 56.75, 1e-9);
        } else {
            EXPECT_EQ(NodeOffset, 0) << incl;
            EXPECT_EQ(alerts.Count("_Expertise:\xC2\xA0Strange\xC2\xA0" "behaviour"), 2);
            EXPECT_NEAR(BetaRad / kDeg, 123.25, 1e-9);
        }
    }
}

TEST_F(ThrustForceStep, BetaOutOfRangeIsReportedOncePerRun) {
    DCO.AdvancedInclinationFlag = 1;
    for (int run = 0; run < 2; ++run) {
        StartRun();
        DCO.CurrentFrame = 2;
        ThrustBetaEffective = 200;
        for (int step = 0; step < 10; ++step) Evaluate(OnOrbit(step * 36));
    }
    EXPECT_EQ(alerts.Count("beta_not correct"), 2);
}

// ---- runs after runs ----

// One run: reduced thrust from the second step when asked, the inertial law in frame 1 on an orbit
// whose plane turns; returns the forces.
std::vector<Vec3> FlyRun(double nodeStart, bool reduced, bool expert) {
    std::vector<Vec3> forces;
    double eclipseTime = 0;
    DEL.PuissanceVariable = 0;
    DPU.ReduceThrust = 0.1;
    DCO.AdvancedInclinationFlag = expert ? 1 : 0;
    DCO.ThrusterFrames[1] = 1;
    DCO.BetaSet1 = 60, DCO.AlphaSet1 = 30;
    DPU.NbSimples = 10;
    CountArc(1);
    InitThrustVector("init");
    ThrustArcOn = 1;
    ApplyThrustOffSwitch();
    for (int step = 0; step < 6; ++step) {
        if (reduced && step == 1) DEL.PuissanceVariable = 5;
        const State8 Y = Thrust::OnOrbit(20 * step, 28 + step, 100 + step, 7e6, 7546, nodeStart + 5 * step);
        SetHead8(Ycart, Y);
        CommutationsCalculForcePoussee(Y, ThrustForce, ThrustArray, ThrustNow, StepIsp, step == 0 ? "reinit" : "no reinit",
                                       eclipseTime);
        forces.push_back(ThrustForce);
        forces.push_back(Vec3{{ThrustNow, ThrustForceNorm, 0}});
    }
    return forces;
}

TEST_F(ThrustForceStep, TwoRunsInOneProgramGiveTheSameThrust) {
    for (bool expert : {false, true}) {
        const auto first = FlyRun(0, false, expert);
        FlyRun(70, true, expert);  // another plane captured, and the reduced-thrust latch set
        EXPECT_EQ(ReducedThrustLatch, 1);
        const auto again = FlyRun(0, false, expert);
        ASSERT_EQ(first.size(), again.size());
        for (std::size_t k = 0; k < first.size(); ++k)
            for (long i = 1; i <= 3; ++i) EXPECT_NEAR(again[k][i], first[k][i], 1e-12) << "value " << k << " expert " << expert;
        EXPECT_NEAR(first[1][1], 1, 1e-12);  // full thrust, not the reduced one
    }
}

TEST_F(ThrustForceStep, EclipseBodiesAreThoseOfTheRun) {
    DPU.EclipseFlag = 1;
    StartRun();
    Evaluate(OnOrbit(0), "reinit");
    double gm = 0, radius = 0, period = 0, num = 0;
    std::string parent;
    TypeSelectionPlanete("EARTH", gm, radius, parent, period, num);
    EXPECT_EQ(FocusRadiusForShadow, radius);
    DEL.Planetefoyer = "MOON";
    StartRun();
    Evaluate(OnOrbit(0), "reinit");
    TypeSelectionPlanete("MOON", gm, radius, parent, period, num);
    EXPECT_EQ(FocusRadiusForShadow, radius);
    EXPECT_EQ(TrimUcase(LightSourceName), TrimUcase(parent));
}

}  // namespace
