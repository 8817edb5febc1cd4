/*
 * Sets up a window's view and replays what was recorded in it. BonT chooses the viewing direction:
 * from the View form, from stored angles in read-only presentation, or none for a 2D window. It
 * then builds the projection frame with RepereProjectif, bounds the view around the projected
 * centre and hands those bounds, the legends and the scale to Bonaxes. RedrawView makes a window
 * current, runs BonT, replays its recorded texts and points through PlotLumav (optionally saving
 * movie frames), and then gives CurrentWindow back. ZoomMemory and ZoomRectToView turn zoom
 * factors and screen rectangles into view coordinates. The globals keep the last bounds, zoom
 * rectangle, cancel flag and redrawn window between calls.
 */
#include "aDll/engine3d/Engine3d.h"

#include <cmath>
#include <exception>

#include "aDll/api/FrmGraphes.h"
#include "aDll/api/FrmOptions.h"
#include "aDll/api/ImageWindows.h"
#include "aDll/api/LibraryStart.h"
#include "aDll/engine3d/ColourServices.h"
#include "aDll/engine3d/DllMessages.h"
#include "aDll/engine3d/Features3d.h"
#include "aDll/engine3d/HelioState.h"
#include "aDll/engine3d/Magnifier.h"
#include "aDll/engine3d/Polyline3d.h"
#include "aDll/engine3d/WindowLayout.h"
#include "aDll/plot2d/Bonaxes.h"
#include "aDll/plot2d/Fonts.h"
#include "aDll/plot2d/Pen.h"
#include "aDll/plot2d/Texts.h"
#include "platform/dialogs/Dialogs.h"
#include "platform/forms/System.h"
#include "platform/runtime/Dates.h"
#include "platform/runtime/CheckedMath.h"
#include "platform/runtime/Numbers.h"
#include "platform/runtime/Strings.h"
#include "platform/settings/Settings.h"
#include "shared/Angles.h"
#include "shared/LocaleNumbers.h"
#include "shared/NumberFormat.h"
#include "shared/ResumeNext.h"
#include "shared/SettingsSaves.h"
#include "shared/VectorRoutines.h"

// In order xmin, xmax, ymin, ymax of the view, as BonT writes them before calling Bonaxes.
rt::FixedArray<double, 1, 4> ViewBounds;
// Corners x0, y0, x1, y1 of the last zoom rectangle, converted to view coordinates.
rt::FixedArray<double, 1, 4> ZoomRectangle;
// Set to 1 when the View form was cancelled in the last BonT. RedrawView checks it right after
// BonT and gives up the replay.
double ViewSetUpCancelled = 0;
double LastRedrawWindow = 0;
// Number of movie frames that could not be saved during the last RedrawView.
long MovieFramesFailed = 0;

namespace {
const char* const kBonTFail = "BonTfaute";

// True only when MasterOpenCode holds the number 1. A missing or text value gives false.
// RedrawView changes 1 to 0.5 so that the replay takes the View form path.
bool ReadOnlyPresentation() {
    return !MasterOpenCode.IsMissing() && !MasterOpenCode.IsText() && MasterOpenCode.ToDouble() == 1;
}

// "Only a decimal point is understood; reading stops at any other character."
double ReadPlainNumber(const std::string& text) { return rt::Val(text); }

double ValLoc(const std::string& text) {
    int status = 0;
    return ValLocale(text, status);
}

// The caption of a scale S (millimetres per view unit).
std::string ScaleCaption(double S) {
    // Example: S = 300 gives 1 / 0.3 ≈ 3.33, which at 2 significant digits prints "Scale: 1 /
    // 3.3". S = 2500 gives "Scale: 2.5/ 1".
    if (S >= 1000) return "Scale: " + FormatPattern(ReadPlainNumber(FormatSignif(S / 1000, 3)), " #,##0.#") + "/ 1";
    return "Scale: 1 / " + FormatPattern(ReadPlainNumber(FormatSignif(1 / (S / 1000), 2)), "#,##0.#");
}

// Millimetres on the screen per millimetre of the page that a picture shows: the picture is a
// scaled copy of its page, and the main picture is fitted to the window as well.
double ScreenMmPerPageMm(const forms::PictureBox& pic) {
    // Pixels per unit of the picture, times twips per pixel, divided by twips per pen unit. A size
    // that is zero or not finite falls back to 1 so the caption never divides by it.
    const double ratio = pic.ScaleXToPixels(1) * forms::Screen.TwipsPerPixelX() / kTwipsPerPenUnit;
    return std::isfinite(ratio) && ratio > 0 ? ratio : 1;
}
}  // namespace

