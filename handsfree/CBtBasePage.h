#pragma once
// CBtBasePage: HandsfreeDeck's frame page (the one object CreatePage hands to
// the host) and the base of its nine sub page classes.
//
// As the frame it opens sub pages on demand and keeps them (SwitchSubPage),
// routes button keys to CommSvc or PhoneLinkSvc and hands other input to the
// sub page on screen (DefWindowProcW), shows the status pop-up for the phone
// service's reports (OnBluetoothInfo) and releases every phone page object
// when CommSvc reports WPARAM_COMM_RELEASEPAGES.
//
// As the base it gives every page object its own PhoneLinkSvc binding and
// callback, its own page lock and closing flag, the frame controls (side
// panel with six tabs, status pop-up, input keyboard) and the module-wide
// state below, which all phone page objects share.
//
// Threads: the host calls the page operations, the input messages and the
// window timers on its window thread; PhoneLinkSvc and CommSvc reports reach
// WindowProc on any thread. WindowProc runs under the page lock and answers 0
// once the closing flag is set. Window-thread operations that touch what a
// report also touches (the page's controls, its host state) take the same
// lock: ShowPage, ClosePage, SwitchSubPage, the pop-up timer. Module-wide
// state is atomic, or guarded by the module lock (page list, call and pair
// tables); the module lock is never held while a page lock is taken or a
// service is called. Lock order: the main page's lock, then a sub page's.
//
// Release (WPARAM_COMM_RELEASEPAGES): the main page sets its closing flag at
// once and posts the release to the window thread (a one-shot timer of the
// host window). There, with no page operation on the stack and no page lock
// held, each sub page is closed under its own lock, detached from its service
// (waiting for a running callback) and deleted; then the main page. The
// host's route of CommSvc reports forgets the page on the same report.

#include "common/CSvcHolder.h"
#include "handsfree/BtCtrlSpec.h"
#include "handsfree/CPageLock.h"
#include "host/CHVRPage.h"
#include "host/IPhoneLinkSvc.h"
#include "host/PhoneLinkBlocks.h"

#include <atomic>
#include <mutex>
#include <string>
#include <vector>

struct IHVRCtrlBase;
struct IHostLayer;
struct IPhoneBookStore;

namespace handsfree {
struct BtSubPageEntry;
}

class CBtBasePage : public CHVRPage {
public:
    CBtBasePage();
    ~CBtBasePage() override;
    CBtBasePage(const CBtBasePage&) = delete;
    CBtBasePage& operator=(const CBtBasePage&) = delete;

    // Index 0 (non-null) is kept as m_pHostFrame, index 4 (non-null) as
    // m_pPhoneBookStore; then the host's operation, whose result is returned.
    LONG AddInterfacePointer(void* pointer, int index) override;
    // Starts the module's 300 ms pop-up timer once, makes the controls and
    // texts (host's InitPage), then binds this object's own PhoneLinkSvc and
    // registers its callback (a binding held before is unregistered and
    // released first). 0 when the service cannot be bound, else 1.
    int InitPage() override;
    // Hides the page, the pop-up and every sub page and tells the service no
    // phone page is shown. Deletes nothing. Returns 1.
    int ClosePage() override;
    // The host's ShowPage, under the page lock.
    int ShowPage(int show) override;
    // "HandsfreeDeck.lng" and the tab captions.
    void InitLanguage() override;
    LRESULT DefWindowProcW(UINT message, WPARAM wParam, LPARAM lParam) override;
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
    void SetCallBackFunAndHWnd(CtrlCallBackFun callBack, void* parameter, HWND window) override;
    void SwitchSubPage(UINT subPageId) override;
    // Opens a sub page class the frame's table never opens ("CPairPage",
    // "CPairRecordPage"), as SwitchSubPage opens a new one; 1 when it opened.
    int OpenUnlistedSubPage(const char* className);

    // Operations added by the phone pages, in this order.
    // Called whenever a sub page is opened; empty in the base.
    virtual void InqInfo();
    // A PhoneLinkSvc report (code, value or block pointer); the main page's
    // pop-up and state codes here. Always 0.
    virtual LONG OnBluetoothInfo(UINT code, LPARAM value);
    // Pages that keep m_vtCtrlID delete those controls; empty in the base.
    virtual void DeleteSelfCtrl();

