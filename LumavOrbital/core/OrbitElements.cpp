#include "LumavOrbital/core/OrbitElements.h"

#include <algorithm>
#include <cmath>
#include <exception>
#include <string>

#include "platform/runtime/CheckedMath.h"
#include "platform/runtime/RuntimeError.h"
#include "shared/Alerts.h"
#include "shared/Angles.h"
#include "shared/NumberFormat.h"
#include "shared/ResumeNext.h"

ElementsRecord OrbitElements;
ElementsRecord MoonApproachElements;

namespace {

// What CalculOrbite remembers of its previous call.
struct CalculOrbiteMemory {
    StateN State;
    long filled = 0;  // State is zero past this component
    double GM = 0;
    double BodyRadius = 0;
    ElementsRecord Result;
};
CalculOrbiteMemory g_memory;

// The orbit fields of a previous result, as a recomputation on the same state would leave them.
void CopyComputedFields(const ElementsRecord& from, ElementsRecord& to) {
    to.GM = from.GM;
    to.BodyRadius = from.BodyRadius;
    to.R = from.R;
    to.Theta = from.Theta;
    to.Incl = from.Incl;
    to.Omega = from.Omega;
    to.ActV = from.ActV;
    to.PathAngle = from.PathAngle;
    to.AngMom = from.AngMom;
    to.Energy = from.Energy;
    to.SemiLatus = from.SemiLatus;
    to.HYPERBOLE = from.HYPERBOLE;
    to.Sma = from.Sma;
    to.Ecc = from.Ecc;
    to.AltPer = from.AltPer;
    if (from.HYPERBOLE == 0) {
        to.AltApo = from.AltApo;
    } else {
        to.Vinf = from.Vinf;
        to.AsymptoteAnomaly = from.AsymptoteAnomaly;
        to.Deflection = from.Deflection;
    }
    to.Phi = from.Phi;
    to.W = from.W;
    to.Period = from.Period;
    to.Ex = from.Ex;
    to.Ey = from.Ey;
    to.Ix = from.Ix;
    to.Iy = from.Iy;
    to.Mass = from.Mass;
    // The mean longitude follows the target's own longitude.
    to.MeanLo = to.Lo - (2 * to.Ecc / (Pi / 180)) * std::sin(to.Phi);
}

}  // namespace

