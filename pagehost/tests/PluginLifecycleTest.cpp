// The test plug-in driven through the whole host: loading, the set-up order,
// controls from a layout or from code, input from presses, a key bound by
// another page object of the plug-in, service answers through the page
// callback, and closing with nothing left behind.

#include "pagehost/tests/TestDeckIds.h"

#include "host/CtrlKinds.h"
#include "host/IHVRCtrlBase.h"
#include "host/IHostLayer.h"
#include "host/Messages.h"
#include "host/stCtrlData.h"
#include "pagehost/PageResources.h"
#include "pagehost/testing/PageFixture.h"
#include "platform/Library.h"

#include <gtest/gtest.h>

#include <string>

namespace {

constexpr const char* kPlugin = "TestDeck.QPage";
constexpr const char16_t* kCommSvc = u"CommSvc";
constexpr UINT kLayoutButton = 0x301;
constexpr UINT kLayoutText = 0x302;
constexpr UINT kLayoutList = 0x303;

std::u16string LanguageLookup(const std::u16string& devicePath, int index)
{
    return u"Entry" + std::u16string(1, static_cast<char16_t>(u'0' + index % 10));
}

// The journal of the plug-in loaded in the fixture, read through its export.
class Journal {
public:
    Journal()
    {
        m_module = LoadLibraryW(u"TestDeck.QPage");
        if (!m_module)
            return;
        m_read = reinterpret_cast<testdeck::JournalFun>(GetProcAddress(m_module, testdeck::kJournalExport));
        m_clear = reinterpret_cast<testdeck::ClearJournalFun>(GetProcAddress(m_module, testdeck::kClearJournalExport));
        m_selfDelete =
            reinterpret_cast<testdeck::SetSelfDeleteFun>(GetProcAddress(m_module, testdeck::kSetSelfDeleteExport));
    }
    ~Journal()
    {
        if (m_module)
            FreeLibrary(m_module);
    }
    std::string Text() const { return m_read ? m_read() : ""; }
    void Clear() const
    {
        if (m_clear)
            m_clear();
    }
    void SetSelfDelete(bool on) const
    {
        if (m_selfDelete)
            m_selfDelete(on ? 1 : 0);
    }
    bool Contains(const std::string& entry) const { return Text().find(entry) != std::string::npos; }

private:
    HMODULE m_module = nullptr;
    testdeck::JournalFun m_read = nullptr;
    testdeck::ClearJournalFun m_clear = nullptr;
    testdeck::SetSelfDeleteFun m_selfDelete = nullptr;
};

class PluginLifecycle : public testing::Test {
protected:
    void TearDown() override { hvr::host::PageResources::SetLanguageLookup(nullptr); }
};

TEST_F(PluginLifecycle, HostRunsTheSetUpOrderAndClosesWithNothingLeft)
{
    hvr::pagetest::PageFixture fixture(kPlugin);
    ASSERT_TRUE(fixture.Ready());
    EXPECT_EQ(fixture.PageId(), testdeck::kPageId);
    Journal journal; // the plug-in is loaded already: this only adds a reference
    EXPECT_EQ(journal.Text(), "Construct;SetCallBackFunAndHWnd;AddInterfacePointer(0);AddInterfacePointer(1);"
                              "AddInterfacePointer(2);AddInterfacePointer(255);AddInterfacePointer(4);InitPage;"
                              "CreateCtrls;InitLanguage;ShowPage(1)");
    journal.Clear();
    EXPECT_EQ(fixture.CloseAndCheck(), "");
    EXPECT_EQ(journal.Text(), "ClosePage;Destroy");
}

// Without a layout the page's own CreateCtrls runs; texts come from the
// page's language file.
TEST_F(PluginLifecycle, WithoutALayoutThePageMakesItsControlsInCode)
{
    hvr::pagetest::PageFixtureOptions options;
    options.languageLookup = &LanguageLookup;
    hvr::pagetest::PageFixture fixture(kPlugin, options);
    ASSERT_TRUE(fixture.Ready());
    const hvr::host::ControlState* button = fixture.State(testdeck::kCodeButton);
    ASSERT_NE(button, nullptr);
    EXPECT_EQ(button->images, (std::vector<int>{3, 4}));
    const hvr::host::ControlState* list = fixture.State(testdeck::kCodeList);
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(list->list.rows.size(), 3u);
    const hvr::host::ControlState* text = fixture.State(testdeck::kCodeText);
    ASSERT_NE(text, nullptr);
    EXPECT_EQ(text->text, u"Entry1");
    EXPECT_EQ(fixture.CloseAndCheck(), "");
}

// A lookup left set by anything before the run does not reach its pages:
// the run starts from the host's own language files, as the host program does.
TEST_F(PluginLifecycle, ALanguageLookupSetBeforeTheRunIsCleared)
{
    hvr::host::PageResources::SetLanguageLookup(&LanguageLookup);
    hvr::pagetest::PageFixture fixture(kPlugin);
    ASSERT_TRUE(fixture.Ready());
    const hvr::host::ControlState* text = fixture.State(testdeck::kCodeText);
    ASSERT_NE(text, nullptr);
    EXPECT_EQ(text->text, u"");
    EXPECT_EQ(fixture.CloseAndCheck(), "");
}

// Input goes where the host program sends it: a control shown on the host
// layer comes before a hidden one of the page shown that has the same id.
TEST_F(PluginLifecycle, AShownControlOnTheHostLayerComesBeforeAHiddenOneOfThePage)
{
    hvr::pagetest::PageFixture fixture(kPlugin);
    ASSERT_TRUE(fixture.Ready());
    IHVRCtrlBase* pageButton = fixture.Ctrl(testdeck::kCodeButton);
    ASSERT_NE(pageButton, nullptr);
    pageButton->ShowCtrl(0);
    {
        CHVRPage overlay;
        RECT rect = {0, 0, 10, 10};
        IHVRCtrlBase* layerButton = nullptr;
        overlay.CreateCtrl(1, 1, nullptr, nullptr, nullptr, &layerButton, CtrlKindButton, testdeck::kCodeButton,
                           &rect, overlay.m_szSkinPath, 0);
        ASSERT_NE(layerButton, nullptr);
        ASSERT_EQ(fixture.Layer().AddLayerCtrl(layerButton), S_OK);
        EXPECT_EQ(fixture.Ctrl(testdeck::kCodeButton), layerButton);
    }
    EXPECT_EQ(fixture.Ctrl(testdeck::kCodeButton), pageButton);
    EXPECT_EQ(fixture.CloseAndCheck(), "");
}

// The layout file in the program folder gives the controls (CreateCtrls does
// not run), with their texts from the language file, their images, set-up
// commands and key table entries (0xFFFF skipped, 0xFFFE binds).
TEST_F(PluginLifecycle, LayoutFileGivesTheControlsTextsAndKeys)
{
    hvr::pagetest::PageFixtureOptions options;
    options.dataFiles = {HVR_TESTDECK_DATA "/TestDeck.xml", HVR_TESTDECK_DATA "/TestDeck.lng"};
    hvr::pagetest::PageFixture fixture(kPlugin, options);
    ASSERT_TRUE(fixture.Ready());
    Journal journal;
    EXPECT_FALSE(journal.Contains("CreateCtrls"));
    EXPECT_EQ(fixture.State(testdeck::kCodeButton), nullptr);

    const hvr::host::ControlState* button = fixture.State(kLayoutButton);
    ASSERT_NE(button, nullptr);
    EXPECT_EQ(button->images, (std::vector<int>{5, 6}));
    EXPECT_EQ(button->skin, u"TestDeck.qskin");
    EXPECT_EQ(button->text, u"Layout button");
    EXPECT_EQ(button->format, 37u);
    EXPECT_EQ(button->button.dwHoldTimeMs, 1200u);
    for (const hvr::host::RecordedMsg& message : button->recorded)
        EXPECT_NE(message.uCode, kCtrlCmdSkip);
    const hvr::host::ControlState* text = fixture.State(kLayoutText);
    ASSERT_NE(text, nullptr);
    EXPECT_EQ(text->text, u"Layout text");
    ASSERT_EQ(text->fonts.size(), 1u);
    EXPECT_EQ(text->fonts[0].lfHeight, 22);
    const hvr::host::ControlState* list = fixture.State(kLayoutList);
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(list->list.nRowHeight, 68);

    // 42 is a common key: the page sends it to CommSvc; 43 is not.
    BOOL common = FALSE;
    EXPECT_EQ(fixture.Page()->GetPageCtrlKeyID(kLayoutList, &common), 43u);
    EXPECT_EQ(common, FALSE);
    fixture.Services().ClearCalls();
    EXPECT_TRUE(fixture.Press(kLayoutButton));
    EXPECT_EQ(fixture.LastServiceCall(), "CommSvc.SendKeyState1(42)");
    EXPECT_EQ(fixture.CloseAndCheck(), "");
}

// A tap is WM_BTNSTATE 1, then 0, then WM_COMMAND; a hold is state 2; a list
// pick is WM_LISTSELECT; a slider move is WM_VSCROLL or WM_HSCROLL with the
// slider's id in the high word and the scroll code in the low byte. All reach the page's DefWindowProcW.
TEST_F(PluginLifecycle, InputReachesThePageAsItsMessages)
{
    hvr::pagetest::PageFixture fixture(kPlugin);
    ASSERT_TRUE(fixture.Ready());
    Journal journal;
    struct Case {
        const char* name;
        bool (*act)(hvr::pagetest::PageFixture&);
        const char* expected;
    } cases[] = {
        {"tap", [](hvr::pagetest::PageFixture& f) { return f.Tap(testdeck::kCodeButton); },
         "BtnState(0x101,1);BtnState(0x101,0);Command(0x101)"},
        {"hold",
         [](hvr::pagetest::PageFixture& f) { return f.Press(testdeck::kCodeButton) && f.Hold(testdeck::kCodeButton); },
         "BtnState(0x101,1);BtnState(0x101,2)"},
        {"pick", [](hvr::pagetest::PageFixture& f) { return f.PickRow(testdeck::kCodeList, 2); },
         "ListSelect(0x102,2)"},
        {"slide", [](hvr::pagetest::PageFixture& f) { return f.MoveSlider(testdeck::kCodeSlider, 30); },
         "VScroll(0x103,4)"}, // a slider taller than wide
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        journal.Clear();
        EXPECT_TRUE(c.act(fixture));
        EXPECT_EQ(journal.Text(), c.expected);
        fixture.Release(testdeck::kCodeButton, false); // ends the hold, outside: no click
    }
    ASSERT_NE(fixture.State(testdeck::kCodeSlider), nullptr);
    EXPECT_EQ(fixture.State(testdeck::kCodeSlider)->slider.nPos, 30);
    EXPECT_EQ(fixture.CloseAndCheck(), "");
}

// The sub page binds the key of its button; the frame, a different page
// object of the same plug-in, finds it when the press reaches it.
TEST_F(PluginLifecycle, FrameFindsTheKeyItsSubPageBound)
{
    hvr::pagetest::PageFixture fixture(kPlugin, testdeck::kPageId, testdeck::kSubPage);
    ASSERT_TRUE(fixture.Ready());
    Journal journal;
    journal.Clear();
    fixture.Services().ClearCalls();
    struct Case {
        int state;
        const char* call;
    } cases[] = {{1, "CommSvc.SendKeyState1(55)"}, {2, "CommSvc.SendKeyState2(55)"}, {0, "CommSvc.SendKeyState0(55)"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.state);
        EXPECT_TRUE(fixture.Press(testdeck::kSubButton, c.state));
        EXPECT_EQ(fixture.LastServiceCall(), c.call);
    }
    EXPECT_TRUE(journal.Contains("BtnState(0x201,1);Key(55,1);Sub.BtnState(0x201,1)"));
    EXPECT_EQ(fixture.CloseAndCheck(), "");
    EXPECT_TRUE(journal.Contains("ClosePage;Sub.Destroy;Destroy"));
}

// The page's own query answered at once (inside QueryInfo, during InitPage)
// or queued to the window thread, and an event with a text block: each
// reaches WindowProc through OnMcuEventCallBack. The block is read during the
// call; the service frees it afterwards, so a kept pointer would show under
// AddressSanitizer.
TEST_F(PluginLifecycle, ServiceAnswersReachWindowProcThroughTheCallback)
{
    struct Case {
        const char* script;
        const char* expected;
    } cases[] = {
        {"answer CommSvc 243 value 7\n", "InitPage;CreateCtrls;InitLanguage;CommInfo(243,7);ShowPage(1)"},
        {"queue CommSvc 243 value 7\n", "InitPage;CreateCtrls;InitLanguage;ShowPage(1);CommInfo(243,7)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.script);
        hvr::pagetest::PageFixtureOptions options;
        options.script = c.script;
        hvr::pagetest::PageFixture fixture(kPlugin, options);
        ASSERT_TRUE(fixture.Ready());
        Journal journal;
        EXPECT_TRUE(journal.Contains(c.expected)) << journal.Text();
        journal.Clear();
        ASSERT_TRUE(fixture.Services().Raise(kCommSvc, 2, hvr::SvcData::Text(u"V1.2")));
        EXPECT_EQ(journal.Text(), "CommInfo(2,V1.2)");
        EXPECT_EQ(fixture.CloseAndCheck(), "");
    }
}

// A window timer of the page on the host window fires on the virtual clock
// and reaches the page's DefWindowProcW through the host window.
TEST_F(PluginLifecycle, PageTimerOnTheHostWindowFiresOnTheVirtualClock)
{
    hvr::pagetest::PageFixture fixture(kPlugin);
    ASSERT_TRUE(fixture.Ready());
    Journal journal;
    journal.Clear();
    fixture.Advance(testdeck::kTimerMs - 1);
    EXPECT_EQ(journal.Text(), "");
    fixture.Advance(1);
    EXPECT_EQ(journal.Text(), "Timer(7)");
    fixture.Advance(testdeck::kTimerMs * 3);
    EXPECT_EQ(journal.Text(), "Timer(7)");
    EXPECT_EQ(fixture.CloseAndCheck(), "");
}

// For a plug-in whose own closing deletes its page objects, the host deletes
// nothing after ClosePage: no double deletion, nothing leaked.
TEST_F(PluginLifecycle, PageThatDeletesItselfOnCloseIsNotDeletedAgain)
{
    hvr::pagetest::PageFixtureOptions options;
    options.plugin.bPageDeletesItself = true;
    hvr::pagetest::PageFixture fixture(kPlugin, options);
    ASSERT_TRUE(fixture.Ready());
    Journal journal;
    journal.SetSelfDelete(true);
    journal.Clear();
    EXPECT_EQ(fixture.CloseAndCheck(), "");
    EXPECT_EQ(journal.Text(), "ClosePage;Destroy");
    journal.SetSelfDelete(false);
}

// RegeditCommMsg binds CommSvc with the binder; the page base lets go of it
// with the page.
TEST_F(PluginLifecycle, RegeditCommMsgBindsCommSvcForThePageItself)
{
    hvr::pagetest::PageFixture fixture(kPlugin);
    ASSERT_TRUE(fixture.Ready());
    const long before = fixture.Services().References(kCommSvc);
    const size_t registered = fixture.Services().RegistrationCount(kCommSvc);
    {
        CHVRPage page;
        EXPECT_EQ(page.RegeditCommMsg(), 1);
        ASSERT_NE(page.m_pICommSvc, nullptr);
        // The service and the events interface the page is registered with.
        EXPECT_EQ(fixture.Services().References(kCommSvc), before + 2);
        EXPECT_EQ(fixture.Services().RegistrationCount(kCommSvc), registered + 1);
        EXPECT_EQ(page.RegeditCommMsg(), 1); // bound and registered already: nothing more
        EXPECT_EQ(fixture.Services().References(kCommSvc), before + 2);
        EXPECT_EQ(fixture.Services().RegistrationCount(kCommSvc), registered + 1);
    }
    EXPECT_EQ(fixture.Services().References(kCommSvc), before);
    EXPECT_EQ(fixture.Services().RegistrationCount(kCommSvc), registered);
    EXPECT_EQ(fixture.CloseAndCheck(), "");
}

// The host frame interface answers from the skins of the program folder:
// image counts, images of the sizes the skin gives, and pictures by label.
TEST_F(PluginLifecycle, HostLayerAnswersFromTheSkinsInTheProgramFolder)
{
    hvr::pagetest::PageFixtureOptions options;
    options.dataFiles = {HVR_TESTDECK_DATA "/TestDeck.qskin"};
    hvr::pagetest::PageFixture fixture(kPlugin, options);
    ASSERT_TRUE(fixture.Ready());
    IHostLayer& layer = fixture.Layer();
    int count = 0;
    EXPECT_EQ(layer.GetSkinImageCount(u"TestDeck.qskin", &count), S_OK);
    EXPECT_EQ(count, 6);

    IHVRImage* image = nullptr;
    ASSERT_EQ(layer.LoadSkinImage(u"TestDeck.qskin", 5, &image), S_OK);
    ASSERT_NE(image, nullptr);
    RECT size = {};
    image->GetImageSize(&size);
    EXPECT_EQ(size.right - size.left, 120);
    EXPECT_EQ(size.bottom - size.top, 60);
    image->Release();

    IHostSkinIndex* index = nullptr;
    ASSERT_EQ(layer.QueryInterface(IID_IHostSkinIndex, reinterpret_cast<void**>(&index)), S_OK);
    EXPECT_EQ(index->GetImageIndex(u"TestDeck.qskin", u"Flag", 0), 5);
    EXPECT_EQ(index->GetImageIndex(u"TestDeck.qskin", u"Missing", 0), -1);
    index->Release();
    EXPECT_EQ(fixture.CloseAndCheck(), "");
}

TEST_F(PluginLifecycle, MissingPluginLoadsNothing)
{
    hvr::pagetest::PageFixture fixture("NoSuchDeck.QPage");
    EXPECT_FALSE(fixture.Ready());
    EXPECT_EQ(fixture.CloseAndCheck(), "");
}

} // namespace
