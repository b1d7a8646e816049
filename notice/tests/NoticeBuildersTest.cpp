// The builders of the notice styles: the audio family and its reports, the
// keypad, the phone panel, the vehicle read-outs, the prompts, and the pen
// on controls that reach past their slot.

#include "notice/tests/NoticeTestSupport.h"

#include "host/IHVRCtrlBase.h"
#include "host/NoticeBlocks.h"
#include "pagehost/HostFrameState.h"
#include "platform/Sandbox.h"

#include <gtest/gtest.h>

using namespace noticetest;

namespace {

// Shows notices on a test page and checks what the builders leave there: place, images, text,
// keys, attachment and posted updates. Each test starts from MakeNotice, shows styles through
// notice blocks, sends service reports where it needs them, and reads the controls back by numeric
// ID. A hidden notice leaves its controls behind, so the order of calls inside a test decides
// whether a builder makes a control or reuses one. Updates and CallCount are running totals, so
// tests compare a value taken before with one taken after. Every test closes its page and expects
// CloseAndCheck to return an empty string.
std::u16string Text(PageFixture& f, UINT ctrlId)
{
    const hvr::host::ControlState* state = f.State(ctrlId);
    return state ? state->text : u"<none>";
}

std::string Place(PageFixture& f, UINT ctrlId)
{
    const hvr::host::ControlState* state = f.State(ctrlId);
    return state ? Rc(state->rect) : "<none>";
}

// Returns the key bound to a control and sets common to whether it is a common key. An absent
// control gives key 0, as the keypad test expects for 4877.
UINT Key(PageFixture& f, UINT ctrlId, bool& common)
{
    BOOL flag = FALSE;
    const UINT key = f.Page()->GetPageCtrlKeyID(ctrlId, &flag);
    common = flag != FALSE;
    return key;
}

void Audio(PageFixture& f, DWORD code, LPARAM value)
{
    Value(f, u"AudioSvc", WM_HVRSETAUDIOINFO, code, value);
}

} // namespace

TEST(NoticeBuilders, VolumeAndAudioValueBarsByKind)
{
    struct Case {
        int style;
        std::vector<int> leftImages;
        std::u16string leftText;
        bool numberShown; // 4880, else 4891
    } cases[] = {
        {1, {62}, u"", true},        {16, {56}, u"", true},       {15, {29}, u"", true},
        {4, {10000}, u"Bass", false}, {5, {10000}, u"Middle", false}, {6, {10000}, u"Treble", false},
        {7, {10000}, u"Sub", false},
    };
    // A fresh page for each style means every bar is made from nothing and no state comes from the
    // case before.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.style);
        auto f = MakeNotice();
        ShowInSlot0(*f, c.style);
        EXPECT_EQ(f->State(4890)->images, c.leftImages);
        EXPECT_EQ(Text(*f, 4890), c.leftText);
        EXPECT_EQ(Rc(f->State(4890)->textRect), "(287,0,367,67)");
        EXPECT_EQ(f->State(4880)->shown, c.numberShown);
        EXPECT_EQ(f->State(4891)->shown, !c.numberShown);
        EXPECT_EQ(Place(*f, 4891), "(702,0,732,67)");
        EXPECT_EQ(f->CloseAndCheck(), "");
    }
}

