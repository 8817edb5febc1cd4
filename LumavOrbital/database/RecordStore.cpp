#include "LumavOrbital/database/RecordStore.h"

#include <cmath>
#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <span>
#include <utility>
#include <vector>

#include "LumavOrbital/database/CaseRecords.h"
#include "LumavOrbital/database/ConfigRecord.h"
#include "LumavOrbital/database/DataDirectory.h"
#include "LumavOrbital/database/ManoeuvreRecord.h"
#include "LumavOrbital/database/OrbitRecord.h"
#include "LumavOrbital/database/RecordBuffer.h"
#include "LumavOrbital/runstate/JobGuard.h"
#include "LumavOrbital/runstate/RunState.h"
#include "platform/runtime/Files.h"
#include "platform/runtime/Numbers.h"
#include "platform/runtime/Strings.h"
#include "shared/Alerts.h"

std::string DataDirectory;

rt::FixedArray<double, 1, 15> RecordCounts;
SubRecordNumbers CurrentSubRecordNumbers;
double DatabaseRecordCount;
double LastWriteCount;
double ReadSubRecordMode;
double SaveRecordNumber;
std::set<std::string> RecordsNotOnFileSaid;

namespace {

// A kind passed as a Double names a file number; anything but 5 to 14 names no record file.
int KindOf(double kind) {
    double k = std::nearbyint(kind);
    return (k >= KindDatabase && k <= KindExtension14) ? static_cast<int>(k) : 0;
}

// Record numbers are whole numbers on file; a fractional request is rounded as the runtime rounds.
long long WholeNumber(double x) { return static_cast<long long>(std::nearbyint(x)); }

// The in-memory record of a kind, encoded with its own number field set to number.
std::vector<std::uint8_t> EncodeCurrent(int kind, std::int32_t number) {
    auto withNumber = [number](auto record) {
        record.RecordNumber = number;
        return EncodeRecord(record);
    };
    switch (kind) {
        case KindDatabase: return withNumber(DDA);
        case KindScenario: return withNumber(DMA);
        case KindFocus: return withNumber(DOP);
        case KindConfig: return withNumber(DCO);
        case KindOrbit: return withNumber(DEL);
        case KindManoeuvre: return withNumber(DPU);
        default: return withNumber(DN[kind]);
    }
}

void DecodeCurrent(int kind, std::span<const std::uint8_t> bytes) {
    switch (kind) {
        case KindDatabase: DecodeRecord(bytes, DDA); break;
        case KindScenario: DecodeRecord(bytes, DMA); break;
        case KindFocus: DecodeRecord(bytes, DOP); break;
        case KindConfig: DecodeRecord(bytes, DCO); break;
        case KindOrbit: DecodeRecord(bytes, DEL); break;
        case KindManoeuvre: DecodeRecord(bytes, DPU); break;
        default: DecodeRecord(bytes, DN[kind]); break;
    }
}

// After a write: the record's own number, and the current-number global of the base kinds.
void NoteWritten(int kind, std::int32_t number, double countAfter) {
    switch (kind) {
        case KindDatabase: DDA.RecordNumber = number; DatabaseRecordCount = countAfter; break;
        case KindScenario: DMA.RecordNumber = number; CurrentSubRecordNumbers.Scenario = number; break;
        case KindFocus: DOP.RecordNumber = number; CurrentSubRecordNumbers.Focus = number; break;
        case KindConfig: DCO.RecordNumber = number; CurrentSubRecordNumbers.Config = number; break;
        case KindOrbit: DEL.RecordNumber = number; CurrentSubRecordNumbers.Orbit = number; break;
        case KindManoeuvre: DPU.RecordNumber = number; CurrentSubRecordNumbers.Manoeuvre = number; break;
        default: DN[kind].RecordNumber = number; break;
    }
}

bool IsAccessDenied(const rt::RuntimeError& e) {
    return e.Number() == rt::ErrPermissionDenied || e.Number() == rt::ErrPathFileAccess;
}

void ReportReadOnly(const std::string& errorText) {
    UserWarning("_" + errorText + " Files \"Lumavxx.set\" attribut is probably Read only");
}

// Opens the file for writing; a missing database directory is created and the open tried again.
void OpenForWriting(const std::string& path, int kind, std::size_t length) {
    try {
        rt::Open(path, rt::OpenMode::Random, kind, static_cast<int>(length), rt::Access::ReadWrite);
    } catch (const rt::RuntimeError& e) {
        if (e.Number() != rt::ErrPathNotFound) throw;
        UserWarning("_DataBaseRecordFail" + std::string(e.what()) + "  . Directory do not exist..." + DataDirectory);
        rt::MkDir(DataDirectory);
        UserWarning("_Directory " + DataDirectory + " has been created.");
        rt::Open(path, rt::OpenMode::Random, kind, static_cast<int>(length), rt::Access::ReadWrite);
    }
}

void CloseQuietly(int kind) {
    try {
        rt::Close(kind);
    } catch (const rt::RuntimeError&) {
    }
}

// The number a write with recno goes to in a file of count records: 0 appends, below 1 is record 1.
double NumberToWrite(double recno, long long count) {
    return recno == 0 ? static_cast<double>(count + 1) : (recno < 1 ? 1 : std::nearbyint(recno));
}

// The number field of the in-memory record of a kind.
std::int32_t& NumberFieldOf(int kind) {
    switch (kind) {
        case KindDatabase: return DDA.RecordNumber;
        case KindScenario: return DMA.RecordNumber;
        case KindFocus: return DOP.RecordNumber;
        case KindConfig: return DCO.RecordNumber;
        case KindOrbit: return DEL.RecordNumber;
        case KindManoeuvre: return DPU.RecordNumber;
        default: return DN[kind].RecordNumber;
    }
}

// A file a failed write created is removed again: the database is left as it was.
void RemoveIfCreatedEmpty(bool existed, const std::string& path) {
    if (existed) return;
    try {
        if (rt::FileExists(path) && rt::FileLen(path) == 0) rt::Kill(path);
    } catch (const rt::RuntimeError&) {
    }
}

// What a record write changes, kept so that the write can be undone.
class WrittenRecordUndo {
public:
    WrittenRecordUndo(int kind, double recno)
        : kind_(kind), path_(RecordFilePath(kind)), numberField_(NumberFieldOf(kind)),
          numbers_(CurrentSubRecordNumbers), count_(RecordCounts[kind]), lastWrite_(LastWriteCount),
          databaseCount_(DatabaseRecordCount) {
        existed_ = rt::FileExists(path_);
        if (!existed_) return;
        const long long length = static_cast<long long>(RecordLengthOfKind(kind));
        rt::Open(path_, rt::OpenMode::Random, kind, static_cast<int>(length), rt::Access::Read);
        length_ = rt::LOF(kind);
        const double number = NumberToWrite(recno, rt::RecordCount(kind));
        if (number >= 1 && number <= 2147483647.0) {
            offset_ = (static_cast<long long>(number) - 1) * length;
            if (offset_ < length_) {
                covered_ = rt::GetRecord(kind, static_cast<long long>(number));
                covered_.resize(static_cast<std::size_t>(std::min(length, length_ - offset_)));
            }
        }
        rt::Close(kind);
    }

