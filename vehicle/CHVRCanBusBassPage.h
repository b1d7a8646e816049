#pragma once
// CHVRCanBusBassPage: VehicleDeck's frame page and the base of every vehicle
// page (the function menu and the forty sub pages).
//
// As the frame (the one object CreatePage hands out) it makes the menu on the
// first switch and a fresh sub page on every SwitchSubPage, relays the host's
// messages to them, keeps the car's function mask (CarBusSvc code 255) and
// tears everything down in ClosePage, which deletes the frame itself.
//
// As the base it binds every page object to a CarBusSvc instance of its own
// (InitPage), forwards button keys (WM_BTNSTATE) to CarBusSvc with the
// current sub-page byte or to CommSvc for common keys, and passes
// HighLightOneBtn to the menu.
//
// Re-entrancy: the frame never deletes the menu or a sub page while one of
// their operations runs. A switch or close that arrives then is posted to the
// host window as a command of the frame's own and runs once that operation
// has returned.
//
// Threads: everything runs on the host's window thread; VehicleDeck takes no
// locks. A class with members of its own calls ReleaseCarBus first in its
// destructor, so no report reaches a half-destroyed page.

#include "common/CSvcHolder.h"
#include "host/CHVRPage.h"
#include "host/IHVRCanBusSet.h"
#include "host/IMcuLinkSvc.h"
#include "vehicle/VehicleIds.h"

#include <unordered_map>
#include <vector>

class CHVRCanBusBassPage : public CHVRPage {
public:
    CHVRCanBusBassPage();
    ~CHVRCanBusBassPage() override;
    CHVRCanBusBassPage(const CHVRCanBusBassPage&) = delete;
    CHVRCanBusBassPage& operator=(const CHVRCanBusBassPage&) = delete;

    // Indices 0, 1 and 2 with a non-null pointer are kept module-wide, then
    // the host's AddInterfacePointer, whose result is returned.
    LONG AddInterfacePointer(void* pointer, int index) override;
    // Binds this page's CarBusSvc and registers its callback (once), then the
    // host's InitPage (the layout's controls). Always 1.
    int InitPage() override;
    // Frame: deletes the sub page, the menu and the frame itself and returns
    // the host's ClosePage result; the caller must not touch the page again.
    // Any other page: the host's ClosePage only.
    int ClosePage() override;
    int ShowPage(int show) override;
    void InitLanguage() override;
    // Frame: the menu first (result dropped), then the sub page, whose
    // result is returned. Without a sub page, and on every other page:
    // WM_BTNSTATE with a key goes to a service (0), the rest to the host.
    LRESULT DefWindowProcW(UINT message, WPARAM wParam, LPARAM lParam) override;
    // Code 255 keeps the mask (when the block is there); the frame passes it
    // to the menu and answers 0. Other messages: the frame passes them to the
    // sub page (0); 1 without one and on every other page.
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
    void SetCallBackFunAndHWnd(CtrlCallBackFun callBack, void* parameter, HWND window) override;
    // Frame only (any other page posts it to the frame): see the class note.
    void SwitchSubPage(UINT subPageId) override;
    // The host's CreateCtrlFromXml; the control look-up cache starts afresh.
    int CreateCtrlFromXml(stCtrlData* data) override;

    // Added operations, in this order.
    // Passed to the menu when it exists.
    virtual void HighLightOneBtn(UINT ctrlId);

    // ShowCtrl 5 or 0 on the control, when it exists.
    void ShowSubCtrl(UINT ctrlId, BOOL show);
    // The mask bit, for the frame's choice of the first page.
    bool MaskBit(UINT bit) const;

protected:
    // Asks CarBusSvc for the page's data; nothing here.
    virtual void QueryCommInfo();
    void CreateCtrls() override;
    // The host's look-up, remembered per id: vehicle pages make their
    // controls only from their layout, in InitPage, so a control found (or
    // found missing) stays so until a control is made or deleted, which
    // starts the cache afresh.
    IHVRCtrlBase* GetCtrl(int ctrlId) override;
    int DeleteCtrl(UINT ctrlId) override;
    void DeleteAllCtrl() override;

    bool IsFrame() const;
    // Detaches and releases this page's services; safe to call twice.
    void ReleaseCarBus();

    // Fields, in their documented order.
    CSvcRef<IHVRCanBusSet> m_pIHVRCanBusSet;
    CSvcRef<IMcuLinkSvc> m_pIMcuLinkSvc;
    BYTE m_abyFunsMask[vehicle::kMaskBits / 8];

private:
    LRESULT RouteBtnState(WPARAM ctrlId, LPARAM state);
    void BindCarBus();
    // The frame's parts.
    void SwitchNow(UINT subPageId);
    void SwitchToFirstFree();
    void OpenSubPage(UINT subPageId);
    void EnsureMenuPage();
    void ShowMenu();
    void DestroyCurSubPage();
    void DestroyMenuPage();
    int CloseFrame();
    void HandOverHostInterfaces(CHVRCanBusBassPage* page);
    // Deferred requests (see the class note).
    bool ChildBusy() const;
    void Defer(bool close, UINT subPageId);
    void RunDeferred();

    std::unordered_map<int, IHVRCtrlBase*> m_ctrlCache;
};
