#include "LumavOrbital/dynamics/EquationsOfMotion.h"

#include <cmath>
#include <exception>

#include "LumavOrbital/runstate/ProgramGlobals.h"
#include "LumavOrbital/database/ManoeuvreRecord.h"
#include "LumavOrbital/database/OrbitRecord.h"
#include "LumavOrbital/dynamics/Atmosphere.h"
#include "LumavOrbital/core/PolarStates.h"
#include "LumavOrbital/dynamics/SelectedBodies.h"
#include "LumavOrbital/dynamics/SiderealTime.h"
#include "LumavOrbital/dynamics/ThirdBody.h"
#include "LumavOrbital/runstate/RunState.h"
#include "LumavOrbital/runstate/RunPanel.h"
#include "LumavOrbital/core/SolverVectors.h"
#include "platform/runtime/CheckedMath.h"
#include "shared/Alerts.h"
#include "shared/BodyTable.h"
#include "shared/NumberFormat.h"
#include "shared/ResumeNext.h"
#include "shared/TextRoutines.h"
#include "shared/VectorRoutines.h"

State8 PerturbAstreState;
State8 PerturbAstreState2;
Vec3 VelocityUnit;
double J22AccNorm;
Vec3 J22AccVector;
Vec3 ForceAcceleration;
double DragEvalCount;
double SunPressureEvalCount;
double AtmosphereLoaded;
State8 GroupBodyState;
State8 SunStateForPressure;
ForceModelKeys ForceKeys;

void ResetEquationsOfMotion() {
    PerturbAstreState = State8{};
    PerturbAstreState2 = State8{};
    VelocityUnit = Vec3{};
    J22AccNorm = 0;
    J22AccVector = Vec3{};
    ForceAcceleration = Vec3{};
    DragEvalCount = 0;
    SunPressureEvalCount = 0;
    AtmosphereLoaded = 0;
    GroupBodyState = State8{};
    SunStateForPressure = State8{};
    ForceKeys = ForceModelKeys{};
}

