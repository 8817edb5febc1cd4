#include "LumavOrbital/output/PointRecords.h"

#include "LumavOrbital/core/OrbitElements.h"

double PointCount = 0;

void ResetPointRecords() { PointCount = 0; }

void PointEnreg(State8&, State8&, ThrustAngles&, double&, double&, double& Lo) {
    PointCount += 1;
    OrbitElements.Lo = Lo;
}
