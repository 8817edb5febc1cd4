// The conserved sums of the N-body run: their values on a configuration worked out by hand, their
// texts, the zero-momentum case, and their drifts along a real integration with the step routine
// of the N-body runs.
#include "LumavOrbital/nbody/ConservedSums.h"

#include <cmath>

#include "LumavOrbital/database/ConfigRecord.h"
#include "LumavOrbital/dynamics/NbodySteps.h"
#include "LumavOrbital/nbody/NbodyEquations.h"
#include "LumavOrbital/nbody/SunSystemBodies.h"
#include "LumavOrbital/runstate/ProgramGlobals.h"
#include "LumavOrbital/runstate/RunState.h"
#include "platform/locale/Locale.h"
#include "tests/LumavOrbital/nbody/NbodyFixture.h"
#include "tests/shared/AlertLog.h"

namespace {

constexpr double G = 6.67259e-11;

class ConservedSumsTest : public NbodyTest {
protected:
    void SetUp() override {
        SetLocaleOverride({".", ",", DateOrder::DayMonthYear});
        NbodyTest::SetUp();
    }
    void TearDown() override {
        NbodyTest::TearDown();
        ClearLocaleOverride();
    }
};

struct Body {
    double gm;
    Vec3 r, v;
};

StateN Configure(const std::vector<Body>& bodies) {
    const long n = static_cast<long>(bodies.size());
    StateSize = 6.0 * n + 2;
    StateN y{};
    for (long i = 1; i <= n; ++i) {
        SunSystemBodies[i] = SunSystemBody{};
        SunSystemBodies[i].Number = i;
        SunSystemBodies[i].GM = bodies[i - 1].gm;
        for (long k = 1; k <= 3; ++k) {
            y[6 * (i - 1) + 2 * k - 1] = bodies[i - 1].r[k];
            y[6 * (i - 1) + 2 * k] = bodies[i - 1].v[k];
        }
    }
    y[6 * n + 1] = bodies[n - 1].gm / G;
    return y;
}

}  // namespace

// Masses 2 kg and 1 kg, 3 m apart, moving across the line joining them: every sum is a small
// hand computation.
TEST_F(ConservedSumsTest, SumsOfTwoBodiesWorkedOutByHand) {
    StateN y = Configure({{2 * G, Vec3{{0, 0, 0}}, Vec3{{0, -1, 0}}}, {1 * G, Vec3{{3, 0, 0}}, Vec3{{0, 4, 0}}}});
    TTEMPS = 0;
    panel.summary = "before";
    InitConservedSums(y);
    const ConservedSumsData& s = ConservedSums;
    EXPECT_NEAR(s.C1[1], 0, 1e-15);
    EXPECT_NEAR(s.C1[2], 2, 1e-14);
    EXPECT_NEAR(s.C2[1], 3, 1e-14);
    EXPECT_NEAR(s.C3[3], 12, 1e-13);
    EXPECT_NEAR(s.T, 9, 1e-14);
    EXPECT_NEAR(s.U, G * 2 * 1 / 3, 1e-25);  // G m1 m2 / r, once per pair
    EXPECT_NEAR(s.E, 9 - G * 2 / 3, 1e-14);
    EXPECT_NEAR(s.M, 3, 1e-14);
    EXPECT_EQ(s.C1ref, s.C1);
    EXPECT_EQ(s.Eref, s.E);
    const std::string NL = NewLineStr;
    EXPECT_EQ(panel.summary,
              "before" + NL + NL + "No external Forces=> Sum(miVi)=c1 et Sum(miRi)=c1*t+c2 et Sum(miRi^Vi)=c3" + NL +
                  "C1  2.00E+00  C2  3.00E+00  C3  1.20E+01  " + NL + "v1  6.67E-01  r2  1.00E+00  rv3  4.00E+00  " +
                  NL + "Cenergie  9.00E+00   9.00E+00   4.45E-11  " + NL +
                  "CenergieSpé  3.00E+00   3.00E+00   1.48E-11  ");
    // The first pass measured against the placeholders (1, 1, 1) and 1: |(-1, 1, -1)| / |(1, 1, 1)|.
    EXPECT_EQ(panel.conservedSums.rfind("C1 1.00E+00 C2 ", 0), 0u) << panel.conservedSums;
    EXPECT_EQ(panel.energyDrift, "Cenergie 8.00E+00 ");

    // Moved on by 10 s at constant velocity with the same sums: no drift, the barycentre where
    // C1 t + c2 puts it.
    for (long i = 1; i <= 2; ++i)
        for (long k = 1; k <= 3; ++k) y[6 * (i - 1) + 2 * k - 1] += 10 * y[6 * (i - 1) + 2 * k];
    TTEMPS = 10;
    ExtractSunSystemState(y);
    AlertLog alerts;
    ConservedSumsPass();
    EXPECT_EQ(s.dC1, 0);
    EXPECT_LT(s.dC2, 1e-15);
    EXPECT_EQ(panel.conservedSums.rfind("C1 0.00E+00 C2 ", 0), 0u) << panel.conservedSums;
    EXPECT_FALSE(alerts.Has("FauteRungeKutta"));
}

