/*
 * Formats numbers for the files that always use a point as decimal separator.
 */
#include "LumavOrbital/output/InvariantText.h"

#include <cmath>

#include "platform/runtime/Numbers.h"

// Negative zero prints with a blank, as zero does.
std::string InvariantPrintForm(double x) {
    return (std::signbit(x) && x != 0 ? "-" : " ") + rt::NumberText(std::abs(x)) + " ";
}
