/*
 * Implements the shared drawing services declared in the header and keeps their state in globals:
 * the constants of the circle recurrence, the face-on flag of the last legend query, and a cache
 * of Euler cosines and sines keyed by angle. CircleStepCache needs one call with init nonzero
 * before any stepping, because the stepping branch only reads the constants that call sets. The
 * colour save and restore pair works on CurrentRecord(), so both calls must be made while the same
 * window is current. ResetColourServices zeroes every global, which also makes the next Euler
 * rotation refill its cache.
 */
#include "aDll/engine3d/ColourServices.h"

#include <cmath>
#include <exception>

#include "aDll/api/ImageWindows.h"
#include "aDll/engine3d/DllMessages.h"
#include "platform/runtime/Dates.h"
#include "shared/Angles.h"
#include "shared/NumberFormat.h"
#include "shared/Rotations.h"

double FaceOnFlag = 0;
double CircleStepA = 0, CircleStepB = 0;
rt::FixedArray<double, 1, 3> EulerAbsKeptAngle, EulerAbsKeptCos, EulerAbsKeptSin;
double EulerAbsCacheReady = 0;

// Exact comparison with each integer 0..10 picks the row. For example colour 4 gives 200, 200, 1,
// while 3.5 or 11 matches nothing and is written back into the caller's variable as 1.
void PaletteRGB(double& colour, double& red, double& green, double& blue) {
    static constexpr double table[11][3] = {{0, 0, 1},     {255, 0, 1},   {0, 200, 1},   {0, 0, 255},
                                            {200, 200, 1}, {0, 200, 200}, {255, 0, 255}, {128, 128, 1},
                                            {0, 128, 128}, {128, 0, 128}, {128, 128, 128}};
    int n = -1;
    for (int i = 0; i <= 10; ++i)
        if (colour == i) n = i;
    if (n < 0) {
        colour = 1;
        n = 1;
    }
    red = table[n][0];
    green = table[n][1];
    blue = table[n][2];
}

std::string FormatSignifR4(float value, short digits) { return FormatSignif(static_cast<double>(value), digits); }

double DegWrap180(double angle) {
    double d = Deg(DegToRad(angle));
    if (d > 180) d -= 360;
    return d;
}

// The step uses the angle-sum rule cos(a+d) = c − ((1 − cos d)c + s sin d), with 1 − cos d written
// as 2 sin²(d/2) to keep precision for small steps. For example d = 0.1 gives A ≈ 0.004996 and B ≈
// 0.099833. The init call does not advance the angle, and each step builds on the previous cosine
// and sine, so rounding accumulates over many steps.
void CircleStepCache(double& angle, double& step, double& cosine, double& sine, double& init) {
    if (init != 0) {
        const double h = std::sin(step / 2);
        CircleStepA = 2 * h * h;
        CircleStepB = std::sin(step);
        cosine = std::cos(angle);
        sine = std::sin(angle);
        return;
    }
    angle += step;
    const double c = cosine, s = sine;
    cosine = c - (CircleStepA * c + CircleStepB * s);
    sine = s + (CircleStepB * c - CircleStepA * s);
}

namespace {
// Degrees + 3600, rounded half to even, modulo 180 and made positive. The remainder is taken in
// floating point, exact at any size, so an angle beyond every integer type (a stored record may hold
// one) keeps its class; an angle that is not a number or infinite has none (-1): it names no axis.
long AxisClass(double deg) {
    // Example: −90 becomes 3510, and fmod by 180 gives 90. 270 becomes 3870, which also gives 90.
    // 89.6 rounds to 3690 and so also falls in class 90.
    const double rounded = std::nearbyint(deg + 3600);
    if (!std::isfinite(rounded)) return -1;
    double a = std::fmod(rounded, 180.0);
    if (a < 0) a += 180;
    return static_cast<long>(a);
}
}  // namespace

