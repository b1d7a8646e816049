/*
 * Builds control states by hand, passes pointers to them to TextDump and checks the text that
 * comes back. One test compares a whole dump character by character, so a change to the format has
 * to be made there too; the others search for the fragment they care about. The later tests cover
 * the marks for cut text, missing glyphs and controls lying over another's text. These depend on
 * measured glyphs, so they are skipped where the font is not installed.
 */
#include "pagehost/snapshot/Snapshot.h"
#include "pagehost/snapshot/tests/SnapshotTestSupport.h"
#include "platform/Debug.h"

#include "pagehost/snapshot/TextRenderer.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

namespace hvr::host::test {

namespace {

// No two fields look alike, so a wrong field order would show in the dump. The eight trailing
// bytes are printed as two and then six: 9627-DB2ABB03B4A7.
constexpr GUID kSomeKind = {0xDC3FA1AB, 0xB2D9, 0x4581, {0x96, 0x27, 0xDB, 0x2A, 0xBB, 0x03, 0xB4, 0xA7}};

LOGFONTW Tahoma()
{
    LOGFONTW font = {};
    font.lfHeight = 30;
    font.lfWeight = 500;
    font.lfCharSet = 1;
    font.lfQuality = 5;
    // copy() writes no terminating zero. The structure was zeroed above, and the six letters leave
    // the rest of lfFaceName as zeros, which ends the name.
    const std::u16string face = u"Tahoma";
    face.copy(font.lfFaceName, face.size());
    return font;
}

} // namespace

TEST(SnapshotDump, GoldenTextOfASmallPage)
{
    ControlState button = MakeControl("button", 0x1234, RECT{10, 20, 110, 60}, u"Radio");
    button.kind = kSomeKind;
    button.skin = u"CarLogos.qskin";
    // The dump joins each index to the control's skin, giving CarLogos.qskin#3 and
    // CarLogos.qskin#10000.
    button.images = {3, 10000};
    button.colours = {0x080808, 0xFCFCFC};
    button.format = 0x25;
    button.fonts = {Tahoma()};
    // Only the held command is set; the 800 of "holdms=800" in the expected text is the value the
    // state starts with.
    button.button.uHeldCommand = 0x1235;
    // The message number is dumped in decimal and its two parameters in hexadecimal:
    // (515,0x1,0x0).
    button.recorded = {RecordedMsg{515, 1, 0}};

    ControlState list = MakeControl("list", 0x0200, RECT{0, 100, 400, 300});
    // The flag decides whether the rectangle is printed. The other controls leave it unset and get
    // "textrect=none"; hasArea works the same way for "area".
    list.hasTextRect = true;
    list.textRect = RECT{0, 100, 400, 130};
    list.list.columns = {ListColumnState{0, 300, 0}, ListColumnState{1, 100, 2}};
    // The quote, the backslash and the line feed each come out as a two-character escape, so a row
    // stays on one line of the dump and its closing quote can be told from one in the text.
    list.list.rows = {{ListCell{u"Say \"hi\"", 7}, ListCell{u"a\\b", -1}}, {ListCell{u"Line\nfeed", 8}}};
    // The current row and the selected row are separate values: this sets the first to 1, and the
    // dump still shows selected=-1.
    list.list.nCurrent = 1;
    list.list.nRowHeight = 40;

    ControlState slider = MakeControl("slider", 0x0300, RECT{0, 320, 400, 340});
    slider.shown = false;
    slider.slider = SliderState{0, 40, 12, 0x0200};

    // The last letter is one UTF-16 unit here and the two UTF-8 bytes C3 A9 in the expected text.
    ControlState check = MakeControl("check", 0x0400, RECT{0, 360, 200, 400}, u"Loud\u00E9");
    check.enabled = false;
    check.checkState = 1;
    check.hasArea = true;
    check.area = RECT{0, 350, 210, 410};

    ControlState picker = MakeControl("picker", 0x0500, RECT{500, 100, 600, 200});
    picker.picker = PickerState{{u"AM", u"FM"}, 1};
    picker.stringList = {4, 5};

    // Deliberately not in id order. The expected text runs 0x200, 0x300, 0x400, 0x500, 0x1234, so
    // the button given first comes out last.
    const std::vector<const ControlState*> controls = {&button, &slider, &list, &picker, &check};
    const std::string expected =
        "list 0x200 shown enabled rect=(0,100)-(400,300) text=\"\"\n"
        "  textrect=(0,100)-(400,130) area=none format=0x0 pressed=no "
        "kind={00000000-0000-0000-0000-000000000000}\n"
        "  skin=\"\" images=[] colours=[] strings=[]\n"
        "  recorded=[]\n"
        "  list columns=[0:300:0x0,1:100:0x2] current=1 selected=-1 first=0 rowheight=40 scrollbar=0x0 rows=2\n"
        "    row 0: \"Say \\\"hi\\\"\"(7) | \"a\\\\b\"(-1)\n"
        "    row 1: \"Line\\nfeed\"(8)\n"
        "slider 0x300 hidden enabled rect=(0,320)-(400,340) text=\"\"\n"
        "  textrect=none area=none format=0x0 pressed=no kind={00000000-0000-0000-0000-000000000000}\n"
        "  skin=\"\" images=[] colours=[] strings=[]\n"
        "  recorded=[]\n"
        "  slider range=0..40 pos=12 list=0x200\n"
        "check 0x400 shown disabled rect=(0,360)-(200,400) text=\"Loud\xC3\xA9\"\n"
        "  textrect=none area=(0,350)-(210,410) format=0x0 pressed=no kind={00000000-0000-0000-0000-000000000000}\n"
        "  skin=\"\" images=[] colours=[] strings=[]\n"
        "  recorded=[]\n"
        "  check state=1\n"
        "picker 0x500 shown enabled rect=(500,100)-(600,200) text=\"\"\n"
        "  textrect=none area=none format=0x0 pressed=no kind={00000000-0000-0000-0000-000000000000}\n"
        "  skin=\"\" images=[] colours=[] strings=[4,5]\n"
        "  recorded=[]\n"
        "  picker index=1 entries=[\"AM\",\"FM\"]\n"
        "button 0x1234 shown enabled rect=(10,20)-(110,60) text=\"Radio\"\n"
        "  textrect=none area=none format=0x25 pressed=no kind={DC3FA1AB-B2D9-4581-9627-DB2ABB03B4A7}\n"
        "  skin=\"CarLogos.qskin\" images=[CarLogos.qskin#3,CarLogos.qskin#10000] colours=[0x080808,0xFCFCFC] "
        "strings=[]\n"
        "  recorded=[(515,0x1,0x0)]\n"
        "  font 0: height=30 width=0 escapement=0 orientation=0 weight=500 italic=0 underline=0 strikeout=0 "
        "charset=1 outprecision=0 clipprecision=0 quality=5 pitch=0 face=\"Tahoma\"\n"
        "  button held=0x1235 holdms=800\n";
    // Each block has the same leading lines whatever the kind, then lines of its own kind, such as
    // the list's columns and rows or the button's font and hold values.
    EXPECT_EQ(TextDump(controls), expected);
    // The same controls in the same state give the same text.
    EXPECT_EQ(TextDump(controls), TextDump(controls));
}

TEST(SnapshotDump, SortedByIdThenCreationOrder)
{
    ControlState a = MakeControl("text", 7, RECT{}, u"first seven");
    ControlState b = MakeControl("text", 3, RECT{}, u"three");
    ControlState c = MakeControl("text", 7, RECT{}, u"second seven");
    ControlState d = MakeControl("text", 1, RECT{}, u"one");
    // Must exist before the dump is made, since it is during the dump that the null entry is
    // reported.
    DebugCapture capture;
    const std::string dump = TextDump(std::vector<const ControlState*>{&a, &b, nullptr, &c, &d});
    const size_t one = dump.find("\"one\"");
    const size_t three = dump.find("\"three\"");
    const size_t first = dump.find("\"first seven\"");
    const size_t second = dump.find("\"second seven\"");
    // Checking the last position is enough. npos is the largest size_t, so a text that was not
    // found would break one of the "less than" checks below, and only the last has nothing after
    // it to be compared with.
    ASSERT_NE(second, std::string::npos);
    EXPECT_LT(one, three);
    EXPECT_LT(three, first);
    EXPECT_LT(first, second);
    EXPECT_TRUE(capture.Contains(u"null control"));
}

TEST(SnapshotDump, ImagesAreNamedByTheLabelCallback)
{
    ControlState image = MakeControl("image", 9, RECT{0, 0, 10, 10});
    image.skin = u"Home.qskin";
    image.images = {2, 5};
    image.image.bHasPicture = true;
    image.image.rcPictureSize = RECT{0, 0, 800, 480};
    // Index 2 gets a name of its own and index 5 one built from the skin, which shows that both
    // arguments reach the callback.
    const auto label = [](const std::u16string& skin, int index) {
        return index == 2 ? std::u16string(u"logo") : skin + u"/other";
    };
    const std::string dump = TextDump(std::vector<const ControlState*>{&image}, label);
    EXPECT_NE(dump.find("images=[logo,Home.qskin/other]"), std::string::npos) << dump;
    EXPECT_NE(dump.find("image picture=(0,0)-(800,480)"), std::string::npos) << dump;
    // An empty callback stands for the default.
    EXPECT_NE(TextDump(std::vector<const ControlState*>{&image}, {}).find("images=[Home.qskin#2,Home.qskin#5]"),
              std::string::npos);
}

TEST(SnapshotDump, BalanceAndUnnamedKinds)
{
    ControlState balance = MakeControl("balance", 1, RECT{0, 0, 10, 10});
    balance.balance.points = {POINT{1, 2}, POINT{3, 4}};
    balance.balance.nCell = 1;
    // Dumped as the raw COLORREF value, 0x0000FF, where the low byte is red; the channels are not
    // swapped into RGB order.
    balance.balance.crMarker = 0x0000FF;
    balance.balance.bHasMarker = true;
    // The tab has a short escape and comes out as \t, while the character 1 has none and comes out
    // as \x01.
    ControlState unnamed = MakeControl("", 2, RECT{0, 0, 10, 10}, u"\x01tab\t");
    // A null kind name is printed as the word "control".
    unnamed.kindName = nullptr;
    const std::string dump = TextDump(std::vector<const ControlState*>{&balance, &unnamed});
    EXPECT_NE(dump.find("  balance cell=1 marker=0x0000FF points=[(1,2),(3,4)]\n"), std::string::npos) << dump;
    EXPECT_NE(dump.find("control 0x2 shown enabled rect=(0,0)-(10,10) text=\"\\x01tab\\t\""), std::string::npos)
        << dump;
}

TEST(SnapshotDump, ACutTextIsMarkedWithWhatThePictureShows)
{
    if (!TextRenderer().HasFont())
        GTEST_SKIP() << "DejaVu Sans is not installed";
    ControlState fits = MakeControl("text", 1, RECT{0, 0, 400, 40}, u"Radio");
    ControlState cut = MakeControl("text", 2, RECT{0, 0, 60, 40}, u"Reverse mute");
    // The same text in the same 60 pixel box as the cut one, so being hidden is the only reason
    // for it to go unmarked.
    ControlState hidden = cut;
    hidden.id = 3;
    hidden.shown = false;
    ControlState list = MakeControl("list", 4, RECT{0, 0, 80, 200});
    list.list.rows = {{ListCell{u"A", 0}}, {ListCell{u"A row far too long for its list", 1}}};
    const std::string dump = TextDump(std::vector<const ControlState*>{&fits, &cut, &hidden, &list});
    // The line feed straight after the closing quote is part of the search, so a mark behind the
    // text would make it fail.
    EXPECT_NE(dump.find("text=\"Radio\"\n"), std::string::npos) << dump;
    const size_t mark = dump.find("text=\"Reverse mute\" cut-to=\"");
    ASSERT_NE(mark, std::string::npos) << dump;
    const std::string shown = dump.substr(mark, dump.find('\n', mark) - mark);
    // These three bytes are U+2026 in UTF-8. The quote after them proves that the ellipsis is the
    // last thing shown.
    EXPECT_NE(shown.find("\xE2\x80\xA6\""), std::string::npos) << "ends with an ellipsis: " << shown;
    EXPECT_EQ(dump.find("0x3 hidden enabled rect=(0,0)-(60,40) text=\"Reverse mute\" cut"), std::string::npos)
        << "what the picture does not show is not marked";
    EXPECT_NE(dump.find("row 0: \"A\"(0)\n"), std::string::npos) << dump;
    EXPECT_NE(dump.find("row 1: \"A row far too long for its list\"(1) cut-to=\""), std::string::npos) << dump;
}

TEST(SnapshotDump, CharactersNoFontHasAreMarked)
{
    if (!TextRenderer().HasFont())
        GTEST_SKIP() << "DejaVu Sans is not installed";
    // U+0378 is unassigned: no font has it.
    const ControlState drawn = MakeControl("text", 1, RECT{0, 0, 400, 40}, u"Tab\tRadio \u00E9");
    // The missing character occurs twice in the text but is listed once in the mark.
    const ControlState boxes = MakeControl("text", 2, RECT{0, 0, 400, 40}, u"A\u0378B\u0378");
    ControlState list = MakeControl("list", 3, RECT{0, 0, 400, 200});
    list.list.rows = {{ListCell{u"\u0378", 0}}};
    const std::string dump = TextDump(std::vector<const ControlState*>{&drawn, &boxes, &list});
    EXPECT_NE(dump.find("text=\"Tab\\tRadio \u00E9\"\n"), std::string::npos) << "a tab is laid out: " << dump;
    EXPECT_NE(dump.find("text=\"A\u0378B\u0378\" no-glyph=\"\u0378\"\n"), std::string::npos) << dump;
    EXPECT_NE(dump.find("row 0: \"\u0378\"(0) no-glyph=\"\u0378\"\n"), std::string::npos) << dump;
}

namespace {

// The first line of a control's block in a dump.
std::string FirstLine(const std::string& dump, UINT id)
{
    char lead[32];
    // The spaces on both sides keep 0x1 from matching 0x10, and from matching an id inside a
    // covers="0x1" mark.
    std::snprintf(lead, sizeof(lead), " 0x%X ", id);
    const size_t at = dump.find(lead);
    if (at == std::string::npos)
        return {};
    // The first block of a dump has no line feed before it, so its line starts at 0.
    const size_t start = dump.rfind('\n', at) == std::string::npos ? 0 : dump.rfind('\n', at) + 1;
    return dump.substr(start, dump.find('\n', at) - start);
}

} // namespace

TEST(SnapshotDump, AControlOverAnothersTextIsMarked)
{
    if (!TextRenderer().HasFont())
        GTEST_SKIP() << "DejaVu Sans is not installed";
    // The label's text "Brake" is drawn at the left of its wide rectangle.
    const ControlState label = MakeControl("text", 1, RECT{0, 0, 400, 40}, u"Brake");
    struct Case {
        const char* name;
        RECT rect;
        // Decides the order in which the two controls are handed over, and so which one is painted
        // on top. Their ids stay the same, so the order of the blocks in the dump does not change.
        bool createdFirst;
        bool shown;
        const char* mark; // on the other control's first line; "" for none
    } cases[] = {
        {"a switch over the text", RECT{20, 10, 60, 30}, false, true, " covers=\"0x1\""},
        {"a switch under the text", RECT{20, 10, 60, 30}, true, true, " covers=\"0x1\""},
        {"beside the text, in the label's room", RECT{300, 0, 400, 40}, false, true, ""},
        {"a backdrop drawn first", RECT{0, 0, 500, 100}, true, true, ""},
        {"a pop-up hiding the whole text", RECT{0, 0, 500, 100}, false, true, ""},
        {"a box over the text's end", RECT{40, 0, 200, 40}, false, true, " covers=\"0x1\""},
        {"a hidden switch", RECT{20, 10, 60, 30}, false, false, ""},
    };
    // The mark stands for a partial meeting with the drawn text, whichever of the two is on top. A
    // box holding the whole text, as {0, 0, 500, 100} does, counts as a backdrop or a pop-up, and
    // one that meets just the empty room of the label's rectangle does not count either.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ControlState other = MakeControl("button", 2, c.rect);
        other.shown = c.shown;
        const std::vector<const ControlState*> controls =
            c.createdFirst ? std::vector<const ControlState*>{&other, &label} : std::vector<const ControlState*>{&label, &other};
        const std::string dump = TextDump(controls);
        const std::string line = FirstLine(dump, 2);
        if (*c.mark)
            EXPECT_NE(line.find(c.mark), std::string::npos) << line;
        else
            EXPECT_EQ(line.find("covers="), std::string::npos) << line;
        EXPECT_EQ(FirstLine(dump, 1).find("covers="), std::string::npos) << "the label covers nothing";
    }
}

