// The widget view under the offscreen platform: user actions reach the model exactly once and
// model changes show in the widgets.
#include <QAbstractScrollArea>
#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QFocusEvent>
#include <QInputDialog>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>
#include <QScrollBar>
#include <QTimer>
#include <QWidget>
#include <gtest/gtest.h>

#include <algorithm>
#include <initializer_list>
#include <string>
#include <vector>

#include "LumavOrbital/mainwindow/FrmManuel.h"
#include "LumavOrbital/mainwindow/ProgramStart.h"
#include "platform/forms/Form.h"
#include "platform/forms/System.h"
#include "platform/view/QtDialogResponder.h"
#include "platform/view/QtView.h"
#include "platform/runtime/RuntimeError.h"
#include "tests/support/ScriptedDialogs.h"

namespace {

class TestForm : public forms::Form {
public:
    TestForm() : Form("TestForm") {
        SetCaption("Essai");
        Move(1500, 1500, 6000, 4500);
        Text1.Move(120, 120, 2400, 300);
        Text1.SetText("0");
        Command1.Move(120, 600, 1200, 375);
        Command1.SetCaption("&Run");
        Check1.Move(120, 1100, 1800, 300);
        Check1.SetCaption("Adj");
        Label1.Move(2700, 120, 2000, 300);
        Label1.SetCaption("idle");
        Picture1.Move(120, 1500, 1500, 1500);  // 100 x 100 pixels, 96 x 96 inside the border
        Picture1.SetBackColor(forms::vbWhite);
        List1.Move(2700, 600, 2000, 1500);
        for (const char* s : {"Earth", "Moon", "Mars"}) List1.AddItem(s);
        mnuFile.SetCaption("&File");
        mnuOpen.SetCaption("&Open");
        mnuLine.SetCaption("-");

        Text1.Change = [this] { changes.push_back(Text1.Text()); };
        Command1.Click = [this] {
            ++clicks;
            Label1.SetCaption("clicked");
            Text1.SetText("reset");
        };
        Check1.Click = [this] { ++checkClicks; };
        List1.Click = [this] { listClicks.push_back(List1.ListIndex()); };
        Picture1.MouseDown = [this](int Button, int Shift, double X, double Y) {
            mouse.push_back({static_cast<double>(Button), static_cast<double>(Shift), X, Y});
        };
        mnuOpen.Click = [this] { ++menuClicks; };
        QueryUnload = [this](int& Cancel, int UnloadMode) {
            unloadModes.push_back(UnloadMode);
            Cancel = refuseClose ? 1 : 0;
        };
    }
    forms::TextBox Text1{this, "Text1"};
    forms::CommandButton Command1{this, "Command1"};
    forms::CheckBox Check1{this, "Check1"};
    forms::Label Label1{this, "Label1"};
    forms::PictureBox Picture1{this, "Picture1"};
    forms::ListBox List1{this, "List1"};
    forms::Menu mnuFile{this, "mnuFile"};
    forms::Menu mnuOpen{this, "mnuOpen", &mnuFile};
    forms::Menu mnuLine{this, "mnuLine", &mnuFile};

