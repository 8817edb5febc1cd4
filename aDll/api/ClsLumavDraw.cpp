#include "aDll/api/ClsLumavDraw.h"
#include "aDll/engine3d/XlsPlot.h"

#include <algorithm>
#include <cmath>
#include <exception>

#include "aDll/api/FrmGraphes.h"
#include "aDll/api/FrmOptions.h"
#include "aDll/engine3d/Features3d.h"
#include "aDll/engine3d/Polyline3d.h"
#include "aDll/api/ImageWindows.h"
#include "aDll/api/LibraryStart.h"
#include "aDll/engine3d/ColourServices.h"
#include "aDll/engine3d/Engine3d.h"
#include "aDll/engine3d/Magnifier.h"
#include "aDll/plot2d/Bonaxes.h"
#include "aDll/plot2d/Fonts.h"
#include "aDll/plot2d/Pen.h"
#include "aDll/plot2d/PrinterPages.h"
#include "aDll/plot2d/Texts.h"
#include "platform/dialogs/Dialogs.h"
#include "platform/forms/Form.h"
#include "platform/runtime/Dates.h"
#include "platform/runtime/Numbers.h"
#include "platform/runtime/Strings.h"
#include "shared/Angles.h"
#include "shared/NumberFormat.h"
#include "shared/ResumeNext.h"

long LiveDrawInstances = 0;
double ViewTimerIntervalMs = 1000;
double ElementPlotFlag = 0;

void ResetElementPlots() { ElementPlotFlag = 0; }

namespace {
// A method without an error trap: a failure ends the call with a failed status.
template <class F>
int Call(F&& body) {
    try {
        body();
        return kDrawOk;
    } catch (const std::exception&) {
        return kDrawFail;
    }
}

void SetZScrollBar(double amplification) {
    const double v = std::clamp(std::nearbyint(SafeLog10(amplification) * 8191.75), -32767.0, 32767.0);
    frmGraphes().HScroll2.SetValue(static_cast<int>(v));
}

// The colour rules of RGBcol and PointeRGBcol on one current and saved triple.
void SetColourTriple(Rgb3& current, Rgb3& saved, double& r, double& g, double& b) {
    saved = current;
    const double random = rt::Rnd();
    double* args[3] = {&r, &g, &b};
    for (int k = 0; k < 3; ++k) {
        double& a = *args[k];
        if (a == -1) a = saved[k + 1];
        if (a < 0 || a > 255) a = random * 256;
        current[k + 1] = a;
    }
}

bool IsMasterReadOnly() { return !MasterOpenCode.IsMissing() && !MasterOpenCode.IsText() && MasterOpenCode.ToDouble() == 1; }
}  // namespace

clsLumavDraw::clsLumavDraw() {
    StartDrawLibrary();
    ++LiveDrawInstances;
}
clsLumavDraw::~clsLumavDraw() { --LiveDrawInstances; }

int clsLumavDraw::A_fast_use_PrinterTurnOff_InitLumavWindow_then_PlotAxes3d_Plot3d_endall(double& EtendueRadiale) {
    QuietStep([&] {
        DrawVariant off(1.0);
        PrinterTurnOff(off);
    });
    if (EtendueRadiale == 0) EtendueRadiale = 120;
    QuietStep([&] {
        double zero1 = 0, zero2 = 0, zero3 = 0, zero4 = 0;
        std::string empty;
        DrawVariant missing;
        InitLumavWindow(zero1, zero2, zero3, zero4, EtendueRadiale, empty, missing);
    });
    QuietStep([&] {
        DrawVariant a, b;
        PlotAxes3d(a, b);
    });
    QuietStep([&] {
        double one = 1;
        LineAttribut(one);
    });
    return kDrawOk;
}

int clsLumavDraw::DemoPlot(std::int16_t& EtendueRadiale) {
    double e = EtendueRadiale;
    return A_fast_use_PrinterTurnOff_InitLumavWindow_then_PlotAxes3d_Plot3d_endall(e);
}

