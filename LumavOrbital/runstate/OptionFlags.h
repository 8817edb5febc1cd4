#pragma once
// Fourteen check-box values packed into one whole number, and the turn detector of up to 101 numeric
// series (closest approaches to the perturbing bodies).
#include <cstdint>

#include "platform/runtime/FixedArray.h"

// direction 0 packs opt1..opt14 into code (weights 2^k - 1); 1 unpacks code into them; any other
// direction does nothing.
void PackOptionFlags(std::int32_t& code, double direction, double& opt1, double& opt2, double& opt3,
                     double& opt4, double& opt5, double& opt6, double& opt7, double& opt8, double& opt9,
                     double& opt10, double& opt11, double& opt12, double& opt13, double& opt14);

// State of the turn detector, channels 0 to 100: seen (1 once the channel had its first value),
// the previous value, and rising (1 after a minimum until the next maximum).
extern rt::FixedArray<double, 0, 100> CrossingSeen;
extern rt::FixedArray<double, 0, 100> CrossingLast;
extern rt::FixedArray<double, 0, 100> CrossingRising;

// Feeds x to channel `channel` (rounded); reports a minimum (minFlag = -1, minOut = the previous
// value) when the series stops falling and a maximum (maxFlag = -1, maxOut) when it stops rising,
// within the relative tolerance k. reset = 1 clears every channel first. True when a turn is
// reported. A channel outside 0..100 raises a subscript error.
bool CrossingDetect(double x, double& minOut, double& maxOut, double channel, double& minFlag,
                    double& maxFlag, double k, double reset);

// Start-of-program values of the turn detector.
void ResetCrossingDetect();
