/*
 * Paints controls in list order, so that a later box lies over an earlier one. For each shown
 * control the painter chooses colours, fills the box, adds the image name and the state of its
 * kind, and then draws the text. The free functions before the class methods hold the layout rules
 * for texts, fonts and list columns; the text dump measures with them too, so a change there moves
 * both outputs. The text renderer carries a width scale from call to call: PaintControl sets it
 * for the control, and PaintImageLabel changes it and must put it back before the text is drawn.
 */
#include "pagehost/snapshot/SnapshotPainter.h"

#include "host/CtrlKinds.h"
#include "platform/Debug.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

namespace hvr::host {

namespace {

// Ties a kind name to the fill of its box. The names are compared by content with the control's
// kindName, so they must be spelled exactly like it.
struct KindFill {
    std::string_view name;
    Rgb fill;
};

// Distinct fills, dark enough for light text.
constexpr KindFill kKindFills[] = {
    {"button", {34, 74, 132}}, {"text", {36, 40, 52}},       {"image", {24, 88, 92}},   {"list", {38, 50, 72}},
    {"slider", {78, 52, 112}}, {"animation", {104, 78, 28}}, {"check", {34, 100, 52}},  {"statebutton", {120, 72, 36}},
    {"textbox", {48, 52, 66}}, {"picker", {110, 40, 78}},    {"balance", {64, 86, 40}},
};
// For kinds that the table above does not list, and for controls without a kind name.
constexpr Rgb kUnknownFill = {84, 84, 84};
constexpr int kOutlineLift = 90;
constexpr Rgb kDisabledOutline = {104, 104, 104};

// Used when a control has no font, or when its first font has a height of 0.
constexpr int kDefaultPixelSize = 20;
constexpr double kCellHeightToEm = 0.86; // a positive font height is the cell height
constexpr int kLabelPixelSize = 12;

// The insets add up: the image box starts 6 pixels inside the control, and the room for its name
// another 3 inside that.
constexpr int kImageInset = 6;
constexpr Rgb kImageBox = {150, 220, 220};
constexpr int kLabelInset = 3;
// An image's name: small type on a dark backing, clear of the control's text.
constexpr int kImageLabelPixelSize = 10;
constexpr int kImageLabelPadding = 2;
constexpr Rgb kImageLabelBacking = {12, 14, 18};
// The tints of the skin colours the unit reports (0, 1, 2, ...; more wrap).
constexpr Rgb kSkinTints[] = {
    {150, 220, 220}, {120, 170, 255}, {255, 120, 120}, {130, 230, 130},
    {250, 200, 90},  {210, 140, 250}, {250, 150, 210}, {220, 220, 220},
};
// Text must stand out from its box by this much relative luminance, or the
// box is lightened (dark text) or darkened (light text) until it does.
constexpr double kMinLuminanceGap = 0.4;
constexpr Rgb kLightBox = {208, 214, 226};
constexpr Rgb kDarkBox = {24, 26, 34};

// The margin stands on both sides of the box, so a check control's own text starts 8 + 22 + 8 = 38
// pixels from its left edge.
constexpr int kCheckBox = 22;
constexpr int kCheckMargin = 8;
constexpr Rgb kCheckMark = {130, 245, 130};

constexpr int kTrackThickness = 6;
constexpr int kKnobLength = 14;
constexpr Rgb kTrack = {22, 22, 32};
constexpr Rgb kKnob = {236, 204, 84};

// Stands in when the list gives a row height of 0 or less; rows of no height would never move down
// the box.
constexpr int kDefaultRowHeight = 32;
constexpr int kCellPadding = 4;
constexpr Rgb kCurrentRow = {66, 108, 172};
constexpr Rgb kRowLine = {74, 84, 106};

// Both are half sizes for SquareAround: 1 gives a dot 3 pixels wide, 5 a marker 11 pixels wide.
constexpr int kGridDot = 1;
constexpr int kMarkerHalf = 5;
constexpr Rgb kGridColour = {150, 170, 120};
constexpr Rgb kDefaultMarker = {250, 220, 60};

constexpr UINT kCentredLine = kTextFormatCenter | kTextFormatVCenter | kTextFormatSingleLine;

// Clamps to the ends of the 32-bit range, where a plain cast would wrap a far right edge round to
// the left.
LONG ToLong(long long value)
{
    return static_cast<LONG>(std::clamp<long long>(value, INT32_MIN, INT32_MAX));
}

// Callers do their arithmetic in 64 bits and come back to RECT only here, so no sum overflows on
// the way.
RECT MakeRect(long long left, long long top, long long right, long long bottom)
{
    return RECT{ToLong(left), ToLong(top), ToLong(right), ToLong(bottom)};
}

long long Width(const RECT& r)
{
    return static_cast<long long>(r.right) - r.left;
}

long long Height(const RECT& r)
{
    return static_cast<long long>(r.bottom) - r.top;
}

// The square of side 2 * half + 1 centred on the point.
RECT SquareAround(const POINT& point, int half)
{
    // Widened first, so that a point at the very end of the range can be moved by half without
    // overflow.
    const long long x = point.x;
    const long long y = point.y;
    return MakeRect(x - half, y - half, x + half + 1, y + half + 1);
}

bool HasArea(const RECT& r)
{
    return r.left < r.right && r.top < r.bottom;
}

// A rectangle of zero width or height is neither inverted nor has area; it is skipped without a
// debug line.
bool Inverted(const RECT& r)
{
    return r.left > r.right || r.top > r.bottom;
}

// The rectangle shrunk by inset on every side; the rectangle itself when
// that would leave nothing.
RECT Inset(const RECT& r, int inset)
{
    // With an inset of 6, a width of 20 leaves 6..14, while a width of 12 leaves 6..6, which is
    // nothing, so the whole rectangle is returned.
    const RECT inner = MakeRect(static_cast<long long>(r.left) + inset, static_cast<long long>(r.top) + inset,
                                static_cast<long long>(r.right) - inset, static_cast<long long>(r.bottom) - inset);
    return HasArea(inner) ? inner : r;
}

// Adds in int and caps before narrowing: 200 + 90 gives 255, where a BYTE would wrap to 34.
BYTE Lift(BYTE value)
{
    return static_cast<BYTE>(std::min(255, value + kOutlineLift));
}

// A control without a kind name is of no kind. The names are compared by their characters, not by
// pointer.
bool IsKind(const ControlState& control, std::string_view kind)
{
    return control.kindName && kind == control.kindName;
}

// %hs prints a narrow string in a wide format, and a null kind name is replaced so that it never
// reaches the formatter.
void DebugRect(const ControlState& control, const char* what)
{
    NKDbgPrintfW(u"Snapshot: control 0x%X (%hs): inverted %hs, not drawn\n", control.id,
                 control.kindName ? control.kindName : "", what);
}

// Widens byte by byte, which is right for ASCII only; it serves the labels built here from words
// and numbers.
std::u16string Utf16(const std::string& ascii)
{
    return std::u16string(ascii.begin(), ascii.end());
}

// The Rec. 709 weights add up to 1, so the result runs from 0 for black to 1 for white. The
// channels are used as stored, without undoing gamma.
double Luminance(Rgb c)
{
    return (0.2126 * c.r + 0.7152 * c.g + 0.0722 * c.b) / 255.0;
}

// A box the text reads on: the kind's fill when the text stands out from it,
// else a light box for dark text and a dark one for light text.
Rgb ReadableFill(Rgb fill, Rgb text)
{
    // The button fill has a luminance of about 0.27. White text is 0.73 away and keeps it; black
    // text is only 0.27 away and gets the light box, at about 0.84.
    if (std::abs(Luminance(text) - Luminance(fill)) >= kMinLuminanceGap)
        return fill;
    return Luminance(text) < 0.5 ? kLightBox : kDarkBox;
}

// Strict comparisons: rectangles that merely share an edge do not overlap, so a name may sit right
// against the text.
bool Overlaps(const RECT& a, const RECT& b)
{
    return a.left < b.right && b.left < a.right && a.top < b.bottom && b.top < a.bottom;
}

bool Inside(const RECT& inner, const RECT& outer)
{
    return inner.left >= outer.left && inner.top >= outer.top && inner.right <= outer.right &&
           inner.bottom <= outer.bottom;
}

} // namespace

// The one place that decides which text a control shows, where and in what format. It does not
// look at shown; callers test that themselves.
ControlText TextOf(const ControlState& control)
{
    ControlText out;
    out.text = control.text;
    out.format = control.format;
    const PickerState& picker = control.picker;
    // A picker shows its chosen entry. With an index outside the entries it falls back to the
    // control's own text and format.
    if (IsKind(control, "picker") && picker.nIndex >= 0 && picker.nIndex < static_cast<int>(picker.entries.size())) {
        out.text = picker.entries[picker.nIndex];
        if (out.format == 0)
            out.format = kCentredLine;
    }
    out.area = control.hasTextRect ? control.textRect : control.rect;
    // A check box's own text starts beside its box.
    if (IsKind(control, "check") && !control.hasTextRect)
        out.area.left = ToLong(static_cast<long long>(out.area.left) + kCheckMargin * 2 + kCheckBox);
    // An inverted text rectangle clears drawn but keeps the text, which lets PaintText tell it
    // from an empty text and report it.
    out.drawn = !out.text.empty() && !(control.hasTextRect && Inverted(control.textRect));
    return out;
}

// Gives the left and right edge of each column in the coordinates of the control's rectangle. The
// spans may run past its right edge; the clip set in PaintControl cuts them there.
std::vector<ListSpan> ListSpans(const ControlState& control)
{
    const RECT& r = control.rect;
    const ListState& list = control.list;
    std::vector<ListSpan> spans;
    if (list.columns.empty()) {
        // Starts at 1, so the division below never meets zero and a list without rows still has
        // one span.
        size_t cells = 1;
        for (const auto& row : list.rows)
            cells = std::max(cells, row.size());
        // Whole pixels only: three cells in a width of 100 get 33 each, and the last pixel stays
        // unused.
        const long long width = Width(r) / static_cast<long long>(cells);
        for (size_t c = 0; c < cells; ++c)
            spans.push_back(ListSpan{static_cast<int>(c), r.left + width * static_cast<long long>(c),
                                     r.left + width * static_cast<long long>(c + 1), 0});
        return spans;
    }
    // Sorted in a copy because the control is read-only here. Columns with the same index keep the
    // order they were given in.
    std::vector<ListColumnState> columns = list.columns;
    std::stable_sort(columns.begin(), columns.end(),
                     [](const ListColumnState& a, const ListColumnState& b) { return a.nIndex < b.nIndex; });
    long long x = r.left;
    for (const ListColumnState& column : columns) {
        // A negative width counts as 0, so it cannot pull the following columns back to the left.
        const long long width = std::max(column.nWidth, 0);
        spans.push_back(ListSpan{column.nIndex, x, x + width, column.uFormat});
        x += width;
    }
    return spans;
}

// Must match the cell rectangle in PaintList, which takes the same padding off both sides. It is
// negative for a column narrower than 8 pixels.
long long CellTextWidth(const ListSpan& span)
{
    return span.right - span.left - 2 * kCellPadding;
}

// Only the face name of the first font matters here; a control without fonts uses the renderer's
// plain width.
double FontWidthScale(const ControlState& control)
{
    if (control.fonts.empty())
        return 1.0;
    const LOGFONTW& font = control.fonts.front();
    const WCHAR* end = std::find(std::begin(font.lfFaceName), std::end(font.lfFaceName), u'\0');
    return TextRenderer::WidthScaleOf(
        std::u16string_view(font.lfFaceName, static_cast<size_t>(end - std::begin(font.lfFaceName))));
}

int FontPixelSize(const ControlState& control)
{
    if (control.fonts.empty() || control.fonts.front().lfHeight == 0)
        return kDefaultPixelSize;
    const long long height = control.fonts.front().lfHeight;
    // A negative height is the em size itself, so -20 gives 20. A positive one is the cell height
    // and is scaled down: 30 * 0.86 = 25.8, which rounds to 26. Working in 64 bits lets even the
    // lowest LONG be negated.
    const long long pixels = height < 0 ? -height : std::llround(static_cast<double>(height) * kCellHeightToEm);
    return static_cast<int>(std::clamp<long long>(pixels, TextRenderer::kMinPixelSize, TextRenderer::kMaxPixelSize));
}

SnapshotPainter::SnapshotPainter(Canvas& canvas, TextRenderer& text, ImageLabelFn label, int skinColour)
    : m_canvas(canvas), m_text(text), m_label(label ? std::move(label) : ImageLabelFn(DefaultImageLabel)),
      m_skinColour(skinColour)
{
}

void SnapshotPainter::Paint(SnapshotControls controls)
{
    // Drops any clip left on the canvas, which would otherwise cut the whole picture.
    m_canvas.ResetClip();
    for (const ControlState* control : controls) {
        if (!control) {
            NKDbgPrintfW(u"Snapshot: null control in the list, skipped\n");
            continue;
        }
        PaintControl(*control);
    }
}

void SnapshotPainter::PaintControl(const ControlState& control)
{
    if (!control.shown)
        return;
    const Look look = LookOf(control);
    const RECT& rect = control.rect;
    // Must come before anything measures or draws text, since the renderer still has the scale of
    // the previous control.
    m_text.SetWidthScale(FontWidthScale(control));
    if (Inverted(rect))
        DebugRect(control, "rectangle");
    const bool hasBox = HasArea(rect);
    // The clip lives only in this block, so images and state stay inside the box while the text
    // below may lie elsewhere. The frame comes after them, so that they cannot paint over it. A
    // control without area skips all this but still draws its text.
    if (hasBox) {
        m_canvas.FillRect(rect, look.fill);
        Canvas::ClipScope clip(m_canvas, rect);
        PaintImageBox(control, look);
        PaintKindState(control, look);
        m_canvas.FrameRect(rect, look.outline);
    }
    PaintText(control, look);
    // Last, so that the text is inverted together with the box.
    if (hasBox && control.button.bPressed)
        m_canvas.InvertRect(rect);
}

// A disabled control gets one fixed look, whatever its kind and colours.
SnapshotPainter::Look SnapshotPainter::LookOf(const ControlState& control) const
{
    if (!control.enabled)
        return Look{kDisabledFill, kDisabledOutline, kDisabledText, false};
    Rgb fill = kUnknownFill;
    for (const KindFill& kind : kKindFills) {
        if (IsKind(control, kind.name))
            fill = kind.fill;
    }
    const Rgb text = control.colours.empty() ? kDefaultText : RgbFromColorref(control.colours.front());
    // Only a control with text of its own has its fill adjusted; the others keep the colour of
    // their kind.
    if (!control.text.empty())
        fill = ReadableFill(fill, text);
    // Taken from the final fill, so the outline follows a box that was lightened or darkened. The
    // plain button fill {34, 74, 132} gives {124, 164, 222}.
    return Look{fill, Rgb{Lift(fill.r), Lift(fill.g), Lift(fill.b)}, text, true};
}

void SnapshotPainter::PaintImageBox(const ControlState& control, const Look& look)
{
    std::u16string label;
    // A picture that was set is named by its size and wins over skin images. Otherwise the first
    // index that is not kCtrlNoImage gives the name, and with none of them no box is drawn.
    if (IsKind(control, "image") && control.image.bHasPicture) {
        const RECT& size = control.image.rcPictureSize;
        label = Utf16("picture " + std::to_string(Width(size)) + "x" + std::to_string(Height(size)));
    } else {
        const auto image =
            std::find_if(control.images.begin(), control.images.end(), [](int index) { return index != kCtrlNoImage; });
        if (image == control.images.end())
            return;
        label = m_label(control.skin, *image);
    }
    const RECT box = Inset(control.rect, kImageInset);
    Rgb colour = kDisabledText;
    // The sign is tested before the cast, as a negative colour would become a huge index. The
    // eight tints repeat, so colour 9 takes the same tint as colour 1.
    if (look.enabled)
        colour = m_skinColour < 0 ? kImageBox
                                  : kSkinTints[static_cast<size_t>(m_skinColour) % std::size(kSkinTints)];
    m_canvas.FrameRect(box, colour);
    PaintImageLabel(control, Inset(box, kLabelInset), label, colour);
}

void SnapshotPainter::PaintSmallLabel(const RECT& rect, const std::u16string& label, UINT format, Rgb colour)
{
    m_text.DrawText(m_canvas, label, rect, format, colour, kLabelPixelSize);
}

void SnapshotPainter::PaintImageLabel(const ControlState& control, const RECT& box, const std::u16string& label,
                                      Rgb colour)
{
    // The control's text as it is drawn, then the name in the host's own type.
    bool cut = false;
    // The control's text is measured while its own width scale is still set; the change to 1.0
    // below is for the name only.
    const ControlText text = TextOf(control);
    const RECT taken = text.drawn ? m_text.TextBounds(m_text.FitText(text.text, Width(text.area), text.format,
                                                                     FontPixelSize(control), cut),
                                                      text.area, text.format, FontPixelSize(control))
                                  : RECT{};
    m_text.SetWidthScale(1.0);
    // The padding is taken off before fitting and added again to the width, so that the backing
    // fits the box too.
    const std::u16string shown =
        m_text.FitLine(label, Width(box) - 2 * kImageLabelPadding, kImageLabelPixelSize, cut);
    const long long width = m_text.LineWidth(shown, kImageLabelPixelSize) + 2 * kImageLabelPadding;
    const long long height = m_text.LineHeight(kImageLabelPixelSize);
    const double scale = FontWidthScale(control);
    // With no room for the backing no name is drawn. The scale is put back on this way out as
    // well.
    if (height <= 0 || width > Width(box) || height > Height(box)) {
        m_text.SetWidthScale(scale);
        return;
    }
    // Tried in this order. For a backing of 50 by 12 in a box (9,9)-(111,51), the corners start at
    // x 9 or 61 and y 9 or 39.
    const RECT corners[] = {
        MakeRect(box.left, box.top, box.left + width, box.top + height),
        MakeRect(box.right - width, box.top, box.right, box.top + height),
        MakeRect(box.left, box.bottom - height, box.left + width, box.bottom),
        MakeRect(box.right - width, box.bottom - height, box.right, box.bottom),
    };
    // The first corner clear of the control's text takes the name. When the text reaches into all
    // four, the name is left out so the text stays readable.
    for (const RECT& corner : corners) {
        if (!Inside(corner, box) || (text.drawn && Overlaps(corner, taken)))
            continue;
        m_canvas.FillRect(corner, kImageLabelBacking);
        m_text.DrawText(m_canvas, shown, corner, kCentredLine, colour, kImageLabelPixelSize);
        break;
    }
    // PaintText runs after this and relies on the control's own scale.
    m_text.SetWidthScale(scale);
}

void SnapshotPainter::PaintText(const ControlState& control, const Look& look)
{
    const ControlText text = TextOf(control);
    if (text.text.empty())
        return;
    if (!text.drawn) {
        DebugRect(control, "text rectangle");
        return;
    }
    // A text wider than its rectangle is cut at its end, with an ellipsis.
    bool cut = false;
    // The same size must serve fitting and drawing, or a text fitted here could still run past its
    // area.
    const int size = FontPixelSize(control);
    const std::u16string fitted = m_text.FitText(text.text, Width(text.area), text.format, size, cut);
    m_text.DrawText(m_canvas, fitted, text.area, text.format, look.text, size);
}

// Kinds without a branch have no state to draw. This runs under the clip of the control's
// rectangle.
void SnapshotPainter::PaintKindState(const ControlState& control, const Look& look)
{
    if (IsKind(control, "check"))
        PaintCheck(control, look);
    else if (IsKind(control, "statebutton"))
        PaintStateButton(control, look);
    else if (IsKind(control, "slider"))
        PaintSlider(control, look);
    else if (IsKind(control, "list"))
        PaintList(control, look);
    else if (IsKind(control, "balance"))
        PaintBalance(control, look);
}

void SnapshotPainter::PaintCheck(const ControlState& control, const Look& look)
{
    const RECT& r = control.rect;
    // Keeps a pixel free above and below: a height of 20 gives a box of 18, a height of 30 the
    // full 22. With a height of 2 or less nothing is drawn.
    const long long side = std::min<long long>(kCheckBox, Height(r) - 2);
    if (side <= 0)
        return;
    const long long left = static_cast<long long>(r.left) + kCheckMargin;
    const long long top = r.top + (Height(r) - side) / 2;
    const RECT box = MakeRect(left, top, left + side, top + side);
    m_canvas.FillRect(box, kTrack);
    m_canvas.FrameRect(box, look.outline, 2);
    // Every state other than 0 shows the tick.
    if (control.checkState == 0)
        return;
    // A tick: down from the left third, then up to the top right (in 64
    // bits: a box at the end of the range must not overflow).
    const Rgb mark = look.enabled ? kCheckMark : kDisabledText;
    // For a side of 22 the tick goes from 4 right and 11 down, to 8 right and 4 above the bottom,
    // then to 3 short of the right edge and 3 below the top.
    const long long x0 = box.left + side / 5;
    const long long y0 = box.top + side / 2;
    const long long x1 = box.left + side * 2 / 5;
    const long long y1 = box.bottom - side / 5;
    const long long x2 = box.right - side / 6;
    const long long y2 = box.top + side / 6;
    // Three copies, each a pixel lower than the one before, make the stroke thicker.
    for (long long d = -1; d <= 1; ++d) {
        m_canvas.Line(ToLong(x0), ToLong(y0 + d), ToLong(x1), ToLong(y1 + d), mark);
        m_canvas.Line(ToLong(x1), ToLong(y1 + d), ToLong(x2), ToLong(y2 + d), mark);
    }
}

void SnapshotPainter::PaintStateButton(const ControlState& control, const Look& look)
{
    // Written small in the bottom right corner, inside the outline, since the box itself looks the
    // same in every state.
    const std::u16string label = Utf16("state " + std::to_string(control.buttonState));
    PaintSmallLabel(Inset(control.rect, kLabelInset), label,
                    kTextFormatRight | kTextFormatBottom | kTextFormatSingleLine, look.text);
}

void SnapshotPainter::PaintSlider(const ControlState& control, const Look& look)
{
    const RECT& r = control.rect;
    const SliderState& slider = control.slider;
    const long long span = static_cast<long long>(slider.nMax) - slider.nMin;
    // A position outside the range is held at its nearer end. The upper bound is kept at 0 or more
    // because clamp needs its bounds in order, also when the maximum lies below the minimum.
    const long long offset =
        std::clamp<long long>(static_cast<long long>(slider.nPos) - slider.nMin, 0, std::max(span, 0LL));
    const double fraction = span > 0 ? static_cast<double>(offset) / static_cast<double>(span) : 0.0;
    const bool horizontal = Width(r) >= Height(r);
    const long long length = horizontal ? Width(r) : Height(r);
    const long long knob = std::min<long long>(kKnobLength, length);
    // The knob travels the length less its own size, so it ends flush with the edge. In a width of
    // 114 at half range it starts at 0.5 * 100 = 50 and fills 50..64.
    const long long start = std::llround(fraction * static_cast<double>(length - knob));
    const Rgb knobColour = look.enabled ? kKnob : kDisabledText;
    if (horizontal) {
        const long long mid = r.top + Height(r) / 2;
        m_canvas.FillRect(MakeRect(r.left, mid - kTrackThickness / 2, r.right, mid + kTrackThickness / 2), kTrack);
        const long long x = r.left + start;
        m_canvas.FillRect(MakeRect(x, r.top + 1LL, x + knob, r.bottom - 1LL), knobColour);
        return;
    }
    // A box higher than wide runs from the minimum at the top to the maximum at the bottom.
    const long long mid = r.left + Width(r) / 2;
    m_canvas.FillRect(MakeRect(mid - kTrackThickness / 2, r.top, mid + kTrackThickness / 2, r.bottom), kTrack);
    const long long y = r.top + start;
    m_canvas.FillRect(MakeRect(r.left + 1LL, y, r.right - 1LL, y + knob), knobColour);
}

void SnapshotPainter::PaintList(const ControlState& control, const Look& look)
{
    const RECT& r = control.rect;
    const ListState& list = control.list;
    const std::vector<ListSpan> spans = ListSpans(control);

    const long long rowHeight = list.nRowHeight > 0 ? list.nRowHeight : kDefaultRowHeight;
    // Stops at the clip as well as at the list's own edge, so a very tall list does not walk
    // through rows that cannot be seen.
    const long long bottom = std::min<long long>(r.bottom, m_canvas.Clip().bottom);
    // A negative first row counts as 0, before the cast would make it huge. One past the last row
    // draws no rows.
    const size_t first = static_cast<size_t>(std::max(list.nFirstVisible, 0));
    long long y = r.top;
    for (size_t i = first; i < list.rows.size() && y < bottom; ++i, y += rowHeight) {
        const RECT rowRect = MakeRect(r.left, y, r.right, y + rowHeight);
        if (static_cast<long long>(i) == list.nCurrent)
            m_canvas.FillRect(rowRect, look.enabled ? kCurrentRow : kDisabledOutline);
        // Takes the last pixel line of the row, after the highlight, so it shows on the current
        // row too.
        m_canvas.FillRect(MakeRect(r.left, y + rowHeight - 1, r.right, y + rowHeight), kRowLine);
        const std::vector<ListCell>& cells = list.rows[i];
        for (size_t s = 0; s < spans.size(); ++s) {
            const ListSpan& span = spans[s];
            // A separator stands only between columns; the last one ends without a line.
            if (s + 1 < spans.size())
                m_canvas.FillRect(MakeRect(span.right - 1, y, span.right, y + rowHeight), kRowLine);
            // A row may have fewer cells than there are columns, and a column may name any cell,
            // so both ends are checked before the index is used.
            if (span.cell < 0 || static_cast<size_t>(span.cell) >= cells.size())
                continue;
            const RECT cellRect = MakeRect(span.left + kCellPadding, y, span.right - kCellPadding, y + rowHeight);
            const UINT format = span.format | kTextFormatVCenter | kTextFormatSingleLine;
            bool cut = false;
            const std::u16string fitted =
                m_text.FitText(cells[span.cell].text, CellTextWidth(span), format, FontPixelSize(control), cut);
            m_text.DrawText(m_canvas, fitted, cellRect, format, look.text, FontPixelSize(control));
        }
    }
}

// The points are used as canvas coordinates, without adding the control's corner. The marker is
// painted after the dots and covers the one it stands on.
void SnapshotPainter::PaintBalance(const ControlState& control, const Look& look)
{
    const BalanceState& balance = control.balance;
    for (const POINT& point : balance.points)
        m_canvas.FillRect(SquareAround(point, kGridDot), look.enabled ? kGridColour : kDisabledText);
    // With no valid cell the grid is drawn without a marker.
    if (balance.nCell < 0 || balance.nCell >= static_cast<int>(balance.points.size()))
        return;
    // Being disabled outranks the control's own marker colour, which in turn outranks the default.
    Rgb marker = kDefaultMarker;
    if (!look.enabled)
        marker = kDisabledText;
    else if (balance.bHasMarker)
        marker = RgbFromColorref(balance.crMarker);
    m_canvas.FillRect(SquareAround(balance.points[balance.nCell], kMarkerHalf), marker);
}

} // namespace hvr::host