int clsLumavDraw::ReturnSoftwareIssue(std::string& Issue, DrawVariant&) {
    QuietStep([&] {
        Issue = std::string(kDrawLibraryTitle) + " " + FormatPattern(kDrawLibraryMajor, "#0") +
                FormatPattern(kDrawLibraryMinor, " #0") + FormatPattern(kDrawLibraryRevision, " #0");
    });
    QuietStep([&] { frmGraphes().Text2.SetText(Issue); });
    QuietStep([&] { frmGraphes().Text2.SetVisible(!frmGraphes().Text2.Visible()); });
    return kDrawOk;
}

int clsLumavDraw::ReturnPlotIso(double& asdeg, double& declindeg) {
    return Call([&] {
        asdeg = CurrentRecord().AsdDdeg;
        declindeg = CurrentRecord().xInclDdeg;
    });
}

int clsLumavDraw::LegendXYZ(std::string& Leg_X, std::string& Leg_Y, std::string& Leg_Z) {
    return Call([&] {
        AxisLegends[1] = Leg_X;
        AxisLegends[2] = Leg_Y;
        AxisLegends[3] = Leg_Z;
    });
}

int clsLumavDraw::ReturnCommandStatus(std::string& StatusDLL, std::string& CommandDLL) {
    return Call([&] {
        StatusDLL = DllStatus;
        DllCommand = CommandDLL;
    });
}

int clsLumavDraw::PlotIsoReturn(double& asdeg, double& declindeg, DrawVariant&) { return ReturnPlotIso(asdeg, declindeg); }

int clsLumavDraw::ReturnPlotHidden(double& PlotHidden) {
    return Call([&] { PlotHidden = CurrentRecord().LastPointHidden; });
}

int clsLumavDraw::ReturnImageShiftSelected(double& NumImage) {
    QuietStep([&] { NumImage = rt::Val(frmGraphes().img(kZoomWindow).Tag()); });
    return kDrawOk;
}

int clsLumavDraw::PrinterTurnOff(DrawVariant& PrinterOff) {
    return Call([&] {
        double off = PrinterOff.ToDouble();
        std::string answer;
        SetWindowPrinterOff(off, answer);
    });
}

int clsLumavDraw::endall() {
    return Call([&] {
        if (FrmGraphesLoaded()) forms::Unload(frmGraphes());
        if (FrmOptionsLoaded()) forms::Unload(FrmOptions());
        UnloadLibraryDialogs();
    });
}

int clsLumavDraw::InitFirstBriFeatures(double& AmplificationAxeZ, double& AmplificationPointe, double& BonaxeCubique,
                                       double& RayonMini, double& LargeurEch0Mm, double& HauteurEch0Mm,
                                       double& TailleEcranCoefficient) {
    QuietStep([&] {
        if (AmplificationAxeZ == 0) AmplificationAxeZ = 1;
    });
    QuietStep([&] {
        if (BonaxeCubique < 0) BonaxeCubique = 0;
    });
    QuietStep([&] {
        if (RayonMiniFirst == 0) RayonMiniFirst = RayonMini;
        else if (RayonMini != RayonMiniFirst) RayonMini = RayonMiniFirst;
    });
    QuietStep([&] {
        if (LargeurEch0Mm <= 0) LargeurEch0Mm = 120;
        if (HauteurEch0Mm <= 0) HauteurEch0Mm = 120;
    });
    QuietStep([&] {
        if (TailleEcranCoefficient == 0) TailleEcranCoefficient = 1;
        if (AmplificationAxeZ == 0) AmplificationAxeZ = 1;
    });
    ImageWindowRecord& w = CurrentRecord();
    w.AmplificationAxeZ = AmplificationAxeZ;
    if (AmplificationAxeZ != 1) {
        QuietStep([&] {
            FrmGraphesForm& g = frmGraphes();
            g.HScroll2.SetTag("Init");
            SetZScrollBar(AmplificationAxeZ);
            g.HScroll2.SetTag("");
        });
    }
    w.AmplificationPointe = AmplificationPointe;
    w.BonaxeCubique = BonaxeCubique;
    w.RayonMini = RayonMini;
    w.LargeurEch0Mm = LargeurEch0Mm;
    w.HauteurEch0Mm = HauteurEch0Mm;
    w.TailleEcranCoefficient = TailleEcranCoefficient;
    if (IsMasterReadOnly()) {
        w.LargeurEch0Mm = 120;
        w.HauteurEch0Mm = 120;
        w.TailleEcranCoefficient = 0.75;
        if (WindowIndex(CurrentWindow) == 0) {
            QuietStep([&] {
                FrmGraphesForm& g = frmGraphes();
                g.SetHeight(w.HauteurEch0Mm * 56.7 * w.TailleEcranCoefficient * 1.37);
                g.SetWidth(w.LargeurEch0Mm * 56.7 * w.TailleEcranCoefficient * 1.25);
                g.KeepOnScreen();
            });
        }
    }
    return kDrawOk;
}

