// The configuration form's thruster sets: frame choice, firing mode with the effective thrust
// angles, the out-of-plane switch and the sketch of a set's thrust direction.
#include <cmath>

#include "LumavOrbital/runstate/RunState.h"
#include "LumavOrbital/settings/FrmConfig.h"
#include "platform/runtime/Numbers.h"
#include "platform/runtime/Strings.h"
#include "shared/LocaleNumbers.h"
#include "shared/ResumeNext.h"
#include "shared/Rotations.h"
#include "shared/VectorRoutines.h"

namespace {

// Handles the configuration form's thruster sets. Choosing a frame stores the 1-based frame for
// set 1 or 2 through JobReadWrites, echoes it in the set's box, relabels the three axis captions
// of Label20 and enables or disables Coche8. ShowFrames replays the stored frames through the same
// click handlers. The mode options store the effective angles, and DrawThrustSketch projects a
// set's frame axes and its typed thrust direction onto a fixed oblique view.
void SetAxisCaptions(forms::ControlArray<forms::Label>& labels, const char* e1, const char* e2, const char* e3) {
    labels(0).SetCaption(e1);
    labels(1).SetCaption(e2);
    labels(2).SetCaption(e3);
}

// An angle box as the sketch reads it: 0 when empty, "." or not a number.
double SketchAngle(const forms::TextBox& box) {
    const std::string text = box.Text();
    if (text.empty() || text == ".") return 0;
    // ValTextInRange gives an empty optional when it does not accept the text, and that case also
    // reads as 0.
    return ValTextInRange(text).value_or(0);
}

}  // namespace

void FrmConfigForm::LabelInertialAxes() { SetAxisCaptions(Label20, "EX", "EY", "EZ"); }
void FrmConfigForm::LabelPolarAxes() { SetAxisCaptions(Label20, "ER", "ET", "EH"); }
void FrmConfigForm::LabelVelocityAxes() { SetAxisCaptions(Label20, "-EN", "EV", "EH"); }

void FrmConfigForm::LabelAxesForFrame(double frame) {
    if (frame == ThrustFrame::InertialFixed) {
        LabelInertialAxes();
    } else if (frame == ThrustFrame::Polar) {
        LabelPolarAxes();
    } else if (frame == ThrustFrame::Velocity) {
        LabelVelocityAxes();
    }
}

void FrmConfigForm::ChooseFrame(int set, int index) {
    // A negative index is clamped. ShowFrames passes -1 for a stored frame of 0, so that frame
    // becomes frame 1 with inertial axes.
    if (index < 0) index = 0;
    const int other = set == 1 ? 2 : 1;
    JobReadWrites.Write([set, index] {  // a running job reads them
        DCO.CurrentFrame = index + 1;
        DCO.ThrusterFrames[set] = index + 1;
    });
    (set == 1 ? Texte9 : Texte10).SetText(rt::CStr(index + 1));
    // The other set's frame is checked first and disables the out-of-plane box if it is not
    // inertial-fixed. Index 0 below re-enables the box whatever the other set holds.
    if (DCO.ThrusterFrames[other] != ThrustFrame::InertialFixed) Coche8.SetEnabled(false);
    if (index == 0) {
        LabelInertialAxes();
        Coche8.SetEnabled(true);
    } else if (index == 1) {
        LabelPolarAxes();
    } else if (index == 2) {
        LabelVelocityAxes();
    }
}

void FrmConfigForm::Option1_Click(int Index) { ChooseFrame(1, Index); }
void FrmConfigForm::Option2_Click(int Index) { ChooseFrame(2, Index); }

void FrmConfigForm::ShowFrames() {
    for (auto& option : Option1) option.SetValue(false);
    const long k1 = DCO.ThrusterFrames[1] - 1;
    // In the velocity frame (k1 = 2) the alpha box shows AlphaSet1 + 90, so a stored -90 shows 0.
    // A k1 of 3 or more leaves every Option1 cleared, and -1 clicks without checking an option.
    if (k1 == 2) Text6.SetText(rt::CStr(DCO.AlphaSet1 + 90));
    if (k1 < 3) {
        Option1_Click(static_cast<int>(k1));
        if (k1 >= 0) Option1(static_cast<int>(k1)).SetValue(true);
    }
    const long k2 = DCO.ThrusterFrames[2] - 1;
    if (k2 == 2) Texte3.SetText(rt::CStr(DCO.AlphaSet2 + 90));
    if (k2 < 3) {
        Option2_Click(static_cast<int>(k2));
        if (k2 >= 0) Option2(static_cast<int>(k2)).SetValue(true);
    }
}

