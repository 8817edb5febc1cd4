#include "LumavOrbital/dynamics/RungeOrder.h"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <exception>

#include "LumavOrbital/core/AlertRoutines.h"
#include "LumavOrbital/dynamics/EquationsOfMotion.h"
#include "LumavOrbital/runstate/RunState.h"
#include "LumavOrbital/runstate/RunPanel.h"
#include "platform/locale/Locale.h"
#include "shared/Alerts.h"
#include "shared/NumberFormat.h"

double RungeKuttaOrder;
double RkErrorPosition;
double RkErrorVelocity;
double RkErrorMax;
RkStageStore RungeOrderStore;
double RejectCount;
double ZeroErrorCount;
std::int32_t StepCount;
double StepMean;
double StepSumSq;
double StepSigma;
RkStatusText RungeOrderStatus;
double StepFloorLogged;
double RungeOrderFailSaid;

void ResetRungeOrder() {
    RungeKuttaOrder = 0;
    RkErrorPosition = 0;
    RkErrorVelocity = 0;
    RkErrorMax = 0;
    RungeOrderStore = RkStageStore{};
    RejectCount = 0;
    ZeroErrorCount = 0;
    StepCount = 0;
    StepMean = 0;
    StepSumSq = 0;
    StepSigma = 0;
    RungeOrderStatus = RkStatusText{};
    StepFloorLogged = 0;
    RungeOrderFailSaid = 0;
}

double FlooredTolerance(double tol, double floor) {
    if (StepFloorLogged == 0) {
        LogWarning("RungeOrder: accuracy per step " + GeneralNumber(tol) + " m is below the rounding of the state; " +
                   GeneralNumber(floor) + " m is used");
        StepFloorLogged = 1;
    }
    return floor;
}

void ReportCriticalSteps(double count) {
    UserWarning(NbspSpaces("_" + GeneralNumber(count) + "RungeOrder loop critical_TimeSteps"));
}

// The digits of x to 15 significant digits, rounded half away from zero to two decimals, the
// decimal separator always written, trailing zeros of the decimals dropped.
void AppendFormatD2(std::string& out, double x, const std::string& separator) {
    if (std::isnan(x)) {
        out += "NaN";
        return;
    }
    if (std::isinf(x)) {
        out += x < 0 ? "-Infinity" : "Infinity";
        return;
    }
    out += x < 0 ? " -" : " ";
    const double a = std::fabs(x);
    // Below a million the hundredths of the value are exact enough to give the digits directly,
    // except within a millionth of a hundredth of a half, where the 15 digits decide.
    if (a < 1e6) {
        const double scaled = a * 100;
        const double whole = std::floor(scaled);
        const double fraction = scaled - whole;
        if (std::fabs(fraction - 0.5) >= 1e-6) {
            const auto hundredths = static_cast<long long>(whole) + (fraction > 0.5 ? 1 : 0);
            char buf[24];
            const auto written = std::to_chars(buf, buf + sizeof buf, hundredths / 100);
            out.append(buf, written.ptr);
            out += separator;
            const int d1 = static_cast<int>(hundredths % 100) / 10, d2 = static_cast<int>(hundredths % 10);
            if (d1 != 0 || d2 != 0) out += static_cast<char>('0' + d1);
            if (d2 != 0) out += static_cast<char>('0' + d2);
            out += ' ';
            return;
        }
    }
    char digits[24] = {'0'};
    int count = 1;
    int pointPos = 1;  // digits before the decimal point
    if (a != 0) {
        // to_chars gives the same correctly rounded digits as "%.14e", several times faster.
        char buf[40];
        const auto written = std::to_chars(buf, buf + sizeof buf - 1, a, std::chars_format::scientific, 14);
        *written.ptr = '\0';
        count = 0;
        const char* p = buf;
        for (; *p && *p != 'e'; ++p)
            if (*p >= '0' && *p <= '9') digits[count++] = *p;
        pointPos = (*p == 'e' ? std::atoi(p + 1) : 0) + 1;
        while (count > 1 && digits[count - 1] == '0') --count;
    }
    auto digitAt = [&](int i) { return i >= 0 && i < count ? digits[i] : '0'; };
    // Whole part right-aligned in whole[1..], with room for a carry in whole[0].
    char whole[330];
    const int wholeCount = pointPos > 0 ? pointPos : 0;
    for (int i = 0; i < wholeCount; ++i) whole[1 + i] = digitAt(i);
    whole[0] = '0';
    char decimals[2] = {digitAt(pointPos), digitAt(pointPos + 1)};
    if (digitAt(pointPos + 2) >= '5') {
        bool carry = true;
        for (int i = 1; i >= 0 && carry; --i) {
            if (decimals[i] == '9') {
                decimals[i] = '0';
            } else {
                ++decimals[i];
                carry = false;
            }
        }
        for (int i = wholeCount; i >= 0 && carry; --i) {
            if (whole[i] == '9') {
                whole[i] = '0';
            } else {
                ++whole[i];
                carry = false;
            }
        }
    }
    int first = 0;
    while (first <= wholeCount && whole[first] == '0') ++first;
    if (first > wholeCount) out += '0';
    else out.append(whole + first, static_cast<std::size_t>(wholeCount + 1 - first));
    out += separator;
    const int shown = decimals[1] != '0' ? 2 : (decimals[0] != '0' ? 1 : 0);
    out.append(decimals, static_cast<std::size_t>(shown));
    out += ' ';
}

