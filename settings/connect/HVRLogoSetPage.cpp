// HVRLogoSetPage: the boot logo sub page.

#include "settings/connect/HVRLogoSetPage.h"

#include "settings/connect/CFileSet.h"
#include "settings/connect/FlashRoot.h"
#include "settings/connect/PictureFiles.h"

#include "common/CPageCtrlMaker.h"
#include "common/CStrListFile.h"
#include "common/ModulePath.h"
#include "common/PageFont.h"
#include "settings/frame/SettingFrameIds.h"
#include "host/CtrlKinds.h"
#include "host/CtrlMsgCodes.h"
#include "host/ICommSvc.h"
#include "host/IHVRCtrlBase.h"
#include "host/IHVRImage.h"
#include "host/IHostLayer.h"
#include "host/ISettingSvcData.h"
#include "host/Messages.h"
#include "host/ServiceIds.h"
#include "platform/Debug.h"
#include "platform/FileApi.h"
#include "platform/Library.h"
#include "platform/Registry.h"
#include "platform/Timer.h"
#include "platform/Window.h"

#include <algorithm>
#include <cstring>

using namespace settings::logo;

// Lets the user pick a boot logo from tiles and apply it. The choices form one run of positions:
// the built-in ids in m_nArrayLogoItem first, then the pictures m_search finds, and TurnLogoPage
// draws kTiles of them per screen. InitPage asks for the availability flags and starts the search;
// both answers come back through WindowProc. A tap only moves m_iCurIndex and the frame, while
// ApplyLogo writes the files, informs the services and starts the timer of the done message. That
// timer's callback gets no page argument, so it reaches the page through this pointer.
HVRLogoSetPage* g_pLogoSetPage = nullptr;

namespace {

using GetPathFun = int (*)(WCHAR* buffer, int mode);

constexpr const WCHAR* kNandFlash = u"\\NANDFlash";
constexpr const WCHAR* kHvrFlash = u"\\HVRFlash";
constexpr const WCHAR* kProfileKeys[] = {u"System\\StorageManager\\Profiles\\SDMemory",
                                         u"System\\StorageManager\\Profiles\\SDMMC"};
constexpr DWORD kProfileFolderChars = 255;

bool FolderExists(const WCHAR* path)
{
    const DWORD attributes = GetFileAttributesW(path);
    return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY) != 0;
}

bool FileExists(const std::u16string& path)
{
    const DWORD attributes = GetFileAttributesW(path.c_str());
    return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY) == 0;
}

// The user's pictures: \NANDFlash when it exists, else \HVRFlash.
std::u16string PictureRoot()
{
    return std::u16string(FolderExists(kNandFlash) ? kNandFlash : kHvrFlash) + u"\\";
}

// "Logo.cfg": \HVRFlash when it exists, else \NANDFlash.
std::u16string LogoCfgPath()
{
    return std::u16string(FolderExists(kHvrFlash) ? kHvrFlash : kNandFlash) + u"\\" + kLogoCfg;
}

// A png wins over a bmp of the same name, and an empty result means there is no such picture.
// InitPage hands the path to the search as its first entry, and OnAvailability uses its presence
// to choose the starting position.
std::u16string ShownUserLogo()
{
    const std::u16string root = PictureRoot();
    for (const WCHAR* ext : {u"png", u"bmp"}) {
        const std::u16string path = root + kDefineLogoShow + ext;
        if (FileExists(path))
            return path;
    }
    return {};
}

