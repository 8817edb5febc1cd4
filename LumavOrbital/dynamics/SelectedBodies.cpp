/*
 * Builds a table of body constants and planet slots, answers name lookups for a body's GM, radius,
 * parent body and period, and produces the Cartesian state of a perturbing body at a time t.
 * TypeSelectionPlanete fills slots 0–7 and 11–14 on its first call after a reset, then only
 * resolves names. xCartesianAstre moves a slot on a circular orbit from its angles and period.
 * xCartesianPlanetea first sets the slot up for the current focus, then uses either that circular
 * model or the analytical ephemerides. PrepareBodySlot caches that choice for
 * xCartesianPlaneteaPrepared, and every routine shares the module globals below.
 */
#include "LumavOrbital/dynamics/SelectedBodies.h"

#include <cmath>
#include <exception>

#include "LumavOrbital/core/AlertRoutines.h"
#include "LumavOrbital/core/DrawWrappers.h"
#include "LumavOrbital/core/StateRoutines.h"
#include "LumavOrbital/core/OrbitElements.h"
#include "LumavOrbital/core/PolarStates.h"
#include "LumavOrbital/database/ManoeuvreRecord.h"
#include "LumavOrbital/dynamics/EquationsOfMotion.h"
#include "LumavOrbital/runstate/RunState.h"
#include "shared/Alerts.h"
#include "shared/BodyStates.h"
#include "shared/Angles.h"
#include "shared/BodyTable.h"
#include "shared/Rotations.h"
#include "shared/TextRoutines.h"

// Indexed by body number; TypeSelectionPlanete fills only 0–7 and 11–14, leaving the other indices
// default.
rt::FixedArray<PlanetSlot, 0, 32> PlanetSlots;
PlanetSlot PerturbBodySlot1;
PlanetSlot PerturbBodySlot2;
// Nonzero makes every body come from the ephemerides, and for a non-Earth focus SetUpSlot then
// uses the body's table period.
double AnalyticEphemerisFlag;
double PerturbBody1Flag;
double PerturbBody2Flag;
double GeoRadius;
double EarthMoonDistance;
// Written by xCartesianAstre and by the Earth-focus ephemeris path; it holds the last body
// computed.
Vec3 BodyVelocityWrtEarth;
std::string LocalBodiesText;
// 0 until the slot table is built; while it stays 1, later TypeSelectionPlanete calls skip the
// build.
double PlanetSlotsFilled;
// Rate in rad/s of the last xCartesianAstre call whose period was nonzero; a zero period leaves it
// unchanged.
double AstreAngularRate;

// Clearing PlanetSlotsFilled here makes the next TypeSelectionPlanete call run InitBodyTable and
// refill every slot.
void ResetSelectedBodies() {
    PlanetSlots = rt::FixedArray<PlanetSlot, 0, 32>{};
    PerturbBodySlot1 = PlanetSlot{};
    PerturbBodySlot2 = PlanetSlot{};
    AnalyticEphemerisFlag = 0;
    PerturbBody1Flag = 0;
    PerturbBody2Flag = 0;
    GeoRadius = 0;
    EarthMoonDistance = 0;
    BodyVelocityWrtEarth = Vec3{};
    LocalBodiesText.clear();
    PlanetSlotsFilled = 0;
    AstreAngularRate = 0;
}

