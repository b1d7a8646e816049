// CHVRSetHomeDeck: the settings menu.

#include "settings/frame/CHVRSetHomeDeck.h"

#include "settings/frame/SetHomeDeckIds.h"
#include "settings/frame/SettingFrameIds.h"

#include "common/CPageCtrlMaker.h"
#include "host/CtrlKinds.h"
#include "host/CtrlMsgCodes.h"
#include "host/ICommSvc.h"
#include "host/IHVRCtrlBase.h"
#include "host/Messages.h"
#include "platform/Debug.h"

#include <algorithm>
#include <cstring>
#include <iterator>

using namespace settings::menu;

namespace {

// One listed button: the mask bit that lists it, the flag byte and bit of
// the function block that set the mask bit.
struct MenuFlag {
    unsigned long mask;
    int byteOffset; // byte of stFunctionExInfo
    int bit;
};

// Every byte offset used here must also be in kKeptBytes, otherwise OnFunctionEx leaves that byte
// zero and the button is never listed. For example, 0x02 in byte 3 sets mask 0x0008, which lists
// kBtnNavi.
constexpr MenuFlag kMenuFlags[] = {
    {0x0001, 2, 7}, {0x0002, 2, 6}, {0x0004, 3, 2}, {0x0008, 3, 1}, {0x0010, 4, 0}, {0x0020, 3, 5},
    {0x0040, 3, 6}, {0x0080, 4, 3}, {0x0100, 3, 7}, {0x0200, 3, 3}, {0x0400, 3, 4}, {0x0800, 4, 1},
    {0x1000, 4, 2}, {0x2000, 6, 5}, {0x4000, 7, 2}, {0x8000, 8, 1},
};

// The buttons in menu order with the mask bit that lists each.
struct MenuItem {
    UINT btnId;
    unsigned long mask;
};

// The order of the entries decides the order on screen, whatever the value of the mask bit:
// kBtnDsp has the highest bit but comes third. kBtnShortcut has no bit; InitShowList appends it.
constexpr MenuItem kMenuOrder[] = {
    {kBtnSystem, 0x0001},  {kBtnAudio, 0x0002},    {kBtnDsp, 0x8000},        {kBtnVideo, 0x0004},
    {kBtnNavi, 0x0008},    {kBtnGps, 0x0010},      {kBtnTime, 0x0400},       {kBtnLanguage, 0x0020},
    {kBtnFxp, 0x0040},     {kBtnNetwork, 0x2000},  {kBtnWifi, 0x4000},       {kBtnTouchPanel, 0x0080},
    {kBtnKeyLight, 0x0100}, {kBtnFactory, 0x0200}, {kBtnBootLogo, 0x0800},
};

// Every button InitShowList hides first.
constexpr UINT kMenuButtons[] = {
    kBtnSystem,   kBtnAudio,     kBtnVideo,    kBtnNavi,    kBtnGps,      kBtnTime,
    kBtnLanguage, kBtnFxp,       kBtnTouchPanel, kBtnBootLogo, kBtnWallpaper, kBtnKeyLight,
    kBtnFactory,  kBtnShortcut,  kBtnNetwork,  kBtnWifi,    kBtnDsp,
};

struct MenuText {
    UINT ctrlId;
    int index;
};

// The index selects the text in the settings language file. kBtnAudio and kBtnDsp share text 45.
constexpr MenuText kMenuTexts[] = {
    {kBtnSystem, 10},   {kBtnVideo, 11},    {kBtnNavi, 12},     {kBtnGps, 9},       {kBtnTime, 13},
    {kBtnLanguage, 14}, {kBtnFxp, 15},      {kBtnTouchPanel, 16}, {kBtnKeyLight, 17}, {kBtnFactory, 18},
    {kBtnAudio, 45},    {kBtnBootLogo, 43}, {kBtnWallpaper, 44}, {kCtrlNote, kTextNote}, {kBtnNetwork, 78},
    {kBtnShortcut, 77}, {kBtnWifi, 79},     {kBtnDsp, 45},
};

struct SubPageButton {
    UINT subPageId;
    UINT btnId;
};

// Several sub pages may share a button, as 1 and 2 do with kBtnSystem. Each sub page number
// appears once, since Subpage2Btnid takes the first match.
constexpr SubPageButton kSubPageButtons[] = {
    {1, kBtnSystem},     {2, kBtnSystem},   {3, kBtnNavi},    {4, kBtnVideo},      {5, kBtnFactory},
    {6, kBtnGps},        {7, kBtnTime},     {8, kBtnLanguage}, {9, kBtnFxp},       {10, kBtnKeyLight},
    {12, kBtnBootLogo},  {13, kBtnWallpaper}, {14, kBtnTouchPanel}, {15, kBtnAudio}, {18, kBtnNetwork},
    {20, kBtnWifi},      {22, kBtnDsp},
};

// The code-built layout: picture controls, one skin image each, rectangles
// as x, y, width, height.
struct ArmPicture {
    UINT ctrlId;
    int image;
    Box box;
};

constexpr ArmPicture kArmPictures[] = {
    {1550, 50, {0, 53, 191, 371}},  {1877, 25, {0, 108, 143, 4}}, {1878, 26, {21, 168, 134, 4}},
    {1879, 27, {23, 228, 136, 4}},  {1880, 28, {11, 289, 149, 4}}, {1881, 29, {0, 350, 147, 4}},
};

// Bytes of the function block the menu keeps: 0 to 4, 6 to 8 and 16.
constexpr int kKeptBytes[] = {0, 1, 2, 3, 4, 6, 7, 8, 16};

} // namespace

