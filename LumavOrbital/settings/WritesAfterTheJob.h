#pragma once
// Some handlers of a data form write straight into what a running job reads after its start: the
// day count and calendar text of time 0, the end criterion, the thrust frame, the case's fields.
// While a job runs such a write waits here, in the order the handlers ran, and the box or option
// keeps what the user chose; the form's next Validation or Save makes the writes before it reads its
// boxes, as the handlers would have made them. A record shown again in the form replaces what waits,
// as it replaces what the handlers wrote. With no job running a write is made at once.
#include <functional>
#include <utility>
#include <vector>

#include "LumavOrbital/runstate/JobGuard.h"

class WritesAfterTheJob {
public:
    void Write(std::function<void()> write) {
        if (JobRunning())
            waiting_.push_back(std::move(write));  // a running job reads it
        else
            write();
    }
    // At Validation or Save, once no job runs.
    void Make() {
        std::vector<std::function<void()>> waiting;
        waiting.swap(waiting_);
        for (const auto& write : waiting) write();
    }
    // The form shows a record again.
    void Drop() { waiting_.clear(); }
    bool Waiting() const { return !waiting_.empty(); }

private:
    std::vector<std::function<void()>> waiting_;
};
