#pragma once
// The settings file Lumav.ini in the working folder: 13 lines, one value each (station name,
// spreadsheet program, base folder, the three work folder suffixes, seven file names).
#include <array>
#include <string>
#include <string_view>
#include <vector>

inline constexpr int LumavIniLineCount = 13;
inline constexpr int LumavIniFileNumber = 40;
inline constexpr long long LumavIniMinimumLength = 100;  // a file this long or shorter counts as absent

// The values of the file's text (Windows-1252 bytes), at most 13, in line order. Each line is one
// value whatever it holds: blanks around it and a pair of double quotes around it are removed, and a
// comma is part of the value (a folder or program path may hold one). Takes any bytes.
std::vector<std::string> ParseLumavIni(std::string_view bytes);
// The file's bytes for 13 values: each value followed by CR LF, in Windows-1252.
std::string LumavIniText(const std::array<std::string, LumavIniLineCount>& values);
