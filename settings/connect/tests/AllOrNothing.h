#pragma once
// The failed-writes table of a page action that writes several files: the
// action is run clean, then once for each changing file call it makes with
// that call failing, for each kind of fault (platform/testing/FileFaultRuns.h).
// Each time its files must be all the old ones or all the new ones, the new
// ones exactly when the action reported success, with nothing left beside
// them, and what else it reports (values, messages) must agree.

#include <functional>
#include <string>
#include <vector>

namespace connecttest {

// A file's state, besides its bytes.
inline const std::string kAbsent = "<absent>";
inline const std::string kFolder = "<folder>";

// A file below the sandbox root ("HVRFlash/Logo.cfg"): its bytes (or kAbsent,
// kFolder) before and after the action. Folders come before what they hold.
struct FileChange {
    std::string path;
    std::string before;
    std::string after;
};

struct FileAction {
    std::vector<FileChange> files;
    // Puts back what else the action changes (registry values, the page),
    // after the files were put back; may be empty.
    std::function<void()> reset;
    // The action; true when it reported success.
    std::function<bool()> run;
    // What else the action reports agrees with what it reported.
    std::function<void(bool reported)> checkReport;
};

void ExpectAllOldOrAllNew(const std::string& root, const FileAction& action);

} // namespace connecttest
