#pragma once
// Numbers of the files that are always written with a point as decimal separator, whatever the
// user's locale: Print # would use the user's separator, so these files format their numbers here.
#include <string>

// The print form of a number with a point: a blank or the minus sign, the general form (up to 15
// significant digits, the zero before the point), then one blank.
std::string InvariantPrintForm(double x);
