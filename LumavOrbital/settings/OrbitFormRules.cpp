/*
 * Derives the focus-dependent values of the orbit form from the focus name. Names are trimmed and
 * upper-cased before comparison or table lookup, so case and surrounding blanks do not matter.
 */
#include "LumavOrbital/settings/OrbitFormRules.h"

#include <cmath>

#include "LumavOrbital/dynamics/SelectedBodies.h"
#include "LumavOrbital/runstate/OrbitSettings.h"
#include "platform/runtime/CheckedMath.h"
#include "shared/TextRoutines.h"

namespace {

// mu (m3/s2) and radius (m) of the focus; both 0 for a body outside the table.
void FocusConstants(const std::string& focus, double& mu, double& radius) {
    mu = 0;
    radius = 0;
    std::string parent;
    double periodDay = 0, num = -1;
    TypeSelectionPlanete(TrimUcase(focus), mu, radius, parent, periodDay, num);
}

}  // namespace

bool IsEarthFocus(const std::string& focus) {
    const std::string name = TrimUcase(focus);
    return name == "EARTH" || name == "TERRE";
}

double FocusFrameTilt(const std::string& focus) { return IsEarthFocus(focus) ? EarthEquatorTiltDeg : 0; }

std::string FrameCaption(const std::string& focus) {
    return IsEarthFocus(focus) ? "Ref. frame : Earth Centered Inertial Equatorial"
                               : "Ref. frame : Focus Centered Inertial Ecliptic";
}

double FocusRadius(const std::string& focus) {
    double mu = 0, radius = 0;
    FocusConstants(focus, mu, radius);
    return radius;
}

// The apsis radii are the altitudes plus the body radius, and a is their mean; T = 2π·sqrt(a³/mu).
// For example, altitudes 0 and 0 give a = r, a circular orbit at the surface.
double EllipsePeriod(double altApo, double altPer, const std::string& focus, double* radius) {
    double mu = 0, r = 0;
    FocusConstants(focus, mu, r);
    if (radius) *radius = r;
    const double a = (altApo + altPer + 2 * r) / 2;
    return rt::CheckedSqrt(rt::CheckedDiv(a * a * a, mu)) * 6.28318530717958;
}