TEST(NoticeBuilders, AudioReportsFillTheBarOfTheirStyleOnly)
{
    struct Case {
        int style;
        DWORD code;
        LPARAM value;
        UINT textCtrl;
        std::u16string text;
        int sliderMax; // -1: the slider is not touched
        int updates;
    } cases[] = {
        {4, 0, 7, 4891, u"7", 14, 1},
        {5, 1, 3, 4891, u"3", 14, 1},
        {6, 2, 12, 4891, u"12", 14, 1},
        {7, 3, 2, 4891, u"2", 9, 1},
        {14, 5, 2, 4891, u"Rock", -1, 1},
        {14, 5, 6, 4891, u"", -1, 1}, // another value leaves the text; the update goes all the same
        {8, 12, 3, 4891, u"Loudness:3", -1, 1},
        {9, 13, -2, 4891, u"Balance:-2", -1, 1},
        {1, 14, 17, 4880, u"17", 40, 1},
        {16, 15, 5, 4880, u"5", 40, 1},
        {15, 16, 8, 4880, u"8", 40, 1},
        // A report whose style no slot shows changes nothing.
        {16, 14, 17, 4880, u"", -1, 0},
        {1, 15, 5, 4880, u"", -1, 0},
        {4, 1, 3, 4891, u"", -1, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.style) + "/" + std::to_string(c.code));
        auto f = MakeNotice();
        // Three different maximums, for tone, volume and the third value, reveal a mix-up: codes 0
        // to 2 must give the slider 14, code 3 gives 9, and codes 14 to 16 give 40.
        Maximums(*f, 14, 40, 9);
        ShowInSlot0(*f, c.style);
        // Counted after the notice is up, so updates posted while showing it stay out of the
        // difference.
        const int before = Updates();
        Audio(*f, c.code, c.value);
        EXPECT_EQ(Text(*f, c.textCtrl), c.text);
        if (c.sliderMax >= 0) {
            EXPECT_EQ(f->State(4888)->slider.nMax, c.sliderMax);
            EXPECT_EQ(f->State(4888)->slider.nPos, c.value);
        }
        EXPECT_EQ(Updates() - before, c.updates);
        EXPECT_EQ(f->CloseAndCheck(), "");
    }
}

TEST(NoticeBuilders, TextBarsShowOneLineAcrossTheBar)
{
    auto f = MakeNotice();
    // Volume first, so the text bar reuses its controls.
    ShowInSlot0(*f, 1);
    // Hiding slot 0 leaves its controls on the page, where the notice of slot 1 then finds and
    // moves them.
    Notice(*f, {0, 0, 0}, {1, 0, 0});
    Notice(*f, {0, 1, 0}, {0, 8, 0});
    EXPECT_EQ(Place(*f, 4887), "(282,340,743,407)");
    EXPECT_EQ(Place(*f, 4891), "(282,340,743,407)");
    EXPECT_TRUE(f->State(4891)->shown);
    EXPECT_FALSE(f->State(4880)->shown);
    EXPECT_FALSE(f->State(4888)->shown);
    EXPECT_FALSE(f->State(4889)->shown);
    // The left button keeps zeros even in slot 1, since its empty box is not shifted by the slot
    // origin.
    EXPECT_EQ(Place(*f, 4890), "(0,0,0,0)");
    EXPECT_EQ(f->State(4890)->images, std::vector<int>{10000});
    EXPECT_EQ(Place(*f, 4888), "(362,340,702,407)");
    // The report goes by style, not by slot: code 12 belongs to style 8, which now sits in slot 1.
    Audio(*f, 12, 3);
    EXPECT_EQ(Text(*f, 4891), u"Loudness:3");
    EXPECT_EQ(f->CloseAndCheck(), "");
}

// The line is the source label, then a state, then a position. Parts can outlive a change of
// source, so the steps depend on one another and cannot be reordered freely.
TEST(NoticeBuilders, TheMediaLabelNoticeComposesTheLine)
{
    auto f = MakeNotice();
    Value(*f, u"CommSvc", WM_HVRCOMMINFO, WPARAM_COMM_CURSOURCE, 1);
    ShowInSlot0(*f, 34);
    stTunerFreqInfo tuner = {0, {}, 2, 0, 87.5f};
    BlockReport(*f, u"TunerSvc", WM_HVRRADIOINFO, 3, tuner);
    EXPECT_EQ(Text(*f, 4891), u"Radio:   FM2 87.50 MHz");
    // A new source keeps the parts its service has not replaced yet.
    Value(*f, u"CommSvc", WM_HVRCOMMINFO, WPARAM_COMM_CURSOURCE, 2);
    stPlayStateInfo state = {1, {}, 0};
    // Only the state is replaced by this report; the 87.50 MHz of the tuner still stands behind
    // the new label.
    BlockReport(*f, u"DiscSvc", WM_HVRDVDINFO, 2, state);
    EXPECT_EQ(Text(*f, 4891), u"Disc:   Play 87.50 MHz");
    // No parts at all: the label alone; a state but no position: empty.
    Value(*f, u"CommSvc", WM_HVRCOMMINFO, WPARAM_COMM_CURSOURCE, 6);
    EXPECT_EQ(Text(*f, 4891), u"AUX In");
    Value(*f, u"CommSvc", WM_HVRCOMMINFO, WPARAM_COMM_CURSOURCE, 3);
    BlockReport(*f, u"DiscSvc", WM_HVRDVDINFO, 2, state);
    EXPECT_EQ(Text(*f, 4891), u"");
    EXPECT_EQ(f->CloseAndCheck(), "");
}

