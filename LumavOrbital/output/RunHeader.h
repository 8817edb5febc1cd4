#pragma once
// The traceability header of a computation: when, by which release on which workstation, from which
// record and dataset, with which thrusters, focus constants and accuracies the results were made.
#include <string>

// header := the whole header, no ordinary blank and no underscore in it (no-break spaces instead),
// lines separated by CR LF. The first header since the program started is logged as its "Start".
void BuildRunHeader(std::string& header);

// The current date and time as the program's log lines write them: "dddd,_d mmmm, yyyy" and the time.
std::string LongDateTimeText(const std::string& datePattern, const std::string& timePattern);