    // Puts the file and the store's numbers back; false when the file could not be restored.
    bool Undo() {
        NumberFieldOf(kind_) = numberField_;
        CurrentSubRecordNumbers = numbers_;
        RecordCounts[kind_] = count_;
        LastWriteCount = lastWrite_;
        DatabaseRecordCount = databaseCount_;
        try {
            if (!existed_) {
                if (rt::FileExists(path_)) rt::Kill(path_);
                return true;
            }
            if (!covered_.empty()) {
                rt::Open(path_, rt::OpenMode::Binary, kind_, 0, rt::Access::ReadWrite);
                rt::Put(kind_, offset_ + 1, covered_);
                rt::Close(kind_);
            }
            std::error_code ec;
            std::filesystem::resize_file(rt::NativePath(path_), static_cast<std::uintmax_t>(length_), ec);
            return !ec;
        } catch (const rt::RuntimeError&) {
            CloseQuietly(kind_);
            return false;
        }
    }

private:
    int kind_;
    std::string path_;
    std::int32_t numberField_;
    SubRecordNumbers numbers_;
    double count_, lastWrite_, databaseCount_;
    bool existed_ = false;
    long long length_ = 0;
    long long offset_ = 0;
    std::vector<std::uint8_t> covered_;
};

}  // namespace

std::size_t RecordLengthOfKind(int kind) {
    switch (kind) {
        case KindDatabase: return DatabaseRecordLength;
        case KindScenario: return ScenarioRecordLength;
        case KindFocus: return FocusRecordLength;
        case KindConfig: return ConfigRecordLength;
        case KindOrbit: return OrbitRecordLength;
        case KindManoeuvre: return ManoeuvreRecordLength;
        case KindExtension11:
        case KindExtension12:
        case KindExtension13:
        case KindExtension14: return ExtensionRecordLength;
        default: return 0;
    }
}

