#pragma once
// Satellite constellations: the named presets, Walker T/P/F arithmetic, the shells of the
// large-constellation file and the sweep that places the satellites of every plane.
#include <array>
#include <functional>
#include <istream>
#include <string>

#include "shared/Vectors.h"

// One shell of a large constellation: its name and the 17 values of its file column (index 1..17).
struct ConstellationShell {
    std::string Name;
    std::array<double, 18> Values{};
};
constexpr int kMaxConstellationShells = 30;
// Indexed 1..30; a shell that a newer section does not mention keeps its earlier values.
extern std::array<ConstellationShell, kMaxConstellationShells + 1> ConstellationShells;

// The working values of a constellation (angles in degrees, altitudes in metres).
struct ConstellationParams {
    double Inclination = 0, Node = 0, S = 0, P = 0, NodeStep = 0, InclinationStep = 0;
    double AltPer = 0, AltApo = 0, PerigeeArgument = 0, ShiftPerPlane = 0, Phase = 0, AltitudeStep = 0;
    double F = 1, M = 1, NodeShift = 0, AnomalyShift = 0;
    double T = 0, Span = 0;  // Walker total and node span, derived
};

constexpr int kPresetUser = 12;
constexpr int kPresetWalker = 20;
// Caption of preset option `index`; empty for an index that is no preset.
std::string PresetCaption(int index);
// The fixed presets 0..6; false for any other index.
bool FixedPreset(int index, ConstellationParams& p);
// Walker T/P/F with the node span: S = T/P, node step = span/P. False (nothing changed) when P is 0
// or T/P is not a whole positive number of satellites.
bool WalkerPreset(double T, double P, double F, double span, ConstellationParams& p);
// The phase from F and the derived T, span and F. A zero S or P leaves the phase as it is (no
// satellite or plane to phase against).
void CompleteWalker(ConstellationParams& p);
// Fills p from shell `n` of ConstellationShells.
void ParamsFromShell(int n, ConstellationParams& p);

// Reads the section `name` of a large-constellation file from `in`. Returns true when it was found
// and read; header gets the first field of the last section header met, shellCount the number of
// values of the 17th value line. A missing section answers false with an empty problem; a section
// that is short, has more than 30 shells or holds a value that is not a number answers false with
// a problem text, and ConstellationShells is left unchanged.
bool ReadLargeConstellation(std::istream& in, const std::string& name, std::string& header, int& shellCount,
                            std::string& problem);
// The same on DataDirectory/LargeConstellations.txt; a missing file is a problem.
bool ReadLargeConstellationFile(const std::string& name, std::string& header, int& shellCount, std::string& problem);

// One swept point of a plane: position (m), and whether a satellite sits there (1-based number in
// its plane, 0 for none).
struct SweptPoint {
    Vec3 position;
    int satellite = 0;
    double radius = 0;  // in-plane radius (m), sets the mark length
};
// Sweeps plane k (0-based) of copy `copy` (0-based) once round; every plane gets exactly S
// satellites. R is the planet radius. S and P must be whole and positive.
void SweepPlane(const ConstellationParams& p, double R, int k, int copy,
                const std::function<void(const SweptPoint&)>& visit);
// What a drawing can hold: satellites per plane, planes per shell, copies of a shell, and planes
// in all (every plane of every copy of every shell).
constexpr int kMostSatellitesPerPlane = 360;
constexpr int kMostPlanes = 360;
constexpr int kMostCopies = 36;
constexpr int kMostPlanesDrawn = 3600;
// Checks what the sweep needs: S and P whole, from 1 up to what can be drawn, and at most
// kMostCopies copies; an empty text when usable.
std::string ConstellationProblem(const ConstellationParams& p);
// The copies of the constellation drawn: M when above 1, else one.
int ConstellationCopies(const ConstellationParams& p);

void ResetConstellations();
