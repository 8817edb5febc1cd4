// The Pause and Slow buttons of the constellation drawing.
#include <gtest/gtest.h>

#include "LumavOrbital/mainwindow/ConstellationButtons.h"
#include "LumavOrbital/mainwindow/ProgramStart.h"
#include "platform/forms/Form.h"

namespace {

// A window with the two buttons and a timer standing for the user's second press.
class ButtonsStandIn : public forms::Form {
public:
    ButtonsStandIn() : Form("ButtonsStandIn") {
        Command4.SetCaption("Pause");
        Command5.SetCaption("Slow");
        Timer1.SetEnabled(false);
        Timer1.SetInterval(50);
    }
    forms::CommandButton Command4{this, "Command4"};
    forms::CommandButton Command5{this, "Command5"};
    forms::TimerControl Timer1{this, "Timer1"};
};

class ConstellationButtonsTest : public ::testing::Test {
protected:
    void SetUp() override {
        ResetProgram();
        form = std::make_unique<ButtonsStandIn>();
        form->EnsureLoaded();
        form->Command4.Click = [this] { ConstellationPauseClick(form->Command4); };
        form->Command5.Click = [this] { ConstellationSlowClick(form->Command5); };
    }
    void TearDown() override {
        form->UnloadForm();
        form.reset();
        ResetProgram();
    }
    std::unique_ptr<ButtonsStandIn> form;
};

TEST_F(ConstellationButtonsTest, PauseHoldsUntilPressedAgain) {
    std::string captionWhilePaused;
    form->Timer1.Timer = [this, &captionWhilePaused] {
        form->Timer1.SetEnabled(false);
        captionWhilePaused = form->Command4.Caption();
        form->Command4.SetValue(true);  // the second press, from inside the pause's waiting
    };
    form->Timer1.SetEnabled(true);
    form->Command4.SetValue(true);
    // The first press returns only once the second one has put "Pause" back.
    EXPECT_EQ(captionWhilePaused, "Continue");
    EXPECT_EQ(form->Command4.Caption(), "Pause");
}

TEST_F(ConstellationButtonsTest, SlowTogglesItsCaption) {
    for (const char* expected : {"Slow run", "Slow", "Slow run"}) {
        form->Command5.SetValue(true);
        EXPECT_EQ(form->Command5.Caption(), expected);
    }
}

}  // namespace
