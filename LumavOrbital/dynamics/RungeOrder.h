#pragma once
// The adaptive step of the vehicle runs: one explicit Runge-Kutta step of the equations of motion,
// with step-size control from the Cash-Karp 5(4) error estimate when the order is 5.
#include <cmath>
#include <cstdint>
#include <string>

#include "LumavOrbital/dynamics/RungeKuttaStages.h"
#include "platform/runtime/OneBased.h"
#include "shared/Alerts.h"
#include "shared/Vectors.h"

// Order of every propagation; each run sets it to 5 before its first step.
extern double RungeKuttaOrder;
// Error measures of the last fifth-order step, m (RkErrorMax becomes tol once a step is accepted).
extern double RkErrorPosition;
extern double RkErrorVelocity;
extern double RkErrorMax;

// Module data of RungeOrder: its tableau and stage arrays, the retry counters of one step and the
// statistics of the proposed steps since the program started.
extern RkStageStore RungeOrderStore;
extern double RejectCount;
extern double ZeroErrorCount;
extern std::int32_t StepCount;
extern double StepMean;
extern double StepSumSq;
extern double StepSigma;

// One step from Y to Yout (a different array) of the equations of motion fRunge. order selects the
// tableau on the first call of the program; with order 5 the step is repeated from Y with a smaller
// step until its error is below tol (m), and h returns the step proposed for the next call. The
// step taken is Yout(N) - Y(N). Y and Yout are State8 or StateN; N is StateSize.
template <class State>
void RungeOrder(double order, double& h, const State& Y, const Vec3& ThrustForce, double ThrustNow,
                double Isp, State& Yout, double tol);

// The status text of the last accepted step ("dt:", "Mean:", "Sig:" with two decimals each), with
// the values it shows in hundredths and their signs: it is composed again only when one of them
// changes, so that a step in steady state does no text work. A value rounded to 0 keeps its sign
// in the text (" -0. "), so the sign is part of what is shown.
struct RkShownValue {
    long long hundredths = 0;
    bool negative = false;
    bool valid = false;
    // x in hundredths, rounded half away from zero (|x| below 1e13).
    static long long Hundredths(double scaled) {
        return static_cast<long long>(scaled + (scaled < 0 ? -0.5 : 0.5));
    }
    bool Same(double x) const {
        const double scaled = x * 100;
        if (!(valid && std::fabs(scaled) < 1e15 && (x < 0) == negative)) return false;
        // A value half-way between two hundredths is always formatted again.
        const long long whole = static_cast<long long>(scaled);
        const double fraction = std::fabs(scaled - static_cast<double>(whole));
        return std::fabs(fraction - 0.5) >= 1e-6 && Hundredths(scaled) == hundredths;
    }
    void Keep(double x) {
        valid = std::fabs(x * 100) < 1e15;
        hundredths = valid ? Hundredths(x * 100) : 0;
        negative = x < 0;
    }
};
// The text is composed in place with the decimal separator it was composed with, so that its
// storage is reused from step to step.
struct RkStatusText {
    RkShownValue step, mean, sigma;
    std::string separator;
    std::string text;
};
extern RkStatusText RungeOrderStatus;
// Appends x as FormatD2 writes it (pattern " ###0.## ; -###0.## ") with the given decimal
// separator, building no intermediate text.
void AppendFormatD2(std::string& out, double x, const std::string& separator);

// Restores the start-of-program state: tableau unbuilt, counters and statistics 0.
void ResetRungeOrder();

// The alert of a run of rejected or zero-error attempts: "_" & count & the critical text, blanks
// turned into no-break spaces.
void ReportCriticalSteps(double count);

// Outcome of one order-5 attempt.
enum class RkVerdict { Rejected, Accepted, ZeroError, Failed };

// The step control of RungeOrder, without the stages: the verdict on an attempt of signed step h
// whose error measure is err, and the step of the next attempt or call (hnew, with the sign s of
// the step the call started with; by default the sign of h).
// A zero error accepts the step and proposes five times it; a step of 0 becomes one second (the
// driver also tries again a step that did not move the time). An error or a
// tolerance that is not a number, or a tolerance that is not positive, can never be decided and
// gives Failed.
struct RkControl {
    RkVerdict verdict;
    double hnew;
};
inline RkControl RungeOrderControl(double h, double tol, double err, double s = 0) {
    if (s == 0) s = h >= 0 ? 1.0 : -1.0;
    if (std::isnan(err) || std::isnan(tol) || !(tol > 0)) return {RkVerdict::Failed, h};
    // Away from the bounds of the clamps the power is not needed: tol / err <= 1e-4 gives at most
    // 0.042 h (raised to h / 10), 1 < tol / err <= 1.879 at most 0.99997 h (raised to h) and
    // tol / err >= 1e5 at least 6.1 h (cut to 5 h).
    const double ratio = tol / err;
    if (err >= tol) {
        double hnew = ratio <= 1e-4 ? 0.0 : s * 0.9 * std::fabs(h) * std::pow(ratio, 0.334);
        if (std::fabs(h / 10) > std::fabs(hnew)) hnew = s * std::fabs(h / 10);
        return {RkVerdict::Rejected, s * std::fabs(hnew)};
    }
    if (err > 0) {
        double hnew = ratio <= 1.879 ? 0.0
                      : ratio >= 1e5 ? s * 6 * std::fabs(h)
                                     : s * 0.9 * std::fabs(h) * std::pow(ratio, 0.167);
        if (std::fabs(5 * h) < std::fabs(hnew)) hnew = s * std::fabs(5 * h);
        if (std::fabs(h) > std::fabs(hnew)) hnew = s * std::fabs(h);
        return {RkVerdict::Accepted, s * std::fabs(hnew)};
    }
    double hnew = s * std::fabs(5 * h);
    if (hnew == 0) hnew = s * 1;
    return {RkVerdict::ZeroError, hnew};
}

