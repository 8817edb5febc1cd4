/*
 * Constellation arithmetic for the drawing. Presets and the Walker helpers fill a
 * ConstellationParams. ReadLargeConstellation stages one tab-separated section of 17 value lines
 * and copies it into ConstellationShells only when all of it reads; ParamsFromShell turns one
 * shell column back into params. ConstellationProblem checks S, P and M. SweepPlane then walks one
 * plane in small angle steps, giving each point its radius and rotated position and marking S of
 * them as satellites.
 */
#include "LumavOrbital/postrun/Constellation.h"

#include <cmath>
#include <fstream>
#include <numbers>
#include <string>
#include <vector>

#include "LumavOrbital/database/DataDirectory.h"
#include "platform/runtime/IntegerRange.h"
#include "platform/runtime/Strings.h"
#include "shared/LocaleNumbers.h"
#include "shared/Rotations.h"

// Slot 0 is never filled by the reader; shells live at 1..30.
std::array<ConstellationShell, kMaxConstellationShells + 1> ConstellationShells;

void ResetConstellations() { ConstellationShells = {}; }

// Captions 0..10 exist, though FixedPreset fills only 0..6; 12 and 20 are the user and Walker
// options.
std::string PresetCaption(int index) {
    static constexpr const char* kCaptions[] = {"GPS",         "Iridium",   "Globalstar", "TeledesicOriginal",
                                                "Teledesic2\xC2\xB0", "Skybridge", "Galileo",    "StarLink",
                                                "OneWeb",      "Kuiper",    "GuoWang"};
    if (index >= 0 && index <= 10) return kCaptions[index];
    if (index == kPresetUser) return "User";
    if (index == kPresetWalker) return "J. Walker T P F";
    return "";
}

bool FixedPreset(int index, ConstellationParams& p) {
    struct Row {
        double inclination, altitude, altitudeStep, P, S, nodeStep, inclinationStep, F, M, nodeShift, anomalyShift;
    };
    static constexpr Row kRows[] = {
        {64.8, 19100000, -50000, 3, 8, 360.0 / 3, 0, 1, 1, 0, 0},
        {86.4, 780000, -10000, 6, 11, 180.0 / 6, 0, 1, 1, 0, 0},
        {52, 1389000, -10000, 8, 6, 45, -0.1, 1, 1, 0, 0},
        {98.188, 705000, -10000, 21, 40, 9.5, -0.1, 1, 1, 0, 0},
        {84.7, 1375000, -10000, 11, 24, 15, -0.1, 1, 1, 0, 0},
        {55, 1457000, -10000, 8, 4, 45, -0.1, 3, 2, -10, 14},
        {56, 23616000, -50000, 3, 9, 360.0 / 3, 0, 1, 1, 0, 0},
    };
    if (index < 0 || index > 6) return false;
    const Row& r = kRows[index];
    // Reset first so Node, PerigeeArgument and Phase start at zero. The single altitude makes
    // perigee and apogee equal.
    p = ConstellationParams{};
    p.Inclination = r.inclination;
    p.AltPer = p.AltApo = r.altitude;
    p.AltitudeStep = r.altitudeStep;
    p.P = r.P;
    p.S = r.S;
    p.NodeStep = r.nodeStep;
    p.InclinationStep = r.inclinationStep;
    p.F = r.F;
    p.M = r.M;
    p.NodeShift = r.nodeShift;
    p.AnomalyShift = r.anomalyShift;
    return true;
}

// Example: T=24, P=3, F=1, span=360 gives S=8, node step 120 and phase (360/8)*1/3 = 15 degrees.
// Inclination and altitudes are left as they are.
bool WalkerPreset(double T, double P, double F, double span, ConstellationParams& p) {
    if (P <= 0 || T <= 0) return false;
    const double S = T / P;
    if (S != std::floor(S)) return false;
    p.NodeStep = span / P;
    p.S = S;
    p.P = P;
    p.F = F;
    p.Phase = (360.0 / S) * F / P;
    return true;
}

// Example: S=8, P=3, F=1, NodeStep=120 gives Phase 15, T 24, Span 360, and F back to 15/360*24 =
// 1. With S or P zero, F comes from the old phase.
void CompleteWalker(ConstellationParams& p) {
    if (p.S != 0 && p.P != 0) p.Phase = (360.0 / p.S) * p.F / p.P;
    p.T = p.S * p.P;
    p.Span = p.NodeStep * p.P;
    p.F = p.Phase / 360.0 * p.T;
}

