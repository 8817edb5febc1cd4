#include "LumavOrbital/runstate/JobGuard.h"

#include <exception>
#include <utility>
#include <vector>

int RunningJobs;
bool PostComputationRunning;

namespace {
std::vector<std::function<void()>> WritesForTheJobsEnd;
}

void AtTheJobsEnd(std::function<void()> write) {
    if (JobRunning())
        WritesForTheJobsEnd.push_back(std::move(write));
    else
        write();
}

void RunningJob::MakeTheWritesKeptForTheJobsEnd() noexcept {
    // A write may keep another (a box it changes runs its own handler); that one is made at once,
    // since no job runs any more.
    std::vector<std::function<void()>> writes;
    writes.swap(WritesForTheJobsEnd);
    for (const auto& write : writes) {
        try {
            write();
        } catch (const std::exception&) {
            // The kept writes store values already read from their boxes; none can fail, and a
            // job's end must not be broken off by one.
        }
    }
}

bool JobRunning() { return RunningJobs > 0; }

void ResetJobGuard() {
    RunningJobs = 0;
    PostComputationRunning = false;
    WritesForTheJobsEnd.clear();
}
