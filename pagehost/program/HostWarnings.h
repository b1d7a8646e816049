#pragma once
// HostWarnings: what the user is told while the host runs, with or without
// --verbose, one "warning: ..." line each:
//   - a layout, language or skin file that a page asked for and that does not
//     exist (host::PageResources tells it once per file and page):
//     "warning: \PageHost\X.lng: no such language file (asked for by page 17,
//     ConfigDeck.dll)";
//   - a file change that failed (hvr::FileErrors):
//     "warning: \HVRFlash\$HVR$\Logo.bmp: cannot be written: access denied".
// Reports come on any thread and wait here until the session's thread writes
// them (Flush), so the lines never cut into each other or into the host's
// other messages.

#include "pagehost/PageResources.h"

#include <atomic>
#include <functional>
#include <mutex>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

namespace hvr::hostprog {

class HostWarnings {
public:
    // How a page is named in a line ("page 17, ConfigDeck.dll").
    using PageName = std::function<std::string(UINT pageId)>;

    explicit HostWarnings(std::ostream& out);
    ~HostWarnings();
    HostWarnings(const HostWarnings&) = delete;
    HostWarnings& operator=(const HostWarnings&) = delete;

    // Takes the reports from now on (one HostWarnings at a time per process).
    void Start(PageName pageName);
    // Writes what is left and takes no more reports.
    void Stop();
    // Writes the lines of the reports that came so far, in order (the skins
    // the pages made controls with are checked once the host read them).
    void Flush();

private:
    struct Pending {
        std::optional<host::PageResources::MissingFile> missing;
        std::string line;
    };

    void Add(Pending pending);
    std::string Line(const Pending& pending) const;

    std::ostream& m_out;
    PageName m_pageName;
    bool m_started = false;
    std::mutex m_mutex;
    std::vector<Pending> m_pending;
    // Read without the lock: after nearly every operation nothing came.
    std::atomic<bool> m_anyPending{false};
};

} // namespace hvr::hostprog
