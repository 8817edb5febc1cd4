#pragma once
// Step routines of the N-body runs. RungeOrderSystSol controls its step against the configured
// accuracy; RungeMercury leaves the control to its caller; Runge is the classic fixed-step
// fourth-order method. They share the stage formula and the error measures of RungeOrder. Each is
// given the derivatives it steps, as RungeOrderSteps is: the runs that own the equations pass them.
#include <cmath>

#include "LumavOrbital/dynamics/RungeOrder.h"
#include "shared/Alerts.h"
#include "shared/Vectors.h"

// The derivatives a step routine is given: those of the Sun System run's N-body state, and those of
// the second run's state (stage of the step, the run's step counter, the central body's GM).
using SystSolDerivative = void (*)(const StateN& Y, StateN& dY);
using MercuryDerivative = void (*)(double stage, double& Switch, double GM, const StateN& Y, StateN& dY);

// Module data of the three routines: tableaux and stage arrays, the last proposal of
// RungeOrderSystSol, the call counter and stage derivatives of Runge, and the answers of their
// first-use boxes (0 until answered OK).
extern RkStageStore SystSolStore;
extern RkStageStore MercuryStore;
extern double SystSolProposal;
extern double RungeCallCount;
extern StateN RungeK1, RungeK2, RungeK3, RungeK4, RungeYt;
extern double SystSolBoxAnswer;
extern double MercuryBoxAnswer;
extern double RungeBoxAnswer;

void RungeOrderSystSol(double order, double& h, const StateN& Y, StateN& Yout, double BoxSwitch,
                       SystSolDerivative f);
void RungeMercury(double h, double GM, const StateN& Y, double& Switch, StateN& Yout, MercuryDerivative f);
void Runge(double h, double GM, const StateN& Y, double& Switch, StateN& Yout, MercuryDerivative f);

// Restores the start-of-program state of the three routines.
void ResetNbodySteps();

// The control of RungeOrderSystSol for a positive step h with error measure err: the rejected
// step becomes 0.9 h (tol / err)^(1/3), at least h / 10 (clamped tells when that bound acted);
// an accepted step proposes 0.9 h (tol / err)^(1/6), at most 5 h, which may be below h. A zero
// error keeps the proposal of the previous call (kept), at most 5 h; with no positive proposal yet
// it proposes 5 h, the limit of the formula, rather than a step of 0 that would never advance. An
// error or tolerance that is not a number, or a tolerance that is not positive, gives Failed.
struct SystSolControl {
    RkVerdict verdict;
    double hnew;
    bool clamped;
};
inline SystSolControl RungeOrderSystSolControl(double h, double tol, double err, double kept) {
    if (std::isnan(err) || std::isnan(tol) || !(tol > 0)) return {RkVerdict::Failed, h, false};
    if (err >= tol) {
        double hnew = 0.9 * h * std::pow(tol / err, 1.0 / 3.0);
        const bool clamped = h / 10 > hnew;
        if (clamped) hnew = h / 10;
        return {RkVerdict::Rejected, hnew, clamped};
    }
    if (err > 0) {
        double hnew = 0.9 * h * std::pow(tol / err, 1.0 / 6.0);
        if (5 * h < hnew) hnew = 5 * h;
        return {RkVerdict::Accepted, hnew, false};
    }
    double hnew = kept;
    if (5 * h < hnew) hnew = 5 * h;
    if (!(hnew > 0)) hnew = 5 * h;
    return {RkVerdict::ZeroError, hnew, false};
}

// Body of RungeOrderSystSol over any derivative deriv(stage, Ys, dY) and event pump events().
// Rejected steps are repeated from Y until accepted. Returns false when the step had to end
// undecided; Yout and h are then those of the last attempt.
template <class Deriv, class Events>
bool RungeOrderSystSolSteps(RkStageStore& w, long n, double order, double& h, const StateN& Y, StateN& Yout,
                            double tol, Deriv&& deriv, Events&& events) {
    if (!w.built) {
        RungeKuttaTableau(order, w.ns, static_cast<double>(n), w.b, w.A, w.b4, w.d);
        w.built = true;
    }
    // Below the rounding of the bodies' positions the error estimate is noise and the step would
    // collapse until time stands still.
    if (order == 5) tol = MeasurableTolerance(Y, n, tol, false);
    for (;;) {
        RkAttempt(w, n, h, Y, Yout, deriv);
        events();
        if (order != 5) return true;
        const RkErrors e = RkEmbeddedErrors(w, n, h, Y, Yout, false);
        RkErrorPosition = e.position;
        RkErrorVelocity = e.velocity;
        RkErrorMax = e.max;
        const SystSolControl c = RungeOrderSystSolControl(h, tol, RkErrorMax, SystSolProposal);
        if (c.verdict == RkVerdict::Failed) return false;
        SystSolProposal = c.hnew;
        h = c.hnew;
        if (c.verdict != RkVerdict::Rejected) return true;
        if (c.clamped) UserWarning("_Time_steps_critical");
    }
}

// Body of RungeMercury: one step of length h, the error measures left in the shared globals with
// order 5 (a zero error becomes 0.001 so that the caller's ratio stays finite).
template <class Deriv, class Events>
void RungeMercurySteps(RkStageStore& w, long n, double order, double h, const StateN& Y, StateN& Yout,
                       Deriv&& deriv, Events&& events) {
    if (!w.built) {
        RungeKuttaTableau(order, w.ns, static_cast<double>(n), w.b, w.A, w.b4, w.d);
        w.built = true;
    }
    RkAttempt(w, n, h, Y, Yout, deriv);
    events();
    if (order != 5) return;
    const RkErrors e = RkEmbeddedErrors(w, n, h, Y, Yout, false);
    RkErrorPosition = e.position;
    RkErrorVelocity = e.velocity;
    RkErrorMax = e.max;
    if (RkErrorMax == 0) RkErrorMax = 0.001;
}
