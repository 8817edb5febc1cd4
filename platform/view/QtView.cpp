#include "platform/view/QtView.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QCloseEvent>
#include <QComboBox>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QMenuBar>
#include <QMouseEvent>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPrinter>
#include <QPrinterInfo>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QStyle>
#include <QTextCursor>
#include <QTextDocument>
#include <QTimer>
#include <QToolButton>
#include <QWidget>
#include <algorithm>
#include <cmath>
#include <exception>
#include <filesystem>
#include <optional>
#include <vector>

#include "platform/dialogs/Dialogs.h"
#include "platform/forms/Printer.h"
#include "platform/forms/System.h"
#include "platform/runtime/IntegerRange.h"
#include "platform/runtime/RuntimeError.h"

namespace view {

using forms::Control;
using forms::Form;
using forms::Kind;
using forms::Prop;

namespace {

int Px(double twips) { return static_cast<int>(std::floor(twips / 15.0 + 1e-9)); }

// The window frame the model counts in a form's size (see Form::CanvasPixelSize).
int FrameWidth(const Form& f) { return f.BorderStyle() == 0 ? 0 : 8; }
int FrameHeight(const Form& f) { return f.BorderStyle() == 0 ? 0 : 31; }
// The border a picture box's widget draws around its canvas.
int PictureBorder(const Control& c) { return c.BorderStyle() == 0 ? 0 : 2; }

QString Q(const std::string& s) { return QString::fromStdString(s); }

// Text on screen is never smaller than the desktop's small font. A smaller face the program asks
// for is drawn at that size, narrowed so that it keeps about the width it was placed for (the tiny
// faces of the toolkit were narrow ones).
constexpr double kSmallestPointSize = 8.0;
QFont ReadableFont(const forms::FontSpec& spec) {
    QFont f = forms::MakeQFont(spec);
    if (f.pointSizeF() < kSmallestPointSize) {
        // A stretch of 1 to 100 percent; a size given in pixels reads as -1 and keeps the full width.
        const auto stretch = rt::IntegerIfInRange<int>(std::round(100.0 * f.pointSizeF() / kSmallestPointSize));
        f.setStretch(stretch && *stretch >= 1 ? *stretch : 100);
        f.setPointSizeF(kSmallestPointSize);
    }
    return f;
}

int ButtonOf(Qt::MouseButtons b) {
    int r = 0;
    if (b & Qt::LeftButton) r |= forms::vbLeftButton;
    if (b & Qt::RightButton) r |= forms::vbRightButton;
    if (b & Qt::MiddleButton) r |= forms::vbMiddleButton;
    return r;
}

int ShiftOf(Qt::KeyboardModifiers m) {
    int r = 0;
    if (m & Qt::ShiftModifier) r |= forms::vbShiftMask;
    if (m & Qt::ControlModifier) r |= forms::vbCtrlMask;
    if (m & Qt::AltModifier) r |= forms::vbAltMask;
    return r;
}

// Qt keys to the original's key codes (the Windows virtual keys).
int KeyCodeOf(int key) {
    if ((key >= Qt::Key_A && key <= Qt::Key_Z) || (key >= Qt::Key_0 && key <= Qt::Key_9)) return key;
    if (key >= Qt::Key_F1 && key <= Qt::Key_F24) return 112 + (key - Qt::Key_F1);
    switch (key) {
    case Qt::Key_Backspace: return 8;
    case Qt::Key_Tab: return 9;
    case Qt::Key_Return: case Qt::Key_Enter: return 13;
    case Qt::Key_Shift: return 16;
    case Qt::Key_Control: return 17;
    case Qt::Key_Alt: return 18;
    case Qt::Key_Pause: return 19;
    case Qt::Key_Escape: return 27;
    case Qt::Key_Space: return 32;
    case Qt::Key_PageUp: return 33;
    case Qt::Key_PageDown: return 34;
    case Qt::Key_End: return 35;
    case Qt::Key_Home: return 36;
    case Qt::Key_Left: return 37;
    case Qt::Key_Up: return 38;
    case Qt::Key_Right: return 39;
    case Qt::Key_Down: return 40;
    case Qt::Key_Insert: return 45;
    case Qt::Key_Delete: return 46;
    case Qt::Key_Plus: return 107;
    case Qt::Key_Minus: return 109;
    case Qt::Key_Asterisk: return 106;
    case Qt::Key_Slash: return 111;
    case Qt::Key_Period: return 190;
    case Qt::Key_Comma: return 188;
    default: return key & 0xFFFF;
    }
}

Qt::CursorShape CursorOf(int pointer) {
    switch (pointer) {
    case 2: return Qt::CrossCursor;
    case 3: return Qt::IBeamCursor;
    case 5: case 15: return Qt::SizeAllCursor;
    case 6: return Qt::SizeBDiagCursor;
    case 7: return Qt::SizeVerCursor;
    case 8: return Qt::SizeFDiagCursor;
    case 9: return Qt::SizeHorCursor;
    case 10: return Qt::UpArrowCursor;
    case 11: return Qt::WaitCursor;
    case 12: return Qt::ForbiddenCursor;
    case 13: return Qt::BusyCursor;
    case 14: return Qt::WhatsThisCursor;
    default: return Qt::ArrowCursor;
    }
}

// The drawing surface of a form or a picture box: its back colour, its picture and what the
// program drew.
class CanvasWidget : public QWidget {
public:
    CanvasWidget(QWidget* parent, Control& control, forms::Canvas& canvas, int border)
        : QWidget(parent), control_(control), canvas_(canvas), border_(border) {
        setAttribute(Qt::WA_OpaquePaintEvent);
        setMouseTracking(true);
    }
    int Border() const { return border_; }
    void SetBorder(int b) { border_ = b; update(); }
    forms::Canvas& Canvas() { return canvas_; }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.fillRect(rect(), forms::ToQColor(control_.BackColor()));
        const QImage* background = nullptr;
        if (control_.GetKind() == Kind::PictureBox) background = &static_cast<forms::PictureBox&>(control_).Picture();
        else if (control_.GetKind() == Kind::Form) background = &static_cast<Form&>(control_).Picture();
        if (!canvas_.Image().isNull()) p.drawImage(border_, border_, canvas_.Image());
        else if (background && !background->isNull()) p.drawImage(border_, border_, *background);
        if (border_ > 0) {
            p.setPen(QColor(160, 160, 160));
            p.drawRect(rect().adjusted(0, 0, -1, -1));
            p.setPen(QColor(105, 105, 105));
            p.drawRect(rect().adjusted(1, 1, -2, -2));
        }
    }

private:
    Control& control_;
    forms::Canvas& canvas_;
    int border_;
};

// A line's point in its container's pixels: a picture box places its lines in its own scale
// (a user scale included), anything else in twips.
QPoint LinePoint(const forms::Line& line, double x, double y) {
    const Control* box = line.Container();
    if (box && box->GetKind() == Kind::PictureBox) {
        const int border = PictureBorder(*box);
        if (const auto* canvas = dynamic_cast<const forms::Canvas*>(box))
            return QPoint(border + static_cast<int>(std::lround(canvas->ToPixelX(x))),
                          border + static_cast<int>(std::lround(canvas->ToPixelY(y))));
    }
    return QPoint(Px(x), Px(y));
}

class LineWidget : public QWidget {
public:
    LineWidget(QWidget* parent, forms::Line& line) : QWidget(parent), line_(line) {
        setAttribute(Qt::WA_TransparentForMouseEvents);
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.setPen(QPen(forms::ToQColor(line_.BorderColor()), line_.BorderWidth()));
        const QPoint origin = pos();
        p.drawLine(LinePoint(line_, line_.X1(), line_.Y1()) - origin, LinePoint(line_, line_.X2(), line_.Y2()) - origin);
    }

private:
    forms::Line& line_;
};

class ShapeWidget : public QWidget {
public:
    ShapeWidget(QWidget* parent, forms::Shape& shape) : QWidget(parent), shape_(shape) {
        setAttribute(Qt::WA_TransparentForMouseEvents);
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.setPen(QPen(forms::ToQColor(shape_.BorderColor()), shape_.BorderWidth()));
        static const Qt::BrushStyle styles[] = {Qt::SolidPattern, Qt::NoBrush,    Qt::HorPattern,   Qt::VerPattern,
                                                Qt::BDiagPattern, Qt::FDiagPattern, Qt::CrossPattern, Qt::DiagCrossPattern};
        if (shape_.BackStyle() == 1) p.fillRect(rect(), forms::ToQColor(shape_.BackColor()));
        p.setBrush(QBrush(forms::ToQColor(shape_.FillColor()), styles[shape_.FillStyle()]));
        QRect r = rect().adjusted(0, 0, -1, -1);
        const int k = shape_.ShapeKind();
        if (k == 1 || k == 3 || k == 5) {  // square kinds: the largest square, centred
            const int side = std::min(r.width(), r.height());
            r = QRect(r.center().x() - side / 2, r.center().y() - side / 2, side, side);
        }
        if (k == 2 || k == 3) p.drawEllipse(r);
        else if (k == 4 || k == 5) p.drawRoundedRect(r, 8, 8);
        else p.drawRect(r);
    }

private:
    forms::Shape& shape_;
};

// A button's caption too wide for one line breaks at its blanks, as the toolkit's buttons did.
QString WrappedButtonCaption(const QString& caption, const QWidget* w) {
    const QFontMetrics fm = w->fontMetrics();
    const int room = w->width() - w->style()->pixelMetric(QStyle::PM_ButtonMargin, nullptr, w) -
                     2 * w->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, nullptr, w);
    if (caption.contains('\n') || fm.horizontalAdvance(caption) <= room) return caption;
    QStringList lines;
    QString line;
    for (const QString& word : caption.split(' ', Qt::SkipEmptyParts)) {
        const QString longer = line.isEmpty() ? word : line + ' ' + word;
        if (!line.isEmpty() && fm.horizontalAdvance(longer) > room) {
            lines << line;
            line = word;
        } else {
            line = longer;
        }
    }
    if (!line.isEmpty()) lines << line;
    return lines.join('\n');
}

