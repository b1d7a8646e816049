/*
 * Runs the launcher's home page: a paged button grid, a clock or logo view, a source title and a
 * timed tip. The page queries CommSvc for values; reports arrive through WindowProc at OnCommInfo,
 * which updates members and controls. The grid needs the button order before the function block,
 * because the latter triggers CreateMainButtons. User input comes through DefWindowProcW, either
 * as commands for tabs, views and tip or as button states forwarded to CommSvc as keys.
 * m_vecButtons and the nPosition of the table records index each other and must change together.
 */
#include "home/CHVRHomeDeck.h"

#include "common/CPageCtrlMaker.h"
#include "common/ModulePath.h"
#include "common/PageFont.h"
#include "home/ButtonFile.h"
#include "home/ClockText.h"
#include "home/HomeDeckIds.h"
#include "home/HomeDeckPlugin.h"
#include "home/HomeSvcBinder.h"
#include "home/LauncherFiles.h"
#include "home/MoveLayout.h"
#include "host/CtrlKinds.h"
#include "host/CtrlMsgCodes.h"
#include "host/ICommSvc.h"
#include "host/IHVRCtrlBase.h"
#include "host/IHVRImage.h"
#include "host/IHostLayer.h"
#include "host/ISettingSvc.h"
#include "host/ISettingSvcData.h"
#include "host/Messages.h"
#include "host/ServiceIds.h"
#include "platform/Debug.h"
#include "platform/Timer.h"

#include <algorithm>
#include <cstring>
#include <string>

using namespace home;

// Set to 1 just before the function query and cleared when OnFunctionEx accepts a block. Once the
// first block is in, a function report that arrives while this is 0 is ignored and does not
// rebuild the grid.
int CHVRHomeDeck::m_bReloadingCtrls = 0;

namespace {

// Lets the first function block through even when no query has raised m_bReloadingCtrls. It
// belongs to the module and not to the page, so a page created later no longer gets this
// exception.
int g_bFirstFuncEx = 1;
// The last reported time. OnDateTime draws the clock from these when a report carries no data
// block.
int g_nClockHour = 0;
int g_nClockMinute = 0;

// The m_anFuncAllowed word of each permission flag of code 7, the record it
// enables in mode 1 and the control whose press may open the tip.
struct PermissionFlag {
    BYTE mask;
    int word;
    int record;
    UINT ctrlId;
    bool hasTip;
};

// Bit 0x80, for example, goes to word 2 and governs record 3 and control 267. The words keep the
// masked bit itself, here 0x80 and not 1, so they are to be tested against 0 only.
constexpr PermissionFlag kPermissionFlags[] = {
    {0x80, 2, 3, 267, true},  {0x40, 0, 4, 268, true},  {0x20, 1, 5, 269, true},
    {0x10, 7, 10, 270, true}, {0x08, 8, 11, 271, true}, {0x04, 9, 21, 300, false},
};

constexpr UINT kFixedSetupCtrls[] = {257, 265, 264, 295};
constexpr UINT kReloadSetupCtrls[] = {257, 265, 264, 267};
constexpr UINT kLogoViewCtrls[] = {kCtrlLogo, kCtrlLogoPress};
constexpr UINT kClockViewCtrls[] = {kCtrlClockPart, kCtrlClockPress, kCtrlDate, kCtrlWeekday, kCtrlClock};

struct FixedText {
    UINT ctrlId;
    int textId;
};
constexpr FixedText kFixedTexts[] = {{499, 232}, {257, 1}, {264, 78}, {265, 112}, {267, 111}, {295, 10}};

struct SourceTitle {
    BYTE source;
    int textId;
};
// Sources without a row get an empty title from UpdateMediaSource. Two sources may share a text,
// as 5 and 28 do with 128.
constexpr SourceTitle kSourceTitles[] = {
    {1, 112},  {2, 111},  {3, 127},  {4, 126},  {5, 128},  {6, 114},  {7, 129},  {8, 205},  {9, 226},  {10, 144},
    {11, 130}, {14, 133}, {15, 219}, {19, 240}, {20, 241}, {23, 235}, {26, 243}, {27, 247}, {28, 128}, {34, 255},
};

constexpr UINT kFirstGridCommand = 267;
constexpr UINT kLastGridCommand = 271;

LOGFONTW MakeFont(LONG height)
{
    return MakePageFont(height, kFontWeight);
}

// Treats the message parameter as the address of a data block. On 0 it returns false and leaves
// out untouched; otherwise it copies sizeof(T) bytes, so the sender's block must be at least that
// long. Array arguments keep their size: a BYTE[2] copies two bytes.
template <typename T>
bool CopyBlock(LPARAM block, T& out)
{
    if (block == 0)
        return false;
    std::memcpy(&out, reinterpret_cast<const void*>(block), sizeof(out));
    return true;
}

} // namespace

// ---------------------------------------------------------------------------
// Construction and set-up

