// The step routines of the N-body runs over the derivatives their callers give them.
#include "LumavOrbital/dynamics/NbodySteps.h"

#include <exception>
#include <string>

#include "LumavOrbital/database/ConfigRecord.h"
#include "LumavOrbital/runstate/RunState.h"
#include "platform/dialogs/Dialogs.h"
#include "platform/forms/Form.h"

RkStageStore SystSolStore;
RkStageStore MercuryStore;
double SystSolProposal;
double RungeCallCount;
StateN RungeK1, RungeK2, RungeK3, RungeK4, RungeYt;
double SystSolBoxAnswer;
double MercuryBoxAnswer;
double RungeBoxAnswer;

namespace {

long ComponentsInUse() {
    const long n = static_cast<long>(StateSize);
    if (n < 1 || n > StateN::Upper) rt::RaiseSubscript(n, StateN::Lower, StateN::Upper);
    return n;
}

// The box of a routine believed unused, shown until it is answered OK.
void FirstUseBox(double& answer, const char* routine) {
    if (answer == static_cast<double>(vbOK)) return;
    answer = MsgBox(std::string("sub ") + routine + "   seems not active, anyway if reached this point it is active",
                    vbOKOnly, "Supposed not active");
}

}  // namespace

void RungeOrderSystSol(double order, double& h, const StateN& Y, StateN& Yout, double BoxSwitch,
                       SystSolDerivative f) {
    try {
        if (BoxSwitch == 0) FirstUseBox(SystSolBoxAnswer, "RungeOrderSystSol");
        const long n = ComponentsInUse();
        auto deriv = [f](long, const StateN& ys, StateN& dy) { f(ys, dy); };
        if (!RungeOrderSystSolSteps(SystSolStore, n, order, h, Y, Yout, DCO.EpsilonRadius, deriv, [] { forms::DoEvents(); }))
            UserWarning("RungeOrderfail");
    } catch (const std::exception&) {
        UserWarning("RungeOrderfail");
    }
}

void RungeMercury(double h, double GM, const StateN& Y, double& Switch, StateN& Yout, MercuryDerivative f) {
    try {
        FirstUseBox(MercuryBoxAnswer, "RungeMercury");
        const long n = ComponentsInUse();
        auto deriv = [&](long stage, const StateN& ys, StateN& dy) { f(static_cast<double>(stage), Switch, GM, ys, dy); };
        RungeMercurySteps(MercuryStore, n, RungeKuttaOrder, h, Y, Yout, deriv, [] { forms::DoEvents(); });
    } catch (const std::exception&) {
        UserWarning("RungeMercuryfail");
    }
}

void Runge(double h, double GM, const StateN& Y, double& Switch, StateN& Yout, MercuryDerivative f) {
    try {
        FirstUseBox(RungeBoxAnswer, "Runge");
        const long n = ComponentsInUse();
        RungeCallCount += 1;
        f(1, Switch, GM, Y, RungeK1);
        for (long j = 1; j <= n; ++j) RungeYt[j] = (h / 2) * RungeK1[j] + Y[j];
        f(2, Switch, GM, RungeYt, RungeK2);
        for (long j = 1; j <= n; ++j) RungeYt[j] = (h / 2) * RungeK2[j] + Y[j];
        f(3, Switch, GM, RungeYt, RungeK3);
        for (long j = 1; j <= n; ++j) RungeYt[j] = h * RungeK3[j] + Y[j];
        f(4, Switch, GM, RungeYt, RungeK4);
        if (static_cast<long long>(RungeCallCount) % 10 == 1) forms::DoEvents();
        for (long j = 1; j <= n; ++j)
            Yout[j] = h / 6 * (RungeK1[j] + 2 * RungeK2[j] + 2 * RungeK3[j] + RungeK4[j]) + Y[j];
    } catch (const std::exception&) {
        UserWarning("Rungefail");
    }
}

void ResetNbodySteps() {
    SystSolStore = RkStageStore{};
    MercuryStore = RkStageStore{};
    SystSolProposal = 0;
    RungeCallCount = 0;
    RungeK1 = RungeK2 = RungeK3 = RungeK4 = RungeYt = StateN{};
    SystSolBoxAnswer = 0;
    MercuryBoxAnswer = 0;
    RungeBoxAnswer = 0;
}
