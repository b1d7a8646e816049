/*
 * Maps handle ids to shared owners of kernel objects in one table under one mutex. Lookup hands
 * out a further owner, so an object in use outlives the closing of its handle by another thread,
 * while Remove gives up only the table's own share.
 */
#include "platform/KernelObject.h"

#include <mutex>
#include <unordered_map>

namespace hvr {
namespace {

struct Table {
    std::mutex mutex;
    std::unordered_map<UINT_PTR, std::shared_ptr<KernelObject>> objects;
    UINT_PTR next = 0x100;
};

Table& TheTable()
{
    static Table* table = new Table; // lives until exit; threads may still close handles then
    return *table;
}

} // namespace

HANDLE HandleTable::Insert(std::shared_ptr<KernelObject> object)
{
    Table& t = TheTable();
    std::lock_guard lock(t.mutex);
    const UINT_PTR id = t.next;
    // Ids run 0x100, 0x104, 0x108; closing a handle does not free its id for reuse.
    t.next += 4;
    t.objects.emplace(id, std::move(object));
    return reinterpret_cast<HANDLE>(id);
}

std::shared_ptr<KernelObject> HandleTable::Lookup(HANDLE handle)
{
    Table& t = TheTable();
    std::lock_guard lock(t.mutex);
    auto it = t.objects.find(reinterpret_cast<UINT_PTR>(handle));
    return it == t.objects.end() ? nullptr : it->second;
}

bool HandleTable::Remove(HANDLE handle)
{
    // Must stay declared before the lock: locals go in reverse order, so the mutex is free when a
    // destructor runs that may use the table.
    std::shared_ptr<KernelObject> doomed; // destroyed outside the lock
    Table& t = TheTable();
    std::lock_guard lock(t.mutex);
    auto it = t.objects.find(reinterpret_cast<UINT_PTR>(handle));
    if (it == t.objects.end())
        return false;
    doomed = std::move(it->second);
    t.objects.erase(it);
    return true;
}

size_t HandleTable::OpenCount()
{
    Table& t = TheTable();
    std::lock_guard lock(t.mutex);
    return t.objects.size();
}

} // namespace hvr

BOOL CloseHandle(HANDLE handle)
{
    if (!hvr::HandleTable::Remove(handle)) {
        SetLastError(ERROR_INVALID_HANDLE);
        return FALSE;
    }
    return TRUE;
}
