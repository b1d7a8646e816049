/*
 * Paints control states onto a canvas through SnapshotPainter and examines the pixels, or writes a
 * PNG file and reads it back. Many tests render a control twice, with one thing changed, and
 * compare chosen rectangles, so they need not know the exact look of a kind. Text is found by its
 * colour, and tests that need glyphs are skipped where the font is not installed. The fixture
 * shares one text renderer between its tests but gives each a scratch folder of its own.
 */
#include "pagehost/snapshot/PngWriter.h"
#include "pagehost/snapshot/Snapshot.h"
#include "pagehost/snapshot/SnapshotPainter.h"
#include "pagehost/snapshot/TextRenderer.h"
#include "pagehost/snapshot/tests/SnapshotTestSupport.h"
#include "platform/Debug.h"

#include <gtest/gtest.h>

#include <climits>
#include <filesystem>
#include <fstream>
#include <functional>
#include <vector>

namespace hvr::host::test {

namespace {

constexpr Rgb kBackground = SnapshotPainter::kBackground;
// Marks the text in a picture: tests look for this colour to find glyphs, so no box, border or
// background may be painted in it. The test with the missing font confirms this by finding no such
// pixel at all.
constexpr COLORREF kRedText = RGB(255, 0, 0);
constexpr UINT kCentredLine = kTextFormatCenter | kTextFormatVCenter | kTextFormatSingleLine;
constexpr RECT kScreen = {0, 0, kSnapshotWidth, kSnapshotHeight};

// The first entry of colours is the text colour. The centred format keeps short texts away from
// the box's edges, where some tests sample the fill.
ControlState RedButton(UINT id, RECT rect, std::u16string text)
{
    ControlState button = MakeControl("button", id, rect, std::move(text));
    button.colours = {kRedText};
    button.format = kCentredLine;
    return button;
}

class SnapshotPicture : public ::testing::Test {
protected:
    // Created at the first call and kept until the program ends, so the font is looked up once.
    // Its state is shared as well: a test that changes a setting, such as the width scale, uses a
    // renderer of its own.
    static TextRenderer& Text()
    {
        static TextRenderer text;
        return text;
    }

    // Gives no skin colour, so image boxes get the painter's default look. Paint takes the
    // controls in painting order, later ones over earlier ones.
    static Canvas Render(const std::vector<const ControlState*>& controls)
    {
        Canvas canvas(kSnapshotWidth, kSnapshotHeight, kBackground);
        SnapshotPainter(canvas, Text(), DefaultImageLabel).Paint(controls);
        return canvas;
    }

    static Canvas Render(const ControlState& control) { return Render(std::vector<const ControlState*>{&control}); }

    // Pixels of the rectangle that differ between two pictures.
    static int Differences(const Canvas& a, const Canvas& b, const RECT& rect)
    {
        int count = 0;
        // Right and bottom are excluded, so two rectangles that share an edge share no pixel, and
        // an inverted rectangle counts as 0.
        for (int y = rect.top; y < rect.bottom; ++y) {
            for (int x = rect.left; x < rect.right; ++x)
                count += a.Pixel(x, y) == b.Pixel(x, y) ? 0 : 1;
        }
        return count;
    }

