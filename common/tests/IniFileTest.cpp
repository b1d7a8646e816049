/*
 * Checks INI reading, writing and key listing by comparing whole files byte for byte. A section is
 * a [S] line, KEY=value lines and, where present, a [-S-] end line, with CR LF as the line end.
 * The tests put raw UTF-16LE bytes in place through the Linux path, call the functions with the
 * Windows-style path of the same file and fetch the bytes again through Linux, so a writer error
 * cannot hide behind a matching reader error. Writes and ReadIniSectionKeys return 1 for success
 * and 0 for failure, while ReadIniString falls back to the caller's default.
 */
#include "common/IniFile.h"

#include "FileTestRoot.h"
#include "platform/Unicode.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Must stay the same file as kName below: the functions under test open this path, the byte
// helpers open the other.
constexpr char16_t kPath[] = u"\\HVRFlash\\Test.ini";
constexpr char kName[] = "Test.ini";
constexpr char16_t kByteOrderMark[] = u"\xFEFF";

std::vector<std::u16string> Texts(const std::vector<CHVRString>& list)
{
    std::vector<std::u16string> texts;
    for (const CHVRString& s : list)
        texts.emplace_back(static_cast<LPCWSTR>(s));
    return texts;
}

// The "<default>" text marks a key that was not found, so a test can tell it from a key whose
// value is empty.
std::u16string Read(LPCWSTR section, LPCWSTR key, LPCWSTR file = kPath)
{
    return std::u16string(static_cast<LPCWSTR>(ReadIniString(section, key, u"<default>", file)));
}

class IniFileTest : public FileTestRoot {
protected:
    void WriteText(std::u16string_view text) { WriteBytes(kName, Bytes(text)); }
    std::string FileBytes() const { return ReadBytes(kName); }
};

// A missing file and an empty one must give the same result: header, key and end line written
// together.
TEST_F(IniFileTest, WriteIntoEmptyFileGivesTheCompleteBlock)
{
    for (bool existing : {false, true}) {
        SCOPED_TRACE(existing ? "existing empty file" : "no file");
        if (existing)
            WriteText(u"");
        else
            std::filesystem::remove(FlashFile(kName));
        ASSERT_EQ(WriteIniString(u"S", u"K", u"V", kPath), 1);
        EXPECT_EQ(FileBytes(), Bytes(u"[S]\r\nK=V\r\n[-S-]\r\n"));
        // The .tmp name beside the file must be gone once a write has succeeded.
        EXPECT_FALSE(Exists("Test.ini.tmp"));
    }
}

// A new key goes directly below its header, so writing A and then B leaves B above A. A new
// section goes after the last one and brings its own end line.
TEST_F(IniFileTest, NewKeyGoesFirstAndNewSectionIsAppendedAsABlock)
{
    ASSERT_EQ(WriteIniString(u"S", u"A", u"1", kPath), 1);
    ASSERT_EQ(WriteIniString(u"S", u"B", u"2", kPath), 1);
    EXPECT_EQ(FileBytes(), Bytes(u"[S]\r\nB=2\r\nA=1\r\n[-S-]\r\n"));

    ASSERT_EQ(WriteIniString(u"T", u"C", u"", kPath), 1);
    EXPECT_EQ(FileBytes(), Bytes(u"[S]\r\nB=2\r\nA=1\r\n[-S-]\r\n[T]\r\nC=\r\n[-T-]\r\n"));
    // An empty value counts as present, so the reader returns "" and not the default.
    EXPECT_EQ(Read(u"T", u"C"), u"");
    EXPECT_EQ(Read(u"S", u"A"), u"1");
}

// The old value has 19 characters and the new one 1, so the file must shrink by 18 characters.
// Writing over the old text without cutting the file would leave a tail behind.
TEST_F(IniFileTest, ShorterValueLeavesNothingOfTheOldOne)
{
    ASSERT_EQ(WriteIniString(u"CurRas", u"COUNTRY", u"A long country name", kPath), 1);
    ASSERT_EQ(WriteIniString(u"CurRas", u"COUNTRY", u"X", kPath), 1);
    EXPECT_EQ(FileBytes(), Bytes(u"[CurRas]\r\nCOUNTRY=X\r\n[-CurRas-]\r\n"));
    EXPECT_EQ(Read(u"CurRas", u"COUNTRY"), u"X");
}

