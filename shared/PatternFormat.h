#pragma once
// The number pattern language of the program's texts (the subset it uses): "0" and "#" digit
// placeholders, "." the decimal separator, "," thousands grouping, "E+00"/"E-00" exponent form,
// "\x" a literal character, anything else literal; an optional second section after ";" for
// negative values. The separators written are given by the caller, so the formatter itself does not
// depend on the user's locale.
#include <string>
#include <string_view>

// `pattern` applied to `value` with the given decimal and thousands separators.
// Patterns are read once and kept (a few dozen of the last used, per thread).
std::string ApplyNumberPattern(double value, std::string_view pattern, std::string_view decimalSep,
                               std::string_view thousandsSep);

// Digits of |value| rounded to 15 significant digits, as the toolkit's conversions see a Double:
// `digits` holds the significant digits without leading zeros (at least one digit, "0" for zero) and
// `exponent10` is the power of ten of the first digit.
void SignificantDigits(double value, std::string& digits, int& exponent10);


// The plain invariant form: a blank or "-", at most 15 significant digits, "." as decimal separator,
// no zero before the separator of a value below 1, an exponent ("1E+16", "1E-05") for very large
// and very small magnitudes.
std::string InvariantNumber(double value);