namespace {

void ShowStepStatus(double h) {
    RkStatusText& s = RungeOrderStatus;
    const std::string& separator = CurrentLocale().decimalSeparator;
    if (!(s.step.Same(h) && s.mean.Same(StepMean) && s.sigma.Same(StepSigma) && s.separator == separator)) {
        if (s.text.capacity() < 128) s.text.reserve(128);
        s.text.assign("dt:");
        AppendFormatD2(s.text, h, separator);
        s.text += " Mean:";
        AppendFormatD2(s.text, StepMean, separator);
        s.text += " Sig:";
        AppendFormatD2(s.text, StepSigma, separator);
        s.step.Keep(h);
        s.mean.Keep(StepMean);
        s.sigma.Keep(StepSigma);
        if (s.separator != separator) s.separator = separator;
    }
    Panel().ShowStepStatus(s.text);
}

// A step that fails fails again at every step that follows it (a state or a force of no number):
// said once per run, not once per step.
void SayRungeOrderFail() {
    if (RungeOrderFailSaid != 0) return;
    RungeOrderFailSaid = 1;
    UserWarning("Runge Order 854 fail");
}

}  // namespace

template <class State>
void RungeOrder(double order, double& h, const State& Y, const Vec3& ThrustForce, double ThrustNow, double Isp,
                State& Yout, double tol) {
    try {
        const long n = static_cast<long>(StateSize);
        if (n < 1 || n > StateN::Upper || n > State::Upper) rt::RaiseSubscript(n, 1, State::Upper);
        // The settings the force model depends on are checked once for the whole step.
        PrepareForceModel();
        auto deriv = [&](long, const StateN& ys, StateN& dy) { fRungePrepared(ys, ThrustForce, ThrustNow, Isp, dy); };
        if (!RungeOrderSteps(RungeOrderStore, n, order, h, Y, Yout, tol, deriv)) {
            SayRungeOrderFail();
            return;
        }
        if (order != 5) return;
        ShowStepStatus(h);
    } catch (const std::exception&) {
        SayRungeOrderFail();
    }
}

template void RungeOrder<State8>(double, double&, const State8&, const Vec3&, double, double, State8&, double);
template void RungeOrder<StateN>(double, double&, const StateN&, const Vec3&, double, double, StateN&, double);