// The effective angles come from the record, as last loaded or stored. A running job reads them,
// and sets them itself at each arc.
void FrmConfigForm::Option4_Click() {
    // The mean of the two sets: BetaSet1 10 and BetaSet2 30 give an effective beta of 20, and
    // alpha is found the same way.
    const double beta = (DCO.BetaSet2 + DCO.BetaSet1) / 2, alpha = (DCO.AlphaSet2 + DCO.AlphaSet1) / 2;
    JobReadWrites.Write([beta, alpha] {
        ThrustBetaEffective = beta;
        ThrustAlphaEffective = alpha;
    });
    Option4.SetValue(true);
}

void FrmConfigForm::Option5_Click() {
    const double beta = DCO.BetaSet1, alpha = DCO.AlphaSet1;
    JobReadWrites.Write([beta, alpha] {
        ThrustBetaEffective = beta;
        ThrustAlphaEffective = alpha;
    });
    Option5.SetValue(true);
}

void FrmConfigForm::Coche8_Click() {
    const std::string outOfPlane = rt::CStr(Coche8.Value());
    JobReadWrites.Write([outOfPlane] { DCO.OutOfPlaneInertialText = outOfPlane; });  // a running job reads it
}

void FrmConfigForm::PointedSet(int set) {
    Cadre5.SetVisible(false);
    LabelAxesForFrame(DCO.ThrusterFrames[set]);
}

void FrmConfigForm::DrawThrustSketch(int set) {
    QuietStep([&] {
        LabelAxesForFrame(DCO.ThrusterFrames[set]);
        Cadre5.SetVisible(true);
    });
    // The sketch's origin is (480, 600) and its axis length is 500, in the container's units.
    constexpr double X0 = 480, Y0 = 600, L = 500, pi = 3.14159265358979, deg = pi / 180;
    const double a1 = -30 * deg, a2 = pi / 2, a3 = 30 * deg;
    // Screen axes of the view: H to the right, V downwards.
    Vec3 A, H, V, ex{}, ez{};
    ex[1] = 1;
    ez[3] = 1;
    // A and H are the first and third unit axes turned by EulerI through -30°, 90° and 30°. V = A
    // × H, normalised, is the screen's downward axis.
    QuietStep([&] {
        EulerI(ex, a1, a2, a3, A);
        EulerI(ez, a1, a2, a3, H);
        VecCrossUnit(A, H, V);
    });
    // Spherical direction of length L: s is measured from axis 3, and m from axis 1 towards axis
    // 2. So s = 90°, m = 0 gives (500, 0, 0).
    auto direction = [&](double s, double m) {
        Vec3 D;
        D[1] = L * std::sin(s) * std::cos(m);
        D[2] = L * std::sin(s) * std::sin(m);
        D[3] = L * std::cos(s);
        return D;
    };
    auto drawFromOrigin = [&](forms::Line& line, const Vec3& D) {
        line.SetPoints(X0, Y0, X0 + VecDot(D, H), Y0 + VecDot(D, V));
    };
    // Pairs of (s, m) in degrees: li(0) is axis 3, li(1) is axis 1, and li(2) is the negative axis
    // 2, since m = -90° gives (0, -500, 0).
    const double axes[3][2] = {{0, 90}, {90, 0}, {90, -90}};
    for (int k = 0; k <= 2; ++k) QuietStep([&] { drawFromOrigin(li(k), direction(axes[k][0] * deg, axes[k][1] * deg)); });
    for (int k = 0; k <= 2; ++k) Label20(k + 3).SetCaption(Label20(k).Caption());

    const forms::TextBox& betaBox = set == 1 ? Text5 : Texte4;
    const forms::TextBox& alphaBox = set == 1 ? Text6 : Texte3;
    // Set 1 reads Text5 and Text6, set 2 reads Texte4 and Texte3. Alpha is negated into the
    // azimuth, so beta 90 and alpha 30 point at m = -30°.
    const double beta = SketchAngle(betaBox) * deg, m = -SketchAngle(alphaBox) * deg;
    Vec3 D = direction(beta, m);
    QuietStep([&] { drawFromOrigin(li(3), D); });
    // Dropping component 3 gives the direction's shadow in the plane of axes 1 and 2, drawn as
    // li(4). li(5) then joins the shadow's tip to the thrust tip.
    D[3] = 0;
    QuietStep([&] { drawFromOrigin(li(4), D); });
    li(5).SetPoints(li(4).X2(), li(4).Y2(), li(3).X2(), li(3).Y2());
}