CHVRHomeDeck::CHVRHomeDeck()
    : m_anFuncAllowed{}, m_nMoveCount(10), m_nMoveFirst(0), m_byIconMode(0), m_bTipShown(0), m_byCurSource(0xFF),
      m_bPageShown(1), m_bLogoLoaded(0), m_abyLogoInfo{1}, m_anBtnImages{}, m_rcBtn{}, m_rcBtnText{},
      m_pISettingSvcData(nullptr), m_bySkinColour(0xFF), m_nDateMode(0), m_nTabCount(0),
      m_nCurTab(0), m_nLogoShowMode(1), m_abyOrder{}, m_bySubPage(0), m_byLayoutVariant(0)
{
    // Starts with the table's own order, so that a function block can build the grid even if no
    // button order has been reported.
    for (int r = 0; r < kLauncherBtnCount; ++r)
        m_abyOrder[r] = static_cast<BYTE>(r);
    m_uPageID = kPageId;
    m_uSubPageID = kSubPageId;
    SetLanguagePath(kLanguageFile);
    SetSkinPath(kSkinFile);
}

CHVRHomeDeck::~CHVRHomeDeck()
{
    // No SettingSvc report may reach the page once its members start to go
    // (the host has dropped CommSvc's before it deletes the page); the tip
    // timer must not outlive the page either.
    m_pISettingSvcData = nullptr;
    m_pISettingSvc.Release();
    KillTimer(m_hWnd, kTipTimerId);
    m_vecButtons.clear();
    // Compared first, so that destroying this page does not clear the pointer of another page that
    // has since taken its place.
    if (g_pHomeDeck == this)
        g_pHomeDeck = nullptr;
}

// The order of the steps matters. The layout variant is read right after its query, so only an
// answer delivered within that call can choose the wide layout; one that comes later is stored but
// changes neither the path nor the rectangles. The controls must exist before texts and held
// commands are sent to them, because the helpers silently skip a missing control.
int CHVRHomeDeck::InitPage()
{
    InitButton();
    RegeditCommMsg();
    QueryComm(kCommLayoutVariant);
    const bool setB = m_byLayoutVariant == kLayoutVariantEx;
    SetXMLPath(setB ? kLayoutFileEx : kLayoutFile);
    // Replaces the set A rectangles from InitButton with those of the chosen layout.
    for (int place = 0; place < kPlaceCount; ++place)
        ButtonPlaces::Rects(setB, place, m_rcBtn[place], m_rcBtnText[place]);
    BindSettingSvc();
    SetHeadPageDisplayMode(kHeadPageDisplayMode);
    if (!CreateXMLCtrls())
        CreateCtrls();
    InitLanguage();
    QueryComm(kCommDate);
    SendFixedCtrlSetup();
    if (m_pICommSvc) {
        // The button order has to be in before the function block. ArderByMcu only records the
        // order, and CreateMainButtons reads it when the block arrives, so an order reported
        // afterwards would not show until the next rebuild.
        m_pICommSvc->QueryInfo(kCommButtonOrder);
        m_bReloadingCtrls = 1;
        m_pICommSvc->QueryInfo(kCommFunctions);
    }
    GetCurLogo();
    LoadCfgFile();
    ShowView();
    QueryComm(WPARAM_COMM_CURSOURCE);
    QueryComm(kCommStatus255);
    QueryComm(kCommDateMode);
    QuerySettings();
    return 1;
}

// Fills the unused image slots with kCtrlNoImage, because PlaceButton passes four images whatever
// the count of the set is.
void CHVRHomeDeck::InitButton()
{
    CLauncherBtnTable::InitButton();
    for (int place = 0; place < kPlaceCount; ++place) {
        const PlaceImages* images = ButtonPlaces::Images(place);
        const int count = images ? ButtonPlaces::CappedCount(*images) : 0;
        for (int i = 0; i < kImageSetSize; ++i)
            m_anBtnImages[place][i] = i < count ? images->anImages[i] : kCtrlNoImage;
        ButtonPlaces::Rects(false, place, m_rcBtn[place], m_rcBtnText[place]);
    }
}

// When binding fails, m_pISettingSvcData stays null and QuerySettings does nothing; the page works
// on without setting reports.
void CHVRHomeDeck::BindSettingSvc()
{
    SvcBindSpec spec = {kLibSettingSvc, nullptr, &CLSID_SettingSvc, &IID_ISettingSvc, &IID_ISettingSvcData};
    spec.registerStep = &home::SvcRegisterStepQuiet;
    if (!m_pISettingSvc.Bind(spec, &CHVRPage::OnMcuEventCallBack, this))
        return;
    m_pISettingSvcData = m_pISettingSvc.Data();
}

void CHVRHomeDeck::SendFixedCtrlSetup()
{
    for (UINT id : kFixedSetupCtrls)
        SendCtrlMsgIf(id, kBtnSetup515, 1, 0);
    // A held press on the clock or the logo comes back as one of these command ids, which
    // OnCommand uses to swap the two views.
    SendCtrlMsgIf(kCtrlClockPress, kBtnSetHeldCommand, 1, kCmdClockPressed);
    SendCtrlMsgIf(kCtrlLogoPress, kBtnSetHeldCommand, 1, kCmdLogoPressed);
    EnableCtrlIf(kCtrlDisabled429, FALSE);
    EnableCtrlIf(kCtrlDisabled430, FALSE);
}