// Compares the whole list of attached IDs, so a control swapped for another shows up as well as
// one added.
TEST(NoticeBuilders, AirSystemBuildsNothing)
{
    auto f = MakeNotice();
    const std::vector<UINT> before = LayerIds();
    ShowInSlot0(*f, 11);
    EXPECT_EQ(LayerIds(), before);
    EXPECT_TRUE(KeepsNothing(*f));
    EXPECT_EQ(f->CloseAndCheck(), "");
}

TEST(NoticeBuilders, KeypadPositionsAndKeysOfBothLayouts)
{
    // Measured from the slot origins, 4868 sits at (12, 51) in style 19 and at (12, 97) in style
    // 12: the grid differs by 46 in y and not in x.
    struct Ctrl {
        UINT id;
        const char* low;   // style 19, slot 0 (origin 445, 65)
        const char* high;  // style 12, slot 1 (origin 0, 65)
        UINT key;
    } ctrls[] = {
        {4865, "(445,101,900,556)", "(0,65,455,520)", 0},
        {4868, "(457,116,594,199)", "(12,162,149,245)", 24},
        {4869, "(605,116,742,199)", "(160,162,297,245)", 25},
        {4870, "(753,116,890,199)", "(308,162,445,245)", 26},
        {4871, "(457,203,594,286)", "(12,249,149,332)", 27},
        {4872, "(605,203,742,286)", "(160,249,297,332)", 28},
        {4873, "(753,203,890,286)", "(308,249,445,332)", 29},
        {4874, "(457,290,594,373)", "(12,336,149,419)", 30},
        {4875, "(605,290,742,373)", "(160,336,297,419)", 31},
        {4876, "(753,290,890,373)", "(308,336,445,419)", 32},
        {4878, "(457,377,594,460)", "(12,423,149,506)", 23},
        {4879, "(720,377,1003,460)", "(160,423,443,506)", 36},
    };
    auto low = MakeNotice();
    ShowInSlot0(*low, 19);
    auto highFixture = [] {
        auto f = MakeNotice();
        Notice(*f, {0, 1, 0}, {0, 12, 0});
        return f;
    };
    for (const Ctrl& c : ctrls) {
        SCOPED_TRACE(c.id);
        EXPECT_EQ(Place(*low, c.id), c.low);
        bool common = false;
        EXPECT_EQ(Key(*low, c.id, common), c.key);
        EXPECT_EQ(common, c.key != 0);
    }
    // 4877 exists only in the low layout and takes the place, 160 from the slot's left edge, where
    // the high layout starts the wide key 4879.
    EXPECT_EQ(Place(*low, 4877), "(605,377,711,442)");
    bool common = false;
    EXPECT_EQ(Key(*low, 4877, common), 33u);
    EXPECT_TRUE(common);
    EXPECT_EQ(low->State(4866), nullptr);
    EXPECT_EQ(low->State(4867), nullptr);
    EXPECT_EQ(low->State(4879)->images, (std::vector<int>{36, 35}));
    // The range runs over 4866 and 4867 too, which this layout does not build; an absent control
    // has key 0 and passes.
    for (UINT id = 4865; id <= 4879; ++id)
        EXPECT_NE(Key(*low, id, common), 35u) << id;
    EXPECT_EQ(low->CloseAndCheck(), "");

    auto high = highFixture();
    for (const Ctrl& c : ctrls) {
        SCOPED_TRACE(c.id);
        EXPECT_EQ(Place(*high, c.id), c.high);
    }
    EXPECT_EQ(Place(*high, 4867), "(14,79,308,151)");
    EXPECT_EQ(high->State(4867)->format, 38u);
    // A COLORREF keeps red in the lowest byte, so this is red 0x10, green 0x11, blue 0x12; three
    // different bytes reveal a swapped order.
    EXPECT_EQ(high->State(4867)->colours, std::vector<COLORREF>{0x121110});
    EXPECT_EQ(Place(*high, 4866), "(308,79,440,153)");
    EXPECT_EQ(Key(*high, 4866, common), 34u);
    EXPECT_TRUE(common);
    EXPECT_EQ(high->State(4877), nullptr);
    EXPECT_EQ(Key(*high, 4877, common), 0u);
    EXPECT_EQ(high->CloseAndCheck(), "");
}