    // gtest builds a new fixture object for each test, so the exact comparisons with Names() see
    // no files from another test.
    ScratchFolder m_folder;
};

} // namespace

TEST_F(SnapshotPicture, PngHasTheScreenSizeAndShowsOnlyShownControls)
{
    ControlState button = RedButton(0x10, RECT{20, 20, 220, 80}, u"Radio");
    button.skin = u"CarLogos.qskin";
    button.images = {3};
    ControlState hidden = MakeControl("text", 0x11, RECT{300, 20, 500, 80}, u"Hidden");
    hidden.shown = false;
    ControlState slider = MakeControl("slider", 0x12, RECT{460, 120, 860, 160});
    slider.slider.nPos = 40;
    const std::vector<const ControlState*> controls = {&button, &hidden, &slider};

    const std::string path = m_folder.File("page.png");
    ASSERT_TRUE(WritePng(path, controls));
    const PngPicture picture = ReadPng(path);
    ASSERT_TRUE(picture.read);
    EXPECT_EQ(picture.width, kSnapshotWidth);
    EXPECT_EQ(picture.height, kSnapshotHeight);
    // Three pixels in from the left edge, well clear of the centred text, so this meets the box
    // itself and passes without a font.
    EXPECT_NE(picture.At(23, 50), kBackground);  // inside the button
    EXPECT_NE(picture.At(470, 122), kBackground); // inside the slider
    for (int y = hidden.rect.top; y < hidden.rect.bottom; ++y) {
        for (int x = hidden.rect.left; x < hidden.rect.right; ++x) {
            // ASSERT rather than EXPECT: the rectangle has 200 * 60 = 12000 pixels, and a control
            // drawn by mistake would otherwise report each one.
            ASSERT_EQ(picture.At(x, y), kBackground) << x << "," << y;
        }
    }
    EXPECT_EQ(picture.At(1000, 590), kBackground);
    // Written whole: no temporary file stays beside it.
    EXPECT_EQ(m_folder.Names(), std::vector<std::string>{"page.png"});
}

TEST_F(SnapshotPicture, PngOfAnotherSizeAndOverAnOldFile)
{
    const std::string path = m_folder.File("small.png");
    // The temporary stream is closed at the end of this statement, so the old content is on disk
    // before WritePng replaces it.
    std::ofstream(path) << "not a picture";
    const ControlState button = RedButton(1, RECT{10, 10, 100, 50}, u"OK");
    const std::vector<const ControlState*> controls = {&button};
    ASSERT_TRUE(WritePng(path, controls, {}, SnapshotSize{320, 240}));
    const PngPicture picture = ReadPng(path);
    ASSERT_TRUE(picture.read);
    EXPECT_EQ(picture.width, 320);
    EXPECT_EQ(picture.height, 240);
    EXPECT_EQ(m_folder.Names(), std::vector<std::string>{"small.png"});
}

TEST_F(SnapshotPicture, WriteFailuresAreReportedAndLeaveNothing)
{
    const ControlState button = RedButton(1, RECT{10, 10, 100, 50}, u"OK");
    const std::vector<const ControlState*> controls = {&button};
    DebugCapture capture;
    // The folder "missing" is not created on demand; the empty listing at the end shows that
    // neither it nor a partly written file is left behind.
    EXPECT_FALSE(WritePng(m_folder.File("missing/page.png"), controls));
    EXPECT_FALSE(WritePng("", controls));
    EXPECT_FALSE(WritePng(m_folder.File("zero.png"), controls, {}, SnapshotSize{0, 600}));
    EXPECT_TRUE(capture.Contains(u"Snapshot:"));
    EXPECT_TRUE(m_folder.Names().empty());
}

TEST_F(SnapshotPicture, TextIsDrawnInItsColourAndClippedToItsRectangle)
{
    if (!Text().HasFont())
        GTEST_SKIP() << "DejaVu Sans is not installed";
    ControlState button = RedButton(1, RECT{100, 100, 300, 160}, u"Radio");
    // A text rectangle of its own, outside the button, too small for the text.
    ControlState label = RedButton(2, RECT{100, 300, 300, 360}, u"A long text that cannot fit in its area");
    // With the flag set, textRect takes the place of the control's own rectangle for the text. The
    // two are far apart here, so text drawn in the wrong one cannot go unnoticed.
    label.hasTextRect = true;
    label.textRect = RECT{500, 300, 560, 330};
    const Canvas canvas = Render({&button, &label});
    const Rgb red = RgbFromColorref(kRedText);
    EXPECT_GT(CountColour(canvas, button.rect, red), 0);
    EXPECT_GT(CountColour(canvas, label.textRect, red), 0);
    const int everywhere = CountColour(canvas, kScreen, red);
    // The two rectangles do not overlap, so their counts add up to the whole picture's only if no
    // red pixel lies outside both.
    EXPECT_EQ(everywhere, CountColour(canvas, button.rect, red) + CountColour(canvas, label.textRect, red));
    EXPECT_EQ(CountColour(canvas, label.rect, red), 0);
}

TEST_F(SnapshotPicture, ATextTooWideIsCutAtItsEndWithAnEllipsis)
{
    if (!Text().HasFont())
        GTEST_SKIP() << "DejaVu Sans is not installed";
    // Centred and too wide: without the cut both of its ends would be lost.
    ControlState label = RedButton(1, RECT{100, 100, 220, 160}, u"Rear camera mirror");
    const Canvas canvas = Render(label);
    const Rgb red = RgbFromColorref(kRedText);
    bool cut = false;
    // 120 is the width of the label's box, 220 - 100, so this call makes the same cut as the
    // painter did for the picture above.
    const std::u16string shown = Text().FitText(label.text, 120, label.format, FontPixelSize(label), cut);
    EXPECT_TRUE(cut);
    EXPECT_EQ(shown.back(), u'\u2026');
    EXPECT_EQ(shown.substr(0, 4), u"Rear") << "the start is kept";
    // The drawn text starts inside the box, with room on its left.
    int firstRed = -1;
    // Goes column by column, so the first hit is the leftmost red pixel. The break leaves just the
    // inner loop, and the test of firstRed ends the outer one. With no red at all it stays -1, and
    // the check below fails.
    for (int x = label.rect.left; x < label.rect.right && firstRed < 0; ++x)
        for (int y = label.rect.top; y < label.rect.bottom; ++y)
            if (canvas.Pixel(x, y) == red) {
                firstRed = x;
                break;
            }
    EXPECT_GT(firstRed, label.rect.left) << "nothing cut on the left";
    // Starts as true to show that FitText clears the flag when the text fits, not merely that it
    // leaves it alone.
    bool same = true;
    EXPECT_EQ(Text().FitText(u"Radio", 120, label.format, FontPixelSize(label), same), u"Radio");
    EXPECT_FALSE(same);
}

TEST_F(SnapshotPicture, TahomaTextsAreMeasuredAsNarrowAsOnTheUnit)
{
    EXPECT_EQ(TextRenderer::WidthScaleOf(u"Tahoma"), TextRenderer::kTahomaWidthScale);
    // The face name is matched without regard to case; other names, the empty one included, keep
    // the font's own width.
    EXPECT_EQ(TextRenderer::WidthScaleOf(u"TAHOMA"), TextRenderer::kTahomaWidthScale);
    EXPECT_EQ(TextRenderer::WidthScaleOf(u"Arial"), 1.0);
    EXPECT_EQ(TextRenderer::WidthScaleOf(u""), 1.0);
    if (!Text().HasFont())
        GTEST_SKIP() << "DejaVu Sans is not installed";
    // A renderer of its own, because the scale stays set until it is changed again and would
    // narrow the texts of other tests through the shared one.
    TextRenderer text;
    const long long plain = text.LineWidth(u"BT Music", 33);
    text.SetWidthScale(TextRenderer::kTahomaWidthScale);
    const long long narrow = text.LineWidth(u"BT Music", 33);
    text.SetWidthScale(1.0);
    EXPECT_LT(narrow, plain);
    // The tolerance of 4 leaves room for rounding when the scaled widths are added up.
    EXPECT_NEAR(static_cast<double>(narrow), plain * TextRenderer::kTahomaWidthScale, 4.0);
    EXPECT_EQ(text.LineWidth(u"BT Music", 33), plain) << "back to the font's own width";
}

TEST_F(SnapshotPicture, AnImageNameKeepsToACornerTheTextLeavesFree)
{
    if (!Text().HasFont())
        GTEST_SKIP() << "DejaVu Sans is not installed";
    // The text fills the box's top: the name goes to the bottom.
    ControlState top = MakeControl("button", 1, RECT{100, 100, 300, 200}, u"iPod");
    // Without the vertical centring flag the text sits at the top of the box, which leaves the
    // bottom corners free.
    top.format = kTextFormatCenter | kTextFormatSingleLine;
    top.skin = u"HomeDeck.qskin";
    top.images = {8};
    top.colours = {kRedText};
    const Canvas canvas = Render(top);
    const Rgb red = RgbFromColorref(kRedText);
    const RECT textBand = {100, 100, 300, 130};
    const RECT bottomBand = {100, 170, 300, 200};
    // The bare box, without text or image, to compare the bottom band with.
    const Canvas plain = Render(MakeControl("button", 1, RECT{100, 100, 300, 200}));
    EXPECT_GT(CountColour(canvas, textBand, red), 0);
    EXPECT_GT(Differences(canvas, plain, bottomBand), 0) << "the name is drawn in a bottom corner";

    // A text over the whole box leaves no corner: no name is drawn over it.
    ControlState full = top;
    // Format 0 allows several lines, so the line feeds in the text below spread it down the left
    // side of the box.
    full.format = 0;
    full.text = u"iPod iPod iPod iPod\nbelow\nand below\nand more";
    ControlState noImage = full;
    noImage.images.clear();
    // Ten pixels in from each edge, so a change to the border does not matter.
    const RECT inner = {110, 110, 290, 190};
    const Canvas withName = Render(full);
    const Canvas withoutName = Render(noImage);
    int overText = 0;
    for (int y = inner.top; y < inner.bottom; ++y)
        for (int x = inner.left; x < inner.right; ++x)
            if (withoutName.Pixel(x, y) == red && !(withName.Pixel(x, y) == red))
                ++overText;
    EXPECT_EQ(overText, 0) << "no pixel of the text is drawn over";
}

TEST_F(SnapshotPicture, DarkTextGetsALightBoxAndTheSkinColourTintsTheImages)
{
    // "Unlock" in 0x080808 on a button: the box turns light.
    ControlState dark = MakeControl("button", 1, RECT{100, 100, 300, 200}, u"Unlock");
    dark.colours = {RGB(8, 8, 8)};
    const Canvas canvas = Render(dark);
    // Near the left bottom corner, away from the text, which format 0 puts at the top.
    const Rgb fill = canvas.Pixel(102, 190);
    // The three channels are summed, so the limit of 480 stands for an average of 160 per channel.
    EXPECT_GT(fill.r + fill.g + fill.b, 3 * 160) << "a light box under dark text";
    ControlState light = dark;
    light.colours = {RGB(250, 250, 250)};
    const Rgb kept = Render(light).Pixel(102, 190);
    EXPECT_LT(kept.r + kept.g + kept.b, 3 * 160) << "light text keeps the kind's dark box";

    ControlState image = MakeControl("button", 2, RECT{100, 100, 300, 200});
    image.skin = u"HomeDeck.qskin";
    image.images = {3};
    // Render takes no skin colour, so this builds the same picture with one. The image control and
    // the canvas are alike in each call, which leaves the colour as the only cause of a
    // difference.
    auto paint = [&](int skinColour) {
        Canvas out(kSnapshotWidth, kSnapshotHeight, kBackground);
        SnapshotPainter(out, Text(), DefaultImageLabel, skinColour).Paint(std::vector<const ControlState*>{&image});
        return out;
    };
    const RECT box = image.rect;
    EXPECT_GT(Differences(paint(SnapshotPainter::kNoSkinColour), paint(2), box), 0);
    EXPECT_GT(Differences(paint(1), paint(2), box), 0) << "each skin colour gives its own picture";
}

TEST_F(SnapshotPicture, TextHonoursTheFormatsPlacement)
{
    if (!Text().HasFont())
        GTEST_SKIP() << "DejaVu Sans is not installed";
    const RECT rect = {100, 100, 500, 200};
    // Opposite quarters of the rectangle, meeting at its centre (300, 150). Text at the left top
    // stays in the first and text at the right bottom in the second, while centred text lies
    // across the meeting point and reaches into both.
    const RECT leftTop = {100, 100, 300, 150};
    const RECT rightBottom = {300, 150, 500, 200};
    struct Case {
        UINT format;
        bool inLeftTop;
        bool inRightBottom;
    } cases[] = {
        {0, true, false},
        {kTextFormatRight | kTextFormatBottom | kTextFormatSingleLine, false, true},
        {kCentredLine, true, true},
    };
    const Rgb red = RgbFromColorref(kRedText);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.format);
        ControlState text = RedButton(1, rect, u"Volume");
        text.kindName = "text";
        text.format = c.format;
        const Canvas canvas = Render(text);
        EXPECT_EQ(CountColour(canvas, leftTop, red) > 0, c.inLeftTop);
        EXPECT_EQ(CountColour(canvas, rightBottom, red) > 0, c.inRightBottom);
    }
}

