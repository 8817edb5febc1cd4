#pragma once
// Classical orbit elements of a position and velocity relative to a central body.
#include "shared/Vectors.h"

// a (m, negative on a hyperbola), E the eccentricity, i in [0, pi], W the node, Omega the argument
// of periapsis and nu the true anomaly, each in [0, 2 pi). Where an angle is undefined the elements
// still give back the state: an equatorial orbit has W = 0 and Omega the longitude of periapsis
// (measured in the sense of motion); a circular orbit has Omega = 0 and nu measured from the node
// (from the X axis when also equatorial). A zero position or a state without angular momentum
// raises division by zero.
void RVtoKepler(const double& mu, const Vec3& Rxyz, const Vec3& Vxyz, double& a, double& E, double& i, double& W,
                double& Omega, double& nu);