    std::vector<std::string> changes;
    int clicks = 0, checkClicks = 0, menuClicks = 0;
    std::vector<int> listClicks, unloadModes;
    std::vector<std::vector<double>> mouse;
    bool refuseClose = false;
};

void Press(QWidget* w, QPoint at, Qt::MouseButton button = Qt::LeftButton, Qt::KeyboardModifiers mods = {}) {
    const QPointF local(at), global(w->mapToGlobal(at));
    QMouseEvent down(QEvent::MouseButtonPress, local, global, button, button, mods);
    QApplication::sendEvent(w, &down);
    QMouseEvent up(QEvent::MouseButtonRelease, local, global, button, Qt::NoButton, mods);
    QApplication::sendEvent(w, &up);
}

void Type(QWidget* w, const QString& text) {
    for (QChar ch : text) {
        QKeyEvent down(QEvent::KeyPress, ch.toUpper().unicode(), Qt::NoModifier, QString(ch));
        QApplication::sendEvent(w, &down);
        QKeyEvent up(QEvent::KeyRelease, ch.toUpper().unicode(), Qt::NoModifier, QString(ch));
        QApplication::sendEvent(w, &up);
    }
}

class QtViewTest : public ::testing::Test {
protected:
    void SetUp() override {
        forms::ResetForms();
        form.Show();
        QApplication::processEvents();
    }
    void TearDown() override { forms::ResetForms(); }
    forms::Form& Model() { return form; }
    view::QtView view;  // before the form, so that it sees it load
    TestForm form;
};

TEST_F(QtViewTest, RendersTheFormFromItsDescription) {
    QWidget* window = view.WindowOf(form);
    ASSERT_NE(window, nullptr);
    EXPECT_TRUE(window->isVisible());
    EXPECT_EQ(window->windowTitle(), "Essai");
    auto* edit = qobject_cast<QLineEdit*>(view.WidgetOf(form.Text1));
    ASSERT_NE(edit, nullptr);
    EXPECT_EQ(edit->text(), "0");
    EXPECT_EQ(edit->geometry(), QRect(8, 8, 160, 20));  // twips / 15
    auto* button = qobject_cast<QPushButton*>(view.WidgetOf(form.Command1));
    ASSERT_NE(button, nullptr);
    EXPECT_EQ(button->text(), "&Run");
    EXPECT_EQ(button->font().family(), "Liberation Sans");  // the classic face's stand-in
    auto* list = qobject_cast<QListWidget*>(view.WidgetOf(form.List1));
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(list->count(), 3);
}

TEST_F(QtViewTest, OneClickAndTypedTextReachTheModelOnceAndModelChangesShow) {
    auto* edit = qobject_cast<QLineEdit*>(view.WidgetOf(form.Text1));
    auto* button = qobject_cast<QPushButton*>(view.WidgetOf(form.Command1));
    auto* label = qobject_cast<QLabel*>(view.WidgetOf(form.Label1));
    ASSERT_TRUE(edit && button && label);

    edit->setFocus();
    edit->selectAll();
    Type(edit, "42");
    QApplication::processEvents();
    EXPECT_EQ(form.Text1.Text(), "42");
    EXPECT_EQ(form.changes, (std::vector<std::string>{"4", "42"}));  // one Change a keystroke

    Press(button, QPoint(5, 5));
    QApplication::processEvents();
    EXPECT_EQ(form.clicks, 1);
    // The handler's changes show, and the text set by code runs Change once, not again as an echo.
    EXPECT_EQ(label->text(), "clicked");
    EXPECT_EQ(edit->text(), "reset");
    EXPECT_EQ(form.changes, (std::vector<std::string>{"4", "42", "reset"}));

    // Code changes reach the widgets with no event coming back.
    form.Check1.SetValue(1);
    EXPECT_EQ(form.checkClicks, 1);
    auto* check = qobject_cast<QCheckBox*>(view.WidgetOf(form.Check1));
    ASSERT_NE(check, nullptr);
    EXPECT_EQ(check->checkState(), Qt::Checked);
    Press(check, QPoint(3, 3));  // the user unticks it
    EXPECT_EQ(form.Check1.Value(), 0);
    EXPECT_EQ(form.checkClicks, 2);
    EXPECT_EQ(check->checkState(), Qt::Unchecked);
    form.Check1.SetValue(2);
    EXPECT_EQ(check->checkState(), Qt::PartiallyChecked);
}

TEST_F(QtViewTest, AnErrorNoHandlerTrappedIsToldToTheUserAndTheProgramGoesOn) {
    auto* button = qobject_cast<QPushButton*>(view.WidgetOf(form.Command1));
    ASSERT_TRUE(button);
    form.Command1.Click = [] { rt::Raise(6, "Overflow"); };
    ScriptedDialogs dialogs;
    dialogs.QueueMsgBox(vbOK);
    Press(button, QPoint(5, 5));
    QApplication::processEvents();
    ASSERT_EQ(dialogs.shown().size(), 1u);
    EXPECT_EQ(dialogs.shown()[0].prompt, "Run-time error '6':\n\nOverflow");
    EXPECT_TRUE(form.Visible());
}

TEST_F(QtViewTest, ListSelectionAndMenusBecomeClicks) {
    auto* list = qobject_cast<QListWidget*>(view.WidgetOf(form.List1));
    ASSERT_NE(list, nullptr);
    list->setCurrentRow(2);  // as the user's selection does
    EXPECT_EQ(form.List1.ListIndex(), 2);
    form.List1.SetListIndex(0);
    EXPECT_EQ(list->currentRow(), 0);
    EXPECT_EQ(form.listClicks, (std::vector<int>{2, 0}));

    QAction* open = view.ActionOf(form.mnuOpen);
    ASSERT_NE(open, nullptr);
    EXPECT_EQ(open->text(), "&Open");
    open->trigger();
    EXPECT_EQ(form.menuClicks, 1);
    form.mnuOpen.SetEnabled(false);
    EXPECT_FALSE(open->isEnabled());
    form.mnuOpen.SetChecked(true);
    EXPECT_TRUE(open->isChecked());
    // A "-" item is a line between items, with no text of its own (some styles draw a
    // separator's text as a heading).
    QAction* line = view.ActionOf(form.mnuLine);
    ASSERT_NE(line, nullptr);
    EXPECT_TRUE(line->isSeparator());
    EXPECT_TRUE(line->text().isEmpty()) << line->text().toStdString();
}

TEST_F(QtViewTest, MouseOnAPictureBoxArrivesInItsUserScale) {
    form.Picture1.Scale(0, 96, 96, 0);  // one unit a pixel, y up
    QWidget* picture = view.WidgetOf(form.Picture1);
    ASSERT_NE(picture, nullptr);
    Press(picture, QPoint(2 + 30, 2 + 10), Qt::RightButton, Qt::ShiftModifier);  // 2-pixel border
    ASSERT_EQ(form.mouse.size(), 1u);
    EXPECT_EQ(form.mouse[0], (std::vector<double>{forms::vbRightButton, forms::vbShiftMask, 30, 86}));
}

TEST_F(QtViewTest, LinesInAPictureBoxFollowItsUserScale) {
    class LineForm : public forms::Form {
    public:
        LineForm() : Form("LineForm") {
            Move(1500, 1500, 3000, 3000);
            Picture1.Move(120, 120, 1500, 1500);  // 2-pixel border
            Line1.SetContainer(&Picture1);
            Picture1.Scale(0, 96, 96, 0);  // one unit a pixel, y up
            Line1.SetPoints(10, 86, 40, 86);
        }
        forms::PictureBox Picture1{this, "Picture1"};
        forms::Line Line1{this, "Line1"};
    } lines;
    lines.Show();
    QApplication::processEvents();
    QWidget* w = view.WidgetOf(lines.Line1);
    ASSERT_NE(w, nullptr);
    // The widget spans the line, one pen width around it.
    EXPECT_EQ(w->geometry(), QRect(QPoint(2 + 10 - 1, 2 + 10 - 1), QPoint(2 + 40 + 1, 2 + 10 + 1)));
    forms::Unload(lines);
}

// Text put at the top of a multi-line box (a log growing at every entry) shows as the whole new
// text would: the lines in order with CR LF as line ends, the box at its start even when the user
// had scrolled down, and nothing left to undo.
TEST_F(QtViewTest, TextPutAtTheTopOfAMultiLineBoxShowsAsTheWholeTextWould) {
    class LogForm : public forms::Form {
    public:
        LogForm() : Form("LogForm") {
            Move(1500, 1500, 4500, 3000);
            Log.SetMultiLine(true);
            Log.SetScrollBars(2);
            Log.Move(120, 120, 4000, 2000);
        }
        forms::TextBox Log{this, "Log"};
    } box;
    box.Show();
    QApplication::processEvents();
    auto* te = qobject_cast<QPlainTextEdit*>(view.WidgetOf(box.Log));
    ASSERT_NE(te, nullptr);
    std::string older;
    for (int i = 0; i < 200; ++i) older += "older line " + std::to_string(i) + "\r\n";
    box.Log.SetText(older);
    QApplication::processEvents();
    te->verticalScrollBar()->setValue(50);
    box.Log.PrependText("second\r\n");
    box.Log.PrependText("first\r\n");
    QApplication::processEvents();
    QString expected = QString::fromStdString("first\r\nsecond\r\n" + older);
    expected.replace("\r\n", "\n");
    EXPECT_EQ(te->toPlainText(), expected);
    EXPECT_EQ(te->verticalScrollBar()->value(), 0);
    EXPECT_EQ(te->textCursor().position(), 0);
    EXPECT_FALSE(te->document()->isUndoAvailable());
    EXPECT_EQ(box.Log.Text(), "first\r\nsecond\r\n" + older);  // no echo came back from the widget
    forms::Unload(box);
}

TEST_F(QtViewTest, ClosingTheWindowAsksTheFormAndUnloadsIt) {
    QWidget* window = view.WindowOf(form);
    form.refuseClose = true;
    window->close();
    QApplication::processEvents();
    EXPECT_TRUE(form.Loaded());
    EXPECT_TRUE(window->isVisible());
    form.refuseClose = false;
    window->close();
    QApplication::processEvents();
    EXPECT_EQ(form.unloadModes, (std::vector<int>{forms::vbFormControlMenu, forms::vbFormControlMenu}));
    EXPECT_FALSE(form.Loaded());
    EXPECT_EQ(view.WindowOf(form), nullptr);
}

TEST_F(QtViewTest, ModalShowBlocksUntilTheUserAnswers) {
    TestForm dialog;
    dialog.Command1.Click = [&] { dialog.Hide(); };
    bool pressed = false;
    // The user presses the button once the dialog is on the screen; one that never comes is a
    // failure, not a wait for ever.
    QTimer user;
    int ticks = 0;
    QObject::connect(&user, &QTimer::timeout, [&] {
        if (pressed) return;
        QWidget* window = view.WindowOf(dialog);
        if (window == nullptr || !window->isVisible()) {
            if (++ticks < 500) return;
            ADD_FAILURE() << "the modal dialog never came on the screen";
            pressed = true;
            dialog.Hide();
            return;
        }
        QWidget* button = view.WidgetOf(dialog.Command1);
        ASSERT_NE(button, nullptr);
        Press(button, QPoint(5, 5));
        pressed = true;
    });
    user.start(20);
    dialog.Show(forms::vbModal);
    user.stop();
    EXPECT_TRUE(pressed);
    EXPECT_FALSE(view.WindowOf(dialog)->isVisible());
    EXPECT_EQ(forms::ActiveForm(), &form);
}

TEST_F(QtViewTest, DrawingOnACanvasRepaintsItsWidget) {
    form.Picture1.SetScaleMode(forms::vbPixels);
    form.Picture1.Line(0, 0, 50, 50, forms::vbRed, forms::BoxStyle::BF);
    QWidget* picture = view.WidgetOf(form.Picture1);
    const QImage shot = picture->grab().toImage();
    EXPECT_EQ(QColor(shot.pixel(2 + 20, 2 + 20)), QColor(255, 0, 0));
    EXPECT_EQ(QColor(shot.pixel(2 + 70, 2 + 70)), QColor(255, 255, 255));
}

}  // namespace

