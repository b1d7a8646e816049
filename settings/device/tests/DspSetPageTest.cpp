// The sound processor page through the stand-in host and AudioSvc: the info
// block's report items, the grid's set-up, the tabs and the band sliders.

#include "settings/device/tests/DeviceTestSupport.h"

#include "host/IHVRCtrlBase.h"
#include "host/Messages.h"
#include "platform/Window.h"

#include <gtest/gtest.h>

using namespace devicetest;

namespace {

constexpr UINT kDspPage = 22;
// Nine label spaces of 520 bytes from byte 86 on: 86 + 9 * 520 = 4766.
constexpr size_t kInfoBytes = 4766;

// The info block: checks, read-outs, bands (maximum, value, label), grid.
struct Info {
    // The item number picks what a report updates; 255 stands for all items at once.
    BYTE item = 255;
    INT checks[3] = {1, 0, 1};
    BYTE readOuts[5] = {3, 120, 8, 4, 5};
    BYTE bandMax[9] = {24, 24, 24, 24, 24, 24, 24, 24, 24};
    // The gain shown is the value less half the maximum, so with a maximum of 24 the value 9 reads
    // "-3" and 20 reads "8".
    BYTE bandValue[9] = {12, 9, 20, 0, 12, 12, 12, 12, 24};
    std::u16string labels[9] = {u"30", u"", u"", u"", u"", u"", u"", u"", u"16k"};
    BYTE row = 1, steps = 2, column = 2, effect = 3;
};

// Lays the fields out at the byte offsets the page reads: the checks as int32 words from 0, the
// item at 44, the read-outs at every second byte from 46 to 54, maximum and value pairs from 55 to
// 72, the grid at 74 to 77 and the labels from 86. Bytes not set here stay zero.
std::vector<BYTE> Block(const Info& in)
{
    std::vector<BYTE> block(kInfoBytes, 0);
    for (int i = 0; i < 3; ++i) {
        const std::vector<BYTE> word = Words({in.checks[i]});
        std::copy(word.begin(), word.end(), block.begin() + 4 * i);
    }
    block[44] = in.item;
    for (int i = 0; i < 5; ++i)
        block[46 + 2 * i] = in.readOuts[i];
    for (int k = 0; k < 9; ++k) {
        block[55 + 2 * k] = in.bandMax[k];
        block[56 + 2 * k] = in.bandValue[k];
        // No end is written: the zero fill ends a shorter label, while one of 260 characters fills
        // its 520 bytes exactly. A longer one would run into the next band's space, so 260 is the
        // limit for callers.
        for (size_t c = 0; c < in.labels[k].size(); ++c) {
            block[86 + 520 * k + 2 * c] = static_cast<BYTE>(in.labels[k][c] & 0xFF);
            block[86 + 520 * k + 2 * c + 1] = static_cast<BYTE>(in.labels[k][c] >> 8);
        }
    }
    block[74] = in.row;
    block[75] = in.steps;
    block[76] = in.column;
    block[77] = in.effect;
    return block;
}

// Pumps after raising, so that the messages the report leads to have run before the test reads the
// controls.
void Raise(hvr::pagetest::PageFixture& f, DWORD code, const std::vector<BYTE>& block)
{
    f.Services().Raise(u"AudioSvc", code, hvr::SvcData::Block(block));
    f.Pump();
}

// A missing control fails the test but yields an empty state, so the remaining checks can run
// without a null pointer. That state is static because the caller gets a reference to it.
const hvr::host::ControlState& Must(const hvr::pagetest::PageFixture& f, UINT id)
{
    static const hvr::host::ControlState none;
    const hvr::host::ControlState* state = f.State(id);
    EXPECT_NE(state, nullptr) << id;
    return state ? *state : none;
}

class DspPageTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        f = MakeFixture();
        ASSERT_TRUE(f->Ready());
        f->SwitchSubPage(kDspPage);
    }
    // The framework runs this after each test, so the check on closing applies to every test of
    // the class.
    void TearDown() override { EXPECT_EQ(f->CloseAndCheck(), ""); }
    std::unique_ptr<hvr::pagetest::PageFixture> f;
};

} // namespace