// The zeroed record makes BuildMenuItemMask use the default list until a function block has been
// kept.
CHVRSetHomeDeck::CHVRSetHomeDeck() : m_bFunctionHeld(0), m_stFunctionExInfo{}, m_iBaseShowPage(0)
{
    m_uSubPageID = settings::kMenuSubPageId;
    SetXMLPath(kLayoutFile);
    SetSkinPath(kSkinFile);
}

CHVRSetHomeDeck::~CHVRSetHomeDeck() = default;

// ---------------------------------------------------------------------------
// Lifecycle

// The frame hands the menu its reports under the module's page lock, from
// the moment the menu is installed: the lock keeps a function flags block
// arriving on a service thread from meeting the reading of the record.
int CHVRSetHomeDeck::InitPage()
{
    const PageGuard lock(*this);
    // Controls must exist before the list is built, because InitShowList leaves out buttons that
    // have none. The code-built background is made when the layout gives no controls.
    if (!CreateXMLCtrls())
        CreateCtrls();
    // Asked before the mask is built, so that an answer arriving during the call already counts. A
    // later block is stored by OnFunctionEx, which does not rebuild the list.
    if (m_pICommSvc)
        m_pICommSvc->QueryInfo(WPARAM_COMM_FUCNTIONEX);
    InitShowList(BuildMenuItemMask());
    ShowBaseItem();
    InitLanguage();
    return 1;
}

int CHVRSetHomeDeck::ClosePage()
{
    ShowPage(0);
    return 0;
}

// Calls CHVRPage directly, so anything CHVRSettingBase does in its own ShowPage is passed over for
// the menu.
int CHVRSetHomeDeck::ShowPage(int show)
{
    return CHVRPage::ShowPage(show);
}

void CHVRSetHomeDeck::InitLanguage()
{
    for (const MenuText& text : kMenuTexts)
        SetCtrlText(settings::kSettingLangFile, text.ctrlId, text.index);
    SetTitleText(settings::kSettingLangFile, kTextTitle);
    CHVRSettingBase::InitLanguage();
}

void CHVRSetHomeDeck::CreateCtrls()
{
    SetSkinPath(kSkinFile);
    // The query is skipped once a function block is held, and also when CommSvc is not bound.
    if (!m_bFunctionHeld && m_pICommSvc)
        m_pICommSvc->QueryInfo(kQueryFunctionInfo);
    NKDbgPrintfW(u"CHVRSetHomeDeck: no layout, building the menu background in code\n");
    DynamicCreateCtrlsArm();
}

void CHVRSetHomeDeck::DynamicCreateCtrlsArm()
{
    for (const ArmPicture& picture : kArmPictures) {
        CPageCtrlMaker(*this).Make(CtrlKindImage, picture.ctrlId, picture.box, {picture.image});
    }
}

// ---------------------------------------------------------------------------
// Messages

LRESULT CHVRSetHomeDeck::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    // OnFunctionEx reads through the pointer without a check, so a null block has to be stopped
    // here.
    if (message == WM_HVRCOMMINFO && wParam == WPARAM_COMM_FUCNTIONEX && lParam)
        OnFunctionEx(lParam);
    return 1;
}

