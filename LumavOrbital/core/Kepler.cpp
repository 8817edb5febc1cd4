#include "LumavOrbital/core/Kepler.h"

#include <cmath>

#include "platform/runtime/CheckedMath.h"
#include "platform/runtime/RuntimeError.h"
#include "shared/Alerts.h"
#include "shared/TextRoutines.h"
#include "shared/Angles.h"
#include "shared/NumberFormat.h"

double KeplerLastResidual = 0;
double KeplerLastTimeCheck = 0;

void ResetKepler() {
    KeplerLastResidual = 0;
    KeplerLastTimeCheck = 0;
}

void KEPLERdirect(double T, double e, double nuDeg, double& t) {
    if (e >= 1) {
        UserWarning("KEPLERdirect: OUT OF RANGE");
        return;
    }
    const double n = std::floor(nuDeg / 360);
    const double nu = nuDeg - 360 * n;
    if (nu == 0) {
        t = n * T;
        return;
    }
    if (nu == 180) {
        t = (n + 0.5) * T;
        return;
    }
    double E = 2 * std::atan(std::tan(DegToRad(nu) / 2) * std::sqrt(std::fabs((1 - e) / (1 + e))));
    if (E < 0) E += TwoPi;
    const double M = E - e * std::sin(E);
    t = (n + M / TwoPi) * T;
}

void KEPLERinverse(double T, double e, double t, double& tol, double& nuDeg) {
    if (e >= 1) {
        UserWarning("KEPLERinverse: OUT OF RANGE");
        return;
    }
    const double Mt = rt::CheckedDiv(TwoPi, T) * t;
    const double k = std::floor(Mt / TwoPi);
    double M = Mt - k * 2 * Pi;
    // Within a few units of the last place of a whole turn the quotient can round to the other side
    // of it, leaving M just below 0 or at 2 pi: the time is then that whole turn, not a turn more or
    // less.
    if (M < 0 || M >= TwoPi) M = 0;
    if (M == 0 || M == Pi) {
        nuDeg = Mt * 180 / Pi;
        return;
    }
    double s = 1;
    if (M > Pi) {
        M = TwoPi - M;
        s = -1;
    }
    // Bisection on the eccentric anomaly over [0, pi]: it halves its step until the step no longer
    // changes E, so it converges at any eccentricity below 1.
    double E = Pi / 2;
    double step = Pi / 4;
    int count = 0;
    if (tol == 0) {
        tol = 1e-13;
        KeplerLastResidual = 1.3;
    }
    double previous;
    do {
        previous = KeplerLastResidual;
        const double Mi = E - e * std::sin(E);
        E += SgnNonZero(M - Mi) * step;
        step /= 2;
        ++count;
        KeplerLastResidual = (M - Mi) * 180 / Pi;
        // The first pass compares with the residual left by the previous call, which says nothing
        // of this solution: only a repeat within this call ends the search.
    } while (count != 100 && (count == 1 || KeplerLastResidual != previous));
    M *= s;
    E *= s;
    if (KeplerLastResidual > tol) UserWarning("_résidu_d'ERREUR=" + FormatD9(KeplerLastResidual));
    const double relative = M != 0 ? (E - e * std::sin(E) - M) / M : 0;
    if (relative > tol) UserWarning("_ERREUR_Relative_de_AnoMoy=" + FormatD9(relative));
    double nu = 2 * std::atan(std::sqrt((1 + e) / (1 - e)) * std::tan(E / 2));
    if (M < 0) nu += TwoPi;
    nuDeg = nu * 180 / Pi + 360 * k;
    double tc = 0;
    KEPLERdirect(T, e, nuDeg, tc);
    KeplerLastTimeCheck = t - tc;
    if (std::fabs(KeplerLastTimeCheck) > std::pow(tol, 0.25))
        UserWarning("_DeltaTper-Tverif " + FormatD9(KeplerLastTimeCheck));
}
