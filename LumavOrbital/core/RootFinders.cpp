#include "LumavOrbital/core/RootFinders.h"

#include <algorithm>
#include <cmath>

#include "platform/runtime/CheckedMath.h"
#include "platform/runtime/RuntimeError.h"
#include "LumavOrbital/core/AlertRoutines.h"
#include "shared/Alerts.h"
#include "shared/NumberFormat.h"

namespace {

// Slots of a BrentState.
enum Slot : long {
    kState = 1, kA = 2, kB = 3, kFa = 4, kFb = 5, kC = 6, kFc = 7, kD = 8, kE = 9, kTol1 = 10, kXm = 11,
    kCounter = 12, kP = 15, kQ = 16, kS = 17, kR = 18, kLimit = 19, kLowEnd = 20, kHighEnd = 21,
    kFLowEnd = 22, kFHighEnd = 23, kGuess = 24,
};

struct Search {
    double a = 0, b = 0, c = 0, fa = 0, fb = 0, fc = 0, d = 0, e = 0, tol1 = 0, xm = 0;
    double p = 0, q = 0, s = 0, r = 0, counter = 0, limit = 0;

    void Load(const BrentState& S) {
        a = S[kA];
        b = S[kB];
        fa = S[kFa];
        c = S[kC];
        fc = S[kFc];
        d = S[kD];
        e = S[kE];
        counter = S[kCounter];
        p = S[kP];
        q = S[kQ];
        s = S[kS];
        r = S[kR];
        limit = S[kLimit];
    }
    void Store(BrentState& S) const {
        S[kState] = 3;
        S[kA] = a;
        S[kB] = b;
        S[kFa] = fa;
        S[kFb] = fb;
        S[kC] = c;
        S[kFc] = fc;
        S[kD] = d;
        S[kE] = e;
        S[kTol1] = tol1;
        S[kXm] = xm;
        S[kCounter] = counter;
        S[kP] = p;
        S[kQ] = q;
        S[kS] = s;
        S[kR] = r;
        S[kLimit] = limit;
    }

    // Steps 3 and 4 of an iteration: keep the root between b and c, b the best estimate.
    void Bracket() {
        if (fb * fc > 0) {
            c = a;
            fc = fa;
            d = b - a;
            e = d;
        }
        if (std::fabs(fb) > std::fabs(fc)) {
            a = b;
            b = c;
            c = a;
            fa = fb;
            fb = fc;
            fc = fa;
        }
    }

    // Interpolation or bisection, then the move of b.
    void Step(double tol) {
        if (std::fabs(e) >= tol1 && std::fabs(fa) > std::fabs(fb)) {
            s = rt::CheckedDiv(fb, fa);
            if (a == c) {
                p = 2 * xm * s;
                q = 1 - s;
            } else {
                q = rt::CheckedDiv(fa, fc);
                r = rt::CheckedDiv(fb, fc);
                p = s * (2 * xm * q * (q - r) - (b - a) * (r - 1));
                q = (q - 1) * (r - 1) * (s - 1);
            }
            if (p > 0) q = -q;
            p = std::fabs(p);
            const double m = std::min(3 * xm * q - std::fabs(tol1 * q), std::fabs(e * q));
            if (2 * p < m) {
                e = d;
                d = rt::CheckedDiv(p, q);
            } else {
                d = xm;
                e = xm;
            }
        } else {
            d = xm;
            e = xm;
        }
        a = b;
        fa = fb;
        if (std::fabs(d) > tol1) b += d;
        else b += xm >= 0 ? std::fabs(tol1) : -std::fabs(tol1);
    }
};

// The fixed part of a log line has no-break spaces for blanks; the numbers after it keep theirs.
void LogBrent(const char* text, const std::string& numbers) { UserWarning(NbspSpaces(text) + numbers); }

}  // namespace

double zBrent(BrentState& S, double fx, double x1, double x2, double tol, double guess, double EPS) {
    const bool guessInside = (guess > x1 && guess < x2) || (guess > x2 && guess < x1);
    if (guessInside && S[kGuess] == 0) {
        S[kGuess] = 1;
        return guess;
    }
    if (guessInside && S[kGuess] == 1) {
        S[kGuess] = 2;
        if (std::fabs(fx) < std::fabs(guess) * tol / 100) {
            S[kState] = 4;
            LogBrent("_zBrent the given x is already a zero of the function", InvariantNumber(guess));
            return guess;
        }
    }
    const double state = S[kState];
    if (state == 0) {
        const double lo = x1 < x2 ? x1 : x2;
        const double hi = x1 < x2 ? x2 : x1;
        const double a = lo + tol, b = hi - tol;
        S[kState] = 1;
        S[kA] = a;
        S[kB] = b;
        S[kLowEnd] = a;
        S[kHighEnd] = b;
        return a;
    }
    if (state == 1) {
        S[kState] = 2;
        S[kFa] = fx;
        S[kFLowEnd] = fx;
        return S[kB];
    }
    Search z;
    if (state == 2) {
        z.fb = fx;
        z.a = S[kA];
        z.b = S[kB];
        z.fa = S[kFa];
        S[kFHighEnd] = z.fb;
        if (z.fa * z.fb > 0) {
            S[kState] = -1;
            const double middle = (z.a + z.b) / 2;
            LogBrent("_zBrent exit with error: root must be bracketed for zbrent", InvariantNumber(middle));
            return middle;
        }
        z.c = z.b;
        z.fc = z.fb;
        z.counter = 0;
        z.limit = 100;
    } else if (state >= 3) {
        z.Load(S);
        z.fb = fx;
    } else {
        S[kState] = -2;
        return 0;
    }

    if (z.counter > z.limit) {
        S[kState] = -2;
        return z.b;
    }
    z.counter += 1;
    z.Bracket();
    // The tolerance is relative to |b|; at b = 0 exactly only its absolute part is left.
    z.tol1 = (z.b != 0 ? 0.5 * tol / std::fabs(z.b) : 0.5 * tol) + 2 * EPS * std::fabs(z.b);
    z.xm = (z.c - z.b) / 2;
    if (std::fabs(z.xm) < z.tol1 || z.fb == 0) {
        S[kState] = 4;
        LogBrent("_zBrent OK ilasti = 4:", " " + InvariantNumber(z.b) + " Tol=" + InvariantNumber(z.tol1));
        return z.b;
    }
    z.Step(tol);
    z.Store(S);
    return z.b;
}

