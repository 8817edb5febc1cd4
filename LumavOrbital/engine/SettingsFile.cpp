#include "LumavOrbital/engine/SettingsFile.h"

#include "platform/runtime/Files.h"
#include "platform/runtime/Strings.h"

std::vector<std::string> ParseLumavIni(std::string_view bytes) {
    const std::string text = rt::FromCp1252(bytes);
    std::vector<std::string> values;
    std::size_t start = 0;
    while (start < text.size() && values.size() < LumavIniLineCount) {
        std::size_t end = text.find_first_of("\r\n", start);
        if (end == std::string::npos) end = text.size();
        std::string value = rt::Trim(std::string_view(text).substr(start, end - start));
        if (value.size() >= 2 && value.front() == '"' && value.back() == '"') value = value.substr(1, value.size() - 2);
        values.push_back(value);
        start = end + (text.compare(end, 2, "\r\n") == 0 ? 2 : 1);
    }
    return values;
}

std::string LumavIniText(const std::array<std::string, LumavIniLineCount>& values) {
    std::string out;
    for (const std::string& v : values) {
        // The reader trims each line and strips one pair of enclosing quotes: a value with a blank at
        // either end keeps it only inside quotes.
        const bool quote = !v.empty() && (v.front() == ' ' || v.back() == ' ');
        out += quote ? "\"" + rt::ToCp1252(v) + "\"\r\n" : rt::ToCp1252(v) + "\r\n";
    }
    return out;
}
