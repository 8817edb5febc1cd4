#pragma once
// When a data form's activation shows its stored sub-record again. A new showing of the form (the
// chain or a direct run hid it since) or another case reloads the record; bringing the shown form
// back to the front, after another window was used, keeps what the user typed or validated in it.
#include <array>

#include "platform/forms/Form.h"

class RecordShowing {
public:
    // The record numbers the activation reads the form's record by (the case, and the sub-record).
    using CaseKey = std::array<double, 2>;

    // Whether this activation shows the stored record again.
    bool Reloads(const forms::Form& form, const CaseKey& key) const {
        return !shown_ || left_ != form.ShowCount() || key != key_;
    }
    // The stored record of that case is on screen.
    void Shown(const CaseKey& key) {
        shown_ = true;
        key_ = key;
    }
    // The form's Deactivate: a form still shown stays in its showing under the other window.
    void Left(const forms::Form& form) { left_ = form.Visible() ? form.ShowCount() : -1; }
    // The form hid itself: its showing has ended.
    void Ended() { left_ = -1; }

private:
    bool shown_ = false;
    long long left_ = -1;  // the showing the form stayed in when another window became active
    CaseKey key_{-1, -1};
};
