#pragma once
// The main window's Pause and Slow buttons of the constellation drawing (shown by the drawing).
// The drawing lets pending events run after every satellite, so a Pause holds it inside the
// button's own click until the button is pressed again.
#include "platform/forms/Controls.h"

// "Pause" becomes "Continue" and waits, a second apart, until the button is pressed again, which
// puts "Pause" back.
void ConstellationPauseClick(forms::Control& button);
// Toggles "Slow" and "Slow run"; the drawing slows down while it reads "Slow run".
void ConstellationSlowClick(forms::Control& button);
