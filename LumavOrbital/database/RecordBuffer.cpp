#include "LumavOrbital/database/RecordBuffer.h"

#include <algorithm>
#include <filesystem>

#include "LumavOrbital/database/DataDirectory.h"
#include "LumavOrbital/database/RecordStore.h"
#include "LumavOrbital/runstate/JobGuard.h"
#include "LumavOrbital/runstate/RunState.h"
#include "platform/dialogs/Dialogs.h"
#include "platform/runtime/Files.h"
#include "platform/runtime/Numbers.h"
#include "platform/runtime/Strings.h"
#include "shared/Alerts.h"
#include "shared/TextRoutines.h"

CaseRecordBackups BufferedCase;

namespace {

// Everything a copy changes besides the files: put back afterwards, so that the forms go on with
// the source database's case and numbers while DataDirectory is the source again.
struct StoreState {
    DatabaseRecord dda = DDA;
    FocusRecord dop = DOP;
    ScenarioRecord dma = DMA;
    ConfigRecord dco = DCO;
    OrbitRecord del = DEL;
    ManoeuvreRecord dpu = DPU;
    rt::FixedArray<ExtensionRecord, 11, 14> dn = DN;
    CaseRecordBackups backups = BufferedCase;
    SubRecordNumbers numbers = CurrentSubRecordNumbers;
    rt::FixedArray<double, 1, 15> counts = RecordCounts;
    double lastWriteCount = LastWriteCount;
    double readMode = ReadSubRecordMode;

    void Restore() const {
        DDA = dda;
        DOP = dop;
        DMA = dma;
        DCO = dco;
        DEL = del;
        DPU = dpu;
        DN = dn;
        BufferedCase = backups;
        CurrentSubRecordNumbers = numbers;
        RecordCounts = counts;
        LastWriteCount = lastWriteCount;
        ReadSubRecordMode = readMode;
    }
};

// Reads a sub-record in mode 1 without letting the store's status touch the caller's number.
void ReadNumbered(int kind, double number) {
    double recno = number;
    double status = number;
    EslireDd(recno, status, kind);
}

// The same directory by name (letter case and surrounding blanks aside) or by the file system.
bool SameDirectory(const std::string& a, const std::string& b) {
    if (TrimUcase(a) == TrimUcase(b)) return true;
    std::error_code ec;
    bool same = std::filesystem::equivalent(rt::NativePath(a), rt::NativePath(b), ec);
    return !ec && same;
}

}  // namespace

void BufferCurrentRecords() {
    for (long k = 11; k <= 14; ++k) BufferedCase.DN[k] = DN[k];
    BufferedCase.DPU = DPU;
    BufferedCase.DEL = DEL;
    BufferedCase.DCO = DCO;
    BufferedCase.DMA = DMA;
    BufferedCase.DOP = DOP;
    BufferedCase.DDA = DDA;
}

std::string AppendBufferedRecords() {
    // The buffered case would take the place of the case a job runs, and the database is the job's.
    if (JobRunning()) return "nothing was written while a run goes on";
    for (long k = 11; k <= 14; ++k) DN[k] = BufferedCase.DN[k];
    DPU = BufferedCase.DPU;
    DEL = BufferedCase.DEL;
    DCO = BufferedCase.DCO;
    DMA = BufferedCase.DMA;
    DOP = BufferedCase.DOP;
    DDA = BufferedCase.DDA;

    // A master record must only point at sub-records that were written for it, and no sub-record may
    // stay without the master record that points at it: after a failed write the others are still
    // tried (each failure is logged by the store), then all are taken back.
    RecordWriteGroup newCase;
    bool allWritten = true;
    for (int kind : {KindFocus, KindConfig, KindOrbit, KindManoeuvre, KindExtension11, KindExtension12,
                     KindExtension13, KindExtension14}) {
        double recno = 0;
        if (!newCase.Write(kind, recno)) allWritten = false;
    }
    if (!allWritten) return newCase.TakeBack();

    DDA.ConfigNumber = DCO.RecordNumber;
    DDA.FocusNumber = DOP.RecordNumber;
    DDA.OrbitNumber = DEL.RecordNumber;
    DDA.ManoeuvreNumber = DPU.RecordNumber;
    double recno = 0;
    if (!newCase.Write(KindDatabase, recno)) return newCase.TakeBack();
    return {};
}

int CopyRecordsToDirectory(std::string& newDir, double& first, double& last) {
    // Each case copied passes through memory, where the case a job runs is.
    if (JobRunning()) return 0;
    const double keptCount = DatabaseRecordCount;
    const std::string source = DataDirectory;

    first = std::min(first, DatabaseRecordCount);
    last = std::min(last, DatabaseRecordCount);
    if (last == -1) last = DatabaseRecordCount;

    if (SameDirectory(newDir, DataDirectory)) {
        MsgBox("The name of the new directory  is the same as the current directory. Abort copy. Retry with a "
               "different new name ",
               vbCritical, "Operation aborted");
        return 0;
    }

    const StoreState before;
    int asked = 0;
    int copied = 0;
    std::string firstFailure;
    // Numbers below 1 name no case: reading them would copy whatever the memory holds.
    for (double n = std::max(first, 1.0); n <= last; n += 1) {
        ++asked;
        DataDirectory = source;
        ReadSubRecordMode = 0;
        double recno = n;
        double status = 0;
        EslireDd(recno, status, KindDatabase);
        if (status == -1) {
            if (firstFailure.empty()) firstFailure = "case " + rt::Trim(rt::Str(n)) + " could not be read";
            continue;
        }

        CurrentSubRecordNumbers.Focus = DDA.FocusNumber;
        CurrentSubRecordNumbers.Config = DDA.ConfigNumber;
        CurrentSubRecordNumbers.Orbit = DDA.OrbitNumber;
        CurrentSubRecordNumbers.Manoeuvre = DDA.ManoeuvreNumber;

        ReadSubRecordMode = 1;
        ReadNumbered(KindFocus, CurrentSubRecordNumbers.Focus);
        ReadNumbered(KindConfig, CurrentSubRecordNumbers.Config);
        ReadNumbered(KindOrbit, CurrentSubRecordNumbers.Orbit);
        ReadNumbered(KindManoeuvre, CurrentSubRecordNumbers.Manoeuvre);
        ReadNumbered(KindConfig + ExtensionKindOffset, CurrentSubRecordNumbers.Config);
        ReadNumbered(KindOrbit + ExtensionKindOffset, CurrentSubRecordNumbers.Orbit);
        ReadNumbered(KindManoeuvre + ExtensionKindOffset, CurrentSubRecordNumbers.Manoeuvre);
        ReadSubRecordMode = 0;

        DataDirectory = newDir;
        BufferCurrentRecords();
        const std::string failure = AppendBufferedRecords();
        DataDirectory = source;
        if (failure.empty()) {
            ++copied;
        } else if (firstFailure.empty()) {
            firstFailure = failure;
        }
    }

    DataDirectory = source;
    before.Restore();
    DatabaseRecordCount = keptCount;
    // Said once for the whole range; the database's read-only mode explains a refused copy, which is
    // only logged.
    if (copied < asked)
        UserWarning(std::string(RunMode == RunModes::Interactive ? "" : "_") + "CopyRecordsToDirectory fail: " +
                    std::to_string(copied) + " of " + std::to_string(asked) + " cases copied whole to " + newDir +
                    "; the cases that could not be copied whole were left out (" + firstFailure + ")");
    return copied;
}
