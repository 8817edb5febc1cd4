#pragma once
// The 2D engine's routines go on after a failed step: the failure is reported through
// BonaxesWarning with the routine's text and the next step runs.
#include <exception>

#include "aDll/plot2d/PrinterPages.h"

template <class F>
void BonaxesStep(const char* failText, F&& step) {
    try {
        step();
    } catch (const std::exception&) {
        BonaxesWarning(failText);
    }
}