// Only a profile key that cannot be opened leads on to the next one. A key that opens but has no
// usable Folder string ends the loop, and the result is then kCarLogosFolder directly under the
// root.
std::u16string SearchRoot()
{
    for (const WCHAR* profile : kProfileKeys) {
        HKEY key = nullptr;
        if (RegOpenKeyExW(HKEY_LOCAL_MACHINE, profile, 0, KEY_READ, &key) != ERROR_SUCCESS)
            continue;
        WCHAR folder[kProfileFolderChars + 1] = {};
        DWORD type = 0;
        // The size is in bytes and covers 255 of the buffer's 256 characters, so the last one
        // stays zero and the name is terminated even when the stored string is not.
        DWORD size = sizeof(WCHAR) * kProfileFolderChars;
        const LONG result =
            RegQueryValueExW(key, u"Folder", nullptr, &type, reinterpret_cast<BYTE*>(folder), &size);
        RegCloseKey(key);
        if (result != ERROR_SUCCESS || type != REG_SZ || folder[0] == 0)
            break;
        return std::u16string(u"\\") + folder + u"\\" + kCarLogosFolder;
    }
    return std::u16string(u"\\") + kCarLogosFolder;
}

// Reads digits up to the first other character: "12abc" gives 12, while an empty text or "-3"
// gives 0.
int LeadingNumber(const CHVRString& text)
{
    int value = 0;
    for (int i = 0; i < text.GetLength() && text.GetAt(i) >= u'0' && text.GetAt(i) <= u'9'; ++i) {
        value = value * 10 + (text.GetAt(i) - u'0');
        // Stopping here prevents overflow on a long run of digits: the largest value reachable is
        // 1000000 * 10 + 9 = 10000009, which fits an int.
        if (value > 1000000)
            break;
    }
    return value;
}

} // namespace

HVRLogoSetPage::HVRLogoSetPage()
    : m_szStoreSkin{}, m_szLogoSkin{}, m_nStoreCount(0), m_iCurIndex(0), m_anFlags{}, m_nAvailable(0),
      m_rcTiles{}, m_uSkinCount(0), m_stInfo{}, m_uDoneTimer(0), m_nScreen(0), m_bUserLogo(0), m_pThumbs{}
{
    m_uSubPageID = kSubPageId;
    std::fill(std::begin(m_nArrayLogoItem), std::end(m_nArrayLogoItem), -1);
    if (MakeModulePath(m_szStoreSkin, MAX_PATH, kLogoSkin) == 0 || MakeModulePath(m_szLogoSkin, MAX_PATH, kLogoSkin) == 0)
        NKDbgPrintfW(u"HVRLogoSetPage: the logo skin path does not fit\n");
    // Tiles are numbered row by row, so tile kTileColumns is the first of the second row. The same
    // rectangles place the thumbnails, test the taps and position the frame, which keeps the three
    // in agreement.
    for (int i = 0; i < kTiles; ++i) {
        const int left = kTileLefts[i % kTileColumns];
        const int top = kTileTops[i / kTileColumns];
        m_rcTiles[i] = {left, top, left + kThumbWidth, top + kThumbHeight};
    }
    g_pLogoSetPage = this;
    BindLogoStore();
}

HVRLogoSetPage::~HVRLogoSetPage()
{
    // The search is stopped before the thumbnails and the store are released. An overrun of the
    // wait is only logged, and the teardown goes on.
    if (m_search && !m_search->Stop(kSearchWaitMs))
        NKDbgPrintfW(u"HVRLogoSetPage: the logo search overran its wait\n");
    m_search.reset();
    // The timer belongs to no window, so it would not end with the page's window and has to be
    // killed here.
    KillDoneTimer();
    // Cleared only while it still names this page, so that a page created later keeps its own
    // entry.
    if (g_pLogoSetPage == this)
        g_pLogoSetPage = nullptr;
    for (int i = 0; i < kTiles; ++i)
        ReleaseThumb(i);
    m_pILogoStoreSvc.Release();
}

// The constructor does not look at the result: without the store the page still opens, but
// OnAvailability stops before drawing and ApplyLogo returns at once.
BOOL HVRLogoSetPage::BindLogoStore()
{
    RegisterSiblingDll(kLogoStoreLibrary);
    const SvcBindSpec spec = {kLibLogoStoreSvc, kProgIdLogoStoreSvc, nullptr, &IID_ILogoStoreSvc, nullptr};
    if (!m_pILogoStoreSvc.Bind(spec, nullptr, nullptr)) {
        NKDbgPrintfW(u"HVRLogoSetPage: LogoStoreSvc not bound\n");
        return FALSE;
    }
    return TRUE;
}

