// The variable-thrust laws against hand evaluations of the same formulas.
#include <gtest/gtest.h>

#include <cmath>

#include "LumavOrbital/core/VariableThrust.h"
#include "LumavOrbital/mainwindow/ProgramStart.h"
#include "platform/locale/Locale.h"
#include "platform/runtime/RuntimeError.h"
#include "tests/shared/AlertLog.h"

namespace {

class VariableThrustTest : public ::testing::Test {
protected:
    void SetUp() override {
        SetLocaleOverride({".", ",", DateOrder::MonthDayYear});
        ResetProgram();
    }
    void TearDown() override {
        ResetProgram();
        ClearLocaleOverride();
    }
    // The power law written out with the design coefficients.
    static double DesignPower(double t) {
        const double d = (4010759.4 + t) / 86400;
        return 1340 + 0.42 * d - 91.8 * std::pow(d, 0.3446);
    }
};

TEST_F(VariableThrustTest, DesignCoefficientsAtTimeZero) {
    VariableThrustLaw law;
    ASSERT_TRUE(EvaluateVariableThrust(1, 0, DesignVariableThrustBoxes(), law));
    EXPECT_NEAR(law.Power, 1014.99, 0.01);  // above Pmini 997: not clamped
    EXPECT_NEAR(law.Coefficient, 1.0207, 5e-4);
    EXPECT_NEAR(law.Coefficient, (-0.1599 - 0.00008819 * law.Power + 0.00959 * std::sqrt(law.Power)) / 0.05498, 1e-12);
    EXPECT_TRUE(law.IspApplies);
    EXPECT_NEAR(law.Isp, -1221.7 - 1.6795 * law.Power + 136.378 * std::sqrt(law.Power), 1e-9);
}

TEST_F(VariableThrustTest, PowerBelowPminiIsClampedBeforeThrustAndIsp) {
    const double t = 1e8;  // about 1157 days: the law falls below 997
    ASSERT_LT(DesignPower(t), 997);
    VariableThrustLaw law;
    ASSERT_TRUE(EvaluateVariableThrust(1, t, DesignVariableThrustBoxes(), law));
    EXPECT_EQ(law.Power, 997);
    EXPECT_NEAR(law.Coefficient, (-0.1599 - 0.00008819 * 997 + 0.00959 * std::sqrt(997.0)) / 0.05498, 1e-12);
    EXPECT_NEAR(law.Isp, -1221.7 - 1.6795 * 997 + 136.378 * std::sqrt(997.0), 1e-9);
}

TEST_F(VariableThrustTest, OnlyCodesOneAndTwoUseThePanelAndOnlyOneItsIsp) {
    VariableThrustLaw law;
    law.Coefficient = 7;
    for (double code : {0.0, 3.0, 5.0, 6.0, 4010759.4}) EXPECT_FALSE(EvaluateVariableThrust(code, 0, DesignVariableThrustBoxes(), law));
    EXPECT_EQ(law.Coefficient, 7);
    ASSERT_TRUE(EvaluateVariableThrust(2, 0, DesignVariableThrustBoxes(), law));
    EXPECT_FALSE(law.IspApplies);
    EXPECT_NEAR(law.Coefficient, 1.0207, 5e-4);
}

TEST_F(VariableThrustTest, AZeroThrustBoxLeavesTheThrustUnscaledAndIsLoggedOnce) {
    AlertLog alerts;
    VariableThrustBoxes boxes = DesignVariableThrustBoxes();
    boxes.Thrust = "0";
    VariableThrustLaw law;
    for (int step = 0; step < 3; ++step) {
        ASSERT_TRUE(EvaluateVariableThrust(1, step * 60.0, boxes, law));
        EXPECT_EQ(law.Coefficient, 1);
        EXPECT_TRUE(std::isfinite(law.Isp));
    }
    EXPECT_EQ(alerts.Count("_Variable thrust: the Thrust box is 0"), 1);
    // A number again, then 0 again: reported again.
    boxes.Thrust = "0.05498";
    EvaluateVariableThrust(1, 0, boxes, law);
    boxes.Thrust = "";
    EvaluateVariableThrust(1, 0, boxes, law);
    EXPECT_EQ(alerts.Count("_Variable thrust: the Thrust box is 0"), 2);
}

TEST_F(VariableThrustTest, APowerLawWithoutAValueRaisesInsteadOfGivingNaN) {
    VariableThrustBoxes boxes = DesignVariableThrustBoxes();
    boxes.Pmini = "-5000";
    boxes.P0 = "-3000";  // negative power raised to 0.5
    VariableThrustLaw law;
    EXPECT_THROW(EvaluateVariableThrust(1, 0, boxes, law), rt::RuntimeError);
}

}  // namespace
