#include "aDll/api/DrawingWindowMouse.h"

#include <cmath>
#include <exception>
#include <optional>
#include <string>

#include "aDll/api/FrmGraphes.h"
#include "aDll/api/FrmOptions.h"
#include "aDll/api/ImageWindows.h"
#include "aDll/engine3d/ColourServices.h"
#include "aDll/engine3d/DllMessages.h"
#include "aDll/engine3d/Engine3d.h"
#include "aDll/engine3d/Magnifier.h"
#include "aDll/plot2d/Fonts.h"
#include "aDll/plot2d/Texts.h"
#include "platform/runtime/Numbers.h"
#include "shared/LocaleNumbers.h"
#include "shared/NumberFormat.h"
#include "shared/ResumeNext.h"
#include "platform/runtime/IntegerRange.h"

double MouseDragState = 0;
double PressPointX = 0, PressPointY = 0;
double ReleasePointX = 0, ReleasePointY = 0;
rt::FixedArray<double, 1, 4> HoverImageSize;
float ZoomTrimX = 0, ZoomTrimY = 0;

void ResetDrawingWindowMouse() {
    MouseDragState = 0;
    PressPointX = PressPointY = 0;
    ReleasePointX = ReleasePointY = 0;
    HoverImageSize.Fill(0);
    ZoomTrimX = ZoomTrimY = 0;
}

namespace {
constexpr int kLeft = 1, kRight = 2;
constexpr int kShift = 1;

// Moves and resizes by the mouse only outside the read-only presentation mode.
bool PicturesMayMove() {
    if (MasterOpenCode.IsMissing()) return true;
    return MasterOpenCode.ToDouble() < 1;
}

int Clamp255(const std::string& text) {
    double v = rt::Round(ValText(text), 0);
    if (v < 0) v = 0;
    if (v > 255) v = 255;
    return static_cast<int>(v);
}

long Rgb(int r, int g, int b) { return static_cast<long>(r) + 256L * g + 65536L * b; }
}  // namespace

void FrmGraphesForm::BuildMouseHandlers() {
    img.MouseDown = [this](int n, int button, int shift, double x, double y) { ImageMouseDown(n, button, shift, x, y); };
    img.MouseMove = [this](int n, int button, int shift, double x, double y) { ImageMouseMove(n, button, shift, x, y); };
    img.MouseUp = [this](int n, int button, int shift, double x, double y) { ImageMouseUp(n, button, shift, x, y); };
    img.Click = [this](int n) {
        if (n == kZoomWindow) return;
        SelectedWindow = n;
        Text2.SetVisible(true);
    };
    img.DblClick = [this](int n) { ImageDblClick(n); };
    img.GotFocus = [this](int n) { ImageGotFocus(n); };
    img.LostFocus = [this](int n) { img(n).SetBorderStyle(0); };
    img.KeyPress = [this](int n, int& key) {
        if (n >= kZoomWindow) return;
        if (key == 'Z' || key == 'z' || key == 'O' || key == 'o') {
            short w = static_cast<short>(n);
            RedrawImageWindow(w);
        }
    };
    HSzoom.Change = [this] {
        short w = static_cast<short>(rt::Val(HSzoom.Tag()));
        ZoomScroll(w, ZoomTrimX, ZoomTrimY);
    };
    HScroll5.Change = [this] { TrimChanged(false); };
    VScroll1.Change = [this] { TrimChanged(true); };
    Text3.Change = [this](int i) { Text3Changed(i); };

    // The hidden settings panel.
    HScroll1.Change = [this] {
        if (!Frame1.Visible()) return;
        Texte3.SetText(FormatSignif(std::exp((HScroll1.Value() - 5000) / 100.0), 3));
    };
    Texte3.MouseDown = [this](int, int shift, double, double) {
        if (!Frame1.Visible()) return;
        const double window = shift == kShift ? rt::Val(img(kZoomWindow).Tag()) : 0;
        int status = 0;
        QuietStep([&] { ZoomMemory(window, ValLocale(Texte3.Text(), status)); });
    };
    Text1.DblClick = [this] {
        if (!Text1.Tag().empty()) {
            Text1.SetTag("");
            Frame1.SetVisible(false);
        } else {
            Frame1.SetVisible(true);
            Text1.SetTag("Visible");
        }
    };
    Texte1.Click = [this](int) {
        Texte1(0).ZOrder(0);
        Texte1(1).ZOrder(0);
        Etiquette3.SetForeColor(0xFF8080L);
    };
    Texte1.DblClick = [this](int) {
        Texte1(0).ZOrder(1);
        Texte1(1).ZOrder(1);
        Etiquette3.SetForeColor(0x0000FFL);
    };
    lbl1.Click = [this] { lbl1.ZOrder(0); };
}

