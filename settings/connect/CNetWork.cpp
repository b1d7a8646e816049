// CNetWork: the 3G dial-up sub page.

#include "settings/connect/CNetWork.h"

#include "settings/connect/FlashRoot.h"
#include "settings/connect/ListRows.h"
#include "settings/connect/NetWorkIds.h"

#include "common/CFileReplacement.h"
#include "common/CPageCtrlMaker.h"
#include "common/IniFile.h"
#include "common/ModulePath.h"
#include "common/PageFont.h"
#include "host/CtrlKinds.h"
#include "host/CtrlMsgCodes.h"
#include "host/ICommSvc.h"
#include "host/IHVRCtrlBase.h"
#include "host/IHostXmlReader.h"
#include "host/Messages.h"
#include "host/stCtrlData.h"
#include "platform/Debug.h"
#include "platform/FileApi.h"
#include "platform/Timer.h"
#include "platform/Window.h"

#include <cstdio>
#include <string>

using namespace settings::network;
using settings::connect::FlashRootPath;
using settings::connect::SendListCell;

// Fills a country list from one ini file, fills an operator list from the file that the picked
// country names, and on OK writes the choice into the dial-up settings file. Control starts at the
// two lists: a country pick rebuilds the operators, and OK asks the list controls again which rows
// are chosen. Row numbers are the link between the parts, because a list row, an index in the
// page's vectors and a section number in the operator file are the same number. m_szIniPath is set
// while operators are loaded and read again when the choice is written, so a load must come before
// a save. The global pointer is how the static timer callback finds the page.
CNetWork* g_pNetWorkPage = nullptr;

namespace {

// Gives the section names of an operator file: row 0 becomes "0", row 12 becomes "12". Sixteen
// chars hold the longest int, "-2147483648", with its terminator. Building the wide string from a
// char range widens each char singly, which is right for digits and a minus sign.
std::u16string Decimal(int number)
{
    char text[16];
    std::snprintf(text, sizeof(text), "%d", number);
    return std::u16string(text, text + std::char_traits<char>::length(text));
}

// Whether text begins with prefix (an empty prefix begins every text).
bool BeginsWith(const CHVRString& text, const CHVRString& prefix)
{
    const int length = prefix.GetLength();
    // Must come before the loop, which would otherwise read text past its end. The comparison is
    // exact, case included.
    if (length > text.GetLength())
        return false;
    for (int i = 0; i < length; ++i)
        if (text.GetAt(i) != prefix.GetAt(i))
            return false;
    return true;
}

// An operator file must be a bare file name of the program folder.
bool IsBareFileName(const CHVRString& name)
{
    // A country that has no file value reads back as an empty string in ReadCountryini and is
    // refused here.
    if (name.IsEmpty())
        return false;
    // Both searches must miss: the first looks for any single refused character, the second for
    // the parent folder sequence anywhere in the name, not only at its start.
    return name.FindOneOf(kRefusedNameChars) < 0 && name.Find(kParentFolder) < 0;
}

// Accepts null, so callers can hand in the result of a lookup or a creation unchecked. The column
// has to be there before rows are filled in, which is why InitPage runs this ahead of
// ReadCountryini.
void SetupList(IHVRCtrlBase* list, int columnWidth, WPARAM rowHeight, bool style, bool setup281)
{
    if (!list)
        return;
    ListColumn column = {0, columnWidth, kColumnFormat};
    list->SendCtrlMsg(kListAddColumn, reinterpret_cast<WPARAM>(&column), sizeof(column));
    if (style)
        list->SendCtrlMsg(kListSetup260, kListStyle, kListStyleArg);
    list->SendCtrlMsg(kListSetRowHeight, rowHeight, 0);
    if (setup281)
        list->SendCtrlMsg(kListSetup281, kSetup281, kSetup281Arg);
}

} // namespace

CNetWork::CNetWork()
    : m_bClosing(0), m_n3GServerCount(0), m_uTimerID(0), m_bAppOnCard(FALSE), m_szIniPath{}
{
    m_uSubPageID = kSubPageId;
    SetSkinPath(kSkinFile);
    g_pNetWorkPage = this;
}

CNetWork::~CNetWork()
{
    {
        // Setting the flag under the lock leaves a WindowProc call on another thread two outcomes:
        // it finishes before the flag is set, or it sees the flag and returns at once.
        const PageGuard lock(*this);
        m_bClosing = 1;
    }
    // A page constructed later may have put itself here already, and its pointer must survive the
    // end of this one.
    if (g_pNetWorkPage == this)
        g_pNetWorkPage = nullptr;
}

