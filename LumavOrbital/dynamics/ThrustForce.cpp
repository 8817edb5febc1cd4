#include "LumavOrbital/dynamics/ThrustForce.h"

#include <bit>
#include <cmath>
#include <cstdint>

#include "LumavOrbital/core/AlertRoutines.h"
#include "LumavOrbital/core/AngleContinu.h"
#include "LumavOrbital/core/DrawWrappers.h"
#include "LumavOrbital/core/OrbitElements.h"
#include "LumavOrbital/core/PolarStates.h"
#include "LumavOrbital/database/CaseRecords.h"
#include "LumavOrbital/database/ConfigRecord.h"
#include "LumavOrbital/database/ManoeuvreRecord.h"
#include "LumavOrbital/database/OrbitRecord.h"
#include "LumavOrbital/dynamics/EquationsOfMotion.h"
#include "LumavOrbital/runstate/RunPanel.h"
#include "LumavOrbital/runstate/RunState.h"
#include "LumavOrbital/runstate/ThrustState.h"
#include "LumavOrbital/runstate/VehicleState.h"
#include "platform/runtime/CheckedMath.h"
#include "platform/runtime/Numbers.h"
#include "shared/Angles.h"
#include "shared/NumberFormat.h"
#include "shared/VectorRoutines.h"

double ThrustCoefficient;
double EffectiveThrust;
double AlphaRad, BetaRad;
double ReducedThrustLatch;
Vec3 er, et, eh, ev, en, eNode, eNodeNormal;
double InertialLawStarted;
double InertialCaptureNorm;
Vec3 InertialVectorW, InertialAxisB1, InertialAxisB2;
double InertialK1, InertialK2, InertialK3;
double InSunlight;
double EclipseStart;
double EclipseEntered;
double SunlitNoted;
double EclipseSetupDone;
std::string LightSourceName;
double FocusRadiusForShadow;
double LightSourceRadius;
double LowInclinationSeen;
double SavedNode;
double NodeOffset;
double NodeReversed;
double NodeInclination, NodeRightAscension, NodeArgLatitude, NodeLongitude;
double NodeAtReinit, ReferenceNode, CompositionNorm;
VariableThrustLaw VariableLaw;
unsigned ThrustReportsMade;
bool ThrustAnglesOnDemand = true;

void ReportThrustOnce(ThrustReport kind, const std::string& text) {
    if (ThrustReportsMade & kind) return;
    ThrustReportsMade |= kind;
    UserWarning(text);
}

