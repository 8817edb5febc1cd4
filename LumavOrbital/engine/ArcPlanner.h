#pragma once
// Where the next thrust arc lies: the centre (cumulative angle around the focus, degrees) and the
// half-arc (degrees of true anomaly), planned before every coast of the run loop. In manual mode the
// manual manoeuvre form decides; otherwise the centre advances by one arc spacing, following the
// drift of the line of apsides when asked, and half-arcs given in minutes of time or in eccentric
// anomaly are turned into true anomaly.
#include "shared/Vectors.h"

// ---- module data of the planner (reset by ResetArcPlanner and at each run start) ----
extern double PlannerReady;            // 1.0 once the first centre of the run was computed
extern double ApseTrackingFlag;        // 1: the centres follow the drift of the line of apsides
extern double CentringCode;            // 0 periapsis, 1 apoapsis, else 180 x code degrees past the periapsis
extern double AngleMidThrustArc;       // degrees in [0, 360): the apse the arcs are centred on
extern double EcartApsideSideralDeg;   // drift of that apse since the previous arc, degrees in [-90, 90]
extern State8 SavedPolar;              // the state before the manual form was shown
extern double LastCentreAtPerigee;     // eccentric-anomaly arcs: 1.0 when the last arc was on the periapsis side
extern double PreviousPerigeeHalfArc;  // degrees
extern double PreviousApogeeHalfArc;   // degrees
extern double LastHalfArc;             // degrees
extern double MinutesLoopPasses;       // passes the last minutes-of-time conversion took

// The manual manoeuvre form as the planner drives it: shown modeless, waited on while visible
// (its handlers may change the state, the configuration, the arc and the end-of-arcs flag), then
// unloaded. Until a form is installed the planner makes no manual change.
class ManualManoeuvreForm {
public:
    virtual ~ManualManoeuvreForm() = default;
    virtual void ShowModeless() = 0;
    virtual bool Visible() = 0;
    virtual void Unload() = 0;
};
void InstallManualManoeuvreForm(ManualManoeuvreForm* form);

// Centre and HalfArc are the caller's DPU.ArcCentreAngle and DPU.HalfArc. InitialiseOnly not 0:
// compute the first centre and return. Otherwise thrust is off on return and EndOfArcsFlag is 1
// when no arc remains. Arithmetic faults reach the caller.
void PlanNextThrustArc(double& Centre, double& HalfArc, double InitialiseOnly);

// The true-anomaly half-arc (degrees) swept in t0 seconds on either side of the anomaly c (rad) of
// an orbit of period T and eccentricity e, the seed being v0 (rad); passes receives the passes made.
double HalfArcOfMinutes(double c, double seedRad, double t0, double T, double e, double& passes, double& lastTime);

// A run starts with a planner that has planned nothing.
void StartArcPlannerRun();
void ResetArcPlanner();