namespace {

TEST_F(QtViewTest, KeyHandlersSeeKeysFirstAndMayCancelThem) {
    // A numeric box: KeyPress drops letters; the form's KeyPreview sees every key before it.
    std::vector<int> previewed;
    form.SetKeyPreview(true);
    form.KeyDown = [&](int& KeyCode, int) { previewed.push_back(KeyCode); };
    form.Text1.KeyPress = [](int& KeyAscii) {
        if (KeyAscii >= 'a' && KeyAscii <= 'z') KeyAscii = 0;
    };
    auto* edit = qobject_cast<QLineEdit*>(view.WidgetOf(form.Text1));
    ASSERT_NE(edit, nullptr);
    edit->setFocus();
    edit->selectAll();
    Type(edit, "1x2");
    EXPECT_EQ(form.Text1.Text(), "12");
    EXPECT_EQ(edit->text(), "12");
    EXPECT_EQ(previewed, (std::vector<int>{'1', 'X', '2'}));
}

}  // namespace

namespace {

TEST_F(QtViewTest, WindowFollowsTheModelAndTheUsersResizeRunsResize) {
    QWidget* window = view.WindowOf(form);
    form.Move(3000, 1500, 7500, 6000);
    EXPECT_EQ(window->pos(), QPoint(200, 100));
    EXPECT_EQ(window->width(), 7500 / 15 - 8);  // the frame the model counts is not drawn here
    int resizes = 0;
    form.Resize = [&] { ++resizes; };
    window->resize(600, window->height());
    QApplication::processEvents();
    EXPECT_DOUBLE_EQ(form.Width(), (600 + 8) * 15.0);
    EXPECT_EQ(resizes, 1);
    EXPECT_EQ(form.Picture1.Parent().ScaleWidth(), 600 * 15.0);
}

TEST_F(QtViewTest, ClipboardFollowsTheSystemsBothWays) {
    forms::Clipboard.SetText("Orbite 12");
    EXPECT_EQ(QGuiApplication::clipboard()->text(), "Orbite 12");
    QGuiApplication::clipboard()->setText("from another program");
    QApplication::processEvents();
    EXPECT_EQ(forms::Clipboard.GetText(), "from another program");
}

}  // namespace

