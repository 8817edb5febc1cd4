#pragma once
// Marks a control's Tag while a handler works on it (the re-entry guards "Travail", "busy", ...) and,
// when the handler leaves, on every path out of it, a failure's too, either gives the tag back as it
// was or clears it. A handler designed to clear whatever mark it found (a date box that drops a
// transfer's link once the user changes the date) clears; one that only guards its own writes gives
// back.
#include <string>
#include <utility>

#include "platform/forms/Control.h"

namespace forms {

class TagMark {
public:
    enum Leave { GiveBack, Clear };

    TagMark(Control& control, std::string mark, Leave leave = GiveBack)
        : control_(control), after_(leave == GiveBack ? control.Tag() : std::string()) {
        control.SetTag(std::move(mark));
    }
    ~TagMark() { control_.SetTag(std::move(after_)); }
    TagMark(const TagMark&) = delete;
    TagMark& operator=(const TagMark&) = delete;

private:
    Control& control_;
    std::string after_;
};

}  // namespace forms
