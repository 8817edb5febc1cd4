#include "LumavOrbital/core/VariableThrust.h"

#include "platform/runtime/CheckedMath.h"
#include "shared/Alerts.h"
#include "shared/LocaleNumbers.h"

double VariableThrustZeroReported;

bool EvaluateVariableThrust(double code, double t, const VariableThrustBoxes& boxes, VariableThrustLaw& law) {
    if (code != 1 && code != 2) return false;
    auto number = [](const std::string& text) {
        int status = -1;
        return ValLocale(text, status);
    };
    const double dTdays = (number(boxes.InitialTime) + t) / 86400;
    double power = number(boxes.P0) + number(boxes.p1) * dTdays +
                   number(boxes.p2) * rt::CheckedPow(dTdays, number(boxes.expo1));
    const double pmini = number(boxes.Pmini);
    if (power < pmini) power = pmini;

    const double thrust = number(boxes.Thrust);
    double coefficient = 1;
    if (thrust != 0) {
        coefficient = (number(boxes.Thrust0) + number(boxes.c1) * power +
                       number(boxes.c2) * rt::CheckedPow(power, number(boxes.expo2))) / thrust;
        VariableThrustZeroReported = 0;
    } else if (VariableThrustZeroReported == 0) {
        // The law is normalised by this box; with 0 it has no value, and the run goes on unscaled.
        UserWarning("_Variable thrust: the Thrust box is 0, the thrust is not scaled");
        VariableThrustZeroReported = 1;
    }
    law.Power = power;
    law.Coefficient = rt::CheckFinite(coefficient);
    law.IspApplies = code == 1;
    if (law.IspApplies)
        law.Isp = number(boxes.Isp0) + number(boxes.Isp1) * power +
                  number(boxes.Isp2) * rt::CheckedPow(power, number(boxes.expo3));
    return true;
}

void ResetVariableThrust() { VariableThrustZeroReported = 0; }
