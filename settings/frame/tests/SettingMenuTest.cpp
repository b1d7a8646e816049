// The settings menu through the stand-in host: which buttons it lists (from
// the function flags CommSvc reports), paging, the mark of the open sub page,
// its texts and its code-built fallback.

#include "settings/frame/tests/SettingFrameTestSupport.h"

#include "settings/frame/CHVRSettingBase.h"

#include "host/IHVRCtrlBase.h"
#include "host/Messages.h"
#include "pagehost/HostFrameState.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {

using settingtest::MakeFixture;
using settingtest::Shown;

constexpr UINT kNext = 1542;
constexpr UINT kPrev = 1549;
// Five placeholders take the ids 1906 to 1910; the next id, 1911, is already a menu button, so a
// layout with more places would clash with it.
constexpr UINT kFirstPlace = 1906;

// The ids that ShownButtons looks for. A button missing here would go unnoticed by every list
// check below, so a new menu button has to be added.
constexpr UINT kAllButtons[] = {1537, 1538, 1539, 1540, 1541, 1543, 1544, 1545, 1546,
                                1547, 1548, 1551, 1552, 1891, 1901, 1902, 1911};

// The expected list in menu order, which is not id order: 1548 stands between 1541 and 1543. The
// tests also rely on the positions, counted from 0, to work out screens.
const std::vector<UINT> kDefaultList = {1537, 1538, 1539, 1540, 1541, 1548, 1543, 1544, 1545, 1551, 1891};

CHVRSettingBase* FrameOf(const hvr::pagetest::PageFixture& f)
{
    // The cast is unchecked; it holds because the fixture's page is ConfigDeck's frame.
    return static_cast<CHVRSettingBase*>(f.Page());
}

// The buttons of the screen shown, from the top.
std::vector<UINT> ShownButtons(const hvr::pagetest::PageFixture& f)
{
    // The top edge comes first in the pair, so sorting gives the order on screen whatever the
    // order of kAllButtons.
    std::vector<std::pair<LONG, UINT>> shown;
    for (UINT id : kAllButtons)
        if (Shown(f, id))
            shown.emplace_back(f.State(id)->rect.top, id);
    std::sort(shown.begin(), shown.end());
    std::vector<UINT> ids;
    for (const auto& entry : shown)
        ids.push_back(entry.second);
    return ids;
}

// Every listed button in menu order: the screens from the first, turned with
// the next arrow through the frame, as the host delivers its command.
std::vector<UINT> ListedButtons(hvr::pagetest::PageFixture& f)
{
    std::vector<UINT> listed;
    std::vector<UINT> screen = ShownButtons(f);
    // The loop ends when a press leaves the screen as it was, so it needs a menu that stops at its
    // last screen. The default list gives 5, 5 and 1 buttons, and the fourth reading repeats the
    // last one. An empty first screen gives an empty list.
    while (!screen.empty()) {
        listed.insert(listed.end(), screen.begin(), screen.end());
        // The command goes straight to the frame rather than through a tap, so it is sent even
        // when the arrow is hidden on the last screen.
        f.Page()->DefWindowProcW(WM_COMMAND, kNext, 0);
        std::vector<UINT> next = ShownButtons(f);
        if (next == screen)
            break;
        screen = next;
    }
    return listed;
}

// A fixture whose menu is made while CommSvc answers code 163 with the block
// (none: no answer).
std::vector<UINT> ListForBlock(const std::vector<BYTE>* block)
{
    const std::string script = block ? "answer CommSvc 163 " + settingtest::HexPayload(*block) : std::string();
    auto f = MakeFixture({.script = script});
    // An empty list matches none of the expected ones, so a fixture that fails to load fails its
    // case.
    if (!f->Ready())
        return {};
    // The menu is made by this switch, when the script's answer is already in place.
    f->SwitchSubPage(11);
    const std::vector<UINT> listed = ListedButtons(*f);
    EXPECT_EQ(f->CloseAndCheck(), "");
    return listed;
}

