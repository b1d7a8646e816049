/*
 * Counts calls under one mutex and hands the armed fault to exactly one of them, whatever step
 * that call names.
 */
#include "platform/FileFaults.h"

#include <mutex>

namespace hvr {
namespace {

struct FaultState {
    std::mutex mutex;
    size_t calls = 0;
    size_t nth = 0;
    FileFault fault = FileFault::None;
};

FaultState& State()
{
    static FaultState state;
    return state;
}

} // namespace

void FileFaults::Arm(size_t nth, FileFault fault)
{
    FaultState& s = State();
    std::lock_guard lock(s.mutex);
    s.calls = 0;
    s.nth = nth;
    s.fault = fault;
}

size_t FileFaults::Calls()
{
    FaultState& s = State();
    std::lock_guard lock(s.mutex);
    return s.calls;
}

FileFault FileFaults::Hit(FileStep)
{
    FaultState& s = State();
    std::lock_guard lock(s.mutex);
    ++s.calls;
    // After Arm(3, ShortWrite) the first two calls get None, the third gets ShortWrite and the
    // fourth None again, since the count must equal nth.
    return s.nth != 0 && s.calls == s.nth ? s.fault : FileFault::None;
}

DWORD FileFaults::ErrorOf(FileFault fault)
{
    return fault == FileFault::VolumeFull ? ERROR_DISK_FULL : ERROR_WRITE_FAULT;
}

} // namespace hvr