// Offscreen platforms have no stacking of windows and say so on every raise().
void BringToFront(QWidget* w) {
    if (QGuiApplication::platformName() != QLatin1String("offscreen")) w->raise();
    w->activateWindow();
}

}  // namespace

// The window of one form: a menu bar when the form has menus, and the form's surface below it.
// The surface holds the form's client area and every visible control of the form; a window that
// the screen cannot hold scrolls over its surface.
class FormWindow : public QWidget {
public:
    FormWindow(QtView& view, Form& form) : QWidget(nullptr), view_(view), form_(form) {
        setAttribute(Qt::WA_DeleteOnClose, false);
        scroll_ = new QScrollArea(this);
        scroll_->setFrameShape(QFrame::NoFrame);
        scroll_->setWidgetResizable(false);
        surface_ = new CanvasWidget(nullptr, form, form, 0);
        scroll_->setWidget(surface_);
        view_.controls_[surface_] = &form;
        view_.controls_[this] = &form;
        surface_->installEventFilter(&view_);
    }
    CanvasWidget* Surface() const { return surface_; }
    // The form is gone (or going): the window only waits to be deleted.
    void Detach() { detached_ = true; }
    // What the surface must hold, and the size the view asked of the window (a window of that
    // size is the view's own doing, not the user's).
    void SetContent(QSize content) {
        content_ = content;
        LayOut();
    }
    void SetRequested(QSize size) { requested_ = size; }
    bool UserSizing() const { return userSizing_; }

protected:
    void closeEvent(QCloseEvent* e) override {
        if (detached_) {
            e->accept();
            return;
        }
        // The user closes the window: the form decides (QueryUnload may cancel).
        e->ignore();
        view_.FromUser([&] { form_.UnloadForm(forms::vbFormControlMenu); });
    }
    void resizeEvent(QResizeEvent* e) override {
        QWidget::resizeEvent(e);
        if (detached_) return;
        LayOut();
        if (view_.syncing_ || !isVisible() || size() == requested_) return;
        const int menuH = view_.MenuHeight(form_);
        const int clientW = width(), clientH = height() - menuH;
        requested_ = size();
        if (Px(form_.Width()) - FrameWidth(form_) == clientW && Px(form_.Height()) - FrameHeight(form_) == clientH) return;
        userSizing_ = true;
        view_.FromUser([&] {
            form_.Move(form_.Left(), form_.Top(), (clientW + FrameWidth(form_)) * 15.0,
                       (clientH + FrameHeight(form_)) * 15.0);
        });
        userSizing_ = false;
    }
    void moveEvent(QMoveEvent* e) override {
        QWidget::moveEvent(e);
        if (detached_) return;
        if (view_.syncing_ || !isVisible()) return;
        if (Px(form_.Left()) == x() && Px(form_.Top()) == y()) return;
        if (auto it = view_.forms_.find(&form_); it != view_.forms_.end()) it->second.userPlaced = true;
        view_.FromUser([&] { form_.Move(x() * 15.0, y() * 15.0, form_.Width(), form_.Height()); });
    }
    void changeEvent(QEvent* e) override {
        QWidget::changeEvent(e);
        if (detached_ || view_.syncing_) return;
        if (e->type() == QEvent::ActivationChange && isActiveWindow() && form_.Shown()) {
            view_.FromUser([&] { forms::SetActiveForm(&form_); });
        } else if (e->type() == QEvent::WindowStateChange) {
            const int state = (windowState() & Qt::WindowMinimized) ? forms::vbMinimized
                              : (windowState() & Qt::WindowMaximized) ? forms::vbMaximized
                                                                      : forms::vbNormal;
            view_.FromUser([&] { form_.SetWindowState(state); });
        }
    }

private:
    // The menu bar along the top, the scrolled surface below it, the surface no smaller than what
    // it must hold nor than the room it has.
    void LayOut() {
        const int menuH = view_.MenuHeight(form_);
        if (QMenuBar* bar = findChild<QMenuBar*>(QString(), Qt::FindDirectChildrenOnly)) bar->setGeometry(0, 0, width(), menuH);
        scroll_->setGeometry(0, menuH, width(), std::max(0, height() - menuH));
        const QSize room = scroll_->maximumViewportSize();
        QSize surface = content_.expandedTo(room);
        if (content_.width() > room.width() || content_.height() > room.height()) {
            // Scroll bars take their room from the viewport.
            const int bar = style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, this);
            surface = content_.expandedTo(QSize(room.width() - bar, room.height() - bar));
        }
        if (surface_->size() != surface) surface_->resize(surface);
    }

    QtView& view_;
    Form& form_;
    QScrollArea* scroll_;
    CanvasWidget* surface_;
    QSize content_, requested_;
    bool detached_ = false;
    bool userSizing_ = false;
};

namespace {
void ReportUntrappedError(const std::string& text) {
    try {
        MsgBox(text, vbExclamation, "LumavOrbital");
    } catch (const std::exception& e) {
        qWarning("LumavOrbital: %s", e.what());
    }
}
}  // namespace

// The model's answers to a user action reach the widgets as any model change does: widgets that
// already show the value are left alone, and signals are blocked while one is updated, so no
// action comes back as a second event.
//
// An error that no handler trapped ends that handler. The user is told, as the toolkit told of an
// untrapped run-time error, but the program goes on: ending it would lose the analyst's work.
template <typename F>
void QtView::FromUser(F&& f) {
    try {
        f();
    } catch (const rt::RuntimeError& e) {
        qWarning("LumavOrbital: %s", e.what());
        ReportUntrappedError("Run-time error '" + std::to_string(e.Number()) + "':\n\n" + e.what());
    } catch (const std::exception& e) {
        qWarning("LumavOrbital: %s", e.what());
        ReportUntrappedError(e.what());
    }
}

QtView::QtView() {
    previous_ = forms::Observer();
    forms::SetObserver(this);
    connect(QGuiApplication::clipboard(), &QClipboard::dataChanged, this, [this] {
        if (clipboardEcho_) return;
        const QClipboard* cb = QGuiApplication::clipboard();
        forms::Clipboard.SyncFromSystem(cb->text().toStdString(), cb->image());
    });
    // A configured system printer takes the printer's pages; without one they go to PDF.
    if (!QPrinterInfo::defaultPrinter().isNull()) {
        forms::Printer.SetDeviceFactory([](const forms::PrinterObject& p) -> std::unique_ptr<QPagedPaintDevice> {
            auto printer = std::make_unique<QPrinter>(QPrinterInfo::defaultPrinter(), QPrinter::HighResolution);
            printer->setFullPage(true);
            printer->setPageOrientation(p.Orientation() == forms::vbPRORLandscape ? QPageLayout::Landscape
                                                                                   : QPageLayout::Portrait);
            const QPageSize::PageSizeId id = p.PaperSize() == forms::vbPRPSLetter  ? QPageSize::Letter
                                             : p.PaperSize() == forms::vbPRPSLegal ? QPageSize::Legal
                                             : p.PaperSize() == forms::vbPRPSA3    ? QPageSize::A3
                                             : p.PaperSize() == forms::vbPRPSA5    ? QPageSize::A5
                                                                                   : QPageSize::A4;
            printer->setPageSize(QPageSize(id));
            return printer;
        });
    }
    // Forms loaded before the view existed.
    for (Form* f : forms::LoadedForms()) {
        FormLoaded(*f);
        if (f->Shown()) FormShown(*f, f->Modal());
    }
}

