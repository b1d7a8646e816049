// The launcher grid: availability from the function block, the MCU's order,
// the build into tabs and places, paging, and enabling by permission.

#include "home/tests/HomeDeckTestSupport.h"

#include "pagehost/WindowThread.h"
#include "platform/Window.h"

#include <gtest/gtest.h>

using namespace hometest;

namespace {

constexpr UINT kLeft = 290;
constexpr UINT kRight = 291;
constexpr UINT kTipBox = 498;

// A launcher whose grid holds the first n orderable buttons.
std::unique_ptr<hvr::pagetest::PageFixture> GridOf(size_t n)
{
    // A valid block with no bit set leaves no record available, which gives the empty grid.
    if (n == 0)
        return MakeFixture(FunctionsAnswer(FunctionBlock(0, {}, 1)));
    // The page asks for the order before the functions, so the order is known by the time the
    // function block builds the grid.
    return MakeFixture(OrderAnswer(OrderBlock(OrderableKeys(n))) + FunctionsAnswer(AllFunctions()));
}

// The place a grid button shows at, or -1 when hidden or placed elsewhere.
int PlaceOf(const hvr::pagetest::PageFixture& f, UINT ctrl)
{
    // A control that was never made counts as hidden, so callers need not tell the two apart.
    const hvr::host::ControlState* state = f.State(ctrl);
    if (!state || !state->shown)
        return -1;
    const int place = PlaceAt(state->rect, state->textRect);
    // A shown button whose rectangles match no place gives -2, so it cannot pass for a hidden one
    // where -1 is expected.
    return place < 0 ? -2 : place;
}

// Buttons first..last of the grid show at places 0 and on; all others are
// hidden.
void ExpectTab(const hvr::pagetest::PageFixture& f, const std::vector<UINT>& grid, size_t first, size_t last)
{
    for (size_t i = 0; i < grid.size(); ++i) {
        SCOPED_TRACE(testing::Message() << "button " << i);
        // For the tab 2 to 10, button 2 is expected at place 0 and button 10 at place 8, while
        // buttons 0 and 1 give -1.
        const int expected = i >= first && i <= last ? static_cast<int>(i - first) : -1;
        EXPECT_EQ(PlaceOf(f, grid[i]), expected);
    }
}

void ExpectArrows(const hvr::pagetest::PageFixture& f, bool left, bool right)
{
    EXPECT_EQ(Shown(f, kLeft), left);
    EXPECT_EQ(Shown(f, kRight), right);
}

} // namespace

// FunctionBlock takes the 32-bit word, then the bytes from byte 4 on, then the valid mark. So {0,
// 0x20} leaves byte 4 clear and sets bit 5 of byte 5, which puts 311 on the grid.
TEST(HomeDeckGrid, FunctionBlockSetsWhichRecordsAreOnTheGrid)
{
    struct Case {
        const char* name;
        std::vector<BYTE> block;
        std::vector<UINT> on;
        std::vector<UINT> off;
    } cases[] = {
        // Not valid: the start-up availability, less the fixed and two
        // hidden records.
        {"not valid", FunctionBlock(0, {}, 0), {267, 268, 300, 313, 329}, {297, 303, 263, 307, 320}},
        {"word bit 11", FunctionBlock(1u << 11, {}, 1), {297}, {267, 268, 300}},
        {"word bit 6", FunctionBlock(1u << 6, {}, 1), {267}, {268, 297}},
        {"word bit 20", FunctionBlock(1u << 20, {}, 1), {300}, {267}},
        {"fixed bits land nowhere", FunctionBlock((1u << 12) | (1u << 23) | (1u << 26), {}, 1), {}, {263, 307}},
        {"byte 5 bit 5", FunctionBlock(0, {0, 0x20}, 1), {311}, {310}},
        {"byte 6 bit 0 and 7", FunctionBlock(0, {0, 0, 0x81}, 1), {322, 320}, {323, 308}},
        {"byte 7 bit 4", FunctionBlock(0, {0, 0, 0, 0x10}, 1), {325}, {324, 326}},
        {"byte 8 bit 6", FunctionBlock(0, {0, 0, 0, 0, 0x40}, 1), {329}, {325}},
    };
    // Each case needs a page of its own, because a page builds its grid from the first function
    // block and ignores the next.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto f = MakeFixture(FunctionsAnswer(c.block));
        ASSERT_TRUE(f->Ready());
        for (UINT id : c.on)
            EXPECT_TRUE(Exists(*f, id)) << id;
        // A record that is not available gets no control at all, so the check is for absence, not
        // for a hidden button.
        for (UINT id : c.off)
            EXPECT_FALSE(Exists(*f, id)) << id;
        EXPECT_EQ(f->CloseAndCheck(), "");
    }
}

