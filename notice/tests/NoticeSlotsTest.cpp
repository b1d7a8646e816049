// The notice slots: blocks to slot rectangles, attached controls, deletion
// and reuse, the style table and its follow-up requests.

#include "notice/tests/NoticeTestSupport.h"

#include "host/IHVRCtrlBase.h"
#include "pagehost/HostFrameState.h"
#include "platform/Rect.h"

#include <gtest/gtest.h>

#include <algorithm>

using namespace noticetest;

namespace {

constexpr RECT kBarSlot0 = {282, 0, 781, 67};
constexpr RECT kBarSlot1 = {282, 340, 781, 407};
constexpr RECT kBarSlot2 = {282, 533, 781, 600};
const std::vector<UINT> kVolIds = {4887, 4880, 4891, 4890, 4888, 4889};

bool Released(PageFixture& f, UINT ctrlId)
{
    const hvr::host::ControlState* state = f.State(ctrlId);
    if (!state)
        return false;
    for (const hvr::host::RecordedMsg& msg : state->recorded)
        if (msg.uCode == 0xFFFF && msg.wParam == 0 && msg.lParam == 9999)
            return true;
    return false;
}

bool AllAttached(const std::vector<UINT>& ids)
{
    for (UINT id : ids)
        if (!Attached(id))
            return false;
    return true;
}

bool NoneAttached(const std::vector<UINT>& ids)
{
    for (UINT id : ids)
        if (Attached(id))
            return false;
    return true;
}

} // namespace

TEST(NoticeSlots, VolumeInSlot0BuildsTheBarAndHidesTheOthers)
{
    auto f = MakeNotice();
    Notice(*f, {1, 0, 0}, {1, 4, 24});
    EXPECT_TRUE(KeepsExactly(*f, kBarSlot0));
    EXPECT_TRUE(AllAttached(kVolIds));
    const std::vector<std::string> hostCalls = f->Layer().Calls().All();
    EXPECT_EQ(std::count(hostCalls.begin(), hostCalls.end(), "SetNoticeInfo(block,1)"), 1);
    // The bar's controls at their places (worked out from the slot's corner).
    EXPECT_EQ(Rc(f->State(4887)->rect), "(282,0,743,67)");
    EXPECT_EQ(Rc(f->State(4880)->rect), "(702,0,732,67)");
    EXPECT_EQ(Rc(f->State(4890)->rect), "(306,12,348,54)");
    EXPECT_EQ(f->State(4890)->images, std::vector<int>{62});
    EXPECT_EQ(Rc(f->State(4888)->rect), "(420,0,700,67)");
    EXPECT_EQ(Rc(f->State(4889)->rect), "(371,0,420,67)");
    EXPECT_TRUE(f->State(4880)->shown);
    EXPECT_FALSE(f->State(4891)->shown);
    // Slots 1 and 2 were hidden: nothing there keeps a press.
    EXPECT_EQ(PenDown(*f, 300, 350), 1);
    EXPECT_EQ(PenDown(*f, 300, 550), 1);
    EXPECT_EQ(f->CloseAndCheck(), "");
}

TEST(NoticeSlots, Style0InSlot0EmptiesItAndLeavesTheLaterSlotsAlone)
{
    auto f = MakeNotice();
    Notice(*f, {0, 1, 0}, {0, 24, 0});
    ASSERT_TRUE(Attached(4908));
    EXPECT_TRUE(KeepsExactly(*f, kBarSlot1));

    // Slot 0 with style 0 stops the block: slot 1 is not hidden, slot 2 not built.
    Notice(*f, {1, 0, 1}, {0, 0, 1});
    EXPECT_TRUE(Attached(4908));
    EXPECT_TRUE(KeepsExactly(*f, kBarSlot1));
    EXPECT_EQ(f->State(4887), nullptr);
    EXPECT_EQ(PenDown(*f, 300, 10), 1);
    EXPECT_EQ(f->CloseAndCheck(), "");
}

