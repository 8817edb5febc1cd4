// Go-and-return scans: which body is where at which date for each leg, the rendezvous point, and
// the cells that are skipped.
#include "LumavOrbital/mainwindow/ProgramStart.h"
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "LumavOrbital/database/OrbitRecord.h"
#include "LumavOrbital/dynamics/SelectedBodies.h"
#include "LumavOrbital/settings/FrmEllipse.h"
#include "LumavOrbital/transfer/GoReturn.h"
#include "LumavOrbital/transfer/Lambert.h"
#include "LumavOrbital/transfer/Porkchop.h"
#include "platform/forms/Form.h"
#include "shared/BodyStates.h"
#include "shared/BodyTable.h"
#include "shared/PlanetTheory.h"
#include "tests/LumavOrbital/transfer/TransferTestSupport.h"

using namespace transfer_test;

namespace {

constexpr double Fill = 420000;

struct Scan {
    rt::DynArray<double> departures, returns;
    rt::DynArray2<double> dep, arr, total;
    Scan(long nA, long nB) {
        departures.ReDim(1, nA);
        returns.ReDim(1, nA + nB - 1);
        dep.ReDim(1, nA, 1, nA + nB - 1);
        arr.ReDim(1, nA, 1, nA + nB - 1);
        total.ReDim(1, nA, 1, nA + nB - 1);
    }
};

struct Body {
    Vec3 R, V;
};
Body At(const std::string& name, double day) {
    Body b;
    p_HelioEcliptique(name, day, b.R, b.V, 1.0);
    return b;
}

double Dv(const Vec3& a, const Vec3& b) { return Distance(a, b); }

class GoReturnTest : public ::testing::Test {
protected:
    void SetUp() override {
        ResetProgram();
        double radius = 0, period = 0, number = 0;
        std::string parent;
        TypeSelectionPlanete("Sun", mu, radius, parent, period, number);
    }
    void TearDown() override { ResetProgram(); }

    // One zero-revolution leg, solved directly.
    void Leg(const Vec3& R1, const Vec3& R2, double days, Vec3& V1, Vec3& V2) {
        double timeOut = 0, status = 0, incl = 0;
        LambertRoutineMain(mu, 1, days * 86400, R1, V1, R2, V2, timeOut, status, 0, incl);
        ASSERT_EQ(status, LambertSolved);
    }

