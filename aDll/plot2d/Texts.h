#pragma once
// Texts written at a data point of the current window's frame, shifted by millimetres, on its
// picture box and, when the window prints, on the printer. "bri005d" moves the text cursor of
// both devices to the point instead of writing; "bri005f" puts the printer's cursor back.
#include <functional>
#include <string>

#include "platform/runtime/FixedArray.h"

// The printer's cursor kept by "bri005d" and by every text written on the printer.
extern rt::FixedArray<double, 1, 2> SavedPrinterCursor;

// Every text written on a window's picture box (text and pen position), for whoever watches.
extern std::function<void(const std::string& text, double x, double y)> TextObserver;

void BonTexte(double x, double y, double dx, double dy, const std::string& text);
// A text that says something else on the printed page (a scale: the page is not drawn at the
// picture's size).
void BonTexte(double x, double y, double dx, double dy, const std::string& text, const std::string& pageText);
void BonTexteAt(double x, double y, const std::string& text);
// At the window's last pen point.
void BonTexteLast(const std::string& text);

void ResetTexts();