TEST(SnapshotDump, AMeetingHiddenByAControlPaintedBetweenIsNoCover)
{
    if (!TextRenderer().HasFont())
        GTEST_SKIP() << "DejaVu Sans is not installed";
    // A page's wide button below a pop-up: the pop-up's panel, then its text
    // "Brake" at the left of the panel, where the button's right part lies.
    const ControlState button = MakeControl("button", 1, RECT{0, 0, 60, 40}, u"Go");
    const ControlState text = MakeControl("text", 3, RECT{20, 10, 400, 30}, u"Brake");
    struct Case {
        const char* name;
        RECT panel;
        bool panelShown;
        bool panelBetween;
        bool marked;
    } cases[] = {
        {"the panel holds the meeting", RECT{10, 0, 500, 100}, true, true, false},
        {"the panel holds only part of it", RECT{40, 0, 500, 100}, true, true, true},
        {"a hidden panel", RECT{10, 0, 500, 100}, false, true, true},
        {"the panel below both", RECT{10, 0, 500, 100}, true, false, true},
    };
    // The button ends at x = 60 and the text starts at x = 20, so they meet within 20..60. A panel
    // from x = 10 hides all of the button there before the text is painted; one from x = 40 leaves
    // 20..40 in sight, and the mark stays.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ControlState panel = MakeControl("image", 2, c.panel);
        panel.shown = c.panelShown;
        const std::vector<const ControlState*> controls =
            c.panelBetween ? std::vector<const ControlState*>{&button, &panel, &text}
                           : std::vector<const ControlState*>{&panel, &button, &text};
        const std::string dump = TextDump(controls);
        EXPECT_EQ(FirstLine(dump, 1).find("covers=\"0x3\"") != std::string::npos, c.marked) << dump;
    }
}