void CHVRHomeDeck::SendCtrlMsgIf(UINT ctrlId, UINT code, WPARAM wParam, LPARAM lParam)
{
    if (IHVRCtrlBase* control = GetCtrl(static_cast<int>(ctrlId)))
        control->SendCtrlMsg(code, wParam, lParam);
}

void CHVRHomeDeck::EnableCtrlIf(UINT ctrlId, BOOL enable)
{
    if (IHVRCtrlBase* control = GetCtrl(static_cast<int>(ctrlId)))
        control->EnableCtrl(enable);
}

void CHVRHomeDeck::ShowCtrlIf(UINT ctrlId, int show)
{
    if (IHVRCtrlBase* control = GetCtrl(static_cast<int>(ctrlId)))
        control->ShowCtrl(show);
}

void CHVRHomeDeck::QueryComm(UINT code)
{
    if (m_pICommSvc)
        m_pICommSvc->QueryInfo(code);
}

void CHVRHomeDeck::QuerySettings()
{
    if (m_pISettingSvcData)
        m_pISettingSvcData->QuerySettingInfo(kSettingQueryCode, 0);
}

void CHVRHomeDeck::CreateCtrls() {}

void CHVRHomeDeck::InitialPointer() {}

// ---------------------------------------------------------------------------
// Lifecycle operations

int CHVRHomeDeck::ClosePage()
{
    ShowPage(0);
    return 0;
}

// The title is set again on showing because OnCurSource only stores the source while the page is
// hidden.
int CHVRHomeDeck::ShowPage(int show)
{
    CPageCritSecLock lock(m_CPageCritSec);
    m_bPageShown = show;
    if (show) {
        SetLanguagePath(kLanguageFile);
        UpdateMediaSource(m_byCurSource);
        SetHeadPageDisplayMode(kHeadPageDisplayMode);
    }
    return CHVRPage::ShowPage(show);
}

void CHVRHomeDeck::SwitchSubPage(UINT subPageId)
{
    m_bySubPage = static_cast<BYTE>(subPageId & 0xFF);
}

void CHVRHomeDeck::InitLanguage()
{
    SetButtonTexts();
    for (const FixedText& fixed : kFixedTexts)
        if (IHVRCtrlBase* control = GetCtrl(static_cast<int>(fixed.ctrlId)))
            control->SetText(GetLanguageFileText(kLanguageFile, fixed.textId));
    // The layout's own entries; the launcher's controls above are not among
    // them.
    CHVRPage::InitLanguage();
    QueryComm(kCommDateMode);
    QueryComm(kCommDate);
    QueryComm(WPARAM_COMM_CURSOURCE);
}

// Uses nPosition as an index into m_vecButtons. The size check also covers the time after DelCtrl,
// when the vector is empty but the records still hold their old positions: every record is then
// skipped.
void CHVRHomeDeck::SetButtonTexts()
{
    for (const LAUNCHERBTNINFO& record : g_LauncherBtnTable) {
        if (!record.nAvailable || record.nPosition < 0 ||
            static_cast<size_t>(record.nPosition) >= m_vecButtons.size())
            continue;
        if (IHVRCtrlBase* button = m_vecButtons[record.nPosition])
            button->SetText(GetLanguageFileText(kLanguageFile, record.nTextId));
    }
}

void CHVRHomeDeck::DelCtrl()
{
    // ReloadingColorSkin gets here with WindowProc's lock already held, so the lock must let the
    // same thread enter twice. m_vecButtons holds plain pointers to the deleted controls and has
    // to be emptied in the same step.
    CPageCritSecLock lock(m_CPageCritSec);
    DeleteAllCtrl();
    m_vecButtons.clear();
}

// ---------------------------------------------------------------------------
// Messages

LRESULT CHVRHomeDeck::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    CPageCritSecLock lock(m_CPageCritSec);
    // The page handles the report first; the base class then gets the same message in every case.
    if (message == WM_HVRCOMMINFO)
        OnCommInfo(wParam, lParam);
    return CHVRPage::WindowProc(message, wParam, lParam);
}

void CHVRHomeDeck::OnCommInfo(WPARAM code, LPARAM lParam)
{
    switch (code) {
    case kCommDate:
        return OnDateTime(lParam);
    case kCommPermission:
        return OnPermission(lParam);
    case kCommDateMode:
        return OnDateMode(lParam);
    case WPARAM_COMM_CURSOURCE:
        return OnCurSource(lParam);
    case kCommButtonOrder:
        return OnButtonOrder(lParam);
    case WPARAM_COMM_FUCNTIONEX:
        return OnFunctionEx(lParam);
    case kCommLayoutVariant:
        m_byLayoutVariant = static_cast<BYTE>(lParam & 0xFF);
        return;
    case WPARAM_COMM_SKINCOLOR:
        return OnSkinColour(lParam);
    case kCommLogoChanged:
        return OnLogoChanged();
    case kCommLogoInfo:
        return OnLogoInfo(lParam);
    default:
        return;
    }
}

LRESULT CHVRHomeDeck::DefWindowProcW(UINT message, WPARAM wParam, LPARAM lParam)
{
    CPageCritSecLock lock(m_CPageCritSec);
    // A command is handled here and still passed on to the base class. A button state stops here
    // when OnBtnState returns 0, so the host does not act on a press that was meant for CommSvc.
    if (message == WM_COMMAND)
        OnCommand(LOWORD(wParam));
    if (message == WM_BTNSTATE) {
        const LRESULT handled = OnBtnState(wParam, lParam);
        if (handled == 0)
            return 0;
    }
    return CHVRPage::DefWindowProcW(message, wParam, lParam);
}

