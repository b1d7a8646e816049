/*
 * Writes the controls of a page as text and marks where the picture would cut, cover or fail to
 * draw their texts. Dump works on indices into the caller's list, because the place in the list is
 * the painting order that CoverMarks needs, while the output goes by id. Block then joins the
 * common, font and kind lines of one control. Areas, sizes and spans come from the same helpers
 * the painter uses (TextOf, FontPixelSize, ListSpans), so the marks follow the picture. The shared
 * text renderer keeps a width scale, which must be set for a control before its text is measured.
 */
#include "pagehost/snapshot/SnapshotDump.h"

#include "pagehost/snapshot/SnapshotPainter.h"
#include "platform/Debug.h"
#include "platform/Unicode.h"

#include <algorithm>
#include <cstdio>
#include <initializer_list>
#include <numeric>
#include <string_view>
#include <vector>

namespace hvr::host {

namespace {

constexpr const char* kIndent = "  ";
constexpr const char* kUnnamedKind = "control";

// digits is a least width filled with zeros, not a limit: Hex(0x25) gives 0x25 and Hex(0x8, 6)
// gives 0x000008. Sixteen digits are the most a 64-bit value needs, so the buffer has room.
std::string Hex(unsigned long long value, int digits = 1)
{
    char text[32];
    std::snprintf(text, sizeof(text), "0x%0*llX", digits, value);
    return text;
}

// "(a,b,...)".
std::string Tuple(std::initializer_list<std::string> parts)
{
    std::string out = "(";
    bool first = true;
    for (const std::string& part : parts) {
        if (!first)
            out += ",";
        first = false;
        out += part;
    }
    out += ")";
    return out;
}

// Prints the corners as they are stored, so an inverted or empty rectangle stays visible as such
// in the dump.
std::string Rect(const RECT& r)
{
    std::string out = Tuple({std::to_string(r.left), std::to_string(r.top)});
    out += "-";
    out += Tuple({std::to_string(r.right), std::to_string(r.bottom)});
    return out;
}

// The flag decides, not the numbers: a rectangle that was set to zeros prints (0,0)-(0,0), which
// differs from none.
std::string OptionalRect(bool has, const RECT& r)
{
    return has ? Rect(r) : std::string("none");
}

std::string YesNo(bool value)
{
    return value ? "yes" : "no";
}

// UTF-8 with the quote, the backslash and control characters escaped.
std::string Escaped(std::u16string_view text)
{
    const std::string utf8 = ToUtf8Lossy(text);
    std::string out;
    out.reserve(utf8.size());
    for (char c : utf8) {
        // Where char is signed, the bytes of a UTF-8 sequence are negative and would pass the test
        // for control characters below; as unsigned they are 0x80 or more and are copied
        // unchanged.
        const unsigned char byte = static_cast<unsigned char>(c);
        switch (c) {
        case '"': out += "\\\""; continue;
        case '\\': out += "\\\\"; continue;
        case '\n': out += "\\n"; continue;
        case '\r': out += "\\r"; continue;
        case '\t': out += "\\t"; continue;
        default: break;
        }
        // What has no short escape is written in hex, so a byte of 1 becomes \x01 and a text can
        // never break the line structure of the dump.
        if (byte < 0x20 || byte == 0x7F) {
            char escape[8];
            std::snprintf(escape, sizeof(escape), "\\x%02X", byte);
            out += escape;
            continue;
        }
        out += c;
    }
    return out;
}

std::string Quoted(std::u16string_view text)
{
    std::string out = "\"";
    out += Escaped(text);
    out += "\"";
    return out;
}

// The text is 38 characters long, so 48 bytes hold it with its terminator. The first two bytes of
// Data4 form the fourth group, the other six the last one.
std::string Guid(const GUID& g)
{
    char text[48];
    std::snprintf(text, sizeof(text), "{%08X-%04X-%04X-%02X%02X-%02X%02X%02X%02X%02X%02X}", g.Data1, g.Data2, g.Data3,
                  g.Data4[0], g.Data4[1], g.Data4[2], g.Data4[3], g.Data4[4], g.Data4[5], g.Data4[6], g.Data4[7]);
    return text;
}

// Items are joined by a bare comma and an empty collection gives "[]", so the field is present in
// the line even when there is nothing to list.
template <typename Items, typename Format> std::string List(const Items& items, Format format)
{
    std::string out = "[";
    bool first = true;
    for (const auto& item : items) {
        if (!first)
            out += ",";
        first = false;
        out += format(item);
    }
    return out + "]";
}

// Widened before the subtraction, since the difference of two 32-bit edges may not fit in 32 bits.
// An inverted rectangle gives a negative width.
long long Width(const RECT& r)
{
    return static_cast<long long>(r.right) - r.left;
}

bool HasArea(const RECT& r)
{
    return r.right > r.left && r.bottom > r.top;
}

// Shared edges count as contained, so two equal rectangles contain each other.
bool Contains(const RECT& outer, const RECT& inner)
{
    return outer.left <= inner.left && outer.top <= inner.top && outer.right >= inner.right &&
           outer.bottom >= inner.bottom;
}

// The common part of two rectangles; false when they share no area.
bool Intersect(const RECT& a, const RECT& b, RECT& out)
{
    // Rectangles that only touch share nothing: 0..10 and 10..20 give left 10 and right 10, which
    // has no area. The result is written even then, so callers use it only after a true return.
    out = RECT{std::max(a.left, b.left), std::max(a.top, b.top), std::min(a.right, b.right),
               std::min(a.bottom, b.bottom)};
    return HasArea(out);
}

// Whether a shown control painted after one of the two controls and before
// the other (by their places in the list) holds the whole of `part`: what
// lies under that control cannot be seen there.
bool HiddenBetween(SnapshotControls controls, size_t first, size_t second, const RECT& part)
{
    // Both ends are left out: for places 5 and 2 only 3 and 4 are looked at, and neighbours leave
    // nothing to look at. One control must hold the whole part by itself; two that cover it
    // jointly do not count.
    const size_t from = std::min(first, second) + 1;
    const size_t to = std::max(first, second);
    for (size_t between = from; between < to; ++between) {
        const ControlState* control = controls[between];
        if (control && control->shown && HasArea(control->rect) && Contains(control->rect, part))
            return true;
    }
    return false;
}

// A face name is at most its array, terminated or not.
std::u16string_view FaceName(const LOGFONTW& font)
{
    // The view points into the font's own array, so it is good only as long as that font lives.
    const WCHAR* end = std::find(std::begin(font.lfFaceName), std::end(font.lfFaceName), u'\0');
    return std::u16string_view(font.lfFaceName, static_cast<size_t>(end - std::begin(font.lfFaceName)));
}

} // namespace

// An empty std::function throws when called, so a missing label callback is replaced here once. A
// missing placement callback is kept empty and PlacedByLayout answers for it.
SnapshotDump::SnapshotDump(ImageLabelFn label, LayoutPlacedFn layoutPlaced)
    : m_label(label ? std::move(label) : ImageLabelFn(DefaultImageLabel)), m_layoutPlaced(std::move(layoutPlaced)),
      m_text(std::make_unique<TextRenderer>())
{
}

SnapshotDump::~SnapshotDump() = default;

// The caller must have set the width scale of the control's font. Glyphs are looked up in the
// fitted text only, so a character that was cut away is not reported as missing. Both marks can
// appear, cut-to first.
std::string SnapshotDump::TextMarks(std::u16string_view text, long long width, UINT format, int pixelSize) const
{
    bool cut = false;
    const std::u16string shown = m_text->FitText(text, width, format, pixelSize, cut);
    const std::u16string missing = m_text->MissingIn(shown);
    return (cut ? " cut-to=" + Quoted(shown) : std::string()) +
           (missing.empty() ? std::string() : " no-glyph=" + Quoted(missing));
}

std::string SnapshotDump::Dump(SnapshotControls controls) const
{
    // The indices are sorted, not the controls, so that each one still finds its mark. A stable
    // sort keeps creation order among equal ids.
    std::vector<size_t> order(controls.size());
    std::iota(order.begin(), order.end(), size_t{0});
    // Null entries sort first (as id 0) and are skipped below.
    std::stable_sort(order.begin(), order.end(), [&](size_t a, size_t b) {
        const UINT idA = controls[a] ? controls[a]->id : 0;
        const UINT idB = controls[b] ? controls[b]->id : 0;
        return idA < idB;
    });
    // Computed on the list as it was given, since what covers what depends on painting order and
    // not on ids.
    const std::vector<std::string> coverMarks = CoverMarks(controls);
    std::string out;
    for (size_t index : order) {
        if (!controls[index]) {
            NKDbgPrintfW(u"Snapshot: null control in the list, not dumped\n");
            continue;
        }
        out += Block(*controls[index], coverMarks[index]);
    }
    return out;
}

// Fits the text first and measures what is left of it, as the painter does, then clips those
// bounds to the text area. The rectangle means something only when the result is true.
bool SnapshotDump::TextInk(const ControlState& control, RECT& ink) const
{
    const ControlText drawn = TextOf(control);
    if (!control.shown || !drawn.drawn || !HasArea(drawn.area))
        return false;
    m_text->SetWidthScale(FontWidthScale(control));
    const int size = FontPixelSize(control);
    bool cut = false;
    const std::u16string shown = m_text->FitText(drawn.text, Width(drawn.area), drawn.format, size, cut);
    return Intersect(m_text->TextBounds(shown, drawn.area, drawn.format, size), drawn.area, ink);
}

// Without a callback every control counts as placed by a layout, so placed-by-page never appears.
bool SnapshotDump::PlacedByLayout(const ControlState& control) const
{
    return !m_layoutPlaced || m_layoutPlaced(control);
}

// Measures every text once, then compares each shown control with each text, whichever of the two
// is painted first. Only a control's own text takes part, or a picker's chosen entry; list cells
// do not.
std::vector<std::string> SnapshotDump::CoverMarks(SnapshotControls controls) const
{
    struct Ink {
        bool drawn = false;
        RECT rect = {};
    };
    std::vector<Ink> inks(controls.size());
    for (size_t i = 0; i < controls.size(); ++i)
        inks[i].drawn = controls[i] && TextInk(*controls[i], inks[i].rect);
    std::vector<std::string> marks(controls.size());
    for (size_t over = 0; over < controls.size(); ++over) {
        const ControlState* cover = controls[over];
        if (!cover || !cover->shown || !HasArea(cover->rect))
            continue;
        std::vector<UINT> covered;
        // Stays true only while the covering control and every control it covers were placed by
        // the page; a single one from a layout clears it for the whole mark.
        bool byPage = !PlacedByLayout(*cover);
        for (size_t under = 0; under < controls.size(); ++under) {
            const ControlState* other = controls[under];
            RECT overlap;
            // The order of the tests matters: a drawn ink implies a control that is not null, and
            // overlap is filled by the last test before it is read below.
            if (under == over || !inks[under].drawn || !Intersect(cover->rect, inks[under].rect, overlap))
                continue;
            // A control that holds the whole text lies behind it (a backdrop)
            // or hides it whole (a pop-up over the page): not a clash. Nor is
            // one whose meeting with the text a control painted between the
            // two hides (a pop-up's text over the page below the pop-up).
            if (Contains(cover->rect, inks[under].rect) || HiddenBetween(controls, over, under, overlap))
                continue;
            covered.push_back(other->id);
            byPage = byPage && !PlacedByLayout(*other);
        }
        if (covered.empty())
            continue;
        // Several controls may share an id, and unique drops only neighbours, so the ids are
        // sorted first: 5, 3, 5 becomes "0x3,0x5".
        std::sort(covered.begin(), covered.end());
        covered.erase(std::unique(covered.begin(), covered.end()), covered.end());
        std::string ids;
        for (UINT id : covered) {
            if (!ids.empty())
                ids += ',';
            ids += Hex(id);
        }
        marks[over] = " covers=\"" + ids + "\"";
        if (byPage)
            marks[over] += " placed-by-page";
    }
    return marks;
}

std::string SnapshotDump::Block(const ControlState& control, const std::string& coverMark) const
{
    return CommonLines(control, coverMark) + FontLines(control) + KindLines(control);
}

std::string SnapshotDump::CommonLines(const ControlState& control, const std::string& coverMark) const
{
    m_text->SetWidthScale(FontWidthScale(control));
    // A missing name and an empty one both print as "control", so the first word of a block is
    // never blank.
    const char* kind = control.kindName && *control.kindName ? control.kindName : kUnnamedKind;
    std::string out = std::string(kind) + " " + Hex(control.id) + (control.shown ? " shown" : " hidden") +
                      (control.enabled ? " enabled" : " disabled") + " rect=" + Rect(control.rect) +
                      " text=" + Quoted(control.text);
    const ControlText drawn = TextOf(control);
    // A hidden control still lists its text, but gets no marks because the picture does not draw
    // it.
    if (control.shown && drawn.drawn && drawn.area.right > drawn.area.left && drawn.area.bottom > drawn.area.top)
        out += TextMarks(drawn.text, static_cast<long long>(drawn.area.right) - drawn.area.left, drawn.format,
                       FontPixelSize(control));
    out += coverMark + "\n";
    out += std::string(kIndent) + "textrect=" + OptionalRect(control.hasTextRect, control.textRect) +
           " area=" + OptionalRect(control.hasArea, control.area) + " format=" + Hex(control.format) +
           " pressed=" + YesNo(control.button.bPressed) + " kind=" + Guid(control.kind) + "\n";
    // Every index goes to the label callback, kCtrlNoImage included, so the list has as many
    // entries as the control has images. The label is escaped but not quoted.
    const auto image = [&](int index) { return Escaped(m_label(control.skin, index)); };
    const auto colour = [](COLORREF c) { return Hex(c, 6); };
    const auto number = [](DWORD value) { return std::to_string(value); };
    out += std::string(kIndent) + "skin=" + Quoted(control.skin) + " images=" + List(control.images, image) +
           " colours=" + List(control.colours, colour) + " strings=" + List(control.stringList, number) + "\n";
    // The code is decimal and the parameters are hex. A negative lParam is widened with its sign,
    // so -1 prints as 0xFFFFFFFFFFFFFFFF.
    const auto message = [](const RecordedMsg& m) {
        return Tuple({std::to_string(m.uCode), Hex(m.wParam), Hex(static_cast<unsigned long long>(m.lParam))});
    };
    out += std::string(kIndent) + "recorded=" + List(control.recorded, message) + "\n";
    return out;
}

// Lists all fonts, though only the first one sets the size and width scale used to draw and
// measure. The byte fields go through to_string as numbers, where appending them directly would
// add raw characters.
std::string SnapshotDump::FontLines(const ControlState& control) const
{
    std::string out;
    for (size_t i = 0; i < control.fonts.size(); ++i) {
        const LOGFONTW& f = control.fonts[i];
        out += std::string(kIndent) + "font " + std::to_string(i) + ": height=" + std::to_string(f.lfHeight) +
               " width=" + std::to_string(f.lfWidth) + " escapement=" + std::to_string(f.lfEscapement) +
               " orientation=" + std::to_string(f.lfOrientation) + " weight=" + std::to_string(f.lfWeight) +
               " italic=" + std::to_string(f.lfItalic) + " underline=" + std::to_string(f.lfUnderline) +
               " strikeout=" + std::to_string(f.lfStrikeOut) + " charset=" + std::to_string(f.lfCharSet) +
               " outprecision=" + std::to_string(f.lfOutPrecision) +
               " clipprecision=" + std::to_string(f.lfClipPrecision) + " quality=" + std::to_string(f.lfQuality) +
               " pitch=" + std::to_string(f.lfPitchAndFamily) + " face=" + Quoted(FaceName(f)) + "\n";
    }
    return out;
}

// A null name becomes an empty string, because a string_view must not be built from null. Kinds
// with no branch here add no line.
std::string SnapshotDump::KindLines(const ControlState& control) const
{
    const std::string_view kind = control.kindName ? control.kindName : "";
    const std::string lead(kIndent);
    if (kind == "list")
        return ListLines(control);
    if (kind == "slider") {
        const SliderState& s = control.slider;
        return lead + "slider range=" + std::to_string(s.nMin) + ".." + std::to_string(s.nMax) +
               " pos=" + std::to_string(s.nPos) + " list=" + Hex(s.uListId) + "\n";
    }
    if (kind == "button") {
        const ButtonState& b = control.button;
        return lead + "button held=" + Hex(b.uHeldCommand) + " holdms=" + std::to_string(b.dwHoldTimeMs) + "\n";
    }
    if (kind == "check")
        return lead + "check state=" + std::to_string(control.checkState) + "\n";
    if (kind == "statebutton")
        return lead + "statebutton state=" + std::to_string(control.buttonState) + "\n";
    if (kind == "picker") {
        const PickerState& p = control.picker;
        const auto entry = [](const std::u16string& text) { return Quoted(text); };
        return lead + "picker index=" + std::to_string(p.nIndex) + " entries=" + List(p.entries, entry) + "\n";
    }
    if (kind == "balance") {
        const BalanceState& b = control.balance;
        const auto point = [](const POINT& p) { return Tuple({std::to_string(p.x), std::to_string(p.y)}); };
        return lead + "balance cell=" + std::to_string(b.nCell) +
               " marker=" + (b.bHasMarker ? Hex(b.crMarker, 6) : std::string("none")) +
               " points=" + List(b.points, point) + "\n";
    }
    if (kind == "image") {
        const ImageState& i = control.image;
        return lead + "image picture=" + OptionalRect(i.bHasPicture, i.rcPictureSize) + "\n";
    }
    return {};
}

// Lists every row, also those scrolled out of view, and measures their cells as if they were
// drawn.
std::string SnapshotDump::ListLines(const ControlState& control) const
{
    m_text->SetWidthScale(FontWidthScale(control));
    const ListState& list = control.list;
    const std::vector<ListSpan> spans = ListSpans(control);
    const std::string lead(kIndent);
    // One column reads index:width:format, with the index naming the cell of a row that the column
    // shows.
    const auto column = [](const ListColumnState& c) {
        return std::to_string(c.nIndex) + ":" + std::to_string(c.nWidth) + ":" + Hex(c.uFormat);
    };
    std::string out = lead + "list columns=" + List(list.columns, column) +
                      " current=" + std::to_string(list.nCurrent) + " selected=" + std::to_string(list.nSelected) +
                      " first=" + std::to_string(list.nFirstVisible) + " rowheight=" + std::to_string(list.nRowHeight) +
                      " scrollbar=" + Hex(list.uScrollBarId) + " rows=" + std::to_string(list.rows.size()) + "\n";
    for (size_t r = 0; r < list.rows.size(); ++r) {
        out += lead + lead + "row " + std::to_string(r) + ":";
        const std::vector<ListCell>& cells = list.rows[r];
        for (size_t c = 0; c < cells.size(); ++c) {
            out += std::string(c == 0 ? " " : " | ") + Quoted(cells[c].text) + Tuple({std::to_string(cells[c].nData)});
            // A cell that no column shows is not drawn and so gets no marks. The added format
            // flags must stay equal to those in PaintList, or the marks would no longer match the
            // picture.
            for (const ListSpan& span : spans)
                if (control.shown && span.cell == static_cast<int>(c))
                    out += TextMarks(cells[c].text, CellTextWidth(span),
                                   span.format | kTextFormatVCenter | kTextFormatSingleLine, FontPixelSize(control));
        }
        out += "\n";
    }
    return out;
}

} // namespace hvr::host