TEST_F(ConservedSumsTest, AGainOfEnergyOfABoundSystemShowsNegative) {
    // GM 1 and 0.5 m3/s2, 3 m apart, at 0.1 m/s: kinetic 0.0075 / G, potential 0.5 / 3 / G.
    StateN y = Configure({{1, Vec3{{0, 0, 0}}, Vec3{{0, -0.1, 0}}}, {0.5, Vec3{{3, 0, 0}}, Vec3{{0, 0.1, 0}}}});
    TTEMPS = 0;
    InitConservedSums(y);
    ASSERT_LT(ConservedSums.Eref, 0);
    y[10] = 0.2;  // body 2 faster
    ExtractSunSystemState(y);
    ConservedSumsPass();
    EXPECT_LT(ConservedSums.dE, 0);
}

TEST_F(ConservedSumsTest, ZeroTotalMomentumIsLoggedAndReportedAtEachPass) {
    StateN y = Configure({{2 * G, Vec3{{0, 0, 0}}, Vec3{{0, -1, 0}}}, {1 * G, Vec3{{3, 0, 0}}, Vec3{{0, 2, 0}}}});
    TTEMPS = 0;
    AlertLog alerts;
    InitConservedSums(y);
    alerts.Clear();
    ConservedSums.dC1 = 42;
    ExtractSunSystemState(y);
    ConservedSumsPass();
    EXPECT_TRUE(alerts.Has("_norme_Norm_nul "));
    EXPECT_EQ(alerts.Count("FauteRungeKutta"), 1);
    EXPECT_EQ(ConservedSums.dC1, 42);  // the drift keeps its last value
}

// Five bodies integrated for 60 days by the step routine of the N-body runs at three tolerances. Any
// Runge-Kutta method keeps linear invariants, so the momentum and the barycentre's motion drift by
// rounding alone whatever the tolerance; energy and angular momentum drift by the truncation error,
// which shrinks with the tolerance.
TEST_F(ConservedSumsTest, DriftsAlongAnIntegration) {
    constexpr double AU = 1.495978707e11;
    // Two planets of Jupiter's mass on eccentric orbits close to the Sun (perihelia 0.2 and 0.33 AU),
    // so that truncation, not rounding, sets the drifts; the Moon about the Earth.
    const double vc1 = std::sqrt(1.3271244e20 / (0.3 * AU)), vc2 = std::sqrt(1.3271244e20 / (0.5 * AU));
    const std::vector<Body> bodies = {
        {1.3271244e20, Vec3{{0, 0, 0}}, Vec3{{0, 0, 0}}},
        {1.26712767e17, Vec3{{0.3 * AU, 0, 0}}, Vec3{{0, 0.8 * vc1, 0.05 * vc1}}},
        {1.26712767e17, Vec3{{0, -0.5 * AU, 0}}, Vec3{{0.8 * vc2, 0, 0}}},
        {3.986005e14, Vec3{{AU, 0, 0}}, Vec3{{0, 29780, 0}}},
        {4.902e12, Vec3{{AU + 3.844e8, 0, 0}}, Vec3{{0, 29780 + 1018, 90}}},
    };
    struct Drift {
        double tol, dC1, dC2, dC3, dE;
        long steps;
    };
    std::vector<Drift> drifts;
    for (double tol : {1e6, 1e4, 1e2}) {
        ResetNbodySteps();
        StateN y = Configure(bodies), next{};
        TTEMPS = 0;
        InitConservedSums(y);
        double h = 1000;
        long steps = 0;
        const double end = 60 * 86400.0;
        auto deriv = [](long, const StateN& ys, StateN& dy) { fRungeSystSol(ys, dy); };
        while (y[32] < end) {
            ASSERT_TRUE(RungeOrderSystSolSteps(SystSolStore, 32, 5, h, y, next, tol, deriv, [] {}));
            y = next;
            ++steps;
        }
        TTEMPS = y[32];
        ExtractSunSystemState(y);
        ConservedSumsPass();
        drifts.push_back({tol, ConservedSums.dC1, ConservedSums.dC2, ConservedSums.dC3, ConservedSums.dE, steps});
    }
    for (const Drift& d : drifts) {
        SCOPED_TRACE(testing::Message() << "tolerance " << d.tol << " m, " << d.steps << " steps, dC1 " << d.dC1
                                        << " dC2 " << d.dC2 << " dC3 " << d.dC3 << " dE " << d.dE);
        EXPECT_LT(d.dC1, 1e-13);
        EXPECT_LT(d.dC2, 1e-13);
    }
    for (std::size_t i = 1; i < drifts.size(); ++i) {
        SCOPED_TRACE(testing::Message() << "tolerance " << drifts[i].tol << " against " << drifts[i - 1].tol);
        EXPECT_LT(std::fabs(drifts[i].dE), std::fabs(drifts[i - 1].dE) / 10);
        EXPECT_LT(drifts[i].dC3, drifts[i - 1].dC3 / 10);
    }
}
