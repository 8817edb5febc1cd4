#pragma once
// The warnings log files of the results folder: Tmp01.txt (the main log box as at the last flush) and
// Warning_Tmp.xls (everything flushed since the program started, newest first, merged until it
// reaches 50000 bytes).

// Flush count and the size of the accumulated log measured at the last merge (life of the program).
extern double WarningFlushCount;
extern long WarningLogKeptSize;
// Whether a flush found the disk refusing the new log (said once in the program; the old log is kept).
extern bool WarningLogWriteFailed;

// Saves the text of the main log box into the log files (in the porkchop mode, the orbit form's
// box, where its alerts go, in front of it); does nothing unless RunMode is 0. Reports a file in use
// once per call and goes on; a new log the disk cannot take leaves the old one as it was and is said
// once in the program; never raises.
void FlushWarningLog();

// Start-of-program values.
void ResetWarningLog();
