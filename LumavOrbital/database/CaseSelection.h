#pragma once
// What selecting a case reads: the master record, then each sub-record it points to with its
// extension, keeping every extension file at least as long as its base file.

// Reads master record n (clamped by the store) into DDA, takes its sub-record numbers into
// CurrentSubRecordNumbers and reads the sub-records. DatabaseRecordCount is kept at the number of
// master records. While a job runs nothing is read or changed.
void ReadSelectedCase(double n);

// Reads, in this order, the focus record, the configuration record and extension 11, the orbit
// record and extension 12, the manoeuvre record and extension 13, each under the number held in
// CurrentSubRecordNumbers; after each base and extension pair, an extension file holding fewer
// records than its base file is topped up with copies of the extension record just read. The
// numbers in CurrentSubRecordNumbers are never changed by the reads.
void ReadCaseSubRecords();
