#include "LumavOrbital/runstate/JobGuard.h"

int RunningJobs;
long JobsStarted;

bool JobRunning() { return RunningJobs > 0; }

void ResetJobGuard() {
    RunningJobs = 0;
    JobsStarted = 0;
}
