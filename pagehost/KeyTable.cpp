/*
 * Keeps the bindings in one process-wide map keyed by page id and control id, with the mutex held
 * for each operation. Find returns a copy, so no caller holds a reference into the map.
 */
#include "pagehost/KeyTable.h"

namespace hvr::host {

KeyTable& KeyTable::Instance()
{
    static KeyTable table;
    return table;
}

void KeyTable::Bind(UINT pageId, UINT ctrlId, UINT keyId, BOOL common)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    // Any nonzero common is stored as TRUE, so 2 reads back as 1.
    m_bindings[{pageId, ctrlId}] = Binding{keyId, common ? TRUE : FALSE};
}

KeyTable::Binding KeyTable::Find(UINT pageId, UINT ctrlId) const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    const auto found = m_bindings.find({pageId, ctrlId});
    return found == m_bindings.end() ? Binding{} : found->second;
}

void KeyTable::ClearPage(UINT pageId)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    for (auto it = m_bindings.begin(); it != m_bindings.end();) {
        if (it->first.first == pageId)
            it = m_bindings.erase(it);
        else
            ++it;
    }
}

void KeyTable::Clear()
{
    std::lock_guard<std::mutex> lock(m_mutex);
    m_bindings.clear();
}

} // namespace hvr::host
