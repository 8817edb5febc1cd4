/*
 * Turns a box's text into an optional number. Each reader gets its value (ValTextInRange, or
 * rt::Val with its overflow caught), and SaidWhenOutOfRange turns an empty result into one message
 * that names the box by its caption, so a caller only has to check the optional.
 */
#include "shared/BoxNumbers.h"

#include "platform/dialogs/Dialogs.h"
#include "platform/runtime/Numbers.h"
#include "platform/runtime/RuntimeError.h"
#include "platform/runtime/Strings.h"
#include "shared/LocaleNumbers.h"

namespace {

void SayBoxCannotHold(const CaptionedBox& box, const std::string& text, const std::string& why) {
    MsgBox("The box \"" + rt::Trim(box.caption) + "\" cannot hold \"" + text + "\": " + why, vbExclamation,
           "Number out of range");
}

// Passes the value through unchanged; only an empty value brings up the message.
std::optional<double> SaidWhenOutOfRange(const CaptionedBox& box, const std::string& text,
                                         std::optional<double> value) {
    if (!value) SayBoxCannotHold(box, text, "the number is beyond the range of numbers.");
    return value;
}

}  // namespace

std::optional<double> BoxNumber(const CaptionedBox& box, const std::string& text) {
    return SaidWhenOutOfRange(box, text, ValTextInRange(text));
}

std::optional<double> BoxPlainNumber(const CaptionedBox& box) {
    const std::string text = box.box.Text();
    std::optional<double> value;
    try {
        value = rt::Val(text);
    } catch (const rt::RuntimeError& e) {
        // Only overflow becomes an empty value; any other runtime error still goes up to the
        // caller.
        if (e.Number() != rt::ErrOverflow) throw;
    }
    return SaidWhenOutOfRange(box, text, value);
}

bool BoxNumbersInRange(std::initializer_list<CaptionedBox> boxes) {
    // Stops at the first box out of range, so the user hears of one box at a time.
    for (const CaptionedBox& box : boxes)
        if (!BoxNumber(box)) return false;
    return true;
}

std::optional<double> BoxWholeNumber(const CaptionedBox& box) {
    const auto value = BoxNumber(box);
    // The bounds lie half a unit outside the Long range, so 2147483647.4 passes and 2147483647.5
    // is named. The negated form also names a NaN, since every comparison with it is false.
    if (value && !(*value >= -2147483648.5 && *value < 2147483647.5)) {
        SayBoxCannotHold(box, box.box.Text(), "a whole number from -2147483648 to 2147483647 is wanted.");
        return std::nullopt;
    }
    return value;
}