TEST_F(DspPageTest, OpensOnTheEqualiserWithPresetLabelsAndDisabledReadOuts)
{
    EXPECT_EQ(CountCalls("AudioSvc.QueryAudioInfo(255,0)"), 1u);
    EXPECT_FALSE(Enabled(*f, 1911));
    EXPECT_FALSE(Enabled(*f, 8246));
    EXPECT_TRUE(Enabled(*f, 8245));
    EXPECT_TRUE(Shown(*f, 8194));
    EXPECT_FALSE(Shown(*f, 8254));
    EXPECT_FALSE(Shown(*f, 8258));
    // Each band takes five ids from 8192 on, with the label at base + 3: 8195 belongs to band 0
    // and 8235 = 8192 + 5 * 8 + 3 to band 8.
    EXPECT_EQ(Text(*f, 8195), u"25");
    EXPECT_EQ(Text(*f, 8235), u"12500");
    EXPECT_FALSE(Enabled(*f, 8264));
    EXPECT_FALSE(Enabled(*f, 8280));
    EXPECT_EQ(Text(*f, 8245), u"Balance");
    EXPECT_EQ(Text(*f, 8261), u"Delay");
    // Nine columns of 48 in (200,60)-(1020,420): gapX = (820 - 432) / 10 =
    // 38, gapY = (360 - 96 - 125 - 30) / 4 = 27; the sliders are 28 wide.
    EXPECT_EQ(CtrlBox(*f, 8192), (Box{238, 87, 48, 48}));
    // Band 0 starts at 200 + 38 = 238 and its top button at 60 + 27 = 87. The slider is centred in
    // the column, 238 + (48 - 28) / 2 = 248, and lies one gap below the button, 87 + 48 + 27 =
    // 162. The lower button follows at 162 + 125 + 27 = 314.
    EXPECT_EQ(CtrlBox(*f, 8194), (Box{248, 162, 28, 125}));
    EXPECT_EQ(CtrlBox(*f, 8196), (Box{200, 214, 48, 30}));
    EXPECT_EQ(CtrlBox(*f, 8193), (Box{238, 314, 48, 48}));
    // The label is as wide as a column and a gap, 48 + 38 = 86, and so starts 19 left of the
    // column. The same 86 is the distance from one band to the next.
    EXPECT_EQ(CtrlBox(*f, 8195), (Box{219, 362, 86, 40}));
    EXPECT_EQ(CtrlBox(*f, 8232), (Box{238 + 8 * 86, 87, 48, 48}));
}

TEST_F(DspPageTest, ReportOfAllItemsUpdatesEveryTab)
{
    // The grid is set up first, because the report that follows places its point on that grid.
    Raise(*f, 0xE003, Block({}));
    Raise(*f, 0xE002, Block({}));
    EXPECT_EQ(Must(*f, 8238).checkState, 1);
    EXPECT_EQ(Must(*f, 8258).checkState, 0);
    EXPECT_EQ(Must(*f, 8260).checkState, 1);
    EXPECT_EQ(Text(*f, 8264), u"3");
    EXPECT_EQ(Text(*f, 8268), u"120 HZ");
    EXPECT_EQ(Text(*f, 8272), u"8 KHZ");
    EXPECT_EQ(Text(*f, 8276), u"4");
    EXPECT_EQ(Text(*f, 8280), u"5");
    struct Band {
        UINT base;
        int pos;
        const char16_t* gain;
        const char16_t* label;
    } bands[] = {
        {8192, 12, u"0", u"30"}, {8197, 9, u"-3", u""}, {8202, 20, u"8", u""}, {8207, 0, u"-12", u""},
        {8232, 24, u"12", u"16k"},
    };
    // Within a band's five ids, base + 2 is the slider, base + 3 the label and base + 4 the gain.
    for (const Band& b : bands) {
        SCOPED_TRACE(b.base);
        EXPECT_EQ(Must(*f, b.base + 2).slider.nMax, 24);
        EXPECT_EQ(Must(*f, b.base + 2).slider.nPos, b.pos);
        EXPECT_EQ(Text(*f, b.base + 4), b.gain);
        EXPECT_EQ(Text(*f, b.base + 3), b.label);
    }
    // Row 1, column 2 of a grid of 2 steps.
    EXPECT_EQ(Must(*f, 8254).balance.nCell, 5);
    EXPECT_EQ(Text(*f, 8243), u"Jazz");
}

