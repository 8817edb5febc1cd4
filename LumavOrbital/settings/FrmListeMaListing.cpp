// The browser's text table of all cases and the "Advanced features" view.
#include <exception>

#include "LumavOrbital/database/CaseRecords.h"
#include "LumavOrbital/database/CaseSelection.h"
#include "LumavOrbital/database/ConfigRecord.h"
#include "LumavOrbital/database/DataDirectory.h"
#include "LumavOrbital/database/ManoeuvreRecord.h"
#include "LumavOrbital/database/OrbitRecord.h"
#include "LumavOrbital/database/RecordStore.h"
#include "LumavOrbital/runstate/JobGuard.h"
#include "LumavOrbital/runstate/ProgramGlobals.h"
#include "LumavOrbital/settings/FrmListeMa.h"
#include "LumavOrbital/settings/TextTable.h"
#include "platform/dialogs/Dialogs.h"
#include "platform/runtime/Numbers.h"
#include "platform/runtime/RuntimeError.h"
#include "platform/runtime/Strings.h"
#include "shared/NumberFormat.h"

namespace {

// Example: with 3000 cases, rows 1 to 2501 are listed and the remaining cases are left out.
constexpr double kListingCap = 2500;  // the table stops after the row of this number + 1

}  // namespace

void FrmListeMaForm::ListDatabaseRecords(double selectMode) {
    // The listing reads every case through memory, where the case a job runs is: the list waits.
    if (JobRunning()) return;
    // The case the summary shows is the one in memory when the listing ends, so that "Run" hands
    // over the case the user sees.
    const int shownCase = DDA.RecordNumber;
    try {
        Texte14.SetText("");
    } catch (const std::exception&) {
    }
    // Mode 2 is used only for the counting read. The count is zeroed first, so the read that
    // starts at case 1 sets RecordCounts[KindDatabase] afresh.
    ReadSubRecordMode = 2;
    double status = 1;
    RecordCounts[KindDatabase] = 0;
    DDA.RecordNumber = 0;
    double recno = 1;
    EslireDd(recno, status, KindDatabase);
    ReadSubRecordMode = 0;
    DatabaseRecordCount = RecordCounts[KindDatabase];
    const int count = static_cast<int>(DatabaseRecordCount);
    // The bar goes to the last case without selecting it; only selectMode -1 selects that case
    // now.
    SetBarQuietly(count, count);
    if (selectMode == -1) SelectCase();
    // Chooses the case to show once the table is done. Example: showing case 4 of 10 with
    // selectMode 0 keeps 4; selectMode -1, or no case shown, gives 10.
    const int keep = selectMode == -1 || shownCase < 1 ? count : shownCase;

    std::string lines, header;
    const double N = DatabaseRecordCount;
    try {
        for (double i = 0; i <= N; i += 1) {
            const double key = i == 0 ? ElementKey::Header : ElementKey::Value;
            std::string number, dataset, title, stamp, config, configTitle, orbit, orbitTitle, manoeuvre,
                manoeuvreTitle, focus, focusBody, database;
            if (i == 0) {
                number = "n°record";
                dataset = "Dataset";
                title = "Title";
                stamp = "TimeStamp";
                config = orbit = manoeuvre = focus = "n°";
                configTitle = "Config. ";
                orbitTitle = "Orbit";
                manoeuvreTitle = "Manoeuvre";
                focusBody = "Focus";
                database = "Database";
            } else {
                // Reads case i with its sub-records into memory, replacing the shown case; the end
                // of the method reads the kept case back.
                ReadSelectedCase(i);
                number = rt::Str(i);
                // The row's own dataset number; the case's UserDataSetNumber is the selected case's.
                dataset = rt::Str(DDA.Dataset);
                title = DDA.Title.Text();
                stamp = DDA.TimeStamp.Text();
                config = FormatPattern(DDA.ConfigNumber, "#0");
                configTitle = DCO.Title.Text();
                orbit = FormatPattern(DDA.OrbitNumber, "#0");
                orbitTitle = DEL.Title.Text();
                manoeuvre = FormatPattern(DDA.ManoeuvreNumber, "#0");
                manoeuvreTitle = DPU.Title.Text();
                focus = FormatPattern(DDA.FocusNumber, "#0");
                const std::string body = DEL.Planetefoyer.Text();
                // An empty body, or one that starts with a NUL character, prints as two blanks.
                focusBody = body.empty() || body[0] == '\0' ? "  " : body;
                database = DataDirectory;
            }
            AddTextTableCell(key, number, 10);
            AddTextTableCell(key, dataset, 10);
            AddTextTableCell(key, title, 64);
            AddTextTableCell(key, stamp, 35);
            AddTextTableCell(key, config, 5);
            AddTextTableCell(key, configTitle, 35);
            AddTextTableCell(key, orbit, 5);
            AddTextTableCell(key, orbitTitle, 35);
            AddTextTableCell(key, manoeuvre, 5);
            AddTextTableCell(key, manoeuvreTitle, 35);
            AddTextTableCell(key, focus, 5);
            AddTextTableCell(key, focusBody, 6);
            AddTextTableCell(key, database, 10);
            const std::string line = TakeTextTableRow();
            // Each row goes in front of the earlier ones, so the table lists the highest case
            // number first: cases 1, 2, 3 come out as 3, 2, 1 below the header.
            lines = line + NewLineStr + lines;
            if (i == 0) header = line;
            // Until the table is complete the box shows only the progress, i / N, and DoEvents
            // lets the form repaint it.
            Texte14.SetText(FormatPattern(i, "#0") + " / " + FormatPattern(DatabaseRecordCount, "#0"));
            forms::DoEvents();
            if (i > kListingCap) break;
        }
    } catch (const rt::RuntimeError& e) {
        // A runtime error numbered 53 ends the table quietly; any other runtime error shows the
        // message about the drawing library. In both cases the rows built so far are kept.
        if (e.Number() != 53)
            MsgBox("The drawing library LumavDraw is not registered on this computer: register it before the "
                   "list of the database records can be built.",
                   vbOKOnly);
    } catch (const std::exception&) {
    }
    ReadSubRecordMode = 0;
    if (count > 0) {
        // The bar is set quietly to the kept case, then SelectCase reads and shows it, leaving it
        // in memory for Run.
        SetBarQuietly(count, keep);
        SelectCase();
    }
    // An empty database leaves the progress text, 0 / 0, in the box.
    if (N == 0) return;
    try {
        Texte14.SetText("Database path:@ " + DataDirectory);
        Texte14.SetText(Texte14.Text() + NewLineStr + header + NewLineStr + lines);
    } catch (const std::exception&) {
    }
}

void FrmListeMaForm::Check2_Click() {
    const bool ticked = Check2.Value() == forms::vbChecked;
    if (ticked) {
        // Ticked, the form moves up and left and grows to 1.4 times its width and 2.2 times its
        // height; unticking undoes this, so a width of 9000 becomes 12600 and then 9000 again.
        Move(Left() / 2, Top() / 3, Width() * 1.4, Height() * 2.2);
    } else {
        Move(Left() * 2, Top() * 3, Width() / 1.4, Height() / 2.2);
    }
    for (forms::Control* c : std::initializer_list<forms::Control*>{&Drive1, &Dir1, &File1, &Texte14})
        c->SetVisible(ticked);
    // Mode 0 keeps the case that is already shown.
    if (ticked) ListDatabaseRecords(0);
    Command2.SetVisible(ticked);
}
