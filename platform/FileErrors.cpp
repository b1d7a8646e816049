/*
 * Keeps one process-wide reporter and turns failure records into readable lines. Report builds a
 * record from its raw arguments and runs the reporter while holding the mutex that SetReporter
 * also takes, so the reporter cannot be swapped in the middle of a call. Describe and ErrorText
 * touch none of that state: they look words up in two constant tables, so a reporter may call them
 * on the record it receives.
 */
#include "platform/FileErrors.h"

#include "platform/Unicode.h"

#include <mutex>

namespace hvr {
namespace {

struct HookState {
    std::mutex mutex;
    FileErrors::Reporter reporter;
};

HookState& Hook()
{
    static HookState* state = new HookState; // outlives every thread that writes
    return *state;
}

struct ErrorWords {
    DWORD error;
    const char* text;
};

constexpr ErrorWords kErrorWords[] = {
    {ERROR_ACCESS_DENIED, "access denied"},
    {ERROR_DISK_FULL, "the disk is full"},
    {ERROR_WRITE_FAULT, "write fault"},
    {ERROR_FILE_NOT_FOUND, "no such file"},
    {ERROR_PATH_NOT_FOUND, "no such folder"},
    {ERROR_SHARING_VIOLATION, "the file is in use"},
    {ERROR_FILE_EXISTS, "it exists already"},
    {ERROR_ALREADY_EXISTS, "it exists already"},
    {ERROR_DIR_NOT_EMPTY, "the folder is not empty"},
    {ERROR_FILENAME_EXCED_RANGE, "the name is too long"},
    {ERROR_NOT_ENOUGH_MEMORY, "out of memory"},
    {ERROR_INVALID_HANDLE, "not an open file"},
    {ERROR_INVALID_PARAMETER, "a bad argument"},
};

struct ChangeWords {
    FileChange change;
    const char* text;
    // The target follows the text (a move or a copy).
    bool namesTarget;
};

constexpr ChangeWords kChangeWords[] = {
    {FileChange::Write, "cannot be written", false},
    {FileChange::Move, "cannot be moved to ", true},
    {FileChange::Copy, "cannot be copied to ", true},
    {FileChange::Delete, "cannot be deleted", false},
    {FileChange::MakeFolder, "the folder cannot be made", false},
    {FileChange::RemoveFolder, "the folder cannot be removed", false},
};

} // namespace

void FileErrors::SetReporter(Reporter reporter)
{
    HookState& hook = Hook();
    std::lock_guard lock(hook.mutex);
    hook.reporter = std::move(reporter);
}

void FileErrors::Report(FileChange change, LPCWSTR path, DWORD error, LPCWSTR target)
{
    HookState& hook = Hook();
    // Taken before the reporter is tested, because another thread may be replacing it. The mutex
    // is not recursive: a reporter that calls Report or SetReporter would lock it a second time on
    // the same thread.
    std::lock_guard lock(hook.mutex);
    if (!hook.reporter || !path)
        return;
    FileChangeFailure failure;
    failure.change = change;
    failure.path = path ? path : u"";
    // A std::u16string cannot be built from a null pointer, so a change without a target gets an
    // empty one.
    failure.target = target ? target : u"";
    failure.error = error;
    hook.reporter(failure);
}

std::string FileErrors::ErrorText(DWORD error)
{
    for (const ErrorWords& words : kErrorWords)
        if (words.error == error)
            return words.text;
    // A code without a row in the table still yields text, with its decimal number.
    return "error " + std::to_string(error);
}

// A Move of a.txt to b.txt with ERROR_ACCESS_DENIED gives "a.txt: cannot be moved to b.txt: access
// denied".
std::string FileErrors::Describe(const FileChangeFailure& failure)
{
    std::string line = ToUtf8Lossy(failure.path) + ": ";
    for (const ChangeWords& words : kChangeWords) {
        if (words.change != failure.change)
            continue;
        line += words.text;
        if (words.namesTarget)
            line += ToUtf8Lossy(failure.target);
        break;
    }
    return line + ": " + ErrorText(failure.error);
}

} // namespace hvr
