// The page base: the host's side of every page. Controls made through a page
// belong to it and go with DeleteCtrl, DeleteAllCtrl or the page itself.

#include "host/CHVRPage.h"

#include "host/ICommSvc.h"
#include "host/IHVRCtrlBase.h"
#include "host/IHostLayer.h"
#include "host/IHostXmlReader.h"
#include "host/ServiceIds.h"
#include "host/stCtrlData.h"
#include "pagehost/HostBinding.h"
#include "pagehost/HostFrameState.h"
#include "pagehost/KeyTable.h"
#include "pagehost/PageAccess.h"
#include "pagehost/PageResources.h"
#include "pagehost/layout/LayoutReader.h"
#include "pagehost/ServiceReports.h"
#include "platform/Debug.h"

#include <algorithm>
#include <cstdarg>
#include <cstring>
#include <mutex>
#include <string>

namespace {

// More image indices than any control kind takes; a larger count is a
// caller's fault and is cut here rather than read off the argument list.
constexpr UINT kMaxImageArgs = 64;

// One control in the page's list, whose order is the order given by InsertCtrl positions. The list
// owes each control one Release, paid by DeleteCtrl or DeleteAllCtrl. Copying an entry takes no
// reference, so the list copies made elsewhere only borrow the controls.
struct PageCtrl {
    UINT uSubPageID;
    IHVRCtrlBase* pCtrl;
    // The language entry of a layout control, given again by InitLanguage.
    bool bHasText;
    // The language file, an index into PageState::langFiles (the entry
    // stays trivially movable, so taking one out of the list is a move of
    // plain words).
    size_t nLangFile;
    // Means something only while bHasText is set; ApplyCtrlLook fills the flag, the file and this
    // index together under ctrlsLock.
    int nLangIndex;
    // The control's id, fixed at creation: looked up without a call into
    // the control.
    UINT uCtrlID;
};

// The live page objects in the order they were made.
std::mutex g_livePagesMutex;
// The list is built on first use, so a page constructed during static initialisation finds it
// ready. Callers hold g_livePagesMutex for as long as they use the reference.
std::vector<const CHVRPage*>& LivePages()
{
    static std::vector<const CHVRPage*> pages;
    return pages;
}

// The caller holds g_livePagesMutex. The remaining pages keep their order, and a page that is not
// listed changes nothing.
void ForgetLivePage(const CHVRPage* page)
{
    std::vector<const CHVRPage*>& pages = LivePages();
    pages.erase(std::remove(pages.begin(), pages.end(), page), pages.end());
}

// The target must hold kPathChars units. A null source leaves an empty name. The source must not
// be the target itself, because the first unit is cleared before anything is read.
void CopyPath(WCHAR* target, const WCHAR* source)
{
    target[0] = 0;
    if (!source)
        return;
    size_t i = 0;
    // The test on i + 1 keeps the last unit free for the terminator. A name of exactly kPathChars
    // - 1 characters fits whole, and source[i] is then 0, so no note is printed.
    for (; source[i] && i + 1 < static_cast<size_t>(CHVRPage::kPathChars); ++i)
        target[i] = source[i];
    target[i] = 0;
    if (source[i])
        NKDbgPrintfW(u"CHVRPage: file name too long, cut to %d characters\n", CHVRPage::kPathChars - 1);
}

// The caller owns the new array. Null stays null, while an empty text becomes an array holding
// just its terminator.
WCHAR* CopyText(const WCHAR* text)
{
    if (!text)
        return nullptr;
    const size_t length = std::char_traits<char16_t>::length(text);
    WCHAR* copy = new WCHAR[length + 1];
    std::memcpy(copy, text, (length + 1) * sizeof(WCHAR));
    return copy;
}

// An empty or missing source gives null rather than a zero-length array. CopyCtrlData relies on
// that to set its counts: a null list with a count of 5 is copied as null with a count of 0.
template <typename T>
T* CopyArray(const T* source, size_t count)
{
    if (!source || count == 0)
        return nullptr;
    T* copy = new T[count];
    std::copy(source, source + count, copy);
    return copy;
}

// A deep copy of a layout record: the copy owns its arrays.
void CopyCtrlData(const stCtrlData& from, stCtrlData& to)
{
    // The target's old contents are let go before its pointers are overwritten, so the target must
    // be a valid record and must not be the source.
    to.Release();
    to.uCtrlID = from.uCtrlID;
    to.guidKind = from.guidKind;
    to.pszLangFile = CopyText(from.pszLangFile);
    to.pszSkinFile = CopyText(from.pszSkinFile);
    // ImageCount sets both the loop and the stored count, so the copy claims exactly as many
    // images as were copied.
    const int images = from.ImageCount();
    for (int i = 0; i < images; ++i)
        to.pszImages[i] = CopyText(from.pszImages[i]);
    to.byImageCount = static_cast<BYTE>(images);
    to.rcCtrl = from.rcCtrl;
    to.rcText = from.rcText;
    to.pStringList = CopyArray(from.pStringList, from.byStringCount);
    to.byStringCount = to.pStringList ? from.byStringCount : 0;
    to.lfFont = from.lfFont;
    to.uTextFormat = from.uTextFormat;
    to.pLangIndexes = CopyArray(from.pLangIndexes, from.byLangIndexCount);
    to.byLangIndexCount = to.pLangIndexes ? from.byLangIndexCount : 0;
    to.pCommands = CopyArray(from.pCommands, from.byCommandCount);
    to.byCommandCount = to.pCommands ? from.byCommandCount : 0;
}

// The name, a terminated text, is that one, in one pass.
bool IsName(const std::u16string& known, const WCHAR* name)
{
    // A shorter name stops the loop at its terminator, before anything beyond it is read. A longer
    // one passes the loop and fails the last test: "ab" against "abc" leaves 'c' where 0 is
    // needed.
    for (const char16_t c : known)
        if (*name++ != c)
            return false;
    return *name == 0;
}

// True the first time a name is asked for (and then kept among the asked).
bool FirstAsk(std::vector<std::u16string>& asked, const WCHAR* name)
{
    // The caller holds the lock that guards the list, and name must not be null. Names are
    // compared as text, so two spellings of one file count as two.
    for (const std::u16string& earlier : asked)
        if (IsName(earlier, name))
            return false;
    asked.emplace_back(name);
    return true;
}

// One control's record of a layout, copied into data; 0 when the layout
// cannot be read or has no such control.
int ReadCtrlXmlData(IHostXmlReader* reader, const std::u16string& path, int ctrlId, stCtrlData& data)
{
    // The host's own reader finds the one record without making the chain.
    hvr::host::LayoutReader& hostReader = hvr::host::PageResources::HostLayouts();
    // Comparing addresses tells whether the page still uses the host's own reader; another reader
    // offers only the whole chain. On both routes data is written only after the record is found,
    // so a failed lookup leaves the caller's record as it was.
    if (reader == static_cast<IHostXmlReader*>(&hostReader)) {
        stCtrlData found;
        if (!hostReader.ReadOneCtrl(path.c_str(), static_cast<UINT>(ctrlId), found))
            return 0;
        CopyCtrlData(found, data);
        found.Release();
        return 1;
    }
    stCtrlNode* head = nullptr;
    if (!reader->ReadXmlCtrls(path.c_str(), &head))
        return 0;
    // The chain belongs to the reader and is not freed here. Nodes without data are passed over,
    // and the first record with the id wins if there are duplicates.
    for (stCtrlNode* node = head; node; node = node->pNext) {
        if (!node->pData || node->pData->uCtrlID != static_cast<UINT>(ctrlId))
            continue;
        CopyCtrlData(*node->pData, data);
        return 1;
    }
    return 0;
}

// The caller starts and ends the va_list. Every image must be passed as an int, and at least as
// many as are read here.
std::vector<int> ReadImageArgs(UINT count, va_list args)
{
    if (count > kMaxImageArgs) {
        // Printed before the cut so that the note shows the count asked for: with 70 images it
        // reports 70, and the last six are left unread.
        NKDbgPrintfW(u"CHVRPage::CreateCtrl: %u images, only %u taken\n", count, kMaxImageArgs);
        count = kMaxImageArgs;
    }
    std::vector<int> images;
    images.reserve(count);
    for (UINT i = 0; i < count; ++i)
        images.push_back(va_arg(args, int));
    return images;
}

} // namespace