// 0 when the press went to CommSvc as a key; 1 when the host is to see it.
LRESULT CHVRHomeDeck::OnBtnState(WPARAM wParam, LPARAM lParam)
{
    BOOL common = FALSE;
    const UINT key = GetPageCtrlKeyID(static_cast<UINT>(wParam), &common);
    // Grid buttons get their key in SetCurCtrlKeyID. A key of 0 means that none is assigned, and
    // the press is left to the host.
    if (key == 0)
        return 1;
    if (lParam != kBtnState0 && lParam != kBtnState1 && lParam != kBtnState2)
        return 1;
    // Every launcher key goes to CommSvc, whatever the common flag says.
    if (!m_pICommSvc)
        return 0;
    if (lParam == kBtnState1)
        m_pICommSvc->SendKeyState1(key);
    else if (lParam == kBtnState2)
        m_pICommSvc->SendKeyState2(key);
    else
        m_pICommSvc->SendKeyState0(key);
    return 0;
}

void CHVRHomeDeck::OnCommand(UINT ctrlId)
{
    // These five ids lead to the tip rule and nothing else; the buttons' real work goes out as
    // keys through OnBtnState.
    if (ctrlId >= kFirstGridCommand && ctrlId <= kLastGridCommand) {
        OnTipRule(ctrlId);
        return;
    }
    switch (ctrlId) {
    // The two arrow checks keep m_nCurTab between 0 and m_nTabCount - 1, so a press at either end
    // does nothing.
    case kCtrlArrowLeft:
        if (m_nCurTab > 0)
            TurnTab(--m_nCurTab);
        return;
    case kCtrlArrowRight:
        if (m_nCurTab < m_nTabCount - 1)
            TurnTab(++m_nCurTab);
        return;
    case kCmdClockPressed:
        // Changing to the logo needs a loaded and permitted logo, whereas going back to the clock
        // below is possible at any time. Both choices are saved at once.
        if (!LogoPermitted())
            return;
        CheckLogoAndTime(1);
        m_nLogoShowMode = 1;
        SaveCfgFile();
        return;
    case kCmdLogoPressed:
        m_nLogoShowMode = 0;
        CheckLogoAndTime(0);
        SaveCfgFile();
        return;
    default:
        return;
    }
}

// Opens the tip when the function's permission bit is clear and the icon mode is the tip mode.
// Control 269, for example, looks at word 1, which holds bit 0x20 of the last permission report.
void CHVRHomeDeck::OnTipRule(UINT ctrlId)
{
    for (const PermissionFlag& flag : kPermissionFlags) {
        if (flag.ctrlId != ctrlId || !flag.hasTip)
            continue;
        if (m_anFuncAllowed[flag.word] == 0 && m_byIconMode == kIconModeTip)
            ShowTip(1);
        return;
    }
}

LRESULT CHVRHomeDeck::OnLButtonDown(UINT flags, POINT point)
{
    CPageCritSecLock lock(m_CPageCritSec);
    // An open tip closes early only on a press inside its box; a press elsewhere leaves it to the
    // timer. The box is a disabled button, so the hit is worked out here from the coordinates.
    if (!m_bTipShown)
        return 1;
    IHVRCtrlBase* box = GetCtrl(static_cast<int>(kCtrlTipBox));
    if (box && box->PtInCtrl(point.x, point.y))
        ShowTip(0);
    return 1;
}

LRESULT CHVRHomeDeck::OnLButtonUp(UINT flags, POINT point)
{
    return 1;
}

LRESULT CHVRHomeDeck::OnMouseMove(UINT flags, POINT point)
{
    return 1;
}

// ---------------------------------------------------------------------------
// Reports

void CHVRHomeDeck::OnDateTime(LPARAM block)
{
    stCommDateTime date = {};
    // Without a block only the clock is redrawn, from the remembered time; weekday and date keep
    // their texts.
    const bool haveBlock = CopyBlock(block, date);
    if (haveBlock) {
        g_nClockHour = date.nHour;
        g_nClockMinute = date.nMinute;
    }
    if (IHVRCtrlBase* clock = GetCtrl(static_cast<int>(kCtrlClock)))
        clock->SetText(ClockText::Clock(g_nClockHour, g_nClockMinute).c_str());
    if (!haveBlock)
        return;
    const int weekday = ClockText::Weekday(date.nYear, date.nMonth, date.nDay, date.nHour, date.nMinute);
    // The weekday texts have consecutive ids, so weekday 3 uses kTextWeekdayFirst + 3. A date that
    // yields no weekday has a text of its own.
    const int weekdayText = weekday == ClockText::kNoWeekday ? kTextNoWeekday : kTextWeekdayFirst + weekday;
    if (IHVRCtrlBase* control = GetCtrl(static_cast<int>(kCtrlWeekday)))
        control->SetText(GetLanguageFileText(kLanguageFile, weekdayText));
    // The unit composes a worded form for the date modes, but shows the
    // numeric one in every mode.
    std::u16string composed;
    if (m_nDateMode == 1 || m_nDateMode == 2)
        composed = ClockText::UnitDate(date.nYear, date.nMonth, date.nDay,
                                       GetLanguageFileText(kLanguageFile, kTextYear),
                                       GetLanguageFileText(kLanguageFile, kTextMonth),
                                       GetLanguageFileText(kLanguageFile, kTextDay));
    else
        composed = ClockText::EnglishDate(date.nYear, date.nMonth, date.nDay);
    (void)composed;
    if (IHVRCtrlBase* control = GetCtrl(static_cast<int>(kCtrlDate)))
        control->SetText(ClockText::NumericDate(date.nYear, date.nMonth, date.nDay).c_str());
}

