#pragma once
// A form's plain number boxes as one table of {box, record field, format}: the same rows show a record
// and read it back, so that saving a record nobody touched writes back the numbers it was shown with.
// Boxes with rules of their own (a value repaired on load, a box shared by two fields) stay code.
#include <span>
#include <string>

#include "platform/forms/Controls.h"

struct NumberBox {
    forms::TextBox& box;
    double& field;
    const char* pattern = nullptr;  // a display pattern such as "#,##0.0"; none: the general form
};

// The text a box shows for a value, in the user's own separators (the form the locale reader reads
// back): the pattern, or the general number form.
std::string NumberBoxText(double value, const char* pattern);
// Each box shows its field, in table order; each box's Change handler runs as its text is set.
void ShowNumberBoxes(std::span<const NumberBox> rows);
// Each field takes its box's number, read with the user's separators; a box that cannot be read
// leaves its field as it was.
void ReadNumberBoxes(std::span<const NumberBox> rows);
