// CHVRNaviSetPage: the navigation setup sub page.

#include "settings/connect/CHVRNaviSetPage.h"

#include "settings/device/DeviceLook.h"
#include "settings/frame/SettingFrameIds.h"

#include "common/CAutoLock.h"
#include "common/CPageCtrlMaker.h"
#include "common/PageFont.h"

#include "host/CtrlKinds.h"
#include "host/CtrlMsgCodes.h"
#include "host/ICommSvc.h"
#include "host/IHVRCtrlBase.h"
#include "host/IHostProcessor.h"
#include "host/IPhoneLinkSvc.h"
#include "host/Messages.h"
#include "host/ServiceIds.h"
#include "host/stListItem.h"
#include "platform/Debug.h"
#include "platform/FileApi.h"
#include "platform/KernelObject.h"
#include "platform/Library.h"
#include "platform/Registry.h"
#include "platform/Sync.h"
#include "platform/Timer.h"
#include "platform/WideText.h"

#include <cstring>
#include <limits>

using namespace settings::navi;

// The page that the static callbacks TimerProc and OnFileBrowser reach, as neither is handed an
// object. The constructor sets it and the destructor clears it; both callbacks test it for null
// first.
CHVRNaviSetPage* CHVRNaviSetPage::m_spThis = nullptr;
int CHVRNaviSetPage::m_sbSdRemove = 0;

namespace {

// The version texts of CommSvc and PhoneLinkSvc are read up to their
// terminator or this many characters.
constexpr size_t kReportTextChars = 260;

constexpr int kShowNormal = 1;

std::vector<int> Images(const int* first, size_t count)
{
    return std::vector<int>(first, first + count);
}

template <size_t N>
std::vector<int> Images(const int (&images)[N])
{
    return Images(images, N);
}

// Takes a message's LPARAM as a pointer to text. Null gives an empty string. The search for the
// terminator stops after kReportTextChars characters, so a text of 300 characters is cut to its
// first 260 and logged, while one of 259 passes whole.
CHVRString ReportText(LPARAM value)
{
    const WCHAR* text = reinterpret_cast<const WCHAR*>(value);
    if (!text)
        return CHVRString();
    const size_t length = wcsnlen(text, kReportTextChars);
    if (length == kReportTextChars)
        NKDbgPrintfW(u"CHVRNaviSetPage: report text without an end within %u characters; cut\n",
                     static_cast<unsigned>(kReportTextChars));
    return CHVRString(text, static_cast<int>(length));
}

CHVRString Joined(LPCWSTR prefix, const CHVRString& text)
{
    CHVRString line(prefix);
    line += text;
    return line;
}

// The leading decimal digits of a text (0 when there are none), held to
// INT's range.
int LeadingNumber(const CHVRString& text)
{
    // Wider than int so that the range test can follow the sum: value is at most 2147483647 before
    // a step, and ten times that plus 9 still fits. "12345 KB" gives 12345; "-5" gives 0, because
    // the sign is not a digit and ends the loop at once.
    long long value = 0;
    for (int i = 0; i < text.GetLength(); ++i) {
        const WCHAR c = text.GetAt(i);
        if (c < u'0' || c > u'9')
            break;
        value = value * 10 + (c - u'0');
        if (value > std::numeric_limits<int>::max())
            return std::numeric_limits<int>::max();
    }
    return static_cast<int>(value);
}

// True for a file as well as for a folder. Null and empty paths count as missing, so the empty
// result of RetrieveSDPath can be passed straight in.
bool Exists(LPCWSTR path)
{
    return path && *path && GetFileAttributesW(path) != INVALID_FILE_ATTRIBUTES;
}

} // namespace

CHVRNaviSetPage::CHVRNaviSetPage()
    : m_hMonitorThread(nullptr), m_hChangeNotify(nullptr), m_bMonitorRun(0), m_uPromptTimer(0),
      m_uCardWaitTimer(0), m_bEnumerating(0)
{
    m_uPageID = settings::kSettingPageId;
    m_uSubPageID = kSubPageId;
    m_spThis = this;
}

// The order matters: the thread ends first, then the handles, timers and service go, and the
// static pointer is cleared last.
CHVRNaviSetPage::~CHVRNaviSetPage()
{
    m_bMonitorRun = 0;
    if (m_hMonitorThread) {
        // Waits without a limit, because MonitorDirProc works on the page it gets as its
        // parameter; members destroyed while it still ran would be used after their end.
        WaitForSingleObject(m_hMonitorThread, INFINITE);
        CloseHandle(m_hMonitorThread);
        m_hMonitorThread = nullptr;
    }
    if (m_hChangeNotify) {
        CloseHandle(m_hChangeNotify);
        m_hChangeNotify = nullptr;
    }
    KillPageTimer(m_uPromptTimer);
    KillPageTimer(m_uCardWaitTimer);
    m_pIPhoneLinkSvc.Release();
    // A page constructed later may already have put itself here; clearing the pointer without the
    // test would cut that page off from its timers and its file browser.
    if (m_spThis == this)
        m_spThis = nullptr;
}

// ---------------------------------------------------------------------------
// Services

