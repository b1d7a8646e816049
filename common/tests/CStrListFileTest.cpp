/*
 * Checks saving a string list to a file and loading it back, with every item framed by $|$ on both
 * sides and followed by a line break. The expected content is built by hand and compared as raw
 * bytes, so a fault shared by the saving and loading code cannot cancel itself out in a round
 * trip. Other tests plant file content or limit the free space first, then look at the returned
 * count or result and at what is left on disk, including the temporary file beside the target.
 */
#include "common/CStrListFile.h"

#include "FileTestRoot.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// The class is given the device path while the fixture helpers take the bare name; both must refer
// to the same file or the byte checks would look at the wrong one.
constexpr char16_t kPath[] = u"\\HVRFlash\\List.cfg";
constexpr char kName[] = "List.cfg";

std::vector<CHVRString> Strings(const std::vector<std::u16string>& texts)
{
    std::vector<CHVRString> list;
    for (const std::u16string& t : texts)
        list.emplace_back(t.c_str());
    return list;
}

std::vector<std::u16string> Texts(const std::vector<CHVRString>& list)
{
    std::vector<std::u16string> texts;
    for (const CHVRString& s : list)
        texts.emplace_back(static_cast<LPCWSTR>(s));
    return texts;
}

// Builds the expected text without calling WrapItem or SaveList: {"a", ""} becomes $|$a$|$ and
// $|$$|$, each followed by \r\n.
std::u16string FramedFile(const std::vector<std::u16string>& items)
{
    std::u16string text;
    for (const std::u16string& item : items)
        text += u"$|$" + item + u"$|$\r\n";
    return text;
}

class CStrListFileTest : public FileTestRoot {
protected:
    // Starts from an empty list, so the returned count must equal the list's size.
    std::vector<std::u16string> Load()
    {
        CStrListFile file(kPath);
        std::vector<CHVRString> list;
        const int count = file.LoadList(list);
        EXPECT_EQ(count, static_cast<int>(list.size()));
        return Texts(list);
    }
};

TEST_F(CStrListFileTest, SavesFramedItemsThatLoadBack)
{
    // The awkward items are an empty one, one with a line break inside and one holding $|, the
    // start of a separator; none of them may split or vanish on loading.
    const std::vector<std::u16string> items = {u"0", u"", u"with space", u"\x4E2D\x56FD", u"line\r\nbreak", u"a$|b"};
    CStrListFile file(kPath);
    EXPECT_EQ(file.SaveList(Strings(items)), 1);
    EXPECT_EQ(ReadBytes(kName), Bytes(FramedFile(items)));
    EXPECT_FALSE(Exists("List.cfg.tmp"));
    EXPECT_EQ(Load(), items);
}

TEST_F(CStrListFileTest, SavesAtMostAThousandItems)
{
    std::vector<std::u16string> items;
    for (int i = 0; i < 1001; ++i)
        items.push_back(std::u16string(hvr::FromUtf8Lossy(std::to_string(i))));
    CStrListFile file(kPath);
    EXPECT_EQ(file.SaveList(Strings(items)), 1);
    // Items "0" to "1000" were offered; dropping "1000" leaves the thousand that must be in the
    // file. The surplus item is cut without turning the result into a failure.
    items.pop_back();
    EXPECT_EQ(ReadBytes(kName), Bytes(FramedFile(items)));
    EXPECT_EQ(Load().size(), 1000u);
}

TEST_F(CStrListFileTest, EmptyListLeavesAnEmptyFileAndReportsZero)
{
    WriteBytes(kName, Bytes(FramedFile({u"old"})));
    CStrListFile file(kPath);
    // Zero here does not mean the old content survived: the file is emptied, unlike in the failed
    // saves below.
    EXPECT_EQ(file.SaveList({}), 0);
    ASSERT_TRUE(Exists(kName));
    EXPECT_EQ(ReadBytes(kName), "");
}

// Too little space for every item meant for the file: nothing is saved and
// the old file stays as it was.
TEST_F(CStrListFileTest, SaveThatCannotCompleteKeepsTheOldFile)
{
    const std::u16string longItem(1000, u'x'); // stops the save 200 000 bytes before the quota
    // A framed item is 1000 + 3 + 3 + 2 = 1008 characters, or 2016 bytes, so 200 of them use 403
    // 200 of the 600 000 bytes. The last quota is 2^32, whose low 32 bits are zero: a free-space
    // check that dropped the high half would see a full volume.
    struct Case {
        ULONGLONG quota;
        size_t items;
        int result;
    } cases[] = {
        {500000, 1, 0},  // at the floor: no item is written
        {1000, 1, 0},
        {600000, 202, 0}, // the margin is reached at item 200 of 202
        {600000, 201, 1}, // ... which is the last one: complete
        {(1ULL << 32), 1, 1},
    };
    const std::string old = Bytes(FramedFile({u"old", u"list"}));
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.quota << " bytes, " << c.items << " items");
        WriteBytes(kName, old);
        hvr::Sandbox::SetFreeSpaceQuota(c.quota);
        CStrListFile file(kPath);
        EXPECT_EQ(file.SaveList(Strings(std::vector<std::u16string>(c.items, longItem))), c.result);
        if (c.result == 0)
            EXPECT_EQ(ReadBytes(kName), old);
        else
            EXPECT_EQ(Load().size(), c.items);
        EXPECT_FALSE(Exists("List.cfg.tmp"));
    }
}