void ParamsFromShell(int n, ConstellationParams& p) {
    // at() throws for n above 30. Rows 1..15 of the column map onto the fields in file order.
    const auto& v = ConstellationShells.at(n).Values;
    p = ConstellationParams{};
    p.M = v[1];
    p.NodeShift = v[2];
    p.AnomalyShift = v[3];
    p.Inclination = v[4];
    p.InclinationStep = v[5];
    p.Node = v[6];
    p.PerigeeArgument = v[7];
    p.ShiftPerPlane = v[8];
    p.AltPer = v[9];
    p.AltApo = v[10];
    p.AltitudeStep = v[11];
    p.P = v[12];
    p.NodeStep = v[13];
    p.S = v[14];
    p.F = v[15];
}

namespace {

// Binary reading keeps the CR of CR LF lines, so both end characters are stripped.
std::string WithoutLineEnd(std::string line) {
    while (!line.empty() && (line.back() == '\r' || line.back() == '\n')) line.pop_back();
    return line;
}

// The fields after the first TAB, each ended by a TAB; a field that no TAB follows is not read.
std::vector<std::string> TabFields(const std::string& line) {
    std::vector<std::string> fields;
    std::size_t start = line.find('\t');
    if (start == std::string::npos) return fields;
    ++start;
    for (;;) {
        const std::size_t tab = line.find('\t', start);
        // An empty field also stops the scan: "x\ta\tb\t\tc\t" gives a and b only.
        if (tab == std::string::npos || tab == start) break;
        fields.push_back(line.substr(start, tab - start));
        start = tab + 1;
    }
    return fields;
}

}  // namespace

bool ReadLargeConstellation(std::istream& in, const std::string& name, std::string& header, int& shellCount,
                            std::string& problem) {
    problem.clear();
    const std::string wanted = rt::UCase(rt::Trim(name));
    std::string line;
    for (;;) {
        // End of input before the section is found answers false with problem still empty.
        if (!std::getline(in, line)) return false;
        line = WithoutLineEnd(line);
        if (line.find("Data") == std::string::npos) continue;
        // Rewritten at every line holding "Data", so a failed search leaves the last header seen.
        header = line.substr(0, line.find('\t'));
        // The match ignores case, outer blanks and the "Data " word: a header "Data Alpha" matches
        // the name " alpha ".
        if (rt::UCase(rt::Trim(rt::Replace(header, "Data ", ""))) == wanted) break;
    }
    const std::vector<std::string> names = TabFields(line);
    if (names.empty()) {
        problem = "The section " + name + " of LargeConstellations.txt names no shell.";
        return false;
    }
    if (names.size() > kMaxConstellationShells) {
        problem = "The section " + name + " of LargeConstellations.txt has more than 30 shells.";
        return false;
    }
    std::array<std::array<double, 18>, kMaxConstellationShells + 1> values{};
    std::array<std::array<bool, 18>, kMaxConstellationShells + 1> read{};
    std::size_t lastCount = 0;
    for (int j = 1; j <= 17; ++j) {
        if (!std::getline(in, line)) {
            problem = "The section " + name + " of LargeConstellations.txt ends before its 17 value lines.";
            return false;
        }
        const std::vector<std::string> fields = TabFields(WithoutLineEnd(line));
        if (fields.size() > kMaxConstellationShells) {
            problem = "A line of the section " + name + " of LargeConstellations.txt has more than 30 values.";
            return false;
        }
        for (std::size_t k = 0; k < fields.size(); ++k) {
            double x = 0;
            try {
                // LocaleStrictNumber throws on text that is not a number, which refuses the whole
                // section.
                x = LocaleStrictNumber(fields[k]);
            } catch (const std::exception&) {
                problem = "The value \"" + fields[k] + "\" of the section " + name +
                          " of LargeConstellations.txt is not a number.";
                return false;
            }
            values[k + 1][j] = x;
            read[k + 1][j] = true;
        }
        // Only the count of the 17th line survives the loop.
        lastCount = fields.size();
    }
    // Stored only once the whole section has been read, so a refused section changes nothing.
    for (std::size_t k = 1; k <= names.size(); ++k) ConstellationShells[k].Name = names[k - 1];
    // Cells that no line reached, and names past the section's list, keep their earlier values.
    for (std::size_t k = 1; k <= kMaxConstellationShells; ++k)
        for (int j = 1; j <= 17; ++j)
            if (read[k][j]) ConstellationShells[k].Values[j] = values[k][j];
    // Example: 5 names and 4 values on the 17th line give 4 shells.
    shellCount = static_cast<int>(std::min(lastCount, names.size()));
    return true;
}

