// The shortcut-key page through the stand-in host and CommSvc: which flag bit
// of report 160 shows which function, the grid of shown buttons, the key
// slots of report 249 (four, none, more than seven, more than 30 codes),
// dragging a function onto a slot and the 200 ms refresh after it.

#include "settings/connect/tests/ConnectTestSupport.h"

#include <gtest/gtest.h>

#include <cstdio>

using namespace connecttest;

namespace {

// Each test scripts the CommSvc answers, opens this sub-page through OpenShotCup, and then reads
// the page's control states and the calls recorded for CommSvc. The script goes into the setup, so
// it has to be complete before the fixture is made.
constexpr UINT kShotCupPage = 17;

// Every function button's control id, in table order.
constexpr UINT kButtonIds[] = {1940, 1942, 1943, 1945, 1946, 1947, 1977, 1978, 1959, 1961, 1948, 1949, 1944, 1952,
                               1955, 1967, 1962, 1966, 1963, 1965, 1964, 1960, 1950, 1972, 1968, 1973, 1971, 1970,
                               1969, 1974, 1975, 1976, 1979, 1980};

std::string FlagsLine(unsigned word, int b4, int b5, int b6, int b7, int valid = 1)
{
    // The longest line needs 115 characters: 29 up to "u32:", 10 digits, five fields of at most 15
    // each and the line break.
    char line[160];
    // The word fills bytes 0 to 3 of the block, so b4 to b7 carry the number of the byte they set,
    // and the valid byte follows at offset 8.
    std::snprintf(line, sizeof(line), "answer CommSvc 160 block u32:%u u8:%d u8:%d u8:%d u8:%d u8:%d\n", word, b4, b5,
                  b6, b7, valid);
    return line;
}

// The key record: n, the codes, zeros up to its 31 bytes.
std::string KeysLine(int n, const std::vector<int>& codes)
{
    // n is written as given and not taken from the number of codes, so a case can announce 40
    // codes while the record holds 30.
    std::string line = "answer CommSvc 249 block u8:" + std::to_string(n);
    for (int code : codes)
        line += " u8:" + std::to_string(code);
    // Four codes give "zero:26", which makes 1 + 4 + 26 = 31 bytes. With 30 codes nothing is left
    // to fill; beyond that the unsigned subtraction would wrap, so the check has to stay.
    if (codes.size() < 30)
        line += " zero:" + std::to_string(30 - codes.size());
    line += "\n";
    return line;
}

std::unique_ptr<hvr::pagetest::PageFixture> OpenShotCup(const std::string& script)
{
    connecttest::Setup setup;
    setup.script = script;
    auto f = MakeFixture(setup);
    // A fixture that is not ready is returned without the switch, and the caller's ASSERT_TRUE on
    // Ready reports it.
    if (f->Ready())
        f->SwitchSubPage(kShotCupPage);
    return f;
}

std::vector<UINT> ExistingButtons(const hvr::pagetest::PageFixture& f)
{
    // The ids come out in the order of kButtonIds, not by position on the screen. A control counts
    // when it has a state at all.
    std::vector<UINT> ids;
    for (UINT id : kButtonIds)
        if (f.State(id))
            ids.push_back(id);
    return ids;
}

POINT Origin(const hvr::pagetest::PageFixture& f, UINT id)
{
    const hvr::host::ControlState* state = f.State(id);
    // A missing control gives -1, -1, so a position check fails with a readable value instead of
    // reading through null.
    return state ? POINT{state->rect.left, state->rect.top} : POINT{-1, -1};
}

void Drag(hvr::pagetest::PageFixture& f, UINT from, POINT to)
{
    // The start is read before the pen goes down and the press lands 10 pixels inside the control.
    // For 1940 at 253, 86 and a drop at 256, 540 the moves go through 254, 313 and then the
    // target.
    const POINT start = Origin(f, from);
    f.Page()->OnLButtonDown(0, POINT{start.x + 10, start.y + 10});
    f.Page()->OnMouseMove(0, POINT{(start.x + to.x) / 2, (start.y + to.y) / 2});
    f.Page()->OnMouseMove(0, to);
    f.Page()->OnLButtonUp(0, to);
    f.Pump();
}

std::vector<std::string> KeyRecords()
{
    std::vector<std::string> records;
    // rfind with position 0 matches only at the start of the call, so this is a prefix test.
    // Records stay in call order, and back() is the latest one sent.
    for (const std::string& call : CallsOf("CommSvc"))
        if (call.rfind("CommSvc.ShotCupKeys(", 0) == 0)
            records.push_back(call);
    return records;
}

size_t FlagQueries()
{
    size_t count = 0;
    // The count covers every matching call in the log, so a test has to compare it with a count
    // taken earlier.
    for (const std::string& call : CallsOf("CommSvc"))
        if (call == "CommSvc.QueryInfo(160)")
            ++count;
    return count;
}

} // namespace

