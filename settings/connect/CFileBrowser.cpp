// CFileBrowser: the storage card's folder-and-file picker.

#include "settings/connect/CFileBrowser.h"

#include "settings/connect/NaviSetIds.h"
#include "settings/device/DeviceLook.h"

#include "host/CtrlMsgCodes.h"
#include "host/IHVRCtrlBase.h"
#include "host/stListItem.h"
#include "platform/Debug.h"
#include "platform/FileApi.h"
#include "platform/KernelObject.h"
#include "platform/Timer.h"
#include "platform/WideText.h"

using namespace settings::browser;

namespace {

// The module's browser, for the card poll.
CFileBrowser* s_pInstance = nullptr;

bool CardPresent()
{
    return GetFileAttributesW(kRoot) != INVALID_FILE_ATTRIBUTES;
}

// The array has room for length + 1 characters because wcsncpy writes no terminator when it copies
// exactly length characters; the line after it adds one. The caller owns the new[] array.
WCHAR* CopyText(const CHVRString& text)
{
    const int length = text.GetLength();
    WCHAR* copy = new WCHAR[static_cast<size_t>(length) + 1];
    wcsncpy(copy, text, static_cast<size_t>(length));
    copy[length] = 0;
    return copy;
}

} // namespace

CFileBrowser::CFileBrowser()
    : m_strRoot(kRoot), m_pList(nullptr), m_pBtnUp(nullptr), m_pBtnDown(nullptr), m_pScrollBar(nullptr),
      m_pfnCallBack(nullptr), m_uTimerId(0), m_bCardPresent(1)
{
    if (s_pInstance)
        NKDbgPrintfW(u"CFileBrowser: a second browser takes the card poll\n");
    // A newer browser takes over the pointer without stopping the older one's timer, whose ticks
    // then poll the newer browser.
    s_pInstance = this;
}

CFileBrowser::~CFileBrowser()
{
    for (IHVRCtrlBase** slot : {&m_pList, &m_pScrollBar, &m_pBtnUp, &m_pBtnDown})
        Hold(*slot, nullptr);
    if (m_uTimerId) {
        KillTimer(nullptr, m_uTimerId);
        m_uTimerId = 0;
    }
    // Only the browser the poll points at clears the pointer, so an older one going away leaves a
    // newer one's poll working.
    if (s_pInstance == this)
        s_pInstance = nullptr;
}

void CFileBrowser::Hold(IHVRCtrlBase*& slot, IHVRCtrlBase* control)
{
    // AddRef comes before Release so that handing in the control already held cannot drop its last
    // reference in between.
    if (control)
        control->AddRef();
    if (slot)
        slot->Release();
    slot = control;
}

void CFileBrowser::InitBrowser(IHVRCtrlBase* list, IHVRCtrlBase* pageUp, IHVRCtrlBase* pageDown,
                               IHVRCtrlBase* scrollBar, LPCWSTR filter, CallBack callBack)
{
    if (list)
        Hold(m_pList, list);
    if (pageUp)
        Hold(m_pBtnUp, pageUp);
    if (pageDown)
        Hold(m_pBtnDown, pageDown);
    if (scrollBar)
        Hold(m_pScrollBar, scrollBar);
    m_pfnCallBack = callBack;
    if (filter)
        m_strFilter = filter;
    SetFilter(filter);
    // A timer without a window passes no context to its procedure, hence the module-wide pointer;
    // the returned id is kept because KillTimer needs it.
    if (!m_uTimerId)
        m_uTimerId = SetTimer(nullptr, 0, kCardPollMs, &CFileBrowser::OnCardPollTimer);
}

// ---------------------------------------------------------------------------
// Filter

