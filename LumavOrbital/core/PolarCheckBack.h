#pragma once
// The one shortcut of the polar conversion that the propagation step keeps: it saves several
// percent of a thrusting step (bench/propagation_phase_bench, medians and instruction counts), sits
// beside the plain computation it stands for, and its test compares it with that computation. The
// step's other shortcuts are in dynamics/StepCaches.h; anything else the conversions work out,
// they work out plainly.
#include "shared/Vectors.h"

// ---- The check back of a conversion to polar form, left out where it cannot find anything
// (about 10 % of a thrusting step: three planar turns, their sines and cosines, and two norms) ----
// Plain: P turned back to cartesian form and its radius and speed compared with those of P, a
// difference beyond the tolerance warned of ("x Cartesian Ray check", "x Cartesian Vel check").
// xPolarise makes it after every conversion where CheckBackSkip declines.
void PolarCheckBackFull(const State8& P);

// Three planar turns with correctly rounded cosines and sines keep the norm of a vector to about
// 2e-15 of itself, the norm taken again adding a few roundings: far inside the 1e-14 that the
// radius and speed checks allow. With the radius and the speed well inside the range of the
// doubles (their squares neither overflow nor lose digits) and finite angles, the check back
// cannot find anything.
struct CheckBackSkip {
    // Whether the check back of P cannot find anything: radius and speed within [1e-100, 1e100],
    // inclination, node and argument of latitude finite. False for anything else, non-numbers
    // included; the plain check back is made then.
    static bool Applies(const State8& P);
};