TEST(ShotCupPage, EachFlagBitShowsItsFunction)
{
    struct Case {
        const char* name;
        unsigned word;
        int b4, b5, b6, b7;
        UINT shown; // 0: none
    } cases[] = {
        {"word 0", 1u << 0, 0, 0, 0, 0, 1960},   {"word 1", 1u << 1, 0, 0, 0, 0, 1948},
        {"word 2", 1u << 2, 0, 0, 0, 0, 1950},   {"word 3", 1u << 3, 0, 0, 0, 0, 1944},
        {"word 4", 1u << 4, 0, 0, 0, 0, 1947},   {"word 5", 1u << 5, 0, 0, 0, 0, 1946},
        {"word 6", 1u << 6, 0, 0, 0, 0, 1945},   {"word 7", 1u << 7, 0, 0, 0, 0, 1943},
        {"word 8", 1u << 8, 0, 0, 0, 0, 1952},   {"word 9", 1u << 9, 0, 0, 0, 0, 1955},
        {"word 10", 1u << 10, 0, 0, 0, 0, 1949}, {"word 11", 1u << 11, 0, 0, 0, 0, 1961},
        {"word 12", 1u << 12, 0, 0, 0, 0, 1940}, {"word 13", 1u << 13, 0, 0, 0, 0, 1942},
        {"word 14", 1u << 14, 0, 0, 0, 0, 1967}, {"word 15: always hidden", 1u << 15, 0, 0, 0, 0, 0},
        {"word 16", 1u << 16, 0, 0, 0, 0, 1962}, {"word 17", 1u << 17, 0, 0, 0, 0, 1966},
        {"word 18", 1u << 18, 0, 0, 0, 0, 1963}, {"word 19", 1u << 19, 0, 0, 0, 0, 1965},
        {"word 20", 1u << 20, 0, 0, 0, 0, 1964}, {"word 21", 1u << 21, 0, 0, 0, 0, 1959},
        {"word 22: always hidden", 1u << 22, 0, 0, 0, 0, 0},
        {"byte 4 bit 6: an empty entry", 0, 1 << 6, 0, 0, 0, 0},
        {"byte 5 bit 0", 0, 0, 1 << 0, 0, 0, 1970}, {"byte 5 bit 5", 0, 0, 1 << 5, 0, 0, 1971},
        {"byte 5 bit 7", 0, 0, 1 << 7, 0, 0, 1969}, {"byte 6 bit 0", 0, 0, 0, 1 << 0, 0, 1977},
        {"byte 6 bit 1", 0, 0, 0, 1 << 1, 0, 1978}, {"byte 6 bit 2", 0, 0, 0, 1 << 2, 0, 1968},
        {"byte 6 bit 3", 0, 0, 0, 1 << 3, 0, 1972}, {"byte 6 bit 6", 0, 0, 0, 1 << 6, 0, 1973},
        {"byte 6 bit 7", 0, 0, 0, 1 << 7, 0, 1974}, {"byte 7 bit 0", 0, 0, 0, 0, 1 << 0, 1975},
        {"byte 7 bit 1", 0, 0, 0, 0, 1 << 1, 1976}, {"byte 7 bit 3", 0, 0, 0, 0, 1 << 3, 1979},
        {"byte 7 bit 4", 0, 0, 0, 0, 1 << 4, 1980},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case opens a page of its own, so no button or recorded call carries over from the
        // case before.
        auto f = OpenShotCup(FlagsLine(c.word, c.b4, c.b5, c.b6, c.b7));
        ASSERT_TRUE(f->Ready());
        if (c.shown == 0) {
            EXPECT_TRUE(ExistingButtons(*f).empty());
        } else {
            // Whichever function is shown, it takes the first cell at 253, 86: hidden functions
            // leave no gap. Even 1980, the last id in the table, lands there.
            EXPECT_EQ(ExistingButtons(*f), (std::vector<UINT>{c.shown}));
            EXPECT_EQ(Origin(*f, c.shown).x, 253);
            EXPECT_EQ(Origin(*f, c.shown).y, 86);
        }
        EXPECT_EQ(f->CloseAndCheck(), "");
    }
}

TEST(ShotCupPage, AllWordBitsShowTwentyOneButtonsSevenToARow)
{
    // 0x7FFFFF sets bits 0 to 22, which is 23 bits. Bits 15 and 22 never show a button, so 21
    // remain and fill three rows of seven.
    auto f = OpenShotCup(FlagsLine(0x7FFFFF, 0, 0, 0, 0));
    ASSERT_TRUE(f->Ready());
    EXPECT_EQ(ExistingButtons(*f).size(), 21u);
    // Columns are 104 pixels apart and rows 103: the seventh column is 253 + 6 * 104 = 877, the
    // third row 86 + 2 * 103 = 292.
    struct Place {
        UINT id;
        int x, y;
    } places[] = {
        {1940, 253, 86}, {1947, 773, 86}, {1959, 877, 86},   // entries 0, 5, 8
        {1961, 253, 189}, {1967, 877, 189},                  // entry 9 starts row 2; entry 16
        {1962, 253, 292}, {1950, 877, 292},                  // entries 17 and 23
    };
    for (const Place& p : places) {
        SCOPED_TRACE(p.id);
        EXPECT_EQ(Origin(*f, p.id).x, p.x);
        EXPECT_EQ(Origin(*f, p.id).y, p.y);
        EXPECT_EQ(f->State(p.id)->textRect.top, p.y + 59);
    }
    EXPECT_EQ(Text(*f, 1940), u"Navigation");
    EXPECT_EQ(f->CloseAndCheck(), "");
}