// Builds the three rows of the current window's projection frame from the two view angles. The
// nutation is fixed at a quarter turn, and dec acts as the proper rotation.
void RepereProjectif(double asd, double dec) {
    ImageWindowRecord& w = CurrentRecord();
    auto& E = w.ProjectionFrame;
    try {
        ViewAnglesRad[1] = DegToRad(asd);
        ViewAnglesRad[2] = DegToRad(dec);
        const double a = ViewAnglesRad[1], d = ViewAnglesRad[2], n = 3.14159265358979 / 2;
        Vec3 x{}, minusZ{};
        x[1] = 1;
        minusZ[3] = -1;
        // E[3] is the image of the X axis and E[1] the image of −Z. Their cross product gives
        // E[2], so the rows form a right-handed set only if these two images are orthogonal unit
        // vectors.
        EulerRotationVectorOrFrameLocalToFrameAbsolu(x, a, n, d, E[3]);
        EulerRotationVectorOrFrameLocalToFrameAbsolu(minusZ, a, n, d, E[1]);
        VecCross(E[3], E[1], E[2]);
        // Only the lengths are checked, each expected to be 1; orthogonality is not checked.
        const double verif = NormSeule(E[1]) + NormSeule(E[2]) + NormSeule(E[3]) - 3;
        if (std::fabs(verif) > 1e-10) {
            LogGraphes("petite imperfection calcul de normes");
            DllWarning("Abs(verif) > .0000000001");
        }
    } catch (const std::exception&) {
        DllWarning("RepereProjectif ");
    }
    // The angles are stored even when the frame computation threw, so the record keeps the view
    // that was asked for.
    w.AsdDdeg = asd;
    w.xInclDdeg = dec;
}