namespace {

struct BodyConstants {
    double number;
    const char* slotName;
    double radius;  // m; negative: the Sun's radius from the body table
    const char* parent;
    double periodDay;
    long gmEntry;        // BodyTable entry of the GM
    long parentGmSlot;   // slot whose GM is the parent GM; -1: the Earth's constant
};

// The table of the bodies this module knows, by body number.
const BodyConstants kBodies[] = {
    {0, "SUN", -1, "milkyway", 365.256, 0, -1},
    {1, "MERCURY", 2439700, "SUN", 87.969, 1, 0},
    {2, "VENUS", 6050000, "SUN", 224.701, 2, 0},
    {3, "EARTH", 6378137, "SUN", 365.2425, 3, 0},
    {4, "MOON", 1738000, "EARTH", 27.1664254631213, 4, 3},
    {5, "MARS", 3400000, "SUN", 686.98, 5, 0},
    {6, "JUPITER", 71492000, "SUN", 4332.71, 6, 0},
    {7, "SATURN", 60268000, "SUN", 10759.5, 7, 0},
    {11, "IO", 1815000, "JUPITER", 1.769138, 11, 6},
    {12, "EUROPA", 1569000, "JUPITER", 3.551181, 12, 6},
    {13, "GANYMEDE", 2631000, "JUPITER", 7.154553, 13, 6},
    {14, "CALLISTO", 2400000, "JUPITER", 16.68902, 14, 6},
    {-2, nullptr, 0, "milkyway", 365.256, 0, -1},
    {-1, nullptr, 6378137, "SUN", 365.2425, 3, -1},
};

// Exact match on the number; any number missing from kBodies (8 to 10, say) gives nullptr.
const BodyConstants* ConstantsOf(double num) {
    for (const auto& b : kBodies)
        if (b.number == num) return &b;
    return nullptr;
}

// The key must already be trimmed and upper-case; French and English names give the same number,
// and an unknown name returns false and leaves num unchanged.
bool NumberOfName(const std::string& key, double& num) {
    struct Alias {
        const char* name;
        double number;
    };
    static constexpr Alias kNames[] = {
        {"SOLEIL", 0},   {"SUN", 0},      {"MERCURE", 1}, {"MERCURY", 1},   {"VENUS", 2},
        {"TERRE", 3},    {"EARTH", 3},    {"LUNE", 4},    {"MOON", 4},      {"MARS", 5},
        {"JUPITER", 6},  {"SATURNE", 7},  {"SATURN", 7},  {"IO", 11},       {"EUROPA", 12},
        {"GANYMEDE", 13}, {"CALLISTO", 14}, {"MILKYWAY", -2},
    };
    for (const auto& a : kNames)
        if (key == a.name) {
            num = a.number;
            return true;
        }
    return false;
}

const char* const kArguments = "TypeSelectionPlanete(n$, GMplanete, RayonPlanete, FoyerPrincipal$, PeriodDay, num)";

// Step 4 of the selection: the constants of body num.
void SelectConstants(double& GMplanete, double& RayonPlanete, std::string& FoyerPrincipal, double& PeriodDay,
                     double& num) {
    const BodyConstants* b = ConstantsOf(num);
    // For an unknown number only the warning is given: every output keeps the value the caller
    // passed in.
    if (!b) {
        UserWarning(NbspSpaces(std::string("_To be completed, see the body table...") + kArguments));
        return;
    }
    // The warning does not stop the lookup, so a zero Sun GM is still returned.
    if (num == 0 && BodyTable[0].GM == 0) UserWarning("TypeSelPlanetfail STOP bad init GM");
    GMplanete = BodyTable[b->gmEntry].GM;
    // The body table's radius is in km, hence the factor 1000 for the Sun.
    RayonPlanete = b->radius < 0 ? BodyTable[0].RadiusKm * 1000 : b->radius;
    FoyerPrincipal = b->parent;
    PeriodDay = b->periodDay;
    // The Milky Way entry's constants are read first and num is reported as -1 afterwards.
    if (num == -2) num = -1;
}

}  // namespace

