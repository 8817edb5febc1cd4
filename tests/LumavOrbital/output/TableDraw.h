#pragma once
#include <string>
#include <utility>
#include <vector>

#include "platform/runtime/Strings.h"
#include "shared/PatternFormat.h"
#include "tests/support/RecordingDraw.h"

// The element table of the drawing library as far as the rows need it: each cell laid out in the
// width of its format, the line handed back at key -1.
class TableDraw : public RecordingDraw {
public:
    std::string line;
    std::vector<std::pair<std::string, std::string>> valueCells;  // header, cell text
    int ElementTab(double& key, std::string& header, std::string& format, double& value, std::int32_t&, std::int32_t&,
                   std::int32_t&, std::int32_t& flag, std::string& text, DrawVariant&) override {
        if (key == -1) {
            header = line;
            line.clear();
            return 0;
        }
        const long F = rt::Len(format), H = rt::Len(header);
        std::string cell;
        if (key == 1) {
            if (H + 1 < F) cell = std::string(F - H - 1, ' ') + header + " ";
            else if (H <= F) cell = std::string(F - H, ' ') + header;
            else cell = rt::Left(header, F);
        } else if (flag == 1 && !text.empty()) {
            cell = text;
        } else {
            cell = ApplyNumberPattern(value, format, ".", ",");
            if (rt::Len(cell) < F) cell = std::string(F - rt::Len(cell), ' ') + cell;
            valueCells.emplace_back(header, cell);
        }
        line += cell;
        return 0;
    }
    std::string Cell(const std::string& header) const {
        for (const auto& [h, c] : valueCells)
            if (h == header) return c;
        return "<none>";
    }
};