void CHVRHomeDeck::OnPermission(LPARAM block)
{
    BYTE bytes[2] = {};
    // The first byte holds the flags and the second the icon mode. Flags of 0xA0 set words 2 and 1
    // to 0x80 and 0x20 and the other four to 0; in the enable mode records 3 and 5 are then
    // enabled and 4, 10, 11 and 21 disabled. With no buttons yet, only the words are stored, and
    // CreateMainButtons asks again once it has built the grid.
    if (!CopyBlock(block, bytes))
        return;
    m_byIconMode = bytes[1];
    for (const PermissionFlag& flag : kPermissionFlags)
        m_anFuncAllowed[flag.word] = bytes[0] & flag.mask;
    if (m_byIconMode == kIconModeEnable && !m_vecButtons.empty())
        EnableByPermission();
}

void CHVRHomeDeck::EnableByPermission()
{
    for (const PermissionFlag& flag : kPermissionFlags) {
        const LAUNCHERBTNINFO& record = g_LauncherBtnTable[flag.record];
        if (!record.nAvailable || record.nPosition < 0 ||
            static_cast<size_t>(record.nPosition) >= m_vecButtons.size())
            continue;
        if (IHVRCtrlBase* button = m_vecButtons[record.nPosition])
            button->EnableCtrl(m_anFuncAllowed[flag.word] != 0 ? TRUE : FALSE);
    }
}

void CHVRHomeDeck::OnDateMode(LPARAM value)
{
    // The date is queried again so that its report redraws the controls under the new mode.
    m_nDateMode = static_cast<int>(value);
    QueryComm(kCommDate);
}

void CHVRHomeDeck::OnCurSource(LPARAM value)
{
    m_byCurSource = static_cast<BYTE>(value & 0xFF);
    if (m_bPageShown)
        UpdateMediaSource(m_byCurSource);
}

void CHVRHomeDeck::OnButtonOrder(LPARAM block)
{
    if (block == 0)
        return;
    FUNSORDER order = {};
    // Only the key codes are read.
    std::memcpy(order.abyKeys, reinterpret_cast<const void*>(block), sizeof(order.abyKeys));
    ArderByMcu(order);
}

void CHVRHomeDeck::OnFunctionEx(LPARAM block)
{
    stFunctionExInfo functions = {};
    // Accepts the very first block, or one this page has asked for by setting m_bReloadingCtrls;
    // other blocks would rebuild the grid and throw the user back to tab 0.
    if (block == 0 || !(g_bFirstFuncEx || m_bReloadingCtrls))
        return;
    CopyBlock(block, functions);
    m_bReloadingCtrls = 0;
    // Has to run before CreateMainButtons, which reads the availability that this sets in the
    // records.
    CLauncherBtnTable::ApplyFunctionBlock(functions);
    CreateMainButtons();
    g_bFirstFuncEx = 0;
}

void CHVRHomeDeck::OnSkinColour(LPARAM value)
{
    const BYTE colour = static_cast<BYTE>(value & 0xFF);
    // A repeated colour is dropped because a reload deletes and recreates all controls of the
    // page.
    if (colour == m_bySkinColour)
        return;
    m_bySkinColour = colour;
    ReloadingColorSkin(colour);
}

void CHVRHomeDeck::OnLogoChanged()
{
    // GetCurLogo updates m_bLogoLoaded and LoadCfgFile the wanted view; ShowView combines both and
    // so comes last.
    GetCurLogo();
    LoadCfgFile();
    ShowView();
}

void CHVRHomeDeck::OnLogoInfo(LPARAM block)
{
    BYTE info[kLogoInfoSize] = {};
    if (!CopyBlock(block, info))
        return;
    // ShowView runs only when the block differs from the stored one. The first byte matters to
    // LogoPermitted; it starts at 1, so the logo is allowed until a report says otherwise.
    if (std::memcmp(info, m_abyLogoInfo, sizeof(info)) == 0)
        return;
    std::memcpy(m_abyLogoInfo, info, sizeof(info));
    ShowView();
}

// ---------------------------------------------------------------------------
// Buttons

void CHVRHomeDeck::SetCurCtrlKeyID(UINT ctrlId)
{
    const UINT key = CLauncherBtnTable::KeyOfCtrl(ctrlId);
    if (key != 0)
        SetPageCtrlKeyID(ctrlId, key, FALSE);
}

int CHVRHomeDeck::GetTheMediaOrderOfTheKey(BYTE key)
{
    return CLauncherBtnTable::GetTheMediaOrderOfTheKey(key);
}