namespace {

class SelfUnloading : public forms::Form {
public:
    SelfUnloading() : Form("SelfUnloading") {
        Text1.SetText("design");
        Text1.Move(120, 120, 1800, 315);
        Close.SetCaption("Close");
        Close.Move(120, 600, 1215, 375);
        Close.Click = [this] { forms::Unload(*this); };
    }
    forms::TextBox Text1{this, "Text1"};
    forms::CommandButton Close{this, "Close"};
};

TEST_F(QtViewTest, AFormUnloadedByItsOwnButtonComesBackFresh) {
    auto& first = forms::FormInstance<SelfUnloading>();
    first.Show();
    first.Text1.SetText("edited");
    QWidget* button = view.WidgetOf(first.Close);
    ASSERT_NE(button, nullptr);
    Press(button, QPoint(5, 5));
    for (int i = 0; i < 3; ++i) {
        QApplication::processEvents();
        forms::DoEvents();  // frees the old instance once no handler runs
    }
    auto& second = forms::FormInstance<SelfUnloading>();
    second.Show();
    auto* edit = qobject_cast<QLineEdit*>(view.WidgetOf(second.Text1));
    ASSERT_NE(edit, nullptr);
    EXPECT_EQ(edit->text(), "design");
    EXPECT_TRUE(view.WindowOf(second)->isVisible());
}

}  // namespace