int clsLumavDraw::InitFirstBriFeaturesOnlyone(double& param, std::int16_t& rang) {
    return Call([&] {
        ImageWindowRecord& w = CurrentRecord();
        switch (rang) {
            case 1:
                w.AmplificationAxeZ = param;
                if (param == 1) frmGraphes().HScroll2.SetValue(1);
                else SetZScrollBar(param);
                break;
            case 2: w.AmplificationPointe = param; break;
            case 3: w.BonaxeCubique = param; break;
            case 4: w.RayonMini = param; break;
            case 5: w.LargeurEch0Mm = param; break;
            case 6: w.HauteurEch0Mm = param; break;
            case 7: w.TailleEcranCoefficient = param; break;
            default: break;
        }
    });
}

int clsLumavDraw::Init2DWindow(double& x1bonaxe, double& x2bonaxe, double& y1bonaxe, double& y2bonaxe,
                               std::string& MessageToPlot, double& LogX, double& LogY) {
    return Call([&] {
        ImageWindowRecord& w = CurrentRecord();
        w.LogX = LogX;
        w.LogY = LogY;
        double a = 1, p = 1, cub = 0, rmin = 0, wid = 70, hei = 70, coef = 1;
        InitFirstBriFeatures(a, p, cub, rmin, wid, hei, coef);
        double size = 7;
        std::string face = "A";
        Police(size, face);
        Init2DWindowCore(x1bonaxe, x2bonaxe, y1bonaxe, y2bonaxe, MessageToPlot);
        FrmGraphesForm& g = frmGraphes();
        g.Show(forms::vbModeless);
        g.cmdPause.SetVisible(false);
    });
}

int clsLumavDraw::plot2D(double& x, double& Y) {
    return Call([&] { BonPlot(x, Y); });
}

int clsLumavDraw::Init2D(double& x1bonaxe, double& x2bonaxe, double& y1bonaxe, double& y2bonaxe, std::string& xLegend,
                         std::string& yLegend, double& EchelleOuAllure, std::string& MessageToPlot) {
    return Call([&] { BonaxesInit(x1bonaxe, x2bonaxe, y1bonaxe, y2bonaxe, xLegend, yLegend, EchelleOuAllure, MessageToPlot); });
}

int clsLumavDraw::InitLumavWindow(double&, double& AsdDdeg, double& xInclDdeg, double& thetaddeg,
                                  double& EtendueRadiale, std::string& MessageToPlot, DrawVariant&) {
    ImageWindowRecord& w = CurrentRecord();
    QuietStep([&] {
        if (EtendueRadiale == 0 && w.EtendueRadiale != 0) EtendueRadiale = w.EtendueRadiale;
        if (EtendueRadiale == 0) {
            EtendueRadiale = 100;
            // The caller's data gave no extent: a failure of its own, marked as one.
            MsgBox("Warning bad InitLumav", vbOKOnly + vbExclamation);
        }
    });
    w.AsdDdeg = AsdDdeg;
    w.xInclDdeg = xInclDdeg;
    w.thetaddeg = thetaddeg;
    w.EtendueRadiale = EtendueRadiale;
    w.RayonMaxi = w.RayonMini + w.EtendueRadiale;
    QuietStep([&] { w.EchelleMm = w.LargeurEch0Mm / (2 * w.EtendueRadiale); });
    w.MessageToPlot = MessageToPlot;
    QuietStep([&] { frmGraphes().CocheCentrage.SetValue(forms::vbUnchecked); });
    SetBonaxesFrame3D();
    QuietStep([&] {
        double a = w.AmplificationAxeZ, p = w.AmplificationPointe, c = w.BonaxeCubique, r = w.RayonMini,
               l = w.LargeurEch0Mm, h = w.HauteurEch0Mm, t = w.TailleEcranCoefficient;
        InitFirstBriFeatures(a, p, c, r, l, h, t);
    });
    QuietStep([&] {
        BonT(0, w.AsdDdeg, w.xInclDdeg, w.thetaddeg, w.EtendueRadiale, w.EchelleMm, w.MessageToPlot, 0, 1, 0, 1);
    });
    QuietStep([&] {
        FrmGraphesForm& g = frmGraphes();
        g.Show(forms::vbModeless);
        g.cmdPause.SetVisible(false);
    });
    return kDrawOk;
}