    // The frame controls' routines.
    void SelectTabButton(UINT tabCtrlId);
    void ShowInputKeyboard(int show);
    void SwitchBigCase(int big);
    void ShowStatusPopup(int show, int closable);
    static void CALLBACK StatusPopupTimerProc(HWND window, UINT message, UINT_PTR timerId, DWORD time);

    // The m_bActiveCall rule for a WPARAM_BT_STATE value.
    static void ApplyCallState(LPARAM state);
    // Copies of the module-wide tables, read under the module lock.
    static CallInfoBlock ReadCallInfoTable();
    static PairRecordBlock ReadPairRecordTable();

    // Module-wide state, one copy for every phone page object.
    static std::atomic<CBtBasePage*> m_pTopPage;
    static std::atomic<CBtBasePage*> m_pLastPage;
    static std::vector<CBtBasePage*> m_vtPage; // under m_ModuleLock
    static std::atomic<BYTE> m_byCurSubPageID;
    static std::atomic<HWND> m_hSavedWnd;
    static std::atomic<CtrlCallBackFun> m_pfnSavedCallBack;
    static std::atomic<void*> m_pSavedCallBackParam;
    static std::atomic<IHostLayer*> m_pHostFrame;
    static std::atomic<IPhoneBookStore*> m_pPhoneBookStore;
    static std::atomic<int> m_bActiveCall;
    static std::atomic<UINT_PTR> m_uPopupTimerID;
    static std::atomic<int> m_bPopupShown;
    static std::atomic<int> m_bPopupClosable;
    static std::atomic<int> m_bPopupHold;
    static std::atomic<BYTE> m_byPopupTicks;
    // The page object whose pop-up controls are shown (the hide step and the
    // timer hide those); null when none.
    static std::atomic<CBtBasePage*> m_pPopupPage;
    static CallInfoBlock CallInfoTable;     // under m_ModuleLock
    static PairRecordBlock PairRecordTable; // under m_ModuleLock
    static std::mutex m_ModuleLock;

protected:
    // The frame controls; sub pages call it first in their own.
    void CreateCtrls() override;

    // Makes one control of a table under the sub-page id and sets it up;
    // binds its key. Null when the host made none.
    IHVRCtrlBase* MakeCtrl(const BtCtrlSpec& spec, UINT subPageId);
    // The text of a control, when it exists.
    void SetCtrlTextOf(UINT ctrlId, const WCHAR* text);
    // The text of an entry of "HandsfreeDeck.lng" (-1: empty).
    void SetCtrlEntry(UINT ctrlId, int entry);
    const WCHAR* EntryText(int entry);
    void ShowCtrlOf(UINT ctrlId, bool show);
    // Ends the object's binding: unregisters its callback (waiting for a
    // running one) and releases the service. Every destructor calls it
    // before its own members go.
    void ReleasePhoneLink();
    // Whether the object is the frame page.
    bool IsTopPage() const { return m_pTopPage.load() == this; }

    // Fields, in their documented order.
    CSvcRef<IPhoneLinkSvc> m_pPhoneLinkSvc;
    CBtBasePage* m_pCurSubPage;
    CPageLock m_Lock;
    int m_bClosing;

private:
    LRESULT MainWindowProc(UINT message, WPARAM wParam, LPARAM lParam);
    LRESULT SubWindowProc(UINT message, WPARAM wParam, LPARAM lParam);
    LRESULT RouteBtnState(UINT ctrlId, LPARAM state);
    void RouteBroadcast(UINT message, WPARAM wParam, LPARAM lParam);
    CBtBasePage* FindSubPage(UINT subPageId);
    void OpenNewSubPage(const handsfree::BtSubPageEntry* entry, UINT subPageId);
    void ReopenSubPage(CBtBasePage* page);
    void ShowPopupCtrls(int closable);
    void HidePopupCtrls();
    static void HidePopupOfOwner();
    void ShowPopupEntry(int entry, int closable);
    void OnPairRequest(LPARAM block);
    void OnConnectingState(long long n);
    void OnNotice55(long long n);
    void OnNotice56(long long n);
    void OnPairTable(LPARAM block);
    void StartPopupTimer();
    // The release on WPARAM_COMM_RELEASEPAGES.
    void PostRelease();
    static void CALLBACK ReleaseTimerProc(HWND window, UINT message, UINT_PTR timerId, DWORD time);
    void DestroySubPages();
    void ReleaseSubPages();
    static void ReleaseSubPage(CBtBasePage* page);
    static void ForgetModuleState();
};