void TypeSelectionPlanete(const std::string& name, double& GMplanete, double& RayonPlanete,
                          std::string& FoyerPrincipal, double& PeriodDay, double& num) {
    if (PlanetSlotsFilled == 0) {
        InitBodyTable();
        // num runs 0…7 and then jumps from 7 to 11, so 12 slots are filled. The order matters
        // because a parent's slot (0, 3 or 6) must already hold its GM when a child reads it.
        for (num = 0; num <= 14; num = (num == 7) ? 11 : num + 1) {
            SelectConstants(GMplanete, RayonPlanete, FoyerPrincipal, PeriodDay, num);
            const BodyConstants* b = ConstantsOf(num);
            PlanetSlot& slot = PlanetSlots[static_cast<long>(num)];
            slot.GM = GMplanete;
            slot.Name = b->slotName;
            // A parentGmSlot of -1 (only the Sun's entry here) takes the Earth's constant.
            slot.ParentGM = b->parentGmSlot < 0 ? 3.986005e14 : PlanetSlots[b->parentGmSlot].GM;
            slot.PeriodDay = PeriodDay;
            // n is the period divided by 2π, in seconds per radian, so Kepler's third law gives a
            // = ∛(n²(GM_parent + GM)); a period of 2π days gives n = 86400 s.
            const double n = slot.PeriodDay * 86400 / (2 * Pi);
            slot.SemiAxis = std::pow(n * n * (slot.ParentGM + slot.GM), 1.0 / 3.0);
            // The Sun's radius of influence is fixed at one astronomical unit; for the others it
            // is a·(GM / (√2·GM_parent))^0.4.
            slot.InfluenceRadius = num == 0 ? 149597870700.0
                                            : slot.SemiAxis * std::pow(slot.GM / (std::sqrt(2.0) * slot.ParentGM), 0.4);
            slot.SlotIndex = num;
            slot.BodyNumber = num;
            slot.SetupCount = 1;
        }
        PlanetSlotsFilled = 1;
    }
    // Set again on every call: the geostationary altitude plus the Earth's equatorial radius, in
    // m.
    GeoRadius = 35786034.7 + 6378137.0;
    EarthMoonDistance = 384000000.0;
    // On a name that is not found the constants are still looked up with num as it stands.
    if (!NumberOfName(TrimUcase(name), num))
        UserWarning(NbspSpaces(std::string("_To be completed if needed, see the body table...") + kArguments));
    SelectConstants(GMplanete, RayonPlanete, FoyerPrincipal, PeriodDay, num);
}

template <class State>
void xCartesianAstre(PlanetSlot& slot, double t, State& state) {
    try {
        // A zero period warns twice and then goes on with the previous AstreAngularRate.
        if (slot.PeriodDay == 0)
            UserWarning("  Periodday=0.   Errors in the input perturbating bodies Data. No recovery possible. End the "
                        "program and Start again and Change the data in the perturbating bodies... ");
        if (slot.PeriodDay == 0) {
            // The rate of the previous call stands, as it did for every failed statement.
            UserWarning("xCartesianAstre fail");
        } else {
            AstreAngularRate = 2 * Pi / (slot.PeriodDay * 86400);
        }
        const double n = AstreAngularRate;
        // Circular speed v = n·a; u is the argument of latitude at t, the composite angle advanced
        // by n(t − EpochShift).
        const double v = n * slot.SemiAxis;
        const double u = DegToRad(slot.CompositeAngleDeg) + (t - slot.EpochShift) * n;
        slot.CurrentAngleDeg = DegPos(u);
        Vec3 p{{1, 0, 0}}, q{{0, 1, 0}};
        // The unit x and y vectors rotated through the node, the inclination and u give p, the
        // radial direction, and q, the along-track direction.
        EulerI(p, DegToRad(slot.RaanDeg), DegToRad(slot.InclinationDeg), u, p);
        EulerI(q, DegToRad(slot.RaanDeg), DegToRad(slot.InclinationDeg), u, q);
        // Odd components take the position and even ones the velocity: state[1] = x, state[2] =
        // vx, and so on.
        for (long i = 1; i <= 3; ++i) {
            state[2 * i - 1] = slot.SemiAxis * p[i];
            state[2 * i] = v * q[i];
            BodyVelocityWrtEarth[i] = v * q[i];
        }
    } catch (const std::exception&) {
        UserWarning("xCartesianAstre fail");
    }
}

