/*
 * Moves sliders by message and by simulated input, then ties a slider to a list as its scroll bar
 * and checks that each follows the other. A binding can be made from either side and is noted on
 * both, as the id of the partner, with 0 for none. The later tests check that both notes are
 * undone when a partner is destroyed or replaced, and that neither is made when a binding is
 * refused.
 */
#include "host/stListItem.h"
#include "host/CtrlMsgCodes.h"
#include "pagehost/controls/SliderControl.h"
#include "pagehost/controls/tests/ControlTestSupport.h"

#include <gtest/gtest.h>

namespace hvr::host::test {
namespace {

// Reads the position through its message, as a page does, and checks on each read that only the
// one int was written.
int Position(const ControlRef& slider)
{
    GuardedInt position;
    EXPECT_EQ(slider.Send(kSliderGetPos, position.Address()), 1);
    EXPECT_TRUE(position.GuardsIntact());
    return position.value;
}

TEST(SliderState, RangeAndPositionStayInStep)
{
    ControlRef slider(CtrlKindSlider, 4610);
    // The steps share one slider, so each starts from the position before it. Values outside the
    // range move to the nearest end: with 0 to 40, 41 becomes 40 and -3 becomes 0. A step with 0
    // adds one and a step with 1 takes one away, so "down" is the larger number.
    struct Step {
        const char* name;
        UINT code;
        WPARAM wParam;
        LPARAM lParam;
        int position;
    } steps[] = {
        {"range 0 to 40", kSliderSetRange, 0, 40, 0},
        {"set the position", kSliderSetPos, 25, 25, 25},
        {"set the level", kSliderSetLevel, 30, 0, 30},
        {"above the range goes to the end", kSliderSetLevel, 41, 0, 40},
        {"below the range goes to the start", kSliderSetPos, static_cast<WPARAM>(-3), 0, 0},
        {"step down", kSliderStep, 0, 0, 1},
        {"step up", kSliderStep, 1, 0, 0},
        {"step up stops at the start", kSliderStep, 1, 0, 0},
        {"set 20", kSliderSetPos, 20, 0, 20},
        {"a smaller range pulls the position in", kSliderSetRange, 0, 12, 12},
        {"an inverted range is refused", kSliderSetRange, 30, 10, 12},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.name);
        slider.Send(step.code, step.wParam, step.lParam);
        EXPECT_EQ(Position(slider), step.position);
    }
    GuardedInt minimum;
    GuardedInt maximum;
    EXPECT_EQ(slider.Send(kSliderGetRange, minimum.Address(), static_cast<LPARAM>(maximum.Address())), 1);
    // Still 0 to 12: the refused range of 30 to 10 changed neither end.
    EXPECT_EQ(minimum.value, 0);
    EXPECT_EQ(maximum.value, 12);
    EXPECT_TRUE(minimum.GuardsIntact() && maximum.GuardsIntact());
    EXPECT_EQ(slider.Send(kSliderGetPos, 0), 0);
    EXPECT_EQ(slider.Send(kSliderGetRange, 0, 0), 0);
}

TEST(SliderState, SetUpCodesAreRecordedAndChangeNothing)
{
    ControlRef slider(CtrlKindSlider, 4610);
    // A position of 7 differs from the 1 sent with the set-up codes, so a code that set the
    // position by mistake would be noticed.
    slider.Send(kSliderSetLevel, 7);
    for (UINT code : {kSliderSetup4, kSliderSetup8, kSliderSetup9, kSliderSetup14, kSliderSetup170})
        slider.Send(code, 1, 1);
    EXPECT_EQ(Position(slider), 7);
    // Five records for six messages: setting the level is carried out and not recorded.
    ASSERT_EQ(slider.State().recorded.size(), 5u);
    EXPECT_EQ(slider.State().recorded[0].uCode, kSliderSetup4);
    EXPECT_EQ(slider.State().recorded[4].uCode, kSliderSetup170);
}

TEST(SliderInput, MovedSliderReportsAScrollByItsOrientation)
{
    EventLog log;
    // The shape decides the orientation: 57 by 125 is taller than wide and reports a vertical
    // scroll, 300 by 40 a horizontal one.
    ControlRef vertical(CtrlKindSlider, 4610, RECT{0, 0, 57, 125}, &log);
    ControlRef horizontal(CtrlKindSlider, 4611, RECT{0, 0, 300, 40}, &log);
    vertical.Send(kSliderSetRange, 0, 24);
    // The target 30 lies beyond the range and ends at 24, yet the move counts and is reported.
    EXPECT_TRUE(vertical.Ctrl().MoveSlider(30));
    EXPECT_EQ(Position(vertical), 24);
    EXPECT_TRUE(horizontal.Ctrl().MoveSlider(5));
    horizontal->EnableCtrl(FALSE);
    // A disabled slider refuses the move, keeps its position and adds no report.
    EXPECT_FALSE(horizontal.Ctrl().MoveSlider(9));
    EXPECT_EQ(Position(horizontal), 5);
    EXPECT_EQ(log.events, (std::vector<Reported>{{4610, kCtrlEventVScroll, kSliderThumbPosition},
                                                 {4611, kCtrlEventHScroll, kSliderThumbPosition}}));
}

void AppendRows(const ControlRef& list, int count)
{
    for (int i = 0; i < count; ++i) {
        // The record carries no text, because only the number of rows matters to the scroll range.
        stListItem item;
        item.nSubIndex = 0;
        list.Send(kListAppendItem, reinterpret_cast<WPARAM>(&item), sizeof(item));
    }
}

// A 10-row list of 3 visible rows and its scroll bar: the bar runs 0 to 7.
TEST(SliderListBinding, BoundSliderAndListMoveTogether)
{
    struct Case {
        const char* name;
        bool fromList; // bound with the list's 511, else the slider's 12
    } cases[] = {{"slider code 12", false}, {"list code 511", true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ControlRef list(CtrlKindList, 5188, RECT{0, 0, 300, 150});
        ControlRef slider(CtrlKindSlider, 5190, RECT{300, 0, 320, 150});
        list.Send(kListSetRowHeight, 50);
        if (c.fromList)
            ASSERT_EQ(list.Send(kCtrlBindPartner, reinterpret_cast<WPARAM>(slider.Get())), 1);
        else
            ASSERT_EQ(slider.Send(kSliderBindList, reinterpret_cast<WPARAM>(list.Get())), 1);
        // Whichever side made the binding, both controls must know the other's id.
        EXPECT_EQ(list.State().list.uScrollBarId, 5190u);
        EXPECT_EQ(slider.State().slider.uListId, 5188u);
        // The rows are added after the binding, so the slider's range has to follow the list by
        // itself: 10 rows less the 3 visible ones gives 7.
        AppendRows(list, 10);
        EXPECT_EQ(slider.State().slider.nMax, 7);

        slider.Send(kSliderStep, 0); // one step down
        EXPECT_EQ(list.State().list.nFirstVisible, 1);
        // 100 is cut to the slider's end, 7, before it reaches the list.
        slider.Send(kSliderSetPos, 100);
        EXPECT_EQ(list.State().list.nFirstVisible, 7);
        // The other direction: a page of 3 rows up from 7 puts the list, and with it the slider,
        // at 4.
        list.Send(kListScroll, 0); // a page up on the list
        EXPECT_EQ(Position(slider), 4);
        list.Send(kListDeleteItem, static_cast<WPARAM>(-1));
        EXPECT_EQ(Position(slider), 0);
        EXPECT_EQ(slider.State().slider.nMax, 0);
    }
}

TEST(SliderListBinding, PartnerThatGoesAwayIsForgotten)
{
    ControlRef slider(CtrlKindSlider, 5190);
    {
        // Lives only in this block, so the list is released at its end while the slider goes on.
        ControlRef list(CtrlKindList, 5188);
        ASSERT_EQ(slider.Send(kSliderBindList, reinterpret_cast<WPARAM>(list.Get())), 1);
    }
    EXPECT_EQ(slider.State().slider.uListId, 0u);
    // The slider gets a range of its own so that the step below can really move it and would try
    // to scroll a list it still held.
    slider.Send(kSliderSetRange, 0, 10);
    slider.Send(kSliderStep, 0); // reaches no deleted list (AddressSanitizer)
    EXPECT_EQ(Position(slider), 1);

    ControlRef list(CtrlKindList, 5188);
    {
        ControlRef bar(CtrlKindSlider, 5191);
        ASSERT_EQ(list.Send(kCtrlBindPartner, reinterpret_cast<WPARAM>(bar.Get())), 1);
    }
    EXPECT_EQ(list.State().list.uScrollBarId, 0u);
    // New rows change the scroll range, which would be passed on to the bar if the list still held
    // it.
    AppendRows(list, 3);
}

TEST(SliderListBinding, RebindingLetsGoOfTheFormerPartner)
{
    ControlRef first(CtrlKindList, 1);
    ControlRef second(CtrlKindList, 2);
    ControlRef slider(CtrlKindSlider, 3);
    slider.Send(kSliderBindList, reinterpret_cast<WPARAM>(first.Get()));
    // Binding again must clear the note in the first list as well. Otherwise that list would go on
    // moving a slider that now belongs to the second.
    slider.Send(kSliderBindList, reinterpret_cast<WPARAM>(second.Get()));
    EXPECT_EQ(first.State().list.uScrollBarId, 0u);
    EXPECT_EQ(second.State().list.uScrollBarId, 3u);
    EXPECT_EQ(slider.State().slider.uListId, 2u);
}

TEST(SliderListBinding, OnlyLiveControlsOfTheRightKindAreBound)
{
    ControlRef slider(CtrlKindSlider, 3);
    ControlRef button(CtrlKindButton, 4);
    ControlRef list(CtrlKindList, 5);
    // Its address belongs to no control. It has to be recognised as foreign without a call through
    // it, since there is no virtual table behind it.
    int notAControl = 0;
    EXPECT_EQ(slider.Send(kSliderBindList, reinterpret_cast<WPARAM>(&notAControl)), 0);
    // A live control is not enough: a button is refused as the partner of a slider and, below, of
    // a list.
    EXPECT_EQ(slider.Send(kSliderBindList, reinterpret_cast<WPARAM>(button.Get())), 0);
    EXPECT_EQ(slider.Send(kSliderBindList, 0), 0);
    EXPECT_EQ(list.Send(kCtrlBindPartner, reinterpret_cast<WPARAM>(button.Get())), 0);
    EXPECT_EQ(slider.State().slider.uListId, 0u);
    EXPECT_EQ(list.State().list.uScrollBarId, 0u);
}

} // namespace
} // namespace hvr::host::test
