/*
 * Tests the script parser by itself, without a service core. ParseLine reads one line as kind,
 * service, code, payload and options and gives back a line, nothing for a blank or comment, or an
 * error with its place; Parse does this for a whole text and keeps either all lines or none. Most
 * tests are tables of lines, so a new rule of the format usually needs just a new row.
 */
#include "services/core/SvcScript.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using hvr::SvcData;
using hvr::SvcScript;
using hvr::SvcScriptError;
using hvr::SvcScriptKind;
using hvr::SvcScriptLine;

namespace {

// Takes ints, so a row can mix character literals with numbers; each is cut to its low eight bits.
std::vector<BYTE> Bytes(std::initializer_list<int> values)
{
    std::vector<BYTE> bytes;
    for (int v : values)
        bytes.push_back(static_cast<BYTE>(v));
    return bytes;
}

// The round brackets matter: with braces the vector would hold the two numbers themselves instead
// of count copies of value.
std::vector<BYTE> Repeat(BYTE value, size_t count)
{
    return std::vector<BYTE>(count, value);
}

// Joins the parts in the order given, so that an expected block can be written field by field.
std::vector<BYTE> Concat(std::vector<std::vector<BYTE>> parts)
{
    std::vector<BYTE> all;
    for (const auto& part : parts)
        all.insert(all.end(), part.begin(), part.end());
    return all;
}

} // namespace