TEST_F(CStrListFileTest, SaveFailsCleanlyWithoutAVolumeOrAPlaceBesideTheFile)
{
    for (const char16_t* path : {u"\\List.cfg", u"List.cfg", u""}) {
        SCOPED_TRACE(hvr::ToUtf8Lossy(path));
        CStrListFile file(path);
        EXPECT_EQ(file.SaveList(Strings({u"a"})), 0);
    }

    const std::string old = Bytes(FramedFile({u"old"}));
    WriteBytes(kName, old);
    // A directory occupying the temporary name keeps the save from creating its file there, so the
    // old list must remain untouched.
    std::filesystem::create_directory(FlashFile("List.cfg.tmp"));
    CStrListFile file(kPath);
    EXPECT_EQ(file.SaveList(Strings({u"new"})), 0);
    EXPECT_EQ(ReadBytes(kName), old);
}

TEST_F(CStrListFileTest, ParsesFramedItemsAndSkipsWhatLiesBetween)
{
    // Separators work in pairs: the first opens an item and the next closes it, so "between" is
    // dropped and an unclosed "b" yields nothing. Each text is parsed directly and then again from
    // a file.
    struct Case {
        const char16_t* text;
        std::vector<std::u16string> items;
    } cases[] = {
        {u"$|$a$|$\r\n$|$b$|$\r\n", {u"a", u"b"}},
        {u"$|$$|$\r\n", {u""}},
        {u"$|$a$|$\r\n$|$b", {u"a"}}, // a lone opening separator at the end
        {u"junk$|$a$|$between$|$b$|$", {u"a", u"b"}},
        {u"$|$\x4E24\x2424$\x2424|$|$", {u"\x4E24\x2424$\x2424|"}}, // 0x24 bytes that are no '$'
        {u"no separator", {}},
        {u"", {}},
    };
    CStrListFile file(kPath);
    for (const Case& c : cases) {
        SCOPED_TRACE(hvr::ToUtf8Lossy(c.text));
        std::vector<CHVRString> list;
        EXPECT_EQ(file.ParseList(CHVRString(c.text), list), static_cast<int>(c.items.size()));
        EXPECT_EQ(Texts(list), c.items);

        WriteBytes(kName, Bytes(c.text));
        EXPECT_EQ(Load(), c.items);
    }
}

TEST_F(CStrListFileTest, LoadedTextEndsAtItsFirstZeroCharacter)
{
    using namespace std::string_literals;
    // The s suffix keeps the characters behind \0; a plain literal would end there and the "after"
    // item would never reach the file.
    const std::u16string text = u"$|$abcdefgh$|$\r\n$|$x$|$\r\n\0$|$after$|$\r\n"s;
    WriteBytes(kName, Bytes(text));
    EXPECT_EQ(Load(), (std::vector<std::u16string>{u"abcdefgh", u"x"}));

    WriteBytes(kName, Bytes(u"\0$|$a$|$"s));
    EXPECT_EQ(Load(), std::vector<std::u16string>{});
}

TEST_F(CStrListFileTest, LoadAppendsToTheListAndCountsIt)
{
    WriteBytes(kName, Bytes(FramedFile({u"a", u"b"})));
    CStrListFile file(kPath);
    std::vector<CHVRString> list = Strings({u"kept"});
    // The result is the size of the whole list, one kept plus two loaded, not the number read from
    // the file.
    EXPECT_EQ(file.LoadList(list), 3);
    EXPECT_EQ(Texts(list), (std::vector<std::u16string>{u"kept", u"a", u"b"}));

    CStrListFile missing(u"\\HVRFlash\\Missing.cfg");
    // A missing file gives 0 even though the list passed in still holds entries.
    EXPECT_EQ(missing.LoadList(list), 0);
}

TEST_F(CStrListFileTest, WrapItemFramesWithTheSeparator)
{
    CStrListFile file(kPath);
    EXPECT_EQ(std::u16string(static_cast<LPCWSTR>(file.WrapItem(CHVRString(u"x")))), u"$|$x$|$");
    // An empty item still gets both separators, which is what lets it load back as an item.
    EXPECT_EQ(std::u16string(static_cast<LPCWSTR>(file.WrapItem(CHVRString()))), u"$|$$|$");
}

} // namespace