namespace {

// Derived fields of a slot for the focus of the run: its constants, the radius of its orbit and
// its sphere of influence (for a Moon focus: the distance to the edge of the Moon's sphere).
void SetUpSlot(PlanetSlot& slot, const ForceModelKeys& keys) {
    double gm = 0, radius = 0, period = 0, num = 0, parentGm = 0, parentRadius = 0, parentPeriod = 0;
    std::string parent, grandParent;
    // With f = 0 the body's own GM is left out of Kepler's law; this holds only for an Earth focus
    // that is not the Moon with SunPressureFlag 1.
    const double f = (!keys.moonFocus && keys.earthFocus && DPU.SunPressureFlag == 1) ? 0 : 1;
    auto semiAxis = [&](double periodDay) {
        const double n = periodDay * 86400 / (2 * Pi);
        return std::pow(n * n * (f * slot.GM + slot.ParentGM), 1.0 / 3.0);
    };
    if (keys.moonFocus) {
        // For a Moon focus the parent GM is the focus's GM, and a slot period of 0 falls back on
        // the focus's period.
        TypeSelectionPlanete(keys.focus, parentGm, parentRadius, grandParent, parentPeriod, num);
        slot.ParentGM = parentGm;
        TypeSelectionPlanete(slot.Name, gm, radius, parent, period, num);
        slot.GM = gm;
        slot.Radius = radius;
        slot.SemiAxis = semiAxis(slot.PeriodDay == 0 ? parentPeriod : slot.PeriodDay);
        slot.InfluenceRadius = slot.SemiAxis - slot.SemiAxis * std::pow(slot.ParentGM / slot.GM, 0.4);
    } else {
        TypeSelectionPlanete(slot.Name, gm, radius, parent, period, num);
        slot.GM = gm;
        slot.Radius = radius;
        // The parent found by the body's own lookup gives the parent GM; num is overwritten by
        // each lookup and not used afterwards.
        TypeSelectionPlanete(parent, parentGm, parentRadius, grandParent, parentPeriod, num);
        slot.ParentGM = parentGm;
        double orbitPeriod = slot.PeriodDay;
        if (!keys.earthFocus && AnalyticEphemerisFlag == 1) {
            orbitPeriod = period;
            // LocalBodiesText is only cleared by ResetSelectedBodies, so names build up across
            // set-ups and every later warning shows them all.
            LocalBodiesText += " AND " + slot.Name;
        }
        slot.SemiAxis = semiAxis(orbitPeriod);
        slot.InfluenceRadius = slot.SemiAxis * std::pow(slot.GM / slot.ParentGM, 0.4);
    }
    // These record the inputs the derived fields came from, so that SetUpFor can tell when they
    // change.
    slot.SetupFocus = keys.focus;
    slot.SetupName = slot.Name;
    slot.SetupPeriodDay = slot.PeriodDay;
    slot.SetupPressureSwitch = DPU.SunPressureFlag;
    UserWarning("_Local_body_added  " + slot.Name + LocalBodiesText);
}

bool SetUpFor(const PlanetSlot& slot, const std::string& focus) {
    // Every one of the four must match; a change to the focus, the name, the period or the
    // pressure flag sets the slot up again.
    return slot.SetupFocus == focus && slot.SetupName == slot.Name && slot.SetupPeriodDay == slot.PeriodDay &&
           slot.SetupPressureSwitch == DPU.SunPressureFlag;
}

// The Moon and the Sun always come from the analytical ephemerides.
bool SunOrMoon(const std::string& name) {
    if (name == "SUN" || name == "MOON" || name == "SOLEIL" || name == "LUNE") return true;
    // The second test catches names that BodyNameKey maps onto the same four keys.
    const std::string& key = BodyNameKey(name);
    return key == "SUN" || key == "MOON" || key == "SOLEIL" || key == "LUNE";
}

// The derived fields follow the run's focus and the slot's body: a later run with another focus,
// or a user-defined slot given another body or period, sets the slot up again.
void SetUpIfNeeded(PlanetSlot& slot, const ForceModelKeys& keys) {
    // Slots filled by TypeSelectionPlanete carry SetupCount 1, so they are set up on their first
    // use here whatever they record.
    if (slot.SetupCount <= 1 || !SetUpFor(slot, keys.focus)) {
        SetUpSlot(slot, keys);
        slot.SetupCount += 1;
    }
}

template <class State>
void BodyState(PlanetSlot& slot, double t, State& state, const ForceModelKeys& keys, bool fromEphemerides) {
    if (!fromEphemerides) {
        xCartesianAstre(slot, t, state);
        return;
    }
    const std::string& name = slot.Name;
    // Day count of the ephemerides: t in seconds since the start, plus StartDayCount.
    const double d = t / 86400 + StartDayCount;
    Vec3 Rf, Vf, Rb, Vb, G;
    if (keys.earthFocus) {
        // The vector G of this first call becomes the position of the work state, and its velocity
        // is the body's velocity minus the focus's.
        p_HelioEcliptique(name, d, Rb, G, 0);
        p_HelioEcliptique(keys.focus, d, Rf, Vf, 1);
        p_HelioEcliptique(name, d, Rb, Vb, 1);
        State8 work;
        Vec3 dv;
        VecLin2(Vb, 1.0, Vf, -1.0, dv);
        StateFromPosVel(G, dv, work);
        EclipticToEquator(work, work);
        StateVel(work, BodyVelocityWrtEarth);
        // Velocity slots: the body's heliocentric ecliptic position, as the point records
        // always stored it; its velocity relative to the Earth is in BodyVelocityWrtEarth.
        Vec3 p;
        StatePos(work, p);
        StateFromPosVel(p, Rb, state);
    } else {
        // Other foci: the body's heliocentric ecliptic state minus the focus's, with no rotation.
        p_HelioEcliptique(keys.focus, d, Rf, Vf, 1);
        p_HelioEcliptique(name, d, Rb, Vb, 1);
        Vec3 p, v;
        VecLin2(Rb, 1.0, Rf, -1.0, p);
        VecLin2(Vb, 1.0, Vf, -1.0, v);
        StateFromPosVel(p, v, state);
    }
}

}  // namespace

