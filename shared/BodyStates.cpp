/*
 * Ecliptic states from p_VorlaneEcliptic: a position comes from one evaluation at t, a velocity
 * from a central difference of two evaluations around t. The second output of each evaluation
 * lands in a shared scratch vector, which becomes V when factor is zero and, on the Moon path,
 * carries the Moon's geocentric velocity.
 */
#include "shared/BodyStates.h"

#include <exception>

#include "platform/runtime/CheckedMath.h"
#include "platform/runtime/RuntimeError.h"
#include "shared/Alerts.h"
#include "shared/BodyTable.h"
#include "shared/NumberFormat.h"
#include "shared/PlanetTheory.h"
#include "shared/ResumeNext.h"
#include "shared/VectorRoutines.h"

namespace {

// Velocity from two positions h seconds apart, in place in the later one.
void Difference(const Vec3& before, Vec3& after, double h) {
    // h is in seconds, so positions in metres give metres per second; the components are indexed
    // from 1.
    for (long i = 1; i <= 3; ++i) after[i] = rt::CheckedDiv(after[i] - before[i], h);
}

}  // namespace

Vec3 HelioScratchG1, HelioScratchG2, GeoScratchH;

void p_HelioEcliptique(const std::string& name, const double& t, Vec3& R, Vec3& V, const double& factor) {
    static constexpr const char* kReport = " ROUTINEp_HelioEcliptique ";
    // n and k start at 0, so a name that BodyIndex neither finds nor codes is evaluated as body 0,
    // the Sun.
    double n = 0;
    double k = 0;
    bool moon = false;
    ReportedStep(ReportWithCause(kReport), [&] {
        BodyIndex(name, n, k);
        // Only a name whose key is MOON takes the Moon path; "LUNE" keeps the shared step.
        moon = BodyNameKey(name) == "MOON";
    });
    if (factor != 0) {
        // factor = 1 gives h = 86.4 s and dt = 0.001 day, with the two positions at t -+ 0.0005
        // day.
        double h = 86400.0 / 1000 * factor;
        if (moon) h = 0.1;  // the Moon's own motion is fast: a short step
        double dt = h / 86400;
        ReportedStep(ReportWithCause(kReport), [&] { p_VorlaneEcliptic(t - dt / 2, n, k, R, HelioScratchG1); });
        ReportedStep(ReportWithCause(kReport), [&] { p_VorlaneEcliptic(t + dt / 2, n, k, V, HelioScratchG2); });
        ReportedStep(ReportWithCause(kReport), [&] { Difference(R, V, h); });
        if (moon) {
            // The Moon about the Earth, plus the Earth about the Sun over a longer step.
            ReportedStep(ReportWithCause(kReport), [&] { Difference(HelioScratchG1, HelioScratchG2, h); });
            h = 86400.0 / 100;
            dt = 0.01;
            ReportedStep(ReportWithCause(kReport), [&] { p_VorlaneEcliptic(t - dt / 2, 3, k, R, HelioScratchG1); });
            // Both Earth evaluations write their second output into G1, so G2's Moon velocity
            // survives; 864 below is this 0.01-day step in seconds.
            ReportedStep(ReportWithCause(kReport), [&] { p_VorlaneEcliptic(t + dt / 2, 3, k, V, HelioScratchG1); });
            ReportedStep(ReportWithCause(kReport), [&] {
                for (long i = 1; i <= 3; ++i) V[i] = (V[i] - R[i]) / 864 + HelioScratchG2[i];
            });
        }
        if (n == 0) {
            ReportedStep(ReportWithCause(kReport), [&] {
                const double s = NormSeule(V);
                if (std::fabs(s) > 1e-4) {
                    V = NullVector;
                    UserWarning("_SunVelocity" + FormatD6(s));
                }
            });
        }
    }
    // The position at t is evaluated last because the difference steps used R for the earlier
    // position.
    ReportedStep(ReportWithCause(kReport), [&] { p_VorlaneEcliptic(t, n, k, R, HelioScratchG1); });
    if (n == 0) {
        ReportedStep(ReportWithCause(kReport), [&] {
            const double s = NormSeule(R);
            if (std::fabs(s) > 1e-4) {
                R = NullVector;
                UserWarning("_RaySun" + FormatD6(s));
            }
        });
    }
    // V takes the second output of the evaluation at t, since each evaluation overwrites G1.
    if (factor == 0) V = HelioScratchG1;
}

void HelioEcliptique(const std::string& name, const double& t, Vec3& R, Vec3& V, const double& factor) {
    p_HelioEcliptique(name, t, R, V, factor);
}

void p_GeoEcliptique(const std::string& name, const double& t, Vec3& R, Vec3& V, const double& factor) {
    static constexpr const char* kReport = " ROUTINEp_GeoEcliptique ";
    double n = 0;
    double k = 0;
    ReportedStep(ReportWithCause(kReport), [&] { BodyIndex(name, n, k); });
    if (factor != 0) {
        ReportedStep(ReportWithCause(kReport), [&] { p_VorlaneEcliptic(t - 0.5, n, k, GeoScratchH, R); });
        ReportedStep(ReportWithCause(kReport), [&] { p_VorlaneEcliptic(t + 0.5, n, k, GeoScratchH, V); });
        ReportedStep(ReportWithCause(kReport), [&] { Difference(R, V, 86400); });
    }
    ReportedStep(ReportWithCause(kReport), [&] { p_VorlaneEcliptic(t, n, k, GeoScratchH, R); });
    // GeoScratchH is overwritten by each evaluation, so only the one at t reaches V.
    if (factor == 0) V = GeoScratchH;
}

void ResetBodyStates() {
    HelioScratchG1.Fill(0);
    HelioScratchG2.Fill(0);
    GeoScratchH.Fill(0);
}
