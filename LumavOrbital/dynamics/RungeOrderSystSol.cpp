// The adaptive step of the Sun System run over its N-body derivatives.
#include <exception>

#include "LumavOrbital/database/ConfigRecord.h"
#include "LumavOrbital/dynamics/NbodyStepDetail.h"
#include "LumavOrbital/dynamics/NbodySteps.h"
#include "platform/forms/Form.h"

// With BoxSwitch 0 the first-use box of this routine is shown before stepping, and the component
// count comes from the bodies in use rather than from StateSize.
void RungeOrderSystSol(double order, double& h, const StateN& Y, StateN& Yout, double BoxSwitch) {
    try {
        if (BoxSwitch == 0) nbodydetail::FirstUseBox(SystSolBoxAnswer, "RungeOrderSystSol");
        const long n = nbodydetail::ComponentsInUse();
        auto deriv = [](long, const StateN& ys, StateN& dy) { fRungeSystSol(ys, dy); };
        // The tolerance is DCO.EpsilonRadius and the last callable runs forms::DoEvents; an
        // undecided step (false) warns exactly as a thrown exception does.
        if (!RungeOrderSystSolSteps(SystSolStore, n, order, h, Y, Yout, DCO.EpsilonRadius, deriv, [] { forms::DoEvents(); }))
            UserWarning("RungeOrderfail");
    } catch (const std::exception&) {
        UserWarning("RungeOrderfail");
    }
}