bool ReadLargeConstellationFile(const std::string& name, std::string& header, int& shellCount, std::string& problem) {
    const std::string path = DataDirectory + "/LargeConstellations.txt";
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        problem = "The file " + path + " could not be opened.";
        return false;
    }
    return ReadLargeConstellation(in, name, header, shellCount, problem);
}

std::string ConstellationProblem(const ConstellationParams& p) {
    // The negated ranges also refuse NaN, which fails every comparison; M has no lower bound here.
    if (!(p.S >= 1 && p.S <= kMostSatellitesPerPlane) || p.S != std::floor(p.S))
        return "The number of satellites per plane must be a whole number from 1 to " +
               std::to_string(kMostSatellitesPerPlane) + ".";
    if (!(p.P >= 1 && p.P <= kMostPlanes) || p.P != std::floor(p.P))
        return "The number of orbital planes must be a whole number from 1 to " + std::to_string(kMostPlanes) + ".";
    if (p.M > kMostCopies)
        return "The number of copies of the constellation must be at most " + std::to_string(kMostCopies) + ".";
    return "";
}

int ConstellationCopies(const ConstellationParams& p) {
    // An M that IntegerIfInRange cannot convert draws a single copy.
    return p.M > 1 ? rt::IntegerIfInRange<int>(p.M).value_or(1) : 1;
}

void SweepPlane(const ConstellationParams& p, double R, int k, int copy,
                const std::function<void(const SweptPoint&)>& visit) {
    constexpr double kRad = std::numbers::pi / 180.0;
    const double ra = p.AltApo + R, rp = p.AltPer + R;
    const double a = (ra + rp) / 2;
    // Altitudes within 100 m count as circular. A perigee above the apogee gives a negative e,
    // which the radius step below also treats as circular.
    const double e = std::abs(p.AltApo - p.AltPer) < 100 ? 0.0 : (p.AltApo - p.AltPer) / (2 * a);
    const double semiLatus = (1 - e * e) * a;
    // The circular radius is the mean altitude plus k altitude steps; the step has no effect on an
    // elliptical plane.
    const double a0 = (p.AltPer + p.AltApo) / 2 + R;
    const double s = 360.0 / p.S;
    // Example: S=24 puts slots 15 degrees apart with h=3.75, so every slot has a sweep point
    // within half a step.
    const double h = std::min(s / 4, 5.0);
    // Every further copy is turned by one more node and anomaly shift, so no two copies coincide.
    const double node = k * p.NodeStep + p.Node + copy * p.NodeShift;
    const double inclination = k * p.InclinationStep + p.Inclination;
    const double omega = copy * p.AnomalyShift + p.PerigeeArgument;
    // The phase grows by F*s/P per plane: S=8, P=3, F=1 puts plane 2 at 30 degrees.
    const double phase = p.F * s / p.P * k;
    const double u0 = omega + phase;
    const int S = rt::IntegerIfInRange<int>(p.S).value_or(0);
    int placed = 0;
    // The 0.01 slack keeps the point at a full turn: h=5 gives 72 steps, 73 points from u0 to
    // u0+360.
    const int steps = static_cast<int>(std::floor(360.01 / h + 1e-9));
    for (int i = 0; i <= steps; ++i) {
        const double u = u0 + i * h;
        SweptPoint point;
        // u - omega serves as the true anomaly in the conic radius semiLatus/(1 + e cos).
        point.radius = e > 0 ? semiLatus / (1 + e * std::cos((u - omega) * kRad)) : k * p.AltitudeStep + a0;
        Vec3 inPlane;
        inPlane[1] = point.radius;
        EulerI(inPlane, node * kRad, inclination * kRad, u * kRad, point.position);
        // A slot is taken at the first sweep point at or past half a step before it, so a slot lying
        // exactly between two points is placed once.
        const double slot = u0 + placed * s;
        // Once S slots are taken, the point at a full turn does not repeat slot 0.
        if (placed < S && u - slot >= -h / 2 - 1e-9) point.satellite = ++placed;
        visit(point);
    }
}