// The second block carries bit 5 in place of bit 6, so a rebuild would take 267 away. A skin
// colour change is what lets a later block build again.
TEST(HomeDeckGrid, OnlyTheFirstFunctionBlockAfterInitPageBuilds)
{
    auto f = MakeFixture(FunctionsAnswer(FunctionBlock(1u << 6, {}, 1)));
    ASSERT_TRUE(f->Ready());
    RaiseBlock(*f, 163, FunctionBlock(1u << 5, {}, 1));
    EXPECT_TRUE(Shown(*f, 267));
    EXPECT_FALSE(Exists(*f, 268));
    EXPECT_EQ(f->CloseAndCheck(), "");
}

// In these cases key 5 stands for button 267, 7 for 268, 6 for 269 and 10 for 270. In {5, 7, 6,
// 0xFF, 10} the first three get places 0 to 2, and 270 is never reached although its function is
// available.
TEST(HomeDeckGrid, McuOrderPlacesButtonsAndStopsAtAnEmptyOrUnknownKey)
{
    struct Case {
        const char* name;
        std::vector<std::vector<BYTE>> orders; // in the order received
        std::vector<UINT> grid;                // places 0 and on
        std::vector<UINT> absent;
    } cases[] = {
        {"keys in the MCU's order", {{7, 5, 6}}, {268, 267, 269}, {270}},
        {"0xFF at place 0 keeps the last order", {{7, 5}, {0xFF, 6}}, {268, 267}, {269}},
        {"a later 0xFF ends the grid", {{5, 7, 6, 0xFF, 10}}, {267, 268, 269}, {270}},
        {"an unknown key ends the grid", {{5, 200, 7}}, {267}, {268}},
        {"a key the MCU cannot order ends the grid", {{5, 213, 7}}, {267}, {329, 268}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // No answers are scripted, so InitPage ends without a grid and the test can send its order
        // blocks before the block that builds.
        auto f = MakeFixture();
        ASSERT_TRUE(f->Ready());
        for (const std::vector<BYTE>& keys : c.orders)
            RaiseBlock(*f, 162, OrderBlock(keys));
        // Must come after the orders: the grid is laid out at this moment from the last order
        // kept.
        RaiseBlock(*f, 163, AllFunctions());
        for (size_t place = 0; place < c.grid.size(); ++place)
            EXPECT_EQ(PlaceOf(*f, c.grid[place]), static_cast<int>(place)) << c.grid[place];
        for (UINT id : c.absent)
            EXPECT_FALSE(Exists(*f, id)) << id;
        EXPECT_EQ(f->CloseAndCheck(), "");
    }
}

TEST(HomeDeckGrid, UpToTenButtonsFitOneScreenWithoutArrows)
{
    // No button, a single one, and the largest number that still leaves every place to a button.
    for (size_t n : {size_t(0), size_t(1), size_t(10)}) {
        SCOPED_TRACE(n);
        auto f = GridOf(n);
        ASSERT_TRUE(f->Ready());
        const std::vector<UINT> grid = OrderableCtrls(n);
        // The type is unsigned, so n - 1 would wrap for 0. The grid is empty then and ExpectTab
        // compares nothing, whatever the range.
        ExpectTab(*f, grid, 0, n == 0 ? 0 : n - 1);
        EXPECT_FALSE(Exists(*f, kLeft));
        EXPECT_FALSE(Exists(*f, kRight));
        // The tip is made with every build, hidden.
        ASSERT_TRUE(Exists(*f, kTipBox));
        EXPECT_FALSE(Shown(*f, kTipBox));
        EXPECT_FALSE(f->State(kTipBox)->enabled);
        EXPECT_EQ(f->CloseAndCheck(), "");
    }
}

// Once there are tabs, one of the ten places goes to an arrow and nine are left for buttons. The
// last tab starts at 11 - 9 = 2, so buttons 2 to 8 show on both tabs.
TEST(HomeDeckGrid, ElevenButtonsMakeTwoTabsTheLastShowingTheLastNine)
{
    auto f = GridOf(11);
    ASSERT_TRUE(f->Ready());
    const std::vector<UINT> grid = OrderableCtrls(11);
    ExpectTab(*f, grid, 0, 8);
    ExpectArrows(*f, false, true);
    // Ends the test here if the arrow was not made, as the next lines read through the pointer.
    ASSERT_NE(f->State(kRight), nullptr);
    EXPECT_TRUE(SameRect(f->State(kRight)->rect, RECT{853, 495, 1024, 600})); // the last place
    EXPECT_EQ(f->State(kRight)->images, (std::vector<int>{175, 174}));
    EXPECT_EQ(f->State(kLeft)->images, (std::vector<int>{172, 171}));

    ASSERT_TRUE(f->Tap(kRight));
    ExpectTab(*f, grid, 2, 10);
    ExpectArrows(*f, true, false);
    // At the last tab there is no further right; left goes back.
    ASSERT_TRUE(f->Tap(kLeft));
    ExpectTab(*f, grid, 0, 8);
    ExpectArrows(*f, false, true);
    EXPECT_EQ(f->CloseAndCheck(), "");
}

// With 19 buttons the tabs start at 0, 9 and 10, since the last one is pulled back to 19 - 9 so
// that it is full. The middle tab 9 to 17 therefore appears twice in the steps: with the right
// arrow when reached from the left, with the left arrow when reached from the right.
TEST(HomeDeckGrid, TabsBetweenTheEndsKeepTheArrowOfTheWayTheUserWent)
{
    struct Step {
        UINT arrow;
        size_t first, last;
        bool left, right;
    };
    // The 28 button case also presses right on the last tab and left on the first; both must leave
    // the grid and the arrows as they are.
    struct Case {
        size_t n;
        std::vector<Step> steps;
    } cases[] = {
        {19, {{kRight, 9, 17, false, true}, {kRight, 10, 18, true, false}, {kLeft, 9, 17, true, false},
              {kLeft, 0, 8, false, true}}},
        {28, {{kRight, 9, 17, false, true}, {kRight, 18, 26, false, true}, {kRight, 19, 27, true, false},
              {kRight, 19, 27, true, false}, {kLeft, 18, 26, true, false}, {kLeft, 9, 17, true, false},
              {kLeft, 0, 8, false, true}, {kLeft, 0, 8, false, true}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.n);
        auto f = GridOf(c.n);
        ASSERT_TRUE(f->Ready());
        const std::vector<UINT> grid = OrderableCtrls(c.n);
        ExpectTab(*f, grid, 0, 8);
        ExpectArrows(*f, false, true);
        for (size_t s = 0; s < c.steps.size(); ++s) {
            SCOPED_TRACE(testing::Message() << "step " << s);
            const Step& step = c.steps[s];
            // A hidden arrow takes no press: send its command as the host would.
            if (!f->Tap(step.arrow))
                hvr::host::WindowThread::Deliver(f->Page(), WM_COMMAND, step.arrow, 0, false);
            f->Pump();
            ExpectTab(*f, grid, step.first, step.last);
            ExpectArrows(*f, step.left, step.right);
        }
        EXPECT_EQ(f->CloseAndCheck(), "");
    }
}

// One flag bit answers for each button, from bit 7 for 267 down to bit 2 for 300. So 0x84 enables
// just these two, and 0x7C enables all six but 267.
TEST(HomeDeckGrid, PermissionModeOneEnablesTheSixButtonsByTheirFlags)
{
    struct Case {
        BYTE flags;
        BYTE mode;
        std::vector<UINT> enabled;
        std::vector<UINT> disabled;
    } cases[] = {
        {0x00, 1, {}, {267, 268, 269, 270, 271, 300}},
        {0xFC, 1, {267, 268, 269, 270, 271, 300}, {}},
        {0x7C, 1, {268, 269, 270, 271, 300}, {267}},
        {0x84, 1, {267, 300}, {268, 269, 270, 271}},
        {0x00, 2, {267, 268, 269, 270, 271, 300}, {}}, // other modes only store
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "flags " << int(c.flags) << " mode " << int(c.mode));
        // A block that is not valid falls back to the start-up availability, which has all six
        // buttons on the grid.
        auto f = MakeFixture(FunctionsAnswer(FunctionBlock(0, {}, 0)));
        ASSERT_TRUE(f->Ready());
        RaiseBlock(*f, 7, {c.flags, c.mode});
        // The pointer is tested first, so a missing button fails the check instead of being read
        // through null; the disabled list below does the same.
        for (UINT id : c.enabled)
            EXPECT_TRUE(f->State(id) && f->State(id)->enabled) << id;
        for (UINT id : c.disabled)
            EXPECT_TRUE(f->State(id) && !f->State(id)->enabled) << id;
        EXPECT_EQ(f->CloseAndCheck(), "");
    }
}

// Uses the start-up availability and order, in which 268 comes second; its pictures are those of
// place 1.
TEST(HomeDeckGrid, ButtonsCarryTheirTextsKeysAndLook)
{
    auto f = MakeFixture(FunctionsAnswer(FunctionBlock(0, {}, 0)));
    ASSERT_TRUE(f->Ready());
    const hvr::host::ControlState* button = f->State(268);
    ASSERT_NE(button, nullptr);
    EXPECT_EQ(button->text, LangText(126));
    EXPECT_EQ(button->images, (std::vector<int>{141, 140, 139, 142})); // place 1
    // A COLORREF holds blue in the high byte and red in the low one, so 0xFF8000 is a bright blue,
    // not an orange.
    EXPECT_EQ(button->colours, (std::vector<COLORREF>{0xBFBFBF, 0xFFFFFF, 0xFF8000, 0x6E6E6E}));
    ASSERT_EQ(button->fonts.size(), 1u);
    // A positive height asks for the whole character cell; a negative one would mean the character
    // height without the internal leading.
    EXPECT_EQ(button->fonts[0].lfHeight, 38);
    EXPECT_EQ(button->fonts[0].lfWeight, 500);
    // The tip's text is set when the grid is built, long before a refused press shows it.
    EXPECT_EQ(f->State(499)->text, LangText(232));
    EXPECT_EQ(f->CloseAndCheck(), "");
}
