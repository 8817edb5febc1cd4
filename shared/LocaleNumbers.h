#pragma once
// Numbers read from texts written with the user's separators (forms, text files, spreadsheet cells)
// or with the program's own patterns, sometimes in double quotes.
#include <optional>
#include <string>

// Module data: the user's separators, loaded by the first ValLocale call with a non-empty text and
// kept for the rest of the program. (The names carry "Loaded" because the locale layer's accessors
// already use the plain names.)
extern std::string LoadedDecimalSeparator;
extern std::string LoadedThousandsSeparator;
extern double SeparatorsLoaded;  // 0 until loaded, then 1

// The number of the text; status receives -1 (no comma left to interpret, or an empty text), 0 (every
// comma taken as a thousands separator) or 1 (the one comma taken as the decimal separator). A step
// that fails (a number beyond the range of numbers among them) is shown in an "ERROR n° " box and
// the reading goes on; the overflow reads as 0.
double ValLocale(const std::string& text, int& status);
// ValLocale's number alone.
double ValText(const std::string& text);
// ValText's number without any message: no value for a number beyond the range of numbers, so
// that a form can name the box before anything reads it.
std::optional<double> ValTextInRange(const std::string& text);
// Loads LoadedDecimalSeparator and LoadedThousandsSeparator from the user's locale.
void InitLocaleSeparators();
// The text of a locale item of the user's locale: 14 the decimal separator, 15 the thousands
// separator; any other item is empty.
std::string GetLocaleString(int infoNumber);

// The locale's strict conversion of a text to a number (the locale's decimal separator, optional
// thousands separators between digits, optional sign and exponent, surrounding blanks): any other
// text raises a type-mismatch error.
double LocaleStrictNumber(const std::string& text);

// Start-of-program values (separators not loaded).
void ResetLocaleNumbers();