// What a page keeps beyond its fixed fields. Two locks split it: ctrlsLock covers the control
// list, its language files and the skin notes, langLock the cached language name and the language
// notes. The code here takes one at a time and never nests them, which leaves no lock order to get
// wrong.
struct CHVRPage::PageState {
    // Guards ctrls: a service thread looks controls up (GetCtrl from a
    // page's WindowProc) while the window thread makes or deletes them.
    // Held only for the list itself, never while a control is called.
    mutable std::mutex ctrlsLock;
    std::vector<PageCtrl> ctrls;
    // The language files named by layout controls; only ever appended to.
    std::vector<std::u16string> langFiles;

    // The caller holds ctrlsLock. The first path gets 0, a different one gets 1, and the first
    // path again gets 0. Entries store these numbers, so removing or reordering paths would point
    // controls at the wrong file.
    size_t LangFileIndex(const std::u16string& path)
    {
        const auto found = std::find(langFiles.begin(), langFiles.end(), path);
        if (found != langFiles.end())
            return static_cast<size_t>(found - langFiles.begin());
        langFiles.push_back(path);
        return langFiles.size() - 1;
    }
    bool bShown = false;
    // The page's registration for CommSvc's reports made by RegeditCommMsg.
    hvr::host::ServiceReports commReports;
    // The language file the page last named and its device path: a page
    // names one file for most of its texts, so it is resolved once. Guarded,
    // since a service thread may ask for texts beside the window thread.
    std::mutex langLock;
    std::u16string lastLangName;
    std::u16string lastLangPath;

    // One pass over the name, stopping at its end or the first difference.
    bool IsLastLangName(const WCHAR* name) const { return IsName(lastLangName, name); }

    // pageId: the asking page, for the note of a missing file.
    const WCHAR* LanguageText(const WCHAR* name, int index, UINT pageId)
    {
        std::lock_guard lock(langLock);
        // An empty cached path counts as unresolved and is tried again on the next call. Asking
        // for files A, A, B, A resolves A, reuses it, then resolves B and A again; CheckFile runs
        // only twice, once for each name.
        if (lastLangPath.empty() || !IsLastLangName(name)) {
            lastLangName.assign(name);
            lastLangPath = hvr::host::PageResources::FilePath(name);
            if (FirstAsk(askedLanguages, name))
                hvr::host::PageResources::CheckFile(hvr::host::PageResources::FileKind::Language, lastLangPath,
                                                    pageId);
        }
        return hvr::host::PageResources::LanguageText(lastLangPath, index);
    }

