#include "LumavOrbital/dynamics/BodyDrawing.h"

#include <cmath>
#include <exception>

#include "LumavOrbital/runstate/AdvancedData.h"
#include "LumavOrbital/core/DrawWrappers.h"
#include "LumavOrbital/core/Palette.h"
#include "LumavOrbital/runstate/ProgramGlobals.h"
#include "LumavOrbital/core/StateRoutines.h"
#include "LumavOrbital/database/CaseRecords.h"
#include "LumavOrbital/database/ConfigRecord.h"
#include "LumavOrbital/database/OrbitRecord.h"
#include "LumavOrbital/dynamics/ClosestApproach.h"
#include "LumavOrbital/dynamics/EquationsOfMotion.h"
#include "LumavOrbital/dynamics/ThirdBody.h"
#include "LumavOrbital/runstate/RunDrawing.h"
#include "LumavOrbital/runstate/RunState.h"
#include "LumavOrbital/runstate/DrawingModes.h"
#include "LumavOrbital/runstate/RunPanel.h"
#include "platform/runtime/CheckedMath.h"
#include "platform/forms/Form.h"
#include "platform/forms/System.h"
#include "platform/runtime/RuntimeError.h"
#include "platform/runtime/Strings.h"
#include "shared/BodyTable.h"
#include "shared/LocaleNumbers.h"
#include "shared/NumberFormat.h"
#include "shared/ResumeNext.h"
#include "shared/TextRoutines.h"
#include "shared/VectorRoutines.h"

double TrackCounter = 0;
double RayCounter = 0;
double SunCircleCounter = 0;
double SunCircleStyled = 0;
std::string WindowPlacement;
double FrameMode = 0;
std::string FrameLabel;
double BodyNearFlag = 0;

void ResetBodyDrawing() {
    TrackCounter = RayCounter = SunCircleCounter = SunCircleStyled = 0;
    WindowPlacement.clear();
    FrameMode = 0;
    FrameLabel.clear();
    BodyNearFlag = 0;
    WindowUsed.Fill(0);
}