// The block belongs to CommSvc and is valid only during the call: the kept
// bytes are copied out of it, the rest stays zero.
void CHVRSetHomeDeck::OnFunctionEx(LPARAM block)
{
    NKDbgPrintfW(u"CHVRSetHomeDeck: function flags block (%s)\n", m_bFunctionHeld ? u"ignored" : u"kept");
    // The first block wins: later ones are dropped, so the flags cannot change under a list
    // already built from them.
    if (m_bFunctionHeld)
        return;
    BYTE received[sizeof(stFunctionExInfo)];
    // Copies the full structure size, so the sender's block must be at least that long. Going
    // through a byte array also avoids any demand on the block's alignment.
    std::memcpy(received, reinterpret_cast<const void*>(block), sizeof(received));
    BYTE kept[sizeof(stFunctionExInfo)] = {};
    for (int offset : kKeptBytes)
        kept[offset] = received[offset];
    std::memcpy(&m_stFunctionExInfo, kept, sizeof(kept));
    m_bFunctionHeld = 1;
}

LRESULT CHVRSetHomeDeck::DefWindowProcW(UINT message, WPARAM wParam, LPARAM lParam)
{
    // Pages through the list by n items at a time. With 16 items and 6 per screen the first item
    // goes 0, 6, 12; there 12 + 6 reaches past 16, so a further kArrowNext does nothing. The
    // arrows are switched on reaching the last or the first screen. The message goes on to
    // CHVRPage in every case.
    if (message == WM_COMMAND) {
        const UINT command = LOWORD(wParam);
        const int n = GetPageItemCount();
        const int size = static_cast<int>(m_vecCtrl.size());
        if (command == kArrowNext && m_iBaseShowPage + n < size) {
            m_iBaseShowPage += n;
            ShowBaseItem();
            if (m_iBaseShowPage + n >= size)
                ShowArrows(true);
        } else if (command == kArrowPrev && m_iBaseShowPage > 0) {
            // Clamped so that a step back from an offset smaller than n lands on the first item
            // instead of a negative index.
            m_iBaseShowPage = std::max(0, m_iBaseShowPage - n);
            ShowBaseItem();
            if (m_iBaseShowPage == 0)
                ShowArrows(false);
        }
    }
    return CHVRPage::DefWindowProcW(message, wParam, lParam);
}

// ---------------------------------------------------------------------------
// The list

unsigned long CHVRSetHomeDeck::BuildMenuItemMask() const
{
    // byValid is still zero when no block has been kept, and the default list applies.
    if (m_stFunctionExInfo.byValid == 0)
        return kDefaultItemMask;
    BYTE bytes[sizeof(stFunctionExInfo)];
    std::memcpy(bytes, &m_stFunctionExInfo, sizeof(bytes));
    unsigned long mask = 0;
    // Byte 2 with the value 0xC0 has bits 7 and 6 set and gives mask 0x0003, which lists
    // kBtnSystem and kBtnAudio.
    for (const MenuFlag& flag : kMenuFlags)
        if (bytes[flag.byteOffset] & (1u << flag.bit))
            mask |= flag.mask;
    return mask;
}

void CHVRSetHomeDeck::InitShowList(unsigned long mask)
{
    // Placeholders stay hidden; they lend their rectangles to the buttons and take a hit area in
    // PlaceItem.
    for (UINT place = kPlaceFirst; place <= kPlaceLast; ++place) {
        EnableCtrlIf(place, TRUE);
        ShowCtrlIf(place, 0);
    }
    for (UINT btnId : kMenuButtons)
        ShowCtrlIf(btnId, 0);
    m_vecCtrl.clear();
    // A button without a control is not listed, so it takes up no place on a screen and the count
    // used for paging stays right.
    for (const MenuItem& item : kMenuOrder)
        if ((mask & item.mask) && GetCtrl(static_cast<int>(item.btnId)))
            m_vecCtrl.push_back(item.btnId);
    if (GetCtrl(static_cast<int>(kBtnShortcut)))
        m_vecCtrl.push_back(kBtnShortcut);
}

// Counts from the highest placeholder that exists, so the placeholders are expected to run from
// kPlaceFirst without gaps: if kPlaceFirst + 5 is the last, the result is 6. The unsigned loop
// ends only if kPlaceFirst is above 0.
int CHVRSetHomeDeck::GetPageItemCount()
{
    for (UINT place = kPlaceLast; place >= kPlaceFirst; --place)
        if (GetCtrl(static_cast<int>(place)))
            return static_cast<int>(place - (kPlaceFirst - 1));
    return 0;
}

