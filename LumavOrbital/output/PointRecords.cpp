/*
 * Writes and reads the run's point records, each 26 doubles. PointEnreg fills PointBuffer from the
 * state, P6, angles, force, Isp and Lo at each point. When the interactive point tables are
 * wanted, it writes a header record (focus GM, focus radius, then four ones) before the first
 * point and writes data records thinned by point count. PointsLire reverses the layout record by
 * record and sets TTEMPS and the mass from it. StartPointRun and StartPointReading reset the
 * counters and header phase that these calls share.
 */
#include "LumavOrbital/output/PointRecords.h"

#include <bit>
#include <cmath>
#include <fstream>
#include <iterator>

#include "LumavOrbital/core/ResultFileFailures.h"
#include "LumavOrbital/database/ConfigRecord.h"
#include "LumavOrbital/database/OrbitRecord.h"
#include "LumavOrbital/output/PointTextFiles.h"
#include "LumavOrbital/runstate/ProgramGlobals.h"
#include "LumavOrbital/runstate/ProgramSettings.h"
#include "LumavOrbital/runstate/RunPanel.h"
#include "LumavOrbital/runstate/RunState.h"
#include "platform/runtime/Files.h"
#include "platform/runtime/Numbers.h"
#include "shared/Alerts.h"
#include "shared/ResumeNext.h"

PointRecord PointBuffer;
double PointCount = 0;
double PointHeaderDone = 0;
double PointsLireHeaderPhase = 0;

// Each double's bits go out least significant byte first, whatever the host, so D[1] fills bytes 0
// to 7.
std::vector<std::uint8_t> EncodeRecord(const PointRecord& r) {
    std::vector<std::uint8_t> out(PointRecordLength);
    for (int i = 1; i <= 26; ++i) {
        const auto bits = std::bit_cast<std::uint64_t>(r.D[i]);
        for (int b = 0; b < 8; ++b) out[(i - 1) * 8 + b] = static_cast<std::uint8_t>(bits >> (8 * b));
    }
    return out;
}

void DecodeRecord(std::span<const std::uint8_t> bytes, PointRecord& r) {
    // A shorter span raises; in a longer one, only the first 26 doubles are read.
    if (bytes.size() < PointRecordLength) rt::Raise(rt::ErrBadRecordLength, "Bad record length");
    for (int i = 1; i <= 26; ++i) {
        std::uint64_t bits = 0;
        for (int b = 0; b < 8; ++b) bits |= static_cast<std::uint64_t>(bytes[(i - 1) * 8 + b]) << (8 * b);
        r.D[i] = std::bit_cast<double>(bits);
    }
}

// A header is marked by D[3] to D[6] all exactly 1.0, as PointEnreg writes it.
bool IsPointHeader(const PointRecord& r) { return r.D[3] == 1.0 && r.D[4] == 1.0 && r.D[5] == 1.0 && r.D[6] == 1.0; }

// Returns true only for a header-shaped record met while headerPhase is 0; such a record gives GM
// and Radius and is not read as data.
bool TakePointHeader(const PointRecord& r, double& headerPhase, double& GM, double& Radius) {
    if (headerPhase != 0) return false;
    if (IsPointHeader(r)) {
        GM = r.D[1];
        Radius = r.D[2];
        return true;
    }
    GM = -1;
    Radius = -1;
    headerPhase = 1;
    return false;
}

std::vector<PointRecord> ReadPointRecords(std::span<const std::uint8_t> bytes) {
    // Bytes past the last full record are left out by the integer division.
    std::vector<PointRecord> out(bytes.size() / PointRecordLength);
    for (std::size_t k = 0; k < out.size(); ++k)
        DecodeRecord(bytes.subspan(k * PointRecordLength, PointRecordLength), out[k]);
    return out;
}

std::vector<PointRecord> ReadPointFile(const std::string& path) {
    std::ifstream in(rt::NativePath(path), std::ios::binary);
    if (!in) rt::Raise(rt::ErrFileNotFound, "File not found");
    const std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    return ReadPointRecords(bytes);
}

// Keeps every point below 10000, every second below 40000 and every fourth below 80000. Beyond
// that, the modulus doubles each time the band end doubles: 100000 gives modulus 8 and 170000
// gives 16.
bool PointKeptByThinning(double count) {
    if (count < 10000) return true;
    if (count < 40000) return std::fmod(count, 2) == 0;
    double modulus = 4, bandEnd = 80000;
    while (count >= bandEnd) {
        modulus *= 2;
        bandEnd *= 2;
    }
    return std::fmod(count, modulus) == 0;
}

namespace {

bool PointFilesWanted() { return RunMode == RunModes::Interactive && Panel().WritePointTables(); }

// The record goes to the file's current position.
void WriteBuffer() { rt::Put(PointFileNumber, EncodeRecord(PointBuffer)); }

// From the record on, a point file that is not there is no fault of the run: it is left silently; a
// point file that cannot take the record (a full disk) is said once per run, naming it; any other
// failure is logged with its description and number.
void ReportRecordFail(const std::exception& e) {
    if (SayIfWriteFailure("PointEnreg", PointFilePath, e)) return;
    const auto* error = dynamic_cast<const rt::RuntimeError*>(&e);
    if (!error)
        UserWarning("_PointEnreg_fail" + std::string(e.what()));
    else if (error->Number() != rt::ErrFileNotFound)
        UserWarning("_PointEnreg_fail" + std::string(e.what()) + rt::Str(error->Number()));
}

}  // namespace