namespace {

// The nearest whole number, ties to even, as the toolkit's conversions round.
long long Nint(double x) {
    const double r = std::nearbyint(x);
    if (!(std::fabs(r) < 9.2e18)) rt::Raise(rt::ErrOverflow, "Overflow");
    return static_cast<long long>(r);
}

// Remainder with the sign of the dividend.
long long Mod(long long a, long long m) {
    rt::CheckDivisor(static_cast<double>(m));
    return a % m;
}

void SelectWindow(double window) {
    CurrentImageNo = window;
    DrawVariant numero = DrawVariant::Ref(CurrentImageNo);
    CheckDraw(Draw().ChangeImageWindowTo(numero), "ChangeImageWindowTo");
}

void PenUp() {
    DrawVariant a(0), b(0);
    CheckDraw(Draw().Penup(a, b), "Penup");
}

void Grey(double level) {
    double window = CurrentImageNo, r = level, g = level, b = level;
    SelectImageColour(window, r, g, b);
}

void Colour(double number) {
    double r = 0, g = 0, b = 0;
    ColorIndexRGB(number, r, g, b);
}

void LineAttribute(double code) { CheckDraw(Draw().LineAttribut(code), "LineAttribut"); }

void LibraryText(const std::string& text) {
    std::string t = text;
    CheckDraw(Draw().Text3d(t), "Text3d");
}

void NameLabel(PlanetSlot& slot) {
    if (slot.DrawnFlag != 0) return;
    slot.DrawnFlag = 1;
    LibraryText(slot.Name);
}


// "Large view for other bodies" of the orbit form.
bool LargeViewForOtherBodies() {
    return Panel().LargeViewForOtherBodies();
}

bool FocusIs(const char* name) { return PlanetNumber(LastFocusName) == PlanetNumber(name); }

// Window 0 must have been set up by the run before anything is drawn into it.
bool MainWindowReady() {
    SelectWindow(0);
    if (WindowViewSettings[0].Initialised != 0) return true;
    UserWarning("_Plot_not_yet_initialised");
    return false;
}

// Sets up the window CurrentImageNo for the body of slot in the current FrameMode.
void SetUpBodyWindow(PlanetSlot& slot, const std::string& label, double P) {
    const long w = static_cast<long>(CurrentImageNo);
    const double soi = slot.InfluenceRadius, a = slot.SemiAxis;
    WindowViewRecord& v = WindowViewSettings[w];
    double A1 = DOP.ViewAngles[1], A2 = DOP.ViewAngles[2];
    double arcs = 64;
    v.AmplificationAxeZ = DEL.VisuRadii[3];
    v.AmplificationPointe = DCO.AmplificationPointe;
    v.EtendueRadiale = 2 * soi < P ? P : 2 * soi;
    if (LargeViewForOtherBodies()) v.EtendueRadiale = 1.75 * a;
    if (FrameMode == 1) v.EtendueRadiale = 1.1 * soi;
    if (FrameMode == 2) v.EtendueRadiale = 1.75 * a;
    v.RayonMini = 0;
    v.RayonReference = soi;
    v.FocusViewValue = DOP.ViewValue;
    v.RayonSphere = slot.Radius;
    v.Initialised = 1.0;
    v.BonaxeCubique = BonaxeCubique;
    v.LargeurEch0Mm = LargeurEch0Mm;
    v.HauteurEch0Mm = HauteurEch0Mm;
    v.TailleEcranCoefficient = TailleEcranCoefficient;

    _clsLumavDraw& lib = Draw();
    DrawVariant printerOff = DrawVariant::Ref(PrinterOffOption);
    CheckDraw(lib.PrinterTurnOff(printerOff), "PrinterTurnOff");
    CheckDraw(lib.ClearImageWindow(), "ClearImageWindow");
    WindowPlacement = WindowPlacement.empty() ? "under" : "BelowNearPrevious";
    CheckDraw(lib.PositionImageWindow(WindowPlacement), "PositionImageWindow");
    double sorted = 0, tiles = 1;
    CheckDraw(lib.ImageWindowsTileCascade(sorted, tiles), "ImageWindowsTileCascade");
    double size = 5;
    std::string font = "T";
    CheckDraw(lib.Police(size, font), "Police");
    PenUp();
    SetLineAttribut(AxisLineType);
    CheckDraw(lib.InitFirstBriFeatures(v.AmplificationAxeZ, v.AmplificationPointe, v.BonaxeCubique, v.RayonMini,
                                       v.LargeurEch0Mm, v.HauteurEch0Mm, v.TailleEcranCoefficient),
              "InitFirstBriFeatures");
    const double runMode = RunMode;
    DrawVariant readOnly(1);
    double skip = 0;
    OpenMasterFile(readOnly, skip);
    std::int16_t precision = static_cast<std::int16_t>(NotHighPSetting);
    CheckDraw(lib.NotHighP(precision), "NotHighP");
    const double left = 16800.0 / 1920 * forms::Screen.Width() / forms::Screen.TwipsPerPixelX();
    double top = 3000, leftw = 3000, height = 19000, width = 18500;
    if (PorkchopDrawMode == 1.0) {
        top = 600;
        leftw = left;
    }
    CheckDraw(lib.PositionWindowBri005(top, leftw, height, width), "PositionWindowBri005");
    A1 = 30;
    A2 = 30;
    if (label == "JUPITER") {
        A1 = -90;
        A2 = 90;
    }
    SphereCentre[1] = 0;
    double shift = 0, theta = 0, extent = v.EtendueRadiale - v.RayonMini;
    std::string message;
    DrawVariant missing;
    CheckDraw(lib.InitLumavWindow(shift, A1, A2, theta, extent, message, missing), "InitLumavWindow");
    RunMode = runMode;
    DrawVariant mode = DrawVariant::Ref(RunMode);
    OpenMasterFile(mode, skip);
    precision = static_cast<std::int16_t>(NotHighPSetting);
    CheckDraw(lib.NotHighP(precision), "NotHighP");
    PenUp();
    SetLineAttribut(AxisLineType);
    DrawSphereTriedres(v.RayonSphere, SphereCentre, v.RayonReference, arcs);
    double solid = 0, fontSize = 6;
    SetLineAttribut(solid);
    std::string times = "TimesFonte";
    SetPolice(fontSize, times);
    PenUp();
    if (FrameMode == 1) FrameLabel += " in Rotating Earth Moon Frame";
    if (FrameMode == 2) FrameLabel += "              Rotating Earth Moon Frame";
    double x = 0, y = 1.05 * v.RayonSphere, z = 0;
    CheckDraw(lib.Plot3d(x, y, z), "Plot3d");
    LibraryText(label + FrameLabel);
    FrameLabel.clear();
    PenUp();
    if (FrameMode >= 1) {
        SphereCentre[1] = -a;
        double earth = 6378137;
        double earthRef = 6378137;
        DrawSphereTriedres(earth, SphereCentre, earthRef, arcs);
        LibraryText("    Earth");
    }
    std::string courier = "C";
    SetPolice(fontSize, courier);
    UserWarning("_Local_Plot_added_for " + slot.Name);
}

// The window `window` for the body: set up at its first use.
void UseBodyWindow(PlanetSlot& slot, const std::string& label, double P, double window, double mode) {
    SelectWindow(window);
    if (WindowUsed[static_cast<long>(window)] == 0) {
        FrameMode = mode;
        SetUpBodyWindow(slot, label, P);
        WindowUsed[static_cast<long>(window)] = 1;
        FrameMode = 0;
    }
}

// The vehicle in the frame turning with perturbing body 1: e1 towards the body, e3 along its orbit
// normal.
void RotatingFramePoint(const Vec3& D, Vec3& Q) {
    Vec3 Pb, Vb, e1, e2, e3, h;
    StatePos(PerturbAstreState, Pb);
    StateVel(PerturbAstreState, Vb);
    VecCopy(Pb, e1);
    Normalise(e1);
    VecCross(Pb, Vb, h);
    VecCopy(h, e3);
    Normalise(e3);
    VecCross(h, Pb, e2);
    Normalise(e2);
    Q[1] = VecDot(D, e1);
    Q[2] = VecDot(D, e2);
    Q[3] = VecDot(D, e3);
}

}  // namespace