bool CHVRNaviSetPage::BindPhoneLink()
{
    const SvcBindSpec spec = {kLibPhoneLinkSvc, nullptr, &CLSID_PhoneLinkSvc, &IID_IPhoneLinkSvc, nullptr};
    // Events of the service go to the base's callback with this page as context. A failed bind is
    // logged and leaves the page usable, so code that uses the service tests the pointer first.
    if (!m_pIPhoneLinkSvc.Bind(spec, &CHVRPage::OnMcuEventCallBack, this)) {
        NKDbgPrintfW(u"CHVRNaviSetPage: PhoneLinkSvc not bound\n");
        return false;
    }
    return true;
}

void CHVRNaviSetPage::DetachServices()
{
    m_pIPhoneLinkSvc.Detach();
    CHVRSettingBase::DetachServices();
}

// ---------------------------------------------------------------------------
// Small helpers

IHVRCtrlBase* CHVRNaviSetPage::Ctrl(UINT ctrlId)
{
    return GetCtrlById(static_cast<int>(ctrlId));
}

// Adds a control to the read-outs that ShowFileBrowse hides while the list is open and shows again
// afterwards. Null is dropped, which lets that loop go without a test. Duplicates are dropped too,
// because CreateCtrls, FillInfoLines and InitNaviInfo can each hand in the same control.
void CHVRNaviSetPage::Collect(IHVRCtrlBase* control)
{
    if (!control)
        return;
    for (IHVRCtrlBase* held : m_vtInfoCtrls)
        if (held == control)
            return;
    m_vtInfoCtrls.push_back(control);
}

void CHVRNaviSetPage::ShowCtrlById(UINT ctrlId, int show)
{
    IHVRCtrlBase* control = Ctrl(ctrlId);
    if (control)
        control->ShowCtrl(show);
}

void CHVRNaviSetPage::SetText(UINT ctrlId, const CHVRString& text)
{
    IHVRCtrlBase* control = Ctrl(ctrlId);
    if (control)
        control->SetText(text);
}

void CHVRNaviSetPage::SetLangText(UINT ctrlId, int entry)
{
    SetCtrlText(settings::kSettingLangFile, ctrlId, entry);
}

// Takes the member by reference and sets it to 0, so a second call does nothing and a late tick
// with the old id no longer matches in OnTimer.
void CHVRNaviSetPage::KillPageTimer(UINT_PTR& timer)
{
    if (timer) {
        KillTimer(nullptr, timer);
        timer = 0;
    }
}

// ---------------------------------------------------------------------------
// Start-up

int CHVRNaviSetPage::InitPage()
{
    const CAutoLock lock(&m_Lock);
    // Skin and layout are named before the base's InitPage so that they are in place when its
    // set-up runs. InitNaviInfo comes after it, since it looks the controls up by id.
    SetSkinPath(kSkinFile);
    SetXMLPath(kLayoutFile);
    const int result = CHVRSettingBase::InitPage();
    if (!m_pIPhoneLinkSvc)
        BindPhoneLink();
    InitNaviInfo();

    IHVRCtrlBase* list = Ctrl(kListId);
    IHVRCtrlBase* pageUp = Ctrl(kPageUpId);
    IHVRCtrlBase* pageDown = Ctrl(kPageDownId);
    IHVRCtrlBase* scrollBar = Ctrl(kScrollBarId);
    // The browser needs all four controls. If one is missing it is not set up, but the rest of the
    // page still starts and the base's result is returned unchanged.
    if (list && pageUp && pageDown && scrollBar)
        m_FileBrowser.InitBrowser(list, pageUp, pageDown, scrollBar, kProgramFilter, &CHVRNaviSetPage::OnFileBrowser);
    else
        NKDbgPrintfW(u"CHVRNaviSetPage: browser controls missing; no browser\n");

    // These calls ask for the versions; the lines are filled when the reports reach WindowProc,
    // which passes them to OnBtVersion and OnCommInfo.
    if (m_pIPhoneLinkSvc)
        m_pIPhoneLinkSvc->QueryBtInfo(kBtVersion, 0);
    if (m_pICommSvc)
        for (UINT code : kCommVersionQueries)
            m_pICommSvc->QueryInfo(code);
    HighLightOneBtn(kMenuBtnId);
    return result;
}

// Without the host processor the vector stays as the caller passed it. ShowPage passes an empty
// one, which ShowMemoryLines then rejects by its size.
void CHVRNaviSetPage::ReadSystemInfo(std::vector<CHVRString>& info)
{
    if (m_spProcessor)
        m_spProcessor->GetSystemInfo(&info);
}

// VersionSvc, loaded for this one call: it may change the software version
// (entry 1) before it is shown.
void CHVRNaviSetPage::CallShowVersion()
{
    // The entry must exist before its address is handed to the library, which changes the string
    // in place.
    if (m_arrSysInfo.size() <= kInfoSoftware)
        return;
    const HMODULE library = LoadLibraryW(kLibVersionSvc);
    if (!library)
        return;
    const auto showVersion = reinterpret_cast<ShowVersionFun>(GetProcAddressW(library, kExportShowVersion));
    if (showVersion)
        showVersion(&m_arrSysInfo[kInfoSoftware]);
    FreeLibrary(library);
}

