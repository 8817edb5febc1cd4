#include "shared/BoxNumbers.h"

#include "platform/dialogs/Dialogs.h"
#include "platform/runtime/Strings.h"
#include "shared/LocaleNumbers.h"

namespace {

void SayBoxCannotHold(const CaptionedBox& box, const std::string& text, const std::string& why) {
    MsgBox("The box \"" + rt::Trim(box.caption) + "\" cannot hold \"" + text + "\": " + why, vbExclamation,
           "Number out of range");
}

}  // namespace

std::optional<double> BoxNumber(const CaptionedBox& box, const std::string& text) {
    const auto value = ValTextInRange(text);
    if (!value) SayBoxCannotHold(box, text, "the number is beyond the range of numbers.");
    return value;
}

bool BoxNumbersInRange(std::initializer_list<CaptionedBox> boxes) {
    for (const CaptionedBox& box : boxes)
        if (!BoxNumber(box)) return false;
    return true;
}

std::optional<double> BoxWholeNumber(const CaptionedBox& box) {
    const auto value = BoxNumber(box);
    if (value && !(*value >= -2147483648.5 && *value < 2147483647.5)) {
        SayBoxCannotHold(box, box.box.Text(), "a whole number from -2147483648 to 2147483647 is wanted.");
        return std::nullopt;
    }
    return value;
}
