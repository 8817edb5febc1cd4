#pragma once
// Readers of blank-separated number lists and of day/month/year date texts.
#include <string>
#include <vector>

#include "platform/runtime/Arrays.h"
#include "shared/LocaleNumbers.h"

// The numbers of a text whose items are separated by single blanks, read with ValText into elements
// 1..count of an array of as many elements as there are items (two blanks in a row make an empty item,
// which is skipped and leaves a trailing element at 0). A text without items raises a subscript error.
rt::DynArray<double> SplitNumbers(const std::string& text, double& count);
// SplitNumbers after every "/" and ":" became a blank (dates and times).
rt::DynArray<double> ParseDateNumbers(const std::string& text, double& count);
// values(1..6) := the first six items of a text of single-blank-separated items, each converted by the
// locale's strict conversion; fewer items, or two blanks in a row, raise an error.
template <typename Array>
void ParseNumbers6(const std::string& text, Array& values);
// Day, month and year of a text separated by "/", "-", ":" or a blank; the day's fraction is the time
// of day. normalised := "d/m/y h:m:s". A text with none of the separators changes nothing; a text
// with a single separator raises an error.
void ParseDateText(const std::string& text, double& year, double& month, double& day, std::string& normalised);
// The day, month and year texts that ParseDateText reads, in that order; none for a text without a
// separator, and the same error for a single separator.
std::vector<std::string> DateTextParts(const std::string& text);

// The items of ParseNumbers6 (shared by its template).
std::string ParseNumbers6Item(const std::string& trimmed, long& start);

template <typename Array>
void ParseNumbers6(const std::string& text, Array& values) {
    std::size_t b = text.find_first_not_of(' ');
    std::string s = b == std::string::npos ? std::string() : text.substr(b, text.find_last_not_of(' ') - b + 1);
    long start = 1;
    for (long i = 1; i <= 6; ++i) values[i] = LocaleStrictNumber(ParseNumbers6Item(s, start));
}
