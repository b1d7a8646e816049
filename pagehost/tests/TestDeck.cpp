// TestDeck: a small page plug-in that walks the host's whole page lifecycle
// and writes what it sees into a journal that the tests read: a frame page
// that makes its controls from its layout or in code, binds CommSvc's
// callback, forwards input to a sub page, and a sub page that binds a key the
// frame looks up.

#include "pagehost/tests/TestDeckIds.h"

#include "common/CSvcHolder.h"
#include "host/CHVRPage.h"
#include "host/CtrlKinds.h"
#include "host/CtrlMsgCodes.h"
#include "host/ICommSvc.h"
#include "host/IHVRCtrlBase.h"
#include "host/ISvcEvents.h"
#include "host/Messages.h"
#include "host/ServiceIds.h"
#include "host/stListItem.h"
#include "platform/Timer.h"

#include <cstdio>
#include <string>

namespace {

// Both page classes append to this one string, so the order of entries is the order of calls
// across frame and sub page. It belongs to the plug-in and not to a page, which lets the tests
// still read what a destructor noted after the page is gone.
std::string g_journal;
bool g_selfDelete = false;

void Note(const std::string& entry)
{
    // The separator goes between entries only, so a cleared journal starts without one and tests
    // can compare the whole text.
    if (!g_journal.empty())
        g_journal += ";";
    g_journal += entry;
}

std::string Hex(UINT value)
{
    char text[16];
    std::snprintf(text, sizeof(text), "0x%X", value);
    return text;
}

// Null gives an empty string, and each unit outside ASCII becomes one question mark.
std::string Narrow(const WCHAR* text)
{
    std::string narrow;
    for (; text && *text; ++text)
        narrow += *text < 0x80 ? static_cast<char>(*text) : '?';
    return narrow;
}

class CTestDeckSubPage : public CHVRPage {
public:
    CTestDeckSubPage()
    {
        m_uPageID = testdeck::kPageId;
        m_uSubPageID = testdeck::kSubPage;
    }

    int InitPage() override
    {
        Note("Sub.InitPage");
        const int result = CHVRPage::InitPage();
        // TRUE marks the key as common, which is what makes the frame's OnBtnState send it to
        // CommSvc. The frame looks the key up through its own object, not through this one.
        SetPageCtrlKeyID(testdeck::kSubButton, testdeck::kSubButtonKey, TRUE);
        return result;
    }

    LRESULT DefWindowProcW(UINT message, WPARAM wParam, LPARAM lParam) override
    {
        if (message == WM_BTNSTATE)
            Note("Sub.BtnState(" + Hex(static_cast<UINT>(wParam)) + "," + std::to_string(lParam) + ")");
        return CHVRPage::DefWindowProcW(message, wParam, lParam);
    }

    ~CTestDeckSubPage() override { Note("Sub.Destroy"); }

protected:
    void CreateCtrls() override
    {
        Note("Sub.CreateCtrls");
        RECT rect = {10, 300, 110, 360};
        IHVRCtrlBase* button = nullptr;
        CreateCtrl(m_uPageID, m_uSubPageID, m_pfnCtrlCallBack, m_pCallBackParam, m_hWnd, &button, CtrlKindButton,
                   testdeck::kSubButton, &rect, m_szSkinPath, 2, 1, 2);
    }
};

class CTestDeckPage : public CHVRPage {
public:
    CTestDeckPage()
    {
        Note("Construct");
        m_uPageID = testdeck::kPageId;
        m_uSubPageID = testdeck::kFrameSubPage;
        SetSkinPath(testdeck::kSkinFile);
        SetXMLPath(testdeck::kLayoutFile);
        SetLanguagePath(testdeck::kLanguageFile);
    }

    ~CTestDeckPage() override
    {
        // Done before the note, so the journal reads Sub.Destroy, then Destroy. After a ClosePage
        // the sub page is already gone and this does nothing.
        DeleteSubPage();
        Note("Destroy");
    }

    LONG AddInterfacePointer(void* pointer, int index) override
    {
        Note("AddInterfacePointer(" + std::to_string(index) + ")");
        return CHVRPage::AddInterfacePointer(pointer, index);
    }

    void SetCallBackFunAndHWnd(CtrlCallBackFun callBack, void* parameter, HWND window) override
    {
        Note("SetCallBackFunAndHWnd");
        CHVRPage::SetCallBackFunAndHWnd(callBack, parameter, window);
    }