TEST(NoticeBuilders, KeypadsReuseEachOthersControls)
{
    auto f = MakeNotice();
    ShowInSlot0(*f, 19);
    // Hides the low keypad without removing its controls, so that style 12 has to restyle them.
    Notice(*f, {0, 0, 0}, {19, 0, 0});
    // Style 12 over the hidden low keypad: background image 26 at the top,
    // wide key 38/37, 4877 hidden and not attached, grid 46 pixels higher.
    ShowInSlot0(*f, 12);
    EXPECT_EQ(f->State(4865)->images, std::vector<int>{26});
    EXPECT_EQ(Place(*f, 4865), "(445,65,900,520)");
    EXPECT_EQ(f->State(4879)->images, (std::vector<int>{38, 37}));
    EXPECT_EQ(Place(*f, 4879), "(605,423,888,506)");
    EXPECT_FALSE(f->State(4877)->shown);
    EXPECT_FALSE(Attached(4877));
    EXPECT_EQ(Place(*f, 4868), "(457,162,594,245)");
    // The entry line takes CommSvc's text while style 12 shows, and a block
    // that hides the slot with style 12 empties it.
    Report(*f, u"CommSvc", WM_HVRCOMMINFO, 14, hvr::SvcData::Text(u"0123"));
    EXPECT_EQ(Text(*f, 4867), u"0123");
    Notice(*f, {0, 0, 0}, {12, 0, 0});
    EXPECT_EQ(Text(*f, 4867), u"");
    // Style 19 again: 4866 and 4867 stay where they were, unattached; 4877
    // comes back shown.
    ShowInSlot0(*f, 19);
    EXPECT_FALSE(Attached(4866));
    EXPECT_FALSE(Attached(4867));
    EXPECT_TRUE(f->State(4877)->shown);
    EXPECT_TRUE(Attached(4877));
    // 4867 is still on the page and could take the text; it must stay empty because no slot shows
    // style 12.
    Report(*f, u"CommSvc", WM_HVRCOMMINFO, 14, hvr::SvcData::Text(u"9"));
    EXPECT_EQ(Text(*f, 4867), u"");
    EXPECT_EQ(f->CloseAndCheck(), "");
}

TEST(NoticeBuilders, KeypadKeysGoToCommSvc)
{
    auto f = MakeNotice();
    Notice(*f, {0, 1, 0}, {0, 12, 0});
    ASSERT_TRUE(f->Press(4869, 1));
    EXPECT_EQ(f->LastServiceCall(), "CommSvc.SendKeyState1(25)");
    ASSERT_TRUE(f->Press(4879, 1));
    ASSERT_TRUE(f->Press(4879, 2));
    // LastServiceCall gives one call, so this sees state 2 of the wide key and not the state 1
    // sent first.
    EXPECT_EQ(f->LastServiceCall(), "CommSvc.SendKeyState2(36)");
    EXPECT_EQ(f->CloseAndCheck(), "");
}

