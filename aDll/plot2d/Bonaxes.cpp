/*
 * Lays out and draws a 2D frame for the current image window. Bonaxes turns the requested bounds
 * into axis units, with log10 applied where an axis is logarithmic. It then chooses between the
 * page-filling size, a given scale and a margin, and fixes the frame's pen extents in hundredths
 * of a millimetre. It gives the printer and the window's picture box the same pen coordinate
 * system and draws the outline. It stores the limits in the window record and then draws the
 * graduated axes, using ChooseTicks with HorizontalLinear, VerticalLinear or LogarithmicAxis, and
 * finally the title. Each risky step runs through ReportedStep with the same failure text, and the
 * later axis steps read the limits the record was given just before them.
 */
#include "aDll/plot2d/Bonaxes.h"

#include <algorithm>
#include <cmath>
#include <exception>

#include "aDll/api/FrmGraphes.h"
#include "aDll/api/ImageWindows.h"
#include "aDll/engine3d/DllMessages.h"
#include "aDll/plot2d/BonaxesStep.h"
#include "aDll/plot2d/Fonts.h"
#include "aDll/plot2d/Pen.h"
#include "aDll/plot2d/PrinterPages.h"
#include "aDll/plot2d/Texts.h"
#include "platform/dialogs/Dialogs.h"
#include "platform/forms/Form.h"
#include "platform/forms/Printer.h"
#include "platform/runtime/Numbers.h"
#include "platform/runtime/Strings.h"
#include "shared/NumberFormat.h"

double BonaxesFrameMode = 0;
double ZeroAxesFlag = 0;

