/*
 * Tests a registry reached through the Win32 Reg calls and kept in a text file by hvr::Registry.
 * Create, SetText and SetNumber fill it, Dump reads it back through the enumeration calls, and
 * comparing two dumps tells whether a save and load, or a refused load, changed anything. The
 * three root keys are shared state that Reset empties. A handle opened before a Reset or a
 * deletion stays open but fails with ERROR_KEY_DELETED until it is closed. Reg calls return their
 * status, so the last error plays no part here.
 */
#include "platform/Registry.h"

#include "platform/Debug.h"
#include "platform/tests/RuntimeSandbox.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cstring>
#include <string>
#include <thread>
#include <vector>

namespace {

// Counted in characters, terminator included, while kDataRoom counts bytes. A name or value that
// does not fit makes Dump fail the test.
constexpr DWORD kNameRoom = 256;
constexpr DWORD kDataRoom = 4096;

// A failure is recorded but does not stop the test, so the handle may then be null. The caller
// closes it.
HKEY Create(HKEY root, LPCWSTR path, DWORD* disposition = nullptr)
{
    HKEY key = nullptr;
    EXPECT_EQ(RegCreateKeyExW(root, path, 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, &key, disposition), ERROR_SUCCESS);
    return key;
}

// The size is in bytes and is not checked against the type here, which lets a test store a REG_SZ
// of three bytes.
LONG SetBytes(HKEY key, LPCWSTR name, DWORD type, const void* data, size_t size)
{
    return RegSetValueExW(key, name, 0, type, static_cast<const BYTE*>(data), static_cast<DWORD>(size));
}

LONG SetText(HKEY key, LPCWSTR name, std::u16string_view text, bool terminator = true)
{
    std::u16string stored(text);
    // With a terminator "default" takes 8 units, 16 bytes; without one it takes 14 bytes.
    const size_t size = (stored.size() + (terminator ? 1 : 0)) * sizeof(WCHAR);
    return SetBytes(key, name, REG_SZ, stored.c_str(), size);
}

// The bytes go in as the host keeps them, so on a little-endian machine 0x2A shows as 2a000000 in
// a dump.
LONG SetNumber(HKEY key, LPCWSTR name, DWORD value) { return SetBytes(key, name, REG_DWORD, &value, sizeof(value)); }

std::string Hex(const BYTE* data, DWORD size)
{
    static const char digits[] = "0123456789abcdef";
    std::string out;
    for (DWORD i = 0; i < size; ++i) {
        out += digits[data[i] >> 4];
        out += digits[data[i] & 0xF];
    }
    return out;
}

// Every key and value below key, through the enumeration calls, one per line.
void Dump(HKEY key, const std::string& path, std::string& out)
{
    // Values come before sub-keys. Each round declares its lengths afresh because the calls use
    // them both for the room given and for the length returned.
    for (DWORD i = 0;; ++i) {
        WCHAR name[kNameRoom];
        DWORD nameLength = kNameRoom;
        BYTE data[kDataRoom];
        DWORD size = kDataRoom;
        DWORD type = 0;
        const LONG status = RegEnumValueW(key, i, name, &nameLength, nullptr, &type, data, &size);
        if (status == ERROR_NO_MORE_ITEMS)
            break;
        ASSERT_EQ(status, ERROR_SUCCESS);
        // Type and raw bytes are printed, not text, so a missing terminator or an odd length makes
        // a difference.
        out += path + " : \"" + Utf8Of(name) + "\" " + std::to_string(type) + " " + Hex(data, size) + "\n";
    }
    for (DWORD i = 0;; ++i) {
        WCHAR name[kNameRoom];
        DWORD nameLength = kNameRoom;
        const LONG status = RegEnumKeyExW(key, i, name, &nameLength, nullptr, nullptr, nullptr, nullptr);
        if (status == ERROR_NO_MORE_ITEMS)
            break;
        ASSERT_EQ(status, ERROR_SUCCESS);
        const std::string sub = path + "\\" + Utf8Of(name);
        out += sub + "\n";
        HKEY child = nullptr;
        ASSERT_EQ(RegOpenKeyExW(key, name, 0, KEY_READ, &child), ERROR_SUCCESS);
        // The child handle stays open for the whole walk below it, one per level. The buffers of
        // one level take up to 5 KB of stack, 4096 bytes for data and 512 for each name, so a tree
        // of 512 levels needs up to about 2.6 MB.
        Dump(child, sub, out);
        RegCloseKey(child);
    }
}

// The roots themselves get no line, so an empty registry gives an empty string. Enumeration is
// sorted, so the order in which keys were made does not show.
std::string DumpAll()
{
    std::string out;
    Dump(HKEY_CLASSES_ROOT, "HKCR", out);
    Dump(HKEY_CURRENT_USER, "HKCU", out);
    Dump(HKEY_LOCAL_MACHINE, "HKLM", out);
    return out;
}

std::u16string QueryText(HKEY key, LPCWSTR name)
{
    WCHAR text[kNameRoom] = {};
    // One unit is held back so that the zeroed array still ends in a zero when the stored text has
    // no terminator.
    DWORD size = sizeof(text) - sizeof(WCHAR);
    DWORD type = 0;
    if (RegQueryValueExW(key, name, nullptr, &type, reinterpret_cast<BYTE*>(text), &size) != ERROR_SUCCESS)
        return u"<missing>";
    return text;
}

std::vector<std::string> SubKeyNames(HKEY key)
{
    std::vector<std::string> names;
    WCHAR name[kNameRoom];
    for (DWORD i = 0;; ++i) {
        DWORD length = kNameRoom;
        // Any failure ends the list, so a bad handle looks the same as a key with no sub-keys.
        if (RegEnumKeyExW(key, i, name, &length, nullptr, nullptr, nullptr, nullptr) != ERROR_SUCCESS)
            return names;
        names.push_back(Utf8Of(name));
    }
}

std::vector<std::string> ValueNames(HKEY key)
{
    std::vector<std::string> names;
    WCHAR name[kNameRoom];
    for (DWORD i = 0;; ++i) {
        DWORD length = kNameRoom;
        if (RegEnumValueW(key, i, name, &length, nullptr, nullptr, nullptr, nullptr) != ERROR_SUCCESS)
            return names;
        names.push_back(Utf8Of(name));
    }
}

using RegistryTest = RuntimeSandbox;

} // namespace