// With the mark in front, the first header does not stand at offset 0, yet it must still count as
// the start of a line. This is checked for reading, listing and replacing.
TEST_F(IniFileTest, LeadingByteOrderMarkIsReadAndKept)
{
    const std::u16string body = u"[S]\r\nK=V\r\n[-S-]\r\n";
    WriteText(kByteOrderMark + body);

    EXPECT_EQ(Read(u"S", u"K"), u"V");
    std::vector<CHVRString> keys;
    EXPECT_EQ(ReadIniSectionKeys(keys, u"S", kPath), 1);
    EXPECT_EQ(Texts(keys), std::vector<std::u16string>{u"K"});

    ASSERT_EQ(WriteIniString(u"S", u"K", u"W", kPath), 1);
    EXPECT_EQ(FileBytes(), Bytes(std::u16string(kByteOrderMark) + u"[S]\r\nK=W\r\n[-S-]\r\n"));
}

// ReadIniSectionKeys needs the [-S-] line: without it the call returns 0 and adds no keys, even if
// some were there. ReadIniSectionKeysToEnd takes keys up to the end of the file and passes over
// end lines and later headers, which is why the first case also yields C from section T.
TEST_F(IniFileTest, ListersDifferOnAMissingEndLine)
{
    struct Case {
        const char16_t* text;
        std::vector<std::u16string> bounded;
        // An empty list alone is ambiguous: "[S]\r\n[-S-]\r\n" gives no keys but returns 1, while
        // a missing end line or a missing section gives no keys and returns 0.
        int boundedResult;
        std::vector<std::u16string> toEnd;
    } cases[] = {
        {u"[S]\r\nA=1\r\nB=2\r\n[-S-]\r\n[T]\r\nC=3\r\n[-T-]\r\n", {u"A", u"B"}, 1, {u"A", u"B", u"C"}},
        {u"[S]\r\nA=1\r\nB=2\r\n", {}, 0, {u"A", u"B"}},
        {u"[S]\r\nA=1\r\n[-S-]\r\n", {u"A"}, 1, {u"A"}},
        {u"[S]\r\n[-S-]\r\n", {}, 1, {}},
        {u"[T]\r\nA=1\r\n[-T-]\r\n", {}, 0, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(hvr::ToUtf8Lossy(c.text)));
        WriteText(c.text);
        std::vector<CHVRString> bounded;
        std::vector<CHVRString> toEnd;
        EXPECT_EQ(ReadIniSectionKeys(bounded, u"S", kPath), c.boundedResult);
        ReadIniSectionKeysToEnd(toEnd, u"S", kPath);
        EXPECT_EQ(Texts(bounded), c.bounded);
        EXPECT_EQ(Texts(toEnd), c.toEnd);
    }
}

// One list is passed through all the calls. The failing ones must neither clear it nor add to it,
// so after the last call it holds "kept" followed by A.
TEST_F(IniFileTest, ListersAppendToTheListAndReportAFailedReadAsFailure)
{
    std::vector<CHVRString> keys;
    keys.emplace_back(u"kept");
    EXPECT_EQ(ReadIniSectionKeys(keys, u"S", kPath), 0) << "no file";
    WriteText(u"");
    EXPECT_EQ(ReadIniSectionKeys(keys, u"S", kPath), 0) << "empty file";
    EXPECT_EQ(ReadIniSectionKeysToEnd(keys, u"S", kPath), 0);
    EXPECT_EQ(ReadIniSectionKeys(keys, u"", kPath), 0);
    EXPECT_EQ(ReadIniSectionKeys(keys, u"S", nullptr), 0);

    WriteText(u"[S]\r\nA=1\r\n[-S-]\r\n");
    EXPECT_EQ(ReadIniSectionKeys(keys, u"S", kPath), 1);
    EXPECT_EQ(Texts(keys), (std::vector<std::u16string>{u"kept", u"A"}));
}

