/*
 * Checks that text sent through OutputDebugStringW, NKDbgPrintfW, MessageBoxW and RETAILMSG can be
 * read back from a live DebugCapture. The tests build a capture, send output and compare its Text,
 * Lines or Contains. Captures share what is kept: keeping starts with the first live one, and the
 * text is dropped once the last one ends.
 */
#include "platform/Debug.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using Lines = std::vector<std::u16string>;

TEST(Debug, CaptureSeesFormattedOutputSplitIntoLines)
{
    hvr::DebugCapture capture;
    NKDbgPrintfW(u"page %d: %s\n", 7, u"open");
    // In these wide formats %S takes a narrow string, while %s above takes a wide one.
    NKDbgPrintfW(u"%S=%c\n\nno end", "key", u'v');
    EXPECT_EQ(capture.Text(), u"page 7: open\nkey=v\n\nno end");
    EXPECT_EQ(capture.Lines(), (Lines{u"page 7: open", u"key=v", u"", u"no end"}));
    EXPECT_TRUE(capture.Contains(u"key=v"));
    EXPECT_FALSE(capture.Contains(u"closed"));
}

// A newline ends a line rather than separating two, so "a\n" is one line and "\na\n\n" is three:
// empty, a, empty.
TEST(Debug, LineSplitTable)
{
    struct Case {
        const char16_t* text;
        Lines lines;
    } cases[] = {
        {u"", {}},
        {u"\n", {u""}},
        {u"a", {u"a"}},
        {u"a\n", {u"a"}},
        {u"a\nb", {u"a", u"b"}},
        {u"\na\n\n", {u"", u"a", u""}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::PrintToString(std::u16string(c.text)));
        hvr::DebugCapture capture;
        OutputDebugStringW(c.text);
        EXPECT_EQ(capture.Lines(), c.lines);
    }
}

TEST(Debug, CaptureLivesAsLongAsItsLastHolder)
{
    OutputDebugStringW(u"before\n");
    {
        hvr::DebugCapture outer;
        EXPECT_FALSE(outer.Contains(u"before")) << "a capture starts empty";
        OutputDebugStringW(u"one\n");
        {
            hvr::DebugCapture inner;
            OutputDebugStringW(u"two\n");
            EXPECT_EQ(inner.Lines(), (Lines{u"one", u"two"}));
        }
        EXPECT_EQ(outer.Lines(), (Lines{u"one", u"two"})) << "an inner capture ending keeps the outer one";
        outer.Clear();
        OutputDebugStringW(u"three\n");
        EXPECT_EQ(outer.Lines(), (Lines{u"three"}));
    }
    OutputDebugStringW(u"after\n");
    hvr::DebugCapture next;
    EXPECT_TRUE(next.Text().empty()) << "nothing is kept while no capture lives";
}

TEST(Debug, NullTextsAndMessageBox)
{
    hvr::DebugCapture capture;
    OutputDebugStringW(nullptr);
    NKDbgPrintfW(nullptr);
    EXPECT_TRUE(capture.Text().empty());

    EXPECT_EQ(MessageBoxW(nullptr, u"Disk full", u"Save", MB_OK), IDOK);
    EXPECT_TRUE(capture.Contains(u"Save"));
    EXPECT_TRUE(capture.Contains(u"Disk full"));
    EXPECT_EQ(MessageBoxW(nullptr, nullptr, nullptr, MB_OK), IDOK);

    // The macro yields its condition, 1 or 0, and its second argument is a whole printf argument
    // list in its own parentheses.
    EXPECT_EQ(RETAILMSG(1, (u"shown %d\n", 1)), 1);
    EXPECT_EQ(RETAILMSG(0, (u"hidden\n")), 0);
    EXPECT_TRUE(capture.Contains(u"shown 1"));
    EXPECT_FALSE(capture.Contains(u"hidden"));
}

} // namespace
