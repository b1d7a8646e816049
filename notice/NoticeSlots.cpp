// The three notice slots: the notice blocks that open, rebuild or hide them,
// the style table's dispatch to the builders, and the helpers the builders
// use on the controls of the slot being built.

#include "notice/CHVRNoticeDeck.h"

#include "notice/NoticeReadBlock.h"

#include "common/CPageCtrlMaker.h"
#include "common/PageFont.h"

#include "host/IHVRCtrlBase.h"
#include "host/Messages.h"
#include "platform/Debug.h"
#include "platform/Rect.h"

#include <climits>

using namespace notice;

namespace {

// Returns the first row for the style, or null for a style the table does not have. Callers must
// expect the null, as the style comes straight from the notice block.
const StyleRow* FindStyle(int style)
{
    for (const StyleRow& row : kStyleTable)
        if (row.style == style)
            return &row;
    return nullptr;
}

bool IsKeypadStyle(int style)
{
    return style == kStyleKeypad || style == kStyleKeypadLow;
}

} // namespace

// --- Notice slots ---------------------------------------------------------------

void CHVRNoticeDeck::SetTipRect()
{
    // Copies the layout table into m_rcLayout. This has to happen before a notice is opened,
    // because the slot rectangles and the prompts read their corners from there.
    for (int group = 0; group < kLayoutGroups; ++group)
        for (int slot = 0; slot < kSlots; ++slot)
            m_rcLayout[group][slot] = kLayoutTable[group][slot];
}

void CHVRNoticeDeck::SetLeftTopPoint(POINT point, int slot)
{
    // m_iPos is used as an index all over the builders, so a bad slot is refused here, and the
    // origin is left as it was too, because the two belong together.
    if (slot < 0 || slot >= kSlots) {
        NKDbgPrintfW(u"NoticeDeck: SetLeftTopPoint with slot %d ignored\n", slot);
        return;
    }
    m_ptSlotOrigin = point;
    m_iPos = slot;
}

// Applies one block to the slots in turn: a hidden slot is cleared, a shown one gets its origin
// and rectangle and is then built by OnTipInfo.
LRESULT CHVRNoticeDeck::OnNoticeBlock(WPARAM wParam, LPARAM lParam)
{
    // With a null lParam OnTipInfo gives up at once, so a rebuild takes place only for wParam 0
    // together with a block.
    if (wParam == 0 || lParam == 0) {
        // Rebuilds the slot handled last, with the rectangle it has.
        OnTipInfo(lParam);
        return 1;
    }
    TIPNOTICEINFO info;
    ReadBlock(lParam, info);
    for (int slot = 0; slot < kSlots; ++slot) {
        // Set before anything else, because OnTipInfo, AttachToSlot and the prompts work on
        // whichever slot m_iPos names.
        m_iPos = slot;
        m_iNoticeStyle[slot] = info.m_iStyle[slot];
        m_bNoticeShow[slot] = info.m_bShow[slot];
        if (!info.m_bShow[slot]) {
            // The entry line outlives the hiding below, so the typed text is cleared now or it
            // would be there when the keypad opens again.
            if (IsKeypadStyle(info.m_iStyle[slot]))
                SetCtrlTextIf(kKeyEntryLine, u"");
            SetRectEmpty(&m_rcSlot[slot]);
            // The controls are detached but not deleted, and the slot's list is emptied. When the
            // slot opens next, OnTipInfo finds nothing to delete, RunBuilder's probe can find the
            // old controls, and they are moved instead of made anew.
            ClearSlot(slot, false);
            continue;
        }
        if (info.m_iStyle[slot] == kStyleNone) {
            SetRectEmpty(&m_rcSlot[slot]);
            ClearSlot(slot, false);
            return 1;
        }
        const StyleRow* row = FindStyle(info.m_iStyle[slot]);
        // A style without a layout group leaves the origin and the slot's rectangle unchanged.
        if (row && row->group != kNoGroup) {
            const RECT& layout = m_rcLayout[row->group][slot];
            m_ptSlotOrigin = POINT{layout.left, layout.top};
            m_rcSlot[slot] = layout;
        }
        OnTipInfo(lParam);
        // A slot that shows nothing takes no presses.
        if (!row || row->builder == Builder::None)
            SetRectEmpty(&m_rcSlot[slot]);
    }
    return 1;
}