QtView::~QtView() {
    if (forms::Observer() == this) forms::SetObserver(previous_);
    forms::Printer.SetDeviceFactory(nullptr);
    for (auto& [form, entry] : forms_) {
        if (entry.window) {
            entry.window->Detach();
            delete entry.window.data();
        }
    }
}

QWidget* QtView::WindowOf(Form& form) const {
    auto it = forms_.find(&form);
    return it == forms_.end() ? nullptr : it->second.window.data();
}

bool QtView::Above(Form& a, Form& b) const {
    auto ia = forms_.find(&a), ib = forms_.find(&b);
    return ia != forms_.end() && ib != forms_.end() && ia->second.raisedAt > ib->second.raisedAt;
}

QWidget* QtView::WidgetOf(Control& control) const {
    if (control.GetKind() == Kind::Form) {
        auto it = forms_.find(static_cast<Form*>(&control));
        return it == forms_.end() || !it->second.window ? nullptr : it->second.window->Surface();
    }
    auto it = widgets_.find(&control);
    return it == widgets_.end() ? nullptr : it->second.data();
}

QAction* QtView::ActionOf(forms::Menu& menu) const {
    auto it = actions_.find(&menu);
    return it == actions_.end() ? nullptr : it->second.data();
}

Control* QtView::ControlOf(QObject* o) const {
    auto it = controls_.find(o);
    return it == controls_.end() ? nullptr : it->second;
}

int QtView::MenuHeight(Form& f) const {
    auto it = forms_.find(&f);
    if (it == forms_.end() || !it->second.menuBar || it->second.menuBar->isHidden()) return 0;
    return it->second.menuBar->sizeHint().height();
}

// ---- Building --------------------------------------------------------------------------------

void QtView::FormLoaded(Form& f) {
    if (forms_.count(&f)) return;
    ++syncing_;
    auto* window = new FormWindow(*this, f);
    FormEntry& entry = forms_[&f];
    entry.window = window;
    for (Control* c : f.Controls()) {
        if (c->GetKind() == Kind::Menu) continue;
        BuildControl(*c);
    }
    // Containers may be declared after what they hold: place everything once all exist.
    for (Control* c : f.Controls()) {
        auto it = widgets_.find(c);
        if (it == widgets_.end() || !it->second) continue;
        QWidget* parent = ParentWidgetFor(*c);
        if (it->second->parentWidget() != parent) it->second->setParent(parent);
    }
    for (Control* c : f.Controls())
        if (c->GetKind() == Kind::Menu && !static_cast<forms::Menu*>(c)->ParentMenu()) BuildMenu(*static_cast<forms::Menu*>(c));
    for (Control* c : f.Controls()) SyncAll(*c);
    // Tab follows TabIndex, as the toolkit's focus order did.
    std::vector<Control*> order;
    for (Control* c : f.Controls())
        if (widgets_.count(c) && widgets_[c] && c->TabStop()) order.push_back(c);
    std::stable_sort(order.begin(), order.end(), [](Control* a, Control* b) { return a->TabIndex() < b->TabIndex(); });
    for (size_t i = 1; i < order.size(); ++i) QWidget::setTabOrder(widgets_[order[i - 1]], widgets_[order[i]]);
    SyncFormStyle(f);
    SyncAll(f);
    --syncing_;
}

QWidget* QtView::ParentWidgetFor(Control& c) const {
    Control* box = c.Container();
    auto fit = forms_.find(&c.Parent());
    QWidget* surface = fit == forms_.end() || !fit->second.window ? nullptr : fit->second.window->Surface();
    if (!box || box->GetKind() == Kind::Form) return surface;
    auto it = widgets_.find(box);
    return it == widgets_.end() || !it->second ? surface : it->second.data();
}

void QtView::BuildControl(Control& c) {
    if (c.GetKind() == Kind::Timer || c.GetKind() == Kind::Menu) return;
    QWidget* parent = ParentWidgetFor(c);
    QWidget* w = nullptr;
    switch (c.GetKind()) {
    case Kind::TextBox:
        if (static_cast<forms::TextBox&>(c).MultiLine()) w = new QPlainTextEdit(parent);
        else w = new QLineEdit(parent);
        break;
    case Kind::Label: w = new QLabel(parent); break;
    case Kind::CheckBox: w = new QCheckBox(parent); static_cast<QCheckBox*>(w)->setTristate(true); break;
    case Kind::OptionButton: w = new QRadioButton(parent); static_cast<QRadioButton*>(w)->setAutoExclusive(false); break;
    case Kind::CommandButton: w = new QPushButton(parent); static_cast<QPushButton*>(w)->setAutoDefault(false); break;
    case Kind::Frame: w = new QGroupBox(parent); break;
    case Kind::PictureBox: {
        auto& pb = static_cast<forms::PictureBox&>(c);
        w = new CanvasWidget(parent, pb, pb, PictureBorder(pb));
        break;
    }
    case Kind::Image: w = new QLabel(parent); break;
    case Kind::ListBox: case Kind::DirListBox: case Kind::FileListBox: w = new QListWidget(parent); break;
    case Kind::ComboBox: case Kind::DriveListBox: w = new QComboBox(parent); break;
    case Kind::HScrollBar: w = new QScrollBar(Qt::Horizontal, parent); break;
    case Kind::VScrollBar: w = new QScrollBar(Qt::Vertical, parent); break;
    case Kind::Line: w = new LineWidget(parent, static_cast<forms::Line&>(c)); break;
    case Kind::Shape: w = new ShapeWidget(parent, static_cast<forms::Shape&>(c)); break;
    case Kind::Toolbar: w = new QWidget(parent); break;
    default: return;
    }
    widgets_[&c] = w;
    controls_[w] = &c;
    w->installEventFilter(this);
    // The toolkit raises MouseMove whenever the pointer moves over a control, a button held or not,
    // and mouse events go to the control under the pointer alone, never on to its container.
    for (QWidget* target : {w, qobject_cast<QAbstractScrollArea*>(w) ? static_cast<QAbstractScrollArea*>(w)->viewport() : nullptr}) {
        if (!target) continue;
        target->setMouseTracking(true);
        target->setAttribute(Qt::WA_NoMousePropagation);
    }
    if (auto* area = qobject_cast<QAbstractScrollArea*>(w)) {
        controls_[area->viewport()] = &c;
        area->viewport()->installEventFilter(this);
    }
    if (auto* combo = qobject_cast<QComboBox*>(w)) {
        combo->setEditable(c.GetKind() == Kind::ComboBox && static_cast<forms::ComboBox&>(c).Style() != 2);
        if (combo->lineEdit()) {
            controls_[combo->lineEdit()] = &c;
            combo->lineEdit()->installEventFilter(this);
        }
    }
    ConnectSignals(c, w);
}

