// The frame's status pop-up and phone state as the phone service's reports
// drive them: what each code shows, whether it can be closed, its text, and
// whether it outlives the 300 ms timer's nine ticks.

#include "handsfree/tests/HandsfreeTestSupport.h"

#include <gtest/gtest.h>

namespace {

using namespace hftest;

constexpr UINT kPicture = 5361;
constexpr UINT kClose = 5364;
constexpr UINT kText = 5362;

std::vector<BYTE> PairRequest(unsigned kind, const std::u16string& device)
{
    std::vector<BYTE> block(528, 0);
    PutInt(block, 0, static_cast<int>(kind));
    PutText(block, 8, device);
    return block;
}

TEST(HandsfreePopup, EachCodeShowsItsFormTextAndHold)
{
    struct Case {
        const char* name;
        UINT code;
        hvr::SvcData data;
        bool shown;
        bool closable;
        const char16_t* text;
        bool held;
    };
    const Case cases[] = {
        {"33 with 2", 33, hvr::SvcData::Value(2), true, true, u"Paired", false},
        {"33 with 3", 33, hvr::SvcData::Value(3), false, false, u"", false},
        {"50 with 1", 50, hvr::SvcData::Value(1), true, true, u"Phone disconnected", false},
        {"50 with 7", 50, hvr::SvcData::Value(7), false, false, u"", false},
        {"54 with 3", 54, hvr::SvcData::Value(3), true, true, u"Disconnecting...", false},
        {"54 with 14", 54, hvr::SvcData::Value(14), true, true, u"Pairing...", false},
        {"54 with 15", 54, hvr::SvcData::Value(15), true, false, u"Waiting for the phone...", true},
        {"54 with 17", 54, hvr::SvcData::Value(17), true, true, u"", false},
        {"54 with 9", 54, hvr::SvcData::Value(9), false, false, u"", false},
        {"55 with 0", 55, hvr::SvcData::Value(0), true, false, u"Downloading contacts...", true},
        {"55 with 2", 55, hvr::SvcData::Value(2), true, true, u"No contacts", false},
        {"55 far out", 55, hvr::SvcData::Value(0x7FFFFFFF), true, true, u"", false},
        {"55 below", 55, hvr::SvcData::Value(-100), true, true, u"", false},
        {"56 with 1", 56, hvr::SvcData::Value(1), true, false, u"Reading the phone...", true},
        {"56 with 4", 56, hvr::SvcData::Value(4), true, true, u"Memory full", false},
        {"56 with 9", 56, hvr::SvcData::Value(9), false, false, u"", false},
        {"51 with a name", 51, hvr::SvcData::Block(PairRequest(0, u"Alice")), true, true, u"Pair with Alice", true},
        {"51 without", 51, hvr::SvcData::Block(PairRequest(1, u"")), true, true, u"Pairing request", true},
        {"51 kind 2", 51, hvr::SvcData::Block(PairRequest(2, u"Bob")), false, false, u"", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto f = MakeFixture();
        ASSERT_TRUE(f->Ready());
        CHVRPage* frame = f->Page();
        Report(*f, c.code, c.data);
        EXPECT_EQ(ShownOn(frame, kText), c.shown);
        EXPECT_EQ(ShownOn(frame, kClose), c.shown && c.closable);
        EXPECT_EQ(ShownOn(frame, kPicture), c.shown && !c.closable);
        EXPECT_EQ(TextOn(frame, kText), c.text);
        // Nine ticks take an unheld pop-up away.
        f->Advance(2700);
        EXPECT_EQ(ShownOn(frame, kText), c.shown && c.held);
        EXPECT_EQ(f->CloseAndCheck(), "");
    }
}

TEST(HandsfreePopup, EighthTickKeepsItNinthHidesIt)
{
    auto f = MakeFixture();
    ASSERT_TRUE(f->Ready());
    ReportValue(*f, 50, 0);
    f->Advance(2400);
    EXPECT_TRUE(ShownOn(f->Page(), kText));
    f->Advance(300);
    EXPECT_FALSE(ShownOn(f->Page(), kText));
    // A held one stays; code 62 repeats it and lets it go.
    ReportValue(*f, 54, 16);
    f->Advance(3000);
    EXPECT_TRUE(ShownOn(f->Page(), kPicture));
    ReportValue(*f, 50, 7); // shows nothing, but lets go of the hold
    f->Advance(2700);
    EXPECT_FALSE(ShownOn(f->Page(), kText));
    EXPECT_EQ(f->CloseAndCheck(), "");
}

TEST(HandsfreePopup, NotShownWhileTheFrameIsHiddenAndCodeSixtyTwoRepeats)
{
    auto f = MakeFixture();
    ASSERT_TRUE(f->Ready());
    f->ShowPage(0);
    ReportValue(*f, 33, 2);
    EXPECT_FALSE(ShownOn(f->Page(), kText));
    f->ShowPage(1);
    ReportValue(*f, 62, 0);
    EXPECT_FALSE(ShownOn(f->Page(), kText));

    ReportValue(*f, 56, 1); // held, not closable
    ASSERT_TRUE(ShownOn(f->Page(), kPicture));
    ReportValue(*f, 62, 0);
    EXPECT_TRUE(ShownOn(f->Page(), kPicture));
    f->Advance(2700);
    EXPECT_TRUE(ShownOn(f->Page(), kPicture)); // not closable: the hold stays
    ReportValue(*f, 33, 2);
    ReportValue(*f, 62, 0); // shown and closable: the hold goes
    f->Advance(2700);
    EXPECT_FALSE(ShownOn(f->Page(), kText));
    EXPECT_EQ(f->CloseAndCheck(), "");
}

TEST(HandsfreePopup, TheTimerHidesThePopupOfTheObjectThatShowedIt)
{
    // The dial page is made after the frame, so it is the last object; the
    // frame shows the pop-up on its own controls, and those go.
    auto f = MakeFixture({.subPage = 2});
    ASSERT_TRUE(f->Ready());
    ReportValue(*f, 54, 3);
    ASSERT_TRUE(ShownOn(f->Page(), kText));
    f->Advance(2700);
    EXPECT_FALSE(ShownOn(f->Page(), kText));
    EXPECT_FALSE(ShownOn(f->Page(), kClose));
    ReportValue(*f, 54, 4);
    ASSERT_TRUE(ShownOn(f->Page(), kClose));
    f->Page()->ClosePage();
    EXPECT_FALSE(ShownOn(f->Page(), kText));
    EXPECT_EQ(f->CloseAndCheck(), "");
}

TEST(HandsfreeFrame, KeyboardCaseAndInputLineFollowTheService)
{
    auto f = MakeFixture();
    ASSERT_TRUE(f->Ready());
    CHVRPage* frame = f->Page();
    EXPECT_FALSE(ShownOn(frame, 5197));
    EXPECT_EQ(TextOn(frame, 5198), u"A");
    ReportValue(*f, 10, 1);
    EXPECT_TRUE(ShownOn(frame, 5197));
    EXPECT_TRUE(ShownOn(frame, 5233));
    ReportValue(*f, 18, 0);
    EXPECT_EQ(TextOn(frame, 5198), u"a");
    EXPECT_EQ(TextOn(frame, 5223), u"z");
    EXPECT_EQ(TextOn(frame, 5227), u"3");
    ReportText(*f, 26, u"0123");
    EXPECT_EQ(TextOn(frame, 5239), u"0123");
    // A text longer than a block's 260 units is cut there.
    std::vector<BYTE> longText(602, 0);
    PutText(longText, 0, std::u16string(300, u'7'));
    Report(*f, 26, hvr::SvcData::Block(longText));
    EXPECT_EQ(TextOn(frame, 5239), std::u16string(260, u'7'));
    ReportValue(*f, 10, 0);
    EXPECT_FALSE(ShownOn(frame, 5197));
    // The tabs carry their captions and places.
    EXPECT_EQ(TextOn(frame, 5122), u"Keypad");
    EXPECT_EQ(TextOn(frame, 5123), u"Contacts");
    const RECT rect = StateOf(frame, 5235)->rect;
    EXPECT_EQ(rect.left, 19);
    EXPECT_EQ(rect.right, 137);
    EXPECT_EQ(StateOf(frame, 5236)->rect.left, 137);
    EXPECT_EQ(StateOf(frame, 5238)->rect.left, 727);
    EXPECT_EQ(f->CloseAndCheck(), "");
}

} // namespace
