#include "shared/BoxNumbers.h"

#include "platform/dialogs/Dialogs.h"
#include "shared/LocaleNumbers.h"

std::optional<double> BoxNumber(const forms::TextBox& box, const std::string& text) {
    const auto value = ValTextInRange(text);
    if (!value)
        MsgBox("The box " + box.Name() + " cannot hold \"" + text + "\": the number is beyond the range of numbers.",
               vbExclamation, "Number out of range");
    return value;
}

bool BoxNumbersInRange(std::initializer_list<const forms::TextBox*> boxes) {
    for (const forms::TextBox* box : boxes)
        if (!BoxNumber(*box)) return false;
    return true;
}
