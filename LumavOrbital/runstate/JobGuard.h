#pragma once
// One job at a time. A run, a Run Advanced search (its wait for Continue included), the Sun System
// run, the N-body run and the text export (its wait on Pause included) each hold a RunningJob for as
// long as they go on; whatever offers or starts a job asks JobRunning() first. A job started inside
// another would share its result files, its case records and its stop code, and spoil it.

// Jobs under way: 0 or 1, since none starts while another runs.
extern int RunningJobs;

bool JobRunning();

class RunningJob {
public:
    RunningJob() { ++RunningJobs; }
    ~RunningJob() {
        if (RunningJobs > 0) --RunningJobs;  // a reset of the program in mid-job has already cleared it
    }
    RunningJob(const RunningJob&) = delete;
    RunningJob& operator=(const RunningJob&) = delete;
};

// Restores the start-of-program values: no job runs.
void ResetJobGuard();