void BonT(double offset, double asd, double incl, double theta, double extent, double scale,
          const std::string& message, double x1, double x2, double y1, double y2) {
    ImageWindowRecord& w = CurrentRecord();
    ViewSetUpCancelled = 0;
    FrmGraphesForm& g = frmGraphes();
    forms::PictureBox& pic = g.img(WindowIndex(CurrentWindow));
    ReportedStep(ReportToDll(kBonTFail), [&] {
        // A zero Z amplification is replaced by 1, and the scrollbar is moved to match, so later
        // drawing never multiplies by 0.
        if (w.AmplificationAxeZ == 0) {
            w.AmplificationAxeZ = 1;
            g.HScroll2.SetValue(1);
        }
    });
    ReportedStep(ReportToDll(kBonTFail), [&] { pic.SetVisible(true); });
    double S = scale;
    ReportedStep(ReportToDll(kBonTFail), [&] { g.OptionLoupe.SetValue(false); });
    ReportedStep(ReportToDll(kBonTFail), [&] {
        FrmOptionsForm& v = FrmOptions();
        v.Commande2.SetVisible(false);
        v.Commande3.SetVisible(true);
        v.Commande3.SetDefault(true);
    });
    // Three set-ups: a 2D window (zero extent), a read-only presentation that reuses the given
    // angles without any form, or a 3D window that asks the View form.
    if (extent == 0 && !ReadOnlyPresentation()) {
        // A 2D window has no viewing direction to choose: the View form is not involved and the
        // window looks along X, which gives it its full graduated frame.
        w.AsdDdeg = asd;
        w.xInclDdeg = incl;
        ReportedStep(ReportToDll(kBonTFail), [&] {
            pic.Cls();
            ClearZoomOf(WindowIndex(CurrentWindow));
            g.ZOrder(0);
        });
    } else if (ReadOnlyPresentation()) {
        w.AsdDdeg = asd;
        w.xInclDdeg = incl;
        ViewAnglesRad[1] = DegToRad(asd);
        ViewAnglesRad[2] = DegToRad(incl);
        // The read-only branch does not clear the picture, and it fixes the cube proximity used by
        // the cubic bounds below.
        w.CubicProximity = 1.5;
    } else {
        bool cancelled = false;
        ReportedStep(ReportToDll(kBonTFail), [&] {
            FrmOptionsForm& v = FrmOptions();
            // With Check1 ticked the form's OK action runs without showing the form, except during
            // a redraw. Otherwise the form is shown modally unless SuppressViewForm is −1.
            if (v.Check1.Value() == forms::vbChecked && w.Redrawing != 1) v.Commande3_Click();
            else if (SuppressViewForm != -1) v.Show(forms::vbModal);
            if (FrmOptions().Tag() == "CANCEL") {
                // The cancel answers this one set-up; the next set-up asks again.
                FrmOptions().SetTag("");
                cancelled = true;
            }
        });
        // The return comes before the picture is cleared, so a cancelled set-up leaves the old
        // drawing in place.
        if (cancelled) {
            ViewSetUpCancelled = 1;
            return;
        }
        ReportedStep(ReportToDll(kBonTFail), [&] {
            pic.Cls();
            ClearZoomOf(WindowIndex(CurrentWindow));
            g.ZOrder(0);
        });
    }
    std::string horizontal, vertical;
    ReportedStep(ReportToDll(kBonTFail), [&] { RepereProjectif(w.AsdDdeg, w.xInclDdeg); });
    ReportedStep(ReportToDll(kBonTFail), [&] {
        FaceOnFlag = 0;
        double a = w.AsdDdeg, d = w.xInclDdeg;
        ProjectedAxisLegends(a, d, horizontal, vertical, FaceOnFlag);
        // A face-on view gets frame mode 0 and any other view gets mode 5. The flag also decides
        // below whether a scale caption is printed.
        BonaxesFrameMode = FaceOnFlag == 1 ? 0 : 5;
    });
    ReportedStep(ReportToDll(kBonTFail), [&] {
        Vec3 C{};
        // With centring off, the centre is the point at `offset` along local X, turned by this
        // call's angles. With centring on, it stays at the origin.
        if (g.CocheCentrage.Value() != forms::vbChecked) {
            Vec3 local{};
            local[1] = offset;
            EulerRotationVectorOrFrameLocalToFrameAbsolu(local, DegToRad(asd), DegToRad(incl), DegToRad(theta), C);
        }
        // The centre is projected onto the first two frame rows, which are the screen's horizontal
        // and vertical directions.
        const double X0 = VecDot(C, w.ProjectionFrame[1]), Y0 = VecDot(C, w.ProjectionFrame[2]);
        double R = extent;
        if (w.BonaxeCubique == 1) {
            const double k = w.CubicProximity;
            const double E = w.SavedRayonMaxi - w.SavedRayonMini;
            // Example: k = 1 with E = 10 gives R = 10 and a dot reach of 10·√2 ≈ 14.14. R
            // therefore becomes 14.14, and S is multiplied by 10/14.14 ≈ 0.707.
            R = E * std::pow(k, 1.22);
            S = S / std::pow(k, 0.12);
            // The dots on the walls (E k^0.34 from the centre) reach up to E (k^0.68 + 1)^0.5 across
            // the view from any side: at a proximity below about 1.4 the frame above would cut
            // them. The frame then takes that reach, at the same size on the page.
            // The walls' own corners reach further still seen from most directions.
            const double reach = std::max(E * std::sqrt(std::pow(k, 0.68) + 1), CubeWallsReach(w, X0, Y0));
            // R > 0 leaves a zero extent alone, and S > 0 keeps a zero or negative scale
            // unchanged.
            if (reach > R && R > 0) {
                if (S > 0) S = S * R / reach;
                R = reach;
            }
        }
        ViewBounds[1] = X0 - R;
        ViewBounds[2] = X0 + R;
        ViewBounds[3] = Y0 - R;
        ViewBounds[4] = Y0 + R;
        // A 2D window takes the caller's bounds as they are, replacing the square around the
        // centre.
        if (extent == 0) {
            ViewBounds[1] = x1;
            ViewBounds[2] = x2;
            ViewBounds[3] = y1;
            ViewBounds[4] = y2;
        }
    });
    ReportedStep(ReportToDll(kBonTFail), [&] { Bonaxes(ViewBounds[1], ViewBounds[2], ViewBounds[3], ViewBounds[4], horizontal, vertical, S, message); });
    ReportedStep(ReportToDll(kBonTFail), [&] {
        // No caption is printed for face-on views or for views without a positive scale.
        if (FaceOnFlag != 0 || S <= 0) return;
        const double fs = pic.FontSize();
        // S is the scale of the page; the picture on the screen is seen at its own size, which
        // the window's size may change: each says its own scale.
        const std::string caption = ScaleCaption(S * ScreenMmPerPageMm(pic)), pageCaption = ScaleCaption(S);
        pic.SetFontSize(ScreenFontSize(0.8 * fs));
        // One line below the frame's lower corner, in the margin: the labels of points beyond the
        // view are pinned to the frame, and one pinned to that corner would be printed on it.
        const double lineMm = std::fabs(pic.TextHeight(caption)) / 100;
        BonTexte(w.ViewLimits[1], w.ViewLimits[2], 0, lineMm, caption, pageCaption);
        pic.SetFontSize(fs);
    });
}