namespace orbitdetail {

long PolarComponents() {
    const long n = static_cast<long>(StateSize);
    if (n > StateN::Upper) rt::RaiseSubscript(n, StateN::Lower, StateN::Upper);
    return n;
}

void CalculOrbiteState(const StateN& P, long n, double mass, bool massRead, double GM, double BodyRadius,
                       ElementsRecord& Rec) {
    bool same = g_memory.GM == GM && g_memory.BodyRadius == BodyRadius;
    for (long i = 1; same && i <= n; ++i) same = g_memory.State[i] == P[i];
    if (same) {
        CopyComputedFields(g_memory.Result, Rec);
        return;
    }
    // The remembered state holds the components in use only; those past them are zero (only the
    // ones an earlier, longer state filled need clearing).
    for (long i = 1; i <= n; ++i) g_memory.State[i] = P[i];
    for (long i = std::max(n + 1, 1L); i <= g_memory.filled; ++i) g_memory.State[i] = 0.0;
    g_memory.filled = std::max(n, 0L);
    g_memory.GM = GM;
    g_memory.BodyRadius = BodyRadius;
    Rec.GM = GM;
    Rec.BodyRadius = BodyRadius;

    constexpr const char* kFailText = "Calcul Orbite fail";
    double vr = 0, vt = 0, e = 0, p = 0, a = 0;
    ReportedStep(kFailText, [&] { Rec.R = P[1]; });
    ReportedStep(kFailText, [&] { Rec.Theta = P[3]; });
    ReportedStep(kFailText, [&] { vr = P[2]; });
    ReportedStep(kFailText, [&] { vt = rt::CheckFinite(Rec.R * P[4]); });
    ReportedStep(kFailText, [&] { Rec.Incl = P[5]; });
    ReportedStep(kFailText, [&] { Rec.Omega = P[6]; });
    ReportedStep(kFailText, [&] { Rec.ActV = rt::CheckedSqrt(vr * vr + vt * vt); });
    ReportedStep(kFailText, [&] { Rec.PathAngle = Atn2(vt, -vr); });
    ReportedStep(kFailText, [&] { Rec.AngMom = rt::CheckFinite(Rec.R * vt); });
    ReportedStep(kFailText, [&] { Rec.Energy = rt::CheckFinite(Rec.ActV * Rec.ActV / 2 - rt::CheckedDiv(GM, Rec.R)); });
    ReportedStep(kFailText, [&] { Rec.SemiLatus = rt::CheckedDiv(Rec.AngMom * Rec.AngMom, GM); });
    p = Rec.SemiLatus;
    const double r = Rec.R;

    if (Rec.Energy < 0) {
        Rec.HYPERBOLE = 0;
        ReportedStep(kFailText, [&] { Rec.Sma = rt::CheckedDiv(-GM, 2 * Rec.Energy); });
        a = Rec.Sma;
        if (p < a) {
            ReportedStep(kFailText, [&] { e = rt::CheckedSqrt(std::fabs(1 - rt::CheckedDiv(p, a))); });
            if (e > 1) UserWarning("CalculOrbite exc >1 ");
        } else {
            // A circle seen through rounding.
            if (a + 1 < p) UserWarning(" Parameter p >  semimajor  aa + 1 meter");
            p = a;
            Rec.SemiLatus = a;
            ReportedStep(kFailText, [&] { Rec.AngMom = rt::CheckedSqrt(GM * p); });
            e = 0;
        }
        Rec.Ecc = e;
        ReportedStep(kFailText, [&] { Rec.AltApo = rt::CheckedDiv(p, 1 - e) - BodyRadius; });
        ReportedStep(kFailText, [&] { Rec.AltPer = rt::CheckedDiv(p, 1 + e) - BodyRadius; });
        if (e > 0) {
            ReportedStep(kFailText, [&] {
                const double cosPhi = rt::CheckedDiv(rt::CheckedDiv(p, r) - 1, e);
                const double sinPhi = rt::CheckedDiv(rt::CheckedDiv(vr * Rec.AngMom, GM), e);
                Rec.Phi = Atn2(cosPhi, sinPhi);
            });
            if (vr == 0) UserWarning("_Apside_exactly ");
        } else {
            // A circle has no periapsis of its own: keep the one the record holds.
            Rec.Phi = Rec.Theta - Rec.W;
        }
        const double d = Rec.Theta - Rec.Phi;
        ReportedStep(kFailText, [&] { Rec.W = std::fabs(d) > 1e-6 ? DegToRad(DegPos(d)) : d; });
        ReportedStep(kFailText, [&] { Rec.Period = 2 * Pi * rt::CheckedSqrt(rt::CheckedDiv(a * a * a, GM)); });
    } else {
        Rec.HYPERBOLE = 1;
        ReportedStep(kFailText, [&] { Rec.Sma = Rec.Energy == 0 ? p : rt::CheckedDiv(-GM, 2 * Rec.Energy); });
        a = Rec.Sma;
        ReportedStep(kFailText, [&] { Rec.Vinf = rt::CheckedSqrt(rt::CheckedDiv(-2 * GM, 2 * a)); });
        ReportedStep(kFailText, [&] { e = rt::CheckedSqrt(rt::CheckFinite(2 * Rec.Energy * rt::CheckedDiv(p, GM) + 1)); });
        Rec.Ecc = e;
        ReportedStep(kFailText, [&] { Rec.AltPer = rt::CheckedDiv(p, 1 + e) - BodyRadius; });
        ReportedStep(kFailText, [&] { Rec.AsymptoteAnomaly = Acos(rt::CheckedDiv(1, e)); });
        ReportedStep(kFailText, [&] { Rec.Deflection = 2 * Asin(rt::CheckedDiv(1, e)); });
        ReportedStep(kFailText, [&] {
            Rec.Phi = Atn2(rt::CheckedDiv(rt::CheckedDiv(p, r) - 1, e), rt::CheckedDiv(rt::CheckedDiv(vr * Rec.AngMom, GM), e));
        });
        ReportedStep(kFailText, [&] { Rec.W = DegToRad(DegPos(Rec.Theta - Rec.Phi)); });
        ReportedStep(kFailText, [&] { Rec.Period = rt::CheckedDiv(2 * Pi * r, Rec.ActV); });
    }

    ReportedStep(kFailText, [&] { Rec.Ex = e * std::cos(Rec.Omega + Rec.W); });
    ReportedStep(kFailText, [&] { Rec.Ey = e * std::sin(Rec.Omega + Rec.W); });
    ReportedStep(kFailText, [&] { Rec.Ix = DegPos(Rec.Incl) * std::cos(Rec.Omega); });
    ReportedStep(kFailText, [&] { Rec.Iy = DegPos(Rec.Incl) * std::sin(Rec.Omega); });
    ReportedStep(kFailText, [&] {
        if (!massRead) rt::RaiseSubscript(7, 1, n);
        Rec.Mass = mass;
    });
    if (StateSize != 8) UserWarning("_Warning LDIM =" + GeneralNumber(StateSize));
    Rec.MeanLo = Rec.Lo - (2 * e / (Pi / 180)) * std::sin(Rec.Phi);
    g_memory.Result = Rec;
}

}  // namespace orbitdetail