namespace {

bool FrameCodeKnown(double code) { return code == 1 || code == 2 || code == 3 || code == 4; }

// Trajectory time of a state: its last component in use.
double StateTime(const State8& Y) { return Y[static_cast<long>(StateSize)]; }

// v over its norm, as Normalise makes it; true when the result is a unit vector to a few
// roundings. With a squared norm well inside the range of the doubles none of Normalise's checks
// can find anything: only other vectors go through them.
[[gnu::always_inline]] inline bool MakeUnit(Vec3& v) {
    const double sum = v[1] * v[1] + v[2] * v[2] + v[3] * v[3];
    if (sum > 1e-200 && sum < 1e200) {
        const double n = std::sqrt(sum);
        v[1] /= n, v[2] /= n, v[3] /= n;
        return true;
    }
    Normalise(v);
    return false;
}

[[gnu::always_inline]] inline bool UnitCross(const Vec3& a, const Vec3& b, Vec3& out) {
    VecCross(a, b, out);
    return MakeUnit(out);
}

// Every vector of the frame has components of at most 2 (unit vectors to a few roundings): with a
// bounded force its dot products are finite. Set by LocalUnitVectors.
bool FrameBounded = false;

void LocalUnitVectors(const State8& Y) {
    FrameBounded = false;
    // The phase has converted this state to polar form already: its radial, normal and transverse
    // vectors are made by the same arithmetic as below. (The state is read after the look-up, so
    // that nothing is kept across the call.)
    if (bool keptBounded = false; KeptPolarFrame(Y, er, eh, et, &keptBounded)) {
        StateVel(Y, ev);
        const bool unitV = MakeUnit(ev);
        const bool unitN = UnitCross(eh, ev, en);
        // keptBounded: er and et each have a dot product with themselves of at most 4.
        FrameBounded = unitV && unitN && keptBounded;
        return;
    }
    Vec3 R, V;
    StatePos(Y, R);
    StateVel(Y, V);
    er = R;
    const bool unitR = MakeUnit(er);
    ev = V;
    const bool unitV = MakeUnit(ev);
    UnitCross(R, V, eh);
    const bool unitT = UnitCross(eh, er, et);
    const bool unitN = UnitCross(eh, ev, en);
    FrameBounded = unitR && unitV && unitT && unitN;
}

[[gnu::noinline]] void WarnReducedThrust() {
    UserWarning(NbspSpaces("_Patent Dravin Ostrel special case with reduction of the thrust for last phase "
                           "of circularization F=") +
                GeneralNumber(ThrustNominal));
}

// The best inertial in-plane direction for circularising: set 2's angles, whatever set fires.
[[gnu::noinline]] void CircularisingAngles() {
    DCO.AlphaSet2 = DegPos(DegToRad(DegPos(OrbitElements.Omega) + DegPos(OrbitElements.W) - 90));
    AlphaRad = DegToRad(DCO.AlphaSet2);
    BetaRad = DegToRad(DCO.BetaSet2);
    ReducedThrustLatch = 1;
}

// DegToRad of the arc's angles, kept for the degrees it was last taken of (compared bit for bit):
// they change with the arc, not with the step. Starts with DegToRad(+0) = +0.
struct RadiansOfDegrees {
    std::uint64_t degrees = 0;
    double radians = 0;
    [[gnu::always_inline]] double Of(double deg) {
        const auto bits = std::bit_cast<std::uint64_t>(deg);
        if (bits != degrees) {
            degrees = bits;
            radians = DegToRad(deg);
        }
        return radians;
    }
};
RadiansOfDegrees AlphaRadians, BetaRadians;

// Orientation angles of the call, and the reduced-thrust case of the last circularisation phase.
void OrientationAngles() {
    if (DEL.PuissanceVariable == 5) {
        CircularisingAngles();
    } else {
        AlphaRad = AlphaRadians.Of(ThrustAlphaEffective);
        BetaRad = BetaRadians.Of(ThrustBetaEffective);
    }
    if (ReducedThrustLatch == 1) {
        ThrustNominal = DCO.ThrustersPerSet * DCO.Pousseeunitaire * DPU.ReduceThrust;
        EffectiveThrust = DCO.ThrustersPerSet * DCO.Pousseeunitaire * DCO.ThrustEfficiency * DPU.ReduceThrust;
        if (DEL.PuissanceVariable == 5 && DPU.ReduceThrust != 1) WarnReducedThrust();
    }
}

void ConsistencyChecks(double Thrust) {
    const double n = DCO.ThrustersPerSet;
    // Without a law the coefficient is 1: a quotient by 1 is its dividend, checked finite already
    // (the first) or checked here (the second).
    const double k = ThrustCoefficient;
    ThrustStatement([&] {
        // A quotient by 1 is its dividend (an infinity or a non-number too), and the division by 1
        // raises only where CheckFinite does.
        const double efficiency = DCO.ThrustEfficiency;
        const double perEfficiency =
            efficiency == 1 ? rt::CheckFinite(ThrustForceNorm) : rt::CheckedDiv(ThrustForceNorm, efficiency);
        const double composed = k == 1 ? perEfficiency : rt::CheckedDiv(perEfficiency, k);
        if (std::fabs(n * std::fabs(DCO.Pousseeunitaire) - composed) > 1e-7)
            ReportThrustOnce(kReportCheck, "To be completed if needed...");
    });
    ThrustStatement([&] {
        if (std::fabs(n * DCO.Pousseeunitaire - (k == 1 ? rt::CheckFinite(Thrust) : rt::CheckedDiv(Thrust, k))) > 1e-7)
            ReportThrustOnce(kReportCheck, "To be completed if needed...");
    });
}

// The node values are read by the steering about the nodes, by the node of a "reinit" and by the
// watch at low inclination. A step of none of them, on an orbit well inclined (at least 8 degrees
// from the equator either way, with a normal whose node is well defined), needs no node at all:
// nothing it would compute could be read or could warn.
bool NodeSteeringWanted(bool reinit) {
    if (reinit || DCO.AdvancedInclinationFlag == 1) return true;
    const double across = eh[1] * eh[1] + eh[2] * eh[2];
    return !(std::fabs(eh[3]) < 0.99 && across > 1e-6 && across < 4);
}

double Wrapped(double deg) { return AngleContinu(deg, ""); }

[[gnu::noinline]] void DirectionAnglesNow(const Vec3& F, ThrustAngles& Angles) {
    const double n = ThrustForceNorm;
    ThrustStatement([&] { Angles[3] = Wrapped(DegPos(Atn2(VecDot(F, ev), VecDot(F, en)))); });
    ThrustStatement([&] { Angles[4] = Wrapped(DegPos(Atn2(VecDot(F, er), VecDot(F, et)))); });
    ThrustStatement([&] { Angles[6] = DegPos(Atn2(F[1], F[2])); });
    if (n == 0) {
        // No direction: the angles that need one keep their values, and the run is told once.
        ReportThrustOnce(kReportFail, "CommutationsCalculForcePoussee fail");
        return;
    }
    ThrustStatement([&] {
        Angles[1] = Wrapped(RadToDeg(Acos(VecDot(F, eh) / n)));
        Angles[2] = Wrapped(90 - Angles[1]);
        Angles[7] = RadToDeg(Acos(F[1] / n));
        Angles[8] = RadToDeg(Acos(F[2] / n));
        Angles[9] = RadToDeg(Acos(F[3] / n));
        Angles[5] = 90 - Angles[9];
    });
}

// The direction angles are read only when a point is recorded, and most steps record none that
// keeps them: a call keeps what they are made of (the force, its norm, the frame and the cosine on
// the normal), and SettleThrustAngles makes them with the arithmetic of DirectionAnglesNow. Only a
// call whose angles can neither warn nor fail keeps them (finite dot products, cosines that Acos
// takes without a word); any other call makes its angles at once.
struct DirectionInputs {
    ThrustAngles* target = nullptr;
    Vec3 F, er, et, ev, en;  // angles 3, 4 and 6
    // Angles 1, 2, 5, 7, 8 and 9: only with a direction. A call without one leaves those of the
    // call before.
    bool axes = false;
    Vec3 axesF;
    double n = 0, ch = 0;
    // ch not yet divided: it is chDot / n, made when the angles are.
    bool chDeferred = false;
    double chDot = 0;
};
DirectionInputs PendingDirection;

bool Finite(double x) { return std::fabs(x) <= 1.7976931348623157e308; }
// Acos of x neither warns nor rounds.
bool QuietCosine(double x) { return std::fabs(x) - 1 < 4e-16; }

void SettleDirection(DirectionInputs& p) {
    ThrustAngles& Angles = *p.target;
    const Vec3& F = p.F;
    Angles[3] = Wrapped(DegPos(Atn2(VecDot(F, p.ev), VecDot(F, p.en))));
    Angles[4] = Wrapped(DegPos(Atn2(VecDot(F, p.er), VecDot(F, p.et))));
    Angles[6] = DegPos(Atn2(F[1], F[2]));
    if (p.axes) {
        const Vec3& A = p.axesF;
        const double n = p.n;
        const double ch = p.chDeferred ? p.chDot / n : p.ch;
        Angles[1] = Wrapped(RadToDeg(Acos(ch)));
        Angles[2] = Wrapped(90 - Angles[1]);
        Angles[7] = RadToDeg(Acos(A[1] / n));
        Angles[8] = RadToDeg(Acos(A[2] / n));
        Angles[9] = RadToDeg(Acos(A[3] / n));
        Angles[5] = 90 - Angles[9];
    }
    p.target = nullptr;
    p.axes = false;
    p.chDeferred = false;
}

// A norm in [1e-140, 1e140] bounds every component of the force by about 1e140, and with the
// frame bounded every dot product is finite. Every F[k] / n is within [-1, 1]: each rounded
// square is at most the rounded sum of the three, and in binary floating point the rounded square
// root of a rounded square (neither underflowing) is the number itself, so |F[k]| <= n; a
// component whose square underflows is below 1e-154, far below n. Only the cosine on the normal
// is left to test. A dot product of at most n / 2 (n / 2 exact, n being far above the smallest
// normal number) gives a quotient of at most 1/2, the division being monotonic: quiet, and the
// quotient is left to the angles (deferred, with the dividend in chDot); otherwise ch is made here.
bool QuietAtOnce(const Vec3& F, double n, double& ch, bool& deferred, double& chDot) {
    if (!(FrameBounded && n >= 1e-140 && n <= 1e140)) return false;
    const double dot = VecDot(F, eh);
    if (std::fabs(dot) <= 0.5 * n) {
        deferred = true;
        chDot = dot;
        return true;
    }
    ch = dot / n;
    return QuietCosine(ch);
}

// The tests DirectionAngles made on the numbers themselves, for the calls QuietAtOnce leaves.
bool QuietMade(const Vec3& F, double n, double& ch) {
    bool quiet = Finite(VecDot(F, ev)) && Finite(VecDot(F, en)) && Finite(VecDot(F, er)) &&
                 Finite(VecDot(F, et)) && Finite(F[1]) && Finite(F[2]);
    if (quiet && n != 0) {
        ch = VecDot(F, eh) / n;
        quiet = QuietCosine(ch) && QuietCosine(F[1] / n) && QuietCosine(F[2] / n) && QuietCosine(F[3] / n);
    }
    return quiet;
}

void DirectionAngles(const Vec3& F, ThrustAngles& Angles) {
    if (ThrustAnglesOnDemand) {
        const double n = ThrustForceNorm;
        double ch = 0, chDot = 0;
        bool chDeferred = false;
        if (QuietAtOnce(F, n, ch, chDeferred, chDot) || QuietMade(F, n, ch)) {
            DirectionInputs& p = PendingDirection;
            if (p.target != &Angles) SettleThrustAngles();
            p.target = &Angles;
            p.F = F, p.er = er, p.et = et, p.ev = ev, p.en = en;
            if (n == 0) {
                ReportThrustOnce(kReportFail, "CommutationsCalculForcePoussee fail");
                return;
            }
            p.axes = true;
            p.axesF = F, p.n = n, p.ch = ch;
            p.chDeferred = chDeferred, p.chDot = chDot;
            return;
        }
    }
    // The angles kept from earlier calls first, as they were made then.
    SettleThrustAngles();
    DirectionAnglesNow(F, Angles);
}

}  // namespace

