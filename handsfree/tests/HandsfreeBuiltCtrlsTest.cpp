// The controls the frame, the dial page and the music page build themselves
// (their demo layouts list none): place, pictures, shown and enabled, the
// order they are made in, and the set-up a table row gives.

#include "handsfree/tests/HandsfreeTestSupport.h"

#include <gtest/gtest.h>

namespace {

using namespace hftest;

// Checks how the dial page, the music page and the frame look right after they are built, before a
// service report changes them. Each test opens the page, finds it by its sub id and hands
// ExpectBuiltCtrls one row per control: id, rectangle as left, top, right, bottom, picture list,
// shown, enabled. The rows stand in the order the controls are made, so moving a row changes what
// is tested. Settings that a row has no place for, such as text format, text rectangle and held
// command, are read afterwards through StateOf.
TEST(HandsfreeBuiltCtrls, DialPageAsItsTableGivesThem)
{
    auto f = MakeFixture({.subPage = 2});
    const CHVRPage* dial = PageWithSubId(2);
    // 5136 to 5147 form a grid of three columns and four rows. Columns start 134 apart (398, 532,
    // 666) and rows 77 apart (106, 183, 260, 337), with each key 119 wide and 74 high. The call
    // list controls, 5350 to 5306, start hidden at places of their own; a call list report later
    // shows and moves them, 5351 for example from 5, 56 to 11, 79.
    ExpectBuiltCtrls(dial, {
        {5132, {137, 51, 799, 102}, {43}, true, true},
        {5133, {205, 36, 279, 119}, {10000}, true, true},
        {5134, {279, 51, 639, 102}, {}, true, true},
        {5135, {630, 51, 750, 102}, {}, true, true},
        {5151, {0, 0, 0, 0}, {}, true, true},
        {5136, {398, 106, 517, 180}, {42, 41}, true, true},
        {5137, {532, 106, 651, 180}, {45, 44}, true, true},
        {5138, {666, 106, 785, 180}, {47, 46}, true, true},
        {5139, {398, 183, 517, 257}, {49, 48}, true, true},
        {5140, {532, 183, 651, 257}, {51, 50}, true, true},
        {5141, {666, 183, 785, 257}, {53, 52}, true, true},
        {5142, {398, 260, 517, 334}, {55, 54}, true, true},
        {5143, {532, 260, 651, 334}, {57, 56}, true, true},
        {5144, {666, 260, 785, 334}, {59, 58}, true, true},
        {5145, {398, 337, 517, 411}, {75, 74}, true, true},
        {5146, {532, 337, 651, 411}, {40, 39}, true, true},
        {5147, {666, 337, 785, 411}, {38, 37}, true, true},
        {5181, {205, 115, 366, 199}, {68, 67}, true, true},
        {5148, {205, 115, 366, 210}, {65, 64}, false, true},
        {5149, {205, 205, 366, 300}, {29, 73, 29, 30}, true, true},
        {5150, {205, 305, 366, 400}, {15, 61, 15, 16}, true, true},
        {5350, {0, 51, 209, 416}, {78}, false, true},
        {5351, {5, 56, 195, 174}, {77, 76, 77, 76}, false, true},
        {5305, {10, 76, 190, 116}, {}, false, true},
        {5352, {5, 174, 195, 292}, {77, 76, 77, 76}, false, true},
        {5306, {10, 194, 190, 234}, {}, false, true},
    });
    const hvr::host::ControlState* n = StateOf(dial, 5134);
    EXPECT_EQ(n->format, 37u);
    EXPECT_EQ(StateOf(dial, 5135)->format, 38u);
    // Until a call list arrives, the left and bottom of the text rectangle are those of the
    // control itself, 5 and 292.
    EXPECT_EQ(StateOf(dial, 5352)->textRect.left, 5);
    EXPECT_EQ(StateOf(dial, 5352)->textRect.bottom, 292);
    // The two text lines of the call list are not set up alike: 5306 has format 5 and 5305 has 37.
    EXPECT_EQ(StateOf(dial, 5306)->format, 5u);
    EXPECT_EQ(StateOf(dial, 5305)->format, 37u);
    // The held commands 5182 and 5183 have no row above, so they exist as command ids and not as
    // controls of this page. The hold times differ too, 800 ms here and 1200 ms for 5181.
    EXPECT_EQ(StateOf(dial, 5146)->button.uHeldCommand, 5182u);
    EXPECT_EQ(StateOf(dial, 5146)->button.dwHoldTimeMs, 800u);
    EXPECT_EQ(StateOf(dial, 5181)->button.uHeldCommand, 5183u);
    EXPECT_EQ(StateOf(dial, 5181)->button.dwHoldTimeMs, 1200u);
    EXPECT_EQ(f->CloseAndCheck(), "");
}

TEST(HandsfreeBuiltCtrls, MusicPageAsItsTableGivesThem)
{
    auto f = MakeFixture({.subPage = 8});
    const CHVRPage* music = PageWithSubId(8);
    // 5301 comes first, and 5152 and 5360 lie inside its rectangle. The four buttons 5153 to 5156
    // join without gaps, each starting where the last one ends: 364, 470, 576. Their widths
    // therefore vary between 106 and 107.
    ExpectBuiltCtrls(music, {
        {5301, {195, 112, 785, 410}, {189}, true, true},
        {5152, {390, 181, 551, 349}, {193}, true, true},
        {5153, {257, 51, 364, 113}, {191, 190, 191, 192}, true, true},
        {5154, {364, 51, 470, 113}, {202, 201, 202, 203}, true, true},
        {5155, {470, 51, 576, 113}, {199, 198, 199, 200}, true, true},
        {5156, {576, 51, 683, 113}, {205, 204, 205, 204}, true, true},
        {5360, {219, 129, 414, 188}, {}, true, true},
    });
    EXPECT_EQ(f->CloseAndCheck(), "");
}

// The side panel, the pop-up and the input keyboard (first and last key of
// each row, and every key with pictures of its own).
TEST(HandsfreeBuiltCtrls, FrameAsItsTableGivesThem)
{
    auto f = MakeFixture();
    const CHVRPage* frame = PageWithSubId(1);
    // Only the named controls are compared: 5198 has no row, yet its text is read below. Keys are
    // 59 by 59, in rows starting at 239, 298, 357 and 416, and 5235 takes two columns, 19 to 137.
    // The pop-up pictures 5361 and 5364 share one rectangle, as the pop-up shows one or the other.
    // Its text 5362 is inset by 10 at each side and sits 30 higher.
    ExpectBuiltCtrls(frame, {
        {5120, {0, 53, 191, 428}, {176}, true, true},
        {5330, {0, 108, 143, 112}, {142}, true, true},
        {5331, {21, 168, 155, 172}, {143}, true, true},
        {5332, {23, 228, 159, 232}, {144}, true, true},
        {5333, {11, 289, 160, 293}, {144}, true, true},
        {5334, {0, 350, 147, 354}, {146}, true, true},
        {5129, {2, 53, 137, 109}, {215, 213, 215, 214}, true, true},
        {5122, {22, 111, 157, 167}, {149, 147, 149, 148}, true, true},
        {5123, {32, 172, 167, 228}, {179, 177, 179, 178}, true, true},
        {5124, {32, 232, 167, 288}, {225, 223, 225, 224}, true, true},
        {5125, {25, 293, 160, 349}, {187, 185, 187, 186}, true, true},
        {5126, {5, 354, 140, 410}, {183, 181, 183, 182}, true, true},
        {5361, {250, 160, 689, 373}, {222, 222, 222, 222}, false, true},
        {5364, {250, 160, 689, 373}, {222, 222, 222, 222}, false, true},
        {5362, {260, 130, 679, 343}, {}, false, true},
        {5197, {0, 232, 800, 480}, {154, 154}, false, true},
        {5239, {20, 239, 604, 298}, {}, false, true},
        {5234, {609, 239, 668, 298}, {171, 170, 171, 172}, false, true},
        {5224, {668, 239, 727, 298}, {152, 151, 152, 153}, false, true},
        {5238, {727, 239, 786, 298}, {159, 158, 159, 160}, false, true},
        {5214, {19, 298, 78, 357}, {152, 151, 152, 153}, false, true},
        {5227, {727, 298, 786, 357}, {}, false, true},
        {5237, {19, 357, 78, 416}, {168, 167, 168, 169}, false, true},
        {5230, {727, 357, 786, 416}, {}, false, true},
        {5235, {19, 416, 137, 475}, {156, 155, 156, 157}, false, true},
        {5236, {137, 416, 196, 475}, {162, 161, 162, 163}, false, true},
        {5233, {727, 416, 786, 475}, {}, false, true},
    });
    EXPECT_EQ(StateOf(frame, 5362)->format, 37u);
    EXPECT_EQ(StateOf(frame, 5239)->format, 38u);
    EXPECT_EQ(StateOf(frame, 5123)->format, 32u);
    EXPECT_EQ(StateOf(frame, 5129)->format, 36u);
    // 5240 likewise has no row in the list above; it is the command for holding 5234 down, not a
    // key.
    EXPECT_EQ(StateOf(frame, 5234)->button.uHeldCommand, 5240u);
    EXPECT_EQ(StateOf(frame, 5234)->button.dwHoldTimeMs, 1200u);
    // The letter keys start in upper case. A code 18 report with 0 turns them to lower case, so
    // this has to be read before any such report.
    EXPECT_EQ(StateOf(frame, 5198)->text, u"A");
    EXPECT_EQ(StateOf(frame, 5224)->text, u"0");
    EXPECT_EQ(f->CloseAndCheck(), "");
}

} // namespace