// ---------------------------------------------------------------------------
// Controls

void CNetWork::CreateCtrls()
{
    SetSkinPath(kSkinFile);
    WCHAR layout[MAX_PATH] = {};
    if (MakeModulePath(layout, MAX_PATH, kLayoutFile) == 0)
        NKDbgPrintfW(u"CNetWork: layout path does not fit\n");
    stCtrlNode* head = nullptr;
    if (m_pXmlReader && layout[0] && m_pXmlReader->GetXmlCtrlList(layout, &head) && head) {
        for (stCtrlNode* node = head; node; node = node->pNext)
            CreateCtrlFromData(node->pData, m_uSubPageID);
    } else if (m_pXmlReader) {
        // Reached when there is a reader but the layout path, the file or its control list is not
        // usable. With no reader at all nothing is created.
        CreateCtrlsInCode();
    }
    HighLightOneBtn(kMenuBtnId);
}

void CNetWork::CreateCtrlsInCode()
{
    // Makes only the OK button and the two lists. The status and summary texts are not made here,
    // so WindowProc and ShowSummary test for a null control before they set a text.
    const CPageCtrlMaker maker(*this);
    IHVRCtrlBase* ok = maker.Make(CtrlKindButton, kOkBtn, kOkBox, {kOkImages[0], kOkImages[1]});
    if (ok) {
        const LOGFONTW font = MakePageFont(kOkFontHeight, kOkFontWeight);
        ok->SetTextFont(1, &font);
        ok->SetTextFormat(kOkFormatFirst);
        const RECT rect = ToRect(kOkBox);
        ok->SetTextRect(&rect);
        ok->SetTextFormat(kOkFormat);
    }
    IHVRCtrlBase* countries = maker.Make(CtrlKindList, kCountryList, kCountryBox,
                                         {kCountryImages[0], kCountryImages[1], kCountryImages[2], kCountryImages[3],
                                          kCountryImages[4]});
    SetupList(countries, kCountryColumnWidth, kCreateRowHeight, true, false);
    IHVRCtrlBase* operators = maker.Make(CtrlKindList, kOperatorList, kOperatorBox,
                                         {kOperatorImages[0], kOperatorImages[1], kOperatorImages[2],
                                          kOperatorImages[3], kOperatorImages[4]});
    SetupList(operators, kOperatorColumnWidth, kCreateRowHeight, false, false);
}

// Looks the lists up by id, so the controls must exist: InitPage calls it after the base's
// InitPage.
void CNetWork::InitIECtrls()
{
    SetupList(GetCtrlById(kOperatorList), kOperatorColumnWidth, kRowHeight, true, true);
    SetupList(GetCtrlById(kCountryList), kCountryColumnWidth, kRowHeight, true, true);
}

// ---------------------------------------------------------------------------
// Lifecycle

int CNetWork::InitPage()
{
    CHVRSettingBase::InitPage();
    {
        // The order matters. ReadStoredChoice supplies the strings that Preselect compares, and
        // ReadCountryini supplies the rows that it selects. The guard ends before AskNetState,
        // because the answer arrives in WindowProc, which needs the same lock and may run on
        // another thread.
        const PageGuard lock(*this);
        InitIECtrls();
        ReadStoredChoice();
        ReadCountryini();
        Preselect();
        ShowSummary();
    }
    AskNetState();
    return 1;
}

int CNetWork::ClosePage()
{
    ShowPage(0);
    if (m_uTimerID != 0) {
        // The null window matches a timer that was set without a window, which its id alone
        // identifies. Zeroing the id afterwards makes OnTimer ignore a tick that was already
        // queued.
        KillTimer(nullptr, m_uTimerID);
        m_uTimerID = 0;
    }
    return 0;
}

void CNetWork::InitLanguage()
{
    {
        const PageGuard lock(*this);
        SetCtrlText(kLangFile, kOkBtn, kTextOk);
    }
    // The status text is looked up in the language file only when a report arrives, so asking
    // again is what brings that line into the new language.
    AskNetState();
    CHVRSettingBase::InitLanguage();
}

void CNetWork::AskNetState()
{
    if (m_pICommSvc)
        m_pICommSvc->SendCommMsg(WM_HVRCOMMINFO, kCommNetState, 0);
}

// ---------------------------------------------------------------------------
// The stored choice

