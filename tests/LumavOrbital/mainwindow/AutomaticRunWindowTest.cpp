// The main window during an automatic run from the command line: the arc planner keeps it minimised.
#include <gtest/gtest.h>

#include <memory>

#include "LumavOrbital/core/DrawWrappers.h"
#include "LumavOrbital/core/OrbitElements.h"
#include "LumavOrbital/database/ConfigRecord.h"
#include "LumavOrbital/database/ManoeuvreRecord.h"
#include "LumavOrbital/database/OrbitRecord.h"
#include "LumavOrbital/engine/ArcPlanner.h"
#include "LumavOrbital/mainwindow/FrmDessin.h"
#include "LumavOrbital/mainwindow/ProgramStart.h"
#include "LumavOrbital/runstate/RunState.h"
#include "LumavOrbital/runstate/ThrustState.h"
#include "platform/forms/Form.h"
#include "shared/Angles.h"
#include "tests/support/RecordingDraw.h"

namespace {

// PlanNextThrustArc minimises the main window only when RunMode is exactly 1 and the call is not
// initialise-only; the 0.5 case shows a fractional mode is not treated as automatic.
TEST(AutomaticRunWindow, PlannerMinimisesTheMainWindowOnlyInAnAutomaticRun) {
    struct Case {
        double runMode, initialiseOnly;
        int state;
    };
    const Case cases[] = {
        {1, 0, forms::vbMinimized},
        {1, 1, forms::vbNormal},  // only placing the first centre leaves the window alone
        {0, 0, forms::vbNormal},
        {0.5, 0, forms::vbNormal},
    };
    for (const Case& c : cases) {
        // A reset and fresh records for each case, so one case's window state cannot carry into
        // the next; the ASSERT below checks this.
        ResetProgram();
        DrawingEngine = std::make_shared<RecordingDraw>();
        DEL = OrbitRecord{};
        DPU = ManoeuvreRecord{};
        DCO = ConfigRecord{};
        DCO.IntegrationRungeKuttaStep = 1;
        DPU.NbArcsTotal = 10;
        ArcsPerOrbit = 1;
        // The angles are given in degrees and stored in radians.
        OrbitElements.Omega = 300 * Pi / 180;
        OrbitElements.W = 50 * Pi / 180;
        RunMode = c.runMode;
        ASSERT_EQ(FrmDessin().WindowState(), forms::vbNormal);
        double centre = 0, half = 20;
        PlanNextThrustArc(centre, half, c.initialiseOnly);
        EXPECT_EQ(FrmDessin().WindowState(), c.state) << c.runMode << " " << c.initialiseOnly;
    }
    ResetProgram();
}

}  // namespace
