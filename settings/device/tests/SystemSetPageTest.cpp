// The system settings page through the stand-in host and services: presence
// and placing of rows and presets, switch looks, the level presets, the
// level slider and its reports.

#include "settings/device/tests/DeviceTestSupport.h"

#include "host/Messages.h"

#include <gtest/gtest.h>

using namespace devicetest;

namespace {

// Opens the system settings sub-page with scripted or raised service records and checks what the
// controls then show and which messages go out. Presence goes in before the page opens, as a
// script line that answers its query with code 32; switch states and levels are mostly raised
// afterwards, as SettingSvc code 1 and CommSvc reports. Presence and states share one block
// format, so a word number means an index into the same sixteen INTs in both. Each test must make
// the fixture, open the page and only then raise records or tap, and finishes by expecting an
// empty result from CloseAndCheck.
constexpr UINT kSystemPage = 2;
constexpr size_t kWords = 16;

// A 68-byte stSystemGongn: the words set to 1 (others 0), or the given values.
std::vector<BYTE> Gongn(const std::vector<std::pair<size_t, INT>>& words)
{
    std::vector<INT> all(kWords, 0);
    for (const auto& [word, value] : words)
        all[word] = value;
    std::vector<BYTE> block = Words(all);
    // Sixteen 4-byte INTs account for 64 bytes; zeros fill the block up to its fixed 68.
    block.resize(68, 0);
    return block;
}

// Words left out stay 0, which the page reads as absent. The order of the list has no effect: {1,
// 0, 3} and {0, 1, 3} give the same block.
std::vector<BYTE> Present(const std::vector<size_t>& words)
{
    std::vector<std::pair<size_t, INT>> set;
    for (size_t word : words)
        set.emplace_back(word, 1);
    return Gongn(set);
}

// The script has to be handed to MakeFixture, since the page asks for code 32 while it opens.
std::string AnswerPresence(const std::vector<size_t>& words)
{
    return "answer SettingSvc 32 " + HexPayload(Present(words)) + "\n";
}

// Each record is complete: a word not listed is sent as 0 and turns its switch off, rather than
// leaving it as it was. The pump comes last, so callers can check the controls straight away.
void RaiseStates(hvr::pagetest::PageFixture& f, const std::vector<std::pair<size_t, INT>>& words)
{
    f.Services().Raise(u"SettingSvc", 1, hvr::SvcData::Block(Gongn(words)));
    f.Pump();
}

// The level travels as a plain value, not as a block like the states.
void RaiseLevel(hvr::pagetest::PageFixture& f, DWORD code, LPARAM value)
{
    f.Services().Raise(u"CommSvc", code, hvr::SvcData::Value(value));
    f.Pump();
}

// A missing control gives -1, which no test expects as a position, since the slider runs from 0 to
// 36.
int SliderPos(const hvr::pagetest::PageFixture& f)
{
    const hvr::host::ControlState* state = f.State(1903);
    return state ? state->slider.nPos : -1;
}

} // namespace

TEST(SystemSetPage, PresenceRecordPlacesRowsInTwoColumnsAndSpreadsPresets)
{
    struct Case {
        std::vector<size_t> presetWords;
        std::vector<UINT> presets;
        std::vector<int> xs;
    } cases[] = {
        {{11, 12, 13, 14}, {1894, 1895, 1896, 1897}, {252, 445, 638, 831}},
        {{11, 12, 13}, {1894, 1895, 1896}, {300, 541, 782}},
        {{13}, {1896}, {541}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.xs.size());
        // Rows 1, 2 and 3 are words 1, 0 and 3.
        std::vector<size_t> words = {1, 0, 3};
        words.insert(words.end(), c.presetWords.begin(), c.presetWords.end());
        auto f = MakeFixture({AnswerPresence(words), {}, false});
        ASSERT_TRUE(f->Ready());
        f->SwitchSubPage(kSystemPage);

        EXPECT_EQ(CtrlBox(*f, 1562), (Box{232, 79, 160, 75}));
        EXPECT_EQ(TextBox(*f, 1562), (Box{232, 79, 160, 75}));
        EXPECT_EQ(CtrlBox(*f, 1563), (Box{398, 89, 189, 67}));
        EXPECT_EQ(CtrlBox(*f, 1564), (Box{631, 79, 185, 75}));
        // Row 2's text box starts 157 to the left of its control box, at 474 against 631, with the
        // same size. Row 1's two boxes coincide, so both kinds are checked.
        EXPECT_EQ(TextBox(*f, 1564), (Box{474, 79, 185, 75}));
        EXPECT_EQ(CtrlBox(*f, 1565), (Box{820, 89, 189, 67}));
        EXPECT_EQ(CtrlBox(*f, 1566), (Box{232, 181, 160, 75}));
        EXPECT_EQ(CtrlBox(*f, 1567), (Box{398, 191, 189, 67}));
        // An absent row is neither hidden nor moved: row 4 keeps the place the
        // code-built layout gave it with all six rows.
        EXPECT_EQ(CtrlBox(*f, 1569), (Box{820, 191, 189, 67}));
        EXPECT_TRUE(Shown(*f, 1569));
        for (size_t i = 0; i < c.presets.size(); ++i) {
            SCOPED_TRACE(c.presets[i]);
            EXPECT_EQ(CtrlBox(*f, c.presets[i]), (Box{c.xs[i], 412, 151, 80}));
            EXPECT_EQ(TextBox(*f, c.presets[i]), (Box{c.xs[i], 412, 151, 80}));
        }
        EXPECT_EQ(f->CloseAndCheck(), "");
    }
}

