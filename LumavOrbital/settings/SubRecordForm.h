#pragma once
// What every data form does the same way with its sub-record: the caption of the shown record, the
// saved time, the typed record-number box, the save question of Validation and Save itself.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "platform/forms/Controls.h"
#include "platform/forms/Form.h"

// The controls a data form browses and saves its sub-record with, and the record kind.
struct SubRecordControls {
    int kind;
    forms::HScrollBar& bar;      // browses the records
    forms::Label& caption;       // "n° " record " / " count
    forms::TextBox& numberBox;   // "n°" until the user types into it
    forms::CheckBox& replace;    // "Replace": rewrite the shown record, else append
    forms::TextBox& savedTime;   // time of the last save
};

// Shown behind a record's title when its save failed. The store says the file and the cause (a
// read-only file or folder, a full disk); the title names both causes a refused write has.
inline constexpr const char* kCannotSave = "CANNOT SAVE, files read-only or disk full";

// The bar's tag while a routine sets it: its Change then reloads nothing.
inline constexpr const char* kNoChange = "ne pas faire Change";

// Reads the record the bar shows, with its extension, into memory (currentNumber is the case's
// number of that kind). When the kind's file holds none yet, firstSave writes the form's values as
// the first record and the read is done again. The bar then shows the record read (recordNumber),
// without running its Change, and the caption follows. While a job runs nothing is read or written:
// the bar goes back to the record in memory.
void ReadShownSubRecord(forms::HScrollBar& bar, forms::Label& caption, int kind, const double& currentNumber,
                        const std::int32_t& recordNumber, const std::function<void()>& firstSave);

// "n° " & Format(record, " #0   / ") & Format(records in the kind's file, " #0 ").
std::string SubRecordCaption(double recordNumber, int kind);
// The text a saved time is shown with; a record never saved (0) shows 01/01/1991 01:01:01, a time
// that is no date (out of the calendar's years, not a number) shows blank.
std::string SaveTimeText(double serial);
// LostFocus of the number box: the typed number becomes SaveRecordNumber; a number beyond the file
// puts "n°" back.
void ReadTypedRecordNumber(forms::TextBox& numberBox, int kind);
// Validation's question when the number box no longer begins with "n°". False when the user abandons
// (empty answer or Cancel); a yes (first letter Y or O) runs save and resets the number box first.
// The prompt and title are the form's own.
bool AskToSaveChangedData(forms::TextBox& numberBox, const std::function<void()>& save,
                          const std::string& prompt = " You have changed the data. You should save it",
                          const std::string& title = "Warning before data validation");
// Save: the shown record (or a new one when Replace is unticked) written with its extension after
// store copied the form into the record; saveTime is stamped first. True when both were written; when
// either failed neither is kept (see WriteSubRecordAndExtension) and the saved time box shows its
// former text again. recordNumber is read after the write, for the caption.
bool SaveSubRecord(const SubRecordControls& c, const std::int32_t& recordNumber, double& saveTime,
                   const std::function<void()>& store);

// Whether the user changed a data form since it showed its stored sub-record or saved it: the values
// the form showed then against those it holds at Validation. A case saved as a new record would
// otherwise lose such edits without a word.
class ShownSubRecord {
public:
    // The stored sub-record is on screen, or the form has just saved what it shows.
    void Shown(const forms::Form& form);
    // At Validation: an edit made since the last showing stays noted until the next one.
    void Validating(const forms::Form& form);
    bool Edited() const { return edited_; }

private:
    std::vector<std::string> values_;
    bool edited_ = false;
};

// Marks a form's activation as running for its lifetime: a data form that validates itself on
// activation is made active again when the next form of the chain hides, inside that activation.
class ActivationScope {
public:
    explicit ActivationScope(bool& running) : running_(running) { running_ = true; }
    ~ActivationScope() { running_ = false; }
    ActivationScope(const ActivationScope&) = delete;
    ActivationScope& operator=(const ActivationScope&) = delete;

private:
    bool& running_;
};

// The four summary rows (focus, configuration, orbit, manoeuvre) of the record forms: each a caption, a
// record-number box and a title box, laid out from the rows' tops; the boxes start empty.
void LayOutRecordSummaryRows(forms::Label* const labels[4], forms::TextBox* const numbers[4],
                             forms::TextBox* const titles[4], const int rowTop[4], double titleWidth);
