#pragma once
// What the stand-in host frame shows besides the pages' own controls: the
// title line, the head page's display mode, the icons of the status row and
// the controls shown above the current page (IHostLayer::AddLayerCtrl). A
// control attached there is drawn above every page, in attaching order; one
// detached from there (RemoveLayerCtrl) is withdrawn from the screen until it
// is attached again, whatever its page shows.
// Tests and snapshots read it. Thread-safe; the control pointers are never
// called from here, only compared, and a control being deleted is forgotten.

#include "platform/Types.h"

#include <mutex>
#include <string>
#include <vector>

struct IHVRCtrlBase;

namespace hvr::host {

class HostFrameState {
public:
    static constexpr int kNoDisplayMode = -1;

    static HostFrameState& Instance();

    void SetTitle(const WCHAR* text);
    std::u16string Title() const;
    void SetDisplayMode(int mode);
    int DisplayMode() const;
    // The unit's skin colour as its CommSvc reports it (code 250); the
    // snapshots tint the skin's pictures with it. kNoSkinColour until then.
    static constexpr int kNoSkinColour = -1;
    void SetSkinColour(int colour);
    int SkinColour() const;
    void CountAutoMove();
    int AutoMoveCount() const;

    void InsertIcon(IHVRCtrlBase* icon, int position);
    void RemoveIcon(IHVRCtrlBase* icon);
    std::vector<IHVRCtrlBase*> Icons() const;

    void AddLayerCtrl(IHVRCtrlBase* control);
    void RemoveLayerCtrl(IHVRCtrlBase* control);
    std::vector<IHVRCtrlBase*> LayerCtrls() const;
    // The control is drawn as one of its page's controls: neither attached
    // above the page nor withdrawn.
    bool DrawnWithPage(IHVRCtrlBase* control) const;

    // Private messages that pages sent or posted to the host window, in order.
    void NoteHostMessage(UINT message);
    std::vector<UINT> HostMessages() const;

    // The control goes: drop it from the icons and the layer.
    void Forget(IHVRCtrlBase* control);
    void Reset();

private:
    HostFrameState() = default;

    mutable std::mutex m_mutex;
    std::u16string m_title;
    int m_displayMode = kNoDisplayMode;
    int m_autoMoves = 0;
    int m_skinColour = kNoSkinColour;
    std::vector<IHVRCtrlBase*> m_icons;
    std::vector<IHVRCtrlBase*> m_layer;
    std::vector<IHVRCtrlBase*> m_withdrawn;
    std::vector<UINT> m_hostMessages;
};

} // namespace hvr::host
