#pragma once
// Start-of-program state for the fly-by, Lagrange and drawing tests: an Earth-focused case, the body
// slots filled, a recording drawing library, and every alert collected (dialogs answered Ignore).
#include "LumavOrbital/mainwindow/ProgramStart.h"
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>

#include "LumavOrbital/runstate/AdvancedData.h"
#include "LumavOrbital/core/DrawWrappers.h"
#include "LumavOrbital/dynamics/Lagrange.h"
#include "LumavOrbital/runstate/OptionFlags.h"
#include "LumavOrbital/runstate/ProgramGlobals.h"
#include "LumavOrbital/database/CaseRecords.h"
#include "LumavOrbital/database/ConfigRecord.h"
#include "LumavOrbital/database/ManoeuvreRecord.h"
#include "LumavOrbital/database/OrbitRecord.h"
#include "LumavOrbital/dynamics/BodyDrawing.h"
#include "LumavOrbital/dynamics/ClosestApproach.h"
#include "LumavOrbital/dynamics/EquationsOfMotion.h"
#include "LumavOrbital/core/OrbitElements.h"
#include "LumavOrbital/core/PolarStates.h"
#include "LumavOrbital/dynamics/SelectedBodies.h"
#include "LumavOrbital/dynamics/ThirdBody.h"
#include "LumavOrbital/runstate/RunDrawing.h"
#include "LumavOrbital/runstate/RunState.h"
#include "LumavOrbital/runstate/VehicleState.h"
#include "LumavOrbital/runstate/DrawingModes.h"
#include "LumavOrbital/output/PointRecords.h"
#include "LumavOrbital/output/ResultRows.h"
#include "platform/forms/Form.h"
#include "shared/BodyStates.h"
#include "shared/BodyTable.h"
#include "shared/PlanetTheory.h"
#include "shared/Rotations.h"
#include "tests/shared/AlertLog.h"
#include "tests/support/RecordingDraw.h"

class FlybyFixture : public ::testing::Test {
protected:
    void SetUp() override {
        ResetAll();
        alerts = std::make_unique<AlertLog>();
        DrawingEngine = recorder;
    }
    void TearDown() override {
        alerts.reset();
        ResetAll();
    }

    static void ResetAll() {
        ResetProgram();
        DEL = OrbitRecord{};
        DPU = ManoeuvreRecord{};
        DCO = ConfigRecord{};
        DDA = DatabaseRecord{};
        DOP = FocusRecord{};
        DEL.Planetefoyer = "EARTH";
        DEL.FocusMu = 3.986005e14;
        DEL.FocusRadius = 6378137;
        StateSize = 8;
        double gm = 0, radius = 0, period = 0, num = 0;
        std::string parent;
        TypeSelectionPlanete("Terre", gm, radius, parent, period, num);
    }

    static Vec3 V(double x, double y, double z) {
        Vec3 v;
        v[1] = x, v[2] = y, v[3] = z;
        return v;
    }
    static double Norm(const Vec3& v) { return std::sqrt(v[1] * v[1] + v[2] * v[2] + v[3] * v[3]); }

    std::shared_ptr<RecordingDraw> recorder = std::make_shared<RecordingDraw>();
    std::unique_ptr<AlertLog> alerts;
};
