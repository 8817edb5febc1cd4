#include <gtest/gtest.h>

#include <string>

#include "aDll/api/FrmGraphes.h"
#include "aDll/engine3d/DllMessages.h"
#include "shared/Alerts.h"
#include "tests/support/DrawLibraryFixture.h"
#include "tests/support/ScriptedDialogs.h"

namespace {

using Messages = DrawLibraryTest;

std::string LogBox() { return frmGraphes().Warning.Text(); }

TEST_F(Messages, LogKeepsTheNewestEntryFirstAndAbout1024OldCharacters) {
    LogGraphes("first");
    LogGraphes("_second");
    EXPECT_EQ(LogBox(), "_second\r\nfirst\r\n");
    const std::string old(1100, 'o');
    frmGraphes().Warning.SetText(old);
    const std::string entry(24, 'n');
    LogGraphes(entry);
    EXPECT_EQ(LogBox(), entry + "\r\n" + std::string(1000, 'o'));
}

// A text as long as the box or longer keeps nothing of the old content instead of failing.
TEST_F(Messages, AVeryLongEntryReplacesTheOldContent) {
    frmGraphes().Warning.SetText(std::string(1100, 'o'));
    const std::string entry(1500, 'n');
    LogGraphes(entry);
    EXPECT_EQ(LogBox(), entry + "\r\n");
}

TEST_F(Messages, UnderscoreTextsAreOnlyLogged) {
    ScriptedDialogs dialogs;  // any dialog fails the test
    DllWarning("_note");
    DllWarning("_");
    EXPECT_EQ(LogBox(), "_\r\n_note\r\n");
}

TEST_F(Messages, IgnoreAndRetryReturnToTheCaller) {
    ScriptedDialogs dialogs;
    dialogs.QueueMsgBox(vbIgnore).QueueMsgBox(vbRetry).QueueMsgBox(vbOK);
    DllWarning("PlotLumav fail");
    DllWarning("BonTfaute");
    ASSERT_EQ(dialogs.shown().size(), 3u);
    EXPECT_EQ(dialogs.shown()[0].title, "Light error");
    EXPECT_EQ(dialogs.shown()[0].buttons, vbAbortRetryIgnore + vbExclamation);
    EXPECT_EQ(dialogs.shown()[0].prompt,
              "PlotLumav fail\r\nA low level error has been produced, error due to rounding or warning, .... If this "
              "kind of error perdurate, you should think to change the data...   Type Abort to end the programme, "
              "Repeat to correct, Ignore to continue.");
    EXPECT_EQ(dialogs.shown()[2].prompt, "Correct your data!");
    EXPECT_EQ(dialogs.shown()[2].title, "CORRECTION");
    EXPECT_EQ(DllContinueFlag, 0);
    EXPECT_TRUE(endCodes.empty());
    EXPECT_EQ(LogBox(), "BonTfaute\r\nPlotLumav fail\r\n");
}

// Abort ends the program through the toolkit's orderly end, not by leaving the process.
TEST_F(Messages, AbortEndsTheProgramThroughEnd) {
    ScriptedDialogs dialogs;
    dialogs.QueueMsgBox(vbAbort);
    DllWarning("EulerIfaute");
    EXPECT_EQ(endCodes, std::vector<int>{0});
    EXPECT_TRUE(forms::EndRequested());
}

// The library's copy of the shared alerts reports into the library's own log.
TEST_F(Messages, SharedAlertsReachTheLibraryLog) {
    ScriptedDialogs dialogs;
    dialogs.QueueMsgBox(vbIgnore);
    LogWarning("_logged");
    UserWarning("Deg fail");
    EXPECT_EQ(LogBox(), "Deg fail\r\n_logged\r\n");
}

}  // namespace
