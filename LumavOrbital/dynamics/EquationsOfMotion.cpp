#include "LumavOrbital/dynamics/EquationsOfMotion.h"

#include <cmath>
#include <cstring>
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
#include "shared/Alerts.h"
#include "shared/BodyTable.h"
#include "shared/NumberFormat.h"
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

template <std::size_t N>
bool SameBytes(const std::array<std::uint8_t, 32>& kept, const rt::FixedString<N>& field) {
    static_assert(N == 32);
    return std::memcmp(kept.data(), field.Bytes().data(), 32) == 0;
}

template <std::size_t N>
void KeepBytes(std::array<std::uint8_t, 32>& kept, const rt::FixedString<N>& field) {
    std::memcpy(kept.data(), field.Bytes().data(), 32);
}

void ReportFail() { UserWarning("fr Runge Kutta fail"); }

const char* const kPerturbQuestion = "_is it correct to say 'case avec perturb of course'";

// Procedure B: the body's state relative to the focus, then its attraction added to the total.
void AddBodyAttraction(PlanetSlot& slot, State8& bodyState, const State8& Y, double t) {
    Vec3 a3;
    xCartesianPlanetea(slot, t, bodyState);
    fRunge_XPerturbAstre(slot, bodyState, Y, a3, 1.0);
    VecAddScaled(a3, 1.0, ForceAcceleration, ForceAcceleration);
}

void ThirdBodies(const ForceModelKeys& keys, const State8& Y, double t) {
    const std::string& code = keys.groupCode;
    if (code == "IN" || code == "EX" || code == "FA" || code == "AL") {
        for (long k = 0; k <= 7; ++k) {
            PlanetSlot& slot = PlanetSlots[k];
            // Slot k holds body number k; the focus may be named in French or English.
            if (k == keys.focusSlot) continue;
            if (code == "IN" && k > 5) continue;
            if (code == "EX" && k == 1) continue;
            AddBodyAttraction(slot, GroupBodyState, Y, t);
            PerturbAstreState2 = GroupBodyState;
        }
        return;
    }
    struct Named {
        double flag;
        PlanetSlot& slot;
        State8& state;
    };
    for (Named b : {Named{PerturbBody1Flag, PerturbBodySlot1, PerturbAstreState},
                    Named{PerturbBody2Flag, PerturbBodySlot2, PerturbAstreState2}}) {
        if (b.flag != 1) continue;
        if (AnalyticEphemerisFlag == 1) {
            double theory = 0, index = 0;
            BodyIndex(b.slot.Name, theory, index);
            AddBodyAttraction(PlanetSlots[static_cast<long>(index)], GroupBodyState, Y, t);
            b.state = GroupBodyState;
        } else {
            AddBodyAttraction(b.slot, b.state, Y, t);
        }
    }
}