TEST(NoticeSlots, HideThenShowReusesTheControlsAndANewShowReplacesThem)
{
    auto f = MakeNotice();
    ShowInSlot0(*f, 1);
    IHVRCtrlBase* bar = f->Ctrl(4887);
    ASSERT_NE(bar, nullptr);

    // Hidden: detached, released, kept in the page, slot empty.
    Notice(*f, {0, 0, 0}, {1, 0, 0});
    EXPECT_TRUE(NoneAttached(kVolIds));
    EXPECT_TRUE(Released(*f, 4887));
    EXPECT_EQ(f->Ctrl(4887), bar);
    EXPECT_TRUE(KeepsNothing(*f));

    // Shown again in slot 2: the same objects, moved there.
    Notice(*f, {0, 0, 1}, {0, 0, 1});
    EXPECT_EQ(f->Ctrl(4887), bar);
    EXPECT_TRUE(AllAttached(kVolIds));
    EXPECT_EQ(Rc(f->State(4887)->rect), "(282,533,743,600)");
    EXPECT_TRUE(KeepsExactly(*f, kBarSlot2));

    // Shown once more while shown: the slot's controls are deleted and made
    // anew (a new control carries no release message).
    Notice(*f, {0, 0, 1}, {0, 0, 1});
    ASSERT_NE(f->State(4887), nullptr);
    EXPECT_FALSE(Released(*f, 4887));
    EXPECT_TRUE(AllAttached(kVolIds));
    EXPECT_EQ(f->CloseAndCheck(), "");
}

TEST(NoticeSlots, TheWParam0PathRebuildsTheLastSlotWithItsRectangle)
{
    auto f = MakeNotice();
    Notice(*f, {0, 1, 0}, {0, 1, 0});
    ASSERT_TRUE(KeepsExactly(*f, kBarSlot1));
    // wParam 0: slot m_iPos (2, the last handled) is rebuilt; its show flag
    // is 0, so nothing happens.
    Notice(*f, {0, 0, 0}, {0, 0, 24}, 0);
    EXPECT_EQ(f->State(4908), nullptr);
    // A show flag for slot 2: the media strip is built at slot 2's last
    // origin (that of slot 1's bar, where the loop left it) and the slot
    // keeps the rectangle it had (empty).
    Notice(*f, {0, 0, 1}, {0, 0, 24}, 0);
    ASSERT_NE(f->State(4908), nullptr);
    EXPECT_EQ(Rc(f->State(4908)->rect), "(282,340,743,407)");
    EXPECT_TRUE(KeepsExactly(*f, kBarSlot1));
    EXPECT_EQ(f->CloseAndCheck(), "");
}

TEST(NoticeSlots, AControlReusedByAnotherSlotStandsInThatSlotOnly)
{
    auto f = MakeNotice();
    // Both slots show the media strip: slot 1 reuses slot 0's controls.
    Notice(*f, {1, 1, 0}, {24, 24, 0});
    IHVRCtrlBase* strip = f->Ctrl(4908);
    ASSERT_NE(strip, nullptr);
    EXPECT_EQ(Rc(f->State(4908)->rect), "(282,340,743,407)");
    // Slot 0 takes the volume bar (emptying slot 0 for good) and slot 1 is
    // hidden: the strip belongs to slot 1, so it is detached and kept, never
    // deleted under slot 1's list.
    Notice(*f, {1, 0, 0}, {1, 24, 0});
    EXPECT_EQ(f->Ctrl(4908), strip);
    EXPECT_FALSE(Attached(4908));
    EXPECT_TRUE(Released(*f, 4908));
    EXPECT_TRUE(AllAttached(kVolIds));
    // And the strip can come back.
    Notice(*f, {0, 0, 1}, {0, 0, 24});
    EXPECT_TRUE(Attached(4908));
    EXPECT_EQ(f->CloseAndCheck(), "");
}

