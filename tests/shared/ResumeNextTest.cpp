#include "shared/ResumeNext.h"

#include <stdexcept>
#include <string>

#include <gtest/gtest.h>

#include "LumavOrbital/mainwindow/ProgramStart.h"
#include "platform/runtime/RuntimeError.h"
#include "tests/shared/AlertLog.h"

namespace {

class ResumeNextTest : public ::testing::Test {
protected:
    void SetUp() override { ResetProgram(); }
    AlertLog alerts;
};

// A failed statement ends only itself: what it did before raising stays done, the caller goes on,
// and the guard says whether the statement ran through.
TEST_F(ResumeNextTest, QuietStepPassesAFailureOverInSilence) {
    int done = 0;
    EXPECT_TRUE(QuietStep([&] { ++done; }));
    EXPECT_FALSE(QuietStep([&] {
        ++done;
        rt::Raise(rt::ErrOverflow, "Overflow");
        ++done;
    }));
    EXPECT_EQ(done, 2);
    EXPECT_TRUE(alerts.texts.empty());
}

TEST_F(ResumeNextTest, ReportedStepReportsEachFailureOnceThenGoesOn) {
    EXPECT_TRUE(ReportedStep("_Routine fail", [] {}));
    EXPECT_FALSE(ReportedStep("_Routine fail", [] { throw std::runtime_error("x"); }));
    std::string cause;
    int plain = 0;
    EXPECT_FALSE(ReportedStep([&](const std::exception& e) { cause = e.what(); },
                              [] { rt::Raise(rt::ErrDivisionByZero, "Division by zero"); }));
    EXPECT_FALSE(ReportedStep([&] { ++plain; }, [] { throw std::runtime_error("y"); }));
    EXPECT_TRUE(ReportedStep([&] { ++plain; }, [] {}));
    ASSERT_EQ(alerts.texts.size(), 1u);
    EXPECT_EQ(alerts.texts[0], "_Routine fail");
    EXPECT_EQ(cause, "Division by zero");
    EXPECT_EQ(plain, 1);
}

// A routine that traps only the runtime's own errors lets any other failure through to its caller.
TEST_F(ResumeNextTest, ACaughtTypeLetsOtherFailuresThrough) {
    int reports = 0;
    const auto report = [&](const rt::RuntimeError&) { ++reports; };
    EXPECT_FALSE(ReportedStep<rt::RuntimeError>(report, [] { rt::Raise(rt::ErrOverflow, "Overflow"); }));
    EXPECT_THROW(ReportedStep<rt::RuntimeError>(report, [] { throw std::logic_error("not the runtime's"); }),
                 std::logic_error);
    EXPECT_THROW(QuietStep<rt::RuntimeError>([] { throw std::logic_error("not the runtime's"); }), std::logic_error);
    EXPECT_EQ(reports, 1);
}

}  // namespace
