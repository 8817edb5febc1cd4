#pragma once
// An arc of the current osculating orbit without perturbation: drawn, recorded and timed sample by
// sample (the run's preview of the coming coast).
#include "LumavOrbital/core/OrbitElements.h"
#include "shared/Vectors.h"

// Walks the conic of Elem from the argument of latitude P(3) over SpanDeg degrees in N + 1 samples
// about StepDeg apart (N = SpanDeg / StepDeg + 1, rounded half to even), setting P, Ycart and, on an
// ellipse, the time t at each one, recording a trajectory point and plotting it. t and P are left at
// the end of the arc. GM in m3/s2.
void PlotEllipse(double& t, ElementsRecord& Elem, double& GM, State8& P, double& SpanDeg, double& StepDeg);