namespace {

TEST_F(QtViewTest, ZOrderStacksSiblings) {
    // Two overlapping controls: the one brought to the front is the one on top.
    form.Label1.Move(120, 120, 2400, 300);  // over Text1
    QWidget* label = view.WidgetOf(form.Label1);
    QWidget* edit = view.WidgetOf(form.Text1);
    QWidget* surface = label->parentWidget();
    ASSERT_EQ(surface, edit->parentWidget());
    form.Text1.ZOrder(0);
    EXPECT_EQ(surface->childAt(QPoint(20, 15)), edit);
    form.Label1.ZOrder(0);
    EXPECT_EQ(surface->childAt(QPoint(20, 15)), label);
    form.Label1.ZOrder(1);
    EXPECT_NE(surface->childAt(QPoint(20, 15)), label);
}

}  // namespace

namespace {

// A caption too wide for its button breaks at its blanks; one that fits stays on one line.
TEST_F(QtViewTest, LongButtonCaptionsBreakAtBlanks) {
    auto* button = qobject_cast<QPushButton*>(view.WidgetOf(form.Command1));
    ASSERT_NE(button, nullptr);
    form.Command1.Move(120, 600, 1200, 600);
    form.Command1.SetCaption("Lancement du calcul complet");
    EXPECT_TRUE(button->text().contains('\n')) << button->text().toStdString();
    EXPECT_EQ(button->text().split('\n').join(' '), "Lancement du calcul complet");
    form.Command1.Move(120, 600, 6000, 375);  // wide enough again
    EXPECT_EQ(button->text(), "Lancement du calcul complet");
}

}  // namespace

namespace {

class ScrollForm : public forms::Form {
public:
    ScrollForm() : Form("ScrollForm") {
        Move(1500, 1500, 4000, 2000);
        Bar.Move(120, 120, 3000, 255);
        Bar.SetMax(100);
        Bar.SetLargeChange(10);
        Bar.Change = [this] { changes.push_back(Bar.Value()); };
        Bar.Scroll = [this] { scrolls.push_back(Bar.Value()); };
    }
    forms::HScrollBar Bar{this, "Bar"};
    std::vector<int> changes, scrolls;
};

TEST_F(QtViewTest, ThumbDragRunsScrollAtEachStepAndChangeOnRelease) {
    auto& f = forms::FormInstance<ScrollForm>();
    f.Show();
    QApplication::processEvents();
    auto* bar = qobject_cast<QScrollBar*>(view.WidgetOf(f.Bar));
    ASSERT_NE(bar, nullptr);
    bar->setSliderDown(true);
    for (int v : {10, 20, 30}) bar->setSliderPosition(v);
    EXPECT_EQ(f.scrolls, (std::vector<int>{10, 20, 30}));  // Value follows the thumb during the drag
    EXPECT_TRUE(f.changes.empty());
    bar->setSliderDown(false);
    EXPECT_EQ(f.changes, (std::vector<int>{30}));
    // A drag that ends where it began changes nothing.
    bar->setSliderDown(true);
    bar->setSliderPosition(40);
    bar->setSliderPosition(30);
    bar->setSliderDown(false);
    EXPECT_EQ(f.changes, (std::vector<int>{30}));
    // A click in the trough is one Change and no Scroll.
    const std::size_t scrollsBefore = f.scrolls.size();
    bar->triggerAction(QAbstractSlider::SliderPageStepAdd);
    EXPECT_EQ(f.changes, (std::vector<int>{30, 40}));
    EXPECT_EQ(f.scrolls.size(), scrollsBefore);
    EXPECT_EQ(f.Bar.Value(), 40);
}

}  // namespace

