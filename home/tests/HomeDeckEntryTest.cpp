// The launcher's plug-in entry, its set-up through the host, the routing of
// button states and the page's life to its closing.

#include "home/tests/HomeDeckTestSupport.h"

#include "host/Messages.h"
#include "pagehost/HostFrameState.h"
#include "pagehost/PageAccess.h"
#include "pagehost/WindowThread.h"
#include "platform/Library.h"

#include <gtest/gtest.h>

using namespace hometest;
using hvr::host::CHVRPageAccess;
using hvr::host::WindowThread;

namespace {

using QueryPageIdFun = int (*)(int*);
using CreatePageFun = int (*)(CHVRPage**, int);

constexpr UINT kClock = 500;
constexpr UINT kFirstGridButton = 267; // record 3, the first of the start-up order

} // namespace

TEST(HomeDeckEntry, CreatePageGivesOnePageAndRefusesAFilledOrMissingOutPointer)
{
    auto f = MakeFixture();
    ASSERT_TRUE(f->Ready());
    EXPECT_EQ(f->PageId(), 1u);

    HMODULE module = LoadLibraryW(u"HomeDeck.QPage");
    ASSERT_NE(module, nullptr);
    auto queryPageId = reinterpret_cast<QueryPageIdFun>(GetProcAddress(module, "QueryPageId"));
    auto createPage = reinterpret_cast<CreatePageFun>(GetProcAddress(module, "CreatePage"));
    ASSERT_NE(queryPageId, nullptr);
    ASSERT_NE(createPage, nullptr);
    int pageId = 0;
    EXPECT_EQ(queryPageId(&pageId), 0);
    EXPECT_EQ(pageId, 1);

    CHVRPage* const held = f->Page();
    struct Case {
        const char* name;
        bool nullOut;
        CHVRPage* before;
        int result;
        CHVRPage* after;
    } cases[] = {
        {"no out-pointer", true, nullptr, 1, nullptr},
        {"filled out-pointer", false, held, 1, held},
        {"empty out-pointer", false, nullptr, 255, held},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CHVRPage* page = c.before;
        EXPECT_EQ(createPage(c.nullOut ? nullptr : &page, 0), c.result);
        EXPECT_EQ(page, c.after);
    }
    EXPECT_EQ(CHVRPageAccess::LivePageCount(), 1u);

    EXPECT_EQ(f->CloseAndCheck(), "");
    // The page is gone: the next call makes a new one.
    CHVRPage* fresh = nullptr;
    EXPECT_EQ(createPage(&fresh, 7), 0);
    ASSERT_NE(fresh, nullptr);
    CHVRPage* again = nullptr;
    EXPECT_EQ(createPage(&again, 0), 255);
    EXPECT_EQ(again, fresh);
    delete fresh;
    EXPECT_EQ(CHVRPageAccess::LivePageCount(), 0u);
    FreeLibrary(module);
}

TEST(HomeDeckEntry, InitPageAsksInOrderAndBindsSettingSvc)
{
    auto f = MakeFixture();
    ASSERT_TRUE(f->Ready());
    const std::vector<std::string> comm = CallsOf("CommSvc");
    const std::vector<std::string> queries = [&] {
        std::vector<std::string> q;
        for (const std::string& call : comm)
            if (call.rfind("CommSvc.QueryInfo", 0) == 0)
                q.push_back(call);
        return q;
    }();
    // 243 first; InitLanguage asks for 16, 6 and 17; then 6, the order and the
    // functions, and last the source, 255 and the date mode.
    const std::vector<std::string> expected = {
        "CommSvc.QueryInfo(243)", "CommSvc.QueryInfo(16)",  "CommSvc.QueryInfo(6)",  "CommSvc.QueryInfo(17)",
        "CommSvc.QueryInfo(6)",   "CommSvc.QueryInfo(162)", "CommSvc.QueryInfo(160)", "CommSvc.QueryInfo(17)",
        "CommSvc.QueryInfo(255)", "CommSvc.QueryInfo(16)"};
    EXPECT_EQ(queries, expected);
    EXPECT_TRUE(Called("SettingSvc.QuerySettingInfo(1,0)"));
    EXPECT_EQ(f->Services().RegistrationCount(u"SettingSvc"), 1u);
    EXPECT_EQ(hvr::host::HostFrameState::Instance().DisplayMode(), 3);
    // The clock and logo presses are bound to their commands; 429 and 430
    // are disabled.
    ASSERT_NE(f->State(439), nullptr);
    EXPECT_EQ(f->State(439)->button.uHeldCommand, 437u);
    EXPECT_EQ(f->State(436)->button.uHeldCommand, 438u);
    EXPECT_FALSE(f->State(429)->enabled);
    EXPECT_FALSE(f->State(430)->enabled);
    EXPECT_EQ(f->CloseAndCheck(), "");
}

