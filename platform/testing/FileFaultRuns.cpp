/*
 * Uses the fault switch in FileFaults to repeat a caller's write under failure. The clean run must
 * come first, because the call count it stores bounds the failing runs: while that is 0,
 * RunFailing does nothing.
 */
#include "platform/testing/FileFaultRuns.h"

#include <gtest/gtest.h>

#include <utility>

namespace hvr::testing {

namespace {

constexpr FileFault kFaults[] = {FileFault::Error, FileFault::ShortWrite, FileFault::VolumeFull};

const char* NameOf(FileFault fault)
{
    switch (fault) {
    case FileFault::Error: return "error";
    case FileFault::ShortWrite: return "short write";
    case FileFault::VolumeFull: return "volume full";
    default: return "none";
    }
}

} // namespace

FileFaultRuns::FileFaultRuns(std::function<void()> prepare, std::function<bool()> write)
    : m_prepare(std::move(prepare)), m_write(std::move(write))
{
}

bool FileFaultRuns::RunClean()
{
    m_prepare();
    FileFaults::Clear();
    const bool reported = m_write();
    m_calls = FileFaults::Calls();
    return reported;
}

void FileFaultRuns::RunFailing(const std::function<void(bool reported)>& check) const
{
    // Calls are numbered from 1. A write that makes 4 calls is run and checked 12 times, once for
    // each of the three faults per call.
    for (size_t nth = 1; nth <= m_calls; ++nth) {
        for (FileFault fault : kFaults) {
            SCOPED_TRACE(::testing::Message() << "call " << nth << " of " << m_calls << " fails: " << NameOf(fault));
            m_prepare();
            FileFaults::Arm(nth, fault);
            const bool reported = m_write();
            // Disarmed before the check, so that files the check itself opens do not meet the
            // fault.
            FileFaults::Clear();
            check(reported);
        }
    }
}

} // namespace hvr::testing
