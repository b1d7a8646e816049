/*
 * Sends numbered messages to check boxes, state buttons, pickers, a balance grid, a text box and
 * an image control, and compares the replies and the state they leave with expected values. Each
 * test holds its control in a ControlRef, so nothing carries over from one test to the next. State
 * is read in two ways: through an out-slot or string, as a page gets it, and directly through
 * State(). The picker tests share a fixture that fills in the same five entries before each of
 * them.
 */
#include "common/CHVRString.h"
#include "host/CtrlMsgCodes.h"
#include "host/IHVRImage.h"
#include "pagehost/controls/tests/ControlTestSupport.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace hvr::host::test {
namespace {

// Runs each row of the table on a new control. Codes that set the state must leave the recorded
// list empty, while set-up code 772 must leave the state at 0 and add one record.
TEST(CheckAndStateButtons, StateCodesSetTheShownState)
{
    struct Case {
        const char* name;
        const GUID* kind;
        std::vector<std::pair<UINT, WPARAM>> sends;
        int state;
        size_t recorded;
    } cases[] = {
        {"check initial state", &CtrlKindCheck, {{kCheckInit, 1}}, 1, 0},
        {"check cleared by 768", &CtrlKindCheck, {{kCheckSetState, 1}, {kCheckInit, 0}}, 0, 0},
        {"check set by 769", &CtrlKindCheck, {{kCheckInit, 0}, {kCheckSetState, 1}}, 1, 0},
        {"check set-up 772 is recorded", &CtrlKindCheck, {{kCheckSetup772, 1}}, 0, 1},
        {"state button 753", &CtrlKindStateButton, {{kStateBtnSetState, 1}}, 1, 0},
        {"state button 769", &CtrlKindStateButton, {{kStateBtnSetState, 1}, {kCheckSetState, 0}}, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ControlRef control(*c.kind, 1716);
        // The value goes into both parameters, so these cases do not show which of the two a
        // control reads.
        for (const auto& [code, wParam] : c.sends)
            control.Send(code, wParam, wParam);
        const ControlState& state = control.State();
        // The two kinds keep their state in different fields. Any kind other than the check box is
        // compared through buttonState, so a further kind in the table needs its own choice here.
        EXPECT_EQ(*c.kind == CtrlKindCheck ? state.checkState : state.buttonState, c.state);
        EXPECT_EQ(state.recorded.size(), c.recorded);
    }
}

TEST(CheckAndStateButtons, PressReportsLikeAButtonAndLeavesTheState)
{
    EventLog log;
    ControlRef check(CtrlKindCheck, 5163, RECT{0, 0, 46, 46}, &log);
    // The state starts at 1 so that a click which toggled or cleared it would show up as 0 below.
    check.Send(kCheckSetState, 1);
    ASSERT_TRUE(check.Ctrl().Press());
    ASSERT_TRUE(check.Ctrl().ReleasePress(true));
    EXPECT_EQ(check.State().checkState, 1);
    // Order and values both count: press and release carry 0, and the click that follows the
    // release carries the control's own id, 5163.
    EXPECT_EQ(log.events, (std::vector<Reported>{{5163, kCtrlEventPress, 0},
                                                 {5163, kCtrlEventRelease, 0},
                                                 {5163, kCtrlEventClick, 5163}}));
}

// A picker with the entries "00" to "04".
class Picker : public ::testing::Test {
protected:
    // Clears first, then appends with -1 in the second parameter. An append answers 1, not the
    // index of the new entry.
    void SetUp() override
    {
        picker.Send(kPickerClear, static_cast<WPARAM>(-1));
        for (const char16_t* text : {u"00", u"01", u"02", u"03", u"04"})
            EXPECT_EQ(picker.Send(kPickerAppend, reinterpret_cast<WPARAM>(text), -1), 1);
    }
    // Gives the index of the current entry, or -1 when there is none. The slot starts out holding
    // the guard pattern, so a control that answers 1 without writing cannot pass for a valid
    // index.
    int Current()
    {
        GuardedInt index;
        EXPECT_EQ(picker.Send(kPickerGetCur, index.Address(), 0), 1);
        EXPECT_TRUE(index.GuardsIntact());
        return index.value;
    }
    ControlRef picker{CtrlKindPicker, 1635};
};

TEST_F(Picker, EntriesSelectAndStepRound)
{
    // The steps act on one picker and build on each other: 3, on to 4, round to 0, back to 4. The
    // two refused selections keep 4, and the last step gives 3. Moving or removing a step changes
    // the index expected after it.
    struct Step {
        const char* name;
        UINT code;
        WPARAM wParam;
        int index;
    } steps[] = {
        {"first entry is current", 0, 0, 0},
        {"select", kPickerSelect, 3, 3},
        {"next", kPickerStep, 1, 4},
        {"next wraps to the first", kPickerStep, 1, 0},
        {"previous wraps to the last", kPickerStep, 0, 4},
        {"select beyond the entries is refused", kPickerSelect, 5, 4},
        {"select a negative entry is refused", kPickerSelect, static_cast<WPARAM>(-1), 4},
        {"previous", kPickerStep, 0, 3},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.name);
        // Code 0 marks a step that sends nothing: it reads what SetUp left, which shows that
        // appending to an empty picker makes the first entry current.
        if (step.code != 0)
            picker.Send(step.code, step.wParam, 0);
        EXPECT_EQ(Current(), step.index);
    }
}

TEST_F(Picker, CurrentEntryTextIsWrittenIntoTheCallersString)
{
    picker.Send(kPickerSelect, 2);
    // The string holds a text beforehand, so the result "02" shows that the control replaces the
    // contents and does not append to them.
    CHVRString text(u"previous");
    GuardedInt index;
    EXPECT_EQ(picker.Send(kPickerGetCur, index.Address(), reinterpret_cast<LPARAM>(&text)), 1);
    EXPECT_EQ(index.value, 2);
    EXPECT_EQ(std::u16string(static_cast<LPCWSTR>(text)), u"02");
    CHVRString only;
    // Without an index slot the message still succeeds and delivers the text alone.
    EXPECT_EQ(picker.Send(kPickerGetCur, 0, reinterpret_cast<LPARAM>(&only)), 1);
    EXPECT_EQ(std::u16string(static_cast<LPCWSTR>(only)), u"02");
}

TEST_F(Picker, ClearingLeavesNoCurrentEntry)
{
    picker.Send(kPickerClear, static_cast<WPARAM>(-1));
    // The string and the slot start with other contents, so the empty text and the -1 must have
    // been written by the control.
    CHVRString text(u"x");
    GuardedInt index;
    picker.Send(kPickerGetCur, index.Address(), reinterpret_cast<LPARAM>(&text));
    EXPECT_EQ(index.value, -1);
    EXPECT_EQ(text.GetLength(), 0);
    // With no entries a step has nowhere to go and answers 0. A null text is refused the same way
    // and must not add an empty entry.
    EXPECT_EQ(picker.Send(kPickerStep, 1), 0);
    EXPECT_EQ(picker.Send(kPickerAppend, 0, -1), 0);
    EXPECT_TRUE(picker.State().picker.entries.empty());
}

TEST_F(Picker, EntriesAreCopied)
{
    // The caller's string is destroyed before the comparison, so a picker that had kept the
    // pointer would be reading freed memory.
    std::u16string* text = new std::u16string(u"zone (GMT+1)");
    picker.Send(kPickerAppend, reinterpret_cast<WPARAM>(text->c_str()), -1);
    delete text;
    EXPECT_EQ(picker.State().picker.entries.back(), u"zone (GMT+1)");
}

TEST(BalanceGrid, PointsCellAndMarkerAreKept)
{
    ControlRef grid(CtrlKindBalance, 4671);
    const POINT points[] = {{10, 10}, {20, 10}, {10, 20}, {20, 20}};
    for (const POINT& point : points)
        EXPECT_EQ(grid.Send(kBalanceAddPoint, reinterpret_cast<WPARAM>(&point), sizeof(point)), 1);
    // A null point answers 0. The size of 4 checked below confirms that it added nothing.
    EXPECT_EQ(grid.Send(kBalanceAddPoint, 0, sizeof(POINT)), 0);
    EXPECT_EQ(grid.Send(kBalanceSetCell, 3), 1);
    EXPECT_EQ(grid.Send(kBalanceSetMarkerColor, 0xFF8000), 1);
    const BalanceState& balance = grid.State().balance;
    ASSERT_EQ(balance.points.size(), 4u);
    EXPECT_EQ(balance.points[1].x, 20);
    EXPECT_EQ(balance.points[1].y, 10);
    EXPECT_EQ(balance.nCell, 3);
    EXPECT_EQ(balance.crMarker, 0xFF8000u);
}

TEST(TextBox, AddedTextIsAppended)
{
    ControlRef box(CtrlKindTextBox, 1743);
    box->SetText(u"GPS ");
    EXPECT_EQ(box.Send(kTextBoxAddText, reinterpret_cast<WPARAM>(u"fix")), 1);
    // A null text answers 0 and leaves "GPS fix" as it is. It is not recorded either: the one
    // record expected below is that of code 1027.
    EXPECT_EQ(box.Send(kTextBoxAddText, 0), 0);
    box.Send(kTextBoxSetup1027, 1000);
    EXPECT_EQ(box.State().text, u"GPS fix");
    ASSERT_EQ(box.State().recorded.size(), 1u);
    EXPECT_EQ(box.State().recorded[0].uCode, kTextBoxSetup1027);
}

// An image object of a given size; the control must not keep it.
class FakeImage : public IHVRImage {
public:
    explicit FakeImage(RECT size) : m_size(size) {}
    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID, void**) override { return E_NOINTERFACE; }
    ULONG STDMETHODCALLTYPE AddRef() override { return ++refs; }
    // Only counts and never deletes, because the test keeps the image on the stack.
    ULONG STDMETHODCALLTYPE Release() override { return --refs; }
    HRESULT STDMETHODCALLTYPE GetImageSize(RECT* size) override
    {
        if (!size)
            return E_POINTER;
        *size = m_size;
        return S_OK;
    }
// Fills a slot of the interface that the test does not use. With override, the compiler rejects a
// number the interface does not declare.
#define FAKE_UNUSED(n) \
    HRESULT STDMETHODCALLTYPE Unused##n() override { return E_NOTIMPL; }
    FAKE_UNUSED(3) FAKE_UNUSED(4) FAKE_UNUSED(5) FAKE_UNUSED(6) FAKE_UNUSED(7) FAKE_UNUSED(8) FAKE_UNUSED(9)
    FAKE_UNUSED(10) FAKE_UNUSED(12) FAKE_UNUSED(13) FAKE_UNUSED(14) FAKE_UNUSED(15) FAKE_UNUSED(16) FAKE_UNUSED(17)
    FAKE_UNUSED(18) FAKE_UNUSED(19) FAKE_UNUSED(20) FAKE_UNUSED(21) FAKE_UNUSED(22) FAKE_UNUSED(23) FAKE_UNUSED(24)
    FAKE_UNUSED(25) FAKE_UNUSED(26) FAKE_UNUSED(27) FAKE_UNUSED(28) FAKE_UNUSED(29) FAKE_UNUSED(30) FAKE_UNUSED(31)
    FAKE_UNUSED(32) FAKE_UNUSED(33) FAKE_UNUSED(34) FAKE_UNUSED(35) FAKE_UNUSED(36) FAKE_UNUSED(37) FAKE_UNUSED(38)
    FAKE_UNUSED(39) FAKE_UNUSED(40) FAKE_UNUSED(41) FAKE_UNUSED(42) FAKE_UNUSED(43) FAKE_UNUSED(44) FAKE_UNUSED(45)
    FAKE_UNUSED(46) FAKE_UNUSED(47) FAKE_UNUSED(48) FAKE_UNUSED(49) FAKE_UNUSED(50) FAKE_UNUSED(51) FAKE_UNUSED(52)
    FAKE_UNUSED(53) FAKE_UNUSED(54) FAKE_UNUSED(55) FAKE_UNUSED(56) FAKE_UNUSED(57) FAKE_UNUSED(58) FAKE_UNUSED(59)
    FAKE_UNUSED(60) FAKE_UNUSED(61) FAKE_UNUSED(62) FAKE_UNUSED(63)
#undef FAKE_UNUSED
    HRESULT STDMETHODCALLTYPE StretchDraw(int, int, int, int, IHVRImage*, int, int, int, int, DWORD, DWORD,
                                          DWORD) override
    {
        return E_NOTIMPL;
    }
    // Starts at 1 for the test's own reference. Being back at 1 after a message means the control
    // holds no reference of its own.
    int refs = 1;

private:
    RECT m_size;
};

TEST(ImagePicture, PictureSizeIsKeptAndTheObjectIsNot)
{
    ControlRef image(CtrlKindImage, 419);
    FakeImage logo(RECT{0, 0, 320, 240});
    // The cast to the interface comes first because a WPARAM carries no type: the control must get
    // the address of the IHVRImage part.
    EXPECT_EQ(image.Send(kImageSetPicture, reinterpret_cast<WPARAM>(static_cast<IHVRImage*>(&logo))), 1);
    EXPECT_TRUE(image.State().image.bHasPicture);
    EXPECT_EQ(image.State().image.rcPictureSize.right, 320);
    EXPECT_EQ(logo.refs, 1);
    // Null is a valid value here: it answers 1 and takes the picture away, unlike the null points
    // and texts above, which are refused.
    EXPECT_EQ(image.Send(kImageSetPicture, 0), 1);
    EXPECT_FALSE(image.State().image.bHasPicture);
}

} // namespace
} // namespace hvr::host::test