    // The language files (under langLock) and skins (under ctrlsLock) the
    // page named so far, each checked once for the note of a missing file: a
    // page names a few, again and again. Its own skin (m_szSkinPath, which
    // most of its controls take) is told by a flag.
    std::vector<std::u16string> askedLanguages;
    std::vector<std::u16string> askedSkins;
    bool ownSkinAsked = false;

    // Under ctrlsLock.
    bool FirstAskForSkin(const WCHAR* skin, const WCHAR* ownSkin)
    {
        // This compares addresses, not text. CreateCtrlFromXml passes m_szSkinPath itself, which
        // is what makes the cheap flag work; the same name in another buffer goes through the list
        // instead.
        if (skin != ownSkin)
            return FirstAsk(askedSkins, skin);
        const bool first = !ownSkinAsked;
        ownSkinAsked = true;
        return first;
    }

    // The caller holds ctrlsLock and keeps holding it while using the iterator, since any insert
    // or erase can invalidate it. The result is end() when no entry has the id.
    std::vector<PageCtrl>::iterator Find(UINT ctrlId)
    {
        return std::find_if(ctrls.begin(), ctrls.end(), [ctrlId](const PageCtrl& c) {
            return c.pCtrl && c.uCtrlID == ctrlId;
        });
    }
};

// ---------------------------------------------------------------------------
// Construction, copying, destruction

CHVRPage::CHVRPage()
    : m_hWnd(nullptr), m_uPageID(0), m_uSubPageID(0), m_pfnCtrlCallBack(nullptr), m_pCallBackParam(nullptr),
      m_nHostState(0), m_pICommSvc(nullptr), m_pHostLink(nullptr), m_pHostLayer(nullptr),
      m_pXmlReader(hvr::host::PageResources::XmlReader()), m_nHostWord(0), m_pState(new PageState)
{
    // An empty name means "none set": CreateXMLCtrls sees an empty layout name and lets InitPage
    // fall back to CreateCtrls.
    m_szSkinPath[0] = 0;
    m_szXmlPath[0] = 0;
    m_szLangPath[0] = 0;
    // Registered last, once the fields are set, because from here on other threads can find the
    // page through the live list.
    std::lock_guard<std::mutex> lock(g_livePagesMutex);
    LivePages().push_back(this);
}

CHVRPage::CHVRPage(const CHVRPage& other)
    : m_hWnd(nullptr), m_pICommSvc(nullptr), m_pState(new PageState)
{
    // m_pICommSvc had to be null before this call, as CopyRecord releases whatever service the
    // page holds. The fresh PageState means the copy starts with no controls and no report
    // registration.
    CopyRecord(other);
    std::lock_guard<std::mutex> lock(g_livePagesMutex);
    LivePages().push_back(this);
}

CHVRPage& CHVRPage::operator=(const CHVRPage& other)
{
    // Copying onto itself would lose the service: ReleaseCommSvc clears m_pICommSvc, and the later
    // assignment would read back that null.
    if (this != &other)
        CopyRecord(other);
    return *this;
}

// The window, the three file names and the ten words from m_uPageID on; the
// controls stay with their page. The copy holds a reference of its own on
// CommSvc.
void CHVRPage::CopyRecord(const CHVRPage& other)
{
    // The new reference is taken before the old one is dropped. If both pages share a service with
    // two references, its count goes 2, 3, 2. The layer, link and reader pointers are copied
    // without any reference.
    if (other.m_pICommSvc)
        other.m_pICommSvc->AddRef();
    ReleaseCommSvc();
    m_hWnd = other.m_hWnd;
    std::memcpy(m_szSkinPath, other.m_szSkinPath, sizeof(m_szSkinPath));
    std::memcpy(m_szXmlPath, other.m_szXmlPath, sizeof(m_szXmlPath));
    std::memcpy(m_szLangPath, other.m_szLangPath, sizeof(m_szLangPath));
    m_uPageID = other.m_uPageID;
    m_uSubPageID = other.m_uSubPageID;
    m_pfnCtrlCallBack = other.m_pfnCtrlCallBack;
    m_pCallBackParam = other.m_pCallBackParam;
    m_nHostState = other.m_nHostState;
    m_pICommSvc = other.m_pICommSvc;
    m_pHostLink = other.m_pHostLink;
    m_pHostLayer = other.m_pHostLayer;
    m_pXmlReader = other.m_pXmlReader;
    m_nHostWord = other.m_nHostWord;
}

CHVRPage::~CHVRPage()
{
    {
        // The page leaves the live list first, so a report arriving from now on is turned away by
        // OnMcuEventCallBack. The lock ends with this block, because that check takes the same
        // mutex and must not be held up while the registration is dropped.
        std::lock_guard<std::mutex> lock(g_livePagesMutex);
        ForgetLivePage(this);
    }
    DropCommReports();
    // Runs after the registration is dropped, since this gives up the reference on the service it
    // was made with, and before m_pState is deleted, since the control list lives there.
    CHVRPage::ReleaseAll();
    delete m_pState;
    m_pState = nullptr;
}

