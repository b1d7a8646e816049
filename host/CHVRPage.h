#pragma once
// CHVRPage: the page base that the host implements and exports, and from
// which every page of every plug-in derives. The field record and the 35
// virtual operations keep their contract order; a page class adds its own
// fields after these and its own virtual operations after slot 34.
//
// 64-bit: the message operations (DefWindowProcW, WindowProc and the pen
// handlers) take WPARAM/LPARAM and return LRESULT, which are pointer-sized, so
// that a block pointer in lParam or a result survives; the interface
// operations return LONG (32 bits). The virtual destructor is one slot of the
// contract but takes two entries in this compiler's table; nothing counts
// entries by hand.
//
// Threads: a page's operations run on the host's window thread; a service's
// callback may reach WindowProc on the service's thread.

#include "host/CtrlCallBack.h"
#include "host/HostIndexes.h"
#include "host/ISvcEvents.h"
#include "platform/Types.h"
#include "platform/Window.h"

#include <vector>

#if defined(__GNUC__)
#define HVR_PAGEHOST_API __attribute__((visibility("default")))
#else
#define HVR_PAGEHOST_API
#endif

// The two exports of every plug-in, looked up by these plain names:
//   HVR_PLUGIN_EXPORT int QueryPageId(int* pageId);      0: done
//   HVR_PLUGIN_EXPORT int CreatePage(CHVRPage** page, int subPageId);
#define HVR_PLUGIN_EXPORT extern "C" HVR_PAGEHOST_API

struct IHVRCtrlBase;
struct ICommSvc;
struct IHostLayer;
struct IHostXmlReader;
struct stCtrlData;

namespace hvr::host {
class CHVRPageAccess;
}

class HVR_PAGEHOST_API CHVRPage {
public:
    static constexpr int kPathChars = MAX_PATH;

    CHVRPage();
    CHVRPage(const CHVRPage& other);
    CHVRPage& operator=(const CHVRPage& other);

    // Slots 0 to 13.
    // Index 0 fills m_pHostLayer, 1 m_pHostLink, 2 m_pICommSvc (the page base
    // keeps one reference of its own on CommSvc); other indices are the
    // plug-ins' own business. Returns 1 when the index names a field, else 0.
    virtual LONG AddInterfacePointer(void* pointer, int index);
    virtual LONG ClearInterfacePointer(int index);
    // Creates the layout's controls, or the page's own through CreateCtrls
    // when the layout gives none, then InitLanguage.
    virtual int InitPage();
    // Hides the page; its controls go with DeleteAllCtrl or the page object.
    virtual int ClosePage();
    // 1 shows the page, 0 hides it; each control keeps its own shown state.
    virtual int ShowPage(int show);
    // Gives each layout control the text of its language entry.
    virtual void InitLanguage();
    virtual int GetPageID();
    // The host's default handling of a page message (control events arrive
    // here); returns 0.
    virtual LRESULT DefWindowProcW(UINT message, WPARAM wParam, LPARAM lParam);
    // Service reports; returns 1.
    virtual LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam);
    virtual LRESULT OnLButtonDown(UINT flags, POINT point);
    virtual LRESULT OnLButtonUp(UINT flags, POINT point);
    virtual LRESULT OnMouseMove(UINT flags, POINT point);
    virtual void SetCallBackFunAndHWnd(CtrlCallBackFun callBack, void* parameter, HWND window);
    virtual void SwitchSubPage(UINT subPageId);
    // Slot 14.
    virtual ~CHVRPage();

    // Slots 15 to 27. The new control is stored through *control (null when
    // none is made); the result is 1 when a control was made, else 0.
    // Image index kNoImage means no image.
    virtual int CreateCtrl(UINT pageId, UINT subPageId, CtrlCallBackFun callBack, void* parameter, HWND window,
                           IHVRCtrlBase** control, GUID kind, UINT ctrlId, RECT* rect, WCHAR* skin,
                           std::vector<int> images);
    // The image count is followed by that many int image indices.
    virtual int CreateCtrl(UINT pageId, UINT subPageId, CtrlCallBackFun callBack, void* parameter, HWND window,
                           IHVRCtrlBase** control, GUID kind, UINT ctrlId, RECT* rect, WCHAR* skin,
                           UINT imageCount, ...);
    // As CreateCtrl; position is the control's place in the page's drawing
    // order (0 first; out of range: last).
    virtual int InsertCtrl(UINT pageId, UINT subPageId, int position, CtrlCallBackFun callBack, void* parameter,
                           HWND window, IHVRCtrlBase** control, GUID kind, UINT ctrlId, RECT* rect, WCHAR* skin,
                           std::vector<int> images);
    virtual int InsertCtrl(UINT pageId, UINT subPageId, int position, CtrlCallBackFun callBack, void* parameter,
                           HWND window, IHVRCtrlBase** control, GUID kind, UINT ctrlId, RECT* rect, WCHAR* skin,
                           UINT imageCount, ...);
    // Removes and destroys the page's control; 1 when it existed.
    virtual int DeleteCtrl(UINT ctrlId);
    // Shows (show non-zero) or hides every control of the page whose
    // sub-page id is subPageId; 1 when any matched.
    virtual int ShowPagaIdCtrl(UINT subPageId, int show);
    virtual void SetHeadPageDisplayMode(int mode);
    virtual void HeadPageAutoMove();
    virtual void InsertIcon(IHVRCtrlBase* icon, int position);
    virtual void RemoveIcon(IHVRCtrlBase* icon);
    // The title line from entry `index` of the language file (null: the
    // page's own).
    virtual void SetTitleText(const WCHAR* languageFile, int index);
    virtual void SetTitleText(const WCHAR* text);
    // Creates one control from a layout record and applies its set-up and
    // command entries; 1 when the control exists afterwards.
    virtual int CreateCtrlFromXml(stCtrlData* data);

