#pragma once
// TextRenderer: draws UTF-16 text on a canvas with FreeType, in DejaVu Sans.
// The font is looked for at its usual place and then anywhere under the font
// folder; without it no glyph is drawn (one debug line says so) and the rest
// of a snapshot is drawn as usual.
//
// A code point DejaVu Sans has no glyph for (Chinese, Japanese, Korean, ...)
// is drawn from the font fontconfig's fallback names for it (FontFallback),
// at the same size and on the same baseline; the lines keep DejaVu's height.
// One that no installed font has is drawn as DejaVu's empty box and counted
// (MissingGlyphs).

#include "pagehost/snapshot/Canvas.h"

#include <cstddef>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

struct FT_LibraryRec_;
struct FT_FaceRec_;
struct FT_GlyphSlotRec_;

namespace hvr::host {

// The text format flags the controls carry (as DrawText takes them).
inline constexpr UINT kTextFormatCenter = 0x1;
inline constexpr UINT kTextFormatRight = 0x2;
inline constexpr UINT kTextFormatVCenter = 0x4;
inline constexpr UINT kTextFormatBottom = 0x8;
inline constexpr UINT kTextFormatSingleLine = 0x20;

class TextRenderer {
public:
    static constexpr const char* kDefaultFontPath = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
    static constexpr const char* kFontFolder = "/usr/share/fonts";
    static constexpr const char* kFontFileName = "DejaVuSans.ttf";
    static constexpr int kMinPixelSize = 4;
    static constexpr int kMaxPixelSize = 200;

    // DejaVu Sans from its usual place, else found under the font folder.
    TextRenderer();
    // That font file (no search for it).
    explicit TextRenderer(const std::string& fontPath);
    ~TextRenderer();
    TextRenderer(const TextRenderer&) = delete;
    TextRenderer& operator=(const TextRenderer&) = delete;

    // The usual path when it is a file, else the first file of the font's
    // name under the folder; empty when there is none.
    static std::string FindFontFile(const std::string& usualPath, const std::string& folder);

    bool HasFont() const { return m_face != nullptr; }

    // Draws and measures the following texts this much narrower (1: as the
    // font is): a face the unit has and this machine lacks is matched in
    // width, so that a text that fits on the unit fits in the snapshot.
    void SetWidthScale(double scale);
    // The width scale of the unit's face that a font names ("Tahoma": its
    // glyphs are narrower than DejaVu Sans's); 1 for any other.
    static double WidthScaleOf(std::u16string_view faceName);
    static constexpr double kTahomaWidthScale = 0.86;
    const std::string& FontPath() const { return m_fontPath; }

    // Draws the text in the rectangle as the format places it, clipped to
    // the rectangle (and the canvas clip). Without DT_SINGLELINE, line feeds
    // break lines; with it they show as spaces.
    void DrawText(Canvas& canvas, std::u16string_view text, const RECT& rect, UINT format, Rgb colour, int pixelSize);

    // The font's line height at that size; 0 without a font.
    int LineHeight(int pixelSize);
    // The width of one line of text at that size; 0 without a font.
    long long LineWidth(std::u16string_view line, int pixelSize);
    // The line itself when it fits the width, else cut at its end (whole code
    // points, trailing blanks dropped) with an ellipsis, and `cut` set.
    std::u16string FitLine(std::u16string_view line, long long width, int pixelSize, bool& cut);
    // The text's lines as DrawText lays them out (line feeds as spaces with
    // DT_SINGLELINE), each fitted to the width; `cut` tells whether one was
    // cut. Without a font the text as it is.
    std::u16string FitText(std::u16string_view text, long long width, UINT format, int pixelSize, bool& cut);
    // Where DrawText puts the text in the rectangle: the block of its lines.
    RECT TextBounds(std::u16string_view text, const RECT& rect, UINT format, int pixelSize);

    // The glyphs drawn so far that no installed font has (each drawn as the
    // main font's empty box).
    size_t MissingGlyphs() const { return m_missing; }
    // The characters of the text (control characters aside) that no
    // installed font has, each once, in the order they come; empty without a
    // main font.
    std::u16string MissingIn(std::u16string_view text);

private:
    // A fallback font opened for the code points fontconfig gave it, with the
    // size and width scale last set on it.
    struct Fallback {
        FT_FaceRec_* face = nullptr;
        int pixelSize = 0;
        double widthScale = 1.0;
    };
    static constexpr int kNoFallback = -1;

    void Open(const std::string& path);
    bool SetSize(int pixelSize);
    // The code point's glyph loaded (and rendered when asked): the main
    // font's, else its fallback's, else the main font's empty box with
    // `missing` set. Null when FreeType fails.
    FT_GlyphSlotRec_* LoadGlyph(char32_t point, bool render, bool& missing);
    // The fallback face for a code point the main font lacks, sized and
    // scaled as the main font is; null when there is none.
    FT_FaceRec_* FallbackFace(char32_t point);
    // Where the code point's fallback is in m_fallbacks (its font opened on
    // first use); kNoFallback when there is none.
    int FallbackIndex(char32_t point);
    void DrawLine(Canvas& canvas, std::u16string_view line, long long x, long long baseline, Rgb colour);
    void DrawGlyph(Canvas& canvas, const FT_GlyphSlotRec_* glyph, long long left, long long top, Rgb colour);

    FT_LibraryRec_* m_library = nullptr;
    FT_FaceRec_* m_face = nullptr;
    std::string m_fontPath;
    int m_pixelSize = 0;
    double m_widthScale = 1.0;
    std::vector<Fallback> m_fallbacks;
    // Each fallback font file opened, by "path#index", and the fallback of
    // each code point asked for (kNoFallback: none).
    std::unordered_map<std::string, int> m_fallbackFiles;
    std::unordered_map<char32_t, int> m_fallbackOf;
    size_t m_missing = 0;
};

} // namespace hvr::host