void CalculRVOrbital(const double& mu, const Vec3& Rpos, const Vec3& Vel, double& a, double& e, double& i,
                     double& node, double& w, double& nu, double& tp) {
    constexpr const char* kFailText = "Calcul RV Orbital fail";
    const Vec3 X{{1, 0, 0}}, Y{{0, 1, 0}}, Z{{0, 0, 1}};
    double r = 0, v = 0, h = 0, energy = 0;
    Vec3 hvec, nvec, mvec, rhat;
    ReportedStep(kFailText, [&] { r = NormSeule(Rpos); });
    ReportedStep(kFailText, [&] { v = NormSeule(Vel); });
    ReportedStep(kFailText, [&] { VecCross(Rpos, Vel, hvec); });
    ReportedStep(kFailText, [&] { VecCross(Z, hvec, nvec); });
    ReportedStep(kFailText, [&] { VecCross(hvec, nvec, mvec); });
    ReportedStep(kFailText, [&] { h = NormSeule(hvec); });
    ReportedStep(kFailText, [&] {
        VecCopy(Rpos, rhat);
        Normalise(rhat);
    });
    ReportedStep(kFailText, [&] { energy = rt::CheckFinite(v * v / 2 - rt::CheckedDiv(mu, r)); });
    if (energy < 0) {
        ReportedStep(kFailText, [&] { a = rt::CheckedDiv(rt::CheckedDiv(-mu, 2), energy); });
        ReportedStep(kFailText, [&] { e = rt::CheckedSqrt(std::fabs(1 - rt::CheckedDiv(rt::CheckedDiv(h * h, mu), a))); });
    } else {
        ReportedStep(kFailText, [&] { a = rt::CheckedDiv(rt::CheckedDiv(mu, 2), energy); });
        ReportedStep(kFailText, [&] { e = rt::CheckedSqrt(rt::CheckedDiv(rt::CheckedDiv(h * h, mu), a) + 1); });
    }
    double cosI = 0, sinI = 0;
    ReportedStep(kFailText, [&] { cosI = rt::CheckedDiv(VecDot(hvec, Z), h); });
    ReportedStep(kFailText, [&] { sinI = rt::CheckedSqrt(std::fabs(1 - cosI * cosI)); });
    ReportedStep(kFailText, [&] { i = Acos(cosI); });

    double cosNode = 0, sinNode = 0, cosU = 0, sinU = 0;
    if (i != 0 && sinI != 0) {
        Vec3 nhat, mhat;
        ReportedStep(kFailText, [&] {
            VecCopy(nvec, nhat);
            Normalise(nhat);
        });
        ReportedStep(kFailText, [&] {
            VecCopy(mvec, mhat);
            Normalise(mhat);
        });
        ReportedStep(kFailText, [&] { cosNode = VecDot(nhat, X); });
        ReportedStep(kFailText, [&] { sinNode = VecDot(nhat, Y); });
        ReportedStep(kFailText, [&] { cosU = VecDot(rhat, nhat); });
        ReportedStep(kFailText, [&] { sinU = VecDot(rhat, mhat); });
        // Second formulas for the same four values, logged when they differ.
        ReportedStep(kFailText, [&] {
            if (cosNode != rt::CheckedDiv(-hvec[2], h * sinI)) UserWarning("_");
        });
        ReportedStep(kFailText, [&] {
            if (sinNode != rt::CheckedDiv(hvec[1], h * sinI)) UserWarning("_");
        });
        ReportedStep(kFailText, [&] {
            if (cosU != rt::CheckedDiv(cosNode * Rpos[1] + sinNode * Rpos[2], r)) UserWarning("_");
        });
        ReportedStep(kFailText, [&] {
            if (sinU != rt::CheckedDiv(Rpos[3], r * sinI)) UserWarning("_");
        });
    } else {
        // An orbit in the equator, prograde or retrograde, has no line of nodes: the node is taken
        // on the X axis and the argument of latitude counted from it in the sense of motion.
        cosNode = 1;
        sinNode = 0;
        ReportedStep(kFailText, [&] { cosU = rt::CheckedDiv(Rpos[1], r); });
        ReportedStep(kFailText, [&] { sinU = rt::CheckedDiv(cosI < 0 ? -Rpos[2] : Rpos[2], r); });
    }
    double u = 0;
    ReportedStep(kFailText, [&] { node = Atn2(cosNode, sinNode); });
    ReportedStep(kFailText, [&] { u = Atn2(cosU, sinU); });

    double cosNu = 0, sinNu = 0, M = 0;
    if (energy >= 0) {
        double coshF = 0, sinhF = 0, F = 0;
        ReportedStep(kFailText, [&] { coshF = rt::CheckedDiv(rt::CheckedDiv(r, a) + 1, e); });
        ReportedStep(kFailText, [&] { sinhF = rt::CheckedDiv(rt::CheckedDiv(VecDot(Rpos, Vel), e), rt::CheckedSqrt(mu * a)); });
        ReportedStep(kFailText, [&] { cosNu = rt::CheckedDiv(coshF - e, 1 - e * coshF); });
        ReportedStep(kFailText, [&] { sinNu = rt::CheckedDiv(rt::CheckedSqrt(std::fabs(e * e - 1)) * sinhF, e * coshF - 1); });
        ReportedStep(kFailText, [&] { F = ArcTanh(rt::CheckedDiv(sinhF, coshF)); });
        ReportedStep(kFailText, [&] { M = rt::CheckFinite(e * Sinh(F) - F); });
    } else {
        if (e > 0) {
            ReportedStep(kFailText, [&] { cosNu = rt::CheckedDiv(rt::CheckedDiv((1 - e * e) * a, e), r) - rt::CheckedDiv(1, e); });
            ReportedStep(kFailText, [&] { sinNu = rt::CheckedDiv(rt::CheckedDiv(h * VecDot(Vel, rhat), mu), e); });
        } else {
            cosNu = 1;
            sinNu = 0;
        }
        double cosE = 0, sinE = 0, E = 0;
        ReportedStep(kFailText, [&] { cosE = rt::CheckedDiv(1 - rt::CheckedDiv(r, a), e); });
        ReportedStep(kFailText, [&] { sinE = rt::CheckedDiv(rt::CheckedDiv(VecDot(Rpos, Vel), e), rt::CheckedSqrt(mu * a)); });
        ReportedStep(kFailText, [&] { E = Atn2(cosE, sinE); });
        ReportedStep(kFailText, [&] { M = E - e * std::sin(E); });
        ReportedStep(kFailText, [&] {
            if (cosNu != rt::CheckedDiv(cosE - e, 1 - e * cosE)) UserWarning("_");
        });
        ReportedStep(kFailText, [&] {
            if (sinNu != rt::CheckedDiv(rt::CheckedSqrt(std::fabs(1 - e * e)) * sinE, 1 - e * cosE)) UserWarning("_");
        });
    }
    ReportedStep(kFailText, [&] { tp = rt::CheckedDiv(M, rt::CheckedSqrt(rt::CheckedDiv(mu, a * a * a))); });
    ReportedStep(kFailText, [&] { nu = Atn2(cosNu, sinNu); });
    w = u - nu;
}

void ResetOrbitElements() {
    OrbitElements = ElementsRecord{};
    MoonApproachElements = ElementsRecord{};
    g_memory = CalculOrbiteMemory{};
}