    int InitPage() override
    {
        Note("InitPage");
        const int result = CHVRPage::InitPage();
        // The extra AddRef gives the holder a reference of its own to take over, apart from the
        // one behind m_pICommSvc. ClosePage lets go of it.
        if (m_pICommSvc) {
            m_pICommSvc->AddRef();
            m_commReports.Adopt(m_pICommSvc, &CHVRPage::OnMcuEventCallBack, this);
        }
        // Asked only after the registration above, because the service may answer inside QueryInfo
        // and the callback must be in place by then. The controls and texts exist by this time
        // too: an answer at once is noted after InitLanguage and before ShowPage(1).
        if (m_pICommSvc)
            m_pICommSvc->QueryInfo(testdeck::kQueryCode);
        if (m_hWnd)
            SetTimer(m_hWnd, testdeck::kTimerId, testdeck::kTimerMs, nullptr);
        return result;
    }

    void InitLanguage() override
    {
        Note("InitLanguage");
        CHVRPage::InitLanguage();
    }

    int ShowPage(int show) override
    {
        Note("ShowPage(" + std::to_string(show) + ")");
        return CHVRPage::ShowPage(show);
    }

    void SwitchSubPage(UINT subPageId) override
    {
        Note("SwitchSubPage(" + std::to_string(subPageId) + ")");
        // The sub page is made on the first switch to it, and a later switch finds it and makes no
        // second one. It gets the same order of calls as the host gives the frame: callback and
        // window first, since its CreateCtrls hands them to the button, then the service, InitPage
        // and ShowPage.
        if (subPageId == testdeck::kSubPage && !m_pSubPage) {
            m_pSubPage = new CTestDeckSubPage;
            m_pSubPage->SetCallBackFunAndHWnd(m_pfnCtrlCallBack, m_pCallBackParam, m_hWnd);
            m_pSubPage->AddInterfacePointer(m_pICommSvc, kHostIndexCommSvc);
            m_pSubPage->InitPage();
            m_pSubPage->ShowPage(1);
        }
        CHVRPage::SwitchSubPage(subPageId);
    }

    LRESULT DefWindowProcW(UINT message, WPARAM wParam, LPARAM lParam) override
    {
        switch (message) {
        case WM_BTNSTATE:
            OnBtnState(static_cast<UINT>(wParam), static_cast<int>(lParam));
            break;
        case WM_COMMAND:
            Note("Command(" + Hex(LOWORD(wParam)) + ")");
            break;
        case WM_LISTSELECT:
            Note("ListSelect(" + Hex(static_cast<UINT>(wParam)) + "," + std::to_string(lParam) + ")");
            break;
        case WM_TIMER:
            Note("Timer(" + std::to_string(wParam) + ")");
            // A window timer repeats until it is killed, so killing it on its first tick leaves a
            // single Timer entry however far the clock runs on.
            KillTimer(m_hWnd, testdeck::kTimerId);
            break;
        case WM_HSCROLL:
        case WM_VSCROLL:
            // For example, wParam 0x01030004 with WM_VSCROLL gives VScroll(0x103,4).
            Note(std::string(message == WM_HSCROLL ? "HScroll(" : "VScroll(") + Hex(HIWORD(wParam)) + "," +
                 std::to_string(LOBYTE(wParam)) + ")");
            break;
        default:
            break;
        }
        // The sub page sees each message after the frame has noted it, so a press reads BtnState,
        // Key, Sub.BtnState. Its result is dropped; the caller gets that of the frame's base.
        if (m_pSubPage)
            m_pSubPage->DefWindowProcW(message, wParam, lParam);
        return CHVRPage::DefWindowProcW(message, wParam, lParam);
    }

    // Handles service reports itself and leaves other messages to the base. The answer to
    // kQueryCode carries a number in lParam, as in CommInfo(243,7); for other codes lParam must be
    // null or a zero-terminated text, as in CommInfo(2,V1.2).
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override
    {
        if (message != WM_HVRCOMMINFO)
            return CHVRPage::WindowProc(message, wParam, lParam);
        // A text block is read here, during the call, and never kept.
        if (wParam == testdeck::kQueryCode)
            Note("CommInfo(" + std::to_string(wParam) + "," + std::to_string(lParam) + ")");
        else
            Note("CommInfo(" + std::to_string(wParam) + "," + Narrow(reinterpret_cast<const WCHAR*>(lParam)) + ")");
        return 1;
    }

