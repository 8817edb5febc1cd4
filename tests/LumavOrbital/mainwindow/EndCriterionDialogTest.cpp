// The end-criterion dialog as the run asks it through the main window's panel.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "LumavOrbital/mainwindow/FrmCriter.h"
#include "LumavOrbital/mainwindow/ProgramStart.h"
#include "LumavOrbital/runstate/RunPanel.h"
#include "platform/forms/Form.h"

namespace {

class EndCriterionDialog : public ::testing::Test {
protected:
    void SetUp() override { ResetProgram(); }
    void TearDown() override {
        // The handler installed by Ask refers to Ask's argument, so it is removed before the next
        // test.
        forms::SetModalHandler(nullptr);
        ResetProgram();
    }
    // Asks through the installed panel; `user` acts on the dialog while it waits.
    int Ask(const std::function<void(FrmCriterForm&)>& user, const std::string& message = "The criteria X") {
        // The cast holds because the only form these tests show modally is the end-criterion
        // dialog.
        forms::SetModalHandler([&](forms::Form& f) { user(static_cast<FrmCriterForm&>(f)); });
        return Panel().AskEndCriterion(message, "Pause", "Continue");
    }
};

TEST_F(EndCriterionDialog, EachButtonAndTheCloseBoxGiveTheirAnswer) {
    struct Case {
        const char* what;
        std::function<void(FrmCriterForm&)> act;
        int answer;
    };
    const Case cases[] = {
        {"OK to finalise", [](FrmCriterForm& d) { d.cmdYes.SetValue(true); }, 0},
        {"Pause", [](FrmCriterForm& d) { d.cmdPause.SetValue(true); }, 1},
        {"Continue", [](FrmCriterForm& d) { d.cmdContinue.SetValue(true); }, 2},
        {"close box", [](FrmCriterForm& d) { d.UnloadForm(forms::vbFormControlMenu); }, 0},
    };
    for (const Case& c : cases) {
        // Shown and Modal are read inside the handler, because once answered the dialog is no
        // longer shown.
        bool shown = false;
        // Each case checks that the message and both button captions reached the dialog before it
        // acts.
        const int answer = Ask([&](FrmCriterForm& d) {
            shown = d.Shown() && d.Modal();
            EXPECT_EQ(d.Text1.Text(), "The criteria X");
            EXPECT_EQ(d.cmdPause.Caption(), "Pause");
            EXPECT_EQ(d.cmdContinue.Caption(), "Continue");
            c.act(d);
        });
        EXPECT_TRUE(shown) << c.what;
        EXPECT_EQ(answer, c.answer) << c.what;
        EXPECT_FALSE(frmCriter().Shown()) << c.what;
    }
}

// A close box answers 0 even straight after a Continue that answered 2, so the dialog's last
// answer does not carry over to a new question.
TEST_F(EndCriterionDialog, ANewQuestionForgetsTheLastAnswer) {
    EXPECT_EQ(Ask([](FrmCriterForm& d) { d.cmdContinue.SetValue(true); }), 2);
    EXPECT_EQ(Ask([](FrmCriterForm& d) { d.UnloadForm(forms::vbFormControlMenu); }), 0);
}

TEST_F(EndCriterionDialog, TextsWrittenWhileShownAppearAtOnce) {
    Ask([](FrmCriterForm& d) {
        // The setters change the controls while the dialog is up, not only before it is shown.
        d.sText1("other message");
        d.sChek1("Wait");
        d.sChek2("Go on");
        EXPECT_EQ(d.Text1.Text(), "other message");
        EXPECT_EQ(d.cmdPause.Caption(), "Wait");
        EXPECT_EQ(d.cmdContinue.Caption(), "Go on");
        d.cmdYes.SetValue(true);
    });
}

TEST_F(EndCriterionDialog, DesignAndLongMessage) {
    // The designed caption, Pause button text, default button and multi-line box are read before
    // any question is asked.
    FrmCriterForm& d = frmCriter();
    EXPECT_EQ(d.Caption(), "Trajectory completed");
    EXPECT_EQ(d.cmdPause.Caption(), "Pause now");
    EXPECT_TRUE(d.cmdYes.Default());
    EXPECT_TRUE(d.Text1.MultiLine());
    // A 400-character message reaches the box unchanged.
    const std::string longText(400, 'x');
    Ask([&](FrmCriterForm& f) {
        EXPECT_EQ(f.Text1.Text(), longText);
        f.cmdPause.SetValue(true);
    }, longText);
}

TEST_F(EndCriterionDialog, NothingToAnswerFinalisesWithoutWaiting) {
    // With no handler, AskEndCriterion returns 0 at once, which is the same answer as OK to
    // finalise.
    forms::SetModalHandler(nullptr);
    EXPECT_EQ(Panel().AskEndCriterion("The criteria X", "Pause", "Continue"), 0);
    EXPECT_FALSE(frmCriter().Shown());
}

}  // namespace
