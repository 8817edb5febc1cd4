#include "LumavOrbital/dynamics/OrbitDesign.h"

#include <cmath>

#include "LumavOrbital/core/OrbitElements.h"
#include "LumavOrbital/core/PolarStates.h"
#include "LumavOrbital/core/SolverVectors.h"
#include "LumavOrbital/database/OrbitRecord.h"
#include "LumavOrbital/dynamics/InitialOrbit.h"
#include "LumavOrbital/dynamics/KeplerTiming.h"
#include "LumavOrbital/dynamics/SelectedBodies.h"
#include "LumavOrbital/runstate/VehicleState.h"
#include "platform/runtime/CheckedMath.h"
#include "shared/Alerts.h"
#include "shared/Angles.h"
#include "shared/BodyStates.h"
#include "shared/NumberFormat.h"
#include "shared/Rotations.h"
#include "shared/TextRoutines.h"

namespace {

void Unit(const Vec3& a, Vec3& out) {
    const double n = NormVec(a);
    rt::CheckDivisor(n);
    for (long i = 1; i <= 3; ++i) out[i] = a[i] / n;
}

// Declination and right ascension (degrees, [0, 360)) of a direction.
void DirectionAngles(const Vec3& d, double& declination, double& rightAscension) {
    declination = DegPos(Atn2(std::sqrt(d[1] * d[1] + d[2] * d[2]), d[3]));
    rightAscension = DegPos(Atn2(d[1], d[2]));
}

}  // namespace

// ---- hyperbolic departure ----

DepartureHyperbola DepartureHyperbolaShape(const std::string& focus, double Vinf, double altPer, double epochDayCount) {
    DepartureHyperbola h;
    double mu = 0, radius = 0, period = 0, num = 0;
    std::string parent;
    TypeSelectionPlanete(focus, mu, radius, parent, period, num);
    h.Vinf = Vinf == 0 ? 0.0001 : Vinf;
    const double a = rt::CheckedDiv(mu, h.Vinf * h.Vinf);
    const double rp = altPer + radius;
    const double b = rp * rt::CheckedSqrt(rt::CheckedDiv(2 * a, rp) + 1);
    const double invE = 1 / std::sqrt((b / a) * (b / a) + 1);
    h.AsymptoteAnomalyDeg = 180 - DegPos(Acos(invE));
    p_HelioEcliptique(focus, epochDayCount, h.FocusPosition, h.FocusVelocity, 1.0);
    h.FocusSpeed = Norme(h.FocusVelocity);
    h.TooFast = h.Vinf > h.FocusSpeed;
    if (!h.TooFast) h.ProposedBetaDeg = 90 - DegPos(Asin(h.Vinf / h.FocusSpeed / 2));
    return h;
}

