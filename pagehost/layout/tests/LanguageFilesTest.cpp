/*
 * Checks LanguageFiles from outside: the tests write .lng files into the program folder, ask a
 * store for texts by file name and index, and compare texts, pointers or debug lines. A text that
 * cannot be given is expected as an empty string, never as a null pointer. Where reports are
 * checked, the DebugCapture is set up before the first look-up, because that look-up reads the
 * file and makes them.
 */
#include "pagehost/layout/LanguageFiles.h"

#include "pagehost/layout/tests/LayoutTestRoot.h"
#include "platform/Debug.h"
#include "platform/Unicode.h"

#include <gtest/gtest.h>

namespace {

using hvr::host::LanguageFiles;

class LanguageFilesTest : public LayoutTestRoot {};

// Each line holds one rule of the format: spaces before an index are skipped, those after a text
// are kept, indexes need no order, and a text may itself hold '=' or ';'. One line ends in a bare
// line feed and the last has no line end at all.
constexpr char16_t kEntries[] =
    u"; the launcher's texts\r\n"
    u"0=Radio\r\n"
    u"  1=Navi \r\n"
    u"\r\n"
    u"137=Sunday\r\n"
    u"2=Two\\nlines and a \\\\ and \\t\r\n"
    u"3=\r\n"
    u"4=a=b; not a comment\n"
    u"5=Stra\u00DFe";

struct Entry {
    int index;
    const char16_t* text;
};

// Of the escapes, \n becomes a line feed and a doubled backslash a single one, while \t stays as
// its two characters.
constexpr Entry kExpected[] = {
    {0, u"Radio"}, {1, u"Navi "}, {137, u"Sunday"}, {2, u"Two\nlines and a \\ and \\t"}, {3, u""},
    {4, u"a=b; not a comment"}, {5, u"Stra\u00DFe"},
    {6, u""},   // missing entry
    {-1, u""},  // no such entry either
};

void ExpectEntries(LanguageFiles& files, const WCHAR* name)
{
    for (const Entry& e : kExpected) {
        SCOPED_TRACE(e.index);
        const WCHAR* text = files.Text(name, e.index);
        // The pointer is checked first, since a string cannot be built from null. A failed ASSERT
        // leaves only this helper, not the test that called it.
        ASSERT_NE(text, nullptr);
        EXPECT_EQ(std::u16string(text), e.text);
    }
}

TEST_F(LanguageFilesTest, EntriesOfUtf8AndUtf16FilesAreRead)
{
    std::string utf8;
    // Only U+00DF is turned into two bytes here. Any other character outside ASCII added to
    // kEntries would be cut to one byte by the cast.
    for (char16_t c : std::u16string(kEntries)) {
        if (c == u'\u00DF')
            utf8 += "\xC3\x9F";
        else
            utf8.push_back(static_cast<char>(c));
    }
    // The case without a mark works because kEntries starts with ';', whose second byte in
    // little-endian order is 0.
    struct Case { const char* encoding; std::string bytes; } cases[] = {
        {"UTF-8", utf8},
        {"UTF-8 with its mark", "\xEF\xBB\xBF" + utf8},
        {"UTF-16LE with its mark", "\xFF\xFE" + Utf16Bytes(kEntries)},
        {"UTF-16BE with its mark", "\xFE\xFF" + Utf16Bytes(kEntries, true)},
        {"UTF-16LE without a mark", Utf16Bytes(kEntries)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.encoding);
        WriteProgramFile("LauncherLang.lng", c.bytes);
        // A new store for each encoding, since the file name stays the same and a kept text would
        // hide the new bytes.
        LanguageFiles files;
        ExpectEntries(files, u"LauncherLang.lng");
    }
}

TEST_F(LanguageFilesTest, TextsStayPutAndNamesMatchWhateverTheirCase)
{
    WriteProgramFile("SettingLang.lng", "67=Settings\n70=Red\n");
    LanguageFiles files;
    // The comparisons with first are of addresses, not characters: another spelling must give the
    // very same stored text. It is read once more at the end to show that later look-ups left it
    // in place.
    const WCHAR* first = files.Text(u"SettingLang.lng", 67);
    // The page that spells it "Settinglang.lng" reads the same file, once.
    EXPECT_EQ(files.Text(u"Settinglang.lng", 67), first);
    EXPECT_EQ(files.Text(u"\\PAGEHOST\\settinglang.LNG", 67), first);
    EXPECT_EQ(std::u16string(files.Text(u"Settinglang.lng", 70)), u"Red");
    EXPECT_EQ(std::u16string(first), u"Settings");
}

// Look-ups that alternate between files, and the files after a Reset, each
// give their own file's text (the store keeps the file last asked for).
TEST_F(LanguageFilesTest, AlternatingFilesAndResetGiveEachFilesText)
{
    WriteProgramFile("Audio.lng", "1=Bass\n");
    WriteProgramFile("Video.lng", "1=Bright\n");
    LanguageFiles files;
    // "Audio.lngx" only begins like the file asked for just before it, so a match on the start of
    // the name would wrongly give "Bass".
    struct Step { const char16_t* file; const char16_t* text; } steps[] = {
        {u"Audio.lng", u"Bass"}, {u"Video.lng", u"Bright"}, {u"Audio.lng", u"Bass"},
        {u"Audio.lngx", u""}, {u"Audio.lng", u"Bass"}, {u"", u""},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(hvr::ToUtf8Lossy(step.file));
        hvr::DebugCapture capture; // the missing file's line
        EXPECT_EQ(std::u16string(files.Text(step.file, 1)), step.text);
    }
    WriteProgramFile("Audio.lng", "1=Treble\n");
    files.Reset();
    EXPECT_EQ(std::u16string(files.Text(u"Audio.lng", 1)), u"Treble");
}

TEST_F(LanguageFilesTest, MissingFileGivesEmptyTextsAndIsReportedOnce)
{
    LanguageFiles files;
    hvr::DebugCapture capture;
    // Three look-ups of the missing file must leave one line that names it. The null name
    // afterwards has to give an empty text as well.
    for (int index : {0, 1, 2}) {
        const WCHAR* text = files.Text(u"Missing.lng", index);
        ASSERT_NE(text, nullptr);
        EXPECT_EQ(*text, 0);
    }
    const WCHAR* none = files.Text(nullptr, 3);
    ASSERT_NE(none, nullptr);
    EXPECT_EQ(*none, 0);
    int reports = 0;
    for (const std::u16string& line : capture.Lines())
        reports += line.find(u"Missing.lng") != std::u16string::npos ? 1 : 0;
    EXPECT_EQ(reports, 1);
}

TEST_F(LanguageFilesTest, BadLinesAreReportedAndTheRestIsKept)
{
    WriteProgramFile("Audio.lng", "21=Bass\nno entry here\nx5=Treble\n21=Again\n22=Treble\n");
    LanguageFiles files;
    hvr::DebugCapture capture;
    EXPECT_EQ(std::u16string(files.Text(u"Audio.lng", 21)), u"Bass");
    EXPECT_EQ(std::u16string(files.Text(u"Audio.lng", 22)), u"Treble");
    EXPECT_TRUE(capture.Contains(u"Audio.lng, line 2"));
    EXPECT_TRUE(capture.Contains(u"Audio.lng, line 3"));
    EXPECT_TRUE(capture.Contains(u"Audio.lng, line 4"));
}

// Text that is not valid UTF-8 (or UTF-16 cut at an odd byte) is reported at
// the line that holds it; the rest of the file is still read.
TEST_F(LanguageFilesTest, TextThatCannotBeDecodedIsReportedAtItsLine)
{
    struct Case {
        const char* what;
        std::string bytes;
        const char16_t* report;
    } cases[] = {
        {"a bad byte", "1=One\n2=T\xC3\n3=Three\n", u"Bad.lng, line 2: text that is not valid"},
        {"a cut sequence at the end, with a mark", "\xEF\xBB\xBF" "1=One\n\n3=\xE2\x82", u"Bad.lng, line 3: "},
        {"an odd byte of UTF-16", "\xFF\xFE" + Utf16Bytes(u"1=One\r\n2=Two\r\n") + "3", u"Bad.lng, line 3: "},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        WriteProgramFile("Bad.lng", c.bytes);
        LanguageFiles files;
        hvr::DebugCapture capture;
        EXPECT_EQ(std::u16string(files.Text(u"Bad.lng", 1)), u"One");
        EXPECT_TRUE(capture.Contains(c.report)) << hvr::ToUtf8Lossy(capture.Text());
    }
}

} // namespace
