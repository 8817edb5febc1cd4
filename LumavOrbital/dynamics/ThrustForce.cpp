#include "LumavOrbital/dynamics/ThrustForce.h"

#include <cmath>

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
#include "LumavOrbital/dynamics/StepCaches.h"
#include "LumavOrbital/runstate/RunPanel.h"
#include "LumavOrbital/runstate/RunState.h"
#include "LumavOrbital/runstate/ThrustState.h"
#include "LumavOrbital/runstate/VehicleState.h"
#include "platform/runtime/CheckedMath.h"
#include "platform/runtime/Numbers.h"
#include "shared/Angles.h"
#include "shared/NumberFormat.h"
#include "shared/ResumeNext.h"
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

bool FrameCodeKnown(double code) {
    return code == ThrustFrame::InertialFixed || code == ThrustFrame::Polar || code == ThrustFrame::Velocity ||
           code == ThrustFrame::InertialStep;
}

// Trajectory time of a state: its last component in use.
double StateTime(const State8& Y) { return Y[static_cast<long>(StateSize)]; }

void LocalUnitVectors(const State8& Y) {
    LocalFrameOf(Y, er, eh, et);
    StateVel(Y, ev);
    Normalise(ev);
    VecCrossUnit(eh, ev, en);
}

void WarnReducedThrust() {
    UserWarning(NbspSpaces("_Patent Dravin Ostrel special case with reduction of the thrust for last phase "
                           "of circularization F=") +
                GeneralNumber(ThrustNominal));
}

// The best inertial in-plane direction for circularising: set 2's angles, whatever set fires.
void CircularisingAngles() {
    DCO.AlphaSet2 = DegPos(DegToRad(DegPos(OrbitElements.Omega) + DegPos(OrbitElements.W) - 90));
    AlphaRad = DegToRad(DCO.AlphaSet2);
    BetaRad = DegToRad(DCO.BetaSet2);
    ReducedThrustLatch = 1;
}

