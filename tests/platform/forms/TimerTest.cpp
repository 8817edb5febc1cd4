// Timers fire from the event loop: Qt's when a QCoreApplication runs, the model's own otherwise.
#include <QCoreApplication>
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>

#include "platform/forms/Canvas.h"
#include "platform/forms/EventLoopObserver.h"
#include "platform/forms/Form.h"

namespace {

class TickForm : public forms::Form {
public:
    TickForm() : Form("TickForm") {
        Timer1.SetInterval(10);
        Timer1.Timer = [this] {
            ++ticks;
            if (ticks == 3) {
                Timer1.SetEnabled(false);
                forms::Unload(*this);  // lets RunEventLoop return
            }
        };
    }
    forms::TimerControl Timer1{this, "Timer1"};
    forms::Label Label1{this, "Label1"};
    int ticks = 0;
};

// Runs the loop until the form's handler stops it; returns the ticks seen.
int RunTicks() {
    TickForm f;
    f.Show();
    const auto start = std::chrono::steady_clock::now();
    forms::RunEventLoop();
    const auto elapsed = std::chrono::steady_clock::now() - start;
    // Three ticks of 10 ms cannot come sooner than the interval allows.
    if (elapsed < std::chrono::milliseconds(25)) return -1;
    return f.ticks;
}

TEST(Timers, FireThroughQtsEventLoop) {
    forms::EnsureGuiApplication();
    ASSERT_NE(QCoreApplication::instance(), nullptr);
    EXPECT_EQ(RunTicks(), 3);
    forms::ResetForms();
}

TEST(TimersDeathTest, FireThroughTheModelsOwnLoopWithoutQt) {
    // A fresh process, so that no QCoreApplication of another test exists.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(
        {
            if (QCoreApplication::instance()) std::_Exit(2);
            const int ticks = RunTicks();
            std::_Exit(ticks == 3 && !QCoreApplication::instance() ? 0 : 1);
        },
        ::testing::ExitedWithCode(0), "");
}

TEST(Timers, DisabledOrUnloadedTimersDoNotFire) {
    TickForm f;  // not loaded: nothing runs
    f.Timer1.SetInterval(1);
    for (int i = 0; i < 5; ++i) forms::DoEvents();
    EXPECT_EQ(f.ticks, 0);
    f.EnsureLoaded();
    f.Timer1.SetEnabled(false);
    const auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(20);
    while (std::chrono::steady_clock::now() < until) forms::DoEvents();
    EXPECT_EQ(f.ticks, 0);
    f.Timer1.SetEnabled(true);
    const auto until2 = std::chrono::steady_clock::now() + std::chrono::milliseconds(50);
    while (std::chrono::steady_clock::now() < until2 && f.ticks == 0) forms::DoEvents();
    EXPECT_GT(f.ticks, 0);
    forms::ResetForms();
}

}  // namespace

namespace {

// The event-loop observer sees every pass of the loop, those of a program's own DoEvents and those
// of a modal form waiting for its timer; ResetForms removes it.
TEST(EventLoopObserver, CountsEveryPassAndIsRemovedByReset) {
    int passes = 0;
    forms::SetEventLoopObserver([&passes] { ++passes; });
    forms::DoEvents();
    forms::DoEvents();
    EXPECT_EQ(passes, 2);
    {
        TickForm f;
        f.Show();
        forms::RunEventLoop();
        EXPECT_EQ(f.ticks, 3);
    }
    EXPECT_GE(passes, 2 + 3);
    forms::ResetForms();
    passes = 0;
    forms::DoEvents();
    EXPECT_EQ(passes, 0);
}

}  // namespace

namespace {

class WaitingForm : public forms::Form {
public:
    WaitingForm() : Form("WaitingForm") {
        Timer1.SetInterval(60000);
        Timer1.Timer = [] { ADD_FAILURE() << "the modal wait went on after the observer had closed the form"; };
    }
    forms::TimerControl Timer1{this, "Timer1"};
};

// An observer that closes the modal form it sees waiting ends the wait at once, although the form's
// timer could still change something later.
TEST(EventLoopObserver, ClosingTheWaitingModalFormEndsTheWait) {
    forms::EnsureGuiApplication();
    WaitingForm f;
    int passes = 0;
    forms::SetEventLoopObserver([&] {
        ++passes;
        if (f.Shown()) f.Hide();
    });
    f.Show(forms::vbModal);
    EXPECT_FALSE(f.Shown());
    EXPECT_EQ(passes, 1);
    forms::ResetForms();
}

}  // namespace