protected:
    // Slots 28 to 34.
    virtual void CreateCtrls();
    // Non-zero when the page's layout produced its controls.
    virtual int CreateXMLCtrls();
    virtual void DeleteAllCtrl();
    virtual void DeleteSubPageCtrls(UINT subPageId);
    virtual IHVRCtrlBase* GetCtrl(int ctrlId);
    // Deletes every control and lets go of CommSvc.
    virtual void ReleaseAll();
    // Fills data with the layout's record of the control (xmlFile null: the
    // page's own layout); non-zero when the layout describes the id. The
    // caller releases the record (stCtrlData::Release).
    virtual int GetCtrlXmlData(const WCHAR* xmlFile, int ctrlId, stCtrlData& data);

public:
    static constexpr int kNoImage = 10000;
    // m_nHostState: non-zero while the host shows the page.
    static constexpr int kHostStateHidden = 0;
    static constexpr int kHostStateShown = 1;

    // Names of the page's skin bundle, XML layout and language file (bare
    // file names, found in the program folder).
    void SetSkinPath(const WCHAR* name);
    void SetXMLPath(const WCHAR* name);
    void SetLanguagePath(const WCHAR* name);
    // Entry `index` of the language file (null: the page's own). Never null:
    // a missing entry gives "". The text is the host's; callers pass it on at
    // once.
    const WCHAR* GetLanguageFileText(const WCHAR* languageFile, int index);
    // Gives the control the entry's text; 1 when the control exists.
    int SetCtrlText(const WCHAR* languageFile, UINT ctrlId, int index);
    // The key table, kept per page id: every page object with the same page
    // id (a plug-in's frame, menu and sub pages) sees the same bindings. A
    // later binding replaces an earlier one; key 0 means none.
    void SetPageCtrlKeyID(UINT ctrlId, UINT keyId, BOOL commonKey);
    UINT GetPageCtrlKeyID(UINT ctrlId, BOOL* commonKey);
    // Binds CommSvc into m_pICommSvc (null on failure) and registers the
    // page for CommSvc's reports (once per page; the registration goes with
    // the page); 1 when bound.
    int RegeditCommMsg();

    // The callback that pages register with every service: hands the call to
    // the page's WindowProc. A block behind lParam is valid only during the
    // call; the host keeps nothing of it.
    static LRESULT OnMcuEventCallBack(UINT message, WPARAM wParam, LPARAM lParam, void* page);

    // The record, in contract order.
    HWND m_hWnd;
    WCHAR m_szSkinPath[kPathChars];
    WCHAR m_szXmlPath[kPathChars];
    WCHAR m_szLangPath[kPathChars];
    UINT m_uPageID;
    UINT m_uSubPageID;
    CtrlCallBackFun m_pfnCtrlCallBack;
    void* m_pCallBackParam;
    int m_nHostState;
    ICommSvc* m_pICommSvc;
    void* m_pHostLink;
    IHostLayer* m_pHostLayer;
    IHostXmlReader* m_pXmlReader;
    int m_nHostWord;

private:
    void CopyRecord(const CHVRPage& other);
    void ReleaseCommSvc();
    void DropCommReports();
    void ApplyCtrlCommands(const stCtrlData& data, IHVRCtrlBase* control);
    void ApplyCtrlLook(const stCtrlData& data, IHVRCtrlBase* control);
    int MakeCtrl(UINT pageId, UINT subPageId, int position, CtrlCallBackFun callBack, void* parameter,
                 HWND window, IHVRCtrlBase** control, const GUID& kind, UINT ctrlId, const RECT* rect,
                 const WCHAR* skin, const std::vector<int>& images);

    // The host's own state of the page (its controls in drawing order and
    // whether it is shown), kept out of the contract record so that the
    // record's order stays as given.
    struct PageState;
    PageState* m_pState;

    friend class hvr::host::CHVRPageAccess;
};
