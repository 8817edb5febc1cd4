// The step routines over the second run's derivatives (RungeOrderSystSol, over the Sun System
// run's, has a file of its own so that a program links without the second run).
#include <exception>

#include "LumavOrbital/database/ConfigRecord.h"
#include "LumavOrbital/dynamics/NbodySteps.h"
#include "LumavOrbital/dynamics/NbodyStepDetail.h"
#include "LumavOrbital/runstate/RunState.h"
#include "platform/dialogs/Dialogs.h"
#include "platform/forms/Form.h"

void RungeMercury(double h, double GM, const StateN& Y, double& Switch, StateN& Yout) {
    try {
        nbodydetail::FirstUseBox(MercuryBoxAnswer, "RungeMercury");
        const long n = nbodydetail::ComponentsInUse();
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
        nbodydetail::FirstUseBox(RungeBoxAnswer, "Runge");
        const long n = nbodydetail::ComponentsInUse();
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