namespace {

// The toolkit raises MouseMove whenever the pointer moves over a control, a button held or not.
class HoverForm : public forms::Form {
public:
    HoverForm() : Form("HoverForm") {
        Move(1500, 1500, 6000, 4500);
        Command1.Move(120, 120, 1200, 375);
        Command1.SetCaption("Sun");
        Frame1.Move(120, 600, 2400, 1500);
        Frame1.SetCaption("Bodies");
        Option1.SetContainer(&Frame1);
        Option1.Move(120, 300, 1800, 255);
        Option1.SetCaption("GPS");
        Text1.SetMultiLine(true);
        Text1.Move(2700, 120, 2400, 1200);
        Label1.Move(2700, 1500, 1500, 255);
        Label1.SetCaption("Here");
        for (forms::Control* c : std::initializer_list<forms::Control*>{&Command1, &Frame1, &Option1, &Text1, &Label1})
            c->MouseMove = [this, c](int button, int, double, double) { moves.push_back({c->Name(), button}); };
    }
    forms::CommandButton Command1{this, "Command1"};
    forms::Frame Frame1{this, "Frame1"};
    forms::OptionButton Option1{this, "Option1"};
    forms::TextBox Text1{this, "Text1"};
    forms::Label Label1{this, "Label1"};
    std::vector<std::pair<std::string, int>> moves;
};

TEST_F(QtViewTest, PointerMovingOverAControlWithNoButtonHeldRunsItsMouseMove) {
    HoverForm hover;
    hover.Show();
    QApplication::processEvents();
    const std::vector<std::pair<forms::Control*, QWidget*>> targets = {
        {&hover.Command1, view.WidgetOf(hover.Command1)},
        {&hover.Frame1, view.WidgetOf(hover.Frame1)},
        {&hover.Option1, view.WidgetOf(hover.Option1)},
        // A multi-line box gets the pointer in its viewport.
        {&hover.Text1, qobject_cast<QAbstractScrollArea*>(view.WidgetOf(hover.Text1))->viewport()},
        {&hover.Label1, view.WidgetOf(hover.Label1)}};
    for (const auto& [control, widget] : targets) {
        ASSERT_NE(widget, nullptr) << control->Name();
        hover.moves.clear();
        // Delivered as the window system delivers a move: through the application, which drops
        // moves without a button for widgets that do not track the mouse.
        const QPointF at(5, 5);
        QMouseEvent move(QEvent::MouseMove, at, widget->mapToGlobal(at), Qt::NoButton, Qt::NoButton, Qt::NoModifier);
        QApplication::sendEvent(widget, &move);
        ASSERT_EQ(hover.moves.size(), 1u) << control->Name();
        EXPECT_EQ(hover.moves[0].first, control->Name());
        EXPECT_EQ(hover.moves[0].second, 0) << control->Name();
    }
    forms::Unload(hover);
}

// A text box clicks as the toolkit's do: Click after MouseUp of a left-button release inside it,
// once for a double-click, never for a release outside it, another button, a disabled box, or the
// focus reached by keyboard.
TEST_F(QtViewTest, ATextBoxClicksOnTheReleaseInsideIt) {
    HoverForm multi;
    multi.Show();
    QApplication::processEvents();
    std::vector<std::string> events;
    for (forms::TextBox* box : {&form.Text1, &multi.Text1}) {
        box->MouseDown = [&](int, int, double, double) { events.push_back("down"); };
        box->MouseUp = [&](int, int, double, double) { events.push_back("up"); };
        box->Click = [&] { events.push_back("click"); };
        box->DblClick = [&] { events.push_back("dbl"); };
    }
    auto* edit = qobject_cast<QLineEdit*>(view.WidgetOf(form.Text1));
    ASSERT_NE(edit, nullptr);
    const auto send = [](QWidget* w, QEvent::Type type, QPoint at, Qt::MouseButton button) {
        QMouseEvent e(type, QPointF(at), QPointF(w->mapToGlobal(at)), button,
                      type == QEvent::MouseButtonRelease ? Qt::NoButton : button, Qt::NoModifier);
        QApplication::sendEvent(w, &e);
    };
    using Events = std::vector<std::string>;

    Press(edit, QPoint(5, 5));
    EXPECT_EQ(events, (Events{"down", "up", "click"}));

    events.clear();
    Press(edit, QPoint(5, 5));
    send(edit, QEvent::MouseButtonDblClick, QPoint(5, 5), Qt::LeftButton);
    send(edit, QEvent::MouseButtonRelease, QPoint(5, 5), Qt::LeftButton);
    EXPECT_EQ(events, (Events{"down", "up", "click", "dbl", "up"}));

    events.clear();
    send(edit, QEvent::MouseButtonPress, QPoint(5, 5), Qt::LeftButton);
    send(edit, QEvent::MouseButtonRelease, QPoint(edit->width() + 20, 5), Qt::LeftButton);
    Press(edit, QPoint(5, 5), Qt::RightButton);
    EXPECT_EQ(events, (Events{"down", "up", "down", "up"}));

    events.clear();
    QFocusEvent tabbedIn(QEvent::FocusIn, Qt::TabFocusReason);  // as the Tab key moves it there
    QApplication::sendEvent(edit, &tabbedIn);
    Type(edit, "7");
    QApplication::processEvents();
    EXPECT_EQ(form.ActiveControl(), &form.Text1);
    EXPECT_EQ(events, Events{});

    form.Text1.SetEnabled(false);
    Press(edit, QPoint(5, 5));
    EXPECT_EQ(std::count(events.begin(), events.end(), "click"), 0);
    form.Text1.SetEnabled(true);

    // A multi-line box gets the pointer in its viewport.
    events.clear();
    Press(qobject_cast<QAbstractScrollArea*>(view.WidgetOf(multi.Text1))->viewport(), QPoint(5, 5));
    EXPECT_EQ(events, (Events{"down", "up", "click"}));
    forms::Unload(multi);
}

}  // namespace

