/*
 * Copies the N-body state into per-body tables, derives the pairwise separations, and sums the
 * integrals of motion over those tables. The body count comes from StateSize, not from Y. The
 * extraction must run before each pass, because the pass reads only the tables. InitConservedSums
 * runs one pass against placeholder references so that no norm in the drift divisions is zero,
 * writes the summary, and then keeps that pass's sums as the references for later passes. Each
 * statement is wrapped in ReportedStep with "FauteRungeKutta", so a failing statement is reported
 * and the next one still runs.
 */
#include "LumavOrbital/nbody/ConservedSums.h"

#include <cmath>
#include <string>

#include "LumavOrbital/nbody/SunSystemBodies.h"
#include "LumavOrbital/runstate/ProgramGlobals.h"
#include "LumavOrbital/runstate/RunPanel.h"
#include "LumavOrbital/runstate/RunState.h"
#include "platform/forms/Form.h"
#include "platform/runtime/CheckedMath.h"
#include "shared/Alerts.h"
#include "shared/NumberFormat.h"
#include "shared/ResumeNext.h"
#include "shared/VectorRoutines.h"

BodyVectors SunSystemPos;
BodyVectors SunSystemVel;
BodyPairVectors SunSystemD;
BodyPairValues SunSystemR;
ConservedSumsData ConservedSums;

void ResetConservedSums() {
    SunSystemPos = {};
    SunSystemVel = {};
    SunSystemD = {};
    SunSystemR = {};
    ConservedSums = {};
}

namespace {

// Six components per body, truncated: a StateSize of 20 gives 3 bodies, and the 2 trailing
// components are not read as bodies.
long BodiesInState() { return std::lround(StateSize) / 6; }

const char* const kRunFault = "FauteRungeKutta";

}  // namespace

void ExtractSunSystemState(const StateN& Y) {
    const long N = BodiesInState();
    for (long i = 1; i <= N; ++i) {
        for (long k = 1; k <= 3; ++k) {
            // Per body, the components are interleaved as x, vx, y, vy, z, vz. For example, body 2
            // with k = 3 gives p = 6 + 4 + 1 = 11, so its z is Y(11) and its vz is Y(12).
            const long p = 6 * (i - 1) + 2 * (k - 1) + 1;
            ReportedStep(kRunFault, [&] { SunSystemPos[i][k] = Y[p]; });
            ReportedStep(kRunFault, [&] { SunSystemVel[i][k] = Y[p + 1]; });
        }
    }
    for (long i = 1; i <= N; ++i) {
        for (long j = 1; j <= N; ++j) {
            ReportedStep(kRunFault, [&] {
                Vec3& d = SunSystemD[i][j];
                // D(i)(j) points from body i to body j, so D(j)(i) is its negative and R is
                // symmetric.
                for (long k = 1; k <= 3; ++k) d[k] = SunSystemPos[j][k] - SunSystemPos[i][k];
                SunSystemR[i][j] = std::pow(d[1] * d[1] + d[2] * d[2] + d[3] * d[3], 0.5);
            });
        }
    }
    // Guards the distance table: a body is always at distance 0 from itself.
    for (long i = 1; i <= N; ++i)
        ReportedStep(kRunFault, [&] {
            // The diagonal is built from Pos(i) - Pos(i), so a healthy table holds exactly 0
            // there. Any value above 1e-18 is alerted.
            if (SunSystemR[i][i] > 1e-18) UserWarning("erreur distance inter planete");
        });
}

