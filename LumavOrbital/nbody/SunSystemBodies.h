#pragma once
// The bodies of the Sun System run: the Sun, the planets, the Moon and Pluto copied from the body
// catalogue, and an optional comet and space vehicle read from the workbook astresNew.xls (sheet
// astres, column O for the comet and P for the vehicle, rows 26 to 46).
#include <string>

#include "platform/runtime/FixedArray.h"
#include "shared/Vectors.h"

// Mass of a body from its GM. The N-body pressure term divides by its own constant (see
// NbodyEquations.h); both values are kept where they have always been used.
inline constexpr double SunSystemGravitation = 6.67259e-11;  // m3/(kg s2)

struct SunSystemBody {
    long Number = 0;               // own index in the table
    std::string Name;              // compared trimmed and upper-cased
    double GM = 0;                 // m3/s2
    double ParentGM = 0;           // m3/s2
    double PeriodDays = 0;
    double InclinationDeg = 0;
    double Eccentricity = 0;
    double NodeDeg = 0;
    double PeriapsisAngleDeg = 0;  // added to the true anomaly to give the argument of latitude
    std::string EpochText;         // "0" for catalogue bodies; not used in any result
    std::string ParentName;        // "mlkwy" (any case): none
    long ParentIndex = 0;          // Number of the parent, 0 for none
    double RadiusKm = 0;
    double TiltDeg = 0;            // axial tilt of the body's equator to the ecliptic
    Vec3 Position;                 // heliocentric ecliptic, m
    Vec3 Velocity;                 // m/s
    double Mass = 0;               // kg, GM / SunSystemGravitation
};

// The table of the last run; entries beyond its count keep old contents.
extern rt::FixedArray<SunSystemBody, 1, 20> SunSystemBodies;
// Table index of the space vehicle of the last read, 0 when it was not taken: only that body may
// thrust and lose mass in the N-body equations.
extern double SunSystemVehicleNumber;

// The workbook of the comet and the vehicle, its sheet and its first and last rows.
inline constexpr const char* SunSystemWorkbookTopic = "Excel|[astresNew.xls]astres";

// Fills SunSystemBodies(1..BodyCount) from the main window's body boxes, in box order (Sun first,
// space vehicle last). CometIndex and VehicleIndex receive the table index of the comet and the
// vehicle when they are taken, and are left alone otherwise. A workbook column that cannot be read,
// or whose name or numbers are unusable, is reported with the reason and its body is left out.
void ReadSunSystemBodies(double& CometIndex, double& VehicleIndex, double& BodyCount);

// Start-of-program values (empty table).
void ResetSunSystemBodies();
