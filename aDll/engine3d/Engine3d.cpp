#include "aDll/engine3d/Engine3d.h"

#include <cmath>
#include <exception>

#include "aDll/api/FrmGraphes.h"
#include "aDll/api/ImageWindows.h"
#include "aDll/engine3d/ColourServices.h"
#include "aDll/engine3d/DllMessages.h"
#include "aDll/plot2d/Bonaxes.h"
#include "aDll/plot2d/Pen.h"
#include "aDll/plot2d/Texts.h"
#include "platform/runtime/Numbers.h"
#include "shared/Angles.h"
#include "shared/NumberFormat.h"

rt::FixedArray<double, 1, 4> ViewBounds;

namespace {
template <class F>
void BonTStep(F&& step) {
    try {
        step();
    } catch (const std::exception&) {
        DllWarning("BonTfaute");
    }
}

double Dot(const Vec3& a, const Vec3& b) { return a[1] * b[1] + a[2] * b[2] + a[3] * b[3]; }
}  // namespace

void RepereProjectif(double asd, double dec) {
    ImageWindowRecord& w = CurrentRecord();
    ViewAnglesRad[1] = DegToRad(asd);
    ViewAnglesRad[2] = DegToRad(dec);
    const double ca = std::cos(ViewAnglesRad[1]), sa = std::sin(ViewAnglesRad[1]);
    const double cd = std::cos(ViewAnglesRad[2]), sd = std::sin(ViewAnglesRad[2]);
    auto& E = w.ProjectionFrame;
    E[1][1] = -sa; E[1][2] = ca; E[1][3] = 0;
    E[2][1] = -ca * sd; E[2][2] = -sa * sd; E[2][3] = cd;
    E[3][1] = ca * cd; E[3][2] = sa * cd; E[3][3] = sd;
    w.AsdDdeg = asd;
    w.xInclDdeg = dec;
}

void BonT(double offset, double asd, double incl, double theta, double extent, double scale,
          const std::string& message, double x1, double x2, double y1, double y2) {
    ImageWindowRecord& w = CurrentRecord();
    FrmGraphesForm& g = frmGraphes();
    forms::PictureBox& pic = g.img(WindowIndex(CurrentWindow));
    BonTStep([&] {
        if (w.AmplificationAxeZ == 0) {
            w.AmplificationAxeZ = 1;
            g.HScroll2.SetValue(1);
        }
    });
    BonTStep([&] { pic.SetVisible(true); });
    double S = scale;
    if (MasterOpenCode.ToDouble() == 1 && !MasterOpenCode.IsMissing()) {
        w.AsdDdeg = asd;
        w.xInclDdeg = incl;
        ViewAnglesRad[1] = DegToRad(asd);
        ViewAnglesRad[2] = DegToRad(incl);
        w.CubicProximity = 1.5;
    } else {
        // The View form confirms the angles handed over; without it they are taken as given.
        w.AsdDdeg = asd;
        w.xInclDdeg = incl;
        BonTStep([&] {
            pic.Cls();
            g.ZOrder(0);
        });
    }
    std::string horizontal, vertical;
    BonTStep([&] {
        RepereProjectif(w.AsdDdeg, w.xInclDdeg);
        FaceOnFlag = 0;
        ProjectedAxisLegends(w.AsdDdeg, w.xInclDdeg, horizontal, vertical, FaceOnFlag);
        BonaxesFrameMode = FaceOnFlag == 1 ? 0 : 5;
    });
    BonTStep([&] {
        Vec3 C{};
        if (g.CocheCentrage.Value() != forms::vbChecked) {
            Vec3 local{};
            local[1] = offset;
            EulerRotationVectorOrFrameLocalToFrameAbsolu(local, DegToRad(asd), DegToRad(incl), DegToRad(theta), C);
        }
        double R = extent;
        if (w.BonaxeCubique == 1) {
            const double k = w.CubicProximity;
            R = (w.SavedRayonMaxi - w.SavedRayonMini) * std::pow(k, 1.22);
            S = S / std::pow(k, 0.12);
        }
        const double X0 = Dot(C, w.ProjectionFrame[1]), Y0 = Dot(C, w.ProjectionFrame[2]);
        ViewBounds[1] = X0 - R;
        ViewBounds[2] = X0 + R;
        ViewBounds[3] = Y0 - R;
        ViewBounds[4] = Y0 + R;
        if (extent == 0) {
            ViewBounds[1] = x1;
            ViewBounds[2] = x2;
            ViewBounds[3] = y1;
            ViewBounds[4] = y2;
        }
    });
    BonTStep([&] { Bonaxes(ViewBounds[1], ViewBounds[2], ViewBounds[3], ViewBounds[4], horizontal, vertical, S, message); });
    BonTStep([&] {
        if (FaceOnFlag != 0 || S <= 0) return;
        const double fs = pic.FontSize();
        std::string caption;
        if (S >= 1000) caption = "Scale: " + FormatPattern(rt::Val(FormatSignif(S / 1000, 3)), " #,##0.#") + "/ 1";
        else caption = "Scale: 1 / " + FormatPattern(rt::Val(FormatSignif(1 / (S / 1000), 2)), "#,##0.#");
        pic.SetFontSize(0.8 * fs);
        BonTexteAt(w.ViewLimits[1], w.ViewLimits[2], caption);
        pic.SetFontSize(fs);
    });
}

