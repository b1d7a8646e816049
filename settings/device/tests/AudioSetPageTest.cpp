// The audio settings page through the stand-in host and AudioSvc: item
// reports to controls, the item block (presence, maximums, grid rebuilds),
// the column layout, key routing, the tab switch and the level sliders.

#include "settings/device/tests/DeviceTestSupport.h"

#include "host/Messages.h"
#include "host/IHVRCtrlBase.h"
#include "platform/Window.h"

#include <gtest/gtest.h>

using namespace devicetest;

namespace {

constexpr UINT kAudioPage = 15;

// STAUDIOATBU, 56 bytes.
struct Atbu {
    // The three limits serve different sliders: maxFront bounds items 0 to 2, max3 item 3, and
    // maxRear the items from 6 up. Steps of 0 means the block brings no new grid.
    BYTE maxRear = 20;
    BYTE maxFront = 14;
    BYTE steps = 0;
    BYTE max3 = 10;
    std::vector<int> present; // items among 0-7 and 17
    INT mode = 1;
    INT tabs = 1;
};

// Packs the fields at fixed offsets: limits in bytes 0, 1, 4 and 5, nine presence words from byte
// 8, then mode and tabs. Bytes not written stay 0.
std::vector<BYTE> Block(const Atbu& a)
{
    std::vector<BYTE> block(56, 0);
    block[0] = a.maxRear;
    block[1] = a.maxFront;
    block[4] = a.steps;
    block[5] = a.max3;
    // Presence words are not in item order: item 17 sits between 4 and 5, so it is word 5 at byte
    // 8 + 4 * 5 = 28, and item 5 moves to byte 32. An item missing from this list sets nothing.
    const int order[] = {0, 1, 2, 3, 4, 17, 5, 6, 7};
    for (int item : a.present)
        for (int word = 0; word < 9; ++word)
            if (order[word] == item)
                block[8 + 4 * word] = 1;
    const std::vector<BYTE> tail = Words({a.mode, a.tabs});
    // Byte 44 is the first one after the nine presence words: 8 + 4 * 9.
    std::copy(tail.begin(), tail.end(), block.begin() + 44);
    return block;
}

void RaiseBlock(hvr::pagetest::PageFixture& f, const Atbu& a)
{
    f.Services().Raise(u"AudioSvc", 224, hvr::SvcData::Block(Block(a)));
    f.Pump();
}

void RaiseValue(hvr::pagetest::PageFixture& f, DWORD code, LPARAM value)
{
    // The value travels in the message itself, while the item block of code 224 goes as a data
    // block.
    f.Services().Raise(u"AudioSvc", code, hvr::SvcData::Value(value));
    f.Pump();
}

void PostScroll(hvr::pagetest::PageFixture& f, UINT code, UINT ctrlId)
{
    // The scroll code is the low word and the control id the high word. Posting only queues the
    // message, so Pump has to run before a test looks at the result.
    PostMessageW(f.Window().Window(), WM_VSCROLL, MAKEWPARAM(code, ctrlId), 0);
    f.Pump();
}

const hvr::host::ControlState& Must(const hvr::pagetest::PageFixture& f, UINT id)
{
    // Static because the function returns a reference to it. EXPECT_NE does not stop the test, so
    // a missing control is reported and the caller reads a default state instead of a null
    // pointer.
    static const hvr::host::ControlState none;
    const hvr::host::ControlState* state = f.State(id);
    EXPECT_NE(state, nullptr) << id;
    return state ? *state : none;
}

class AudioPageTest : public ::testing::Test {
protected:
    // Returns void because ASSERT_TRUE can only leave a void function. Call it first in a test, as
    // f is null until then.
    void Open(const devicetest::Setup& setup = {})
    {
        f = MakeFixture(setup);
        ASSERT_TRUE(f->Ready());
        f->SwitchSubPage(kAudioPage);
    }
    void TearDown() override
    {
        // Each test that opened a page also closes it here, so the fixture's closing check is part
        // of its result.
        if (f)
            EXPECT_EQ(f->CloseAndCheck(), "");
    }
    std::unique_ptr<hvr::pagetest::PageFixture> f;
};

} // namespace

