#pragma once
// The stage formula and the fifth-minus-fourth error measures shared by the step routines. Each
// step routine keeps one RkStageStore as its module storage: its tableau, built once, and its stage
// arrays, sized for the worst case so that a step allocates nothing.
#include <cmath>

#include "LumavOrbital/dynamics/RungeKuttaTableau.h"
#include "platform/runtime/OneBased.h"
#include "shared/Vectors.h"

struct RkStageStore {
    double ns = 0;
    RkMatrix A;
    RkVector b, b4, d;
    bool built = false;
    rt::FixedArray<StateN, 1, 12> K;  // K(i)(j): derivative of component j at stage i
    StateN Ys;                        // stage state
    StateN dY;                        // derivative of the stage
    StateN Y4;                        // embedded solution
};

// RkAttempt for a size known when compiling (the vehicle's 8 components with the 6 stages of the
// Cash-Karp pair): the same operations in the same order, on registers.
template <long N, long NS, class In, class Out, class Deriv>
void RkAttemptFixed(RkStageStore& w, double h, const In& Y, Out& Yout, Deriv&& deriv) {
    const double* y0 = &Y[1];
#pragma GCC unroll 12
    for (long i = 1; i <= NS; ++i) {
        const rt::OneBased<const double> a(w.A.row.data[(i > 1 ? i - 1 : 1) - 1].data);
        double acc[N];
        for (long j = 0; j < N; ++j) acc[j] = y0[j];
#pragma GCC unroll 12
        for (long k = 1; k <= i - 1; ++k) {
            const double* kk = w.K.data[k - 1].data;
            const double ak = a[k];
#pragma GCC unroll 8
            for (long j = 0; j < N; ++j) acc[j] = kk[j] * ak * h + acc[j];
        }
        for (long j = 0; j < N; ++j) w.Ys.data[j] = acc[j];
        // The derivative goes straight into its row of K.
        deriv(i, w.Ys, w.K.data[i - 1]);
    }
    const rt::OneBased<const double> b(w.b.data);
    double acc[N];
    for (long j = 0; j < N; ++j) acc[j] = y0[j];
#pragma GCC unroll 12
    for (long i = 1; i <= NS; ++i) {
        const double* ki = w.K.data[i - 1].data;
        const double hb = h * b[i];
#pragma GCC unroll 8
        for (long j = 0; j < N; ++j) acc[j] = hb * ki[j] + acc[j];
    }
    double* out = &Yout[1];
    for (long j = 0; j < N; ++j) out[j] = acc[j];
}

// One attempt: ns stages from Y with step h, then Yout := Y + h * sum b(i) K(i). deriv(stage, Ys,
// dY) fills the derivatives of the stage state. The sums are formed in the order of the formulas,
// so every step routine gives the same numbers for the same derivatives.
template <class In, class Out, class Deriv>
void RkAttempt(RkStageStore& w, long n, double h, const In& Y, Out& Yout, Deriv&& deriv) {
    const long ns = static_cast<long>(w.ns);
    // Bounds are checked once here; the loops below then run on the raw storage.
    if (ns < 1 || ns > RkVector::Upper) rt::RaiseSubscript(ns, 1, RkVector::Upper);
    if (n < 1 || n > StateN::Upper) rt::RaiseSubscript(n, 1, StateN::Upper);
    (void)Y[n];
    (void)Yout[n];
    if (n == 8 && ns == 6) {
        RkAttemptFixed<8, 6>(w, h, Y, Yout, deriv);
        return;
    }
    const rt::OneBased<double> ys(w.Ys.data);
    for (long i = 1; i <= ns; ++i) {
        const rt::OneBased<const double> a(w.A.row.data[(i > 1 ? i - 1 : 1) - 1].data);
        for (long j = 1; j <= n; ++j) {
            double y = Y[j];
            for (long k = 1; k <= i - 1; ++k) y = w.K.data[k - 1].data[j - 1] * a[k] * h + y;
            ys[j] = y;
        }
        deriv(i, w.Ys, w.dY);
        const rt::OneBased<double> ki(w.K.data[i - 1].data);
        const rt::OneBased<const double> dy(w.dY.data);
        for (long j = 1; j <= n; ++j) ki[j] = dy[j];
    }
    const rt::OneBased<const double> b(w.b.data);
    for (long j = 1; j <= n; ++j) {
        double y = Y[j];
        for (long i = 1; i <= ns; ++i) y = h * b[i] * w.K.data[i - 1].data[j - 1] + y;
        Yout[j] = y;
    }
}

struct RkErrors {
    double position;
    double velocity;
    double max;
};

// Error measures of the last attempt from the difference D = Yout - Y4: the position sum over the
// components 1, 3, 5 ... up to n - 2 and the velocity sum over the components that follow them;
// withLastTwo adds the last two components (mass and time of the vehicle state) to the position
// sum. The velocity error becomes a distance over 64 steps of signed length h.
template <class In, class Out>
RkErrors RkEmbeddedErrors(RkStageStore& w, long n, double h, const In& Y, const Out& Yout,
                          bool withLastTwo) {
    const long ns = static_cast<long>(w.ns);
    if (ns < 1 || ns > RkVector::Upper) rt::RaiseSubscript(ns, 1, RkVector::Upper);
    if (n < 1 || n > StateN::Upper) rt::RaiseSubscript(n, 1, StateN::Upper);
    const rt::OneBased<const double> b4(w.b4.data);
    (void)Y[n];
    (void)Yout[n];
    if (n == 8 && ns == 6) {
        const double* y0 = &Y[1];
        double acc[8];
        for (long j = 0; j < 8; ++j) acc[j] = y0[j];
        for (long i = 1; i <= 6; ++i) {
            const double* ki = w.K.data[i - 1].data;
            const double hb = h * b4[i];
#pragma GCC unroll 8
            for (long j = 0; j < 8; ++j) acc[j] = hb * ki[j] + acc[j];
        }
        for (long j = 0; j < 8; ++j) w.Y4.data[j] = acc[j];
    } else {
        for (long j = 1; j <= n; ++j) {
            double y = Y[j];
            for (long i = 1; i <= ns; ++i) y = h * b4[i] * w.K.data[i - 1].data[j - 1] + y;
            w.Y4.data[j - 1] = y;
        }
    }
    // Bounds were checked above.
    const rt::OneBased<const double> out(&Yout[1]);
    const rt::OneBased<const double> y4(w.Y4.data);
    double pos = 0, vel = 0;
    for (long j = 1; j <= n - 2; j += 2) {
        const double dp = out[j] - y4[j];
        const double dv = out[j + 1] - y4[j + 1];
        pos += dp * dp;
        vel += dv * dv;
    }
    if (withLastTwo) {
        const double dm = out[n - 1] - y4[n - 1];
        const double dt = out[n] - y4[n];
        pos += dm * dm + dt * dt;
    }
    RkErrors e;
    e.position = std::sqrt(pos);
    e.velocity = std::sqrt(vel) * h * 64;
    e.max = e.position > e.velocity ? e.position : e.velocity;
    return e;
}
