// The texts the porkchop planner reads back from its boxes: the RV text (a departure state and its
// date, written by the planner or edited by the user) and the two dates of the "Update" box. Both
// readers take any text and let nothing leave; what the planner writes reads back the same.
#include <cmath>
#include <string>

#include "LumavOrbital/settings/PorkchopPlanner.h"
#include "fuzz/FuzzSupport.h"
#include "platform/locale/Locale.h"
#include "platform/runtime/Numbers.h"

namespace {

void AnyRvText(const std::string& text) {
    std::string why;
    const std::optional<RvText> rv = ReadRvText(text, why);
    if (!rv) {
        FUZZ_CHECK(!why.empty(), fuzz::Shown(text));
        return;
    }
    for (long k = 1; k <= 3; ++k) FUZZ_CHECK(std::isfinite(rv->R[k]) && std::isfinite(rv->V[k]), fuzz::Shown(text));
    FUZZ_CHECK(rv->day >= 0 && rv->day <= 99 && rv->year >= 0 && rv->year <= 9999, fuzz::Shown(text));
}

// Six numbers written as the planner writes them read back to the last digit written.
void WrittenRvText(fuzz::Reader& in) {
    double values[6];
    std::string text = "Frame1.DDMMYYYYHHMMSS=\"24092032123000\"\rtextRV=\"";
    for (double& v : values) {
        v = in.Double();
        if (!std::isfinite(v) || std::fabs(v) > 1e300) v = 0;
        text += rt::CStr(v) + "  ";
    }
    text += " 0\"\rTSTOP =" + in.Chunk();
    std::string why;
    const std::optional<RvText> rv = ReadRvText(text, why);
    FUZZ_CHECK(rv.has_value(), fuzz::Shown(text) + " " + why);
    for (int k = 0; k < 3; ++k) {
        FUZZ_CHECK(std::fabs(rv->R[k + 1] - values[k]) <= 1e-13 * std::fabs(values[k]), fuzz::Shown(text));
        FUZZ_CHECK(std::fabs(rv->V[k + 1] - values[k + 3]) <= 1e-13 * std::fabs(values[k + 3]), fuzz::Shown(text));
    }
}

void AnyDatesText(const std::string& text) {
    const PanelDates d = ParsePanelDates(text);
    if (d.first) FUZZ_CHECK(std::isfinite(*d.first), fuzz::Shown(text));
    if (d.second) FUZZ_CHECK(std::isfinite(*d.second), fuzz::Shown(text));
}

// Two whole days of the runtime's range written into the box read back as the same days.
void WrittenDates(fuzz::Reader& in) {
    constexpr long kMin = -657434, kMax = 2958465;  // 1 January 100 to 31 December 9999
    const double first = kMin + static_cast<long>(in.U32() % static_cast<std::uint32_t>(kMax - kMin + 1));
    const double second = kMin + static_cast<long>(in.U32() % static_cast<std::uint32_t>(kMax - kMin + 1));
    const std::string text = PanelDatesText(first, second);
    const PanelDates d = ParsePanelDates(text);
    FUZZ_CHECK(d.first && *d.first == first, text);
    FUZZ_CHECK(d.second && *d.second == second, text);
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzz::Init();
    SetLocaleOverride({".", ",", DateOrder::DayMonthYear});
    if (fuzz::SeedFolder()) {
        fuzz::WriteSeed("rv", std::string("\x00", 1) +
                                  "Frame1.DDMMYYYYHHMMSS=\"24092032123000\"\rtextRV=\"7000000  0  0  0  7600.5  "
                                  "1000   0\"\rTSTOP =1");
        fuzz::WriteSeed("rv-written", std::string("\x01", 1) + fuzz::Writer()
                                                                    .Double(6.5e6)
                                                                    .Double(-1.25e5)
                                                                    .Double(0)
                                                                    .Double(1.1e4)
                                                                    .Double(-7.5e3)
                                                                    .Double(1e-3)
                                                                    .Chunk("86400")
                                                                    .Text());
        fuzz::WriteSeed("dates", std::string("\x02", 1) + "24/9/2032 @ 1:3:2033");
        fuzz::WriteSeed("dates-written", std::string("\x03", 1) + fuzz::Writer().U32(45000).U32(45250).Text());
        std::exit(0);
    }
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::Reader in(data, size);
    switch (in.U8() % 4) {
        case 0: AnyRvText(in.Rest()); break;
        case 1: WrittenRvText(in); break;
        case 2: AnyDatesText(in.Rest()); break;
        default: WrittenDates(in); break;
    }
    return 0;
}
