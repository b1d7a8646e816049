// The tab-page engine through the air-control settings page (sub page 2):
// which rows a flags block lists, in what order and where, which tab shows,
// the arrows, and the value texts of the values block.

#include "vehicle/tests/VehicleTestSupport.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {

using namespace vehicletest;

constexpr UINT kPrev = 0xC2DD;
constexpr UINT kNext = 0xC2DE;
constexpr UINT kBar = 0xC2DF;

UINT Ctrl(int item, int column)
{
    return 0xC251 + 4 * item + column;
}

// The items whose four controls are all shown, in the order of their places
// on the screen (top first).
std::vector<int> ShownItems(const hvr::pagetest::PageFixture& f)
{
    std::vector<std::pair<LONG, int>> shown;
    for (int item = 0; item < 8; ++item) {
        bool all = true;
        for (int column = 0; column < 4; ++column)
            all = all && Shown(f, Ctrl(item, column));
        if (all)
            shown.emplace_back(Box(f, Ctrl(item, 0))[1], item);
    }
    std::sort(shown.begin(), shown.end());
    std::vector<int> items;
    for (const auto& entry : shown)
        items.push_back(entry.second);
    return items;
}

std::string FlagsEvent(std::initializer_list<unsigned> bits)
{
    return "event CarBusSvc 3 " + BitsPayload(bits);
}

struct Arrows {
    bool shown;
    bool nextEnabled;
    bool prevEnabled;
    bool operator==(const Arrows&) const = default;
};

Arrows ArrowsOf(const hvr::pagetest::PageFixture& f)
{
    const bool shown = Shown(f, kNext) && Shown(f, kPrev) && Shown(f, kBar);
    EXPECT_FALSE(Enabled(f, kBar));
    return {shown, Enabled(f, kNext), Enabled(f, kPrev)};
}