void FrmGraphesForm::ImageHover(int n, double x, double y, bool raise) {
    forms::PictureBox& p = img(n);
    HoverImageSize[1] = p.Width();
    HoverImageSize[2] = p.Height();
    HoverImageSize[3] = p.ScaleWidth();
    HoverImageSize[4] = p.ScaleHeight();
    long lx = static_cast<long>(std::lround(x)), ly = static_cast<long>(std::lround(y));
    short sn = static_cast<short>(n);
    QuietStep([&] { SetResizeCursor(lx, ly, sn); });
    if (p.Tag().empty()) MouseDragState = p.MousePointer() != 0 ? n + 100 : 0;
    if (raise) p.ZOrder(0);
}

void FrmGraphesForm::ImageMouseDown(int n, int button, int shift, double x, double y) {
    forms::PictureBox& p = img(n);
    if (n == kZoomWindow && button == kLeft && shift == 0) {
        // A plain click on the zoom window brings window 0 forward, clear of the zoom window.
        forms::PictureBox& first = img(0);
        first.ZOrder(0);
        if (first.Top() >= p.Top()) first.SetTop(p.Top() / 2);
        if (first.Left() >= p.Left()) first.SetLeft(p.Left() / 2);
        return;
    }
    if (n == kZoomWindow && button == kLeft && shift == kShift) return;
    MouseButton = button;
    if (button != kRight && MouseDragState == n + 100) {
        p.SetTag("grandir");
        PressPointX = x;
        PressPointY = y;
        return;
    }
    if (button == kLeft && shift == 0) {
        for (int k = 0; k < 4; ++k) Ligne1(4 * n + k).SetVisible(true);
        OptionLoupe.SetValue(true);
    }
    MouseDragState = n + 1;
    PressPointX = x;
    PressPointY = y;
    p.ZOrder(0);
    p.SetTag("");
}

void FrmGraphesForm::ImageMouseMove(int n, int button, int shift, double x, double y) {
    forms::PictureBox& p = img(n);
    if (button == 0) {
        ImageHover(n, x, y, true);
        return;
    }
    if (p.Tag() == "grandir") {
        // The bottom and right edges follow the pointer, from the size the hover saw.
        const double kx = HoverImageSize[3] != 0 ? HoverImageSize[1] / HoverImageSize[3] : 0;
        const double ky = HoverImageSize[4] != 0 ? HoverImageSize[2] / HoverImageSize[4] : 0;
        if (PicturesMayMove()) QuietStep([&] { p.SetHeight((HoverImageSize[4] + y - PressPointY) * ky); });
        if (PicturesMayMove()) QuietStep([&] { p.SetWidth((HoverImageSize[3] + x - PressPointX) * kx); });
        return;
    }
    if (button == kRight || shift == kShift) {
        if (MouseDragState != n + 1) return;
        // The press point stays: the picture box follows the pointer.
        const double kx = p.ScaleWidth() != 0 ? p.Width() / p.ScaleWidth() : 0;
        const double ky = p.ScaleHeight() != 0 ? p.Height() / p.ScaleHeight() : 0;
        if (PicturesMayMove()) QuietStep([&] { p.SetTop(p.Top() + (y - PressPointY) * ky); });
        if (PicturesMayMove()) QuietStep([&] { p.SetLeft(p.Left() + (x - PressPointX) * kx); });
        return;
    }
    if (button == kLeft && shift == 0) {
        if (MouseDragState != n + 1 || n == kZoomWindow) return;
        QuietStep([&] { DrawLoupeRectangle(n, PressPointX, PressPointY, x, y); });
        QuietStep([&] {
            ZoomRectToView(n, PressPointX, PressPointY, x, y);
            for (int k = 1; k <= 4; ++k) TxtLoupe(k - 1).SetText(FormatPattern(ZoomRectangle[k], "#,##0.###"));
            TxtImage(0).SetText(GeneralNumber(p.ScaleWidth()));
            TxtImage(1).SetText(GeneralNumber(p.ScaleHeight()));
            TxtImage(2).SetText(GeneralNumber(x));
            TxtImage(3).SetText(GeneralNumber(y));
        });
        return;
    }
    ImageHover(n, x, y, false);
}

