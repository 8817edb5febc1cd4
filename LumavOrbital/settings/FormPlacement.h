#pragma once
// The settings forms lay out their controls by hand: a control goes into its container (when one is
// given) at its place and size in twips.
#include "platform/forms/Form.h"

inline void Place(forms::Control& c, forms::Control* container, double left, double top, double width,
                  double height) {
    if (container) c.SetContainer(container);
    c.Move(left, top, width, height);
}
