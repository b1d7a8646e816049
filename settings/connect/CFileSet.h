#pragma once
// CFileSet: the files that one action replaces together, so that afterwards
// they are all the old ones or all the new ones.
//
// Each new file is first written whole beside its target ("<target>.new").
// Commit then takes the targets in the order they were staged: the old file
// is kept aside ("<target>.old": a copy, so that the target is never missing,
// or the file itself when it is to go) and the new one moved over the target
// in one step; the last target is replaced without keeping its old file, as
// nothing after it can fail. Only once every target is in place are the old
// files dropped. When a step fails, the targets already done are taken back
// (each old file moved back over the new one, a new file without an old one
// removed), so the set is the old one again and nothing staged or kept aside
// is left. A set that is never committed is discarded with its staged files.
//
// A target that is a folder is not a file to replace: staging or committing
// it fails. Each target is staged once. Not for use by two threads at once.

#include "platform/Types.h"

#include <functional>
#include <string>
#include <vector>

class CFileSet {
public:
    // Writes the new content whole to the path it is given; true on success.
    using Writer = std::function<bool(const std::u16string& staged)>;

    CFileSet() = default;
    ~CFileSet();
    CFileSet(const CFileSet&) = delete;
    CFileSet& operator=(const CFileSet&) = delete;

    // The new target, written by write beside it; false (and nothing left
    // staged for it) when the writer fails or a folder stands at the target.
    bool Stage(const std::u16string& target, const Writer& write);
    // The bytes as the new target, flushed to the volume.
    bool StageBytes(const std::u16string& target, const BYTE* data, DWORD length);
    // A copy of source as the new target.
    bool StageCopy(const std::u16string& target, const std::u16string& source);
    // The target is to be gone after the commit (no step when there is none).
    void StageRemoval(const std::u16string& target);

    // Puts every staged target in place; false, with every target as it was
    // before, when a step fails. The set is empty afterwards either way.
    bool Commit();
    // Removes the staged files; the targets stay as they are.
    void Discard();

    static std::u16string StagedPath(const std::u16string& target);
    static std::u16string SetAsidePath(const std::u16string& target);

private:
    struct Entry {
        std::u16string target;
        bool replace = true; // false: the target goes
        bool setAside = false; // its old file is kept at SetAsidePath
        bool placed = false;   // the new file is in place (or the old one gone)
    };

    bool Place(Entry& entry, bool last);
    void TakeBack(Entry& entry);
    void DropSetAside(const Entry& entry);

    std::vector<Entry> m_entries;
};
