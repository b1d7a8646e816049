#pragma once
// CBtConnectPage: the base of the two phone pages that show the course of a
// connection attempt in the status column of a device list (the device
// search and the pair record list): the connection state machine, the
// multimedia timer that clears a "CONNECT FAILED" text after 3000 ms, the
// list's item, clear and second-state reports, and the row the user asked
// to connect to.
//
// Each page class keeps one BtConnectClass: the last state value its
// objects acted on (lives as long as the library, shared by the class's
// objects) and the most recently constructed object, which the timer's
// callback reaches.
//
// Threads: reports arrive under the page lock (the shared WindowProc); the
// window thread's handlers that read or write the remembered row take the
// same lock; the timer tick runs on the timer thread, takes the page lock and
// does nothing once the closing flag is set or the id it carries is no longer
// the page's. A timer is killed only with no page lock held (a kill waits
// for a running tick): the id is cleared under the lock, the kill follows
// when the lock is left. The class's own lock is held by a tick for its whole
// run and by the destructor while it forgets the object, so a tick never
// reaches a page that is being deleted.

#include "handsfree/CBtBasePage.h"

#include "platform/Timer.h"

#include <mutex>
#include <vector>

class CBtConnectPage;

struct BtConnectClass {
    std::atomic<int> handledState{0};
    std::mutex lock;                  // the object pointer and every tick
    CBtConnectPage* page = nullptr;   // under lock
};

// What differs between the two pages.
struct BtConnectSetup {
    UINT listCtrlId;
    int listKind;       // the kind of list items and of the clear report
    UINT itemCode;      // the report of one list item
};

class CBtConnectPage : public CBtBasePage {
public:
    CBtConnectPage(BtConnectClass& owner, const BtConnectSetup& setup);
    ~CBtConnectPage() override;

    // The shared WindowProc, then the kill of a timer stopped inside it.
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
    void DeleteSelfCtrl() override;

    // The tick of the class's timer: clears the failed text of the object's
    // remembered row. `owner` is the class's record.
    static void Tick(BtConnectClass& owner, UINT timerId);

protected:
    // Codes 2, 14, 27 and the list item code; false for any other code.
    bool OnConnectReport(UINT code, LPARAM value);
    // Called under the lock after a state change to 0 or 1.
    virtual void OnAttemptStateChange() {}
    // The timer's callback of the derived class (its own class record).
    virtual LPTIMECALLBACK ConnectTimerProc() const = 0;

    // The connect button: forgets the row shown so far and remembers the
    // selected one (caller holds the lock).
    void RememberSelectedRow();
    // The selected row to SelectListItem with the page's sub-page id.
    void HandSelectedRow();
    // Kills the timer and forgets the object; every destructor calls it
    // before its members go (safe to call again).
    void StopConnectTimer();
    IHVRCtrlBase* ConnectList();
    void AddCtrlId(UINT ctrlId) { m_vtCtrlID.push_back(ctrlId); }

    UINT m_uConnectTimer;
    int m_bConnecting;
    int m_nConnectRow;
    int m_nBtState;
    std::vector<UINT> m_vtCtrlID;

private:
    void OnBtState(LPARAM value);
    void OnLinkState2(LPARAM value);
    void OnListItem(LPARAM block);
    void SetConnectCell(const WCHAR* text);
    void StopTimerUnderLock();
    void KillStoppedTimers();

    BtConnectClass& m_owner;
    BtConnectSetup m_setup;
    std::vector<UINT> m_vtStoppedTimers; // under m_Lock; killed when it is left
};
