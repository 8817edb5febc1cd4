/*
 * Shared sub-record handling for the data forms. It reads the record the scroll bar points at,
 * captions it, takes the typed record number, asks the save question at Validation and saves. The
 * module-wide SaveRecordNumber carries the chosen record into the write. The save question and
 * Save reset it to 0 and put "n°" back in the box once done, and a box whose text begins with "n°"
 * counts as untouched. ShownSubRecord compares a snapshot of the controls' values taken at Shown
 * with the values at Validating.
 */
#include "LumavOrbital/settings/SubRecordForm.h"

#include "LumavOrbital/database/RecordStore.h"
#include "LumavOrbital/runstate/JobGuard.h"
#include "platform/dialogs/Dialogs.h"
#include "platform/runtime/Dates.h"
#include "platform/runtime/Numbers.h"
#include "platform/runtime/Strings.h"
#include "shared/BoxNumbers.h"
#include "shared/LocaleNumbers.h"
#include "shared/NumberFormat.h"
#include "shared/ResumeNext.h"

namespace {

// Reads the count on each call, so after an append it gives the grown count to the caption and the
// bar's maximum.
double RecordsOf(int kind) { return RecordCounts[kind]; }

}  // namespace

void ReadShownSubRecord(forms::HScrollBar& bar, forms::Label& caption, int kind, const double& currentNumber,
                        const std::int32_t& recordNumber, const std::function<void()>& firstSave) {
    double recno = 0, status = 0;
    // The sub-record and then its extension record (kind plus ExtensionKindOffset) are read with
    // the same number and status; a status of -1 after the reads is taken as no record stored yet.
    auto read = [&] {
        recno = bar.Value();
        status = currentNumber;
        EslireDd(recno, status, kind);
        EslireDd(recno, status, kind + ExtensionKindOffset);
    };
    // While a job runs the form shows the case in memory as the job runs it: no record is read over
    // it, and none is written as a first record.
    if (!JobRunning()) {
        read();
        if (status == -1) {
            firstSave();
            read();
        }
    }
    // The tag is set before the maximum, minimum and value change and cleared afterwards, so the
    // Change events these steps raise reload nothing.
    bar.SetTag(kNoChange);
    QuietStep([&] {
        bar.SetMax(static_cast<int>(rt::CLng(RecordsOf(kind))));
        bar.SetMin(1);
        bar.SetValue(recordNumber);
    });
    bar.SetTag("");
    caption.SetCaption(SubRecordCaption(recordNumber, kind));
}

std::string SubRecordCaption(double recordNumber, int kind) {
    return "n° " + FormatPattern(recordNumber, " #0   / ") + FormatPattern(RecordsOf(kind), " #0 ");
}

std::string SaveTimeText(double serial) {
    if (serial == 0) serial = rt::DateSerial(1991, 1, 1) + rt::TimeSerial(1, 1, 1);
    // A time that is no date (a damaged record) is only shown: blank, and the case opens.
    return CalendarDateText(serial, "");
}

void ReadTypedRecordNumber(forms::TextBox& numberBox, int kind) {
    const std::string text = numberBox.Text();
    const bool marked = rt::Left(text, 2) == "n°";
    // A box still carrying the marker is parsed from its third character on, after "n°".
    const auto after = BoxNumber({numberBox, "Sub-record number"}, marked ? rt::Mid(text, 3) : text);
    if (!after) {  // said to the user: no record is chosen, a save appends
        SaveRecordNumber = 0;
        numberBox.SetText("n°");
        return;
    }
    // A marked box uses the parsed number only when it is above 0; otherwise, and for an unmarked
    // box, the whole text goes through ValText.
    SaveRecordNumber = marked && *after > 0 ? *after : ValText(text);
    // The marker comes back into the box, but SaveRecordNumber keeps the number.
    if (SaveRecordNumber > RecordsOf(kind)) numberBox.SetText("n°");
}

