#pragma once
// A transfer picked on a porkchop map: its velocity changes, asymptote declinations and texts, the
// result lines of a chosen point, the case's new start (date of time 0, view radii) and a propagated
// preview of the transfer with its report of the state a few days after departure; and the
// rendez-vous-in-opposition option of the go-and-return planner. The orbit form's handlers call
// these; everything they read or show of the form goes through the run panel.
#include <string>

#include "shared/Vectors.h"

// The picked point, date serials (day 0 = 30 December 1899); on a go-and-return map the arrival is
// the date at which the whole trip ends. An evaluation leaves both as picked.
extern double PickDepartureDate;
extern double PickArrivalDate;
// The bodies of the last evaluation, after the exchange of a return map.
extern std::string DepartureBodyName;
extern std::string ArrivalBodyName;
// The last result line written to the result table.
extern std::string LastResultText;
// 1 when the planner's preview button reads "NoPlot".
extern double NoPreviewPlot;
// The summary of the last evaluated transfer; the run engine shows it as its window's message.
extern std::string TransferSummary;
// 1 while the preview propagates: a point hovered or picked meanwhile is not evaluated, so the
// epoch and texts of the running preview stay its own.
extern double TransferPreviewBusy;

// The go-and-return captions, hints and stay that ticking "Rdv + DV" replaced, kept for the untick.
struct RendezvousSavedTexts {
    std::string label0Caption, text14Hint, label1Caption, text15Hint;
    double text15 = 0;
};
extern RendezvousSavedTexts RdvSavedTexts;

// One propagation phase of the run engine, drawn live: mode "temps" (duration in s, negative runs
// backwards; maxTimeStep the output interval) or "angle" (until the run's stop rules end it).
using PropagationPhase = void (*)(const std::string& mode, State8& P, double& time, double& duration,
                                  double& arcAngle, double& maxTimeStep, double& stepAngle, double& accuracy,
                                  double& allStepsFlag);
// The run engine installs its phase at start; without one the preview draws nothing.
void InstallPropagationPhase(PropagationPhase phase);
extern PropagationPhase InstalledPropagationPhase;

// Start-of-program values (the installed phase is kept).
void ResetPickedTransfer();

// The click of "Update initial Orbit": evaluates the picked point (grayed: show it; ticked: also
// write its result lines, apply it as the case's new start and, for a go map, preview it).
void EvaluatePickedTransfer();

// The click of "Rdv + DV": switches the go-and-return options between the normal and the
// rendez-vous-in-opposition captions.
void SwitchRendezvousOption();
