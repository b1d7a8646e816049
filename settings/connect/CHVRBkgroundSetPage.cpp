// CHVRBkgroundSetPage: the wallpaper sub page.

#include "settings/connect/CHVRBkgroundSetPage.h"

#include "settings/connect/CFileSet.h"
#include "settings/connect/PictureFiles.h"

#include "common/CPageCtrlMaker.h"
#include "common/ModulePath.h"
#include "settings/frame/SettingFrameIds.h"
#include "host/CtrlKinds.h"
#include "host/CtrlMsgCodes.h"
#include "host/ICommSvc.h"
#include "host/IHVRCtrlBase.h"
#include "host/IHVRImage.h"
#include "host/IHostLayer.h"
#include "host/Messages.h"
#include "platform/Debug.h"
#include "platform/FileApi.h"
#include "platform/Library.h"
#include "platform/Registry.h"
#include "platform/Window.h"

#include <algorithm>

using namespace settings::wallpaper;
using settings::connect::FileNameOf;
using settings::connect::HasExt;

namespace {

using GetPathFun = int (*)(WCHAR* buffer, int mode);

constexpr int kBmpBitsA = 24;
constexpr int kBmpBitsB = 16;

bool FolderExists(const WCHAR* path)
{
    const DWORD attributes = GetFileAttributesW(path);
    // INVALID_FILE_ATTRIBUTES has every bit set, the directory bit included, so it must be ruled
    // out first or a missing path would pass for a folder.
    return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY) != 0;
}

bool FileExists(const std::u16string& path)
{
    const DWORD attributes = GetFileAttributesW(path.c_str());
    return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY) == 0;
}

// Where DefineSelf goes: \NANDFlash when it exists, else \HVRFlash.
std::u16string DefineSelfRoot()
{
    // When both roots exist this picks the opposite one from HvrFolder, so the two copies of an
    // applied picture land on different roots.
    return FolderExists(kNandFlash) ? kNandFlash : kHvrFlash;
}

// The $HVR$ folder: under \HVRFlash when it exists, else under \NANDFlash.
std::u16string HvrFolder()
{
    return std::u16string(FolderExists(kHvrFlash) ? kHvrFlash : kNandFlash) + kHvrFolder;
}

// The card's folder from the first storage profile that names one, else the
// whole file system.
std::u16string SearchRoot()
{
    for (const WCHAR* profile : kProfileKeys) {
        HKEY key = nullptr;
        // The first profile key that opens settles the answer; the next one is tried only when a
        // key does not open.
        if (RegOpenKeyExW(HKEY_LOCAL_MACHINE, profile, 0, KEY_READ, &key) != ERROR_SUCCESS)
            continue;
        // The buffer is zeroed and one character longer than the size passed on, so a value stored
        // without a terminator still ends.
        WCHAR folder[kProfileFolderChars + 1] = {};
        DWORD type = 0;
        DWORD size = sizeof(WCHAR) * kProfileFolderChars;
        const LONG result =
            RegQueryValueExW(key, kProfileFolderValue, nullptr, &type, reinterpret_cast<BYTE*>(folder), &size);
        RegCloseKey(key);
        if (result != ERROR_SUCCESS || type != REG_SZ || folder[0] == 0)
            return u"\\";
        return std::u16string(u"\\") + folder + u"\\";
    }
    return u"\\";
}

} // namespace

CHVRBkgroundSetPage::CHVRBkgroundSetPage()
    : m_nThumbHeight(kThumbHeight), m_nThumbWidth(kThumbWidth), m_nRows(kRows), m_nColumns(kColumns),
      m_nSelected(0), m_nFirst(0), m_uBuiltInCount(0), m_szWallpaperSkin{}, m_szThumbSkin{}, m_pThumbs{},
      m_rcTiles{}
{
    m_uSubPageID = kSubPageId;
    // The right and bottom edges lie just outside the tile, as GetThumbIndex expects.
    for (int i = 0; i < kTiles; ++i)
        m_rcTiles[i] = {kTileOrigins[i].x, kTileOrigins[i].y, kTileOrigins[i].x + kThumbWidth,
                        kTileOrigins[i].y + kThumbHeight};
    if (MakeModulePath(m_szWallpaperSkin, MAX_PATH, kWallpaperSkin) == 0 ||
        MakeModulePath(m_szThumbSkin, MAX_PATH, kThumbSkin) == 0)
        NKDbgPrintfW(u"CHVRBkgroundSetPage: the wallpaper skin paths do not fit\n");
}

