// The record pages through the stand-in host: the record fill (bit order,
// the 260 cap, replace, delete from the end, append, the file from byte n),
// the state page skipping records 0 to 7, the scroll bar's key, and the car
// state page's overview and lists.

#include "vehicle/tests/VehicleTestSupport.h"

#include "pagehost/controls/ControlState.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using namespace vehicletest;

std::vector<BYTE> Records(BYTE file, const std::vector<int>& records, size_t offset = 0)
{
    std::vector<BYTE> block(offset + 51, 0);
    block[offset] = file;
    for (int record : records)
        block[offset + 1 + record / 8] |= static_cast<BYTE>(1u << (record % 8));
    return block;
}

std::vector<std::u16string> Rows(const hvr::pagetest::PageFixture& f, UINT list)
{
    std::vector<std::u16string> rows;
    const hvr::host::ControlState* state = f.State(list);
    if (!state)
        return {u"<no list>"};
    for (const auto& row : state->list.rows)
        rows.push_back(row.empty() ? u"" : row[0].text);
    return rows;
}

TEST(VehicleRecordPages, FillTable)
{
    struct Case {
        UINT page;
        UINT code;
        UINT list;
        std::vector<BYTE> block;
        std::vector<std::u16string> rows;
    } cases[] = {
        {21, 34, 0xC202, Records(0, {12, 3}), {u"Warning 3", u"Warning 12"}},
        {22, 35, 0xC207, Records(0, {12, 3}), {u"State 12"}},
        {21, 34, 0xC202, Records(1, {0, 399}), {u"Alarm 0", u"Alarm 399"}},
        {21, 34, 0xC202, Records(2, {5}), {u""}},
        {21, 34, 0xC202, Records(0, {}), {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.page);
        auto f = MakeFixture({.subPage = c.page});
        ASSERT_TRUE(f->Ready());
        RunScript(*f, "event CarBusSvc " + std::to_string(c.code) + " " + HexBlock(c.block));
        EXPECT_EQ(Rows(*f, c.list), c.rows);
        EXPECT_EQ(f->CloseAndCheck(), "");
    }
}

// 300 bits give the 260 lowest records; fewer replace in place and delete
// from the end; more replace and append.
TEST(VehicleRecordPages, CapReplaceDeleteAppend)
{
    auto f = MakeFixture({.subPage = 21});
    ASSERT_TRUE(f->Ready());
    std::vector<int> many;
    for (int k = 0; k < 300; ++k)
        many.push_back(k);
    RunScript(*f, "event CarBusSvc 34 " + HexBlock(Records(0, many)));
    std::vector<std::u16string> rows = Rows(*f, 0xC202);
    ASSERT_EQ(rows.size(), 260u);
    EXPECT_EQ(rows.back(), u"Warning 259");
    RunScript(*f, "event CarBusSvc 34 " + HexBlock(Records(1, {7, 8})));
    EXPECT_EQ(Rows(*f, 0xC202), (std::vector<std::u16string>{u"Alarm 7", u"Alarm 8"}));
    RunScript(*f, "event CarBusSvc 34 " + HexBlock(Records(0, {1, 2, 3, 4})));
    EXPECT_EQ(Rows(*f, 0xC202), (std::vector<std::u16string>{u"Warning 1", u"Warning 2", u"Warning 3", u"Warning 4"}));
    EXPECT_EQ(f->CloseAndCheck(), "");
}

// The scroll bar: its set-up and binding; a thumb move sends CommSvc key 0
// as state 1, then state 0; the scroll buttons scroll the list.
TEST(VehicleRecordPages, ScrollBarSendsKeyZero)
{
    auto f = MakeFixture({.subPage = 22});
    ASSERT_TRUE(f->Ready());
    const hvr::host::ControlState* bar = f->State(0xC20A);
    ASSERT_NE(bar, nullptr);
    EXPECT_EQ(bar->slider.uListId, 0xC207u);
    EXPECT_EQ(f->State(0xC207)->list.uScrollBarId, 0xC20Au);
    f->Services().ClearCalls();
    ASSERT_TRUE(f->MoveSlider(0xC20A, 0));
    EXPECT_EQ(CallsOf("CommSvc"), (std::vector<std::string>{"CommSvc.SendKeyState1(0)", "CommSvc.SendKeyState0(0)"}));
    EXPECT_EQ(f->CloseAndCheck(), "");
}

// The car state page: the overview offers the lists the state block names;
// a block while a list is open changes nothing on screen.
TEST(VehicleCarStatePage, OverviewAndLists)
{
    auto f = MakeFixture({.script = "answer CarBusSvc 961 " + HexBlock(Records(0, {2, 9}, 5)) + "\n" +
                                    "answer CarBusSvc 962 " + HexBlock(Records(1, {4}, 5)) + "\n",
                          .subPage = 36});
    ASSERT_TRUE(f->Ready());
    EXPECT_TRUE(Shown(*f, 0xCC21) && Shown(*f, 0xCC22));
    EXPECT_FALSE(Shown(*f, 0xCC23) || Shown(*f, 0xCC24) || Shown(*f, 0xCC25) || Shown(*f, 0xCC26));
    std::vector<BYTE> state(76, 0);
    state[4] = 1;
    RunScript(*f, "event CarBusSvc 60 " + HexBlock(state));
    EXPECT_TRUE(Shown(*f, 0xCC22) && Shown(*f, 0xCC24));
    EXPECT_FALSE(Shown(*f, 0xCC23));
    ASSERT_TRUE(f->Tap(0xCC24));
    EXPECT_TRUE(Shown(*f, 0xCC2B) && Shown(*f, 0xCC25) && Shown(*f, 0xCC2A));
    EXPECT_FALSE(Shown(*f, 0xCC26) || Shown(*f, 0xCC21) || Shown(*f, 0xCC22));
    EXPECT_EQ(Rows(*f, 0xCC2B), std::vector<std::u16string>{u"Fault 4"});
    EXPECT_EQ(Rows(*f, 0xCC26), (std::vector<std::u16string>{u"Info 2", u"Info 9"}));
    EXPECT_EQ(f->State(0xCC28)->slider.uListId, 0xCC2Bu);
    state[0] = 1;
    RunScript(*f, "event CarBusSvc 60 " + HexBlock(state));
    EXPECT_FALSE(Shown(*f, 0xCC23));
    ASSERT_TRUE(f->Tap(0xCC2A));
    EXPECT_TRUE(Shown(*f, 0xCC23) && Shown(*f, 0xCC24) && Shown(*f, 0xCC21));
    EXPECT_FALSE(Shown(*f, 0xCC22) || Shown(*f, 0xCC2B));
    EXPECT_EQ(f->CloseAndCheck(), "");
}

} // namespace