// The square of the least error per step that the rounding of the state lets the step measure:
// eight units in the last place of the components the position measure sums (the positions, and
// with withLastTwo the mass and time of a vehicle state). The square is what a step compares, so
// that it takes no root.
template <class In>
double RoundingErrorFloorSquared(const In& Y, long n, bool withLastTwo = true) {
    (void)Y[n];  // checks the bound once
    const rt::OneBased<const double> y(&Y[1]);
    double sum = 0;
    for (long j = 1; j <= n - 2; j += 2) sum += y[j] * y[j];
    if (withLastTwo) sum += y[n - 1] * y[n - 1] + y[n] * y[n];
    constexpr double units = 8 * 2.220446049250313e-16;
    return units * units * sum;
}
// 1 once a tolerance below that floor has been logged (once per program run).
extern double StepFloorLogged;
// 1 once a failed step has been said in this run (cleared at each run's start).
extern double RungeOrderFailSaid;
// tol, or the floor when tol is below it (logged the first time).
double FlooredTolerance(double tol, double floor);
// The tolerance a step of Y can meet: tol, raised to the rounding floor when it is finer. A
// tolerance below the floor could never be met: the step would shrink without end.
template <class In>
double MeasurableTolerance(const In& Y, long n, double tol, bool withLastTwo) {
    const double floor2 = RoundingErrorFloorSquared(Y, n, withLastTwo);
    if (tol > 0 && tol * tol < floor2 && std::isfinite(floor2)) return FlooredTolerance(tol, std::sqrt(floor2));
    return tol;
}

// The body of RungeOrder over any derivative routine deriv(stage, Ys, dY); n components. Returns
// false when the step had to end undecided (see RungeOrderControl); Yout and h are then those of
// the last attempt.
template <class In, class Out, class Deriv>
bool RungeOrderSteps(RkStageStore& w, long n, double order, double& h, const In& Y, Out& Yout,
                     double tol, Deriv&& deriv) {
    const double s = h >= 0 ? 1.0 : -1.0;
    if (!w.built) {
        RungeKuttaTableau(order, w.ns, static_cast<double>(n), w.b, w.A, w.b4, w.d);
        w.built = true;
        StepCount = 0;
    }
    tol = MeasurableTolerance(Y, n, tol, true);
    for (;;) {
        RkAttempt(w, n, h, Y, Yout, deriv);
        if (order != 5) return true;
        const RkErrors e = RkEmbeddedErrors(w, n, h, Y, Yout, true);
        RkErrorPosition = e.position;
        RkErrorVelocity = e.velocity;
        RkErrorMax = e.max;
        const RkControl c = RungeOrderControl(h, tol, RkErrorMax, s);
        if (c.verdict == RkVerdict::Failed) return false;
        if (c.verdict == RkVerdict::Rejected) {
            RejectCount += 1;
            if (RejectCount >= 20) ReportCriticalSteps(RejectCount);
            h = c.hnew;
            continue;
        }
        if (c.verdict == RkVerdict::ZeroError && (h == 0 || Yout[n] == Y[n])) {
            // A step that does not even move the time (a step of 0, or one below the rounding of
            // the time) measures nothing and takes the state nowhere: it is tried again five times
            // longer, a step of 0 with 1 s.
            ZeroErrorCount += 1;
            if (ZeroErrorCount >= 20) ReportCriticalSteps(ZeroErrorCount);
            if (h == 0) UserWarning("_ ERREUR = 0 AND Timestep=0 ");
            h = c.hnew;
            continue;
        }
        // An error of exactly 0 is below any tolerance: the attempt is taken as it is, so that a
        // step cut to land on an end time lands there, and the next call may try five times it.
        RkErrorMax = tol;
        h = s * std::fabs(c.hnew);
        ZeroErrorCount = 0;
        RejectCount = 0;
        break;
    }
    if (StepCount == 0) {
        StepSumSq = 0;
        StepMean = h;
    }
    StepCount += 1;
    if (StepCount > 1) {
        const double dv = h - StepMean;
        StepMean = StepMean + dv / StepCount;
        StepSumSq = StepSumSq + (h - StepMean) * dv;
        StepSigma = std::sqrt(StepSumSq / StepCount);
    }
    return true;
}