namespace {
// Failure text handed to every ReportedStep in Bonaxes.
constexpr const char* kFail = "Faute de Bonaxes";
// Page width and height are multiplied by this share before the layout is measured.
constexpr double kPageShare = 0.959;
constexpr double kMargin = 1024;  // pen units, 10.24 mm
// About 0.01764 mm per twip; dividing millimetres by it gives twips for the picture box.
constexpr double kMmPerTwip = 25.4 / 1440.0;
// A pass whose step no longer moves its value (a step negligible against the axis values) ends.
constexpr int kMaxPassSteps = 100000;

double Floor(double x) { return std::floor(x); }
double Pow10(double e) { return std::pow(10.0, e); }

// v = first, first + step, ... while v <= last; the body returns false to end the pass.
template <class F>
double ForSteps(double first, double last, double step, F&& body) {
    // Returns the last value handed to the body, even when the body ended the pass; when first >
    // last the body never runs and first is returned.
    double v = first, processed = first;
    for (int n = 0; v <= last && n < kMaxPassSteps; ++n) {
        processed = v;
        if (!body(v)) break;
        const double next = v + step;
        // A zero, negative or NaN step, or one too small to change v, ends the pass instead of
        // looping.
        if (!(next > v)) break;
        v = next;
    }
    return processed;
}

// Bounds are in axis units, which are log10 of the data on a logarithmic axis; DataX and DataY
// turn an axis value back into the data value given to BonPlot (10^a when logarithmic).
struct Frame {
    double xmin = 0, ymin = 0, xmax = 0, ymax = 0;
    bool logX = false, logY = false;
    std::string xLegend, yLegend;
    TickChoice tx, ty;
    double DataX(double a) const { return logX ? Pow10(a) : a; }
    double DataY(double a) const { return logY ? Pow10(a) : a; }
};

// Rounds v toward zero onto a multiple of step, after enlarging |v| by (1 + eps) so a value a hair
// below a multiple reaches it: v = 3 − 1e-12, step 1, eps 1e-11 gives 3, and v = −2.5 gives −2. If
// the computation throws, v is returned unchanged.
double Snap(double v, double step, double eps) {
    double out = v;
    try {
        out = Floor(std::fabs(v) * (1 + eps) / step) * rt::Sgn(v) * step;
    } catch (const std::exception&) {
    }
    return out;
}

// The end-stroke unit of an axis in the other axis's units.
void StrokeUnit(double otherTickStep, double otherSpan, double baseEps, double& t, double& eps) {
    t = 0.33 * otherTickStep;
    eps = baseEps;
    if (std::fabs(t) < eps) {
        t = otherSpan / 40;
        eps = std::fabs(t) / 10;
    }
}

// Reads ViewLimits 1 to 4, so it must run after Bonaxes has stored them. It draws only when both
// ranges strictly contain zero and zero lies between 5% and 95% of each span: x from −2 to 8 gives
// fx = 0.2.
void AxesThroughZero() {
    if (ZeroAxesFlag != 1) return;
    const auto& L = CurrentRecord().ViewLimits;
    // A product of zero or above means one bound is zero or both bounds share a sign, so zero is
    // not strictly inside.
    if (L[1] * L[3] >= 0 || L[2] * L[4] >= 0) return;
    const double fx = -L[1] / (L[3] - L[1]), fy = -L[2] / (L[4] - L[2]);
    if (fx < 0.05 || fx > 0.95 || fy < 0.05 || fy > 0.95) return;
    PenUpCurrent();
    BonPlot(L[1], 0);
    BonPlot(L[3], 0);
    PenUpCurrent();
    BonPlot(0, L[2]);
    BonPlot(0, L[4]);
    PenUpCurrent();
}

void HorizontalLinear(const Frame& f) {
    const TickChoice& k = f.tx;
    double t = 0, eps = 0;
    StrokeUnit(f.ty.TickStep, f.ymax - f.ymin, 1e-11, t, eps);
    const double y0 = f.DataY(f.ymin);
    const double LS = k.LabelStep;
    int counted = 0, drawn = 0, labels = 0;
    // Labelled ticks at snapped multiples of LabelStep, with at most 200 counted. A label is
    // skipped near xmin (within a fifth of a step) when it is 4 or more characters long, and
    // within a third of a step of xmax, which keeps the legend's place free.
    ForSteps(k.FirstLabel, f.xmax, LS, [&](double v) {
        const double s = Snap(v, LS, eps);
        if (s < f.xmin) return true;
        if (++counted > 200) return false;
        PenUpCurrent();
        BonPlot(s, y0);
        BonPointe(0, 2);
        ++drawn;
        const std::string T = HorizontalLabel(s, k.LabelDigits);
        if ((f.xmin + LS / 5 > s && (rt::Len(T) >= 4 || s < f.xmin)) || f.xmax - LS / 3 <= s) return true;
        // Lets the window process its events between texts.
        forms::DoEvents();
        BonTexte(s, y0, 0, 4, T);
        ++labels;
        return true;
    });
    // Fallback when no mark was drawn or fewer than two labels were written: unsnapped values, one
    // more digit, and labels only up to a fifteenth of a step before xmax.
    if (drawn == 0 || labels < 2) {
        int counted2 = 0, labels2 = 0;
        std::string T;
        const double last = ForSteps(k.FirstLabel, f.xmax, LS, [&](double v) {
            if (v < f.xmin) return true;
            if (++counted2 > 200) return false;
            T = HorizontalLabel(v, k.LabelDigits + 1);
            if (f.xmin > v || f.xmax - LS / 15 <= v) return true;
            forms::DoEvents();
            BonTexte(v, y0, 0, 2, T);
            ++labels2;
            return true;
        });
        // With at most one label, a step note " Dx= …" is written when the last value reached lies
        // more than half a step below xmax; otherwise the last label text is written followed by
        // "-->|".
        if (labels2 <= 1) {
            if (f.xmax - LS / 2 > last) {
                std::string plain = rt::Str(LS);
                const std::string D = rt::Len(plain) > 6 ? " Dx= " + std::string(" ") + FormatSignif(LS, static_cast<int>(k.LabelDigits + 1))
                                                         : " Dx= " + plain;
                BonTexte(f.xmax - LS / 2, y0, 0, 7, D);
            } else {
                BonTexte(f.xmax - LS / 2, y0, 0, 7, T + "-->|");
            }
        }
    }
    const double big = std::max(std::fabs(f.xmin), std::fabs(f.xmax));
    // Minor ticks are drawn only while the largest bound is under 1e12 tick steps. Passes are
    // capped at 400 steps and 200 ticks.
    if (big / k.TickStep < 1e12) {
        int steps = 0, ticks = 0;
        ForSteps(k.FirstLabel, f.xmax, k.TickStep, [&](double v) {
            if (++steps > 400) return false;
            if (v >= f.xmin) {
                PenUpCurrent();
                BonPlot(v, y0);
                BonPointe(0, 1);
                if (++ticks >= 200) return false;
            }
            return true;
        });
    }
    // The axis line runs from xmin to xmax on the bottom edge, then rises by 2t at the right end
    // as an end stroke.
    PenUpCurrent();
    PenUpCurrent();
    BonPlot(f.xmin, y0);
    BonPlot(f.xmax, y0);
    BonPlot(f.xmax, f.DataY(f.ymin + 2 * t));
    PenUpCurrent();
    // The legend ends at the right end: it is shifted left by 1.3 units per character.
    BonTexte(f.xmax, y0, -1.3 * rt::Len(f.xLegend), -1, f.xLegend);
}

// Like HorizontalLinear but on the left edge x0: minor ticks come first, labels are skipped within
// LS/1.8 of ymin when long or within a third of a step of ymax, and the top end stroke is 2.5t.
void VerticalLinear(const Frame& f) {
    const TickChoice& k = f.ty;
    double t = 0, eps = 0;
    StrokeUnit(f.tx.TickStep, f.xmax - f.xmin, 1e-10, t, eps);
    const double x0 = f.DataX(f.xmin);
    const double LS = k.LabelStep;
    const double big = std::max(std::fabs(f.ymin), std::fabs(f.ymax));
    if (big / k.TickStep < 1e12) {
        int steps = 0, ticks = 0;
        ForSteps(k.FirstLabel, f.ymax, k.TickStep, [&](double v) {
            if (++steps > 400) return false;
            if (v >= f.ymin) {
                PenUpCurrent();
                BonPlot(x0, v);
                BonPointe(0.8, 0);
                if (++ticks >= 200) return false;
            }
            return true;
        });
    }
    PenUpCurrent();
    int drawn = 0, labels = 0;
    ForSteps(k.FirstLabel, f.ymax, LS, [&](double v) {
        const double s = Snap(v, LS, eps);
        if (s < f.ymin) return true;
        PenUpCurrent();
        BonPlot(x0, s);
        BonPointe(1.6, 0);
        ++drawn;
        const std::string T = VerticalLabel(s, k.LabelDigits);
        if ((f.ymin + LS / 1.8 > s && (rt::Len(T) >= 4 || s < f.ymin)) || f.ymax - LS / 3 <= s) return true;
        forms::DoEvents();
        BonTexte(x0, s, 1.6, 1.6, T);
        ++labels;
        return true;
    });
    // Fallback with one more digit; marks are redrawn longer and labels are written only farther
    // than LS/1.5 from both ends.
    if (drawn == 0 || labels < 2) {
        ForSteps(k.FirstLabel, f.ymax, LS, [&](double v) {
            if (v < f.ymin) return true;
            PenUpCurrent();
            BonPlot(x0, v);
            BonPointe(9.12, 0);
            const std::string T = VerticalLabel(v, k.LabelDigits + 1);
            if (f.ymin + LS / 1.5 > v || f.ymax - LS / 1.5 <= v) return true;
            forms::DoEvents();
            BonTexte(x0, v, 4, 3, T);
            return true;
        });
    }
    PenUpCurrent();
    BonPlot(x0, f.ymin);
    BonPlot(x0, f.ymax);
    BonPlot(f.DataX(f.xmin + 2.5 * t), f.ymax);
    PenUpCurrent();
    BonTexte(x0, f.ymax, 2, -0.5, f.yLegend);
}

// Decades drawn for the step d of a logarithmic axis; near zero and at the upper end both the
// decade and its lower neighbour.
int DecadeCandidates(double d, double hi, double eps, bool horizontal, double out[6]) {
    int n = 0;
    if (d != 0 && d + 1 <= hi) {
        out[n++] = Floor((1 + eps) * d);
    } else if (horizontal) {
        out[n++] = Floor(d);
        out[n++] = Floor((1 + eps) * d);
        out[n++] = Floor((1 - eps) * d);
        if (d == 0) {
            out[n++] = Floor(-eps);
            out[n++] = Floor(eps);
            out[n++] = Floor((1 + eps) * d);
        }
    } else {
        out[n++] = Floor(d);
        if (d == 0) {
            out[n++] = Floor(-eps);
            out[n++] = Floor(eps);
        }
        out[n++] = Floor((1 + eps) * d);
        out[n++] = Floor((1 - eps) * d);
    }
    return n;
}

// j = 1, 2, 3 label the marks at decade + j·log10(2), that is 2, 4 and 8 times the decade; j = 0
// is never labelled.
std::string SubDecadeText(int j) { return j == 1 ? "2" : j == 2 ? "4" : "8"; }

// lo and hi are log10 bounds. The first pass draws decade marks, labelled only strictly inside the
// axis (horizontal ones centred on the plain number, vertical ones to 3 significant digits). The
// second pass, in a 0.6× font, draws the sub-decade marks. The font is restored before the axis
// line, end stroke and legend.
void LogarithmicAxis(const Frame& f, bool horizontal) {
    ImageWindowRecord& w = CurrentRecord();
    const TickChoice& k = horizontal ? f.tx : f.ty;
    const double lo = horizontal ? f.xmin : f.ymin, hi = horizontal ? f.xmax : f.ymax;
    double t = 0, eps = 0;
    if (horizontal) StrokeUnit(f.ty.TickStep, f.ymax - f.ymin, 1e-11, t, eps);
    else StrokeUnit(f.tx.TickStep, f.xmax - f.xmin, 1e-10, t, eps);
    // E(delta): the frame edge the marks stand on, in the other axis's data units.
    auto E = [&](double delta) { return horizontal ? f.DataY(f.ymin + delta) : f.DataX(f.xmin + delta); };
    auto Plot = [&](double along, double across) {
        if (horizontal) BonPlot(along, across);
        else BonPlot(across, along);
    };
    auto Text = [&](double along, double dx, double dy, const std::string& s) {
        if (horizontal) BonTexte(along, E(0), dx, dy, s);
        else BonTexte(E(0), along, dx, dy, s);
    };
    double cand[6];
    ForSteps(k.FirstLabel, hi, k.LabelStep, [&](double d) {
        const int n = DecadeCandidates(d, hi, eps, horizontal, cand);
        for (int i = 0; i < n; ++i) {
            const double e = cand[i];
            if (e < lo) continue;
            PenUpCurrent();
            Plot(Pow10(e), E(0));
            if (horizontal) BonPointe(0, 2);
            else BonPointe(1.6, 0);
            if (lo < e && e < hi) {
                if (horizontal) {
                    const std::string s = rt::Str(Pow10(e));
                    Text(Pow10(e), -rt::Len(s) / 2.0, (2 + w.FontSize) / 2, s);
                } else {
                    Text(Pow10(e), 1.6, w.FontSize / 4, FormatSignif(rt::Val(rt::Str(Pow10(e))), 3));
                }
            }
        }
        return true;
    });
    const double s = w.FontSize;
    const std::string name = w.FontName;
    SetPlotFont(0.6 * s, name);
    ForSteps(k.FirstLabel, hi, k.LabelStep, [&](double d) {
        const int n = DecadeCandidates(d, hi, eps, horizontal, cand);
        for (int i = 0; i < n; ++i) {
            for (int j = 0; j <= 3; ++j) {
                PenUpCurrent();
                const double u = cand[i] + k.LabelStep * std::log10(2.0) * j;
                // On the vertical axis a mark exactly at hi is not drawn.
                const bool tick = horizontal ? (lo <= u && u <= hi) : (lo <= u && u < hi);
                if (tick) {
                    Plot(Pow10(u), E(0));
                    if (horizontal) BonPointe(0, 1);
                    else BonPointe(0.96, 0);
                }
                if (lo < u && u < hi && j > 0) {
                    const std::string text = SubDecadeText(j);
                    if (horizontal) Text(Pow10(u), -0.33 * rt::Len(text), (2 + w.FontSize) / 2, text);
                    else Text(Pow10(u), 1.344, w.FontSize / 4, text);
                }
            }
            PenUpCurrent();
        }
        return true;
    });
    SetPlotFont(s, name);
    PenUpCurrent();
    Plot(Pow10(lo), E(0));
    Plot(Pow10(hi), E(0));
    if (horizontal) {
        Plot(Pow10(hi), E(2 * t));
        PenUpCurrent();
        BonTexte(Pow10(hi), E(0), -1.3 * rt::Len(f.xLegend), -1, f.xLegend);
    } else {
        Plot(Pow10(hi), E(2.5 * t));
        PenUpCurrent();
        BonTexte(E(0), Pow10(hi), 2, -0.5, f.yLegend);
    }
}

// A case-insensitive "L;" prefix marks a logarithmic axis and is removed from the shown legend:
// "l;Time" shows "Time" and returns true.
bool LogLegend(const std::string& legend, std::string& shown) {
    if (rt::UCase(rt::Left(legend, 2)) == "L;") {
        shown = rt::Mid(legend, 3);
        return true;
    }
    shown = legend;
    return false;
}
}  // namespace