DepartureOrientation OrientDepartureHyperbola(const DepartureHyperbola& h, double betaDeg, double alphaDeg,
                                              double tiltDeg) {
    DepartureOrientation o;
    Vec3 R{}, V{}, H{}, N{}, u{};
    Unit(h.FocusPosition, R);
    Unit(h.FocusVelocity, V);
    VecCrossUnit(R, V, H);
    VecCrossUnit(H, V, N);
    const double beta = DegToRad(betaDeg), alpha = DegToRad(alphaDeg);
    VecLin3(V, std::cos(beta) * std::cos(alpha), N, std::cos(beta) * std::sin(alpha), H, std::sin(beta), u);
    Normalise(u);
    DirectionAngles(u, o.EclipticLatitude, o.EclipticLongitude);

    // The asymptote in the focus frame.
    const double eps = DegToRad(tiltDeg);
    Vec3 s{u[1], std::cos(eps) * u[2] - std::sin(eps) * u[3], std::sin(eps) * u[2] + std::cos(eps) * u[3]};
    Normalise(s);
    double delta = Atn2(std::sqrt(s[1] * s[1] + s[2] * s[2]), s[3]);
    o.Declination = DegPos(delta);
    o.RightAscension = DegPos(Atn2(s[1], s[2]));

    // The least inclined plane holding the asymptote: its node 90 degrees before the asymptote's
    // right ascension (after it for a southern asymptote, which then lies at 270 degrees from the node).
    double nodeOffset = HalfPi, shift = 0;
    if (delta > HalfPi) {
        delta = std::fabs(TwoPi - delta);
        nodeOffset = -HalfPi;
        shift = 180;
    }
    o.Inclination = DegPos(delta);
    o.Raan = DegPos(Atn2(s[1], s[2]) - nodeOffset);

    const Vec3 X{1.0, 0.0, 0.0};
    Vec3 n{}, w1{}, w2{};
    EulerI(X, DegToRad(o.Raan), 0, 0, n);
    VecCrossUnit(n, s, w1);
    VecCrossUnit(w1, n, w2);
    const double uInf = DegPos(Atn2(VecDot(s, n), VecDot(s, w2)));
    o.OutOfPlane = std::fabs(VecDot(s, w1));
    const double nuInf = h.AsymptoteAnomalyDeg;
    o.ArgPer = DegPos(DegToRad(uInf - nuInf - shift));
    // The start point lies on the incoming branch, at 70 % of the asymptote's anomaly before periapsis.
    o.StartAngle = DegPos(DegToRad(o.ArgPer - 0.7 * nuInf));

    // Check: the direction of the orbit point at w + nu_inf, from the elements alone.
    Vec3 c{};
    EulerI(X, DegToRad(o.Raan), DegToRad(o.Inclination), DegToRad(o.ArgPer + nuInf), c);
    DirectionAngles(c, o.CheckDeclination, o.CheckRightAscension);
    const Vec3 e{c[1], std::cos(eps) * c[2] + std::sin(eps) * c[3], -std::sin(eps) * c[2] + std::cos(eps) * c[3]};
    o.CheckEclipticLatitude = DegPos(Asin(e[3]));
    o.CheckEclipticLongitude = DegPos(Atn2(e[1], e[2]));
    return o;
}

// ---- rotating frame ----

RotatingFrameSample RotatingFrameSpeedJacobi(const Vec3& r, const Vec3& v, const Vec3& Rf, const Vec3& Vf, double muF,
                                             double muP) {
    Vec3 R{}, V{};
    Unit(Rf, R);
    Unit(Vf, V);
    const double D = NormVec(Rf);
    Vec3 toParent{};
    AddVec(r, Rf, toParent);
    const double r1 = NormVec(toParent);  // vehicle to parent
    const double r2 = NormVec(r);         // vehicle to focus
    const double m = muF / (muF + muP);
    const double omega = std::sqrt((muF + muP) / (D * D * D));
    Vec3 rho{};
    VecLin2(R, (1 - m) * D, r, 1.0, rho);  // from the barycentre
    const double x = VecDot(rho, R), y = VecDot(rho, V);
    // Inertial velocity about the barycentre less the frame's own motion omega x rho, whose
    // components are -omega y along the focus direction and omega x across it.
    Vec3 w{};
    VecLin3(v, 1.0, V, ((1 - m) * D - x) * omega, R, y * omega, w);
    RotatingFrameSample s;
    s.Speed = std::sqrt(VecDot(w, w));
    s.Jacobi = omega * omega * (x * x + y * y) + 2 * (rt::CheckedDiv(muP, r1) + rt::CheckedDiv(muF, r2)) - VecDot(w, w);
    return s;
}

RotatingFrameScan ScanRotatingFrame(const std::string& focus, const Vec3& r, const Vec3& v, double epochDayCount,
                                    const std::function<void(double day, const RotatingFrameScan&)>& eachDay) {
    double muF = 0, radiusF = 0, periodF = 0, numF = 0, muP = 0, radiusP = 0, periodP = 0, numP = 0;
    std::string parent, grandParent;
    TypeSelectionPlanete(focus, muF, radiusF, parent, periodF, numF);
    // The Sun has no parent body to turn with.
    if (numF == 0) rt::Raise(rt::ErrDivisionByZero, "Division by zero");
    TypeSelectionPlanete(parent, muP, radiusP, grandParent, periodP, numP);
    const bool parentIsSun = numP == 0;
    RotatingFrameScan scan;
    for (double k = -365; k <= 0; ++k) {
        Vec3 Rf{}, Vf{}, Rp{}, Vp{};
        p_HelioEcliptique(focus, epochDayCount + k, Rf, Vf, 1.0);
        // The focus relative to its parent, which is the Sun only for the planets.
        if (!parentIsSun) {
            p_HelioEcliptique(parent, epochDayCount + k, Rp, Vp, 1.0);
            VecLin2(Rf, 1.0, Rp, -1.0, Rf);
            VecLin2(Vf, 1.0, Vp, -1.0, Vf);
        }
        scan.Last = RotatingFrameSpeedJacobi(r, v, Rf, Vf, muF, muP);
        if (scan.Last.Speed < scan.MinSpeed) {
            scan.MinSpeed = scan.Last.Speed;
            scan.MinSpeedDay = k;
        }
        if (scan.Last.Jacobi < scan.MinJacobi) scan.MinJacobi = scan.Last.Jacobi;
        if (scan.Last.Jacobi > scan.MaxJacobi) scan.MaxJacobi = scan.Last.Jacobi;
        if (eachDay) eachDay(k, scan);
    }
    return scan;
}