void J2Term(const State8& Y, double r, double mu) {
    State8 P;
    xPolarise(Y, P);
    if (r != P[1]) UserWarning("First Polar coordinate is not equal to R ");
    const double u = P[3], i = P[5];
    const double J2 = DPU.J2Flag > 1 ? 0.0108 : 0.00108;
    const double Re = EarthRadius;
    const double K = 1.5 * mu * J2 * Re * Re / (r * r * r * r);
    const double su = std::sin(u), si = std::sin(i);
    const double ar = -K * (1 - 3 * (su * si) * (su * si));
    const double at = -K * std::sin(2 * u) * si * si;
    const double an = -K * su * std::sin(2 * i);
    VecLin3(UnitRadial, ar, UnitTransverse, at, UnitNormal, an, P);  // P reused as work vector
    VecAddScaled(P, 1.0, ForceAcceleration, ForceAcceleration);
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
    if (v == 0 || m == 0) rt::Raise(rt::ErrDivisionByZero, "Division by zero");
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
    if (d == 0 || m == 0) rt::Raise(rt::ErrDivisionByZero, "Division by zero");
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

// Runs one term; a failure inside it is reported and the evaluation goes on with the next term.
template <class Term>
void Guarded(Term&& term) {
    try {
        term();
    } catch (const std::exception&) {
        ReportFail();
    }
}

void EvaluateForces(const State8& Y, const Vec3& ThrustForce, double ThrustNow, double Isp, State8& dY) {
    const ForceModelKeys& keys = CurrentForceKeys();
    Vec3 R;
    StatePos(Y, R);
    double r = NormVec(R);
    if (r == 0) r = Norme(R);  // logs the null position
    const double m = Y[7];
    const double t = Y[8];
    const double mu = DEL.FocusMu;
    Guarded([&] {
        if (r == 0) rt::Raise(rt::ErrDivisionByZero, "Division by zero");
        VecScale(R, 1 / r, UnitRadial);
        if (NormVec(ThrustForce) == 0) {
            VecScale(UnitRadial, -mu / (r * r), ForceAcceleration);
        } else {
            if (m == 0) rt::Raise(rt::ErrDivisionByZero, "Division by zero");
            VecLin2(UnitRadial, -mu / (r * r), ThrustForce, 1 / m, ForceAcceleration);
        }
    });
    if (keys.perturbOn) {
        Guarded([&] { ThirdBodies(keys, Y, t); });
        if (keys.earthFocus) {
            if (DPU.J2Flag >= 1) Guarded([&] { J2Term(Y, r, mu); });
            if (DPU.J22Flag >= 1) Guarded([&] { J22Term(Y, r, mu); });
        }
    }
    if (keys.earthFocus && PorkchopOnlyMode != 1 && DPU.AeroFlag == 1) Guarded([&] { DragTerm(Y, r, m); });
    if (PorkchopOnlyMode != 1 && DPU.SunPressureFlag == 1) Guarded([&] { SunPressureTerm(keys, Y, m, t); });

    ReportPassFlag = 0;
    dY[1] = Y[2];
    dY[3] = Y[4];
    dY[5] = Y[6];
    dY[2] = ForceAcceleration[1];
    dY[4] = ForceAcceleration[2];
    dY[6] = ForceAcceleration[3];
    if (ThrustNow == 0) {
        dY[7] = 0;  // a coast burns nothing, whatever the specific impulse
    } else if (Isp == 0) {
        ReportFail();  // a thrust without specific impulse has no mass flow to give
        dY[7] = 0;
    } else {
        dY[7] = -ThrustNow / 9.80665 / Isp;
    }
    dY[8] = 1;
}

}  // namespace

const ForceModelKeys& CurrentForceKeys() {
    ForceModelKeys& k = ForceKeys;
    if (k.valid && SameBytes(k.focusBytes, DEL.Planetefoyer) && SameBytes(k.switchBytes, DPU.PerturbSwitch) &&
        SameBytes(k.body1Bytes, DPU.PerturbBodies[1]))
        return k;
    KeepBytes(k.focusBytes, DEL.Planetefoyer);
    KeepBytes(k.switchBytes, DPU.PerturbSwitch);
    KeepBytes(k.body1Bytes, DPU.PerturbBodies[1]);
    k.focus = TrimUcase(DEL.Planetefoyer.Text());
    k.focusNormalised = DEL.Planetefoyer.Trimmed() == k.focus;
    const double focusNumber = PlanetNumber(k.focus);
    k.earthFocus = PlanetNumber("EARTH") == focusNumber;
    k.moonFocus = PlanetNumber("MOON") == focusNumber;
    double theory = 0, slot = -1;
    BodyIndex(k.focus, theory, slot);
    k.focusSlot = static_cast<long>(slot);
    k.sunFocus = k.focus == "SOLEIL" || k.focus == "SUN";
    k.perturbOn = TrimUcase(DPU.PerturbSwitch.Text()) == "AVECPERTURB";
    k.groupCode = TrimUcase(DPU.PerturbBodies[1].Text().substr(0, 2));
    k.valid = true;
    return k;
}

template <class State>
void fRunge(const State& Y, const Vec3& ThrustForce, double ThrustNow, double Isp, State& dY, double) {
    State8 y, dy;
    try {
        if (StateSize != 8) rt::RaiseSubscript(static_cast<long>(StateSize), 1, 8);
        (void)Y[8];
        (void)dY[8];
        for (long j = 1; j <= 8; ++j) {
            y.data[j - 1] = Y.data[j - 1];
            dy.data[j - 1] = dY.data[j - 1];
        }
    } catch (const std::exception&) {
        ReportFail();
        ReportPassFlag = 0;
        return;
    }
    EvaluateForces(y, ThrustForce, ThrustNow, Isp, dy);
    for (long j = 1; j <= 8; ++j) dY.data[j - 1] = dy.data[j - 1];
}

template void fRunge<State8>(const State8&, const Vec3&, double, double, State8&, double);
template void fRunge<StateN>(const StateN&, const Vec3&, double, double, StateN&, double);
