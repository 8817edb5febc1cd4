#include "LumavOrbital/core/Palette.h"

#include <cmath>

#include "LumavOrbital/core/DrawWrappers.h"
#include "LumavOrbital/runstate/RunState.h"
#include "platform/runtime/Numbers.h"
#include "platform/runtime/RuntimeError.h"

namespace {
const double kPalette[11][3] = {{0, 0, 0},     {175, 0, 0},   {0, 255, 0},   {0, 0, 255},
                                {255, 155, 0}, {0, 240, 240}, {255, 0, 255}, {128, 128, 0},
                                {0, 128, 128}, {128, 0, 128}, {128, 128, 128}};
}

void ColorIndexRGB(double& colour, double& red, double& green, double& blue) {
    const double redOnEntry = red;
    const long k = rt::CLng(colour) % 11;
    if (k < 0) {
        red = 255;
        green = 0;
        blue = 0;
        colour = 1;
    } else {
        red = kPalette[k][0];
        green = kPalette[k][1];
        blue = kPalette[k][2];
    }
    if (redOnEntry != 1.11) SelectImageColour(CurrentImageNo, red, green, blue);
}