void CHVRSetHomeDeck::ShowBaseItem()
{
    NKDbgPrintfW(u"CHVRSetHomeDeck: %d items, screen from %d\n", static_cast<int>(m_vecCtrl.size()),
                 m_iBaseShowPage);
    // Item i goes to placeholder i - m_iBaseShowPage: with a base of 6 and 6 per screen, items 6
    // to 11 fill the first six placeholders. The other items are hidden, which also clears the
    // previous screen. Without placeholders n is 0 and every item is hidden.
    const int n = GetPageItemCount();
    for (int i = 0; i < static_cast<int>(m_vecCtrl.size()); ++i) {
        const UINT btnId = m_vecCtrl[i];
        if (i >= m_iBaseShowPage && i < m_iBaseShowPage + n)
            PlaceItem(btnId, kPlaceFirst + static_cast<UINT>(i - m_iBaseShowPage));
        else
            ShowCtrlIf(btnId, 0);
    }
}

// The placeholder's rectangle becomes the button's, the placeholder's hit
// area and then the button's text rectangle; the button is shown.
void CHVRSetHomeDeck::PlaceItem(UINT btnId, UINT placeId)
{
    IHVRCtrlBase* button = GetCtrl(static_cast<int>(btnId));
    IHVRCtrlBase* place = GetCtrl(static_cast<int>(placeId));
    // If either control is absent, the button keeps its current rectangle and visibility.
    if (!button || !place)
        return;
    RECT rect = {};
    place->GetCtrlArea(&rect);
    button->SetCtrlRect(&rect);
    place->SendCtrlMsg(kBtnSetArea, reinterpret_cast<WPARAM>(&rect), 0);
    button->SetTextRect(&rect);
    button->ShowCtrl(1);
}

// Returns the zero-based place in the list, or -1 for a button that is not listed.
int CHVRSetHomeDeck::ListPosition(UINT btnId) const
{
    const auto found = std::find(m_vecCtrl.begin(), m_vecCtrl.end(), btnId);
    return found == m_vecCtrl.end() ? -1 : static_cast<int>(found - m_vecCtrl.begin());
}

// ---------------------------------------------------------------------------
// Marking the open sub page

// Screens are counted with the same items per screen as the paging; without
// placeholders nothing is placed and the menu counts as one screen.
void CHVRSetHomeDeck::ShowOnePage(UINT btnId)
{
    // Opens the screen that holds the button. With 16 items, 6 per screen and position 8, there
    // are (16 + 5) / 6 = 3 screens; the button is on screen 1, which starts at 8 - 8 % 6 = 6. An
    // unlisted button leaves the current start alone, and the arrows are set as for the first
    // screen.
    const int n = GetPageItemCount();
    const int size = static_cast<int>(m_vecCtrl.size());
    const int position = ListPosition(btnId);
    const int k = position < 0 ? 0 : position;
    const int screens = n > 0 ? (size + n - 1) / n : 1;
    const int screen = n > 0 ? k / n : 0;
    if (position >= 0 && n > 0)
        m_iBaseShowPage = position - position % n;
    ShowBaseItem();
    ShowArrows(screen >= screens - 1);
}

// Enabling every listed button first removes the mark of the sub page opened before. The chosen
// button is then disabled as the mark, after its screen has been shown. An id without a control is
// passed over.
void CHVRSetHomeDeck::HighLightOneBtn(UINT btnId)
{
    for (UINT listed : m_vecCtrl)
        EnableCtrlIf(listed, TRUE);
    ShowOnePage(btnId);
    EnableCtrlIf(btnId, FALSE);
}

// Sub page numbers outside the table, such as 11, give kNoButton.
UINT CHVRSetHomeDeck::Subpage2Btnid(UINT subPageId)
{
    for (const SubPageButton& entry : kSubPageButtons)
        if (entry.subPageId == subPageId)
            return entry.btnId;
    return kNoButton;
}

// ---------------------------------------------------------------------------
// Small helpers

void CHVRSetHomeDeck::ShowArrows(bool lastScreen)
{
    // Exactly one arrow is meant to show: kArrowPrev on the last screen, kArrowNext otherwise.
    ShowCtrlIf(kArrowNext, lastScreen ? 0 : 1);
    ShowCtrlIf(kArrowPrev, lastScreen ? 1 : 0);
}

// A control may be absent from the layout, so callers can pass any id without checking it first;
// EnableCtrlIf works the same way.
void CHVRSetHomeDeck::ShowCtrlIf(UINT ctrlId, int show)
{
    IHVRCtrlBase* control = GetCtrl(static_cast<int>(ctrlId));
    if (control)
        control->ShowCtrl(show);
}

void CHVRSetHomeDeck::EnableCtrlIf(UINT ctrlId, BOOL enable)
{
    IHVRCtrlBase* control = GetCtrl(static_cast<int>(ctrlId));
    if (control)
        control->EnableCtrl(enable);
}