// Zero extent selects the 2D branch of BonT, and a zero scale suppresses the scale caption.
void Init2DWindowCore(double x1, double x2, double y1, double y2, const std::string& message) {
    BonT(0, 0, 0, 0, 0, 0, message, x1, x2, y1, y2);
}

// The limits are saved once, at the first zoom. Every later zoom divides those saved limits, so
// zooms do not compound: zoom 2 and then 4 gives saved/4, not saved/8. Zoom 0 only saves.
void ZoomMemory(double window, double zoom) {
    ImageWindowRecord& w = ImageWindowRecords[WindowIndex(window)];
    if (w.ViewLimitsSaved == 0) {
        for (int j = 1; j <= 4; ++j) w.SavedViewLimits[j] = w.ViewLimits[j];
        w.ViewLimitsSaved = 1;
    }
    if (zoom != 0)
        for (int j = 1; j <= 4; ++j) w.ViewLimits[j] = w.SavedViewLimits[j] / zoom;
}

// Each corner is interpolated between limits 1..2 and 3..4 by the screen coordinate over limits 5
// and 6. Example: L1 = 0, L3 = 10, L5 = 200 and x0 = 50 give 2.5.
void ZoomRectToView(double window, double x0, double y0, double x1, double y1) {
    const auto& L = ImageWindowRecords[WindowIndex(window)].ViewLimits;
    ZoomRectangle[1] = L[1] + (L[3] - L[1]) * rt::CheckedDiv(x0, L[5]);
    ZoomRectangle[2] = L[2] + (L[4] - L[2]) * rt::CheckedDiv(y0, L[6]);
    ZoomRectangle[3] = L[1] + (L[3] - L[1]) * rt::CheckedDiv(x1, L[5]);
    ZoomRectangle[4] = L[2] + (L[4] - L[2]) * rt::CheckedDiv(y1, L[6]);
}

// Pads to four digits: 7 gives "0007" and 12 gives "0012", while 12345 is returned unpadded.
std::string FrameNumberText(long n) {
    if (n < 10) return "000" + std::to_string(n);
    if (n < 100) return "00" + std::to_string(n);
    if (n < 1000) return "0" + std::to_string(n);
    return std::to_string(n);
}

