#pragma once
// One job at a time. A run, a Run Advanced search (its wait for Continue included), the Sun System
// run and the N-body run each hold a RunningJob for as long as they go on; whatever offers or starts
// a job asks JobRunning() first. A job started inside another would share its result files, its case
// records and its stop code, and spoil it.

// Jobs under way: 0 or 1, since none starts while another runs.
extern int RunningJobs;
// Jobs started since the program started. A step that lets the window work between its parts (the
// text export) compares it before and after, to learn whether a job came and rewrote the files the
// step works from.
extern long JobsStarted;

bool JobRunning();

class RunningJob {
public:
    RunningJob() {
        ++RunningJobs;
        ++JobsStarted;
    }
    ~RunningJob() {
        if (RunningJobs > 0) --RunningJobs;  // a reset of the program in mid-job has already cleared it
    }
    RunningJob(const RunningJob&) = delete;
    RunningJob& operator=(const RunningJob&) = delete;
};

// Restores the start-of-program values: no job runs, none has started.
void ResetJobGuard();