void CHVRNaviSetPage::ShowNaviPath(IHVRCtrlBase* pathBtn)
{
    if (!pathBtn || !m_spProcessor)
        return;
    DWORD value = 0;
    WCHAR path[kNaviPathChars] = {};
    WCHAR text[kNaviTextChars] = {};
    m_spProcessor->GetNaviPath(&value, path, text);
    // Ends the path even if the host filled the buffer to its last character, so SetText cannot
    // read past it.
    path[kNaviPathChars - 1] = 0;
    pathBtn->SetText(path);
}

// The ID, version, MCU, RAM and flash lines (InitNaviInfo's steps 4 to 12;
// CreateCtrls does the same and also sets the lines' fonts).
void CHVRNaviSetPage::FillInfoLines(bool setFonts)
{
    const LOGFONTW font = MakePageFont(kFontHeight, kFontWeight);
    // Looks a line up and, when asked, gives it the page font. The result may be null, which
    // Collect accepts.
    auto line = [&](UINT ctrlId) {
        IHVRCtrlBase* control = Ctrl(ctrlId);
        if (control && setFonts)
            control->SetTextFont(1, &font);
        return control;
    };

    // Must come first: HasFullInfo guards the indexed reads below, and CallShowVersion works on
    // the software entry read here. That call in turn has to precede the version line, or the line
    // would show the unchanged entry.
    ReadSystemInfo(m_arrSysInfo);
    if (IHVRCtrlBase* id = Ctrl(kIdLineId); id && HasFullInfo()) {
        Collect(line(kIdLineId));
        id->SetText(Joined(kIdPrefix, m_arrSysInfo[kInfoDeviceId]));
    }
    CallShowVersion();
    if (IHVRCtrlBase* version = Ctrl(kVersionLineId); version && HasFullInfo()) {
        Collect(line(kVersionLineId));
        version->SetText(Joined(kVersionPrefix, m_arrSysInfo[kInfoSoftware]));
    }
    // Collected whether or not the system information is complete, because its text comes later,
    // with the kCommSerial report. The Bluetooth, Tcon and media lines below are treated the same
    // way.
    Collect(Ctrl(kSerialLineId));
    if (IHVRCtrlBase* mcu = Ctrl(kMcuLineId); mcu && HasFullInfo()) {
        Collect(line(kMcuLineId));
        // Asks for the version and then shows what m_strMcuVer holds at this moment, possibly
        // nothing yet. OnCommInfo writes the line again when the report arrives.
        if (m_pICommSvc)
            m_pICommSvc->QueryInfo(kCommMcuVersion);
        mcu->SetText(Joined(kMcuPrefix, m_strMcuVer));
    }
    for (UINT ctrlId : {kBluetoothLineId, kTconLineId, kMediaLineId})
        Collect(Ctrl(ctrlId));
    if (HasFullInfo()) {
        Collect(line(kRamLineId));
        Collect(line(kFlashLineId));
        ShowMemoryLines(m_arrSysInfo);
    }
}

void CHVRNaviSetPage::ShowMemoryLines(const std::vector<CHVRString>& info)
{
    // Guards the fixed indexes below; with a shorter vector both lines keep their present text.
    if (info.size() < kInfoFullCount)
        return;
    if (IHVRCtrlBase* ram = Ctrl(kRamLineId)) {
        CHVRString text;
        // The entries are texts, so their leading digits are taken first. The division is between
        // whole numbers and drops the remainder. The two flash entries further down are shown as
        // they come, joined by a slash.
        text.Format(kRamFormat, LeadingNumber(info[kInfoRamFree]) / kKilobytesPerMegabyte,
                    LeadingNumber(info[kInfoRamTotal]) / kKilobytesPerMegabyte);
        ram->SetText(text);
    }
    if (IHVRCtrlBase* flash = Ctrl(kFlashLineId)) {
        CHVRString text(kFlashPrefix);
        text += info[kInfoFlash1];
        text += u"/";
        text += info[kInfoFlash2];
        flash->SetText(text);
    }
}

// Sets the list's mode, adds the columns and leaves the list hidden until ShowFileBrowse opens it.
// AddListItem relies on three columns: the shown text in 0, the full text in 1 and the number in
// 2.
void CHVRNaviSetPage::SetupList(IHVRCtrlBase* list)
{
    if (!list)
        return;
    list->SendCtrlMsg(kListSetup275, kListMode, 0);
    for (const ColumnSpec& spec : kListColumns) {
        ListColumn column = {spec.index, spec.width, spec.format};
        list->SendCtrlMsg(kListAddColumn, reinterpret_cast<WPARAM>(&column), sizeof(column));
    }
    list->ShowCtrl(settings::kCtrlHide);
}

void CHVRNaviSetPage::SetupScrollBar(IHVRCtrlBase* scrollBar, IHVRCtrlBase* list)
{
    if (!scrollBar)
        return;
    scrollBar->SendCtrlMsg(kSliderSetup8, kScrollSetup, 0);
    if (list)
        scrollBar->SendCtrlMsg(kSliderBindList, reinterpret_cast<WPARAM>(list), 0);
}

