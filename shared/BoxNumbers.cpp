#include "shared/BoxNumbers.h"

#include "platform/dialogs/Dialogs.h"
#include "platform/runtime/Numbers.h"
#include "platform/runtime/RuntimeError.h"
#include "shared/LocaleNumbers.h"

namespace {

std::optional<double> SaidWhenOutOfRange(const forms::TextBox& box, const std::string& text,
                                         std::optional<double> value) {
    if (!value)
        MsgBox("The box " + box.Name() + " cannot hold \"" + text + "\": the number is beyond the range of numbers.",
               vbExclamation, "Number out of range");
    return value;
}

}  // namespace

std::optional<double> BoxNumber(const forms::TextBox& box, const std::string& text) {
    return SaidWhenOutOfRange(box, text, ValTextInRange(text));
}

std::optional<double> BoxPlainNumber(const forms::TextBox& box) {
    const std::string text = box.Text();
    std::optional<double> value;
    try {
        value = rt::Val(text);
    } catch (const rt::RuntimeError& e) {
        if (e.Number() != rt::ErrOverflow) throw;
    }
    return SaidWhenOutOfRange(box, text, value);
}

bool BoxNumbersInRange(std::initializer_list<const forms::TextBox*> boxes) {
    for (const forms::TextBox* box : boxes)
        if (!BoxNumber(*box)) return false;
    return true;
}

std::optional<double> BoxWholeNumber(const forms::TextBox& box) {
    const auto value = BoxNumber(box);
    if (value && !(*value >= -2147483648.5 && *value < 2147483647.5)) {
        MsgBox("The box " + box.Name() + " cannot hold \"" + box.Text() +
                   "\": a whole number from -2147483648 to 2147483647 is wanted.",
               vbExclamation, "Number out of range");
        return std::nullopt;
    }
    return value;
}