TEST_F(AudioPageTest, InitPageAsksEverythingMarksItsButtonAndColoursTheGrid)
{
    Open();
    // The exact count matters: a page that builds its own controls asks this twice, one with a
    // layout only once.
    EXPECT_EQ(CountCalls("AudioSvc.QueryAudioInfo(255,0)"), 1u);
    EXPECT_EQ(CountCalls("AudioSvc.QueryAudioInfo(5,0)"), 1u);
    EXPECT_FALSE(Enabled(*f, 1538));
    EXPECT_TRUE(Must(*f, 4671).balance.bHasMarker);
    // A COLORREF holds blue in the high byte, so this is red 0, green 128, blue 255.
    EXPECT_EQ(Must(*f, 4671).balance.crMarker, 0xFF8000u);
    EXPECT_EQ(Text(*f, 4611), u"Bass");
    EXPECT_EQ(Text(*f, 4628), u"Loudness");
    EXPECT_EQ(Text(*f, 4669), u"Front");
}

TEST_F(AudioPageTest, ItemReportsReachTheirControls)
{
    Open();
    // The block comes first because it sets the ranges: 18 for item 11 fits under maxRear 20 but
    // would not fit under maxFront 14, and 4 steps allow grid rows and columns 0 to 4.
    RaiseBlock(*f, {.steps = 4, .present = {0, 1, 2, 3, 4, 5, 6, 7, 17}});
    struct Case {
        DWORD code;
        LPARAM value;
        UINT ctrl;
        int slider;           // -1: not checked
        const char16_t* text; // null: not checked
        int check;            // -1: not checked
        int cell;             // -2: not checked
    } cases[] = {
        {0, 7, 4610, 7, u"7", -1, -2},
        {3, 9, 4625, 9, u"9", -1, -2},
        {11, 18, 4665, 18, u"18", -1, -2},
        {4, 2, 4628, -1, nullptr, 1, -2},
        {4, 0, 4628, -1, nullptr, 0, -2},
        {17, 1, 4630, -1, nullptr, 1, -2},
        {17, -3, 4630, -1, nullptr, 0, -2},
        {5, 2, 4636, -1, u"Rock", -1, -2},
        {5, 5, 4636, -1, u"Vocal", -1, -2},
        {5, 6, 4636, -1, u"Flat", -1, -2},
        {5, -1, 4636, -1, u"Flat", -1, -2},
        // Grid of 4 steps: 5 points a row. Column first, then row.
        {13, 3, 4671, -1, nullptr, -1, 3},
        {12, 2, 4671, -1, nullptr, -1, 13},
        // Above the maximum, or negative: ignored whole.
        {12, 5, 4671, -1, nullptr, -1, 13},
        {13, -1, 4671, -1, nullptr, -1, 13},
        {12, 4, 4671, -1, nullptr, -1, 23},
    };
    // The cases run in order on one page and the grid cell carries over. Column 3 gives cell 3,
    // row 2 then gives 5 * 2 + 3 = 13, the refused values leave 13, and row 4 gives 5 * 4 + 3 =
    // 23.
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.code << "," << c.value);
        RaiseValue(*f, c.code, c.value);
        const hvr::host::ControlState& state = Must(*f, c.ctrl);
        if (c.slider >= 0) {
            EXPECT_EQ(state.slider.nPos, c.slider);
            // Each item owns five ids from 4608 + 5 * item. The slider is the third and the value
            // text the fifth, hence + 2.
            EXPECT_EQ(Text(*f, c.ctrl + 2), c.text);
        } else if (c.text) {
            EXPECT_EQ(state.text, c.text);
        }
        if (c.check >= 0)
            EXPECT_EQ(state.checkState, c.check);
        if (c.cell != -2)
            EXPECT_EQ(state.balance.nCell, c.cell);
    }
    // Unknown codes change nothing.
    RaiseValue(*f, 18, 3);
    RaiseValue(*f, 99, 3);
    EXPECT_EQ(Must(*f, 4671).balance.nCell, 23);
}

