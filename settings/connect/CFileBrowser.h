#pragma once
// CFileBrowser: a folder-and-file picker in a list control. One folder at a
// time: the parent entry "[..]" (not at the top folder "\Storagecard"), the
// subfolders, then the files whose extension passes the filter, folders
// always before files. Tapping the parent entry or a folder lists it; tapping
// a file reports its full path through the callback (code kFilePicked). A
// 1000 ms card poll (a window-less timer) notices the card come or go,
// reports it (code kCardChanged) and lists the top folder again.
//
// The browser holds one reference of its own on each control it is given,
// released when it goes. At most one browser exists per module: the card
// poll finds it through a module-wide pointer, set by the constructor and
// cleared by the destructor.
//
// Threads: everything, the poll included, runs on the host's window thread.

#include "common/CHVRString.h"
#include "platform/Types.h"
#include "platform/Window.h"

#include <vector>

struct IHVRCtrlBase;

// One item of a listing.
struct stBrowseItem {
    CHVRString strText; // name as found, or "[..]"
    int nKind;          // kKindParent, kKindFolder or kKindFile
};

class CFileBrowser {
public:
    // code kCardChanged: wParam 1 card in, 0 card out, lParam 0.
    // code kFilePicked: wParam the address of a CHVRString with the full
    // path, valid during the call only; lParam its length.
    using CallBack = LONG (*)(UINT code, WPARAM wParam, LPARAM lParam);

    CFileBrowser();
    ~CFileBrowser();
    CFileBrowser(const CFileBrowser&) = delete;
    CFileBrowser& operator=(const CFileBrowser&) = delete;

    // Takes the given controls (a null one keeps the one held), the callback
    // (also when null) and the filter, and starts the card poll when none
    // runs. Lists nothing.
    void InitBrowser(IHVRCtrlBase* list, IHVRCtrlBase* pageUp, IHVRCtrlBase* pageDown, IHVRCtrlBase* scrollBar,
                     LPCWSTR filter, CallBack callBack);
    // Lists the folder path; name (the folder being left) is not used.
    void Browse(LPCWSTR path, LPCWSTR name = u"");
    // Acts on the list's current row.
    void OnItemClick();

    static void CALLBACK OnCardPollTimer(HWND window, UINT message, UINT_PTR timerId, DWORD tickCount);

    const CHVRString& CurrentPath() const { return m_strCurPath; }
    const std::vector<CHVRString>& FilterEntries() const { return m_arrFilter; }

private:
    void Hold(IHVRCtrlBase*& slot, IHVRCtrlBase* control);
    void SetFilter(LPCWSTR text);
    bool MatchFilter(const CHVRString& extension) const;
    static CHVRString GetFileExt(LPCWSTR name);
    bool ListFolder(const CHVRString& pattern, std::vector<stBrowseItem>& items) const;
    void FillListCtrl(const std::vector<stBrowseItem>& items);
    void ShowPaging(bool show);
    void PollCard();
    void Report(UINT code, WPARAM wParam, LPARAM lParam);

    CHVRString m_strCurPath;
    CHVRString m_strRoot;
    CHVRString m_strFilter;
    std::vector<CHVRString> m_arrFilter;
    IHVRCtrlBase* m_pList;
    IHVRCtrlBase* m_pBtnUp;
    IHVRCtrlBase* m_pBtnDown;
    IHVRCtrlBase* m_pScrollBar;
    CallBack m_pfnCallBack;
    UINT_PTR m_uTimerId;
    int m_bCardPresent;
};