void QtView::ConnectSignals(Control& c, QWidget* w) {
    Control* pc = &c;
    switch (c.GetKind()) {
    case Kind::TextBox:
        if (auto* le = qobject_cast<QLineEdit*>(w)) {
            connect(le, &QLineEdit::textEdited, this, [this, pc](const QString& t) {
                if (syncing_) return;
                FromUser([&] { pc->SetText(t.toStdString()); });
            });
        } else if (auto* te = qobject_cast<QPlainTextEdit*>(w)) {
            connect(te, &QPlainTextEdit::textChanged, this, [this, pc, te] {
                if (syncing_) return;
                // The model keeps the original's CR LF line ends.
                QString t = te->toPlainText();
                t.replace("\n", "\r\n");
                FromUser([&] { pc->SetText(t.toStdString()); });
            });
        }
        break;
    case Kind::CheckBox:
        connect(static_cast<QCheckBox*>(w), &QCheckBox::clicked, this, [this, pc] {
            if (syncing_) return;
            auto* cb = static_cast<forms::CheckBox*>(pc);
            // A click ticks an unticked or greyed box and unticks a ticked one.
            FromUser([&] { cb->SetValue(cb->Value() == forms::vbChecked ? forms::vbUnchecked : forms::vbChecked); });
            Sync(*pc, Prop::Value);
        });
        break;
    case Kind::OptionButton:
        connect(static_cast<QRadioButton*>(w), &QRadioButton::clicked, this, [this, pc] {
            if (syncing_) return;
            FromUser([&] { static_cast<forms::OptionButton*>(pc)->SetValue(true); });
            Sync(*pc, Prop::Value);
        });
        break;
    case Kind::CommandButton:
        connect(static_cast<QPushButton*>(w), &QPushButton::clicked, this, [this, pc] {
            if (syncing_) return;
            FromUser([&] { pc->RaiseClick(); });
        });
        break;
    case Kind::ListBox: case Kind::FileListBox:
        connect(static_cast<QListWidget*>(w), &QListWidget::currentRowChanged, this, [this, pc](int row) {
            if (syncing_) return;
            FromUser([&] { static_cast<forms::ListControl*>(pc)->SetListIndex(row); });
        });
        break;
    case Kind::DirListBox: {
        auto* lw = static_cast<QListWidget*>(w);
        connect(lw, &QListWidget::currentRowChanged, this, [this, pc, lw](int row) {
            if (syncing_) return;
            const int offset = lw->property("lumavOffset").toInt();
            FromUser([&] { static_cast<forms::ListControl*>(pc)->SetListIndex(row - offset < 0 ? -1 : row - offset); });
        });
        connect(lw, &QListWidget::itemDoubleClicked, this, [this, pc, lw](QListWidgetItem* item) {
            auto* dir = static_cast<forms::DirListBox*>(pc);
            const int row = lw->row(item), offset = lw->property("lumavOffset").toInt();
            const std::string target = row < offset ? std::filesystem::path(dir->Path()).parent_path().string()
                                                    : dir->List(row - offset);
            FromUser([&] { dir->SetPath(target); });
        });
        break;
    }
    case Kind::ComboBox: {
        auto* cb = static_cast<QComboBox*>(w);
        connect(cb, &QComboBox::activated, this, [this, pc](int index) {
            if (syncing_) return;
            FromUser([&] { static_cast<forms::ComboBox*>(pc)->SetListIndex(index); });
        });
        if (cb->lineEdit())
            connect(cb->lineEdit(), &QLineEdit::textEdited, this, [this, pc](const QString& t) {
                if (syncing_) return;
                FromUser([&] { pc->SetText(t.toStdString()); });
            });
        break;
    }
    case Kind::DriveListBox:
        connect(static_cast<QComboBox*>(w), &QComboBox::activated, this, [this, pc](int index) {
            if (syncing_) return;
            auto* d = static_cast<forms::DriveListBox*>(pc);
            FromUser([&] { d->SetDrive(d->List(index)); });
        });
        break;
    case Kind::HScrollBar: case Kind::VScrollBar: {
        auto* sb = static_cast<QScrollBar*>(w);
        // A thumb drag runs Scroll at every step and Change once, on release, when the value moved.
        connect(sb, &QScrollBar::valueChanged, this, [this, pc, sb](int v) {
            if (syncing_ || sb->isSliderDown()) return;
            FromUser([&] { static_cast<forms::ScrollBar*>(pc)->SetValue(v); });
        });
        connect(sb, &QScrollBar::sliderPressed, this, [pc, sb] {
            sb->setProperty("dragStartValue", static_cast<forms::ScrollBar*>(pc)->Value());
        });
        connect(sb, &QScrollBar::sliderMoved, this, [this, pc](int v) {
            if (syncing_) return;
            FromUser([&] { static_cast<forms::ScrollBar*>(pc)->TrackValue(v); });
        });
        connect(sb, &QScrollBar::sliderReleased, this, [this, pc, sb] {
            if (syncing_) return;
            auto* bar = static_cast<forms::ScrollBar*>(pc);
            const QVariant start = sb->property("dragStartValue");
            if (!start.isValid() || start.toInt() != bar->Value()) FromUser([&] { bar->RaiseChange(); });
        });
        break;
    }
    default: break;
    }
}

void QtView::BuildMenu(forms::Menu& m) {
    Form& f = m.Parent();
    FormEntry& entry = forms_[&f];
    std::vector<forms::Menu*> children;
    for (Control* c : f.Controls())
        if (c->GetKind() == Kind::Menu && static_cast<forms::Menu*>(c)->ParentMenu() == &m)
            children.push_back(static_cast<forms::Menu*>(c));
    QWidget* host = nullptr;
    if (!m.ParentMenu()) {
        if (!entry.menuBar) {
            entry.menuBar = new QMenuBar(entry.window);
            entry.menuBar->setNativeMenuBar(false);
        }
        host = entry.menuBar;
    } else {
        auto it = menus_.find(m.ParentMenu());
        if (it == menus_.end() || !it->second) return;
        host = it->second;
    }
    forms::Menu* pm = &m;
    QAction* action = nullptr;
    if (!children.empty()) {
        auto* menu = new QMenu(host);
        menus_[&m] = menu;
        action = menu->menuAction();
        // The toolkit ran a menu title's Click as its list opened.
        connect(menu, &QMenu::aboutToShow, this, [this, pm] { FromUser([&] { pm->RaiseClick(); }); });
    } else {
        action = new QAction(host);
        connect(action, &QAction::triggered, this, [this, pm] {
            if (syncing_) return;
            FromUser([&] { pm->RaiseClick(); });
        });
    }
    host->addAction(action);
    actions_[&m] = action;
    SyncMenu(m);
    for (forms::Menu* child : children) BuildMenu(*child);
}

// ---- Model to widgets --------------------------------------------------------------------------

void QtView::SyncMenu(forms::Menu& m) {
    QAction* a = ActionOf(m);
    if (!a) return;
    // A "-" item is a line; styles that draw a separator's text as a heading must find none.
    a->setSeparator(m.Caption() == "-");
    a->setText(a->isSeparator() ? QString() : Q(m.Caption()));
    a->setCheckable(m.Checked() || a->isCheckable());
    a->setChecked(m.Checked());
    a->setEnabled(m.Enabled());
    a->setVisible(m.Visible());
    if (!m.Shortcut().empty()) a->setShortcut(QKeySequence(Q(m.Shortcut())));
}

void QtView::SyncFormStyle(Form& f) {
    auto it = forms_.find(&f);
    if (it == forms_.end() || !it->second.window) return;
    FormWindow* w = it->second.window;
    Qt::WindowFlags flags = Qt::Window;
    if (f.BorderStyle() == 0) flags |= Qt::FramelessWindowHint;
    if (!f.ControlBox()) flags |= Qt::CustomizeWindowHint | Qt::WindowTitleHint;
    if (w->windowFlags() != flags) {
        const bool shown = w->isVisible();
        w->setWindowFlags(flags);
        if (shown) w->show();
    }
}

