// The frame and base page driven on page objects of the test's own: the
// forwarding to the menu and the sub page, closing, the key routing of a page
// without SettingSvc, and the two helpers for derived pages.

#include "settings/frame/tests/SettingFrameTestSupport.h"

#include "settings/frame/CHVRSetHomeDeck.h"
#include "settings/frame/CHVRSettingBase.h"
#include "settings/frame/SettingModule.h"

#include "common/SvcBinder.h"
#include "host/CtrlKinds.h"
#include "host/ICommSvc.h"
#include "host/IHVRCtrlBase.h"
#include "host/Messages.h"
#include "host/ServiceIds.h"
#include "host/stCtrlData.h"
#include "pagehost/KeyTable.h"
#include "pagehost/PageAccess.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

namespace {

using settingtest::MakeFixture;

// Checks the frame with spy pages that write their calls into this one shared log, so the order of
// calls across several objects can be compared. FrameWithSpies puts a TestFrame and a SpyMenu into
// the module's globals; a test then hands the frame a SpyPage, calls the frame and compares
// answers and log. DerivedPageHelpers instead gives a plain page a window and a host layer and
// reads the controls it builds back through the fixture. Tests that compare the log clear it just
// before the calls they check.
std::vector<std::string> g_log;

// The two answers differ from each other and from the frame's own 0 and 1, so a result shows whose
// answer came back.
constexpr LRESULT kSubAnswer = 42;
constexpr LRESULT kMenuAnswer = 17;
constexpr UINT kSomeMessage = WM_APP + 5;

// The frame: a CHVRSettingBase whose ShowPage is noted and whose sub page a
// test can hand it.
class TestFrame : public CHVRSettingBase {
public:
    // Takes ownership: the page must come from new, and a page held before is deleted by the
    // reset.
    void Hold(CHVRSettingBase* page) { m_pCurSubPage.reset(page); }
    CHVRSettingBase* Held() const { return m_pCurSubPage.get(); }
    int ShowPage(int show) override
    {
        // Logged before the base call, so the suffix tells the held page's state at the moment the
        // frame is asked to show itself.
        g_log.push_back("frame.ShowPage(" + std::to_string(show) + ")" + HeldShown());
        return CHVRSettingBase::ShowPage(show);
    }
    // Whether the page held is shown at this moment.
    std::string HeldShown() const
    {
        if (!m_pCurSubPage)
            return "";
        return hvr::host::CHVRPageAccess::IsShown(m_pCurSubPage.get()) ? " page shown" : " page hidden";
    }
};

// A sub page that logs the calls it overrides and does not pass them to the base class, so nothing
// the base would do can change the log or the answer. The logged destructor makes the moment of
// deletion visible.
class SpyPage : public CHVRSettingBase {
public:
    ~SpyPage() override { g_log.push_back("sub.delete"); }
    int ClosePage() override
    {
        // Does not delete the object; the deletion that follows is the frame's work and gets its
        // own log entry.
        g_log.push_back("sub.ClosePage");
        return 1;
    }
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override
    {
        g_log.push_back("sub.WindowProc");
        return kSubAnswer;
    }
    LRESULT DefWindowProcW(UINT message, WPARAM wParam, LPARAM lParam) override
    {
        g_log.push_back("sub.DefWindowProcW");
        return kSubAnswer;
    }
    LRESULT OnLButtonDown(UINT flags, POINT point) override { return Note("sub.OnLButtonDown"); }
    LRESULT OnLButtonUp(UINT flags, POINT point) override { return Note("sub.OnLButtonUp"); }
    LRESULT OnMouseMove(UINT flags, POINT point) override { return Note("sub.OnMouseMove"); }

private:
    LRESULT Note(const char* what)
    {
        g_log.push_back(what);
        return kSubAnswer;
    }
};

// The menu's counterpart of SpyPage, answering 17. Subpage2Btnid is not overridden, so the button
// lookup in these tests is CHVRSetHomeDeck's own. OnLButtonDown is logged to prove that the frame
// does not send it here.
class SpyMenu : public CHVRSetHomeDeck {
public:
    ~SpyMenu() override { g_log.push_back("menu.delete"); }
    int ClosePage() override
    {
        g_log.push_back("menu.ClosePage");
        return 0;
    }
    int ShowPage(int show) override
    {
        // The cast relies on g_pSettingBase holding a TestFrame, which SetUp arranges. With no
        // frame the suffix stays empty.
        const TestFrame* frame = static_cast<const TestFrame*>(g_pSettingBase);
        g_log.push_back("menu.ShowPage(" + std::to_string(show) + ")" + (frame ? frame->HeldShown() : ""));
        return 1;
    }
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override
    {
        g_log.push_back("menu.WindowProc");
        return kMenuAnswer;
    }
    LRESULT DefWindowProcW(UINT message, WPARAM wParam, LPARAM lParam) override
    {
        g_log.push_back("menu.DefWindowProcW");
        return kMenuAnswer;
    }
    LRESULT OnLButtonDown(UINT flags, POINT point) override
    {
        g_log.push_back("menu.OnLButtonDown");
        return kMenuAnswer;
    }
    void HighLightOneBtn(UINT btnId) override
    {
        g_log.push_back("menu.HighLightOneBtn(" + std::to_string(btnId) + ")");
    }
};

// A frame of the test's own copy of the module with a spy menu, set up as
// the plug-in's entry and first switch would leave it; a sandbox from the
// fixture around it.
class FrameWithSpies : public ::testing::Test {
protected:
    void SetUp() override
    {
        m_fixture = MakeFixture();
        ASSERT_TRUE(m_fixture->Ready());
        g_log.clear();
        // These globals outlive a test and the frame does not clear them, so a window or host
        // layer from the previous test's fixture would otherwise carry over into new pages.
        g_hSettingWnd = nullptr;
        g_pfnSettingCallBack = nullptr;
        g_pSettingCallBackParam = nullptr;
        g_pHostIface0 = nullptr;
        m_frame = new TestFrame;
        g_pSettingBase = m_frame;
        m_menu = new SpyMenu;
        g_pMenuPage = m_menu;
    }
    void TearDown() override
    {
        // A test may have closed the frame already, which sets g_pSettingBase to null and leaves
        // m_frame dangling. The pointer is therefore compared before it is used, and a second
        // ClosePage on a deleted object is avoided.
        if (g_pSettingBase == m_frame)
            m_frame->ClosePage();
        g_pSettingBase = nullptr;
        g_pMenuPage = nullptr;
        // Comes last, once the test's frame no longer uses the fixture's window and layer.
        EXPECT_EQ(m_fixture->CloseAndCheck(), "");
    }