// ---------------------------------------------------------------------------
// Controls and lifecycle

void HVRLogoSetPage::CreateCtrls()
{
    CHVRSettingBase::CreateCtrls();
    HighLightOneBtn(kMenuBtnId);
    SetSkinPath(kPageSkin);
    const CPageCtrlMaker maker(*this);
    maker.Make(CtrlKindImage, kPanel, kPanelBox, {kPanelImage});
    for (int i = 0; i < kTiles; ++i)
        maker.Make(CtrlKindImage, kFirstThumb + i, m_rcTiles[i]);
    const RECT frame = {m_rcTiles[0].left - kFrameGrow, m_rcTiles[0].top - kFrameGrow,
                        m_rcTiles[0].right + kFrameGrow, m_rcTiles[0].bottom + kFrameGrow};
    maker.Make(CtrlKindImage, kFrame, frame, {kFrameImage});
    maker.Make(CtrlKindButton, kPrevBtn, kPrevBox, {kPrevImages[0], kPrevImages[1]});
    maker.Make(CtrlKindButton, kNextBtn, kNextBox, {kNextImages[0], kNextImages[1]});
    IHVRCtrlBase* bar = maker.Make(CtrlKindSlider, kBar, kBarBox,
                                   {kBarImages[0], kBarImages[1], kBarImages[2], kBarImages[3], kBarImages[4],
                                    kBarImages[5]});
    // The bar only displays the current screen. It is disabled for input, and TurnLogoPage sets
    // its range and position.
    if (bar) {
        bar->EnableCtrl(FALSE);
        bar->SendCtrlMsg(kBarSetup, 1, 0);
    }
    IHVRCtrlBase* apply = maker.Make(CtrlKindButton, kApplyBtn, kApplyBox, {kApplyImages[0], kApplyImages[1]});
    if (apply) {
        apply->MoveText(kApplyBox.x, kApplyBox.y, kApplyBox.cx, kApplyBox.cy);
        apply->SetTextFormat(kCentred);
        apply->SetTextColors(2, kApplyColours[0], kApplyColours[1]);
        const LOGFONTW font = MakePageFont(kApplyFontHeight, kFontWeight);
        apply->SetTextFont(1, &font);
        apply->SetText(kApplyText);
    }
    IHVRCtrlBase* done = maker.Make(CtrlKindButton, kDoneMsg, kDoneBox, {kDoneImages[0], kDoneImages[1]});
    if (done) {
        const LOGFONTW font = MakePageFont(kDoneFontHeight, kFontWeight);
        done->SetTextFont(1, &font);
        done->SetTextFormat(kCentred);
        done->SetTextRect(&kDoneTextRect);
        done->ShowCtrl(0);
    }
}

int HVRLogoSetPage::InitPage()
{
    const int result = CHVRSettingBase::InitPage();
    if (m_pHostLayer) {
        int count = 0;
        // The count stays 0 on failure, and OnAvailability then lists no built-in logo. It is read
        // before the flags are requested because their handler uses it as the upper bound for ids.
        if (m_pHostLayer->GetQSkinImageCount(m_szLogoSkin, &count) == S_OK && count > 0)
            m_uSkinCount = static_cast<UINT>(count);
    }
    if (m_pISettingSvcData)
        m_pISettingSvcData->QuerySettingInfo(kSettingLogoFlags, 0);

    // The search reports through the same message as the setting service, told apart by
    // kLogosFound in wParam. The user's current logo is passed as the first entry because
    // OnAvailability selects position m_nAvailable, the first one after the built-in logos, for
    // it.
    CPictureSearch::Options options;
    options.root = SearchRoot();
    options.firstEntry = ShownUserLogo();
    options.accept = [](const std::u16string& path) { return IsValidLogoPicture(path) != FALSE; };
    options.notifyWindow = m_hWnd;
    options.notifyMessage = WM_HVRSETTINGINFO;
    options.notifyCode = kLogosFound;
    m_search = CPictureSearch::Start(std::move(options));
    return result;
}

