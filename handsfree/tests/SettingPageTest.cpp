// The phone settings page through the stand-in host and PhoneLinkSvc: what it
// asks for when opened, the name and PIN, the option checks, the field being
// edited and the keyboard keys that go with it.

#include "handsfree/tests/HandsfreeTestSupport.h"

#include "pagehost/PageAccess.h"
#include "host/IHVRCtrlBase.h"

#include <gtest/gtest.h>

namespace {

using namespace hftest;

// The recorded calls are cleared once the fixture is ready, so the list below holds what the
// switch to sub-page 7 causes and nothing from start-up. Comparing whole vectors checks order and
// count as well: a repeated or reordered query fails.
TEST(SettingPage, AsksForEveryValueWhenOpenedAndShowsThem)
{
    auto f = MakeFixture();
    ASSERT_TRUE(f->Ready());
    hvr::SvcCore::Instance().ClearCalls();
    f->SwitchSubPage(7);
    CHVRPage* settings = PageWithSubId(7);
    ASSERT_EQ(ClassOf(settings), "CSettingPage");
    // Calls of other kinds are left out, so they cannot upset the comparison.
    std::vector<std::string> asked;
    for (const std::string& call : CallsOf("PhoneLinkSvc"))
        if (call.find("QueryBtInfo") != std::string::npos || call.find("SetCurPage") != std::string::npos)
            asked.push_back(call);
    EXPECT_EQ(asked, (std::vector<std::string>{
                         "PhoneLinkSvc.SetCurPage(7)", "PhoneLinkSvc.QueryBtInfo(5,0)", "PhoneLinkSvc.QueryBtInfo(6,0)",
                         "PhoneLinkSvc.QueryBtInfo(11,0)", "PhoneLinkSvc.QueryBtInfo(12,0)",
                         "PhoneLinkSvc.QueryBtInfo(18,0)", "PhoneLinkSvc.QueryBtInfo(10,0)",
                         "PhoneLinkSvc.QueryBtInfo(29,0)", "PhoneLinkSvc.QueryBtInfo(32,0)"}));
    EXPECT_EQ(TextOn(settings, 5157), u"Name");
    EXPECT_EQ(TextOn(settings, 5338), u"Auto connect");
    EXPECT_FALSE(StateOf(settings, 5126)->enabled);
    ReportText(*f, 5, u"Car kit");
    ReportText(*f, 6, u"0000");
    EXPECT_EQ(TextOn(settings, 5158), u"Car kit");
    EXPECT_EQ(TextOn(settings, 5160), u"0000");

    struct Case {
        UINT code;
        LPARAM value;
        UINT check;
        int state;
    };
    // Each check is switched on and then off again, so the off row cannot pass on the starting
    // state. The values 7 and -1 show that the check does not depend on the value being exactly 1.
    const Case cases[] = {{11, 7, 5163, 1}, {11, 0, 5163, 0}, {12, 1, 5164, 1}, {12, 0, 5164, 0},
                          {29, -1, 5320, 1}, {29, 0, 5320, 0}};
    for (const Case& c : cases) {
        // The trace number joins code and value: code 11 with 7 gives 117, and code 29 with -1
        // gives 297, because -1 & 7 is 7.
        SCOPED_TRACE(c.code * 10 + static_cast<UINT>(c.value & 7));
        ReportValue(*f, c.code, c.value);
        EXPECT_EQ(StateOf(settings, c.check)->checkState, c.state);
    }
    // Code 32 decides whether option 5320 is shown at all, while code 29 above sets its check.
    ReportValue(*f, 32, 1);
    EXPECT_TRUE(ShownOn(settings, 5320));
    ReportValue(*f, 32, 2);
    EXPECT_FALSE(ShownOn(settings, 5320));
    EXPECT_EQ(f->CloseAndCheck(), "");
}

TEST(SettingPage, TheEditedFieldIsDisabledAndThePinTakesDigitsOnly)
{
    auto f = MakeFixture({.subPage = 7});
    ASSERT_TRUE(f->Ready());
    CHVRPage* settings = PageWithSubId(7);
    auto enabled = [&](UINT id) { return StateOf(settings, id)->enabled; };
    // Tapping 5162 puts the PIN field 5160 in edit, which disables it and leaves the name field
    // 5158 enabled; tapping 5161 further down swaps the two.
    ASSERT_TRUE(f->Tap(5162));
    EXPECT_FALSE(enabled(5160));
    EXPECT_TRUE(enabled(5158));
    for (UINT id : {5198u, 5210u, 5223u, 5236u, 5237u}) {
        SCOPED_TRACE(id);
        EXPECT_FALSE(enabled(id));
    }
    for (UINT id : {5197u, 5239u, 5234u, 5235u, 5238u, 5224u, 5233u}) {
        SCOPED_TRACE(id);
        EXPECT_TRUE(enabled(id));
    }
    ASSERT_TRUE(f->Tap(5161));
    EXPECT_FALSE(enabled(5158));
    EXPECT_TRUE(enabled(5160));
    // Keys that the PIN edit had disabled come back for the name; 5224 is enabled in both edits.
    for (UINT id : {5198u, 5223u, 5236u, 5237u, 5224u}) {
        SCOPED_TRACE(id);
        EXPECT_TRUE(enabled(id));
    }
    // The keys of the edit buttons go to the phone service.
    hvr::SvcCore::Instance().ClearCalls();
    ASSERT_TRUE(f->Tap(5163));
    EXPECT_EQ(f->ServiceCalls(),
              (std::vector<std::string>{"PhoneLinkSvc.SendKeyState1(13)", "PhoneLinkSvc.SendKeyState0(13)"}));
    EXPECT_EQ(f->CloseAndCheck(), "");
}

TEST(SettingPage, TheKeyboardsBackspaceSendsItsCommandsAndTheCaseCodeNeedsThePageShown)
{
    auto f = MakeFixture({.subPage = 7});
    ASSERT_TRUE(f->Ready());
    CHVRPage* settings = PageWithSubId(7);
    ReportValue(*f, 10, 1); // the frame's keyboard
    hvr::SvcCore::Instance().ClearCalls();
    ASSERT_TRUE(f->Tap(5234));
    EXPECT_EQ(f->LastServiceCall(), "PhoneLinkSvc.SendBtCommand(212,256)");
    // Message 0x0111 is WM_COMMAND, sent straight to the page because the tap above gives the
    // other command: the first argument is now 213 instead of 212.
    f->Page()->DefWindowProcW(0x0111, 5240, 0); // the held command
    EXPECT_EQ(f->LastServiceCall(), "PhoneLinkSvc.SendBtCommand(213,256)");

    ReportValue(*f, 18, 1);
    EXPECT_EQ(StateOf(settings, 5236)->images, (std::vector<int>{162, 161, 162, 163}));
    EXPECT_EQ(TextOn(settings, 5236), u"");
    f->SwitchSubPage(2); // the settings page hidden
    // A marker text: it must outlive the second code 18 report, which shows that the hidden page
    // left this key alone.
    hvr::host::CHVRPageAccess::FindCtrl(settings, 5237)->SetText(u"kept");
    ReportValue(*f, 18, 1);
    EXPECT_EQ(TextOn(settings, 5237), u"kept");
    EXPECT_EQ(f->CloseAndCheck(), "");
}

} // namespace