TEST(NoticeBuilders, PhonePanelKeysAndTexts)
{
    auto f = MakeNotice();
    ShowInSlot0(*f, 2);
    // The rows are in attach order, not in order of ID, because the list is compared with the
    // layer further down.
    struct Ctrl {
        UINT id;
        const char* place;
        std::vector<int> images;
        UINT key;
        bool common;
    } ctrls[] = {
        {4892, "(203,100,818,456)", {31}, 0, false},     {4899, "(731,113,789,153)", {46, 45}, 160, true},
        {4895, "(520,331,727,432)", {52, 51}, 4, false}, {4893, "(395,206,628,313)", {48, 47}, 1, false},
        {4894, "(294,331,527,438)", {41, 40}, 3, false}, {4896, "(256,113,603,188)", {}, 0, false},
        {4898, "(609,156,761,186)", {}, 0, false},
    };
    std::vector<UINT> order;
    for (const Ctrl& c : ctrls) {
        SCOPED_TRACE(c.id);
        EXPECT_EQ(Place(*f, c.id), c.place);
        EXPECT_EQ(f->State(c.id)->images, c.images);
        bool common = false;
        EXPECT_EQ(Key(*f, c.id, common), c.key);
        EXPECT_EQ(common, c.common);
        order.push_back(c.id);
    }
    std::vector<UINT> attached = LayerIds();
    // The page has eight fixed controls ahead of the slot's own. The number is written out again
    // in the vehicle read-out test and has to change with it.
    attached.erase(attached.begin(), attached.begin() + 8); // the fixed controls
    EXPECT_EQ(attached, order);
    EXPECT_EQ(f->State(4896)->format, 37u);
    EXPECT_EQ(f->State(4898)->format, 38u);
    EXPECT_EQ(f->State(4896)->colours, std::vector<COLORREF>{0x0F0F0F});

    // Texts: 3, 4 and 7 set the line (a null text leaves it), 8 the call
    // time; each posts an update.
    const int before = Updates();
    Report(*f, u"PhoneLinkSvc", WM_HVRBLUETOOTHINFO, 3, hvr::SvcData::Text(u"Anna"));
    EXPECT_EQ(Text(*f, 4896), u"Anna");
    // A value of 0 arrives as a null text: the line keeps "Anna", but the update still counts.
    Value(*f, u"PhoneLinkSvc", WM_HVRBLUETOOTHINFO, 7, 0);
    EXPECT_EQ(Text(*f, 4896), u"Anna");
    // 125 seconds are 2 minutes and 5 seconds. Minutes are not carried into hours, so 3600 gives
    // 60:00; zero and negative times empty the text.
    struct Time {
        LPARAM seconds;
        std::u16string text;
    } times[] = {{125, u"02:05"}, {3600, u"60:00"}, {0, u""}, {-5, u""}};
    for (const Time& t : times) {
        SCOPED_TRACE(t.seconds);
        Value(*f, u"PhoneLinkSvc", WM_HVRBLUETOOTHINFO, 8, t.seconds);
        EXPECT_EQ(Text(*f, 4898), t.text);
    }
    // Two line reports and four call times make six, one update each, including those that change
    // no text.
    EXPECT_EQ(Updates() - before, 6);

    // Phone keys go to the phone link (state 2 nowhere), 4899 to CommSvc.
    ASSERT_TRUE(f->Press(4893, 1));
    EXPECT_EQ(f->LastServiceCall(), "PhoneLinkSvc.SendKeyState1(1)");
    // LastServiceCall would still name the state 1 call, so only the count can show that state 2
    // sends nothing.
    const size_t calls = CallCount();
    ASSERT_TRUE(f->Press(4893, 2));
    EXPECT_EQ(CallCount(), calls);
    ASSERT_TRUE(f->Press(4899, 1));
    ASSERT_TRUE(f->Press(4899, 2));
    EXPECT_EQ(f->LastServiceCall(), "CommSvc.SendKeyState2(160)");
    EXPECT_EQ(f->CloseAndCheck(), "");
}

