// The paired devices page through the stand-in host and PhoneLinkSvc: the
// pair table as rows, the connected device's row, the button row with or
// without the search button, the commands and when they go out, and the
// connecting state that disables the page's buttons.

#include "handsfree/tests/HandsfreeTestSupport.h"

#include "host/Messages.h"
#include "host/PhoneLinkBlocks.h"

#include <gtest/gtest.h>

namespace {

using namespace hftest;

constexpr UINT kList = 5177;
constexpr UINT kConnect = 5178;
constexpr UINT kDisconnect = 5179;
constexpr UINT kDelete = 5180;
constexpr UINT kSearch = 5329;

// `record` is the position in the table and so the row, while `index` is the number stored there
// and sent with commands. `name` is a bare pointer, so its string must outlive the table's making.
struct Pair {
    int record;
    int index;
    const char16_t* name;
    bool connected = false;
};

// Records that are not listed stay all zero, which the page shows as free. A record takes 564
// bytes: record 4 starts at 2256, with its name at 2272 and its connected mark at 2792. The caller
// must keep `record` within PairRecordBlock.
std::vector<BYTE> Table(const std::vector<Pair>& pairs)
{
    std::vector<BYTE> block(sizeof(PairRecordBlock), 0);
    for (const Pair& p : pairs) {
        const size_t at = 564 * static_cast<size_t>(p.record);
        PutInt(block, at, 1);
        PutInt(block, at + 4, p.index);
        PutText(block, at + 16, p.name);
        PutInt(block, at + 536, p.connected ? 1 : 0);
    }
    return block;
}

void SendTable(hvr::pagetest::PageFixture& f, const std::vector<Pair>& pairs)
{
    Report(f, 57, hvr::SvcData::Block(Table(pairs)));
}

// A missing list and a list without rows both give an empty result.
std::vector<std::u16string> Names(const CHVRPage* page)
{
    std::vector<std::u16string> names;
    if (const hvr::host::ControlState* state = StateOf(page, kList))
        for (const auto& row : state->list.rows)
            names.push_back(row.empty() ? u"" : row[0].text);
    return names;
}

// The control must exist on the page, since its state is read without a null test.
int LeftOf(const CHVRPage* page, UINT id)
{
    return StateOf(page, id)->rect.left;
}

// Queries and other calls are dropped and the order is kept, so a test can compare the whole
// result exactly.
std::vector<std::string> Posts()
{
    std::vector<std::string> posts;
    for (const std::string& call : CallsOf("PhoneLinkSvc"))
        if (call.find("PostBtInfo") != std::string::npos)
            posts.push_back(call);
    return posts;
}

TEST(PairedPage, TheTableBecomesRowsWithTheConnectedRowAndTheButtonRow)
{
    auto f = MakeFixture();
    ASSERT_TRUE(f->Ready());
    hvr::SvcCore::Instance().ClearCalls();
    f->SwitchSubPage(3); // the frame opens the paired devices for 3 too
    CHVRPage* page = PageWithSubId(4);
    ASSERT_EQ(ClassOf(page), "CPairRecordPagePairOne");
    const auto calls = CallsOf("PhoneLinkSvc");
    EXPECT_NE(std::find(calls.begin(), calls.end(), "PhoneLinkSvc.SetCurPage(4)"), calls.end());
    EXPECT_NE(std::find(calls.begin(), calls.end(), "PhoneLinkSvc.QueryBtInfo(57,0)"), calls.end());
    EXPECT_FALSE(StateOf(page, 5129)->enabled); // the pair tab is marked

    const std::u16string free = u"(free)";
    // The name runs from offset 16 to the connected mark at 536, which is 520 bytes or 260 units.
    // The string is a named variable because the case below keeps a pointer into it.
    const std::u16string longName(260, u'n'); // fills the field: no end within it
    struct Case {
        const char* name;
        std::vector<Pair> pairs;
        std::vector<std::u16string> rows;
        int current;
        bool search;
    };
    // The order matters: record 4 alone makes five rows, and record 3 alone then has to take row 4
    // away again. Three rows always remain here, free or not. The search button is gone in the
    // cases where the first three records are taken or a device is connected, even one at record 6
    // that has no row.
    const std::vector<Case> cases = {
        {"no pairing", {}, {free, free, free}, -1, true},
        {"first three, none connected", {{0, 1, u"A"}, {1, 2, u"B"}, {2, 3, u"C"}}, {u"A", u"B", u"C"}, -1, false},
        {"record 4 only", {{4, 5, u"E"}}, {free, free, free, free, u"E"}, -1, true},
        {"record 3 only: row 4 removed", {{3, 4, u"D"}}, {free, free, free, u"D"}, -1, true},
        {"record 4 again", {{4, 5, u"E"}, {1, 2, u"B", true}}, {free, u"B", free, free, u"E"}, 1, false},
        {"records 3 and 4 free: rows 3 and 4 removed", {{0, 1, u"A"}}, {u"A", free, free}, -1, true},
        {"a name without its end", {{0, 1, longName.c_str()}}, {std::u16string(260, u'n'), free, free}, -1, true},
        {"connected beyond the rows", {{6, 7, u"G", true}}, {free, free, free}, -1, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SendTable(*f, c.pairs);
        EXPECT_EQ(Names(page), c.rows);
        EXPECT_EQ(StateOf(page, kList)->list.nCurrent, c.current);
        if (c.search) {
            // Buttons stand 138 apart. Without the search button the outer ones move in by half of
            // that, 324 to 393 and 738 to 669, so the row keeps its centre.
            EXPECT_EQ(LeftOf(page, kConnect), 324);
            EXPECT_EQ(LeftOf(page, kDisconnect), 462);
            EXPECT_EQ(LeftOf(page, kSearch), 600);
            EXPECT_EQ(LeftOf(page, kDelete), 738);
            EXPECT_EQ(StateOf(page, kSearch)->rect.bottom - StateOf(page, kSearch)->rect.top, 76);
        } else {
            EXPECT_EQ(LeftOf(page, kConnect), 393);
            EXPECT_EQ(LeftOf(page, kDisconnect), 531);
            EXPECT_EQ(LeftOf(page, kDelete), 669);
            // The search button still has a state when it is gone; its rectangle shrinks to no
            // width.
            const RECT none = StateOf(page, kSearch)->rect;
            EXPECT_EQ(none.right - none.left, 0);
        }
    }
    Report(*f, 57, hvr::SvcData::Value(0)); // no table: nothing changes
    EXPECT_EQ(Names(page).size(), 3u);
    EXPECT_EQ(f->CloseAndCheck(), "");
}

TEST(PairedPage, CommandsGoOutOnlyForARecordThatQualifies)
{
    auto f = MakeFixture({.subPage = 4});
    ASSERT_TRUE(f->Ready());
    CHVRPage* page = PageWithSubId(4);
    struct Case {
        const char* name;
        std::vector<Pair> pairs;
        int pick; // -1: none
        UINT button;
        std::vector<std::string> posts;
        bool otherLinked = false;
    };
    // The indexes 11 and 12 differ from the rows 0 and 1, so a command that carried the row number
    // would fail the comparison.
    const std::vector<Pair> twoFree = {{0, 11, u"A"}, {1, 12, u"B"}};
    const std::vector<Pair> oneLinked = {{0, 11, u"A", true}, {1, 12, u"B"}};
    // Each expected post is this prefix plus a case's text. In "11,12" the 11 is the connect
    // command and the 12 is B's index; in "12,11" the 12 is disconnect and the 11 is A's index.
    const std::string post = "PhoneLinkSvc.PostBtInfo(" + std::to_string(WM_HVRBLUETOOTHINFO);
    const std::vector<Case> cases = {
        {"connect a free-standing pairing", twoFree, 1, kConnect, {"11,12"}},
        {"connect while another is connected", oneLinked, 1, kConnect, {}, true},
        {"connect the connected row", oneLinked, 0, kConnect, {}},
        {"connect a free record", twoFree, 2, kConnect, {}},
        {"connect without a selection", twoFree, -1, kConnect, {}},
        {"disconnect ignores the selection", oneLinked, 1, kDisconnect, {"12,11"}},
        {"disconnect with none connected", twoFree, 0, kDisconnect, {}},
        {"delete the connected device", oneLinked, 0, kDelete, {"15,11"}},
        {"delete a free record", twoFree, 2, kDelete, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SendTable(*f, c.pairs);
        if (c.pick >= 0)
            ASSERT_TRUE(f->PickRow(kList, c.pick));
        // Cleared after the table and the pick, so that what remains comes from the button alone.
        hvr::SvcCore::Instance().ClearCalls();
        ASSERT_TRUE(f->Tap(c.button));
        std::vector<std::string> expected;
        for (const std::string& args : c.posts)
            expected.push_back(post + "," + args + ")");
        EXPECT_EQ(Posts(), expected);
        EXPECT_EQ(TextOn(page, 5365), u"(none)"); // the message line comes only with the layout
    }
    EXPECT_EQ(f->CloseAndCheck(), "");
}

TEST(PairedPage, ConnectingStates15And16DisableTheButtonsAndTheList)
{
    auto f = MakeFixture({.subPage = 4});
    ASSERT_TRUE(f->Ready());
    CHVRPage* page = PageWithSubId(4);
    const UINT ids[] = {kConnect, kDisconnect, kDelete, kSearch, kList};
    const struct {
        LPARAM state;
        bool enabled;
    } steps[] = {{15, false}, {3, true}, {16, false}, {14, true}, {17, true}};
    // Each disabling state is followed by one that enables, so 3 and 14 are seen to lift it. 17
    // arrives with everything enabled and shows that it disables nothing.
    for (const auto& step : steps) {
        SCOPED_TRACE(step.state);
        ReportValue(*f, 54, step.state);
        for (UINT id : ids)
            EXPECT_EQ(StateOf(page, id)->enabled, step.enabled) << id;
    }
    EXPECT_EQ(f->CloseAndCheck(), "");
}

} // namespace
