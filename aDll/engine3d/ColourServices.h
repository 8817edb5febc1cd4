#pragma once
// Small services the library's drawing paths share: the palette of 11 plot colours, significant
// digits of a single-precision number, an angle wrap to (-180, 180], a circle stepped by a
// recurrence, the legends of a view along a world axis, a temporary line colour of the current
// window, and the local-to-absolute rotation by Z-X-Z Euler angles.
#include <string>

#include "shared/Vectors.h"

extern double FaceOnFlag;  // 1 when the current view looks along a world axis
// Circle-step constants: A = 2 sin^2(d / 2), B = sin d for the step d last initialised.
extern double CircleStepA, CircleStepB;
// Euler rotation cache: angle, cosine and sine last used for precession (1), nutation (2) and
// rotation (3); ready once the first rotation set the cosines.
extern rt::FixedArray<double, 1, 3> EulerAbsKeptAngle, EulerAbsKeptCos, EulerAbsKeptSin;
extern double EulerAbsCacheReady;

// Red, green and blue of palette colour `colour` (0 to 10); any other number becomes 1.
void PaletteRGB(double& colour, double& red, double& green, double& blue);
std::string FormatSignifR4(float value, short digits);
double DegWrap180(double angle);
void CircleStepCache(double& angle, double& step, double& cosine, double& sine, double& init);
// Horizontal and vertical legends of a view along a world axis (angles in degrees).
void ProjectedAxisLegends(double& asd, double& dec, std::string& horizontal, std::string& vertical, double& flag);
// The current window's plot colour saved and set (a component outside 0..255 takes one random
// value of [0, 256) drawn per call); RestoreLineRGB brings the saved one back.
void SaveAndSetLineRGB(double& red, double& green, double& blue);
void RestoreLineRGB();
// Absolute coordinates of a local vector for Z-X-Z Euler angles in radians: turned by `rotation`
// about Z, then `nutation` about X, then `precession` about Z.
void EulerRotationVectorOrFrameLocalToFrameAbsolu(const Vec3& local, double precession, double nutation,
                                                  double rotation, Vec3& absolute);

void ResetColourServices();