// Values are needed when the 3D plot is on or when the point files are wanted.
bool PointEnregReadsValues() { return !NoPlot3d || PointFilesWanted(); }

// The run's first point only counted: the header kept as PointEnreg keeps it. None of this can fail.
void PointEnregFirstCounted() {
    PointBuffer = PointRecord{};
    PointBuffer.D[1] = DEL.FocusMu;
    PointBuffer.D[2] = DEL.FocusRadius;
    for (int i = 3; i <= 6; ++i) PointBuffer.D[i] = 1.0;
    PointHeaderDone = 1;
}

void PointEnreg(State8& Y, State8& P6, ThrustAngles& T, double& Force, double& Isp, double& Lo) {
    if (PointEnregOnlyCounts()) {
        PointEnregCounted();
        return;
    }
    constexpr const char* kFailText = "_PointEnreg_fail";
    // Counts each real call, the header point included; this count drives the thinning.
    ReportedStep(kFailText, [&] { PointCount += 1; });
    // The run's first point: the header is built and, when files are wanted, written ahead of any
    // data record, and the text files get their first step.
    if (PointHeaderDone == 0) {
        ReportedStep(kFailText, [&] {
            PointBuffer = PointRecord{};
            PointBuffer.D[1] = DEL.FocusMu;
            PointBuffer.D[2] = DEL.FocusRadius;
            for (int i = 3; i <= 6; ++i) PointBuffer.D[i] = 1.0;
        });
        bool wanted = false;
        ReportedStep(kFailText, [&] { wanted = PointFilesWanted(); });
        if (wanted) {
            ReportedStep(ReportRecordFail, [&] { WriteBuffer(); });
            ReportedStep(kFailText, [&] { PointTextStep(true, Y, P6, T, Force, Isp, Lo); });
        }
        PointHeaderDone = 1;
    } else {
        bool wanted = false;
        ReportedStep(kFailText, [&] { wanted = PointFilesWanted(); });
        if (wanted) ReportedStep(kFailText, [&] { PointTextStep(false, Y, P6, T, Force, Isp, Lo); });
    }
    if (NoPlot3d) return;
    // A time mismatch is only warned about; the record is still filled.
    if (TTEMPS != Y[8]) UserWarning("TTEMPS <> Ysonde(8) ", "");
    ReportedStep(ReportRecordFail, [&] {
        // Layout: D1 to D8 state, D9 to D14 P6, D15 to D23 angles, D24 force, D25 Isp, D26 Lo.
        // PointsLire reads the same positions.
        for (int i = 1; i <= 8; ++i) PointBuffer.D[i] = Y[i];
        for (int i = 1; i <= 6; ++i) PointBuffer.D[8 + i] = P6[i];
        for (int i = 1; i <= 9; ++i) PointBuffer.D[14 + i] = T[i];
        PointBuffer.D[24] = Force;
        PointBuffer.D[25] = Isp;
        PointBuffer.D[26] = Lo;
    });
    ReportedStep(ReportRecordFail, [&] {
        // The buffer is filled at every point, but it is written only when thinning keeps this
        // count; count 1 is always kept.
        if (PointFilesWanted() && PointKeptByThinning(PointCount)) WriteBuffer();
    });
}

void PointsLire(const PointRecord& record, State8& Y, State8& P6, ThrustAngles& T, double& Force, double& Isp,
                double& GM, double& Radius, double& Lo) {
    constexpr const char* kFailText = "PointsLire fail";
    // A header record returns early and leaves Y, P6 and T untouched.
    if (TakePointHeader(record, PointsLireHeaderPhase, GM, Radius)) return;
    ReportedStep(kFailText, [&] {
        for (int i = 1; i <= 8; ++i) Y[i] = record.D[i];
    });
    // Reading a record moves the run's globals: the time and the mass follow the record.
    ReportedStep(kFailText, [&] { TTEMPS = Y[8]; });
    ReportedStep(kFailText, [&] { DCO.MASSE_kg = Y[7]; });
    ReportedStep(kFailText, [&] {
        for (int i = 1; i <= 6; ++i) P6[i] = record.D[8 + i];
    });
    ReportedStep(kFailText, [&] {
        for (int i = 1; i <= 9; ++i) T[i] = record.D[14 + i];
    });
    Force = record.D[24];
    Isp = record.D[25];
    Lo = record.D[26];
}

void StartPointRun() {
    // Must run before each run, so the next PointEnreg writes the header again and thinning
    // restarts from 1.
    PointCount = 0;
    PointHeaderDone = 0;
}

// The next reading tests its first records for a header again.
void StartPointReading() { PointsLireHeaderPhase = 0; }

void ResetPointRecords() {
    PointBuffer = PointRecord{};
    PointCount = 0;
    PointHeaderDone = 0;
    PointsLireHeaderPhase = 0;
    // The text point files are reset along with the binary record state.
    ResetPointTextFiles();
}
