/*
 * Tests the dialog layer. While a ScriptedDialogs object is alive, MsgBox and InputBox return its
 * queued answers in order and record the prompt, title, buttons and kind of each box. A box it has
 * no answer for fails the test and names the prompt. With no script, the unattended responder
 * answers without waiting: it takes the default button or the default text, or aborts when
 * LUMAV_UNSCRIPTED_DIALOGS is "fail". The file also checks MsgBoxDefaultResult and a process-wide
 * flag, cleared by ResetFailureReported, that boxes with a failure style set.
 */
#include <gtest/gtest.h>
#include <gtest/gtest-spi.h>

#include "platform/dialogs/Dialogs.h"
#include "tests/support/ScriptedDialogs.h"

TEST(Dialogs, ScriptedAnswersComeBackInOrderAndPromptsAreKept) {
    ScriptedDialogs dialogs;
    // The queue calls chain. A nullopt InputBox answer stands for Cancel, which InputBox returns
    // as an empty string.
    dialogs.QueueMsgBox(vbRetry).QueueMsgBox(vbIgnore).QueueInputBox("3").QueueInputBox(std::nullopt);
    EXPECT_EQ(MsgBox("RungeOrder fail", vbAbortRetryIgnore + vbExclamation, "Warning"), vbRetry);
    EXPECT_EQ(MsgBox("again", vbAbortRetryIgnore), vbIgnore);
    EXPECT_EQ(InputBox("type 0 to continue", "Pause", "0"), "3");
    EXPECT_EQ(InputBox("Cancel gives nothing", "", "default"), "");
    // Every box shown is recorded, MsgBox and InputBox alike, in the order shown, so four entries.
    ASSERT_EQ(dialogs.shown().size(), 4u);
    EXPECT_EQ(dialogs.shown()[0].prompt, "RungeOrder fail");
    EXPECT_EQ(dialogs.shown()[0].title, "Warning");
    EXPECT_EQ(dialogs.shown()[0].buttons, vbAbortRetryIgnore + vbExclamation);
    EXPECT_EQ(dialogs.shown()[2].kind, "InputBox");
}

TEST(Dialogs, UnscriptedDialogFailsTheTestWithItsPrompt) {
    // The failure must be nonfatal and its message must contain the prompt. The scripted responder
    // records a failure instead of aborting.
    EXPECT_NONFATAL_FAILURE(
        {
            ScriptedDialogs dialogs;
            MsgBox("nobody answers this");
        },
        "nobody answers this");
}

TEST(Dialogs, DefaultButtonsOfEveryStyle) {
    // Without a vbDefaultButtonN flag the first button of the style is the answer. For example,
    // vbOKCancel + vbDefaultButton2 gives vbCancel.
    struct Case { int buttons; int expected; } cases[] = {
        {vbOKOnly, vbOK},
        {vbOKCancel, vbOK},
        {vbOKCancel + vbDefaultButton2, vbCancel},
        {vbAbortRetryIgnore, vbAbort},
        {vbAbortRetryIgnore + vbDefaultButton3, vbIgnore},
        {vbYesNoCancel + vbDefaultButton2, vbNo},
        {vbYesNo + vbQuestion, vbYes},
        {vbRetryCancel + vbDefaultButton2, vbCancel},
        {vbYesNo + vbDefaultButton3, vbNo},  // past the last button: the last one
    };
    for (const auto& c : cases) EXPECT_EQ(MsgBoxDefaultResult(c.buttons), c.expected) << c.buttons;
}

// EXPECT_DEATH runs the block in a child process, so the variable set inside it does not reach
// later tests.
TEST(DialogsDeathTest, UnattendedResponderAbortsWhenTestsAskForFailure) {
    EXPECT_DEATH(
        {
            setenv("LUMAV_UNSCRIPTED_DIALOGS", "fail", 1);
            MsgBox("a prompt nobody scripted");
        },
        "Unscripted MsgBox: a prompt nobody scripted");
}

TEST(Dialogs, UnattendedResponderTakesTheDefaultButtonWithoutBlocking) {
    // Cleared so the responder takes defaults rather than aborting, whatever the environment held.
    unsetenv("LUMAV_UNSCRIPTED_DIALOGS");
    EXPECT_EQ(MsgBox("unattended", vbYesNo + vbDefaultButton2), vbNo);
    EXPECT_EQ(InputBox("unattended", "", "1200"), "1200");
    // Unattended, this abort/retry/ignore box is answered Ignore, not the Abort that
    // MsgBoxDefaultResult gives for the plain style.
    EXPECT_EQ(MsgBox("RungeOrder fail", vbAbortRetryIgnore), vbIgnore);
}

// A box reports a failure by its style: the alert and the critical or exclamation icon do; a
// question, an information box, a plain box and an input box do not. Whoever answers it.
TEST(Dialogs, FailureBoxesMarkTheProgramAsHavingReportedAFailure) {
    struct Case { int buttons; bool failure; } cases[] = {
        {vbAbortRetryIgnore, true},
        {vbAbortRetryIgnore + vbExclamation, true},
        {vbOKOnly + vbCritical, true},
        {vbExclamation, true},
        {vbYesNo + vbCritical + vbDefaultButton2, true},
        {vbOKOnly, false},
        {vbInformation, false},
        {vbInformation + vbOKCancel, false},
        {vbYesNoCancel + vbQuestion + vbDefaultButton3, false},
        {vbOKCancel, false},
    };
    for (const auto& c : cases) {
        // The flag persists until it is reset, so each case starts clear.
        ResetFailureReported();
        ScriptedDialogs dialogs;
        // Each box is answered with its own default, so the flag depends only on the style, not on
        // the answer.
        dialogs.QueueMsgBox(MsgBoxDefaultResult(c.buttons));
        MsgBox("box", c.buttons, "title");
        EXPECT_EQ(FailureReported(), c.failure) << c.buttons;
    }
    ResetFailureReported();
    ScriptedDialogs dialogs;
    // An input box is scripted here too, so the check sees only that InputBox leaves the flag
    // clear.
    dialogs.QueueInputBox("Toulouse");
    InputBox("station name?", "", "");
    EXPECT_FALSE(FailureReported());
}
