#include "shared/BoxNumbers.h"

#include "platform/dialogs/Dialogs.h"
#include "platform/runtime/RuntimeError.h"
#include "shared/LocaleNumbers.h"

std::optional<double> BoxNumber(const forms::TextBox& box, const std::string& text) {
    try {
        return ValText(text);
    } catch (const rt::RuntimeError& e) {
        if (e.Number() != rt::ErrOverflow) throw;
        MsgBox("The box " + box.Name() + " cannot hold \"" + text + "\": the number is beyond the range of numbers.",
               vbExclamation, "Number out of range");
        return std::nullopt;
    }
}