// Works on controls that already exist and skips those that are missing. It leaves the page in its
// closed state: read-outs filled, and the prompt, list, buttons and scroll bar hidden.
void CHVRNaviSetPage::InitNaviInfo()
{
    if (IHVRCtrlBase* heading = Ctrl(kHeadingId)) {
        Collect(heading);
        SetLangText(kHeadingId, kHeadingText);
    }
    if (IHVRCtrlBase* path = Ctrl(kPathBtnId); path && m_spProcessor) {
        Collect(path);
        ShowNaviPath(path);
    }
    Collect(Ctrl(kBrowseBtnId));
    FillInfoLines(false);
    if (IHVRCtrlBase* prompt = Ctrl(kPromptId)) {
        // The prompt counts as a read-out and so hides when the list opens. Closing the list would
        // therefore show it too, which is why CloseBrowser hides it again.
        Collect(prompt);
        prompt->ShowCtrl(settings::kCtrlHide);
    }
    IHVRCtrlBase* list = Ctrl(kListId);
    SetupList(list);
    for (UINT ctrlId : {kCloseBtnId, kBrowseExtra2Id, kBrowseExtra1Id, kPageUpId, kPageDownId})
        ShowCtrlById(ctrlId, settings::kCtrlHide);
    if (IHVRCtrlBase* scrollBar = Ctrl(kScrollBarId)) {
        SetupScrollBar(scrollBar, list);
        scrollBar->SendCtrlMsg(kSliderSetup170, 0, 0);
        scrollBar->EnableCtrl(FALSE);
        scrollBar->ShowCtrl(settings::kCtrlHide);
    }
}

// Only without the layout: the controls of the table, in code.
void CHVRNaviSetPage::CreateCtrls()
{
    CHVRSettingBase::CreateCtrls();
    HighLightOneBtn(kMenuBtnId);
    // Set before the first control is made, so that the image numbers passed to the maker refer to
    // this page's skin.
    SetSkinPath(kSkinFile);
    const CPageCtrlMaker maker(*this);
    const LOGFONTW font = MakePageFont(kFontHeight, kFontWeight);

    if (IHVRCtrlBase* heading = maker.Make(CtrlKindText, kHeadingId, kHeadingBox)) {
        const RECT area = ToRect(kHeadingBox);
        heading->SetTextFont(1, &font);
        heading->SetTextFormat(kLeftFormat);
        heading->SetTextRect(&area);
        SetLangText(kHeadingId, kHeadingText);
        Collect(heading);
    }
    if (IHVRCtrlBase* path = maker.Make(CtrlKindButton, kPathBtnId, kPathBtnBox, Images(kPathBtnImages))) {
        const RECT area = ToRect(kPathTextBox);
        path->SetTextRect(&area);
        if (m_spProcessor) {
            path->SetTextFont(1, &font);
            path->SetTextFormat(kLeftFormat);
            path->SendCtrlMsg(kTextSetup1024, kPathTextSetup, 0);
            ShowNaviPath(path);
        }
        Collect(path);
    }
    Collect(maker.Make(CtrlKindButton, kBrowseBtnId, kBrowseBtnBox, Images(kBrowseBtnImages)));

    struct LineSpec {
        UINT id;
        Box box;
    };
    const LineSpec lines[] = {
        {kIdLineId, kIdLineBox},         {kVersionLineId, kVersionLineBox}, {kSerialLineId, kSerialLineBox},
        {kMcuLineId, kMcuLineBox},       {kBluetoothLineId, kBluetoothLineBox}, {kTconLineId, kTconLineBox},
        {kMediaLineId, kMediaLineBox},   {kRamLineId, kEmptyBox},           {kFlashLineId, kEmptyBox},
    };
    for (const LineSpec& spec : lines) {
        IHVRCtrlBase* control = maker.Make(CtrlKindText, spec.id, spec.box);
        if (!control)
            continue;
        // These five get their font from FillInfoLines(true) along with their text; the remaining
        // lines are filled by later reports and need the font now.
        const bool filledLater = spec.id == kIdLineId || spec.id == kVersionLineId || spec.id == kMcuLineId ||
                                 spec.id == kRamLineId || spec.id == kFlashLineId;
        if (!filledLater)
            control->SetTextFont(1, &font);
        // The flash line is left to FillInfoLines, which collects it when the system information
        // is complete. Until then it is not among the controls shown when the browser closes.
        if (spec.id != kFlashLineId)
            Collect(control);
    }
    FillInfoLines(true);

    if (IHVRCtrlBase* prompt = maker.Make(CtrlKindButton, kPromptId, kPromptBox, Images(kPromptImages))) {
        const RECT area = ToRect(kPromptTextBox);
        const LOGFONTW promptFont = MakePageFont(kPromptFontHeight, kFontWeight);
        prompt->SetTextRect(&area);
        prompt->SetTextFont(1, &promptFont);
        prompt->SetTextFormat(kCentreFormat);
        prompt->ShowCtrl(settings::kCtrlHide);
        Collect(prompt);
    }
    // Made before the scroll bar, which SetupScrollBar binds to it.
    IHVRCtrlBase* list = maker.Make(CtrlKindList, kListId, kListBox, Images(kListImages));
    SetupList(list);
    struct ButtonSpec {
        UINT id;
        Box box;
        std::vector<int> images;
    };
    const ButtonSpec buttons[] = {
        {kCloseBtnId, kCloseBtnBox, Images(kCloseBtnImages)},
        {kPageUpId, kPageUpBox, Images(kPageUpImages)},
        {kPageDownId, kPageDownBox, Images(kPageDownImages)},
    };
    for (const ButtonSpec& spec : buttons)
        if (IHVRCtrlBase* button = maker.Make(CtrlKindButton, spec.id, spec.box, spec.images))
            button->ShowCtrl(settings::kCtrlHide);
    if (IHVRCtrlBase* scrollBar = maker.Make(CtrlKindSlider, kScrollBarId, kScrollBarBox, Images(kScrollBarImages))) {
        SetupScrollBar(scrollBar, list);
        scrollBar->ShowCtrl(settings::kCtrlHide);
    }
}

