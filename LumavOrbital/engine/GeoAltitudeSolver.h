#pragma once
// Keeps a geostationary case over its longitude: while the orbit form's "Adj" is ticked every result
// row reaches SolveAltitudeGEO, which stores it and, every 20 rows, measures the drift of the mean
// longitude. While the drift is too large it corrects the semi-major axis of the initial orbit (a
// first step of 1000 m, then secant steps), moves the start epoch back over the first stored
// longitude, and runs the case again from inside the row.
#include "LumavOrbital/core/OrbitElements.h"
#include "platform/runtime/FixedArray.h"

inline constexpr int GeoStoreSlots = 500;
inline constexpr int GeoWindowRows = 20;
// Each correction nests one more complete run inside the row writer: past this many corrections in
// one run the solver reports that the tolerance was not met and lets the run go on uncorrected.
inline constexpr double GeoMaxCorrections = 12;

extern rt::FixedArray<ElementsRecord, 1, GeoStoreSlots> GeoStore;
extern double GeoStoreCount;       // slot written last, 0 after set-up
extern double GeoWindowNumber;     // tag of the rows being stored
extern double GeoNextAnalysis;     // store count of the next analysis
extern double GeoCorrectionCount;  // corrections since the last set-back of the analysis count
extern double GeoAnalysisSlot;
extern double GeoPerigeeIncrement, GeoApogeeIncrement;  // m
extern double GeoSlot1, GeoSlot2;  // slots of the last window search
extern double GeoLastDrift;        // degrees per 20 rows, of the last analysis
extern double GeoCorrectionsMade;  // corrections in the current run, restarts included
extern double GeoLimitReported;    // 1 once the correction bound was reported in this run

void SolveAltitudeGEO(ElementsRecord& E);

// Mean longitude of a stored row, degrees.
double GeoMeanLongitude(const ElementsRecord& E);

// The orbit the last correction wrote into the orbit record, put back after the run.
void ApplyGeoCorrectedOrbit();

// A run the user starts begins with an empty store.
void StartGeoSolverRun();
void ResetGeoAltitudeSolver();