TEST_F(AudioPageTest, GridValuesBeforeAnyBlockAreIgnored)
{
    Open();
    RaiseValue(*f, 13, 1);
    RaiseValue(*f, 12, 0);
    // Only the row 0 fits a grid of 0 steps: (0 + 1) * 0 + 0.
    EXPECT_EQ(Must(*f, 4671).balance.nCell, 0);
    // Row 0 is now set, but column 1 is still above the maximum of 0, so the cell does not become
    // 1.
    RaiseValue(*f, 13, 1);
    EXPECT_EQ(Must(*f, 4671).balance.nCell, 0);
}

TEST_F(AudioPageTest, BlockSetsEachSliderMaximumAndRestoresPositions)
{
    Open();
    RaiseBlock(*f, {.maxRear = 20, .maxFront = 14, .max3 = 10, .present = {0, 1, 2, 3, 6, 7}, .mode = 0});
    // Positions 6 and 15 fit both the old and the new limits, so they must come through the second
    // block unchanged. Sliders that never got a value stay at 0.
    RaiseValue(*f, 2, 6);
    RaiseValue(*f, 9, 15);
    RaiseBlock(*f, {.maxRear = 30, .maxFront = 12, .max3 = 8, .present = {0, 1, 2, 3, 6, 7}, .mode = 0});
    struct Case {
        UINT slider;
        int max;
        int pos;
    } cases[] = {
        {4610, 12, 0}, {4615, 12, 0}, {4620, 12, 6}, {4625, 8, 0}, {4640, 30, 0}, {4655, 30, 15}, {4665, 30, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.slider);
        // The slider id gives the item as (id - 4610) / 5: 4625 is item 3 and takes max3, 4655 is
        // item 9 and takes maxRear.
        EXPECT_EQ(Must(*f, c.slider).slider.nMax, c.max);
        EXPECT_EQ(Must(*f, c.slider).slider.nPos, c.pos);
    }
}

TEST_F(AudioPageTest, GridIsRebuiltOnlyInGridModeForANewNonZeroStepCount)
{
    Open();
    auto points = [&] { return Must(*f, 4671).balance.points.size(); };
    RaiseBlock(*f, {.steps = 4, .mode = 1});
    // Four steps make five points a side, 5 * 5 = 25. Point 24 is the opposite corner, 446 + 4 *
    // 50 = 646.
    ASSERT_EQ(points(), 25u);
    // The grid (446,149)-(646,349): cells of 50, the first point its corner.
    EXPECT_EQ(Must(*f, 4671).balance.points[0].x, 446);
    EXPECT_EQ(Must(*f, 4671).balance.points[24].x, 646);
    EXPECT_EQ(Must(*f, 4671).balance.points[24].y, 349);
    EXPECT_EQ(Must(*f, 4671).balance.crMarker, 0xFF8000u);
    RaiseValue(*f, 13, 4);
    RaiseValue(*f, 12, 3);
    // Row 3, column 4 of a five-point row: 5 * 3 + 4 = 19.
    EXPECT_EQ(Must(*f, 4671).balance.nCell, 19);

    struct Case {
        const char* name;
        Atbu block;
        size_t points;
        int cell;
    } cases[] = {
        {"same count", {.steps = 4, .mode = 1}, 25, 19},
        {"count 0 keeps the grid", {.steps = 0, .mode = 1}, 25, 19},
        {"no grid mode", {.steps = 3, .mode = 0}, 25, 19},
        // A smaller grid: made anew (9 points, not 34) and the point held
        // inside it: column 4 and row 3 become 2 and 2.
        {"smaller", {.steps = 2, .mode = 1}, 9, 8},
        {"larger", {.steps = 3, .mode = 1}, 16, 10},
    };
    // Order matters here, as each block meets the grid left by the one before. The cut to row 2,
    // column 2 is lasting: the larger grid shows 4 * 2 + 2 = 10 and does not go back to the
    // earlier row and column.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        RaiseBlock(*f, c.block);
        EXPECT_EQ(points(), c.points);
        EXPECT_EQ(Must(*f, 4671).balance.nCell, c.cell);
        EXPECT_EQ(Must(*f, 4671).balance.crMarker, 0xFF8000u);
    }
}

