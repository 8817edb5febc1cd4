// The ephemerides file: the twenty-year table of a body about a focus, for any body and focus names
// and any epoch. Nothing escapes the writer, and for an epoch within reach of the body theories
// every number of a table it reports written is a number: no NaN or infinity in the file.
#include <cmath>

#include "LumavOrbital/core/OrbitElements.h"
#include "LumavOrbital/dynamics/EphemeridesFile.h"
#include "LumavOrbital/mainwindow/ProgramStart.h"
#include "fuzz/FuzzSupport.h"
#include "platform/runtime/Runtime.h"

namespace {

const char* const kNames[] = {"SUN", "EARTH", "MOON", "MARS", "JUPITER", "MERCURY", "VENUS", "SATURN", "PLUTO", ""};

std::string Name(fuzz::Reader& in) {
    const std::uint8_t pick = in.U8();
    if (pick < std::size(kNames)) return kNames[pick];
    return in.Chunk();
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzz::Init();
    if (fuzz::SeedFolder()) {
        fuzz::WriteSeed("mars-sun", fuzz::Writer().U8(3).U8(0).Double(2451545.0).Double(3287.5).Text());
        fuzz::WriteSeed("moon-earth", fuzz::Writer().U8(2).U8(1).Double(2460000.5).Double(11741).Text());
        fuzz::WriteSeed("named", fuzz::Writer().U8(200).Chunk("ceres").U8(0).Double(2451545.0).Double(3287.5).Text());
        // Inputs that once raised the same alerts at each of the 7321 rows.
        fuzz::WriteSeed("unknown-focus",
                        fuzz::Writer().U8(0).U8(200).Chunk("NOT A BODY AT ALL").Double(2451545.0).Double(3287.5).Text());
        fuzz::WriteSeed("nan-epoch", fuzz::Writer().U8(3).U8(0).Double(std::nan("")).Double(std::nan("")).Text());
        std::exit(0);
    }
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::Reader in(data, size);
    const std::string body = Name(in), focus = Name(in);
    const double julianDay = in.Double(), dayCount = in.Double();
    ResetProgram();
    const std::string path = fuzz::ScratchFolder() + "/work/ephemerides.xls";
    bool written = false;
    FUZZ_RAISES_ONLY_RUNTIME(written = WriteEphemeridesFile(path, body, focus, julianDay, dayCount,
                                                            [](double, const ElementsRecord&) {}));
    rt::CloseAll();
    const bool withinReach = std::isfinite(julianDay) && std::isfinite(dayCount) && std::fabs(julianDay) < 1e7 &&
                             std::fabs(dayCount) < 1e7;
    if (written && withinReach) {
        const std::string table = fuzz::ReadFile(path);
        for (const char* bad : {"NaN", "Inf"})
            if (body.find(bad) == std::string::npos && focus.find(bad) == std::string::npos)
                FUZZ_CHECK(table.find(bad) == std::string::npos,
                           std::string(bad) + " in the table of " + fuzz::Shown(body) + " about " + fuzz::Shown(focus) +
                               " at " + rt::CStr(julianDay) + ", " + rt::CStr(dayCount));
    }
    return 0;
}