namespace {

void ReportFail() { UserWarning("fr Runge Kutta fail"); }

const char* const kPerturbQuestion = "_is it correct to say 'case avec perturb of course'";

// Procedure B: the body's state relative to the focus, then its attraction added to the total.
void AddBodyAttraction(PlanetSlot& slot, State8& bodyState, const State8& Y, double t, const ForceModelKeys& keys) {
    Vec3 a3;
    xCartesianPlaneteaPrepared(slot, t, bodyState, keys);
    fRunge_XPerturbAstrePrepared(slot, bodyState, Y, a3, keys);
    VecAddScaled(a3, 1.0, ForceAcceleration, ForceAcceleration);
}

// The third bodies of the settings in their order, each with the state array it is computed in
// and the array that state is copied to afterwards (none when it is computed in place).
template <class Visit>
void VisitThirdBodies(const ForceModelKeys& keys, Visit&& visit) {
    const PerturbGroup group = keys.group;
    if (group != PerturbGroup::None) {
        for (long k = 0; k <= 7; ++k) {
            // Slot k holds body number k; the focus may be named in French or English.
            if (k == keys.focusSlot) continue;
            if (group == PerturbGroup::Inner && k > 5) continue;
            if (group == PerturbGroup::External && k == 1) continue;
            visit(PlanetSlots[k], GroupBodyState, &PerturbAstreState2);
        }
        return;
    }
    if (PerturbBody1Flag == 1) {
        if (keys.analyticBodies) {
            visit(PlanetSlots[keys.body1Slot], GroupBodyState, &PerturbAstreState);
        } else {
            visit(PerturbBodySlot1, PerturbAstreState, nullptr);
        }
    }
    if (PerturbBody2Flag == 1) {
        if (keys.analyticBodies) {
            visit(PlanetSlots[keys.body2Slot], GroupBodyState, &PerturbAstreState2);
        } else {
            visit(PerturbBodySlot2, PerturbAstreState2, nullptr);
        }
    }
}

void ThirdBodies(const ForceModelKeys& keys, const State8& Y, double t) {
    VisitThirdBodies(keys, [&](PlanetSlot& slot, State8& state, State8* copy) {
        AddBodyAttraction(slot, state, Y, t, keys);
        if (copy) *copy = state;
    });
}

// The J2 acceleration a_r UnitRadial + a_t UnitTransverse + a_n UnitNormal, with
// a_r = -K (1 - 3 (sin u sin i)^2), a_t = -K sin 2u sin^2 i, a_n = -K sin u sin 2i, taken in its
// cartesian form: with s = sin u sin i = z / r it is -K ((1 - 5 s^2) R / r + 2 s Z), which needs
// neither the polar state nor its trigonometry.
inline void J2Term(rt::OneBased<const double> y, double ir, const ForceModelKeys& keys) {
    const double ir2 = ir * ir;
    const double K = keys.j2Factor * (ir2 * ir2);
    const double s = y[5] * ir;
    const double radial = -K * (1 - 5 * s * s) * ir;
    ForceAcceleration[1] += radial * y[1];
    ForceAcceleration[2] += radial * y[3];
    ForceAcceleration[3] += radial * y[5] - 2 * K * s;
}

// The local frame of the state (UnitRadial, UnitTransverse, UnitNormal and the node vectors) for
// the readers that come after the run engine's report pass.
void RefreshLocalFrame(const State8& Y) {
    State8 P;
    xPolarise(Y, P);
}

void J22Term(const State8& Y, double r, double mu) {
    double lon = 0, lat = 0, sid = 0, alpha = 0;
    SiderealLonLat(Y, lon, lat, sid, &alpha);
    Vec3 E{{std::cos(DegToRad(alpha + 90)), std::sin(DegToRad(alpha + 90)), 0}};
    Vec3 N{{std::cos(DegToRad(alpha)) * std::cos(DegToRad(lat + 90)),
            std::sin(DegToRad(alpha)) * std::cos(DegToRad(lat + 90)), std::sin(DegToRad(lat + 90))}};
    const double J22 = DPU.J22Flag > 1 ? -1.8e-05 : -1.8e-06;
    const double lambda22 = -14.0;
    const double Re = EarthRadius;
    const double K = 3 * mu * J22 * Re * Re / (r * r * r * r);
    const double c2 = std::cos(2 * DegToRad(lon - lambda22));
    const double s2 = std::sin(2 * DegToRad(lon - lambda22));
    const double cl = std::cos(DegToRad(lat));
    const double ar = 3 * K * cl * cl * c2;
    const double aE = 2 * K * cl * s2;
    const double aN = K * std::sin(2 * DegToRad(lat)) * c2;
    VecLin3(UnitRadial, ar, E, aE, N, aN, J22AccVector);
    J22AccNorm = NormSeule(J22AccVector);
    VecAddScaled(J22AccVector, 1.0, ForceAcceleration, ForceAcceleration);
}

void DragTerm(const State8& Y, double r, double m) {
    if (AtmosphereLoaded == 0) {
        LoadAtmosphereTable();
        AtmosphereLoaded = 1;
    }
    const double level = DPU.AeroModel;
    const double rho = AtmosphereDensity(level, r - 6378137.0);
    Vec3 V;
    StateVel(Y, V);
    const double v = Norme(V);
    rt::CheckDivisor(v);
    rt::CheckDivisor(m);
    VecScale(V, 1 / v, VelocityUnit);
    Vec3 Fd;
    VecScale(VelocityUnit, -0.5 * rho * DPU.AeroArea * v * v, Fd);
    VecAddScaled(Fd, 1 / m, ForceAcceleration, ForceAcceleration);
    DragEvalCount += 1;
    if (DragEvalCount >= 1000) {
        Panel().SetForceStatus(" Aero=" + FormatSignif(NormSeule(Fd), 2) + "N");
        DragEvalCount = 0;
    }
}

// The Sun's state relative to the focus, whatever the perturbing bodies are.
void SunState(double t) {
    if (PlanetSlotsFilled == 0) {
        double gm = 0, radius = 0, period = 0, num = 0;
        std::string parent;
        TypeSelectionPlanete("SUN", gm, radius, parent, period, num);
    }
    xCartesianPlanetea(PlanetSlots[0], t, SunStateForPressure);
}

void SunPressureTerm(const ForceModelKeys& keys, const State8& Y, double m, double t) {
    if (!keys.perturbOn) UserWarning(kPerturbQuestion);
    // Perturbing body 2's state is refreshed as it always was for the readers of that state.
    if (PerturbBody2Flag != 1) xCartesianPlanetea(PerturbBodySlot2, t, PerturbAstreState2);
    SunState(t);
    Vec3 R, Rs, D;
    StatePos(Y, R);
    StatePos(SunStateForPressure, Rs);
    VecLin2(R, 1.0, Rs, -1.0, D);
    const double d = Norme(D);
    rt::CheckDivisor(d);
    rt::CheckDivisor(m);
    double P = 4.63e-06 * (149597870700.0 / d) * (149597870700.0 / d);
    if (SunLightFlag == 0 && DPU.EclipseFlag != 0) P = 0;
    Vec3 Fs;
    VecScale(D, DPU.SunPressureArea * 1.5 * P / d, Fs);
    VecAddScaled(Fs, 1 / m, ForceAcceleration, ForceAcceleration);
    SunPressureEvalCount += 1;
    if (SunPressureEvalCount >= 1000) {
        Panel().SetForceStatus(Panel().ForceStatus() + " SunP=" + FormatSignif(NormSeule(Fs), 2) + "N");
        SunPressureEvalCount = 0;
    }
}

// The terms other than the central attraction and J2 read the state as a State8.
State8 AsState8(rt::OneBased<const double> y) {
    State8 Y;
    for (long j = 1; j <= 8; ++j) Y[j] = y[j];
    return Y;
}

// The perturbations after the central attraction, in their fixed order: third bodies, J2, J22,
// drag and solar pressure. The report pass also leaves the local frame of its state.
void Perturbations(rt::OneBased<const double> y, double r, double ir, const ForceModelKeys& keys) {
    const State8 Y = AsState8(y);
    const double m = y[7], t = y[8], mu = DEL.FocusMu;
    if (keys.thirdBodies) ReportedStep(ReportFail, [&] { ThirdBodies(keys, Y, t); });
    if (keys.j2) J2Term(y, ir, keys);
    if (keys.j2 && ReportPassFlag == 1.0) ReportedStep(ReportFail, [&] { RefreshLocalFrame(Y); });
    if (keys.j22) ReportedStep(ReportFail, [&] { J22Term(Y, r, mu); });
    if (keys.drag) ReportedStep(ReportFail, [&] { DragTerm(Y, r, m); });
    if (keys.pressure) ReportedStep(ReportFail, [&] { SunPressureTerm(keys, Y, m, t); });
}

void ReportNullPosition(double x1, double x2, double x3) {
    const Vec3 R{{x1, x2, x3}};
    (void)Norme(R);  // logs the null position
    ReportFail();
}

// The state arrays hold the vehicle's 8 components.
template <class State>
bool EightComponents() {
    static_assert(State::Lower == 1 && State::Upper >= 8);
    if (StateSize == 8) return true;
    try {
        rt::RaiseSubscript(static_cast<long>(StateSize), 1, 8);
    } catch (const std::exception&) {
        ReportFail();
    }
    ReportPassFlag = 0;
    return false;
}

}  // namespace