// Orientation angles of the call, and the reduced-thrust case of the last circularisation phase.
void OrientationAngles() {
    if (DEL.PuissanceVariable == 5) {
        CircularisingAngles();
    } else {
        AlphaRad = DegToRad(ThrustAlphaEffective);
        BetaRad = DegToRad(ThrustBetaEffective);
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
    ReportedStep(ReportThrustFail, [&] {
        // A quotient by 1 is its dividend (an infinity or a non-number too), and the division by 1
        // raises only where CheckFinite does.
        const double efficiency = DCO.ThrustEfficiency;
        const double perEfficiency =
            efficiency == 1 ? rt::CheckFinite(ThrustForceNorm) : rt::CheckedDiv(ThrustForceNorm, efficiency);
        const double composed = k == 1 ? perEfficiency : rt::CheckedDiv(perEfficiency, k);
        if (std::fabs(n * std::fabs(DCO.Pousseeunitaire) - composed) > 1e-7)
            ReportThrustOnce(kReportCheck, "To be completed if needed...");
    });
    ReportedStep(ReportThrustFail, [&] {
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

void DirectionAnglesNow(const Vec3& F, ThrustAngles& Angles) {
    const double n = ThrustForceNorm;
    ReportedStep(ReportThrustFail, [&] { Angles[3] = Wrapped(DegPos(Atn2(VecDot(F, ev), VecDot(F, en)))); });
    ReportedStep(ReportThrustFail, [&] { Angles[4] = Wrapped(DegPos(Atn2(VecDot(F, er), VecDot(F, et)))); });
    ReportedStep(ReportThrustFail, [&] { Angles[6] = DegPos(Atn2(F[1], F[2])); });
    if (n == 0) {
        // No direction: the angles that need one keep their values, and the run is told once.
        ReportThrustOnce(kReportFail, "CommutationsCalculForcePoussee fail");
        return;
    }
    ReportedStep(ReportThrustFail, [&] {
        Angles[1] = Wrapped(RadToDeg(Acos(VecDot(F, eh) / n)));
        Angles[2] = Wrapped(90 - Angles[1]);
        Angles[7] = RadToDeg(Acos(F[1] / n));
        Angles[8] = RadToDeg(Acos(F[2] / n));
        Angles[9] = RadToDeg(Acos(F[3] / n));
        Angles[5] = 90 - Angles[9];
    });
}

// The angles kept for the next reader (StepCaches.h).
DeferredThrustAngles PendingDirection;

bool Finite(double x) { return std::fabs(x) <= 1.7976931348623157e308; }
// Acos of x neither warns nor rounds.
bool QuietCosine(double x) { return std::fabs(x) - 1 < 4e-16; }

// The angles of the call can neither warn nor fail: finite dot products, and cosines that Acos
// takes without a word. A component of at most the (finite, positive) norm gives a quotient of at
// most 1, the division being monotonic.
bool QuietAngles(const Vec3& F, double n, double& ch) {
    bool quiet = Finite(VecDot(F, ev)) && Finite(VecDot(F, en)) && Finite(VecDot(F, er)) &&
                 Finite(VecDot(F, et)) && Finite(F[1]) && Finite(F[2]);
    if (quiet && n != 0) {
        ch = VecDot(F, eh) / n;
        quiet = QuietCosine(ch) && Finite(n) && std::fabs(F[1]) <= n && std::fabs(F[2]) <= n && std::fabs(F[3]) <= n;
    }
    return quiet;
}

void DirectionAngles(const Vec3& F, ThrustAngles& Angles) {
    const double n = ThrustForceNorm;
    double ch = 0;
    if (ThrustAnglesOnDemand && QuietAngles(F, n, ch)) {
        DeferredThrustAngles& p = PendingDirection;
        if (p.target != &Angles) SettleThrustAngles();
        p.target = &Angles;
        p.F = F, p.er = er, p.et = et, p.ev = ev, p.en = en;
        if (n == 0) {
            ReportThrustOnce(kReportFail, "CommutationsCalculForcePoussee fail");
            return;
        }
        p.axes = true;
        p.axesF = F, p.n = n, p.ch = ch;
        return;
    }
    // The angles kept from earlier calls first, as they were made then.
    SettleThrustAngles();
    DirectionAnglesNow(F, Angles);
}

}  // namespace

void SettleThrustAngles() {
    if (PendingDirection.Pending()) PendingDirection.Settle();
}

void SettleThrustAnglesForPoint() {
    if (PendingDirection.Pending() && PointEnregReadsValues()) PendingDirection.Settle();
}

void SetThrustPen(double red, double green, double blue) {
    CurrentImageNo = 0;
    DrawVariant window = DrawVariant::Ref(CurrentImageNo);
    CheckDraw(Draw().ChangeImageWindowTo(window), "ChangeImageWindowTo");
    SelectImageColour(CurrentImageNo, red, green, blue);
}

// The angles change with the arc, not with the step (StepCaches.h).
ThrustComponentsMemo KeptComponents;

void ComposeThrustStandard(Vec3& F, double& Thrust) {
    double c1, c2, c3;
    KeptComponents.Of(EffectiveThrust, BetaRad, AlphaRad, c1, c2, c3);
    double P1 = 0, P2 = 0, P3 = 0, V1 = 0, V2 = 0;
    Vec3 inertial{};
    const double code = DCO.CurrentFrame;
    if (code == ThrustFrame::InertialFixed || code == ThrustFrame::InertialStep) {
        inertial = Vec3{{c1, c2, c3}};
    } else if (code == ThrustFrame::Polar) {
        P1 = c1;
        P2 = c2;
        P3 = c3;
    } else if (code == ThrustFrame::Velocity) {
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
    // Into locals first: F may be one of the vectors read.
    const auto at = [&](long k) {
        return P1 * er[k] + P2 * et[k] + P3 * eh[k] + V1 * ev[k] + V2 * en[k] + inertial[k];
    };
    const double x = at(1), y = at(2), z = at(3);
    F[1] = x, F[2] = y, F[3] = z;
    Thrust = ThrustNominal;
}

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
void ReportFrameCode() {
    ReportThrustOnce(kReportFrameCode, "Thruster frame code " + GeneralNumber(DCO.CurrentFrame) +
                                           " is not 1 to 4: no thrust in this run until it is");
}
}  // namespace

void VariableThrustLaws(const State8& Y, Vec3& F, double& Thrust, double& Isp) {
    if (SunDistanceThrustFlag != 0 && CurrentForceKeys().sunFocus) {
        // Solar-cell power falls as a power of the distance to the Sun, in astronomical units.
        ReportedStep(ReportThrustFail, [&] {
            const double k = rt::CheckedPow(rt::CheckedDiv(1.495978707e11, StatePosNorm(Y)), DN[13].Values[ManoeuvreValue::SolarPowerExponent]);
            ThrustCoefficient = k;
            VecScale(F, k, F);
            Thrust *= k;
        });
    }
    const double mode = DEL.PuissanceVariable;
    if (mode != 1 && mode != 2) return;
    // A law that cannot be evaluated at this step leaves the values of the last step that could.
    ReportedStep(ReportThrustFail, [&] { EvaluateVariableThrust(mode, StateTime(Y), Panel().VariableThrustTexts(), VariableLaw); });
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
    ReportedStep(ReportThrustFail, [&] {
        if (StateTime(Y) == 0) NodeOffset = 0;
    });
    ReportedStep(ReportThrustFail, [&] { LocalUnitVectors(Y); });
    ThrustCoefficient = 1;
    ThrustNominal = DCO.ThrustersPerSet * DCO.Pousseeunitaire;
    // The force carries the efficiency, the propellant flow does not.
    EffectiveThrust = DCO.ThrustersPerSet * DCO.Pousseeunitaire * DCO.ThrustEfficiency;
    ReportedStep(ReportThrustFail, [&] { OrientationAngles(); });
    ReportedStep(ReportThrustFail, [&] {
        if (NodeSteeringWanted(reinit)) {
            NodeGeometry();
            LowInclinationExpertise(reinit);
        }
    });
    ReportedStep(ReportThrustFail, [&] {
        if (DCO.AdvancedInclinationFlag != 1) {
            if (DCO.CurrentFrame == ThrustFrame::InertialFixed) InertialFixedAngleLaw(F, Thrust);
            else ComposeThrustStandard(F, Thrust);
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
    ReportedStep(ReportThrustFail, [&] {
        // The trajectory takes the arc's pen, darkened to black as the force vanishes.
        const double fade = ThrustForceNorm < 1e-9 ? ThrustForceNorm / 1e-9 : 1;
        SetThrustPen(ThrustPenColour[1] * fade, ThrustPenColour[2], ThrustPenColour[3]);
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
    // The angle array starts again from zeros: what was kept for it is dropped.
    PendingDirection = DeferredThrustAngles{};
    KeptComponents = ThrustComponentsMemo{};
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
