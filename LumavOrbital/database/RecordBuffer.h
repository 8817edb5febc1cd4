#pragma once
// Backup copies of the current case, appending a buffered case as a new case, and copying a range of
// cases into the database of another directory.
#include <string>

#include "LumavOrbital/database/CaseRecords.h"
#include "LumavOrbital/database/ConfigRecord.h"
#include "LumavOrbital/database/ManoeuvreRecord.h"
#include "LumavOrbital/database/OrbitRecord.h"

// One backup per current record.
struct CaseRecordBackups {
    DatabaseRecord DDA;
    FocusRecord DOP;
    ScenarioRecord DMA;
    ConfigRecord DCO;
    OrbitRecord DEL;
    ManoeuvreRecord DPU;
    rt::FixedArray<ExtensionRecord, 11, 14> DN;
};
extern CaseRecordBackups BufferedCase;

// Saves the whole current case into the backups.
void BufferCurrentRecords();
// Writes the buffered case into the database of DataDirectory as a new case: new sub-records, then a
// new master record pointing at them. The case is written whole or not at all: when a record cannot
// be written, those written are taken back and the files, numbers and counts are as they were.
// Returns empty when the case was written, else what stopped it (the file that could not be written).
// While a job runs nothing is changed or written.
std::string AppendBufferedRecords();
// Copies master records first .. last (last = -1: to the last one) of the current database, each with
// its sub-records and extensions, to the end of the database in newDir. The clamped range is written
// back into first and last. The case in memory and DataDirectory are those of before the copy. A case
// that cannot be written whole is left out of the copy and the next one is tried; when any was left
// out, the copy says so once, naming newDir and how many cases it holds whole. Returns the number of
// cases copied whole. While a job runs nothing is copied or said, and the result is 0.
int CopyRecordsToDirectory(std::string& newDir, double& first, double& last);