// The whole evaluation, in the order of its terms.
void EvaluateAllTerms(rt::OneBased<const double> y, const Vec3& ThrustForce, double ThrustNow, double Isp,
                      rt::OneBased<double> dy, const ForceModelKeys& keys) {
    const double x1 = y[1], x2 = y[3], x3 = y[5];
    const double sum = x1 * x1 + x2 * x2 + x3 * x3;
    const double r = sum == 0 ? 0.0 : std::sqrt(sum);
    const double m = y[7];
    const double mu = DEL.FocusMu;
    const double ir = 1 / r;
    // Central attraction and thrust; a failure leaves the total of the previous evaluation.
    if (r == 0) {
        ReportNullPosition(x1, x2, x3);
    } else {
        UnitRadial[1] = x1 * ir;
        UnitRadial[2] = x2 * ir;
        UnitRadial[3] = x3 * ir;
        const double k = -mu * (ir * ir);
        if (NormVec(ThrustForce) == 0) {
            VecScale(UnitRadial, k, ForceAcceleration);
        } else if (m == 0) {
            ReportFail();
        } else {
            VecLin2(UnitRadial, k, ThrustForce, 1 / m, ForceAcceleration);
        }
    }
    if (keys.thirdBodies || keys.j22 || keys.drag || keys.pressure || (keys.j2 && ReportPassFlag == 1.0)) {
        Perturbations(y, r, ir, keys);
    } else if (keys.j2) {
        J2Term(y, ir, keys);
    }

    ReportPassFlag = 0;
    dy[1] = y[2];
    dy[3] = y[4];
    dy[5] = y[6];
    dy[2] = ForceAcceleration[1];
    dy[4] = ForceAcceleration[2];
    dy[6] = ForceAcceleration[3];
    if (ThrustNow == 0) {
        dy[7] = 0;  // a coast burns nothing, whatever the specific impulse
    } else if (Isp == 0) {
        ReportFail();  // a thrust without specific impulse has no mass flow to give
        dy[7] = 0;
    } else {
        dy[7] = -ThrustNow / StandardGravity / Isp;
    }
    dy[8] = 1;
}