void CHVRNaviSetPage::InitLanguage()
{
    SetTitleText(settings::kSettingLangFile, kTitleText);
    SetLangText(kHeadingId, kHeadingText);
    SetLangText(kLabelId, kLabelText);
    CHVRSettingBase::InitLanguage();
}

// ---------------------------------------------------------------------------
// Showing and closing

int CHVRNaviSetPage::ShowPage(int show)
{
    const CAutoLock lock(&m_Lock);
    SetTitleText(settings::kSettingLangFile, kTitleText);
    if (show) {
        // Read afresh into a local vector on each showing, so the memory lines are current while
        // m_arrSysInfo, with the version text that CallShowVersion may have changed, stays as it
        // is.
        std::vector<CHVRString> info;
        ReadSystemInfo(info);
        ShowMemoryLines(info);
    } else {
        // Hiding drops whatever was pending: no prompt or card wait may fire on a hidden page, and
        // the next showing starts with the read-outs instead of the list.
        KillPageTimer(m_uPromptTimer);
        CloseBrowser();
        KillPageTimer(m_uCardWaitTimer);
    }
    return CHVRSettingBase::ShowPage(show);
}

int CHVRNaviSetPage::ClosePage()
{
    const CAutoLock lock(&m_Lock);
    // ShowPage takes the same lock again while it is held here, so m_Lock must allow a second
    // entry by the thread that owns it. PickProgram relies on this too when it is reached from a
    // message handler.
    ShowPage(0);
    return 0;
}

// The list's own visibility serves as the open or closed state. The read-outs are switched only
// when that state changes, so a repeated call does not touch them; closing an already closed
// browser, for example, brings nothing back. The two extra controls are set on either path.
void CHVRNaviSetPage::ShowFileBrowse(int show)
{
    IHVRCtrlBase* list = Ctrl(kListId);
    if (show) {
        if (list && !list->IsCtrlShown()) {
            list->ShowCtrl(settings::kCtrlShow);
            ShowCtrlById(kCloseBtnId, settings::kCtrlShow);
            for (IHVRCtrlBase* control : m_vtInfoCtrls)
                control->ShowCtrl(settings::kCtrlHide);
        }
        ShowCtrlById(kBrowseExtra2Id, settings::kCtrlShow);
        ShowCtrlById(kBrowseExtra1Id, settings::kCtrlShow);
        return;
    }
    if (list && list->IsCtrlShown()) {
        for (UINT ctrlId : {kListId, kCloseBtnId, kPageUpId, kPageDownId, kScrollBarId})
            ShowCtrlById(ctrlId, settings::kCtrlHide);
        for (IHVRCtrlBase* control : m_vtInfoCtrls)
            control->ShowCtrl(kShowNormal);
    }
    ShowCtrlById(kBrowseExtra2Id, settings::kCtrlHide);
    ShowCtrlById(kBrowseExtra1Id, settings::kCtrlHide);
}

// Closes the browser; the prompt, one of the read-out controls, is hidden
// again right after.
void CHVRNaviSetPage::CloseBrowser()
{
    ShowFileBrowse(0);
    ShowCtrlById(kPromptId, settings::kCtrlHide);
}

// ---------------------------------------------------------------------------
// Browsing and timers

void CHVRNaviSetPage::OpenBrowserAtCard()
{
    ShowFileBrowse(1);
    m_FileBrowser.Browse(kCardFolder, u"");
}

// Opens the browser at once if the card folder is there. If not, it gives the card kCardWaitMs to
// appear, after which OnTimer looks once more. Another tap during the wait starts the wait again.
void CHVRNaviSetPage::OnBrowseTap()
{
    if (Exists(kCardFolder)) {
        OpenBrowserAtCard();
        return;
    }
    KillPageTimer(m_uCardWaitTimer);
    // With no window the system chooses the timer id, so the returned value has to be kept: it is
    // what OnTimer compares and what KillTimer needs.
    m_uCardWaitTimer = SetTimer(nullptr, 0, kCardWaitMs, &CHVRNaviSetPage::TimerProc);
}

void CALLBACK CHVRNaviSetPage::TimerProc(HWND, UINT, UINT_PTR idEvent, DWORD)
{
    if (m_spThis)
        m_spThis->OnTimer(idEvent);
}

void CHVRNaviSetPage::OnTimer(UINT_PTR idEvent)
{
    const CAutoLock lock(&m_Lock);
    // An idle timer member is 0, so an id of 0 would match one that is not running.
    if (idEvent == 0)
        return;
    if (idEvent == m_uPromptTimer) {
        ShowCtrlById(kPromptId, settings::kCtrlHide);
        // System timers repeat; killing this one at its first tick makes it fire once.
        KillPageTimer(m_uPromptTimer);
    } else if (idEvent == m_uCardWaitTimer) {
        if (Exists(kCardFolder))
            OpenBrowserAtCard();
        else
            NaviSetErrorPrompt();
        // Stops the wait after the card was found. After NaviSetErrorPrompt the member is already
        // 0 and the call does nothing.
        KillPageTimer(m_uCardWaitTimer);
    }
}