namespace {

// The program's own text-box clicks, through the view: the manual form's arc start and centre
// follow each other and the half-arc the user typed.
class QtViewProgramFormTest : public ::testing::Test {
protected:
    void SetUp() override { ResetProgram(); }
    void TearDown() override {
        ResetProgram();
        QApplication::processEvents();
    }
    view::QtView view;
};

TEST_F(QtViewProgramFormTest, AClickInTheManualFormsArcBoxesRecomputesThemFromTheHalfArc) {
    FrmManuelForm& f = frmManuel();
    f.Show();
    QApplication::processEvents();
    ASSERT_EQ(f.Etiquette4.Caption(), "or Angle of the arc start.");
    f.Texte11.SetText("89.9");
    f.Texte12.SetText("90");
    f.Texte20.SetText("-0.1");
    auto* halfArc = qobject_cast<QLineEdit*>(view.WidgetOf(f.Texte12));
    auto* start = qobject_cast<QLineEdit*>(view.WidgetOf(f.Texte20));
    auto* centre = qobject_cast<QLineEdit*>(view.WidgetOf(f.Texte11));
    ASSERT_TRUE(halfArc && start && centre);
    halfArc->selectAll();
    Type(halfArc, "45");
    ASSERT_EQ(f.Texte12.Text(), "45");
    Press(start, QPoint(5, 5));
    EXPECT_EQ(f.Texte20.Text(), "44.9");
    EXPECT_EQ(start->text(), "44.9");

    start->selectAll();
    Type(start, "10");
    Press(centre, QPoint(5, 5));
    EXPECT_EQ(f.Texte11.Text(), "55");
}

}  // namespace

namespace {

// The first-run question is a long sentence: it breaks into lines instead of crossing the screen.
TEST(QtDialogResponderTest, ALongInputPromptBreaksIntoLinesOfAReadableWidth) {
    std::string prompt;
    for (int i = 0; i < 30; ++i) prompt += "a station name ";
    const auto dialog = MakeInputDialog(prompt, "Initialisation", "user_pc");
    EXPECT_EQ(dialog->textValue(), "user_pc");
    EXPECT_LE(dialog->width(), kDialogTextWidth + 100);
    EXPECT_GE(dialog->width(), kDialogTextWidth / 2);
    const QLabel* label = dialog->findChild<QLabel*>();
    ASSERT_NE(label, nullptr);
    EXPECT_TRUE(label->wordWrap());
    EXPECT_GT(label->heightForWidth(label->width()), 2 * label->fontMetrics().height());
}

// The first-run question's title is longer than its box would be: the box is widened to show it whole.
TEST(QtDialogResponderTest, AnInputBoxShowsItsWholeTitle) {
    const auto dialog = MakeInputDialog("Name?", "Initialisation LumavOrbital", "user_pc");
    EXPECT_GE(dialog->width(), TitleBarWidth(dialog->windowTitle()));
    EXPECT_GT(TitleBarWidth("Initialisation LumavOrbital"), TitleBarWidth("Init"));
}

}  // namespace

