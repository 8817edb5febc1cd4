#pragma once
// A watch on the event loop for tests: the observer is called at every pass of the loop (each
// DoEvents, each wait of a modal form or of the program's loop), before the pass runs anything, so
// that a test can count the passes and bound a loop that never ends. ResetForms removes it.
#include <functional>

namespace forms {

// nullptr removes it.
void SetEventLoopObserver(std::function<void()> observer);

}  // namespace forms
