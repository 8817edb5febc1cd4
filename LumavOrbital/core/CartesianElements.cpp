#include "LumavOrbital/core/CartesianElements.h"

#include <cmath>
#include <exception>
#include <string>

#include "LumavOrbital/core/AlertRoutines.h"
#include "LumavOrbital/database/OrbitRecord.h"
#include "LumavOrbital/core/OrbitElements.h"
#include "LumavOrbital/core/PolarStates.h"
#include "LumavOrbital/runstate/RunState.h"
#include "platform/runtime/CheckedMath.h"
#include "platform/runtime/RuntimeError.h"
#include "shared/Alerts.h"
#include "shared/Angles.h"
#include "shared/NumberFormat.h"
#include "shared/ResumeNext.h"

namespace {

// A failed step is reported with the error's description, and the next step runs.
constexpr auto kReportCartesianFail = ReportWithCause(" ROUTINECalculOrbitCart ");

}  // namespace

namespace cartdetail {

void CalculOrbitCartPosVel(const Vec3& r, const Vec3& v, double GM, double R) {
    ElementsRecord& rec = OrbitElements;
    rec.GM = GM;
    rec.BodyRadius = R;

    ReportedStep(kReportCartesianFail, [&] {
        VecCopy(r, UnitRadial);
        Normalise(UnitRadial);
    });
    ReportedStep(kReportCartesianFail, [&] { VecCrossUnit(r, v, UnitNormal); });
    ReportedStep(kReportCartesianFail, [&] { VecCrossUnit(UnitNormal, UnitRadial, UnitTransverse); });
    ReportedStep(kReportCartesianFail, [&] { VecCross(AxisZ, UnitNormal, UnitNode); });
    ReportedStep(kReportCartesianFail, [&] {
        if (UnitNode[3] != 0) {
            UserWarning(NbspSpaces("_Node vector slight error in CalculOrbiteCart , third coord should be nul:") +
                        FormatPattern(UnitNode[3], " #,##0.#####"));
        }
    });
    ReportedStep(kReportCartesianFail, [&] {
        if (NormSeule(UnitNode) <= 1e-11) {
            // An equatorial orbit: its node is taken on the X axis.
            UnitNode[1] = 1;
            UnitNode[2] = 0;
        }
    });
    ReportedStep(kReportCartesianFail, [&] { Normalise(UnitNode); });
    ReportedStep(kReportCartesianFail, [&] { VecCrossUnit(UnitNormal, UnitNode, UnitNodeNormal); });

    double rn = 0, vr = 0, u = 0, vt = 0, i = 0, node = 0, V = 0, gamma = 0, h = 0, E = 0, p = 0;
    ReportedStep(kReportCartesianFail, [&] { rn = Norme(r); });
    ReportedStep(kReportCartesianFail, [&] { vr = VecDot(v, UnitRadial); });
    ReportedStep(kReportCartesianFail, [&] { u = Atn2(VecDot(r, UnitNode), VecDot(r, UnitNodeNormal)); });
    ReportedStep(kReportCartesianFail, [&] { vt = VecDot(v, UnitTransverse); });
    ReportedStep(kReportCartesianFail, [&] { i = Acos(VecDot(UnitNormal, AxisZ)); });
    ReportedStep(kReportCartesianFail, [&] { node = Atn2(UnitNode[1], UnitNode[2]); });
    ReportedStep(kReportCartesianFail, [&] { V = Norme(v); });
    ReportedStep(kReportCartesianFail, [&] { gamma = Atn2(vt, -vr); });
    ReportedStep(kReportCartesianFail, [&] { h = rt::CheckFinite(rn * vt); });
    ReportedStep(kReportCartesianFail, [&] { E = rt::CheckFinite(V * V / 2 - rt::CheckedDiv(GM, rn)); });
    ReportedStep(kReportCartesianFail, [&] { p = rt::CheckedDiv(h * h, GM); });

    double a = 0, e = 0, nu = 0, w = 0;
    if (E < 0) {
        ReportedStep(kReportCartesianFail, [&] { a = rt::CheckedDiv(-GM, 2 * E); });
        rec.HYPERBOLE = 0;
        if (p > a) {
            // A circle seen through rounding.
            if (p > a + 1) UserWarning(" P et aa > 1 meter");
            p = a;
            ReportedStep(kReportCartesianFail, [&] { h = rt::CheckedSqrt(GM * p); });
            e = 0;
        } else {
            ReportedStep(kReportCartesianFail, [&] { e = rt::CheckedSqrt(std::fabs(1 - rt::CheckedDiv(p, a))); });
        }
        ReportedStep(kReportCartesianFail, [&] { DEL.AltApo = rt::CheckedDiv(p, 1 - e) - R; });
        rec.AltApo = DEL.AltApo;
        if (e == 0) {
            nu = u;
        } else {
            ReportedStep(kReportCartesianFail, [&] { nu = Atn2(rt::CheckedDiv(rt::CheckedDiv(p, rn) - 1, e), rt::CheckedDiv(rt::CheckedDiv(vr * h, GM), e)); });
        }
        ReportedStep(kReportCartesianFail, [&] { w = DegToRad(DegPos(u - nu)); });
        ReportedStep(kReportCartesianFail, [&] { DEL.AltPer = rt::CheckedDiv(p, 1 + e) - R; });
        ReportedStep(kReportCartesianFail, [&] { rec.Period = 2 * Pi * rt::CheckedSqrt(rt::CheckedDiv(a * a * a, GM)); });
        rec.AltPer = DEL.AltPer;
        rec.HYPERBOLE = 0;
    } else {
        ReportedStep(kReportCartesianFail, [&] { a = E == 0 ? p : rt::CheckedDiv(-GM, 2 * E); });
        ReportedStep(kReportCartesianFail, [&] { e = rt::CheckedSqrt(rt::CheckFinite(2 * E * rt::CheckedDiv(p, GM) + 1)); });
        ReportedStep(kReportCartesianFail, [&] { DEL.AltPer = rt::CheckedDiv(p, 1 + e) - R; });
        ReportedStep(kReportCartesianFail, [&] { DEL.Vinfinity = rt::CheckedSqrt(std::fabs(V * V - rt::CheckedDiv(2 * GM, rn))); });
        double asymptote = 0;
        ReportedStep(kReportCartesianFail, [&] { asymptote = Acos(rt::CheckedDiv(1, e)); });
        ReportedStep(kReportCartesianFail, [&] { nu = Atn2(rt::CheckedDiv(rt::CheckedDiv(p, rn) - 1, e), rt::CheckedDiv(rt::CheckedDiv(vr * h, GM), e)); });
        ReportedStep(kReportCartesianFail, [&] { w = DegToRad(DegPos(u - nu)); });
        rec.AltPer = DEL.AltPer;
        rec.AltApo = DEL.AltApo;  // not an ellipse: whatever DEL last held
        rec.Period = 0;
        rec.HYPERBOLE = 1;
        rec.Vinf = DEL.Vinfinity;
        rec.AsymptoteAnomaly = asymptote;
    }
    rec.AngMom = h;
    rec.Energy = E;
    rec.Ecc = e;
    rec.Incl = i;
    rec.Omega = node;
    rec.W = w;
    rec.Phi = nu;
    rec.Theta = u;
    rec.PathAngle = gamma;
    rec.ActV = V;
    rec.Sma = a;
    rec.SemiLatus = p;

    ReportedStep(kReportCartesianFail, [&] { rec.Ex = e * std::cos(node + w); });
    ReportedStep(kReportCartesianFail, [&] { rec.Ey = e * std::sin(node + w); });
    ReportedStep(kReportCartesianFail, [&] { rec.Ix = DegPos(i) * std::cos(node); });
    ReportedStep(kReportCartesianFail, [&] { rec.Iy = DegPos(i) * std::sin(node); });
}

}  // namespace cartdetail