void CHVRHomeDeck::ArderByMcu(FUNSORDER order)
{
    // An empty first key means that there is no order at all, and the present one stays untouched.
    // A later empty key is stored as kOrderEmptyPlace, where CreateMainButtons ends its loop: keys
    // of A, empty, B place only A.
    for (int i = 0; i < kFunsOrderKeys; ++i) {
        const BYTE key = order.abyKeys[i];
        if (key == kOrderKeyEmptyByte) {
            if (i == 0)
                return;
            m_abyOrder[i] = kOrderEmptyPlace;
            continue;
        }
        m_abyOrder[i] = static_cast<BYTE>(GetTheMediaOrderOfTheKey(key));
    }
}

void CHVRHomeDeck::CreateMainButtons()
{
    // Old positions are cleared together with the vector, so that a record left out this time does
    // not point at another record's button.
    m_vecButtons.clear();
    CLauncherBtnTable::ClearPositions();
    for (int place = 0; place < kLauncherBtnCount; ++place) {
        const int r = m_abyOrder[place];
        if (r >= kOrderEmptyPlace)
            break;
        LAUNCHERBTNINFO& record = g_LauncherBtnTable[r];
        // Records without a control have no button to place.
        if (!record.nAvailable || record.uCtrlId == 0)
            continue;
        IHVRCtrlBase* button = MakeGridButton(record.uCtrlId);
        if (!button)
            continue;
        // The position is the index in m_vecButtons and not the place on screen, which changes
        // with the tab.
        record.nPosition = static_cast<int>(m_vecButtons.size());
        m_vecButtons.push_back(button);
        button->SetText(GetLanguageFileText(kLanguageFile, record.nTextId));
    }
    const int n = static_cast<int>(m_vecButtons.size());
    // Up to ten buttons fill one screen, place 9 included. Beyond that place 9 goes to the arrows
    // and each tab holds nine: 18 buttons give 17 / 9 + 1 = 2 tabs, and 19 give 18 / 9 + 1 = 3.
    if (n <= kPlaceCount) {
        m_nTabCount = 1;
        for (int i = 0; i < n; ++i)
            PlaceButton(m_vecButtons[i], i);
    } else {
        m_nTabCount = (n - 1) / kPlacesPerTab + 1;
        for (int i = 0; i < n; ++i)
            PlaceButton(m_vecButtons[i], i % kPlacesPerTab);
        CreateArrows();
    }
    m_nCurTab = 0;
    TurnTab(0);
    CreateTipCtrls();
    ShowTip(0);
    // Asked for last, because permissions can only be applied to buttons that already have their
    // positions.
    QueryComm(kCommPermission);
}

IHVRCtrlBase* CHVRHomeDeck::MakeGridButton(UINT ctrlId)
{
    // A rebuild without a preceding DelCtrl finds its controls still there and reuses them. A new
    // button starts with an empty rectangle and no images; PlaceButton supplies both.
    if (IHVRCtrlBase* existing = GetCtrl(static_cast<int>(ctrlId)))
        return existing;
    IHVRCtrlBase* button = CPageCtrlMaker(*this).Make(CtrlKindButton, ctrlId, RECT{0, 0, 0, 0},
                                                      {kCtrlNoImage, kCtrlNoImage, kCtrlNoImage, kCtrlNoImage});
    if (!button)
        return nullptr;
    button->SetTextColors(4u, kBtnTextColours[0], kBtnTextColours[1], kBtnTextColours[2], kBtnTextColours[3]);
    button->MoveText(0, 0, 0, 0);
    const LOGFONTW font = MakeFont(kBtnFontHeight);
    button->SetTextFont(1, &font);
    button->SendCtrlMsg(kTextSetup1024, 0, 0);
    SetCurCtrlKeyID(ctrlId);
    return button;
}

void CHVRHomeDeck::CreateArrows()
{
    MakeArrow(kCtrlArrowLeft, kArrowLeftImages);
    MakeArrow(kCtrlArrowRight, kArrowRightImages);
}

// Both arrows take the rectangle of place 9, so only one of them is meant to be visible at a time.
IHVRCtrlBase* CHVRHomeDeck::MakeArrow(UINT ctrlId, const int (&images)[2])
{
    if (IHVRCtrlBase* existing = GetCtrl(static_cast<int>(ctrlId)))
        return existing;
    return CPageCtrlMaker(*this).Make(CtrlKindButton, ctrlId, m_rcBtn[kArrowPlace], {images[0], images[1]});
}

void CHVRHomeDeck::PlaceButton(IHVRCtrlBase* button, int place)
{
    if (!button || place < 0 || place >= kPlaceCount)
        return;
    const int* images = m_anBtnImages[place];
    button->SetImages(m_szSkinPath, static_cast<UINT>(kImageSetSize), images[0], images[1], images[2], images[3]);
    button->SetCtrlRect(&m_rcBtn[place]);
    button->SetTextRect(&m_rcBtnText[place]);
}