void CHVRPage::ReleaseCommSvc()
{
    if (!m_pICommSvc)
        return;
    // The member is cleared before Release, so code reached from that call finds no service and
    // cannot release it twice.
    ICommSvc* service = m_pICommSvc;
    m_pICommSvc = nullptr;
    service->Release();
}

// ---------------------------------------------------------------------------
// Slots 0 to 13

LONG CHVRPage::AddInterfacePointer(void* pointer, int index)
{
    // The index alone tells what the untyped pointer is, so the caller must pass exactly that
    // interface. The layer and link are borrowed; CommSvc is held with a reference. An unknown
    // index changes nothing and gives 0.
    switch (index) {
    case kHostIndexLayer:
        m_pHostLayer = static_cast<IHostLayer*>(pointer);
        return 1;
    case kHostIndexLink:
        m_pHostLink = pointer;
        return 1;
    case kHostIndexCommSvc: {
        ICommSvc* service = static_cast<ICommSvc*>(pointer);
        // Handing in the service already held adds no second reference, so one ReleaseCommSvc
        // still balances it.
        if (service == m_pICommSvc)
            return 1;
        if (service)
            service->AddRef();
        ReleaseCommSvc();
        m_pICommSvc = service;
        return 1;
    }
    default:
        return 0;
    }
}

LONG CHVRPage::ClearInterfacePointer(int index)
{
    // Clearing a slot that is already empty also answers 1; 0 is kept for an unknown index.
    switch (index) {
    case kHostIndexLayer:
        m_pHostLayer = nullptr;
        return 1;
    case kHostIndexLink:
        m_pHostLink = nullptr;
        return 1;
    case kHostIndexCommSvc:
        ReleaseCommSvc();
        return 1;
    default:
        return 0;
    }
}

int CHVRPage::InitPage()
{
    // CreateCtrls is the fallback for when the layout yields no control at all. InitLanguage has
    // to come after both, as it walks the controls that exist by then.
    if (!CreateXMLCtrls())
        CreateCtrls();
    InitLanguage();
    return 1;
}

int CHVRPage::ClosePage()
{
    // Only the hidden state is recorded. Controls and the report registration stay until they are
    // deleted or dropped.
    m_nHostState = kHostStateHidden;
    if (m_pState)
        m_pState->bShown = false;
    return 1;
}

int CHVRPage::ShowPage(int show)
{
    m_nHostState = show != 0 ? kHostStateShown : kHostStateHidden;
    if (m_pState)
        m_pState->bShown = show != 0;
    // The window may not be set yet, and in Win32 a null handle here would ask for a repaint of
    // every window. FALSE leaves the background unerased.
    if (m_hWnd)
        InvalidateRect(m_hWnd, nullptr, FALSE);
    return 1;
}

void CHVRPage::InitLanguage()
{
    if (!m_pState)
        return;
    std::vector<PageCtrl> ctrls;
    std::vector<std::u16string> langFiles;
    {
        // Both lists are copied under one lock so that the file numbers in the entries match the
        // paths, and SetText then runs without the lock. The control pointers are borrowed, so the
        // controls must outlive the loop.
        std::lock_guard<std::mutex> lock(m_pState->ctrlsLock);
        ctrls = m_pState->ctrls;
        langFiles = m_pState->langFiles;
    }
    for (const PageCtrl& entry : ctrls) {
        if (!entry.bHasText || !entry.pCtrl || entry.nLangFile >= langFiles.size())
            continue;
        entry.pCtrl->SetText(hvr::host::PageResources::LanguageText(langFiles[entry.nLangFile], entry.nLangIndex));
    }
}

int CHVRPage::GetPageID()
{
    return static_cast<int>(m_uPageID);
}

LRESULT CHVRPage::DefWindowProcW(UINT message, WPARAM wParam, LPARAM lParam)
{
    return 0;
}

LRESULT CHVRPage::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    // A page without its own override also gives this 1 to CommSvc, because OnMcuEventCallBack
    // returns the value unchanged.
    return 1;
}

LRESULT CHVRPage::OnLButtonDown(UINT flags, POINT point)
{
    return 0;
}

LRESULT CHVRPage::OnLButtonUp(UINT flags, POINT point)
{
    return 0;
}

LRESULT CHVRPage::OnMouseMove(UINT flags, POINT point)
{
    return 0;
}

void CHVRPage::SetCallBackFunAndHWnd(CtrlCallBackFun callBack, void* parameter, HWND window)
{
    // CreateCtrlFromXml hands these three to each layout control, so they must be set before
    // InitPage. Controls that already exist are not updated here.
    m_pfnCtrlCallBack = callBack;
    m_pCallBackParam = parameter;
    m_hWnd = window;
}

void CHVRPage::SwitchSubPage(UINT subPageId) {}

// ---------------------------------------------------------------------------
// Controls