void SettleThrustAngles() {
    if (PendingDirection.target) SettleDirection(PendingDirection);
}

void SettleThrustAnglesForPoint() {
    if (PendingDirection.target && PointEnregReadsValues()) SettleDirection(PendingDirection);
}

namespace {
DrawPenMemory ThrustPen;

[[gnu::noinline]] void ChangeThrustPen(double red, double green, double blue) {
    DrawVariant window = DrawVariant::Ref(CurrentImageNo);
    CheckDraw(Draw().ChangeImageWindowTo(window), "ChangeImageWindowTo");
    SelectImageColour(CurrentImageNo, red, green, blue);
    ThrustPen.Keep(CurrentImageNo, red, green, blue);
}

// Every step asks for the arc's pen: with nothing drawn since it was set, it is still set.
[[gnu::always_inline]] inline void ThrustPenOf(double red, double green, double blue) {
    CurrentImageNo = 0;
    if (!ThrustPen.Holds(CurrentImageNo, red, green, blue)) ChangeThrustPen(red, green, blue);
}
}  // namespace

void SetThrustPen(double red, double green, double blue) { ThrustPenOf(red, green, blue); }

namespace {
// The components of the last two compositions and what they were made of, compared bit for bit (a
// signed zero gives signed components). Two: the steering about the nodes composes with the arc's
// angles and then with its own at every step.
struct ComponentsMemory {
    bool made = false;
    std::uint64_t thrust = 0, beta = 0, alpha = 0;
    double c1 = 0, c2 = 0, c3 = 0;
};
ComponentsMemory LastComponents[2];
int OlderComponents = 0;
int LastComponentsHit = 0;

bool Remembered(const ComponentsMemory& m, std::uint64_t t, std::uint64_t b, std::uint64_t a) {
    return m.made && m.thrust == t && m.beta == b && m.alpha == a;
}

// The composition of new angles, in place of the older of the two kept.
[[gnu::noinline]] const ComponentsMemory& NewComponents(double thrust, double beta, double alpha) {
    LastComponentsHit = OlderComponents;
    ComponentsMemory& m = LastComponents[OlderComponents];
    OlderComponents = 1 - OlderComponents;
    m.c1 = thrust * std::sin(beta) * std::cos(alpha);
    m.c2 = thrust * std::sin(beta) * std::sin(alpha);
    m.c3 = thrust * std::cos(beta);
    m.thrust = std::bit_cast<std::uint64_t>(thrust), m.beta = std::bit_cast<std::uint64_t>(beta),
    m.alpha = std::bit_cast<std::uint64_t>(alpha);
    m.made = true;
    return m;
}

[[gnu::always_inline]] inline void Components(double thrust, double beta, double alpha, double& c1, double& c2,
                                              double& c3) {
    const auto t = std::bit_cast<std::uint64_t>(thrust), b = std::bit_cast<std::uint64_t>(beta),
               a = std::bit_cast<std::uint64_t>(alpha);
    // The angles change with the arc, not with the step: the composition of the last call first.
    const ComponentsMemory* hit = &LastComponents[LastComponentsHit];
    if (!Remembered(*hit, t, b, a)) {
        LastComponentsHit = 1 - LastComponentsHit;
        hit = &LastComponents[LastComponentsHit];
        if (!Remembered(*hit, t, b, a)) hit = &NewComponents(thrust, beta, alpha);
    }
    c1 = hit->c1, c2 = hit->c2, c3 = hit->c3;
}
}  // namespace