TEST_F(RegistryTest, CreateMakesEveryLevelOpenNeverCreatesAndNamesIgnoreCase)
{
    // A non-null start shows that the failed open itself writes null.
    HKEY key = reinterpret_cast<HKEY>(1);
    EXPECT_EQ(RegOpenKeyExW(HKEY_CURRENT_USER, u"Software\\Vendor\\App", 0, KEY_READ, &key), ERROR_FILE_NOT_FOUND);
    EXPECT_EQ(key, nullptr);
    EXPECT_TRUE(SubKeyNames(HKEY_CURRENT_USER).empty()) << "opening made a key";

    DWORD disposition = 0;
    HKEY created = Create(HKEY_CURRENT_USER, u"Software\\Vendor\\App", &disposition);
    EXPECT_EQ(disposition, REG_CREATED_NEW_KEY);
    HKEY again = Create(HKEY_CURRENT_USER, u"SOFTWARE\\vendor\\APP", &disposition);
    EXPECT_EQ(disposition, REG_OPENED_EXISTING_KEY);
    ASSERT_EQ(SetText(created, u"Name", u"first"), ERROR_SUCCESS);
    EXPECT_EQ(QueryText(again, u"NAME"), u"first") << "both handles name one key";

    HKEY opened = nullptr;
    ASSERT_EQ(RegOpenKeyExW(HKEY_CURRENT_USER, u"software\\VENDOR", 0, KEY_READ, &opened), ERROR_SUCCESS);
    EXPECT_EQ(SubKeyNames(opened), std::vector<std::string>{"App"}) << "the case first written is kept";
    EXPECT_EQ(SubKeyNames(HKEY_CURRENT_USER), std::vector<std::string>{"Software"});
    for (HKEY k : {created, again, opened})
        EXPECT_EQ(RegCloseKey(k), ERROR_SUCCESS);
    EXPECT_EQ(RegCloseKey(opened), ERROR_INVALID_HANDLE) << "closed twice";
}