// Builds the slot m_iPos from the block: the host is told first, then the old controls go, then
// the builder and its follow-ups run.
void CHVRNoticeDeck::OnTipInfo(LPARAM block)
{
    TIPNOTICEINFO info;
    if (!ReadBlock(block, info))
        return;
    const int slot = m_iPos;
    if (!info.m_bShow[slot])
        return;
    if (m_pHostFrame) {
        // The host gets the sender's own block and not the local copy.
        const int passed = m_pHostFrame->PassTipNotice(reinterpret_cast<void*>(block), info.m_bShow[slot]);
        NKDbgPrintfW(u"NoticeDeck: PassTipNotice gave %d\n", passed);
    }
    // Recorded before the build, because the follow-ups can lead to UpdataShowInfo, which asks
    // SlotShowsStyle.
    m_TipStyle[slot] = info.m_iStyle[slot];
    // Controls still in the list are deleted, so a slot rebuilt while it shows gets new ones.
    ClearSlot(slot, true);
    const StyleRow* row = FindStyle(info.m_iStyle[slot]);
    if (!row || row->builder == Builder::None) {
        NKDbgPrintfW(u"NoticeDeck: style %d builds nothing in slot %d\n", info.m_iStyle[slot], slot);
        return;
    }
    // The order matters: the follow-ups ask for texts that are written into controls by id, and
    // these have to exist by then.
    RunBuilder(*row);
    RunFollowUps(*row);
}

void CHVRNoticeDeck::ClearSlot(int slot, bool deleteCtrls)
{
    std::vector<IHVRCtrlBase*> controls;
    // The list is emptied before the host is called, so a call that comes back into the deck
    // cannot change the list this loop walks.
    controls.swap(m_vtSlotCtrls[slot]);
    for (IHVRCtrlBase* control : controls) {
        if (!control)
            continue;
        if (m_pHostFrame)
            m_pHostFrame->DetachCtrl(control);
        // Detach, release message and delete go in this order, as the control must not be used
        // once DeleteCtrl has had its id.
        control->SendCtrlMsg(kMsgRelease, 0, kReleaseParam);
        if (deleteCtrls)
            DeleteCtrl(control->GetCtrlID());
    }
}

void CHVRNoticeDeck::RunBuilder(const StyleRow& row)
{
    // One probe control stands for the whole set: if it is missing, create is 1. A row with probe
    // 0 always gives 0.
    const int create = (row.probe != 0 && !GetCtrl(static_cast<int>(row.probe))) ? 1 : 0;
    switch (row.builder) {
    case Builder::Vol: AddVolCtrls(create, row.kind); break;
    case Builder::PA: AddPACtrls(create, row.kind); break;
    case Builder::AirSys: AddAirSysCtrls(); break;
    case Builder::KeyBD: AddKeyBDCtrls(create, row.kind); break;
    case Builder::Bluetooth: AddBluetoothCtrls(create); break;
    case Builder::MediaInfo: AddMediaInfoCtrls(create); break;
    case Builder::OilHost: AddOilHostCtrls(); break;
    case Builder::Warning: AddWarningCtrls(); break;
    case Builder::ConnectBt: AddConnectBt(); break;
    case Builder::StartNavi: AddStartNavi(); break;
    case Builder::ZunoTip: AddZunoTipInfo(); break;
    case Builder::Siri: AddSiriInfo(); break;
    case Builder::NoNavi: AddNoNavi(); break;
    case Builder::None: break;
    }
}

void CHVRNoticeDeck::RunFollowUps(const StyleRow& row)
{
    // Questions go out in table order, and one whose service is not bound is dropped.
    for (int i = 0; i < row.followUpCount; ++i) {
        const FollowUp& next = row.followUps[i];
        switch (next.ask) {
        case Ask::Comm:
            if (m_pCommSvc)
                m_pCommSvc->QueryInfo(next.code);
            break;
        case Ask::Audio:
            if (m_pAudioSvc)
                m_pAudioSvc->QueryAudioInfo(next.code, 0);
            break;
        case Ask::Phone:
            if (m_pPhoneLinkSvc)
                m_pPhoneLinkSvc->QueryBtInfo(next.code, 0);
            break;
        case Ask::MediaOfSource:
            // Freshly made controls hold no current texts, so the source in use is asked to report
            // again.
            GetMediaInfoOfSource(m_nCurSource);
            break;
        case Ask::PostUpdate:
            PostUpdate();
            break;
        }
    }
}

bool CHVRNoticeDeck::SlotShowsStyle(int style) const
{
    // Compares with the style last built in each slot and does not look at m_bNoticeShow.
    for (int tipStyle : m_TipStyle)
        if (tipStyle == style)
            return true;
    return false;
}

// --- Controls of the slot being built -------------------------------------------

Box CHVRNoticeDeck::At(const Box& offset) const
{
    return Box{m_ptSlotOrigin.x + offset.x, m_ptSlotOrigin.y + offset.y, offset.cx, offset.cy};
}

