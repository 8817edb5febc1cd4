#pragma once
// Start-of-program state for the force-model tests: every module the equations of motion read,
// with an Earth-focused case and no perturbation.
#include "LumavOrbital/mainwindow/ProgramStart.h"
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "LumavOrbital/core/EquatorialBodyStates.h"
#include "LumavOrbital/runstate/ProgramGlobals.h"
#include "LumavOrbital/database/ConfigRecord.h"
#include "LumavOrbital/database/ManoeuvreRecord.h"
#include "LumavOrbital/database/OrbitRecord.h"
#include "LumavOrbital/dynamics/Atmosphere.h"
#include "LumavOrbital/dynamics/EquationsOfMotion.h"
#include "LumavOrbital/core/PolarStates.h"
#include "LumavOrbital/dynamics/RungeOrder.h"
#include "LumavOrbital/dynamics/SelectedBodies.h"
#include "LumavOrbital/dynamics/ThirdBody.h"
#include "LumavOrbital/runstate/RunState.h"
#include "shared/BodyStates.h"
#include "shared/BodyTable.h"
#include "shared/PlanetTheory.h"
#include "shared/Rotations.h"

inline constexpr double MuEarth = 3.986005e14;

class ForceModel : public ::testing::Test {
protected:
    void SetUp() override { ResetAll(); }
    void TearDown() override { ResetAll(); }

    static void ResetAll() {
        ResetProgram();
        DEL = OrbitRecord{};
        DPU = ManoeuvreRecord{};
        DCO = ConfigRecord{};
        DEL.Planetefoyer = "EARTH";
        DEL.FocusMu = MuEarth;
        DEL.FocusRadius = 6378137;
        StateSize = 8;
        // The periods the perturbation settings give the two user-defined bodies by default.
        PerturbBodySlot1.PeriodDay = 28;
        PerturbBodySlot2.PeriodDay = 365;
        // The program's start fills the body slots with the Earth's constants.
        double gm = 0, radius = 0, period = 0, num = 0;
        std::string parent;
        TypeSelectionPlanete("Terre", gm, radius, parent, period, num);
    }

    // State (Rx, Vx, Ry, Vy, Rz, Vz, mass, time) from position and velocity.
    static State8 Cartesian(double x, double y, double z, double vx, double vy, double vz, double m = 1000,
                            double t = 0) {
        State8 s;
        s[1] = x, s[2] = vx, s[3] = y, s[4] = vy, s[5] = z, s[6] = vz, s[7] = m, s[8] = t;
        return s;
    }

    static State8 Derivative(const State8& y, const Vec3& thrust = Vec3{}, double thrustNow = 0, double isp = 3000) {
        State8 dy;
        fRunge(y, thrust, thrustNow, isp, dy, 1.0);
        return dy;
    }

    // Acceleration of dY minus the central attraction.
    static Vec3 Perturbation(const State8& y, const State8& dy) {
        const double r = std::sqrt(y[1] * y[1] + y[3] * y[3] + y[5] * y[5]);
        const double k = -DEL.FocusMu / (r * r * r);
        return Vec3{{dy[2] - k * y[1], dy[4] - k * y[3], dy[6] - k * y[5]}};
    }

    static double Norm(const Vec3& v) { return std::sqrt(v[1] * v[1] + v[2] * v[2] + v[3] * v[3]); }
};