TEST_F(RegistryTest, QueryGivesTypeSizeAndDataAsStored)
{
    HKEY key = Create(HKEY_CURRENT_USER, u"QRNSoftware");
    ASSERT_EQ(SetText(key, u"WallPaper", u"\\HVRFlash\\$HVR$\\a.bmp", false), ERROR_SUCCESS);
    ASSERT_EQ(SetNumber(key, u"WallPaperIndex", 7), ERROR_SUCCESS);
    ASSERT_EQ(SetText(key, nullptr, u"default"), ERROR_SUCCESS);

    // The sizes are in bytes and include a terminator only if one was stored: "default" gives 8
    // units, while the 21 characters of the wallpaper path stay 21.
    struct Case {
        LPCWSTR name;
        DWORD type;
        DWORD size;
    } cases[] = {
        {u"WallPaper", REG_SZ, 21 * sizeof(WCHAR)}, // the length as given: no terminator added
        {u"wallpaperindex", REG_DWORD, sizeof(DWORD)},
        {nullptr, REG_SZ, 8 * sizeof(WCHAR)},
        {u"", REG_SZ, 8 * sizeof(WCHAR)}, // the empty name is the default value too
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name ? Utf8Of(c.name) : "(null)");
        DWORD type = 0;
        DWORD size = 0;
        // With no buffer the call succeeds and reports only type and size, which is how a caller
        // learns how much to allocate.
        ASSERT_EQ(RegQueryValueExW(key, c.name, nullptr, &type, nullptr, &size), ERROR_SUCCESS);
        EXPECT_EQ(type, c.type);
        EXPECT_EQ(size, c.size);

        // One byte short is enough to fail. The 0xEE fill shows that the data is copied whole or
        // not at all.
        std::vector<BYTE> small(c.size - 1, 0xEE);
        DWORD smallSize = c.size - 1;
        EXPECT_EQ(RegQueryValueExW(key, c.name, nullptr, &type, small.data(), &smallSize), ERROR_MORE_DATA);
        EXPECT_EQ(smallSize, c.size) << "the size needed is reported";
        EXPECT_EQ(small, std::vector<BYTE>(c.size - 1, 0xEE)) << "a short buffer is left untouched";

        // Four spare bytes reveal a write past the value or a size taken from the buffer.
        std::vector<BYTE> data(c.size + 4, 0xEE);
        DWORD dataSize = static_cast<DWORD>(data.size());
        ASSERT_EQ(RegQueryValueExW(key, c.name, nullptr, &type, data.data(), &dataSize), ERROR_SUCCESS);
        EXPECT_EQ(dataSize, c.size);
        EXPECT_EQ(data[c.size], 0xEE) << "nothing written past the value";
    }
    DWORD index = 0;
    DWORD size = sizeof(index);
    ASSERT_EQ(RegQueryValueExW(key, u"WallPaperIndex", nullptr, nullptr, reinterpret_cast<BYTE*>(&index), &size),
              ERROR_SUCCESS);
    EXPECT_EQ(index, 7u);
    EXPECT_EQ(RegQueryValueExW(key, u"Missing", nullptr, nullptr, nullptr, &size), ERROR_FILE_NOT_FOUND);
    RegCloseKey(key);
}

