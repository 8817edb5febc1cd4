#pragma once
// The mission database: one fixed-length record file per record kind in DataDirectory, each opened
// for a single read or write and closed again. The kind is also the file number of its file.
#include <cstddef>
#include <memory>
#include <set>
#include <string>

#include "platform/runtime/FixedArray.h"

// Record kinds; each is also the file number under which its file is opened.
inline constexpr int KindDatabase = 5;      // lumavda.set, DDA
inline constexpr int KindScenario = 6;      // lumavma.set, DMA (declared, never opened)
inline constexpr int KindFocus = 7;         // lumavop.set, DOP
inline constexpr int KindConfig = 8;        // lumavco.set, DCO
inline constexpr int KindOrbit = 9;         // lumavel.set, DEL
inline constexpr int KindManoeuvre = 10;    // lumavpu.set, DPU
inline constexpr int KindExtension11 = 11;  // lumavn11.set ... lumavn14.set, DN(11) ... DN(14)
inline constexpr int KindExtension12 = 12;
inline constexpr int KindExtension13 = 13;
inline constexpr int KindExtension14 = 14;
// The extension of a sub-record kind is read and written under kind + ExtensionKindOffset.
inline constexpr int ExtensionKindOffset = 3;

// Numbers of the sub-records in memory.
struct SubRecordNumbers {
    double Focus = 0;
    double Config = 0;
    double Orbit = 0;
    double Manoeuvre = 0;
    double Scenario = 0;
    bool operator==(const SubRecordNumbers&) const = default;
};

extern rt::FixedArray<double, 1, 15> RecordCounts;  // records per file, as the last access saw it
extern SubRecordNumbers CurrentSubRecordNumbers;
extern double DatabaseRecordCount;  // master records as last known
extern double LastWriteCount;       // record count of the file last written
extern double ReadSubRecordMode;    // 0: read recno; 1: read the number in status; 2: as 1, file checked first
extern double SaveRecordNumber;     // the number the Save buttons write (0 appends; -2 after a refused write)
// The stored numbers (file and number) a read could not find on file, and the files that gave no record at all,
// already said to the user: a damaged case is said once in a session, not at every form that reads it again
// (kept on purpose until the program ends).
extern std::set<std::string> RecordsNotOnFileSaid;

// Writes the in-memory record of kind (5 to 14) as record recno of its file: 0 appends, below 1 is
// record 1. On a failed write recno becomes -2 and the record, its number and the counts are left
// as they were. While a job runs (JobRunning) nothing is written and recno becomes -2: the case in
// memory and the database it came from are the job's.
void EsEnreg(double kind, double& recno);
// Record writes that make one save (a case with its sub-records, a sub-record with its extension).
// Each write is made by EsEnreg; what it changes (the file's bytes and length, the record's number,
// the current numbers and the counts) is kept first, so that when a later write fails every earlier
// one is taken back, the last first, and the database is as it was before the first.
class RecordWriteGroup {
public:
    RecordWriteGroup();
    ~RecordWriteGroup();
    RecordWriteGroup(const RecordWriteGroup&) = delete;
    RecordWriteGroup& operator=(const RecordWriteGroup&) = delete;

    // EsEnreg(kind, recno); false when the write failed (recno is then -2 and its file as it was).
    bool Write(int kind, double& recno);
    // Takes back every write made so far, the last first. Returns what stopped the save: the first
    // file that could not be written and, when one could not be put back as it was, that file too.
    std::string TakeBack();
    // True when the last TakeBack put every file back as it was.
    bool TakenBackWhole() const { return takenBackWhole_; }

private:
    struct Writes;
    std::unique_ptr<Writes> writes_;
    std::string failedFile_;
    bool takenBackWhole_ = true;
};

// Writes the in-memory sub-record of kind (configuration, orbit or manoeuvre) and then its extension
// record (kind + ExtensionKindOffset), as the Save buttons do. The extension is written at the number
// the sub-record got, whatever the extension file holds: an extension file with fewer records than
// that is first topped up with copies of the extension record (as selecting a case does), and a
// record at that number is replaced. The writes are one save: when one cannot be made, those made are
// taken back (files, numbers and the store's counts as they were), so that no case can point at a
// sub-record without its extension, and recno is -2. A failure the database's read-only mode does not
// explain is said, naming the file. Returns the kind whose write failed, 0 when all were written.
// While a job runs nothing is written or said: recno becomes -2 and kind is returned.
int WriteSubRecordAndExtension(int kind, double& recno);
// Reads one record of kind into its in-memory record (see ReadSubRecordMode). The number read,
// clamped to 1 .. count, is left in recno; status becomes -1 when nothing was read. A stored number
// (modes 1 and 2) that the file cannot give is said, naming the file, the number and the record read; a
// file that gives none (missing, empty, a folder in its place) is said once, naming it, while its
// database holds cases (a folder without a master file is no database yet). The record in memory is
// then left as it was. While a job runs nothing is read: status becomes -1 and the records in memory
// stay the job's.
void EslireDd(double& recno, double& status, double kind);
// Master record position has been read into DDA. Every write numbers a master record with its
// position, so one whose own number is another (all zeros, all 0xFF, -7) is no case's: its numbers
// read other records through the clamp (case 1 for numbers below 1). Said once, naming the master
// file, the position and the record the case's own number reads; the reads by its numbers that
// follow from it are not said again.
void SayCaseNotOnFile(double position);
// recno below 1 becomes 1, else above count becomes count.
void ClampRecordNumber(double count, double& recno);

// Full path of the file of a kind in DataDirectory; empty for an unknown kind.
std::string RecordFilePath(int kind);
// Record length of a kind in bytes; 0 for an unknown kind.
std::size_t RecordLengthOfKind(int kind);

// Start-of-program values of the store, the current records and their backups.
void ResetRecordStore();
