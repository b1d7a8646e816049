/*
 * Lays out UTF-16 text in a rectangle and blends its glyphs onto the canvas, or just measures it.
 * Text is first split into lines, and each line is then decoded into code points that are loaded
 * glyph by glyph. Measuring and drawing share the same glyph loader and the same whole-pixel
 * advances, so a fitted or centred width matches what gets drawn. The current pixel size and width
 * scale are state on the main face; fallback faces are brought in step with it only when one is
 * used. Sizing therefore has to come before any glyph is loaded, which the measuring and drawing
 * entry points do themselves.
 */
#include "pagehost/snapshot/TextRenderer.h"

#include "pagehost/snapshot/FontFallback.h"
#include "platform/Debug.h"

#include <ft2build.h>
#include FT_FREETYPE_H

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <system_error>
#include <vector>

namespace hvr::host {

namespace {

constexpr char32_t kReplacement = 0xFFFD;
// 64 units make a pixel, so shifting right by 6 drops the fraction: 560 units (8.75 pixels) become
// 8.
constexpr int kFixedShift = 6; // FreeType's 26.6 fixed point
// Below it: control characters, which are laid out, not drawn.
constexpr char32_t kFirstPrintable = 0x20;

// The code points of UTF-16 text; a lone surrogate reads as U+FFFD.
std::vector<char32_t> CodePoints(std::u16string_view text)
{
    std::vector<char32_t> points;
    points.reserve(text.size());
    for (size_t i = 0; i < text.size(); ++i) {
        const char16_t unit = text[i];
        const bool high = unit >= 0xD800 && unit <= 0xDBFF;
        const bool low = unit >= 0xDC00 && unit <= 0xDFFF;
        if (high && i + 1 < text.size() && text[i + 1] >= 0xDC00 && text[i + 1] <= 0xDFFF) {
            // Each half carries 10 bits above the 0x10000 base: D83D DE00 gives 0x10000 + (0x3D <<
            // 10) + 0x200 = 0x1F600.
            points.push_back(0x10000 + ((static_cast<char32_t>(unit) - 0xD800) << 10) + (text[i + 1] - 0xDC00));
            ++i;
        } else if (high || low) {
            // Only the lone unit is consumed, so the one after it is still decoded on its own.
            points.push_back(kReplacement);
        } else {
            points.push_back(unit);
        }
    }
    return points;
}

// The lines the format asks for.
std::vector<std::u16string> SplitLines(std::u16string_view text, UINT format)
{
    // Starting with one line means empty text still gives one empty line, and a trailing line feed
    // adds an empty last line that counts in the block's height.
    std::vector<std::u16string> lines(1);
    for (char16_t c : text) {
        // Dropping carriage returns makes CR LF a single break; a carriage return alone leaves no
        // trace.
        if (c == u'\r')
            continue;
        if (c == u'\n') {
            if (format & kTextFormatSingleLine)
                lines.back().push_back(u' ');
            else
                lines.emplace_back();
            continue;
        }
        lines.back().push_back(c);
    }
    return lines;
}

constexpr char16_t kEllipsis = u'\u2026';
// FreeType's 16.16 fixed-point one.
constexpr FT_Fixed kFixedOne = 0x10000;

// Draws the face's glyphs this much narrower (1: as the font is).
void SetFaceWidthScale(FT_Face face, double scale)
{
    FT_Matrix matrix;
    // Truncated to 16.16: a scale of 0.86 becomes 56360 of 65536.
    matrix.xx = static_cast<FT_Fixed>(scale * kFixedOne);
    matrix.xy = 0;
    matrix.yx = 0;
    matrix.yy = kFixedOne;
    // A null matrix puts the face back to the identity. FreeType applies the matrix to the advance
    // as well as the outline, so measured widths shrink with the drawn glyphs, while the face's
    // line metrics stay as they are.
    FT_Set_Transform(face, scale == 1.0 ? nullptr : &matrix, nullptr);
}

} // namespace

// Touches the main face alone; each fallback compares its own recorded scale with m_widthScale
// when next used. Without a main face the scale is not recorded.
void TextRenderer::SetWidthScale(double scale)
{
    if (!m_face || scale == m_widthScale)
        return;
    m_widthScale = scale;
    SetFaceWidthScale(m_face, scale);
}

double TextRenderer::WidthScaleOf(std::u16string_view faceName)
{
    constexpr std::u16string_view kTahoma = u"tahoma";
    // The whole name has to match, ignoring ASCII case, so "TAHOMA" is scaled and "Tahoma Bold" is
    // not. Equal lengths also keep the index into kTahoma in range below.
    if (faceName.size() != kTahoma.size())
        return 1.0;
    for (size_t i = 0; i < faceName.size(); ++i) {
        const char16_t c = faceName[i] >= u'A' && faceName[i] <= u'Z' ? faceName[i] - u'A' + u'a' : faceName[i];
        if (c != kTahoma[i])
            return 1.0;
    }
    return kTahomaWidthScale;
}

// Sets `cut` but never clears it, so a caller can pass one flag through several lines. When not
// even one character fits beside the ellipsis, the ellipsis is returned alone, even if it is wider
// than the width.
std::u16string TextRenderer::FitLine(std::u16string_view line, long long width, int pixelSize, bool& cut)
{
    if (LineWidth(line, pixelSize) <= width)
        return std::u16string(line);
    cut = true;
    // Whole code points come off the end until the rest and the ellipsis fit.
    std::u16string kept(line);
    while (!kept.empty()) {
        const bool pair = kept.size() >= 2 && kept.back() >= 0xDC00 && kept.back() <= 0xDFFF;
        kept.resize(kept.size() - (pair ? 2 : 1));
        // Blanks go before the measurement, so "ab cd" cut after the blank ends as "ab…" and not
        // "ab …".
        while (!kept.empty() && kept.back() == u' ')
            kept.pop_back();
        if (LineWidth(kept + kEllipsis, pixelSize) <= width)
            break;
    }
    return kept + kEllipsis;
}

std::u16string TextRenderer::FitText(std::u16string_view text, long long width, UINT format, int pixelSize,
                                     bool& cut)
{
    // Cleared once here, before the lines, so one cut line is enough to leave it set.
    cut = false;
    if (!HasFont())
        return std::u16string(text);
    std::u16string fitted;
    const std::vector<std::u16string> lines = SplitLines(text, format);
    for (size_t i = 0; i < lines.size(); ++i) {
        if (i != 0)
            fitted += u'\n';
        fitted += FitLine(lines[i], width, pixelSize, cut);
    }
    return fitted;
}

RECT TextRenderer::TextBounds(std::u16string_view text, const RECT& rect, UINT format, int pixelSize)
{
    RECT bounds = {rect.left, rect.top, rect.left, rect.top};
    if (text.empty() || !SetSize(pixelSize))
        return bounds;
    const std::vector<std::u16string> lines = SplitLines(text, format);
    const long long lineHeight = m_face->size->metrics.height >> kFixedShift;
    const long long blockHeight = lineHeight * static_cast<long long>(lines.size());
    const long long height = static_cast<long long>(rect.bottom) - rect.top;
    const long long width = static_cast<long long>(rect.right) - rect.left;
    long long top = rect.top;
    // Vertical centring wins when both flags are set. A block taller than the rectangle starts
    // above it: height 20 and block 30 move the top by -5.
    if (format & kTextFormatVCenter)
        top += (height - blockHeight) / 2;
    else if (format & kTextFormatBottom)
        top += height - blockHeight;
    long long widest = 0;
    for (const std::u16string& line : lines)
        widest = std::max(widest, LineWidth(line, pixelSize));
    long long left = rect.left;
    if (format & kTextFormatCenter)
        left += (width - widest) / 2;
    else if (format & kTextFormatRight)
        left += width - widest;
    // The sums are made in 64 bits, so coordinates near the limits are held at the 32-bit range
    // instead of wrapping.
    auto clampLong = [](long long v) { return static_cast<LONG>(std::clamp<long long>(v, INT32_MIN, INT32_MAX)); };
    return RECT{clampLong(left), clampLong(top), clampLong(left + widest), clampLong(top + blockHeight)};
}

std::string TextRenderer::FindFontFile(const std::string& usualPath, const std::string& folder)
{
    namespace fs = std::filesystem;
    std::error_code error;
    if (fs::is_regular_file(usualPath, error))
        return usualPath;
    fs::recursive_directory_iterator it(folder, fs::directory_options::skip_permission_denied, error);
    const fs::recursive_directory_iterator end;
    // Failures to read the folder end the search through `error` instead of throwing. A failed
    // type check on one entry does not, because a successful increment clears the error before the
    // condition is tested again. Directory order is unspecified, so among several files of that
    // name any may be the one returned.
    for (; !error && it != end; it.increment(error)) {
        if (it->path().filename() == kFontFileName && it->is_regular_file(error))
            return it->path().string();
    }
    return {};
}

TextRenderer::TextRenderer()
{
    const std::string path = FindFontFile(kDefaultFontPath, kFontFolder);
    if (path.empty()) {
        NKDbgPrintfW(u"Snapshot: font %hs not found under %hs, texts are not drawn\n", kFontFileName, kFontFolder);
        return;
    }
    Open(path);
}

TextRenderer::TextRenderer(const std::string& fontPath)
{
    Open(fontPath);
}

TextRenderer::~TextRenderer()
{
    // Faces go before the library: FT_Done_FreeType destroys the faces still open, so releasing
    // them afterwards would use freed memory.
    for (const Fallback& fallback : m_fallbacks)
        FT_Done_Face(fallback.face);
    if (m_face)
        FT_Done_Face(m_face);
    if (m_library)
        FT_Done_FreeType(m_library);
}

// Failure leaves the handle null, which HasFont, SetSize and the destructor test. The library
// stays open when only the face fails, and the destructor still releases it.
void TextRenderer::Open(const std::string& path)
{
    if (FT_Init_FreeType(&m_library) != 0) {
        m_library = nullptr;
        NKDbgPrintfW(u"Snapshot: FreeType did not start, texts are not drawn\n");
        return;
    }
    if (FT_New_Face(m_library, path.c_str(), 0, &m_face) != 0) {
        m_face = nullptr;
        NKDbgPrintfW(u"Snapshot: font %hs could not be opened, texts are not drawn\n", path.c_str());
        return;
    }
    m_fontPath = path;
}

bool TextRenderer::SetSize(int pixelSize)
{
    if (!m_face)
        return false;
    // Requests outside the range are moved to its ends: 2 becomes 4 and 500 becomes 200. The
    // initial m_pixelSize of 0 lies below the range, so the first call always reaches FreeType.
    const int size = std::clamp(pixelSize, kMinPixelSize, kMaxPixelSize);
    if (size == m_pixelSize)
        return true;
    if (FT_Set_Pixel_Sizes(m_face, 0, static_cast<FT_UInt>(size)) != 0)
        return false;
    m_pixelSize = size;
    return true;
}

// Answers are remembered per code point and, behind that, per font file, so many characters can
// share one open face. Failures are remembered too: a font that cannot be opened is tried and
// reported once. An index is returned because m_fallbacks may move its elements as it grows. The
// library must be open, which callers ensure by requiring a main face.
int TextRenderer::FallbackIndex(char32_t point)
{
    const auto known = m_fallbackOf.find(point);
    if (known != m_fallbackOf.end())
        return known->second;
    int index = kNoFallback;
    if (const std::optional<FontFile> file = FontFallback::Instance().For(point)) {
        // One font file can hold several faces, so the path alone would mix them up.
        const std::string key = file->path + "#" + std::to_string(file->index);
        const auto opened = m_fallbackFiles.find(key);
        if (opened != m_fallbackFiles.end()) {
            index = opened->second;
        } else {
            FT_Face face = nullptr;
            if (FT_New_Face(m_library, file->path.c_str(), file->index, &face) == 0) {
                index = static_cast<int>(m_fallbacks.size());
                m_fallbacks.push_back(Fallback{face});
            } else {
                NKDbgPrintfW(u"Snapshot: fallback font %hs could not be opened\n", file->path.c_str());
            }
            m_fallbackFiles.emplace(key, index);
        }
    }
    m_fallbackOf.emplace(point, index);
    return index;
}

FT_Face TextRenderer::FallbackFace(char32_t point)
{
    const int index = FallbackIndex(point);
    if (index == kNoFallback)
        return nullptr;
    Fallback& fallback = m_fallbacks[static_cast<size_t>(index)];
    // Uses the size SetSize last recorded for the main face. The fallback's record changes only
    // after FreeType accepts the size, so a refusal is tried again next time and meanwhile counts
    // as no fallback.
    if (fallback.pixelSize != m_pixelSize) {
        if (FT_Set_Pixel_Sizes(fallback.face, 0, static_cast<FT_UInt>(m_pixelSize)) != 0)
            return nullptr;
        fallback.pixelSize = m_pixelSize;
    }
    if (fallback.widthScale != m_widthScale) {
        SetFaceWidthScale(fallback.face, m_widthScale);
        fallback.widthScale = m_widthScale;
    }
    return fallback.face;
}

// The slot returned belongs to its face and is overwritten by the next load from that face, so
// callers must finish with it first.
FT_GlyphSlot TextRenderer::LoadGlyph(char32_t point, bool render, bool& missing)
{
    FT_Face face = m_face;
    FT_UInt glyph = FT_Get_Char_Index(m_face, point);
    if (glyph == 0) {
        FT_Face fallback = FallbackFace(point);
        glyph = fallback ? FT_Get_Char_Index(fallback, point) : 0;
        if (glyph != 0)
            face = fallback;
    }
    // Glyph 0 is the font's own missing-glyph shape. `face` is still the main face in that case,
    // so the box comes from there even when a fallback was opened but lacked the character.
    missing = glyph == 0;
    if (FT_Load_Glyph(face, glyph, render ? FT_LOAD_RENDER : FT_LOAD_DEFAULT) != 0)
        return nullptr;
    return face->glyph;
}

// Asks only the character maps, so it needs no size, renders nothing and leaves the m_missing
// count alone.
std::u16string TextRenderer::MissingIn(std::u16string_view text)
{
    std::u16string missing;
    if (!HasFont())
        return missing;
    for (char32_t point : CodePoints(text)) {
        if (point < kFirstPrintable || FT_Get_Char_Index(m_face, point) != 0)
            continue;
        const int fallback = FallbackIndex(point);
        if (fallback != kNoFallback && FT_Get_Char_Index(m_fallbacks[static_cast<size_t>(fallback)].face, point) != 0)
            continue;
        // Encodes back to UTF-16, with 0xD7C0 being 0xD800 less the 0x10000 base shifted by 10:
        // 0x1F600 gives D7C0 + 7D = D83D and DC00 | 200 = DE00.
        const std::u16string unit = point > 0xFFFF ? std::u16string{static_cast<char16_t>(0xD7C0 + (point >> 10)),
                                                                     static_cast<char16_t>(0xDC00 | (point & 0x3FF))}
                                                   : std::u16string(1, static_cast<char16_t>(point));
        if (missing.find(unit) == std::u16string::npos)
            missing += unit;
    }
    return missing;
}

int TextRenderer::LineHeight(int pixelSize)
{
    if (!SetSize(pixelSize))
        return 0;
    return static_cast<int>(m_face->size->metrics.height >> kFixedShift);
}

long long TextRenderer::LineWidth(std::u16string_view line, int pixelSize)
{
    if (!SetSize(pixelSize))
        return 0;
    long long width = 0;
    for (char32_t point : CodePoints(line)) {
        bool missing = false;
        // Each advance is rounded down by itself, as DrawLine does: two of 8.75 pixels make 16,
        // not 17. Rounding the sum instead would let centred and right-aligned text drift from its
        // measured place.
        if (const FT_GlyphSlot glyph = LoadGlyph(point, false, missing))
            width += glyph->advance.x >> kFixedShift;
    }
    return width;
}

void TextRenderer::DrawText(Canvas& canvas, std::u16string_view text, const RECT& rect, UINT format, Rgb colour,
                            int pixelSize)
{
    if (text.empty() || rect.left >= rect.right || rect.top >= rect.bottom || !SetSize(pixelSize))
        return;
    Canvas::ClipScope clip(canvas, rect);
    // Nothing could show, so no glyph is loaded and none is counted as missing.
    if (canvas.Clip().left >= canvas.Clip().right || canvas.Clip().top >= canvas.Clip().bottom)
        return;
    const std::vector<std::u16string> lines = SplitLines(text, format);
    const long long lineHeight = m_face->size->metrics.height >> kFixedShift;
    const long long ascender = m_face->size->metrics.ascender >> kFixedShift;
    const long long blockHeight = lineHeight * static_cast<long long>(lines.size());
    const long long height = static_cast<long long>(rect.bottom) - rect.top;
    long long top = rect.top;
    if (format & kTextFormatVCenter)
        top += (height - blockHeight) / 2;
    else if (format & kTextFormatBottom)
        top += height - blockHeight;

    const long long width = static_cast<long long>(rect.right) - rect.left;
    for (const std::u16string& line : lines) {
        const long long baseline = top + ascender;
        top += lineHeight;
        if (top - lineHeight >= canvas.Clip().bottom)
            break;
        if (top <= canvas.Clip().top || line.empty())
            continue;
        long long x = rect.left;
        // Each line is placed by its own width, so short lines are centred or right-aligned
        // separately within the block.
        if (format & kTextFormatCenter)
            x += (width - LineWidth(line, pixelSize)) / 2;
        else if (format & kTextFormatRight)
            x += width - LineWidth(line, pixelSize);
        DrawLine(canvas, line, x, baseline, colour);
    }
}

void TextRenderer::DrawLine(Canvas& canvas, std::u16string_view line, long long x, long long baseline, Rgb colour)
{
    for (char32_t point : CodePoints(line)) {
        // Characters beyond the right edge are neither drawn nor counted as missing. Those left of
        // the clip still have to be loaded, since their advances position the rest.
        if (x >= canvas.Clip().right)
            return;
        bool missing = false;
        const FT_GlyphSlot glyph = LoadGlyph(point, true, missing);
        if (missing)
            ++m_missing;
        // A failed load moves the pen by nothing, just as LineWidth adds nothing for it.
        if (!glyph)
            continue;
        // bitmap_top counts upwards from the baseline while canvas rows count downwards: a
        // baseline of 30 and a bitmap_top of 10 put the first row at 20.
        DrawGlyph(canvas, glyph, x + glyph->bitmap_left, baseline - glyph->bitmap_top, colour);
        x += glyph->advance.x >> kFixedShift;
    }
}

void TextRenderer::DrawGlyph(Canvas& canvas, const FT_GlyphSlotRec_* glyph, long long left, long long top, Rgb colour)
{
    const FT_Bitmap& bitmap = glyph->bitmap;
    if (!bitmap.buffer)
        return;
    const bool gray = bitmap.pixel_mode == FT_PIXEL_MODE_GRAY;
    const bool mono = bitmap.pixel_mode == FT_PIXEL_MODE_MONO;
    // Bitmaps in other pixel modes, such as colour glyphs, are left out; DrawLine still advances
    // past them, leaving a gap.
    if (!gray && !mono)
        return;
    const long long pitch = bitmap.pitch < 0 ? -static_cast<long long>(bitmap.pitch) : bitmap.pitch;
    for (unsigned row = 0; row < bitmap.rows; ++row) {
        const long long y = top + row;
        // A negative pitch stores the rows bottom up.
        const unsigned stored = bitmap.pitch < 0 ? bitmap.rows - 1 - row : row;
        const unsigned char* bits = bitmap.buffer + stored * pitch;
        for (unsigned col = 0; col < bitmap.width; ++col) {
            const long long x = left + col;
            // Tested in 64 bits, before the casts to int below.
            if (!canvas.InClip(x, y))
                continue;
            // A gray byte is the pixel's coverage. Mono packs eight pixels to a byte, leftmost in
            // the highest bit: column 10 is byte 1, mask 0x20, and is drawn either fully or not at
            // all.
            const BYTE alpha = gray ? bits[col] : ((bits[col >> 3] & (0x80 >> (col & 7))) ? 0xFF : 0);
            canvas.BlendPixel(static_cast<int>(x), static_cast<int>(y), colour, alpha);
        }
    }
}

} // namespace hvr::host