void CFileBrowser::SetFilter(LPCWSTR text)
{
    if (!text || !*text)
        return;
    m_arrFilter.clear();
    CHVRString entry;
    // Characters gather in entry until kFilterBar closes it, so an entry is stored only once its
    // bar has been reached.
    for (const WCHAR* at = text; *at; ++at) {
        if (*at != kFilterBar) {
            entry += *at;
            continue;
        }
        // One such entry replaces the entries gathered so far and ends the parse, so it stands
        // alone at the front, where ListFolder looks for kAllFiles.
        if (entry.IsEmpty() || entry.CompareNoCase(kAllFiles) == 0) {
            m_arrFilter.assign(1, entry);
            return;
        }
        if (entry.GetLength() > kFilterEntryChars)
            NKDbgPrintfW(u"CFileBrowser: filter entry %s is longer than %d characters; dropped\n",
                         static_cast<LPCWSTR>(entry), kFilterEntryChars);
        else
            m_arrFilter.push_back(entry);
        entry.Empty();
    }
}

CHVRString CFileBrowser::GetFileExt(LPCWSTR name)
{
    if (!name)
        return CHVRString();
    // The last dot counts: "a.tar.gz" gives "gz", while "readme" and "name." both give an empty
    // string.
    const WCHAR* dot = wcsrchr(name, u'.');
    return dot ? CHVRString(dot + 1) : CHVRString();
}

bool CFileBrowser::MatchFilter(const CHVRString& extension) const
{
    // Without this test a name without an extension would match the empty entry that SetFilter can
    // store.
    if (extension.IsEmpty())
        return false;
    for (const CHVRString& entry : m_arrFilter)
        if (extension.CompareNoCase(entry) == 0)
            return true;
    return false;
}

// ---------------------------------------------------------------------------
// Listing

bool CFileBrowser::ListFolder(const CHVRString& pattern, std::vector<stBrowseItem>& items) const
{
    if (pattern.IsEmpty())
        return false;
    items.clear();
    // The parent entry is left out only when the pattern is the top folder's own, compared without
    // regard to case.
    CHVRString rootPattern = m_strRoot;
    rootPattern += kAllPattern;
    if (pattern.CompareNoCase(rootPattern) != 0)
        items.push_back({kParentText, kKindParent});
    size_t folders = items.size();

    const bool allFiles = !m_arrFilter.empty() && m_arrFilter.front().CompareNoCase(kAllFiles) == 0;
    WIN32_FIND_DATAW found;
    const HANDLE search = FindFirstFileW(pattern, &found);
    // A failed search still counts as a listing: the caller fills the list with just the parent
    // entry, or with nothing at the top folder.
    if (search == INVALID_HANDLE_VALUE)
        return true;
    do {
        const DWORD attributes = found.dwFileAttributes;
        if (attributes & FILE_ATTRIBUTE_DIRECTORY) {
            // The attributes must equal kHiddenSystemFolder exactly; a folder with one more
            // attribute bit is listed.
            if (wcscmp(found.cFileName, u".") == 0 || wcscmp(found.cFileName, u"..") == 0 ||
                attributes == kHiddenSystemFolder)
                continue;
            // folders is the index just past the last folder, so a folder found after files still
            // goes before them: with the parent entry and one file listed, folders is 1, the new
            // folder lands at index 1 and the file moves to 2.
            items.insert(items.begin() + static_cast<std::ptrdiff_t>(folders), {found.cFileName, kKindFolder});
            ++folders;
        } else if (allFiles || MatchFilter(GetFileExt(found.cFileName))) {
            items.push_back({found.cFileName, kKindFile});
        }
    } while (FindNextFileW(search, &found));
    FindClose(search);
    return true;
}

void CFileBrowser::FillListCtrl(const std::vector<stBrowseItem>& items)
{
    if (!m_pList)
        return;
    m_pList->SendCtrlMsg(kListDeleteItem, static_cast<WPARAM>(-1), 0);
    for (size_t i = 0; i < items.size(); ++i) {
        stListItem item;
        item.nIndex = static_cast<int>(i);
        item.nSubIndex = 0;
        item.pText = CopyText(items[i].strText);
        item.nData = items[i].nKind;
        m_pList->SendCtrlMsg(kListAppendItem, reinterpret_cast<WPARAM>(&item), sizeof(item));
        item.Release();
    }
    int count = 0;
    m_pList->SendCtrlMsg(kListGetCount, reinterpret_cast<WPARAM>(&count), 0);
    ShowPaging(count > kItemsPerPage && m_pList->IsCtrlShown());
}

