#pragma once
// The eccentricity of the thrust arcs: its trace LumavEcc.xls (file 103), a parabola fitted through
// the last 100 thrusting samples for a smoothed value, the run's extremes, and the flag of a passed
// minimum for the "ExcMini" end criterion.
#include "platform/runtime/FixedArray.h"

inline constexpr int EccFileNumber = 103;
inline constexpr int EccRingSize = 500;
inline constexpr int EccFitWindow = 100;

// Module data, reset at the first call of each run (EccSampleCount 0).
extern rt::FixedArray<double, 1, 500> EccRingTime;
extern rt::FixedArray<double, 1, 500> EccRingValue;
extern double EccRingOldest, EccRingNewest, EccRingCount;
extern double EccMean;       // fitted mean eccentricity
extern double EccResidual;   // rms residual of the last fit (0 when none ran)
extern double EccSmallest, EccLargest;
extern double EccTraceOpen;  // 1 once this run's trace was opened, -1 when it cannot be written

// One angle step: minFlag receives 1.0 when the eccentricity has passed its minimum (never 0).
void EccMeanMonitor(double& minFlag, double& ecc, double& time);

// A run starts: its trace begins again with the header line.
void StartEccentricityRun();
// Start-of-program values.
void ResetEccentricityMonitor();