std::string RecordFilePath(int kind) {
    std::string name;
    switch (kind) {
        case KindDatabase: name = "lumavda"; break;
        case KindScenario: name = "lumavma"; break;
        case KindFocus: name = "lumavop"; break;
        case KindConfig: name = "lumavco"; break;
        case KindOrbit: name = "lumavel"; break;
        case KindManoeuvre: name = "lumavpu"; break;
        case KindExtension11:
        case KindExtension12:
        case KindExtension13:
        case KindExtension14: name = "lumavn" + std::to_string(kind); break;
        default: return {};
    }
    return rt::PathInFolder(DataDirectory, name + ".set");
}

void ClampRecordNumber(double count, double& recno) {
    if (recno < 1) {
        recno = 1;
    } else if (recno > count) {
        recno = count;
    }
}

void EsEnreg(double kind, double& recno) {
    // The database of the case a job runs is the job's: a write would renumber its records in memory.
    if (JobRunning()) {
        recno = -2;
        return;
    }
    const int k = KindOf(kind);
    if (k == 0) {
        UserWarning("_EsEnregfailBad file name or number");
        recno = -2;
        return;
    }
    const std::size_t length = RecordLengthOfKind(k);
    const std::string path = RecordFilePath(k);
    const double lastWriteBefore = LastWriteCount;
    CloseQuietly(k);

    // Outside interactive use the database is read-only: no write may touch it.
    if (RunMode != RunModes::Interactive) {
        ReportReadOnly("Permission denied");
        recno = -2;
        return;
    }

    const bool existed = rt::FileExists(path);
    try {
        // The number field is a Long: a number beyond it cannot be written. A number asked for is
        // checked before the file is opened, so that the refused write creates no file or folder.
        if (recno != 0 && !(recno < 1) && !(std::nearbyint(recno) <= 2147483647.0)) rt::Raise(rt::ErrOverflow, "Overflow");
        OpenForWriting(path, k, length);
        const long long count = rt::RecordCount(k);
        const double asked = NumberToWrite(recno, count);
        if (!(asked <= 2147483647.0)) rt::Raise(rt::ErrOverflow, "Overflow");
        const long long number = static_cast<long long>(asked);
        LastWriteCount = static_cast<double>(number);
        rt::Put(k, number, EncodeCurrent(k, static_cast<std::int32_t>(number)));
        // The count is what the file holds now: a replacement leaves it, a write past the end grows it.
        const double countAfter = static_cast<double>(rt::RecordCount(k));
        rt::Close(k);
        NoteWritten(k, static_cast<std::int32_t>(number), countAfter);
        LastWriteCount = countAfter;
        RecordCounts[k] = countAfter;
        UserWarning("_File " + path + " has been created or updated.");
    } catch (const rt::RuntimeError& e) {
        CloseQuietly(k);
        RemoveIfCreatedEmpty(existed, path);
        LastWriteCount = lastWriteBefore;
        if (IsAccessDenied(e)) {
            ReportReadOnly(e.what());
        } else {
            UserWarning("_EsEnregfail" + std::string(e.what()));
        }
        recno = -2;
    } catch (const std::exception& e) {
        CloseQuietly(k);
        RemoveIfCreatedEmpty(existed, path);
        LastWriteCount = lastWriteBefore;
        UserWarning("_EsEnregfail" + std::string(e.what()));
        recno = -2;
    }
}