int CHVRPage::MakeCtrl(UINT pageId, UINT subPageId, int position, CtrlCallBackFun callBack, void* parameter,
                       HWND window, IHVRCtrlBase** control, const GUID& kind, UINT ctrlId, const RECT* rect,
                       const WCHAR* skin, const std::vector<int>& images)
{
    if (!control) {
        NKDbgPrintfW(u"CHVRPage::CreateCtrl %u: no out-pointer\n", ctrlId);
        return 0;
    }
    *control = nullptr;
    // The out-pointer is already null at this point, so every failure from here on leaves it null.
    // CreateCtrlFromXml tests the pointer rather than the return value.
    if (!rect || !m_pState) {
        NKDbgPrintfW(u"CHVRPage::CreateCtrl %u: no rectangle\n", ctrlId);
        return 0;
    }
    // Lookups stop at the first match, so an id may appear once. The old control goes even if
    // making the new one then fails, and position counts in the list after the removal: re-adding
    // A at 2 in A, B, C finds B, C and appends.
    if (DeleteCtrl(ctrlId))
        NKDbgPrintfW(u"CHVRPage::CreateCtrl %u: the id was taken; the old control is deleted\n", ctrlId);
    const hvr::host::PageResources::ControlArgs args{kind, ctrlId, *rect, skin, images, callBack, parameter, window};
    IHVRCtrlBase* made = hvr::host::PageResources::MakeControl(args);
    if (!made) {
        NKDbgPrintfW(u"CHVRPage::CreateCtrl %u: unknown control kind, or refused\n", ctrlId);
        return 0;
    }
    bool askSkin = false;
    {
        std::lock_guard<std::mutex> lock(m_pState->ctrlsLock);
        std::vector<PageCtrl>& ctrls = m_pState->ctrls;
        // Anything outside the list means append. With three entries, -1, 3 and 4 all append,
        // while 1 inserts before the second entry.
        const auto at = (position < 0 || static_cast<size_t>(position) > ctrls.size()) ? ctrls.end()
                                                                                      : ctrls.begin() + position;
        ctrls.insert(at, PageCtrl{subPageId, made, false, 0, 0, made->GetCtrlID()});
        // FirstAskForSkin changes state, so it stands last: a control without a skin or images
        // must not use up the first ask. The answer is carried out of the lock, and the note is
        // made after it is released.
        askSkin = skin && skin[0] != 0 && !images.empty() && m_pState->FirstAskForSkin(skin, m_szSkinPath);
    }
    if (askSkin)
        hvr::host::PageResources::NoteSkinAsked(skin, m_uPageID);
    *control = made;
    return 1;
}

int CHVRPage::CreateCtrl(UINT pageId, UINT subPageId, CtrlCallBackFun callBack, void* parameter, HWND window,
                         IHVRCtrlBase** control, GUID kind, UINT ctrlId, RECT* rect, WCHAR* skin,
                         std::vector<int> images)
{
    // Position -1 is what MakeCtrl takes as "append".
    return MakeCtrl(pageId, subPageId, -1, callBack, parameter, window, control, kind, ctrlId, rect, skin, images);
}

int CHVRPage::CreateCtrl(UINT pageId, UINT subPageId, CtrlCallBackFun callBack, void* parameter, HWND window,
                         IHVRCtrlBase** control, GUID kind, UINT ctrlId, RECT* rect, WCHAR* skin, UINT imageCount,
                         ...)
{
    va_list args;
    va_start(args, imageCount);
    const std::vector<int> images = ReadImageArgs(imageCount, args);
    va_end(args);
    return MakeCtrl(pageId, subPageId, -1, callBack, parameter, window, control, kind, ctrlId, rect, skin, images);
}

int CHVRPage::InsertCtrl(UINT pageId, UINT subPageId, int position, CtrlCallBackFun callBack, void* parameter,
                         HWND window, IHVRCtrlBase** control, GUID kind, UINT ctrlId, RECT* rect, WCHAR* skin,
                         std::vector<int> images)
{
    return MakeCtrl(pageId, subPageId, position, callBack, parameter, window, control, kind, ctrlId, rect, skin,
                    images);
}

int CHVRPage::InsertCtrl(UINT pageId, UINT subPageId, int position, CtrlCallBackFun callBack, void* parameter,
                         HWND window, IHVRCtrlBase** control, GUID kind, UINT ctrlId, RECT* rect, WCHAR* skin,
                         UINT imageCount, ...)
{
    va_list args;
    va_start(args, imageCount);
    const std::vector<int> images = ReadImageArgs(imageCount, args);
    va_end(args);
    return MakeCtrl(pageId, subPageId, position, callBack, parameter, window, control, kind, ctrlId, rect, skin,
                    images);
}

int CHVRPage::DeleteCtrl(UINT ctrlId)
{
    if (!m_pState)
        return 0;
    IHVRCtrlBase* control = nullptr;
    {
        std::lock_guard<std::mutex> lock(m_pState->ctrlsLock);
        const auto found = m_pState->Find(ctrlId);
        if (found == m_pState->ctrls.end())
            return 0;
        // The entry leaves the list under the lock, so another thread's lookup no longer finds the
        // control. Calls on the control wait until the lock is released.
        control = found->pCtrl;
        m_pState->ctrls.erase(found);
    }
    // The host frame lets go of its pointer before Release, which may destroy the control.
    hvr::host::HostFrameState::Instance().Forget(control);
    control->Release();
    return 1;
}

int CHVRPage::ShowPagaIdCtrl(UINT subPageId, int show)
{
    if (!m_pState)
        return 0;
    int matched = 0;
    std::vector<PageCtrl> ctrls;
    {
        std::lock_guard<std::mutex> lock(m_pState->ctrlsLock);
        // Works on a copy so that ShowCtrl is called without the lock. Other sub-pages are left as
        // they are, so changing from one to another takes two calls, one to hide and one to show.
        ctrls = m_pState->ctrls;
    }
    for (const PageCtrl& entry : ctrls) {
        if (entry.uSubPageID != subPageId || !entry.pCtrl)
            continue;
        entry.pCtrl->ShowCtrl(show);
        matched = 1;
    }
    return matched;
}

