// CHVRLangSetPage: the language sub page.

#include "settings/device/CHVRLangSetPage.h"

#include "settings/device/DeviceLook.h"

#include "common/CPageCtrlMaker.h"
#include "common/PageFont.h"
#include "settings/frame/SettingFrameIds.h"

#include "common/CHVRString.h"
#include "common/IniFile.h"
#include "common/ModulePath.h"
#include "host/CtrlKinds.h"
#include "host/CtrlMsgCodes.h"
#include "host/HostIndexes.h"
#include "host/ICommSvc.h"
#include "host/IHVRCtrlBase.h"
#include "host/IHostLayer.h"
#include "host/IHostProcessor.h"
#include "host/ISvcEvents.h"
#include "host/Messages.h"
#include "host/ServiceIds.h"
#include "platform/Debug.h"
#include "platform/Timer.h"
#include "platform/WideText.h"

#include <cstring>
#include <utility>

using namespace settings::lang;

// Lists the host's languages as row buttons and carries a choice through to the host and then to
// the MCU. InitPage fetches the names and the current language before the base's set-up builds the
// controls from them. Each language has a flag control, and MoveLangBtns maps one screen of flags
// onto the rows. A row tap is turned into its flag's command, which starts a timer, and the timer
// callback makes the switch. The flag list, the name list and m_nSelIdx share one index, while
// m_vtMcuLangs has its own order and is matched by name.
CHVRLangSetPage* CHVRLangSetPage::s_pLangPage = nullptr;

namespace {

Box RowBox(int row)
{
    return {kRowX, kRowTop + kRowPitch * row, kRowWidth, kRowHeight};
}

UINT RowId(int row)
{
    return kFirstRowId + static_cast<UINT>(row);
}

// The empty rectangle: the control (or its text area) takes no room.
void Collapse(IHVRCtrlBase* control)
{
    if (control)
        control->MoveCtrl(0, 0, 0, 0);
}

void CollapseText(IHVRCtrlBase* control)
{
    if (control)
        control->MoveText(0, 0, 0, 0);
}

} // namespace

CHVRLangSetPage::CHVRLangSetPage()
    : m_pKeptLayer(nullptr), m_nShowBtnsIdx(0), m_uTimerId(0), m_nSelIdx(-1), m_nLastLangReport(-1),
      m_nCurScreen(0)
{
    m_uSubPageID = kSubPageId;
    std::memset(m_szCurLang, 0, sizeof(m_szCurLang));
    std::memset(m_szFlagSkin, 0, sizeof(m_szFlagSkin));
    // Built here as well as in CreateCtrls, so that GetCountryNameIndex has a skin path before the
    // controls are made.
    MakeModulePath(m_szFlagSkin, kLangNameChars, kFlagSkinFile);
    s_pLangPage = this;
    // The MCU list comes from a file alone, so it can be read before the host has handed over an
    // interface.
    GetAllLanguage();
}

CHVRLangSetPage::~CHVRLangSetPage()
{
    // The timer belongs to no window that would end it, so it is stopped while its id is still
    // known.
    KillSwitchTimer();
    // A page made later may have taken the pointer over; clearing it then would cut off that
    // page's timer.
    if (s_pLangPage == this)
        s_pLangPage = nullptr;
    m_commReports.Release();
    if (m_pKeptLayer) {
        m_pKeptLayer->Release();
        m_pKeptLayer = nullptr;
    }
}

LONG CHVRLangSetPage::AddInterfacePointer(void* pointer, int index)
{
    if (index == kHostIndexLayer && pointer) {
        IHostLayer* layer = static_cast<IHostLayer*>(pointer);
        if (layer != m_pKeptLayer) {
            // The new reference is taken before the old one is dropped. A layer handed in twice is
            // skipped by the test above, so the page never holds more than one reference.
            layer->AddRef();
            if (m_pKeptLayer)
                m_pKeptLayer->Release();
            m_pKeptLayer = layer;
        }
    }
    return CHVRSettingBase::AddInterfacePointer(pointer, index);
}

// ---------------------------------------------------------------------------
// Lifecycle