namespace {

// The room of the form's visible controls that lie on the form itself, in pixels of the surface.
QSize VisibleExtent(const Form& f) {
    QSize extent(0, 0);
    for (const Control* c : f.Controls()) {
        if (!c->Visible() || (c->Container() && c->Container() != &f)) continue;
        switch (c->GetKind()) {
        case Kind::Form: case Kind::Timer: case Kind::Menu: case Kind::Line: case Kind::Shape: continue;
        case Kind::Toolbar:
            if (static_cast<const forms::Toolbar*>(c)->Align() != forms::vbAlignNone) continue;  // follows the width
            break;
        default: break;
        }
        extent = extent.expandedTo(QSize(Px(c->Left() + c->Width()), Px(c->Top() + c->Height())));
    }
    return extent;
}

// The frame around a window's client area: the one the window manager drew, or the one the model
// counts before the window is first shown.
QMargins FrameMargins(const QWidget* w, const Form& f) {
    const QRect frame = w->frameGeometry(), inner = w->geometry();
    QMargins m(inner.left() - frame.left(), inner.top() - frame.top(), frame.right() - inner.right(),
               frame.bottom() - inner.bottom());
    if (f.BorderStyle() != 0) {
        const int side = FrameWidth(f) / 2, top = FrameHeight(f) - side;
        m = QMargins(std::max(m.left(), side), std::max(m.top(), top), std::max(m.right(), side),
                     std::max(m.bottom(), side));
    }
    return m;
}

// Where a window's client area may lie: the screen's available area less the window frame.
QRect ClientRoom(const QWidget* w, const Form& f) {
    const QScreen* screen = w->screen() ? w->screen() : QGuiApplication::primaryScreen();
    if (!screen) return QRect(0, 0, QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
    return screen->availableGeometry().marginsRemoved(FrameMargins(w, f));
}

}  // namespace

// The window takes the form's size, grown to hold every control the program shows on it, and no
// more than the screen holds: beyond that its surface scrolls. It lies on the screen.
void QtView::SyncFormGeometry(Form& f) {
    auto it = forms_.find(&f);
    if (it == forms_.end() || !it->second.window) return;
    FormWindow* w = it->second.window;
    const QRect before = w->geometry();
    const int menuH = MenuHeight(f);
    const QSize design(std::max(1, Px(f.Width()) - FrameWidth(f)), std::max(1, Px(f.Height()) - FrameHeight(f)));
    const QSize content = design.expandedTo(VisibleExtent(f));
    const QSize surfaceBefore = w->Surface()->size();
    w->SetContent(content);
    const QRect room = ClientRoom(w, f);
    const QSize client(std::min(content.width(), room.width()), std::min(content.height() + menuH, room.height()));
    if (!w->UserSizing() && w->size() != client) {
        w->SetRequested(client);
        w->resize(client);
    }
    // Aligned toolbars span the surface, which the window's size and its scroll bars decide.
    if (w->Surface()->size() != surfaceBefore || w->size() != before.size())
        for (Control* c : f.Controls())
            if (c->GetKind() == Kind::Toolbar) Sync(*c, Prop::Geometry);
    // A window's position is its frame's, as the toolkit's was.
    const int frameLeft = w->geometry().left() - w->frameGeometry().left();
    const int frameTop = w->geometry().top() - w->frameGeometry().top();
    const int maxX = std::max(room.left(), room.right() + 1 - w->width()) - frameLeft;
    const int maxY = std::max(room.top(), room.bottom() + 1 - w->height()) - frameTop;
    const QPoint at = FreePlace(f, QPoint(std::clamp(Px(f.Left()), std::min(room.left() - frameLeft, maxX), maxX),
                                          std::clamp(Px(f.Top()), std::min(room.top() - frameTop, maxY), maxY)));
    if (w->pos() != at) w->move(at);
    // The windows shown after this one make way for it where it now lies.
    if (w->geometry() != before && w->isVisible())
        for (auto& [other, entry] : forms_)
            if (other != &f && entry.window && entry.window->isVisible() && entry.shownOrder > it->second.shownOrder)
                SyncFormGeometry(*other);
    const bool fixed = f.BorderStyle() == 1 || f.BorderStyle() == 3;
    if (fixed && !w->UserSizing()) w->setFixedSize(w->size());
    else if (!fixed) {
        w->setMinimumSize(0, 0);
        w->setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
    }
}

// A window the program shows where it would cover a window shown before it goes, when the screen
// has room, to the nearest place beside or below those windows where it covers none of them: the
// analyst sees the panels of both. A dialog waiting for an answer, a window the user placed, and a
// window with no free place left on the screen stay where the program put them.
QPoint QtView::FreePlace(Form& f, QPoint at) {
    FormEntry& entry = forms_[&f];
    FormWindow* w = entry.window;
    if (!w || entry.userPlaced || f.Modal() || w->windowModality() != Qt::NonModal) return at;
    const QScreen* screen = w->screen() ? w->screen() : QGuiApplication::primaryScreen();
    if (!screen) return at;
    const QMargins m = FrameMargins(w, f);
    // The frame's top-left corner of a window whose position (as move() takes it) is p.
    const QPoint frameShift(w->geometry().left() - w->x(), w->geometry().top() - w->y());
    const auto framed = [&](QPoint p) { return QRect(p + frameShift, w->size()).marginsAdded(m); };
    std::vector<QRect> earlier;
    for (auto& [other, e] : forms_)
        if (other != &f && e.window && e.window->isVisible() && e.shownOrder < entry.shownOrder)
            earlier.push_back(e.window->geometry().marginsAdded(FrameMargins(e.window, *other)));
    const auto free = [&](QPoint p) {
        const QRect r = framed(p);
        return std::none_of(earlier.begin(), earlier.end(), [&](const QRect& o) { return o.intersects(r); });
    };
    if (free(at)) return at;
    const QRect screenRoom = screen->availableGeometry();
    const QRect here = framed(at);
    const QPoint toFrame = here.topLeft() - at;
    std::vector<QPoint> corners;  // candidate top-left corners of the framed window
    for (const QRect& o : earlier) {
        for (int y : {here.top(), o.top(), o.bottom() + 1 - here.height()}) {
            corners.emplace_back(o.right() + 1, y);
            corners.emplace_back(o.left() - here.width(), y);
        }
        for (int x : {here.left(), o.left(), o.right() + 1 - here.width()}) {
            corners.emplace_back(x, o.bottom() + 1);
            corners.emplace_back(x, o.top() - here.height());
        }
    }
    std::optional<QPoint> best;
    for (QPoint corner : corners) {
        const QRect r(corner, here.size());
        if (!screenRoom.contains(r)) continue;
        const QPoint p = corner - toFrame;
        if (!free(p)) continue;
        if (!best || (p - at).manhattanLength() < (*best - at).manhattanLength()) best = p;
    }
    return best.value_or(at);
}

// The buttons of a toolbar, left to right from its left edge: images from its image list (or the
// caption), tooltips, pressed states; a separator is a narrow gap.
void QtView::SyncToolbar(forms::Toolbar& t, QWidget* w) {
    for (QToolButton* b : w->findChildren<QToolButton*>(Qt::FindDirectChildrenOnly)) {
        Silence(b);
        b->deleteLater();
        b->hide();
    }
    const int bw = std::max(1, Px(t.ButtonWidth())), bh = std::max(1, std::min(Px(t.ButtonHeight()), w->height()));
    int x = 0;
    forms::Toolbar* tp = &t;
    for (int i = 1; i <= t.ButtonCount(); ++i) {
        const forms::ToolbarButton& b = t.Button(i);
        if (!b.Visible) continue;
        if (b.Style == forms::tbrSeparator || b.Style == forms::tbrPlaceholder) {
            x += b.Style == forms::tbrSeparator ? bw / 3 : bw;
            continue;
        }
        auto* tb = new QToolButton(w);
        tb->setGeometry(x, 0, bw, bh);
        tb->setToolTip(Q(b.ToolTipText));
        tb->setEnabled(b.Enabled);
        tb->setCheckable(b.Style == forms::tbrCheck || b.Style == forms::tbrButtonGroup);
        tb->setChecked(b.Value);
        QImage image;
        if (forms::ImageList* list = t.GetImageList(); list && b.Image >= 1 && b.Image <= list->Count()) image = list->ListImage(b.Image);
        if (!image.isNull()) tb->setIcon(QIcon(QPixmap::fromImage(image)));
        else tb->setText(Q(b.Caption));
        tb->show();
        connect(tb, &QToolButton::clicked, this, [this, tp, i] { FromUser([&] { tp->RaiseButtonClick(i); }); });
        x += bw;
    }
}

void QtView::SyncAll(Control& c) {
    for (Prop p : {Prop::Geometry, Prop::Visible, Prop::Enabled, Prop::Text, Prop::Value, Prop::Font,
                   Prop::ForeColor, Prop::ToolTip, Prop::List, Prop::ListIndex, Prop::Range, Prop::Style,
                   Prop::Locked, Prop::Checked, Prop::Picture, Prop::MousePointer, Prop::BorderStyle, Prop::Buttons})
        Sync(c, p);
}

void QtView::ApplyScreenPointer() {
    while (QApplication::overrideCursor()) QApplication::restoreOverrideCursor();
    if (forms::Screen.MousePointer() != 0) QApplication::setOverrideCursor(QCursor(CursorOf(forms::Screen.MousePointer())));
}

void QtView::Sync(Control& c, Prop what) {
    if (c.GetKind() == Kind::Menu) {
        SyncMenu(static_cast<forms::Menu&>(c));
        return;
    }
    ++syncing_;
    struct Leave { int& n; ~Leave() { --n; } } leave{syncing_};

    if (c.GetKind() == Kind::Form) {
        SyncFormProperty(static_cast<Form&>(c), what);
        return;
    }

    auto it = widgets_.find(&c);
    if (it == widgets_.end() || !it->second) return;
    QWidget* w = it->second;
    QSignalBlocker block(w);
    SyncWidgetProperty(c, what, w);
    SyncKindProperty(c, what, w);
}

// A property of a form: its window's title, geometry, font, state and order.
void QtView::SyncFormProperty(Form& f, Prop what) {
    auto it = forms_.find(&f);
    if (it == forms_.end() || !it->second.window) return;
    FormWindow* w = it->second.window;
    switch (what) {
    case Prop::Text: w->setWindowTitle(Q(f.Caption())); break;
    case Prop::Geometry: SyncFormGeometry(f); break;
    case Prop::Picture: w->Surface()->update(); break;
    case Prop::BackColor: case Prop::ForeColor: w->Surface()->update(); break;
    case Prop::Font:
        w->setFont(ReadableFont(f.Font()));
        SyncFormGeometry(f);  // the menu bar takes the font, and its height with it
        break;
    case Prop::Enabled: w->setEnabled(f.Enabled()); break;
    case Prop::MousePointer:
        w->setCursor(CursorOf(f.MousePointer()));
        ApplyScreenPointer();
        break;
    case Prop::WindowState:
        if (!w->isVisible()) break;
        if (f.WindowState() == forms::vbMinimized) w->showMinimized();
        else if (f.WindowState() == forms::vbMaximized) w->showMaximized();
        else w->showNormal();
        break;
    case Prop::Style: case Prop::BorderStyle: SyncFormStyle(f); SyncFormGeometry(f); break;
    case Prop::ZOrder:
        if (!w->isVisible()) break;
        if (f.ZPosition() == 0) {
            BringToFront(w);
            it->second.raisedAt = ++raises_;
        } else {
            w->lower();
            it->second.raisedAt = 0;
        }
        break;
    default: break;
    }
}

// A property every control's widget has: geometry, visibility, colours, font, order, container.
void QtView::SyncWidgetProperty(Control& c, Prop what, QWidget* w) {
    switch (what) {
    case Prop::Geometry:
        if (c.GetKind() == Kind::Line) {
            auto& l = static_cast<forms::Line&>(c);
            const QRect r = QRect(LinePoint(l, l.X1(), l.Y1()), LinePoint(l, l.X2(), l.Y2())).normalized();
            w->setGeometry(r.adjusted(-l.BorderWidth(), -l.BorderWidth(), l.BorderWidth(), l.BorderWidth()));
            w->update();
        } else if (c.GetKind() == Kind::Toolbar && static_cast<forms::Toolbar&>(c).Align() != forms::vbAlignNone &&
                   w->parentWidget()) {
            // An aligned toolbar spans its form's width at the top or bottom edge.
            // The client area of the form (the surface may not have taken its size yet).
            const Form& f = c.Parent();
            const int h = std::max(1, Px(c.Height())), pw = Px(f.Width()) - FrameWidth(f);
            const int ph = Px(f.Height()) - FrameHeight(f);
            const int y = static_cast<forms::Toolbar&>(c).Align() == forms::vbAlignTop ? 0 : ph - h;
            // A window the screen cannot hold scrolls, and its scroll bar takes room from the surface.
            const int room = w->parentWidget()->width() > 1 ? std::min(pw, w->parentWidget()->width()) : pw;
            w->setGeometry(0, y, std::max(1, room), h);
        } else {
            w->setGeometry(Px(c.Left()), Px(c.Top()), std::max(1, Px(c.Width())), std::max(1, Px(c.Height())));
        }
        break;
    case Prop::Visible: w->setVisible(c.Visible()); break;
    case Prop::Enabled: w->setEnabled(c.Enabled()); break;
    case Prop::ToolTip: w->setToolTip(Q(c.ToolTipText())); break;
    case Prop::Font: w->setFont(ReadableFont(c.Font())); break;
    case Prop::ForeColor: case Prop::BackColor: {
        QPalette pal = w->palette();
        const QColor back = forms::ToQColor(c.BackColor()), fore = forms::ToQColor(c.ForeColor());
        for (auto role : {QPalette::Window, QPalette::Base, QPalette::Button}) pal.setColor(role, back);
        // A disabled control keeps the style's grey text, so that it looks as it acts.
        for (auto group : {QPalette::Active, QPalette::Inactive})
            for (auto role : {QPalette::WindowText, QPalette::Text, QPalette::ButtonText}) pal.setColor(group, role, fore);
        w->setPalette(pal);
        const bool opaque = c.GetKind() != Kind::Label || static_cast<forms::Label&>(c).BackStyle() == 1;
        w->setAutoFillBackground(opaque && c.GetKind() != Kind::Line && c.GetKind() != Kind::Shape);
        w->update();
        break;
    }
    case Prop::MousePointer: w->setCursor(CursorOf(c.MousePointer())); break;
    case Prop::Focus:
        if (!w->hasFocus()) w->setFocus(Qt::OtherFocusReason);
        break;
    case Prop::ZOrder:
        if (c.ZPosition() == 0) w->raise();
        else w->lower();
        break;
    case Prop::Container: {
        QWidget* parent = ParentWidgetFor(c);
        if (w->parentWidget() != parent) {
            w->setParent(parent);
            w->setVisible(c.Visible());
        }
        break;
    }
    default: break;
    }
    if (what == Prop::BackColor) Sync(c, Prop::ForeColor);
    // A control shown or moved on a shown form may need a larger window.
    if ((what == Prop::Visible || what == Prop::Geometry) && (!c.Container() || c.Container() == &c.Parent()) &&
        w->window()->isVisible())
        SyncFormGeometry(c.Parent());
    if (c.GetKind() == Kind::Toolbar && (what == Prop::Buttons || what == Prop::Geometry)) SyncToolbar(static_cast<forms::Toolbar&>(c), w);
}

// What a control of a given kind shows: captions, values, lists, ranges, pictures.
void QtView::SyncKindProperty(Control& c, Prop what, QWidget* w) {
    switch (c.GetKind()) {
    case Kind::TextBox:
        SyncTextBox(static_cast<forms::TextBox&>(c), what, w);
        break;
    case Kind::Label: {
        auto& l = static_cast<forms::Label&>(c);
        auto* lb = static_cast<QLabel*>(w);
        if (what == Prop::Text) lb->setText(Q(l.Caption()));
        if (what == Prop::Style) {
            // A label that does not size itself breaks its text at blanks to fit its width.
            lb->setWordWrap(l.WordWrap() || !l.AutoSize());
            lb->setAlignment(Qt::AlignTop | (l.Alignment() == 1 ? Qt::AlignRight : l.Alignment() == 2 ? Qt::AlignHCenter : Qt::AlignLeft));
            Sync(c, Prop::ForeColor);
        }
        if (what == Prop::BorderStyle) lb->setFrameShape(l.BorderStyle() ? QFrame::Box : QFrame::NoFrame);
        break;
    }
    case Kind::CheckBox: {
        auto* cb = static_cast<QCheckBox*>(w);
        if (what == Prop::Text) cb->setText(Q(c.Caption()));
        if (what == Prop::Value) {
            const int v = static_cast<forms::CheckBox&>(c).Value();
            cb->setCheckState(v == 1 ? Qt::Checked : v == 2 ? Qt::PartiallyChecked : Qt::Unchecked);
        }
        break;
    }
    case Kind::OptionButton: {
        auto* rb = static_cast<QRadioButton*>(w);
        if (what == Prop::Text) rb->setText(Q(c.Caption()));
        if (what == Prop::Value) rb->setChecked(static_cast<forms::OptionButton&>(c).Value());
        break;
    }
    case Kind::CommandButton:
        if (what == Prop::Text || what == Prop::Geometry || what == Prop::Font)
            static_cast<QPushButton*>(w)->setText(WrappedButtonCaption(Q(c.Caption()), w));
        break;
    case Kind::Frame:
        if (what == Prop::Text) static_cast<QGroupBox*>(w)->setTitle(Q(c.Caption()));
        break;
    case Kind::PictureBox:
        if (what == Prop::Picture || what == Prop::ForeColor) w->update();
        if (what == Prop::BorderStyle) static_cast<CanvasWidget*>(w)->SetBorder(PictureBorder(c));
        break;
    case Kind::Image:
        if (what == Prop::Picture || what == Prop::Style) {
            auto& im = static_cast<forms::Image&>(c);
            auto* lb = static_cast<QLabel*>(w);
            lb->setScaledContents(im.Stretch());
            lb->setPixmap(QPixmap::fromImage(im.Picture()));
        }
        break;
    case Kind::ListBox: case Kind::FileListBox: case Kind::DirListBox:
        SyncListBox(c, what, w);
        break;
    case Kind::ComboBox: case Kind::DriveListBox:
        SyncComboBox(c, what, w);
        break;
    case Kind::HScrollBar: case Kind::VScrollBar: {
        auto& s = static_cast<forms::ScrollBar&>(c);
        auto* sb = static_cast<QScrollBar*>(w);
        if (what == Prop::Range) {
            sb->setRange(std::min(s.Min(), s.Max()), std::max(s.Min(), s.Max()));
            sb->setInvertedAppearance(s.Min() > s.Max());
            sb->setSingleStep(s.SmallChange());
            sb->setPageStep(s.LargeChange());
        }
        if (what == Prop::Range || what == Prop::Value) sb->setValue(s.Value());
        break;
    }
    case Kind::Line: case Kind::Shape:
        if (what == Prop::Style || what == Prop::ForeColor) w->update();
        break;
    default: break;
    }
}

namespace {

// Puts head at the top of the box as setPlainText of the whole text would show it (the start in
// view, nothing to undo), at the cost of the head: a log box grows at its top at every entry.
void PrependPlainText(QPlainTextEdit* te, const std::string& head) {
    QString text = Q(head);
    text.replace("\r\n", "\n");
    QTextDocument* doc = te->document();
    doc->setUndoRedoEnabled(false);
    QTextCursor at(doc);
    at.movePosition(QTextCursor::Start);
    at.insertText(text);
    doc->setUndoRedoEnabled(true);
    te->moveCursor(QTextCursor::Start);
    te->verticalScrollBar()->setValue(0);
}

}  // namespace

// A single-line or multi-line text box: text, frame, lock, length and alignment, scroll bars.
void QtView::SyncTextBox(forms::TextBox& t, Prop what, QWidget* w) {
    if (what == Prop::BorderStyle) {
        if (auto* le = qobject_cast<QLineEdit*>(w)) le->setFrame(t.BorderStyle() != 0);
        if (auto* te = qobject_cast<QPlainTextEdit*>(w)) te->setFrameShape(t.BorderStyle() ? QFrame::StyledPanel : QFrame::NoFrame);
    }
    if (auto* le = qobject_cast<QLineEdit*>(w)) {
        if ((what == Prop::Text || what == Prop::TextPrepended) && le->text() != Q(t.Text())) {
            // Text the program sets shows from its start, as the toolkit's boxes did.
            le->setText(Q(t.Text()));
            le->setCursorPosition(0);
        }
        if (what == Prop::Locked) le->setReadOnly(t.Locked());
        if (what == Prop::Style) le->setMaxLength(t.MaxLength() > 0 ? t.MaxLength() : 32767);
        if (what == Prop::Style)
            le->setAlignment(t.Alignment() == 1 ? Qt::AlignRight : t.Alignment() == 2 ? Qt::AlignHCenter : Qt::AlignLeft);
    } else if (auto* te = qobject_cast<QPlainTextEdit*>(w)) {
        if (what == Prop::Text) {
            QString text = Q(t.Text());
            text.replace("\r\n", "\n");
            if (te->toPlainText() != text) te->setPlainText(text);
        }
        if (what == Prop::TextPrepended) PrependPlainText(te, t.Text().substr(0, t.PrependedLength()));
        if (what == Prop::Locked) te->setReadOnly(t.Locked());
        if (what == Prop::Style) {
            te->setHorizontalScrollBarPolicy((t.ScrollBars() & 1) ? Qt::ScrollBarAlwaysOn : Qt::ScrollBarAlwaysOff);
            te->setVerticalScrollBarPolicy((t.ScrollBars() & 2) ? Qt::ScrollBarAlwaysOn : Qt::ScrollBarAlwaysOff);
            te->setLineWrapMode((t.ScrollBars() & 1) ? QPlainTextEdit::NoWrap : QPlainTextEdit::WidgetWidth);
        }
    }
}

// A list, file list or folder list: its items and the current one.
void QtView::SyncListBox(Control& c, Prop what, QWidget* w) {
    auto& l = static_cast<forms::ListControl&>(c);
    auto* lw = static_cast<QListWidget*>(w);
    int offset = 0;
    if (what == Prop::List || what == Prop::Text) {
        lw->clear();
        if (c.GetKind() == Kind::DirListBox) {
            const std::string path = static_cast<forms::DirListBox&>(c).Path();
            if (path != "/") {
                lw->addItem(Q(path));  // the open folder, above its sub-folders
                offset = 1;
            }
            for (const auto& item : l.Items()) lw->addItem(Q(std::filesystem::path(item).filename().string()));
        } else {
            for (const auto& item : l.Items()) lw->addItem(Q(item));
        }
        lw->setProperty("lumavOffset", offset);
    }
    if (what == Prop::List || what == Prop::ListIndex || what == Prop::Text) {
        offset = lw->property("lumavOffset").toInt();
        lw->setCurrentRow(l.ListIndex() < 0 ? -1 : l.ListIndex() + offset);
    }
}

// A combo or drive box: its items, the current one, and whether it can be typed in.
void QtView::SyncComboBox(Control& c, Prop what, QWidget* w) {
    auto& l = static_cast<forms::ListControl&>(c);
    auto* cb = static_cast<QComboBox*>(w);
    if (what == Prop::List) {
        cb->clear();
        for (const auto& item : l.Items()) cb->addItem(Q(item));
    }
    if (what == Prop::List || what == Prop::ListIndex || what == Prop::Text) {
        if (cb->currentIndex() != l.ListIndex()) cb->setCurrentIndex(l.ListIndex());
        if (cb->isEditable() && cb->currentText() != Q(c.Text())) cb->setEditText(Q(c.Text()));
    }
    if (what == Prop::Style && c.GetKind() == Kind::ComboBox) {
        const bool editable = static_cast<forms::ComboBox&>(c).Style() != 2;
        if (cb->isEditable() != editable) {
            cb->setEditable(editable);
            if (cb->lineEdit()) {
                controls_[cb->lineEdit()] = &c;
                cb->lineEdit()->installEventFilter(this);
                Control* pc = &c;
                connect(cb->lineEdit(), &QLineEdit::textEdited, this, [this, pc](const QString& t) {
                    if (syncing_) return;
                    FromUser([&] { pc->SetText(t.toStdString()); });
                });
            }
        }
    }
}

// ---- FormsObserver ---------------------------------------------------------------------------

void QtView::FormShown(Form& f, bool modal) {
    if (!forms_.count(&f)) FormLoaded(f);
    FormEntry& entry = forms_[&f];
    if (!entry.window) return;
    ++syncing_;
    entry.window->setWindowModality(modal ? Qt::ApplicationModal : Qt::NonModal);
    if (!entry.window->isVisible()) {
        entry.shownOrder = ++shownWindows_;
        entry.userPlaced = false;
    }
    SyncFormGeometry(f);
    if (f.WindowState() == forms::vbMinimized) entry.window->showMinimized();
    else if (f.WindowState() == forms::vbMaximized) entry.window->showMaximized();
    else entry.window->show();
    BringToFront(entry.window);
    entry.raisedAt = ++raises_;
    --syncing_;
}

void QtView::FormHidden(Form& f) {
    auto it = forms_.find(&f);
    if (it == forms_.end() || !it->second.window) return;
    ++syncing_;
    it->second.window->hide();
    --syncing_;
}

void QtView::FormUnloaded(Form& f) {
    auto it = forms_.find(&f);
    if (it == forms_.end()) return;
    FormWindow* window = it->second.window;
    // Forget every widget of the form, and silence them: the form object may be freed as soon as
    // we return, before the window is.
    for (auto w = widgets_.begin(); w != widgets_.end();) {
        if (&w->first->Parent() == &f) {
            Silence(w->second);
            w = widgets_.erase(w);
        } else {
            ++w;
        }
    }
    for (auto a = actions_.begin(); a != actions_.end();) {
        if (&a->first->Parent() == &f) {
            Silence(a->second);
            a = actions_.erase(a);
        } else {
            ++a;
        }
    }
    for (auto m = menus_.begin(); m != menus_.end();) {
        if (&m->first->Parent() == &f) {
            Silence(m->second);
            m = menus_.erase(m);
        } else {
            ++m;
        }
    }
    for (auto c = controls_.begin(); c != controls_.end();) {
        if (&c->second->Parent() == &f) {
            Silence(c->first);
            c = controls_.erase(c);
        } else {
            ++c;
        }
    }
    forms_.erase(it);
    if (window) {
        ++syncing_;
        window->Detach();
        window->hide();
        --syncing_;
        window->deleteLater();  // a handler of one of its widgets may still be on the stack
    }
}

void QtView::FormActivated(Form& f) {
    auto it = forms_.find(&f);
    if (it == forms_.end() || !it->second.window || !it->second.window->isVisible()) return;
    if (it->second.window->isActiveWindow()) return;
    ++syncing_;
    BringToFront(it->second.window);
    it->second.raisedAt = ++raises_;
    --syncing_;
}

void QtView::ControlChanged(Control& c, Prop what) {
    if (c.GetKind() == Kind::Form && what == Prop::MousePointer) {
        Sync(c, what);
        return;
    }
    if (!forms_.count(&c.Parent())) return;
    Sync(c, what);
}

void QtView::ControlCreated(Control& c) {
    if (!forms_.count(&c.Parent())) return;
    ++syncing_;
    if (c.GetKind() == Kind::Menu) {
        auto& m = static_cast<forms::Menu&>(c);
        if (!m.ParentMenu() || menus_.count(m.ParentMenu())) BuildMenu(m);
    } else {
        BuildControl(c);
        SyncAll(c);
    }
    --syncing_;
}

void QtView::ControlDestroyed(Control& c) {
    if (doubleClicked_ == &c) doubleClicked_ = nullptr;
    // The widget must neither paint from nor signal to a control that is going away.
    for (auto e = controls_.begin(); e != controls_.end();) {
        if (e->second == &c) {
            Silence(e->first);
            e = controls_.erase(e);
        } else {
            ++e;
        }
    }
    if (auto it = widgets_.find(&c); it != widgets_.end()) {
        QWidget* w = it->second;
        widgets_.erase(it);
        if (w) {
            Silence(w);
            w->hide();
            w->deleteLater();
        }
    }
    if (auto it = actions_.find(&c); it != actions_.end()) {
        if (it->second) {
            Silence(it->second);
            it->second->setVisible(false);
        }
        actions_.erase(it);
    }
    if (auto it = menus_.find(&c); it != menus_.end()) {
        Silence(it->second);
        menus_.erase(it);
    }
}

void QtView::Silence(QObject* o) {
    if (!o) return;
    o->blockSignals(true);
    o->removeEventFilter(this);
    QObject::disconnect(o, nullptr, this, nullptr);
}

void QtView::ClipboardChanged() {
    clipboardEcho_ = true;
    QClipboard* cb = QGuiApplication::clipboard();
    if (!forms::Clipboard.GetData().isNull()) cb->setImage(forms::Clipboard.GetData());
    else cb->setText(Q(forms::Clipboard.GetText()));
    clipboardEcho_ = false;
}

void QtView::Beep() { QApplication::beep(); }

// ---- User actions on any widget ------------------------------------------------------------------

bool QtView::eventFilter(QObject* watched, QEvent* event) {
    Control* c = ControlOf(watched);
    if (!c || syncing_) return QObject::eventFilter(watched, event);
    Form& form = c->Parent();
    switch (event->type()) {
    case QEvent::MouseButtonPress: case QEvent::MouseButtonRelease: case QEvent::MouseMove:
    case QEvent::MouseButtonDblClick: {
        auto* me = static_cast<QMouseEvent*>(event);
        QWidget* w = qobject_cast<QWidget*>(watched);
        QWidget* main = WidgetOf(*c);
        QPointF pos = me->position();
        // A viewport or an inner line edit reports in its own place inside the control's widget.
        if (w && main && w != main) pos = main->mapFromGlobal(w->mapToGlobal(pos));
        double x = pos.x() * 15.0, y = pos.y() * 15.0;
        if (auto* canvas = dynamic_cast<CanvasWidget*>(main)) {
            // Canvases report their user scale.
            x = canvas->Canvas().FromPixelX(pos.x() - canvas->Border());
            y = canvas->Canvas().FromPixelY(pos.y() - canvas->Border());
        }
        const int shift = ShiftOf(me->modifiers());
        if (event->type() == QEvent::MouseMove) {
            const int button = ButtonOf(me->buttons());
            FromUser([&] { c->RaiseMouseMove(button, shift, x, y); });
        } else if (event->type() == QEvent::MouseButtonPress) {
            const int button = ButtonOf(me->button());
            FromUser([&] { c->RaiseMouseDown(button, shift, x, y); });
        } else if (event->type() == QEvent::MouseButtonRelease) {
            const int button = ButtonOf(me->button());
            // The release that ends a double-click clicks no more: the toolkit raised MouseDown,
            // MouseUp, Click, DblClick, MouseUp.
            const bool endsDoubleClick = doubleClicked_ == c;
            doubleClicked_ = nullptr;
            FromUser([&] { c->RaiseMouseUp(button, shift, x, y); });
            // Kinds without a click signal of their own click on a left release inside them, when
            // enabled; a text box clicks so too (the focus by keyboard never clicks it).
            const Kind k = c->GetKind();
            const bool plain = k == Kind::Label || k == Kind::Image || k == Kind::Frame || k == Kind::PictureBox ||
                               k == Kind::Form || k == Kind::TextBox;
            if (plain && !endsDoubleClick && me->button() == Qt::LeftButton && main && main->isEnabled() &&
                main->rect().contains(pos.toPoint()))
                FromUser([&] { c->RaiseClick(); });
        } else {
            doubleClicked_ = c;
            FromUser([&] { c->RaiseDblClick(); });
        }
        break;
    }
    case QEvent::KeyPress: case QEvent::KeyRelease: {
        auto* ke = static_cast<QKeyEvent*>(event);
        const int shift = ShiftOf(ke->modifiers());
        const int code = KeyCodeOf(ke->key());
        if (event->type() == QEvent::KeyRelease) {
            int left = code;
            FromUser([&] {
                if (form.KeyPreview() && c != &form) left = form.RaiseKeyUp(left, shift);
                if (left) left = c->RaiseKeyUp(left, shift);
            });
            return left == 0;
        }
        int left = code;
        FromUser([&] {
            if (form.KeyPreview() && c != &form) left = form.RaiseKeyDown(left, shift);
            if (left) left = c->RaiseKeyDown(left, shift);
        });
        if (left == 0) return true;
        const QString text = ke->text();
        if (text.size() == 1 && (text[0].unicode() >= 32 || text[0].unicode() == 8 || text[0].unicode() == 13)) {
            int ascii = text[0].unicode();
            FromUser([&] {
                if (form.KeyPreview() && c != &form) ascii = form.RaiseKeyPress(ascii);
                if (ascii) ascii = c->RaiseKeyPress(ascii);
            });
            if (ascii == 0) return true;
            if (ascii != text[0].unicode()) {
                // The handler replaced the key: deliver the new character instead.
                QKeyEvent replaced(QEvent::KeyPress, ascii >= 'a' && ascii <= 'z' ? ascii - 32 : ascii, ke->modifiers(),
                                   QString(QChar(ascii)));
                ++syncing_;
                QCoreApplication::sendEvent(watched, &replaced);
                --syncing_;
                if (auto* le = qobject_cast<QLineEdit*>(watched))
                    FromUser([&] { c->SetText(le->text().toStdString()); });
                return true;
            }
        }
        // Enter presses the form's default button, Escape its cancel button.
        const bool multiLine = qobject_cast<QPlainTextEdit*>(watched) || qobject_cast<QPlainTextEdit*>(WidgetOf(*c));
        if ((code == 13 && !multiLine && c->GetKind() != Kind::CommandButton) || code == 27) {
            for (Control* other : form.Controls()) {
                if (other->GetKind() != Kind::CommandButton || !other->Visible() || !other->Enabled()) continue;
                auto* b = static_cast<forms::CommandButton*>(other);
                if ((code == 13 && b->Default()) || (code == 27 && b->Cancel())) {
                    FromUser([&] { b->RaiseClick(); });
                    return true;
                }
            }
        }
        break;
    }
    case QEvent::FocusIn: {
        if (c == &form || form.ActiveControl() == c) break;
        Control* before = form.ActiveControl();
        FromUser([&] { c->SetFocus(); });
        if (form.ActiveControl() != c && before) {
            // Validation kept the focus where it was.
            QPointer<QWidget> back = WidgetOf(*before);
            QTimer::singleShot(0, this, [back] {
                if (back) back->setFocus(Qt::OtherFocusReason);
            });
        }
        break;
    }
    default: break;
    }
    return QObject::eventFilter(watched, event);
}

}  // namespace view
