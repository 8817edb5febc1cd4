// The configuration form and the variable-thrust panel as laid out: every visible control inside
// its container, no two visible controls of one container overlapping, every caption fitting.
#include <gtest/gtest.h>

#include <QFontMetricsF>
#include <QRectF>
#include <string>
#include <vector>

#include "LumavOrbital/mainwindow/ProgramStart.h"
#include "LumavOrbital/settings/FrmConfig.h"
#include "LumavOrbital/settings/FrmEllipse.h"
#include "LumavOrbital/settings/FrmPropuls.h"
#include "LumavOrbital/settings/FrmPulses.h"
#include "platform/forms/Canvas.h"

namespace {

using forms::Control;
using forms::Kind;

constexpr double kTwipsPerPixel = 15;

// Shown on screen: itself and every container up to the form visible.
bool Shown(const Control& c) {
    for (const Control* x = &c; x && x->GetKind() != Kind::Form; x = x->Container())
        if (!x->Visible()) return false;
    return true;
}

bool Drawn(const Control& c) {
    const Kind k = c.GetKind();
    return k != Kind::Menu && k != Kind::Timer && k != Kind::Line && k != Kind::Shape;
}

QRectF Rect(const Control& c) { return {c.Left(), c.Top(), c.Width(), c.Height()}; }

// The inside of a container in its own twips: a frame keeps its caption band and borders.
QRectF Inside(const Control& container) {
    if (container.GetKind() == Kind::Form) {
        const auto& f = static_cast<const forms::Form&>(container);
        return {0, 0, f.Width() - 8 * kTwipsPerPixel, f.Height() - 31 * kTwipsPerPixel};
    }
    return {2 * kTwipsPerPixel, 10 * kTwipsPerPixel, container.Width() - 4 * kTwipsPerPixel,
            container.Height() - 12 * kTwipsPerPixel};
}

// Pixels a caption needs besides its text.
double CaptionMargin(Kind k) {
    switch (k) {
        case Kind::CheckBox:
        case Kind::OptionButton: return 22;
        case Kind::CommandButton: return 10;
        case Kind::Frame: return 16;
        default: return 0;
    }
}

std::vector<std::string> LayoutFaults(forms::Form& form) {
    std::vector<std::string> faults;
    std::vector<Control*> shown;
    for (Control* c : form.Controls())
        if (Drawn(*c) && Shown(*c)) shown.push_back(c);
    auto name = [](const Control& c) {
        return c.Name() + (c.Index() >= 0 ? "(" + std::to_string(c.Index()) + ")" : "");
    };
    for (Control* c : shown) {
        const Control& container = c->Container() ? *c->Container() : static_cast<const Control&>(form);
        if (!Inside(container).contains(Rect(*c))) faults.push_back(name(*c) + " outside " + name(container));
        const Kind k = c->GetKind();
        const bool captioned = k == Kind::Label || k == Kind::CheckBox || k == Kind::OptionButton ||
                               k == Kind::CommandButton || k == Kind::Frame;
        if (captioned && !c->Caption().empty()) {
            const QFontMetricsF fm(forms::MakeQFont(c->Font()));
            const double need = fm.horizontalAdvance(QString::fromStdString(c->Caption())) + CaptionMargin(k);
            const double width = c->Width() / kTwipsPerPixel;
            const bool wraps = k == Kind::Label && static_cast<forms::Label*>(c)->WordWrap();
            const double lines = wraps ? std::floor(c->Height() / kTwipsPerPixel / fm.lineSpacing()) : 1;
            // A wrapped caption needs its width spread over the lines, with a word's slack per line.
            const double room = wraps ? lines * (width - 40) : width;
            if (need > room) faults.push_back(name(*c) + " caption does not fit");
            if (c->Height() / kTwipsPerPixel < fm.height()) faults.push_back(name(*c) + " too low for its caption");
        }
    }
    for (std::size_t i = 0; i < shown.size(); ++i)
        for (std::size_t j = i + 1; j < shown.size(); ++j)
            if (shown[i]->Container() == shown[j]->Container() && Rect(*shown[i]).intersects(Rect(*shown[j])))
                faults.push_back(name(*shown[i]) + " overlaps " + name(*shown[j]));
    return faults;
}

class FormLayoutTest : public ::testing::Test {
protected:
    void SetUp() override { ResetProgram(); }
    void TearDown() override { ResetProgram(); }
};

TEST_F(FormLayoutTest, ConfigurationFormAsDesignedAndWithItsPanelsShown) {
    FrmConfigForm& f = frmConfig();
    EXPECT_EQ(LayoutFaults(f), std::vector<std::string>{});
    // The panels that code shows have places of their own (the live sketch covers its explanation).
    f.Cadre4.SetVisible(true);
    f.Texte8.SetVisible(true);
    for (forms::Control* c : std::initializer_list<forms::Control*>{&f.Texte6, &f.Texte7, &f.Text10, &f.Etiquette8,
                                                                   &f.Label22, &f.Etiquette9, &f.Etiquette10})
        c->SetVisible(true);
    EXPECT_EQ(LayoutFaults(f), std::vector<std::string>{});
    f.Cadre5.SetVisible(true);
    f.Label9.SetVisible(false);
    EXPECT_EQ(LayoutFaults(f), std::vector<std::string>{});
}

TEST_F(FormLayoutTest, VariableThrustPanelWithEveryFrameShown) {
    FrmPropulsForm& p = frmPropuls();
    EXPECT_EQ(LayoutFaults(p), std::vector<std::string>{});
    p.Coche1.SetValue(forms::vbChecked);
    p.Coche2.SetValue(forms::vbChecked);
    EXPECT_EQ(LayoutFaults(p), std::vector<std::string>{});
}

TEST_F(FormLayoutTest, OrbitFormWithEveryPanelItShowsOpen) {
    FrmEllipseForm& f = FrmEllipse();
    EXPECT_EQ(LayoutFaults(f), std::vector<std::string>{});
    // Hyperbola mode, the advanced options, the frame caption, the patch box and the log box, all at once.
    for (forms::Control* c : std::initializer_list<forms::Control*>{
             &f.Cadre3, &f.Coche2, &f.Etiquette4, &f.Cadre4, &f.Coche3, &f.Text10, &f.Texte6, &f.Label7, &f.Check11,
             &f.Warning, &f.Command5, &f.Text23, &f.Frame5, &f.Frame3, &f.Check1, &f.Check10, &f.Text25})
        c->SetVisible(true);
    f.Label1.SetCaption("Infinity velocity");
    f.Label7.SetCaption("Ref. frame : Focus Centered Inertial Ecliptic");
    EXPECT_EQ(LayoutFaults(f), std::vector<std::string>{});
}

TEST_F(FormLayoutTest, ManoeuvreFormWithItsArcAndCriteriaBoxesShown) {
    FrmPulsesForm& f = FrmPulses();
    EXPECT_EQ(LayoutFaults(f), std::vector<std::string>{});
    // Every value box of the criteria, the time log, the events file and the mass limit at once.
    for (forms::Control* c : std::initializer_list<forms::Control*>{
             &f.Texte1, &f.Texte10, &f.Texte2, &f.Etiquette13, &f.Texte5, &f.Label11, &f.Texte6, &f.Text19, &f.Label10,
             &f.Text15, &f.Text22, &f.Text23, &f.Text21, &f.Label16, &f.Label17, &f.Text26, &f.Text27, &f.Label18,
             &f.Text29, &f.Label5, &f.Text17, &f.Text18, &f.Text28, &f.Coche8})
        c->SetVisible(true);
    EXPECT_EQ(LayoutFaults(f), std::vector<std::string>{});
    f.Frame2.SetVisible(true);  // the SPP frame and its message
    f.Text20.SetVisible(true);
    for (forms::Control* c : std::initializer_list<forms::Control*>{&f.Texte3, &f.Texte13}) c->SetVisible(false);
    EXPECT_EQ(LayoutFaults(f), std::vector<std::string>{});
}

TEST_F(FormLayoutTest, ManoeuvreFormWithItsPerturbationsAndTheLunarImpactCalculator) {
    FrmPulsesForm& f = FrmPulses();
    // "Complex Perturbations ", with the ephemerides button, in place of the criteria.
    f.Cadre1.SetVisible(false);
    f.Cadre2.SetVisible(true);
    EXPECT_EQ(LayoutFaults(f), std::vector<std::string>{});
    // The calculator brought into view lies over the thrust arcs, and over nothing else.
    f.Cadre1.SetVisible(true);
    f.Cadre2.SetVisible(false);
    f.Cadre3.SetVisible(true);
    f.Image1.MouseMove(0, 0, 0, 0);
    std::vector<std::string> faults = LayoutFaults(f);
    std::erase(faults, "Cadre4 overlaps Cadre3");
    std::erase(faults, "Cadre3 overlaps Cadre4");
    EXPECT_EQ(faults, std::vector<std::string>{});
}

}  // namespace