int clsLumavDraw::PlotSphereTriedres(double& RayonSphere, double& deltax, double& deltay, double& deltaz,
                                     double& RayonReference, double& ArcsNumber) {
    QuietStep([&] {
        if (RayonSphere < 0) RayonSphere = 0;
    });
    QuietStep([&] {
        if (RayonReference < 0) RayonReference = 1.5 * RayonSphere + 75 * rt::Int(std::cos(RayonSphere));
    });
    ImageWindowRecord& w = CurrentRecord();
    w.SphereCentre[1] = deltax;
    w.SphereCentre[2] = deltay;
    w.SphereCentre[3] = deltaz;
    w.rplanet = RayonSphere;
    w.RayonReference = RayonReference;
    w.ArcsNumber = ArcsNumber;
    QuietStep([&] {
        double a = w.AmplificationAxeZ, p = w.AmplificationPointe, c = w.BonaxeCubique, r = w.RayonMini,
               l = w.LargeurEch0Mm, h = w.HauteurEch0Mm, t = w.TailleEcranCoefficient;
        InitFirstBriFeatures(a, p, c, r, l, h, t);
    });
    QuietStep([&] {
        PlotInitSphereEtTriedreRef(w.AsdDdeg, w.xInclDdeg, w.rplanet, w.SphereCentre, w.EtendueRadiale, w.RayonMini,
                                   w.RayonReference, w.ArcsNumber);
    });
    return kDrawOk;
}

int clsLumavDraw::PlotAxes3d(DrawVariant&, DrawVariant&) {
    return Call([&] { PlotAxes3dCore(); });
}

int clsLumavDraw::Police(double& taille, std::string& policename) {
    return Call([&] {
        const double size = taille < 3 ? 6 : taille;
        fontName_ = rt::Trim(policename).empty() ? "A" : policename;
        SetPlotFont(size, fontName_);
    });
}

int clsLumavDraw::ChangeImageWindowTo(DrawVariant& numero) {
    return Call([&] {
        double n = numero.ToDouble();
        if (!(n >= 0 && n <= kLastImageWindow)) {  // not a number is out of range too
            n = kLastImageWindow;
            numero.Assign(n);
        }
        CurrentWindow = n;
    });
}

int clsLumavDraw::MasterOpenFile(DrawVariant& code, DrawVariant& MasterSkipWindowFirstIn) {
    return Call([&] {
        (void)frmGraphes().img(0).Top();
        // Kept by value: the caller's variable may not outlive the call.
        if (code.IsMissing()) MasterOpenCode = DrawVariant();
        else if (code.IsText()) MasterOpenCode = DrawVariant(code.ToText());
        else MasterOpenCode = DrawVariant(code.ToDouble());
        if (MasterSkipWindowFirstIn.ToDouble() != 0) SkipViewWindow = MasterSkipWindowFirstIn.ToDouble();
    });
}

int clsLumavDraw::ClearImageWindow() {
    return Call([&] {
        forms::PictureBox& p = frmGraphes().img(WindowIndex(CurrentWindow));
        p.Cls();
        ClearZoomOf(WindowIndex(CurrentWindow));
        p.ZOrder(0);
        ImageWindowRecord& w = CurrentRecord();
        w.RecordedPoints2D = 0;
        w.RecordedPoints = 0;
        w.RecordedTexts = 0;
        // A new drawing in the main view starts a new set of windows, as the first drawing of the
        // program did: its own lowest radius and its own arrow scale are the ones its later windows
        // keep, not those of an earlier drawing.
        if (WindowIndex(CurrentWindow) == 0) {
            RayonMiniFirst = 0;
            PointerScaleTaken = 0;
        }
    });
}