TEST(NoticeSlots, EachStyleGetsItsRectangleBuilderAndFollowUps)
{
    struct Case {
        int style;
        RECT keeps;      // empty: no press is kept
        UINT firstCtrl;  // the first control the builder attaches (0: none)
        std::vector<std::string> queries;
        int updates;     // WM_HVRTIPUPDATE from the notice itself
    };
    const RECT none = {0, 0, 0, 0};
    const RECT keypad = {445, 65, 900, 520};
    const RECT phone = {203, 100, 818, 456};
    const RECT prompt = {290, 180, 735, 420};
    const RECT voice = {258, 126, 804, 475};
    const std::vector<std::string> volume = {"CommSvc.QueryInfo(255)", "AudioSvc.QueryAudioInfo(14,0)",
                                             "CommSvc.QueryInfo(4)"};
    const Case cases[] = {
        {-1, none, 0, {}, 0},
        {0, none, 0, {}, 0},
        {1, kBarSlot0, 4887, volume, 0},
        {2, phone, 4892, {"PhoneLinkSvc.QueryBtInfo(3,0)", "PhoneLinkSvc.QueryBtInfo(7,0)",
                       "PhoneLinkSvc.QueryBtInfo(8,0)", "PhoneLinkSvc.QueryBtInfo(17,0)"}, 0},
        {3, none, 0, {}, 0},
        {4, kBarSlot0, 4887, {"AudioSvc.QueryAudioInfo(0,0)"}, 0},
        {5, kBarSlot0, 4887, {"AudioSvc.QueryAudioInfo(1,0)"}, 0},
        {6, kBarSlot0, 4887, {"AudioSvc.QueryAudioInfo(2,0)"}, 0},
        {7, kBarSlot0, 4887, {"AudioSvc.QueryAudioInfo(3,0)"}, 0},
        {8, kBarSlot0, 4887, {"AudioSvc.QueryAudioInfo(12,0)"}, 0},
        {9, kBarSlot0, 4887, {"AudioSvc.QueryAudioInfo(13,0)"}, 0},
        {10, none, 0, {}, 0},
        {11, none, 0, {}, 0},
        {12, keypad, 4865, {}, 0},
        {13, none, 0, {}, 0},
        {14, kBarSlot0, 4887, {"AudioSvc.QueryAudioInfo(5,0)"}, 0},
        {15, kBarSlot0, 4887, {"CommSvc.QueryInfo(255)", "AudioSvc.QueryAudioInfo(16,0)", "CommSvc.QueryInfo(4)"}, 0},
        {16, kBarSlot0, 4887, {"CommSvc.QueryInfo(255)", "AudioSvc.QueryAudioInfo(15,0)", "CommSvc.QueryInfo(4)"}, 0},
        {17, none, 0, {}, 0},
        {18, none, 0, {}, 0},
        {19, keypad, 4865, {}, 0},
        {20, none, 0, {}, 0},
        {21, none, 0, {}, 0},
        {22, none, 0, {}, 0},
        {23, none, 0, {}, 0},
        {24, kBarSlot0, 4908, {"CommSvc.QueryInfo(17)"}, 0},
        {25, none, 4912, {}, 0},
        {26, none, 4943, {}, 0},
        {27, none, 0, {}, 0},
        {28, none, 0, {}, 0},
        {29, none, 0, {}, 0},
        {30, prompt, 5007, {}, 0},
        {31, prompt, 5011, {}, 0},
        {32, prompt, 5015, {"PhoneLinkSvc.QueryBtInfo(63,0)"}, 0},
        {33, kBarSlot0, 4887, {"CommSvc.QueryInfo(21)"}, 0},
        {34, kBarSlot0, 4887, {"CommSvc.QueryInfo(17)"}, 0},
        {35, voice, 5019, {"PhoneLinkSvc.QueryBtInfo(65,0)"}, 0},
        {36, none, 0, {}, 0},
        {37, none, 0, {}, 0},
        {38, prompt, 5023, {}, 1},
        {39, none, 0, {}, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.style);
        auto f = MakeNotice();
        const std::vector<UINT> before = LayerIds();
        const size_t from = CallCount();
        const int updatesBefore = Updates();
        ShowInSlot0(*f, c.style);
        if (IsRectEmpty(&c.keeps))
            EXPECT_TRUE(KeepsNothing(*f));
        else if (c.style == 19) // its keys reach past the slot (see the pen tests)
            EXPECT_TRUE(PenDown(*f, c.keeps.left, c.keeps.top) == 0 && PenDown(*f, 444, 65) == 1);
        else
            EXPECT_TRUE(KeepsExactly(*f, c.keeps));
        const std::vector<UINT> after = LayerIds();
        const UINT first = after.size() > before.size() ? after[before.size()] : 0;
        EXPECT_EQ(first, c.firstCtrl);
        EXPECT_EQ(QueriesSince(from), c.queries);
        EXPECT_EQ(Updates() - updatesBefore, c.updates);
        EXPECT_EQ(f->CloseAndCheck(), "");
    }
}