void InitialOrbitState(double& altApo, double& altPer, double inclinationDeg, double raanDeg, double& argPerDeg,
                       double& startAngleDeg, double mu, double radius, Vec3& r, Vec3& v) {
    State8 P{}, Y{};
    P[5] = DegToRad(inclinationDeg);
    P[6] = DegToRad(raanDeg);
    double period = 0, turns = 0, e = 0;
    OrbAlts(altApo, altPer, argPerDeg, startAngleDeg, mu, radius, P, period, turns, e);
    xCartesian(P, Y);
    StatePos(Y, r);
    StateVel(Y, v);
}

void FocusFrameToEcliptic(double tiltDeg, Vec3& x) {
    const double eps = DegToRad(tiltDeg);
    const double y = std::cos(eps) * x[2] + std::sin(eps) * x[3];
    const double z = -std::sin(eps) * x[2] + std::cos(eps) * x[3];
    x[2] = y;
    x[3] = z;
}

// ---- lunar impact ----

void LunarImpact(double& time, double& angle) {
    const double a = DegToRad(DEL.Inclination), b = DegToRad(DEL.Raan);
    std::string parent;
    double period = 0, num = 0;
    TypeSelectionPlanete(DEL.Planetefoyer.Text(), DEL.FocusMu, DEL.FocusRadius, parent, period, num);
    Polar[5] = a;
    Polar[6] = b;
    double T = 0, turns = 0, e = 0;
    OrbAlts(DEL.AltApo, DEL.AltPer, DEL.ArgPer, DEL.StartAngle, DEL.FocusMu, DEL.FocusRadius, Polar, T, turns, e);
    State8 y{};
    xCartesian(Polar, y);
    SetHead8(Ycart, y);
    xPolarise(y, Polar);
    CalculOrbite(Polar, DEL.FocusMu, DEL.FocusRadius, OrbitElements);

    const ElementsRecord& o = OrbitElements;
    const bool ellipse = o.Ecc < 1;
    const double ecc = o.Ecc == 0 ? 0.0001 : o.Ecc;
    const double R = EarthMoonDistance;
    const double c = (o.SemiLatus / R - 1) / ecc;
    // A hyperbola has no apoapsis: it reaches the distance whenever its periapsis lies inside it.
    const bool apoapsisBeyond = !ellipse || o.AltApo + DEL.FocusRadius > R;
    double v = Pi;  // the apoapsis, when the conic never reaches the distance
    if (apoapsisBeyond && std::fabs(c) <= 1) v = Acos(c);

    // The polar state and the elements must describe the same point (all terms in degrees).
    const double check = std::fabs(DegSigned(o.Phi - (Polar[3] - o.W))) + RadToDeg(std::fabs(Polar[5] - a)) +
                         RadToDeg(std::fabs(Polar[6] - b));
    if (check > 1e-7) UserWarning("_low_pb_of_data" + FormatD6(check) + "ver > .0000001");

    // The start point's true anomaly, taken in [0, 2 pi): an argument of latitude below the argument
    // of periapsis is the same point, not one revolution earlier.
    double vs = Polar[3] - o.W;
    vs -= 2 * Pi * std::floor(vs / (2 * Pi));
    if (v < vs) v += 2 * Pi;  // already past the crossing: the next revolution's
    if (ellipse) time = DureeEllipseDeuxAnomalies(vs, v, o.Period, o.Ecc);
    angle = DegPos(v + o.W);
}