// Shows one of three texts for kPromptMs. The profile's folder is tested, not kCardFolder, so a
// card may exist here although the browse folder does not. In that case the text depends on
// whether a search is under way.
void CHVRNaviSetPage::NaviSetErrorPrompt()
{
    const CHVRString profileFolder = RetrieveSDPath();
    int entry = kPromptNoCardText;
    if (Exists(profileFolder))
        entry = m_bEnumerating == 1 ? kPromptSearchingText : kPromptCardText;
    SetLangText(kPromptId, entry);
    ShowCtrlById(kPromptId, settings::kCtrlShow);
    // An older prompt timer would hide the new text too early, and a pending card wait could raise
    // the prompt a second time.
    KillPageTimer(m_uPromptTimer);
    KillPageTimer(m_uCardWaitTimer);
    m_uPromptTimer = SetTimer(nullptr, 0, kPromptMs, &CHVRNaviSetPage::TimerProc);
}

// The first key that opens decides the result: if its value cannot be read or is not REG_SZ, the
// path is empty and later keys are not tried. A value of "Card" becomes "\Card".
CHVRString CHVRNaviSetPage::RetrieveSDPath()
{
    for (const WCHAR* keyName : kProfileKeys) {
        HKEY key = nullptr;
        if (RegOpenKeyExW(HKEY_LOCAL_MACHINE, keyName, 0, KEY_READ, &key) != ERROR_SUCCESS)
            continue;
        // Zero-filled and one character longer than the size given to the query, so the text is
        // terminated even if the stored value has no terminator of its own.
        WCHAR folder[kProfileFolderChars + 1] = {};
        DWORD type = REG_NONE;
        DWORD size = sizeof(WCHAR) * kProfileFolderChars;
        const LONG read = RegQueryValueExW(key, kProfileFolderValue, nullptr, &type, reinterpret_cast<LPBYTE>(folder),
                                           &size);
        RegCloseKey(key);
        if (read != ERROR_SUCCESS || type != REG_SZ)
            return CHVRString();
        CHVRString path(u"\\");
        path += folder;
        return path;
    }
    return CHVRString();
}

LONG CHVRNaviSetPage::OnFileBrowser(UINT code, WPARAM wParam, LPARAM)
{
    if (code != settings::browser::kFilePicked || wParam == 0 || !m_spThis)
        return 0;
    m_spThis->PickProgram(*reinterpret_cast<const CHVRString*>(wParam));
    return 0;
}

void CHVRNaviSetPage::PickProgram(const CHVRString& picked)
{
    const CAutoLock lock(&m_Lock);
    // An own copy, because the argument may belong to the browser or the list, and closing the
    // browser must not affect the path that is still to be shown and stored.
    const CHVRString path = picked;
    CloseBrowser();
    SetText(kPathBtnId, path);
    if (!m_spProcessor)
        return;
    // SetNaviPath is given a writable buffer, so the text is copied with its terminator: a path of
    // 6 characters takes 7 elements.
    std::vector<WCHAR> writable(static_cast<LPCWSTR>(path), static_cast<LPCWSTR>(path) + path.GetLength() + 1);
    m_spProcessor->SetNaviPath(0, writable.data());
}

// ---------------------------------------------------------------------------
// Messages

LRESULT CHVRNaviSetPage::DefWindowProcW(UINT message, WPARAM wParam, LPARAM lParam)
{
    const CAutoLock lock(&m_Lock);
    // Buttons act on state 0 alone. Whatever was done here, the message still goes on to the base
    // below.
    if (message == WM_BTNSTATE && static_cast<int>(lParam) == kBtnState0) {
        IHVRCtrlBase* list = Ctrl(kListId);
        switch (static_cast<UINT>(wParam)) {
        case kBrowseBtnId: OnBrowseTap(); break;
        case kCloseBtnId: CloseBrowser(); break;
        // The prompt timer may still be running after this touch; its tick then just hides the
        // prompt again.
        case kPromptId: ShowCtrlById(kPromptId, settings::kCtrlHide); break;
        case kPageUpId:
            if (list)
                list->SendCtrlMsg(kListScroll, kScrollUp, 0);
            break;
        case kPageDownId:
            if (list)
                list->SendCtrlMsg(kListScroll, kScrollDown, 0);
            break;
        default: break;
        }
    } else if (message == WM_LISTSELECT && static_cast<int>(lParam) != kListSelectNone) {
        // A picked file comes back through OnFileBrowser, which hands it to PickProgram.
        m_FileBrowser.OnItemClick();
    }
    return CHVRSettingBase::DefWindowProcW(message, wParam, lParam);
}

LRESULT CHVRNaviSetPage::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    const CAutoLock lock(&m_Lock);
    if (message == WM_HVRCOMMINFO)
        OnCommInfo(wParam, lParam);
    else if (message == WM_HVRBLUETOOTHINFO && wParam == kBtVersion)
        OnBtVersion(lParam);
    else if (message == WM_HVRSETTINGINFO)
        OnSettingInfo(static_cast<UINT>(wParam), lParam);
    return 1;
}