int clsLumavDraw::PositionImageWindow(std::string& acote) {
    return Call([&] { PlaceImageWindow(acote); });
}

int clsLumavDraw::Atn2deg(double& C, double& s, double& result) {
    return Call([&] { result = Deg(Atn2(C, s)); });
}

int clsLumavDraw::EulerToAbs(double& x, double& Y, double& z, double& PrecessionDeg, double& NutationDeg,
                             double& RotationPropreDeg, double& xa, double& ya, double& za) {
    Vec3 local{}, out{};
    local[1] = x;
    local[2] = Y;
    local[3] = z;
    QuietStep([&] {
        EulerRotationVectorOrFrameLocalToFrameAbsolu(local, DegToRad(PrecessionDeg), DegToRad(NutationDeg),
                                                     DegToRad(RotationPropreDeg), out);
    });
    xa = out[1];
    ya = out[2];
    za = out[3];
    return kDrawOk;
}

int clsLumavDraw::PlotCirconfAxe0xyz(double& RayonReference, double& x, double& Y, double& z, double& OrdonneeAxe) {
    double psi = 0, theta = 0;
    QuietStep([&] {
        psi = Atn2(x, Y) + DegToRad(90);
        theta = Atn2(z, std::sqrt(x * x + Y * Y));
    });
    QuietStep([&] { PenUpCurrent(); });
    for (double phi = 0; phi <= 359; phi += 10) {
        QuietStep([&] {
            Vec3 r{}, p{};
            r[1] = RayonReference;
            EulerRotationVectorOrFrameLocalToFrameAbsolu(r, psi, theta, DegToRad(phi), p);
            p[1] += OrdonneeAxe * x;
            p[2] += OrdonneeAxe * Y;
            p[3] += OrdonneeAxe * z;
            PlotLumav(p, 0);
        });
    }
    return kDrawOk;
}

int clsLumavDraw::PlotCirconfAxeZ(double& RayonReference, double& OrdonneeZ, double& xd, double& yd, double& zd) {
    const double zz = OrdonneeZ + zd;
    double angle = 0, step = 3 * 3.14 / 180, c = 0, s = 0, init = 1;
    QuietStep([&] { CircleStepCache(angle, step, c, s, init); });
    init = 0;
    for (int k = 0; k <= 360; k += 3) {
        QuietStep([&] {
            CircleStepCache(angle, step, c, s, init);
            Vec3 p{};
            p[1] = c * RayonReference + xd;
            p[2] = s * RayonReference + yd;
            p[3] = zz;
            PlotLumav(p, 0);
        });
    }
    QuietStep([&] { PenUpCurrent(); });
    QuietStep([&] { forms::DoEvents(); });
    return kDrawOk;
}

int clsLumavDraw::Text3d(std::string& text) {
    return Call([&] {
        text3d_ = text;
        Text3dCore(text3d_);
    });
}

int clsLumavDraw::Text3dr(double& x, double& Y, double& xDecalage_mm, double& yDecalage_mm, std::string& text) {
    return Call([&] {
        text3dr_ = text;
        BonTexte(x, Y, xDecalage_mm, yDecalage_mm, text3dr_);
    });
}

int clsLumavDraw::PositionWindowBri005(double& topw, double& leftw, double& heightw, double& widthw) {
    if (heightw == 0) heightw = 9000;
    if (widthw == 0) widthw = 9000;
    if (topw == 0) topw = 100;
    if (leftw == 0) leftw = 100;
    FrmGraphesForm* g = nullptr;
    QuietStep([&] { g = &frmGraphes(); });
    if (!g) return kDrawOk;
    QuietStep([&] { g->SetTop(topw); });
    QuietStep([&] { g->SetLeft(leftw); });
    QuietStep([&] { g->SetHeight(heightw); });
    QuietStep([&] { g->SetWidth(widthw); });
    g->KeepOnScreen();
    return kDrawOk;
}

