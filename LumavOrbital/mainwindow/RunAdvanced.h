#pragma once
// Run Advanced: one input of the case adjusted by a root search whose every trial is a whole run
// (the Moon's start time of an Earth-Moon L2 transfer, the out-of-plane thrust angle of a transfer to
// GEO, the start time or arrival speed of a fly-by). The handlers live on the main window; this is
// their module data.
#include <array>
#include <functional>
#include <string>

#include "LumavOrbital/database/ConfigRecord.h"
#include "LumavOrbital/database/ManoeuvreRecord.h"
#include "LumavOrbital/database/OrbitRecord.h"
#include "platform/runtime/FixedString.h"

// The run of one trial: RunComputation in the program; tests put a scripted engine in its place.
extern std::function<void()> AdvancedTrialRun;

// The case as it stood after Run's set-up, carrying the latest trial value: each trial starts from
// these copies, so nothing a previous trial wrote into the records reaches the next one.
struct AdvancedCaseCopies {
    OrbitRecord Orbit;
    ConfigRecord Config;
    ManoeuvreRecord Manoeuvre;
    rt::FixedString<32> CriterionName;
    double ArcsTotal = 0;
};
extern AdvancedCaseCopies AdvancedSaved;

// The GEO search's trials, row n - 1 for trial n: beta tried, function value, final inclination,
// final node (degrees, 4 significant digits), and the result beta in the row after the last trial.
inline constexpr int GeoTrialRows = 100;
extern std::array<std::array<double, 5>, GeoTrialRows> GeoTrialTable;

// Opens the log line of every trial (" ====>Loop continue " during a fly-by search).
extern std::string AdvancedSearchStatus;

// A number typed into a box: digits with at most one decimal point or comma, a sign, blanks around,
// read with the user's separators. Anything else (empty, words, a cancelled input box) is no number
// and gives false, rather than a 0.
bool TypedNumber(const std::string& text, double& value);

void ResetRunAdvanced();