void ThrustComponentsOf(double thrust, double beta, double alpha, double& c1, double& c2, double& c3) {
    Components(thrust, beta, alpha, c1, c2, c3);
}

namespace {
// ComposeThrustStandard, in line in the step's force routine.
[[gnu::always_inline]] inline void ComposeStandard(Vec3& F, double& Thrust) {
    double c1, c2, c3;
    Components(EffectiveThrust, BetaRad, AlphaRad, c1, c2, c3);
    double P1 = 0, P2 = 0, P3 = 0, V1 = 0, V2 = 0;
    Vec3 inertial{};
    const double code = DCO.CurrentFrame;
    // The sum below drops the zero terms of frames 2 and 3 when their vectors are finite.
    const bool radial = code == 2 && FrameBounded, velocity = code == 3 && FrameBounded;
    if (code == 1 || code == 4) {
        inertial = Vec3{{c1, c2, c3}};
    } else if (code == 2) {
        P1 = c1;
        P2 = c2;
        P3 = c3;
    } else if (code == 3) {
        V1 = c1;
        V2 = c2;
        P3 = c3;
    }
    ThrustComponents = Vec3{{c1, c2, c3}};
    ThrustInertial = inertial;
    ThrustCoefER = P1;
    ThrustCoefET = P2;
    ThrustCoefEH = P3;
    ThrustCoefV1 = V1;
    ThrustCoefV2 = V2;
    // Component by component with fixed subscripts, in locals: F is a global the compiler cannot
    // tell apart from the frame vectors.
    const auto at = [&](long k) {
        return P1 * er[k] + P2 * et[k] + P3 * eh[k] + V1 * ev[k] + V2 * en[k] + inertial[k];
    };
    // In frames 2 and 3 two coefficients are +0. Their products with finite vectors (FrameBounded)
    // are zeros, and a zero added changes a sum only when the sum is zero, in its sign; the +0 of
    // the inertial term added last turns any zero into +0. So the sum without them is the same,
    // bit for bit.
    const auto velocityFrame = [&](long k) { return P3 * eh[k] + V1 * ev[k] + V2 * en[k] + 0.0; };
    const auto radialFrame = [&](long k) { return P1 * er[k] + P2 * et[k] + P3 * eh[k] + 0.0; };
    double x, y, z;
    if (velocity) {
        x = velocityFrame(1), y = velocityFrame(2), z = velocityFrame(3);
    } else if (radial) {
        x = radialFrame(1), y = radialFrame(2), z = radialFrame(3);
    } else {
        x = at(1), y = at(2), z = at(3);
    }
    F[1] = x, F[2] = y, F[3] = z;
    Thrust = ThrustNominal;
}
}  // namespace

