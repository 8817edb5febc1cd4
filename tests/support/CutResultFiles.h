#pragma once
// A result file after a disk that filled in mid-run and got room back, against the same run on a
// roomy disk: whole, or said once as not written; and each of its lines one the roomy run wrote or
// the end of one (a buffer the disk refused ends in the middle of a line), never the start of a line
// the disk cut with another line glued to it.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "tests/shared/AlertLog.h"

namespace cut_files {

inline std::string Bytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The lines of a text, CR LF apart; a last piece without its line end counts as a line.
inline std::vector<std::string> LinesOf(const std::string& text) {
    std::vector<std::string> lines;
    std::size_t start = 0, end;
    while ((end = text.find("\r\n", start)) != std::string::npos) {
        lines.push_back(text.substr(start, end - start));
        start = end + 2;
    }
    if (start < text.size()) lines.push_back(text.substr(start));
    return lines;
}

// How many alerts said that the result file could not be written.
inline int TimesSaidNotWritten(const AlertLog& said, const std::string& path) {
    return said.CountHolding("the result file " + path + " could not be written");
}

inline void ExpectWholeOrSaidOnce(const AlertLog& said, const std::string& path, const std::string& roomy) {
    const int named = TimesSaidNotWritten(said, path);
    EXPECT_LE(named, 1) << path;
    EXPECT_TRUE(Bytes(path) == roomy || named == 1)
        << path << " holds " << Bytes(path).size() << " bytes of " << roomy.size() << " and was not said";
}

// `note`, when given, marks a line the program adds only after a refused write (the report's reopening).
inline void ExpectNoCutLineGlued(const std::string& path, const std::string& roomy, const std::string& note = "") {
    const std::vector<std::string> roomyLines = LinesOf(roomy);
    for (const std::string& line : LinesOf(Bytes(path))) {
        if (!note.empty() && line.find(note) != std::string::npos) continue;
        const bool endOfARoomyLine = std::any_of(roomyLines.begin(), roomyLines.end(),
                                                 [&](const std::string& r) { return r.ends_with(line); });
        EXPECT_TRUE(endOfARoomyLine) << path << ": a line no roomy run writes: " << line;
    }
}

}  // namespace cut_files