// Closing only hides the page; the search and the done timer are ended by the destructor.
int HVRLogoSetPage::ClosePage()
{
    ShowPage(0);
    return 0;
}

int HVRLogoSetPage::ShowPage(int show)
{
    SetTitleText(settings::kSettingLangFile, kTitleText);
    return CHVRSettingBase::ShowPage(show);
}

void HVRLogoSetPage::InitLanguage()
{
    SetCtrlText(settings::kSettingLangFile, kDoneMsg, kDoneText);
    CHVRSettingBase::InitLanguage();
}

// ---------------------------------------------------------------------------
// The choices and the screens

int HVRLogoSetPage::UserCount() const
{
    return m_search ? static_cast<int>(m_search->Count()) : 0;
}

// Positions below m_nAvailable are built-in logos; position p from there on is picture p -
// m_nAvailable of the search. The total can grow while the search runs, so it is computed afresh
// on each call.
int HVRLogoSetPage::Choices() const
{
    return m_nAvailable + UserCount();
}

// The index of the last screen, counted from 0: kTiles choices still give 0, and one more gives 1.
// No choices give 0 as well, so there is always a screen to show.
int HVRLogoSetPage::LastScreen() const
{
    return Choices() > 0 ? (Choices() - 1) / kTiles : 0;
}

// Rebuilds the list of built-in logos from the reported flags, then shows and frames the logo that
// "Logo.cfg" names. The block is the address of kLogoIds INT values, which are copied before use.
void HVRLogoSetPage::OnAvailability(LPARAM block)
{
    if (!block)
        return;
    INT flags[kLogoIds];
    std::memcpy(flags, reinterpret_cast<const void*>(block), sizeof(flags));
    // Flags equal to the stored ones are dropped, so a repeated report does not throw the user
    // back from the screen and the choice they have moved to.
    if (std::memcmp(flags, m_anFlags, sizeof(flags)) == 0)
        return;
    std::memcpy(m_anFlags, flags, sizeof(flags));
    std::fill(std::begin(m_nArrayLogoItem), std::end(m_nArrayLogoItem), -1);
    m_nAvailable = 0;
    // Packs the available ids together: flags 1, 0, 1, 1 give the items 0, 2, 3 and m_nAvailable
    // 3. From here on a position is not an id. Ids without an image in the skin are left out.
    for (size_t id = 0; id < kLogoIds && id < m_uSkinCount; ++id)
        if (m_anFlags[id])
            m_nArrayLogoItem[m_nAvailable++] = static_cast<INT>(id);

    if (!m_pILogoStoreSvc || m_pILogoStoreSvc->QueryLogoInfo(m_szStoreSkin, &m_stInfo, &m_nStoreCount) != S_OK)
        return;
    int cur = ReadLogoCfg();
    // Every stored number at or above the store's count is reduced to the count itself, which
    // stands for the user's logo here and in ApplyLogo.
    if (cur >= m_nStoreCount)
        cur = m_nStoreCount;
    m_bUserLogo = ShownUserLogo().empty() ? 0 : 1;
    // Looks for the position that holds the stored id: with the items 0, 2, 3, id 3 is found at
    // position 2. The screen is turned before the frame is set because SetLogoFrame works from
    // m_nScreen.
    for (int k = 0; k < m_nAvailable; ++k) {
        if (m_nArrayLogoItem[k] != cur)
            continue;
        TurnLogoPage(k / kTiles);
        m_iCurIndex = k;
        SetLogoFrame(k);
        return;
    }
    // No built-in logo matched. The user's logo sits right after the built-in ones; when there is
    // none, or the stored id is not offered, the first position is taken.
    const int pos = cur == m_nStoreCount && m_bUserLogo ? m_nAvailable : 0;
    TurnLogoPage(pos / kTiles);
    m_iCurIndex = pos;
    SetLogoFrame(pos);
}

