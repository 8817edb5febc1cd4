// Steering of the out-of-plane thrust angle with the position relative to the ascending node, so
// that the thrust turns the inclination efficiently, and the watch on the node at low inclination.
#include <cmath>

#include "LumavOrbital/core/AlertRoutines.h"
#include "LumavOrbital/core/AngleContinu.h"
#include "LumavOrbital/database/ConfigRecord.h"
#include "LumavOrbital/database/OrbitRecord.h"
#include "LumavOrbital/dynamics/ThrustForce.h"
#include "LumavOrbital/runstate/RunState.h"
#include "LumavOrbital/runstate/ThrustState.h"
#include "shared/Angles.h"
#include "shared/NumberFormat.h"
#include "shared/TextRoutines.h"
#include "shared/VectorRoutines.h"

void NodeGeometry() {
    NodeInclination = Acos(VecDot(AxisZ, eh));
    Vec3 N;
    VecCross(AxisZ, eh, N);
    if (NormSeule(N) <= 1e-12) {
        // Equatorial orbit: the node is taken along the vernal axis. Every thrust step of such an
        // orbit comes here, so the log says it once per run.
        N[1] = 1;
        ReportThrustOnce(kReportNodeFixed,
                         NbspSpaces("_Inclination zero => Node not defined... Node fixed to \"oX\"  the vernal axe"));
        N[2] = 0;
    }
    eNode = N;
    Normalise(eNode);
    VecCrossUnit(eh, eNode, eNodeNormal);
    NodeRightAscension = Atn2(eNode[1], eNode[2]);
    NodeArgLatitude = Atn2(VecDot(er, eNode), VecDot(er, eNodeNormal));
    NodeLongitude = NodeRightAscension + NodeArgLatitude;
}

void LowInclinationExpertise(bool reinit) {
    const bool logged = DCO.AdvancedInclinationFlag == 1;
    if (reinit) NodeAtReinit = NodeRightAscension;
    if (std::fabs(NodeInclination) < DegToRad(5)) {
        if (LowInclinationSeen == 0) {
            NodeOffset = 0;
            LowInclinationSeen = 1;
            SavedNode = NodeAtReinit;
            if (logged) UserWarning(NbspSpaces("_Expertise: low inclination and save in memory"));
        }
        if (NodeReversed == 0 && std::fabs(AngleContinu(DegPos(NodeRightAscension - SavedNode), "")) > 90) {
            if (std::fabs(NodeInclination) < DegToRad(0.9)) {
                // The node turned over at very low inclination: steer about the opposite node.
                NodeOffset = Pi;
                if (logged)
                    UserWarning(NbspSpaces(
                        "_Expertise: Inclination very low and Thrust orientation reversed for the ascending node"));
                NodeReversed = 1;
            } else if (logged) {
                UserWarning(NbspSpaces("_Expertise: Strange behaviour : inclination is too high for the Node fast "
                                       "change ") +
                            FormatSignif(DegPos(NodeInclination), 2));
            }
        }
    }
    ReferenceNode = NodeRightAscension + NodeOffset;
}

void ExpertSequence(const State8& Y, Vec3& F, double& Thrust) {
    ComposeThrustStandard(F, Thrust);
    if (DCO.ThrustSpinFlag == 1) {
        if (DCO.CurrentFrame != ThrustFrame::Polar) {
            DCO.CurrentFrame = ThrustFrame::Polar;
            ReportThrustOnce(kReportPolarFrame, "Go to polar frame :   modif data next");
        }
        SpinOrientationLaw(Y, F, Thrust);
        return;
    }
    if (DCO.CurrentFrame == ThrustFrame::InertialFixed) InertialFixedAngleLaw(F, Thrust);
    CompositionNorm = std::sqrt(ThrustCoefER * ThrustCoefER + ThrustCoefET * ThrustCoefET +
                                ThrustCoefEH * ThrustCoefEH + ThrustCoefV1 * ThrustCoefV1 +
                                ThrustCoefV2 * ThrustCoefV2 + VecDot(ThrustInertial, ThrustInertial));
    const double betaDeg = DegPos(BetaRad);
    if (DCO.ShiftData + betaDeg < 0 || DCO.ShiftData + betaDeg > 180)
        ReportThrustOnce(kReportBeta, "beta_not correct");
    if (DCO.ConstanteInclinationWrtNodesFlag == 1) SignNodeLaw();
    else if (DCO.OptimiseInclinationWrtNodesFlag == 1) CosineNodeLaw();
    ComposeThrustExpert(F, Thrust);
}

namespace {
// The out-of-plane angle from the nodal factor: beta at the reference node, its mirror about the
// orbit plane half an orbit later.
void NodeLaw(double factor) {
    const double amplitude = 90 - DegPos(BetaRad) + DCO.ShiftData;
    const double b = factor * amplitude;
    BetaRad = Pi / 2 - DegToRad(b);
}
}  // namespace

void CosineNodeLaw() { NodeLaw(std::cos(NodeLongitude - ReferenceNode)); }
void SignNodeLaw() { NodeLaw(SgnNonZero(std::cos(NodeLongitude - ReferenceNode))); }

void ComposeThrustExpert(Vec3& F, double& Thrust) {
    double c1, c2, c3;
    ThrustComponentsOf(EffectiveThrust, BetaRad, AlphaRad, c1, c2, c3);
    ThrustComponents = Vec3{{c1, c2, c3}};
    double P1 = 0, P2 = 0, P3 = 0, V1 = 0, V2 = 0;
    const double code = DCO.CurrentFrame;
    if (code == ThrustFrame::InertialFixed) {
        // The inertial law's out-of-plane part turns with the sign of the nodal factor.
        const double s = SgnNonZero(std::cos(NodeLongitude - ReferenceNode));
        for (long k = 1; k <= 3; ++k)
            ThrustInertial[k] = s * InertialK1 * eh[k] + InertialK2 * InertialAxisB1[k] + InertialK3 * InertialAxisB2[k];
    } else if (code == ThrustFrame::Polar) {
        P1 = c1, P2 = c2, P3 = c3;
    } else if (code == ThrustFrame::Velocity) {
        V1 = c1, V2 = c2, P3 = c3;
    } else if (code == ThrustFrame::InertialStep) {
        ThrustInertial = Vec3{{c1, c2, c3}};
    }
    const double N = std::sqrt(P1 * P1 + P2 * P2 + P3 * P3 + V1 * V1 + V2 * V2 + VecDot(ThrustInertial, ThrustInertial));
    ThrustCoefficient = 1;
    if (CompositionNorm == 0 || DEL.PuissanceVariable == 6) UserWarning("_Force_thrust =0");
    else ThrustCoefficient = N / CompositionNorm;
    for (long k = 1; k <= 3; ++k)
        F[k] = P1 * er[k] + P2 * et[k] + P3 * eh[k] + V1 * ev[k] + V2 * en[k] + ThrustInertial[k];
    Thrust = ThrustNominal * ThrustCoefficient;
}
