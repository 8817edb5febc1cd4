// Every form of the process, found through the form registry, rendered by the view offscreen: no
// two visible controls of one container overlap, every control lies inside its container (or, when
// hidden, wholly outside it, parked), and every caption and design text fits its control at the
// control's font as the view draws it. A picture of each form goes to <build>/screenshots/.
#include <QApplication>
#include <QDir>
#include <QFontMetrics>
#include <QImage>
#include <QLineEdit>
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

#include "LumavOrbital/postrun/forms/FrmPostWork.h"
#include "LumavOrbital/settings/FrmEllipse.h"
#include "platform/forms/Form.h"
#include "platform/forms/FormRegistry.h"
#include "platform/view/QtView.h"
#include "tests/platform/view/LayoutCheck.h"

namespace {

using layoutcheck::LayoutFaults;
using layoutcheck::Lines;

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

// The orbit form's Julian day and calendar date follow each other with every digit the number
// conversion gives: each box shows its whole value, from its first digit.
TEST_F(FormLayoutTest, TheOrbitFormsDateBoxesShowTheirWholeValues) {
    FrmEllipseForm& orbit = FrmEllipse();
    orbit.EnsureLoaded();
    orbit.Cadre4.SetVisible(true);
    for (const char* jd : {"2463705.12420382", "2451545.99999999", "2415021"}) {
        orbit.Texte3.SetText(jd);
        Render(view, orbit);
        for (forms::TextBox* box : {&orbit.Texte3, &orbit.Texte4(0), &orbit.Texte4(1), &orbit.Texte4(2)}) {
            auto* edit = qobject_cast<QLineEdit*>(view.WidgetOf(*box));
            ASSERT_NE(edit, nullptr);
            EXPECT_EQ(layoutcheck::CaptionFault(*box, edit), "") << layoutcheck::NameOf(*box) << " = " << box->Text();
            EXPECT_EQ(edit->cursorPosition(), 0) << layoutcheck::NameOf(*box) << " shows the tail of " << box->Text();
        }
    }
}

// The after-run form in its constellation mode, with every box a preset may show (copies, shells):
// laid out cleanly and pictured, each box with its label on its left on the same row.
TEST_F(FormLayoutTest, ConstellationHalfOfTheAfterRunFormShowsEveryBoxBesideItsLabel) {
    FrmPostWorkForm& f = frmPostWork();
    f.Option9.SetValue(true);
    f.Texte27.SetText("3");
    for (forms::Control* c : std::initializer_list<forms::Control*>{&f.Texte27, &f.Etiquette12(7), &f.Texte31, &f.Texte32})
        c->SetVisible(true);
    f.Texte31.SetText("30");
    f.Texte32.SetText("StarLink : shellB_2_39");
    f.Show();
    QApplication::processEvents();
    const QImage picture = Render(view, f);
    ASSERT_FALSE(picture.isNull());
    const QString folder = QStringLiteral(LUMAV_BINARY_DIR "/screenshots");
    ASSERT_TRUE(QDir().mkpath(folder));
    EXPECT_TRUE(picture.save(folder + "/frmPostWork-constellation.png"));
    ExpectCleanLayout(view, f);

    struct Pair {
        forms::Label* label;
        forms::TextBox* box;
        const char* caption;
    };
    const Pair pairs[] = {
        {&f.Etiquette12(0), &f.Texte14, "Number of sat/plane"},
        {&f.Etiquette12(1), &f.Texte15, "Number of orbital planes"},
        {&f.Etiquette12(2), &f.Texte13, "Right ascension \xC2\xB0"},
        {&f.Etiquette12(3), &f.Texte16, "Right ascension shift bteween planes \xC2\xB0"},
        {&f.Etiquette12(4), &f.Texte12, "Inclination \xC2\xB0"},
        {&f.Etiquette12(5), &f.Texte17, "Inclination shift between planes \xC2\xB0"},
        {&f.Etiquette12(6), &f.Texte21, "Perigee argument \xC2\xB0"},
        {&f.Etiquette12(7), &f.Texte27, "Multiple Constellation "},
        {&f.Etiquette12(8), &f.Texte23, "Phase w+phi wrt planes \xC2\xB0"},
        {&f.Etiquette12(9), &f.Texte22, "Total shift per plane \xC2\xB0"},
        {&f.Etiquette12(10), &f.Texte19, "Alt Per, Alt apo  (m)"},
        {&f.Etiquette12(11), &f.Texte24, "Total shit in Alt (m)"},
        {&f.Etiquette12(12), &f.Texte26(0), "  T           P             F        Span\xC2\xB0"},
        {&f.Etiquette12(13), &f.Texte28, "Shift longitude \xC2\xB0"},
        {&f.Etiquette12(14), &f.Texte29, "Shift mean Anomaly \xC2\xB0"},
        {&f.Etiquette14, &f.Text2, "AlphaGreenwich"},
        {&f.FontIncreaseLabel, &f.Text1, "Font size increase"},
    };
    for (const Pair& p : pairs) {
        EXPECT_EQ(p.label->Caption(), p.caption);
        EXPECT_TRUE(p.label->Visible() && p.box->Visible()) << p.caption;
        EXPECT_EQ(p.label->Container(), p.box->Container()) << p.caption;
        // Beside the box on its left, or (a column heading) just above it.
        const bool beside = p.label->Left() + p.label->Width() <= p.box->Left() &&
                            p.label->Top() <= p.box->Top() + p.box->Height() / 2 &&
                            p.box->Top() + p.box->Height() / 2 <= p.label->Top() + p.label->Height();
        const bool above = p.label->Top() + p.label->Height() <= p.box->Top() &&
                           p.box->Top() - (p.label->Top() + p.label->Height()) < 120 && p.label->Left() <= p.box->Left();
        EXPECT_TRUE(beside || above) << p.caption;
    }
    EXPECT_EQ(f.Text2.ToolTipText(),
              "AlphaGreenwich is used to set the first sat with respect to Greenwich (on 3DD tool LumavExcelPro)");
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
        Command4.SetCaption("Run");
        Command4.Move(120, 2700, 1215, 375);
        Command4.SetEnabled(false);  // and drawn as enabled, below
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
    forms::CommandButton Command4{this, "Command4"};
    forms::TextBox Text2{this, "Text2"};
    forms::Frame Frame2{this, "Frame2"};
    forms::Frame Frame3{this, "Frame3"};
};

TEST_F(FormLayoutTest, TheCheckFailsOnAFaultyFormNamingItAndItsControls) {
    FaultyFixtureForm fixture;
    fixture.EnsureLoaded();
    QWidget* run = view.WidgetOf(fixture.Command4);
    ASSERT_NE(run, nullptr);
    QPalette enabledLook = run->palette();
    enabledLook.setColor(QPalette::Disabled, QPalette::ButtonText, enabledLook.color(QPalette::Active, QPalette::ButtonText));
    run->setPalette(enabledLook);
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
                                 "FaultyFixture: the text of Text1 does not fit it",
                                 "FaultyFixture: Command4 is disabled but drawn as enabled"})
        EXPECT_NE(message.find(expected), std::string::npos) << expected << "\nin:\n" << message;
    for (const char* passes : {"Command3", "Text2", "Frame2", "Frame3"})
        EXPECT_EQ(message.find(passes), std::string::npos) << passes << "\nin:\n" << message;
}