void HVRLogoSetPage::ReleaseThumb(int tile)
{
    if (m_pThumbs[tile])
        m_pThumbs[tile]->Release();
    m_pThumbs[tile] = nullptr;
}

// Ids outside the skin are ignored. The page gives up its reference to the image as soon as the
// control has been handed it, unlike a user thumbnail, which m_pThumbs holds until the tile is
// redrawn.
void HVRLogoSetPage::ShowBuiltIn(int tile, int id)
{
    if (!m_pHostLayer || id < 0 || static_cast<UINT>(id) >= m_uSkinCount)
        return;
    IHVRImage* image = nullptr;
    if (m_pHostLayer->LoadQSkinImage(m_szLogoSkin, id, &image) != S_OK || !image)
        return;
    IHVRCtrlBase* control = GetCtrlById(static_cast<int>(kFirstThumb + tile));
    if (control) {
        control->SendCtrlMsg(kImageSetPicture, reinterpret_cast<WPARAM>(image), 0);
        control->ShowCtrl(kShowThumb);
    }
    image->Release();
}

// Draws the picture file scaled to a thumbnail that the page owns; the full-size image is released
// before returning.
void HVRLogoSetPage::ShowUser(int tile, const std::u16string& path)
{
    if (!m_pHostLayer)
        return;
    IHVRImage* image = nullptr;
    if (m_pHostLayer->LoadQSkinImage(path.c_str(), 0, &image) != S_OK || !image)
        return;
    // The new image goes straight into the tile's slot, so the slot must be empty by now or its
    // old reference would be lost. TurnLogoPage ensures this by calling ReleaseThumb first.
    m_pHostLayer->CreateImage(&m_pThumbs[tile], kThumbWidth, kThumbHeight, kThumbBits, 0, kThumbKey, 0,
                              kThumbAlphaBits, 0);
    RECT size = {};
    image->GetImageSize(&size);
    IHVRCtrlBase* control = GetCtrlById(static_cast<int>(kFirstThumb + tile));
    if (m_pThumbs[tile]) {
        // The whole picture is stretched to the fixed thumbnail size, without regard to its
        // proportions.
        image->StretchDraw(0, 0, kThumbWidth, kThumbHeight, m_pThumbs[tile], 0, 0, size.right - size.left,
                           size.bottom - size.top, kSrcCopy, 0, kSrcCopy);
        if (control) {
            control->SendCtrlMsg(kImageSetPicture, reinterpret_cast<WPARAM>(m_pThumbs[tile]), 0);
            control->ShowCtrl(kShowThumb);
        }
    }
    image->Release();
}

// Draws one screen of choices and makes it current. It does not touch the selection or the frame,
// so callers follow it with SetLogoFrame. The caller also keeps the screen within 0 and
// LastScreen().
void HVRLogoSetPage::TurnLogoPage(int screen)
{
    IHVRCtrlBase* bar = GetCtrlById(kBar);
    if (bar) {
        bar->SendCtrlMsg(kBarRange, 0, static_cast<LPARAM>(LastScreen()));
        bar->SendCtrlMsg(kBarPos, static_cast<WPARAM>(screen), 0);
    }
    m_nScreen = screen;
    // The count is read once for the whole screen. At can still refuse an index, and the tile is
    // then hidden like one past the end.
    const int users = UserCount();
    for (int i = 0; i < kTiles; ++i) {
        ReleaseThumb(i);
        // For example, with m_nAvailable 5, position 7 is not built-in and shows picture 2 of the
        // search.
        const int p = kTiles * screen + i;
        std::u16string path;
        if (p < m_nAvailable) {
            ShowBuiltIn(i, m_nArrayLogoItem[p]);
        } else if (p < m_nAvailable + users && m_search && m_search->At(static_cast<size_t>(p - m_nAvailable), path)) {
            ShowUser(i, path);
        } else {
            IHVRCtrlBase* control = GetCtrlById(static_cast<int>(kFirstThumb + i));
            if (control)
                control->ShowCtrl(0);
        }
    }
}

