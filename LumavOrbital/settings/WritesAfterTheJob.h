#pragma once
// Some handlers of a data form write straight into what a running job reads after its start: the
// day count and calendar text of time 0, the end criterion, the thrust frame, the case's fields.
// While a job runs such a write waits for the job's end and the box or option keeps what the user
// chose; as the job ends the writes kept by every form are made in the order they were given, before
// anything after the job reads or writes what they write. Two forms write the same start date, so
// the later of two values given during a job counts, and a value given after the job counts over
// both, as with no job. A record shown again in a form replaces what that form kept, as it replaces
// what its handlers wrote; the other forms' writes still wait. With no job running a write is made
// at once.
#include <functional>
#include <memory>
#include <utility>

#include "LumavOrbital/runstate/JobGuard.h"

class WritesAfterTheJob {
public:
    void Write(std::function<void()> write) {
        if (!JobRunning()) {
            write();
            return;
        }
        AtTheJobsEnd([kept = std::weak_ptr<const bool>(keptSince_), write = std::move(write)] {
            if (!kept.expired()) write();
        });
    }
    // The form shows a record again: what it kept before is no longer to be written.
    void Drop() { keptSince_ = std::make_shared<const bool>(true); }

private:
    // Writes kept under this token are made at the job's end; Drop() gives a new one.
    std::shared_ptr<const bool> keptSince_ = std::make_shared<const bool>(true);
};