void CHVRLangSetPage::GetAllLanguage()
{
    // Emptied first: when the file is missing or does not load, the list stays empty and
    // SendLangIndexToMcu finds nothing to send.
    m_vtMcuLangs.clear();
    WCHAR path[MAX_PATH] = {};
    if (MakeModulePath(path, MAX_PATH, kCountryFile) == 0)
        return;
    // The file is read once for the keys and all their values.
    CIniDocument countries;
    if (!countries.Load(path))
        return;
    std::vector<CHVRString> keys;
    countries.SectionKeys(keys, kCountrySection, false);
    // An entry's place in this list is the number sent to the MCU, so the keys are taken in the
    // order they come and none is skipped.
    for (const CHVRString& key : keys)
        m_vtMcuLangs.push_back(countries.String(kCountrySection, key, key));
}

int CHVRLangSetPage::InitPage()
{
    if (m_pICommSvc) {
        // The holder gets a reference of its own, apart from the one behind m_pICommSvc; the
        // destructor lets go of it.
        m_pICommSvc->AddRef();
        m_commReports.Adopt(m_pICommSvc, &CHVRPage::OnMcuEventCallBack, this);
    }
    if (m_spProcessor) {
        // Both start as null and are tested before use, because the results of QueryInterface are
        // not looked at. A host with only one of the two interfaces still gets that one used.
        IHostLangList* langList = nullptr;
        IHostCommand* command = nullptr;
        m_spProcessor->QueryInterface(IID_IHostLangList, reinterpret_cast<void**>(&langList));
        m_spProcessor->QueryInterface(IID_IHostCommand, reinterpret_cast<void**>(&command));
        if (command) {
            command->SendHostCommand(kHostCmdLangList, 0, 0);
            command->Release();
        }
        // Cleared even when the host gives no list, so that a repeated InitPage does not build
        // flags from old names.
        m_vtLangNames.clear();
        m_vtFlagNames.clear();
        if (langList) {
            langList->GetLanguageList(&m_vtLangNames, m_szCurLang, &m_vtFlagNames);
            // Ends the text whatever the host wrote, since CreateFlags compares it as a string.
            m_szCurLang[kLangNameChars - 1] = 0;
            langList->Release();
        }
    }
    // This comes last because the base's set-up makes the controls, and CreateFlags makes one flag
    // for each name fetched above.
    return CHVRSettingBase::InitPage();
}

void CHVRLangSetPage::DetachServices()
{
    m_commReports.Detach();
    CHVRSettingBase::DetachServices();
}

int CHVRLangSetPage::ClosePage()
{
    ShowPage(0);
    return 0;
}

int CHVRLangSetPage::ShowPage(int show)
{
    SetTitleText(settings::kSettingLangFile, kTitleText);
    return CHVRSettingBase::ShowPage(show);
}

// ---------------------------------------------------------------------------
// The code-built layout

void CHVRLangSetPage::CreateCtrls()
{
    HighLightOneBtn(kMenuBtnId);
    SetSkinPath(kSkinFile);
    MakeModulePath(m_szFlagSkin, kLangNameChars, kFlagSkinFile);
    CPageCtrlMaker(*this).Make(CtrlKindImage, kPanelId, kPanelBox, {kPanelImage}, m_szSkinPath);
    // The order of these calls matters. LanguageCount counts the flags, so CreateFlags has to run
    // before CreateArrows and MoveLangBtns, and MoveLangBtns finds the row buttons by id, so they
    // must exist by then.
    CreateRows();
    CreateFlags();
    CreateArrows();
    MoveLangBtns();
    ShowOnePage(kMenuBtnId);
}

void CHVRLangSetPage::CreateRows()
{
    const LOGFONTW font = MakePageFont(kRowFontHeight, kRowFontWeight);
    for (int row = 0; row < kRowCount; ++row) {
        IHVRCtrlBase* button = CPageCtrlMaker(*this).Make(CtrlKindButton, RowId(row), RowBox(row), {kRowImages[0], kRowImages[1], kRowImages[2], kRowImages[3]}, m_szSkinPath);
        if (!button)
            continue;
        button->SetTextFont(1, &font);
        button->SetTextColors(4, kRowColours[0], kRowColours[1], kRowColours[2], kRowColours[3]);
        button->SetTextFormat(kRowFormat);
    }
}

