#pragma once
// The two table builders behind the class's table methods: a text table that builds one
// tab-separated line, and a numeric table that builds a fixed-width line of formatted numbers
// while it keeps every number in a memory of 90 columns and 60000 rows (a ring: row 60001 is row 1).
// Each class instance owns its own pair, so one client's new table or row reset never touches
// another client's rows.
#include <string>
#include <vector>

#include "aDll/api/clsLumavDraw.h"
#include "platform/runtime/FixedArray.h"

inline constexpr int kElementColumns = 90;
inline constexpr double kElementRows = 60000;

class ElementTables {
public:
    // Text table: KeySub ElementKey::Header a header cell, Value a value cell, EndOfRow returns the
    // line in ElemEntete, others a lone tab.
    void Texte(double KeySub, std::string& ElemEntete, const std::string& ElemFormat,
               const std::string& ElemResultatTexte);
    // Numeric table: KeySub one of ElementKey; every call reports the column, row and header count.
    void Core(double KeySub, std::string& ElemEntete, const std::string& ElemFormat, double ElemResultatDouble,
              int& CurrentRow, int& NbCol, int& CurrentCol, const std::string& ElemResultatTexte);

    // The stored table: header of column c (1..90), value at column c and row r (1..60000; 0 for
    // a cell never written).
    const std::string& Header(int c) const { return headers_[c]; }
    double Value(int c, double r) const;

    // Text table state.
    std::string TextLine;
    short TextColumn = 0;
    // Numeric table state.
    std::string Line;
    double Row = 0;
    double HeaderCount = 0;
    double ValueColumn = 0;

private:
    rt::FixedArray<std::string, 1, kElementColumns> headers_{};
    // Column c, row r at values_[c - 1][r - 1]; columns grow on demand.
    std::vector<std::vector<double>> values_ = std::vector<std::vector<double>>(kElementColumns);
};

// The cell text of a header of the numeric table (exactly the width of the format).
std::string NumericHeaderCell(const std::string& header, const std::string& format);
