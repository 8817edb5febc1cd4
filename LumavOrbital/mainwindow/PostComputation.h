#pragma once
// "Post Computation": the replay of the last run's point file in an after-run view chosen in the
// after-run settings form. It redraws the trajectory, rewrites LumavPol.xls (polar states) and writes
// LumavCar.xls (cartesian states), both thinned to one line in N records, and in the Moon views
// follows the distance from the vehicle to the Moon and reports its minimum.

// Longest Moon-to-vehicle line drawn in the Moon-line views, m (the form's "Max distance").
extern double PostViewMaxDistance;

void post_traitement();

void ResetPostComputation();