// The block carries new values for everything in each case, so a step that ran without being asked
// for would show up in the untouched controls.
TEST_F(DspPageTest, ReportOfOneItemRunsOnlyItsStep)
{
    Raise(*f, 0xE003, Block({}));
    struct Case {
        BYTE item;
        UINT ctrl;
        const char16_t* text; // null: check the cell instead
        int cell;
    } cases[] = {
        {4, 8268, u"120 HZ", -1}, {9, 8197 + 4, u"-3", -1}, {18, 8243, u"Jazz", -1}, {17, 8254, nullptr, 5},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.item);
        Info in;
        in.item = c.item;
        Raise(*f, 0xE002, Block(in));
        if (c.text)
            EXPECT_EQ(Text(*f, c.ctrl), c.text);
        else
            EXPECT_EQ(Must(*f, c.ctrl).balance.nCell, c.cell);
        // Nothing else moved: band 0 keeps its preset label, 8238 its state.
        EXPECT_EQ(Text(*f, 8195), u"25");
        EXPECT_EQ(Must(*f, 8238).checkState, 0);
    }
    // Items 19 to 254 change nothing.
    for (BYTE item : {19, 100, 254}) {
        Info in;
        in.item = item;
        Raise(*f, 0xE002, Block(in));
    }
    EXPECT_EQ(Text(*f, 8195), u"25");
    EXPECT_EQ(Text(*f, 8264), u"");
    EXPECT_EQ(Must(*f, 8238).checkState, 0);
}

TEST_F(DspPageTest, GridPointOutsideTheStepCountIsIgnored)
{
    Raise(*f, 0xE003, Block({}));
    struct Case {
        BYTE row, steps, column;
        // The cases build on each other: the first sets cell 2 * 3 + 2 = 8, and the next two must
        // leave it there, as row 3 and column 3 lie outside 0 to 2. The last gives 1 * (3 + 1) + 1
        // = 5.
        int cell;
    } cases[] = {{2, 2, 2, 8}, {3, 2, 0, 8}, {0, 2, 3, 8}, {0, 0, 0, 0}, {1, 3, 1, 5}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << int(c.row) << "," << int(c.column) << " of " << int(c.steps));
        Info in;
        in.item = 17;
        in.row = c.row;
        in.steps = c.steps;
        in.column = c.column;
        Raise(*f, 0xE002, Block(in));
        EXPECT_EQ(Must(*f, 8254).balance.nCell, c.cell);
    }
}

TEST_F(DspPageTest, GridSetUpMakesTheGridAnewEachTime)
{
    // The grid (446,149)-(646,349).
    Info in;
    in.steps = 0;
    Raise(*f, 0xE003, Block(in));
    // A grid has (steps + 1) squared points. With 0 steps the single point sits in the middle: 446
    // + 100 = 546 and 149 + 100 = 249.
    ASSERT_EQ(Must(*f, 8254).balance.points.size(), 1u);
    EXPECT_EQ(Must(*f, 8254).balance.points[0].x, 546);
    EXPECT_EQ(Must(*f, 8254).balance.points[0].y, 249);
    in.steps = 4;
    Raise(*f, 0xE003, Block(in));
    ASSERT_EQ(Must(*f, 8254).balance.points.size(), 25u);
    // Cells are 200 / 4 = 50 wide, and point 7 is row 1, column 2: x = 446 + 100, y = 149 + 50.
    EXPECT_EQ(Must(*f, 8254).balance.points[7].x, 546);
    EXPECT_EQ(Must(*f, 8254).balance.points[7].y, 199);
    in.steps = 3; // cells of 66: (200 - 198) / 2 = 1 in from each side
    Raise(*f, 0xE003, Block(in));
    ASSERT_EQ(Must(*f, 8254).balance.points.size(), 16u);
    EXPECT_EQ(Must(*f, 8254).balance.points[0].x, 447);
    // The last point is three cells from the inset edge: 149 + 1 + 3 * 66 = 348.
    EXPECT_EQ(Must(*f, 8254).balance.points[15].y, 348);
    EXPECT_EQ(Must(*f, 8254).balance.crMarker, 0xFF8000u);
    // A null block is ignored.
    f->Services().Raise(u"AudioSvc", 0xE003, hvr::SvcData::Value(0));
    f->Services().Raise(u"AudioSvc", 0xE002, hvr::SvcData::Value(0));
    f->Pump();
    EXPECT_EQ(Must(*f, 8254).balance.points.size(), 16u);
}