double FlybyProximityRange(const PlanetSlot& slot) {
    const double soi = slot.InfluenceRadius;
    double P = soi < 5e9 ? 2.5e10 : 2 * soi;
    if (PorkchopOnlyMode != 1.0) {
        P = 1.5 * soi;
        if (FocusIsSun) P *= 15;
    }
    const std::string tag = Panel().BodyOrbitCoefficient();
    const double k = tag.empty() ? 0 : ValText(tag);
    if (k > 0) P = k * P;
    return P;
}

double BodyFrameTurnDeg(const PlanetSlot& slot) {
    if (slot.BodyNumber != 0 && TrimUcase(slot.Name) != "EARTH") return 0;
    return LastFocusName == "MOON" || LastFocusName == "LUNE" ? 23.45 : -23.45;
}

bool FlybyDrawingPhase(PlanetSlot& slot, Vec3& D, const Vec3& B, const Vec3& X, double d, double t) {
    // Part of the third-body routine: a failing statement is reported with its text and the next
    // statement runs, so one failed drawing call does not cost the rest of the phase.
    constexpr const char* kFailText = "fRunge_XPerturbAstre fail";
    bool refined = false;
    std::string label;
    double n = 0, number = 0, soi = 0;
    ReportedStep(kFailText, [&] { label = TrimUcase(slot.Name); });
    ReportedStep(kFailText, [&] { n = slot.BodyNumber; });
    ReportedStep(kFailText, [&] { number = PlanetNumber(label); });
    ReportedStep(kFailText, [&] { soi = slot.InfluenceRadius; });
    ReportedStep(kFailText, [&] {
        if (!FocusIs("EARTH"))
            Panel().ShowStepStatus("Distance to  " + rt::Trim(slot.Name) + "  °  " + FormatSignif(d, 4));
    });
    BodyNearFlag = 0;

    ReportedStep(kFailText, [&] {
        if (const double angle = BodyFrameTurnDeg(slot); angle != 0) {
            if (angle > 0) FrameLabel = " Equatorial Inertial Frame ";
            State8 s{};
            StateFromPosVel(D, D, s);
            RotationAutourAxeX(s, angle, s);
            StatePos(s, D);
        }
    });
    TrackCounter += 1;
    double colourPhase = 0, P = 0;
    ReportedStep(kFailText, [&] { colourPhase = static_cast<double>(Mod(Nint(t / 86400 / PlanetSlots[1].PeriodDay), 5)); });
    ReportedStep(kFailText, [&] { P = FlybyProximityRange(slot); });

    if (d < 1.5e11 + P) {
        BodyNearFlag = 1;
        double window = n + 2;
        if (PorkchopDrawMode == 1.0 && n > 11) window = std::floor(n / 4 + 2);
        // Bodies beyond the run's window tables keep only their track in window 0.
        const bool ownWindow = window >= 0 && window <= 10;
        double one = 1.0;
        if (ownWindow) {
            ReportedStep(kFailText, [&] { UseBodyWindow(slot, label, P, window, 0); });
            const long w = static_cast<long>(window);
            if (DIVdataGLOB[100] >= 1 && WindowUsed[w] == 1) {
                ReportedStep(kFailText, [&] { CheckDraw(Draw().ClearImageWindow(), "ClearImageWindow"); });
                WindowUsed[w] = 0;
                ReportedStep(kFailText, [&] { SetUpBodyWindow(slot, label, P); });
                WindowUsed[w] = 2;
            }
            ReportedStep(kFailText, [&] { Colour(2 * colourPhase + n); });
            ReportedStep(kFailText, [&] { PlotPointScaled(one, D); });
        }
        // The integration step near the body, once its own window has the vehicle's point.
        refined = true;
        ReportedStep(kFailText, [&] { RefineStepNearBody(slot, d); });
        if (ownWindow && DIVdataGLOB[100] == 1.0 && n + 5 <= 10) {
            Vec3 Q{};
            ReportedStep(kFailText, [&] { UseBodyWindow(slot, label, P, n + 4, 1); });
            ReportedStep(kFailText, [&] { Colour(2 * colourPhase + n); });
            ReportedStep(kFailText, [&] { RotatingFramePoint(D, Q); });
            ReportedStep(kFailText, [&] { PlotPointScaled(one, Q); });
            ReportedStep(kFailText, [&] { UseBodyWindow(slot, label, P, n + 5, 2); });
            ReportedStep(kFailText, [&] { PlotPointScaled(one, Q); });
        }
        ReportedStep(kFailText, [&] { SelectWindow(0); });
    }

    double g = 0;
    ReportedStep(kFailText, [&] { g = 70 * (Mod(Nint(t / 86400), Nint(2 * slot.PeriodDay)) < slot.PeriodDay ? 1 : -1); });
    bool rays = false;
    ReportedStep(kFailText, [&] {
        const std::string coefficientTag = Panel().BodyOrbitCoefficient();
        const double k = coefficientTag.empty() ? 0 : ValText(coefficientTag);
        rays = Panel().InfluenceRays() && BodyNearFlag == 1 && number != PlanetNumber("SUN") && k * soi > d;
    });
    if (rays) {
        double N = 0;
        ReportedStep(kFailText, [&] {
            const std::string intervalTag = Panel().TimeRayInterval();
            N = intervalTag.empty() ? 0 : ValText(intervalTag);
        });
        if (N == 0) N = 100;
        RayCounter += 1;
        bool due = false;
        ReportedStep(kFailText, [&] { due = Mod(Nint(RayCounter), Nint(N)) == 1; });
        if (due) {
            if (!MainWindowReady()) return refined;
            Vec3 b, x;
            VecCopy(B, b);
            VecCopy(X, x);
            ReportedStep(kFailText, [&] { Grey(120 - g); });
            ReportedStep(kFailText, [&] { PenUp(); });
            ReportedStep(kFailText, [&] { PlotPoint(b); });
            ReportedStep(kFailText, [&] { ResetColour(); });
            ReportedStep(kFailText, [&] { Grey(205 - g); });
            ReportedStep(kFailText, [&] { PlotPoint(x); });
            ReportedStep(kFailText, [&] { ResetColour(); });
            forms::DoEvents();
        }
    }

    bool sunFocus = false;
    ReportedStep(kFailText, [&] { sunFocus = n != 0 && FocusIs("SUN"); });
    if (sunFocus) {
        ReportedStep(kFailText, [&] { SelectWindow(2); });
        ReportedStep(kFailText, [&] {
            if (WindowUsed[2] == 0) SelectWindow(0);
        });
        ReportedStep(kFailText, [&] { Colour(2 * colourPhase + n); });
        ReportedStep(kFailText, [&] { PenUp(); });
        bool circle = false;
        ReportedStep(kFailText, [&] {
            circle = d < soi && (Mod(Nint(SunCircleCounter), 10) == 0 || (SunCircleStyled == 0 && PerigeeFoundFlag != 0));
        });
        if (circle) {
            ReportedStep(kFailText, [&] {
                if (PerigeeFoundFlag != 0) Colour(n + 2 + 2 * colourPhase);
            });
            if (SunCircleStyled == 0 && PerigeeFoundFlag != 0) {
                SunCircleStyled = 1;
                ReportedStep(kFailText, [&] { LineAttribute(2); });
                ReportedStep(kFailText, [&] { Colour(n + 3 + 2 * colourPhase); });
            }
            ReportedStep(kFailText, [&] {
                double radius = slot.Radius, ordinate = 0, bx = B[1], by = B[2], bz = B[3];
                CheckDraw(Draw().PlotCirconfAxeZ(radius, ordinate, bx, by, bz), "PlotCirconfAxeZ");
            });
            ReportedStep(kFailText, [&] { LineAttribute(1); });
            ReportedStep(kFailText, [&] { PenUp(); });
        }
        SunCircleCounter += 1;
        ReportedStep(kFailText, [&] { SelectWindow(0); });
    }

    // The window-0 track is left out while the main view is smaller than the Earth-Moon scale.
    bool small = false;
    ReportedStep(kFailText, [&] { small = 3.8e8 / 2 > WindowViewSettings[static_cast<long>(CurrentImageNo)].EtendueRadiale; });
    if (small) return refined;

    bool track = false;
    ReportedStep(kFailText, [&] {
        track = (BodyNearFlag == 1 || number == 31) && DDA.Title.Text().find("SEL2") == std::string::npos &&
                !Panel().SunEarthFrame();
    });
    if (track) {
        if (!MainWindowReady()) return refined;
        Vec3 b, x;
        VecCopy(B, b);
        VecCopy(X, x);
        ReportedStep(kFailText, [&] { Grey(120 + g); });
        ReportedStep(kFailText, [&] { PenUp(); });
        ReportedStep(kFailText, [&] { PlotPoint(b); });
        ReportedStep(kFailText, [&] { NameLabel(slot); });
        ReportedStep(kFailText, [&] { ResetColour(); });
        bool plain = true;
        ReportedStep(kFailText, [&] {
            plain = d > DEL.ProximityFactor * soi || d > 3e10 || Mod(Nint(TrackCounter), 40) != 0 ||
                    !Panel().InfluenceRays();
        });
        if (plain) {
            ReportedStep(kFailText, [&] { PenUp(); });
            ReportedStep(kFailText, [&] { PlotPoint(x); });
            ReportedStep(kFailText, [&] { NameLabel(slot); });
        } else {
            ReportedStep(kFailText, [&] { Grey(175 - g); });
            ReportedStep(kFailText, [&] { PlotPoint(x); });
            ReportedStep(kFailText, [&] { NameLabel(slot); });
            ReportedStep(kFailText, [&] { ResetColour(); });
            forms::DoEvents();
        }
    }
    return refined;
}
