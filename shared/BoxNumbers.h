#pragma once
// Numbers typed in a form's boxes, for handlers that must not stop half way, unheard, on a number
// beyond the range of numbers.
#include <initializer_list>
#include <optional>
#include <string>

#include "platform/forms/Controls.h"

// A box as the user knows it: by the caption beside it, never by the control's name.
struct CaptionedBox {
    const forms::TextBox& box;
    std::string caption;
};

// The number of text (by default the box's own text), read as ValText reads it. A number beyond
// the range of numbers is said to the user, naming the box by its caption, and gives no value, so
// that the handler can leave the form as it was.
std::optional<double> BoxNumber(const CaptionedBox& box, const std::string& text);
inline std::optional<double> BoxNumber(const CaptionedBox& box) { return BoxNumber(box, box.box.Text()); }
// The same for a box read as Val reads it (a point as the decimal separator, whatever the locale).
std::optional<double> BoxPlainNumber(const CaptionedBox& box);
// The same for a box whose number becomes a whole number (a Long): one beyond that range is named too.
std::optional<double> BoxWholeNumber(const CaptionedBox& box);
// Whether every box's number is in range; the first that is not is named to the user. A handler
// checks all its boxes with it before applying any.
bool BoxNumbersInRange(std::initializer_list<CaptionedBox> boxes);
