// The layout check of the view's tests.
#include "tests/platform/view/LayoutCheck.h"

#include <QAbstractScrollArea>
#include <QFontMetrics>
#include <QMargins>
#include <QPalette>
#include <QPushButton>
#include <QStyle>
#include <QWidget>

#include <algorithm>
#include <climits>
#include <sstream>

namespace layoutcheck {

using forms::Control;
using forms::Form;
using forms::Kind;

std::string NameOf(const Control& c) {
    return c.Index() < 0 ? c.Name() : c.Name() + "(" + std::to_string(c.Index()) + ")";
}

static std::string ContainerName(const Control& c) {
    const Control* box = c.Container();
    return box && box->GetKind() != Kind::Form ? NameOf(*box) : "the form";
}

// A control is on the screen when it and every container around it are visible.
static bool ShownWithContainers(const Control& c) {
    for (const Control* k = &c; k && k->GetKind() != Kind::Form; k = k->Container())
        if (!k->Visible()) return false;
    return true;
}

// Lines, shapes, timers and menus are not laid out as boxes.
static bool LaidOut(const Control& c) {
    switch (c.GetKind()) {
    case Kind::Form: case Kind::Timer: case Kind::Menu: case Kind::Line: case Kind::Shape: return false;
    default: return true;
    }
}

// The text as the widget shows it: buttons, boxes and frames turn "&x" into an underlined x.
static QString Shown(const std::string& caption, Kind kind) {
    QString t = QString::fromStdString(caption);
    if (kind == Kind::CommandButton || kind == Kind::CheckBox || kind == Kind::OptionButton || kind == Kind::Frame) {
        t.replace("&&", QString(QChar(1)));
        t.remove('&');
        t.replace(QChar(1), '&');
    }
    return t;
}

static int WidestLine(const QFontMetrics& fm, const QString& text) {
    int widest = 0;
    for (const QString& line : text.split('\n')) widest = std::max(widest, fm.horizontalAdvance(line));
    return widest;
}

// Why a control's caption or design text does not fit it ("" when it fits), measured with the
// widget's own font and the style's margins.
std::string CaptionFault(const Control& c, QWidget* w) {
    const QFontMetrics fm = w->fontMetrics();
    QStyle* style = w->style();
    const int fw = style->pixelMetric(QStyle::PM_DefaultFrameWidth, nullptr, w);
    QString text = Shown(c.Caption(), c.GetKind());
    text.replace("\r\n", "\n");
    // A closing line break adds no line that shows anything.
    while (text.endsWith('\n')) text.chop(1);
    const int width = w->width(), height = w->height();
    std::ostringstream why;
    auto tooNarrow = [&](int need, int room) {
        why << "needs " << need << " px, has " << room;
        return why.str();
    };
    switch (c.GetKind()) {
    case Kind::Label: {
        const auto& label = static_cast<const forms::Label&>(c);
        if (text.isEmpty()) return "";
        // A label that does not size itself breaks its text at blanks.
        if (label.WordWrap() || !label.AutoSize()) {
            const QRect r = fm.boundingRect(QRect(0, 0, width, INT_MAX), Qt::TextWordWrap, text);
            if (r.width() > width) return tooNarrow(r.width(), width);
            if (r.height() > height) return "needs " + std::to_string(r.height()) + " px of height, has " + std::to_string(height);
            return "";
        }
        if (WidestLine(fm, text) > width) return tooNarrow(WidestLine(fm, text), width);
        const int lines = static_cast<int>(text.split('\n').size());
        if (lines * fm.height() > height)
            return "needs " + std::to_string(lines * fm.height()) + " px of height, has " + std::to_string(height);
        return "";
    }
    case Kind::CommandButton: {
        // The lines the view shows: a long caption breaks at its blanks.
        const QString shown = Shown(static_cast<QPushButton*>(w)->text().toStdString(), Kind::CommandButton);
        const int margin = style->pixelMetric(QStyle::PM_ButtonMargin, nullptr, w) + 2 * fw;
        if (WidestLine(fm, shown) + margin > width) return tooNarrow(WidestLine(fm, shown) + margin, width);
        const int need = static_cast<int>(shown.split('\n').size()) * fm.height() + 2 * fw;
        if (need > height) return "needs " + std::to_string(need) + " px of height, has " + std::to_string(height);
        return "";
    }
    case Kind::CheckBox: case Kind::OptionButton: {
        const bool check = c.GetKind() == Kind::CheckBox;
        const int indicator =
            style->pixelMetric(check ? QStyle::PM_IndicatorWidth : QStyle::PM_ExclusiveIndicatorWidth, nullptr, w) +
            style->pixelMetric(check ? QStyle::PM_CheckBoxLabelSpacing : QStyle::PM_RadioButtonLabelSpacing, nullptr, w);
        if (!text.isEmpty() && WidestLine(fm, text) + indicator > width)
            return tooNarrow(WidestLine(fm, text) + indicator, width);
        if (fm.height() > height) return "needs " + std::to_string(fm.height()) + " px of height, has " + std::to_string(height);
        return "";
    }
    case Kind::Frame: {
        // The title sits on the top edge, inset from both sides.
        const int need = fm.horizontalAdvance(text) + 4 * fw + 8;
        if (!text.isEmpty() && need > width) return tooNarrow(need, width);
        return "";
    }
    case Kind::TextBox: {
        const auto& box = static_cast<const forms::TextBox&>(c);
        // A locked, empty box is a band of colour, not a place to type.
        if (text.isEmpty() && box.Locked()) return "";
        if (!box.MultiLine()) {
            // The line edit's frame and its own margin of 2 pixels a side.
            const int need = fm.horizontalAdvance(text) + 2 * fw + 4;
            if (need > width) return tooNarrow(need, width);
            if (fm.height() + 2 * fw > height) return "needs " + std::to_string(fm.height() + 2 * fw) + " px of height, has " + std::to_string(height);
            return "";
        }
        // A box with scroll bars scrolls; one without wraps its text into the box.
        if (box.ScrollBars() != 0 || text.isEmpty()) return "";
        const int room = width - 2 * fw - 8;
        const QRect r = fm.boundingRect(QRect(0, 0, room, INT_MAX), Qt::TextWordWrap, text);
        if (r.width() > room) return tooNarrow(r.width(), room);
        if (r.height() + 2 * fw + 8 > height)
            return "needs " + std::to_string(r.height() + 2 * fw + 8) + " px of height, has " + std::to_string(height);
        return "";
    }
    default: return "";
    }
}

// A disabled control must look disabled: its text is drawn in another colour than when it is
// enabled (the style's greyed text). Controls without text look alike either way and are left out.
static bool DrawnAsEnabled(const Control& c, QWidget* w) {
    if (c.Enabled() || w->isEnabled() || !w->parentWidget() || !w->parentWidget()->isEnabled()) return false;
    QPalette::ColorRole text = QPalette::WindowText;
    switch (c.GetKind()) {
    case Kind::CommandButton: text = QPalette::ButtonText; break;
    case Kind::TextBox: case Kind::ComboBox: text = QPalette::Text; break;
    case Kind::CheckBox: case Kind::OptionButton: case Kind::Label: case Kind::Frame: break;
    default: return false;
    }
    if (c.Caption().empty()) return false;
    const QPalette& p = w->palette();
    return p.color(QPalette::Disabled, text) == p.color(QPalette::Active, text);
}

// Every layout fault of a loaded form rendered by the view, each naming the form and the controls.
std::vector<std::string> LayoutFaults(view::QtView& view, forms::Form& form, OverlapRule mayOverlap, bool shownOnly) {
    std::vector<std::string> faults;
    const std::string where = form.Name() + ": ";
    struct Placed {
        Control* control;
        QWidget* widget;
    };
    std::vector<Placed> placed;
    for (Control* c : form.Controls()) {
        if (!LaidOut(*c) || (shownOnly && !ShownWithContainers(*c))) continue;
        QWidget* w = view.WidgetOf(*c);
        if (!w || !w->parentWidget()) continue;
        placed.push_back({c, w});
    }
    for (const Placed& p : placed) {
        Control& c = *p.control;
        const QRect r = p.widget->geometry();
        const QRect inside(QPoint(0, 0), p.widget->parentWidget()->size());
        // A hidden control may be parked wholly outside; none may straddle the edge.
        const bool parked = !c.Visible() && !r.intersects(inside);
        if (!inside.contains(r) && !parked)
            faults.push_back(where + NameOf(c) + " lies partly outside " + ContainerName(c));
        if (const std::string why = CaptionFault(c, p.widget); !why.empty())
            faults.push_back(where + "the text of " + NameOf(c) + " does not fit it (" + why + ")");
        if (DrawnAsEnabled(c, p.widget)) faults.push_back(where + NameOf(c) + " is disabled but drawn as enabled");
        // Nothing covers a frame's title.
        const Control* box = c.Container();
        if (c.Visible() && box && box->GetKind() == Kind::Frame && !box->Caption().empty()) {
            const QFontMetrics fm = p.widget->parentWidget()->fontMetrics();
            if (r.top() < fm.height())
                faults.push_back(where + NameOf(c) + " covers the title of " + NameOf(*box));
        }
    }
    for (size_t i = 0; i < placed.size(); ++i) {
        for (size_t j = i + 1; j < placed.size(); ++j) {
            Control& a = *placed[i].control;
            Control& b = *placed[j].control;
            if (!a.Visible() || !b.Visible() || a.Container() != b.Container()) continue;
            if (mayOverlap && mayOverlap(a, b)) continue;
            if (placed[i].widget->geometry().intersects(placed[j].widget->geometry()))
                faults.push_back(where + NameOf(a) + " and " + NameOf(b) + " overlap in " + ContainerName(a));
        }
    }
    return faults;
}

std::vector<std::string> PicturesCutOff(view::QtView& view, forms::Form& form) {
    std::vector<std::string> faults;
    QWidget* window = view.WindowOf(form);
    if (!window) return faults;
    for (Control* c : form.Controls()) {
        if (c->GetKind() != Kind::PictureBox || !c->Visible()) continue;
        QWidget* w = view.WidgetOf(*c);
        if (!w || !w->isVisible()) continue;
        // What shows the picture: the scrolled area it lies in, or else the window.
        QWidget* shown = window;
        for (QWidget* p = w->parentWidget(); p && p != window; p = p->parentWidget())
            if (auto* area = qobject_cast<QAbstractScrollArea*>(p)) {
                shown = area->viewport();
                break;
            }
        const QRect r(w->mapTo(shown, QPoint(0, 0)), w->size());
        if (!shown->rect().contains(r))
            faults.push_back(form.Name() + ": " + NameOf(*c) + " (" + std::to_string(r.width()) + " x " +
                             std::to_string(r.height()) + ") is cut off by the window's edge or scroll bars (" +
                             std::to_string(shown->width()) + " x " + std::to_string(shown->height()) + " shown)");
    }
    return faults;
}

std::vector<std::string> PanelCovered(view::QtView& view, Control& panel, const QMargins& frame) {
    std::vector<std::string> faults;
    Form& form = panel.Parent();
    QWidget* w = view.WidgetOf(panel);
    QWidget* window = view.WindowOf(form);
    const std::string what = form.Name() + ": " + NameOf(panel);
    if (!w || !window || !w->isVisible()) return {what + " is not shown"};
    const QRect onScreen(w->mapToGlobal(QPoint(0, 0)), w->size());
    for (Form* other : forms::LoadedForms()) {
        QWidget* o = view.WindowOf(*other);
        if (other == &form || !o || !o->isVisible() || !view.Above(*other, form)) continue;
        const QRect over = o->geometry().marginsAdded(frame).intersected(onScreen);
        if (!over.isEmpty())
            faults.push_back(what + " is covered by the window " + other->Name() + " (" + std::to_string(over.width()) +
                             " x " + std::to_string(over.height()) + " px)");
    }
    for (Control* c : form.Controls()) {
        if (c == &panel || c->Container() != panel.Container() || !LaidOut(*c) || !ShownWithContainers(*c)) continue;
        QWidget* cw = view.WidgetOf(*c);
        if (!cw || !cw->isVisible() || cw->parentWidget() != w->parentWidget()) continue;
        // Only what is stacked above the panel hides it.
        const QObjectList& stack = w->parentWidget()->children();
        if (stack.indexOf(cw) < stack.indexOf(w)) continue;
        const QRect over = cw->geometry().intersected(w->geometry());
        if (!over.isEmpty())
            faults.push_back(what + " is covered by " + NameOf(*c) + " (" + std::to_string(over.width()) + " x " +
                             std::to_string(over.height()) + " px)");
    }
    return faults;
}

std::vector<std::string> TextOverText(forms::PictureBox& picture) {
    std::vector<std::string> faults;
    const auto trimmed = [](const std::string& t) { return QString::fromStdString(t).trimmed().toStdString(); };
    // A text printed again on itself (a redraw) hides nothing: each counts once.
    std::vector<forms::Canvas::PrintedText> texts;
    for (const auto& t : picture.PrintedTexts())
        if (std::none_of(texts.begin(), texts.end(), [&](const auto& u) { return u.text == t.text && u.ink == t.ink; }))
            texts.push_back(t);
    for (size_t i = 0; i < texts.size(); ++i)
        for (size_t j = i + 1; j < texts.size(); ++j) {
            const QRectF over = texts[i].ink.intersected(texts[j].ink);
            if (over.width() < 1 || over.height() < 1) continue;
            faults.push_back(picture.Parent().Name() + ": in " + NameOf(picture) + " \"" + trimmed(texts[j].text) +
                             "\" is printed over \"" + trimmed(texts[i].text) + "\" at (" +
                             std::to_string(int(over.left())) + ", " + std::to_string(int(over.top())) + ")");
        }
    return faults;
}

std::string Lines(const std::vector<std::string>& faults) {
    std::string s;
    for (const auto& f : faults) s += "\n  " + f;
    return s;
}

}  // namespace layoutcheck
