#pragma once
// A twenty-year table of a body's osculating orbit about a focus, one row per sidereal day, as text
// for a spreadsheet.
#include <functional>
#include <string>

struct ElementsRecord;

inline constexpr const char* EphemeridesFileName = "ephemerides.xls";
inline constexpr int EphemeridesRowCount = 7321;
inline constexpr double EphemeridesStep = 86161.45;  // s, one sidereal day

// What keeps the table of body about focus from being made (no body or no focus named, a name the
// planet theory gives no position for, a body that is its own focus), said once before any row is
// computed; empty when it can be made.
std::string EphemeridesProblem(const std::string& body, const std::string& focus);

// Writes the table of body about focus from the epoch (julianDayT0, the same instant as the day count
// epochDayCount) into path, replacing the file. Each step that fails is skipped and the next runs;
// the result is true only when every write succeeded. With an EphemeridesProblem nothing is written
// and the result is false; a body position that raises an alert ends the table at once, without a
// file, and the result is false. Every 100th row (0, 100, ..., 7300) is handed
// to progress with its time (s after the epoch) and orbit.
bool WriteEphemeridesFile(const std::string& path, const std::string& body, const std::string& focus,
                          double julianDayT0, double epochDayCount,
                          const std::function<void(double timeS, const ElementsRecord& orbit)>& progress);

// The folder the table goes into: the results folder, or the current folder when none is set.
std::string EphemeridesDirectory();
