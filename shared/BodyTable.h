#pragma once
// The fifteen natural bodies the program knows (Sun, Mercury to Pluto, Moon, Galilean moons), and
// the mapping of their names (French or English, any case) to the theory number of the planet
// theory and to the index in BodyTable.
#include <string>

#include "platform/runtime/FixedArray.h"

struct BodyRecord {
    std::string Name;
    double GM = 0;              // m3/s2
    double ParentGM = 0;        // m3/s2, of the body it orbits (0 for the Sun)
    double PeriodDay = 0;       // orbital period about the parent, days
    double InclinationDeg = 0;  // orbit inclination
    double Eccentricity = 0;
    double NodeDeg = 0;         // longitude of the ascending node
    double PerihelionDeg = 0;   // longitude of the periapsis
    std::string ParentName;
    double RadiusKm = 0;
    double AxialTiltDeg = 0;
    bool operator==(const BodyRecord&) const = default;
};

// Entries 0 to 14 are filled by InitBodyTable; 15 to 31 stay empty.
extern rt::FixedArray<BodyRecord, 0, 31> BodyTable;

// Fills entries 0 to 14; calling it again writes the same values.
void InitBodyTable();

// Sets the theory number (0 Sun, 1..9 Mercury..Pluto, 31 Moon, 51..54 Io..Callisto) and the
// BodyTable index for a body name. An unknown name leaves the index alone and may set the theory
// number to 12345 (long names) or 123451/123452/123453 (names starting "IN", "EX", "AL").
void BodyIndex(const std::string& name, double& theoryNumber, double& tableIndex);

// The lookup of the drawing library's own copy: the Sun, the planets and the Moon only, no Galilean
// moon and no code for an unknown name. False, with both outputs untouched, for any other name.
bool PlanetaryBodyIndex(const std::string& name, double& theoryNumber, double& tableIndex);

// Theory number of a name, both outputs of BodyIndex starting at 0 (so an unknown short name is 0).
double PlanetNumber(const std::string& name);

// Whether the analytical planet theory has the body: the Sun, the planets and the Moon, under any of
// their names. An unknown name would fail inside the theory, or, short enough, be taken for the Sun.
bool TheoryHasBody(const std::string& name);

// TrimUcase of a body name, remembered for the last few names asked: the force model asks for the
// same names at every evaluation, and normalising a name afresh would allocate each time.
const std::string& BodyNameKey(const std::string& name);

// Restores the start-of-program (empty) table and forgets the remembered names.
void ResetBodyTable();
