// The class registration routines, read back from the registry key by key.

#include "common/ServerRegistration.h"

#include "common/tests/BinderTestServer.h"
#include "platform/Registry.h"
#include "platform/Sandbox.h"

#include <gtest/gtest.h>

#include <map>
#include <optional>
#include <string>

namespace {

using Tree = std::map<std::u16string, std::optional<std::u16string>>;

// Relative to HKEY_CLASSES_ROOT, like the paths that ClassesRoot collects, so it can serve as a
// key in the expected trees.
constexpr LPCWSTR kClassKey = u"CLSID\\{5E0C7D21-3B8A-4F62-9D41-7A2C9B18E6F3}";
constexpr LPCWSTR kClassText = u"{5E0C7D21-3B8A-4F62-9D41-7A2C9B18E6F3}";
constexpr LPCWSTR kModule = u"BinderTestSvc.dll";
constexpr LPCWSTR kProgId = u"BinderTestSvc.Object.1";
constexpr LPCWSTR kIndependentProgId = u"BinderTestSvc.Object";
// A registry key name has at most 255 characters; one more is for the terminator.
constexpr DWORD kNameCapacity = 256;
constexpr DWORD kValueCapacity = 1024;

std::u16string Join(const std::u16string& path, const std::u16string& name)
{
    // Keys directly below the root have an empty parent path and must not get a leading backslash.
    return path.empty() ? name : path + u"\\" + name;
}

// The default value of an open key, when it has one; it must be a REG_SZ
// holding its terminating zero.
std::optional<std::u16string> DefaultValue(HKEY key)
{
    WCHAR data[kValueCapacity] = {};
    DWORD type = REG_NONE;
    DWORD size = sizeof data;
    // A key without a default value gives nullopt, which the expected trees keep apart from a
    // default value that is an empty string.
    if (RegQueryValueExW(key, nullptr, nullptr, &type, reinterpret_cast<BYTE*>(data), &size) != ERROR_SUCCESS)
        return std::nullopt;
    EXPECT_EQ(type, REG_SZ);
    const std::u16string text(data);
    // The registry counts bytes including the terminator, so "top" must report (3 + 1) * 2 = 8.
    EXPECT_EQ(size, (text.size() + 1) * sizeof(WCHAR)) << "stored without its terminating zero";
    return text;
}

// Every key below HKEY_CLASSES_ROOT with its default value.
void Walk(HKEY key, const std::u16string& path, Tree& tree)
{
    for (DWORD index = 0;; ++index) {
        WCHAR name[kNameCapacity];
        // RegEnumKeyExW replaces this with the length of the name it found, so the full capacity
        // has to be set again for each key.
        DWORD length = kNameCapacity;
        if (RegEnumKeyExW(key, index, name, &length, nullptr, nullptr, nullptr, nullptr) != ERROR_SUCCESS)
            return;
        const std::u16string child = Join(path, std::u16string(name, length));
        HKEY sub = nullptr;
        ASSERT_EQ(RegOpenKeyExW(key, name, 0, KEY_READ, &sub), ERROR_SUCCESS);
        // Recorded even without a default value, so that keys which exist just to hold others,
        // such as CLSID, are compared too.
        tree[child] = DefaultValue(sub);
        Walk(sub, child, tree);
        RegCloseKey(sub);
    }
}

// Comparing this whole map with an expected one catches surplus keys as well as missing or wrong
// ones.
Tree ClassesRoot()
{
    Tree tree;
    Walk(HKEY_CLASSES_ROOT, u"", tree);
    return tree;
}

std::u16string Key(LPCWSTR key, LPCWSTR sub)
{
    return Join(key, sub);
}

// The registry outlives a single test, so it is emptied both before and after each one.
class ServerRegistrationTest : public ::testing::Test {
protected:
    void SetUp() override { hvr::Registry::Reset(); }
    void TearDown() override { hvr::Registry::Reset(); }
};

} // namespace