LRESULT CHVRNaviSetPage::OnSettingInfo(UINT code, LPARAM value)
{
    return CHVRSettingBase::OnSettingInfo(code, value);
}

// A null text of codes 2 and 251 is ignored; 50 and 51 show it as empty.
void CHVRNaviSetPage::OnCommInfo(WPARAM code, LPARAM value)
{
    switch (code) {
    case kCommMcuVersion:
        if (!value)
            return;
        // Kept as a member as well as shown, so that FillInfoLines can restore the text when it
        // fills the lines again.
        m_strMcuVer = ReportText(value);
        SetText(kMcuLineId, Joined(kMcuPrefix, m_strMcuVer));
        return;
    case kCommSerial:
        if (!value)
            return;
        m_strSN = ReportText(value);
        SetText(kSerialLineId, Joined(kSerialPrefix, m_strSN));
        return;
    case kCommTconVersion:
    case kCommMediaVersion: {
        // Both versions share this path and differ only in control and prefix. A null or empty
        // text appears as kUnknown.
        const CHVRString text = ReportText(value);
        const bool tcon = code == kCommTconVersion;
        SetText(tcon ? kTconLineId : kMediaLineId,
                Joined(tcon ? kTconPrefix : kMediaPrefix, text.IsEmpty() ? CHVRString(kUnknown) : text));
        return;
    }
    case kCommUnitPath: OnUnitPath(value); return;
    default: return;
    }
}

void CHVRNaviSetPage::OnUnitPath(LPARAM value)
{
    if (!value)
        return;
    stUnitPathBlock block;
    // Copied out bytewise, so the sender's block needs no particular alignment.
    std::memcpy(&block, reinterpret_cast<const void*>(value), sizeof(block));
    // The type is stored with its low byte first: the bytes 2, 1, 0, 0 give 2 + 256 = 258. Blocks
    // of another type are ignored before the browser is touched.
    const UINT type = static_cast<UINT>(block.abyType[0]) | (static_cast<UINT>(block.abyType[1]) << 8) |
                      (static_cast<UINT>(block.abyType[2]) << 16) | (static_cast<UINT>(block.abyType[3]) << 24);
    if (type != kUnitPathType)
        return;
    CloseBrowser();
    // The path may fill its field without a terminator, so the length is bounded. The path is
    // shown but not passed to SetNaviPath, unlike one picked by the user.
    const size_t length = wcsnlen(block.szPath, kUnitPathTextChars);
    SetText(kPathBtnId, CHVRString(block.szPath, static_cast<int>(length)));
}

void CHVRNaviSetPage::OnBtVersion(LPARAM value)
{
    IHVRCtrlBase* line = Ctrl(kBluetoothLineId);
    if (!line || !value)
        return;
    const CHVRString version = ReportText(value);
    CHVRString text;
    text.Format(kBluetoothFormat, version.IsEmpty() ? kUnknown : static_cast<LPCWSTR>(version));
    line->SetText(text);
}

// ---------------------------------------------------------------------------
// The indexer's list

void CHVRNaviSetPage::OnFileEnumEnd()
{
    // Cleared before the list is rebuilt; from here on NaviSetErrorPrompt no longer reports a
    // running search.
    m_bEnumerating = 0;
    UpdateList();
}

LONG CHVRNaviSetPage::UpdateList()
{
    if (m_strCurDir.IsEmpty())
        return 0;
    // A result of 0 means there is no row to show, so the browser closes instead of standing
    // empty.
    if (!UpdateFile(m_strCurDir, CMediaFileList::MEDIA_MUSIC)) {
        ShowFileBrowse(0);
        ShowCtrlById(kPromptId, settings::kCtrlHide);
    }
    return 0;
}

// Rebuilds the list for one folder and returns 1 if it tried to add at least one row. The old rows
// go first, so a null path or a failed lookup leaves an empty list.
int CHVRNaviSetPage::UpdateFile(const WCHAR* path, CMediaFileList::MediaType type)
{
    ClearList();
    if (!path)
        return 0;
    m_FileList.clear();
    if (!m_MediaFileList.GetFolderEntries(path, m_FileList, type))
        return 0;
    bool added = false;
    // Below the root, a row leading back up comes first. An empty subfolder therefore still
    // returns 1 and stays open, while an empty root returns 0 and UpdateList closes the browser.
    if (m_strRootDir.CompareNoCase(path) != 0) {
        CHVRString parent(path);
        parent += kParentSuffix;
        AddListItem(parent, kItemParent, kParentNumber);
        added = true;
    }
    for (const SearchEntry& entry : m_FileList) {
        AddListItem(entry.strPath, entry.bFolder ? kItemFolder : kItemFile, entry.nNumber);
        added = true;
    }
    return added ? 1 : 0;
}

LONG CHVRNaviSetPage::ClearList()
{
    if (IHVRCtrlBase* list = Ctrl(kListId))
        list->SendCtrlMsg(kListDeleteItem, static_cast<WPARAM>(-1), 0);
    // The paging controls belong to the rows just removed and are hidden with them.
    for (UINT ctrlId : {kPageUpId, kPageDownId, kScrollBarId})
        ShowCtrlById(ctrlId, settings::kCtrlHide);
    return 0;
}