void ComposeThrustStandard(Vec3& F, double& Thrust) { ComposeStandard(F, Thrust); }

void InertialFixedAngleLaw(Vec3& F, double& Thrust) {
    // A run starts without a captured vector; with nothing composed yet in this frame, the
    // standard composition of this call gives the vector to capture.
    if (InertialLawStarted == 0 && NormSeule(ThrustInertial) == 0) ComposeThrustStandard(F, Thrust);
    if (InertialLawStarted == 0 && NormSeule(ThrustInertial) != 0) {
        InertialCaptureNorm = NormSeule(ThrustInertial);
        InertialLawStarted = 1;
        ComposeThrustStandard(F, Thrust);
        Vec3 W0, B1, B2, W;
        VecCopy(ThrustInertial, W0);
        const double w0 = NormSeule(W0);
        VecCrossUnit(eh, W0, B1);
        VecCrossUnit(eh, B1, B2);
        const double theta0 = RadToDeg(Acos(VecDot(eh, W0) / w0));
        const double theta =
            std::round(rt::Val(DCO.OutOfPlaneInertialText.Text())) == 1 ? ThrustBetaEffective : theta0;
        InertialK1 = std::cos(DegToRad(theta)) * w0;
        InertialK3 = std::sin(DegToRad(theta)) * w0;
        VecLin2(eh, InertialK1, B2, InertialK3, W);
        InertialVectorW = W;
        ThrustInertial = W;
        if (std::fabs(w0 - NormSeule(ThrustInertial)) > 1e-6) ReportThrustOnce(kReportModuleFgali, "bad ModuleFgali");
        InertialK1 = VecDot(W, eh);
        InertialK2 = VecDot(W, B1);
        if (std::fabs(InertialK2) > 1e-10) ReportThrustOnce(kReportFplan1, "Fplan1Mem" + FormatD6(InertialK2));
        InertialK3 = VecDot(W, B2);
        InertialAxisB1 = B1;
        InertialAxisB2 = B2;
        const double w = NormSeule(W);
        if (std::fabs(EffectiveThrust - w) > 1e-9 || std::fabs(InertialCaptureNorm - w) > 1e-9)
            ReportThrustOnce(kReportModuleForceCapture, "moduleForce....");
        return;
    }
    if (InertialK1 != 0 || InertialK2 != 0 || InertialK3 != 0) {
        VecCrossUnit(eh, InertialVectorW, InertialAxisB1);
        VecCrossUnit(eh, InertialAxisB1, InertialAxisB2);
        VecLin3(eh, InertialK1, InertialAxisB1, InertialK2, InertialAxisB2, InertialK3, F);
        if (std::fabs(NormSeule(F) - NormSeule(InertialVectorW)) > 1e-9)
            ReportThrustOnce(kReportModuleForce, "moduleForce");
    }
    Thrust = ThrustNominal;
}