void CHVRPage::SetHeadPageDisplayMode(int mode)
{
    // This and the following head, icon and title calls store nothing in the page. They act on the
    // one host frame, which all pages share.
    hvr::host::HostFrameState::Instance().SetDisplayMode(mode);
}

void CHVRPage::HeadPageAutoMove()
{
    hvr::host::HostFrameState::Instance().CountAutoMove();
}

void CHVRPage::InsertIcon(IHVRCtrlBase* icon, int position)
{
    hvr::host::HostFrameState::Instance().InsertIcon(icon, position);
}

void CHVRPage::RemoveIcon(IHVRCtrlBase* icon)
{
    hvr::host::HostFrameState::Instance().RemoveIcon(icon);
}

void CHVRPage::SetTitleText(const WCHAR* languageFile, int index)
{
    // A null file name stands for the page's own language file.
    SetTitleText(GetLanguageFileText(languageFile, index));
}

void CHVRPage::SetTitleText(const WCHAR* text)
{
    hvr::host::HostFrameState::Instance().SetTitle(text);
}

void CHVRPage::ApplyCtrlLook(const stCtrlData& data, IHVRCtrlBase* control)
{
    if (data.byStringCount != 0 && data.pStringList)
        control->SetStringList(std::vector<DWORD>(data.pStringList, data.pStringList + data.byStringCount));
    if (data.HasText()) {
        // GetLanguageFileText falls back to the page's file only on null, so an empty name in the
        // record has to be turned into null here.
        const WCHAR* file = (data.pszLangFile && data.pszLangFile[0]) ? data.pszLangFile : nullptr;
        control->SetText(GetLanguageFileText(file, data.pLangIndexes[0]));
        std::lock_guard<std::mutex> lock(m_pState->ctrlsLock);
        // The control must already be in the list, which is why this runs after creation. The
        // resolved path is remembered rather than the name, so InitLanguage can repeat the lookup
        // without it. If the entry is gone, only that repeat is lost.
        const auto entry = m_pState->Find(data.uCtrlID);
        if (entry != m_pState->ctrls.end()) {
            entry->bHasText = true;
            entry->nLangFile =
                m_pState->LangFileIndex(hvr::host::PageResources::FilePath(file ? file : m_szLangPath));
            entry->nLangIndex = data.pLangIndexes[0];
        }
    }
    // Parts the record does not set are skipped, leaving the control's own defaults in place.
    if (data.HasTextRect())
        control->SetTextRect(&data.rcText);
    if (data.HasFont())
        control->SetTextFont(1, &data.lfFont);
    if (data.uTextFormat != 0)
        control->SetTextFormat(data.uTextFormat);
}

void CHVRPage::ApplyCtrlCommands(const stCtrlData& data, IHVRCtrlBase* control)
{
    if (!data.pCommands)
        return;
    for (int i = 0; i < data.byCommandCount; ++i) {
        const stCtrlCmd& command = data.pCommands[i];
        if (command.uCode == kCtrlCmdSkip)
            continue;
        // Key bindings belong to the page and never reach the control. On control 100, a command
        // with wParam 5 and lParam 1 binds key 5 as a common key. Other codes, apart from the skip
        // code, are sent on in record order.
        if (command.uCode == kCtrlCmdBindKey) {
            SetPageCtrlKeyID(data.uCtrlID, command.wParam, command.lParam != 0);
            continue;
        }
        control->SendCtrlMsg(command.uCode, command.wParam, command.lParam);
    }
}

int CHVRPage::CreateCtrlFromXml(stCtrlData* data)
{
    if (!data) {
        NKDbgPrintfW(u"CHVRPage::CreateCtrlFromXml: no record\n");
        return 0;
    }
    std::vector<int> images;
    const int count = data->ImageCount();
    for (int i = 0; i < count; ++i) {
        const int index = data->ImageIndex(i);
        if (index < 0)
            NKDbgPrintfW(u"CHVRPage::CreateCtrlFromXml %u: image entry %d is not a number\n", data->uCtrlID, i);
        // A bad entry keeps its place so that later images do not shift: entries 12, x, 14 become
        // 12, kNoImage, 14.
        images.push_back(index < 0 ? kNoImage : index);
    }
    // The fallback passes the member buffer itself, not a copy; FirstAskForSkin recognises the
    // page's own skin by that address.
    WCHAR* skin = (data->pszSkinFile && data->pszSkinFile[0]) ? data->pszSkinFile : m_szSkinPath;
    IHVRCtrlBase* control = nullptr;
    CreateCtrl(m_uPageID, m_uSubPageID, m_pfnCtrlCallBack, m_pCallBackParam, m_hWnd, &control, data->guidKind,
               data->uCtrlID, &data->rcCtrl, skin, images);
    if (!control)
        return 0;
    ApplyCtrlLook(*data, control);
    ApplyCtrlCommands(*data, control);
    return 1;
}

void CHVRPage::CreateCtrls() {}