    double mu = 0;
    const double d0 = 36500;  // 1 December 2000
};

// A leg as the scans solve it: a negative duration is no journey.
struct SolvedLeg {
    Vec3 V1, V2;
    double status = 0;
};
SolvedLeg SolveLeg(double mu, double days, const Vec3& R1, const Vec3& R2) {
    SolvedLeg leg;
    if (days < 0) {
        leg.status = LambertNoTransfer;
        return leg;
    }
    double timeOut = 0, incl = 0;
    LambertRoutineMain(mu, 1.0, days * 86400, R1, leg.V1, R2, leg.V2, timeOut, leg.status, 0, incl);
    return leg;
}

// Each body's state is taken once per day in a scan, and every cell is the one computed on its
// own, leg by leg, to the last bit: the stay scanned, the return duration scanned, and the total
// duration scanned with a stay and with a rendezvous, with a step of 0.3 day.
TEST_F(GoReturnTest, EveryCellIsTheCellComputedAlone) {
    AlertWatch alerts;
    const long nA = 8, nB = 9;
    const double step = 0.3, first = d0 + 0.1;
    struct Case {
        const char* what;
        bool forced;
        double go, returnDays, stay;
    };
    const Case cases[] = {
        {"stay scanned", false, 210, 200, 0},
        {"return duration scanned", false, 210, -1, 30},
        {"total scanned", true, 0, 180, 40},
        {"total scanned, rendezvous", true, 0, 150, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Scan s(nA, nB);
        if (c.forced) {
            ScanGoReturnDatesForced("Sun", "Earth", "Mars", first, nA, nB, s.departures, s.returns, s.dep, s.arr,
                                    s.total, 999, c.returnDays, c.stay, step, 0, 0, 1e11);
        } else {
            ScanGoReturnDates("Sun", "Earth", "Mars", first, nA, nB, s.departures, s.returns, s.dep, s.arr, s.total,
                              c.go, c.returnDays, c.stay, step, 0, 0);
        }
        long cells = 0;
        for (long i = 1; i <= nA; ++i) {
            const double d = first + (i - 1) * step;
            const Body home = At("Earth", d);
            for (long k = 1; k <= nB; ++k) {
                const long j = i + k - 1;
                const double off = (k - 1) * step;
                double a = 0, r = 0, b = 0;
                Vec3 goTarget, goTargetV;
                if (c.forced) {
                    const double T = c.returnDays + c.stay + 20 + off;
                    a = d + T - c.returnDays - c.stay;
                    r = a + c.stay;
                    b = r + c.returnDays;
                } else {
                    a = d + c.go;
                    r = c.returnDays == -1 ? a + c.stay : a + off;
                    b = c.returnDays == -1 ? r + 20 + off : r + c.returnDays;
                }
                const Body dest = At("Mars", a);
                const bool rendezvous = c.forced && c.stay == 0;
                if (rendezvous) {
                    ForceFirstLegPlane(1e11, home.R, goTarget, goTargetV);
                } else {
                    goTarget = dest.R;
                }
                const SolvedLeg go = SolveLeg(mu, a - d, home.R, goTarget);
                const Body leave = rendezvous ? Body{goTarget, goTargetV} : At("Mars", r);
                const Body back = At(rendezvous ? "Mars" : "Earth", b);
                if (go.status < 0) continue;
                const SolvedLeg ret = SolveLeg(mu, b - r, leave.R, back.R);
                if (ret.status < 0) {
                    EXPECT_EQ(s.total(i, j), Fill);
                    continue;
                }
                ++cells;
                const double dvGo1 = Dv(go.V1, home.V), dvGo2 = rendezvous ? 0.0 : Dv(dest.V, go.V2);
                const double dvRet1 = rendezvous ? Dv(ret.V1, go.V2) : Dv(ret.V1, leave.V);
                const double dvRet2 = Dv(back.V, ret.V2);
                EXPECT_EQ(s.dep(i, j), dvRet1 + dvGo1) << i << "," << j;
                EXPECT_EQ(s.arr(i, j), dvRet2 + dvGo2) << i << "," << j;
                EXPECT_EQ(s.total(i, j), (dvRet1 + dvRet2) + (dvGo1 + dvGo2)) << i << "," << j;
            }
        }
        EXPECT_EQ(PorkchopCellTable.size(), static_cast<std::size_t>(cells));
        EXPECT_GT(cells, nA * nB / 2);
    }
    EXPECT_EQ(alerts.Dialogs(), 0);
}

// Fixed go leg; the second axis scans the stay (return of 200 days) or, with -1, the return
// duration from 20 days after a stay of 30 days. Cell (i, j) is recomputed leg by leg.
TEST_F(GoReturnTest, ScanDateArithmetic) {
    AlertWatch alerts;
    const double go = 210, step = 4;
    struct Case {
        double returnDays, stay;
    };
    for (const Case c : {Case{200, 0}, Case{-1, 30}}) {
        SCOPED_TRACE(c.returnDays);
        Scan s(3, 4);
        ScanGoReturnDates("Sun", "Earth", "Mars", d0, 3, 4, s.departures, s.returns, s.dep, s.arr, s.total, go,
                          c.returnDays, c.stay, step, 0, 0);
        EXPECT_DOUBLE_EQ(DEL.JulianDayT0, d0 + 2415384.5);
        EXPECT_EQ(PorkchopCellTable.size(), 12u);
        for (long i = 1; i <= 3; ++i) {
            EXPECT_DOUBLE_EQ(s.departures(i), d0 + (i - 1) * step + 366);
            for (long j = 1; j <= 6; ++j) {
                if (j < i || j > i + 3) {
                    EXPECT_EQ(s.total(i, j), Fill);
                    continue;
                }
                const double off = (j - i) * step;
                const double d = d0 + (i - 1) * step, a = d + go;
                const double r = c.returnDays == -1 ? a + c.stay : a + off;
                const double b = c.returnDays == -1 ? r + 20 + off : r + c.returnDays;
                EXPECT_DOUBLE_EQ(s.returns(j), b + 366);
                const Body home = At("Earth", d), dest = At("Mars", a), leave = At("Mars", r), back = At("Earth", b);
                Vec3 G1, G2, B1, B2;
                Leg(home.R, dest.R, a - d, G1, G2);
                Leg(leave.R, back.R, b - r, B1, B2);
                const double g1 = Dv(G1, home.V), g2 = Dv(dest.V, G2), b1 = Dv(B1, leave.V), b2 = Dv(back.V, B2);
                EXPECT_NEAR(s.dep(i, j), g1 + b1, 1e-6);
                EXPECT_NEAR(s.arr(i, j), g2 + b2, 1e-6);
                EXPECT_NEAR(s.total(i, j), g1 + g2 + b1 + b2, 1e-6);
            }
        }
        // The cheapest journey is logged, quoting its return duration and total.
        const std::string log = FrmEllipse().Text13.Text();
        EXPECT_EQ(log.rfind("Duration", 0), 0u) << log;
        EXPECT_NE(log.find(" date optimised = "), std::string::npos);
    }
    EXPECT_EQ(alerts.Dialogs(), 0);
}

TEST_F(GoReturnTest, RendezvousPoint) {
    const Vec3 Rref = Make(3e10, -4e10, 1e9);
    const double n = Norm(Rref);
    for (const char* factor : {"0", "2"}) {
        SCOPED_TRACE(factor);
        FrmEllipse().Text29.SetText(factor);
        Vec3 R, V = Make(std::nan(""), 5, 6);
        ForceFirstLegPlane(1e11, Rref, R, V);
        EXPECT_NEAR(R[1], -0.99 * 1e11 * Rref[1] / n, 1e-3);
        EXPECT_NEAR(R[2], -1e11 * Rref[2] / n, 1e-3);
        EXPECT_NEAR(R[3], -1e11 * Rref[3] / n + std::atof(factor) * n / 10000, 1e-3);
        EXPECT_EQ(V, Make(0, 0, 0));
    }
}

// Total trip duration scanned; with no stay the go leg ends at rest at the rendezvous point and the
// return leg runs from there to the destination.
TEST_F(GoReturnTest, ForcedScanWithRendezvous) {
    AlertWatch alerts;
    const double ret = 150, step = 5, radius = 1e11;
    Scan s(2, 3);
    ScanGoReturnDatesForced("Sun", "Earth", "Mars", d0, 2, 3, s.departures, s.returns, s.dep, s.arr, s.total, 999,
                            ret, 0, step, 0, 0, radius);
    for (long i = 1; i <= 2; ++i) {
        for (long j = i; j <= i + 2; ++j) {
            const double T = ret + 20 + (j - i) * step;
            const double d = d0 + (i - 1) * step, a = d + T - ret, b = a + ret;
            EXPECT_DOUBLE_EQ(s.returns(j), b + 366);
            const Body home = At("Earth", d), target = At("Mars", b);
            Vec3 P, Z;
            ForceFirstLegPlane(radius, home.R, P, Z);
            EXPECT_NEAR(Norm(Make(P[1] / 0.99, P[2], P[3])), radius, 1e-3);
            Vec3 G1, G2, B1, B2;
            Leg(home.R, P, a - d, G1, G2);
            Leg(P, target.R, b - a, B1, B2);
            const double g1 = Dv(G1, home.V), b1 = Dv(B1, G2), b2 = Dv(target.V, B2);
            EXPECT_NEAR(s.dep(i, j), g1 + b1, 1e-6);
            EXPECT_NEAR(s.arr(i, j), b2, 1e-6) << "no change counted on arrival at the rendezvous point";
            EXPECT_NEAR(s.total(i, j), g1 + b1 + b2, 1e-6);
        }
    }
    EXPECT_EQ(alerts.Dialogs(), 0);
}

// A leg the solver could not solve leaves its cells at the fill value and out of the table, so
// that it can never be logged as the optimum; with fewer than two cells no optimum is logged.
TEST_F(GoReturnTest, UnsolvedCellsAreSkipped) {
    AlertWatch alerts;
    struct Case {
        const char* name;
        std::string central;
        double returnDays;
    };
    // A return of 1e8 days cannot converge (status -7); a negative return duration is no journey.
    for (const Case& c : {Case{"unconverged", "Sun", 1e8},
                          Case{"negative duration", "Sun", -50}}) {
        SCOPED_TRACE(c.name);
        forms::ResetForms();
        Scan s(2, 2);
        ScanGoReturnDates(c.central, "Earth", "Mars", d0, 2, 2, s.departures, s.returns, s.dep, s.arr, s.total, 210,
                          c.returnDays, 0, 4, 0, 0);
        for (long i = 1; i <= 2; ++i)
            for (long j = 1; j <= 3; ++j) EXPECT_EQ(s.total(i, j), Fill);
        EXPECT_TRUE(PorkchopCellTable.empty());
        EXPECT_EQ(FrmEllipse().Text13.Text(), "Log file") << "no date optimised line";
    }
    EXPECT_EQ(alerts.Dialogs(), 0);
}

// While a grid or scan lets events run, a scan asked for from an event handler is refused.
TEST_F(GoReturnTest, RefusedWhileAnotherScanRuns) {
    AlertWatch alerts;
    TransferScanBusy = 1;
    Scan s(2, 2);
    s.total.Fill(-1);
    ScanGoReturnDatesForced("Sun", "Earth", "Mars", d0, 2, 2, s.departures, s.returns, s.dep, s.arr, s.total, 0,
                            150, 30, 5, 0, 0, 1e11);
    EXPECT_EQ(s.total(1, 1), -1.0);
    EXPECT_EQ(alerts.Count("_ScanGoReturnDatesForced busy"), 1);
    EXPECT_EQ(TransferScanBusy, 1.0) << "the running scan still owns the flag";
    TransferScanBusy = 0;
}

}  // namespace