    std::unique_ptr<hvr::pagetest::PageFixture> m_fixture;
    // Neither pointer owns its object: ClosePage on the frame deletes both the frame and the menu,
    // so neither may be used after it.
    TestFrame* m_frame = nullptr;
    SpyMenu* m_menu = nullptr;
};

// Window messages go to the menu and then to the sub page, whose 42 is returned while the menu's
// 17 is dropped. The three mouse calls skip the menu, and the frame answers 0 whatever the sub
// page returned.
TEST_F(FrameWithSpies, MessagesReachTheMenuFirstAndTheSubPageAnswers)
{
    m_frame->Hold(new SpyPage);
    const POINT point = {10, 20};
    struct Case {
        const char* name;
        // A plain function pointer is enough because the lambdas in the rows capture nothing.
        LRESULT (*call)(CHVRSettingBase* page, POINT point);
        LRESULT result;
        std::vector<std::string> log;
    } cases[] = {
        {"WindowProc", [](CHVRSettingBase* p, POINT) { return p->WindowProc(kSomeMessage, 1, 2); }, kSubAnswer,
         {"menu.WindowProc", "sub.WindowProc"}},
        {"DefWindowProcW", [](CHVRSettingBase* p, POINT) { return p->DefWindowProcW(WM_COMMAND, 1542, 0); },
         kSubAnswer, {"menu.DefWindowProcW", "sub.DefWindowProcW"}},
        {"DefWindowProcW WM_BTNSTATE",
         [](CHVRSettingBase* p, POINT) { return p->DefWindowProcW(WM_BTNSTATE, 1537, 1); }, kSubAnswer,
         {"menu.DefWindowProcW", "sub.DefWindowProcW"}},
        {"OnLButtonDown", [](CHVRSettingBase* p, POINT pt) { return p->OnLButtonDown(0, pt); }, 0,
         {"sub.OnLButtonDown"}},
        {"OnLButtonUp", [](CHVRSettingBase* p, POINT pt) { return p->OnLButtonUp(0, pt); }, 0, {"sub.OnLButtonUp"}},
        {"OnMouseMove", [](CHVRSettingBase* p, POINT pt) { return p->OnMouseMove(0, pt); }, 0, {"sub.OnMouseMove"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        g_log.clear();
        EXPECT_EQ(c.call(m_frame, point), c.result);
        EXPECT_EQ(g_log, c.log);
    }
}

// With no page held, the menu still hears both window messages but its 17 is not passed on: the
// results are the frame's own 1 and 0. The button press reaches nobody.
TEST_F(FrameWithSpies, WithoutASubPageOnlyTheMenuHearsAndTheFrameAnswers)
{
    g_log.clear();
    EXPECT_EQ(m_frame->WindowProc(kSomeMessage, 1, 2), 1);
    EXPECT_EQ(m_frame->DefWindowProcW(WM_COMMAND, 1542, 0), 0);
    EXPECT_EQ(m_frame->OnLButtonDown(0, POINT{1, 1}), 0);
    EXPECT_EQ(g_log, (std::vector<std::string>{"menu.WindowProc", "menu.DefWindowProcW"}));
}

TEST_F(FrameWithSpies, APageThatIsNotTheFrameForwardsNothingAndClosesNothing)
{
    m_frame->Hold(new SpyPage);
    // On the stack, so ClosePage must not delete it. Forwarding and closing depend on being the
    // object in g_pSettingBase, which this page is not.
    CHVRSettingBase other;
    g_log.clear();
    EXPECT_EQ(other.WindowProc(kSomeMessage, 1, 2), 1);
    EXPECT_EQ(other.OnLButtonDown(0, POINT{1, 1}), 0);
    EXPECT_EQ(other.ClosePage(), 1);
    EXPECT_TRUE(g_log.empty());
    EXPECT_EQ(g_pSettingBase, m_frame);
    EXPECT_EQ(g_pMenuPage, m_menu);
}

// The sub page goes before the menu, and each is closed before it is deleted. The frame writes no
// log entry for its own deletion, so the list of live pages proves that instead.
TEST_F(FrameWithSpies, ClosingTheFrameClosesAndDeletesSubPageMenuAndItself)
{
    m_frame->Hold(new SpyPage);
    g_log.clear();
    EXPECT_EQ(m_frame->ClosePage(), 1);
    EXPECT_EQ(g_log, (std::vector<std::string>{"sub.ClosePage", "sub.delete", "menu.ClosePage", "menu.delete"}));
    EXPECT_EQ(g_pSettingBase, nullptr);
    EXPECT_EQ(g_pMenuPage, nullptr);
    // Left: the plug-in's own frame, which the fixture loaded.
    EXPECT_EQ(hvr::host::CHVRPageAccess::LivePages(), std::vector<CHVRPage*>{m_fixture->Page()});
}

TEST_F(FrameWithSpies, AnIdThatOpensNothingDropsTheOldPageAndShowsNothing)
{
    const HWND window = m_fixture->Window().Window();
    // Values with no row in the sub-page table: its gaps, 0, and numbers beyond the last id, 22.
    for (UINT id : {0u, 11u, 16u, 19u, 21u, 23u, 99u}) {
        SCOPED_TRACE(id);
        // A new page for each round, since the switch before has deleted the last one.
        m_frame->Hold(new SpyPage);
        g_log.clear();
        const UINT invalidations = hvr::Window::InvalidationCount(window);
        m_frame->SwitchSubPage(id);
        // The exact list also proves that neither the frame nor the menu was asked to show or
        // hide.
        EXPECT_EQ(g_log, (std::vector<std::string>{"sub.ClosePage", "sub.delete"}));
        EXPECT_EQ(m_frame->Held(), nullptr);
        EXPECT_EQ(g_pMenuPage, m_menu);
        EXPECT_EQ(hvr::Window::InvalidationCount(window), invalidations);
    }
}

// The new page is set up with the frame's host interfaces, shown after the
// frame and before the menu is hidden and shown again over it; then the
// screen is invalidated.
TEST_F(FrameWithSpies, ANewPageIsSetUpAndShownBeforeTheMenuComesBackOverIt)
{
    const HWND window = m_fixture->Window().Window();
    // Its address serves purely as an identity to find again in the new page's m_pHostLink.
    int hostLink = 0;
    m_frame->SetCallBackFunAndHWnd(nullptr, m_frame, window);
    m_frame->AddInterfacePointer(&m_fixture->Layer(), 0);
    m_frame->AddInterfacePointer(&hostLink, 1);
    g_log.clear();
    const UINT invalidations = hvr::Window::InvalidationCount(window);
    // Id 8 goes through the real table, so this builds a real language page and not a spy.
    m_frame->SwitchSubPage(8);

    CHVRSettingBase* page = m_frame->Held();
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(settingtest::ClassOf(page), "CHVRLangSetPage");
    EXPECT_EQ(page->m_uSubPageID, 8u);
    EXPECT_EQ(page->m_hWnd, window);
    EXPECT_EQ(page->m_pCallBackParam, m_frame);
    EXPECT_EQ(page->m_pHostLayer, &m_fixture->Layer());
    EXPECT_EQ(page->m_pHostLink, &hostLink);
    EXPECT_EQ(g_pMenuPage, m_menu);
    // The real page also calls the menu for its button, so the ShowPage entries are picked out
    // before their order is compared.
    std::vector<std::string> shows;
    for (const std::string& entry : g_log)
        if (entry.find("ShowPage") != std::string::npos)
            shows.push_back(entry);
    EXPECT_EQ(shows, (std::vector<std::string>{"frame.ShowPage(1) page hidden", "menu.ShowPage(0) page shown",
                                               "menu.ShowPage(1) page shown"}));
    // The page marks its menu button through the base class.
    EXPECT_NE(std::find(g_log.begin(), g_log.end(), "menu.HighLightOneBtn(1543)"), g_log.end());
    // Asks for an increase and not for an exact number of invalidations.
    EXPECT_GT(hvr::Window::InvalidationCount(window), invalidations);
}

TEST_F(FrameWithSpies, TheMenuOperationsGoToTheMenu)
{
    // Not the frame, yet its call arrives: these operations go through g_pMenuPage and not through
    // the frame.
    CHVRSettingBase page;
    g_log.clear();
    page.HighLightOneBtn(1891);
    EXPECT_EQ(g_log, (std::vector<std::string>{"menu.HighLightOneBtn(1891)"}));
    // Without a menu the highlight is dropped and the lookup answers 0.
    g_pMenuPage = nullptr;
    page.HighLightOneBtn(1891);
    EXPECT_EQ(page.Subpage2Btnid(8), 0u);
    // Put back for the lookup, and also so that closing the frame in TearDown finds the menu and
    // deletes it.
    g_pMenuPage = m_menu;
    EXPECT_EQ(page.Subpage2Btnid(8), 1543u);
    // Still the one entry from the first highlight; the call without a menu added none.
    EXPECT_EQ(g_log.size(), 1u);
}

// ---------------------------------------------------------------------------
// Helpers for derived pages

// A layout record with owned arrays, released with the object.
struct Record {
    stCtrlData data;
    Record(UINT id, const char16_t* skin)
    {
        data.uCtrlID = id;
        data.guidKind = CtrlKindButton;
        data.rcCtrl = {10, 20, 110, 80};
        // A null skin leaves the record's own default in place, which is a different case from an
        // empty name.
        if (skin)
            data.pszSkinFile = Copy(skin);
    }
    // Release frees what the record points to, so a test must fill it with new[] arrays or Copy,
    // not with literals.
    ~Record() { data.Release(); }
    static WCHAR* Copy(const char16_t* text)
    {
        const size_t length = std::char_traits<char16_t>::length(text);
        // One element more than the length, for the terminator that the memcpy below copies too.
        WCHAR* copy = new WCHAR[length + 1];
        std::memcpy(copy, text, (length + 1) * sizeof(WCHAR));
        return copy;
    }
};

class DerivedPageHelpers : public ::testing::Test {
protected:
    void SetUp() override
    {
        m_fixture = MakeFixture();
        ASSERT_TRUE(m_fixture->Ready());
        // Not entered in g_pSettingBase, so it acts as an ordinary page, and TearDown deletes it
        // directly instead of calling ClosePage.
        m_page = new CHVRSettingBase;
        m_page->m_uSubPageID = 18;
        // The window and the host layer are both needed before CreateCtrlFromData will build
        // anything.
        m_page->SetCallBackFunAndHWnd(nullptr, nullptr, m_fixture->Window().Window());
        m_page->AddInterfacePointer(&m_fixture->Layer(), 0);
    }
    void TearDown() override
    {
        // Deleted before the fixture closes, because the page still refers to its window and
        // layer.
        delete m_page;
        EXPECT_EQ(m_fixture->CloseAndCheck(), "");
    }

    std::unique_ptr<hvr::pagetest::PageFixture> m_fixture;
    CHVRSettingBase* m_page = nullptr;
};

// Fills nearly every part of one record and reads each back from the finished control. The counts
// must match the arrays, as they are the only sign of an array's length.
TEST_F(DerivedPageHelpers, ARecordBuildsAConfiguredControlAndRunsItsCommandCodes)
{
    Record record(5000, u"SettingPublic.QSkin");
    stCtrlData& d = record.data;
    // Image numbers are stored as text and arrive at the control as the integers 3 and 4.
    d.pszImages[0] = Record::Copy(u"3");
    d.pszImages[1] = Record::Copy(u"4");
    d.byImageCount = 2;
    d.pStringList = new DWORD[2]{7, 8};
    d.byStringCount = 2;
    d.pszLangFile = Record::Copy(u"SettingLang.lng");
    d.pLangIndexes = new int[1]{10};
    d.byLangIndexCount = 1;
    d.rcText = {12, 22, 108, 78};
    std::memcpy(d.lfFont.lfFaceName, u"Tahoma", sizeof(u"Tahoma"));
    d.lfFont.lfHeight = 24;
    d.uTextFormat = 37;
    // Each entry is a code and two values. 0xFFFF is skipped, and 0xFFFE binds a key with its
    // common flag, so key 77 (common) is replaced by key 78 (not common). Any other code, here 514
    // with 1200, goes to the control as a message.
    d.pCommands = new stCtrlCmd[4]{{0xFFFF, 9, 9}, {0xFFFE, 77, 1}, {514, 1200, 0}, {0xFFFE, 78, 0}};
    d.byCommandCount = 4;

    EXPECT_EQ(m_page->CreateCtrlFromData(&d, 18), 1);
    const hvr::host::ControlState* state = m_fixture->State(5000);
    ASSERT_NE(state, nullptr);
    EXPECT_TRUE(settingtest::SameRect(state->rect, d.rcCtrl));
    EXPECT_EQ(state->images, (std::vector<int>{3, 4}));
    EXPECT_EQ(state->skin, u"\\PageHost\\SettingPublic.QSkin");
    EXPECT_EQ(state->stringList, (std::vector<DWORD>{7, 8}));
    EXPECT_EQ(state->text, u"System");
    EXPECT_TRUE(state->hasTextRect);
    EXPECT_TRUE(settingtest::SameRect(state->textRect, d.rcText));
    ASSERT_EQ(state->fonts.size(), 1u);
    EXPECT_EQ(state->fonts[0].lfHeight, 24);
    EXPECT_EQ(state->format, 37u);
    // 514 is sent to the control; 0xFFFF is skipped; the last key binding of
    // the control wins.
    EXPECT_EQ(state->button.dwHoldTimeMs, 1200u);
    // Preset to the opposite of the expected value, so the check fails if the call does not write
    // the flag.
    BOOL common = TRUE;
    EXPECT_EQ(m_page->GetPageCtrlKeyID(5000, &common), 78u);
    EXPECT_FALSE(common);
    for (const hvr::host::RecordedMsg& message : state->recorded)
        EXPECT_NE(message.uCode, 0xFFFFu);
}

TEST_F(DerivedPageHelpers, ACommonKeyEntryBindsACommonKey)
{
    Record record(5001, u"SettingPublic.QSkin");
    record.data.pCommands = new stCtrlCmd[1]{{0xFFFE, 91, 1}};
    record.data.byCommandCount = 1;
    EXPECT_EQ(m_page->CreateCtrlFromData(&record.data, 18), 1);
    BOOL common = FALSE;
    EXPECT_EQ(m_page->GetPageCtrlKeyID(5001, &common), 91u);
    EXPECT_TRUE(common);
}

TEST_F(DerivedPageHelpers, ARecordOfAnExistingControlReplacesIt)
{
    Record first(5002, u"SettingPublic.QSkin");
    ASSERT_EQ(m_page->CreateCtrlFromData(&first.data, 18), 1);
    IHVRCtrlBase* old = m_page->GetCtrlById(5002);
    ASSERT_NE(old, nullptr);
    // Marks the first control, so the empty text found later shows a new object and not the old
    // one moved. The old pointer must not be used after the second create.
    old->SetText(u"old control");
    Record second(5002, u"SettingPublic.QSkin");
    second.data.rcCtrl = {0, 0, 50, 50};
    EXPECT_EQ(m_page->CreateCtrlFromData(&second.data, 18), 1);
    EXPECT_EQ(m_fixture->State(5002)->text, u"");
    EXPECT_EQ(hvr::host::CHVRPageAccess::Controls(m_page).size(), 1u);
    EXPECT_TRUE(settingtest::SameRect(m_fixture->State(5002)->rect, RECT{0, 0, 50, 50}));
}

// Each row takes away one precondition and keeps the others, so the 0 can be traced to that one.
// The null record at the end is tried on a page that has everything else.
TEST_F(DerivedPageHelpers, AMissingPreconditionCreatesNothing)
{
    struct Case {
        const char* name;
        const char16_t* skin;
        bool window;
        bool layer;
    } cases[] = {
        {"empty skin name", u"", true, true},
        {"no skin name", nullptr, true, true},
        {"no window", u"SettingPublic.QSkin", false, true},
        {"no host layer", u"SettingPublic.QSkin", true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CHVRSettingBase page;
        if (c.window)
            page.SetCallBackFunAndHWnd(nullptr, nullptr, m_fixture->Window().Window());
        else
            page.m_hWnd = nullptr;
        page.AddInterfacePointer(c.layer ? &m_fixture->Layer() : nullptr, 0);
        // Cleared directly, so the case does not depend on what AddInterfacePointer does with
        // null.
        if (!c.layer)
            page.m_pHostLayer = nullptr;
        Record record(5003, c.skin);
        EXPECT_EQ(page.CreateCtrlFromData(&record.data, 18), 0);
        EXPECT_EQ(page.GetCtrlById(5003), nullptr);
    }
    EXPECT_EQ(m_page->CreateCtrlFromData(nullptr, 18), 0);
}

// The result tells whether the library was loaded, not whether it registered anything, so a
// library without the export still gives 1.
TEST_F(DerivedPageHelpers, RegisterSiblingDllLoadsFromTheProgramFolder)
{
    struct Case {
        const char16_t* name;
        int result;
    } cases[] = {
        {u"SettingSvc.dll", 1}, // has DllRegisterServer
        {u"ConfigDeck.dll", 1}, // has none: still loaded
        {u"NoSuchLibrary.dll", 0},
        {nullptr, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name ? std::string(c.name, c.name + std::char_traits<char16_t>::length(c.name)) : "null");
        EXPECT_EQ(m_page->RegisterSiblingDll(c.name), c.result);
    }
}

TEST_F(DerivedPageHelpers, APageWithoutSettingSvcRoutesNoKey)
{
    // The page was never bound (as after a failed binding): nothing is sent,
    // also for a common key, and the message counts as not handled.
    void* comm = nullptr;
    ASSERT_TRUE(SvcCreateInstance(&comm, kLibCommSvc, nullptr, &CLSID_CommSvc, &IID_ICommSvc));
    m_page->AddInterfacePointer(comm, 2);
    // Gives back the reference that SvcCreateInstance returned.
    static_cast<ICommSvc*>(comm)->Release();
    for (bool common : {false, true}) {
        SCOPED_TRACE(common);
        m_fixture->BindKey(4100, 55, common);
        // Clears the calls made while setting up, so what is counted comes from the key message
        // alone.
        hvr::SvcCore::Instance().ClearCalls();
        EXPECT_EQ(m_page->DefWindowProcW(WM_BTNSTATE, 4100, 1), 1);
        EXPECT_TRUE(hvr::SvcCore::Instance().Calls().empty());
    }
}

} // namespace
