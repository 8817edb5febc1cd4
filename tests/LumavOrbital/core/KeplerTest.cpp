#include "LumavOrbital/mainwindow/ProgramStart.h"
#include <gtest/gtest.h>

#include <cmath>

#include "LumavOrbital/core/Kepler.h"
#include "shared/Angles.h"
#include "tests/shared/AlertLog.h"

namespace {

// True anomaly (degrees) of the eccentric anomaly E (degrees), by the half-angle relation.
double TrueFromEccentricDeg(double Edeg, double e) {
    const double E = Edeg * M_PI / 180;
    return 2 * std::atan(std::sqrt((1 + e) / (1 - e)) * std::tan(E / 2)) * 180 / M_PI;
}

class KeplerTest : public ::testing::Test {
protected:
    void SetUp() override { ResetProgram(); }
};

TEST_F(KeplerTest, InverseMatchesPublishedSolutions) {
    // Meeus, Astronomical Algorithms, examples 30.a and 30.b: (e, M) -> E, degrees.
    struct Case {
        double e, Mdeg, Edeg;
    };
    const Case cases[] = {{0.1, 5, 5.554589}, {0.99, 2, 32.361007}};
    const double T = 86400;
    for (const auto& c : cases) {
        AlertLog log;
        double tol = 0, nu = -1;
        KEPLERinverse(T, c.e, T * c.Mdeg / 360, tol, nu);
        EXPECT_NEAR(nu, TrueFromEccentricDeg(c.Edeg, c.e), 2e-5) << c.e;
        EXPECT_EQ(tol, 1e-13);
        EXPECT_LT(std::fabs(KeplerLastTimeCheck), 1e-6);
        EXPECT_TRUE(log.texts.empty()) << log.texts.front();
    }
}

TEST_F(KeplerTest, DirectAtApsidesAndWithWholeTurns) {
    const double T = 5400;
    for (double e : {0.0, 0.3, 0.9}) {
        double t = -1;
        KEPLERdirect(T, e, 0, t);
        EXPECT_EQ(t, 0);
        KEPLERdirect(T, e, 180, t);
        EXPECT_EQ(t, T / 2);
        KEPLERdirect(T, e, 540, t);
        EXPECT_EQ(t, 1.5 * T);
        double t270 = 0, tMinus90 = 0, t730 = 0, t10 = 0;
        KEPLERdirect(T, e, 270, t270);
        KEPLERdirect(T, e, -90, tMinus90);
        EXPECT_NEAR(tMinus90, -T + t270, 1e-9);
        KEPLERdirect(T, e, 730, t730);
        KEPLERdirect(T, e, 10, t10);
        EXPECT_NEAR(t730, 2 * T + t10, 1e-9);
    }
    double t = 0;
    KEPLERdirect(T, 0, 123.4, t);
    EXPECT_NEAR(t, T * 123.4 / 360, 1e-9);
}

TEST_F(KeplerTest, InverseThenDirectAcrossEccentricitiesTurnsAndSigns) {
    const double T = 43200;
    for (double e : {0.0, 0.01, 0.3, 0.7, 0.9, 0.97, 0.999}) {
        for (double turns : {-3.0, -1.0, 0.0, 2.0, 17.0}) {
            for (double f : {0.0013, 0.1, 0.25, 0.4999, 0.6, 0.93, 0.9995}) {
                AlertLog log;
                const double t = (turns + f) * T;
                double tol = 0, nu = 0, back = 0;
                KEPLERinverse(T, e, t, tol, nu);
                EXPECT_EQ(std::floor(nu / 360), turns) << e << " " << t;
                KEPLERdirect(T, e, nu, back);
                EXPECT_NEAR(back, t, 1e-6 * T) << e << " " << t;
                EXPECT_LT(std::fabs(KeplerLastTimeCheck), 5.6e-4);
            }
        }
    }
}

TEST_F(KeplerTest, InverseSpecialPoints) {
    const double T = 7200;
    double tol = 0, nu = 99;
    KEPLERinverse(T, 0.5, 0, tol, nu);
    EXPECT_EQ(nu, 0);
    nu = 0;
    KEPLERinverse(T, 0.5, T / 2, tol, nu);
    EXPECT_NEAR(nu, 180, 1e-9);
    // 2.25 turns: two whole turns and the anomaly of a quarter period.
    double quarter = 0;
    tol = 0;
    KEPLERinverse(T, 0.6, T / 4, tol, quarter);
    tol = 0;
    KEPLERinverse(T, 0.6, 2.25 * T, tol, nu);
    EXPECT_NEAR(nu, 720 + quarter, 1e-9);
    EXPECT_EQ(tol, 1e-13);
    // On a circle the anomaly grows with time.
    tol = 0;
    KEPLERinverse(T, 0, 0.3 * T, tol, nu);
    EXPECT_NEAR(nu, 108, 1e-9);
}

TEST_F(KeplerTest, InverseDoesNotStopOnThePreviousCallsResidual) {
    // A caller keeps its tolerance variable (1e-13 after its first call) from one call to the next.
    // Each case ends with a time whose mean anomaly is met at once by the bisection's start
    // E = 90 deg (residual 0), after a call whose solution left the stored residual at 0 too.
    // References: on a circle nu = 360 t / T; at E = 90 deg, cos nu = -e.
    struct Case {
        double T, e, tFirst, t, expectedDeg;
    };
    const Case cases[] = {
        {4, 0, 0.001, 1, 90},
        {TwoPi, 0.3, 0.5, Pi / 2 - 0.3, std::acos(-0.3) * 180 / M_PI},
    };
    for (const auto& c : cases) {
        ResetKepler();
        AlertLog log;
        double tol = 0, first = 0, nu = 0;
        KEPLERinverse(c.T, c.e, c.tFirst, tol, first);
        EXPECT_EQ(tol, 1e-13);
        KEPLERinverse(c.T, c.e, c.t, tol, nu);
        EXPECT_NEAR(nu, c.expectedDeg, 1e-9) << c.e << " " << c.t;
        EXPECT_LT(std::fabs(KeplerLastTimeCheck), 1e-9) << c.e << " " << c.t;
        EXPECT_FALSE(log.Has("_DeltaTper-Tverif ")) << c.e << " " << c.t;
    }
}

TEST_F(KeplerTest, InverseAtWholeTurnsCountsTheTurnsOfTheTime) {
    // Times on or within a unit of the last place of a whole number of periods: the anomaly is that
    // number of turns (360 t / T to rounding), whatever side of the turn rounding put the quotient.
    struct Case {
        double T, t;
    };
    const Case cases[] = {
        {5400, -5 * 5400.0},
        {5400, -40 * 5400.0},
        {5400, std::nextafter(33 * 5400.0, 0.0)},
        {86400, std::nextafter(35 * 86400.0, 0.0)},
        {3.7, -1e-17},
    };
    for (double e : {0.1, 0.6}) {
        for (const auto& c : cases) {
            AlertLog log;
            double tol = 0, nu = 0;
            KEPLERinverse(c.T, e, c.t, tol, nu);
            EXPECT_NEAR(nu, 360 * std::round(c.t / c.T), 1e-9) << e << " " << c.t;
            EXPECT_FALSE(log.Has("_DeltaTper-Tverif ")) << e << " " << c.t;
        }
    }
}

TEST_F(KeplerTest, EccentricityOfOneOrMoreIsRefused) {
    AlertLog log;
    double t = 42, nu = 17, tol = 0;
    KEPLERdirect(1000, 1.0, 30, t);
    KEPLERinverse(1000, 1.2, 30, tol, nu);
    EXPECT_EQ(t, 42);
    EXPECT_EQ(nu, 17);
    EXPECT_EQ(log.Count("KEPLERdirect: OUT OF RANGE"), 1);
    EXPECT_EQ(log.Count("KEPLERinverse: OUT OF RANGE"), 1);
}

TEST_F(KeplerTest, ZeroPeriodRaisesToTheCaller) {
    double tol = 0, nu = 0;
    EXPECT_THROW(KEPLERinverse(0, 0.1, 10, tol, nu), rt::RuntimeError);
}

}  // namespace
