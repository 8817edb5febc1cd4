#include "LumavOrbital/runstate/JobGuard.h"

int RunningJobs;

bool JobRunning() { return RunningJobs > 0; }

void ResetJobGuard() {
    RunningJobs = 0;
}
