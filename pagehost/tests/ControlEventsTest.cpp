/*
 * Runs ControlEvents::Translate over a table of events and compares the message and both
 * parameters it fills in; an event it does not know must make it return false.
 */
#include "pagehost/ControlEvents.h"

#include "host/Messages.h"

#include <gtest/gtest.h>

namespace {

TEST(ControlEvents, EachEventBecomesItsPageMessage)
{
    // Scroll messages carry the id in the upper half of wParam: 0x1234 becomes 0x12340000 plus the
    // thumb code.
    constexpr UINT kId = 0x1234;
    struct Case {
        UINT event;
        // Unsigned, so "nothing selected" travels as 0xFFFFFFFF and must come out as -1 in the
        // wider lParam.
        UINT value;
        UINT message;
        WPARAM wParam;
        LPARAM lParam;
    } cases[] = {
        {kCtrlEventPress, 0, WM_BTNSTATE, kId, 1},
        {kCtrlEventHold, 0, WM_BTNSTATE, kId, 2},
        {kCtrlEventRelease, 0, WM_BTNSTATE, kId, 0},
        {kCtrlEventClick, 0x4321, WM_COMMAND, 0x4321, 0},
        {kCtrlEventSelect, 3, WM_LISTSELECT, kId, 3},
        {kCtrlEventSelect, static_cast<UINT>(-1), WM_LISTSELECT, kId, -1},
        {kCtrlEventHScroll, kSliderThumbPosition, WM_HSCROLL, (WPARAM{kId} << 16) | kSliderThumbPosition, 0},
        {kCtrlEventVScroll, kSliderThumbPosition, WM_VSCROLL, (WPARAM{kId} << 16) | kSliderThumbPosition, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "event " << c.event << " value " << c.value);
        UINT message = 0;
        WPARAM wParam = 0;
        LPARAM lParam = 0;
        ASSERT_TRUE(hvr::host::ControlEvents::Translate(kId, c.event, c.value, message, wParam, lParam));
        EXPECT_EQ(message, c.message);
        EXPECT_EQ(wParam, c.wParam);
        EXPECT_EQ(lParam, c.lParam);
    }
    UINT message = 0;
    WPARAM wParam = 0;
    LPARAM lParam = 0;
    EXPECT_FALSE(hvr::host::ControlEvents::Translate(kId, 99, 0, message, wParam, lParam));
}

} // namespace
