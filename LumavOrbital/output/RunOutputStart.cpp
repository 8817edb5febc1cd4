/*
 * Puts the run output back to its first-row state: table-ready flags and file failures cleared,
 * point writing, point reading and eccentricity trace restarted.
 */
#include "LumavOrbital/output/RunOutputStart.h"

#include "LumavOrbital/core/ResultFileFailures.h"
#include "LumavOrbital/output/EccentricityMonitor.h"
#include "LumavOrbital/output/PointRecords.h"
#include "LumavOrbital/output/ResultRows.h"
#include "LumavOrbital/runstate/ProgramSettings.h"

void StartRunOutput() {
    ResultTableReady = 0;
    ApogeeTableReady = 0;
    ResetResultFileFailures();
    StartPointRun();
    StartPointReading();
    StartEccentricityRun();
    EccSampleCount = 0;
}
