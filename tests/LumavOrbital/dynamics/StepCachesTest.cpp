// Each cache and shortcut of the step against the plain computation it stands for. (The deferred thrust angles
// are compared in ThrustForceTest, the deferred ground track in PropagationPhaseTest: they need a
// force call or a run around them.)
#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>
#include <limits>
#include <string>

#include "LumavOrbital/core/PolarStates.h"
#include "LumavOrbital/core/SolverVectors.h"
#include "LumavOrbital/database/OrbitRecord.h"
#include "LumavOrbital/dynamics/EquationsOfMotion.h"
#include "LumavOrbital/dynamics/StepCaches.h"
#include "LumavOrbital/mainwindow/ProgramStart.h"
#include "LumavOrbital/runstate/ProgramGlobals.h"
#include "LumavOrbital/runstate/RunState.h"
#include "tests/shared/AlertLog.h"

namespace {

std::uint64_t Bits(double x) { return std::bit_cast<std::uint64_t>(x); }

// Inputs that stay, change, come back, differ only in the sign of a zero, or are not numbers: the
// kept components are those composed afresh, bit for bit.
TEST(StepCaches, ThrustComponentsMemoGivesThePlainComponents) {
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const struct {
        double thrust, beta, alpha;
    } calls[] = {{0.5, 1.5707963267949, 0},  {0.5, 1.5707963267949, 0}, {0.5, 1.5707963267949, -0.0},
                 {0.5, -0.0, 0.0},           {0.45, 0.3, 4.2},          {0.5, 1.5707963267949, 0},
                 {0.5, 1.5707963267949, 0},  {0.0, 0.3, 4.2},           {-0.0, 0.3, 4.2},
                 {0.5, nan, 1},              {0.5, 1, nan},             {0.5, 1, 2}};
    ThrustComponentsMemo memo;
    for (const auto& c : calls) {
        double k1, k2, k3, p1, p2, p3;
        memo.Of(c.thrust, c.beta, c.alpha, k1, k2, k3);
        ThrustComponentsOf(c.thrust, c.beta, c.alpha, p1, p2, p3);
        EXPECT_EQ(Bits(k1), Bits(p1)) << c.thrust << " " << c.beta << " " << c.alpha;
        EXPECT_EQ(Bits(k2), Bits(p2)) << c.thrust << " " << c.beta << " " << c.alpha;
        EXPECT_EQ(Bits(k3), Bits(p3)) << c.thrust << " " << c.beta << " " << c.alpha;
    }
}

// The box's text changes, goes back, gains blanks or becomes something Val reads as 0: the value
// read is that of the text now in the box.
TEST(StepCaches, ResultsModuloReaderFollowsTheBox) {
    RecordingPanel panel;
    ResultsModuloReader reader;
    for (const char* text : {"10", "10", "2.5", " 2.5", "", "abc", "1e3", "10", "-7", "10 "}) {
        panel.resultsModulo = text;
        EXPECT_EQ(Bits(reader.Of(panel)), Bits(ResultsModuloValue(panel))) << '"' << text << '"';
    }
}

// The three fields change one at a time, go back, gain blanks or lower case: the kept keys are
// those read afresh. The memo compares bytes, so a field changed and changed back is seen too.
TEST(StepCaches, ForceTextMemoGivesThePlainKeys) {
    const struct {
        const char* focus;
        const char* perturbSwitch;
        const char* body1;
    } fields[] = {{"EARTH", "AVECPERTURB", "MOON"},   {"EARTH", "AVECPERTURB", "MOON"},
                  {" earth", "AVECPERTURB", "MOON"},  {"TERRE", "avecperturb ", "INNER"},
                  {"SUN", "SANSPERTURB", "external"}, {"Soleil", "SANSPERTURB", "ALL"},
                  {"MOON", "AVECPERTURB", "FAr"},     {"", "", ""},
                  {"EARTH", "AVECPERTURB", "MOON"},   {"ceres", "AVECPERTURB", "Mars"}};
    ResetProgram();
    ForceTextMemo memo;
    ForceTextKeys kept;
    rt::FixedString<32> focus, perturbSwitch, body1;
    for (const auto& f : fields) {
        focus.Assign(f.focus), perturbSwitch.Assign(f.perturbSwitch), body1.Assign(f.body1);
        memo.Refresh(focus, perturbSwitch, body1, kept);
        EXPECT_TRUE(kept == ForceTextKeysOf(focus, perturbSwitch, body1))
            << '"' << f.focus << "\" \"" << f.perturbSwitch << "\" \"" << f.body1 << '"';
    }
}

// The usual evaluation against every term in its order, over states and settings in and out of
// its reach: where it applies it gives the same derivative, acceleration, unit radial and report
// flag to rounding; where it does not it writes nothing.
TEST(StepCaches, UsualEvaluationGivesWhatEveryTermGives) {
    ResetProgram();
    AlertLog alerts;
    DEL.FocusMu = 3.986004418e14;
    const double inf = std::numeric_limits<double>::infinity();
    const double states[][9] = {
        {0, 7e6, 0, 0, 7500, 0, 0, 1000, 0},          {0, 6.9e6, 10, -2e5, 1200, 3e6, 7400, 1500, 86400},
        {0, -4e7, 3000, 1e7, -500, -2e6, 10, 0, 5},   {0, 1e-3, 1, 0, 0, 0, 0, 10, 0},
        {0, 0, 1, 0, 0, 0, 0, 10, 0},                 {0, 1e200, 0, 1e200, 0, 0, 0, 10, 0},
        {0, inf, 0, 0, 0, 0, 0, 10, 0},               {0, 7e6, 0, 0, 7500, 0, 0, 0, 0},
    };
    const Vec3 thrusts[] = {Vec3{}, Vec3{{0.1, -0.3, 0.05}}, Vec3{{-0.0, 0.0, 0.0}}};
    const double isps[] = {0, 3000};
    struct Settings {
        bool j2, thirdBodies, reportPass;
    };
    const Settings settings[] = {{false, false, false}, {true, false, false}, {true, false, true},
                                 {false, true, false}};
    int usual = 0;
    for (const auto& y : states)
        for (const Vec3& thrust : thrusts)
            for (const double isp : isps)
                for (const Settings& set : settings) {
                    ForceModelKeys keys;
                    keys.j2 = set.j2;
                    keys.j2Factor = 1.5 * DEL.FocusMu * 0.00108 * 6378140.0 * 6378140.0;
                    keys.thirdBodies = set.thirdBodies;
                    const double thrustNow = NormVec(thrust);
                    double fast[9], plain[9];
                    std::fill(std::begin(fast), std::end(fast), -1.25);
                    std::fill(std::begin(plain), std::end(plain), -1.25);
                    ForceAcceleration = Vec3{{9, 9, 9}};
                    UnitRadial = Vec3{{9, 9, 9}};
                    ReportPassFlag = set.reportPass ? 1 : 0;
                    if (!EvaluateUsualForces(rt::OneBased<const double>(&y[1]), thrust, thrustNow, isp,
                                             rt::OneBased<double>(&fast[1]), keys)) {
                        for (double d : fast) EXPECT_EQ(d, -1.25);
                        EXPECT_EQ(ForceAcceleration[1], 9);
                        EXPECT_EQ(UnitRadial[1], 9);
                        continue;
                    }
                    ++usual;
                    const Vec3 fastAcceleration = ForceAcceleration, fastRadial = UnitRadial;
                    const double fastFlag = ReportPassFlag;
                    ReportPassFlag = set.reportPass ? 1 : 0;
                    EvaluateAllTerms(rt::OneBased<const double>(&y[1]), thrust, thrustNow, isp, rt::OneBased<double>(&plain[1]), keys);
                    const auto near = [](double a, double b) {
                        return a == b || std::fabs(a - b) <= 4e-15 * std::max(std::fabs(a), std::fabs(b));
                    };
                    for (int j = 1; j <= 8; ++j) EXPECT_PRED2(near, fast[j], plain[j]) << "component " << j;
                    for (long j = 1; j <= 3; ++j) {
                        EXPECT_PRED2(near, fastAcceleration[j], ForceAcceleration[j]);
                        EXPECT_PRED2(near, fastRadial[j], UnitRadial[j]);
                    }
                    EXPECT_EQ(fastFlag, ReportPassFlag);
                }
    EXPECT_GT(usual, 20);
    ResetProgram();
}

}  // namespace