TEST_F(SnapshotPicture, ControlsOffTheScreenOrInvertedDrawNothing)
{
    ControlState right = RedButton(1, RECT{2000, 100, 2100, 200}, u"Off");
    ControlState above = RedButton(2, RECT{-500, -500, -400, -400}, u"Off");
    ControlState inverted = RedButton(3, RECT{600, 400, 500, 300}, u"Inverted");
    // The coordinates from here on sit at the ends of the int range, where adding a margin or
    // subtracting two of them can overflow.
    ControlState huge = MakeControl("list", 4, RECT{INT_MIN, INT_MIN, INT_MIN + 10, INT_MIN + 10});
    huge.list.rows = {{ListCell{u"row", 0}}};
    ControlState invertedText = RedButton(5, RECT{0, 0, 0, 0}, u"Text");
    invertedText.hasTextRect = true;
    invertedText.textRect = RECT{300, 300, 200, 200};
    ControlState farSlider = MakeControl("slider", 6, RECT{INT_MAX - 20, 0, INT_MAX, 50});
    // The span of this range is 4294967295, which does not fit an int, so the position has to be
    // worked out in a wider type.
    farSlider.slider = SliderState{INT_MIN, INT_MAX, 0, 0};
    ControlState farBalance = MakeControl("balance", 7, RECT{-100, -100, -10, -10});
    farBalance.balance.points = {POINT{INT_MAX, INT_MIN}, POINT{-50, -50}};
    // Selects the first point, the one at INT_MAX and INT_MIN, so the marker itself is placed at
    // the extremes.
    farBalance.balance.nCell = 0;
    ControlState farCheck = MakeControl("check", 8, RECT{INT_MAX - 3, 10, INT_MAX, 60}, u"Far");
    farCheck.checkState = 1;
    const std::vector<const ControlState*> controls = {&right, &above, &inverted, &huge, &invertedText, &farSlider,
                                                       &farBalance, &farCheck, nullptr};
    DebugCapture capture;
    const Canvas canvas = Render(controls);
    EXPECT_EQ(CountOther(canvas, kScreen, kBackground), 0);
    EXPECT_TRUE(capture.Contains(u"inverted rectangle"));
    EXPECT_TRUE(capture.Contains(u"inverted text rectangle"));
    // Controls that cannot be drawn, and a null entry, do not make the picture fail: it is written
    // without them.
    EXPECT_TRUE(WritePng(m_folder.File("off.png"), controls));
}