TEST(SettingMenuList, TheFunctionFlagsPickTheButtons)
{
    using settingtest::FunctionBlock;
    // All flags are set but the valid byte is 0, so the default list can only come from rejecting
    // the whole record.
    const std::vector<BYTE> invalid = FunctionBlock(0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0, 0xFF);
    const std::vector<BYTE> noFlags = FunctionBlock(0, 0, 0, 0, 0, 0, 1, 0);
    // Bytes 0, 1, 5 and 9 to 15 carry nothing for the menu.
    const std::vector<BYTE> unread = FunctionBlock(0, 0, 0, 0, 0, 0, 1, 0xFF);
    // One bit in each of five bytes gives five buttons; 1891 follows without a flag, as the case
    // with no flags shows.
    const std::vector<BYTE> some = FunctionBlock(0x80, 0x08, 0x00, 0x20, 0x04, 0x02, 1);
    const std::vector<BYTE> all = FunctionBlock(0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 1);
    // A valid record that yields the same list as no report at all, so the default can also be
    // reached through the flags.
    const std::vector<BYTE> defaultBits = FunctionBlock(0xC0, 0x76, 0x0F, 0, 0, 0, 1);
    struct Case {
        const char* name;
        const std::vector<BYTE>* block;
        std::vector<UINT> listed;
    } cases[] = {
        {"no report", nullptr, kDefaultList},
        {"invalid record", &invalid, kDefaultList},
        {"no flags", &noFlags, {1891}},
        {"unread bytes", &unread, {1891}},
        {"system, factory, network, Wi-Fi, DSP", &some, {1537, 1911, 1901, 1902, 1547, 1891}},
        {"every flag",
         &all,
         {1537, 1538, 1911, 1539, 1540, 1541, 1548, 1543, 1544, 1901, 1902, 1545, 1546, 1547, 1551, 1891}},
        {"the default's flags", &defaultBits, kDefaultList},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(ListForBlock(c.block), c.listed);
    }
}

TEST(SettingMenuList, AButtonsTakeThePlacesOfTheFirstScreenAndTheirTexts)
{
    auto f = MakeFixture({.subPage = 11});
    ASSERT_TRUE(f->Ready());
    EXPECT_EQ(ShownButtons(*f), std::vector<UINT>(kDefaultList.begin(), kDefaultList.begin() + 5));
    for (int i = 0; i < 5; ++i) {
        SCOPED_TRACE(i);
        // Button i of the list is compared with placeholder 1906 + i, which stays hidden and only
        // lends its rectangle.
        const hvr::host::ControlState* button = f->State(kDefaultList[i]);
        const hvr::host::ControlState* place = f->State(kFirstPlace + i);
        ASSERT_TRUE(button && place);
        EXPECT_FALSE(place->shown);
        EXPECT_TRUE(settingtest::SameRect(button->rect, place->rect));
        EXPECT_TRUE(settingtest::SameRect(button->textRect, place->rect));
        EXPECT_TRUE(place->hasArea);
    }
    // 1552 is in none of the expected lists, not even the one for every flag.
    EXPECT_FALSE(Shown(*f, 1552));
    EXPECT_EQ(f->State(1537)->text, u"System");
    // 1911 is not in the default list and 1891 is on a later screen, yet both must already have
    // their texts.
    EXPECT_EQ(f->State(1911)->text, u"Audio");
    EXPECT_EQ(f->State(1891)->text, u"Shortcut keys");
    EXPECT_EQ(hvr::host::HostFrameState::Instance().Title(), u"Settings");
    EXPECT_EQ(f->CloseAndCheck(), "");
}

