#pragma once
// A Linux folder made read-only for one test: its write permissions are taken
// while the object lives, and so is the calling thread's power to override
// file permissions (root's, which would write into it anyway), so that
// creating, writing, moving, copying or deleting in it fails with "access
// denied" on that thread as it would for any user. Both are given back on
// destruction. Only the calling thread is affected: run the writes there.

#include <string>
#include <sys/types.h>

namespace hvr::testing {

class ReadOnlyFolder {
public:
    explicit ReadOnlyFolder(std::string linuxFolder);
    ~ReadOnlyFolder();
    ReadOnlyFolder(const ReadOnlyFolder&) = delete;
    ReadOnlyFolder& operator=(const ReadOnlyFolder&) = delete;

    // False when the folder's permissions or the thread's could not be
    // changed (the test should then stop).
    bool Ready() const { return m_ready; }

private:
    std::string m_folder;
    mode_t m_savedMode = 0;
    unsigned m_savedEffective = 0;
    bool m_ready = false;
};

} // namespace hvr::testing