TEST(ShotCupPage, DroppingAFunctionOnASlotSendsTheWholeRecordAndRefreshes)
{
    // Four keys split the 1024 pixels into slots of 256, so a drop at x 800 falls into 800 / 256 =
    // slot 3 and replaces the code 4 there.
    auto f = OpenShotCup(FlagsLine(0x7FFFFF, 0, 0, 0, 0) + KeysLine(4, {15, 3, 5, 4}));
    ASSERT_TRUE(f->Ready());
    // Entry 2 (1943, code 3) onto slot 3 (x 768 to 1023).
    Drag(*f, 1943, POINT{800, 560});
    EXPECT_EQ(KeyRecords(), (std::vector<std::string>{"CommSvc.ShotCupKeys(4:15,3,5,3)"}));
    EXPECT_FALSE(Shown(*f, 1939));

    // Slot 1 spans 256 to 511.
    Drag(*f, 1940, POINT{256, 540});
    // The second record still has the 3 from the first drop in slot 3, so the page builds on its
    // own changed record. x 256 is the first pixel of slot 1.
    EXPECT_EQ(KeyRecords().back(), "CommSvc.ShotCupKeys(4:15,15,5,3)");

    // 200 ms after the drop the page asks for the flags again.
    const size_t queries = FlagQueries();
    // One millisecond short of the delay nothing may be asked yet; the next one brings exactly one
    // query. The further second shows that the refresh does not repeat.
    f->Advance(199);
    EXPECT_EQ(FlagQueries(), queries);
    f->Advance(1);
    EXPECT_EQ(FlagQueries(), queries + 1);
    f->Advance(1000);
    EXPECT_EQ(FlagQueries(), queries + 1);

    // Outside every slot, and a pen-down outside every button: nothing.
    Drag(*f, 1940, POINT{500, 500});
    // This release is over slot 3, so only the press outside every button keeps it from sending.
    // The drag before it ended at x 500, within slot 1's width, but too high up.
    f->Page()->OnLButtonDown(0, POINT{100, 20});
    f->Page()->OnLButtonUp(0, POINT{800, 560});
    f->Pump();
    EXPECT_EQ(KeyRecords().size(), 2u);
    EXPECT_EQ(f->CloseAndCheck(), "");
}

TEST(ShotCupPage, SlotsFollowTheKeyCount)
{
    const std::vector<int> thirty(30, 7);
    struct Case {
        const char* name;
        std::string keys; // "" : no report 249
        POINT drop;
        // Seven slots are 1024 / 7 = 146 pixels wide and end at 1022, so x 876 is the first pixel
        // of the seventh and x 1023 belongs to none. Codes 8 and 9 have no slot but are still sent
        // back unchanged. An announced count of 40 goes back as 30, matching the codes kept.
        const char* record; // null: nothing sent
    } cases[] = {
        {"no report 249: no slots", "", {100, 560}, nullptr},
        {"n = 0: no slots", KeysLine(0, {}), {100, 560}, nullptr},
        {"n = 9: seven slots of 146, the seventh", KeysLine(9, {1, 2, 3, 4, 5, 6, 7, 8, 9}), {876, 560},
         "CommSvc.ShotCupKeys(9:1,2,3,4,5,6,15,8,9)"},
        {"n = 9: past the seventh slot", KeysLine(9, {1, 2, 3, 4, 5, 6, 7, 8, 9}), {1023, 560}, nullptr},
        {"n = 40: 30 codes kept", KeysLine(40, thirty), {10, 599},
         "CommSvc.ShotCupKeys(30:15,7,7,7,7,7,7,7,7,7,7,7,7,7,7,7,7,7,7,7,7,7,7,7,7,7,7,7,7,7)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto f = OpenShotCup(FlagsLine(0x7FFFFF, 0, 0, 0, 0) + c.keys);
        ASSERT_TRUE(f->Ready());
        Drag(*f, 1940, c.drop);
        if (c.record)
            EXPECT_EQ(KeyRecords(), (std::vector<std::string>{c.record}));
        else
            EXPECT_TRUE(KeyRecords().empty());
        EXPECT_EQ(f->CloseAndCheck(), "");
    }
}
