#include "LumavOrbital/core/EquatorialBodyStates.h"

#include <exception>

#include "LumavOrbital/core/StateRoutines.h"
#include "shared/Alerts.h"
#include "shared/BodyStates.h"
#include "shared/ResumeNext.h"

void p_GeoECI_equator(const std::string& name, const double& t, Vec3& R, Vec3& V) {
    static constexpr const char* kReport = " ROUTINEp_GeoECI_equator ";
    StateN S;
    ReportedStep(ReportWithCause(kReport), [&] { p_GeoEcliptique(name, t, R, V, 1); });
    ReportedStep(ReportWithCause(kReport), [&] { StateFromPosVel(R, V, S); });
    ReportedStep(ReportWithCause(kReport), [&] { EclipticToEquator(S, S); });
    ReportedStep(ReportWithCause(kReport), [&] {
        StatePos(S, R);
        StateVel(S, V);
    });
}