int CHVRPage::CreateXMLCtrls()
{
    if (!m_pXmlReader || m_szXmlPath[0] == 0)
        return 0;
    const std::u16string path = hvr::host::PageResources::FilePath(m_szXmlPath);
    stCtrlNode* head = nullptr;
    // A readable layout with an empty chain counts as a failure too, and sends InitPage to
    // CreateCtrls.
    if (!m_pXmlReader->ReadXmlCtrls(path.c_str(), &head) || !head) {
        hvr::host::PageResources::CheckFile(hvr::host::PageResources::FileKind::Layout, path, m_uPageID);
        return 0;
    }
    // The chain is the reader's and ends with its next read of the layout;
    // the records are copied first, so that nothing done while the controls
    // are made can pull it away.
    std::vector<stCtrlData> records;
    for (stCtrlNode* node = head; node; node = node->pNext) {
        if (!node->pData)
            continue;
        records.emplace_back();
        CopyCtrlData(*node->pData, records.back());
    }
    int made = 0;
    for (stCtrlData& record : records) {
        made += CreateCtrlFromXml(&record);
        // The copied arrays are given back as soon as the control has taken its look and commands
        // from the record.
        record.Release();
    }
    // One control is enough for success. If four of five records succeed the result is 1, and
    // CreateCtrls is not called to fill the gap.
    return made != 0 ? 1 : 0;
}

void CHVRPage::DeleteAllCtrl()
{
    if (!m_pState)
        return;
    std::vector<PageCtrl> ctrls;
    {
        std::lock_guard<std::mutex> lock(m_pState->ctrlsLock);
        // The swap empties the list in one step, so GetCtrl on another thread finds nothing from
        // then on, while the releases below run without the lock.
        ctrls.swap(m_pState->ctrls);
    }
    for (const PageCtrl& entry : ctrls) {
        if (!entry.pCtrl)
            continue;
        hvr::host::HostFrameState::Instance().Forget(entry.pCtrl);
        entry.pCtrl->Release();
    }
}

void CHVRPage::DeleteSubPageCtrls(UINT subPageId)
{
    if (!m_pState)
        return;
    std::vector<UINT> ids;
    std::unique_lock<std::mutex> lock(m_pState->ctrlsLock);
    // Only ids are gathered here. DeleteCtrl erases from this same list, which would invalidate
    // the iteration.
    for (const PageCtrl& entry : m_pState->ctrls)
        if (entry.uSubPageID == subPageId && entry.pCtrl)
            ids.push_back(entry.pCtrl->GetCtrlID());
    // DeleteCtrl takes ctrlsLock itself and std::mutex is not recursive, so the lock must be free
    // before the loop.
    lock.unlock();
    for (UINT id : ids)
        DeleteCtrl(id);
}

IHVRCtrlBase* CHVRPage::GetCtrl(int ctrlId)
{
    if (!m_pState)
        return nullptr;
    std::lock_guard<std::mutex> lock(m_pState->ctrlsLock);
    const auto found = m_pState->Find(static_cast<UINT>(ctrlId));
    // The pointer is borrowed: no reference is added and the lock ends on return, so it is good
    // only until the control is deleted.
    return found == m_pState->ctrls.end() ? nullptr : found->pCtrl;
}

void CHVRPage::ReleaseAll()
{
    // The qualified call runs the base version even if a derived page overrides it. m_pState
    // remains, so controls can be made again afterwards.
    CHVRPage::DeleteAllCtrl();
    ReleaseCommSvc();
}

int CHVRPage::GetCtrlXmlData(const WCHAR* xmlFile, int ctrlId, stCtrlData& data)
{
    if (!m_pXmlReader)
        return 0;
    // A null file means the page's own layout. On success the record owns deep copies, which the
    // caller has to release.
    const std::u16string path = hvr::host::PageResources::FilePath(xmlFile ? xmlFile : m_szXmlPath);
    if (path.empty())
        return 0;
    const int found = ReadCtrlXmlData(m_pXmlReader, path, ctrlId, data);
    // A layout that is present but lacks the id also ends here, so the file check is asked for in
    // both cases.
    if (!found)
        hvr::host::PageResources::CheckFile(hvr::host::PageResources::FileKind::Layout, path, m_uPageID);
    return found;
}

// ---------------------------------------------------------------------------
// Non-virtual helpers

void CHVRPage::SetSkinPath(const WCHAR* name)
{
    CopyPath(m_szSkinPath, name);
    if (!m_pState)
        return;
    std::lock_guard<std::mutex> lock(m_pState->ctrlsLock);
    // The buffer keeps its address when the name changes, so without this reset a new skin would
    // pass for one already asked about.
    m_pState->ownSkinAsked = false;
}

void CHVRPage::SetXMLPath(const WCHAR* name)
{
    CopyPath(m_szXmlPath, name);
}

void CHVRPage::SetLanguagePath(const WCHAR* name)
{
    // The cached language path needs no reset, as it is matched by name. Layout controls already
    // made keep the path recorded for them; the new name serves later lookups.
    CopyPath(m_szLangPath, name);
}

const WCHAR* CHVRPage::GetLanguageFileText(const WCHAR* languageFile, int index)
{
    const WCHAR* name = languageFile ? languageFile : m_szLangPath;
    if (!m_pState)
        return hvr::host::PageResources::LanguageText(hvr::host::PageResources::FilePath(name), index);
    return m_pState->LanguageText(name, index, m_uPageID);
}

int CHVRPage::SetCtrlText(const WCHAR* languageFile, UINT ctrlId, int index)
{
    IHVRCtrlBase* control = GetCtrl(static_cast<int>(ctrlId));
    if (!control)
        return 0;
    // The entry's recorded index is not changed, so for a layout control with a text, InitLanguage
    // puts the layout's text back.
    control->SetText(GetLanguageFileText(languageFile, index));
    return 1;
}