TEST(SvcScriptParse, ReadsEachKindPayloadAndOption)
{
    // Numbers are stored low byte first: u32:0x07FFFFFF gives FF FF FF 07 and i16:-2 gives FE FF.
    // Hex digits are taken from left to right instead, so 0000A0b1 ends in A0 B1. A text becomes
    // UTF-16 with a terminating zero: "0123" takes 10 bytes. A value of sixteen F digits is the
    // same 64 bits as -1, and "thread caller" gives the same result as no thread option.
    struct Case {
        const char* text;
        SvcScriptKind kind;
        const char16_t* service;
        DWORD code;
        SvcData data;
        bool otherThread;
        std::optional<UINT> message;
    } cases[] = {
        {"answer CommSvc 243 value 1", SvcScriptKind::Answer, u"CommSvc", 243, SvcData::Value(1), false, {}},
        {"answer CommSvc 163 block u32:0x07FFFFFF u8:1 u8:0 u8:0 u8:0 u8:0 zero:7 u8:1", SvcScriptKind::Answer,
         u"CommSvc", 163,
         SvcData::Block(Concat({Bytes({0xFF, 0xFF, 0xFF, 0x07, 1, 0, 0, 0, 0}), Repeat(0, 7), Bytes({1})})), false,
         {}},
        {"queue SettingSvc 12 hex 01 02 03 04", SvcScriptKind::Queue, u"SettingSvc", 12,
         SvcData::Block(Bytes({1, 2, 3, 4})), false, {}},
        {"event CarBusSvc 255 hex FFFFFFFF ffffffff 00000000 0000A0b1", SvcScriptKind::Event, u"CarBusSvc", 255,
         SvcData::Block(Concat({Repeat(0xFF, 8), Repeat(0, 6), Bytes({0xA0, 0xB1})})), false, {}},
        {"event PhoneLinkSvc 4 text \"0123\"", SvcScriptKind::Event, u"PhoneLinkSvc", 4,
         SvcData::Block(Bytes({'0', 0, '1', 0, '2', 0, '3', 0, 0, 0})), false, {}},
        {"event PhoneLinkSvc 4 text \"0123\" thread other", SvcScriptKind::Event, u"PhoneLinkSvc", 4,
         SvcData::Text(u"0123"), true, {}},
        {"event CommSvc 0xFA01 value -1 thread caller message 0xA717", SvcScriptKind::Event, u"CommSvc", 0xFA01,
         SvcData::Value(-1), false, 0xA717},
        {"answer CommSvc 7 value 0xFFFFFFFFFFFFFFFF message 40961", SvcScriptKind::Answer, u"CommSvc", 7,
         SvcData::Value(-1), false, 40961},
        {"data SettingSvc 9 block i32:-1 # the 24-hour flag", SvcScriptKind::Data, u"SettingSvc", 9,
         SvcData::Block(Bytes({0xFF, 0xFF, 0xFF, 0xFF})), false, {}},
        {"\tanswer  AudioSvc\t225 block i8:-128 i16:-2 u16:0xBEEF u64:1 i64:-9223372036854775808 hex:0A0b",
         SvcScriptKind::Answer, u"AudioSvc", 225,
         SvcData::Block(Concat({Bytes({0x80, 0xFE, 0xFF, 0xEF, 0xBE, 1, 0, 0, 0, 0, 0, 0, 0}), Repeat(0, 7),
                                Bytes({0x80, 0x0A, 0x0B})})),
         false, {}},
        {"answer VersionSvc 0 block text:\"V \\\"1\\\" \xC3\xA9\" u8:7", SvcScriptKind::Answer, u"VersionSvc", 0,
         SvcData::Block(Concat({SvcData::Text(u"V \"1\" \u00E9").Bytes(), Bytes({7})})), false, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        std::optional<SvcScriptLine> line;
        SvcScriptError error;
        // ASSERT here and on the next line, because the checks below read through the optional.
        ASSERT_TRUE(SvcScript::ParseLine(c.text, line, error)) << error.Describe();
        ASSERT_TRUE(line.has_value());
        EXPECT_EQ(line->kind, c.kind);
        EXPECT_EQ(line->service, c.service);
        EXPECT_EQ(line->code, c.code);
        // The kind of payload, the number and the bytes are all compared, so a number parsed as a
        // block, or the reverse, cannot slip through.
        EXPECT_EQ(line->data.IsBlock(), c.data.IsBlock());
        EXPECT_EQ(line->data.GetValue(), c.data.GetValue());
        EXPECT_EQ(line->data.Bytes(), c.data.Bytes());
        EXPECT_EQ(line->otherThread, c.otherThread);
        EXPECT_EQ(line->message, c.message);
    }
}

// Success without a line is a result of its own: the caller has to look at the optional before
// using it, not just at the return value.
TEST(SvcScriptParse, BlankAndCommentLinesYieldNothing)
{
    for (const char* text : {"", "   \t", "# answer CommSvc 1 value 1", "  # note"}) {
        SCOPED_TRACE(text);
        std::optional<SvcScriptLine> line;
        SvcScriptError error;
        EXPECT_TRUE(SvcScript::ParseLine(text, line, error));
        EXPECT_FALSE(line.has_value());
    }
}

TEST(SvcScriptParse, RejectsMalformedLinesWithColumnAndReason)
{
    // Columns count from 1 and mostly point to the start of the word at fault. A missing word is
    // placed just past the end, so "answer", six characters long, gives 7. Inside a quoted text
    // the column can be that of the character: the bad escape in the text row is at 25, two after
    // its opening quote. In the row with zero:65536 the column is that of u8:1, since the zeros
    // alone still fit the limit exactly.
    struct Case {
        std::string text;
        size_t column;
        const char* reason; // a part of the reason
    } cases[] = {
        {"answr CommSvc 1 value 1", 1, "unknown kind"},
        {"answer", 7, "missing service"},
        {"answer Foo 1 value 1", 8, "unknown service 'Foo'"},
        {"answer commsvc 1 value 1", 8, "unknown service"},
        {"answer CommSvc x value 1", 16, "code is not a number"},
        {"answer CommSvc -1 value 1", 16, "code out of range"},
        {"answer CommSvc 0x100000000 value 1", 16, "code out of range"},
        {"answer CommSvc 1", 17, "missing payload"},
        {"answer CommSvc 1 number 3", 18, "unknown payload"},
        {"answer CommSvc 1 value", 23, "missing value"},
        {"answer CommSvc 1 value 99999999999999999999", 24, "not a number"},
        {"answer CommSvc 1 value -9223372036854775809", 24, "out of range"},
        {"answer CommSvc 1 value 1 2", 26, "unknown option '2'"},
        {"answer CommSvc 1 hex", 18, "empty block"},
        {"answer CommSvc 1 hex 01 0G", 25, "expected hex bytes"},
        {"answer CommSvc 1 hex 012", 22, "odd number of hex digits"},
        {"answer CommSvc 1 block", 18, "empty block"},
        {"answer CommSvc 1 block u8", 24, "expected a field"},
        {"answer CommSvc 1 block u8:1 f32:1", 29, "unknown field 'f32'"},
        {"answer CommSvc 1 block u8:256", 24, "out of range for u8"},
        {"answer CommSvc 1 block u16:-1", 24, "out of range for u16"},
        {"answer CommSvc 1 block i8:-129", 24, "out of range for i8"},
        {"answer CommSvc 1 block i32:0x80000000", 24, "out of range for i32"},
        {"answer CommSvc 1 block u32:", 24, "u32 needs a number"},
        {"answer CommSvc 1 block zero:0", 24, "zero count out of range"},
        {"answer CommSvc 1 block zero:65536 u8:1", 35, "block longer than 65536 bytes"},
        {"answer CommSvc 1 block hex:0", 24, "odd number of hex digits"},
        {"answer CommSvc 1 block text:abc", 29, "expected quoted text"},
        {"answer CommSvc 1 text abc", 23, "expected quoted text"},
        {"answer CommSvc 1 text \"abc", 23, "unterminated text"},
        {"answer CommSvc 1 text \"a\\qb\"", 25, "unknown escape"},
        {"answer CommSvc 1 text \"a\"b\"", 27, "unterminated text"},
        {"answer CommSvc 1 text \"a\"b\"\"", 25, "goes on after its closing quote"},
        {"answer CommSvc 1 text \"\xC3\"", 23, "not valid UTF-8"},
        // 32768 characters and the terminator: 65538 bytes.
        {"answer CommSvc 1 text \"" + std::string(32768, 'x') + "\"", 23, "block longer than 65536 bytes"},
        {"answer CommSvc 1 value 1 thread other", 26, "thread applies to events only"},
        {"queue CommSvc 1 value 1 thread other", 25, "thread applies to events only"},
        {"event CommSvc 1 value 1 thread sideways", 32, "unknown thread"},
        {"event CommSvc 1 value 1 thread", 31, "missing thread"},
        {"event CommSvc 1 value 1 thread other thread other", 38, "thread given twice"},
        {"event CommSvc 1 value 1 message", 32, "missing message number"},
        {"event CommSvc 1 value 1 message 1 message 2", 35, "message given twice"},
        {"data SettingSvc 1 value 1", 19, "data needs a block"},
        {"event CommSvc 160 value 1 reply 163", 27, "reply applies to answer and queue only"},
        {"data SettingSvc 1 hex 01 reply 2", 26, "reply applies to answer and queue only"},
        {"answer CommSvc 160 value 1 reply", 33, "missing reply code"},
        {"answer CommSvc 160 value 1 reply x", 34, "not a number"},
        {"queue CommSvc 160 value 1 reply 163 reply 164", 37, "reply given twice"},
        {"data SettingSvc 1 hex 01 message 5", 26, "data has no message"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        std::optional<SvcScriptLine> line;
        SvcScriptError error;
        ASSERT_FALSE(SvcScript::ParseLine(c.text, line, error));
        // A refused line must not leave a half-filled result behind.
        EXPECT_FALSE(line.has_value());
        EXPECT_EQ(error.line, 1u);
        EXPECT_EQ(error.column, c.column) << error.reason;
        // Looks for a part of the reason only, so the rest of the wording can change without
        // touching the table.
        EXPECT_NE(error.reason.find(c.reason), std::string::npos) << error.reason;
    }
}

// The code stays the one that is asked for, 160, and replyCode holds the one the report goes out
// with. The reply can be written in decimal or hex: 0xA3 is 163.
TEST(SvcScriptParse, ReplyNamesTheCodeOfTheReport)
{
    for (const char* text :
         {"answer CommSvc 160 block u8:1 zero:16 reply 163", "queue CommSvc 160 block u8:1 zero:16 reply 0xA3"}) {
        SCOPED_TRACE(text);
        std::optional<SvcScriptLine> line;
        SvcScriptError error;
        ASSERT_TRUE(SvcScript::ParseLine(text, line, error)) << error.reason;
        ASSERT_TRUE(line.has_value());
        EXPECT_EQ(line->code, 160u);
        EXPECT_EQ(line->replyCode, std::optional<DWORD>(163));
    }
    std::optional<SvcScriptLine> plain;
    SvcScriptError error;
    // Nine bytes are enough here because no reply names 163, whose block needs 17. Without the
    // option replyCode stays empty instead of repeating 160.
    ASSERT_TRUE(SvcScript::ParseLine("answer CommSvc 160 hex 01 00 00 00 00 00 00 00 00", plain, error));
    EXPECT_FALSE(plain->replyCode.has_value());
}

// Forms a pair with the refused row of 32768 characters: one character more adds two bytes and
// goes over the limit.
TEST(SvcScriptParse, TextPayloadFillsTheBlockLimitExactly)
{
    // 32767 characters and the terminator: 65536 bytes, the limit itself.
    std::optional<SvcScriptLine> line;
    SvcScriptError error;
    ASSERT_TRUE(SvcScript::ParseLine("event CommSvc 1 text \"" + std::string(32767, 'x') + "\"", line, error))
        << error.reason;
    ASSERT_TRUE(line.has_value());
    EXPECT_EQ(line->data.Bytes().size(), 65536u);
}

TEST(SvcScriptParse, ScriptKeepsLineOrderAndReportsTheFailingLine)
{
    std::vector<SvcScriptLine> lines;
    SvcScriptError error;
    // Mixes both kinds of line ending, a comment, a blank line and a last line without an ending.
    // The queue line has five i32 fields, 20 bytes, which is just what code 6 needs.
    ASSERT_TRUE(SvcScript::Parse("# start\r\nanswer CommSvc 243 value 1\r\n\r\n"
                                 "queue CommSvc 6 block i32:2024 i32:5 i32:1 i32:12 i32:0\n"
                                 "event CommSvc 17 value 3",
                                 lines, error))
        << error.Describe();
    // The comment and the blank line leave no entry, so an index in the result is not a line
    // number of the script.
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(lines[0].code, 243u);
    EXPECT_EQ(lines[1].kind, SvcScriptKind::Queue);
    EXPECT_EQ(lines[2].kind, SvcScriptKind::Event);

    // The vector still holds the three lines from above, so finding it empty afterwards shows that
    // a failed Parse clears old results and also drops the valid first line.
    ASSERT_FALSE(SvcScript::Parse("answer CommSvc 1 value 1\n\nanswer CommSvc 2 hex 1\n", lines, error));
    EXPECT_TRUE(lines.empty());
    // Blank lines are counted, so the error names the line as an editor would show it. Column 22
    // is where the single hex digit stands.
    EXPECT_EQ(error.line, 3u);
    EXPECT_EQ(error.column, 22u);
    EXPECT_EQ(error.Describe(), "line 3, column 22: odd number of hex digits");
}