// The evaluation of most steps: the central attraction, thrust and at most J2, at a position off
// the centre. The terms are gathered as factors of R / r (-mu / r^2, and for J2 -K (1 - 5 s^2) on
// every axis and -2 K more along z), so that the root and the one division do not wait on each
// other.
bool EvaluateUsualForces(rt::OneBased<const double> y, const Vec3& ThrustForce, double ThrustNow, double Isp,
                         rt::OneBased<double> dy, const ForceModelKeys& keys) {
    const double x1 = y[1], x2 = y[3], x3 = y[5];
    const double sum = x1 * x1 + x2 * x2 + x3 * x3;
    const double m = y[7];
    const double t1 = ThrustForce[1], t2 = ThrustForce[2], t3 = ThrustForce[3];
    const bool thrusting = t1 * t1 + t2 * t2 + t3 * t3 != 0;
    const bool usual = sum > 0 && sum < HUGE_VAL && !(thrusting && m == 0) && !(ThrustNow != 0 && Isp == 0) &&
                       !(keys.thirdBodies || keys.j22 || keys.drag || keys.pressure) &&
                       !(keys.j2 && ReportPassFlag == 1.0);
    if (!usual) return false;
    const double r = std::sqrt(sum);
    const double ir2 = 1 / sum;
    const double ir = r * ir2;
    UnitRadial[1] = x1 * ir;
    UnitRadial[2] = x2 * ir;
    UnitRadial[3] = x3 * ir;
    double cxy = -DEL.FocusMu * ir2, cz = cxy;
    if (keys.j2) {
        const double K = keys.j2Factor * (ir2 * ir2);
        const double g = -K * (1 - 5 * (x3 * x3 * ir2));
        cxy += g;
        cz += g - 2 * K;
    }
    double a1 = cxy * ir * x1, a2 = cxy * ir * x2, a3 = cz * ir * x3;
    if (thrusting) {
        const double im = 1 / m;
        a1 += t1 * im;
        a2 += t2 * im;
        a3 += t3 * im;
    }
    ForceAcceleration[1] = a1;
    ForceAcceleration[2] = a2;
    ForceAcceleration[3] = a3;
    ReportPassFlag = 0;
    const double flow = ThrustNow == 0 ? 0.0 : -ThrustNow / StandardGravity / Isp;
    dy[1] = y[2];
    dy[2] = a1;
    dy[3] = y[4];
    dy[4] = a2;
    dy[5] = y[6];
    dy[6] = a3;
    dy[7] = flow;
    dy[8] = 1;
    return true;
}

