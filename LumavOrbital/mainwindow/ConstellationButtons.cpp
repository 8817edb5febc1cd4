/*
 * Click handlers that toggle two button captions; a Pause click stays inside its own handler until
 * the caption changes.
 */
#include "LumavOrbital/mainwindow/ConstellationButtons.h"

#include "LumavOrbital/core/Waits.h"

void ConstellationPauseClick(forms::Control& button) {
    if (button.Caption() == "Continue") {
        button.SetCaption("Pause");
        return;
    }
    if (button.Caption() != "Pause") return;
    button.SetCaption("Continue");
    // Ends once another click, entering the first branch, restores "Pause".
    while (button.Caption() == "Continue") {
        float seconds = 1, sleepMs = 100;
        WaitSeconds(seconds, sleepMs);
    }
}

void ConstellationSlowClick(forms::Control& button) {
    button.SetCaption(button.Caption() == "Slow run" ? "Slow" : "Slow run");
}
