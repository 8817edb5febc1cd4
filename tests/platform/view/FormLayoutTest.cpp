// Every form of the process, found through the form registry, rendered by the view offscreen: no
// two visible controls of one container overlap, every control lies inside its container (or, when
// hidden, wholly outside it, parked), and every caption and design text fits its control at the
// control's font as the view draws it. A picture of each form goes to <build>/screenshots/.
#include <QApplication>
#include <QDir>
#include <QFontMetrics>
#include <QImage>
#include <QPushButton>
#include <QStyle>
#include <QStyleOptionButton>
#include <QWidget>
#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#ifdef LUMAV_DRAW_LIBRARY
#include <dlfcn.h>
#endif

#include "platform/forms/Form.h"
#include "platform/forms/FormRegistry.h"
#include "platform/view/QtView.h"

namespace {

using forms::Control;
using forms::Kind;

std::string NameOf(const Control& c) {
    return c.Index() < 0 ? c.Name() : c.Name() + "(" + std::to_string(c.Index()) + ")";
}

std::string ContainerName(const Control& c) {
    const Control* box = c.Container();
    return box && box->GetKind() != Kind::Form ? NameOf(*box) : "the form";
}

// Lines, shapes, timers and menus are not laid out as boxes.
bool LaidOut(const Control& c) {
    switch (c.GetKind()) {
    case Kind::Form: case Kind::Timer: case Kind::Menu: case Kind::Line: case Kind::Shape: return false;
    default: return true;
    }
}

// The text as the widget shows it: buttons, boxes and frames turn "&x" into an underlined x.
QString Shown(const std::string& caption, Kind kind) {
    QString t = QString::fromStdString(caption);
    if (kind == Kind::CommandButton || kind == Kind::CheckBox || kind == Kind::OptionButton || kind == Kind::Frame) {
        t.replace("&&", QString(QChar(1)));
        t.remove('&');
        t.replace(QChar(1), '&');
    }
    return t;
}

int WidestLine(const QFontMetrics& fm, const QString& text) {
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
        if (label.WordWrap()) {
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

// Every layout fault of a loaded form rendered by the view, each naming the form and the controls.
std::vector<std::string> LayoutFaults(view::QtView& view, forms::Form& form) {
    std::vector<std::string> faults;
    const std::string where = form.Name() + ": ";
    struct Placed {
        Control* control;
        QWidget* widget;
    };
    std::vector<Placed> placed;
    for (Control* c : form.Controls()) {
        if (!LaidOut(*c)) continue;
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
            if (placed[i].widget->geometry().intersects(placed[j].widget->geometry()))
                faults.push_back(where + NameOf(a) + " and " + NameOf(b) + " overlap in " + ContainerName(a));
        }
    }
    return faults;
}

std::string Lines(const std::vector<std::string>& faults) {
    std::string s;
    for (const auto& f : faults) s += "\n  " + f;
    return s;
}

// The window as the view renders it; rendering also settles the sizes of widgets never shown.
QImage Render(view::QtView& view, forms::Form& form) {
    QWidget* window = view.WindowOf(form);
    return window ? window->grab().toImage() : QImage();
}

void ExpectCleanLayout(view::QtView& view, forms::Form& form) {
    Render(view, form);
    const auto faults = LayoutFaults(view, form);
    EXPECT_TRUE(faults.empty()) << "layout faults of form " << form.Name() << ":" << Lines(faults);
}

// The drawing library's forms register as it is loaded, the way the program loads it.
void LoadDrawingLibrary() {
#ifdef LUMAV_DRAW_LIBRARY
    if (!dlopen(LUMAV_DRAW_LIBRARY, RTLD_NOW | RTLD_LOCAL)) ADD_FAILURE() << "cannot load " << LUMAV_DRAW_LIBRARY << ": " << dlerror();
#endif
}

class FormLayoutTest : public ::testing::Test {
protected:
    void SetUp() override { forms::ResetForms(); }
    void TearDown() override {
        forms::ResetForms();
        QApplication::processEvents();
    }
    view::QtView view;
};

TEST_F(FormLayoutTest, EveryFormIsLaidOutCleanlyAndPictured) {
    LoadDrawingLibrary();
    const auto accessors = forms::RegisteredForms();
    ASSERT_FALSE(accessors.empty());
    const QString folder = QStringLiteral(LUMAV_BINARY_DIR "/screenshots");
    ASSERT_TRUE(QDir().mkpath(folder));
    std::set<std::string> names;
    for (forms::FormAccessor accessor : accessors) {
        forms::ResetForms();
        QApplication::processEvents();
        forms::Form& form = accessor();
        names.insert(form.Name());
        const QImage picture = Render(view, form);
        ASSERT_FALSE(picture.isNull()) << form.Name();
        EXPECT_TRUE(picture.save(folder + "/" + QString::fromStdString(form.Name()) + ".png")) << form.Name();
        ExpectCleanLayout(view, form);
    }
    // The registry reaches the forms of the program's folders and of the shared sources alike.
    for (const char* name : {"FrmDessin", "FrmControl", "FrmEllipse", "frmAbout"}) EXPECT_TRUE(names.count(name)) << name;
}

// A form with every fault the check knows, and a few arrangements it must let pass.
class FaultyFixtureForm : public forms::Form {
public:
    FaultyFixtureForm() : Form("FaultyFixture") {
        SetCaption("Faults");
        Move(0, 0, 4800, 3600);
        Command1.SetCaption("OK");
        Command1.Move(120, 120, 1215, 375);
        Command2.SetCaption("Cancel");
        Command2.Move(600, 360, 1215, 375);  // on Command1
        Frame1.SetCaption("Group");
        Frame1.Move(120, 1200, 2000, 1200);
        Check1.SetContainer(&Frame1);
        Check1.SetCaption("Out");
        Check1.Move(1500, 360, 1000, 255);  // across the frame's right edge
        Check2.SetContainer(&Frame1);
        Check2.SetCaption("Top");
        Check2.Move(120, 0, 1000, 255);  // on the frame's title
        Label1.SetCaption("A caption far too long for its place");
        Label1.Move(2600, 120, 900, 255);
        Text1.SetText("12345678901234567890");
        Text1.Move(2600, 600, 600, 300);
        // Passes: a hidden button where Command1 is, a hidden box parked off the form, and two
        // frames sharing a place while only one is shown.
        Command3.SetVisible(false);
        Command3.SetCaption("Later");
        Command3.Move(120, 120, 1215, 375);
        Text2.SetVisible(false);
        Text2.Move(9000, 120, 600, 300);
        Frame2.SetCaption("A");
        Frame2.Move(2600, 1200, 1500, 900);
        Frame3.SetCaption("B");
        Frame3.SetVisible(false);
        Frame3.Move(2600, 1200, 1500, 900);
    }
    forms::CommandButton Command1{this, "Command1"};
    forms::CommandButton Command2{this, "Command2"};
    forms::Frame Frame1{this, "Frame1"};
    forms::CheckBox Check1{this, "Check1"};
    forms::CheckBox Check2{this, "Check2"};
    forms::Label Label1{this, "Label1"};
    forms::TextBox Text1{this, "Text1"};
    forms::CommandButton Command3{this, "Command3"};
    forms::TextBox Text2{this, "Text2"};
    forms::Frame Frame2{this, "Frame2"};
    forms::Frame Frame3{this, "Frame3"};
};

TEST_F(FormLayoutTest, TheCheckFailsOnAFaultyFormNamingItAndItsControls) {
    FaultyFixtureForm fixture;
    fixture.EnsureLoaded();
    testing::TestPartResultArray failures;
    {
        testing::ScopedFakeTestPartResultReporter intercept(
            testing::ScopedFakeTestPartResultReporter::INTERCEPT_ONLY_CURRENT_THREAD, &failures);
        ExpectCleanLayout(view, fixture);
    }
    ASSERT_EQ(failures.size(), 1);
    const std::string message = failures.GetTestPartResult(0).message();
    for (const char* expected : {"FaultyFixture: Command1 and Command2 overlap in the form",
                                 "FaultyFixture: Check1 lies partly outside Frame1",
                                 "FaultyFixture: Check2 covers the title of Frame1",
                                 "FaultyFixture: the text of Label1 does not fit it",
                                 "FaultyFixture: the text of Text1 does not fit it"})
        EXPECT_NE(message.find(expected), std::string::npos) << expected << "\nin:\n" << message;
    for (const char* passes : {"Command3", "Text2", "Frame2", "Frame3"})
        EXPECT_EQ(message.find(passes), std::string::npos) << passes << "\nin:\n" << message;
}

}  // namespace
