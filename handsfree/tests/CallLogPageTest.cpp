// The call log page through the stand-in host and PhoneLinkSvc: entries
// placed by their position, the list kinds, the loading look, the call state
// and dialling the selected entry.

#include "handsfree/tests/HandsfreeTestSupport.h"

#include "host/Messages.h"
#include "host/PhoneLinkBlocks.h"

#include <gtest/gtest.h>

namespace {

using namespace hftest;

// The list ids do not follow the kind numbers: items of kind 3 land in 5195, kind 4 in 5196 and
// kind 5 in 5194.
constexpr UINT kList3 = 5195;
constexpr UINT kList4 = 5196;
constexpr UINT kList5 = 5194;

// Writes the fields at fixed byte offsets, which must keep matching BTLISTITEMINFO. The block
// starts zeroed, so bytes no field writes stay 0. The number comes before the name in the block,
// though the parameters are the other way round.
std::vector<BYTE> Item(int kind, int index, int state, const std::u16string& name, const std::u16string& number)
{
    std::vector<BYTE> block(sizeof(BTLISTITEMINFO), 0);
    PutInt(block, 0, kind);
    PutInt(block, 8, index);
    PutInt(block, 12, state);
    PutText(block, 152, number);
    PutText(block, 416, name);
    return block;
}

// Code 9 delivers one list item. The default state 4 is the one that carries an entry; tests pass
// 3 or 0 for an item that must add no row.
void SendItem(hvr::pagetest::PageFixture& f, int kind, int index, const std::u16string& name,
              const std::u16string& number, int state = 4)
{
    Report(f, 9, hvr::SvcData::Block(Item(kind, index, state, name, number)));
}

// "cell 0 | cell 1" of each row.
std::vector<std::u16string> Rows(const CHVRPage* page, UINT listId)
{
    std::vector<std::u16string> rows;
    const hvr::host::ControlState* state = StateOf(page, listId);
    // A control that is not found gives the same empty result as a list without rows.
    if (!state)
        return rows;
    for (const auto& row : state->list.rows) {
        std::u16string text;
        for (size_t i = 0; i < row.size(); ++i)
            text += (i ? u" | " : u"") + row[i].text;
        rows.push_back(text);
    }
    return rows;
}

// Without "CallLogPage.xml" the page builds its controls itself.
TEST(CallLogPage, CodeBuiltControlsAsTheLayoutTableGivesThem)
{
    auto f = MakeFixture({.subPage = 6});
    const CHVRPage* page = PageWithSubId(6);
    ASSERT_NE(page, nullptr);
    // Each line gives the id, the rectangle as left, top, right, bottom, the images, then whether
    // the control is shown and whether it is enabled. The three lists share one rectangle and
    // start hidden; the slider 5246 starts shown but disabled.
    ExpectBuiltCtrls(page, {
        {5190, {209, 51, 317, 113}, {25, 137, 25, 27}, true, true},
        {5192, {317, 51, 423, 113}, {20, 133, 20, 21}, true, true},
        {5193, {423, 51, 529, 113}, {32, 141, 32, 33}, true, true},
        {5191, {529, 51, 635, 113}, {17, 132, 17, 18}, true, true},
        {5241, {635, 51, 743, 113}, {139, 138, 139, 140}, true, true},
        {5341, {195, 112, 785, 410}, {105}, true, true},
        {5195, {196, 112, 718, 410}, {10000, 211, 210, 10000, 23}, false, true},
        {5196, {196, 112, 718, 410}, {10000, 211, 210, 10000, 34}, false, true},
        {5194, {196, 112, 718, 410}, {10000, 211, 210, 10000, 19}, false, true},
        {5245, {721, 115, 782, 177}, {218, 217}, true, true},
        {5246, {721, 180, 782, 343}, {221, 221, 221, 28, 28, 28}, true, false},
        {5247, {721, 345, 782, 407}, {228, 227}, true, true},
        {5347, {347, 163, 534, 349}, {220}, false, true},
        {5248, {347, 163, 534, 349}, {0, 4, 5, 6, 7, 8, 9, 10, 11, 1, 2, 3}, false, true},
        {5349, {0, 53, 191, 428}, {212}, false, true},
    });
    EXPECT_EQ(f->CloseAndCheck(), "");
}

TEST(CallLogPage, EntriesArePlacedByTheirPosition)
{
    auto f = MakeFixture({.subPage = 6});
    ASSERT_TRUE(f->Ready());
    CHVRPage* log = PageWithSubId(6);
    ASSERT_EQ(ClassOf(log), "CCallLogPage");
    // Positions count from 1, so position 1 is row 0. On an empty list it is already past the end
    // and therefore appends.
    SendItem(*f, 3, 1, u"Ann", u"111");
    SendItem(*f, 3, 2, u"???", u"222");      // appended: the language's text
    SendItem(*f, 3, 3, u"", u"333");         // no name: the number
    SendItem(*f, 3, 9, u"Bob", u"999");      // past the end: appended
    SendItem(*f, 3, 0, u"Zero", u"000");     // no position: ignored
    SendItem(*f, 3, -4, u"Minus", u"000");
    // Position 9 arrived with three rows present, so Bob became the fourth row; no gap is filled
    // with blank rows.
    EXPECT_EQ(Rows(log, kList3), (std::vector<std::u16string>{u"Ann | 111", u"Unknown caller | 222", u"333 | 333",
                                                              u"Bob | 999"}));
    SendItem(*f, 3, 2, u"???", u"2222");     // overwriting: as received
    SendItem(*f, 3, 3, u"", u"3333");
    SendItem(*f, 3, 1, u"Ann", u"111", 3);   // no entry in it
    EXPECT_EQ(Rows(log, kList3), (std::vector<std::u16string>{u"Ann | 111", u"??? | 2222", u" | 3333", u"Bob | 999"}));

    // A name that fills the block's 260 units with no end is cut there.
    std::vector<BYTE> longName = Item(5, 1, 4, u"", u"555");
    // Overwrites the empty name with exactly 260 units, leaving no room for a terminator. Kind 5
    // puts the entry in a list of its own, so its row count starts from zero.
    PutText(longName, 416, std::u16string(260, u'L'));
    Report(*f, 9, hvr::SvcData::Block(longName));
    ASSERT_EQ(Rows(log, kList5).size(), 1u);
    EXPECT_EQ(Rows(log, kList5)[0], std::u16string(260, u'L') + u" | 555");
    EXPECT_EQ(f->CloseAndCheck(), "");
}

TEST(CallLogPage, AnItemOfAnotherKindShowsItsListAlone)
{
    auto f = MakeFixture({.subPage = 6});
    ASSERT_TRUE(f->Ready());
    CHVRPage* log = PageWithSubId(6);
    EXPECT_FALSE(ShownOn(log, kList3));
    EXPECT_FALSE(StateOf(log, 5246)->enabled);
    // The first item reveals the list of its kind, ties the slider to it and enables the slider.
    SendItem(*f, 3, 1, u"Ann", u"111");
    EXPECT_TRUE(ShownOn(log, kList3));
    EXPECT_EQ(StateOf(log, 5246)->slider.uListId, kList3);
    EXPECT_TRUE(StateOf(log, 5246)->enabled);
    // State 0 adds no row, yet the change of kind from 3 to 4 still switches the visible list and
    // the slider.
    SendItem(*f, 4, 1, u"", u"", 0);
    EXPECT_TRUE(ShownOn(log, kList4));
    EXPECT_FALSE(ShownOn(log, kList3));
    EXPECT_FALSE(ShownOn(log, kList5));
    EXPECT_EQ(StateOf(log, 5246)->slider.uListId, kList4);
    SendItem(*f, 7, 1, u"Other", u"1"); // no such kind
    EXPECT_TRUE(ShownOn(log, kList4));
    EXPECT_EQ(Rows(log, kList4).size(), 0u);

    // The list buttons show a list without changing the kind.
    ReportValue(*f, 25, 0);
    ASSERT_TRUE(f->Tap(5191));
    EXPECT_TRUE(ShownOn(log, kList5));
    EXPECT_FALSE(ShownOn(log, kList4));
    EXPECT_EQ(StateOf(log, 5246)->slider.uListId, kList5);
    // The last kind received is still 4, as the tap did not alter it. The item therefore counts as
    // no change of kind, and list 5 is not hidden.
    SendItem(*f, 4, 1, u"Cy", u"444"); // the same kind: shown beside list 5
    EXPECT_TRUE(ShownOn(log, kList4));
    EXPECT_TRUE(ShownOn(log, kList5));
    EXPECT_EQ(f->CloseAndCheck(), "");
}

TEST(CallLogPage, LoadingLookFromTheFirstItemToTheListEnd)
{
    auto f = MakeFixture({.subPage = 6});
    ASSERT_TRUE(f->Ready());
    CHVRPage* log = PageWithSubId(6);
    // Not the exact opposite of idle: a half-switched page, such as one overlay shown without the
    // others, satisfies neither, so each check covers the whole look.
    auto loading = [&] {
        return !StateOf(log, 5192)->enabled && !StateOf(log, 5191)->enabled && ShownOn(log, 5248) &&
               ShownOn(log, 5347) && ShownOn(log, 5349) &&
               StateOf(log, 5241)->images == std::vector<int>{135, 134, 135, 136};
    };
    auto idle = [&] {
        return StateOf(log, 5193)->enabled && !ShownOn(log, 5248) && !ShownOn(log, 5347) && !ShownOn(log, 5349) &&
               StateOf(log, 5241)->images == std::vector<int>{139, 138, 139, 140};
    };
    EXPECT_TRUE(idle());
    SendItem(*f, 3, 1, u"Ann", u"111");
    EXPECT_TRUE(loading());
    // Code 25 ends the loading look begun by an item, while code 36 switches it on with 1 and off
    // with 0, without any item.
    ReportValue(*f, 25, 0);
    EXPECT_TRUE(idle());
    ReportValue(*f, 36, 1);
    EXPECT_TRUE(loading());
    ReportValue(*f, 36, 0);
    EXPECT_TRUE(idle());
    EXPECT_EQ(f->CloseAndCheck(), "");
}

TEST(CallLogPage, CallStateAndClearCodesEmptyTheLists)
{
    auto f = MakeFixture({.subPage = 6});
    ASSERT_TRUE(f->Ready());
    CHVRPage* log = PageWithSubId(6);
    for (int kind : {3, 4, 5})
        SendItem(*f, kind, 1, u"Ann", u"111");
    ReportValue(*f, 2, 4); // in a call: kept
    EXPECT_EQ(Rows(log, kList4).size(), 1u);
    // Forgets the calls made so far, so the check below sees only what the key press causes.
    hvr::SvcCore::Instance().ClearCalls();
    ASSERT_TRUE(f->Press(5124));
    EXPECT_TRUE(f->ServiceCalls().empty()); // the call drops common keys
    // Code 27 empties just the list of the kind it names: 4 clears list 4 and leaves list 3. Kind
    // 6 belongs to none of these lists, so it changes nothing.
    ReportValue(*f, 27, 4);
    EXPECT_EQ(Rows(log, kList4).size(), 0u);
    EXPECT_EQ(Rows(log, kList3).size(), 1u);
    ReportValue(*f, 27, 6);
    EXPECT_EQ(Rows(log, kList3).size(), 1u);
    // Call state 15 keeps the entries, as 4 did; state 1 empties the lists still filled, 3 and 5.
    ReportValue(*f, 2, 15);
    EXPECT_EQ(Rows(log, kList3).size(), 1u);
    ReportValue(*f, 2, 1);
    EXPECT_EQ(Rows(log, kList3).size(), 0u);
    EXPECT_EQ(Rows(log, kList5).size(), 0u);
    EXPECT_EQ(f->CloseAndCheck(), "");
}

TEST(CallLogPage, DialSendsTheSelectedNumberAndTheKey)
{
    auto f = MakeFixture({.subPage = 6});
    ASSERT_TRUE(f->Ready());
    SendItem(*f, 5, 1, u"Ann", u"111");
    SendItem(*f, 5, 2, u"Bob", u"222");
    ReportValue(*f, 25, 0);
    // Keeps only the number and key calls, in the order made, so other service traffic cannot
    // disturb the exact comparisons.
    auto sent = [] {
        std::vector<std::string> calls;
        for (const std::string& call : CallsOf("PhoneLinkSvc"))
            if (call.find("PostBtInfo") != std::string::npos || call.find("SendKeyState1") != std::string::npos)
                calls.push_back(call);
        return calls;
    };
    // No row chosen: only the key.
    hvr::SvcCore::Instance().ClearCalls();
    ASSERT_TRUE(f->Press(5190));
    EXPECT_EQ(sent(), std::vector<std::string>{"PhoneLinkSvc.SendKeyState1(1)"});
    f->Release(5190);
    // Rows count from 0 here, so row 1 is Bob, sent with position 2.
    ASSERT_TRUE(f->PickRow(5194, 1));
    hvr::SvcCore::Instance().ClearCalls();
    ASSERT_TRUE(f->Press(5190));
    // The order matters: the number has to reach the service before the key that dials it.
    EXPECT_EQ(sent(), (std::vector<std::string>{"PhoneLinkSvc.PostBtInfo(1,\"222\",6)",
                                                "PhoneLinkSvc.SendKeyState1(1)"}));
    EXPECT_EQ(f->CloseAndCheck(), "");
}

} // namespace
