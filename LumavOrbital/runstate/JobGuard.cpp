#include "LumavOrbital/runstate/JobGuard.h"

int RunningJobs;
bool PostComputationRunning;

bool JobRunning() { return RunningJobs > 0; }

void ResetJobGuard() {
    RunningJobs = 0;
    PostComputationRunning = false;
}
