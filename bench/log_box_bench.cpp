// One log entry into the main window's second log box, through the program's log routine, with the
// box already holding 0, 30 000 or 55 000 bytes (its limit is 60 535 characters); timed beside
// a lean anchor that puts the same entry at the top of a plain string of that size. The time of an
// entry should not grow with what the box holds beyond what moving the bytes in place costs.
#include <benchmark/benchmark.h>

#include <string>

#include "LumavOrbital/mainwindow/FrmDessin.h"
#include "LumavOrbital/mainwindow/ProgramStart.h"
#include "LumavOrbital/runstate/ProgramGlobals.h"
#include "platform/forms/Controls.h"
#include "shared/Alerts.h"

namespace {

constexpr int EntriesPerRound = 100;
const std::string Entry = "_found DTRUNGE < 10  readjusted to  50";

void BM_LogEntryIntoTheBox(benchmark::State& state) {
    ResetProgram();
    FrmDessin().EnsureLoaded();
    const std::string held(static_cast<std::size_t>(state.range(0)), 'x');
    for (auto _ : state) {
        state.PauseTiming();
        FrmDessin().Warning2.SetText(held);
        state.ResumeTiming();
        for (int i = 0; i < EntriesPerRound; ++i) LogWarning(Entry);
    }
    state.SetItemsProcessed(state.iterations() * EntriesPerRound);
    ResetProgram();
}

// The anchor: the same text (time stamp, entry, line end) put at the top of a string.
void BM_AnchorEntryIntoAString(benchmark::State& state) {
    const std::string held(static_cast<std::size_t>(state.range(0)), 'x');
    std::string box;
    box.reserve(held.size() + EntriesPerRound * 64);
    for (auto _ : state) {
        state.PauseTiming();
        box = held;
        state.ResumeTiming();
        for (int i = 0; i < EntriesPerRound; ++i) box.insert(0, "Time= 0.000 " + Entry + "\r\n");
        benchmark::DoNotOptimize(box.data());
    }
    state.SetItemsProcessed(state.iterations() * EntriesPerRound);
}

}  // namespace

BENCHMARK(BM_LogEntryIntoTheBox)->Arg(0)->Arg(30000)->Arg(55000);
BENCHMARK(BM_AnchorEntryIntoAString)->Arg(0)->Arg(30000)->Arg(55000);