int clsLumavDraw::Plot3d(double& x, double& Y, double& z) {
    return Call([&] {
        Vec3 p{};
        p[1] = x;
        p[2] = Y;
        p[3] = z;
        PlotLumav(p, 0);
    });
}

int clsLumavDraw::Pointe3d(double& x, double& Y, double& z, double& u, double& v, double& w) {
    return Call([&] {
        Vec3 a{}, b{};
        a[1] = x;
        a[2] = Y;
        a[3] = z;
        b[1] = u;
        b[2] = v;
        b[3] = w;
        Pointe3dCore(a, b);
    });
}

int clsLumavDraw::RGBcol(double& red, double& green, double& blue) {
    return Call([&] {
        ImageWindowRecord& w = CurrentRecord();
        SetColourTriple(w.PlotRGB, w.SavedPlotRGB, red, green, blue);
    });
}

int clsLumavDraw::PointeRGBcol(double& redi, double& greeni, double& bluei) {
    return Call([&] {
        ImageWindowRecord& w = CurrentRecord();
        SetColourTriple(w.PointeRGB, w.SavedPointeRGB, redi, greeni, bluei);
    });
}

int clsLumavDraw::LineAttribut(double& code) {
    return Call([&] {
        CurrentRecord().LineAttribut = code;
        ApplyLineAttribute(CurrentRecord().LineAttribut);
    });
}

int clsLumavDraw::PlotMask(double& lignecache, double& rplanet) {
    return Call([&] {
        ImageWindowRecord& w = CurrentRecord();
        SavedLignecache = w.lignecache;
        w.lignecache = lignecache;
        w.rplanet = rplanet;
    });
}

int clsLumavDraw::unRGBcol() {
    return Call([&] { CurrentRecord().PlotRGB = CurrentRecord().SavedPlotRGB; });
}

int clsLumavDraw::unPointeRGBcol() {
    return Call([&] { CurrentRecord().PointeRGB = CurrentRecord().SavedPointeRGB; });
}

int clsLumavDraw::Penup(DrawVariant& numBon2D, DrawVariant& numBon) {
    return Call([&] {
        CurrentRecord().PenDown = 0;
        const double n2 = numBon2D.ToDouble(), n = numBon.ToDouble();
        if (n2 != 0) ImageWindowRecords[WindowIndex(kFirstElementWindow + n2)].PenDown = 0;
        if (n != 0) ImageWindowRecords[WindowIndex(n)].PenDown = 0;
    });
}

int clsLumavDraw::unPlotMask() {
    return Call([&] { CurrentRecord().lignecache = SavedLignecache; });
}

int clsLumavDraw::NotHighP(std::int16_t& i) {
    NotHighPMode = i;
    return kDrawOk;
}

int clsLumavDraw::ElementTxtTab(double& KeySub, std::string& ElemEntete, std::string& ElemFormat,
                                std::string& ElemResultatTexte, DrawVariant&) {
    return Call([&] { tables_.Texte(KeySub, ElemEntete, ElemFormat, ElemResultatTexte); });
}

int clsLumavDraw::ElementTab(double& KeySub, std::string& ElemEntete, std::string& ElemFormat, double& ElemResultatDouble,
                             std::int32_t& CurrentRow, std::int32_t& NbCol, std::int32_t& CurrentCol,
                             std::int32_t& FlagText, std::string& ElemResultatTexte, DrawVariant&) {
    return Call([&] {
        (void)FlagText;
        int row = CurrentRow, cols = NbCol, col = CurrentCol;
        tables_.Core(KeySub, ElemEntete, ElemFormat, ElemResultatDouble, row, cols, col, ElemResultatTexte);
        CurrentRow = row;
        NbCol = cols;
        CurrentCol = col;
    });
}