// Only makes a control. It does not check whether the id exists, so callers try GetCtrl or
// ReuseCtrl first, and they must expect null. The new control belongs to no slot until
// AttachToSlot has it.
IHVRCtrlBase* CHVRNoticeDeck::MakeCtrl(const GUID& kind, UINT ctrlId, const Box& box, LPCWSTR skin,
                                       std::vector<int> images)
{
    // The host's CreateCtrl takes the skin path as a plain pointer and only
    // reads it; no copy is made for it.
    IHVRCtrlBase* control =
        CPageCtrlMaker(*this).Make(kind, ctrlId, box, std::move(images), const_cast<WCHAR*>(skin));
    if (!control)
        NKDbgPrintfW(u"NoticeDeck: control %u was not made\n", ctrlId);
    return control;
}

// Moves the control if it exists and returns null if not, so that callers can go on to make it.
IHVRCtrlBase* CHVRNoticeDeck::ReuseCtrl(UINT ctrlId, const Box& box)
{
    IHVRCtrlBase* control = GetCtrl(static_cast<int>(ctrlId));
    if (control)
        control->MoveCtrl(box.x, box.y, box.cx, box.cy);
    return control;
}

// Puts the control on the host's frame and into the list ClearSlot works from. A control that is
// not passed through here is neither detached nor deleted with its slot.
void CHVRNoticeDeck::AttachToSlot(IHVRCtrlBase* control)
{
    if (!control)
        return;
    if (m_pHostFrame)
        m_pHostFrame->AttachCtrl(control);
    // A control stands in one slot only: taken from another slot's list, so
    // that emptying that slot cannot delete it under this one.
    for (int slot = 0; slot < kSlots; ++slot) {
        if (slot == m_iPos)
            continue;
        std::vector<IHVRCtrlBase*>& list = m_vtSlotCtrls[slot];
        std::erase(list, control);
    }
    // The current slot's list is not checked for duplicates, so a builder must attach each control
    // once per build.
    m_vtSlotCtrls[m_iPos].push_back(control);
}

void CHVRNoticeDeck::SetFont(IHVRCtrlBase* control, int height, int weight)
{
    if (!control)
        return;
    const LOGFONTW font = MakePageFont(height, weight);
    control->SetTextFont(1, &font);
}

void CHVRNoticeDeck::SetCtrlTextIf(UINT ctrlId, LPCWSTR text)
{
    // Reports can arrive while the notice with this control was never built, so a missing control
    // is simply passed over.
    IHVRCtrlBase* control = GetCtrl(static_cast<int>(ctrlId));
    if (control)
        control->SetText(text ? text : u"");
}

void CHVRNoticeDeck::SendCtrlMsgIf(UINT ctrlId, UINT code, WPARAM wParam, LPARAM lParam)
{
    IHVRCtrlBase* control = GetCtrl(static_cast<int>(ctrlId));
    if (control)
        control->SendCtrlMsg(code, wParam, lParam);
}

// SendMessageW returns only after the window has handled the update. PostUpdate below merely
// queues it, so the redraw comes after the current handler is done.
void CHVRNoticeDeck::SendUpdate()
{
    if (m_hWnd)
        SendMessageW(m_hWnd, WM_HVRTIPUPDATE, 0, 0);
}

void CHVRNoticeDeck::PostUpdate()
{
    if (m_hWnd)
        PostMessageW(m_hWnd, WM_HVRTIPUPDATE, 0, 0);
}

LPCWSTR CHVRNoticeDeck::Lang(LPCWSTR file, LONG_PTR entry)
{
    // Checked before the cast to int: with a 64-bit LONG_PTR, 4294967297 would otherwise turn into
    // entry 1. The entry can come from a message, as in kBtZunoTip.
    if (entry < 0 || entry > INT_MAX) {
        NKDbgPrintfW(u"NoticeDeck: language entry %ld of %s is out of range\n", static_cast<long>(entry), file);
        return u"";
    }
    LPCWSTR text = GetLanguageFileText(file, static_cast<int>(entry));
    // The result is never null, which lets callers hand it straight to %s.
    return text ? text : u"";
}

IHVRCtrlBase* CHVRNoticeDeck::MakePanelCtrl(const PanelCtrl& part, int x, int y, LPCWSTR skin)
{
    IHVRCtrlBase* control = MakeCtrl(*part.kind, part.id, Box{x + part.x, y + part.y, part.cx, part.cy}, skin,
                                     std::vector<int>(part.images, part.images + part.imageCount));
    // A key of 0 means the part sends no key code, so none is registered.
    if (control && part.key)
        SetPageCtrlKeyID(part.id, part.key, part.common ? TRUE : FALSE);
    return control;
}