void Init2DWindowCore(double x1, double x2, double y1, double y2, const std::string& message) {
    BonT(0, 0, 0, 0, 0, 0, message, x1, x2, y1, y2);
}

void PlotLumav(const Vec3& point, short /*flag*/) {
    try {
        ImageWindowRecord& w = CurrentRecord();
        Vec3 p = point;
        p[3] *= w.AmplificationAxeZ == 0 ? 1 : w.AmplificationAxeZ;
        BonPlot(Dot(p, w.ProjectionFrame[1]), Dot(p, w.ProjectionFrame[2]));
        w.LastPointHidden = 0;
    } catch (const std::exception&) {
        DllWarning("PlotLumav fail");
    }
}

void Pointe3dCore(const Vec3& from, const Vec3& to) {
    ImageWindowRecord& w = CurrentRecord();
    w.PointeDrawing = 1;
    const auto saved = w.PlotRGB;
    w.PlotRGB = w.PointeRGB;
    PenUpCurrent();
    PlotLumav(from, 0);
    Vec3 tip{};
    const double k = w.AmplificationPointe == 0 ? 1 : w.AmplificationPointe;
    for (int i = 1; i <= 3; ++i) tip[i] = from[i] + k * (to[i] - from[i]);
    PlotLumav(tip, 0);
    PlotLumav(from, 0);
    w.PlotRGB = saved;
    w.PointeDrawing = 0;
}

void Text3dCore(const std::string& text) { BonTexteLast(text); }

void PlotAxes3dCore() {
    const ImageWindowRecord& w = CurrentRecord();
    const double r = w.EtendueRadiale == 0 ? 1 : w.EtendueRadiale;
    const char* labels[4] = {"", " x.", " y.", " z."};
    for (int k = 1; k <= 3; ++k) {
        Vec3 o{}, e{};
        e[k] = r;
        PenUpCurrent();
        PlotLumav(o, 0);
        PlotLumav(e, 0);
        Text3dCore(labels[k]);
    }
    PenUpCurrent();
}

void PlotInitSphereEtTriedreRef() {}

void ZoomMemory(double window, double zoom) {
    ImageWindowRecord& w = ImageWindowRecords[WindowIndex(window)];
    if (w.ViewLimitsSaved == 0) {
        for (int j = 1; j <= 4; ++j) w.SavedViewLimits[j] = w.ViewLimits[j];
        w.ViewLimitsSaved = 1;
    }
    if (zoom != 0)
        for (int j = 1; j <= 4; ++j) w.ViewLimits[j] = w.SavedViewLimits[j] / zoom;
}

void PlaceImageWindow(const std::string&) {}
void TileOrCascade(double, double) {}
void ElementTabCore(double&, std::string&, std::string&, double&, int&, int&, int&, int&, std::string&) {}
void ElementTabTexte(double&, std::string&, std::string&, std::string&) {}

void ResetEngine3d() { ViewBounds.Fill(0); }