void CFileBrowser::ShowPaging(bool show)
{
    for (IHVRCtrlBase* control : {m_pBtnUp, m_pBtnDown, m_pScrollBar})
        if (control)
            control->ShowCtrl(show ? settings::kCtrlShow : settings::kCtrlHide);
}

void CFileBrowser::Browse(LPCWSTR path, LPCWSTR /*name*/)
{
    m_strCurPath = path ? path : u"";
    CHVRString pattern = m_strCurPath;
    pattern += kAllPattern;
    std::vector<stBrowseItem> items;
    if (ListFolder(pattern, items))
        FillListCtrl(items);
}

// ---------------------------------------------------------------------------
// Taps

void CFileBrowser::Report(UINT code, WPARAM wParam, LPARAM lParam)
{
    if (m_pfnCallBack)
        m_pfnCallBack(code, wParam, lParam);
}

void CFileBrowser::OnItemClick()
{
    if (!m_pList)
        return;
    int count = 0;
    m_pList->SendCtrlMsg(kListGetCount, reinterpret_cast<WPARAM>(&count), 0);
    int row = -1;
    m_pList->SendCtrlMsg(kListGetCurSel, reinterpret_cast<WPARAM>(&row), 0);
    if (count <= 0 || row < 0 || row >= count)
        return;
    stListItem item;
    item.nIndex = row;
    item.nSubIndex = 0;
    if (!m_pList->SendCtrlMsg(kListGetItem, reinterpret_cast<WPARAM>(&item), sizeof(item)) || !item.pText) {
        item.Release();
        return;
    }
    const CHVRString text(item.pText);
    item.Release();

    if (item.nData == kKindParent) {
        const int cut = m_strCurPath.ReverseFind(u'\\');
        if (cut < 0)
            return;
        // Both parts are copied out before Browse overwrites m_strCurPath:
        // "\Storagecard\Music\Live" splits into "\Storagecard\Music" and "Live".
        const CHVRString parent = m_strCurPath.Left(cut);
        const CHVRString left = m_strCurPath.Mid(cut + 1);
        Browse(parent, left);
    } else if (item.nData == kKindFolder) {
        // The name as listed: a folder named "[abc]" is that folder.
        CHVRString folder = m_strCurPath;
        folder += u"\\";
        folder += text;
        Browse(folder, u"");
    } else {
        CHVRString path = m_strCurPath;
        path += u"\\";
        path += text;
        Report(kFilePicked, reinterpret_cast<WPARAM>(&path), path.GetLength());
    }
}

// ---------------------------------------------------------------------------
// Card poll

void CALLBACK CFileBrowser::OnCardPollTimer(HWND, UINT, UINT_PTR, DWORD)
{
    if (s_pInstance)
        s_pInstance->PollCard();
}

void CFileBrowser::PollCard()
{
    const bool present = CardPresent();
    // Only a change acts. m_bCardPresent starts as 1, so a card missing from the start is noticed
    // at the first poll, while one already in is not reported.
    if (present == (m_bCardPresent != 0))
        return;
    // Stored before the callback runs, so a poll that re-enters through a message loop in the
    // callback sees no further change.
    m_bCardPresent = present ? 1 : 0;
    if (present) {
        // The callback runs before Browse, so CurrentPath() still gives the folder shown until
        // now.
        Report(kCardChanged, 1, 0);
        Browse(kRoot, u"");
    } else if (m_pfnCallBack) {
        Report(kCardChanged, 0, 0);
        Browse(kRoot, u"");
    }
}
