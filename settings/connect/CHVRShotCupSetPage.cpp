// CHVRShotCupSetPage: the shortcut-key sub page.

#include "settings/connect/CHVRShotCupSetPage.h"

#include "common/CPageCtrlMaker.h"
#include "common/PageFont.h"
#include "host/CtrlKinds.h"
#include "host/ICommSvc.h"
#include "host/IHVRCtrlBase.h"
#include "host/Messages.h"
#include "platform/Debug.h"
#include "platform/Timer.h"

#include <algorithm>
#include <cstring>

using namespace settings::shotcup;

// Turns two service reports into a screen for assigning functions to keys by dragging. The flags
// report fills m_abShown, from which the function buttons are built and then laid out; the key
// record fills m_stKeys and the drop areas in m_rcKeySlot. A press on a button records the pick,
// moves carry an extra button with the pointer, and a release over an area writes the picked code
// into m_stKeys, sends the record and starts the refresh timer. No drop finds a target until a key
// record has set the areas.
CHVRShotCupSetPage* g_pShotCupPage = nullptr;

namespace {

constexpr RECT kEmptyRect = {0, 0, 0, 0};

// Bit 0 is the lowest bit of the chosen byte or word, so bit 3 of a byte holding 0x0A reads as
// set. The word goes through memcpy because the block's bytes need not be aligned for a UINT.
bool FlagOf(const stShotCupFlags& flags, FlagSource source, int bit)
{
    switch (source) {
    case FlagSource::Word: {
        UINT word = 0;
        std::memcpy(&word, flags.abyWord, sizeof(word));
        return ((word >> bit) & 1u) != 0;
    }
    case FlagSource::Byte4: return ((flags.abyFlags[0] >> bit) & 1u) != 0;
    case FlagSource::Byte5: return ((flags.abyFlags[1] >> bit) & 1u) != 0;
    case FlagSource::Byte6: return ((flags.abyFlags[2] >> bit) & 1u) != 0;
    case FlagSource::Byte7: return ((flags.abyFlags[3] >> bit) & 1u) != 0;
    }
    return false;
}

// Left and top edges count as inside, right and bottom do not, so a point on the border of two
// adjoining slots belongs to the right-hand one. An all-zero rectangle contains no point, which is
// how unused slots refuse a drop.
bool InRect(const RECT& r, POINT p)
{
    return p.x >= r.left && p.x < r.right && p.y >= r.top && p.y < r.bottom;
}

} // namespace

CHVRShotCupSetPage::CHVRShotCupSetPage()
    : m_abShown{}, m_stKeys{}, m_bPicked(0), m_nPickedBtnID(0), m_stPicked{0, 0, kNoImage}, m_rcKeySlot{},
      m_uRefreshTimer(0)
{
    m_uSubPageID = kSubPageId;
    m_stKeys.byCount = sizeof(kDefaultKeys);
    std::copy(std::begin(kDefaultKeys), std::end(kDefaultKeys), m_stKeys.abyCodes);
    g_pShotCupPage = this;
}

CHVRShotCupSetPage::~CHVRShotCupSetPage()
{
    KillRefreshTimer();
    // A page constructed later may already have taken the pointer, and must keep it.
    if (g_pShotCupPage == this)
        g_pShotCupPage = nullptr;
}

void CHVRShotCupSetPage::KillRefreshTimer()
{
    if (m_uRefreshTimer == 0)
        return;
    // The window is null as it was in SetTimer, so the id alone names the timer. Zeroing the field
    // afterwards lets OnTimerProc tell a late tick from a live one.
    KillTimer(nullptr, m_uRefreshTimer);
    m_uRefreshTimer = 0;
}

// ---------------------------------------------------------------------------
// Lifecycle

void CHVRShotCupSetPage::CreateCtrls()
{
    CHVRSettingBase::CreateCtrls();
    HighLightOneBtn(kMenuBtnAtCreate);
    ShowOnePage(kMenuBtnAtCreate);
}

void CHVRShotCupSetPage::InitButtons()
{
    for (size_t i = 0; i < kEntryCount; ++i)
        m_abShown[i] = kEntries[i].shownAtStart;
}