TEST_F(AudioPageTest, NullItemBlockIsIgnored)
{
    Open();
    RaiseBlock(*f, {.steps = 2, .present = {0}, .mode = 1});
    const Box before = CtrlBox(*f, 4608);
    // Code 224 normally carries a block, here a plain 0 takes its place.
    RaiseValue(*f, 224, 0);
    // Taken as a block of zeros, the report would make item 0 absent and collapse this button to 0
    // x 0.
    EXPECT_EQ(CtrlBox(*f, 4608), before);
    EXPECT_EQ(Must(*f, 4671).balance.points.size(), 9u);
}

// The area of 4717 is (200,60)-(1020,347); the layout's templates are 57 x 57
// buttons, 57 x 125 sliders and 30 high value texts. With ten columns:
// gapX = (820 - 570) / 11 = 22, gapY = (287 - 114 - 40 - 125) / 4 = 2,
// x = 222 + 79 per column, y0 = 62.
TEST_F(AudioPageTest, TenColumnsAreSpreadOverTheArea)
{
    Open();
    // Six presence flags give ten columns, items 0 to 3 and 6 to 11. Item 6 is the fifth, at 222 +
    // 4 * 79 = 538, and item 11 the tenth, at 222 + 9 * 79 = 933.
    RaiseBlock(*f, {.present = {0, 1, 2, 3, 6, 7}, .mode = 0, .tabs = 0});
    struct Case {
        int item;
        int x;
    } cases[] = {{0, 222}, {1, 301}, {3, 459}, {6, 538}, {8, 696}, {11, 933}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.item);
        const UINT b = 4608 + 5 * static_cast<UINT>(c.item);
        // From the top: button at 62 + 2 = 64, value text directly below at 121, slider at 121 +
        // 30 + 2 = 153, second button at 153 + 125 + 2 = 280.
        EXPECT_EQ(CtrlBox(*f, b), (Box{c.x, 64, 57, 57}));
        EXPECT_EQ(CtrlBox(*f, b + 4), (Box{c.x, 121, 57, 30}));
        EXPECT_EQ(CtrlBox(*f, b + 2), (Box{c.x, 153, 57, 125}));
        EXPECT_EQ(CtrlBox(*f, b + 1), (Box{c.x, 280, 57, 57}));
        // The label is one column pitch wide, 57 + 22 = 79, and starts half a gap left of the
        // buttons.
        EXPECT_EQ(CtrlBox(*f, b + 3), (Box{c.x - 11, 335, 79, 40}));
        EXPECT_FALSE(Enabled(*f, b + 2));
        EXPECT_TRUE(Shown(*f, b));
    }
    // Neither grid mode nor the tab switch: the switch collapses.
    EXPECT_EQ(CtrlBox(*f, 4832), (Box{0, 0, 0, 0}));
    EXPECT_FALSE(Shown(*f, 4671));
}

TEST_F(AudioPageTest, NoColumnsCollapseEveryColumnAndALaterBlockKeepsTheSizes)
{
    Open();
    RaiseBlock(*f, {.present = {}, .mode = 1});
    for (UINT id : {4608u, 4610u, 4612u, 4615u, 4640u, 4666u})
        EXPECT_EQ(CtrlBox(*f, id), (Box{0, 0, 0, 0})) << id;

    // Item 0 is absent, so its collapsed controls are no templates: the
    // sizes stay 57 x 57 and 57 x 125 (with no value text to measure, 0
    // high). One column: gapX = (820 - 57) / 2 = 381.
    for (int round = 0; round < 2; ++round) {
        // The same block is applied twice, so sizes measured after the first layout must not drift
        // in the second.
        SCOPED_TRACE(round);
        RaiseBlock(*f, {.present = {1}, .mode = 1});
        EXPECT_EQ(CtrlBox(*f, 4613), (Box{581, 64, 57, 57}));
        // With a value text 0 high the slider starts at 64 + 57 + 2 = 123, 30 higher than with the
        // text.
        EXPECT_EQ(CtrlBox(*f, 4615), (Box{581, 123, 57, 125}));
        EXPECT_EQ(CtrlBox(*f, 4614), (Box{581, 250, 57, 57}));
    }
}