void ConservedSumsPass() {
    forms::DoEvents();
    ConservedSumsData& s = ConservedSums;
    const long N = BodiesInState();
    s.T = 0;
    s.U = 0;
    s.C1 = {};
    s.C2 = {};
    s.C3 = {};
    for (long i = 1; i <= N; ++i) {
        ReportedStep(kRunFault, [&] {
            const Vec3& r = SunSystemPos[i];
            const Vec3& v = SunSystemVel[i];
            // Mass is recovered as GM divided by the gravitational constant, so it is in kilograms
            // when GM and SunSystemGravitation share units.
            const double m = SunSystemBodies[i].GM / SunSystemGravitation;
            Vec3 h;
            VecCross(r, v, h);
            for (long k = 1; k <= 3; ++k) {
                s.C1[k] += m * v[k];
                s.C2[k] += m * r[k];
                s.C3[k] += m * h[k];
            }
            s.T += 0.5 * m * (v[1] * v[1] + v[2] * v[2] + v[3] * v[3]);
            for (long j = 1; j <= N; ++j) {
                if (j == i) continue;
                // Each pair is visited twice, as (i, j) and (j, i), so each term is halved. U is
                // counted positive, which is why E is T - U.
                ReportedStep(kRunFault, [&] { s.U += rt::CheckedDiv(SunSystemBodies[j].GM * m, SunSystemR[i][j]) / 2; });
            }
        });
    }
    s.E = s.T - s.U;

    Vec3 difference, C2exp;
    ReportedStep(kRunFault, [&] {
        VecAddScaled(s.C1ref, -1.0, s.C1, difference);
        // The relative change of total momentum since the reference pass.
        s.dC1 = rt::CheckedDiv(NormSeule(difference), Norme(s.C1ref));
    });
    ReportedStep(kRunFault, [&] {
        // For an isolated system, the expected mass moment is the reference one moved on by the
        // reference momentum times TTEMPS. The drift is measured against that expectation, not
        // against C2ref.
        VecAddScaled(s.C1ref, TTEMPS, s.C2ref, C2exp);
        VecAddScaled(C2exp, -1.0, s.C2, difference);
        s.dC2 = rt::CheckedDiv(Norme(difference), NormSeule(C2exp));
    });
    ReportedStep(kRunFault, [&] {
        VecAddScaled(s.C3ref, -1.0, s.C3, difference);
        s.dC3 = rt::CheckedDiv(NormSeule(difference), Norme(s.C3ref));
    });
    // The division is by Eref itself, so the sign depends on it. For a bound system Eref is
    // negative, and an energy that rises gives a negative dE.
    ReportedStep(kRunFault, [&] { s.dE = rt::CheckedDiv(s.E - s.Eref, s.Eref); });

    Panel().ShowConservedSums("C1 " + FormatPattern(s.dC1, "0.00E+00 ") + "C2 " + FormatPattern(s.dC2, "0.00E+00 ") +
                              "C3 " + FormatPattern(s.dC3, "0.00E+00 "));
    Panel().ShowEnergyDrift("Cenergie " + FormatPattern(s.dE, "0.00E+00 "));
}

void InitConservedSums(const StateN& Y) {
    ExtractSunSystemState(Y);
    ConservedSumsData& s = ConservedSums;
    // Placeholders with non-zero norms, so the first pass can form its drifts. The drifts that
    // pass shows are replaced once the real references are set below.
    s.C1ref = Vec3{{1, 1, 1}};
    s.C2ref = Vec3{{1, 1, 1}};
    s.C3ref = Vec3{{1, 1, 1}};
    s.Eref = 1;
    s.M = 0;
    ConservedSumsPass();

    const long N = BodiesInState();
    // The total mass is summed after the pass, because the pass does not use M; it is only used in
    // the per-unit-mass lines of the summary.
    for (long i = 1; i <= N; ++i) ReportedStep(kRunFault, [&] { s.M += SunSystemBodies[i].GM / SunSystemGravitation; });

    const std::string& NL = NewLineStr;
    auto F = [](double x) { return FormatPattern(x, " 0.00E+00  "); };
    std::string summary;
    ReportedStep(kRunFault, [&] {
        const double c1 = Norme(s.C1), c2 = Norme(s.C2), c3 = Norme(s.C3);
        summary = NL + "No external Forces=> Sum(miVi)=c1 et Sum(miRi)=c1*t+c2 et Sum(miRi^Vi)=c3" + NL + "C1 " +
                  F(c1) + "C2 " + F(c2) + "C3 " + F(c3) + NL + "v1 " + F(rt::CheckedDiv(c1, s.M)) + "r2 " +
                  F(rt::CheckedDiv(c2, s.M)) + "rv3 " + F(rt::CheckedDiv(c3, s.M)) + NL + "Cenergie " + F(s.E) +
                  F(s.T) + F(s.U) + NL + "CenergieSpé " + F(rt::CheckedDiv(s.E, s.M)) + F(rt::CheckedDiv(s.T, s.M)) +
                  F(rt::CheckedDiv(s.U, s.M));
    });
    Panel().SetSummaryText(Panel().SummaryText() + NL + summary);

    // The references are taken only after the pass has filled C1 to E, so every later pass
    // measures drift from the run's first state.
    s.C1ref = s.C1;
    s.C2ref = s.C2;
    s.C3ref = s.C3;
    s.Eref = s.E;
}
