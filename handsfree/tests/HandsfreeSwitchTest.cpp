// The phone frame's sub-page switching and input routing, driven through the
// stand-in host: which object each id opens, the tab it marks, the re-open
// path, and where each button state's key goes.

#include "handsfree/tests/HandsfreeTestSupport.h"

#include "host/Messages.h"
#include "pagehost/PageAccess.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace {

using namespace hftest;

// The tab of the open page is marked by being disabled, so the first test checks all six ids on
// the page: a second disabled tab fails just as a missing mark does.
constexpr UINT kTabs[] = {5129, 5122, 5123, 5124, 5125, 5126};

size_t CountOf(const std::vector<std::string>& calls, const std::string& call)
{
    return static_cast<size_t>(std::count(calls.begin(), calls.end(), call));
}

// A fixture is built for each row, so the count of one page per class and the single SetCurPage
// call cannot be met by pages or calls of an earlier row.
TEST(HandsfreeSwitch, EachIdOpensItsClassAndMarksItsTab)
{
    // The requested and opened ids differ where two ids lead to one page: asking for 1 opens the
    // object with sub-page id 2, and asking for 3 opens the one with id 4.
    struct Case {
        UINT requested;
        UINT opened;
        const char* pageClass;
        UINT tab; // 0: none of the six marked
    };
    const Case cases[] = {
        {1, 2, "CDialPage", 5122},        {2, 2, "CDialPage", 5122},
        {3, 4, "CPairRecordPagePairOne", 5129}, {4, 4, "CPairRecordPagePairOne", 5129},
        {5, 5, "CPhonebookPage", 5123},   {6, 6, "CCallLogPage", 5124},
        {7, 7, "CSettingPage", 5126},     {8, 8, "CMusicPage", 5125},
        {9, 9, "CDeviceSearchPage", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.requested);
        auto f = MakeFixture();
        ASSERT_TRUE(f->Ready());
        // Drops the calls made while the fixture was loading, so the SetCurPage count below
        // belongs to this switch alone.
        hvr::SvcCore::Instance().ClearCalls();
        f->SwitchSubPage(c.requested);
        CHVRPage* page = PageWithSubId(c.opened);
        ASSERT_NE(page, nullptr);
        EXPECT_EQ(ClassOf(page), c.pageClass);
        EXPECT_EQ(PagesOfClass(c.pageClass).size(), 1u);
        EXPECT_TRUE(hvr::host::CHVRPageAccess::IsShown(page));
        // The frame has to stay shown together with the sub page, since a switch hides sub pages
        // but not the page that holds them.
        EXPECT_TRUE(hvr::host::CHVRPageAccess::IsShown(f->Page()));
        // For requested id 3 the tab 5129 must be disabled and the other five enabled. For id 9
        // the expected tab is 0, which equals none of the ids, so all six must be enabled.
        for (UINT tab : kTabs) {
            SCOPED_TRACE(tab);
            ASSERT_NE(StateOf(page, tab), nullptr);
            EXPECT_EQ(StateOf(page, tab)->enabled, tab != c.tab);
        }
        // The service is told the id that was opened, not the one asked for: a request for 1 must
        // give exactly one SetCurPage(2).
        EXPECT_EQ(CountOf(f->ServiceCalls(), "PhoneLinkSvc.SetCurPage(" + std::to_string(c.opened) + ")"), 1u);
        EXPECT_EQ(f->CloseAndCheck(), "");
    }
}

// Compares page pointers and class counts across switches, which shows that leaving a sub page
// hides its object and coming back shows that same object instead of making a second one.
TEST(HandsfreeSwitch, ReopeningShowsTheSameObjectAndAsksAgain)
{
    auto f = MakeFixture();
    ASSERT_TRUE(f->Ready());
    f->SwitchSubPage(1);
    CHVRPage* dial = PageWithSubId(2);
    ASSERT_NE(dial, nullptr);
    f->SwitchSubPage(5);
    EXPECT_FALSE(hvr::host::CHVRPageAccess::IsShown(dial));
    // The first opening of the dial page sent calls of its own. They are dropped here so that the
    // list below holds just what the re-opening sends.
    hvr::SvcCore::Instance().ClearCalls();

    f->SwitchSubPage(2);
    EXPECT_EQ(PageWithSubId(2), dial);
    EXPECT_EQ(PagesOfClass("CDialPage").size(), 1u);
    EXPECT_TRUE(hvr::host::CHVRPageAccess::IsShown(dial));
    EXPECT_FALSE(hvr::host::CHVRPageAccess::IsShown(PageWithSubId(5)));
    // The whole list is compared, so order, repeats and extra calls all matter: a page that is
    // shown again must first report itself and then ask for its values again, because they may
    // have changed while it was hidden.
    const std::vector<std::string> expected = {
        "PhoneLinkSvc.SetCurPage(2)",        "PhoneLinkSvc.QueryBtInfo(2,0)",  "PhoneLinkSvc.QueryBtInfo(3,0)",
        "PhoneLinkSvc.QueryBtInfo(7,0)",     "PhoneLinkSvc.QueryBtInfo(16,0)", "PhoneLinkSvc.QueryBtInfo(59,0)",
        "PhoneLinkSvc.PostBtInfo(43270,18,0)",
    };
    EXPECT_EQ(f->ServiceCalls(), expected);

    // Paired devices: 3 and 4 are one object.
    f->SwitchSubPage(3);
    CHVRPage* paired = PageWithSubId(4);
    f->SwitchSubPage(4);
    EXPECT_EQ(PageWithSubId(4), paired);
    EXPECT_EQ(PagesOfClass("CPairRecordPagePairOne").size(), 1u);

    // An id without a row opens nothing and hides every sub page.
    const size_t pages = hvr::host::CHVRPageAccess::LivePageCount();
    // The page count must match in both directions: the unknown id makes no page, and the hidden
    // ones are kept rather than deleted.
    f->SwitchSubPage(12);
    EXPECT_EQ(hvr::host::CHVRPageAccess::LivePageCount(), pages);
    EXPECT_FALSE(hvr::host::CHVRPageAccess::IsShown(dial));
    EXPECT_FALSE(hvr::host::CHVRPageAccess::IsShown(paired));
    EXPECT_TRUE(hvr::host::CHVRPageAccess::IsShown(f->Page()));
    EXPECT_EQ(f->CloseAndCheck(), "");
}