// The search's worker is joined before the page goes.
CHVRBkgroundSetPage::~CHVRBkgroundSetPage()
{
    if (m_search && !m_search->Stop(kSearchWaitMs))
        NKDbgPrintfW(u"CHVRBkgroundSetPage: the picture search overran its wait\n");
    m_search.reset();
    for (int i = 0; i < kTiles; ++i)
        ReleaseThumb(i);
}

// ---------------------------------------------------------------------------
// Controls and lifecycle

void CHVRBkgroundSetPage::CreateCtrls()
{
    CHVRSettingBase::CreateCtrls();
    HighLightOneBtn(kMenuBtnId);
    SetSkinPath(kPageSkin);
    SetTitleText(settings::kSettingLangFile, kTitleText);
    const CPageCtrlMaker maker(*this);
    for (int i = 0; i < kTiles; ++i)
        maker.Make(CtrlKindImage, kFirstThumb + i, m_rcTiles[i], {kNoImage});
    const RECT frame = {m_rcTiles[0].left - kFrameGrow, m_rcTiles[0].top - kFrameGrow,
                        m_rcTiles[0].right + kFrameGrow, m_rcTiles[0].bottom + kFrameGrow};
    maker.Make(CtrlKindImage, kFrame, frame, {kFrameImage});
    maker.Make(CtrlKindButton, kPrevBtn, kPrevBox, {kPrevImages[0], kPrevImages[1]});
    maker.Make(CtrlKindButton, kNextBtn, kNextBox, {kNextImages[0], kNextImages[1]});
    maker.Make(CtrlKindButton, kApplyBtn, kApplyBox, {kApplyImages[0], kApplyImages[1]});
}

int CHVRBkgroundSetPage::InitPage()
{
    // Without a host layer or on a failed call the count stays 0, and the list then holds only the
    // search's pictures.
    if (m_pHostLayer) {
        int count = 0;
        if (m_pHostLayer->GetQSkinImageCount(m_szThumbSkin, &count) == S_OK && count > 0)
            m_uBuiltInCount = static_cast<UINT>(count);
    }
    const int result = CHVRSettingBase::InitPage();
    // The search starts before the first LoadImage, so pictures it has already found are shown at
    // once; later ones arrive through kPicturesFound in WindowProc.
    StartSearch();
    LoadImage(0);
    return result;
}

void CHVRBkgroundSetPage::StartSearch()
{
    CPictureSearch::Options options;
    options.root = SearchRoot();
    // The twin is made here, before the search starts, so it is whole by the time the search can
    // list it.
    options.firstEntry = ShowCopyOfLastPicture();
    options.accept = [](const std::u16string& path) { return IsValidPicture(path) != FALSE; };
    options.notifyWindow = m_hWnd;
    options.notifyMessage = WM_HVRSETTINGINFO;
    options.notifyCode = kPicturesFound;
    m_search = CPictureSearch::Start(std::move(options));
}

int CHVRBkgroundSetPage::ClosePage()
{
    ShowPage(0);
    return 0;
}

int CHVRBkgroundSetPage::ShowPage(int show)
{
    SetTitleText(settings::kSettingLangFile, kTitleText);
    return CHVRSettingBase::ShowPage(show);
}

// ---------------------------------------------------------------------------
// Tiles

int CHVRBkgroundSetPage::Total() const
{
    // Entries are numbered through both sources: the built-in pictures first, then the search's.
    // The sum can change while the search runs, so it is read anew for each action.
    return static_cast<int>(m_uBuiltInCount) + static_cast<int>(m_search ? m_search->Count() : 0);
}

