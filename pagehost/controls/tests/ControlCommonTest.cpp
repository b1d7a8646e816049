/*
 * Checks what controls of different kinds have in common: creation from a kind, reference
 * counting, the shared setters and the recording of codes that a control does not act on. Calls go
 * in through the control's interface, and the outcome is read from its ControlState, reached by
 * ControlOf or a ControlRef. A control made directly with CreateControl starts with one reference,
 * which the test has to release. DebugCapture gathers debug lines, so a refusal or a cut can be
 * recognised by its text.
 */
#include "host/CtrlMsgCodes.h"
#include "pagehost/controls/tests/ControlTestSupport.h"
#include "platform/Debug.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

namespace hvr::host::test {
namespace {

TEST(ControlFactory, EveryKindIsMadeWithItsStateAndUnknownKindsAreNot)
{
    struct Case {
        const GUID* kind;
        const char* name;
    } cases[] = {
        {&CtrlKindButton, "button"}, {&CtrlKindText, "text"},           {&CtrlKindImage, "image"},
        {&CtrlKindList, "list"},     {&CtrlKindSlider, "slider"},       {&CtrlKindAnimation, "animation"},
        {&CtrlKindCheck, "check"},   {&CtrlKindStateButton, "statebutton"}, {&CtrlKindTextBox, "textbox"},
        {&CtrlKindPicker, "picker"}, {&CtrlKindBalance, "balance"},
    };
    const RECT rect = {10, 20, 110, 70};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        IHVRCtrlBase* control = CreateControl(*c.kind, 42, &rect, u"Page.qskin", {3, kCtrlNoImage}, nullptr,
                                              nullptr, nullptr);
        ASSERT_NE(control, nullptr);
        const ControlState& state = ControlOf(control)->State();
        EXPECT_STREQ(state.kindName, c.name);
        EXPECT_TRUE(state.kind == *c.kind);
        EXPECT_EQ(control->GetCtrlID(), 42u);
        EXPECT_EQ(state.rect.bottom, 70);
        EXPECT_EQ(state.skin, u"Page.qskin");
        // The marker for no image is kept as an entry, so the other images keep their places.
        EXPECT_EQ(state.images, (std::vector<int>{3, kCtrlNoImage}));
        EXPECT_TRUE(state.shown && state.enabled);
        // A result of 0 shows that creation handed out exactly one reference.
        EXPECT_EQ(control->Release(), 0u);
    }
    hvr::DebugCapture capture;
    const GUID unknown = {0x12345678, 1, 2, {3, 4, 5, 6, 7, 8, 9, 10}};
    EXPECT_EQ(CreateControl(unknown, 1, &rect, nullptr, {}, nullptr, nullptr, nullptr), nullptr);
    EXPECT_TRUE(capture.Contains(u"unknown kind"));
    // Unlike an unknown kind, a missing rect or skin is accepted: the rect is zero and the skin
    // empty.
    IHVRCtrlBase* noRect = CreateControl(CtrlKindText, 2, nullptr, nullptr, {}, nullptr, nullptr, nullptr);
    ASSERT_NE(noRect, nullptr);
    EXPECT_EQ(ControlOf(noRect)->State().rect.right, 0);
    EXPECT_TRUE(ControlOf(noRect)->State().skin.empty());
    noRect->Release();
}

TEST(ControlReferences, LastReleaseDeletesTheControl)
{
    IHVRCtrlBase* control = CreateControl(CtrlKindButton, 7, nullptr, nullptr, {}, nullptr, nullptr, nullptr);
    ASSERT_NE(control, nullptr);
    EXPECT_EQ(control->AddRef(), 2u);
    void* unknown = nullptr;
    // A successful query adds a reference, the third here, which is why the releases below count
    // 2, 1, 0.
    EXPECT_EQ(control->QueryInterface(IID_IUnknown, &unknown), S_OK);
    EXPECT_EQ(unknown, static_cast<IUnknown*>(control));
    // Starts out non-null, so the null found afterwards proves that the failed query cleared it.
    void* other = &unknown;
    EXPECT_EQ(control->QueryInterface(IID_IClassFactory, &other), E_NOINTERFACE);
    EXPECT_EQ(other, nullptr);
    EXPECT_EQ(control->QueryInterface(IID_IUnknown, nullptr), E_POINTER);
    EXPECT_EQ(control->Release(), 2u);
    EXPECT_EQ(control->Release(), 1u);
    EXPECT_NE(ControlOf(control), nullptr);
    EXPECT_EQ(control->Release(), 0u);
    EXPECT_EQ(ControlOf(control), nullptr); // gone (LeakSanitizer sees nothing left)
}

TEST(ControlCommonState, SettersKeepWhatTheyAreGiven)
{
    ControlRef control(CtrlKindText, 1899);
    control->ShowCtrl(0);
    EXPECT_EQ(control->IsCtrlShown(), 0);
    control->ShowCtrl(1);
    EXPECT_NE(control->IsCtrlShown(), 0);
    control->ShowCtrl(5);
    // Compared with 0 rather than 1: a nonzero argument means shown, and the exact value returned
    // is left open.
    EXPECT_NE(control->IsCtrlShown(), 0);
    control->EnableCtrl(FALSE);
    EXPECT_FALSE(control.State().enabled);

    // Takes left, top, width and height: right is 332 + 604 = 936 and bottom is 114 + 276 = 390.
    control->MoveCtrl(332, 114, 604, 276);
    RECT rect = {};
    control->GetCtrlRect(&rect);
    EXPECT_EQ(rect.right, 936);
    EXPECT_EQ(rect.bottom, 390);
    control->MoveCtrl(0, 0, 0, 0);
    // The variable still holds 936 from above, so a 0 must come from this call. No area was set,
    // and the moved rect is what comes back.
    control->GetCtrlArea(&rect);
    EXPECT_EQ(rect.right, 0);
    const RECT placed = {1, 2, 3, 4};
    control->SetCtrlRect(&placed);
    // A null rect is ignored, so the bottom stays 4.
    control->SetCtrlRect(nullptr);
    EXPECT_EQ(control.State().rect.bottom, 4);
    // Passes if the call merely returns.
    control->GetCtrlRect(nullptr);

    // The text is freed before it is read back, so the check holds only if SetText made its own
    // copy. The 6 characters are the five letters and the terminator.
    WCHAR* text = new WCHAR[6];
    std::memcpy(text, u"Hello", sizeof(u"Hello"));
    control->SetText(text);
    delete[] text;
    EXPECT_EQ(control.State().text, u"Hello");
    control->SetText(nullptr);
    EXPECT_TRUE(control.State().text.empty());

    control->MoveText(10, 10, 100, 40);
    EXPECT_TRUE(control.State().hasTextRect);
    // Left 10 plus width 100.
    EXPECT_EQ(control.State().textRect.right, 110);
    control->SetTextFormat(37);
    EXPECT_EQ(control.State().format, 37u);

    // The 3 is the count of image numbers that follow; a count of 0 below empties the list.
    control->SetImages(u"Other.qskin", 3, 5, 4, kCtrlNoImage);
    EXPECT_EQ(control.State().skin, u"Other.qskin");
    EXPECT_EQ(control.State().images, (std::vector<int>{5, 4, kCtrlNoImage}));
    control->SetImages(nullptr, 0);
    EXPECT_TRUE(control.State().images.empty());

    control->SetTextColors(4, COLORREF{0xBFBFBF}, COLORREF{0xFFFFFF}, COLORREF{0xFF8000}, COLORREF{0x6E6E6E});
    EXPECT_EQ(control.State().colours, (std::vector<COLORREF>{0xBFBFBF, 0xFFFFFF, 0xFF8000, 0x6E6E6E}));

    LOGFONTW font = {};
    font.lfHeight = 38;
    font.lfWeight = 500;
    std::memcpy(font.lfFaceName, u"Tahoma", sizeof(u"Tahoma"));
    control->SetTextFont(1, &font);
    // A null font must neither add an entry nor clear the one just set.
    control->SetTextFont(1, nullptr);
    ASSERT_EQ(control.State().fonts.size(), 1u);
    EXPECT_EQ(control.State().fonts[0].lfHeight, 38);
    EXPECT_EQ(std::u16string(control.State().fonts[0].lfFaceName), u"Tahoma");

    control->SetStringList({1, 2, 3});
    EXPECT_EQ(control.State().stringList, (std::vector<DWORD>{1, 2, 3}));
}

TEST(ControlCommonState, ImageListAboveTheLimitIsCut)
{
    // Five too many: the control is still made, with the list cut to the limit and a debug line
    // written.
    std::vector<int> images(Control::kMaxImages + 5, 1);
    hvr::DebugCapture capture;
    IHVRCtrlBase* control = CreateControl(CtrlKindAnimation, 1, nullptr, nullptr, images, nullptr, nullptr, nullptr);
    ASSERT_NE(control, nullptr);
    EXPECT_EQ(ControlOf(control)->State().images.size(), static_cast<size_t>(Control::kMaxImages));
    EXPECT_TRUE(capture.Contains(u"image count above the limit"));
    control->Release();
}

TEST(ControlMessages, CodesWithoutAnEffectAreRecordedInOrder)
{
    // The table mixes codes without an effect, an unknown code (0x4321) and codes that belong to
    // another kind, such as a list's row count sent to a text. All must answer 0 and be recorded.
    struct Case {
        const GUID* kind;
        UINT code;
        WPARAM wParam;
        LPARAM lParam;
    } cases[] = {
        {&CtrlKindText, kTextSetup1024, 2, 0},   {&CtrlKindButton, kBtnSetup515, 1, 0},
        {&CtrlKindButton, kMenuBtnSetup1278, 0, 0}, {&CtrlKindList, kListSetup260, 2, 2},
        {&CtrlKindList, kListSetup275, 1, 0},    {&CtrlKindList, kListSetup280, 0, 0},
        {&CtrlKindList, kListSetup281, 1, 1},    {&CtrlKindText, kCtrlReleaseNotice, 0, 9999},
        {&CtrlKindText, 0x4321, 5, 6},           {&CtrlKindText, kListGetCount, 0, 0},
        {&CtrlKindAnimation, kSliderSetPos, 3, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.code);
        // A new control for each case, so its record holds only the two messages sent below.
        ControlRef control(*c.kind, 1);
        EXPECT_EQ(control.Send(c.code, c.wParam, c.lParam), 0);
        // The second message differs by one in wParam, which shows that the order is kept and that
        // a repeated code is not merged with the first.
        control.Send(c.code, c.wParam + 1, c.lParam);
        const auto& recorded = control.State().recorded;
        ASSERT_EQ(recorded.size(), 2u);
        EXPECT_EQ(recorded[0].uCode, c.code);
        EXPECT_EQ(recorded[0].wParam, c.wParam);
        EXPECT_EQ(recorded[0].lParam, c.lParam);
        EXPECT_EQ(recorded[1].wParam, c.wParam + 1);
    }
}

} // namespace
} // namespace hvr::host::test
