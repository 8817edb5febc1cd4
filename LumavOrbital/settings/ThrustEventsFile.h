#pragma once
// The thrust events file: a header of comment lines ("$", "%" or ";"), an optional "$DATE" line,
// then thrust start and end times in seconds separated by blanks.
#include <string>
#include <vector>

struct ThrustEvents {
    std::vector<double> values;  // start 1, end 1, start 2, ...
    std::string dateText;        // day month year [hour minute second], empty without a date line
    bool overCapacity = false;   // more values than the reader holds
};

// Reads the lines of an events file. Comment lines are skipped wherever they stand, as the run's
// reader of the same file skips them.
ThrustEvents ParseThrustEvents(const std::vector<std::string>& lines);
// The leading number of a token ("." decimal separator); 0 when it does not begin with one.
double LeadingNumber(const std::string& token);
// The file the user named and its copy in the data folder are one file (after "..", doubled
// separators, links and, for existing files, any other spelling are resolved).
bool SameFile(const std::string& a, const std::string& b);
