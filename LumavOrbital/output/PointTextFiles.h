#pragma once
// The text step of a recorded point: the detailed table LumavPol.xls and the viewer file
// LumavCar.txv. Writing them needs the force model's data (the Sun direction, the Lagrange watch),
// which sit above this folder, so the writer is installed by the program at start-up; until then the
// step writes nothing.
#include "LumavOrbital/output/PointRecords.h"

// first: the first point of the run (the files are created and get their headers).
using PointTextWriter = void (*)(bool first, State8& Y, State8& P6, ThrustAngles& T, double& Force, double& Isp,
                                 double& Lo);
void InstallPointTextWriter(PointTextWriter writer);
void PointTextStep(bool first, State8& Y, State8& P6, ThrustAngles& T, double& Force, double& Isp, double& Lo);

// Start-of-program values: no writer installed.
void ResetPointTextFiles();
