// The large-constellation file through the drawing: any bytes, read for any section name, either
// give a clear problem or shells that are drawn into the viewer file, in a time in proportion to the
// points they sweep, with every number written a number (no NaN or infinity in the file).
#include <algorithm>
#include <cmath>
#include <memory>

#include "LumavOrbital/core/DrawWrappers.h"
#include "LumavOrbital/database/DataDirectory.h"
#include "LumavOrbital/mainwindow/ProgramStart.h"
#include "LumavOrbital/postrun/Constellation.h"
#include "LumavOrbital/postrun/ConstellationDrawing.h"
#include "LumavOrbital/runstate/ProgramSettings.h"
#include "LumavOrbital/runstate/RunPanel.h"
#include "fuzz/FuzzSupport.h"
#include "platform/forms/Form.h"
#include "platform/runtime/Runtime.h"
#include "tests/support/RecordingDraw.h"

namespace {

// A section of the file: header and shell names, then the 17 value lines (copies, node and anomaly
// shifts, inclination and its step, node, perigee argument, shift per plane, perigee and apogee
// altitudes, altitude step, planes, node step, satellites per plane, phasing, two spare lines).
std::string Section(const std::string& header, int shells) {
    static const char* const kValues[17] = {"1", "0", "0", "53", "1", "0", "0", "0", "550000", "560000",
                                            "10000", "3", "120", "4", "1", "0", "0"};
    std::string s = header + "\t";
    for (int k = 1; k <= shells; ++k) s += "shell " + std::to_string(k) + "\t";
    s += "\r\n";
    for (int j = 0; j < 17; ++j) {
        s += "label " + std::to_string(j + 1) + "\t";
        for (int k = 1; k <= shells; ++k) s += std::string(kValues[j]) + "\t";
        s += "\r\n";
    }
    return s;
}

// The points the drawing sweeps for the shells read: copies x planes x at least 72 points a plane,
// four for each satellite slot when there are more. A drawing takes time in proportion to them, so
// the fuzz run draws only constellations of a few tens of thousands of points (a non-number counts
// as too many).
double SweptPointsOf(int shells) {
    double points = 0;
    for (int n = 1; n <= shells; ++n) {
        ConstellationParams p;
        ParamsFromShell(n, p);
        const auto count = [](double x) { return std::max(1.0, std::round(std::fabs(x))); };
        points += count(p.M) * count(p.P) * std::max(72.0, 4 * count(p.S));
    }
    return std::isnan(points) ? HUGE_VAL : points;
}
constexpr double kMostSweptPoints = 50000;

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzz::Init();
    if (fuzz::SeedFolder()) {
        fuzz::Writer w;
        w.Chunk("Demo").Bytes("comment\r\n" + Section("Data Demo", 2));
        fuzz::WriteSeed("two-shells", w.Text());
        fuzz::Writer broken;
        broken.Chunk("x").Bytes("Data x\t a\t\r\n1\t1e400\t\r\n");
        fuzz::WriteSeed("broken", broken.Text());
        std::exit(0);
    }
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::Reader in(data, size);
    const std::string name = in.Chunk();
    const std::string bytes = in.Rest();
    forms::ResetForms();
    ResetProgram();
    static RecordingPanel panel;
    InstallRunPanel(&panel);
    auto draw = std::make_shared<RecordingDraw>();
    draw->keep = false;
    DrawingEngine = draw;
    const std::string folder = fuzz::ScratchFolder() + "/work";
    DataDirectory = folder;
    CartTxvPath = folder + "/LumavCar.txv";
    LunTmpPath = folder + "/LumavLun.tmp";
    fuzz::WriteFile(folder + "/LargeConstellations.txt", bytes);

    std::string header, problem;
    int shells = 0;
    bool read = false;
    FUZZ_RAISES_ONLY_RUNTIME(read = ReadLargeConstellationFile(name, header, shells, problem));
    if (read && SweptPointsOf(shells) <= kMostSweptPoints) {
        ConstellationRequest r;
        r.caption = "User";
        r.planetRadius = 6378137;
        r.referenceRadius = 6378137;
        r.rmax = 5e7;
        r.shellCount = shells;
        r.launchViewer = false;
        long placed = -1;
        FUZZ_RAISES_ONLY_RUNTIME(placed = DrawConstellation(r));
        rt::CloseAll();
        if (placed >= 0) {
            const std::string written = fuzz::ReadFile(CartTxvPath);
            // The runtime writes a NaN or an infinity as these words; the file's own names may hold them too.
            for (const char* bad : {"NaN", "Inf"})
                if (bytes.find(bad) == std::string::npos && name.find(bad) == std::string::npos)
                    FUZZ_CHECK(written.find(bad) == std::string::npos, fuzz::Shown(bytes) + ": " + bad + " in LumavCar.txv");
        }
    }
    rt::CloseAll();
    DrawingEngine.reset();
    InstallRunPanel(nullptr);
    return 0;
}
