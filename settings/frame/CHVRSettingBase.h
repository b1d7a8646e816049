#pragma once
// CHVRSettingBase: ConfigDeck's frame page and the base of every ConfigDeck
// page (the settings menu and every setting sub page).
//
// As the frame (the one object CreatePage hands to the host) it owns no
// controls of its own: SwitchSubPage creates the settings menu once and one
// setting page at a time, and every host call is passed on to them.
//
// As the base it gives every page its own SettingSvc binding, the routing of
// button keys (WM_BTNSTATE) to CommSvc or SettingSvc, the host window and
// control callback kept module-wide (see SettingModule.h), and two helpers
// for derived pages: CreateCtrlFromData and RegisterSiblingDll.
//
// A derived page's constructor runs this constructor first, then sets its own
// m_uSubPageID and files. The frame owns every page it creates and deletes it
// through the virtual destructor.
//
// Teardown: no report may reach a page while any destructor of it runs. The
// frame closes a page (ClosePage), then detaches it from every service
// (DetachServices), and only then deletes it; the frame detaches itself the
// same way before its ClosePage deletes the pages and itself. A page that
// holds services of its own (a CSvcHolder member) overrides DetachServices,
// detaches them and calls this one.
//
// Threads: the host calls the lifecycle, switching, DefWindowProcW and pen
// operations on its window thread; WindowProc may come from a service thread.
// The frame hands such a call on while it holds the module's page lock, which
// the window thread also takes to install or take away the sub page and the
// menu, so a forwarded report never meets a page being deleted. No operation
// of this class takes m_Lock; a setting page that needs a lock takes
// PageGuard, the frame lock and then its m_Lock, always in that order.

#include "common/CLock.h"
#include "common/CSvcHolder.h"
#include "common/KeyState.h"
#include "host/CHVRPage.h"
#include "host/ICommSvc.h"

#include <memory>

struct IHVRCtrlBase;
struct IHostProcessor;
struct ISettingSvc;
struct ISettingSvcData;
struct stCtrlData;

class CHVRSettingBase : public CHVRPage {
public:
    CHVRSettingBase();
    ~CHVRSettingBase() override;
    CHVRSettingBase(const CHVRSettingBase&) = delete;
    CHVRSettingBase& operator=(const CHVRSettingBase&) = delete;

    // Overrides of the host's page operations.
    // Index 255 keeps the processor in m_spProcessor (one reference), index 0
    // with a non-null pointer keeps the host layer module-wide; then the
    // host's AddInterfacePointer, whose result is returned.
    LONG AddInterfacePointer(void* pointer, int index) override;
    // Binds this page's own SettingSvc (when not yet bound), registers the
    // page's callback with it, asks for ISettingSvcData, then the host's
    // InitPage (layout or CreateCtrls, then texts), whose result it returns.
    int InitPage() override;
    // In the frame: closes and deletes the sub page, the menu and the frame
    // itself; returns 1 and the caller must not touch the page again. In any
    // other page: does nothing and returns 1.
    int ClosePage() override;
    int ShowPage(int show) override;
    // Language file "SettingLang.lng", then the host's InitLanguage.
    void InitLanguage() override;
    // Frame: the menu first (result dropped), then the sub page, whose result
    // is returned. Without a sub page (and in any other page): WM_BTNSTATE is
    // routed to a key (0 when routed, 1 when not); every other message goes
    // to the host's DefWindowProcW.
    LRESULT DefWindowProcW(UINT message, WPARAM wParam, LPARAM lParam) override;
    // Frame: the menu first (result dropped), then the sub page, whose result
    // is returned; 1 without a sub page and in any other page.
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
    // Frame only: passed to the current sub page (never the menu). Always 0.
    LRESULT OnLButtonDown(UINT flags, POINT point) override;
    LRESULT OnLButtonUp(UINT flags, POINT point) override;
    LRESULT OnMouseMove(UINT flags, POINT point) override;
    // Keeps each non-null argument module-wide for pages created later, then
    // the host's SetCallBackFunAndHWnd with all three.
    void SetCallBackFunAndHWnd(CtrlCallBackFun callBack, void* parameter, HWND window) override;
    // Frame only: closes and deletes the current sub page, creates the menu
    // once, then the page of the id (none for an unknown id or one whose page
    // is not built), sets it up, shows it and invalidates the screen.
    void SwitchSubPage(UINT subPageId) override;

