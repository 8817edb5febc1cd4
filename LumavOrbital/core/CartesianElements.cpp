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

namespace {

// One step: a failure is reported with the error's description, and the next step runs.
template <class F>
void Step(F&& statement) {
    try {
        statement();
    } catch (const std::exception& e) {
        UserWarning(" ROUTINECalculOrbitCart " + std::string(e.what()));
    }
}

}  // namespace

namespace cartdetail {

void CalculOrbitCartPosVel(const Vec3& r, const Vec3& v, double GM, double R) {
    ElementsRecord& rec = OrbitElements;
    rec.GM = GM;
    rec.BodyRadius = R;

    Step([&] {
        VecCopy(r, UnitRadial);
        Normalise(UnitRadial);
    });
    Step([&] { VecCrossUnit(r, v, UnitNormal); });
    Step([&] { VecCrossUnit(UnitNormal, UnitRadial, UnitTransverse); });
    Step([&] { VecCross(AxisZ, UnitNormal, UnitNode); });
    Step([&] {
        if (UnitNode[3] != 0) {
            UserWarning(NbspSpaces("_Node vector slight error in CalculOrbiteCart , third coord should be nul:") +
                        FormatPattern(UnitNode[3], " #,##0.#####"));
        }
    });
    Step([&] {
        if (NormSeule(UnitNode) <= 1e-11) {
            // An equatorial orbit: its node is taken on the X axis.
            UnitNode[1] = 1;
            UnitNode[2] = 0;
        }
    });
    Step([&] { Normalise(UnitNode); });
    Step([&] { VecCrossUnit(UnitNormal, UnitNode, UnitNodeNormal); });

    double rn = 0, vr = 0, u = 0, vt = 0, i = 0, node = 0, V = 0, gamma = 0, h = 0, E = 0, p = 0;
    Step([&] { rn = Norme(r); });
    Step([&] { vr = VecDot(v, UnitRadial); });
    Step([&] { u = Atn2(VecDot(r, UnitNode), VecDot(r, UnitNodeNormal)); });
    Step([&] { vt = VecDot(v, UnitTransverse); });
    Step([&] { i = Acos(VecDot(UnitNormal, AxisZ)); });
    Step([&] { node = Atn2(UnitNode[1], UnitNode[2]); });
    Step([&] { V = Norme(v); });
    Step([&] { gamma = Atn2(vt, -vr); });
    Step([&] { h = rt::CheckFinite(rn * vt); });
    Step([&] { E = rt::CheckFinite(V * V / 2 - rt::CheckedDiv(GM, rn)); });
    Step([&] { p = rt::CheckedDiv(h * h, GM); });

    double a = 0, e = 0, nu = 0, w = 0;
    if (E < 0) {
        Step([&] { a = rt::CheckedDiv(-GM, 2 * E); });
        rec.HYPERBOLE = 0;
        if (p > a) {
            // A circle seen through rounding.
            if (p > a + 1) UserWarning(" P et aa > 1 meter");
            p = a;
            Step([&] { h = rt::CheckedSqrt(GM * p); });
            e = 0;
        } else {
            Step([&] { e = rt::CheckedSqrt(std::fabs(1 - rt::CheckedDiv(p, a))); });
        }
        Step([&] { DEL.AltApo = rt::CheckedDiv(p, 1 - e) - R; });
        rec.AltApo = DEL.AltApo;
        if (e == 0) {
            nu = u;
        } else {
            Step([&] { nu = Atn2(rt::CheckedDiv(rt::CheckedDiv(p, rn) - 1, e), rt::CheckedDiv(rt::CheckedDiv(vr * h, GM), e)); });
        }
        Step([&] { w = DegToRad(DegPos(u - nu)); });
        Step([&] { DEL.AltPer = rt::CheckedDiv(p, 1 + e) - R; });
        Step([&] { rec.Period = 2 * Pi * rt::CheckedSqrt(rt::CheckedDiv(a * a * a, GM)); });
        rec.AltPer = DEL.AltPer;
        rec.HYPERBOLE = 0;
    } else {
        Step([&] { a = E == 0 ? p : rt::CheckedDiv(-GM, 2 * E); });
        Step([&] { e = rt::CheckedSqrt(rt::CheckFinite(2 * E * rt::CheckedDiv(p, GM) + 1)); });
        Step([&] { DEL.AltPer = rt::CheckedDiv(p, 1 + e) - R; });
        Step([&] { DEL.Vinfinity = rt::CheckedSqrt(std::fabs(V * V - rt::CheckedDiv(2 * GM, rn))); });
        double asymptote = 0;
        Step([&] { asymptote = Acos(rt::CheckedDiv(1, e)); });
        Step([&] { nu = Atn2(rt::CheckedDiv(rt::CheckedDiv(p, rn) - 1, e), rt::CheckedDiv(rt::CheckedDiv(vr * h, GM), e)); });
        Step([&] { w = DegToRad(DegPos(u - nu)); });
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

    Step([&] { rec.Ex = e * std::cos(node + w); });
    Step([&] { rec.Ey = e * std::sin(node + w); });
    Step([&] { rec.Ix = DegPos(i) * std::cos(node); });
    Step([&] { rec.Iy = DegPos(i) * std::sin(node); });
}

}  // namespace cartdetail