TEST(NoticeBuilders, APhonePanelShownAgainIsMovedNotMade)
{
    auto f = MakeNotice();
    ShowInSlot0(*f, 2);
    Report(*f, u"PhoneLinkSvc", WM_HVRBLUETOOTHINFO, 4, hvr::SvcData::Text(u"0123"));
    // The same pointer after the move to slot 2 shows that the control was reused, and the text
    // shows that reuse left its content alone.
    IHVRCtrlBase* text = f->Ctrl(4896);
    Notice(*f, {0, 0, 0}, {2, 0, 0});
    Notice(*f, {0, 0, 1}, {0, 0, 2});
    EXPECT_EQ(f->Ctrl(4896), text);
    EXPECT_EQ(Text(*f, 4896), u"0123");
    EXPECT_EQ(f->CloseAndCheck(), "");
}

TEST(NoticeBuilders, AMediaStripMadeAnewShowsTheCurrentSource)
{
    auto f = MakeNotice();
    // The source is reported before the strip exists, so the label can come only from what the
    // page remembered.
    Value(*f, u"CommSvc", WM_HVRCOMMINFO, WPARAM_COMM_CURSOURCE, 3);
    ShowInSlot0(*f, 24);
    EXPECT_EQ(Text(*f, 4909), u"USB");
    // The same style in slot 0 and then slot 2 moves the strip down.
    Notice(*f, {0, 0, 1}, {24, 0, 24});
    EXPECT_EQ(Place(*f, 4908), "(282,533,743,600)");
    EXPECT_EQ(Place(*f, 4910), "(389,533,743,600)");
    EXPECT_EQ(f->CloseAndCheck(), "");
}

TEST(NoticeBuilders, VehicleReadOutsReserveEmptyControls)
{
    // The count is last minus first plus one: 4931 - 4912 + 1 = 20 and 4945 - 4943 + 1 = 3, so the
    // IDs can fill the range without a gap.
    struct Case {
        int style;
        UINT first, last;
        size_t count;
    } cases[] = {{25, 4912, 4931, 20}, {26, 4943, 4945, 3}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.style);
        auto f = MakeNotice();
        const size_t fixed = LayerIds().size();
        ShowInSlot0(*f, c.style);
        const std::vector<UINT> ids = LayerIds();
        ASSERT_EQ(ids.size(), fixed + c.count);
        EXPECT_EQ(ids[fixed], c.first);
        EXPECT_EQ(ids.back(), c.last);
        EXPECT_EQ(Place(*f, c.last), "(0,0,0,0)");
        EXPECT_TRUE(KeepsNothing(*f));
        EXPECT_EQ(f->CloseAndCheck(), "");
    }
    // Style 26 beside style 25: the two share no control.
    auto f = MakeNotice();
    Notice(*f, {1, 1, 0}, {25, 26, 0});
    // Eight fixed controls plus 20 and 3; a control shared by the two styles would lower the sum.
    EXPECT_EQ(LayerIds().size(), 8u + 23u);
    EXPECT_EQ(f->State(4945)->format, 38u);
    EXPECT_EQ(f->State(4916)->format, 37u);
    EXPECT_EQ(f->CloseAndCheck(), "");
}

