#pragma once
// Failed file changes, told as they happen: when a file call that changes a
// file or folder fails (creating or opening a file for writing, writing,
// truncating, flushing, moving, copying, deleting, making or removing a
// folder), the file layer hands the failure to the reporter that the program
// set, with the unit path and the error. Answers about what is there are not
// failures to write and are not told: a file to open, delete, move or copy
// that does not exist, a file or folder to make that exists already, a target
// that may not be replaced, a folder to remove that is not empty.
//
// No reporter is set by default, so tests and other users stay quiet.
// Process-wide and thread-safe: the reporter runs on the thread of the failed
// call, under the hook's lock (SetReporter waits for a running one); it must
// not call the file layer.

#include "platform/Types.h"

#include <functional>
#include <string>
#include <string_view>

namespace hvr {

enum class FileChange { Write, Move, Copy, Delete, MakeFolder, RemoveFolder };

struct FileChangeFailure {
    FileChange change = FileChange::Write;
    // The file or folder that was to change, as the caller named it (a
    // write to an open file: its unit path as the folders name it); for a
    // move or copy the source, with the target in `target`.
    std::u16string path;
    std::u16string target;
    DWORD error = ERROR_SUCCESS;
};

class FileErrors {
public:
    using Reporter = std::function<void(const FileChangeFailure&)>;

    // The reporter from now on; an empty one tells nobody.
    static void SetReporter(Reporter reporter);

    // Called by the file layer where a change failed; a null path (a call
    // refused for its arguments) is not told.
    static void Report(FileChange change, LPCWSTR path, DWORD error, LPCWSTR target = nullptr);

    // "PATH: cannot be written: access denied" (UTF-8), for one line.
    static std::string Describe(const FileChangeFailure& failure);
    // A last-error code in words ("access denied", "the disk is full", ...).
    static std::string ErrorText(DWORD error);
};

} // namespace hvr