template <class State>
void xCartesianPlanetea(PlanetSlot& slot, double t, State& state) {
    try {
        const ForceModelKeys& keys = CurrentForceKeys();
        SetUpIfNeeded(slot, keys);
        // The set-up test and the SunOrMoon name test run on every call; an exception only warns,
        // and state may then be partly written.
        BodyState(slot, t, state, keys, AnalyticEphemerisFlag != 0 || SunOrMoon(slot.Name));
    } catch (const std::exception&) {
        UserWarning("xCartesianPlanetea fail");
    }
}

// Must run for a slot before xCartesianPlaneteaPrepared; otherwise that routine reads a stale
// PreparedFromEphemerides.
void PrepareBodySlot(PlanetSlot& slot, const ForceModelKeys& keys) {
    try {
        SetUpIfNeeded(slot, keys);
        slot.PreparedFromEphemerides = AnalyticEphemerisFlag != 0 || SunOrMoon(slot.Name);
        slot.PreparedSunLabel = BodyNameKey(slot.Name) == "SUN";
    } catch (const std::exception&) {
        UserWarning("xCartesianPlanetea fail");
    }
}

template <class State>
void xCartesianPlaneteaPrepared(PlanetSlot& slot, double t, State& state, const ForceModelKeys& keys) {
    try {
        // Skips both the set-up test and the name test, relying on the fields PrepareBodySlot
        // cached.
        BodyState(slot, t, state, keys, slot.PreparedFromEphemerides);
    } catch (const std::exception&) {
        UserWarning("xCartesianPlanetea fail");
    }
}

template void xCartesianPlaneteaPrepared<State8>(PlanetSlot&, double, State8&, const ForceModelKeys&);

template void xCartesianPlanetea<State6>(PlanetSlot&, double, State6&);
template void xCartesianPlanetea<State8>(PlanetSlot&, double, State8&);
template void xCartesianPlanetea<StateN>(PlanetSlot&, double, StateN&);

template void xCartesianAstre<State6>(PlanetSlot&, double, State6&);
template void xCartesianAstre<State8>(PlanetSlot&, double, State8&);
template void xCartesianAstre<StateN>(PlanetSlot&, double, StateN&);