TEST(SnapshotDump, ACoverBetweenTwoControlsThePagePlacedSaysSo)
{
    if (!TextRenderer().HasFont())
        GTEST_SKIP() << "DejaVu Sans is not installed";
    const ControlState label = MakeControl("text", 1, RECT{0, 0, 400, 40}, u"Brake");
    const ControlState first = MakeControl("button", 2, RECT{20, 10, 60, 30}, u"Go");
    // Has no text, so control 2 cannot cover it, while it lies over both "Brake" and "Go" itself.
    // That is why control 3 lists two ids and control 2 just one.
    const ControlState second = MakeControl("button", 3, RECT{10, 15, 50, 25});
    const std::vector<const ControlState*> controls{&label, &first, &second};
    struct Case {
        const char* name;
        std::vector<UINT> fromLayout;
        const char* markOf2;
        const char* markOf3;
    } cases[] = {
        {"every control from a layout", {1, 2, 3}, " covers=\"0x1\"\n", " covers=\"0x1,0x2\"\n"},
        {"the label from a layout", {1}, " covers=\"0x1\"\n", " covers=\"0x1,0x2\"\n"},
        {"no control from a layout", {}, " covers=\"0x1\" placed-by-page\n",
         " covers=\"0x1,0x2\" placed-by-page\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // With the label alone from a layout, control 3 still meets control 2, which is not from
        // one, and yet its mark has no "placed-by-page": one covered control from a layout is
        // enough to drop the words.
        const LayoutPlacedFn placed = [&](const ControlState& control) {
            return std::find(c.fromLayout.begin(), c.fromLayout.end(), control.id) != c.fromLayout.end();
        };
        const std::string dump = TextDump(controls, DefaultImageLabel, placed);
        // FirstLine leaves out the line feed, so it is put back here. The searched marks end in
        // one, which rules out an unexpected "placed-by-page" after the ids.
        EXPECT_NE((FirstLine(dump, 2) + "\n").find(c.markOf2), std::string::npos) << dump;
        EXPECT_NE((FirstLine(dump, 3) + "\n").find(c.markOf3), std::string::npos) << dump;
    }
}

} // namespace hvr::host::test