TEST_F(DspPageTest, GridMadeAnewStaysOnItsOwnTab)
{
    // The page opens on the equaliser: a grid set-up leaves the grid hidden.
    Raise(*f, 0xE003, Block({}));
    EXPECT_FALSE(Shown(*f, 8254));
    EXPECT_TRUE(Shown(*f, 8194));
    // On the grid's own tab the grid made anew is shown.
    PostMessageW(f->Window().Window(), WM_COMMAND, 8245, 0);
    f->Pump();
    Raise(*f, 0xE003, Block({}));
    EXPECT_TRUE(Shown(*f, 8254));
    // Two steps make 3 * 3 = 9 points.
    EXPECT_EQ(Must(*f, 8254).balance.points.size(), 9u);
}

// Band 0's label fills its space without an end and band 1's text follows directly, so a reader
// that looked for a zero would return the x's with "next" after them.
TEST_F(DspPageTest, BandLabelIsReadWithinItsOwnSpace)
{
    Info in;
    in.item = 8;
    in.labels[0] = std::u16string(260, u'x');
    in.labels[1] = u"next";
    Raise(*f, 0xE002, Block(in));
    EXPECT_EQ(Text(*f, 8195), std::u16string(260, u'x'));
}

TEST_F(DspPageTest, TabButtonsShowTheirRanges)
{
    struct Case {
        UINT button;
        std::vector<UINT> shown;
        std::vector<UINT> hidden;
    } cases[] = {
        {8245, {8251, 8254, 8256, 8245 + 0}, {8192, 8236, 8243, 8238, 8239, 8257, 8280}},
        {8247, {8238, 8239, 8257, 8280}, {8192, 8243, 8254}},
        {8246, {8192, 8236, 8240, 8243}, {8238, 8258, 8251, 8254}},
        {8246, {8192, 8236, 8240, 8243}, {8238, 8258, 8251, 8254}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.button);
        // The button of the tab shown is disabled: the command comes as the
        // host hands it on, also for that tab again.
        PostMessageW(f->Window().Window(), WM_COMMAND, c.button, 0);
        f->Pump();
        for (UINT id : c.shown)
            EXPECT_TRUE(Shown(*f, id)) << id;
        for (UINT id : c.hidden)
            EXPECT_FALSE(Shown(*f, id)) << id;
        for (UINT tab : {8245u, 8246u, 8247u})
            EXPECT_EQ(Enabled(*f, tab), tab != c.button) << tab;
        // 8237 belongs to no single tab and stays visible throughout.
        EXPECT_TRUE(Shown(*f, 8237));
    }
}

TEST_F(DspPageTest, OnlyBandSlidersSendTheirPosition)
{
    ASSERT_NE(f->Ctrl(8199), nullptr);
    // Puts band 1's slider (8197 + 2) at 7, so the scroll message has a position to pass on.
    f->Ctrl(8199)->SendCtrlMsg(0, 7, 0);
    f->Services().ClearCalls();
    // The high word carries the control's id here, and the position sent comes from the slider
    // itself.
    PostMessageW(f->Window().Window(), WM_VSCROLL, MAKEWPARAM(4, 8199), 0);
    f->Pump();
    EXPECT_EQ(f->ServiceCalls(), std::vector<std::string>{"AudioSvc.SetAudioValue(1,7)"});
    // 7 - 24 / 2 = -5.
    EXPECT_EQ(Text(*f, 8201), u"-5");
    f->Services().ClearCalls();
    // Neighbouring ids that are no band slider, such as band 1's label 8200 and band 0's button
    // 8192, plus 8100 from outside the bands.
    for (UINT id : {8200u, 8192u, 8239u, 8244u, 8100u}) {
        PostMessageW(f->Window().Window(), WM_VSCROLL, MAKEWPARAM(4, id), 0);
        f->Pump();
    }
    EXPECT_TRUE(f->ServiceCalls().empty());
}

TEST_F(DspPageTest, KeysFromTheLayoutGoToAudioSvc)
{
    f->Services().ClearCalls();
    EXPECT_EQ(f->Page()->DefWindowProcW(WM_BTNSTATE, 8192, 1), 0);
    EXPECT_EQ(f->LastServiceCall(), "AudioSvc.SendKeyState1(40)");
    f->Services().ClearCalls();
    // For 8237 the page returns 1 and sends no key, in contrast to the 0 returned for the band
    // button.
    EXPECT_EQ(f->Page()->DefWindowProcW(WM_BTNSTATE, 8237, 1), 1);
    EXPECT_TRUE(f->ServiceCalls().empty());
}
