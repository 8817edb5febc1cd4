#pragma once
// Some handlers of a data form write straight into what a running job reads after its start: the
// day count and calendar text of time 0, the end criterion, the thrust frame, the case's fields.
// While a job runs such a write waits here, in the order the handlers ran, and the box or option
// keeps what the user chose; the writes are made as the job ends, before anything after it reads or
// writes what they write, so a value given after the job counts, as with no job. A record shown
// again in the form replaces what waits, as it replaces what the handlers wrote. With no job running
// a write is made at once.
#include <functional>
#include <memory>
#include <utility>
#include <vector>

#include "LumavOrbital/runstate/JobGuard.h"

class WritesAfterTheJob {
public:
    void Write(std::function<void()> write) {
        if (!JobRunning()) {
            write();
            return;
        }
        if (waiting_->empty())
            AtTheJobsEnd([waiting = std::weak_ptr<Writes>(waiting_)] {
                if (const std::shared_ptr<Writes> writes = waiting.lock()) MakeAll(*writes);
            });
        waiting_->push_back(std::move(write));
    }
    // The form shows a record again.
    void Drop() { waiting_->clear(); }

private:
    using Writes = std::vector<std::function<void()>>;
    static void MakeAll(Writes& writes) {
        Writes made;
        made.swap(writes);
        for (const auto& write : made) write();
    }
    std::shared_ptr<Writes> waiting_ = std::make_shared<Writes>();
};