void CHVRHomeDeck::TurnTab(int tab)
{
    const int n = static_cast<int>(m_vecButtons.size());
    if (n <= kPlaceCount) {
        for (IHVRCtrlBase* button : m_vecButtons)
            if (button)
                button->ShowCtrl(kShow);
        ShowCtrlIf(kCtrlArrowLeft, kHide);
        ShowCtrlIf(kCtrlArrowRight, kHide);
        return;
    }
    // The last tab shows the final nine buttons instead of a partly filled screen. With 12 buttons
    // firstOfLast is 3, so buttons 3 to 11 take places 0 to 8, and buttons 3 to 8 appear on both
    // tabs. Button 3 is then at place 0 but at place 3 on tab 0, which is why buttons are placed
    // again on every turn.
    const int lastTab = m_nTabCount - 1;
    const int firstOfLast = n - kPlacesPerTab;
    for (int i = 0; i < n; ++i) {
        IHVRCtrlBase* button = m_vecButtons[i];
        if (!button)
            continue;
        bool shown = false;
        if (tab == lastTab) {
            shown = i >= firstOfLast;
            if (shown)
                PlaceButton(button, i - firstOfLast);
        } else {
            // Tab 1 of three shows buttons 9 to 17, with button 9 at place 0.
            shown = i >= kPlacesPerTab * tab && i < kPlacesPerTab * (tab + 1);
            PlaceButton(button, i % kPlacesPerTab);
        }
        button->ShowCtrl(shown ? kShow : kHide);
    }
    ShowArrowsForTab(tab);
}

void CHVRHomeDeck::ShowArrowsForTab(int tab)
{
    // A tab in the middle changes neither arrow, so the one in use stays. With three tabs, going
    // from 0 to 1 keeps the right arrow, and coming back from 2 to 1 keeps the left.
    if (tab == 0) {
        ShowCtrlIf(kCtrlArrowLeft, kHide);
        ShowCtrlIf(kCtrlArrowRight, kShow);
    } else if (tab == m_nTabCount - 1) {
        ShowCtrlIf(kCtrlArrowLeft, kShow);
        ShowCtrlIf(kCtrlArrowRight, kHide);
    }
}

int CHVRHomeDeck::SaveBtnCfg()
{
    CPageCritSecLock lock(m_CPageCritSec);
    std::vector<int> indices;
    for (IHVRCtrlBase* button : m_vecButtons) {
        if (!button)
            break;
        // The file stores table record indices in grid order. A control that belongs to no record
        // gives a negative result and is left out.
        const int record = CLauncherBtnTable::RecordOfCtrl(button->GetCtrlID());
        if (record >= 0)
            indices.push_back(record);
    }
    return ButtonFile::Save(indices);
}

int CHVRHomeDeck::ReadBtnCfg(int& count, int* indices)
{
    return ButtonFile::Read(count, indices);
}

void CHVRHomeDeck::MoveButtons()
{
    CPageCritSecLock lock(m_CPageCritSec);
    int x = 0;
    int y = 0;
    // A trial with slot 0 finds out whether this move count has a layout before any button is
    // moved.
    if (!MoveLayout::Place(m_nMoveCount, 0, x, y)) {
        NKDbgPrintfW(u"HomeDeck: MoveButtons with %d moves places nothing\n", m_nMoveCount);
        return;
    }
    const int first = std::max(m_nMoveFirst, 0);
    const int last = std::min(m_nMoveCount, static_cast<int>(m_vecButtons.size()));
    for (int i = first; i < last; ++i) {
        IHVRCtrlBase* button = m_vecButtons[i];
        if (button && MoveLayout::Place(m_nMoveCount, i - first, x, y))
            button->MoveCtrl(x, y, kMoveButtonWidth, kMoveButtonHeight);
    }
}

// ---------------------------------------------------------------------------
// Clock, logo, tip and title

bool CHVRHomeDeck::LogoPermitted() const
{
    return m_bLogoLoaded && m_abyLogoInfo[0] != 0;
}

// A flag of 0 shows the clock and any other value the logo; each call sets both groups, so they
// are not left visible together.
void CHVRHomeDeck::CheckLogoAndTime(int flag)
{
    const int logo = flag ? kShow : kHide;
    const int clock = flag ? kHide : kShow;
    for (UINT id : kLogoViewCtrls)
        ShowCtrlIf(id, logo);
    for (UINT id : kClockViewCtrls)
        ShowCtrlIf(id, clock);
}

void CHVRHomeDeck::ShowView()
{
    // Without a permitted logo the clock is shown, but m_nLogoShowMode is kept, so the user's
    // choice returns as soon as the logo is allowed again.
    CheckLogoAndTime(LogoPermitted() ? m_nLogoShowMode : 0);
}

void CHVRHomeDeck::LoadCfgFile()
{
    LauncherFiles::ReadLogoShowMode(m_nLogoShowMode);
}

void CHVRHomeDeck::SaveCfgFile()
{
    if (!LauncherFiles::SaveLogoShowMode(m_nLogoShowMode))
        NKDbgPrintfW(u"HomeDeck: LogoShow.cfg not saved\n");
}