const ForceModelKeys& PrepareForceModel() {
    ForceModelKeys& k = ForceKeys;
    CurrentForceKeys();
    const bool earthPerturbed = k.perturbOn && k.earthFocus;
    k.thirdBodies = k.perturbOn && (k.group != PerturbGroup::None || PerturbBody1Flag == 1 || PerturbBody2Flag == 1);
    k.j2 = earthPerturbed && DPU.J2Flag >= 1;
    // K r^4 of the J2 term: 3/2 mu J2 Re^2, J2 tenfold when amplified.
    const double J2 = DPU.J2Flag > 1 ? 0.0108 : 0.00108;
    k.j2Factor = 1.5 * DEL.FocusMu * J2 * EarthRadius * EarthRadius;
    k.j22 = earthPerturbed && DPU.J22Flag >= 1;
    k.drag = k.earthFocus && PorkchopOnlyMode != 1 && DPU.AeroFlag == 1;
    k.pressure = PorkchopOnlyMode != 1 && DPU.SunPressureFlag == 1;
    if (k.thirdBodies) {
        // The box itself, not its copy at Validation: a click during the run applies from the next step.
        k.analyticBodies = Panel().AnalyticalPlanetTheory();
        // The slots of the two named bodies among the ephemerides' bodies (an unknown name: the Sun's).
        double theory = 0, index = 0;
        BodyIndex(PerturbBodySlot1.Name, theory, index);
        k.body1Slot = static_cast<long>(index);
        theory = 0, index = 0;
        BodyIndex(PerturbBodySlot2.Name, theory, index);
        k.body2Slot = static_cast<long>(index);
        VisitThirdBodies(k, [&](PlanetSlot& slot, State8&, State8*) { PrepareBodySlot(slot, k); });
    }
    return k;
}

const ForceModelKeys& CurrentForceKeys() {
    ForceKeys.texts.Refresh(DEL.Planetefoyer, DPU.PerturbSwitch, DPU.PerturbBodies[1], ForceKeys);
    return ForceKeys;
}

template <class State>
void fRunge(const State& Y, const Vec3& ThrustForce, double ThrustNow, double Isp, State& dY, double) {
    if (!EightComponents<State>()) return;
    const ForceModelKeys& keys = PrepareForceModel();
    const rt::OneBased<const double> y(Y.data);
    const rt::OneBased<double> dy(dY.data);
    if (!EvaluateUsualForces(y, ThrustForce, ThrustNow, Isp, dy, keys)) EvaluateAllTerms(y, ThrustForce, ThrustNow, Isp, dy, keys);
}

template <class State>
void fRungePrepared(const State& Y, const Vec3& ThrustForce, double ThrustNow, double Isp, State& dY) {
    if (!EightComponents<State>()) return;
    const rt::OneBased<const double> y(Y.data);
    const rt::OneBased<double> dy(dY.data);
    if (!EvaluateUsualForces(y, ThrustForce, ThrustNow, Isp, dy, ForceKeys))
        EvaluateAllTerms(y, ThrustForce, ThrustNow, Isp, dy, ForceKeys);
}

template void fRunge<State8>(const State8&, const Vec3&, double, double, State8&, double);
template void fRunge<StateN>(const StateN&, const Vec3&, double, double, StateN&, double);
template void fRungePrepared<State8>(const State8&, const Vec3&, double, double, State8&);
template void fRungePrepared<StateN>(const StateN&, const Vec3&, double, double, StateN&);
