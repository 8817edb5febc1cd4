// The three step routines over the derivative routines of the N-body runs.
#include <exception>

#include "LumavOrbital/database/ConfigRecord.h"
#include "LumavOrbital/dynamics/NbodySteps.h"
#include "LumavOrbital/runstate/RunState.h"
#include "platform/dialogs/Dialogs.h"
#include "platform/forms/Form.h"

namespace {

long ComponentsInUse() {
    const long n = static_cast<long>(StateSize);
    if (n < 1 || n > StateN::Upper) rt::RaiseSubscript(n, StateN::Lower, StateN::Upper);
    return n;
}

// The box of a routine believed unused, shown until it is answered OK.
void FirstUseBox(double& answer, const char* routine) {
    if (answer == vbOK) return;
    answer = MsgBox(std::string("sub ") + routine + "   seems not active, anyway if reached this point it is active",
                    vbOKOnly, "Supposed not active");
}

}  // namespace

void RungeOrderSystSol(double order, double& h, const StateN& Y, StateN& Yout, double BoxSwitch) {
    try {
        if (BoxSwitch == 0) FirstUseBox(SystSolBoxAnswer, "RungeOrderSystSol");
        const long n = ComponentsInUse();
        auto deriv = [](long, const StateN& ys, StateN& dy) { fRungeSystSol(ys, dy); };
        if (!RungeOrderSystSolSteps(SystSolStore, n, order, h, Y, Yout, DCO.EpsilonRadius, deriv, [] { forms::DoEvents(); }))
            UserWarning("RungeOrderfail");
    } catch (const std::exception&) {
        UserWarning("RungeOrderfail");
    }
}

void RungeMercury(double h, double GM, const StateN& Y, double& Switch, StateN& Yout) {
    try {
        FirstUseBox(MercuryBoxAnswer, "RungeMercury");
        const long n = ComponentsInUse();
        auto deriv = [&](long stage, const StateN& ys, StateN& dy) {
            fRungeMercury(static_cast<double>(stage), Switch, GM, ys, dy);
        };
        RungeMercurySteps(MercuryStore, n, RungeKuttaOrder, h, Y, Yout, deriv, [] { forms::DoEvents(); });
    } catch (const std::exception&) {
        UserWarning("RungeMercuryfail");
    }
}

void Runge(double h, double GM, const StateN& Y, double& Switch, StateN& Yout) {
    try {
        FirstUseBox(RungeBoxAnswer, "Runge");
        const long n = ComponentsInUse();
        RungeCallCount += 1;
        fRungeMercury(1, Switch, GM, Y, RungeK1);
        for (long j = 1; j <= n; ++j) RungeYt[j] = (h / 2) * RungeK1[j] + Y[j];
        fRungeMercury(2, Switch, GM, RungeYt, RungeK2);
        for (long j = 1; j <= n; ++j) RungeYt[j] = (h / 2) * RungeK2[j] + Y[j];
        fRungeMercury(3, Switch, GM, RungeYt, RungeK3);
        for (long j = 1; j <= n; ++j) RungeYt[j] = h * RungeK3[j] + Y[j];
        fRungeMercury(4, Switch, GM, RungeYt, RungeK4);
        if (static_cast<long long>(RungeCallCount) % 10 == 1) forms::DoEvents();
        for (long j = 1; j <= n; ++j)
            Yout[j] = h / 6 * (RungeK1[j] + 2 * RungeK2[j] + 2 * RungeK3[j] + RungeK4[j]) + Y[j];
    } catch (const std::exception&) {
        UserWarning("Rungefail");
    }
}