TEST_F(RegistryTest, BadArgumentsAreRefusedWithADebugLine)
{
    HKEY key = Create(HKEY_LOCAL_MACHINE, u"System");
    const DWORD number = 1;
    BYTE data[8];
    // The calls run while the table is built, which works because each returns its own status. The
    // argument checks must come before the lookup: N and x do not exist, and yet the answer is not
    // ERROR_FILE_NOT_FOUND.
    struct Case {
        const char* what;
        LONG status;
    } cases[] = {
        {"dword of two bytes", RegSetValueExW(key, u"N", 0, REG_DWORD, reinterpret_cast<const BYTE*>(&number), 2)},
        {"null data with a size", RegSetValueExW(key, u"N", 0, REG_BINARY, nullptr, 4)},
        {"query data without a size", RegQueryValueExW(key, u"N", nullptr, nullptr, data, nullptr)},
        {"open without a result", RegOpenKeyExW(key, u"x", 0, 0, nullptr)},
        {"delete without a sub-key", RegDeleteKeyW(key, u"")},
        {"enumerate without a name", RegEnumKeyExW(key, 0, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(c.status, static_cast<LONG>(ERROR_INVALID_PARAMETER));
    }
    hvr::DebugCapture capture;
    EXPECT_EQ(RegQueryValueExW(reinterpret_cast<HKEY>(0x7777), u"N", nullptr, nullptr, nullptr, nullptr),
              static_cast<LONG>(ERROR_INVALID_HANDLE));
    EXPECT_TRUE(capture.Contains(u"not open"));
    EXPECT_TRUE(ValueNames(key).empty()) << "nothing was stored";
    RegCloseKey(key);
}

TEST_F(RegistryTest, EnumerationRunsByNameWithoutRegardToCase)
{
    HKEY key = Create(HKEY_LOCAL_MACHINE, u"Order");
    for (LPCWSTR name : {u"beta", u"Alpha", u"_under", u"Gamma", u"alpha2"}) {
        RegCloseKey(Create(key, name));
        ASSERT_EQ(SetNumber(key, name, 1), ERROR_SUCCESS);
    }
    // The place of _under shows names compared in upper case: an underscore is 0x5F, after Z at
    // 0x5A but before a at 0x61, so lower case would put it first.
    const std::vector<std::string> expected = {"Alpha", "alpha2", "beta", "Gamma", "_under"};
    EXPECT_EQ(SubKeyNames(key), expected);
    EXPECT_EQ(ValueNames(key), expected);

    WCHAR name[5];
    DWORD length = 5; // "Alpha" needs six with its terminator
    EXPECT_EQ(RegEnumKeyExW(key, 0, name, &length, nullptr, nullptr, nullptr, nullptr), ERROR_MORE_DATA);
    length = 5;
    EXPECT_EQ(RegEnumValueW(key, 0, name, &length, nullptr, nullptr, nullptr, nullptr), ERROR_MORE_DATA);
    length = 5;
    // Five entries have indexes 0 to 4. Past the end the answer is ERROR_NO_MORE_ITEMS even with
    // this short buffer, and the loops in Dump end on that code.
    EXPECT_EQ(RegEnumKeyExW(key, 5, name, &length, nullptr, nullptr, nullptr, nullptr), ERROR_NO_MORE_ITEMS);

    WCHAR valueName[kNameRoom];
    DWORD valueLength = kNameRoom;
    BYTE small[2];
    DWORD size = sizeof(small);
    EXPECT_EQ(RegEnumValueW(key, 1, valueName, &valueLength, nullptr, nullptr, small, &size), ERROR_MORE_DATA);
    EXPECT_EQ(size, sizeof(DWORD));
    RegCloseKey(key);
}

TEST_F(RegistryTest, DeletingKeysAndValues)
{
    HKEY parent = Create(HKEY_CURRENT_USER, u"Parent");
    HKEY child = Create(parent, u"Child");
    ASSERT_EQ(SetNumber(child, u"Value", 3), ERROR_SUCCESS);

    // A key with sub-keys cannot be deleted, so a tree has to be taken down from its leaves.
    EXPECT_EQ(RegDeleteKeyW(HKEY_CURRENT_USER, u"Parent"), static_cast<LONG>(ERROR_ACCESS_DENIED)) << "has a sub-key";
    EXPECT_EQ(RegDeleteKeyW(HKEY_CURRENT_USER, u"Parent\\Nobody"), static_cast<LONG>(ERROR_FILE_NOT_FOUND));
    EXPECT_EQ(RegDeleteValueW(child, u"Nothing"), static_cast<LONG>(ERROR_FILE_NOT_FOUND));
    EXPECT_EQ(RegDeleteValueW(child, u"VALUE"), ERROR_SUCCESS);
    EXPECT_TRUE(ValueNames(child).empty());
    // Succeeds although child is still open; the handle outlives the key.
    EXPECT_EQ(RegDeleteKeyW(HKEY_CURRENT_USER, u"parent\\child"), ERROR_SUCCESS);
    EXPECT_TRUE(SubKeyNames(parent).empty());

    // The handle still open on the deleted key stays safe to use, and fails.
    DWORD size = 0;
    HKEY sub = nullptr;
    EXPECT_EQ(SetNumber(child, u"Late", 1), static_cast<LONG>(ERROR_KEY_DELETED));
    EXPECT_EQ(RegQueryValueExW(child, u"Value", nullptr, nullptr, nullptr, &size), static_cast<LONG>(ERROR_KEY_DELETED));
    EXPECT_EQ(RegCreateKeyExW(child, u"Again", 0, nullptr, 0, 0, nullptr, &sub, nullptr),
              static_cast<LONG>(ERROR_KEY_DELETED));
    EXPECT_EQ(sub, nullptr);
    // Closing is still needed and still succeeds, since only the key is gone and not the handle.
    EXPECT_EQ(RegCloseKey(child), ERROR_SUCCESS);

    // A key made again under the same name is a new, empty key.
    HKEY fresh = Create(parent, u"Child");
    EXPECT_TRUE(ValueNames(fresh).empty());
    RegCloseKey(fresh);
    RegCloseKey(parent);
}

TEST_F(RegistryTest, ResetDropsEverythingAndOpenHandlesFail)
{
    HKEY key = Create(HKEY_LOCAL_MACHINE, u"Software\\X");
    ASSERT_EQ(SetNumber(key, u"N", 1), ERROR_SUCCESS);
    // Reset also detaches keys that are open. The roots go on working, or the dump below would
    // fail its status check.
    hvr::Registry::Reset();
    EXPECT_EQ(DumpAll(), "");
    EXPECT_EQ(SetNumber(key, u"N", 2), static_cast<LONG>(ERROR_KEY_DELETED));
    EXPECT_EQ(RegCloseKey(key), ERROR_SUCCESS);
}

TEST_F(RegistryTest, SavedAndLoadedRegistryHasTheSameKeysAndValues)
{
    // Holds the codes of a quote, a backslash and a line feed, which would break a text line if
    // written raw.
    const BYTE binary[] = {0x00, 0xFF, 0x22, 0x5C, 0x0A};
    const std::u16string lone = std::u16string(u"a") + char16_t(0xD800) + u"b";
    HKEY tricky = Create(HKEY_LOCAL_MACHINE, u"Software\\Tricky");
    ASSERT_EQ(SetText(tricky, u"quotes", u"say \"hi\""), ERROR_SUCCESS);
    ASSERT_EQ(SetText(tricky, u"backslashes", u"\\HVRFlash\\$HVR$\\x\\"), ERROR_SUCCESS);
    ASSERT_EQ(SetText(tricky, u"non-ascii", u"Grüße 中文 \U0001F697"), ERROR_SUCCESS);
    ASSERT_EQ(SetText(tricky, u"control", u"tab\tline\nreturn\r\x01\x7F"), ERROR_SUCCESS);
    ASSERT_EQ(SetText(tricky, u"lone surrogate", lone), ERROR_SUCCESS);
    ASSERT_EQ(SetText(tricky, u"empty", u""), ERROR_SUCCESS);
    // Zero bytes here against two in the value called empty; the file must keep the two apart.
    ASSERT_EQ(SetText(tricky, u"zero bytes", u"", false), ERROR_SUCCESS);
    ASSERT_EQ(SetText(tricky, u"unterminated", u"count*2", false), ERROR_SUCCESS);
    // Three bytes are one and a half UTF-16 units, so this REG_SZ cannot be written as plain text.
    ASSERT_EQ(SetBytes(tricky, u"odd text", REG_SZ, "abc", 3), ERROR_SUCCESS);
    ASSERT_EQ(SetText(tricky, u"inner zero", std::u16string(u"a\0b", 3)), ERROR_SUCCESS);
    ASSERT_EQ(SetBytes(tricky, u"binary", REG_BINARY, binary, sizeof(binary)), ERROR_SUCCESS);
    ASSERT_EQ(SetBytes(tricky, u"multi", REG_MULTI_SZ, u"a\0b\0", 5 * sizeof(WCHAR)), ERROR_SUCCESS);
    ASSERT_EQ(SetNumber(tricky, u"number", 0xDEADBEEF), ERROR_SUCCESS);
    ASSERT_EQ(SetText(tricky, u"\"name\" with \\ and ü", u"v"), ERROR_SUCCESS);
    ASSERT_EQ(SetText(tricky, nullptr, u"default"), ERROR_SUCCESS);
    // Names that clash with the file's syntax: quotes, a closing bracket, a control character, and
    // spaces at the ends that trimming would lose.
    for (LPCWSTR name : {u"\"starts with a quote", u"ends with ]", u"tab\tin name", u"Ünïcödé", u" spaced "}) {
        HKEY odd = Create(tricky, name);
        ASSERT_EQ(SetNumber(odd, u"n", 1), ERROR_SUCCESS);
        RegCloseKey(odd);
    }
    // None of these keys has a value, so a save that wrote only values would drop them.
    RegCloseKey(Create(HKEY_CURRENT_USER, u"Empty\\Keys\\Stay"));
    ASSERT_EQ(SetNumber(HKEY_CLASSES_ROOT, u"on the root", 5), ERROR_SUCCESS);
    RegCloseKey(tricky);

    const std::string before = DumpAll();
    ASSERT_TRUE(hvr::Registry::Save(u"\\registry.txt"));
    EXPECT_FALSE(std::filesystem::exists(Linux("registry.txt.tmp"))) << "the temporary file is moved over the target";
    // Emptied first, so that whatever the dump shows afterwards came from the file.
    hvr::Registry::Reset();
    ASSERT_TRUE(hvr::Registry::Load(u"\\Registry.TXT"));
    EXPECT_EQ(DumpAll(), before);

    // Saving again over the file gives the same text.
    const std::string text = ReadLinuxFile(Linux("registry.txt"));
    ASSERT_TRUE(hvr::Registry::Save(u"\\registry.txt"));
    EXPECT_EQ(ReadLinuxFile(Linux("registry.txt")), text);
}

TEST_F(RegistryTest, LoadReadsAHandWrittenSeedAndReplacesTheWholeRegistry)
{
    HKEY old = Create(HKEY_CURRENT_USER, u"Old");
    RegCloseKey(old);
    // One seed with the liberties of a hand-edited file: a byte order mark, mixed line ends,
    // blanks around entries and hex bytes, a root name in lower case and a comment.
    WriteLinuxFile(Linux("seed.reg"), "\xEF\xBB\xBF; the unit's storage profiles\r\n"
                                      "[HKEY_LOCAL_MACHINE\\System\\StorageManager\\Profiles\\SDMemory]\r\n"
                                      "  \"Folder\"=sz:\"Storage Card\"  \r\n"
                                      "\r\n"
                                      "[hkey_current_user\\QRNSoftware]\n"
                                      "@=sz:\"\\u0041\\\\b\"\n"
                                      "\"WallPaperIndex\"=dword:2a\n"
                                      "\"Raw\"=hex: 01, ff ,20\n"
                                      "\"Typed\"=hex(7):41,00,00,00\n");
    ASSERT_TRUE(hvr::Registry::Load(u"\\seed.reg"));

    HKEY key = nullptr;
    // A load replaces and does not merge, so the key made before it is gone.
    EXPECT_EQ(RegOpenKeyExW(HKEY_CURRENT_USER, u"Old", 0, 0, &key), static_cast<LONG>(ERROR_FILE_NOT_FOUND));
    ASSERT_EQ(RegOpenKeyExW(HKEY_LOCAL_MACHINE, u"System\\StorageManager\\Profiles\\SDMemory", 0, 0, &key),
              ERROR_SUCCESS);
    EXPECT_EQ(QueryText(key, u"Folder"), u"Storage Card");
    RegCloseKey(key);
    ASSERT_EQ(RegOpenKeyExW(HKEY_CURRENT_USER, u"QRNSoftware", 0, 0, &key), ERROR_SUCCESS);
    EXPECT_EQ(QueryText(key, nullptr), u"A\\b");
    std::string values;
    Dump(key, "", values);
    // Sorted by name, not in file order. The sz text A\b gains a terminator, 41 00 5c 00 62 00 00
    // 00, while hex data is kept as written; plain hex gets type 3 and hex(7) type 7.
    EXPECT_EQ(values, " : \"\" 1 41005c0062000000\n"
                      " : \"Raw\" 3 01ff20\n"
                      " : \"Typed\" 7 41000000\n"
                      " : \"WallPaperIndex\" 4 2a000000\n");
    RegCloseKey(key);
}

TEST_F(RegistryTest, AMalformedLineFailsTheLoadWithItsNumberAndChangesNothing)
{
    // Each line breaks one rule. A dword takes up to eight hex digits, so nine and none fail, and
    // a hex byte of a single digit fails too. The quoted key name decodes to a\b, which would read
    // as two levels.
    struct Case {
        const char* line;
        const char* reason;
        bool underAKey;
    } cases[] = {
        {"\"Orphan\"=dword:1", "value before any key line", false},
        {"[HKEY_NOWHERE\\X]", "unknown root key", true},
        {"[HKEY_CURRENT_USER\\X", "without closing ]", true},
        {"[HKEY_CURRENT_USER\\\\X]", "empty key name", true},
        {"[HKEY_CURRENT_USER\\\"a\\\\b\"]", "backslash", true},
        {"Name=sz:\"x\"", "quoted value name", true},
        {"\"Name\"sz:\"x\"", "expected =", true},
        {"\"Name\"=sz:\"open", "missing closing quote", true},
        {"\"Name\"=sz:\"x\" tail", "after the closing quote", true},
        {"\"Name\"=sz:\"\\q\"", "unknown escape", true},
        {"\"Name\"=sz:\"\\u12\"", "four hex digits", true},
        {"\"Name\"=dword:123456789", "eight hex digits", true},
        {"\"Name\"=dword:", "eight hex digits", true},
        {"\"Name\"=hex:1,02", "hex byte", true},
        {"\"Name\"=hex(z):01", "hex type", true},
        {"\"Name\"=qword:1", "unknown data type", true},
        {"\"Name\"=sz:\"\xC3\"", "not valid UTF-8", true},
    };
    HKEY sentinel = Create(HKEY_LOCAL_MACHINE, u"Sentinel");
    ASSERT_EQ(SetNumber(sentinel, u"Kept", 1), ERROR_SUCCESS);
    RegCloseKey(sentinel);
    const std::string before = DumpAll();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        const std::string lead = c.underAKey ? "; fine\n[HKEY_CURRENT_USER\\Fine]\n\"A\"=dword:1\n" : "; fine\n\n\n";
        WriteLinuxFile(Linux("bad.reg"), lead + c.line + "\n");
        hvr::DebugCapture capture;
        EXPECT_FALSE(hvr::Registry::Load(u"\\bad.reg"));
        EXPECT_TRUE(capture.Contains(u"line 4")) << Utf8Of(capture.Text());
        EXPECT_TRUE(capture.Contains(hvr::FromUtf8Lossy(c.reason))) << Utf8Of(capture.Text());
        EXPECT_EQ(DumpAll(), before);
    }
    EXPECT_FALSE(hvr::Registry::Load(u"\\missing.reg"));
    EXPECT_EQ(DumpAll(), before);
}

TEST_F(RegistryTest, KeysNestAtMost512LevelsBelowTheirRoot)
{
    // A depth of 2 gives [HKEY_CLASSES_ROOT\a\a]; the root is not counted.
    const auto keyLine = [](size_t depth) {
        std::string line = "[HKEY_CLASSES_ROOT";
        for (size_t i = 0; i < depth; ++i)
            line += "\\a";
        return line + "]\n";
    };
    HKEY sentinel = Create(HKEY_LOCAL_MACHINE, u"Sentinel");
    RegCloseKey(sentinel);
    const std::string before = DumpAll();
    // A seed nested 30,000 deep, with and without a bad line after it, is
    // malformed: the half-built tree goes without a deep walk.
    for (const char* tail : {"bad line\n", "\"v\"=dword:1\n"}) {
        SCOPED_TRACE(tail);
        WriteLinuxFile(Linux("deep.reg"), keyLine(30000) + tail);
        hvr::DebugCapture capture;
        EXPECT_FALSE(hvr::Registry::Load(u"\\deep.reg"));
        // The depth is reported at the key line, even when the line after it is malformed too.
        EXPECT_TRUE(capture.Contains(u"line 1")) << Utf8Of(capture.Text());
        EXPECT_TRUE(capture.Contains(u"deeper than 512 levels")) << Utf8Of(capture.Text());
        EXPECT_EQ(DumpAll(), before);
    }

    // 512 levels load, save and load back; the next Reset drops them.
    WriteLinuxFile(Linux("deep.reg"), keyLine(512) + "\"v\"=dword:1\n");
    ASSERT_TRUE(hvr::Registry::Load(u"\\deep.reg"));
    ASSERT_TRUE(hvr::Registry::Save(u"\\saved.reg"));
    ASSERT_TRUE(hvr::Registry::Load(u"\\saved.reg"));
    const std::string deep = DumpAll();
    EXPECT_NE(deep.find(" : \"v\" 4 "), std::string::npos) << "the deepest key keeps its value";

    // Creation stops at the same depth, from the root or from a deep handle.
    std::u16string path;
    for (int i = 0; i < 511; ++i)
        path += i ? u"\\a" : u"a";
    HKEY key = Create(HKEY_CLASSES_ROOT, path.c_str());
    HKEY deeper = nullptr;
    // From level 511, b would be level 512 and c level 513, so the pair is refused while b alone
    // fits.
    EXPECT_EQ(RegCreateKeyExW(key, u"b\\c", 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, &deeper, nullptr),
              ERROR_INVALID_PARAMETER);
    EXPECT_EQ(RegCreateKeyExW(key, u"b", 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, &deeper, nullptr), ERROR_SUCCESS);
    RegCloseKey(deeper);
    RegCloseKey(key);
    hvr::Registry::Reset();
    EXPECT_EQ(RegOpenKeyExW(HKEY_CLASSES_ROOT, u"a", 0, KEY_READ, &key), ERROR_FILE_NOT_FOUND);
}

TEST_F(RegistryTest, ThreadsWritingReadingAndSavingAtOnceLoseNothing)
{
    constexpr int kThreads = 4;
    constexpr int kKeysPerThread = 50;
    std::atomic<bool> done{false};
    // Keeps saving while the writers run, so saves overlap with creation. It ends only when done
    // is set, which must therefore come before its join.
    std::thread saver([&] {
        while (!done)
            EXPECT_TRUE(hvr::Registry::Save(u"\\busy.reg"));
    });
    std::vector<std::thread> writers;
    for (int t = 0; t < kThreads; ++t) {
        writers.emplace_back([t] {
            for (int i = 0; i < kKeysPerThread; ++i) {
                // Thread 0 writes Work\T0\K0 to Work\T0\K49. The threads race to create the shared
                // Work key, and the four children counted at the end show that all of them landed
                // under one.
                const std::u16string path =
                    u"Work\\T" + hvr::FromUtf8Lossy(std::to_string(t)) + u"\\K" + hvr::FromUtf8Lossy(std::to_string(i));
                HKEY key = Create(HKEY_CURRENT_USER, path.c_str());
                EXPECT_EQ(SetNumber(key, u"i", static_cast<DWORD>(i)), ERROR_SUCCESS);
                // The result is dropped: the call is here to read while others write.
                SubKeyNames(HKEY_CURRENT_USER);
                RegCloseKey(key);
            }
        });
    }
    for (std::thread& w : writers)
        w.join();
    done = true;
    saver.join();

    // Saved once more after the joins, since the saver's last file may predate the last keys.
    ASSERT_TRUE(hvr::Registry::Save(u"\\busy.reg"));
    hvr::Registry::Reset();
    ASSERT_TRUE(hvr::Registry::Load(u"\\busy.reg"));
    HKEY work = nullptr;
    ASSERT_EQ(RegOpenKeyExW(HKEY_CURRENT_USER, u"Work", 0, 0, &work), ERROR_SUCCESS);
    ASSERT_EQ(SubKeyNames(work).size(), static_cast<size_t>(kThreads));
    for (int t = 0; t < kThreads; ++t) {
        HKEY thread = nullptr;
        std::u16string name = u"T";
        name += hvr::FromUtf8Lossy(std::to_string(t));
        ASSERT_EQ(RegOpenKeyExW(work, name.c_str(), 0, 0, &thread), ERROR_SUCCESS);
        EXPECT_EQ(SubKeyNames(thread).size(), static_cast<size_t>(kKeysPerThread));
        RegCloseKey(thread);
    }
    RegCloseKey(work);
}