TEST(SettingMenuPaging, ElevenItemsTurnInScreensOfFive)
{
    auto f = MakeFixture({.subPage = 11});
    ASSERT_TRUE(f->Ready());
    // The steps build on each other, starting from the first screen. The arrows depend on the
    // direction as well as the screen: the middle screen shows the next arrow when reached by
    // next, but not when reached by previous.
    struct Step {
        UINT arrow;
        std::vector<UINT> shown;
        bool nextShown;
        bool prevShown;
    } steps[] = {
        {kNext, {1548, 1543, 1544, 1545, 1551}, true, true},
        {kNext, {1891}, false, true},
        {kNext, {1891}, false, true}, // hidden: takes no press
        {kPrev, {1548, 1543, 1544, 1545, 1551}, false, true},
        {kPrev, {1537, 1538, 1539, 1540, 1541}, true, false},
        {kPrev, {1537, 1538, 1539, 1540, 1541}, true, false},
    };
    int i = 0;
    for (const Step& step : steps) {
        SCOPED_TRACE(i++);
        f->Tap(step.arrow);
        EXPECT_EQ(ShownButtons(*f), step.shown);
        EXPECT_EQ(Shown(*f, kNext), step.nextShown);
        EXPECT_EQ(Shown(*f, kPrev), step.prevShown);
    }
    // 1891 is hidden again by now but keeps the rectangle from its last showing. It is item 10,
    // and 10 modulo 5 is 0, so it took the first place.
    EXPECT_EQ(f->State(1891)->rect.top, f->State(kFirstPlace)->rect.top);
    EXPECT_EQ(f->CloseAndCheck(), "");
}

TEST(SettingMenuMark, HighLightOneBtnTurnsToTheButtonAndDisablesIt)
{
    auto f = MakeFixture({.subPage = 11});
    ASSERT_TRUE(f->Ready());
    // The steps share one frame, and their order matters: 1911 can only show that the screen is
    // kept because 1891 has just moved it to the third one. 1543 is at position 6, and 6 / 5 gives
    // the second screen.
    struct Step {
        UINT button;
        std::vector<UINT> shown;
        bool nextShown;
        bool prevShown;
    } steps[] = {
        {1891, {1891}, false, true},
        // Not listed: every listed one enabled, the screen kept, the arrows
        // as on the first screen.
        {1911, {1891}, true, false},
        {1543, {1548, 1543, 1544, 1545, 1551}, true, false},
        {1537, {1537, 1538, 1539, 1540, 1541}, true, false},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.button);
        FrameOf(*f)->HighLightOneBtn(step.button);
        EXPECT_EQ(ShownButtons(*f), step.shown);
        EXPECT_EQ(Shown(*f, kNext), step.nextShown);
        EXPECT_EQ(Shown(*f, kPrev), step.prevShown);
        // Checks the hidden screens too, and that the button marked in the step before is enabled
        // again. For 1911 the comparison is true for every id, so all must be enabled.
        for (UINT id : kDefaultList)
            EXPECT_EQ(settingtest::Enabled(*f, id), id != step.button) << id;
    }
    EXPECT_EQ(f->CloseAndCheck(), "");
}

TEST(SettingMenuMark, SubPagesMapToTheirButtons)
{
    auto f = MakeFixture();
    ASSERT_TRUE(f->Ready());
    // Without a menu the answer is 0, while a menu that knows no button for the page answers
    // 0xFFFFFFFF.
    EXPECT_EQ(FrameOf(*f)->Subpage2Btnid(8), 0u); // no menu yet
    f->SwitchSubPage(11);
    // Sub pages 1 and 2 share a button. The last four entries have none, among them 17, the
    // frame's own id, and 11, which these tests use to show the menu alone.
    const std::pair<UINT, UINT> cases[] = {
        {1, 1537},  {2, 1537},  {3, 1540},  {4, 1539},  {5, 1547},  {6, 1541},        {7, 1548},
        {8, 1543},  {9, 1544},  {10, 1546}, {12, 1551}, {13, 1552}, {14, 1545},       {15, 1538},
        {18, 1901}, {20, 1902}, {22, 1911}, {17, 0xFFFFFFFF}, {0, 0xFFFFFFFF}, {11, 0xFFFFFFFF}, {23, 0xFFFFFFFF},
    };
    for (const auto& [subPage, button] : cases)
        EXPECT_EQ(FrameOf(*f)->Subpage2Btnid(subPage), button) << subPage;
    EXPECT_EQ(f->CloseAndCheck(), "");
}

