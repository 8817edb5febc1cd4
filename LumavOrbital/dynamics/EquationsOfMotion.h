#pragma once
// The right-hand side of the vehicle's equations of motion: central attraction and thrust, third
// bodies, the Earth's J2 and J22, atmospheric drag and solar radiation pressure.
#include <array>
#include <cstdint>
#include <string>

#include "shared/Vectors.h"

// The state of perturbing body 1 and of perturbing body 2 (or of the last body of a group)
// relative to the focus, from the last evaluation.
extern State8 PerturbAstreState;
extern State8 PerturbAstreState2;
// Unit velocity of the vehicle (written by the drag term), and the last J22 acceleration.
extern Vec3 VelocityUnit;
extern double J22AccNorm;
extern Vec3 J22AccVector;

// Module data of fRunge: the total acceleration, the display counters of the drag and pressure
// terms, whether the atmosphere table is loaded, the state of each group body, the Sun's state
// used by the solar pressure, and the status line those counters write.
extern Vec3 ForceAcceleration;
extern double DragEvalCount;
extern double SunPressureEvalCount;
extern double AtmosphereLoaded;
extern State8 GroupBodyState;
extern State8 SunStateForPressure;

// The texts of the force model that come from the mission records, kept in their compared forms
// and derived again only when the record fields change, so that an evaluation does no text work.
struct ForceModelKeys {
    std::array<std::uint8_t, 32> focusBytes{};
    std::array<std::uint8_t, 32> switchBytes{};
    std::array<std::uint8_t, 32> body1Bytes{};
    bool valid = false;
    std::string focus;      // TrimUcase(DEL.Planetefoyer)
    bool focusNormalised = false;  // the field holds exactly that form
    bool earthFocus = false;
    bool moonFocus = false;
    long focusSlot = -1;    // the focus's body number in PlanetSlots; -1 for no known body
    bool sunFocus = false;  // "SOLEIL" or "SUN"
    bool perturbOn = false; // TrimUcase(DPU.PerturbSwitch) = "AVECPERTURB"
    std::string groupCode;  // TrimUcase of the first two letters of perturbing body 1
};
extern ForceModelKeys ForceKeys;
// ForceKeys brought up to date with DEL and DPU.
const ForceModelKeys& CurrentForceKeys();

// Time derivatives dY of the cartesian state Y (Rx, Vx, Ry, Vy, Rz, Vz, mass, time) under the
// thrust force (N, focus frame) with the thrust magnitude and specific impulse of the mass flow.
// spare is not read. Clears ReportPassFlag at the end.
template <class State>
void fRunge(const State& Y, const Vec3& ThrustForce, double ThrustNow, double Isp, State& dY, double spare);

// Restores the start-of-program state of the module.
void ResetEquationsOfMotion();
