/*
 * Holds one process-wide picture of the frame, which the host's objects write and snapshots read.
 * Each public method but Instance takes the same mutex, which is not recursive, so none may call
 * another while holding it. A layer control moves between two lists: m_layer while attached,
 * m_withdrawn after it was detached, and it is in neither when its page draws it.
 */
#include "pagehost/HostFrameState.h"

#include <algorithm>

namespace hvr::host {

namespace {

// A control stands in a list at most once: the first one found is taken
// out, and the rest of the list is not walked.
bool Remove(std::vector<IHVRCtrlBase*>& list, IHVRCtrlBase* control)
{
    const auto found = std::find(list.begin(), list.end(), control);
    if (found == list.end())
        return false;
    list.erase(found);
    return true;
}

} // namespace

HostFrameState& HostFrameState::Instance()
{
    // Built on the first call; the language makes that safe when threads race for it.
    static HostFrameState state;
    return state;
}

void HostFrameState::SetTitle(const WCHAR* text)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    m_title = text ? std::u16string(text) : std::u16string();
}

std::u16string HostFrameState::Title() const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_title;
}

void HostFrameState::SetDisplayMode(int mode)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    m_displayMode = mode;
}

int HostFrameState::DisplayMode() const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_displayMode;
}

void HostFrameState::CountAutoMove()
{
    std::lock_guard<std::mutex> lock(m_mutex);
    ++m_autoMoves;
}

int HostFrameState::AutoMoveCount() const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_autoMoves;
}

void HostFrameState::InsertIcon(IHVRCtrlBase* icon, int position)
{
    if (!icon)
        return;
    std::lock_guard<std::mutex> lock(m_mutex);
    // The icon is taken out first, so position counts in the list without it. With icons A, B, C,
    // inserting A at 2 leaves B, C and then puts A at the end: B, C, A. A negative or too large
    // position also means the end.
    Remove(m_icons, icon);
    const auto at = (position < 0 || static_cast<size_t>(position) > m_icons.size())
                        ? m_icons.end()
                        : m_icons.begin() + position;
    m_icons.insert(at, icon);
}

void HostFrameState::RemoveIcon(IHVRCtrlBase* icon)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    Remove(m_icons, icon);
}

std::vector<IHVRCtrlBase*> HostFrameState::Icons() const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    // Callers get a copy that later changes don't touch, but it keeps no control alive.
    return m_icons;
}

void HostFrameState::AddLayerCtrl(IHVRCtrlBase* control)
{
    if (!control)
        return;
    std::lock_guard<std::mutex> lock(m_mutex);
    // Attaching again moves the control to the end, so it is drawn last, and ends its withdrawal.
    // This keeps it in at most one of the two lists.
    Remove(m_layer, control);
    Remove(m_withdrawn, control);
    m_layer.push_back(control);
}

void HostFrameState::RemoveLayerCtrl(IHVRCtrlBase* control)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    // Only an attached control becomes withdrawn. Null or a control that was never attached
    // changes nothing, so its page goes on drawing it.
    if (!Remove(m_layer, control))
        return;
    m_withdrawn.push_back(control);
}

bool HostFrameState::DrawnWithPage(IHVRCtrlBase* control) const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return std::find(m_layer.begin(), m_layer.end(), control) == m_layer.end() &&
           std::find(m_withdrawn.begin(), m_withdrawn.end(), control) == m_withdrawn.end();
}

std::vector<IHVRCtrlBase*> HostFrameState::LayerCtrls() const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_layer;
}

void HostFrameState::NoteHostMessage(UINT message)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    // Repeated messages are kept, and the list grows until Reset.
    m_hostMessages.push_back(message);
}

std::vector<UINT> HostFrameState::HostMessages() const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_hostMessages;
}

void HostFrameState::Forget(IHVRCtrlBase* control)
{
    // All three lists must let go of the pointer: a new control at the same address would
    // otherwise inherit the old one's icon place, layer place or withdrawal.
    std::lock_guard<std::mutex> lock(m_mutex);
    Remove(m_icons, control);
    Remove(m_layer, control);
    Remove(m_withdrawn, control);
}

void HostFrameState::SetSkinColour(int colour)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    m_skinColour = colour;
}

int HostFrameState::SkinColour() const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_skinColour;
}

void HostFrameState::Reset()
{
    // One lock spans the whole reset, so no reader sees it half done.
    std::lock_guard<std::mutex> lock(m_mutex);
    m_title.clear();
    m_displayMode = kNoDisplayMode;
    m_autoMoves = 0;
    m_skinColour = kNoSkinColour;
    m_icons.clear();
    m_layer.clear();
    m_withdrawn.clear();
    m_hostMessages.clear();
}

} // namespace hvr::host
