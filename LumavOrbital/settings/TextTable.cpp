#include "LumavOrbital/settings/TextTable.h"

#include "LumavOrbital/core/DrawWrappers.h"
#include "platform/runtime/Strings.h"

void AddTextTableCell(double key, const std::string& text, int width) {
    std::string entry = text;
    std::string format = rt::Space(width);
    std::string result;
    DrawVariant none;
    CheckDraw(Draw().ElementTxtTab(key, entry, format, result, none), "ElementTxtTab");
}

std::string TakeTextTableRow() {
    std::string entry, format, result;
    DrawVariant none;
    double key = ElementKey::EndOfRow;
    CheckDraw(Draw().ElementTxtTab(key, entry, format, result, none), "ElementTxtTab");
    return result;
}