    // Operations added by the settings pages, in this order.
    virtual void OnFileEnumEnd();
    // WM_HVRSETTINGINFO (code, value or block pointer) for setting pages;
    // 0 here.
    virtual LRESULT OnSettingInfo(UINT code, LPARAM value);
    // Passed to the settings menu when it exists.
    virtual void ShowOnePage(UINT btnId);
    // Marks the menu button of the open page (passed to the menu).
    virtual void HighLightOneBtn(UINT btnId);
    // The menu's button for a sub page; 0 when there is no menu.
    virtual UINT Subpage2Btnid(UINT subPageId);
    // Unregisters the page's callbacks from every service it holds (waiting
    // for a running one); the services stay bound until the page goes.
    virtual void DetachServices();

    // Helpers for derived pages.
    IHVRCtrlBase* GetCtrlById(int ctrlId);
    // Loads "name" from the running program's folder and calls its
    // "DllRegisterServer" when present; 1 when the library loaded, else 0.
    int RegisterSiblingDll(const WCHAR* name);
    // Creates (or creates anew) one control from a layout record, under the
    // given sub-page id, and configures it from the record; 1 when the
    // control exists and was configured, else 0.
    int CreateCtrlFromData(stCtrlData* data, UINT subPageId);
    // Makes the control of the id anew from its record in the page's layout
    // (CreateCtrlFromData under this page's sub-page id); false when the
    // layout has no record of it.
    bool RemakeCtrlFromLayout(UINT ctrlId);

    // The host processor interface given with index 255, shared by every
    // page of the module; one reference, released when the frame goes.
    static IHostProcessor* m_spProcessor;

protected:
    void CreateCtrls() override;

    // WM_BTNSTATE of a page with a service of its own: the control's key
    // goes to CommSvc when it is a common key, else to that service, each
    // only when bound. 1 when the control has no key, else 0.
    template <class Service>
    LRESULT RouteKeyTo(Service* own, WPARAM ctrlId, LPARAM state)
    {
        BOOL common = FALSE;
        const UINT keyId = GetPageCtrlKeyID(static_cast<UINT>(ctrlId), &common);
        if (keyId == 0)
            return 1;
        if (common)
            SendKeyByState(m_pICommSvc, state, keyId);
        else
            SendKeyByState(own, state, keyId);
        return 0;
    }

    // Fields, in their documented order. The holder stands where the
    // service pointer stood (one pointer wide); m_pISettingSvcData is its
    // data interface, valid while the service is held.
    CSvcRef<ISettingSvc, ISettingSvcData> m_pISettingSvc;
    ISettingSvcData* m_pISettingSvcData;
    CLock m_Lock;
    std::unique_ptr<CHVRSettingBase> m_pCurSubPage;

    // A setting page's lock: the module's frame lock first, then the page's
    // own m_Lock. The frame holds its lock while it hands a report on to the
    // sub page, so a page that took m_Lock alone and then called a service
    // that answers at once would take the two in the other order.
    class PageGuard {
    public:
        explicit PageGuard(CHVRSettingBase& page);
        ~PageGuard();
        PageGuard(const PageGuard&) = delete;
        PageGuard& operator=(const PageGuard&) = delete;

    private:
        CHVRSettingBase& m_page;
    };

private:
    bool IsFrame() const;
    LRESULT RouteBtnState(WPARAM ctrlId, LPARAM state);
    void BindSettingSvc();
    void ReleaseSettingSvc();
    void CloseCurSubPage();
    void EnsureMenuPage();
    void HandOverHostInterfaces(CHVRSettingBase* page);
    void ConfigureCtrl(IHVRCtrlBase* control, const stCtrlData& data);
};