// Copies the text as it stands, folders included, up to size - 1 characters, and terminates it:
// with size 4, "abcdef" becomes "abc". A null pointer or a size below 1 leaves the target
// untouched.
LONG CHVRNaviSetPage::ExtractFileName(const WCHAR* src, WCHAR* dst, int size)
{
    if (!src || !dst || size <= 0)
        return 0;
    wcsncpy(dst, src, static_cast<size_t>(size) - 1);
    dst[size - 1] = 0;
    return 0;
}

LONG CHVRNaviSetPage::AddListItem(const WCHAR* text, int kind, int number)
{
    IHVRCtrlBase* list = Ctrl(kListId);
    if (!list || !text)
        return 0;
    CHVRString shown(text);
    // Numbers count from 0 but are shown from 1, so entry 0 reads as 1. A negative number leaves
    // the text without one. The cut below affects this shown text alone.
    if (number >= 0)
        shown.Format(kNumberedItem, number + 1, text);
    if (shown.GetLength() > kItemTextChars)
        shown = shown.Left(kItemTextChars);

    // Sends one cell. The text goes into a new array of its own, terminator included, and the item
    // is released once the message has returned, whatever its result.
    auto send = [&](UINT code, int row, int column, const CHVRString& cell, int data) {
        stListItem item;
        item.nIndex = row;
        item.nSubIndex = column;
        item.pText = new WCHAR[static_cast<size_t>(cell.GetLength()) + 1];
        std::memcpy(item.pText, static_cast<LPCWSTR>(cell), sizeof(WCHAR) * (static_cast<size_t>(cell.GetLength()) + 1));
        item.nData = data;
        const LRESULT result = list->SendCtrlMsg(code, reinterpret_cast<WPARAM>(&item), sizeof(item));
        item.Release();
        return result;
    };
    // The append returns the new row's index, which the other two cells need; a negative result
    // means there is no row to complete.
    const LRESULT row = send(kListAppendItem, 0, 0, shown, kind);
    if (row < 0)
        return 0;
    CHVRString numberText;
    numberText.Format(kNumberText, number);
    // Column 1 holds the text without number or cut, because FileListCursel reads the path back
    // from there. Column 2 holds the number as passed in, still counted from 0.
    send(kListSetItem, static_cast<int>(row), 1, CHVRString(text), kind);
    send(kListSetItem, static_cast<int>(row), 2, numberText, kind);
    return 0;
}

// The watch of the card: the platform offers no change notifications, so
// after starting the search it ends with 0, as when the notification cannot
// be set up.
DWORD CHVRNaviSetPage::MonitorDirProc(void* parameter)
{
    CHVRNaviSetPage* page = static_cast<CHVRNaviSetPage*>(parameter);
    if (!page)
        return 0;
    const CHVRString card = page->RetrieveSDPath();
    // Set before the search starts: set afterwards, it could overwrite the 0 that OnFileEnumEnd
    // writes when a short search is already over.
    page->m_bEnumerating = 1;
    page->m_MediaFileList.StartSearch(page->m_hWnd, card, CMediaFileList::MEDIA_ALL);
    m_sbSdRemove = Exists(card) ? 0 : 1;
    NKDbgPrintfW(u"CHVRNaviSetPage: no change notification for %s; the watch ends\n", static_cast<LPCWSTR>(card));
    return 0;
}

void CHVRNaviSetPage::FileListCursel()
{
    IHVRCtrlBase* list = Ctrl(kListId);
    if (!list)
        return;
    // Starts at -1, so a list that does not answer counts as having no selection.
    int row = -1;
    list->SendCtrlMsg(kListGetCurSel, reinterpret_cast<WPARAM>(&row), 0);
    if (row < 0)
        return;
    int data = 0;
    if (list->SendCtrlMsg(kListGetItemData, static_cast<WPARAM>(row), reinterpret_cast<LPARAM>(&data)) != 0)
        return;
    stListItem item;
    item.nIndex = row;
    // Column 1 has the full path; column 0 may be numbered and cut.
    item.nSubIndex = 1;
    list->SendCtrlMsg(kListGetItem, reinterpret_cast<WPARAM>(&item), sizeof(item));
    const CHVRString text(item.pText ? item.pText : u"");
    item.Release();

    if (data == kItemFolder) {
        m_strCurDir = text;
        UpdateList();
    } else if (data == kItemFile) {
        // The ending is put in lower case before the comparison, so a name in capitals matches
        // too. Files with another ending are ignored and the browser stays open.
        CHVRString ending = text.Right(static_cast<int>(wcslen(kProgramEnding)));
        ending.MakeLower();
        if (ending == kProgramEnding)
            PickProgram(text);
    } else if (data == kItemParent) {
        // Cuts the last folder off: "\Card\Music" has its last backslash at 5 and becomes "\Card".
        // Cutting "\Card" at 0 leaves an empty path, for which UpdateList returns without touching
        // the list.
        const int cut = m_strCurDir.ReverseFind(u'\\');
        if (cut >= 0)
            m_strCurDir = m_strCurDir.Left(cut);
        UpdateList();
    }
}