void SpinOrientationLaw(const State8& Y, Vec3& F, double& Thrust) {
    Vec3 R, V, H;
    StatePos(Y, R);
    StateVel(Y, V);
    const double mu = DEL.FocusMu;
    const double r = NormSeule(R);
    const double E = VecDot(V, V) / 2 - rt::CheckedDiv(mu, r);
    const double a = -rt::CheckedDiv(mu, E) / 2;
    VecCross(R, V, H);
    const double h2 = VecDot(H, H);
    const double e = rt::CheckedSqrt(std::fabs(1 + 2 * E * h2 / (mu * mu)));
    double Ea = 0;
    if (e > 0) {
        Ea = Acos((1 - r / a) / e);
        if (VecDot(R, V) < 0) Ea = 2 * Pi - Ea;
    } else {
        ReportThrustOnce(kReportAnoExc, "ano_exc=0");
    }
    const double M = Ea - e * std::sin(Ea);
    AlphaRad += M;
    const double c1 = EffectiveThrust * std::sin(BetaRad) * std::cos(AlphaRad);
    const double c2 = EffectiveThrust * std::sin(BetaRad) * std::sin(AlphaRad);
    const double c3 = EffectiveThrust * std::cos(BetaRad);
    ThrustComponents = Vec3{{c1, c2, c3}};
    VecLin3(er, c1, et, c2, eh, c3, F);
    Thrust = ThrustNominal;
}

