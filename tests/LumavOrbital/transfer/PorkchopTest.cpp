// Porkchop grids on the circular, coplanar Earth and Mars of the planet theory's test mode, where
// the cheapest transfer is Hohmann's, known in closed form.
#include "LumavOrbital/mainwindow/ProgramStart.h"
#include <gtest/gtest.h>

#include <optional>

#include <cmath>
#include <sstream>
#include <string>
#include <vector>

#include "LumavOrbital/runstate/ProgramGlobals.h"
#include "LumavOrbital/database/OrbitRecord.h"
#include "LumavOrbital/dynamics/SelectedBodies.h"
#include "LumavOrbital/settings/FrmEllipse.h"
#include "LumavOrbital/transfer/Lambert.h"
#include "LumavOrbital/transfer/Porkchop.h"
#include "LumavOrbital/transfer/TransferGeometry.h"
#include "platform/forms/Form.h"
#include "platform/runtime/Dates.h"
#include "shared/BodyStates.h"
#include "shared/BodyTable.h"
#include "shared/NumberFormat.h"
#include "shared/PlanetTheory.h"
#include "shared/VectorRoutines.h"
#include "tests/LumavOrbital/transfer/TransferTestSupport.h"

using namespace transfer_test;

namespace {

double Longitude(const std::string& body, double day) {
    Vec3 R, V;
    p_HelioEcliptique(body, day, R, V, 1.0);
    return std::atan2(R[2], R[1]);
}

double Radius(const std::string& body, double day) {
    Vec3 R, V;
    p_HelioEcliptique(body, day, R, V, 1.0);
    return Norm(R);
}

double Wrap(double a) {
    while (a > Pi) a -= 2 * Pi;
    while (a <= -Pi) a += 2 * Pi;
    return a;
}

struct Grid {
    rt::DynArray<double> departures, arrivals;
    rt::DynArray2<double> dv1, dv2, total;
    double last = 0;
    std::string mode;
    void Dim(long nA, long nB) {
        departures.ReDim(1, nA);
        arrivals.ReDim(1, nA + nB - 1);
        dv1.ReDim(1, nA, 1, nA + nB - 1);
        dv2.ReDim(1, nA, 1, nA + nB - 1);
        total.ReDim(1, nA, 1, nA + nB - 1);
    }
};

class PorkchopTest : public ::testing::Test {
protected:
    void SetUp() override {
        ResetProgram();
        PLANETTHEORIQUE = 1;
        double radius = 0, period = 0, number = 0;
        std::string parent;
        TypeSelectionPlanete("Sun", mu, radius, parent, period, number);
        r1 = Radius("EARTH", 0);
        r2 = Radius("MARS", 0);
        hohmannDays = Pi * std::sqrt(std::pow(r1 + r2, 3) / (8 * mu)) / 86400;
        // Departure of the Hohmann transfer: Mars half a turn ahead of the Earth on arrival. The
        // Earth gains on Mars, so the miss decreases through 0.
        double lo = 0, hi = 800;
        auto miss = [&](double d) { return Wrap(Longitude("MARS", d + hohmannDays) - Longitude("EARTH", d) - Pi); };
        for (double d = 0; d < 800; d += 1) {
            if (miss(d) > 0 && miss(d + 1) <= 0) {
                lo = d;
                hi = d + 1;
                break;
            }
        }
        for (int i = 0; i < 60; ++i) ((miss((lo + hi) / 2) > 0) ? lo : hi) = (lo + hi) / 2;
        hohmannDeparture = lo;
        dvH1 = std::sqrt(mu / r1) * (std::sqrt(2 * r2 / (r1 + r2)) - 1);
        dvH2 = std::sqrt(mu / r2) * (1 - std::sqrt(2 * r1 / (r1 + r2)));
    }
    void TearDown() override {
        ResetProgram();
    }

    // 5 departures by 5 durations, 1 day apart, centred a quarter day off the Hohmann transfer.
    void Run(Grid& g, double modeFlag, const std::string& mode, std::string from = "Earth", std::string to = "Mars") {
        g.Dim(5, 5);
        g.mode = mode;
        ComputePorkchop("Sun", from, to, first, 5, 5, g.departures, g.arrivals, g.dv1, g.dv2, g.total, 1.0,
                        minDuration, modeFlag, 0, g.last, g.mode, "MINI DVt:    ");
    }