// The optional names decide what is written. With a ProgID alone, its key gets a CLSID subkey but
// no default value. With both names, the two ProgID keys also carry the class name, and CurVer
// leads from the version-independent one to the other.
TEST_F(ServerRegistrationTest, WritesTheWholeClassTree)
{
    struct Case {
        const char* name;
        LPCWSTR progId;
        LPCWSTR independentProgId;
        Tree expected;
    } cases[] = {
        {"without ProgIDs", nullptr, nullptr,
         {
             {u"CLSID", std::nullopt},
             {kClassKey, kBinderTestName},
             {Key(kClassKey, u"InprocServer32"), kModule},
         }},
        {"version-independent ProgID alone is ignored", nullptr, kIndependentProgId,
         {
             {u"CLSID", std::nullopt},
             {kClassKey, kBinderTestName},
             {Key(kClassKey, u"InprocServer32"), kModule},
         }},
        {"with a ProgID", kProgId, nullptr,
         {
             {u"CLSID", std::nullopt},
             {kClassKey, kBinderTestName},
             {Key(kClassKey, u"InprocServer32"), kModule},
             {Key(kClassKey, u"ProgID"), kProgId},
             {kProgId, std::nullopt},
             {Key(kProgId, u"CLSID"), kClassText},
         }},
        {"with both ProgIDs", kProgId, kIndependentProgId,
         {
             {u"CLSID", std::nullopt},
             {kClassKey, kBinderTestName},
             {Key(kClassKey, u"InprocServer32"), kModule},
             {Key(kClassKey, u"ProgID"), kProgId},
             {Key(kClassKey, u"VersionIndependentProgID"), kIndependentProgId},
             {kProgId, kBinderTestName},
             {Key(kProgId, u"CLSID"), kClassText},
             {kIndependentProgId, kBinderTestName},
             {Key(kIndependentProgId, u"CLSID"), kClassText},
             {Key(kIndependentProgId, u"CurVer"), kProgId},
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Keys from the previous case would otherwise remain and spoil the comparison of the whole
        // tree.
        hvr::Registry::Reset();
        // RegisterServer and UnregisterServer return 0 for success, whereas SetKeyAndValue returns
        // 1.
        EXPECT_EQ(RegisterServer(CLSID_BinderTest, kModule, c.progId, kBinderTestName, c.independentProgId), 0);
        EXPECT_EQ(ClassesRoot(), c.expected);
    }
}

TEST_F(ServerRegistrationTest, UnregisterRemovesOnlyTheServersKeys)
{
    ASSERT_EQ(SetKeyAndValue(u"Other", u"Kept", u"value"), 1);
    // A second class under CLSID: unregistering must remove the server's own key with its subkeys
    // and leave the shared parent in place.
    ASSERT_EQ(SetKeyAndValue(u"CLSID\\{00000000-0000-0000-0000-000000000001}", nullptr, u"neighbour"), 1);
    ASSERT_EQ(RegisterServer(CLSID_BinderTest, kModule, kProgId, kBinderTestName, kIndependentProgId), 0);
    const Tree expected = {
        {u"CLSID", std::nullopt},
        {u"CLSID\\{00000000-0000-0000-0000-000000000001}", u"neighbour"},
        {u"Other", std::nullopt},
        {u"Other\\Kept", u"value"},
    };

    EXPECT_EQ(UnregisterServer(CLSID_BinderTest, kProgId, kIndependentProgId), 0);
    EXPECT_EQ(ClassesRoot(), expected);
    // Nothing left to remove is no failure; an empty name never means the root.
    EXPECT_EQ(UnregisterServer(CLSID_BinderTest, u"", nullptr), 0);
    EXPECT_EQ(ClassesRoot(), expected);
}

// RegisterServer signals failure with 1 and SetKeyAndValue with 0, so the expected numbers below
// are opposite although each call fails.
TEST_F(ServerRegistrationTest, AFailedWriteIsReported)
{
    // An empty ProgID names no key: the write under it fails.
    EXPECT_EQ(RegisterServer(CLSID_BinderTest, kModule, u"", kBinderTestName, nullptr), 1);
    EXPECT_EQ(SetKeyAndValue(nullptr, u"Sub", u"value"), 0);
    EXPECT_EQ(SetKeyAndValue(u"", nullptr, nullptr), 0);
}

// A null value creates the key without a default value, while "" stores an empty one. A null
// subkey means the key itself, and giving Outer its value later must not disturb Inner below it.
TEST_F(ServerRegistrationTest, SetKeyAndValueJoinsKeyAndSubKey)
{
    EXPECT_EQ(SetKeyAndValue(u"Outer", u"Inner", nullptr), 1);
    EXPECT_EQ(SetKeyAndValue(u"Outer", nullptr, u"top"), 1);
    EXPECT_EQ(SetKeyAndValue(u"Outer\\Inner", u"Deep", u""), 1);
    const Tree expected = {
        {u"Outer", u"top"},
        {u"Outer\\Inner", std::nullopt},
        {u"Outer\\Inner\\Deep", u""},
    };
    EXPECT_EQ(ClassesRoot(), expected);
}

// Here kClsidTextSize includes the terminator, so one character less is already refused. A refusal
// still writes a terminator, leaving an empty string rather than the old contents.
TEST(ClsidToText, WritesTheBracedFormOnlyWhenItFits)
{
    struct Case {
        const char* name;
        int size;
        int result;
        std::u16string text;
    } cases[] = {
        {"exact room", kClsidTextSize, 1, kClassText},
        {"one short", kClsidTextSize - 1, 0, u""},
        {"one character", 1, 0, u""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The extra element lies beyond the largest size passed and must keep its '#'.
        WCHAR text[kClsidTextSize + 1];
        std::fill(std::begin(text), std::end(text), u'#');
        EXPECT_EQ(CLSIDToText(CLSID_BinderTest, text, c.size), c.result);
        EXPECT_EQ(std::u16string(text), c.text);
        EXPECT_EQ(text[kClsidTextSize], u'#') << "wrote past the size";
    }
    EXPECT_EQ(CLSIDToText(CLSID_BinderTest, nullptr, kClsidTextSize), 0);
}

// The function returns 0 for success and 1 for failure, and a folder that does not fit leaves an
// empty string. "\PageHost\" has 10 characters, so 11 is the smallest size that works.
TEST(ProcessFolder, IsTheProgramFolderWhenItFits)
{
    // At 302 characters this is longer than MAX_PATH, yet it must come back whole when the
    // caller's buffer has room, so the limit is the size passed in and not a fixed path length.
    const std::u16string longFolder = u"\\" + std::u16string(300, u'x') + u"\\";
    struct Case {
        const char* name;
        std::u16string folder;
        int size;
        int result;
        std::u16string text;
    } cases[] = {
        {"room to spare", u"\\PageHost\\", MAX_PATH, 0, u"\\PageHost\\"},
        {"exact room", u"\\PageHost\\", 11, 0, u"\\PageHost\\"},
        {"one short", u"\\PageHost\\", 10, 1, u""},
        {"folder longer than a path buffer", longFolder, 400, 0, longFolder},
        {"long folder, path-sized buffer", longFolder, MAX_PATH, 1, u""},
    };
    const std::u16string before = hvr::Sandbox::ProgramFolder();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        hvr::Sandbox::SetProgramFolder(c.folder);
        // One character larger than the size given to the function, so the last '#' reveals a
        // write past the end.
        std::u16string buffer(c.size + 1, u'#');
        EXPECT_EQ(GetProcessFolder(buffer.data(), c.size), c.result);
        EXPECT_EQ(std::u16string(buffer.c_str()), c.text);
        EXPECT_EQ(buffer[c.size], u'#') << "wrote past the size";
    }
    // The folder setting is shared with other tests and has to be restored after the last case.
    hvr::Sandbox::SetProgramFolder(before);
    EXPECT_EQ(GetProcessFolder(nullptr, MAX_PATH), 1);
}