TEST(NoticeBuilders, PromptPanelsTheirKeysAndTexts)
{
    struct Ctrl {
        UINT id;
        const char* place;
        std::u16string text;
        UINT key;
    };
    struct Case {
        int style;
        std::vector<Ctrl> ctrls;
    } cases[] = {
        {30,
         {{5007, "(290,180,735,420)", u"", 0},
          {5008, "(300,190,705,348)", u"Connect the online service?", 0},
          {5009, "(297,348,513,413)", u"OK", 82},
          {5010, "(513,348,729,413)", u"Cancel", 115}}},
        {31,
         {{5011, "(290,180,735,420)", u"", 0},
          {5012, "(300,190,705,348)", u"Start navigation?", 0},
          {5013, "(297,348,513,413)", u"OK", 15},
          {5014, "(513,348,729,413)", u"Cancel", 115}}},
        {32, {{5015, "(290,180,735,420)", u"", 0}, {5017, "(300,190,705,348)", u"", 0}, {5018, "(297,348,728,413)", u"OK", 114}}},
        {38,
         {{5023, "(290,180,735,420)", u"", 0},
          {5024, "(308,190,713,348)", u"No navigation program", 0},
          {5025, "(297,348,728,413)", u"OK", 130}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.style);
        auto f = MakeNotice();
        ShowInSlot0(*f, c.style);
        for (const Ctrl& ctrl : c.ctrls) {
            SCOPED_TRACE(ctrl.id);
            // An ASSERT, because the state is dereferenced further down and a missing control
            // would otherwise crash the run.
            ASSERT_NE(f->State(ctrl.id), nullptr);
            EXPECT_EQ(Place(*f, ctrl.id), ctrl.place);
            EXPECT_EQ(Text(*f, ctrl.id), ctrl.text);
            EXPECT_TRUE(Attached(ctrl.id));
            bool common = false;
            EXPECT_EQ(Key(*f, ctrl.id, common), ctrl.key);
            EXPECT_EQ(common, ctrl.key != 0);
            // Only the file name is looked for, since the folder in front of it depends on the
            // program folder.
            EXPECT_NE(f->State(ctrl.id)->skin.find(u"ZunoNoticeDeck.QSkin"), std::u16string::npos);
        }
        EXPECT_EQ(f->CloseAndCheck(), "");
    }
}

TEST(NoticeBuilders, PromptsReusedKeepTheirTextsButTheNoNavigationTextIsReadAgain)
{
    auto f = MakeNotice();
    ShowInSlot0(*f, 30);
    // Written straight into the control, so a builder that set the text again on reuse would be
    // caught.
    f->Ctrl(5008)->SetText(u"changed");
    Notice(*f, {0, 0, 0}, {30, 0, 0});
    Notice(*f, {0, 0, 1}, {0, 0, 30});
    EXPECT_EQ(Text(*f, 5008), u"changed");
    // Style 31 after a hidden style 30: its own controls; 30's stay detached.
    Notice(*f, {0, 0, 0}, {0, 0, 30});
    Notice(*f, {0, 0, 1}, {0, 0, 31});
    EXPECT_TRUE(Attached(5011));
    EXPECT_FALSE(Attached(5007));
    // Style 38 is the opposite case: the same change must be overwritten when the notice comes
    // back.
    ShowInSlot0(*f, 38);
    f->Ctrl(5024)->SetText(u"changed");
    Notice(*f, {0, 0, 0}, {38, 0, 0});
    ShowInSlot0(*f, 38);
    EXPECT_EQ(Text(*f, 5024), u"No navigation program");
    EXPECT_EQ(f->CloseAndCheck(), "");
}

TEST(NoticeBuilders, TheOnlineTipTextAndTheVoicePanel)
{
    auto f = MakeNotice();
    // No tip control yet: nothing changes, nothing is posted.
    int before = Updates();
    Value(*f, u"PhoneLinkSvc", WM_HVRBLUETOOTHINFO, 63, 1);
    EXPECT_EQ(Updates(), before);
    ShowInSlot0(*f, 32);
    before = Updates();
    Value(*f, u"PhoneLinkSvc", WM_HVRBLUETOOTHINFO, 63, 1);
    EXPECT_EQ(Text(*f, 5017), u"Connecting to the online service");
    EXPECT_EQ(Updates(), before + 1);
    // An index no entry has, or one out of range, gives an empty text.
    Value(*f, u"PhoneLinkSvc", WM_HVRBLUETOOTHINFO, 63, -3);
    EXPECT_EQ(Text(*f, 5017), u"");
    // Hidden, the slot still counts as style 32.
    Notice(*f, {0, 0, 0}, {32, 0, 0});
    before = Updates();
    Value(*f, u"PhoneLinkSvc", WM_HVRBLUETOOTHINFO, 63, 2);
    EXPECT_EQ(Text(*f, 5017), u"The online service is not available");
    EXPECT_EQ(Updates(), before + 1);

    // The voice panel: keys bound as common keys; 768 on every build, 65
    // sets the state.
    Notice(*f, {0, 1, 0}, {0, 35, 0});
    struct Ctrl {
        UINT id;
        const char* place;
        UINT key;
    } ctrls[] = {{5019, "(258,126,804,475)", 0},
                 {5020, "(410,145,614,343)", 125},
                 {5021, "(381,378,693,462)", 121},
                 {5022, "(721,100,804,167)", 205}};
    for (const Ctrl& c : ctrls) {
        SCOPED_TRACE(c.id);
        EXPECT_EQ(Place(*f, c.id), c.place);
        bool common = false;
        EXPECT_EQ(Key(*f, c.id, common), c.key);
        EXPECT_EQ(common, c.key != 0);
    }
    Value(*f, u"PhoneLinkSvc", WM_HVRBLUETOOTHINFO, 65, 1);
    EXPECT_EQ(f->State(5020)->checkState, 1);
    // Hiding and showing builds the panel again, and that puts the state back to 0 instead of
    // keeping the reported 1.
    Notice(*f, {0, 0, 0}, {0, 35, 0});
    Notice(*f, {0, 1, 0}, {0, 35, 0});
    EXPECT_EQ(f->State(5020)->checkState, 0);
    EXPECT_EQ(f->CloseAndCheck(), "");
}

TEST(NoticeBuilders, PressesOnControlsPastTheSlotAreKept)
{
    auto f = MakeNotice();
    ShowInSlot0(*f, 19);
    // 0 means the press is kept and 1 that it is not. Key 4879 covers x 720 to 1003 and y 377 to
    // 460, so (950, 400) hits it and (950, 300) misses it, both being right of the slot's edge at
    // 900.
    EXPECT_EQ(PenDown(*f, 950, 400), 0); // on 4879, right of the slot
    EXPECT_EQ(PenDown(*f, 950, 300), 1);
    Notice(*f, {0, 1, 0}, {0, 35, 0});
    // 5022 covers x 721 to 804 and y 100 to 167: x 750 is on it, x 700 is left of it.
    EXPECT_EQ(PenDown(*f, 750, 110), 0); // on 5022, above group 13
    EXPECT_EQ(PenDown(*f, 700, 110), 1);
    // Hidden slots keep nothing.
    Notice(*f, {0, 0, 0}, {19, 35, 0});
    EXPECT_EQ(PenDown(*f, 950, 400), 1);
    EXPECT_EQ(PenDown(*f, 750, 110), 1);
    EXPECT_EQ(f->CloseAndCheck(), "");
}

TEST(NoticeBuilders, APromptWithoutASkinPathStaysEmpty)
{
    auto f = MakeNotice();
    // Saved because the setting is not tied to the page and would reach later tests. The
    // replacement has 300 letters and two backslashes, 302 characters, so no skin path fits.
    const std::u16string folder = hvr::Sandbox::ProgramFolder();
    // A program folder too long for a 260-character path.
    hvr::Sandbox::SetProgramFolder(u"\\" + std::u16string(300, u'p') + u"\\");
    const size_t fixed = LayerIds().size();
    ShowInSlot0(*f, 30);
    ShowInSlot0(*f, 35);
    hvr::Sandbox::SetProgramFolder(folder);
    EXPECT_EQ(LayerIds().size(), fixed);
    EXPECT_EQ(f->State(5007), nullptr);
    EXPECT_EQ(f->State(5019), nullptr);
    EXPECT_EQ(f->CloseAndCheck(), "");
}
