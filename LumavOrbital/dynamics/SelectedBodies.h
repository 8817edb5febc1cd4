#pragma once
// The bodies that can pull on the vehicle, serve as the focus or be drawn: their constants, the
// size of their orbit and sphere of influence, and their states relative to the focus.
#include <string>

#include "platform/runtime/FixedArray.h"
#include "shared/Vectors.h"

struct ElementsRecord;

struct PlanetSlot {
    double EpochShift = 0;         // s after trajectory time 0
    double CompositeAngleDeg = 0;  // argument of latitude at the epoch
    double RaanDeg = 0;
    double PerigeeArgDeg = 0;
    double InclinationDeg = 0;
    double Eccentricity = 0;
    double PeriodDay = 0;
    double SemiAxis = 0;           // m, orbit radius from the period
    double InfluenceRadius = 0;    // m
    double ParentGM = 0;           // m3/s2
    double GM = 0;                 // m3/s2
    double Radius = 0;             // m
    double CurrentAngleDeg = 0;    // [0, 360), last position on the body's own orbit
    std::string Name;
    double BodyNumber = 0;
    double SlotIndex = 0;
    double Spare = 0;
    double SetupCount = 0;         // times the set-up of xCartesianPlanetea has run
    int DrawnFlag = 0;             // 1 once the third-body routine has drawn the body
    // What the derived fields were set up for: a later run with another focus, another body in a
    // user-defined slot or another period derives them again.
    std::string SetupFocus;
    std::string SetupName;
    double SetupPeriodDay = 0;
    double SetupPressureSwitch = 0;
    // Found by PrepareBodySlot for the settings of the current step: the body comes from the
    // analytical ephemerides (rather than its own circle), and its label is "SUN".
    bool PreparedFromEphemerides = false;
    bool PreparedSunLabel = false;
};

// Slots by body number (0..7 and 11..14 filled at the first TypeSelectionPlanete).
extern rt::FixedArray<PlanetSlot, 0, 32> PlanetSlots;
// The two user-defined perturbing bodies of the perturbation settings.
extern PlanetSlot PerturbBodySlot1;
extern PlanetSlot PerturbBodySlot2;
// 1: every body from the analytical ephemerides ("Data Vorlane").
extern double AnalyticEphemerisFlag;
// 1 when the settings tick perturbing body 1 or 2.
extern double PerturbBody1Flag;
extern double PerturbBody2Flag;
extern double GeoRadius;          // m
extern double EarthMoonDistance;  // m
// Velocity of the last body computed by xCartesianPlanetea for an Earth focus, or by
// xCartesianAstre, m/s.
extern Vec3 BodyVelocityWrtEarth;
extern std::string LocalBodiesText;
// Angular rate (rad/s) of the last body moved on its own orbit; kept for a body without period.
extern double AstreAngularRate;
// 1 once the first TypeSelectionPlanete has filled PlanetSlots.
extern double PlanetSlotsFilled;

// Constants of the body named name (any case, blanks around): GM (m3/s2), radius (m), parent name,
// period (days) and body number. num is read only for a name outside the table.
void TypeSelectionPlanete(const std::string& name, double& GMplanete, double& RayonPlanete,
                          std::string& FoyerPrincipal, double& PeriodDay, double& num);

// State (x, vx, y, vy, z, vz) of the body of slot relative to the focus at trajectory time t (s).
// With an Earth focus and the analytical ephemerides the position is equatorial and the velocity
// slots hold the body's heliocentric ecliptic position; its velocity relative to the Earth is then
// in BodyVelocityWrtEarth.
template <class State>
void xCartesianPlanetea(PlanetSlot& slot, double t, State& state);
// The checks xCartesianPlanetea makes at each call, made once for the calls of one step: the slot
// set up for the run's focus, and where its state comes from.
struct ForceModelKeys;
void PrepareBodySlot(PlanetSlot& slot, const ForceModelKeys& keys);
// xCartesianPlanetea on a slot that PrepareBodySlot has prepared for the keys as they stand.
template <class State>
void xCartesianPlaneteaPrepared(PlanetSlot& slot, double t, State& state, const ForceModelKeys& keys);
// The body on its own circular orbit.
template <class State>
void xCartesianAstre(PlanetSlot& slot, double t, State& state);

// State and osculating orbit of Body relative to Focus at a day count, with the frame's name.
void BodyPositionWrtFocus(std::string& Body, const std::string& Focus, double DayCount,
                          ElementsRecord& Orbit, std::string& Label);

// Pen colour of a body in the current drawing window.
void SetBodyColor(const std::string& Name, double Index);

// Restores the start-of-program state of the module.
void ResetSelectedBodies();