// Returns the tile on the current screen, not the position in the list. The right and bottom edges
// are outside the tile, and a tile with no choice behind it counts as a miss, so a tap on an empty
// place selects nothing.
int HVRLogoSetPage::GetSelectIndex(int x, int y)
{
    for (int i = 0; i < kTiles; ++i) {
        const RECT& r = m_rcTiles[i];
        if (x >= r.left && x < r.right && y >= r.top && y < r.bottom && kTiles * m_nScreen + i < Choices())
            return i;
    }
    return -1;
}

void HVRLogoSetPage::SetLogoFrame(int pos)
{
    IHVRCtrlBase* frame = GetCtrlById(kFrame);
    if (!frame)
        return;
    // When the selected position is on another screen, the frame is shrunk to nothing rather than
    // hidden. It gets its size back when the user returns to that screen.
    if (pos < kTiles * m_nScreen || pos >= kTiles * m_nScreen + kTiles) {
        frame->MoveCtrl(0, 0, 0, 0);
        return;
    }
    const RECT& r = m_rcTiles[pos % kTiles];
    const RECT grown = {r.left - kFrameGrow, r.top - kFrameGrow, r.right + kFrameGrow, r.bottom + kFrameGrow};
    frame->SetCtrlRect(&grown);
}

// ---------------------------------------------------------------------------
// Input and reports

LRESULT HVRLogoSetPage::DefWindowProcW(UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_BTNSTATE && lParam == kBtnState0) {
        // Turning the screen leaves m_iCurIndex alone, so Apply acts on the selected logo even
        // while another screen is showing. Both buttons stop at the ends instead of wrapping
        // round.
        if (wParam == kPrevBtn && m_nScreen > 0) {
            TurnLogoPage(m_nScreen - 1);
            SetLogoFrame(m_iCurIndex);
        } else if (wParam == kNextBtn && m_nScreen < LastScreen()) {
            TurnLogoPage(m_nScreen + 1);
            SetLogoFrame(m_iCurIndex);
        } else if (wParam == kApplyBtn) {
            ApplyLogo();
        } else if (wParam == kDoneMsg) {
            // The timer keeps running after the message is tapped away; its tick hides the message
            // once more and then ends the timer.
            IHVRCtrlBase* done = GetCtrlById(kDoneMsg);
            if (done)
                done->ShowCtrl(0);
        }
    }
    return CHVRSettingBase::DefWindowProcW(message, wParam, lParam);
}

LRESULT HVRLogoSetPage::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    // Other messages are answered here and do not reach the base. Setting reports that the page
    // does not handle itself go to OnSettingInfo.
    if (message != WM_HVRSETTINGINFO)
        return 1;
    if (wParam == kSettingLogoFlags) {
        OnAvailability(lParam);
    } else if (wParam == kLogosFound) {
        if (m_search)
            m_search->TakeRefresh();
        // Found pictures can only appear from the screen where the built-in logos end, so earlier
        // screens are not redrawn. With kTiles + 1 built-in logos that is screen 1, which holds
        // the last of them and the first pictures.
        if (m_nScreen >= m_nAvailable / kTiles) {
            TurnLogoPage(m_nScreen);
            SetLogoFrame(m_iCurIndex);
        }
    } else {
        OnSettingInfo(static_cast<UINT>(wParam), lParam);
    }
    return 1;
}

LRESULT HVRLogoSetPage::OnLButtonDown(UINT flags, POINT point)
{
    const int tile = GetSelectIndex(point.x, point.y);
    if (tile >= 0) {
        // A tap only selects; nothing is written until Apply. The tile is turned into a position
        // in the list, so the choice outlasts a change of screen.
        m_iCurIndex = kTiles * m_nScreen + tile;
        SetLogoFrame(m_iCurIndex);
        if (m_pICommSvc) {
            m_pICommSvc->SendKeyState1(kTouchKey);
            m_pICommSvc->SendKeyState0(kTouchKey);
        }
    }
    return CHVRSettingBase::OnLButtonDown(flags, point);
}

