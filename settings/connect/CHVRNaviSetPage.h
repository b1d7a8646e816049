#pragma once
// CHVRNaviSetPage: the navigation setup sub page (sub-page id 3). It shows
// the navigation program's path on button 1609 and lets the user pick another
// one from the storage card with the file browser (button 1610): the browser
// lists folders and ".exe" files of "\Storagecard"; a pick goes to the host
// processor interface (SetNaviPath), which keeps the path: the page reads it
// back (GetNaviPath) each time it starts and writes no file. When the card is
// missing at a browse tap the page waits 3500 ms once, then opens the browser
// or shows a prompt for 3000 ms (text 48 without the card profile's folder,
// 49 while the indexer searches, else 50).
//
// The page also shows the unit's read-outs: device id, software version (as
// VersionSvc's ShowVersion leaves it), RAM and flash figures from the host's
// system information list (only when it holds six entries or more), the
// serial number, MCU, TCON and media versions from CommSvc, the Bluetooth
// module version from PhoneLinkSvc.
//
// It holds a media file list indexer and the operations that would list its
// results (UpdateList and the others below); nothing starts a search for this
// page.
//
// Timers: both page timers and the browser's card poll are window-less
// timers on the host's window thread; they find the page through m_spThis
// (set by the constructor, cleared by the destructor). Every timer is killed
// before the page goes.
//
// Threads: CommSvc and PhoneLinkSvc reports may reach WindowProc on a service
// thread; the page takes its m_Lock there and in every window-thread
// operation that touches its controls, timers included.

#include "settings/connect/CFileBrowser.h"
#include "settings/connect/CMediaFileList.h"
#include "settings/connect/NaviSetIds.h"
#include "settings/frame/CHVRSettingBase.h"

#include "common/CHVRString.h"
#include "common/CSvcHolder.h"

#include <vector>

struct IPhoneLinkSvc;

class CHVRNaviSetPage : public CHVRSettingBase {
public:
    CHVRNaviSetPage();
    // Stops the indexer's watch, kills the page timers, lets go of
    // PhoneLinkSvc; the browser (its poll and control references) and the
    // indexer go with the members.
    ~CHVRNaviSetPage() override;

    // The skin and layout, the base's set-up, PhoneLinkSvc, the read-outs,
    // the browser and its card poll, the version requests and the menu mark;
    // returns the base's result.
    int InitPage() override;
    // Hides the page; returns 0.
    int ClosePage() override;
    int ShowPage(int show) override;
    void InitLanguage() override;
    // Browse, close, prompt, page up and down, list picks; then the base's
    // DefWindowProcW, whose result is returned.
    LRESULT DefWindowProcW(UINT message, WPARAM wParam, LPARAM lParam) override;
    // CommSvc's version texts and path report, PhoneLinkSvc's version,
    // SettingSvc's reports; returns 1.
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
    void OnFileEnumEnd() override;
    LRESULT OnSettingInfo(UINT code, LPARAM value) override;
    void DetachServices() override;

    void InitNaviInfo();
    static void CALLBACK TimerProc(HWND window, UINT message, UINT_PTR idEvent, DWORD tickCount);
    void NaviSetErrorPrompt();
    // "\" and the card profile's folder name; empty without a profile.
    CHVRString RetrieveSDPath();
    void ShowFileBrowse(int show);
    // The browser's callback: a picked file (code 2) becomes the navigation
    // program; card changes (code 1) are ignored. Returns 0.
    static LONG OnFileBrowser(UINT code, WPARAM wParam, LPARAM lParam);

    // The indexer's list (nothing in the system calls these).
    LONG UpdateList();
    int UpdateFile(const WCHAR* path, CMediaFileList::MediaType type);
    LONG ClearList();
    LONG ExtractFileName(const WCHAR* src, WCHAR* dst, int size);
    LONG AddListItem(const WCHAR* text, int kind, int number);
    static DWORD MonitorDirProc(void* page);
    void FileListCursel();

    static CHVRNaviSetPage* m_spThis;
    static int m_sbSdRemove;

protected:
    void CreateCtrls() override;

private:
    bool BindPhoneLink();
    IHVRCtrlBase* Ctrl(UINT ctrlId);
    void Collect(IHVRCtrlBase* control);
    void ShowCtrlById(UINT ctrlId, int show);
    void SetText(UINT ctrlId, const CHVRString& text);
    void SetLangText(UINT ctrlId, int entry);
    bool HasFullInfo() const { return m_arrSysInfo.size() >= settings::navi::kInfoFullCount; }
    void ReadSystemInfo(std::vector<CHVRString>& info);
    void CallShowVersion();
    void ShowNaviPath(IHVRCtrlBase* pathBtn);
    void FillInfoLines(bool setFonts);
    void SetupList(IHVRCtrlBase* list);
    void SetupScrollBar(IHVRCtrlBase* scrollBar, IHVRCtrlBase* list);
    void ShowMemoryLines(const std::vector<CHVRString>& info);
    void OnBrowseTap();
    void OpenBrowserAtCard();
    void CloseBrowser();
    void KillPageTimer(UINT_PTR& timer);
    void OnTimer(UINT_PTR idEvent);
    void PickProgram(const CHVRString& path);
    void OnCommInfo(WPARAM code, LPARAM value);
    void OnUnitPath(LPARAM block);
    void OnBtVersion(LPARAM text);

    // Fields, in their documented order; the holder stands where the service
    // pointer stood.
    CSvcRef<IPhoneLinkSvc> m_pIPhoneLinkSvc;
    CHVRString m_strRootDir;
    CHVRString m_strCurDir;
    HANDLE m_hMonitorThread;
    HANDLE m_hChangeNotify;
    int m_bMonitorRun;
    std::vector<SearchEntry> m_FileList;
    std::vector<IHVRCtrlBase*> m_vtInfoCtrls;
    UINT_PTR m_uPromptTimer;
    UINT_PTR m_uCardWaitTimer;
    int m_bEnumerating;
    std::vector<CHVRString> m_arrSysInfo;
    CHVRString m_strMcuVer;
    CHVRString m_strSN;
    CMediaFileList m_MediaFileList;
    CFileBrowser m_FileBrowser;
};