    int ClosePage() override
    {
        Note("ClosePage");
        if (m_hWnd)
            KillTimer(m_hWnd, testdeck::kTimerId);
        // The timer and the registration end before the sub page and the base close, so neither
        // calls into a page that is half taken down.
        m_commReports.Release();
        DeleteSubPage();
        const int result = CHVRPage::ClosePage();
        // The result was stored beforehand because no member may be touched after this. The host
        // must have been told that the page deletes itself, or it would delete it a second time.
        if (g_selfDelete)
            delete this;
        return result;
    }

protected:
    void CreateCtrls() override
    {
        Note("CreateCtrls");
        RECT buttonRect = {10, 10, 110, 60};
        IHVRCtrlBase* control = nullptr;
        // The number after the skin counts the image indexes that follow: two images, 3 and 4.
        CreateCtrl(m_uPageID, m_uSubPageID, m_pfnCtrlCallBack, m_pCallBackParam, m_hWnd, &control, CtrlKindButton,
                   testdeck::kCodeButton, &buttonRect, m_szSkinPath, 2, 3, 4);
        RECT listRect = {10, 70, 400, 270};
        CreateCtrl(m_uPageID, m_uSubPageID, m_pfnCtrlCallBack, m_pCallBackParam, m_hWnd, &control, CtrlKindList,
                   testdeck::kCodeList, &listRect, m_szSkinPath, std::vector<int>{5, 6, 7, 8, 9});
        // Filled now, because control is reused for the slider and the text below.
        FillList(control);
        // 30 wide and 200 high: taller than wide, so its moves arrive as WM_VSCROLL.
        RECT sliderRect = {420, 70, 450, 270};
        CreateCtrl(m_uPageID, m_uSubPageID, m_pfnCtrlCallBack, m_pCallBackParam, m_hWnd, &control, CtrlKindSlider,
                   testdeck::kCodeSlider, &sliderRect, m_szSkinPath, 2, 10, 11);
        RECT textRect = {10, 276, 300, 300};
        CreateCtrl(m_uPageID, m_uSubPageID, m_pfnCtrlCallBack, m_pCallBackParam, m_hWnd, &control, CtrlKindText,
                   testdeck::kCodeText, &textRect, m_szSkinPath, 0);
        // Needs the control made just above. Null stands for the page's own language file, here
        // its entry 1.
        SetCtrlText(nullptr, testdeck::kCodeText, 1);
    }

private:
    static constexpr int kListRows = 3;

    static void FillList(IHVRCtrlBase* list)
    {
        if (!list)
            return;
        for (int row = 0; row < kListRows; ++row) {
            stListItem item;
            item.nSubIndex = 0;
            item.nData = row;
            // One letter and the closing zero: the rows read A, B and C.
            item.pText = new WCHAR[2]{static_cast<WCHAR>(u'A' + row), 0};
            list->SendCtrlMsg(kListAppendItem, reinterpret_cast<WPARAM>(&item), sizeof(item));
            item.Release();
        }
    }

    // The page's own registration for CommSvc's reports.
    CSvcHolder m_commReports;

    // Notes the press, then looks up the key bound to the control; 0 means none. The key is noted
    // before the common check, so a key that is not common shows in the journal but is not sent.
    // Control 0x201 in state 1 gives BtnState(0x201,1);Key(55,1) and then SendKeyState1(55).
    void OnBtnState(UINT ctrlId, int state)
    {
        Note("BtnState(" + Hex(ctrlId) + "," + std::to_string(state) + ")");
        BOOL common = FALSE;
        const UINT key = GetPageCtrlKeyID(ctrlId, &common);
        if (key == 0)
            return;
        Note("Key(" + std::to_string(key) + "," + std::to_string(common) + ")");
        if (!common || !m_pICommSvc)
            return;
        if (state == kBtnState1)
            m_pICommSvc->SendKeyState1(key);
        else if (state == kBtnState2)
            m_pICommSvc->SendKeyState2(key);
        else if (state == kBtnState0)
            m_pICommSvc->SendKeyState0(key);
    }

    // Called from both ClosePage and the destructor; clearing the pointer makes the second call
    // harmless. The sub page does not delete itself in ClosePage whatever g_selfDelete says, so
    // the delete here is the only one.
    void DeleteSubPage()
    {
        if (!m_pSubPage)
            return;
        m_pSubPage->ClosePage();
        delete m_pSubPage;
        m_pSubPage = nullptr;
    }

    CTestDeckSubPage* m_pSubPage = nullptr;
};

} // namespace

HVR_PLUGIN_EXPORT int QueryPageId(int* pageId)
{
    if (!pageId)
        return 1;
    *pageId = static_cast<int>(testdeck::kPageId);
    return 0;
}

// Returns 0 on success and 1 when there is nowhere to put the page or the slot already holds one,
// which is left as it is. The new page belongs to the caller, unless self-deletion is on when it
// closes.
HVR_PLUGIN_EXPORT int CreatePage(CHVRPage** page, int subPageId)
{
    if (!page || *page)
        return 1;
    *page = new CTestDeckPage;
    return 0;
}

// The pointer is into the live journal and may go stale with the next note or clear, so callers
// copy the text at once.
HVR_PLUGIN_EXPORT const char* TestDeckJournal()
{
    return g_journal.c_str();
}

HVR_PLUGIN_EXPORT void TestDeckClearJournal()
{
    g_journal.clear();
}

// The switch holds for every frame page closed from now on, until it is set back to 0.
HVR_PLUGIN_EXPORT void TestDeckSetSelfDelete(int selfDelete)
{
    g_selfDelete = selfDelete != 0;
}