void RedrawView(short window, double zoom) {
    if (ReadOnlyPresentation()) MasterOpenCode = DrawVariant(0.5);
    const double start = rt::Timer();
    const double keptWindow = CurrentWindow;
    FrmGraphesForm& g = frmGraphes();
    // Redrawing window 1 first puts picture 9 to the right of the window redrawn last and doubles
    // the form's width.
    if (window == 1) {
        QuietStep([&] {
            forms::PictureBox& last = g.img(WindowIndex(LastRedrawWindow));
            forms::PictureBox& nine = g.img(9);
            nine.Move(last.Left() + last.Width() + 20, last.Top(), last.Width(), last.Height());
            g.SetWidth(g.Width() * 2);
            g.KeepOnScreen();
            nine.ZOrder(0);
        });
    }
    QuietStep([&] {
        ImageWindowRecords[window];  // a window outside 0..27 fails here and nothing is replayed
        CurrentWindow = window;
        LastRedrawWindow = window;
    });
    ImageWindowRecord& w = CurrentRecord();
    const int win = WindowIndex(CurrentWindow);
    // Redrawing = 1 changes the View form path in BonT. It is cleared on both exits, the cancel
    // one and the normal one.
    w.Redrawing = 1;
    w.FirstPointDone = 0;
    w.RecordedPoints2D = 0;
    w.PlotRGB.Fill(0);
    QuietStep([] { SetPlotFont(6, "TimesFonte"); });
    QuietStep([&] {
        // The new extent and scale are stored in the record, so each redraw with zoom 2 halves the
        // extent again and doubles the scale again.
        w.EtendueRadiale = rt::CheckedDiv(w.EtendueRadiale, zoom);
        w.EchelleMm = w.EchelleMm * zoom;
    });
    // Zero angles and offset are passed: the 3D path takes its angles from the record or the View
    // form, and the centre falls at the origin. A 2D window is bounded 0..1 here.
    QuietStep([&] { BonT(0, 0, 0, 0, w.EtendueRadiale, w.EchelleMm, "", 0, 1, 0, 1); });
    if (ViewSetUpCancelled == 1) {
        w.Redrawing = 0;
        CurrentWindow = keptWindow;
        return;
    }
    // Texts at their anchor points.
    const long texts = static_cast<long>(std::min(w.RecordedTexts, kMaxRecordedTexts));
    for (long i = 1; i <= texts; ++i) {
        QuietStep([&] {
            TextEntry& t = TextStore[win].at(static_cast<std::size_t>(i) - 1);
            const PointEntry& e = RecordedPoint(win, static_cast<long>(t.Anchor));
            Vec3 anchor;
            anchor[1] = e[0];
            anchor[2] = e[1];
            anchor[3] = e[2];
            w.PenDown = 0;
            ColourCode(0, e[4], 0, 0);
            PlotLumav(anchor, 0);
            if (!t.Size.empty()) QuietStep([&] { g.img(win).SetFontSize(ScreenFontSize(rt::Val(t.Size))); });
            if (!t.Font.empty()) QuietStep([&] { g.img(win).SetFontName(t.Font); });
            // The store holds each text blank-padded to its fixed length: the padding is not printed.
            std::string text = rt::RTrim(t.Text);
            Text3dCore(text);
        });
    }
    w.PenDown = 0;
    QuietStep([] { forms::DoEvents(); });
    const long N = static_cast<long>(w.RecordedPoints);
    bool movie = false;
    long images = 1, step = 1, frame = 0, firstFrame = 0, lastFrame = 0;
    std::string folder;
    QuietStep([&] {
        movie = FrmOptionsLoaded() && FrmOptions().Check3.Value() == forms::vbChecked;
        if (!movie) return;
        images = static_cast<long>(ValLoc(FrmOptions().Text5.Text()));
        if (images == 0) images = 1;
        // Example: N = 1000 points and 30 images give floor(33.33 + 0.5) = 33, so a frame is saved
        // every 33 points, plus one at the first and one at the last point.
        step = static_cast<long>(std::floor(static_cast<double>(N) / images + 0.5));
        if (step == 0) step = 1;
        folder = GetSetting(DrawSettingsApp(), "SettingsDirs", "MoviesDir", "C:\\");
        frame = static_cast<long>(ValLoc(GetSetting(DrawSettingsApp(), "SettingsDirs", "MoviesPict", "0")));
        firstFrame = frame + 1;
    });
    MovieFramesFailed = 0;
    long saved = 0;
    double lastColour = -1;
    bool first = true;
    for (long i = 1; i <= N; ++i) {
        if (movie && (i == 1 || i % step == 0 || i == N)) {
            frame = frame + 1;
            if (frame >= 10000) frame = 1;
            const std::string name = folder + "PicLumav" + FrameNumberText(frame) + ".bmp";
            try {
                g.img(win).SavePicture(name);
                ++saved;
                lastFrame = frame;
            } catch (const std::exception&) {
                ++MovieFramesFailed;
            }
            // The frame counter is saved after each frame, so the next movie continues the
            // numbering.
            QuietStep(
                [&] { SaveSettingOrSay(DrawSettingsApp(), "SettingsDirs", "MoviesPict", std::to_string(frame)); });
        }
        bool stop = false;
        QuietStep([&] {
            const PointEntry* e = &RecordedPoint(win, i);
            w.PenDown = (*e)[3];
            // A pen code of 10 marks a pointer vector. The next entry is drawn as its tip in the
            // same pass, because i is advanced here. A marker that is the last entry ends the
            // loop.
            if ((*e)[3] == 10) {
                PointerVector[1] = (*e)[0];
                PointerVector[2] = (*e)[1];
                PointerVector[3] = (*e)[2];
                w.PointeDrawing = 1;
                i = i + 1;
                if (i > N) {
                    stop = true;
                    return;
                }
                e = &RecordedPoint(win, i);
                w.PenDown = (*e)[3];
            }
            // The colour is set only when it changes between points, which saves a call per point.
            if (first || (*e)[4] != lastColour) {
                ColourCode(0, (*e)[4], 0, 0);
                lastColour = (*e)[4];
                first = false;
            }
            Vec3 p;
            p[1] = (*e)[0];
            p[2] = (*e)[1];
            p[3] = (*e)[2];
            PlotLumav(p, 0);
        });
        w.PointeDrawing = 0;
        if (stop) break;
        // Every 1000 points, pending events are processed and the point count is shown as
        // progress.
        if (i % 1000 == 0) {
            QuietStep([] { forms::DoEvents(); });
            QuietStep([&] { g.Coche3(window).SetCaption(GeneralNumber(static_cast<double>(i))); });
        }
    }
    if (movie) {
        QuietStep([&] {
            FrmOptionsForm& v = FrmOptions();
            v.Check3.SetValue(forms::vbUnchecked);
            v.Text5.SetVisible(false);
            v.Text6.SetVisible(false);
            v.Label2.SetVisible(false);
        });
        // Say what was really written: frames that failed are not passed over in silence.
        QuietStep([&] {
            if (saved > 0 && MovieFramesFailed == 0)
                MsgBox("A set of images from " + folder + "PicLumav" + FrameNumberText(firstFrame >= 10000 ? 1 : firstFrame) +
                           ".bmp  up to " + "PicLumav" + FrameNumberText(lastFrame) + ".bmp" + " has been created ",
                       vbOKOnly);
            else if (saved > 0)
                MsgBox(std::to_string(saved) + " images up to " + folder + "PicLumav" + FrameNumberText(lastFrame) +
                           ".bmp have been created; " + std::to_string(MovieFramesFailed) + " could not be written in " +
                           folder,
                       vbOKOnly + vbExclamation);
            else
                MsgBox("No image could be written in " + folder, vbOKOnly + vbExclamation);
        });
    }
    const double elapsed = rt::Timer() - start;
    if (N == 32000) PenUpCurrent();
    QuietStep([&] {
        g.Coche3(window).SetCaption("Nouvelle vue, " + GeneralNumber(static_cast<double>(N)) + " points. Redraw time " + GeneralNumber(elapsed) + ".");
    });
    w.Redrawing = 0;
    // The caller's current window is restored, so the replay does not change which window later
    // drawing calls go to.
    CurrentWindow = keptWindow;
}

void ResetEngine3d() {
    ViewBounds.Fill(0);
    ZoomRectangle.Fill(0);
    ViewSetUpCancelled = 0;
    LastRedrawWindow = 0;
    MovieFramesFailed = 0;
    ResetWindowLayout();
    ResetMagnifier();
    ResetHelioState();
}