// Fewer placeholders make smaller screens; the arrows count screens of the
// same size as the paging.
TEST(SettingMenuPlaces, ScreensFollowThePlaceholderCount)
{
    // The file carries the name of the standard layout, so it takes that one's place in the
    // fixture.
    const std::string layout =
        settingtest::WriteDataFile("SettingPublic.xml", settingtest::MenuLayout(kDefaultList, 3));
    auto f = MakeFixture({.extraFiles = {layout}, .subPage = 11});
    ASSERT_TRUE(f->Ready());
    EXPECT_EQ(ShownButtons(*f), (std::vector<UINT>{1537, 1538, 1539}));
    FrameOf(*f)->HighLightOneBtn(1551); // position 9: the last screen of four
    EXPECT_EQ(ShownButtons(*f), (std::vector<UINT>{1551, 1891}));
    EXPECT_FALSE(Shown(*f, kNext));
    EXPECT_TRUE(Shown(*f, kPrev));
    // One screen back from positions 9 and 10 are positions 6 to 8, which shows that paging steps
    // by three here and not by five.
    f->Tap(kPrev);
    EXPECT_EQ(ShownButtons(*f), (std::vector<UINT>{1543, 1544, 1545}));
    EXPECT_EQ(f->CloseAndCheck(), "");
}

TEST(SettingMenuPlaces, WithoutPlaceholdersNothingIsPlacedAndNothingBreaks)
{
    // No places means a screen size of 0, so the calls below take each path that pages or looks up
    // a screen through that case.
    const std::string layout =
        settingtest::WriteDataFile("SettingPublic.xml", settingtest::MenuLayout(kDefaultList, 0));
    auto f = MakeFixture({.extraFiles = {layout}, .subPage = 11});
    ASSERT_TRUE(f->Ready());
    EXPECT_TRUE(ShownButtons(*f).empty());
    f->Tap(kNext);
    f->Tap(kPrev);
    FrameOf(*f)->HighLightOneBtn(1891);
    FrameOf(*f)->ShowOnePage(1537);
    EXPECT_TRUE(ShownButtons(*f).empty());
    // The mark does not depend on placement: the button is disabled although no screen can show
    // it.
    EXPECT_FALSE(settingtest::Enabled(*f, 1891));
    EXPECT_EQ(f->CloseAndCheck(), "");
}

TEST(SettingMenuFallback, WithoutALayoutTheMenuDrawsItsBackgroundInCode)
{
    // Well-formed XML with an element that is no control, so the file is found but gives no
    // layout.
    const std::string broken = settingtest::WriteDataFile("SettingPublic.xml", "<layout><oops/></layout>\n");
    auto f = MakeFixture({.extraFiles = {broken}, .subPage = 11});
    ASSERT_TRUE(f->Ready());
    struct Picture {
        UINT id;
        int image;
        RECT rect;
    } pictures[] = {
        {1550, 50, {0, 53, 191, 424}}, {1877, 25, {0, 108, 143, 112}}, {1878, 26, {21, 168, 155, 172}},
        {1879, 27, {23, 228, 159, 232}}, {1880, 28, {11, 289, 160, 293}}, {1881, 29, {0, 350, 147, 354}},
    };
    for (const Picture& p : pictures) {
        SCOPED_TRACE(p.id);
        const hvr::host::ControlState* state = f->State(p.id);
        ASSERT_NE(state, nullptr);
        EXPECT_STREQ(state->kindName, "image");
        EXPECT_EQ(state->images, std::vector<int>{p.image});
        EXPECT_TRUE(settingtest::SameRect(state->rect, p.rect));
    }
    // The fallback makes the pictures but no buttons, and the menu still asks CommSvc for its two
    // codes.
    EXPECT_EQ(f->State(1537), nullptr);
    const std::vector<std::string> comm = settingtest::CallsOf("CommSvc");
    EXPECT_NE(std::find(comm.begin(), comm.end(), "CommSvc.QueryInfo(160)"), comm.end());
    EXPECT_NE(std::find(comm.begin(), comm.end(), "CommSvc.QueryInfo(163)"), comm.end());
    EXPECT_EQ(f->CloseAndCheck(), "");
}

} // namespace