// The layout variant must be in place before the layout is read: only an
// answer inside InitPage selects the wide layout and rectangle set B.
TEST(HomeDeckEntry, LayoutVariantAnsweredInsideInitPageSelectsLayoutAndRectangles)
{
    const RECT clockA = {320, 180, 700, 300};
    const RECT clockB = {330, 170, 690, 300};
    struct Case {
        const char* name;
        std::string script;
        LPARAM late; // raised after InitPage; -1 none
        bool setB;
    } cases[] = {
        {"no answer", "", -1, false},
        {"answer 6", "answer CommSvc 243 value 6", -1, true},
        {"answer 5", "answer CommSvc 243 value 5", -1, false},
        {"answer 0x106 (low byte 6)", "answer CommSvc 243 value 0x106", -1, true},
        {"late answer 6", "", 6, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto f = MakeFixture(c.script);
        ASSERT_TRUE(f->Ready());
        if (c.late >= 0)
            RaiseValue(*f, 243, c.late);
        RaiseBlock(*f, 163, FunctionBlock(0, {}, 0));
        ASSERT_NE(f->State(kClock), nullptr);
        EXPECT_TRUE(SameRect(f->State(kClock)->rect, c.setB ? clockB : clockA));
        ASSERT_NE(f->State(kFirstGridButton), nullptr);
        // The first place: (0, 66) 189 x 101 with its text at (14, 78) in set
        // A; 193 x 102 with the text at (0, 71) in set B.
        const RECT button = c.setB ? RECT{0, 66, 193, 168} : RECT{0, 66, 189, 167};
        const RECT text = c.setB ? RECT{0, 71, 153, 147} : RECT{14, 78, 167, 154};
        EXPECT_TRUE(SameRect(f->State(kFirstGridButton)->rect, button));
        EXPECT_TRUE(SameRect(f->State(kFirstGridButton)->textRect, text));
        EXPECT_EQ(f->CloseAndCheck(), "");
    }
}

// Every launcher key goes to CommSvc, whatever its common flag; a control
// without a key and an unknown state go to the host.
TEST(HomeDeckEntry, ButtonStatesRouteKeysToCommSvc)
{
    auto f = MakeFixture(FunctionsAnswer(FunctionBlock(0, {}, 0)));
    ASSERT_TRUE(f->Ready());
    f->BindKey(kClock, 77, false);
    struct Case {
        UINT ctrl;
        LPARAM state;
        std::vector<std::string> calls;
    } cases[] = {
        {267, 1, {"CommSvc.SendKeyState1(5)"}},  // grid button, key from the table
        {267, 2, {"CommSvc.SendKeyState2(5)"}},
        {267, 0, {"CommSvc.SendKeyState0(5)"}},
        {267, 3, {}},                            // unknown state: the host's
        {257, 1, {"CommSvc.SendKeyState1(15)"}}, // layout button, common key
        {kClock, 1, {"CommSvc.SendKeyState1(77)"}}, // not a common key
        {431, 1, {}},                            // no key
        {290, 1, {}},                            // no such control, no key
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.ctrl << " state " << c.state);
        f->Services().ClearCalls();
        EXPECT_EQ(WindowThread::Deliver(f->Page(), WM_BTNSTATE, c.ctrl, c.state, false), 0);
        EXPECT_EQ(CallsOf("CommSvc"), c.calls);
    }
    // The whole road from the control: a tap is a press and a release.
    f->Services().ClearCalls();
    ASSERT_TRUE(f->Tap(268));
    EXPECT_EQ(CallsOf("CommSvc"), (std::vector<std::string>{"CommSvc.SendKeyState1(7)", "CommSvc.SendKeyState0(7)"}));
    EXPECT_EQ(f->CloseAndCheck(), "");
}

TEST(HomeDeckEntry, ClosePageOnlyHidesAndShowPageBringsTheGridBack)
{
    auto f = MakeFixture(FunctionsAnswer(FunctionBlock(0, {}, 0)));
    ASSERT_TRUE(f->Ready());
    CHVRPage* page = f->Page();
    EXPECT_TRUE(CHVRPageAccess::IsShown(page));
    EXPECT_EQ(page->ClosePage(), 0);
    EXPECT_FALSE(CHVRPageAccess::IsShown(page));
    EXPECT_TRUE(Exists(*f, kFirstGridButton));
    f->ShowPage(1);
    EXPECT_TRUE(CHVRPageAccess::IsShown(page));
    EXPECT_TRUE(Shown(*f, kFirstGridButton));
    EXPECT_EQ(f->CloseAndCheck(), "");
}

// Closing with the tip open: the page's timer, its registrations and its
// service references all go with it.
TEST(HomeDeckEntry, ClosingLeavesNoTimerReferenceOrRegistration)
{
    auto f = MakeFixture(FunctionsAnswer(FunctionBlock(0, {}, 0)));
    ASSERT_TRUE(f->Ready());
    RaiseBlock(*f, 7, {0x00, 2});
    ASSERT_TRUE(f->Tap(267));
    ASSERT_TRUE(Shown(*f, 498));
    EXPECT_EQ(f->CloseAndCheck(), "");
}