TEST(VehicleTabEngine, FlagsListRowsInItemOrderOnTabsOfFour)
{
    struct Case {
        const char* name;
        std::initializer_list<unsigned> bits;
        std::vector<int> tab0;
        std::vector<int> tab1; // after the next arrow; empty: one tab
        Arrows first;
    } cases[] = {
        {"all eight", {0, 1, 2, 3, 4, 5, 6, 7}, {0, 1, 2, 3}, {4, 5, 6, 7}, {true, true, false}},
        {"exactly four", {1, 3, 5, 7}, {1, 3, 5, 7}, {}, {false, true, false}},
        {"none", {}, {}, {}, {false, true, false}},
        {"five, skipping", {0, 2, 4, 6, 7}, {0, 2, 4, 6}, {7}, {true, true, false}},
        {"flags past the items", {8, 9, 100}, {}, {}, {false, true, false}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto f = MakeFixture({.script = AnswerBits(3, c.bits), .subPage = 2});
        ASSERT_TRUE(f->Ready());
        EXPECT_EQ(ShownItems(*f), c.tab0);
        EXPECT_EQ(ArrowsOf(*f), c.first);
        for (int item = 0; item < 8; ++item)
            EXPECT_FALSE(Enabled(*f, Ctrl(item, 2)) && Shown(*f, Ctrl(item, 2))) << item;
        if (!c.tab1.empty()) {
            ASSERT_TRUE(f->Tap(kNext));
            EXPECT_EQ(ShownItems(*f), c.tab1);
            EXPECT_EQ(ArrowsOf(*f), (Arrows{true, false, true}));
            // The next arrow on the last tab keeps it.
            ASSERT_FALSE(f->Tap(kNext));
            EXPECT_EQ(ShownItems(*f), c.tab1);
            ASSERT_TRUE(f->Tap(kPrev));
            EXPECT_EQ(ShownItems(*f), c.tab0);
            EXPECT_EQ(ArrowsOf(*f), (Arrows{true, true, false}));
        }
        EXPECT_EQ(f->CloseAndCheck(), "");
    }
}

// Row i takes place i % 4 of its tab: the value control gets the same
// rectangle for its text.
TEST(VehicleTabEngine, RowsTakeThePlacesOfTheirTab)
{
    auto f = MakeFixture({.script = AnswerBits(3, {0, 2, 4, 6, 7}), .subPage = 2});
    ASSERT_TRUE(f->Ready());
    struct Case {
        int item;
        std::vector<LONG> first, second, value, fourth;
    } cases[] = {
        {0, {260, 82, 200, 90}, {468, 91, 109, 71}, {577, 91, 190, 71}, {767, 91, 109, 71}},
        {2, {260, 194, 200, 90}, {468, 204, 109, 71}, {577, 204, 190, 71}, {767, 204, 109, 71}},
        {4, {260, 305, 200, 90}, {468, 312, 109, 71}, {577, 312, 190, 71}, {767, 312, 109, 71}},
        {6, {260, 411, 200, 90}, {468, 421, 109, 71}, {577, 421, 190, 71}, {767, 421, 109, 71}},
        {7, {260, 82, 200, 90}, {468, 91, 109, 71}, {577, 91, 190, 71}, {767, 91, 109, 71}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.item);
        EXPECT_EQ(Box(*f, Ctrl(c.item, 0)), c.first);
        EXPECT_EQ(Box(*f, Ctrl(c.item, 1)), c.second);
        EXPECT_EQ(Box(*f, Ctrl(c.item, 2)), c.value);
        EXPECT_EQ(Box(*f, Ctrl(c.item, 3)), c.fourth);
        const RECT& text = f->State(Ctrl(c.item, 2))->textRect;
        EXPECT_EQ((std::vector<LONG>{text.left, text.top, text.right - text.left, text.bottom - text.top}), c.value);
    }
    EXPECT_EQ(f->CloseAndCheck(), "");
}

// A new flags block keeps the tab shown while the block still has it, and
// clamps it to the last tab otherwise.
TEST(VehicleTabEngine, NewFlagsKeepTheTabOrClampIt)
{
    auto f = MakeFixture({.script = AnswerBits(3, {0, 1, 2, 3, 4, 5, 6, 7}), .subPage = 2});
    ASSERT_TRUE(f->Ready());
    ASSERT_TRUE(f->Tap(kNext));
    RunScript(*f, FlagsEvent({0, 1, 2, 3, 4, 6}));
    EXPECT_EQ(ShownItems(*f), (std::vector<int>{4, 6}));
    EXPECT_EQ(ArrowsOf(*f), (Arrows{true, false, true}));
    RunScript(*f, FlagsEvent({1, 2}));
    EXPECT_EQ(ShownItems(*f), (std::vector<int>{1, 2}));
    EXPECT_EQ(ArrowsOf(*f), (Arrows{false, true, false}));
    RunScript(*f, FlagsEvent({0, 1, 2, 3, 4}));
    EXPECT_EQ(ShownItems(*f), (std::vector<int>{0, 1, 2, 3}));
    EXPECT_EQ(f->CloseAndCheck(), "");
}

// The values block: byte k is item k's value; a value without an entry
// leaves the text, the on/off items take entry 21 for any value but 0.
TEST(VehicleTabEngine, AirCtrlValuesGiveTheirTexts)
{
    auto f = MakeFixture({.script = AnswerBits(3, {0, 1, 2, 3, 4, 5, 6, 7}) +
                                    "answer CarBusSvc 2 hex 03 01 07 00 02 02 00 09\n",
                          .subPage = 2});
    ASSERT_TRUE(f->Ready());
    struct Case {
        int item;
        const char16_t* text;
    } first[] = {{0, u"High"},   {1, u"Light"}, {2, u"On"},  {3, u"Off"},
                 {4, u"Both"},   {5, u"Both"},  {6, u"Off"}, {7, u"On"}};
    for (const Case& c : first) {
        SCOPED_TRACE(c.item);
        EXPECT_EQ(Text(*f, Ctrl(c.item, 2)), c.text);
    }
    // Item 4 has no text for 3, item 0 none for 4: both keep theirs.
    RunScript(*f, "event CarBusSvc 2 hex 04 03 00 01 03 00 05 00");
    Case second[] = {{0, u"High"}, {1, u"Strong"}, {2, u"Off"}, {3, u"On"},
                     {4, u"Both"}, {5, u"Off"},    {6, u"On"},  {7, u"Off"}};
    for (const Case& c : second) {
        SCOPED_TRACE(c.item);
        EXPECT_EQ(Text(*f, Ctrl(c.item, 2)), c.text);
    }
    EXPECT_EQ(f->CloseAndCheck(), "");
}

// Without a flags block every row keeps its layout's visibility; the row
// buttons' keys leave with sub page 2, and the car's report updates the row.
TEST(VehicleTabEngine, RowKeyLeavesWithThePageIdAndTheReportUpdatesTheRow)
{
    auto f = MakeFixture({.subPage = 2});
    ASSERT_TRUE(f->Ready());
    EXPECT_EQ(ShownItems(*f).size(), 8u);
    RunScript(*f, FlagsEvent({0, 1}));
    f->Services().ClearCalls();
    ASSERT_TRUE(f->Tap(Ctrl(1, 3)));
    EXPECT_EQ(CallsOf("CarBusSvc"), (std::vector<std::string>{"CarBusSvc.SendKeyState1(2,771)",
                                                              "CarBusSvc.SendKeyState0(2,771)"}));
    RunScript(*f, "event CarBusSvc 2 hex 00 03 00 00 00 00 00 00");
    EXPECT_EQ(Text(*f, Ctrl(1, 2)), u"Strong");
    EXPECT_EQ(f->CloseAndCheck(), "");
}

} // namespace
