#pragma once
// A write run once clean and then once for each changing file call it makes,
// with that call failing (platform/FileFaults.h), for each kind of fault:
// the table behind the tests that every file the system writes is the old
// one or the new one after a failed write.
//
//   FileFaultRuns runs(prepare, write);
//   ASSERT_TRUE(runs.RunClean());        // and check the new state
//   runs.RunFailing([&](bool reported) { /* check the state */ });
//
// prepare puts everything back as it was before the write; write is the
// write itself and returns whether it reported success.

#include "platform/FileFaults.h"

#include <cstddef>
#include <functional>

namespace hvr::testing {

class FileFaultRuns {
public:
    FileFaultRuns(std::function<void()> prepare, std::function<bool()> write);

    // prepare, then the write with no fault, counting its changing calls;
    // what the write reported.
    bool RunClean();
    // The changing calls of the clean run.
    size_t Calls() const { return m_calls; }
    // For each of those calls and each fault: prepare, the write with that
    // call failing, then check with what the write reported, under a trace
    // that names the call and the fault.
    void RunFailing(const std::function<void(bool reported)>& check) const;

private:
    std::function<void()> m_prepare;
    std::function<bool()> m_write;
    size_t m_calls = 0;
};

} // namespace hvr::testing