void FrmGraphesForm::ImageMouseUp(int n, int button, int shift, double x, double y) {
    if (button == kLeft && n == kZoomWindow) {
        // A click in the zoom window centres it there; the bars act on window 0 from now on.
        ZoomTrimX = static_cast<float>(x);
        ZoomTrimY = static_cast<float>(y);
        QuietStep([&] { EndImageMouseAction(ZoomTrimX, ZoomTrimY, kZoomWindow); });
        QuietStep([&] { HScroll5.SetValue(0); });
        QuietStep([&] { VScroll1.SetValue(0); });
        HSzoom.SetTag("busy");
        return;
    }
    forms::PictureBox& p = img(n);
    img(kZoomWindow).SetTag(std::to_string(n));
    if (n != kZoomWindow) QuietStep([&] { HSzoom.SetValue(1); });
    if (button == kRight || shift == kShift) {
        MouseDragState = 0;
    } else if (button == kLeft && shift == 0) {
        if (MouseDragState == n + 1) QuietStep([&] { EndImageMouseAction(x, y, n); });
        p.SetTag("");
    } else {
        QuietStep([] { DllWarning("A complèter..."); });
        if (MouseDragState == n + 100) QuietStep([&] { EndImageMouseAction(x, y, n); });
        p.SetTag("");
    }
}

void FrmGraphesForm::EndImageMouseAction(double x, double y, int n) {
    HSzoom.SetTag(std::to_string(n));
    for (forms::Control* c : std::initializer_list<forms::Control*>{&HSzoom, &Label3, &Label4, &Label5, &VScroll1, &HScroll5})
        c->SetVisible(true);
    if (n == kZoomWindow) {
        ZoomSourceNumber = static_cast<short>(rt::Val(img(kZoomWindow).Tag()));
        ZoomTrimX = static_cast<float>(x);
        ZoomTrimY = static_cast<float>(y);
        ZoomScroll(ZoomSourceNumber, ZoomTrimX, ZoomTrimY);
        return;
    }
    forms::PictureBox& p = img(n);
    ReleasePointX = x;
    ReleasePointY = y;
    QuietStep([&] { ZoomRectToView(n, PressPointX, PressPointY, x, y); });
    MouseDragState = 0;
    p.SetTag("");
    if (std::fabs(x - PressPointX) >= 1e-6 && std::fabs(y - PressPointY) >= 1e-6) {
        // The dashed rectangle stays, marking the zoomed area.
        short s = static_cast<short>(n);
        float none = 0, none2 = 0;
        ZoomScroll(s, none, none2);
    } else {
        for (int k = 0; k < 4; ++k) Ligne1(4 * n + k).SetVisible(false);
    }
}

void FrmGraphesForm::TrimChanged(bool vertical) {
    forms::ScrollBar& bar = vertical ? static_cast<forms::ScrollBar&>(VScroll1) : HScroll5;
    short& previous = vertical ? TrimYPrevious : TrimXPrevious;
    float& trim = vertical ? ZoomTrimY : ZoomTrimX;
    const int direction = bar.Value() > previous ? 1 : -1;
    previous = static_cast<short>(bar.Value());
    // Each step moves the centre by 0.02 % of its coordinate.
    trim = static_cast<float>(trim * (1 + direction / 5000.0));
    (vertical ? Label5 : Label4)
        .SetCaption(std::string(vertical ? "Trim Y:" : "Trim X:") + std::to_string(direction) + "  " + FormatSignifR4(trim, 5));
    short w = static_cast<short>(rt::Val(HSzoom.Tag()));
    ZoomScroll(w, ZoomTrimX, ZoomTrimY);
}

void FrmGraphesForm::ImageDblClick(int n) {
    if (n == kZoomWindow) return;
    QuietStep([] {
        FrmOptionsForm& v = FrmOptions();
        v.DéfilementH1.SetValue(static_cast<int>(rt::Round(ViewAnglesDeg(1), 0)));
        v.DéfilementH2.SetValue(static_cast<int>(rt::Round(ViewAnglesDeg(2), 0)));
    });
    SkipViewWindow = 0;
    if (MouseButton == kLeft) {
        CurrentWindow = rt::Val(img(kZoomWindow).Tag());
        if (CurrentWindow >= kZoomWindow) return;
        short w = static_cast<short>(n);
        RedrawImageWindow(w);
        return;
    }
    Frame2.SetVisible(true);
    Frame2.ZOrder(0);
    Frame2.SetTag(std::to_string(n));
    long colour = img(n).BackColor();
    if (colour < 0 || colour > 0xFFFFFFL) colour = 16777215;  // a system colour counts as white
    const long parts[3] = {colour % 256, (colour / 256) % 256, colour / 65536};
    // No preview while the boxes are filled one by one: a half-filled set is no colour.
    fillingBackColour_ = true;
    for (int i = 0; i < 3; ++i) Text3(i).SetTag(std::to_string(parts[i]));
    for (int i = 0; i < 3; ++i) Text3(i).SetText(std::to_string(parts[i]));
    Text3(3).SetText(" Test ");
    fillingBackColour_ = false;
}

