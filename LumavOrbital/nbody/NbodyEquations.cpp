#include "LumavOrbital/nbody/NbodyEquations.h"

#include <cmath>

#include "LumavOrbital/database/ConfigRecord.h"
#include "LumavOrbital/nbody/SunSystemBodies.h"
#include "LumavOrbital/runstate/RunPanel.h"
#include "LumavOrbital/runstate/RunState.h"
#include "platform/runtime/CheckedMath.h"
#include "shared/ResumeNext.h"
#include "shared/VectorRoutines.h"

BodyVectors SystSolPos;
BodyPairVectors SystSolD;
BodyPairValues SystSolR3;
Vec3 ProbeThrustVector;

void ResetNbodyEquations() {
    SystSolPos = {};
    SystSolD = {};
    SystSolR3 = {};
    ProbeThrustVector = {};
}

void fRungeSystSol(const StateN& Y, StateN& dY) {
    constexpr const char* kFailText = "fauteFrungeKutt";
    const long N = std::lround(StateSize) / 6;
    const long massAt = 6 * N + 1;

    for (long i = 1; i <= N; ++i) {
        for (long k = 1; k <= 3; ++k) {
            const long p = 6 * (i - 1) + 2 * (k - 1) + 1;
            ReportedStep(kFailText, [&] { SystSolPos[i][k] = Y[p]; });
            ReportedStep(kFailText, [&] { dY[p] = Y[p + 1]; });
        }
    }

    for (long i = 1; i <= N; ++i) {
        for (long j = 1; j <= N; ++j) {
            ReportedStep(kFailText, [&] {
                Vec3& d = SystSolD[i][j];
                for (long k = 1; k <= 3; ++k) d[k] = SystSolPos[j][k] - SystSolPos[i][k];
                SystSolR3[i][j] = std::pow(d[1] * d[1] + d[2] * d[2] + d[3] * d[3], 1.5);
            });
        }
    }

    // The box is read once per evaluation: nothing can change it while the derivatives are formed.
    const bool pressure = Panel().SunPressure();
    // Only the space vehicle, when it is the last body, thrusts; a planet never loses mass.
    const bool vehicleLast = N >= 1 && SunSystemVehicleNumber == static_cast<double>(N);
    const double thrust = NormSeule(ProbeThrustVector);
    const bool thrusting = vehicleLast && thrust > 0;

    for (long i = 1; i <= N; ++i) {
        for (long k = 1; k <= 3; ++k) {
            const long q = 6 * (i - 1) + 2 * (k - 1) + 2;
            ReportedStep(kFailText, [&] { dY[q] = 0; });
            // A pair that cannot be evaluated (two bodies at one place) is reported and its term left
            // out, rather than the term of another pair being added in its place.
            for (long j = 1; j <= N; ++j) {
                if (j == i) continue;
                ReportedStep(kFailText, [&] { dY[q] += rt::CheckedDiv(SunSystemBodies[j].GM * SystSolD[i][j][k], SystSolR3[i][j]); });
            }
            if (i == N && thrusting) ReportedStep(kFailText, [&] { dY[q] += rt::CheckedDiv(ProbeThrustVector[k], Y[massAt]); });
            if (pressure && i > 1) {
                ReportedStep(kFailText, [&] {
                    const double radius = SunSystemBodies[i].RadiusKm * 1000;
                    const double mass = SunSystemBodies[i].GM / PressureGravitation;
                    const double S = rt::CheckedDiv((2 * SunPressureAt1AU) * PressureAstronomicalUnit *
                                                        PressureAstronomicalUnit * SystSolD[1][i][k],
                                                    SystSolR3[1][i]) *
                                     PressurePi * radius * radius;
                    dY[q] += rt::CheckedDiv(S, mass);
                });
            }
        }
    }

    ReportedStep(kFailText, [&] { dY[massAt] = thrusting ? -rt::CheckedDiv(thrust / StandardGravity, DCO.Isp) : 0.0; });
    ReportedStep(kFailText, [&] { dY[massAt + 1] = 1; });
}
