// Cost of writing numbers with the program's patterns: the value shown at every step of a run and
// every cell of a result row. The anchor writes the same digits leanly with std::to_chars in fixed
// form (no pattern, no trimming, no separators): the floor a formatter cannot go below.
#include <benchmark/benchmark.h>

#include <charconv>
#include <string>

#include "platform/locale/Locale.h"
#include "shared/NumberFormat.h"

namespace {

// Values that move like a run's outputs: changing digits, now and then negative.
double Next(double v) {
    v = v * 1.37 + 0.731;
    return v > 1e6 ? -v * 1e-7 : v;
}

void UseDotLocale() { SetLocaleOverride({".", ",", DateOrder::MonthDayYear}); }

void BM_AnchorToCharsFixed6(benchmark::State& state) {
    double v = 0.123456789;
    for (auto _ : state) {
        char buf[64];
        const auto end = std::to_chars(buf, buf + sizeof buf, v, std::chars_format::fixed, 6).ptr;
        std::string out(" ");
        out.append(buf, end);
        out += ' ';
        benchmark::DoNotOptimize(out);
        v = Next(v);
    }
}
BENCHMARK(BM_AnchorToCharsFixed6);

void BM_FormatD6(benchmark::State& state) {
    UseDotLocale();
    double v = 0.123456789;
    for (auto _ : state) {
        benchmark::DoNotOptimize(FormatD6(v));
        v = Next(v);
    }
    ClearLocaleOverride();
}
BENCHMARK(BM_FormatD6);

void BM_FormatK3Grouped(benchmark::State& state) {
    UseDotLocale();
    double v = 0.123456789;
    for (auto _ : state) {
        benchmark::DoNotOptimize(FormatK3(v * 1000));
        v = Next(v);
    }
    ClearLocaleOverride();
}
BENCHMARK(BM_FormatK3Grouped);

void BM_FormatExponent(benchmark::State& state) {
    UseDotLocale();
    double v = 0.123456789;
    for (auto _ : state) {
        benchmark::DoNotOptimize(FormatPattern(v * 1e-9, "#0.##E+00"));
        v = Next(v);
    }
    ClearLocaleOverride();
}
BENCHMARK(BM_FormatExponent);

// A result row: several patterns in turn, as the cells of one row are written.
void BM_ResultRowCells(benchmark::State& state) {
    UseDotLocale();
    const char* patterns[] = {" ###0.###### ; -###0.###### ", " #,##0.0######## \\\xC2\xB0 ", "##0.000",
                              " #,##0.0##### ", "#0.##E+00", " 000.0000", "# ##0.0000", "0.00E+00 "};
    double v = 0.123456789;
    for (auto _ : state) {
        for (const char* p : patterns) {
            benchmark::DoNotOptimize(FormatPattern(v, p));
            v = Next(v);
        }
    }
    state.SetItemsProcessed(state.iterations() * 8);
    ClearLocaleOverride();
}
BENCHMARK(BM_ResultRowCells);

}  // namespace
