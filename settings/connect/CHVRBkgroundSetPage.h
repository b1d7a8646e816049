#pragma once
// CHVRBkgroundSetPage: the wallpaper sub page (sub-page id 13). Six
// thumbnails to a screen: first the built-in wallpapers (the images of
// "WallpaperMini.QSkin", full size in "Wallpaper.QSkin"), then the user's
// pictures that a search on its own thread finds on the storage card. The
// user pages, touches a tile and applies it: a built-in wallpaper is stored
// as the skin's path and its image number, a user picture is copied into the
// flash folders first and stored as the path of its copy; the registry values
// "WallPaper" and "WallPaperIndex" under the user key that PathStoreSvc names,
// then WM_HVRWALLPAPERCHANGED to the host window. The copies replace their
// old files together (CFileSet): a copy that fails leaves every old file,
// and then no value is written and no message sent.
//
// Threads: everything but the search runs on the host's window thread. The
// search (CPictureSearch) is stopped by the destructor, which joins its
// worker (given 2000 ms to see the stop flag). The search's refreshes come as WM_HVRSETTINGINFO posted to
// the host window, which the frame hands to whichever sub page is current.

#include "settings/frame/CHVRSettingBase.h"

#include "settings/connect/CPictureSearch.h"
#include "settings/connect/WallpaperIds.h"

#include <memory>
#include <string>

struct IHVRImage;

class CHVRBkgroundSetPage : public CHVRSettingBase {
public:
    CHVRBkgroundSetPage();
    ~CHVRBkgroundSetPage() override;

    // The built-in count, the base's set-up, the search, the first screen.
    int InitPage() override;
    int ClosePage() override;
    int ShowPage(int show) override;
    // Paging and apply (WM_BTNSTATE state 0); then the base's.
    LRESULT DefWindowProcW(UINT message, WPARAM wParam, LPARAM lParam) override;
    // WM_HVRSETTINGINFO: the search's refresh, else the base's OnSettingInfo.
    // Returns 1.
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
    // A touch on a tile selects it and sends the common key 255.
    LRESULT OnLButtonDown(UINT flags, POINT point) override;

    // Fills the six tiles from entry first on.
    void LoadImage(UINT first);
    // The entry under the point, or -1.
    int GetThumbIndex(int x, int y);
    // Whether the file is a usable wallpaper (800 x 480, 16- or 24-bit
    // bottom-up bitmap, or PNG).
    static BOOL IsValidPicture(const std::u16string& path);
    // Copies the last applied picture ("DefineSelf.png" or ".bmp", \NANDFlash
    // first) whole to its "DefineSelfShow" twin beside it; the twin's path, or
    // empty when there is none or the copy failed.
    static std::u16string ShowCopyOfLastPicture();

protected:
    void CreateCtrls() override;

private:
    int Total() const;
    void MoveFrame(int tile);
    void ShowScreen(int first);
    void OnPrev();
    void OnNext();
    void Apply();
    bool CopyUserPicture(const std::u16string& source, std::u16string& copy);
    void StoreChoice(const std::u16string& value, DWORD index);
    std::u16string RegistryKeyName();
    void StartSearch();
    void ReleaseThumb(int tile);

    int m_nThumbHeight;
    int m_nThumbWidth;
    int m_nRows;
    int m_nColumns;
    int m_nSelected;
    int m_nFirst;
    UINT m_uBuiltInCount;
    WCHAR m_szWallpaperSkin[MAX_PATH];
    WCHAR m_szThumbSkin[MAX_PATH];
    IHVRImage* m_pThumbs[settings::wallpaper::kTiles];
    RECT m_rcTiles[settings::wallpaper::kTiles];
    std::shared_ptr<CPictureSearch> m_search;
};