int CHVRShotCupSetPage::InitPage()
{
    const int result = CHVRSettingBase::InitPage();
    // The start table is laid down before the requests, so that it cannot overwrite what a flags
    // report brings.
    InitButtons();
    if (m_pICommSvc) {
        m_pICommSvc->QueryInfo(kCommShotCupFlags);
        m_pICommSvc->QueryInfo(kCommShotCupKeys);
    }
    return result;
}

int CHVRShotCupSetPage::ClosePage()
{
    ShowPage(0);
    return 0;
}

int CHVRShotCupSetPage::ShowPage(int show)
{
    if (show) {
        HighLightOneBtn(kMenuBtn);
        ShowOnePage(kMenuBtn);
        if (m_pICommSvc)
            m_pICommSvc->QueryInfo(kCommShotCupFlags);
    } else {
        // Dropping the pick here keeps a release that comes after hiding from being taken as a
        // drop.
        m_bPicked = 0;
        IHVRCtrlBase* carried = GetCtrlById(kCarried);
        if (carried)
            carried->ShowCtrl(0);
    }
    return CHVRSettingBase::ShowPage(show);
}

void CHVRShotCupSetPage::InitLanguage()
{
    for (const ShotCupEntry& entry : kEntries) {
        // Entries without a control id and buttons not made yet are passed over; the latter get
        // their text from StyleButton when CreateMainButtons makes them.
        IHVRCtrlBase* button = entry.ctrlId ? GetCtrlById(static_cast<int>(entry.ctrlId)) : nullptr;
        if (button)
            button->SetText(GetLanguageFileText(kLangFile, entry.text));
    }
    CHVRSettingBase::InitLanguage();
}

// ---------------------------------------------------------------------------
// Reports

LRESULT CHVRShotCupSetPage::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_HVRCOMMINFO && wParam == kCommShotCupFlags)
        OnFunctionFlags(lParam);
    else if (message == WM_HVRCOMMINFO && wParam == kCommShotCupKeys)
        OnKeyRecord(lParam);
    else if (message == WM_HVRSETTINGINFO)
        OnSettingInfo(static_cast<UINT>(wParam), lParam);
    return 1;
}

LRESULT CHVRShotCupSetPage::OnSettingInfo(UINT, LPARAM)
{
    return 0;
}

void CHVRShotCupSetPage::OnFunctionFlags(LPARAM block)
{
    if (!block)
        return;
    stShotCupFlags flags;
    std::memcpy(&flags, reinterpret_cast<const void*>(block), sizeof(flags));
    // A block not marked valid leaves the table as it was, yet the buttons are still built from
    // it, so the start table serves until valid flags come.
    if (flags.byValid)
        for (size_t i = 0; i < kEntryCount; ++i)
            m_abShown[i] = FlagOf(flags, kEntries[i].source, kEntries[i].bit);
    // Runs after the flags, so that no report can bring these entries up.
    for (size_t hidden : kAlwaysHidden)
        m_abShown[hidden] = false;
    CreateMainButtons();
    MoveShotCupCtrls();
}

// At most 30 codes are kept; at most seven slots are placed (n above 7: seven
// of 1024 / 7 pixels); n = 0 places none.
void CHVRShotCupSetPage::OnKeyRecord(LPARAM block)
{
    if (!block)
        return;
    stShotCupKeys keys;
    std::memcpy(&keys, reinterpret_cast<const void*>(block), sizeof(keys));
    const size_t count = std::min<size_t>(keys.byCount, kShotCupMaxKeys);
    if (count != keys.byCount)
        NKDbgPrintfW(u"CHVRShotCupSetPage: %u keys, %u kept\n", keys.byCount, static_cast<UINT>(count));
    m_stKeys = {};
    m_stKeys.byCount = static_cast<BYTE>(count);
    std::copy_n(keys.abyCodes, count, m_stKeys.abyCodes);

    // Old areas are emptied first: a record with fewer keys, or none, must not leave drop targets
    // from the previous one.
    for (RECT& slot : m_rcKeySlot)
        slot = kEmptyRect;
    if (count == 0)
        return;
    const int slots = static_cast<int>(std::min<size_t>(count, kMaxSlots));
    // Whole-pixel division: five keys on the 1024-pixel screen get 204 each, from 0-204 up to
    // 816-1020, and the last four pixels belong to no slot. The return above for zero keys keeps
    // this from dividing by zero.
    const int width = kScreenWidth / slots;
    for (int j = 0; j < slots; ++j)
        m_rcKeySlot[j] = {j * width, kSlotTop, j * width + width, kSlotTop + kSlotHeight};
}