// Call state and keyboard are reported to the page before the key is pressed. A new fixture per
// row keeps a state set for one row from deciding where the next row's key goes.
TEST(HandsfreeRouting, ButtonStatesGoToTheirServiceByKeyKindAndCallState)
{
    // The expected string names the service, the button state and the key in one: a hold (state 2)
    // of control 5136 must arrive as SendKeyState2(177) at PhoneLinkSvc, so a right key sent to
    // the wrong service still fails.
    struct Case {
        const char* name;
        UINT subPage;
        UINT ctrlId;
        int state;
        int callState;   // reported as code 2 first; -1: none
        bool keyboard;   // the frame's keyboard shown (code 10)
        const char* expected; // "" nothing sent
    };
    const Case cases[] = {
        {"digit press", 2, 5136, 1, -1, false, "PhoneLinkSvc.SendKeyState1(177)"},
        {"digit hold", 2, 5136, 2, -1, false, "PhoneLinkSvc.SendKeyState2(177)"},
        {"digit release", 2, 5136, 0, -1, false, "PhoneLinkSvc.SendKeyState0(177)"},
        {"state 3", 2, 5136, 3, -1, false, ""},
        {"tab", 2, 5122, 1, -1, false, "CommSvc.SendKeyState1(80)"},
        {"tab after a call", 2, 5124, 0, 1, false, "CommSvc.SendKeyState0(84)"},
        {"tab in a call", 2, 5122, 1, 4, false, ""},
        {"digit in a call", 2, 5149, 1, 5, false, "PhoneLinkSvc.SendKeyState1(1)"},
        {"no key", 2, 5181, 1, -1, false, ""},
        {"letter key on the phone book", 5, 5202, 1, -1, true, ""},
        {"letter key elsewhere", 2, 5202, 1, -1, true, "PhoneLinkSvc.SendKeyState1(190)"},
        {"keyboard backdrop on the phone book", 5, 5197, 1, -1, true, "CommSvc.SendKeyState1(254)"},
        {"tab on the phone book", 5, 5125, 2, -1, false, "CommSvc.SendKeyState2(86)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto f = MakeFixture({.subPage = c.subPage});
        ASSERT_TRUE(f->Ready());
        if (c.callState >= 0)
            ReportValue(*f, 2, c.callState);
        if (c.keyboard)
            ReportValue(*f, 10, 1);
        // Calls caused by the two reports above are dropped before the button is touched.
        hvr::SvcCore::Instance().ClearCalls();
        if (c.state == 1) {
            ASSERT_TRUE(f->Press(c.ctrlId));
        } else if (c.state == 2 || c.state == 0) {
            // A hold or a release follows a press.
            ASSERT_TRUE(f->Press(c.ctrlId));
            // Forgets the call of the leading press, so a hold row sees SendKeyState2 alone and
            // not SendKeyState1 before it.
            hvr::SvcCore::Instance().ClearCalls();
            ASSERT_TRUE(f->Press(c.ctrlId, c.state));
        } else {
            // No pen makes this state: the host's message as it would come.
            f->Page()->DefWindowProcW(WM_BTNSTATE, c.ctrlId, c.state);
        }
        // Other calls to the services are allowed here. Just the key calls are compared, and two
        // of them where one is expected would fail.
        std::vector<std::string> sent;
        for (const std::string& call : f->ServiceCalls())
            if (call.find("SendKeyState") != std::string::npos)
                sent.push_back(call);
        // The streamed message is evaluated only when the expectation fails, that is when sent has
        // an entry, so front() is not reached on an empty vector.
        if (c.expected[0] == 0)
            EXPECT_TRUE(sent.empty()) << sent.front();
        else
            EXPECT_EQ(sent, std::vector<std::string>{c.expected});
        EXPECT_EQ(f->CloseAndCheck(), "");
    }
}

TEST(HandsfreeRouting, PopupCloseButtonHidesThePopupOnly)
{
    auto f = MakeFixture({.subPage = 2});
    ASSERT_TRUE(f->Ready());
    // The pop-up has to be up before the tap. Without the check on its close button, the two
    // hidden checks below would also pass if the report had shown nothing.
    ReportValue(*f, 54, 3);
    ASSERT_TRUE(ShownOn(f->Page(), 5364));
    hvr::SvcCore::Instance().ClearCalls();
    ASSERT_TRUE(f->Tap(5364));
    EXPECT_FALSE(ShownOn(f->Page(), 5362));
    EXPECT_FALSE(ShownOn(f->Page(), 5364));
    // The calls were cleared after the report, so this loop looks at what the tap itself caused:
    // closing the pop-up must not send a command to the phone.
    for (const std::string& call : f->ServiceCalls())
        EXPECT_EQ(call.find("SendBtCommand"), std::string::npos) << call;
    EXPECT_EQ(f->CloseAndCheck(), "");
}

} // namespace