// A label printed over another in a picture ("N" on the "c" of "Scale") is found; labels side by
// side, and a label printed again on itself, are not.
TEST_F(FormLayoutTest, TheTextCheckFindsALabelPrintedOverAnother) {
    class PictureForm : public forms::Form {
    public:
        PictureForm() : Form("PictureForm") {
            Move(0, 0, 4800, 3600);
            Picture1.Move(120, 120, 3000, 2000);
        }
        forms::PictureBox Picture1{this, "Picture1"};
    } f;
    f.EnsureLoaded();
    forms::PictureBox& p = f.Picture1;
    p.SetCurrentX(100);
    p.SetCurrentY(100);
    p.Print("Scale: 1 / 30", false);
    p.Print("x.", false);  // right after it
    p.SetCurrentX(100);
    p.SetCurrentY(100);
    p.Print("Scale: 1 / 30");  // the same again
    EXPECT_TRUE(layoutcheck::TextOverText(p).empty()) << Lines(layoutcheck::TextOverText(p));
    p.SetCurrentX(100 + p.TextWidth("S"));
    p.SetCurrentY(100);
    p.Print("N");
    const auto faults = layoutcheck::TextOverText(p);
    ASSERT_EQ(faults.size(), 1u) << Lines(faults);
    EXPECT_EQ(faults[0].rfind("PictureForm: in Picture1 \"N\" is printed over \"Scale: 1 / 30\" at (", 0), 0u) << faults[0];
    p.Cls();
    EXPECT_TRUE(layoutcheck::TextOverText(p).empty());
    forms::Unload(f);
}

}  // namespace
