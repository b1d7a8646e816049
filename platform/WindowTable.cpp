/*
 * Keeps the registered classes and the live windows in one process-wide table behind a single
 * mutex. Look-ups copy out names, titles or shared record pointers, so callers work on the results
 * after the lock is released. Windows are keyed by rising ids, which makes walking the map the
 * same as walking in creation order. The removing calls hold the last table reference until after
 * unlocking, so destroying a record never happens under the mutex.
 */
#include "platform/WindowTable.h"

#include <map>
#include <mutex>

namespace hvr {
namespace {

// Atoms run from 0xC000 to 0xFFFF, 16384 in all, which keeps them below kAtomLimit and so
// distinguishable from name pointers.
constexpr ATOM kFirstAtom = 0xC000;
// Ids start above zero, so a null handle never names a window. They go 0x10000, 0x10004, 0x10008
// and so on.
constexpr UINT_PTR kFirstWindowId = 0x00010000;
constexpr UINT_PTR kWindowIdStep = 4;
constexpr ULONG_PTR kAtomLimit = 0x10000; // a "name" below this is an atom

struct ClassRecord {
    std::u16string name;
    WNDPROC proc;
    ATOM atom;
};

// The title sits beside the record, not in it, because it can change at any time and so must be
// read and written under the table's mutex. Records are used without that lock.
struct Entry {
    std::shared_ptr<WindowRecord> record;
    std::u16string title;
};

struct Table {
    std::mutex mutex;
    std::vector<ClassRecord> classes;
    ATOM nextAtom = kFirstAtom;
    std::map<UINT_PTR, Entry> windows; // ordered by id, so by creation
    UINT_PTR nextId = kFirstWindowId;
};

Table& TheTable()
{
    static Table* table = new Table; // lives until exit; ending threads still remove windows
    return *table;
}

// Only A to Z change, for example 'Q' (0x51) to 'q' (0x71); accented letters compare exactly.
char16_t FoldAscii(char16_t c) { return (c >= u'A' && c <= u'Z') ? static_cast<char16_t>(c - u'A' + u'a') : c; }

bool EqualNoCase(std::u16string_view a, std::u16string_view b)
{
    // Equal lengths are also what makes indexing b by a's length valid below.
    if (a.size() != b.size())
        return false;
    for (size_t i = 0; i < a.size(); ++i)
        if (FoldAscii(a[i]) != FoldAscii(b[i]))
            return false;
    return true;
}

UINT_PTR IdOf(HWND window) { return reinterpret_cast<UINT_PTR>(window); }

} // namespace

ATOM WindowTable::RegisterClass(std::u16string_view name, WNDPROC proc)
{
    if (name.empty())
        return 0;
    Table& t = TheTable();
    // The duplicate check and the insertion share one lock, so two threads cannot both register
    // the same name.
    std::lock_guard lock(t.mutex);
    for (const ClassRecord& c : t.classes)
        if (EqualNoCase(c.name, name))
            return 0;
    // The 16-bit counter wraps from 0xFFFF to 0 after the last atom and stays there, so later
    // registrations keep failing.
    if (t.nextAtom == 0) // every atom handed out
        return 0;
    const ATOM atom = t.nextAtom++;
    t.classes.push_back({std::u16string(name), proc, atom});
    return atom;
}

bool WindowTable::FindClass(LPCWSTR nameOrAtom, std::u16string& name, WNDPROC& proc)
{
    if (!nameOrAtom)
        return false;
    const auto value = reinterpret_cast<ULONG_PTR>(nameOrAtom);
    Table& t = TheTable();
    std::lock_guard lock(t.mutex);
    for (const ClassRecord& c : t.classes) {
        // The value is tested first because an atom is not a readable address; only a real pointer
        // is treated as text.
        const bool match = value < kAtomLimit ? c.atom == value : EqualNoCase(c.name, nameOrAtom);
        if (match) {
            // Name and procedure are copied out under the lock, as a later registration may move
            // the vector's elements. On failure both outputs stay untouched.
            name = c.name;
            proc = c.proc;
            return true;
        }
    }
    return false;
}

HWND WindowTable::Insert(std::shared_ptr<WindowRecord> record, std::u16string_view title)
{
    if (!record)
        return nullptr;
    Table& t = TheTable();
    std::lock_guard lock(t.mutex);
    const UINT_PTR id = t.nextId;
    // Removal does not give ids back, so a stale handle fails its look-up and does not reach a
    // newer window.
    t.nextId += kWindowIdStep;
    // The record learns its id before it enters the map, so nobody can find it with a null hwnd.
    record->hwnd = reinterpret_cast<HWND>(id);
    t.windows.emplace(id, Entry{std::move(record), std::u16string(title)});
    return reinterpret_cast<HWND>(id);
}

std::shared_ptr<WindowRecord> WindowTable::Find(HWND window)
{
    Table& t = TheTable();
    std::lock_guard lock(t.mutex);
    auto it = t.windows.find(IdOf(window));
    return it == t.windows.end() ? nullptr : it->second.record;
}

bool WindowTable::Remove(HWND window)
{
    // Locals are destroyed in reverse order, so declaring this before the lock makes the record go
    // after the unlock. Its destructor may release the last reference to a queue, which should not
    // run under this mutex.
    std::shared_ptr<WindowRecord> doomed; // released outside the lock
    Table& t = TheTable();
    std::lock_guard lock(t.mutex);
    auto it = t.windows.find(IdOf(window));
    if (it == t.windows.end())
        return false;
    doomed = std::move(it->second.record);
    t.windows.erase(it);
    return true;
}

std::vector<HWND> WindowTable::RemoveThreadWindows(DWORD threadId)
{
    std::vector<HWND> removed;
    std::vector<std::shared_ptr<WindowRecord>> doomed; // released outside the lock
    Table& t = TheTable();
    std::lock_guard lock(t.mutex);
    for (auto it = t.windows.begin(); it != t.windows.end();) {
        if (it->second.record->ownerThread != threadId) {
            ++it;
            continue;
        }
        // The handle is read before the record is moved out, which leaves the entry's pointer
        // null.
        removed.push_back(it->second.record->hwnd);
        doomed.push_back(std::move(it->second.record));
        // Erasing invalidates the iterator, so the loop continues from the one erase returns.
        it = t.windows.erase(it);
    }
    return removed;
}

std::vector<std::shared_ptr<WindowRecord>> WindowTable::All()
{
    std::vector<std::shared_ptr<WindowRecord>> all;
    Table& t = TheTable();
    std::lock_guard lock(t.mutex);
    for (const auto& [id, entry] : t.windows)
        all.push_back(entry.record);
    return all;
}

// Copies the title out, since a reference could change or vanish once the lock is released.
bool WindowTable::Title(HWND window, std::u16string& title)
{
    Table& t = TheTable();
    std::lock_guard lock(t.mutex);
    auto it = t.windows.find(IdOf(window));
    if (it == t.windows.end())
        return false;
    title = it->second.title;
    return true;
}

bool WindowTable::SetTitle(HWND window, std::u16string_view title)
{
    Table& t = TheTable();
    std::lock_guard lock(t.mutex);
    auto it = t.windows.find(IdOf(window));
    if (it == t.windows.end())
        return false;
    it->second.title = title;
    return true;
}

// With both filters null the oldest live window is returned.
HWND WindowTable::FindByTitle(const std::u16string* className, const std::u16string* title)
{
    Table& t = TheTable();
    std::lock_guard lock(t.mutex);
    for (const auto& [id, entry] : t.windows) {
        if (className && !EqualNoCase(entry.record->className, *className))
            continue;
        if (title && !EqualNoCase(entry.title, *title))
            continue;
        return entry.record->hwnd;
    }
    return nullptr;
}

} // namespace hvr