// With no flash root both strings keep what they held.
void CNetWork::ReadStoredChoice()
{
    const std::u16string path = FlashRootPath(kRasFileName);
    if (path.empty())
        return;
    m_strOperator = ReadIniString(kRasSection, kOperatorKey, kDefaultOperator, path.c_str());
    m_strCountry = ReadIniString(kRasSection, kCountryKey, kDefaultCountry, path.c_str());
}

void CNetWork::ShowSummary()
{
    IHVRCtrlBase* summary = GetCtrlById(kSummaryText);
    if (!summary)
        return;
    CHVRString text;
    // The format takes the label, then the operator, then the country. The casts pass plain string
    // pointers instead of CHVRString objects.
    text.Format(kSummaryFormat, GetLanguageFileText(kLangFile, kTextSummary),
                static_cast<LPCWSTR>(m_strOperator), static_cast<LPCWSTR>(m_strCountry));
    summary->SetText(text);
}

// The row is also the index in the matching vector, because the lists are filled in vector order
// from 0.
void CNetWork::SelectRow(UINT listId, int row)
{
    IHVRCtrlBase* list = GetCtrlById(static_cast<int>(listId));
    if (!list)
        return;
    list->SendCtrlMsg(kListShowItem, static_cast<WPARAM>(row), 1);
    list->SendCtrlMsg(kListSetCurSel, static_cast<WPARAM>(row), 0);
}

// The first country that begins with the stored one, and in it the first
// operator that begins with the stored one.
void CNetWork::Preselect()
{
    for (size_t i = 0; i < m_AllCountryList.size(); ++i) {
        // An empty stored country matches at once and so selects row 0. A stored "Aus" with the
        // rows "Austria" and "Australia" also selects row 0, since the search ends at the first
        // match.
        if (!BeginsWith(m_AllCountryList[i], m_strCountry))
            continue;
        SelectRow(kCountryList, static_cast<int>(i));
        // Must follow SelectRow: it takes the country from the list control, not from an argument,
        // and the operators it loads are what the next loop searches.
        GetThe3GServerList();
        break;
    }
    // When no country matched, nothing was loaded above, so on a new page the count is still 0 and
    // no operator is selected.
    for (int i = 0; i < m_n3GServerCount && i < static_cast<int>(m_All3GServerList.size()); ++i) {
        if (!BeginsWith(m_All3GServerList[i], m_strOperator))
            continue;
        SelectRow(kOperatorList, i);
        break;
    }
}

// ---------------------------------------------------------------------------
// Countries and operators

void CNetWork::ReadCountryini()
{
    WCHAR path[MAX_PATH] = {};
    // Both vectors are emptied before the path is built, so a failure leaves no countries rather
    // than old ones.
    m_AllCountry3GSeaverPath.clear();
    m_AllCountryList.clear();
    if (MakeModulePath(path, MAX_PATH, kCountryFile) == 0) {
        NKDbgPrintfW(u"CNetWork: operator list path does not fit\n");
        return;
    }
    std::vector<CHVRString> keys;
    ReadIniSectionKeys(keys, kCountrySection, path);
    for (const CHVRString& key : keys) {
        // The key is the country name and its value the operator file. Both vectors grow together,
        // so index i in one belongs to index i in the other and to list row i.
        m_AllCountryList.push_back(key);
        m_AllCountry3GSeaverPath.push_back(ReadIniString(kCountrySection, key, u"", path));
    }
    IHVRCtrlBase* list = GetCtrlById(kCountryList);
    if (!list)
        return;
    for (size_t i = 0; i < m_AllCountryList.size(); ++i)
        SendListCell(list, kListAppendItem, static_cast<int>(i), 0, m_AllCountryList[i]);
}

// The row picked with the pen, or else the row made current (a preselected
// row counts as chosen until the user picks another).
int CNetWork::SelectedRow(UINT listId)
{
    IHVRCtrlBase* list = GetCtrlById(static_cast<int>(listId));
    // The control writes its answer through the address it is sent. Starting from kListSelectNone
    // keeps the result at "no row" when it writes nothing.
    int row = kListSelectNone;
    if (!list)
        return row;
    list->SendCtrlMsg(kListGetSelected, reinterpret_cast<WPARAM>(&row), sizeof(row));
    if (row == kListSelectNone)
        list->SendCtrlMsg(kListGetCurSel, reinterpret_cast<WPARAM>(&row), 0);
    return row;
}