void ProjectedAxisLegends(double& asd, double& dec, std::string& horizontal, std::string& vertical, double& flag) {
    // The default legends are written only when all three entries are empty, so a caller who set
    // any one of them keeps its own.
    if (AxisLegends[1].empty() && AxisLegends[2].empty() && AxisLegends[3].empty()) {
        AxisLegends[1] = " X_proj. (m)";
        AxisLegends[2] = " Y_proj. (m)";
        AxisLegends[3] = " Z_proj. (m)";
    }
    flag = 0;
    const long a = AxisClass(asd), d = AxisClass(dec);
    // Only four angle pairs set the flag. For example asd 90 with dec 90 gives X horizontal and Y
    // vertical. For every other view the caller's strings are left as they were and the flag stays
    // 0.
    if (d == 90) {
        if (a == 90) { horizontal = AxisLegends[1]; vertical = AxisLegends[2]; flag = 1; }
        else if (a == 0) { horizontal = AxisLegends[2]; vertical = AxisLegends[1]; flag = 1; }
    } else if (d == 0) {
        if (a == 90) { horizontal = AxisLegends[1]; vertical = AxisLegends[3]; flag = 1; }
        else if (a == 0) { horizontal = AxisLegends[2]; vertical = AxisLegends[3]; flag = 1; }
    }
    FaceOnFlag = flag;
}

void SaveAndSetLineRGB(double& red, double& green, double& blue) {
    ImageWindowRecord& w = CurrentRecord();
    // The colour is saved before it is changed, so a second call before RestoreLineRGB overwrites
    // the first saved colour.
    w.SavedPlotRGB = w.PlotRGB;
    w.PlotRGB[1] = red;
    w.PlotRGB[2] = green;
    w.PlotRGB[3] = blue;
    // One random value is drawn on every call, even when no component is out of range, so the
    // random sequence moves on each time.
    const double r = rt::Rnd() * 256.0;
    for (double& c : w.PlotRGB)
        if (c < 0 || c > 255) c = r;
}

void RestoreLineRGB() {
    ImageWindowRecord& w = CurrentRecord();
    w.PlotRGB = w.SavedPlotRGB;
}

void EulerRotationVectorOrFrameLocalToFrameAbsolu(const Vec3& local, double precession, double nutation,
                                                  double rotation, Vec3& absolute) {
    try {
        // The kept angles start at 0, so filling the cosines with 1 (sine 0) makes a first angle
        // of exactly 0 correct without computing it.
        if (EulerAbsCacheReady == 0) {
            EulerAbsKeptCos.Fill(1);
            EulerAbsCacheReady = 1;
        }
        const double angles[4] = {0, precession, nutation, rotation};
        for (int k = 1; k <= 3; ++k) {
            // Only angles that changed since the last call are recomputed, so repeated rotations
            // with the same angles cost no trigonometry.
            if (angles[k] != EulerAbsKeptAngle[k]) {
                EulerAbsKeptCos[k] = std::cos(angles[k]);
                EulerAbsKeptSin[k] = std::sin(angles[k]);
            }
        }
        double t1, t2, u2, z3;
        PlanarRotateI(EulerAbsKeptCos[3], EulerAbsKeptSin[3], local[1], local[2], t1, t2);
        PlanarRotateI(EulerAbsKeptCos[2], EulerAbsKeptSin[2], t2, local[3], u2, z3);
        absolute[3] = z3;
        PlanarRotateI(EulerAbsKeptCos[1], EulerAbsKeptSin[1], t1, u2, absolute[1], absolute[2]);
        // The kept angles are updated only after a successful rotation. If a step throws, the
        // cosines may already be new but the angles stay old, so the next call recomputes them.
        for (int k = 1; k <= 3; ++k) EulerAbsKeptAngle[k] = angles[k];
    } catch (const std::exception&) {
        LogGraphes(" ERREUR en EulerRotationVectorOrFrameLocalToFrameAbsolu");
        DllWarning("EulerIfaute");
    }
}

void ResetColourServices() {
    FaceOnFlag = 0;
    CircleStepA = CircleStepB = 0;
    EulerAbsKeptAngle.Fill(0);
    EulerAbsKeptCos.Fill(0);
    EulerAbsKeptSin.Fill(0);
    EulerAbsCacheReady = 0;
}