void CHVRLangSetPage::CreateFlags()
{
    m_vtPCtrlGuoqi.clear();
    const size_t count = m_vtLangNames.size();
    for (size_t i = 0; i < count; ++i) {
        // The host may give fewer flag names than languages; the rest are looked up with an empty
        // name.
        const WCHAR* flagName = i < m_vtFlagNames.size() ? static_cast<LPCWSTR>(m_vtFlagNames[i]) : u"";
        const int picture = GetCountryNameIndex(flagName);
        IHVRCtrlBase* flag = CPageCtrlMaker(*this).Make(CtrlKindButton, kFirstFlagId + static_cast<UINT>(i), kPanelBox, {picture, picture}, m_szFlagSkin);
        if (flag && count <= 1)
            flag->ShowCtrl(settings::kCtrlHide);
        // Marks the current language and makes its screen the first one shown. Without a match
        // m_nSelIdx keeps its value, -1 on a new page, and no row is marked.
        if (m_vtLangNames[i] == m_szCurLang) {
            m_nSelIdx = static_cast<int>(i);
            m_nShowBtnsIdx = static_cast<int>(i);
        }
        // A flag that could not be made is stored as null rather than left out, because an index
        // into this list must mean the same language in m_vtLangNames.
        m_vtPCtrlGuoqi.push_back(flag);
        if (flag)
            flag->EnableCtrl(FALSE);
    }
}

void CHVRLangSetPage::CreateArrows()
{
    // When one screen holds all the languages there is nothing to page to. The arrows are still
    // made, but hidden.
    const bool oneScreen = LanguageCount() <= kWideScreen;
    IHVRCtrlBase* prev = CPageCtrlMaker(*this).Make(CtrlKindButton, kPrevId, kPrevBox, {kPrevImages[0], kPrevImages[1]}, m_szSkinPath);
    IHVRCtrlBase* next = CPageCtrlMaker(*this).Make(CtrlKindButton, kNextId, kNextBox, {kNextImages[0], kNextImages[1]}, m_szSkinPath);
    if (oneScreen && prev)
        prev->ShowCtrl(settings::kCtrlHide);
    if (oneScreen && next)
        next->ShowCtrl(settings::kCtrlHide);
}

int CHVRLangSetPage::GetCountryNameIndex(const WCHAR* flagName)
{
    if (!m_pKeptLayer || !flagName)
        return -1;
    IHostSkinIndex* skinIndex = nullptr;
    if (FAILED(m_pKeptLayer->QueryInterface(IID_IHostSkinIndex, reinterpret_cast<void**>(&skinIndex))) ||
        !skinIndex)
        return -1;
    const int index = skinIndex->GetImageIndex(m_szFlagSkin, flagName, 0);
    skinIndex->Release();
    return index;
}

// ---------------------------------------------------------------------------
// Screens

int CHVRLangSetPage::LanguageCount() const
{
    // Counts the flag places, null ones included, and so is 0 until CreateFlags has run.
    return static_cast<int>(m_vtPCtrlGuoqi.size());
}

int CHVRLangSetPage::ScreenSize() const
{
    return LanguageCount() <= kWideScreen ? kWideScreen : kNarrowScreen;
}

// The row that shows the first language of a screen: row 0 with one screen,
// row 1 with several (rows 0 and 5 are the arrows' places).
int CHVRLangSetPage::FirstRowOfScreen() const
{
    return LanguageCount() <= kWideScreen ? 0 : 1;
}

void CHVRLangSetPage::MoveLangBtns()
{
    // Everything is put away first, since the new screen may fill fewer rows than the one before
    // it.
    for (IHVRCtrlBase* flag : m_vtPCtrlGuoqi)
        Collapse(flag);
    for (int row = 0; row < kRowCount; ++row) {
        IHVRCtrlBase* button = GetCtrlById(static_cast<int>(RowId(row)));
        if (!button)
            continue;
        button->ShowCtrl(settings::kCtrlHide);
        CollapseText(button);
    }

    const int count = LanguageCount();
    const int perScreen = ScreenSize();
    // The shown index may be any language of the screen, and the division finds that screen. Were
    // kNarrowScreen 4 and the index 6 in a long list, the screen would be 1, its first language 4,
    // and language 6 would land in row 1 + 6 % 4 = 3.
    m_nCurScreen = m_nShowBtnsIdx < 1 ? 0 : m_nShowBtnsIdx / perScreen;
    const int first = perScreen * m_nCurScreen;
    for (int i = first; i < first + perScreen && i < count; ++i) {
        Collapse(m_vtPCtrlGuoqi[static_cast<size_t>(i)]);
        const int row = FirstRowOfScreen() + i % perScreen;
        IHVRCtrlBase* button = GetCtrlById(static_cast<int>(RowId(row)));
        if (!button)
            continue;
        const Box box = RowBox(row);
        button->MoveText(box.x, box.y, box.cx, box.cy);
        // The row buttons are reused from screen to screen and may still be disabled from the last
        // one. Each is enabled here, and then the chosen language's row alone is disabled as its
        // mark.
        button->EnableCtrl(TRUE);
        button->ShowCtrl(settings::kCtrlShow);
        if (i == m_nSelIdx)
            button->EnableCtrl(FALSE);
        button->SetText(i < static_cast<int>(m_vtLangNames.size()) ? static_cast<LPCWSTR>(m_vtLangNames[i]) : u"");
    }
    NKDbgPrintfW(u"CHVRLangSetPage::MoveLangBtns: shown index %d, %u flags\n", m_nShowBtnsIdx,
                 static_cast<unsigned>(m_vtPCtrlGuoqi.size()));
}

