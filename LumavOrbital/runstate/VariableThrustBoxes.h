#pragma once
// The coefficients of the variable-thrust laws as their boxes hold them (texts, read as numbers at
// every use, so that an edit during a run reaches the following thrust evaluations).
#include <string>

struct VariableThrustBoxes {
    // Electrical power: Power = max(Pmini, P0 + p1 * dTdays + p2 * dTdays ^ expo1),
    // dTdays = (time + InitialTime) / 86400.
    std::string Pmini, P0, p1, p2, expo1, InitialTime;
    // Thrust coefficient = (Thrust0 + c1 * Power + c2 * Power ^ expo2) / Thrust.
    std::string Thrust0, c1, c2, expo2, Thrust;
    // Isp = Isp0 + Isp1 * Power + Isp2 * Power ^ expo3.
    std::string Isp0, Isp1, Isp2, expo3;
};

// The texts the panel starts with.
inline VariableThrustBoxes DesignVariableThrustBoxes() {
    return {"997",     "1340",        "0.42",    "-91.8", "0.3446",  "4010759.4", "-0.1599 ", "-0.00008819",
            "0.00959", "0.5",         "0.05498", "-1221.7", "- 1.6795", "136.378", "0.5"};
}
