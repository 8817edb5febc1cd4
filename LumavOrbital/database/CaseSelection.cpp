#include "LumavOrbital/database/CaseSelection.h"

#include "LumavOrbital/database/CaseRecords.h"
#include "LumavOrbital/database/RecordStore.h"
#include "LumavOrbital/runstate/JobGuard.h"

namespace {

// A read in mode 1 through copies: the store's status of an empty file (-1) must not replace the
// case's own number, or the forms would go on with sub-record 1 instead of the case's.
void ReadNumbered(int kind, double number) {
    double recno = number;
    double status = number;
    EslireDd(recno, status, kind);
}

// Base record, its extension, and the top-up of the extension file against the base file.
void ReadWithExtension(int baseKind, double number) {
    const int extensionKind = baseKind + ExtensionKindOffset;
    ReadNumbered(baseKind, number);
    ReadNumbered(extensionKind, number);

    const double missing = RecordCounts[baseKind] - RecordCounts[extensionKind];
    if (missing <= 0) return;
    for (double i = 1; i <= missing; i += 1) {
        double recno = 0;
        EsEnreg(extensionKind, recno);
        if (recno == -2) break;  // a read-only database takes none; the store has logged why
    }
    // The appends renumbered the record in memory; read back the one that belongs to this case.
    ReadNumbered(extensionKind, number);
}

}  // namespace

void ReadCaseSubRecords() {
    ReadSubRecordMode = 1;
    ReadNumbered(KindFocus, CurrentSubRecordNumbers.Focus);
    ReadWithExtension(KindConfig, CurrentSubRecordNumbers.Config);
    ReadWithExtension(KindOrbit, CurrentSubRecordNumbers.Orbit);
    ReadWithExtension(KindManoeuvre, CurrentSubRecordNumbers.Manoeuvre);
    ReadSubRecordMode = 0;
}

void ReadSelectedCase(double n) {
    if (JobRunning()) return;  // the case in memory, its numbers included, is the running job's
    DatabaseRecordCount = RecordCounts[KindDatabase];
    double recno = n;
    double scratch = 0;
    EslireDd(recno, scratch, KindDatabase);
    if (DatabaseRecordCount == 0) DatabaseRecordCount = RecordCounts[KindDatabase];
    if (scratch != -1) SayCaseNotOnFile(recno);

    CurrentSubRecordNumbers.Focus = DDA.FocusNumber;
    CurrentSubRecordNumbers.Config = DDA.ConfigNumber;
    CurrentSubRecordNumbers.Orbit = DDA.OrbitNumber;
    CurrentSubRecordNumbers.Manoeuvre = DDA.ManoeuvreNumber;

    ReadCaseSubRecords();
}
