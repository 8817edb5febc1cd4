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

// Reads the lines of an events file. The values are those the run's reader of the same file takes
// (comment lines skipped wherever they stand); a value beyond the number range raises 6.
ThrustEvents ParseThrustEvents(const std::vector<std::string>& lines);
// The events file at path, its lines split as the run splits them; a file that cannot be opened
// raises.
ThrustEvents ReadThrustEvents(const std::string& path);
// The leading number of a token ("." decimal separator); 0 when it does not begin with one.
double LeadingNumber(const std::string& token);
// The file the user named and its copy in the data folder are one file (after "..", doubled
// separators, links and, for existing files, any other spelling are resolved).
bool SameFile(const std::string& a, const std::string& b);