// ---------------------------------------------------------------------------
// Choosing a language

void CHVRLangSetPage::KillSwitchTimer()
{
    if (m_uTimerId == 0)
        return;
    KillTimer(nullptr, m_uTimerId);
    m_uTimerId = 0;
}

void CHVRLangSetPage::ChooseLanguage(int index)
{
    if (index < 0 || index >= LanguageCount()) {
        NKDbgPrintfW(u"CHVRLangSetPage: language %d of %d ignored\n", index, LanguageCount());
        return;
    }
    NKDbgPrintfW(u"CHVRLangSetPage: language %d chosen\n", index);
    // The timer callback reads the choice from here when the delay is over, so a later tap simply
    // overwrites it.
    m_nSelIdx = index;
    KillSwitchTimer();
    // A second choice within the delay has just killed the first timer, so only the last one is
    // carried out. Without a window SetTimer picks the id itself; it is kept for KillTimer and for
    // the check in the callback.
    m_uTimerId = SetTimer(nullptr, 0, kSwitchDelayMs, &CHVRLangSetPage::OnSetLanguageTimer);
}

void CHVRLangSetPage::OnRowTapped(UINT rowId)
{
    const int perScreen = ScreenSize();
    const int row = static_cast<int>(rowId - kFirstRowId);
    // Reverses the placing in MoveLangBtns. With several screens of, say, 4 languages, row 2 on
    // screen 1 gives 2 - 1 + 4 * 1 = language 5.
    const int language = row - FirstRowOfScreen() + perScreen * m_nCurScreen;
    // With several screens row 0 holds no language and gives an index below
    // the list's start; an index outside the list is ignored.
    if (language < 0 || language >= LanguageCount()) {
        NKDbgPrintfW(u"CHVRLangSetPage: row %d shows no language (index %d)\n", row, language);
        return;
    }
    IHVRCtrlBase* flag = m_vtPCtrlGuoqi[static_cast<size_t>(language)];
    if (!flag)
        return;
    // The tap goes on as the flag's own command, so that a row and a flag reach ChooseLanguage by
    // the same path.
    DefWindowProcW(WM_COMMAND, flag->GetCtrlID(), 0);

    const int first = perScreen * m_nCurScreen;
    // The mark moves at once, without waiting for the switch: every row of this screen is enabled
    // again and then the tapped one is disabled.
    for (int i = first; i < first + perScreen && i < LanguageCount(); ++i) {
        IHVRCtrlBase* button = GetCtrlById(static_cast<int>(RowId(FirstRowOfScreen() + i % perScreen)));
        if (button)
            button->EnableCtrl(TRUE);
    }
    IHVRCtrlBase* tapped = GetCtrlById(static_cast<int>(rowId));
    if (tapped)
        tapped->EnableCtrl(FALSE);
}

LRESULT CHVRLangSetPage::DefWindowProcW(UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message != WM_COMMAND)
        return CHVRSettingBase::DefWindowProcW(message, wParam, lParam);
    const UINT ctrlId = LOWORD(wParam);
    const int count = LanguageCount();
    if (ctrlId == kPrevId) {
        // The index moves by a whole screen and keeps its offset within it; this test keeps it
        // from falling below 0.
        if (count > kWideScreen && m_nShowBtnsIdx >= kNarrowScreen) {
            m_nShowBtnsIdx -= kNarrowScreen;
            MoveLangBtns();
        }
    } else if (ctrlId == kNextId) {
        // The last screen is (count - 1) / kNarrowScreen: 9 languages at 4 a screen give 8 / 4 =
        // 2. The index itself may run past the list, because MoveLangBtns uses only the screen it
        // falls in.
        if (count > kWideScreen && m_nCurScreen < (count - 1) / kNarrowScreen) {
            m_nShowBtnsIdx += kNarrowScreen;
            MoveLangBtns();
        }
    } else if (ctrlId >= kFirstFlagId && ctrlId <= kLastChoosableFlagId) {
        ChooseLanguage(static_cast<int>(ctrlId - kFirstFlagId));
    } else if (ctrlId >= kFirstRowId && ctrlId < kFirstRowId + kRowCount) {
        OnRowTapped(ctrlId);
    }
    return CHVRSettingBase::DefWindowProcW(message, wParam, lParam);
}

