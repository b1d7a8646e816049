#pragma once
// The host's key tables: one per page id, so that every page object of a
// plug-in (its frame, menu and sub pages, which share the page id) sees the
// keys that any of them bound. Thread-safe.

#include "platform/Types.h"

#include <map>
#include <mutex>
#include <utility>

namespace hvr::host {

class KeyTable {
public:
    struct Binding {
        UINT uKeyID = 0;
        BOOL bCommon = FALSE;
    };

    static KeyTable& Instance();

    // A later binding of the same control replaces the earlier one.
    void Bind(UINT pageId, UINT ctrlId, UINT keyId, BOOL common);
    // Key 0 (not common) for a control without a binding.
    Binding Find(UINT pageId, UINT ctrlId) const;
    // Forgets the table of a page id (its plug-in was unloaded).
    void ClearPage(UINT pageId);
    void Clear();

private:
    KeyTable() = default;

    mutable std::mutex m_mutex;
    std::map<std::pair<UINT, UINT>, Binding> m_bindings;
};

} // namespace hvr::host
