#pragma once
// The small vector and hyperbolic routines of the transfer solvers, also used by the force model.
// Vectors are 1-based arrays of three doubles.
#include <cmath>
#include <string>

#include "shared/Angles.h"
#include "shared/VectorRoutines.h"
#include "shared/Vectors.h"

// c = a x b (formed whole before it is stored, so c may be a or b).
template <ReadDoubleArray A, ReadDoubleArray B, DoubleArray C>
inline void CrossVec(const A& a, const B& b, C& c) {
    const double x = a[2] * b[3] - a[3] * b[2];
    const double y = a[3] * b[1] - a[1] * b[3];
    const double z = a[1] * b[2] - a[2] * b[1];
    c[1] = x;
    c[2] = y;
    c[3] = z;
}

// c = k a
template <ReadDoubleArray A, DoubleArray C>
inline void ScaleVec(double k, const A& a, C& c) {
    for (long i = 1; i <= 3; ++i) c[i] = k * a[i];
}

// c = a + b
template <ReadDoubleArray A, ReadDoubleArray B, DoubleArray C>
inline void AddVec(const A& a, const B& b, C& c) {
    for (long i = 1; i <= 3; ++i) c[i] = a[i] + b[i];
}

// Euclidean norm; exactly 0 for the null vector.
template <ReadDoubleArray A>
inline double NormVec(const A& a) {
    const double sum = a[1] * a[1] + a[2] * a[2] + a[3] * a[3];
    return sum == 0 ? 0.0 : std::sqrt(sum);
}

// Receives a text and drops it: notes that nobody needs to see.
void IgnoreMessage(const std::string& text);

// Angle between a and b in radians, 0 to pi; 0 when either is null (silently).
template <ReadDoubleArray A, ReadDoubleArray B>
inline double AngleVec(const A& a, const B& b) {
    const double na = NormVec(a);
    const double nb = NormVec(b);
    if (na == 0 || nb == 0) {
        IgnoreMessage("Angle avec un vecteur nul");
        return 0.0;
    }
    return Acos((a[1] * b[1] + a[2] * b[2] + a[3] * b[3]) / na / nb);
}

// Inverse hyperbolic sine, accurate for large negative x as well.
double Asinh(double x);
// Inverse hyperbolic cosine for x >= 1; below 1 raises "Invalid procedure call or argument".
double Acosh(double x);
inline double Square(double x) { return x * x; }