// ---------------------------------------------------------------------------
// Apply

BOOL HVRLogoSetPage::IsValidLogoPicture(const std::u16string& path)
{
    // The search uses this as its accept test. A file needs the bmp extension and must also pass
    // IsPictureOf for the width and height of this unit's screen.
    if (!settings::connect::HasExt(path, u"bmp"))
        return FALSE;
    return settings::connect::IsPictureOf(path, GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN), 24,
                                          16)
               ? TRUE
               : FALSE;
}

// \HVRFlash\$HVR$\Logo (\NANDFlash when there is no \HVRFlash), or what
// PathStoreSvc gives for mode 1 followed by "\logo".
std::u16string HVRLogoSetPage::LogoFolder()
{
    std::u16string folder = std::u16string(FolderExists(kHvrFlash) ? kHvrFlash : kNandFlash) + kLogoFolderTail;
    WCHAR given[MAX_PATH] = {};
    WCHAR library[MAX_PATH] = {};
    // If the library, its path or GetPath is not available, or GetPath returns 0, the flash folder
    // chosen above stays in force.
    HMODULE module = MakeModulePath(library, MAX_PATH, u"PathStoreSvc.dll") ? LoadLibraryW(library) : nullptr;
    if (module) {
        const auto getPath = reinterpret_cast<GetPathFun>(GetProcAddress(module, "GetPath"));
        if (getPath && getPath(given, kGetPathLogoMode) != 0) {
            given[MAX_PATH - 1] = 0;
            folder = std::u16string(given) + kStoreFolderTail;
        }
        FreeLibrary(module);
    }
    return folder;
}

// The logo file, for a user bitmap "DefineLogo.bmp", and "Logo.cfg" with the
// stored value replace their old files together (CFileSet): after a failure
// at any step they are all as they were, and a logo folder made for them is
// removed again.
bool HVRLogoSetPage::WriteLogoFiles(const BYTE* data, DWORD length, bool user, int value)
{
    const std::u16string folder = LogoFolder();
    bool madeFolder = false;
    if (!FolderExists(folder.c_str())) {
        // CreateDirectoryW makes one level only, so the parent folder must already exist;
        // otherwise the apply ends here with nothing staged.
        if (!CreateDirectoryW(folder.c_str(), nullptr)) {
            NKDbgPrintfW(u"HVRLogoSetPage: the logo folder cannot be made\n");
            return false;
        }
        madeFolder = true;
    }
    CFileSet files;
    // The chain stops at the first failure, and Commit is reached only when every file has been
    // staged. "Logo.cfg" is written to the staged path the set passes in, not to its final place.
    const bool written = files.StageBytes(folder + kLogoFile, data, length) &&
                         (!user || files.StageBytes(PictureRoot() + kDefineLogo, data, length)) &&
                         files.Stage(LogoCfgPath(), [value](const std::u16string& staged) {
                             return WriteLogoCfg(staged, value);
                         }) &&
                         files.Commit();
    if (written)
        return true;
    // The staged files must go first, because RemoveDirectoryW removes only an empty folder. A
    // folder that existed before is left alone.
    files.Discard();
    if (madeFolder)
        RemoveDirectoryW(folder.c_str());
    NKDbgPrintfW(u"HVRLogoSetPage: the logo was not written; nothing changed\n");
    return false;
}