TEST_F(AudioPageTest, PresenceShowsOrHidesTheCheckBoxesAndTheEffectRow)
{
    Open();
    RaiseBlock(*f, {.present = {4, 5}, .mode = 1});
    EXPECT_TRUE(Shown(*f, 4628));
    EXPECT_FALSE(Shown(*f, 4630));
    for (UINT id : {4633u, 4634u, 4635u, 4636u})
        EXPECT_TRUE(Shown(*f, id)) << id;
    // This block drops items 4 and 5, so controls that were just shown have to be hidden again.
    RaiseBlock(*f, {.present = {17}, .mode = 1});
    EXPECT_FALSE(Shown(*f, 4628));
    EXPECT_TRUE(Shown(*f, 4630));
    EXPECT_FALSE(Shown(*f, 4636));
}

TEST_F(AudioPageTest, TabSwitchShowsTheGridOnlyInGridMode)
{
    Open();
    RaiseBlock(*f, {.steps = 2, .present = {0, 4}, .mode = 1, .tabs = 1});
    EXPECT_TRUE(Shown(*f, 4608));
    EXPECT_FALSE(Shown(*f, 4671));
    ASSERT_TRUE(f->Tap(4832));
    EXPECT_FALSE(Shown(*f, 4608));
    // Item 4 is present, yet its check box belongs to the first tab and goes away with the
    // columns.
    EXPECT_FALSE(Shown(*f, 4628));
    for (UINT id : {4668u, 4669u, 4670u, 4671u, 4673u, 4674u})
        EXPECT_TRUE(Shown(*f, id)) << id;
    ASSERT_TRUE(f->Tap(4832));
    EXPECT_TRUE(Shown(*f, 4608));
    EXPECT_FALSE(Shown(*f, 4671));
    // Without grid mode the second tab shows nothing of the grid.
    RaiseBlock(*f, {.present = {0}, .mode = 0, .tabs = 1});
    // The page is back on the first tab here, so this tap leads to the second one, where both
    // columns and grid are hidden.
    ASSERT_TRUE(f->Tap(4832));
    EXPECT_FALSE(Shown(*f, 4671));
    EXPECT_FALSE(Shown(*f, 4608));
}

TEST_F(AudioPageTest, KeysGoToAudioSvcAndCommonKeysToCommSvc)
{
    Open();
    // The last argument marks the key as common, which sends it to CommSvc. Key 0 on 4634 stands
    // for no key.
    f->BindKey(4628, 9, true);
    f->BindKey(4634, 0, false);
    struct Case {
        UINT ctrl;
        int state;
        const char* call; // "" for none
    } cases[] = {
        {4608, 1, "AudioSvc.SendKeyState1(1)"}, {4609, 2, "AudioSvc.SendKeyState2(2)"},
        {4638, 0, "AudioSvc.SendKeyState0(15)"}, {4669, 1, "AudioSvc.SendKeyState1(28)"},
        {4674, 1, "AudioSvc.SendKeyState1(30)"}, {4633, 1, "AudioSvc.SendKeyState1(12)"},
        {4629, 1, "AudioSvc.SendKeyState1(14)"}, {4628, 2, "CommSvc.SendKeyState2(9)"},
        {4630, 1, "AudioSvc.SendKeyState1(10)"}, {4608, 3, ""},
        {4634, 1, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.ctrl << " state " << c.state);
        f->Services().ClearCalls();
        // The direct call hands back the result and needs no Pump. States 0, 1 and 2 choose the
        // matching SendKeyState call.
        const LRESULT result = f->Page()->DefWindowProcW(WM_BTNSTATE, c.ctrl, c.state);
        const std::vector<std::string> calls = f->ServiceCalls();
        if (*c.call) {
            ASSERT_EQ(calls.size(), 1u);
            EXPECT_EQ(calls[0], c.call);
        } else {
            EXPECT_TRUE(calls.empty());
        }
        // State 3 makes no call but still returns 0. Only the control with key 0 returns 1.
        EXPECT_EQ(result, c.ctrl == 4634 ? 1 : 0);
    }
}