namespace {
// The picture whose background the colour panel edits, named in the panel's tag (none when the tag holds
// no picture number).
std::optional<int> PictureOfTag(const std::string& tag) { return rt::IntegerIfInRange<int>(rt::Val(tag)); }
}  // namespace

void FrmGraphesForm::Text3Changed(int index) {
    if (index == 4 || fillingBackColour_) return;  // 4: the Z amplification caption
    int c[3] = {0, 0, 0};
    for (int i = 0; i < 3; ++i) {
        c[i] = Clamp255(Text3(i).Text());
        Text3(i).SetText(std::to_string(c[i]));
    }
    const long colour = Rgb(c[0], c[1], c[2]);
    Text3(3).SetBackColor(colour);
    if (!BackColorChanged()) return;
    if (const auto picture = PictureOfTag(Frame2.Tag())) QuietStep([&] { img(*picture).SetBackColor(colour); });
}

bool FrmGraphesForm::BackColorChanged() {
    for (int i = 0; i < 3; ++i)
        if (Clamp255(Text3(i).Text()) != Clamp255(Text3(i).Tag())) return true;
    return false;
}

void FrmGraphesForm::BackColourButton(int index) {
    int c[3] = {0, 0, 0};
    for (int i = 0; i < 3; ++i) c[i] = Clamp255(index == 0 ? Text3(i).Text() : Text3(i).Tag());
    if (index == 0 || BackColorChanged())
        if (const auto picture = PictureOfTag(Frame2.Tag())) img(*picture).SetBackColor(Rgb(c[0], c[1], c[2]));
    Frame2.SetVisible(false);
}

void FrmGraphesForm::ImageGotFocus(int n) {
    if (n == kZoomWindow) return;
    ImageWindowRecord& r = CurrentRecord();
    if (r.AmplificationAxeZ == 0) return;  // a window never initialised
    img(n).SetBorderStyle(1);
    SelectedWindow = n;
    constexpr double kGeoRadius = 42164171.7;
    std::string line = "Zero altitude set at " + FormatPattern(r.RayonMini / 1000, "# ###.#") + " km from focus center";
    if (std::fabs(r.RayonReference - kGeoRadius) < 10000 && std::fabs(r.RayonReference - r.RayonMini) < kGeoRadius / 4)
        line = "Zero altitude at " + FormatPattern((r.RayonReference - r.RayonMini) / 1000, "# ##0.###") + " km below GEO";
    const auto& L = r.ViewLimits;
    if (r.RayonMini != 0) {
        QuietStep([] { SetPlotFont(5, "T"); });
        QuietStep([&] { BonTexteAt(L[1] + 0.2 * (L[3] - L[1]), L[2] + 0.2 * (L[4] - L[2]), line); });
    }
    if (r.AmplificationAxeZ != 1) {
        QuietStep([] { SetPlotFont(5, "T"); });
        QuietStep([&] {
            BonTexteAt(L[1] + 0.65 * (L[3] - L[1]), L[2] + 0.65 * (L[4] - L[2]),
                       "Amplification along Z axis by " + FormatPattern(r.AmplificationAxeZ, "# ###.#"));
        });
        HScroll2.SetVisible(true);
        Text3(4).SetVisible(true);
    }
}

void FrmGraphesForm::DrawLoupeRectangle(int n, double x1, double y1, double x2, double y2) {
    const float X1 = static_cast<float>(x1), Y1 = static_cast<float>(y1);
    const float X2 = static_cast<float>(x2), Y2 = static_cast<float>(y2);
    Ligne1(4 * n).SetPoints(X1, Y1, X2, Y1);
    Ligne1(4 * n + 1).SetPoints(X2, Y1, X2, Y2);
    Ligne1(4 * n + 2).SetPoints(X2, Y2, X1, Y2);
    Ligne1(4 * n + 3).SetPoints(X1, Y2, X1, Y1);
}

void FrmGraphesForm::RedrawImageWindow(short& window) { RedrawView(window, 1.0); }