namespace {
[[gnu::noinline]] void ReportFrameCode() {
    ReportThrustOnce(kReportFrameCode, "Thruster frame code " + GeneralNumber(DCO.CurrentFrame) +
                                           " is not 1 to 4: no thrust in this run until it is");
}
}  // namespace

void VariableThrustLaws(const State8& Y, Vec3& F, double& Thrust, double& Isp) {
    if (SunDistanceThrustFlag != 0 && CurrentForceKeys().sunFocus) {
        // Solar-cell power falls as a power of the distance to the Sun, in astronomical units.
        ThrustStatement([&] {
            const double k = rt::CheckedPow(rt::CheckedDiv(1.495978707e11, StatePosNorm(Y)), DN[13].Values[1]);
            ThrustCoefficient = k;
            VecScale(F, k, F);
            Thrust *= k;
        });
    }
    const double mode = DEL.PuissanceVariable;
    if (mode != 1 && mode != 2) return;
    // A law that cannot be evaluated at this step leaves the values of the last step that could.
    ThrustStatement([&] { EvaluateVariableThrust(mode, StateTime(Y), Panel().VariableThrustTexts(), VariableLaw); });
    ThrustCoefficient = VariableLaw.Coefficient;
    VecScale(F, ThrustCoefficient, F);
    Thrust *= ThrustCoefficient;
    if (mode == 1 && VariableLaw.IspApplies) Isp = VariableLaw.Isp;
}