int clsLumavDraw::PlotXY(DrawVariant& x, DrawVariant& Y, double& colori, DrawVariant& Sizemm, std::int32_t& TableColumnX,
                         std::int32_t& TableColumnY, double& ClearOff, std::int32_t& TableColumn2NotUsedNow,
                         std::int32_t& numero2D, std::int16_t& LastPlot) {
    return Call([&] {
        double key = ElementKey::Value;
        if (plotXYStarted_ == 0) {
            key = ElementKey::Header;
            FrmGraphesForm& g = frmGraphes();
            g.Show(forms::vbModeless);
            g.img(0).SetVisible(false);
            if (LastPlot == 0) plotXYStarted_ = 1;
            DrawVariant zero1(0.0), zero2(0.0);
            Penup(zero1, zero2);
        }
        const double xv = x.ToDouble(), yv = Y.ToDouble();
        int row = 0, cols = 0, col = 0;
        std::string hx = "x", hy = "y", line;
        tables_.Core(key, hx, "#.#", xv, row, cols, col, "");
        tables_.Core(key, hy, "#.#", yv, row, cols, col, "");
        if (LastPlot == 0) tables_.Core(ElementKey::EndOfRow, line, "", 0, row, cols, col, "");
        else if (plotXYStarted_ == 0) return;
        double r = 0, g = 0, b = 0;
        PaletteRGB(colori, r, g, b);
        PlotElementTab(TableColumnX, TableColumnY, TableColumn2NotUsedNow, numero2D, ClearOff, r, g, b, Sizemm);
    });
}

void clsLumavDraw::ClearAndReset(int n) {
    Plot2DTrack& t = track_[n];
    QuietStep([&] { frmGraphes().img(kFirstElementWindow + n).Cls(); });
    t.Xmin = t.SeenXmin;
    t.Xmax = t.SeenXmax;
    t.Ymin = t.SeenYmin;
    t.Ymax = t.SeenYmax;
    t.XRange = t.Xmax - t.Xmin;
    t.YRange = t.Ymax - t.Ymin;
}

