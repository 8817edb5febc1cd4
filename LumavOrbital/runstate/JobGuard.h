#pragma once
#include <functional>

// One job at a time. A run, a Run Advanced search (its wait for Continue included), the Sun System
// run, the N-body run, the text export (its wait on Pause included) and Post Computation each hold a
// RunningJob for as long as they go on; whatever offers or starts a job asks JobRunning() first. A
// job started inside another would share its result files, its case records and its stop code, and
// spoil it.

// Jobs under way: 0 or 1, since none starts while another runs.
extern int RunningJobs;

// Also asked where a value a job reads after its start is written: while a job runs, nothing but the
// job writes the case in memory and its database, the start date (StartDayCount), the body choices,
// the run mode, or the settings and flags a run reads at each step; each writer a control can reach
// refuses (and the Sun System panel's date boxes are off) until the job ends. The controls designed
// to act on a running job stay live: Pause and Stop, the run control panel (FrmControl), the
// variable-thrust boxes (frmPropuls), the run's own dialogs (the end criterion, the manual
// manoeuvre), the Run Advanced panel while Run Advanced goes on, "Sun Press" of the Sun System
// panel, and the drawing and view options, which change only the picture.
bool JobRunning();

// Post Computation is the job under way: its own form, the after-run tool, gives it its settings
// and stays live for it.
extern bool PostComputationRunning;

// A write a control made while a job runs, of a value the job reads, is kept for the job's end. It
// is made as the job ends, in the order kept, before anything that comes after the job reads or
// writes that value: a value given after the job then counts, as it would with no job.
void AtTheJobsEnd(std::function<void()> write);

class RunningJob {
public:
    RunningJob() { ++RunningJobs; }
    ~RunningJob() {
        if (RunningJobs == 0) return;  // a reset of the program in mid-job has already cleared it
        if (--RunningJobs == 0) MakeTheWritesKeptForTheJobsEnd();
    }
    RunningJob(const RunningJob&) = delete;
    RunningJob& operator=(const RunningJob&) = delete;

private:
    static void MakeTheWritesKeptForTheJobsEnd() noexcept;
};

// Restores the start-of-program values: no job runs and no write waits for one.
void ResetJobGuard();
