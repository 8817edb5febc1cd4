#pragma once
// What the step routines of the N-body runs share: the components in use and the first-use box.
#include <string>

#include "LumavOrbital/runstate/RunState.h"
#include "platform/dialogs/Dialogs.h"
#include "shared/Vectors.h"

namespace nbodydetail {

inline long ComponentsInUse() {
    const long n = static_cast<long>(StateSize);
    if (n < 1 || n > StateN::Upper) rt::RaiseSubscript(n, StateN::Lower, StateN::Upper);
    return n;
}

// The box of a routine believed unused, shown until it is answered OK.
inline void FirstUseBox(double& answer, const char* routine) {
    if (answer == vbOK) return;
    answer = MsgBox(std::string("sub ") + routine + "   seems not active, anyway if reached this point it is active",
                    vbOKOnly, "Supposed not active");
}

}  // namespace nbodydetail