void CommutationsCalculForcePoussee(const State8& Y, Vec3& F, ThrustAngles& Angles, double& Thrust, double& Isp,
                                    std::string_view Mode, double& EclipseTime) {
    Isp = DCO.Isp;
    if (DCO.Pousseeunitaire == 0) return;
    const bool reinit = Mode == "reinit";
    if (reinit) {
        EclipseDuration = 0;
        EclipseStart = 0;
        EclipseEntered = 0;
        EclipseTime = 0;
    }
    InSunlight = 1;
    SunlitFactor = 1;
    if (DPU.EclipseFlag != 0 && EclipseTest(Y, F, Thrust, EclipseTime)) return;
    if (ThrustArcOn == 0 || ThrustOnFactor == 0) {
        ThrustForceNorm = 0;
        Thrust = 0;
        F = Vec3{};
        return;
    }
    ThrustStatement([&] {
        if (StateTime(Y) == 0) NodeOffset = 0;
    });
    ThrustStatement([&] { LocalUnitVectors(Y); });
    ThrustCoefficient = 1;
    ThrustNominal = DCO.ThrustersPerSet * DCO.Pousseeunitaire;
    // The force carries the efficiency, the propellant flow does not.
    EffectiveThrust = DCO.ThrustersPerSet * DCO.Pousseeunitaire * DCO.ThrustEfficiency;
    ThrustStatement([&] { OrientationAngles(); });
    ThrustStatement([&] {
        if (NodeSteeringWanted(reinit)) {
            NodeGeometry();
            LowInclinationExpertise(reinit);
        }
    });
    ThrustStatement([&] {
        if (DCO.AdvancedInclinationFlag != 1) {
            if (DCO.CurrentFrame == 1) InertialFixedAngleLaw(F, Thrust);
            else ComposeStandard(F, Thrust);
        } else {
            ExpertSequence(Y, F, Thrust);
        }
    });
    if (!FrameCodeKnown(DCO.CurrentFrame)) {
        // No frame, no direction: no force, and no propellant spent for it either.
        if (!(ThrustReportsMade & kReportFrameCode)) ReportFrameCode();
        F = Vec3{};
        Thrust = 0;
        ThrustForceNorm = 0;
        return;
    }
    // Most arcs apply neither law: no call for them.
    if (SunDistanceThrustFlag != 0 || DEL.PuissanceVariable == 1 || DEL.PuissanceVariable == 2)
        VariableThrustLaws(Y, F, Thrust, Isp);
    ThrustForceNorm = NormSeuleInLine(F);
    if (ReducedThrustLatch != 1) ConsistencyChecks(Thrust);
    ThrustStatement([&] {
        // The trajectory takes the arc's pen, darkened to black as the force vanishes.
        const double fade = ThrustForceNorm < 1e-9 ? ThrustForceNorm / 1e-9 : 1;
        ThrustPenOf(ThrustPenColour[1] * fade, ThrustPenColour[2], ThrustPenColour[3]);
    });
    DirectionAngles(F, Angles);
}

void StartThrustRun() {
    ReducedThrustLatch = 0;
    InertialLawStarted = 0;
    InertialCaptureNorm = 0;
    InertialVectorW = InertialAxisB1 = InertialAxisB2 = Vec3{};
    InertialK1 = InertialK2 = InertialK3 = 0;
    LowInclinationSeen = 0;
    SavedNode = 0;
    NodeOffset = 0;
    NodeReversed = 0;
    EclipseStart = 0;
    EclipseEntered = 0;
    SunlitNoted = 1;
    EclipseSetupDone = 0;
    VariableLaw = VariableThrustLaw{};
    ThrustReportsMade = 0;
}

void ResetThrustForce() {
    StartThrustRun();
    ThrustPen.Forget();
    // The angle array starts again from zeros: what was kept for it is dropped.
    PendingDirection = DirectionInputs{};
    FrameBounded = false;
    ThrustCoefficient = 1;
    EffectiveThrust = 0;
    AlphaRad = BetaRad = 0;
    er = et = eh = ev = en = eNode = eNodeNormal = Vec3{};
    InSunlight = 1;
    LightSourceName.clear();
    FocusRadiusForShadow = LightSourceRadius = 0;
    NodeInclination = NodeRightAscension = NodeArgLatitude = NodeLongitude = 0;
    NodeAtReinit = ReferenceNode = CompositionNorm = 0;
}

namespace {
const bool g_initialised = (ResetThrustForce(), true);
}