void CHVRPage::SetPageCtrlKeyID(UINT ctrlId, UINT keyId, BOOL commonKey)
{
    // Bindings are filed under m_uPageID, so it has to be set before the layout's commands run; a
    // lookup under a different page id would not ask for the same binding.
    hvr::host::KeyTable::Instance().Bind(m_uPageID, ctrlId, keyId, commonKey);
}

UINT CHVRPage::GetPageCtrlKeyID(UINT ctrlId, BOOL* commonKey)
{
    const hvr::host::KeyTable::Binding binding = hvr::host::KeyTable::Instance().Find(m_uPageID, ctrlId);
    if (commonKey)
        *commonKey = binding.bCommon;
    return binding.uKeyID;
}

int CHVRPage::RegeditCommMsg()
{
    // A service given earlier through AddInterfacePointer is used as it is. One bound here is kept
    // without an AddRef, and ReleaseCommSvc later gives that reference up.
    if (!m_pICommSvc) {
        void* service = hvr::host::BindHostService(kLibCommSvc, CLSID_CommSvc, IID_ICommSvc);
        if (!service) {
            NKDbgPrintfW(u"CHVRPage::RegeditCommMsg: CommSvc not bound\n");
            return 0;
        }
        m_pICommSvc = static_cast<ICommSvc*>(service);
    }
    // Repeated calls keep the first registration, so one report does not reach the page twice.
    if (m_pState->commReports.Registered())
        return 1;
    if (!m_pState->commReports.Register(m_pICommSvc, &CHVRPage::OnMcuEventCallBack, this))
        NKDbgPrintfW(u"CHVRPage::RegeditCommMsg: CommSvc takes no callback\n");
    // The answer says that CommSvc is bound; a refused callback is only noted in the debug output.
    return 1;
}

void CHVRPage::DropCommReports()
{
    if (m_pState)
        m_pState->commReports.Drop();
}

LRESULT CHVRPage::OnMcuEventCallBack(UINT message, WPARAM wParam, LPARAM lParam, void* page)
{
    // lParam may point to the service's block, valid only during this call:
    // it is handed on and never kept.
    if (!page) {
        NKDbgPrintfW(u"CHVRPage::OnMcuEventCallBack: no page (message 0x%X)\n", message);
        return 0;
    }
    CHVRPage* target = static_cast<CHVRPage*>(page);
    // The check compares the address with the live list and does not touch the object, which may
    // already be destroyed. The list's mutex is free again before WindowProc runs, so the page may
    // make or delete other pages there.
    if (!hvr::host::CHVRPageAccess::IsLive(target)) {
        NKDbgPrintfW(u"CHVRPage::OnMcuEventCallBack: page gone (message 0x%X)\n", message);
        return 0;
    }
    return target->WindowProc(message, wParam, lParam);
}

// ---------------------------------------------------------------------------
// The host's view

namespace hvr::host {

void CHVRPageAccess::DropCommReports(CHVRPage* page)
{
    // Lets the host stop reports while the page is still whole. The drop in the base destructor
    // comes only after the derived parts are gone.
    if (page)
        page->DropCommReports();
}

bool CHVRPageAccess::IsLive(const CHVRPage* page)
{
    std::lock_guard<std::mutex> lock(g_livePagesMutex);
    // The leading :: is needed because the member function of the same name would otherwise hide
    // the list.
    const std::vector<const CHVRPage*>& pages = ::LivePages();
    return std::find(pages.begin(), pages.end(), page) != pages.end();
}

std::vector<CHVRPage*> CHVRPageAccess::LivePages()
{
    std::lock_guard<std::mutex> lock(g_livePagesMutex);
    std::vector<CHVRPage*> pages;
    // The list stores const pointers, hence the cast. The result is a snapshot in creation order
    // that keeps no page alive.
    for (const CHVRPage* page : ::LivePages())
        pages.push_back(const_cast<CHVRPage*>(page));
    return pages;
}

size_t CHVRPageAccess::LivePageCount()
{
    std::lock_guard<std::mutex> lock(g_livePagesMutex);
    return ::LivePages().size();
}

bool CHVRPageAccess::IsShown(const CHVRPage* page)
{
    return page && page->m_pState && page->m_pState->bShown;
}

std::vector<IHVRCtrlBase*> CHVRPageAccess::Controls(const CHVRPage* page)
{
    std::vector<IHVRCtrlBase*> controls;
    if (!page || !page->m_pState)
        return controls;
    // Gives borrowed pointers in list order, leaving the caller free to call the controls without
    // holding the lock.
    std::lock_guard<std::mutex> lock(page->m_pState->ctrlsLock);
    for (const PageCtrl& entry : page->m_pState->ctrls)
        if (entry.pCtrl)
            controls.push_back(entry.pCtrl);
    return controls;
}

IHVRCtrlBase* CHVRPageAccess::FindCtrl(const CHVRPage* page, UINT ctrlId)
{
    if (!page || !page->m_pState)
        return nullptr;
    std::lock_guard<std::mutex> lock(page->m_pState->ctrlsLock);
    const auto found = page->m_pState->Find(ctrlId);
    return found == page->m_pState->ctrls.end() ? nullptr : found->pCtrl;
}

} // namespace hvr::host