TEST_F(AudioPageTest, OnlyALevelSlidersThumbPositionSetsItsItem)
{
    Open();
    RaiseBlock(*f, {.present = {0, 1, 4, 17}, .mode = 1});
    ASSERT_NE(f->Ctrl(4615), nullptr);
    // Puts the slider at 9 beforehand. The scroll message carries no position, so the 9 sent to
    // AudioSvc has to be read from the control.
    f->Ctrl(4615)->SendCtrlMsg(0, 9, 0);
    f->Services().ClearCalls();
    // Code 4 is SB_THUMBPOSITION, sent when the thumb is released. Code 5, used below, is
    // SB_THUMBTRACK, sent during the drag.
    PostScroll(*f, 4, 4615);
    EXPECT_EQ(f->ServiceCalls(), std::vector<std::string>{"AudioSvc.SetAudioValue(1,9)"});
    EXPECT_EQ(Text(*f, 4617), u"9");
    // Another scroll code, a step button, the check box of item 17 (where
    // item 4's slider would be), an id below the first slider and where
    // item 17's would be.
    f->Services().ClearCalls();
    // By the slider formula 4630 would be item 4, 4605 item -1 and 4695 item 17, so a correct step
    // of five is not enough to be accepted.
    for (auto [code, id] : {std::pair{5u, 4615u}, {4u, 4613u}, {4u, 4630u}, {4u, 4605u}, {4u, 4695u}})
        PostScroll(*f, code, id);
    EXPECT_TRUE(f->ServiceCalls().empty());
}

TEST_F(AudioPageTest, WithoutALayoutThePageBuildsItsSeventyEightControls)
{
    // The layout file is replaced by one that places no controls.
    Open({.extraFiles = {WriteDataFile("Audio.xml", "<layout/>")}});
    std::vector<UINT> ids = {4832, 4670, 4671, 4674, 4673, 4669, 4668, 4628, 4630, 4633, 4634, 4635, 4636};
    // Items 4 and 5 have no column but a check box and the effect row, and 12 and 13 are the
    // grid's row and column. That leaves 13 items of five controls, 65, plus the 13 ids above.
    for (int item : {0, 1, 2, 3, 6, 7, 8, 9, 10, 11, 14, 15, 16})
        for (UINT part = 0; part < 5; ++part)
            ids.push_back(4608 + 5 * static_cast<UINT>(item) + part);
    ASSERT_EQ(ids.size(), 78u);
    for (UINT id : ids)
        EXPECT_NE(f->State(id), nullptr) << id;
    EXPECT_EQ(f->State(4629), nullptr);
    EXPECT_EQ(Text(*f, 4611), u"Bass");
    EXPECT_EQ(Must(*f, 4669).text, u"Front");
    // Two queries of everything: the code-built set asks, then InitPage.
    EXPECT_EQ(CountCalls("AudioSvc.QueryAudioInfo(255,0)"), 2u);

    // The fallback grid is rebuilt at its own rectangle (303,155)-(503,355).
    RaiseBlock(*f, {.steps = 4, .present = {0}, .mode = 1});
    // Point 6 is row 1, column 1 of five-point rows, one cell of 50 in from the corner: 303 + 50
    // and 155 + 50.
    ASSERT_EQ(Must(*f, 4671).balance.points.size(), 25u);
    EXPECT_EQ(Must(*f, 4671).balance.points[6].x, 353);
    EXPECT_EQ(Must(*f, 4671).balance.points[6].y, 205);
    // The columns take the default sizes: one column in (0,60)-(670,378):
    // gapX = (670 - 57) / 2 = 306, gapY = (318 - 114 - 40 - 125) / 4 = 9.
    EXPECT_EQ(CtrlBox(*f, 4608), (Box{306, 78, 57, 57}));
    // The button is at 60 + 9 + 9 = 78 and the slider at 78 + 57 + 9 = 144, with no height for a
    // value text.
    EXPECT_EQ(CtrlBox(*f, 4610), (Box{306, 144, 57, 125}));
}
