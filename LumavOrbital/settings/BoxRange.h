#pragma once
// Boxes checked before a handler applies any of them: a number beyond the range of numbers cannot
// be stored, and meeting it half way through would leave the case half applied.
#include <span>
#include <string>

#include "platform/forms/Controls.h"

// Whether the number a text starts with, read as the locale reader reads it, lies beyond the range
// of numbers (reading it overflows).
bool BeyondNumberRange(const std::string& text);
// Names to the user the first box whose number lies beyond the range of numbers; true when none does.
bool BoxesWithinNumberRange(std::span<const forms::TextBox* const> boxes);
