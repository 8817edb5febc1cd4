#include "LumavOrbital/core/SolverVectors.h"

#include "platform/runtime/RuntimeError.h"

void IgnoreMessage(const std::string&) {}

double Asinh(double x) { return std::asinh(x); }

double Acosh(double x) {
    if (!(x >= 1)) rt::Raise(rt::ErrInvalidCall, "Invalid procedure call or argument");
    return std::acosh(x);
}