// A key matches only at the start of a line of its own section, and the
// section header only at the start of a line.
TEST_F(IniFileTest, KeysAndHeadersMatchOnlyAtLineStartsInTheirOwnSection)
{
    // Each line sets a trap for a plain text search: USERNAME= contains NAME=, the value of note
    // contains key=, and the value of K is the header of the next section. NAME and key also exist
    // in T, so a search that runs past the end of S would find them.
    const std::u16string file = u"[S]\r\nUSERNAME=bob\r\nnote=key=inside\r\nK=[T]\r\n[-S-]\r\n"
                                u"[T]\r\nNAME=later\r\nkey=t\r\n[-T-]\r\n";
    struct Case {
        const char16_t* section;
        const char16_t* key;
        // The value runs from the first equals sign to the line end, so note reads as
        // "key=inside".
        const char16_t* read;
        const char16_t* afterWrite; // the file after writing "new" to the key
    } cases[] = {
        {u"S", u"NAME", u"<default>",
         u"[S]\r\nNAME=new\r\nUSERNAME=bob\r\nnote=key=inside\r\nK=[T]\r\n[-S-]\r\n[T]\r\nNAME=later\r\nkey=t\r\n[-T-]\r\n"},
        {u"S", u"key", u"<default>",
         u"[S]\r\nkey=new\r\nUSERNAME=bob\r\nnote=key=inside\r\nK=[T]\r\n[-S-]\r\n[T]\r\nNAME=later\r\nkey=t\r\n[-T-]\r\n"},
        {u"S", u"note", u"key=inside",
         u"[S]\r\nUSERNAME=bob\r\nnote=new\r\nK=[T]\r\n[-S-]\r\n[T]\r\nNAME=later\r\nkey=t\r\n[-T-]\r\n"},
        {u"S", u"USERNAME", u"bob",
         u"[S]\r\nUSERNAME=new\r\nnote=key=inside\r\nK=[T]\r\n[-S-]\r\n[T]\r\nNAME=later\r\nkey=t\r\n[-T-]\r\n"},
        {u"T", u"NAME", u"later",
         u"[S]\r\nUSERNAME=bob\r\nnote=key=inside\r\nK=[T]\r\n[-S-]\r\n[T]\r\nNAME=new\r\nkey=t\r\n[-T-]\r\n"},
        {u"T", u"USERNAME", u"<default>",
         u"[S]\r\nUSERNAME=bob\r\nnote=key=inside\r\nK=[T]\r\n[-S-]\r\n[T]\r\nUSERNAME=new\r\nNAME=later\r\nkey=t\r\n[-T-]\r\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(hvr::ToUtf8Lossy(c.section) + "/" + hvr::ToUtf8Lossy(c.key));
        // Restored for each case, because the write at the end of the previous case changed the
        // file.
        WriteText(file);
        EXPECT_EQ(Read(c.section, c.key), c.read);
        ASSERT_EQ(WriteIniString(c.section, c.key, u"new", kPath), 1);
        EXPECT_EQ(FileBytes(), Bytes(c.afterWrite));
        EXPECT_EQ(Read(c.section, c.key), u"new");
    }
}

// Here the next header closes the section, so Y is not visible from A. The write to B must
// likewise ignore the X in A and add its own, and it does not supply the missing end lines.
TEST_F(IniFileTest, SectionEndsAtTheNextSectionWhenItHasNoEndLine)
{
    WriteText(u"[A]\r\nX=1\r\n[B]\r\nY=2\r\n");
    EXPECT_EQ(Read(u"A", u"X"), u"1");
    EXPECT_EQ(Read(u"A", u"Y"), u"<default>");
    ASSERT_EQ(WriteIniString(u"B", u"X", u"3", kPath), 1);
    EXPECT_EQ(FileBytes(), Bytes(u"[A]\r\nX=1\r\n[B]\r\nX=3\r\nY=2\r\n"));
}

// A line break inside a name or value would split into extra lines and could forge keys or
// headers. CR and LF are each refused alone as well as in a pair, and the file stays as it was.
TEST_F(IniFileTest, LineBreaksInKeyValueOrSectionAreRefused)
{
    const std::string before = Bytes(u"[S]\r\nK=V\r\n[-S-]\r\n");
    WriteBytes(kName, before);
    struct Case {
        const char16_t* section;
        const char16_t* key;
        const char16_t* value;
    } cases[] = {
        {u"S", u"K", u"a\r\nb"}, {u"S", u"K", u"a\n"}, {u"S", u"K\r", u"v"}, {u"S", u"\nK", u"v"}, {u"S\r\n", u"K", u"v"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(hvr::ToUtf8Lossy(c.section) + "/" + hvr::ToUtf8Lossy(c.key) + "/" + hvr::ToUtf8Lossy(c.value));
        EXPECT_EQ(WriteIniString(c.section, c.key, c.value, kPath), 0);
        EXPECT_EQ(FileBytes(), before);
    }
    EXPECT_EQ(Read(u"S", u"V\r\n[-S-]\r\nK"), u"<default>");
}

// An empty key, a null key and a missing folder each give 0 with no change to the existing file.
TEST_F(IniFileTest, RefusedWritesLeaveTheOldFile)
{
    const std::string before = Bytes(u"[S]\r\nK=V\r\n[-S-]\r\n");
    WriteBytes(kName, before);
    EXPECT_EQ(WriteIniString(u"S", u"", u"v", kPath), 0);
    EXPECT_EQ(WriteIniString(u"S", nullptr, u"v", kPath), 0);
    EXPECT_EQ(WriteIniString(u"S", u"K", u"v", u"\\NoSuchFolder\\Test.ini"), 0);

    // The new text cannot be put beside the file: the old one stays whole.
    std::filesystem::create_directory(FlashFile("Test.ini.tmp"));
    // The directory made above occupies the .tmp name, so the write fails before the old file is
    // replaced.
    EXPECT_EQ(WriteIniString(u"S", u"K", u"changed", kPath), 0);
    EXPECT_EQ(FileBytes(), before);
}

// The last line has no CR LF, so X reads as missing at first. Appending section B has to end that
// line before adding its header, or the result would be "X=1[B]"; as a side effect X becomes
// readable.
TEST_F(IniFileTest, NewSectionAfterAnUnterminatedLastLineStartsItsOwnLine)
{
    WriteText(u"[A]\r\nX=1");
    EXPECT_EQ(Read(u"A", u"X"), u"<default>") << "a value needs its line end";
    ASSERT_EQ(WriteIniString(u"B", u"Y", u"2", kPath), 1);
    EXPECT_EQ(FileBytes(), Bytes(u"[A]\r\nX=1\r\n[B]\r\nY=2\r\n[-B-]\r\n"));
    EXPECT_EQ(Read(u"B", u"Y"), u"2");
    EXPECT_EQ(Read(u"A", u"X"), u"1");
}

// The section exists already, so the write ends the header line and puts the key below it without
// adding an end line. The three cases place the header at the start of the file, after another
// section and after a byte order mark.
TEST_F(IniFileTest, HeaderWithoutLineEndAsLastLineTakesTheFirstValue)
{
    // A file cut short (or edited by hand) right after a section header.
    struct Case {
        const char16_t* before;
        const char16_t* after;
    } cases[] = {
        {u"[A]", u"[A]\r\nK=v\r\n"},
        {u"[B]\r\nX=1\r\n[-B-]\r\n[A]", u"[B]\r\nX=1\r\n[-B-]\r\n[A]\r\nK=v\r\n"},
        {u"\xFEFF[A]", u"\xFEFF[A]\r\nK=v\r\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(&c - cases);
        WriteText(c.before);
        ASSERT_EQ(WriteIniString(u"A", u"K", u"v", kPath), 1);
        EXPECT_EQ(FileBytes(), Bytes(c.after));
        EXPECT_EQ(Read(u"A", u"K"), u"v");
        // If the first write had left the header unrecognised, this one would add a second K
        // instead of replacing the value.
        ASSERT_EQ(WriteIniString(u"A", u"K", u"w", kPath), 1) << "a second write replaces the value";
        EXPECT_EQ(Read(u"A", u"K"), u"w");
        std::vector<CHVRString> keys;
        ReadIniSectionKeysToEnd(keys, u"A", kPath);
        EXPECT_EQ(Texts(keys), std::vector<std::u16string>{u"K"}) << "the key is there once";
    }
    // A header that only ends with the section's text is no header.
    WriteText(u"[B]\r\nX=[A]");
    // "[A]" stands in the middle of a line here, so section A does not exist yet and is appended
    // as a full block, end line included.
    ASSERT_EQ(WriteIniString(u"A", u"K", u"v", kPath), 1);
    EXPECT_EQ(FileBytes(), Bytes(u"[B]\r\nX=[A]\r\n[A]\r\nK=v\r\n[-A-]\r\n"));
}

// A document read once answers as the functions do on the same file.
TEST_F(IniFileTest, DocumentAnswersAsTheFunctions)
{
    // Covers an empty value (B), a section without an end line (T) and a last line without a line
    // end (X=9). The loops below add a missing section, missing keys and empty names.
    WriteText(u"[S]\r\nA=1\r\nB=\r\nC=3\r\n[-S-]\r\n[T]\r\nA=t\r\nX=9");
    CIniDocument document;
    ASSERT_TRUE(document.Load(kPath));
    for (bool toEndLine : {true, false}) {
        for (const char16_t* section : {u"S", u"T", u"U", u""}) {
            SCOPED_TRACE(testing::Message() << toEndLine << " " << hvr::ToUtf8Lossy(section));
            std::vector<CHVRString> fromDocument;
            std::vector<CHVRString> fromFile;
            // With toEndLine true the document must match ReadIniSectionKeys, with false
            // ReadIniSectionKeysToEnd, in both return value and list.
            EXPECT_EQ(document.SectionKeys(fromDocument, section, toEndLine),
                      toEndLine ? ReadIniSectionKeys(fromFile, section, kPath)
                                : ReadIniSectionKeysToEnd(fromFile, section, kPath));
            EXPECT_EQ(Texts(fromDocument), Texts(fromFile));
            for (const char16_t* key : {u"A", u"B", u"C", u"X", u"Y", u""})
                EXPECT_EQ(std::u16string(static_cast<LPCWSTR>(document.String(section, key, u"<default>"))),
                          Read(section, key))
                    << hvr::ToUtf8Lossy(key);
        }
    }
    // After a failed Load the document can still be asked and answers with the default.
    CIniDocument missing;
    EXPECT_FALSE(missing.Load(u"\\HVRFlash\\Missing.ini"));
    EXPECT_EQ(std::u16string(static_cast<LPCWSTR>(missing.String(u"S", u"A", u"d"))), u"d");
}

TEST_F(IniFileTest, ReaderFallsBackToTheDefault)
{
    EXPECT_EQ(Read(u"S", u"K"), u"<default>") << "no file";
    WriteText(u"[S]\r\nK=V\r\n[-S-]\r\n");
    EXPECT_EQ(Read(u"", u"K"), u"<default>");
    EXPECT_EQ(Read(u"S", u""), u"<default>");
    EXPECT_EQ(Read(u"S", u"K", u""), u"<default>");
    EXPECT_EQ(Read(u"s", u"K"), u"<default>") << "names are case-sensitive";
    EXPECT_EQ(Read(u"S", u"k"), u"<default>");
    // A null default is allowed and gives an empty string.
    EXPECT_TRUE(ReadIniString(u"S", u"missing", nullptr, kPath).IsEmpty());
}

} // namespace