// Applied only when the logo's data loads and every file of it is written:
// then CommSvc hears the stored value, the store takes the data and the done
// message shows. Otherwise nothing changes.
void HVRLogoSetPage::ApplyLogo()
{
    if (!m_pILogoStoreSvc)
        return;
    BYTE* data = nullptr;
    DWORD length = 0;
    // The position decides the source: a built-in logo is loaded by its id, a picture by its path.
    // If the search has no picture at that position, data stays null and nothing is applied; this
    // also covers an empty list.
    const bool user = m_iCurIndex >= m_nAvailable;
    int value = 0;
    std::u16string path;
    if (!user) {
        value = m_nArrayLogoItem[m_iCurIndex];
        m_pILogoStoreSvc->LoadLogoDataByIndex(&data, value, &length);
    } else if (m_search && m_search->At(static_cast<size_t>(m_iCurIndex - m_nAvailable), path)) {
        // The store's count is one past its last id, so StoredLogoValue below turns it into
        // kUserLogoValue.
        value = m_nStoreCount;
        m_pILogoStoreSvc->LoadLogoData(&data, path.c_str(), &length);
    }
    value = StoredLogoValue(value);
    const bool applied = data && length && WriteLogoFiles(data, length, user, value);
    if (applied) {
        if (m_pICommSvc)
            m_pICommSvc->SendCommMsg(kCommMsgLogo, static_cast<WPARAM>(value), static_cast<LPARAM>(value));
        m_pILogoStoreSvc->ApplyLogoData(kLogoStoreApplyBootLogo, data, length);
    }
    // The page owns the buffer the store filled in and frees it on success and failure alike, but
    // only after ApplyLogoData has used it. Deleting a null pointer does nothing.
    delete[] data;
    if (!applied) {
        NKDbgPrintfW(u"HVRLogoSetPage: choice %d not applied\n", m_iCurIndex);
        return;
    }
    IHVRCtrlBase* done = GetCtrlById(kDoneMsg);
    if (done)
        done->ShowCtrl(1);
    StartDoneTimer();
}

int HVRLogoSetPage::ReadLogoCfg()
{
    // Only the first item of the file counts. A missing or empty file gives 0, so the page then
    // looks for built-in id 0.
    CStrListFile file(LogoCfgPath().c_str());
    std::vector<CHVRString> items;
    if (file.LoadList(items) < 1)
        return 0;
    return LeadingNumber(items[0]);
}

// A built-in id the store does not have is stored as the user's logo.
int HVRLogoSetPage::StoredLogoValue(int value) const
{
    // With a store count of 10, value 3 is stored as 3, while 10 or more becomes kUserLogoValue.
    return value >= m_nStoreCount ? kUserLogoValue : value;
}

bool HVRLogoSetPage::WriteLogoCfg(const std::u16string& path, int value)
{
    // The value is saved as a single decimal item, the form that ReadLogoCfg reads back.
    CHVRString item;
    item.Format(u"%d", value);
    CStrListFile file(path.c_str());
    return file.SaveList({item}) == 1;
}

void HVRLogoSetPage::StartDoneTimer()
{
    // Ending the old timer first gives a second apply the full kDoneMs and leaves no earlier timer
    // running whose id has been forgotten.
    KillDoneTimer();
    // Without a window the system picks the id, and the thread's message loop delivers the ticks.
    // If SetTimer fails it returns 0, and the message then stays until it is tapped.
    m_uDoneTimer = SetTimer(nullptr, 0, kDoneMs, &HVRLogoSetPage::OnLogoTimer);
}

void HVRLogoSetPage::KillDoneTimer()
{
    if (m_uDoneTimer == 0)
        return;
    KillTimer(nullptr, m_uDoneTimer);
    // Zero means that no timer runs; OnLogoTimer relies on it to ignore a tick that arrives late.
    m_uDoneTimer = 0;
}

void CALLBACK HVRLogoSetPage::OnLogoTimer(HWND, UINT, UINT_PTR idEvent, DWORD)
{
    HVRLogoSetPage* page = g_pLogoSetPage;
    // A tick counts only if the page still exists and the id is that of its current timer, so one
    // left over from an earlier timer cannot hide a newer message.
    if (!page || page->m_uDoneTimer == 0 || idEvent != page->m_uDoneTimer)
        return;
    IHVRCtrlBase* done = page->GetCtrlById(kDoneMsg);
    if (done)
        done->ShowCtrl(0);
    // A system timer repeats until it is killed, so this makes it fire only once.
    page->KillDoneTimer();
}
