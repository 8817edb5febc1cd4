#pragma once
// The cells of a result row: header, format and value of each column, given one by one to the
// drawing library's element table, which lays them out and returns the assembled line.
#include <string>

struct ElementsRecord;

// The focus a result table is about: the orbit record's focus, unless a run centred elsewhere names
// its own for as long as it holds a TableFocusScope (the Sun System run: the Sun). A row about
// another body passes that body's name as its label.
struct ResultFocus {
    std::string name;   // trimmed
    double radius = 0;  // m
    double mu = 0;      // m3/s2
};
ResultFocus TableFocus();

using ResultFocusSource = ResultFocus (*)();
class TableFocusScope {
public:
    explicit TableFocusScope(ResultFocusSource source);
    ~TableFocusScope();
    TableFocusScope(const TableFocusScope&) = delete;
    TableFocusScope& operator=(const TableFocusScope&) = delete;

private:
    ResultFocusSource previous_;
};

// The label as the row shows it in its last cell ("Earth", "Moon"...), and the quoted prefix of the
// eccentricity cell for a row about another body than the focus ("" for the focus).
struct RowLabelParts {
    std::string label;      // the label as the caller's variable receives it (trimmed)
    std::string rowLabel;   // first character, then lower case
    std::string bodyPrefix;
};
RowLabelParts ResultRowLabel(const std::string& label, const std::string& bodyName);

// Gives the cells of one line (key 1 header line, 0 value line) for the elements E at time t and
// returns the line the library assembled. The value line stores its derived values back into E.
std::string ComposeResultLine(ElementsRecord& E, double t, const RowLabelParts& label, double key);

// The number of "#" the thrust and the specific impulse add to the eccentricity, mass and dV cells.
std::string ThrustIspDigits();