// Row 1 is created with the on look, so its off look in the second case shows that the read value
// arrived. The other two rows look off after a failed read, which is why only row 2 is read as on.
TEST(SystemSetPage, CodeBuiltSwitchesTakeTheReadStatesAndRowOneOnlyWhenTheReadWorked)
{
    // Both picture numbers of a switch change together: 0 is the on look and 1 the off look.
    const std::vector<int> on = {0, 0};
    const std::vector<int> off = {1, 1};
    struct Case {
        const char* name;
        std::string script;
        std::vector<int> row1, row2, row3;
    } cases[] = {
        // No state block: the read fails, row 1 keeps its created look, the
        // others show off.
        {"no read", "", on, off, off},
        {"read", "data SettingSvc 0 " + HexPayload(Gongn({{1, 0}, {0, 1}, {3, 0}})) + "\n", off, on, off},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto f = MakeFixture({c.script, {}, false});
        f->SwitchSubPage(kSystemPage);
        EXPECT_EQ(Images(*f, 1563), c.row1);
        EXPECT_EQ(Images(*f, 1565), c.row2);
        EXPECT_EQ(Images(*f, 1567), c.row3);
        EXPECT_EQ(f->CloseAndCheck(), "");
    }
}

TEST(SystemSetPage, StateRecordsShowOnAndOffAndRowOneIgnoresOtherValues)
{
    const std::vector<int> on = {0, 0};
    const std::vector<int> off = {1, 1};
    auto f = MakeFixture({"", {}, true});
    f->SwitchSubPage(kSystemPage);
    // A record of zeros brings every switch to off first, so an on look seen later comes from the
    // next record.
    RaiseStates(*f, {});
    for (UINT id : {1563u, 1565u, 1567u, 1569u, 1574u, 1575u, 1571u, 1577u, 1579u})
        EXPECT_EQ(Images(*f, id), off) << id;

    // Row 1 accepts just 0 and 1. The other switches treat a positive value as on, such as 2 or 3,
    // and zero or a negative one as off, such as the -1 in word 4.
    RaiseStates(*f, {{1, 2}, {0, 2}, {3, 1}, {4, -1}, {9, 1}, {6, 1}, {7, 0}, {8, 3}});
    struct Case {
        UINT id;
        std::vector<int> images;
    } cases[] = {
        {1563, off}, // word 1 is 2: left as it was
        {1565, on},  {1567, on}, {1569, off}, {1574, on}, {1575, on}, {1571, on}, {1577, off}, {1579, on},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Images(*f, c.id), c.images) << c.id;

    RaiseStates(*f, {{1, 1}});
    EXPECT_EQ(Images(*f, 1563), on);
    EXPECT_EQ(f->CloseAndCheck(), "");
}

// The levels do not rise with the control ids, and 185 is no multiple of ten, so a preset's level
// cannot be worked out from its place or from a slider position.
TEST(SystemSetPage, PresetsSendTheirLevelToCommSvc)
{
    struct Case {
        UINT id;
        const char* call;
    } cases[] = {
        {1894, "CommSvc.SendCommMsg(16,0,0)"},
        {1895, "CommSvc.SendCommMsg(16,280,280)"},
        {1896, "CommSvc.SendCommMsg(16,150,150)"},
        {1897, "CommSvc.SendCommMsg(16,185,185)"},
    };
    auto f = MakeFixture();
    f->SwitchSubPage(kSystemPage);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        // Clearing before each tap lets the two checks together prove that this tap sent one
        // message and that it was the expected one.
        f->Services().ClearCalls();
        ASSERT_TRUE(f->Tap(c.id));
        EXPECT_EQ(CountCalls(c.call), 1u);
        EXPECT_EQ(CallsOf("CommSvc").size(), 1u);
    }
    EXPECT_EQ(f->CloseAndCheck(), "");
}

TEST(SystemSetPage, InitPageAsksPresenceStatesAndLevelAndMarksItsMenuButton)
{
    auto f = MakeFixture({"", {}, true});
    f->SwitchSubPage(1);
    const std::vector<std::string> calls = f->ServiceCalls();
    // Only presence in the list counts, so the queries may come in another order or with other
    // calls between them.
    auto has = [&](const std::string& call) { return std::find(calls.begin(), calls.end(), call) != calls.end(); };
    EXPECT_TRUE(has("SettingSvc.QuerySettingInfo(32,0)"));
    EXPECT_TRUE(has("SettingSvc.QuerySettingInfo(1,0)"));
    EXPECT_TRUE(has("CommSvc.QueryInfo(192)"));
    // The menu marks the page's button by disabling it.
    EXPECT_FALSE(Enabled(*f, 1537));
    EXPECT_EQ(f->CloseAndCheck(), "");
}