double zBrentTT(BrentState& S, double x1, double x2, double fx, double tol, double EPS, double& limit,
                double& counter, std::string& message) {
    const double state = S[kState];
    if (state == 0) {
        const double a = MinOf(x1, x2) + tol, b = MaxOf(x1, x2) - tol;
        S[kState] = 1;
        S[kA] = a;
        S[kB] = b;
        S[kLowEnd] = a;
        S[kHighEnd] = b;
        return a;
    }
    if (state == 1) {
        const double a = S[kA];
        const double tol1 = EPS * std::fabs(a) + 0.5 * tol;
        message = "tol1=" + InvariantNumber(tol1);
        if (std::fabs(fx) < tol1) {
            S[kState] = 4;
            return a;
        }
        S[kState] = 2;
        S[kFa] = fx;
        S[kFLowEnd] = fx;
        S[kTol1] = tol1;
        return S[kB];
    }
    Search z;
    if (state == 2) {
        z.fb = fx;
        z.a = S[kA];
        z.b = S[kB];
        z.fa = S[kFa];
        S[kFb] = z.fb;
        S[kFc] = z.fb;
        S[kFHighEnd] = z.fb;
        if (z.fa * z.fb > 0) {
            message = "'--stop 'root must be bracketed for zbrent.'";
            S[kState] = -1;
            return std::fabs(z.fb) > std::fabs(z.fa) ? z.a : z.b;
        }
        z.c = z.b;
        z.fc = z.fb;
        counter = 0;
        limit = 100;
    } else if (state >= 3) {
        z.Load(S);
        z.fb = fx;
    } else {
        message = "'--stop 'zBrentTT exceeding maximum iterations.'";
        S[kState] = -2;
        return S[kB];
    }

    if (counter > limit) {
        message = "'--stop 'zBrentTT exceeding maximum iterations.'";
        S[kState] = -2;
        return z.b;
    }
    counter += 1;
    z.counter = counter;
    z.limit = limit;
    z.Bracket();
    z.tol1 = 2 * EPS * std::fabs(z.b) + 0.5 * tol;
    z.xm = (z.c - z.b) / 2;
    if (std::fabs(z.xm) < z.tol1 || std::fabs(z.fb) < z.tol1) {
        S[kState] = 4;
        message = "Case Abs(xm) < tol1 Or Abs(Fb) < tol1 " + InvariantNumber(z.tol1);
        return z.b;
    }
    z.Step(tol);
    z.Store(S);
    return z.b;
}

double LinearInterpolate(double y1, double y2, double x1, double x2, double x) {
    return y1 + rt::CheckedDiv(y2 - y1, x2 - x1) * (x - x1);
}

namespace rootdetail {

void FitFromMeans(double n, double sx, double sx2, double sx3, double sx4, double sy, double sxy, double sx2y,
                  double& a0, double& a1, double& a2) {
    const double m1 = rt::CheckedDiv(sx, n), m2 = sx2 / n, m3 = sx3 / n, m4 = sx4 / n;
    const double my = sy / n, mxy = sxy / n, mx2y = sx2y / n;
    const double D = (m4 * m2 - m3 * m3) - m1 * (m4 * m1 - m2 * m3) + m2 * (m3 * m1 - m2 * m2);
    a0 = rt::CheckedDiv((m4 * m2 - m3 * m3) * my + (m2 * m3 - m4 * m1) * mxy + (m3 * m1 - m2 * m2) * mx2y, D);
    a1 = rt::CheckedDiv((m3 * m2 - m4 * m1) * my + (m4 - m2 * m2) * mxy + (m2 * m1 - m3) * mx2y, D);
    a2 = rt::CheckedDiv((m3 * m1 - m2 * m2) * my + (m2 * m1 - m3) * mxy + (m2 - m1 * m1) * mx2y, D);
}

double RmsFromSum(double sum, double n) {
    return rt::CheckedSqrt(rt::CheckedDiv(sum, n - 3));
}

}  // namespace rootdetail
