// The message boxes as the user answers them with the keyboard and the window's close box: Escape
// and the close box never answer Abort, the answer that ends the program; elsewhere they answer as
// they always did.
#include <QAbstractButton>
#include <QApplication>
#include <QKeyEvent>
#include <QMessageBox>
#include <QTimer>
#include <QWindow>
#include <gtest/gtest.h>

#include <functional>
#include <limits>
#include <string>
#include <utility>
#include <vector>

#include "aDll/api/clsLumavDraw.h"
#include "LumavOrbital/mainwindow/FrmDessin.h"
#include "LumavOrbital/mainwindow/ProgramStart.h"
#include "platform/classserver/ClassServer.h"
#include "platform/dialogs/Dialogs.h"
#include "platform/forms/Form.h"
#include "platform/view/QtDialogResponder.h"
#include "shared/Alerts.h"
#include "tests/platform/view/LibraryFolderKept.h"

namespace {

// What the user does to the box on the screen, one act at a time, each once the event loop of the
// box's exec runs again. The titles of the boxes met are kept.
class UserAtTheBox {
public:
    using Act = std::function<void(QMessageBox&)>;

    explicit UserAtTheBox(std::vector<Act> acts) : acts_(std::move(acts)) {
        timer_.setInterval(5);
        QObject::connect(&timer_, &QTimer::timeout, [this] { Tick(); });
        timer_.start();
    }

    std::vector<std::string> titles;

private:
    void Tick() {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (!box || !box->isVisible()) return;
        if (titles.empty() || titles.back() != box->windowTitle().toStdString())
            titles.push_back(box->windowTitle().toStdString());
        if (next_ < acts_.size()) {
            acts_[next_++](*box);
            return;
        }
        // Every act done and the box still there: it would wait for ever.
        ADD_FAILURE() << "the box is still open after the user's last act";
        timer_.stop();
        box->done(0);
    }

