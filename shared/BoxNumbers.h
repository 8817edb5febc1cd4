#pragma once
// Numbers typed in a form's boxes, for handlers that must not stop half way, unheard, on a number
// beyond the range of numbers.
#include <optional>
#include <string>

#include "platform/forms/Controls.h"

// The number of text (by default the box's own text), read as ValText reads it. A number beyond
// the range of numbers, which raises an overflow, is said to the user, naming the box, and gives no
// value, so that the handler can leave the form as it was.
std::optional<double> BoxNumber(const forms::TextBox& box, const std::string& text);
inline std::optional<double> BoxNumber(const forms::TextBox& box) { return BoxNumber(box, box.Text()); }
