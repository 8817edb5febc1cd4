#pragma once
// Marks a control's Tag while a handler works on it (the re-entry guards "Travail", "busy", ...) and
// gives the tag back as it was when the handler leaves, on every path out of it, a failure's too.
#include <string>
#include <utility>

#include "platform/forms/Control.h"

namespace forms {

class TagMark {
public:
    TagMark(Control& control, std::string mark) : control_(control), before_(control.Tag()) {
        control.SetTag(std::move(mark));
    }
    ~TagMark() { control_.SetTag(std::move(before_)); }
    TagMark(const TagMark&) = delete;
    TagMark& operator=(const TagMark&) = delete;

private:
    Control& control_;
    std::string before_;
};

}  // namespace forms
