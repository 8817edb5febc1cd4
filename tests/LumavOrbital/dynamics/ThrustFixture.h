#pragma once
// Start-of-program state for the thrust tests: one thruster of 1 N, a recording drawing class, the
// alerts collected and answered, and states on circular orbits built by hand.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "LumavOrbital/core/DrawWrappers.h"
#include "LumavOrbital/database/CaseRecords.h"
#include "LumavOrbital/database/ConfigRecord.h"
#include "LumavOrbital/database/ManoeuvreRecord.h"
#include "LumavOrbital/database/OrbitRecord.h"
#include "LumavOrbital/dynamics/ThrustArcs.h"
#include "LumavOrbital/dynamics/ThrustForce.h"
#include "LumavOrbital/mainwindow/ProgramStart.h"
#include "LumavOrbital/runstate/RunPanel.h"
#include "LumavOrbital/runstate/RunState.h"
#include "LumavOrbital/runstate/ThrustState.h"
#include "LumavOrbital/runstate/VehicleState.h"
#include "tests/shared/AlertLog.h"
#include "tests/support/RecordingDraw.h"

inline constexpr double kDeg = 3.14159265358979 / 180;

class Thrust : public ::testing::Test {
protected:
    void SetUp() override {
        ResetProgram();
        InstallRunPanel(&panel);
        draw = std::make_shared<RecordingDraw>();
        DrawingEngine = draw;
        DEL = OrbitRecord{};
        DPU = ManoeuvreRecord{};
        DCO = ConfigRecord{};
        DEL.Planetefoyer = "EARTH";
        DEL.FocusMu = 3.986005e14;
        DPU.PerturbSwitch = "avecperturb";
        DPU.ReduceThrust = 1;
        DCO.Pousseeunitaire = 1;
        DCO.ThrustersPerSet = 1;
        DCO.ThrustEfficiency = 1;
        DCO.Isp = 1600;
        DCO.InitialMass = 1000;
        DCO.OutOfPlaneInertialText = "0";
        DCO.ThrusterFrames[1] = 2;
        DCO.ThrusterFrames[2] = 3;
        ThrustArcOn = 1;
        ThrustOnFactor = 1;
    }
    void TearDown() override {
        InstallRunPanel(nullptr);
        ResetProgram();
    }

public:
    // Circular orbit of radius r and speed v, inclination i and node at 0, at argument of latitude u
    // (degrees), trajectory time t.
    static State8 OnOrbit(double u, double i = 28, double t = 100, double r = 7e6, double v = 7546, double node = 0) {
        const double cu = std::cos(u * kDeg), su = std::sin(u * kDeg);
        const double ci = std::cos(i * kDeg), si = std::sin(i * kDeg);
        const double cn = std::cos(node * kDeg), sn = std::sin(node * kDeg);
        // In the orbit plane: position along (cu, su), velocity along (-su, cu); then the tilt, then the node.
        const double px = cu, py = su * ci, pz = su * si;
        const double vx = -su, vy = cu * ci, vz = cu * si;
        State8 s;
        s[1] = r * (cn * px - sn * py), s[3] = r * (sn * px + cn * py), s[5] = r * pz;
        s[2] = v * (cn * vx - sn * vy), s[4] = v * (sn * vx + cn * vy), s[6] = v * vz;
        s[7] = 1000, s[8] = t;
        return s;
    }

protected:
    // A run starts and its thrust is switched on.
    static void StartRun() {
        InitThrustVector("init");
        ThrustArcOn = 1;
        ThrustOnFactor = 1;
        ThrustNow = 1;
    }
    // One thrust evaluation on Y, as the propagation phase makes it.
    void Evaluate(const State8& Y, const char* mode = "no reinit") {
        SetHead8(Ycart, Y);
        CommutationsCalculForcePoussee(Y, ThrustForce, ThrustArray, ThrustNow, StepIsp, mode, eclipseTime);
        SettleThrustAngles();
    }

    static double Norm(const Vec3& v) { return std::sqrt(v[1] * v[1] + v[2] * v[2] + v[3] * v[3]); }

    RecordingPanel panel;
    std::shared_ptr<RecordingDraw> draw;
    AlertLog alerts;
    double eclipseTime = 0;
};