TEST_F(SnapshotPicture, MissingFontStillDrawsTheControls)
{
    // Comes before the renderer, because the missing file is reported while that is being
    // constructed.
    DebugCapture capture;
    TextRenderer noFont("/nonexistent/DejaVuSans.ttf");
    EXPECT_FALSE(noFont.HasFont());
    EXPECT_TRUE(capture.Contains(u"/nonexistent/DejaVuSans.ttf"));
    const ControlState button = RedButton(1, RECT{10, 10, 200, 60}, u"Radio");
    Canvas canvas(kSnapshotWidth, kSnapshotHeight, kBackground);
    SnapshotPainter(canvas, noFont, DefaultImageLabel).Paint(std::vector<const ControlState*>{&button});
    EXPECT_EQ(CountColour(canvas, kScreen, RgbFromColorref(kRedText)), 0);
    EXPECT_GT(CountOther(canvas, button.rect, kBackground), 0);
    const std::string path = m_folder.File("nofont.png");
    // Goes straight to PngWriter, since this canvas was painted with the renderer that has no
    // font.
    ASSERT_TRUE(PngWriter::Write(path, canvas));
    EXPECT_TRUE(ReadPng(path).read);
}

TEST_F(SnapshotPicture, FontIsFoundAtItsPlaceOrUnderTheFontFolder)
{
    const std::string nested = m_folder.File("truetype/other");
    std::filesystem::create_directories(nested);
    // A font with another name in a folder above the right one: the search has to go by file name
    // and go on into deeper folders.
    std::ofstream(m_folder.File("truetype/DejaVuSerif.ttf")) << "x";
    std::ofstream(nested + "/" + TextRenderer::kFontFileName) << "x";
    const std::string usual = m_folder.File("usual.ttf");
    // The usual file does not exist yet, so the folder is searched. Once it has been created
    // below, it wins over the nested one. One letter is enough as content, because only the
    // presence of the file counts here.
    EXPECT_EQ(TextRenderer::FindFontFile(usual, m_folder.Path()), nested + "/" + TextRenderer::kFontFileName);
    std::ofstream(usual) << "x";
    EXPECT_EQ(TextRenderer::FindFontFile(usual, m_folder.Path()), usual);
    EXPECT_EQ(TextRenderer::FindFontFile(m_folder.File("none.ttf"), m_folder.File("no folder")), "");
}