// No operators, and no operator file: a country whose file cannot be named
// lists nothing rather than the previous country's operators.
void CNetWork::ClearOperators()
{
    // Emptying the path makes WriteOperatorChoice return false, so OK cannot store keys from the
    // file of the country chosen before.
    m_szIniPath[0] = 0;
    m_All3GServerList.clear();
    m_n3GServerCount = 0;
    IHVRCtrlBase* list = GetCtrlById(kOperatorList);
    if (list)
        list->SendCtrlMsg(kListDeleteItem, static_cast<WPARAM>(-1), 0);
}

void CNetWork::GetThe3GServerList()
{
    if (!GetCtrlById(kCountryList))
        return;
    const int country = SelectedRow(kCountryList);
    // With no country row, or one beyond the table, the operators and the path already loaded are
    // kept.
    if (country < 0 || country >= static_cast<int>(m_AllCountry3GSeaverPath.size()))
        return;
    const CHVRString& name = m_AllCountry3GSeaverPath[country];
    if (!IsBareFileName(name)) {
        NKDbgPrintfW(u"CNetWork: country %d: operator file name refused\n", country);
        ClearOperators();
        return;
    }
    if (MakeModulePath(m_szIniPath, MAX_PATH, name) == 0) {
        NKDbgPrintfW(u"CNetWork: country %d: operator file path does not fit\n", country);
        ClearOperators();
        return;
    }

    m_All3GServerList.clear();
    // Operators stand in the sections "0", "1", "2" and so on, and the first section without an
    // operator name ends the list. A file with sections 0, 1 and 3 gives two operators; 3 is never
    // reached. Stopping at the gap keeps the row equal to the section number, which
    // WriteOperatorChoice relies on.
    for (int n = 0;; ++n) {
        const CHVRString op = ReadIniString(Decimal(n).c_str(), kOperatorKey, u"", m_szIniPath);
        if (op.IsEmpty())
            break;
        m_All3GServerList.push_back(op);
    }
    m_n3GServerCount = static_cast<int>(m_All3GServerList.size());

    IHVRCtrlBase* list = GetCtrlById(kOperatorList);
    if (!list)
        return;
    // Row -1 removes all rows, so the new operators start again at row 0.
    list->SendCtrlMsg(kListDeleteItem, static_cast<WPARAM>(-1), 0);
    for (int n = 0; n < m_n3GServerCount; ++n)
        SendListCell(list, kListAppendItem, n, 0, m_All3GServerList[n]);
}

// ---------------------------------------------------------------------------
// Input

void CNetWork::OnListSelect(UINT listId, LPARAM row)
{
    // The reported row serves only for this test. The row used afterwards is read from the
    // control.
    if (row == kListSelectNone)
        return;
    IHVRCtrlBase* list = GetCtrlById(static_cast<int>(listId));
    if (list) {
        int current = kListSelectNone;
        list->SendCtrlMsg(kListGetCurSel, reinterpret_cast<WPARAM>(&current), 0);
        list->SendCtrlMsg(kListSetCurSel, static_cast<WPARAM>(current), 0);
    }
    // Only a country pick changes another list. An operator pick has no effect on the file until
    // OK.
    if (listId == kCountryList)
        GetThe3GServerList();
}

LRESULT CNetWork::DefWindowProcW(UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_LISTSELECT && (wParam == kCountryList || wParam == kOperatorList)) {
        const PageGuard lock(*this);
        OnListSelect(static_cast<UINT>(wParam), lParam);
    } else if (message == WM_COMMAND && LOWORD(wParam) == kOkBtn) {
        // The result is carried out of the guarded block so that TellDialer runs without the lock:
        // its SendMessageW waits until the other window has handled the message.
        bool written = false;
        {
            const PageGuard lock(*this);
            written = OnOk();
        }
        if (written)
            TellDialer();
    }
    return CHVRSettingBase::DefWindowProcW(message, wParam, lParam);
}

// Stores the choice; true when "RasInfo.ini" was written (the dial-up
// program is told only then).
bool CNetWork::OnOk()
{
    if (!GetCtrlById(kOperatorList))
        return false;
    const int op = SelectedRow(kOperatorList);
    bool written = false;
    // With an operator row the whole file is rewritten. Without one, only the country in row 0 can
    // be stored, and only if the country list has entries. Any other country without an operator
    // writes nothing and returns false.
    if (op != kListSelectNone) {
        written = WriteOperatorChoice(op);
    } else {
        if (!GetCtrlById(kCountryList) || SelectedRow(kCountryList) != 0 || m_AllCountryList.empty())
            return false;
        written = WriteFirstCountry();
    }
    if (!written) {
        NKDbgPrintfW(u"CNetWork: the dial-up settings were not written\n");
        return false;
    }
    // Reading the file back makes the summary show what was stored, with the defaults for keys it
    // lacks.
    ReadStoredChoice();
    ShowSummary();
    return true;
}