void CHVRHomeDeck::GetCurLogo()
{
    WCHAR skin[MAX_PATH];
    if (!MakeModulePath(skin, static_cast<int>(MAX_PATH), kLogoSkinFile) || !m_pHostLayer) {
        m_bLogoLoaded = 0;
        return;
    }
    int index = 0;
    const bool chosen = LauncherFiles::ReadLogoChoice(index);
    // The default count stands if the host leaves the variable as it is.
    int count = kDefaultLogoCount;
    m_pHostLayer->GetSkinImageCount(skin, &count);
    if (count < 0)
        count = 0;
    // The unsigned comparison also rejects negative indices: -1 becomes 4294967295, which is above
    // any count.
    if (!chosen || static_cast<unsigned>(index) >= static_cast<unsigned>(count)) {
        m_bLogoLoaded = 0;
        return;
    }
    IHVRImage* image = nullptr;
    if (m_pHostLayer->LoadSkinImage(skin, index, &image) != S_OK) {
        // A failed load may still have handed over an image, whose reference must be given back.
        if (image)
            image->Release();
        m_bLogoLoaded = 0;
        return;
    }
    if (!image)
        return;
    SendCtrlMsgIf(kCtrlLogo, kImageSetPicture, reinterpret_cast<WPARAM>(image), 0);
    m_bLogoLoaded = 1;
    // Gives up the page's own reference once the control has been handed the picture.
    image->Release();
}

// Repeats the set-up of InitPage for fresh controls. DelCtrl also removes the grid, arrows and
// tip, which come back only when the function report reaches CreateMainButtons; that is why
// m_bReloadingCtrls is raised right before the query. Without it OnFunctionEx would ignore the
// block and the page would stay without buttons.
void CHVRHomeDeck::ReloadingColorSkin(BYTE colour)
{
    DelCtrl();
    if (!CreateXMLCtrls())
        CreateCtrls();
    InitLanguage();
    for (UINT id : kReloadSetupCtrls)
        SendCtrlMsgIf(id, kBtnSetup515, 1, 0);
    EnableCtrlIf(kCtrlDisabled429, FALSE);
    EnableCtrlIf(kCtrlDisabled430, FALSE);
    GetCurLogo();
    LoadCfgFile();
    CheckLogoAndTime(m_bLogoLoaded ? m_nLogoShowMode : 0);
    SendCtrlMsgIf(kCtrlClockPress, kBtnSetHeldCommand, 1, kCmdClockPressed);
    SendCtrlMsgIf(kCtrlLogoPress, kBtnSetHeldCommand, 1, kCmdLogoPressed);
    if (m_pICommSvc) {
        m_pICommSvc->QueryInfo(kCommDate);
        m_bReloadingCtrls = 1;
        m_pICommSvc->QueryInfo(kCommFunctions);
        m_pICommSvc->QueryInfo(WPARAM_COMM_CURSOURCE);
        m_pICommSvc->QueryInfo(kCommStatus255);
    }
    QuerySettings();
}

void CHVRHomeDeck::UpdateMediaSource(BYTE source)
{
    for (const SourceTitle& title : kSourceTitles) {
        if (title.source == source) {
            SetTitleText(kLanguageFile, title.textId);
            return;
        }
    }
    // Clears the title for a source not in the table, such as the starting value 0xFF.
    SetTitleText(u"");
}

void CHVRHomeDeck::CreateTipCtrls()
{
    // Box and text are each made only when absent, so repeated grid rebuilds do not duplicate
    // them, while a skin reload, which deletes them, gets new ones.
    if (!GetCtrl(static_cast<int>(kCtrlTipBox))) {
        IHVRCtrlBase* box = CPageCtrlMaker(*this).Make(CtrlKindButton, kCtrlTipBox, kTipBoxRect, {kTipImage, kTipImage});
        if (box)
            box->EnableCtrl(FALSE);
    }
    if (!GetCtrl(static_cast<int>(kCtrlTipText))) {
        IHVRCtrlBase* text = CPageCtrlMaker(*this).Make(CtrlKindText, kCtrlTipText, kTipTextRect);
        if (text) {
            const LOGFONTW font = MakeFont(kTipFontHeight);
            text->SetTextFont(1, &font);
            text->SetTextFormat(kTipTextFormat);
            text->SetText(GetLanguageFileText(kLanguageFile, kTipText));
        }
    }
}

void CHVRHomeDeck::ShowTip(int show)
{
    m_bTipShown = show ? 1 : 0;
    // Stopping the timer first means that reopening a visible tip starts its full time again, and
    // that closing leaves no timer behind.
    KillTimer(m_hWnd, kTipTimerId);
    if (show)
        SetTimer(m_hWnd, kTipTimerId, kTipTimeMs, &CHVRHomeDeck::OnTimerProc);
    ShowCtrlIf(kCtrlTipBox, show ? kShow : kHide);
    ShowCtrlIf(kCtrlTipText, show ? kShow : kHide);
}

void CALLBACK CHVRHomeDeck::OnTimerProc(HWND window, UINT message, UINT_PTR timerId, DWORD time)
{
    // A timer callback carries no page pointer, so the page is found through g_pHomeDeck, which is
    // null once the page is gone. The call does not pass through WindowProc and has to take the
    // lock itself. ShowTip(0) also stops the timer, so it fires once per opening.
    if (timerId != kTipTimerId || !g_pHomeDeck)
        return;
    CPageCritSecLock lock(g_pHomeDeck->m_CPageCritSec);
    g_pHomeDeck->ShowTip(0);
}
