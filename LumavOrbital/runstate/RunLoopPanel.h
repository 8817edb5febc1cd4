#pragma once
// What the run loop asks and shows while it runs: the end-criterion dialog, the live drawing of a
// phase, the Moon approach monitor and the spiral run.
#include <string>

class RunLoopPanel {
public:
    virtual ~RunLoopPanel() = default;

    // ---- the end-criterion dialog of an interactive run ----
    // Shows the message with the pause and continue captions and waits for the answer: 0 finalise
    // (also when the dialog is closed, or when nothing can answer it), 1 pause, 2 continue.
    virtual int AskEndCriterion(const std::string& message, const std::string& pauseCaption,
                                const std::string& continueCaption) = 0;
    // The Pause button reads "CONTINUE": its next click ends the pause the run waits in.
    virtual void ShowPauseWaiting() = 0;
    // The Pause button back to "Pause Runge": no pause is asked and none waits.
    virtual void ShowPauseReady() = 0;

    // ---- the live drawing of a phase (control panel boxes) ----
    // "in-Orbital plane only ": the points are drawn in the orbital plane of the run's first point.
    virtual bool InOrbitalPlaneOnly() = 0;
    // Ticks "in-Orbital plane only " of the run control panel (J2 switched on).
    virtual void TickInOrbitalPlaneOnly() = 0;
    // "Héliocentric": the heliocentric marker after each step.
    virtual bool HeliocentricMarker() = 0;
    // "Thrust component": 0 no arrow, 1 the total resultant, 2 its part in the orbital plane, 3 its
    // part out of the orbital plane.
    virtual int ThrustArrowComponent() = 0;
    // "BigSize": the main view is set up larger.
    virtual bool BigSizeView() = 0;
    // "every day": a result row every day of trajectory time.
    virtual bool EveryDayResults() = 0;
    // ---- the run loop and the Moon approach monitor ----
    // "NoAxe" of the control panel.
    virtual bool NoAxes() = 0;
    // Shows the step status line (runs about the Earth).
    virtual void ShowStepStatusLine() = 0;
    // Text colour (&HBBGGRR&) of the band status line and the text of the altitude line.
    virtual void SetBandStatusColour(long colour) = 0;
    virtual void ShowBandAltitude(const std::string& text) = 0;
    // "SPP" of the thrust-arc form: the arcs go on past the arc total.
    virtual bool SppSelected() = 0;
    // "Orbit axes": focus to perigee and the angular momentum.
    virtual bool OrbitAxes() = 0;
    // The constellation drawing: the main window narrowed to its left column beside the drawing
    // window, with its Pause and Slow buttons shown.
    virtual void ArrangeForConstellation() = 0;
    // The main window's Slow button reads "Slow run": each drawn point waits a little.
    virtual bool ConstellationSlowRun() = 0;
    // An automatic run from the command line keeps the main window minimised.
    virtual void MinimiseMainWindow() = 0;
    // ---- the spiral run ----
    // The closest distance to the perturbing body, as an altitude with its time.
    virtual void ShowMoonClosestApproach(const std::string& text) = 0;
    // The summary results box made visible and brought to the front.
    virtual void RaiseResultSummary() = 0;
    // The thrust-arc and orbit forms, when open, are minimised out of the drawing's way.
    virtual void MinimiseDataForms() = 0;
};