// ---------------------------------------------------------------------------
// Buttons

void CHVRShotCupSetPage::StyleButton(IHVRCtrlBase* button, int text)
{
    if (!button)
        return;
    button->SetText(GetLanguageFileText(kLangFile, text));
    button->SetTextColors(2, kTextColour, kPickedColour);
    const LOGFONTW font = MakePageFont(kFontHeight, kFontWeight);
    button->SetTextFont(1, &font);
    button->SetTextFormat(kTextFormat);
}

void CHVRShotCupSetPage::SetUpCarried(IHVRCtrlBase* carried)
{
    if (!carried)
        return;
    carried->EnableCtrl(FALSE);
    const LOGFONTW font = MakePageFont(kFontHeight, kFontWeight);
    carried->SetTextFont(1, &font);
    carried->SetTextColors(1, kPickedColour);
    carried->SetTextFormat(kTextFormat);
}

// Runs again for each flags report: existing controls are found by id and reused, while
// m_vtShownBtns is emptied and refilled in kEntries order. That order decides the grid places. New
// buttons start with an empty rectangle, so MoveShotCupCtrls has to follow.
void CHVRShotCupSetPage::CreateMainButtons()
{
    SetSkinPath(kSkinFile);
    m_vtShownBtns.clear();
    const CPageCtrlMaker maker(*this);
    if (!GetCtrlById(kFrameImage))
        maker.Make(CtrlKindImage, kFrameImage, kFrameBox, {kFrameImageIndex});
    if (!GetCtrlById(kNoteText))
        maker.Make(CtrlKindText, kNoteText, kNoteBox);
    for (size_t i = 0; i < kEntryCount; ++i) {
        const ShotCupEntry& entry = kEntries[i];
        // An empty entry has no control to show.
        if (!m_abShown[i] || entry.ctrlId == 0)
            continue;
        IHVRCtrlBase* button = GetCtrlById(static_cast<int>(entry.ctrlId));
        if (!button)
            button = maker.Make(CtrlKindButton, entry.ctrlId, kEmptyRect, {entry.images[0], entry.images[1]});
        if (!button)
            continue;
        StyleButton(button, entry.text);
        m_vtShownBtns.push_back(button);
    }
    IHVRCtrlBase* carried = GetCtrlById(kCarried);
    if (!carried) {
        carried = maker.Make(CtrlKindButton, kCarried, kEmptyRect, {kNoImage});
        SetUpCarried(carried);
    }
}

void CHVRShotCupSetPage::MoveShotCupCtrls()
{
    for (size_t k = 0; k < m_vtShownBtns.size(); ++k) {
        // k counts shown buttons, not table entries, so hidden functions leave no gaps. With seven
        // columns, k = 9 gives column 2 of row 1, both counted from zero.
        const int x = kGridX + kGridStepX * static_cast<int>(k % kGridColumns);
        const int y = kGridY + kGridStepY * static_cast<int>(k / kGridColumns);
        m_vtShownBtns[k]->MoveCtrl(x, y, kBtnWidth, kBtnHeight);
        m_vtShownBtns[k]->MoveText(x, y + kBtnTextDrop, kBtnTextWidth, kBtnTextHeight);
    }
}

// ---------------------------------------------------------------------------
// Dragging

int CHVRShotCupSetPage::IsPickOneBtn(POINT point)
{
    for (IHVRCtrlBase* button : m_vtShownBtns) {
        RECT area = {};
        button->GetCtrlArea(&area);
        if (InRect(area, point)) {
            m_bPicked = 1;
            m_nPickedBtnID = button->GetCtrlID();
            return TRUE;
        }
    }
    return FALSE;
}

