// Texts in every script the demo holds are drawn with real glyphs: DejaVu
// Sans first, the fallback font fontconfig names for the rest (CJK), and a
// code point no font has is counted as a glyph that could not be drawn.

#include "pagehost/snapshot/FontFallback.h"
#include "pagehost/snapshot/TextRenderer.h"
#include "pagehost/snapshot/tests/SnapshotTestSupport.h"
#include "platform/Debug.h"
#include "platform/Unicode.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>

namespace hvr::host::test {

namespace {

constexpr Rgb kPaper = {0, 0, 0};
constexpr Rgb kInk = {255, 255, 255};
constexpr int kPixelSize = 24;
constexpr RECT kLine = {0, 0, 1000, 40};
constexpr UINT kOneLine = kTextFormatSingleLine | kTextFormatVCenter;
// A code point no font has: unassigned in the Greek block.
constexpr char16_t kUnassigned = u'\u0378';

Canvas Draw(TextRenderer& text, std::u16string_view line)
{
    Canvas canvas(kLine.right, kLine.bottom, kPaper);
    text.DrawText(canvas, line, kLine, kOneLine, kInk, kPixelSize);
    return canvas;
}

// The demo's text files: UTF-8, or else UTF-16 (little endian, as the unit's
// language and INI files are).
std::u16string ReadDemoText(const std::filesystem::path& path)
{
    std::ifstream in(path, std::ios::binary);
    std::string bytes(static_cast<size_t>(std::filesystem::file_size(path)), '\0');
    in.read(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    bytes.resize(static_cast<size_t>(in.gcount()));
    std::u16string text;
    if (Utf8ToUtf16(bytes, text))
        return text;
    text.clear();
    for (size_t i = 0; i + 1 < bytes.size(); i += 2)
        text.push_back(static_cast<char16_t>(static_cast<unsigned char>(bytes[i]) |
                                             static_cast<unsigned char>(bytes[i + 1]) << 8));
    return text;
}

bool IsDemoTextFile(const std::filesystem::path& path)
{
    static const std::set<std::string> kExtensions = {".lng", ".ini", ".txt", ".scenario", ".xml"};
    std::string extension = path.extension().string();
    std::transform(extension.begin(), extension.end(), extension.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return kExtensions.count(extension) != 0;
}

} // namespace

TEST(TextScripts, ALineInEachScriptOfTheDemoHasEveryGlyph)
{
    struct Case {
        const char* script;
        std::u16string line;
    } cases[] = {
        {"Latin with accents", u"Français Español Português"},
        {"Cyrillic", u"Русский"},
        {"CJK", u"简体中文 中国"},
        {"symbols", u"25\u2103 \u2026"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.script);
        TextRenderer text;
        ASSERT_TRUE(text.HasFont()) << "DejaVu Sans is not installed (scripts/setup installs it)";
        const Canvas canvas = Draw(text, c.line);
        EXPECT_EQ(text.MissingGlyphs(), 0u) << "a glyph is drawn as an empty box";
        EXPECT_GT(CountColour(canvas, kLine, kInk), 0);
    }
}

TEST(TextScripts, CjkIsDrawnFromAFallbackAndAMissingGlyphIsCounted)
{
    TextRenderer text;
    ASSERT_TRUE(text.HasFont());
    // Two empty boxes would be the same picture; real glyphs differ.
    const Canvas zhong = Draw(text, u"中");
    const Canvas guo = Draw(text, u"国");
    EXPECT_EQ(text.MissingGlyphs(), 0u);
    EXPECT_GT(CountOther(zhong, kLine, kPaper), 0);
    EXPECT_GT(CountOther(guo, kLine, kPaper), 0);
    int differences = 0;
    for (int y = 0; y < kLine.bottom; ++y)
        for (int x = 0; x < kLine.right; ++x)
            differences += zhong.Pixel(x, y) == guo.Pixel(x, y) ? 0 : 1;
    EXPECT_GT(differences, 0) << "中 and 国 are drawn alike: empty boxes";
    EXPECT_GT(text.LineWidth(u"中国", kPixelSize), text.LineWidth(u"中", kPixelSize));
    const std::optional<FontFile> font = FontFallback::Instance().For(U'中');
    ASSERT_TRUE(font.has_value()) << "no CJK font installed (scripts/setup installs one)";
    EXPECT_NE(font->path, text.FontPath());

    DebugCapture capture;
    const std::u16string unassigned(1, kUnassigned);
    Draw(text, u"A" + unassigned + u"中" + unassigned);
    EXPECT_EQ(text.MissingGlyphs(), 2u);
    EXPECT_FALSE(FontFallback::Instance().For(kUnassigned).has_value());
    EXPECT_TRUE(capture.Contains(u"U+0378")) << "a code point no font has is named once";
}

// Every code point outside ASCII in the demo's texts (language files, INI
// files, layouts, the start state, scenarios and their dumps) has a glyph: a
// text in a new script fails here until a font for it is installed.
TEST(TextScripts, EveryCodePointOfTheDemosTextsHasAGlyph)
{
    // Each code point (its UTF-16 units) and the first file that holds it.
    std::map<std::u16string, std::string> where;
    size_t files = 0;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(HVR_DEMO_DIR)) {
        if (!entry.is_regular_file() || !IsDemoTextFile(entry.path()))
            continue;
        ++files;
        const std::u16string text = ReadDemoText(entry.path());
        for (size_t i = 0; i < text.size(); ++i) {
            if (text[i] < 0x80)
                continue;
            const bool pair = text[i] >= 0xD800 && text[i] <= 0xDBFF && i + 1 < text.size();
            const std::u16string point = text.substr(i, pair ? 2 : 1);
            i += pair ? 1 : 0;
            if (!where.count(point))
                where.emplace(point, entry.path().lexically_relative(HVR_DEMO_DIR).string());
        }
    }
    ASSERT_GT(files, 0u) << "no demo text files under " << HVR_DEMO_DIR;
    TextRenderer text;
    ASSERT_TRUE(text.HasFont());
    for (const auto& [point, file] : where) {
        const size_t before = text.MissingGlyphs();
        Draw(text, point);
        EXPECT_EQ(text.MissingGlyphs(), before) << "\"" << ToUtf8Lossy(point) << "\" of " << file << " has no glyph";
    }
}

} // namespace hvr::host::test