int clsLumavDraw::PlotElementTab(std::int32_t& TableColumnX, std::int32_t& TableColumnY, std::int32_t&,
                                 std::int32_t& numero2D, double& ClearOff, double& redl, double& greenl, double& bluel,
                                 DrawVariant& Sizemm) {
    const double keptWindow = CurrentWindow, keptPrinterOff = LastPrinterOff;
    const int n = numero2D;
    ElementTabPlotted = 1;  // the host draws its own tables: the spreadsheet link is no longer read
    // Every statement may fail (a 2D number or column outside its limits): it is skipped, and the
    // caller's window and printer setting come back on every way out.
    QuietStep([&] {
        CurrentWindow = kFirstElementWindow + n;
        LastPrinterOff = 1;
        DrawVariant one(1.0);
        PrinterTurnOff(one);
    });
    auto body = [&] {
        if (ClearOff == 1) {
            QuietStep([&] { ClearAndReset(n); });
            QuietStep([&] { track_[n].State = 0; });
            QuietStep([&] { frmGraphes().img(kFirstElementWindow + n).SetVisible(false); });
            return;
        }
        if (ClearOff == 4) {
            for (int k = 0; k <= 14; ++k) track_[k] = Plot2DTrack{};
            int row = 0, cols = 0, col = 0;
            std::string line;
            tables_.Core(ElementKey::NewRows, line, "", 0, row, cols, col, "");
            return;
        }
        double grey1 = 90, grey2 = 90, grey3 = 90;
        QuietStep([&] { RGBcol(grey1, grey2, grey3); });
        int row = 0, cols = 0, col = 0;
        std::string line;
        tables_.Core(ElementKey::Report, line, "", 0, row, cols, col, "");
        if (TableColumnX < 0 || TableColumnX > cols || TableColumnY < 0 || TableColumnY > cols || row <= 1) return;
        Plot2DTrack& t = track_[n];
        QuietStep([&] {
            X_ = tables_.Value(TableColumnX, row - 1);
            Y_ = tables_.Value(TableColumnY, row - 1);
        });
        redrawAll_ = 0;
        bool reframe = false;
        if (t.State == 0) {
            t.Xmin = t.Xmax = t.SeenXmin = t.SeenXmax = X_;
            t.Ymin = t.Ymax = t.SeenYmin = t.SeenYmax = Y_;
            t.XRange = t.YRange = 0;
            QuietStep([] { PlaceImageWindow("Proche precedent"); });
            if (row > 2) {
                QuietStep([&] {
                    for (int i = 1; i <= row - 1; ++i) {
                        const double xi = tables_.Value(TableColumnX, i), yi = tables_.Value(TableColumnY, i);
                        if (xi > t.Xmax) t.Xmax = xi;
                        if (xi < t.Xmin) t.Xmin = xi;
                        if (yi > t.Ymax) t.Ymax = yi;
                        if (yi < t.Ymin) t.Ymin = yi;
                    }
                });
                t.SeenXmin = t.Xmin;
                t.SeenXmax = t.Xmax;
                t.SeenYmin = t.Ymin;
                t.SeenYmax = t.Ymax;
                t.XRange = t.Xmax - t.Xmin;
                t.YRange = t.Ymax - t.Ymin;
                reframe = true;
                redrawAll_ = 1;
            }
        } else {
            if (X_ > t.SeenXmax) t.SeenXmax = X_;
            if (Y_ > t.SeenYmax) t.SeenYmax = Y_;
            if (X_ < t.SeenXmin) t.SeenXmin = X_;
            if (Y_ < t.SeenYmin) t.SeenYmin = Y_;
            const double SX = t.SeenXmax - t.SeenXmin, SY = t.SeenYmax - t.SeenYmin;
            if ((t.XRange == 0 && SX != 0) || (t.YRange == 0 && SY != 0)) {
                reframe = true;
                ClearAndReset(n);
            } else {
                if (t.XRange != 0 && SX / t.XRange > 1.1) {
                    reframe = true;
                    ClearAndReset(n);
                }
                if (t.YRange != 0 && SY / t.YRange > 1.1) {
                    reframe = true;
                    ClearAndReset(n);
                }
            }
        }
        if (t.State == 0 || reframe) {
            QuietStep([&] {
                double six = 6;
                std::string a = "A";
                Police(six, a);
            });
            QuietStep([&] {
                ImageWindowRecord& w = ImageWindowRecords[kFirstElementWindow + n];
                w.RecordedPoints2D = 0;
                w.LargeurEch0Mm = Sizemm.IsMissing() ? 110 : Sizemm.ToDouble();
                w.HauteurEch0Mm = w.LargeurEch0Mm;
                w.TailleEcranCoefficient = 0.533;
            });
            ElementPlotFlag = 1;
            BonaxesFrameMode = 0;
            QuietStep([&] {
                double shape = -2;
                BonaxesInit(t.Xmin, t.Xmax, t.Ymin, t.Ymax, tables_.Header(TableColumnX), tables_.Header(TableColumnY), shape,
                            "");
            });
            t.State = 1;
            redrawAll_ = 1;
        }
        double c = n + 1;
        if (c > 3) c += 1;
        if (bluel == 0) QuietStep([&] { PaletteRGB(c, redl, greenl, bluel); });
        QuietStep([&] { RGBcol(redl, greenl, bluel); });
        if (redrawAll_ == 1) {
            redrawAll_ = 0;
            for (int i = 1; i <= row - 1; ++i)
                QuietStep([&] { BonPlot(tables_.Value(TableColumnX, i), tables_.Value(TableColumnY, i)); });
        } else {
            QuietStep([&] { BonPlot(X_, Y_); });
        }
    };
    QuietStep(body);
    CurrentWindow = keptWindow;
    LastPrinterOff = keptPrinterOff;
    return kDrawOk;
}

int clsLumavDraw::ZoomChange(double& ImageBonNum, double& zoom) {
    return Call([&] { ZoomMemory(ImageBonNum, zoom); });
}

int clsLumavDraw::ImageWindowsTileCascade(double& SortedByWidthNotTop, double& TilesNotCascade) {
    TileOrCascade(TilesNotCascade, SortedByWidthNotTop);
    return kDrawOk;
}

int clsLumavDraw::TimerSetting(double& WaitSeconds) {
    return Call([&] {
        // A wait the timer cannot count overflows; a negative one is refused by the timer.
        const long ms = rt::CLng(WaitSeconds * 1000);
        FrmOptions().Timer1.SetInterval(static_cast<int>(ms));
        ViewTimerIntervalMs = static_cast<double>(ms);
    });
}