TEST_F(SnapshotPicture, DisabledIsGreyedAndPressedIsInverted)
{
    ControlState normal = MakeControl("button", 1, RECT{100, 100, 300, 200});
    ControlState disabled = normal;
    disabled.enabled = false;
    ControlState pressed = normal;
    pressed.button.bPressed = true;
    const Rgb fill = Render(normal).Pixel(150, 150);
    EXPECT_NE(fill, kBackground);
    EXPECT_EQ(Render(disabled).Pixel(150, 150), SnapshotPainter::kDisabledFill);
    const Rgb inverted = Render(pressed).Pixel(150, 150);
    // 255 minus a BYTE is an int, and braces do not allow that to narrow back silently, hence the
    // casts.
    EXPECT_EQ(inverted, (Rgb{static_cast<BYTE>(255 - fill.r), static_cast<BYTE>(255 - fill.g),
                             static_cast<BYTE>(255 - fill.b)}));
}

TEST_F(SnapshotPicture, KindsShowTheirState)
{
    // Each case: a control in two states, and where the pictures must differ
    // (and where they must not).
    struct Case {
        const char* name;
        ControlState before;
        // Applied to a copy of the state before it, so both pictures come from the same control
        // apart from this change.
        std::function<void(ControlState&)> change;
        RECT differs;
        RECT same;
        // Set where the state shows only as text. A case that changes the box itself leaves it
        // false and runs without a font too.
        bool needsFont;
    };
    const RECT sliderRect = {100, 100, 500, 140};
    ControlState slider = MakeControl("slider", 1, sliderRect);
    // Runs from 0 to 100 and stands at 0. Moving to 100 changes the last 20 pixels and the first
    // 20, while the middle stays the same: the track is not filled up to the marker.
    slider.slider = SliderState{0, 100, 0, 0};
    ControlState check = MakeControl("check", 2, RECT{100, 100, 400, 150}, u"Loudness");
    ControlState list = MakeControl("list", 3, RECT{100, 100, 500, 400});
    list.list.nRowHeight = 40;
    list.list.columns = {ListColumnState{0, 200, 0}, ListColumnState{1, 200, kTextFormatRight}};
    // All rows have the same texts, so scrolling by itself changes no pixel and the current row's
    // highlight is the only difference. Ten rows of 40 are more than the 300 pixels of the list
    // can hold.
    for (int i = 0; i < 10; ++i)
        list.list.rows.push_back({ListCell{u"Row", i}, ListCell{u"Cell", i}});
    ControlState picker = MakeControl("picker", 4, RECT{100, 100, 300, 160});
    picker.picker = PickerState{{u"One", u"Two"}, 0};
    ControlState state = MakeControl("statebutton", 5, RECT{100, 100, 300, 160});
    ControlState image = MakeControl("image", 6, RECT{100, 100, 300, 200});
    ControlState balance = MakeControl("balance", 7, RECT{100, 100, 300, 300});
    // The points are in screen coordinates, not relative to the control: the marker at the second
    // one is looked for in 240..260 both ways.
    balance.balance.points = {POINT{150, 150}, POINT{250, 250}};
    balance.balance.nCell = 0;

    Case cases[] = {
        {"slider at its end", slider, [](ControlState& c) { c.slider.nPos = 100; }, {480, 100, 500, 140},
         {200, 100, 400, 140}, false},
        {"slider back at its start", slider, [](ControlState& c) { c.slider.nPos = 100; }, {100, 100, 120, 140},
         {200, 100, 400, 140}, false},
        {"check marked", check, [](ControlState& c) { c.checkState = 1; }, {108, 110, 130, 140}, {140, 100, 400, 150},
         false},
        {"list current row", list, [](ControlState& c) { c.list.nCurrent = 2; }, {100, 180, 500, 220},
         {100, 100, 500, 179}, false},
        {"list scrolled: the current row moves up", list,
         [](ControlState& c) {
             c.list.nCurrent = 2;
             // The highlight's top is 100 + (2 - 1) * 40 = 140. Without scrolling, row 2 starts at
             // 100 + 2 * 40 = 180, as in the case before this one.
             c.list.nFirstVisible = 1;
         },
         {100, 140, 500, 180}, {100, 181, 500, 400}, false},
        {"picker entry", picker, [](ControlState& c) { c.picker.nIndex = 1; }, {100, 100, 300, 160}, {0, 0, 100, 100},
         true},
        {"state button state", state, [](ControlState& c) { c.buttonState = 2; }, {100, 100, 300, 160},
         {0, 0, 100, 100}, true},
        {"image box labelled", image,
         [](ControlState& c) {
             c.skin = u"Logo.qskin";
             c.images = {4};
         },
         {100, 100, 300, 200}, {0, 0, 100, 100}, false},
        {"balance marker moves", balance, [](ControlState& c) { c.balance.nCell = 1; }, {240, 240, 260, 260},
         {100, 100, 140, 140}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Passes over this case alone; GTEST_SKIP would end the whole test and drop the cases that
        // need no font.
        if (c.needsFont && !Text().HasFont())
            continue;
        ControlState after = c.before;
        c.change(after);
        const Canvas a = Render(c.before);
        const Canvas b = Render(after);
        EXPECT_GT(Differences(a, b, c.differs), 0);
        EXPECT_EQ(Differences(a, b, c.same), 0);
    }
}

TEST_F(SnapshotPicture, ListRowsAreDrawnFromTheFirstVisibleRowAndClipped)
{
    if (!Text().HasFont())
        GTEST_SKIP() << "DejaVu Sans is not installed";
    ControlState list = MakeControl("list", 3, RECT{100, 100, 500, 230});
    list.colours = {kRedText};
    list.list.nRowHeight = 40;
    // The first row has no text. If the list ignored nFirstVisible, that row would take the first
    // band and leave it without a red pixel.
    list.list.rows = {{ListCell{u"", 0}}, {ListCell{u"Second", 1}}, {ListCell{u"Third", 2}},
                      {ListCell{u"Fourth", 3}}, {ListCell{u"Fifth", 4}}};
    // With this row on top, "Second" takes 100..140, "Third" 140..180 and "Fourth" 180..220.
    // "Fifth" starts at 220 and would reach 260, so the list's bottom at 230 has to cut it.
    list.list.nFirstVisible = 1;
    const Canvas canvas = Render(list);
    const Rgb red = RgbFromColorref(kRedText);
    EXPECT_GT(CountColour(canvas, RECT{100, 100, 500, 140}, red), 0); // "Second" in the first band
    EXPECT_GT(CountColour(canvas, RECT{100, 180, 500, 230}, red), 0); // "Fourth", cut at the bottom
    EXPECT_EQ(CountColour(canvas, RECT{0, 230, 1024, 600}, red), 0);
}

} // namespace hvr::host::test
