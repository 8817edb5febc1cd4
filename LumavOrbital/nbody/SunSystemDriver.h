#pragma once
// The "Sun System" computation: an N-body state of the Sun, the selected planets, the Moon and
// optionally a comet and a space vehicle at the date of the Sun System frame, a short search of the
// Moon's initial velocity factor so that a 30-day integration ends on the analytical Moon, and the
// 23-year integration of the whole system.
#include "LumavOrbital/core/RootFinders.h"
#include "shared/Vectors.h"

inline constexpr double MoonTrialSeconds = 86400.0 * 30;
inline constexpr double SunSystemFinalSeconds = 86400.0 * 365.25 * 23;
inline constexpr double SunSystemIsp = 310;  // s, the specific impulse of the run's mass flow

struct SunSystemDriverData {
    double BodyCount = 0;
    double MoonIndex = 0;            // the Moon's table index, 0 without a Moon
    double EarthIndex = 0;           // the Earth's table index, 0 without the Earth
    Vec3 MoonVelocityFactor;         // applied to the analytical velocity of the Moon at the epoch
    BrentState Ctl;                  // the search's state; Ctl(1) = 4 converged, negative failed
    double SearchTrials = 0;         // 30-day integrations the search made
    double SearchFunction = 0;       // its last value, m
    double Stopped = 0;              // 1 once the user stopped a trial: nothing more is integrated
};
extern SunSystemDriverData SunSystemDriver;
// The epoch as a toolkit date (days from 1899-12-30).
extern double SunSystemDate;

// The whole computation (the main window's "Sun System" button). The case's configuration, orbit,
// view and manoeuvre records, the state size and the view values are given back at the end.
void SunSystemRun();

// Preparation: the body table, parent links, epoch (StartDayCount, SunSystemDate), initial states
// and Ycart at time 0 with the first Moon factor. Returns false when no body is selected.
bool PrepareSunSystemRun();
// Ycart anew at time 0 from the epoch states, the Moon's velocity times MoonVelocityFactor.
void BuildSunSystemState();
// The Moon search: the factor that brings the Moon of a 30-day integration level with the theory's
// Moon along its path about the Earth at the end of it. True when it converged; otherwise the factor is the
// better end of the interval. Each evaluation is a full 30-day run; Stop during one ends the search.
bool SearchMoonVelocityFactor();
// The search's function at factor x: how far the theory's geocentric Moon is ahead of the integrated
// one along the integrated geocentric velocity, at the end of a 30-day integration (m).
double MoonTrial(double x);

// Start-of-program values.
void ResetSunSystemDriver();
