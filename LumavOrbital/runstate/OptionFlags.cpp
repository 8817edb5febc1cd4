/*
 * Packs fourteen flags into one weighted whole number and back, and runs a turn detector whose
 * per-channel arrays persist between calls until reset.
 */
#include "LumavOrbital/runstate/OptionFlags.h"

#include <cmath>

#include "platform/runtime/Numbers.h"

rt::FixedArray<double, 0, 100> CrossingSeen;
rt::FixedArray<double, 0, 100> CrossingLast;
rt::FixedArray<double, 0, 100> CrossingRising;

namespace {

// Assignment of a Double to a 32-bit whole number: halves to the even neighbour, overflow raises.
std::int32_t ToLong(double v) {
    return static_cast<std::int32_t>(rt::CLng(v));
}

}  // namespace

void PackOptionFlags(std::int32_t& code, double direction, double& opt1, double& opt2, double& opt3,
                     double& opt4, double& opt5, double& opt6, double& opt7, double& opt8, double& opt9,
                     double& opt10, double& opt11, double& opt12, double& opt13, double& opt14) {
    double* opt[15] = {nullptr, &opt1, &opt2, &opt3, &opt4, &opt5, &opt6, &opt7,
                       &opt8,   &opt9, &opt10, &opt11, &opt12, &opt13, &opt14};
    double w[15] = {0};
    w[1] = 1;
    // Weights 2^k - 1 (1, 3, 7, ...): for 0/1 flags the weights below k sum to less than w[k], so
    // unpacking reverses packing.
    for (int k = 2; k <= 14; ++k) w[k] = 2 * w[k - 1] + 1;
    if (direction == 1) {
        // Greedy from the heaviest weight: code 4 gives opt2 = floor(4/3) = 1, then opt1 =
        // floor(1/1) = 1.
        for (int k = 14; k >= 1; --k) {
            double s = 0;
            for (int j = k + 1; j <= 14; ++j) s += *opt[j] * w[j];
            *opt[k] = std::floor((code - s) / w[k]);
        }
    } else if (direction == 0) {
        std::int32_t c = 0;
        for (int k = 1; k <= 14; ++k) c = ToLong(c + *opt[k] * w[k]);
        code = c;
    }
}

bool CrossingDetect(double x, double& minOut, double& maxOut, double channel, double& minFlag,
                    double& maxFlag, double k, double reset) {
    minFlag = 0;
    maxFlag = 0;
    if (reset == 1) {
        CrossingSeen.Fill(0);
        CrossingRising.Fill(0);
    }
    const double r = std::nearbyint(channel);
    const long c = (r >= -2147483648.0 && r <= 2147483647.0) ? static_cast<long>(r) : -1;
    // A channel's first value is only stored; since rising starts at 0, a second value that does
    // not fall reports the first as a minimum.
    if (CrossingSeen[c] == 0) {
        CrossingSeen[c] = 1;
        CrossingLast[c] = x;
        CrossingRising[c] = 0;
        return false;
    }
    const double tol = std::fabs(k * x) + k * 1e-6;
    // Not falling by more than tol: a minimum is reported at the previous value unless already
    // rising; e.g. with k = 0.001 the series 10, 9, 8, 9 reports minOut = 8 on the last value.
    if (x + tol > CrossingLast[c]) {
        if (CrossingRising[c] == 0) {
            minFlag = -1;
            minOut = CrossingLast[c];
            CrossingRising[c] = 1;
        }
    } else if (x - tol < CrossingLast[c]) {
        if (CrossingRising[c] == 1) {
            maxFlag = -1;
            maxOut = CrossingLast[c];
            CrossingRising[c] = 0;
        }
    }
    CrossingLast[c] = x;
    return minFlag == -1 || maxFlag == -1;
}

void ResetCrossingDetect() {
    CrossingSeen.Fill(0);
    CrossingLast.Fill(0);
    CrossingRising.Fill(0);
}
