#pragma once
// The thrust force of each integration step: whether thrust acts (thrust arc, the user's cut,
// eclipse), how large it is (thrusters, efficiency, the reduced-thrust case, the laws in Sun
// distance or in elapsed time), where it points (the frame of the set, the inertial and spin laws,
// the steering about the nodes), and its nine direction angles. Called before every step: it
// allocates nothing on its way, and each of its alerts is raised at most once per run.
#include <string>
#include <string_view>

#include "LumavOrbital/core/VariableThrust.h"
#include "LumavOrbital/dynamics/StepCaches.h"
#include "LumavOrbital/output/PointRecords.h"
#include "platform/runtime/FixedArray.h"
#include "shared/Vectors.h"

// ThrustAngles: the angle array of the point records (output/PointRecords.h).
// Y: the cartesian state (callers pass Ycart); F: the force (callers pass ThrustForce), kept when the
// routine returns before composing it; Angles: ThrustArray; Thrust: the thrust that sets the
// propellant flow (callers pass ThrustNow); Isp: the specific impulse of the step, DCO.Isp or the
// variable-power law's (callers pass StepIsp, never DCO.Isp); Mode: "reinit" at a phase start, any
// other text for the steps; EclipseTime: seconds spent in the current eclipse.
void CommutationsCalculForcePoussee(const State8& Y, Vec3& F, ThrustAngles& Angles, double& Thrust, double& Isp,
                                    std::string_view Mode, double& EclipseTime);

// The nine direction angles of a call are made when they are read, not by the call: a reader of
// the Angles array settles them first. The alerts they can raise are raised by the call itself
// (a call whose angles could raise one makes them at once): DeferredThrustAngles, StepCaches.h.
void SettleThrustAngles();
// The same, only when PointEnreg called now reads the angles: call it just before PointEnreg.
void SettleThrustAnglesForPoint();
// False: every call makes its angles at once (for comparing both ways).
extern bool ThrustAnglesOnDemand;

// ---- state of the routine, kept between calls ----
extern double ThrustCoefficient;   // force of the call over its nominal force
extern double EffectiveThrust;     // N, magnitude given to the composed force
extern double AlphaRad, BetaRad;   // orientation of the thrust in the frame of the set
extern double ReducedThrustLatch;  // 1.0 once the reduced-thrust case was met in the run
// Local unit vectors of the state, and the node and its normal in the orbit plane. The node, its
// normal and the node values below are those of the last call that needed them: a step that
// neither steers about the nodes nor starts a phase nor flies within 8 degrees of the equator
// skips NodeGeometry, whose values nothing else reads.
extern Vec3 er, et, eh, ev, en, eNode, eNodeNormal;

// The inertial law of frame code 1: the vector captured at the first call of a run, the axes about
// the orbit normal and its components on them.
extern double InertialLawStarted;
extern double InertialCaptureNorm;
extern Vec3 InertialVectorW, InertialAxisB1, InertialAxisB2;
extern double InertialK1, InertialK2, InertialK3;

// Eclipses: the sunlight of the call, the current eclipse, and the constants of the focus body and
// of the body that lights it, fetched at the first test of a run.
extern double InSunlight;
extern double EclipseStart;
extern double EclipseEntered;
extern double SunlitNoted;
extern double EclipseSetupDone;
extern std::string LightSourceName;
extern double FocusRadiusForShadow;
extern double LightSourceRadius;

// Steering about the nodes. Run values: cleared at every run start.
extern double LowInclinationSeen;
extern double SavedNode;           // rad
extern double NodeOffset;          // 0 or pi
extern double NodeReversed;
// Values of the call (rad): inclination, right ascension of the node, argument of latitude, and
// their sum, with the node of the last "reinit", the reference node and the standard composition's
// length.
extern double NodeInclination, NodeRightAscension, NodeArgLatitude, NodeLongitude;
extern double NodeAtReinit, ReferenceNode, CompositionNorm;

// The variable-power law of the last call that applied it.
extern VariableThrustLaw VariableLaw;

// The alerts of the routine already raised in this run (one bit per alert).
extern unsigned ThrustReportsMade;

// A new run: the reduced-thrust latch, the inertial capture, the node steering, the eclipse
// bookkeeping and constants and the alerts made start again.
void StartThrustRun();
// Start-of-program values.
void ResetThrustForce();

// ---- steps of CommutationsCalculForcePoussee, called by it alone ----
enum ThrustReport : unsigned {
    kReportFail = 1u << 0,
    kReportCheck = 1u << 1,
    kReportBeta = 1u << 2,
    kReportFrameCode = 1u << 3,
    kReportModuleFgali = 1u << 4,
    kReportFplan1 = 1u << 5,
    kReportModuleForceCapture = 1u << 6,
    kReportModuleForce = 1u << 7,
    kReportAnoExc = 1u << 8,
    kReportPolarFrame = 1u << 9,
    kReportStrangeNode = 1u << 10,
    kReportNodeFixed = 1u << 11,
};
// Raises the alert unless this run already raised it.
void ReportThrustOnce(ThrustReport kind, const std::string& text);
// The "CommutationsCalculForcePoussee fail" of a statement that raised; the routine goes on.
inline void ReportThrustFail() { ReportThrustOnce(kReportFail, "CommutationsCalculForcePoussee fail"); }

// Window 0 becomes the current drawing window, with this pen.
void SetThrustPen(double red, double green, double blue);
// True when the vehicle is in the shadow; then F and Thrust are 0 and the routine ends.
bool EclipseTest(const State8& Y, Vec3& F, double& Thrust, double& EclipseTime);
void ComposeThrustStandard(Vec3& F, double& Thrust);
void InertialFixedAngleLaw(Vec3& F, double& Thrust);
void SpinOrientationLaw(const State8& Y, Vec3& F, double& Thrust);
void NodeGeometry();
void LowInclinationExpertise(bool reinit);
void ExpertSequence(const State8& Y, Vec3& F, double& Thrust);
void CosineNodeLaw();
void SignNodeLaw();
void ComposeThrustExpert(Vec3& F, double& Thrust);
void VariableThrustLaws(const State8& Y, Vec3& F, double& Thrust, double& Isp);
