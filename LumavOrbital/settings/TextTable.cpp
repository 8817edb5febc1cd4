#include "LumavOrbital/settings/TextTable.h"

#include "LumavOrbital/core/DrawWrappers.h"
#include "platform/runtime/Strings.h"

void AddTextTableCell(double key, const std::string& text, int width) {
    // The library reads a column title from the header argument and a value from the value argument.
    std::string title, value;
    (key == ElementKey::Header ? title : value) = text;
    std::string format = rt::Space(width);
    DrawVariant none;
    CheckDraw(Draw().ElementTxtTab(key, title, format, value, none), "ElementTxtTab");
}

std::string TakeTextTableRow() {
    // The finished line comes back in the header argument.
    std::string line, format, value;
    DrawVariant none;
    double key = ElementKey::EndOfRow;
    CheckDraw(Draw().ElementTxtTab(key, line, format, value, none), "ElementTxtTab");
    return line;
}