// Starts from 15 divisions and rounds the step's mantissa to 1, 2, 5 or 10 (3 becomes 2; 4, 6 and
// 7 become 5; 8 and 9 become 10). The label step is 4 tick steps for mantissa 5 and 5 otherwise.
// It aims for 3 to 4 labels horizontally or 5 to 7 vertically, growing or shrinking n by 10% for
// up to 6 passes. Horizontal 0..100 alternates between label steps 20 and 50 and stops at pass 5
// with TickStep 10 and LabelStep 50.
TickChoice ChooseTicks(double lo, double hi, bool horizontal, bool logarithmic) {
    TickChoice k;
    double n = 15;
    const double fewest = horizontal ? 3 : 5, most = horizontal ? 4 : 7;
    for (;;) {
        ++k.Iterations;
        double step = (hi - lo) / n;
        // Equal bounds give a zero step, so |hi| is used instead.
        if (step == 0) step = std::fabs(hi);
        const double e = Floor(std::log10(std::fabs(step)));
        const double p = Pow10(e);
        double m = Floor(step / p);
        if (m == 3) m = 2;
        else if (m == 4 || m == 6 || m == 7) m = 5;
        else if (m > 7) m = 10;
        k.TickStep = m * p;
        const double subdivisions = m == 5 ? 4 : 5;
        k.LabelStep = m * subdivisions * p;
        // A logarithmic axis labels every decade and returns after the first pass, leaving
        // LabelDigits at 0.
        if (logarithmic) k.LabelStep = 1;
        k.FirstLabel = Floor(lo / k.LabelStep) * k.LabelStep;
        const double labels = (hi - lo) / k.LabelStep;
        if (logarithmic) return k;
        if (k.Iterations >= 6) break;
        if (labels < fewest && k.Iterations < 5) { n *= 1.1; continue; }
        if (labels > most && k.Iterations < 6) { n *= 0.9; continue; }
        break;
    }
    // big is |lo| + |hi| unless |lo| < |hi|, when it is hi itself. The digits are
    // round(log10|big/LabelStep|), clamped to 3..13: 0..100 with step 50 gives log10 2 ≈ 0.3,
    // hence 3.
    double big = std::fabs(lo) + std::fabs(hi);
    if (std::fabs(lo) < std::fabs(hi)) big = hi;
    k.LabelDigits = Floor(std::log(std::fabs(big / k.LabelStep)) / std::log(9.99999999999999) + 0.5);
    k.LabelDigits = std::clamp(k.LabelDigits, 3.0, 13.0);
    return k;
}

