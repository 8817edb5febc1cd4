/*
 * Shows a table of record fields in their number boxes and reads them back through the same rows.
 */
#include "LumavOrbital/settings/BoxFields.h"

#include "platform/runtime/Numbers.h"
#include "shared/LocaleNumbers.h"
#include "shared/NumberFormat.h"
#include "shared/ResumeNext.h"

std::string NumberBoxText(double value, const char* pattern) {
    // Without a pattern the value takes the general number form of rt::CStr.
    return pattern ? FormatPattern(value, pattern) : rt::CStr(value);
}

void ShowNumberBoxes(std::span<const NumberBox> rows) {
    for (const NumberBox& row : rows) QuietStep([&] { row.box.SetText(NumberBoxText(row.field, row.pattern)); });
}

void ReadNumberBoxes(std::span<const NumberBox> rows) {
    for (const NumberBox& row : rows) QuietStep([&] { row.field = ValText(row.box.Text()); });
}