namespace {

// Modes 1 and 2 read a stored number (a case's sub-record, the record in memory), mode 0 a number
// the user browses to, which the clamp rightly brings into the file. A stored 0 names no record yet
// (a case or form before its first save): the clamp reads record 1 for it, and that is no damage.
// An extension file shorter than its base is the older databases' state that the selection tops up;
// it is not a damaged case either.
bool IsStoredNumberRead(int kind) { return ReadSubRecordMode > 0 && kind <= KindManoeuvre; }

// The key under which a stored number of a file is said once.
std::string NotOnFileKey(const std::string& path, double asked) { return path + "\n" + rt::Trim(rt::Str(asked)); }

// A stored number read from a file that gives no record at all (missing, empty, a folder in its place): the
// record in memory keeps what it held, another case's values. Extensions included: the selection's top-up
// then fills an extension file with the record in memory, which the analyst must know. A folder whose
// master file holds no case has no case to read (the browser lists none); a missing master file is such a
// folder.
bool IsStoredNumberReadOfNothing(int kind, double asked) {
    if (ReadSubRecordMode <= 0 || asked == 0) return false;
    return kind == KindDatabase || RecordCounts[KindDatabase] > 0;
}

// Said once for each file, whatever number each read asks of it: one fault of the database, not one per
// case or form that reads it (so no number, which would be the first read's, not the run's case's).
void SayNothingOnFile(const std::string& path, const std::string& what) {
    if (!RecordsNotOnFileSaid.insert(path).second) return;
    UserWarning("EslireDd fail: " + path + " " + what +
                "; nothing was read from it, and the values already in memory are used instead");
}

// A stored number that its file cannot give: the clamp reads another record. Said once for each file
// and number, however often the forms read it again.
void SayRecordNotOnFile(const std::string& path, double asked, double read) {
    if (!RecordsNotOnFileSaid.insert(NotOnFileKey(path, asked)).second) return;
    const std::string number = rt::Trim(rt::Str(asked));
    // A case's own place read back (its stored number names no case, and the clamp brings it home):
    // the record is there, but damaged.
    if (read == asked) {
        UserWarning("EslireDd fail: " + path + " record " + number +
                    " does not hold its own number (a damaged record); it was read as it stands");
        return;
    }
    UserWarning("EslireDd fail: " + path + " has no record " + number + "; record " + rt::Trim(rt::Str(read)) +
                " was read instead");
}

}  // namespace

void SayCaseNotOnFile(double position) {
    if (DDA.RecordNumber == position) return;
    double read = DDA.RecordNumber;
    ClampRecordNumber(RecordCounts[KindDatabase], read);
    SayRecordNotOnFile(RecordFilePath(KindDatabase), position, read);
    // The case's own numbers are this one damage: their reads, now and by the forms, are not said again.
    const std::pair<int, double> numbers[] = {{KindDatabase, DDA.RecordNumber},
                                              {KindFocus, DDA.FocusNumber},
                                              {KindConfig, DDA.ConfigNumber},
                                              {KindOrbit, DDA.OrbitNumber},
                                              {KindManoeuvre, DDA.ManoeuvreNumber}};
    for (const auto& [kind, number] : numbers) RecordsNotOnFileSaid.insert(NotOnFileKey(RecordFilePath(kind), number));
}

struct RecordWriteGroup::Writes {
    // Each write made, with what it changed; none where that could not be read before the write.
    std::vector<std::pair<std::string, std::optional<WrittenRecordUndo>>> made;
};

RecordWriteGroup::RecordWriteGroup() : writes_(std::make_unique<Writes>()) {}

RecordWriteGroup::~RecordWriteGroup() = default;

bool RecordWriteGroup::Write(int kind, double& recno) {
    std::optional<WrittenRecordUndo> undo;
    // Outside interactive use EsEnreg refuses before it touches anything: there is nothing to keep.
    try {
        if (RunMode == RunModes::Interactive) undo.emplace(kind, recno);
    } catch (const rt::RuntimeError&) {
        CloseQuietly(kind);  // the write below meets and reports what stopped the look
    }
    EsEnreg(kind, recno);
    if (recno == -2) {
        if (failedFile_.empty()) failedFile_ = RecordFilePath(kind);
        return false;
    }
    writes_->made.emplace_back(RecordFilePath(kind), std::move(undo));
    return true;
}

std::string RecordWriteGroup::TakeBack() {
    std::string notPutBack;
    for (auto it = writes_->made.rbegin(); it != writes_->made.rend(); ++it) {
        const bool putBack = it->second && it->second->Undo();
        if (!putBack && notPutBack.find(it->first) == std::string::npos)
            notPutBack += (notPutBack.empty() ? "" : ", ") + it->first;
    }
    writes_->made.clear();
    takenBackWhole_ = notPutBack.empty();
    std::string why = failedFile_ + " could not be written" +
                      (takenBackWhole_ ? std::string() : "; " + notPutBack + " could not be put back as it was");
    failedFile_.clear();
    return why;
}

namespace {

// Complete records in the file of a kind; 0 when there is no file.
long long RecordsOnFile(int kind) {
    const std::string path = RecordFilePath(kind);
    if (!rt::FileExists(path)) return 0;
    rt::Open(path, rt::OpenMode::Random, kind, static_cast<int>(RecordLengthOfKind(kind)), rt::Access::Read);
    const long long count = rt::RecordCount(kind);
    rt::Close(kind);
    return count;
}

}  // namespace

