#pragma once
// HVRLogoSetPage: the boot logo sub page (sub-page id 12). Fifteen
// thumbnails to a screen: the built-in logos that SettingSvc's availability
// block (code 14) marks, then the user's bitmaps that a search on its own
// thread finds in "CarLogos" on the card. Applying a choice takes its data
// from LogoStoreSvc and writes the logo file (and, for a user bitmap,
// "DefineLogo.bmp") and the choice in "Logo.cfg", all replaced together
// (CFileSet); only when every file is written does it hand the data back to
// the store, tell CommSvc (SendCommMsg 14) and show the done message for 3
// seconds.
//
// Threads: everything but the search runs on the host's window thread; the
// search (CPictureSearch) is stopped by the destructor, which joins its
// worker (given 2000 ms to see the stop flag); its refresh arrives as WM_HVRSETTINGINFO
// posted to the host window. The done-message timer and g_pLogoSetPage end
// with the page.

#include "settings/frame/CHVRSettingBase.h"

#include "settings/connect/CPictureSearch.h"
#include "settings/connect/LogoIds.h"

#include "common/CSvcHolder.h"
#include "host/ILogoStoreSvc.h"

#include <memory>
#include <string>

struct IHVRImage;

class HVRLogoSetPage : public CHVRSettingBase {
public:
    HVRLogoSetPage();
    ~HVRLogoSetPage() override;

    int InitPage() override;
    int ClosePage() override;
    int ShowPage(int show) override;
    void InitLanguage() override;
    LRESULT DefWindowProcW(UINT message, WPARAM wParam, LPARAM lParam) override;
    // The availability block (code 14) and the search's refresh; 1.
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
    LRESULT OnLButtonDown(UINT flags, POINT point) override;

    BOOL BindLogoStore();
    void TurnLogoPage(int screen);
    int GetSelectIndex(int x, int y);
    void SetLogoFrame(int pos);
    void ApplyLogo();
    int ReadLogoCfg();
    // The value as "Logo.cfg" holds it: a one-item list file at path.
    static bool WriteLogoCfg(const std::u16string& path, int value);
    static void CALLBACK OnLogoTimer(HWND window, UINT message, UINT_PTR idEvent, DWORD time);
    // A bitmap of the screen's size, 16 or 24 bits, bottom-up.
    static BOOL IsValidLogoPicture(const std::u16string& path);

protected:
    void CreateCtrls() override;

private:
    void OnAvailability(LPARAM block);
    int UserCount() const;
    int Choices() const;
    int LastScreen() const;
    void ReleaseThumb(int tile);
    void ShowBuiltIn(int tile, int id);
    void ShowUser(int tile, const std::u16string& path);
    int StoredLogoValue(int value) const;
    bool WriteLogoFiles(const BYTE* data, DWORD length, bool user, int value);
    std::u16string LogoFolder();
    void StartDoneTimer();
    void KillDoneTimer();

    CSvcRef<ILogoStoreSvc> m_pILogoStoreSvc;
    WCHAR m_szStoreSkin[MAX_PATH];
    WCHAR m_szLogoSkin[MAX_PATH];
    int m_nStoreCount;
    int m_iCurIndex;
    INT m_anFlags[settings::logo::kLogoIds];
    INT m_nArrayLogoItem[settings::logo::kLogoIds];
    int m_nAvailable;
    RECT m_rcTiles[settings::logo::kTiles];
    UINT m_uSkinCount;
    stLogoStoreInfo m_stInfo;
    UINT_PTR m_uDoneTimer;
    int m_nScreen;
    int m_bUserLogo;
    IHVRImage* m_pThumbs[settings::logo::kTiles];
    std::shared_ptr<CPictureSearch> m_search;
};

// The page the done-message timer serves; cleared when it goes.
extern HVRLogoSetPage* g_pLogoSetPage;