// Copies what the drag needs out of the table, so the drop no longer depends on the button's id.
// Id 0 is refused because entries without a control carry it too.
void CHVRShotCupSetPage::GetPickedBtnIfo(UINT ctrlId)
{
    for (const ShotCupEntry& entry : kEntries) {
        if (ctrlId != 0 && entry.ctrlId == ctrlId) {
            m_stPicked = {entry.code, entry.text, entry.images[1]};
            return;
        }
    }
    m_stPicked = {0, kNoImage, kNoImage};
}

LRESULT CHVRShotCupSetPage::OnLButtonDown(UINT flags, POINT point)
{
    if (IsPickOneBtn(point)) {
        m_bPicked = 1;
        IHVRCtrlBase* carried = GetCtrlById(kCarried);
        if (carried) {
            GetPickedBtnIfo(m_nPickedBtnID);
            // Both images are the entry's second one. The carried button is only dressed here; the
            // first OnMouseMove shows it.
            carried->SetImages(m_szSkinPath, 2, m_stPicked.nImage, m_stPicked.nImage);
            carried->SetText(GetLanguageFileText(kLangFile, m_stPicked.nText));
        }
    } else {
        m_bPicked = 0;
        m_nPickedBtnID = 0;
    }
    return CHVRSettingBase::OnLButtonDown(flags, point);
}

LRESULT CHVRShotCupSetPage::OnMouseMove(UINT flags, POINT point)
{
    IHVRCtrlBase* carried = GetCtrlById(kCarried);
    if (m_bPicked && carried) {
        carried->ShowCtrl(kShowCarried);
        carried->MoveCtrl(point.x - kCarryDx, point.y - kCarryDy, kBtnWidth, kBtnHeight);
        carried->MoveText(point.x - kCarryDx, point.y + kCarryTextDy, kBtnWidth, kCarryTextHeight);
    }
    return CHVRSettingBase::OnMouseMove(flags, point);
}

LRESULT CHVRShotCupSetPage::OnLButtonUp(UINT flags, POINT point)
{
    if (m_bPicked) {
        IHVRCtrlBase* carried = GetCtrlById(kCarried);
        if (carried)
            carried->ShowCtrl(0);
        // The pick ends before the drop is handled; OnSetShotCupState works from m_stPicked, which
        // stays filled.
        m_bPicked = 0;
        m_nPickedBtnID = 0;
        OnSetShotCupState(point);
    }
    return CHVRSettingBase::OnLButtonUp(flags, point);
}

// Slot j and code j share an index, so a drop replaces one byte and the rest of the record, codes
// past the seven slots included, goes out as it stood. A point outside the slots changes nothing.
void CHVRShotCupSetPage::OnSetShotCupState(POINT point)
{
    for (int j = 0; j < kMaxSlots; ++j) {
        if (!InRect(m_rcKeySlot[j], point))
            continue;
        m_stKeys.abyCodes[j] = static_cast<BYTE>(m_stPicked.nCode);
        if (!m_pICommSvc)
            return;
        m_pICommSvc->SendCommMsg(kCommMsgShotCupKeys, reinterpret_cast<WPARAM>(&m_stKeys), 0);
        // A second drop within the delay restarts it. SetTimer with a null window makes a new
        // timer under its own id, so the old one would go on ticking if it were not killed first.
        KillRefreshTimer();
        m_uRefreshTimer = SetTimer(nullptr, 0, kRefreshMs, &CHVRShotCupSetPage::OnTimerProc);
        return;
    }
}

void CALLBACK CHVRShotCupSetPage::OnTimerProc(HWND, UINT, UINT_PTR idEvent, DWORD)
{
    CHVRShotCupSetPage* page = g_pShotCupPage;
    // A tick already queued when its timer was killed or replaced can still arrive; comparing the
    // id drops it.
    if (!page || page->m_uRefreshTimer == 0 || idEvent != page->m_uRefreshTimer)
        return;
    // A SetTimer timer repeats, so it is stopped on its first tick to refresh once per drop.
    page->KillRefreshTimer();
    page->ShowPage(0);
    page->ShowPage(1);
}
