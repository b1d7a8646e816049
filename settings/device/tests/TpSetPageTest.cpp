// The touch-panel page through the stand-in host: its code-built controls
// and the OK key, a common key for CommSvc.

#include "settings/device/tests/DeviceTestSupport.h"

#include "host/CtrlKinds.h"
#include "host/Messages.h"

#include <gtest/gtest.h>

using namespace devicetest;

namespace {

// Sub page number handed to SwitchSubPage; the settings menu's table pairs 14 with kBtnTouchPanel.
constexpr UINT kTpPage = 14;

} // namespace

TEST(TpSetPage, BuildsItsThreeControlsAndTheOkKeyGoesToCommSvc)
{
    auto f = MakeFixture();
    ASSERT_TRUE(f->Ready());
    f->SwitchSubPage(kTpPage);
    EXPECT_EQ(CtrlBox(*f, 1558), (Box{250, 76, 754, 430}));
    EXPECT_EQ(Images(*f, 1558), std::vector<int>{0});
    EXPECT_EQ(CtrlBox(*f, 1554), (Box{552, 403, 151, 80}));
    EXPECT_EQ(TextBox(*f, 1554), (Box{552, 403, 151, 80}));
    EXPECT_EQ(Text(*f, 1554), u"OK");
    // State gives null for a control that does not exist, so this stops the test before the lines
    // below dereference it.
    ASSERT_NE(f->State(1554), nullptr);
    EXPECT_EQ(f->State(1554)->colours, (std::vector<COLORREF>{0x101010, 0xFF9000}));
    EXPECT_EQ(f->State(1554)->format, 37u);
    ASSERT_EQ(f->State(1554)->fonts.size(), 1u);
    EXPECT_EQ(f->State(1554)->fonts[0].lfHeight, 30);
    EXPECT_EQ(CtrlBox(*f, 1557), (Box{374, 228, 425, 117}));
    EXPECT_EQ(f->State(1557)->format, 5u);
    EXPECT_FALSE(Enabled(*f, 1545));

    struct Case {
        int state;
        const char* call;
    } cases[] = {{1, "CommSvc.SendKeyState1(22)"}, {2, "CommSvc.SendKeyState2(22)"}, {0, "CommSvc.SendKeyState0(22)"}};
    // The pressed state picks the CommSvc method, while the key number stays 22. Clearing the
    // record first lets the whole list be compared, so a second call to any service fails the case
    // too.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.state);
        f->Services().ClearCalls();
        ASSERT_TRUE(f->Press(1554, c.state));
        EXPECT_EQ(f->ServiceCalls(), std::vector<std::string>{c.call});
    }
    EXPECT_EQ(f->CloseAndCheck(), "");
}

TEST(TpSetPage, ARefusedButtonStillHasItsKeyAndThePageOpensAgainWithIt)
{
    auto f = MakeFixture();
    ASSERT_TRUE(f->Ready());
    // The refusal has to be set before the page opens, because the controls are made then. It
    // covers one creation, so the reopening below gets its button.
    f->RefuseCtrlOnce(1554);
    f->SwitchSubPage(kTpPage);
    EXPECT_EQ(f->State(1554), nullptr);
    EXPECT_NE(f->State(1557), nullptr);
    // Starts FALSE so that the later check proves GetPageCtrlKeyID wrote it. The key is found
    // although control 1554 does not exist.
    BOOL common = FALSE;
    EXPECT_EQ(f->Page()->GetPageCtrlKeyID(1554, &common), 22u);
    EXPECT_TRUE(common);
    // Opened again: the controls are made anew.
    f->SwitchSubPage(8);
    f->SwitchSubPage(kTpPage);
    EXPECT_EQ(Text(*f, 1554), u"OK");
    EXPECT_EQ(f->CloseAndCheck(), "");
}
