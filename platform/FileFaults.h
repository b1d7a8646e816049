#pragma once
// Failed file calls on demand, for tests: the sandbox's file layer counts
// every call that changes a file or folder (creating or truncating a file
// for writing, writing, truncating, flushing, moving, copying, deleting,
// making a folder), and a test can make the Nth of them fail. The snapshot
// writers, which write outside the sandbox, count their steps too.
//
// What a failing call does depends on the fault and the call:
//   Error       the call fails (ERROR_WRITE_FAULT) and changes nothing
//   ShortWrite  a write puts half its bytes out and reports success with
//               that count; any other call fails as for Error
//   VolumeFull  a write puts half its bytes out and fails (ERROR_DISK_FULL);
//               any other call fails with ERROR_DISK_FULL
// Process-wide and thread-safe; off unless a test arms it.

#include "platform/Types.h"

#include <cstddef>

namespace hvr {

enum class FileFault { None, Error, ShortWrite, VolumeFull };
enum class FileStep { Create, Write, Truncate, Flush, Move, Copy, Delete, MakeFolder };

class FileFaults {
public:
    // Counts from zero again; the nth counted call from now (1 is the next
    // one) meets the fault. Arm(0, ...) only counts.
    static void Arm(size_t nth, FileFault fault);
    // No fault, counting from zero.
    static void Clear() { Arm(0, FileFault::None); }
    // Calls counted since the last Arm or Clear.
    static size_t Calls();

    // Called by the file layer at each changing step: the fault this call
    // meets (None for nearly every call).
    static FileFault Hit(FileStep step);
    // The error a failing call reports.
    static DWORD ErrorOf(FileFault fault);
};

} // namespace hvr