void BodyPositionWrtFocus(std::string& Body, const std::string& Focus, double DayCount, ElementsRecord& Orbit,
                          std::string& Label) {
    // Body is normalised in place, so the caller sees the trimmed, upper-case name.
    Body = TrimUcase(Body);
    const double body = PlanetNumber(Body), focus = PlanetNumber(Focus);
    const double earth = PlanetNumber("EARTH"), moon = PlanetNumber("MOON");
    std::string constantsOf;
    State8 state;
    Vec3 R, V, Rf, Vf;
    // The geocentric ecliptic state of Body minus that of the given body, both at DayCount.
    auto difference = [&](const std::string& of) {
        p_GeoEcliptique(Body, DayCount, R, V, 1);
        p_GeoEcliptique(of, DayCount, Rf, Vf, 1);
        VecLin2(R, 1.0, Rf, -1.0, R);
        VecLin2(V, 1.0, Vf, -1.0, V);
        StateFromPosVel(R, V, state);
    };
    // Only an Earth or Moon focus is refused as its own body; Label becomes "none " and Orbit is
    // left untouched.
    if (body == focus && (focus == earth || focus == moon)) {
        UserWarning(NbspSpaces("_The focus cannot be a perturbating body"));
        Label = "none ";
        return;
    }
    if (focus == earth) {
        p_GeoEcliptique(Body, DayCount, R, V, 1);
        StateFromPosVel(R, V, state);
        EclipticToEquator(state, state);
        // The orbit constants are the Earth's for the Moon and the Sun's for any other body.
        constantsOf = body == moon ? Focus : "SOLEIL";
        Label = "GeocentriqueEquatorial ";
    } else if (focus == moon) {
        if (body == earth) {
            // The Earth seen from the Moon is the Moon's geocentric state negated, with the
            // Earth's own constants.
            p_GeoEcliptique("MOON", DayCount, R, V, 1);
            VecScale(R, -1.0, R);
            VecScale(V, -1.0, V);
            StateFromPosVel(R, V, state);
            constantsOf = Body;
        } else {
            difference("MOON");
            constantsOf = "SUN";
        }
        Label = "MoonEcliptic ";
    } else {
        difference(Focus);
        constantsOf = "SUN";
        Label = TrimUcase(Focus) + "Ecliptic ";
    }
    double gm = 0, radius = 0, period = 0, num = 0;
    std::string parent;
    // Only gm and radius are used; the state is put in polar form before the orbital elements are
    // computed.
    TypeSelectionPlanete(constantsOf, gm, radius, parent, period, num);
    State8 polar;
    xPolarise(state, polar);
    CalculOrbite(polar, gm, radius, Orbit);
}

void SetBodyColor(const std::string& Name, double Index) {
    struct Colour {
        const char* name;
        double red, green, blue;
    };
    static constexpr Colour kColours[] = {
        {"EARTH", 0, 0, 125},     {"TERRE", 0, 0, 125},   {"MOON", 125, 125, 125}, {"LUNE", 125, 125, 125},
        {"SUN", 255, 100, 0},     {"SOLEIL", 255, 100, 0}, {"MERCURY", 255, 0, 255}, {"MERCURE", 255, 0, 255},
        {"VENUS", 255, 100, 0},   {"MARS", 255, 0, 0},    {"JUPITER", 255, 100, 50}, {"SATURN", 125, 0, 125},
        {"SATURNE", 125, 0, 125},
    };
    const std::string key = TrimUcase(Name);
    double red = -1, green = 0, blue = 0;
    // Names are unique in kColours, so at most one entry matches; red stays -1 for a name that is
    // not listed.
    for (const Colour& c : kColours)
        if (key == c.name) {
            red = c.red;
            green = c.green;
            blue = c.blue;
        }
    if (red < 0) {
        // Banker's rounding, as the toolkit's conversion to a whole number did.
        const long long n = static_cast<long long>(std::nearbyint(Index));
        // Example: Index 4 gives red 170, green 85 and blue 85; Index 2.5 rounds to 2.
        red = static_cast<double>(n % 6) * 42.5;
        green = static_cast<double>(n % 3) * 85;
        blue = 255 - red;
    }
    double window = CurrentImageNo;
    SelectImageColour(window, red, green, blue);
}
