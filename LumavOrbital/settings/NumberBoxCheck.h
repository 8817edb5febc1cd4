#pragma once
// The check of a form's number boxes before its Validation or Save: a text that is not a number, or a
// quantity that must be positive and is not, is named to the user and nothing is saved or run. The
// texts the forms themselves write (grouped digits, the user's separators, an exponent) all pass.
#include <span>
#include <string>

#include "platform/forms/Controls.h"

struct CheckedBox {
    const forms::TextBox& box;
    std::string name;       // what the user sees the box as
    bool positive = false;  // the quantity must be greater than 0
};

// Whether the text reads as a number; an empty text reads as 0, as it always did.
bool ReadsAsNumber(const std::string& text);
// True when every box passes; otherwise an information box names the first box that does not
// (title "Data not valid") and the answer is false.
bool NumberBoxesValid(std::span<const CheckedBox> boxes);

class FrmPulsesForm;
// The number boxes of the pulses form, as its Validation and Save read them.
bool PulsesNumberBoxesValid(const FrmPulsesForm& f);