    double mu = 0, r1 = 0, r2 = 0, hohmannDays = 0, hohmannDeparture = 0, dvH1 = 0, dvH2 = 0;
    double first = 0, minDuration = 0;
    void Centre() {
        first = hohmannDeparture - 2.25;
        minDuration = hohmannDays - 2.25;
    }
};

TEST_F(PorkchopTest, HohmannCellBandLayoutAndFill) {
    AlertWatch alerts;
    Centre();
    Grid g;
    Run(g, 1, "-1");
    EXPECT_DOUBLE_EQ(g.last, first + 4);
    EXPECT_DOUBLE_EQ(DEL.JulianDayT0, first + 2415384.5);
    for (long i = 1; i <= 5; ++i) {
        EXPECT_DOUBLE_EQ(g.departures(i), first + (i - 1) + 366);
        for (long j = 1; j <= 9; ++j) {
            const bool band = j >= i && j <= i + 4;
            if (band) {
                EXPECT_NE(g.total(i, j), 60000.0) << i << "," << j;
                EXPECT_NEAR(g.total(i, j), g.dv1(i, j) + g.dv2(i, j), 1e-9);
            } else {
                EXPECT_EQ(g.dv1(i, j), 60000.0) << i << "," << j;
                EXPECT_EQ(g.dv2(i, j), 60000.0);
                EXPECT_EQ(g.total(i, j), 60000.0);
            }
        }
    }
    for (long j = 1; j <= 9; ++j) EXPECT_DOUBLE_EQ(g.arrivals(j), first + minDuration + (j - 1) + 366);

    // The cell a quarter day from Hohmann's on both axes (departure 3, third duration) costs what
    // Hohmann's transfer costs, to 1e-3 (the total is stationary there), and no
    // cell of the grid is cheaper than Hohmann's.
    EXPECT_NEAR(g.dv1(3, 5), dvH1, 1e-3 * dvH1);
    EXPECT_NEAR(g.dv2(3, 5), dvH2, 1e-3 * dvH2);
    double least = 1e300;
    for (long i = 1; i <= 5; ++i)
        for (long j = i; j <= i + 4; ++j) least = std::min(least, g.total(i, j));
    EXPECT_GE(least, dvH1 + dvH2 - 1e-6 * (dvH1 + dvH2));
    EXPECT_EQ(PorkchopCellTable.size(), 25u);

    // The minima: three (departure, arrival) day-count pairs, the total's among the cheapest cells.
    std::istringstream list(g.mode);
    std::vector<double> days;
    for (double v; list >> v;) days.push_back(v);
    ASSERT_EQ(days.size(), 6u) << g.mode;
    EXPECT_NEAR(days[4], hohmannDeparture, 1.0);
    EXPECT_NEAR(days[5] - days[4], hohmannDays, 1.0);
    EXPECT_EQ(alerts.Dialogs(), 0);
}

TEST_F(PorkchopTest, MinimaLinesInTheLogBoxes) {
    Centre();
    const std::string prefix = NewLineStr + "\tMINI DVt:    DV1 ";
    auto lines = [&](const std::string& text) {
        int n = 0;
        for (std::size_t p = text.find(prefix); p != std::string::npos; p = text.find(prefix, p + 1)) ++n;
        return n;
    };
    struct Case {
        std::string mode;
        int text13Lines;
        bool header;
        bool blankLines;
    };
    const std::vector<Case> cases = {
        {"-1", 3, true, true}, {"0", 0, true, false}, {"1", 1, false, false},
        {"2", 1, false, false}, {"3", 1, false, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE("mode " + c.mode);
        forms::ResetForms();
        Grid g;
        Run(g, 1, c.mode);
        const std::string t13 = FrmEllipse().Text13.Text();
        const std::string t24 = FrmEllipse().Text24.Text();
        EXPECT_EQ(lines(t13), c.text13Lines);
        EXPECT_EQ(t24.rfind("LOG file", 0), 0u);
        EXPECT_EQ(t24.find("FOR the WholePorkchopWindow ") != std::string::npos, c.header);
        if (c.header) {
            // The title names both bodies and the four dates, with no-break spaces for blanks.
            EXPECT_NE(t24.find("EARTH" + NbspStr + "from" + NbspStr), std::string::npos);
            EXPECT_EQ(t24.find(" from "), std::string::npos);
        }
        EXPECT_EQ(t24.size() >= 4 && t24.substr(t24.size() - 4) == NewLineStr + NewLineStr, c.blankLines);
        if (c.text13Lines > 0) {
            EXPECT_NE(t24.find(t13), std::string::npos) << "the minimum lines are copied to the full log";
            EXPECT_NE(t13.find(" date = "), std::string::npos);
            EXPECT_NE(t13.find(" Duration"), std::string::npos);
        }
        // The list always carries the three pairs, whatever is logged.
        std::istringstream list(g.mode);
        int n = 0;
        for (double v; list >> v;) ++n;
        EXPECT_EQ(n, 6);
    }
    // Mode 3 logs the least total: its line quotes Hohmann's cost to the displayed decimal.
    forms::ResetForms();
    Grid g;
    Run(g, 1, "3");
    EXPECT_NE(FrmEllipse().Text13.Text().find(" DV total "), std::string::npos);
}

// Declination mode: the grids of the two ends hold the declinations of the velocity changes (the
// departure above the Earth's equator, the arrival above the ecliptic), the total still the sum of
// the magnitudes; no minimum is searched.
TEST_F(PorkchopTest, DeclinationMode) {
    Centre();
    Grid speeds, angles;
    Run(speeds, 1, "-1");
    forms::ResetForms();
    Run(angles, 0, "-1");
    EXPECT_TRUE(angles.mode.empty());
    EXPECT_EQ(FrmEllipse().Text13.Text(), "");
    EXPECT_EQ(FrmEllipse().Text24.Text(), "LOG file");
    const double eps = 23.45 * Pi / 180;
    for (long i = 1; i <= 5; ++i) {
        for (long j = 1; j <= 9; ++j) {
            if (j < i || j > i + 4) {
                EXPECT_EQ(angles.dv1(i, j), 0.0) << "fill value of the declination mode";
                continue;
            }
            EXPECT_NEAR(angles.total(i, j), speeds.total(i, j), 1e-9);
            // Recompute the departure change independently: the Earth's velocity subtracted from
            // the transfer's, then its latitude above the equator by the arcsine.
            const double d = first + (i - 1), a = first + minDuration + (j - 1);
            Vec3 R1, Ve, R2, Vm, V1, V2;
            p_HelioEcliptique("Earth", d, R1, Ve, 1.0);
            p_HelioEcliptique("Mars", a, R2, Vm, 1.0);
            double timeOut = 0, status = 0, incl = 0;
            LambertRoutineMain(mu, 1, (a - d) * 86400, R1, V1, R2, V2, timeOut, status, 0, incl);
            const Vec3 dv = Make(V1[1] - Ve[1], V1[2] - Ve[2], V1[3] - Ve[3]);
            const Vec3 dva = Make(Vm[1] - V2[1], Vm[2] - V2[2], Vm[3] - V2[3]);
            const double declination =
                std::asin((std::sin(eps) * dv[2] + std::cos(eps) * dv[3]) / Norm(dv)) * 180 / Pi;
            EXPECT_NEAR(angles.dv1(i, j), declination, 1e-9);
            // Coplanar orbits: the arrival change lies in the ecliptic.
            EXPECT_NEAR(angles.dv2(i, j), std::asin(dva[3] / Norm(dva)) * 180 / Pi, 1e-9);
            EXPECT_NEAR(angles.dv2(i, j), 0, 1e-6);
        }
    }
}

// The planner's grid on the full planet theory (eccentric, inclined Mars): every cell is solved
// without an alert, and the cheapest one, flown again, reaches Mars.
TEST_F(PorkchopTest, PlannerSizeGridOnTheFullTheory) {
    ResetProgram();
    AlertWatch alerts;
    Grid g;
    g.Dim(72, 100);
    g.mode = "3";
    std::string from = "Earth", to = "Mars";
    ComputePorkchop("Sun", from, to, 36500, 72, 100, g.departures, g.arrivals, g.dv1, g.dv2, g.total, 5.0, 100, 1,
                    0, g.last, g.mode, "MINI DVt:    ");
    EXPECT_EQ(PorkchopCellTable.size(), 7200u);
    EXPECT_EQ(alerts.Dialogs(), 0) << (alerts.texts.empty() ? "" : alerts.texts.front());
    std::istringstream list(g.mode);
    std::vector<double> days;
    for (double v; list >> v;) days.push_back(v);
    ASSERT_EQ(days.size(), 6u);
    const double d = days[4], a = days[5];
    Vec3 R1, Ve, R2, Vm, V1, V2;
    p_HelioEcliptique("Earth", d, R1, Ve, 1.0);
    p_HelioEcliptique("Mars", a, R2, Vm, 1.0);
    double timeOut = 0, status = 0, incl = 0;
    LambertRoutineMain(mu, 1, (a - d) * 86400, R1, V1, R2, V2, timeOut, status, 0, incl);
    Vec3 R, V;
    Propagate(mu, R1, V1, (a - d) * 86400, R, V);
    EXPECT_LT(Distance(R, R2), 1e-8 * Norm(R2));
    // Earth to Mars costs some 5.5 to 6 km/s at the best dates of a synodic period.
    const double best = Distance(V1, Ve) + Distance(Vm, V2);
    EXPECT_GT(best, 5000);
    EXPECT_LT(best, 7000);
}

// A window reaching past 31 12 9999 (its first departure in August 9998), or starting before 1 1 100:
// every cell whose two days are dates is computed, the others keep the fill value, the axes keep
// every date, and the minima come from the cells computed. What was left out is said once: to the
// user for a whole window, in the log for a search inside one.
TEST_F(PorkchopTest, AWindowAcrossTheCalendarsEndComputesTheCellsItCanAndSaysWhatItLeftOut) {
    ResetProgram();
    struct Case {
        const char* why;
        double firstJD;
        std::string mode;
        bool toTheUser;
    };
    const double step = 10.8, shortest = 40;
    for (const Case& c : {Case{"past 31 12 9999", 5373000, "0", true}, Case{"before 1 1 100", 1757400, "-1", true},
                          Case{"a search past 31 12 9999", 5373300, "1", false}}) {
        SCOPED_TRACE(c.why);
        AlertWatch alerts;
        ScriptedDialogs dialogs;
        if (c.toTheUser) dialogs.QueueMsgBox(vbIgnore);
        Grid g;
        g.Dim(72, 100);
        g.mode = c.mode;
        std::string from = "Earth", to = "Mars";
        const double first = c.firstJD - 2415384.5;
        ComputePorkchop("Sun", from, to, first, 72, 100, g.departures, g.arrivals, g.dv1, g.dv2, g.total, step,
                        shortest, 1, 0, g.last, g.mode, "MINI DVt:    ");
        EXPECT_EQ(dialogs.shown().size(), c.toTheUser ? 1u : 0u);
        EXPECT_EQ(alerts.Count("ComputePorkchop fail"), 0);
        std::vector<std::string> said;
        for (const std::string& t : alerts.texts)
            if (t.find("are left out") != std::string::npos) said.push_back(t);
        ASSERT_EQ(said.size(), 1u);
        EXPECT_EQ(said[0][0] != '_', c.toTheUser) << said[0];
        long computed = 0, leftOut = 0;
        for (long i = 1; i <= 72; ++i) {
            EXPECT_DOUBLE_EQ(g.departures(i), first + (i - 1) * step + 366);
            for (long j = i; j <= i + 99; ++j) {
                const bool dates = rt::IsCalendarDay(g.departures(i)) && rt::IsCalendarDay(g.arrivals(j));
                (dates ? computed : leftOut) += 1;
                if (dates) {
                    EXPECT_NE(g.total(i, j), 60000.0) << i << "," << j;
                } else {
                    EXPECT_EQ(g.total(i, j), 60000.0) << i << "," << j;
                }
            }
        }
        for (long j = 1; j <= 171; ++j) EXPECT_NEAR(g.arrivals(j), first + shortest + (j - 1) * step + 366, 1e-6);
        EXPECT_GT(computed, 0);
        EXPECT_GT(leftOut, 0);
        EXPECT_EQ(PorkchopCellTable.size(), static_cast<std::size_t>(computed));
        EXPECT_NE(said[0].find(std::to_string(leftOut) + " of 7200 cells"), std::string::npos) << said[0];
        std::istringstream list(g.mode);
        std::vector<double> days;
        for (double v; list >> v;) days.push_back(v);
        ASSERT_EQ(days.size(), 6u) << g.mode;
        for (double day : days) EXPECT_TRUE(rt::IsCalendarDay(day + 366)) << day;
    }
}

// About the Earth, "User" is the spacecraft on the orbit typed in the orbit form, at its start
// angle at day count 0; the durations start at 2 days whatever is asked and step by five
// departure steps.
TEST_F(PorkchopTest, EarthCentredFromTheUserOrbitToTheMoon) {
    AlertWatch alerts;
    FrmEllipseForm& f = FrmEllipse();
    f.Text1.SetText("1500000");
    f.Text2.SetText("500000");
    f.Text3.SetText("28.5");
    f.Text4.SetText("40");
    f.Text5.SetText("30");
    f.Text6.SetText("50");
    f.Text8.SetText("0");
    double muE = 0, radius = 0, period = 0, number = 0;
    std::string parent;
    TypeSelectionPlanete("Earth", muE, radius, parent, period, number);

    const double d0 = 36500.25, Y = 0.1;
    Grid g;
    g.Dim(3, 3);
    g.mode = "1";
    std::string from = "User", to = "MOON";
    ComputePorkchop("Earth", from, to, d0, 3, 3, g.departures, g.arrivals, g.dv1, g.dv2, g.total, Y, 100, 1, 0,
                    g.last, g.mode, "MINI DV1:    ");
    EXPECT_EQ(PorkchopCellTable.size(), 9u);
    // Slot j is set by the last departure that reaches it.
    for (long j = 1; j <= 5; ++j) {
        const long i = std::min(j, 3L);
        EXPECT_NEAR(g.arrivals(j), d0 + (i - 1) * Y + 2 + (j - i) * 5 * Y + 366, 1e-9) << j;
    }

    // Cell (2, 3): the spacecraft by Kepler's equation, the Moon in the equatorial frame.
    const double d = d0 + Y, a = d + 2 + 5 * Y;
    const double rp = radius + 500000, ra = radius + 1500000, sma = (ra + rp) / 2, e = (ra - rp) / (ra + rp);
    const double n = std::sqrt(muE / (sma * sma * sma));
    auto meanFromTrue = [&](double nu) {
        const double E = 2 * std::atan(std::sqrt((1 - e) / (1 + e)) * std::tan(nu / 2));
        return E - e * std::sin(E);
    };
    const double M = meanFromTrue(20 * Pi / 180) + n * d * 86400;
    double E = M;
    for (int k = 0; k < 50; ++k) E -= (E - e * std::sin(E) - M) / (1 - e * std::cos(E));
    const double nu = 2 * std::atan2(std::sqrt(1 + e) * std::sin(E / 2), std::sqrt(1 - e) * std::cos(E / 2));
    const double p = sma * (1 - e * e), r = p / (1 + e * std::cos(nu));
    const double u = 30 * Pi / 180 + nu, O = 40 * Pi / 180, inc = 28.5 * Pi / 180;
    const double vr = std::sqrt(muE / p) * e * std::sin(nu), vt = std::sqrt(muE / p) * (1 + e * std::cos(nu));
    const Vec3 radial = Make(std::cos(O) * std::cos(u) - std::sin(O) * std::sin(u) * std::cos(inc),
                             std::sin(O) * std::cos(u) + std::cos(O) * std::sin(u) * std::cos(inc),
                             std::sin(u) * std::sin(inc));
    const Vec3 along = Make(-std::cos(O) * std::sin(u) - std::sin(O) * std::cos(u) * std::cos(inc),
                            -std::sin(O) * std::sin(u) + std::cos(O) * std::cos(u) * std::cos(inc),
                            std::cos(u) * std::sin(inc));
    Vec3 R1, Vs;
    for (long k = 1; k <= 3; ++k) {
        R1[k] = r * radial[k];
        Vs[k] = vr * radial[k] + vt * along[k];
    }
    Vec3 Rm, Vm;
    p_GeoEcliptique("MOON", a, Rm, Vm, 1.0);
    const double c = std::cos(23.45 * Pi / 180), s = std::sin(23.45 * Pi / 180);
    const Vec3 R2 = Make(Rm[1], c * Rm[2] - s * Rm[3], s * Rm[2] + c * Rm[3]);
    const Vec3 V2m = Make(Vm[1], c * Vm[2] - s * Vm[3], s * Vm[2] + c * Vm[3]);
    Vec3 V1, V2;
    double timeOut = 0, status = 0, incl = 0;
    LambertRoutineMain(muE, 1, (a - d) * 86400, R1, V1, R2, V2, timeOut, status, 0, incl);
    ASSERT_EQ(status, LambertSolved);
    EXPECT_NEAR(g.dv1(2, 3), Distance(V1, Vs), 1e-3);
    EXPECT_NEAR(g.dv2(2, 3), Distance(V2m, V2), 1e-3);
    EXPECT_EQ(alerts.Dialogs(), 0) << (alerts.texts.empty() ? "" : alerts.texts.front());
}

namespace {

// Every cell of a grid as the cell computed on its own: both bodies placed for it, then the
// solve, the velocity changes and the table row, with the grid's own arithmetic. Cells and rows
// must agree to the last bit.
void ExpectEveryCellAsComputedAlone(const std::string& central, const std::string& from, const std::string& to,
                                    double first, long nA, long nB, double Y, double minDuration, double modeFlag,
                                    const Grid& g) {
    const bool earth = central == "Earth";
    const double X = earth ? 2 : minDuration, Ystep = earth ? 5 * Y : Y;
    double mu = 0, radius = 0, period = 0, number = 0;
    std::string parent;
    TypeSelectionPlanete(central, mu, radius, parent, period, number);
    BodyOnUserOrbit orbit;
    if (earth) PrepareUserOrbit(mu, radius, orbit);
    auto place = [&](const std::string& body, double day, Vec3& R, Vec3& V) {
        if (earth) {
            GeocentricEquatorialState(body, day, orbit, R, V);
        } else {
            p_HelioEcliptique(body, day, R, V, 1.0);
        }
    };
    const double fill = GridFillValue(to, modeFlag);
    std::size_t row = 0;
    long solved = 0;
    for (long i = 1; i <= nA; ++i) {
        const double d = first + (i - 1) * Y;
        Vec3 R1b, V1b;
        place(from, d, R1b, V1b);
        for (long k = 1; k <= nB; ++k) {
            const long j = i + k - 1;
            const double a = d + X + (k - 1) * Ystep;
            Vec3 R2b, V2b, V1, V2;
            place(to, a, R2b, V2b);
            double timeOut = 0, status = 0, inclination = 0;
            LambertRoutineMain(mu, 1.0, (a - d) * 86400, R1b, V1, R2b, V2, timeOut, status, 0, inclination);
            if (status < 0) {
                EXPECT_EQ(g.total(i, j), fill) << i << "," << j;
                continue;
            }
            ++solved;
            Vec3 DV1, DV2;
            for (long n = 1; n <= 3; ++n) {
                DV1[n] = V1[n] - V1b[n];
                DV2[n] = V2b[n] - V2[n];
            }
            const double dv1 = Norme(DV1), dv2 = Norme(DV2);
            ASSERT_LT(row, PorkchopCellTable.size());
            const PorkchopRow& r = PorkchopCellTable[row++];
            EXPECT_EQ(r[1], a);
            EXPECT_EQ(r[2], dv1);
            EXPECT_EQ(r[3], dv2);
            EXPECT_EQ(r[8], NormVec(V1));
            EXPECT_EQ(r[9], NormVec(V2));
            if (!earth) EXPECT_EQ(r[10], r[8] * r[8] - NormVec(V2b) * NormVec(V2b));
            EXPECT_EQ(g.total(i, j), dv1 + dv2) << i << "," << j;
            if (modeFlag == 1) {
                EXPECT_EQ(g.dv1(i, j), dv1) << i << "," << j;
                EXPECT_EQ(g.dv2(i, j), dv2) << i << "," << j;
            }
        }
    }
    EXPECT_EQ(row, PorkchopCellTable.size());
    EXPECT_GT(solved, nA * nB / 2);
}

}  // namespace

// Each arrival date is placed once per grid, and the grid is the one its cells give computed one
// by one: heliocentric with a step of 0.3 day (the same arrival slot reached by dates that differ
// in their last bits), and about the Earth from the spacecraft's orbit to the Moon.
TEST_F(PorkchopTest, EveryCellIsTheCellComputedAlone) {
    ResetPlanetTheory();
    ResetBodyStates();
    AlertWatch alerts;
    {
        SCOPED_TRACE("Earth to Mars");
        Grid g;
        g.Dim(12, 15);
        g.mode = "-1";
        std::string from = "Earth", to = "Mars";
        ComputePorkchop("Sun", from, to, 36500.1, 12, 15, g.departures, g.arrivals, g.dv1, g.dv2, g.total, 0.3,
                        150.7, 1, 0, g.last, g.mode, "MINI DVt:    ");
        ExpectEveryCellAsComputedAlone("Sun", from, to, 36500.1, 12, 15, 0.3, 150.7, 1, g);
    }
    {
        SCOPED_TRACE("spacecraft to the Moon");
        FrmEllipseForm& f = FrmEllipse();
        f.Text1.SetText("1500000");
        f.Text2.SetText("500000");
        f.Text3.SetText("28.5");
        f.Text4.SetText("40");
        f.Text5.SetText("30");
        f.Text6.SetText("50");
        f.Text8.SetText("0");
        Grid g;
        g.Dim(6, 5);
        g.mode = "-1";
        std::string from = "User", to = "MOON";
        ComputePorkchop("Earth", from, to, 36500.25, 6, 5, g.departures, g.arrivals, g.dv1, g.dv2, g.total, 0.1, 100,
                        1, 0, g.last, g.mode, "MINI DVt:    ");
        ExpectEveryCellAsComputedAlone("Earth", from, to, 36500.25, 6, 5, 0.1, 100, 1, g);
    }
    EXPECT_EQ(alerts.Dialogs(), 0) << (alerts.texts.empty() ? "" : alerts.texts.front());
}

TEST(PorkchopFill, FillValueByArrivalBody) {
    struct Case {
        const char* body;
        double mode, fill;
    };
    for (const auto& c : std::vector<Case>{{"Jupiter", 1, 180000},
                                           {"Mercury", 1, 180000},
                                           {" mercure", 1, 180000},
                                           {"Mars", 1, 60000},
                                           {"Venus", 1, 60000},
                                           {"Jupiter", 0, 0}}) {
        EXPECT_EQ(GridFillValue(c.body, c.mode), c.fill) << c.body << " " << c.mode;
    }
}

// A grid lets pending events run once per departure date; a click handled meanwhile that asks for
// another grid is refused, and the running grid completes undisturbed.
TEST_F(PorkchopTest, NestedCallIsRefused) {
    AlertWatch alerts;
    Centre();
    Grid outer, inner;
    inner.Dim(5, 5);
    inner.total.Fill(-1);
    int nested = 0;
    FrmEllipse().Text13.Change = [&] {
        if (nested++ > 0) return;
        std::string from = "Earth", to = "Mars", mode = "-1";
        ComputePorkchop("Sun", from, to, first, 5, 5, inner.departures, inner.arrivals, inner.dv1, inner.dv2,
                        inner.total, 1.0, minDuration, 1, 0, inner.last, mode, "x");
    };
    Run(outer, 1, "-1");
    EXPECT_GT(nested, 0);
    EXPECT_EQ(inner.total(1, 1), -1.0) << "the nested call touched nothing";
    EXPECT_EQ(alerts.Count("_ComputePorkchop busy"), 1);
    EXPECT_EQ(TransferScanBusy, 0.0);
    EXPECT_EQ(outer.mode.empty(), false);
    FrmEllipse().Text13.Change = nullptr;
}

// The user may close the orbit form while a grid lets events run. Closing that form ends the
// program; caught here, the grid goes on, and its last lines reach the form as it is then, never a
// form that was closed under it.
TEST_F(PorkchopTest, OrbitFormClosedDuringTheGrid) {
    Centre();
    Grid reference, g;
    Run(reference, 1, "-1");
    const std::string expectedLog = FrmEllipse().Text24.Text();
    forms::ResetForms();
    std::optional<int> endCode;
    forms::SetEndHandler([&](int code) { endCode = code; });
    int progress = 0;
    FrmEllipse().Show();
    FrmEllipse().Text13.Change = [&] {
        if (progress++ == 0) forms::Unload(FrmEllipse());
    };
    Run(g, 1, "-1");
    ASSERT_TRUE(endCode.has_value());
    EXPECT_EQ(*endCode, 0);
    EXPECT_EQ(progress, 1);  // the forms of the ended program run no handler any more
    FrmEllipse().Text13.Change = nullptr;
    forms::SetEndHandler(nullptr);
    for (long i = 1; i <= 5; ++i)
        for (long j = 1; j <= 9; ++j) EXPECT_EQ(g.total(i, j), reference.total(i, j)) << i << "," << j;
    EXPECT_EQ(FrmEllipse().Text24.Text(), expectedLog);
}

}  // namespace