bool AskToSaveChangedData(forms::TextBox& numberBox, const std::function<void()>& save, const std::string& prompt,
                          const std::string& title) {
    // An untouched box means there is nothing to save, and Validation goes on.
    if (rt::Left(numberBox.Text(), 2) == "n°") return true;
    const std::string answer = InputBox(prompt, title, "yes");
    if (answer.empty()) return false;
    const std::string first = rt::UCase(rt::Left(answer, 1));
    // A first letter of Y or O in either case saves, as in "yes" or "oui". Any other non-empty
    // answer, such as "no", goes on without saving, and the box keeps its typed text.
    if (first == "Y" || first == "O") {
        save();
        SaveRecordNumber = 0;
        numberBox.SetText("n°");
    }
    return true;
}

bool SaveSubRecord(const SubRecordControls& c, const std::int32_t& recordNumber, double& saveTime,
                   const std::function<void()>& store) {
    // The shown record's number is read back from the caption's text after its marker.
    QuietStep([&] { SaveRecordNumber = ValText(rt::Mid(c.caption.Caption(), 3)); });
    // Kept so that a failed write can show the former save time again.
    const std::string keptTime = c.savedTime.Text();
    // With Replace unticked the number is 0, and the write appends.
    if (c.replace.Value() != forms::vbChecked) SaveRecordNumber = 0;
    QuietStep([&] {
        saveTime = rt::Now();
        c.savedTime.SetText(SaveTimeText(saveTime));
    });
    QuietStep(store);
    // A number beyond the file's records becomes an append.
    if (SaveRecordNumber > RecordsOf(c.kind)) SaveRecordNumber = 0;
    // Only a 0 returned by the write counts as written, since failed starts at the kind and not at
    // 0.
    int failed = c.kind;
    QuietStep([&] { failed = WriteSubRecordAndExtension(c.kind, SaveRecordNumber); });
    const bool written = failed == 0;
    if (!written) c.savedTime.SetText(keptTime);
    SaveRecordNumber = 0;
    c.numberBox.SetText("n°");
    c.caption.SetCaption(SubRecordCaption(recordNumber, c.kind));
    // An append grows the file, so the bar's maximum is set again from the new count.
    QuietStep([&] { c.bar.SetMax(static_cast<int>(rt::CLng(RecordsOf(c.kind)))); });
    return written;
}

// In each row the caption sits at 120, 15 below the row top. The number box sits at 1140 and is
// 780 wide. The title box sits at 1980, 60 past the number box's right edge, with the given width.
void LayOutRecordSummaryRows(forms::Label* const labels[4], forms::TextBox* const numbers[4],
                             forms::TextBox* const titles[4], const int rowTop[4], double titleWidth) {
    const char* const captions[4] = {"Focus", "Config.", "Orbit", "Manoeuvre"};
    for (int r = 0; r < 4; ++r) {
        labels[r]->SetCaption(captions[r]);
        labels[r]->Move(120, rowTop[r] + 15, 1000, 255);
        numbers[r]->SetText("");
        numbers[r]->Move(1140, rowTop[r], 780, 285);
        titles[r]->SetText("");
        titles[r]->Move(1980, rowTop[r], titleWidth, 285);
    }
}

namespace {

// What the user sees of a form's data: the texts of its boxes and lists, its ticks and options.
std::vector<std::string> ShownValues(const forms::Form& form) {
    std::vector<std::string> values;
    // Values follow the form's control order, so two snapshots compare control by control. Labels,
    // bars and the other kinds add nothing.
    for (const forms::Control* c : form.Controls()) {
        switch (c->GetKind()) {
            case forms::Kind::TextBox: values.push_back(static_cast<const forms::TextBox*>(c)->Text()); break;
            case forms::Kind::ComboBox: values.push_back(static_cast<const forms::ComboBox*>(c)->Text()); break;
            case forms::Kind::CheckBox:
                values.push_back(std::to_string(static_cast<const forms::CheckBox*>(c)->Value()));
                break;
            case forms::Kind::OptionButton:
                values.push_back(static_cast<const forms::OptionButton*>(c)->Value() ? "1" : "0");
                break;
            default: break;
        }
    }
    return values;
}

}  // namespace

void ShownSubRecord::Shown(const forms::Form& form) {
    values_ = ShownValues(form);
    edited_ = false;
}

void ShownSubRecord::Validating(const forms::Form& form) {
    // Only Shown clears edited_. An edit undone before Validation leaves the values equal and
    // counts as no edit.
    if (ShownValues(form) != values_) edited_ = true;
}