namespace {

class PanelForm : public forms::Form {
public:
    PanelForm() : Form("PanelForm") {
        Move(1500, 1500, 4500, 3000);  // 292 x 169 pixels inside the frame
        Panel.SetCaption("Options");
        Panel.Move(3000, 2400, 3000, 1500);  // reaches past the form's right and bottom edges
        Panel.SetVisible(false);
    }
    forms::Frame Panel{this, "Panel"};
};

// A panel the program shows lies inside its window: the window grows to hold it, and goes back to
// the form's size when the panel goes.
TEST_F(QtViewTest, AWindowGrowsToHoldAPanelShownByCodeAndShrinksBack) {
    PanelForm f;
    f.Show();
    QApplication::processEvents();
    QWidget* window = view.WindowOf(f);
    const QSize design = window->size();
    EXPECT_EQ(design, QSize(4500 / 15 - 8, 3000 / 15 - 31));
    f.Panel.SetVisible(true);
    QApplication::processEvents();
    EXPECT_EQ(window->size(), QSize(6000 / 15, 3900 / 15));
    QWidget* panel = view.WidgetOf(f.Panel);
    EXPECT_TRUE(panel->isVisible());
    EXPECT_TRUE(window->rect().contains(QRect(panel->mapTo(window, QPoint(0, 0)), panel->size())));
    EXPECT_DOUBLE_EQ(f.Width(), 4500);  // the model keeps the form's own size
    f.Panel.SetVisible(false);
    QApplication::processEvents();
    EXPECT_EQ(window->size(), design);
    forms::Unload(f);
}

// A window the program opens over one already shown goes beside it, where both are seen whole;
// when the first one grows over it, it makes way again. A window the user placed stays there.
TEST_F(QtViewTest, AWindowOpenedOverAnotherGoesBesideItUnlessTheUserPutItThere) {
    QWidget* first = view.WindowOf(form);
    const QPoint firstAt = first->pos();
    PanelForm second;
    second.Show();
    QApplication::processEvents();
    QWidget* window = view.WindowOf(second);
    const auto framed = [](QWidget* w) { return w->geometry().marginsAdded(QMargins(4, 27, 4, 4)); };
    EXPECT_EQ(first->pos(), firstAt) << "the window shown first keeps its place";
    EXPECT_FALSE(framed(window).intersects(framed(first)));
    EXPECT_TRUE(QGuiApplication::primaryScreen()->availableGeometry().contains(framed(window)));
    // The first window grows (a panel shown by code) over the second: the second moves on.
    form.Label1.Move(2700, 120, 2000 + 15 * (window->x() - first->x()), 300);
    QApplication::processEvents();
    EXPECT_FALSE(framed(window).intersects(framed(first)));
    // The user drags it back over the first window: it stays where he dropped it.
    window->move(first->pos() + QPoint(20, 20));
    QApplication::processEvents();
    second.SetCaption("moved");
    form.Label1.SetCaption("grown");
    QApplication::processEvents();
    EXPECT_EQ(window->pos(), first->pos() + QPoint(20, 20));
    forms::Unload(second);
}

// A window larger than the screen is held to the screen and scrolls over its content.
TEST_F(QtViewTest, AWindowLargerThanTheScreenIsHeldToItAndScrolls) {
    PanelForm f;
    f.Move(-3000, 9000, 36000, 24000);  // 2392 x 1569 pixels of client area, partly off the screen
    f.Show();
    QApplication::processEvents();
    QWidget* window = view.WindowOf(f);
    const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
    EXPECT_TRUE(screen.contains(window->geometry())) << window->geometry().x() << "," << window->geometry().y() << " "
                                                     << window->width() << "x" << window->height();
    EXPECT_LT(window->width(), 36000 / 15);
    // The surface keeps the form's whole client area; the window shows a part of it.
    EXPECT_EQ(view.WidgetOf(f)->size(), QSize(36000 / 15 - 8, 24000 / 15 - 31));
    forms::Unload(f);
}

}  // namespace