// Texts longer than 6 characters are replaced by FormatSignif; for positive v the first character
// of the padded text is dropped.
std::string HorizontalLabel(double v, double digits) {
    std::string T = "  " + rt::Str(v);
    if (rt::Len(T) > 6) T = " " + FormatSignif(v, static_cast<int>(digits));
    if (v > 0) T = rt::Mid(T, 2);
    return T;
}

std::string VerticalLabel(double v, double digits) {
    std::string T = " " + rt::Str(v);
    if (rt::Len(T) > 6) T = FormatSignif(v, static_cast<int>(digits));
    return T;
}

void Bonaxes(double& x1bonaxe, double& x2bonaxe, double& y1bonaxe, double& y2bonaxe, const std::string& xLegend,
             const std::string& yLegend, double& EchelleOuAllure, const std::string& MessageToPlot) {
    // Bounds that are not numbers give no frame (every pass below would fail on them): said once.
    if (!std::isfinite(x1bonaxe) || !std::isfinite(x2bonaxe) || !std::isfinite(y1bonaxe) || !std::isfinite(y2bonaxe)) {
        // Formats a bound for the warning, naming NaN and the infinities.
        auto text = [](double v) { return std::isfinite(v) ? GeneralNumber(v) : std::isnan(v) ? "NaN" : v > 0 ? "+inf" : "-inf"; };
        BonaxesWarning("Bonaxes: the frame bounds are not numbers (x " + text(x1bonaxe) + " to " + text(x2bonaxe) +
                       ", y " + text(y1bonaxe) + " to " + text(y2bonaxe) + "): nothing is drawn");
        return;
    }
    ImageWindowRecord& w = CurrentRecord();
    const int cw = WindowIndex(CurrentWindow);
    forms::PictureBox& pic = frmGraphes().img(cw);
    forms::PrinterObject& printer = forms::Printer;
    Frame f;
    bool scaleGiven = false;
    double scale = 0, margin = 0;

    // 1, 2: logarithmic axes and the scale or margin.
    ReportedStep(ReportToBonaxes(kFail), [&] { pic.SetVisible(true); });
    DllLineSep = "\r\n";
    // An axis is logarithmic when its legend has the "L;" prefix or the window's flag is set. The
    // flag is written back and nothing here clears it, so later frames in the window stay
    // logarithmic.
    f.logX = LogLegend(xLegend, f.xLegend) || w.LogX == 1;
    f.logY = LogLegend(yLegend, f.yLegend) || w.LogY == 1;
    if (f.logX) w.LogX = 1;
    if (f.logY) w.LogY = 1;
    // The negated test also catches NaN, which is replaced by 1 like an oversized value.
    if (!(EchelleOuAllure <= 1e15)) {
        EchelleOuAllure = 1;
        ReportedStep(ReportToBonaxes(kFail), [] { MsgBox("Warning to the limits", vbOKOnly); });
    }
    // Positive: millimetres per axis unit. Negative: a margin of |value| fifteenths of the span on
    // each side. Zero: the frame fills the page.
    if (EchelleOuAllure > 0) {
        scaleGiven = true;
        scale = EchelleOuAllure;
    } else if (EchelleOuAllure < 0) {
        margin = std::fabs(EchelleOuAllure);
    }

    // 3: bounds in axis units.
    f.xmin = x1bonaxe;
    f.ymin = y1bonaxe;
    f.xmax = x2bonaxe;
    f.ymax = y2bonaxe;
    // Equal x bounds: xmax is doubled (53 when it is zero), and the value is written back to the
    // caller; x1 = x2 = −4 gives −8, and the swap below makes the axis −8..−4.
    if (std::fabs(x1bonaxe - x2bonaxe) < 1e-10) {
        f.xmax = x2bonaxe == 0 ? x2bonaxe + 53 : 2 * x2bonaxe;
        x2bonaxe = f.xmax;
    }
    if (std::fabs(y1bonaxe - y2bonaxe) < 1e-10) {
        f.ymax = y2bonaxe == 0 ? y2bonaxe + 1e-9 : y2bonaxe * 1.000000001;
        y2bonaxe = f.ymax;
    }
    if (f.xmin > f.xmax) std::swap(f.xmin, f.xmax);
    if (f.ymin > f.ymax) std::swap(f.ymin, f.ymax);
    // A non-positive lower bound on a logarithmic axis becomes six decades below the upper one;
    // the y axis is also limited to eight decades.
    if (f.logX) {
        f.xmax = SafeLog10(f.xmax);
        f.xmin = f.xmin > 0 ? SafeLog10(f.xmin) : f.xmax - 6;
    }
    if (f.logY) {
        f.ymax = SafeLog10(f.ymax);
        f.ymin = f.ymin > 0 ? SafeLog10(f.ymin) : f.ymax - 6;
        if (f.ymax - f.ymin > 8) f.ymin = f.ymax - 8;
    }
    // Margin 1 on x 0..15 gives dx = 1 and the axis −1..16.
    if (margin != 0) {
        const double dx = (f.xmax - f.xmin) / 15, dy = (f.ymax - f.ymin) / 15;
        f.xmin -= margin * dx;
        f.xmax += margin * dx;
        f.ymin -= margin * dy;
        f.ymax += margin * dy;
    }

    // 4, 5: page orientation and the data area (pen units).
    const bool prints = w.PrinterOff == 0;
    double xExt = 0, yExt = 0;
    bool reinitialised = false;
    // Runs at most twice: a second pass happens only when the user answers "Reinitialiser", and
    // reinitialised blocks a third.
    for (;;) {
        // The page is measured in twips whether or not the window prints: a user scale left on the
        // printer by an earlier frame must not change this frame's layout.
        if (prints) ReportedStep(ReportToBonaxes(kFail), [&] { printer.Scale(); });
        // L is the longer and S the shorter page side, in pen units.
        const double pw = printer.Width() * kPageShare, ph = printer.Height() * kPageShare;
        const bool portrait = ph - pw > 0;
        const double L = (portrait ? ph : pw) / kTwipsPerPenUnit, S = (portrait ? pw : ph) / kTwipsPerPenUnit;
        // Page-filling size, less a 10.24 mm margin on each side. A stored width or height in
        // millimetres (× 100 for pen units) replaces it when it fits and is then reset, so it
        // serves one frame only.
        if (!scaleGiven) {
            xExt = (portrait ? S : L) - 2 * kMargin;
            yExt = (portrait ? L : S) - 2 * kMargin;
            if (100 * w.LargeurEch0Mm > xExt) w.LargeurEch0Mm = 0;
            if (w.LargeurEch0Mm != 0) {
                xExt = 100 * w.LargeurEch0Mm;
                w.LargeurEch0Mm = 0;
            }
            if (100 * w.HauteurEch0Mm > yExt) w.HauteurEch0Mm = 0;
            if (w.HauteurEch0Mm != 0) {
                yExt = 100 * w.HauteurEch0Mm;
                w.HauteurEch0Mm = 0;
            }
            break;
        }
        double sx = f.xmax - f.xmin, sy = f.ymax - f.ymin;
        // Largest spans, in axis units, that fit the long and short sides at this scale: 20000
        // free pen units at scale 10 allow 20.
        const double longCap = (L - 2 * kMargin) / (100 * scale), shortCap = (S - 2 * kMargin) / (100 * scale);
        const bool wantPortrait = (portrait && sx <= shortCap) || sx <= sy;
        if (wantPortrait != portrait && prints && !reinitialised) {
            if (ShowTimedInfo(wantPortrait ? "Portrait" : "Paysage") == "Reinitialiser") {
                reinitialised = true;
                continue;
            }
        }
        const double cx = portrait ? shortCap : longCap, cy = portrait ? longCap : shortCap;
        // Truncation keeps the lower bound and cuts the upper one, with a warning when the cut
        // falls below the requested end.
        if (sx > cx) {
            sx = cx;
            if (f.xmin + sx < x2bonaxe)
                DllWarning("_Troncature de l'axe X à : " + GeneralNumber(f.xmin + sx) + " pour " +
                           GeneralNumber(x2bonaxe) + "demandé");
        }
        if (sy > cy) {
            sy = cy;
            if (f.ymin + sy < y2bonaxe)
                DllWarning("_Troncature de l'axe Y à : " + GeneralNumber(f.ymin + sy) + " pour " +
                           GeneralNumber(y2bonaxe) + "demandé");
        }
        f.xmax = f.xmin + sx;
        f.ymax = f.ymin + sy;
        // Span 20 at scale 5 gives 10000 pen units, 100 mm.
        xExt = sx * 100 * scale;
        yExt = sy * 100 * scale;
        break;
    }

    // 6: the printer's coordinate system: the printable area's top-left corner is the page
    // frame's.
    if (prints) {
        ReportedStep(ReportToBonaxes(kFail), [&] {
            // The data area runs from pen (0, 0) at its lower left to (xExt, −yExt) at its upper
            // right, inside the margin.
            const double W = std::nearbyint(printer.Width()), H = std::nearbyint(printer.Height());
            const double left = -kMargin, top = -(yExt + kMargin);
            printer.Scale(left, top, left + W / kTwipsPerPenUnit, top + H / kTwipsPerPenUnit);
        });
    }

    // 7: the picture box, a scaled copy of the page frame.
    if (w.TailleEcranCoefficient == 0) w.TailleEcranCoefficient = 0.5;
    const double c = w.TailleEcranCoefficient;
    ReportedStep(ReportToBonaxes(kFail), [&] {
        pic.SetBorderStyle(0);
        // The frame size is passed in twips (pen units / 100 give mm); the returned factor scales
        // it into the picture's size.
        const double fit = frmGraphes().MainPictureFit(cw, (2 * kMargin + xExt) / 100 / kMmPerTwip,
                                                       (2 * kMargin + yExt) / 100 / kMmPerTwip, c);
        const double widthMm = (2 * kMargin + xExt) * fit / 100, heightMm = (2 * kMargin + yExt) * fit / 100;
        const double oldRight = pic.Left() + pic.Width();
        pic.Move(pic.Left(), pic.Top(), widthMm / kMmPerTwip, heightMm / kMmPerTwip);
        // A picture that lay beside this one (the magnifier's, most often) stays beside it when
        // this one grows, instead of covering its right part.
        const double grown = pic.Left() + pic.Width() - oldRight;
        // Visible pictures 0 to 27 that start at or right of the old right edge and overlap
        // vertically are moved right by the growth.
        for (int i = 0; i <= 27 && grown > 0; ++i) {
            forms::PictureBox& other = frmGraphes().img(i);
            if (&other == &pic || !other.Visible() || other.Left() < oldRight - 1) continue;
            if (other.Top() < pic.Top() + pic.Height() && pic.Top() < other.Top() + other.Height())
                other.SetLeft(other.Left() + grown);
        }
        frmGraphes().FitToPictures();
    });

    // 8, 9: outline and coordinate systems.
    ApplyLineAttribute(0);
    if (prints) {
        ReportedStep(ReportToBonaxes(kFail), [&] {
            printer.Line(-kMargin, kMargin, xExt + kMargin, -(yExt + kMargin), printer.ForeColor(), forms::BoxStyle::B);
        });
    }
    ReportedStep(ReportToBonaxes(kFail), [&] {
        const double left = -kMargin, top = -(yExt + kMargin);
        try {
            pic.Scale(left, top, left + xExt + 2 * kMargin, top + yExt + 2 * kMargin);
        } catch (const std::exception&) {
            // One more try without persistent drawing; a second failure is reported.
            pic.SetAutoRedraw(false);
            pic.Scale(left, top, left + xExt + 2 * kMargin, top + yExt + 2 * kMargin);
        }
        pic.SetAutoRedraw(true);
        // The picture's outline has its right and lower edges pulled in by 32/c pen units, 64 at c
        // = 0.5.
        const double d = 32 / c;
        pic.Line(-kMargin, -(yExt + kMargin), xExt + kMargin - d, kMargin - d, pic.ForeColor(), forms::BoxStyle::B);
    });

    // 11: the frame's limits.
    auto& V = w.ViewLimits;
    V[1] = f.xmin;
    V[2] = f.ymin;
    V[3] = f.xmax;
    V[4] = f.ymax;
    V[5] = xExt;
    V[6] = -yExt;

    // 12: font.
    if (w.FontSize == 0 || w.FontName.empty()) SetPlotFont(6, "TimesFonte");
    SetPlotFont(w.FontSize, w.FontName);

    // 13: axes, graduations and legends.
    if (BonaxesFrameMode != 5 && BonaxesFrameMode != 15) {
        ReportedStep(ReportToBonaxes(kFail), [&] {
            ApplyLineAttribute(0);
            AxesThroughZero();
            ApplyLineAttribute(0);
            f.tx = ChooseTicks(f.xmin, f.xmax, true, f.logX);
            f.ty = ChooseTicks(f.ymin, f.ymax, false, f.logY);
        });
        ReportedStep(ReportToBonaxes(kFail), [&] {
            if (f.logX) LogarithmicAxis(f, true);
            else HorizontalLinear(f);
        });
        ReportedStep(ReportToBonaxes(kFail), [&] {
            if (f.logY) LogarithmicAxis(f, false);
            else VerticalLinear(f);
        });
        BonPlot(0, 0);
        PenUpCurrent();
    }

    // 14: the title, ending near the frame's upper right corner.
    PenUpCurrent();
    // The title is drawn 1.1 times larger and ends at the frame's upper right corner; the size is
    // restored afterwards.
    const double s = w.FontSize;
    SetPlotFont(1.1 * s, w.FontName);
    BonTexte(f.DataX(f.xmax), f.DataY(f.ymax), -1.3 * rt::Len(MessageToPlot), -1, MessageToPlot);
    SetPlotFont(s, w.FontName);
    ApplyLineAttribute(0);
}

void ResetBonaxes() {
    BonaxesFrameMode = 0;
    ZeroAxesFlag = 0;
}