void CALLBACK CHVRLangSetPage::OnSetLanguageTimer(HWND window, UINT message, UINT_PTR timerId, DWORD time)
{
    CHVRLangSetPage* page = s_pLangPage;
    // A timer message can still be waiting after its timer was killed or replaced; its id no
    // longer matches and it is dropped.
    if (!page || timerId != page->m_uTimerId)
        return;
    // Window timers repeat, so it is stopped at the first tick to make the switch happen once.
    page->KillSwitchTimer();
    if (!m_spProcessor)
        return;
    if (page->m_nSelIdx < 0 || page->m_nSelIdx >= static_cast<int>(page->m_vtLangNames.size()))
        return;
    // The host must switch first: SendLangIndexToMcu asks it for the current language and does not
    // use m_nSelIdx.
    m_spProcessor->SetCurLanguage(page->m_vtLangNames[static_cast<size_t>(page->m_nSelIdx)]);
    page->SendLangIndexToMcu();
}

bool CHVRLangSetPage::CurrentLanguage(WCHAR* name, int size)
{
    // The size must be at least 1, as the last place is set to zero below. Without the host
    // processor the name comes back empty and the result is false.
    std::memset(name, 0, sizeof(WCHAR) * static_cast<size_t>(size));
    if (!m_spProcessor)
        return false;
    std::vector<CHVRString> languages;
    m_spProcessor->GetCurLanguage(&languages, name);
    name[size - 1] = 0;
    return true;
}

int CHVRLangSetPage::SendLangIndexToMcu()
{
    WCHAR current[kCurLangChars] = {};
    if (!CurrentLanguage(current, kCurLangChars))
        return 0;
    // The loop goes on after a match, so a name listed twice is sent twice, with both numbers.
    for (size_t i = 0; i < m_vtMcuLangs.size(); ++i) {
        if (m_vtMcuLangs[i] != current)
            continue;
        if (m_pICommSvc)
            m_pICommSvc->SendCommMsg(kCommMsgLangIndex, static_cast<WPARAM>(i), static_cast<LPARAM>(i));
        NKDbgPrintfW(u"CHVRLangSetPage: language %s is MCU language %u\n", current, static_cast<unsigned>(i));
    }
    return 0;
}

// ---------------------------------------------------------------------------
// Reports

void CHVRLangSetPage::OnLanguageReport(LPARAM report)
{
    const int value = static_cast<int>(report);
    // A report that repeats the last value changes nothing, which spares the rows a needless
    // rebuild.
    if (value == m_nLastLangReport)
        return;
    m_nLastLangReport = value;
    WCHAR current[kCurLangChars] = {};
    if (!CurrentLanguage(current, kCurLangChars))
        return;
    // The report's value only tells that something changed; the language to show is found by the
    // name the host gives.
    for (size_t i = 0; i < m_vtLangNames.size(); ++i) {
        if (m_vtLangNames[i] != current)
            continue;
        const WCHAR* flagName = i < m_vtFlagNames.size() ? static_cast<LPCWSTR>(m_vtFlagNames[i]) : u"";
        const int picture = GetCountryNameIndex(flagName);
        IHVRCtrlBase* flagPicture = GetCtrlById(static_cast<int>(kFlagPictureId));
        if (flagPicture)
            flagPicture->SetImages(m_szFlagSkin, 1, picture);
        IHVRCtrlBase* picker = GetCtrlById(static_cast<int>(kLangPickerId));
        if (picker)
            picker->SendCtrlMsg(kPickerSelect, static_cast<WPARAM>(i), 0);
        // Makes the call below turn to the screen that holds this language.
        m_nShowBtnsIdx = static_cast<int>(i);
    }
    MoveLangBtns();
}

LRESULT CHVRLangSetPage::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_HVRCOMMINFO && wParam == kCommLangReport)
        OnLanguageReport(lParam);
    else if (message == WM_HVRSETTINGINFO)
        OnSettingInfo(static_cast<UINT>(wParam), lParam);
    return 1;
}