// The whole file at once: [CurRas], the country, the operator's keys in
// reverse file order (the order the section has always had on the unit),
// the end line. Nothing of the old file stays.
bool CNetWork::WriteOperatorChoice(int op)
{
    const std::u16string path = FlashRootPath(kRasFileName);
    if (path.empty() || m_szIniPath[0] == 0)
        return false;
    // The row is the section name: the third operator, row 2, has its keys in section "2".
    const std::u16string section = Decimal(op);
    std::vector<CHVRString> keys;
    ReadIniSectionKeys(keys, section.c_str(), m_szIniPath);

    const std::u16string crlf = u"\r\n";
    std::u16string text = u"[";
    text += kRasSection;
    text += u"]" + crlf;
    const int country = GetCtrlById(kCountryList) ? SelectedRow(kCountryList) : kListSelectNone;
    // Without a valid country row the country line is left out, and the operator's keys are still
    // written.
    if (country >= 0 && country < static_cast<int>(m_AllCountryList.size())) {
        text += kCountryKey;
        text += u"=";
        text += static_cast<LPCWSTR>(m_AllCountryList[country]);
        text += crlf;
    }
    // Keys Operator, Apn, User in the section are written as User, Apn, Operator. The operator
    // name needs no line of its own, because it is one of the section's keys. The key itself is
    // the default value, so a key that cannot be read is written as "Apn=Apn".
    for (auto key = keys.rbegin(); key != keys.rend(); ++key) {
        const CHVRString value = ReadIniString(section.c_str(), *key, *key, m_szIniPath);
        text += static_cast<LPCWSTR>(*key);
        text += u"=";
        text += static_cast<LPCWSTR>(value);
        text += crlf;
    }
    text += u"[-";
    text += kRasSection;
    text += u"-]" + crlf;

    CFileReplacement file(path.c_str());
    if (!file.Open())
        return false;
    file.Write(text);
    // The commit decides the result, so the summary and the dial-up program are updated only after
    // it succeeds.
    return file.Commit();
}

// Only the country, into the file as it stands.
bool CNetWork::WriteFirstCountry()
{
    const std::u16string path = FlashRootPath(kRasFileName);
    if (path.empty())
        return false;
    // Index 0 needs a list with entries, which OnOk checks before it calls this.
    return WriteIniString(kRasSection, kCountryKey, m_AllCountryList[0], path.c_str()) != 0;
}

void CNetWork::TellDialer()
{
    // Without a window of that title nothing is sent, and the stored file is left for the dial-up
    // program to read later. IsWindow covers a window that went away after it was found.
    HWND dialer = FindWindowW(nullptr, kDialerTitle);
    if (dialer && IsWindow(dialer))
        SendMessageW(dialer, WM_HVRDIALERCMD, 0, 0);
}

// ---------------------------------------------------------------------------
// Reports

LRESULT CNetWork::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    // The lock is taken before m_bClosing is read, to pair with the destructor, which sets the
    // flag under the same lock.
    const PageGuard lock(*this);
    if (m_bClosing)
        return 1;
    if (message == WM_HVRCOMMINFO && wParam == kCommNetState) {
        // A nonzero lParam selects the "up" text. The report still goes on to the base class
        // afterwards.
        IHVRCtrlBase* status = GetCtrlById(kStatusText);
        if (status)
            status->SetText(GetLanguageFileText(kLangFile, lParam != 0 ? kTextNetUp : kTextNetDown));
    }
    return CHVRSettingBase::WindowProc(message, wParam, lParam);
}

void CALLBACK CNetWork::OnTimer(HWND window, UINT message, UINT_PTR idEvent, DWORD time)
{
    CNetWork* page = g_pNetWorkPage;
    // Rejects ticks that come after the page has gone, after ClosePage zeroed the id, or from
    // another timer.
    if (!page || page->m_uTimerID == 0 || idEvent != page->m_uTimerID)
        return;
    // Asking for the attributes serves as an existence test. The service is asked only on a
    // change: when the file appears, the flag turns TRUE and one request goes out, and the next
    // tick finds both equal and returns.
    const bool onCard = GetFileAttributesW(kCardAppPath) != INVALID_FILE_ATTRIBUTES;
    if (onCard == (page->m_bAppOnCard != FALSE))
        return;
    page->m_bAppOnCard = onCard ? TRUE : FALSE;
    page->AskNetState();
}