int WriteSubRecordAndExtension(int kind, double& recno) {
    if (JobRunning()) {  // nothing written, and no save to undo or to say
        recno = -2;
        return kind;
    }
    const int extension = kind + ExtensionKindOffset;
    RecordWriteGroup save;
    int failed = 0;
    if (!save.Write(kind, recno)) {
        failed = kind;
    } else {
        // The extension goes where its sub-record went: a case reads both under one number.
        const long long number = NumberFieldOf(kind);
        long long held = number;  // not counted: the write at number meets what stopped the count
        try {
            held = RecordsOnFile(extension);
        } catch (const rt::RuntimeError&) {
            CloseQuietly(extension);
        }
        double at = 0;
        for (; held < number - 1 && at != -2; ++held) {
            at = 0;
            save.Write(extension, at);
        }
        if (at != -2) {
            at = static_cast<double>(number);
            save.Write(extension, at);
        }
        if (at == -2) failed = extension;
    }
    if (failed == 0) return 0;
    const std::string why = save.TakeBack();
    recno = -2;
    if (RunMode == RunModes::Interactive)
        UserWarning("WriteSubRecordAndExtension fail: " + why +
                    (save.TakenBackWhole() ? "; the save was undone and the database is as it was" : ""));
    return failed;
}

void EslireDd(double& recno, double& status, double kind) {
    // The case in memory is the running job's: no record is read over it.
    if (JobRunning()) {
        status = -1;
        return;
    }
    const int k = KindOf(kind);
    if (k == 0) {
        UserWarning("_EslireDdfail");
        status = -1;
        return;
    }
    const std::size_t length = RecordLengthOfKind(k);
    const std::string path = RecordFilePath(k);
    CloseQuietly(k);

    // A missing or empty file holds no record; its count is then 0, whatever an earlier file said.
    auto nothingToRead = [&] {
        RecordCounts[k] = 0;
        status = -1;
    };

    // Checked without opening, so that a missing file is never created by a read.
    if (!rt::FileExists(path)) {
        UserWarning("_EslireDdfail");
        const double asked = status;
        nothingToRead();
        if (IsStoredNumberReadOfNothing(k, asked)) {
            std::error_code ec;
            if (std::filesystem::is_directory(rt::NativePath(path), ec)) {
                SayNothingOnFile(path, "is a folder, not a record file");
            } else if (k != KindDatabase) {
                SayNothingOnFile(path, "is missing");
            }
        }
        return;
    }

    try {
        rt::Open(path, rt::OpenMode::Random, k, static_cast<int>(length), rt::Access::Read);
        const long long size = rt::LOF(k);
        const long long count = rt::RecordCount(k);
        if (size == 0 || count == 0) {
            rt::Close(k);
            const double asked = status;
            nothingToRead();
            if (IsStoredNumberReadOfNothing(k, asked)) SayNothingOnFile(path, "holds no record");
            return;
        }
        if (recno == 0 && ReadSubRecordMode == 0) {
            rt::Close(k);
            status = -1;
            return;
        }
        RecordCounts[k] = static_cast<double>(count);
        if (ReadSubRecordMode > 0) {
            recno = status;
        } else {
            status = recno;
        }
        const double asked = recno;
        ClampRecordNumber(RecordCounts[k], recno);
        if (!std::isfinite(recno)) rt::Raise(rt::ErrBadRecordNumber, "Bad record number");
        DecodeCurrent(k, rt::GetRecord(k, WholeNumber(recno)));
        rt::Close(k);
        if (IsStoredNumberRead(k) && asked != 0 && asked != recno) SayRecordNotOnFile(path, asked, recno);
    } catch (const std::exception&) {
        // The in-memory record keeps its content; the caller learns that nothing was read.
        CloseQuietly(k);
        UserWarning("_EslireDdfail");
        status = -1;
    }
}

void ResetRecordStore() {
    DataDirectory.clear();
    RecordCounts.Fill(0);
    CurrentSubRecordNumbers = {};
    DatabaseRecordCount = 0;
    LastWriteCount = 0;
    ReadSubRecordMode = 0;
    SaveRecordNumber = 0;
    RecordsNotOnFileSaid.clear();
    DDA = {};
    DOP = {};
    DMA = {};
    DCO = {};
    DEL = {};
    DPU = {};
    for (auto& record : DN) record = {};
    BufferedCase = {};
}
