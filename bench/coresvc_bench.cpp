// Cost of the services called for every number read or written and for every log entry. The
// reading has a lean anchor: blanks and thousands separators dropped by hand, then std::from_chars.
#include <benchmark/benchmark.h>

#include <charconv>
#include <string_view>

#include "LumavOrbital/core/AlertRoutines.h"
#include "LumavOrbital/runstate/ProgramGlobals.h"
#include "LumavOrbital/mainwindow/FrmDessin.h"
#include "platform/forms/Form.h"
#include "shared/LocaleNumbers.h"
#include "shared/NumberFormat.h"

static void BM_ValLocale(benchmark::State& state) {
    int status = 0;
    for (auto _ : state) benchmark::DoNotOptimize(ValLocale(" 1,234,567.25 ", status));
}
BENCHMARK(BM_ValLocale);

static void BM_AnchorFromCharsGrouped(benchmark::State& state) {
    const std::string_view text = " 1,234,567.25 ";
    for (auto _ : state) {
        char digits[32];
        std::size_t n = 0;
        for (const char c : text)
            if (c != ' ' && c != ',') digits[n++] = c;
        double v = 0;
        std::from_chars(digits, digits + n, v);
        benchmark::DoNotOptimize(v);
    }
}
BENCHMARK(BM_AnchorFromCharsGrouped);

static void BM_FormatD6(benchmark::State& state) {
    double x = 1234.5678912;
    for (auto _ : state) benchmark::DoNotOptimize(FormatD6(x));
}
BENCHMARK(BM_FormatD6);

static void BM_FormatSignif(benchmark::State& state) {
    double x = 0.000123456;
    for (auto _ : state) benchmark::DoNotOptimize(FormatSignif(x, 3));
}
BENCHMARK(BM_FormatSignif);

// A log entry rebuilds the whole box; the box size is bounded by the 60535-character limit.
static void BM_LogWarningOnAFullBox(benchmark::State& state) {
    const std::string full(static_cast<std::size_t>(state.range(0)), 'x');
    for (auto _ : state) {
        state.PauseTiming();
        FrmDessin().Warning2.SetText(full);
        state.ResumeTiming();
        LogWarning("_RungeOrder step rejected");
    }
}
BENCHMARK(BM_LogWarningOnAFullBox)->Arg(1000)->Arg(60000);