void CHVRBkgroundSetPage::ReleaseThumb(int tile)
{
    if (m_pThumbs[tile])
        m_pThumbs[tile]->Release();
    m_pThumbs[tile] = nullptr;
}

void CHVRBkgroundSetPage::LoadImage(UINT first)
{
    const int total = Total();
    for (int i = 0; i < kTiles; ++i) {
        ReleaseThumb(i);
        IHVRCtrlBase* tile = GetCtrlById(static_cast<int>(kFirstThumb + i));
        const int entry = static_cast<int>(first) + i;
        if (entry >= total) {
            if (tile)
                tile->ShowCtrl(0);
            continue;
        }
        if (!m_pHostLayer)
            continue;
        IHVRImage* picture = nullptr;
        std::u16string path;
        // With 5 built-in pictures, entry 4 is image 4 of the thumbnail skin and entry 5 is search
        // picture 0.
        if (entry < static_cast<int>(m_uBuiltInCount)) {
            if (m_pHostLayer->LoadQSkinImage(m_szThumbSkin, entry, &picture) != S_OK)
                picture = nullptr;
        } else if (m_search && m_search->At(static_cast<size_t>(entry) - m_uBuiltInCount, path)) {
            if (m_pHostLayer->LoadQSkinImage(path.c_str(), 0, &picture) != S_OK)
                picture = nullptr;
        }
        if (!picture)
            continue;
        // ReleaseThumb has nulled the slot, so a null slot afterwards means that no image was
        // made; the call's own result is not tested.
        m_pHostLayer->CreateImage(&m_pThumbs[i], kThumbWidth, kThumbHeight, kThumbBits, 0, kThumbKey, 0,
                                  kThumbAlphaBits, 0);
        RECT size = {};
        picture->GetImageSize(&size);
        if (m_pThumbs[i]) {
            picture->StretchDraw(0, 0, kThumbWidth, kThumbHeight, m_pThumbs[i], 0, 0, size.right - size.left,
                                 size.bottom - size.top, kSrcCopy, 0, kSrcCopy);
            if (tile) {
                tile->SendCtrlMsg(kImageSetPicture, reinterpret_cast<WPARAM>(m_pThumbs[i]), 0);
                tile->ShowCtrl(kShowThumb);
            }
        }
        picture->Release();
    }
}

// Returns an entry of the whole list, not a tile: with m_nFirst 12, a hit on tile 1 gives 13.
// Between the tiles, and on a tile past the last entry, the result is -1.
int CHVRBkgroundSetPage::GetThumbIndex(int x, int y)
{
    const int total = Total();
    for (int i = 0; i < kTiles; ++i) {
        const RECT& r = m_rcTiles[i];
        if (x >= r.left && x < r.right && y >= r.top && y < r.bottom && m_nFirst + i < total)
            return m_nFirst + i;
    }
    return -1;
}

void CHVRBkgroundSetPage::MoveFrame(int tile)
{
    IHVRCtrlBase* frame = GetCtrlById(kFrame);
    if (!frame || tile < 0 || tile >= kTiles)
        return;
    const RECT& r = m_rcTiles[tile];
    const RECT grown = {r.left - kFrameGrow, r.top - kFrameGrow, r.right + kFrameGrow, r.bottom + kFrameGrow};
    frame->SetCtrlRect(&grown);
}

void CHVRBkgroundSetPage::ShowScreen(int first)
{
    m_nFirst = first;
    LoadImage(static_cast<UINT>(m_nFirst));
    // m_nSelected counts from m_nFirst, so it goes back to 0 with the frame; left alone it would
    // name an entry of the new screen that the frame does not mark.
    MoveFrame(0);
    m_nSelected = 0;
}

void CHVRBkgroundSetPage::OnPrev()
{
    // m_nFirst moves from 0 in steps of kTiles, so fewer than kTiles entries before it means the
    // first screen, which is not drawn again.
    if (m_nFirst - kTiles < 0) {
        m_nFirst = 0;
        return;
    }
    ShowScreen(m_nFirst - kTiles);
}

