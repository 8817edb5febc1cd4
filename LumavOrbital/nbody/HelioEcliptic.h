#pragma once
// Heliocentric ecliptic state of a body of the Sun System run that the planet theory does not know
// (the comet and the space vehicle of the workbook), from its orbital elements about its parent.
#include "LumavOrbital/nbody/SunSystemBodies.h"

// Places Body at the periapsis of its orbit about SunSystemBodies(Body.ParentIndex) at the run's
// epoch: the elements are taken in the parent's equatorial frame (in the ecliptic when the body
// has a tilt of its own), turned into the ecliptic and added to the parent's state. The position
// and velocity are stored only when the record's x position is 0; three result rows and a log line
// describe the orbit in any case. A body without parent is placed at the origin at rest.
void SystSolCalculOrbitHelioEcliptic(SunSystemBody& Body);
