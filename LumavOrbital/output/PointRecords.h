#pragma once
// Trajectory points of a run: the 208-byte point record and its codec, the point file LumavCarT.dat
// (file 3, records written one after the other, a header record first), the writer PointEnreg and
// the reader PointsLire.
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "LumavOrbital/runstate/ProgramGlobals.h"
#include "LumavOrbital/runstate/RunState.h"
#include "platform/runtime/FixedArray.h"
#include "shared/Vectors.h"

using ThrustAngles = rt::FixedArray<double, 1, 15>;

// 26 doubles, little-endian, no padding. A point: the vehicle state Ycart(1..8), the perturbing body's
// state (6), the nine thrust angles, the thrust (N), the specific impulse (s) and the longitude Lo
// (degrees). The header record: the focus GM and radius, then 1.0 four times.
struct PointRecord {
    rt::FixedArray<double, 1, 26> D{};
    bool operator==(const PointRecord&) const = default;
};
inline constexpr std::size_t PointRecordLength = 208;
inline constexpr int PointFileNumber = 3;

std::vector<std::uint8_t> EncodeRecord(const PointRecord& r);
// Needs at least PointRecordLength bytes.
void DecodeRecord(std::span<const std::uint8_t> bytes, PointRecord& r);
// A header record: Doubles 3 to 6 are exactly 1.0.
bool IsPointHeader(const PointRecord& r);
// The header phase of a reading (headerPhase 0 while it lasts): a header record gives GM and Radius
// and nothing else (true); the first point ends the phase, with GM and Radius -1 (false, as for every
// point after it).
bool TakePointHeader(const PointRecord& r, double& headerPhase, double& GM, double& Radius);

// The whole records of a point file's bytes, in order; a trailing partial record is left out. Takes any
// bytes (no failure).
std::vector<PointRecord> ReadPointRecords(std::span<const std::uint8_t> bytes);
// The same from a file on disk (53 when it is missing).
std::vector<PointRecord> ReadPointFile(const std::string& path);

// Module data.
extern PointRecord PointBuffer;         // the record last written or read
extern double PointCount;               // PointEnreg calls since the run started
extern double PointHeaderDone;          // 1 once this run's first point was handled
extern double PointsLireHeaderPhase;    // 0 while the reader may still meet a header record

// Whether the point of count `count` goes into the point file: all below 10000, then one in 2 up to
// 40000, one in 4 up to 80000, the modulus doubling each time the count doubles. The rule has no
// last band: a very long run still records one point per band instead of stopping silently.
bool PointKeptByThinning(double count);

// One point: the vehicle state Y, the perturbing body's state P6, the thrust angles T, the thrust
// (N), the specific impulse (s) and the longitude Lo (degrees). Writes to file 3 only in RunMode 0
// with the point tables enabled on the run panel; never raises.
void PointEnreg(State8& Y, State8& P6, ThrustAngles& T, double& Force, double& Isp, double& Lo);
// Whether PointEnreg, called now, reads its values (T, Lo...): for the point text files or for the
// kept 3-D point.
bool PointEnregReadsValues();
// True when PointEnreg, called now, only counts the point (no drawing, no point files: RunMode other
// than 0); PointEnregCounted then does all it would.
// Inline: asked for every point of a fast run.
inline bool PointEnregOnlyCounts() { return NoPlot3d && RunMode != RunModes::Interactive; }
void PointEnregFirstCounted();
inline void PointEnregCounted() {
    PointCount += 1;
    if (PointHeaderDone == 0) PointEnregFirstCounted();
}

// Unpacks one record. While the header phase lasts a header record gives GM and Radius and nothing
// else; the first point ends the phase (GM and Radius then -1). Sets TTEMPS and DCO.MASSE_kg from a
// point.
void PointsLire(const PointRecord& record, State8& Y, State8& P6, ThrustAngles& T, double& Force, double& Isp,
                double& GM, double& Radius, double& Lo);

// A run starts: its point file gets its header again, the thinning counts from its first point and
// the point tables are created anew at its first point.
void StartPointRun();
// A reading pass over the point file starts: its header record is recognised again.
void StartPointReading();

// Start-of-program values.
void ResetPointRecords();