void CHVRBkgroundSetPage::OnNext()
{
    // The last screen may be partly filled: with 6 tiles, 13 entries would give screens starting
    // at 0, 6 and 12, and the step to 18 is refused.
    if (m_nFirst + kTiles < Total())
        ShowScreen(m_nFirst + kTiles);
}

// ---------------------------------------------------------------------------
// Input and reports

LRESULT CHVRBkgroundSetPage::DefWindowProcW(UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_BTNSTATE && lParam == kBtnState0) {
        switch (wParam) {
        case kPrevBtn: OnPrev(); break;
        case kNextBtn: OnNext(); break;
        case kApplyBtn: Apply(); break;
        default: break;
        }
    }
    return CHVRSettingBase::DefWindowProcW(message, wParam, lParam);
}

LRESULT CHVRBkgroundSetPage::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message != WM_HVRSETTINGINFO)
        return 1;
    if (wParam == kPicturesFound) {
        // TakeRefresh comes first, so a picture found between the two calls is already in the
        // count LoadImage reads.
        if (m_search)
            m_search->TakeRefresh();
        LoadImage(static_cast<UINT>(m_nFirst));
        return 1;
    }
    OnSettingInfo(static_cast<UINT>(wParam), lParam);
    return 1;
}

LRESULT CHVRBkgroundSetPage::OnLButtonDown(UINT flags, POINT point)
{
    const int entry = GetThumbIndex(point.x, point.y);
    if (entry >= 0) {
        m_nSelected = entry - m_nFirst;
        MoveFrame(m_nSelected);
        if (m_pICommSvc) {
            m_pICommSvc->SendKeyState1(kTouchKey);
            m_pICommSvc->SendKeyState0(kTouchKey);
        }
    }
    return CHVRSettingBase::OnLButtonDown(flags, point);
}

// ---------------------------------------------------------------------------
// Apply

BOOL CHVRBkgroundSetPage::IsValidPicture(const std::u16string& path)
{
    return settings::connect::IsPictureOf(path, kPictureWidth, kPictureHeight, kBmpBitsA, kBmpBitsB) ? TRUE : FALSE;
}

// The key under HKEY_CURRENT_USER that PathStoreSvc names; "QRNSoftware"
// when it names none.
std::u16string CHVRBkgroundSetPage::RegistryKeyName()
{
    WCHAR key[MAX_PATH] = {};
    // The default is in the buffer before the library is tried, so it stands when the library does
    // not load or lacks the export. The zeroed buffer supplies its terminator.
    std::copy_n(kDefaultKey, std::char_traits<char16_t>::length(kDefaultKey), key);
    WCHAR library[MAX_PATH] = {};
    HMODULE module = MakeModulePath(library, MAX_PATH, kPathStoreLibrary) ? LoadLibraryW(library) : nullptr;
    if (module) {
        const auto getPath = reinterpret_cast<GetPathFun>(GetProcAddress(module, kGetPathExport));
        if (getPath)
            getPath(key, kGetPathKeyMode);
        // Only after the call, as getPath points into the library.
        FreeLibrary(module);
    }
    key[MAX_PATH - 1] = 0;
    return key;
}

// The last applied picture, copied whole to its "DefineSelfShow" twin for
// the search to list first; empty when there is none or the copy fails.
std::u16string CHVRBkgroundSetPage::ShowCopyOfLastPicture()
{
    // The order is \NANDFlash before \HVRFlash and, in each, PNG before BMP. The first file found
    // decides: if its copy fails, the others are not tried.
    for (const WCHAR* root : {kNandFlash, kHvrFlash}) {
        for (const WCHAR* ext : {kExtPng, kExtBmp}) {
            const std::u16string folder = std::u16string(root) + u"\\";
            const std::u16string source = folder + kDefineSelf + ext;
            if (!FileExists(source))
                continue;
            const std::u16string show = folder + kDefineSelfShow + ext;
            CFileSet files;
            // As the only entry of its set, the twin is replaced in one step with no old file kept
            // aside. Should the user apply it, CopyUserPicture reads the twin and writes
            // DefineSelf, so source and target differ.
            return files.StageCopy(show, source) && files.Commit() ? show : std::u16string();
        }
    }
    return {};
}