    std::vector<Act> acts_;
    std::size_t next_ = 0;
    QTimer timer_;
};

// Escape, where the keyboard has it: the focused button, which passes it on to its box.
void PressEscape(QMessageBox& box) {
    QWidget* target = box.focusWidget() ? box.focusWidget() : &box;
    QKeyEvent down(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
    QApplication::sendEvent(target, &down);
    QKeyEvent up(QEvent::KeyRelease, Qt::Key_Escape, Qt::NoModifier);
    QApplication::sendEvent(target, &up);
}

// The close box of the title bar: the window system asks the window to close.
void PressCloseBox(QMessageBox& box) {
    if (QWindow* window = box.windowHandle()) window->close();
    else box.close();
}

UserAtTheBox::Act Press(QMessageBox::StandardButton which) {
    return [which](QMessageBox& box) {
        QAbstractButton* button = box.button(which);
        ASSERT_NE(button, nullptr);
        button->click();
    };
}

// Notes whether the box is still shown after the act before it.
UserAtTheBox::Act NoteStillOpen(std::vector<std::string>& seen, const std::string& after) {
    return [&seen, after](QMessageBox& box) { seen.push_back(box.isVisible() ? "open after " + after : ""); };
}

class ResponderInstalled {
public:
    ResponderInstalled() {
        previous_ = SetDialogResponder(nullptr);
        InstallQtDialogResponder();
    }
    ~ResponderInstalled() { SetDialogResponder(previous_); }

private:
    DialogResponder* previous_ = nullptr;
};

// Escape and the close box on a box without Abort answer as they did: Cancel where the box has it,
// OK on an OK-only box, No on a Yes/No box; the default button changes nothing.
TEST(MessageBoxAnswers, EscapeAndTheCloseBoxAnswerCancelOkOrNoOnBoxesWithoutAbort) {
    ResponderInstalled responder;
    struct Case { int buttons; int answer; } cases[] = {
        {vbOKOnly, vbOK},
        {vbOKOnly + vbExclamation, vbOK},
        {vbOKCancel, vbCancel},
        {vbOKCancel + vbInformation, vbCancel},
        {vbYesNoCancel + vbQuestion, vbCancel},
        {vbYesNoCancel + vbDefaultButton3, vbCancel},
        {vbYesNo, vbNo},
        {vbYesNo + vbCritical + vbDefaultButton2, vbNo},
        {vbRetryCancel, vbCancel},
    };
    const std::pair<const char*, UserAtTheBox::Act> ways[] = {{"Escape", &PressEscape}, {"close box", &PressCloseBox}};
    for (const auto& c : cases) {
        for (const auto& [way, act] : ways) {
            SCOPED_TRACE(std::string(way) + " on style " + std::to_string(c.buttons));
            UserAtTheBox user({act});
            EXPECT_EQ(MsgBox("a box", c.buttons, "Question"), c.answer);
            EXPECT_EQ(user.titles, std::vector<std::string>{"Question"});
        }
    }
}

// An Abort/Retry/Ignore box stays through Escape and its close box, whichever button is the
// default; the button the user then presses is the answer, Abort included.
TEST(MessageBoxAnswers, AnAlertStaysThroughEscapeAndItsCloseBoxUntilAButtonIsPressed) {
    ResponderInstalled responder;
    struct Case { int buttons; QMessageBox::StandardButton pressed; int answer; } cases[] = {
        {vbAbortRetryIgnore + vbExclamation, QMessageBox::Ignore, vbIgnore},
        {vbAbortRetryIgnore, QMessageBox::Ignore, vbIgnore},
        {vbAbortRetryIgnore + vbCritical + vbDefaultButton2, QMessageBox::Retry, vbRetry},
        {vbAbortRetryIgnore + vbDefaultButton3, QMessageBox::Abort, vbAbort},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE("style " + std::to_string(c.buttons));
        std::vector<std::string> seen;
        UserAtTheBox user({&PressEscape, NoteStillOpen(seen, "Escape"), &PressCloseBox, NoteStillOpen(seen, "close box"),
                           &PressEscape, NoteStillOpen(seen, "Escape"), Press(c.pressed)});
        EXPECT_EQ(MsgBox("Deg fail", c.buttons, "Message to the user"), c.answer);
        EXPECT_EQ(seen, (std::vector<std::string>{"open after Escape", "open after close box", "open after Escape"}));
    }
}

// The program's alert routine, answered on the screen: Escape and the close box on the alert do
// not end the program; Ignore then lets the caller go on.
class ProgramAlertOnScreen : public ::testing::Test {
protected:
    void SetUp() override {
        ResetProgram();
        forms::SetEndHandler([this](int code) { endCodes.push_back(code); });
    }
    void TearDown() override {
        ResetProgram();
        QApplication::processEvents();
    }
    ResponderInstalled responder;
    std::vector<int> endCodes;
};

TEST_F(ProgramAlertOnScreen, EscapeAndTheCloseBoxOnTheAlertDoNotEndTheProgram) {
    std::vector<std::string> seen;
    UserAtTheBox user({&PressEscape, NoteStillOpen(seen, "Escape"), &PressCloseBox, NoteStillOpen(seen, "close box"),
                       Press(QMessageBox::Ignore)});
    UserWarning("Run Advanced: not a number: \"\" 13");
    EXPECT_EQ(user.titles, std::vector<std::string>{"Message to the user"});
    EXPECT_EQ(seen, (std::vector<std::string>{"open after Escape", "open after close box"}));
    EXPECT_TRUE(endCodes.empty());
    EXPECT_FALSE(forms::EndRequested());
    EXPECT_EQ(FrmDessin().Warning.Text().rfind(" User_action_DIGNORE\r\n", 0), 0u) << FrmDessin().Warning.Text();
}

#ifdef LUMAV_DRAW_LIBRARY
// The drawing library's "Light error" alert, raised by a point that is not a number, through the
// class the program creates: Escape and the close box leave it waiting, and Ignore lets the drawing go on.
TEST_F(ProgramAlertOnScreen, EscapeAndTheCloseBoxOnTheLibrarysLightErrorDoNotEndTheProgram) {
    LibraryFolderKept folder;
    ASSERT_EQ(classserver::RegisterServerLibrary(LUMAV_DRAW_LIBRARY), classserver::kS_OK);
    void* object = nullptr;
    ASSERT_EQ(classserver::CreateInstance(kClsLumavDrawClsid, kClsLumavDrawIid, &object), classserver::kS_OK);
    auto* draw = static_cast<_clsLumavDraw*>(object);

    std::vector<std::string> seen;
    UserAtTheBox user({&PressEscape, NoteStillOpen(seen, "Escape"), &PressCloseBox, NoteStillOpen(seen, "close box"),
                       Press(QMessageBox::Ignore)});
    double x = std::numeric_limits<double>::quiet_NaN(), y = 0, z = 0;
    EXPECT_EQ(draw->Plot3d(x, y, z), kDrawOk);
    EXPECT_EQ(user.titles, std::vector<std::string>{"Light error"});
    EXPECT_EQ(seen, (std::vector<std::string>{"open after Escape", "open after close box"}));
    EXPECT_TRUE(endCodes.empty());
    EXPECT_FALSE(forms::EndRequested());

    delete draw;
}
#endif

}  // namespace