// The slider group is present (word 15) and fewer than four presets: the
// slider stays shown.
class SystemSliderTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Word 14, the fourth preset, must stay out: together with word 15 it would hide the
        // slider these tests use.
        f = MakeFixture({AnswerPresence({1, 0, 11, 12, 13, 15}), {}, true});
        ASSERT_TRUE(f->Ready());
        f->SwitchSubPage(kSystemPage);
    }
    void TearDown() override { EXPECT_EQ(f->CloseAndCheck(), ""); }

    std::unique_ptr<hvr::pagetest::PageFixture> f;
};

// The position is the level divided by ten, rounded down and held to 0 to 36: 125 gives 12, 359
// gives 35, 100000 gives 36 and -30 gives 0. The last case leaves 35, so the report with code 160,
// whose 100 would mean 10, can be seen to change nothing.
TEST_F(SystemSliderTest, LevelReportIsHeldToTheSliderRangeInsteadOfWrapping)
{
    struct Case {
        DWORD code;
        LPARAM value;
        int position;
    } cases[] = {
        {192, 365, 36}, {192, 370, 36}, {250, 125, 12}, {192, 0, 0},
        {250, -30, 0},  {192, 100000, 36}, {192, 359, 35},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.value);
        RaiseLevel(*f, c.code, c.value);
        EXPECT_EQ(SliderPos(*f), c.position);
    }
    // Other codes leave the slider alone.
    RaiseLevel(*f, 160, 100);
    EXPECT_EQ(SliderPos(*f), 35);
}

TEST_F(SystemSliderTest, PlusAndMinusStepByTenWithinTheRange)
{
    struct Case {
        LPARAM level;
        UINT ctrl;
        const char* call; // "" when nothing is sent
    } cases[] = {
        {360, 1904, ""},
        {350, 1904, "CommSvc.SendCommMsg(16,360,360)"},
        {0, 1905, ""},
        {100, 1905, "CommSvc.SendCommMsg(16,90,90)"},
        {0, 1904, "CommSvc.SendCommMsg(16,10,10)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.level << " " << c.ctrl);
        // The report sets the level the tap steps from. It comes before the clearing, so the list
        // holds only what the tap sent.
        RaiseLevel(*f, 192, c.level);
        f->Services().ClearCalls();
        ASSERT_TRUE(f->Tap(c.ctrl));
        const std::vector<std::string> sent = CallsOf("CommSvc");
        if (c.call[0] == 0) {
            EXPECT_TRUE(sent.empty());
        } else {
            ASSERT_EQ(sent.size(), 1u);
            EXPECT_EQ(sent[0], c.call);
        }
        // The slider follows only what CommSvc reports back.
        EXPECT_EQ(SliderPos(*f), c.level / 10);
    }
}

// This is the reverse of the report's division: position 20 is sent as level 200.
TEST_F(SystemSliderTest, DraggedSliderSendsItsPosition)
{
    f->Services().ClearCalls();
    ASSERT_TRUE(f->MoveSlider(1903, 20));
    EXPECT_EQ(CountCalls("CommSvc.SendCommMsg(16,200,200)"), 1u);
}

// The layout's own places equal the spread of four presets, so the first two cases expect the same
// x values for different reasons. The third, with 300 first, shows the presets really moving.
TEST(SystemSetPage, SliderGroupAndPresetsFollowPresence)
{
    struct Case {
        std::vector<size_t> words;
        bool sliderShown;
        std::vector<int> presetXs; // 1894, 1895, 1896
    } cases[] = {
        // Slider group with four presets: the slider is hidden, presets spread.
        {{11, 12, 13, 14, 15}, false, {252, 445, 638}},
        // Slider group with three presets: the slider stays, the presets keep
        // the layout's places.
        {{11, 12, 13, 15}, true, {252, 445, 638}},
        // No slider group: hidden, the three presets spread.
        {{11, 12, 13}, false, {300, 541, 782}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.words.size());
        auto f = MakeFixture({AnswerPresence(c.words), {}, true});
        f->SwitchSubPage(kSystemPage);
        EXPECT_EQ(Shown(*f, 1903), c.sliderShown);
        EXPECT_EQ(Shown(*f, 1904), c.sliderShown);
        EXPECT_EQ(Shown(*f, 1905), c.sliderShown);
        const UINT presets[] = {1894, 1895, 1896};
        for (size_t i = 0; i < 3; ++i)
            EXPECT_EQ(CtrlBox(*f, presets[i]).x, c.presetXs[i]) << presets[i];
        EXPECT_EQ(f->CloseAndCheck(), "");
    }
}