// DefineSelf (of the source's kind, the other kind removed) and the copy in
// $HVR$ replace their old files together: after a failure at any step every
// old file is as it was.
bool CHVRBkgroundSetPage::CopyUserPicture(const std::u16string& source, std::u16string& copy)
{
    const bool png = HasExt(source, kExtPng);
    if (!png && !HasExt(source, kExtBmp))
        return false;
    const std::u16string root = DefineSelfRoot() + u"\\";
    const std::u16string hvrCopy = HvrFolder() + FileNameOf(source);
    CFileSet files;
    // For "sea.png" this stages DefineSelf.png and the $HVR$ copy sea.png. If the second copy
    // fails, the set's destructor deletes the first one's staged file.
    if (!files.StageCopy(root + kDefineSelf + (png ? kExtPng : kExtBmp), source) ||
        !files.StageCopy(hvrCopy, source)) {
        NKDbgPrintfW(u"CHVRBkgroundSetPage: the picture was not copied; nothing changed\n");
        return false;
    }
    // Staged last, so the other kind goes only once both copies are in place. It must go:
    // ShowCopyOfLastPicture takes PNG before BMP, and an old DefineSelf.png would hide a newly
    // applied DefineSelf.bmp.
    files.StageRemoval(root + kDefineSelf + (png ? kExtBmp : kExtPng));
    if (!files.Commit()) {
        NKDbgPrintfW(u"CHVRBkgroundSetPage: the picture copies were not put in place; nothing changed\n");
        return false;
    }
    copy = hvrCopy;
    return true;
}

// "WallPaper" and "WallPaperIndex" under the key that PathStoreSvc names.
void CHVRBkgroundSetPage::StoreChoice(const std::u16string& value, DWORD index)
{
    HKEY key = nullptr;
    if (RegOpenKeyExW(HKEY_CURRENT_USER, RegistryKeyName().c_str(), 0, KEY_WRITE, &key) != ERROR_SUCCESS) {
        NKDbgPrintfW(u"CHVRBkgroundSetPage: the wallpaper key does not open\n");
        return;
    }
    RegSetValueExW(key, kWallPaperValue, 0, REG_SZ, reinterpret_cast<const BYTE*>(value.c_str()),
                   static_cast<DWORD>(value.size() * sizeof(WCHAR)));
    RegSetValueExW(key, kWallPaperIndexValue, 0, REG_DWORD, reinterpret_cast<const BYTE*>(&index), sizeof(index));
    RegCloseKey(key);
}

// A user picture that is not copied whole is not applied: no value and no
// message, the old wallpaper stays.
void CHVRBkgroundSetPage::Apply()
{
    const int entry = m_nFirst + m_nSelected;
    // With no entries at all the sum is 0 and Total() is 0, so the start-up selection ends here.
    if (entry >= Total()) {
        NKDbgPrintfW(u"CHVRBkgroundSetPage: entry %d does not exist\n", entry);
        return;
    }
    // A built-in choice is stored as the skin's path and the image's index in it.
    std::u16string value = m_szWallpaperSkin;
    DWORD index = static_cast<DWORD>(entry);
    if (entry >= static_cast<int>(m_uBuiltInCount)) {
        std::u16string source;
        std::u16string copy;
        // With 5 built-in pictures, entry 7 is search picture 2. The copy comes before
        // StoreChoice, so the stored path names a complete file.
        if (!m_search || !m_search->At(static_cast<size_t>(entry) - m_uBuiltInCount, source) ||
            !CopyUserPicture(source, copy))
            return;
        // The value names the $HVR$ copy rather than the source, so the wallpaper does not depend
        // on the source staying where it was found.
        value = copy;
        index = 0;
    }
    StoreChoice(value, index);
    // Posted after StoreChoice, so a receiver that reads the stored values finds the new choice;
    // PostMessageW does not wait for the message to be handled.
    PostMessageW(m_hWnd, WM_HVRWALLPAPERCHANGED, 1, 0);
}
