#pragma once
// Kernel objects behind HANDLE values (files, events, threads, searches). A
// handle is an id in one process-wide table, never a raw pointer, so a stale
// or forged handle is refused instead of being dereferenced.

#include "platform/Types.h"

#include <memory>

namespace hvr {

class KernelObject {
public:
    virtual ~KernelObject() = default;
    // Waits until the object is signalled; false on time-out. Objects that
    // cannot be waited on answer false at once.
    virtual bool Wait(DWORD milliseconds) { return false; }
    virtual bool Waitable() const { return false; }
};

class HandleTable {
public:
    static HANDLE Insert(std::shared_ptr<KernelObject> object);
    static std::shared_ptr<KernelObject> Lookup(HANDLE handle);
    // Removes the handle; false when it was not open.
    static bool Remove(HANDLE handle);
    static size_t OpenCount();

    template <class T>
    static std::shared_ptr<T> Get(HANDLE handle)
    {
        return std::dynamic_pointer_cast<T>(Lookup(handle));
    }
};

} // namespace hvr

BOOL CloseHandle(HANDLE handle);
