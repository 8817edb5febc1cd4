#pragma once
// One line of a text table built in the drawing library's line buffer (column titles or values, each
// in a column of a given width). A failing call raises the runtime error of the drawing library.
#include <string>

#include "aDll/api/clsLumavDraw.h"

// key ElementKey::Header adds a column title, ElementKey::Value a value; width is the column's width in characters.
void AddTextTableCell(double key, const std::string& text, int width);
// The line built so far; the buffer starts a new line.
std::string TakeTextTableRow();
