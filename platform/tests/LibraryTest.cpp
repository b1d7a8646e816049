/*
 * Checks the Win32-style library calls against shared libraries placed in a sandbox's folders:
 * load, look up an export, call it, ask for the path, free. The handle ties these steps together:
 * a load hands one out and counts a reference, and the last free makes it stale for the calls that
 * take it. Failures are read from GetLastError and, in some tests, from the text a DebugCapture
 * collects, so both are prepared before the call under test.
 */
#include "platform/Library.h"

#include "platform/Com.h"
#include "platform/Debug.h"
#include "platform/FileApi.h"
#include "platform/tests/RuntimeSandbox.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <thread>
#include <vector>

namespace {

using PlainAnswerFn = int (*)();
constexpr int kPlainAnswer = 7;

using LibraryTest = RuntimeSandbox;

} // namespace

// A bare name is sought in PageHost only, while a name with a leading slash of either kind is a
// path from the device root. Stray.dll therefore fails although it exists, and Deeper.QPage loads
// only when its folder is given.
TEST_F(LibraryTest, ABareNameIsFoundInTheProgramFolderOnly)
{
    InstallPlain("PageHost/Plain.dll");
    InstallPlain("Stray.dll");
    InstallPlain("Sub/Deeper.QPage");

    struct Case {
        LPCWSTR name;
        bool loads;
    } cases[] = {
        {u"Plain.dll", true},
        {u"plain.DLL", true},                 // names match without regard to case
        {u"\\PageHost\\Plain.dll", true},    // a device path
        {u"/Sub/Deeper.QPage", true},
        {u"Stray.dll", false},               // in the root, not in the program folder
        {u"Deeper.QPage", false},
        {u"libhvrplatform.so", false},       // in the build folder and loaded: still not by a bare name
        {u"Missing.dll", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(Utf8Of(c.name));
        hvr::DebugCapture capture;
        // Cleared each round, or the code left by the previous failing name would satisfy the
        // check below.
        SetLastError(ERROR_SUCCESS);
        HMODULE module = LoadLibraryW(c.name);
        EXPECT_EQ(module != nullptr, c.loads);
        if (!module) {
            EXPECT_EQ(GetLastError(), ERROR_MOD_NOT_FOUND);
            EXPECT_TRUE(capture.Contains(c.name)) << "the debug line names the library";
            continue;
        }
        auto answer = reinterpret_cast<PlainAnswerFn>(GetProcAddress(module, "PlainLibraryAnswer"));
        ASSERT_NE(answer, nullptr);
        EXPECT_EQ(answer(), kPlainAnswer);
        EXPECT_TRUE(FreeLibrary(module));
    }
    // Failed loads count as well: four names load and four do not, and the total is 8.
    EXPECT_EQ(hvr::ComStats::LoadLibraryCalls(), std::size(cases));
}

TEST_F(LibraryTest, LoadsAreCountedPerLibraryAndAFreedHandleIsRefused)
{
    InstallPlain("PageHost/Plain.dll");
    HMODULE first = LoadLibraryW(u"Plain.dll");
    // Another spelling of the same file must add a reference to the loaded library, not load it a
    // second time: the count goes from 1 to 2.
    HMODULE second = LoadLibraryW(u"\\pagehost\\PLAIN.dll");
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(second, first) << "one library, one handle";

    std::u16string path;
    ASSERT_TRUE(hvr::Library::DevicePath(first, path));
    EXPECT_EQ(path, u"\\PageHost\\Plain.dll") << "the path it was first found under";

    EXPECT_TRUE(FreeLibrary(first));
    EXPECT_NE(GetProcAddress(first, "PlainLibraryAnswer"), nullptr) << "one reference is left";
    EXPECT_TRUE(FreeLibrary(second));

    hvr::DebugCapture capture;
    SetLastError(ERROR_SUCCESS);
    EXPECT_EQ(GetProcAddress(first, "PlainLibraryAnswer"), nullptr);
    EXPECT_EQ(GetLastError(), ERROR_INVALID_HANDLE);
    EXPECT_FALSE(FreeLibrary(first));
    EXPECT_EQ(GetLastError(), ERROR_INVALID_HANDLE);
    EXPECT_FALSE(hvr::Library::DevicePath(first, path));
    EXPECT_TRUE(capture.Contains(u"not a loaded library"));

    HMODULE again = LoadLibraryW(u"Plain.dll");
    ASSERT_NE(again, nullptr);
    EXPECT_NE(again, first) << "a handle is never reused";
    EXPECT_TRUE(FreeLibrary(again));
}

TEST_F(LibraryTest, ModuleFileNameIsTheDevicePathTheLibraryWasFoundUnder)
{
    InstallPlain("PageHost/Plain.dll");
    InstallPlain("Other/Deck.QPage");
    HMODULE plain = LoadLibraryW(u"Plain.dll");
    HMODULE deck = LoadLibraryW(u"\\Other\\Deck.QPage");
    ASSERT_NE(plain, nullptr);
    ASSERT_NE(deck, nullptr);

    WCHAR path[MAX_PATH];
    // The result is the length without the terminator: 9 characters for \PageHost and 10 for
    // \Plain.dll make 19.
    EXPECT_EQ(GetModuleFileNameW(plain, path, MAX_PATH), 19u);
    EXPECT_EQ(std::u16string(path), u"\\PageHost\\Plain.dll");
    EXPECT_EQ(GetModuleFileNameW(deck, path, MAX_PATH), 17u);
    EXPECT_EQ(std::u16string(path), u"\\Other\\Deck.QPage");
    // Six units hold five characters and the terminator, and a cut result reports the buffer size,
    // 6, instead of the length needed.
    WCHAR small[6];
    EXPECT_EQ(GetModuleFileNameW(plain, small, 6), 6u);
    EXPECT_EQ(std::u16string(small), u"\\Page") << "cut and terminated";
    EXPECT_EQ(GetLastError(), ERROR_INSUFFICIENT_BUFFER);

    EXPECT_TRUE(FreeLibrary(plain));
    EXPECT_TRUE(FreeLibrary(deck));
    // A stale handle gives ERROR_MOD_NOT_FOUND here, unlike GetProcAddress and FreeLibrary, which
    // set ERROR_INVALID_HANDLE.
    EXPECT_EQ(GetModuleFileNameW(plain, path, MAX_PATH), 0u);
    EXPECT_EQ(GetLastError(), ERROR_MOD_NOT_FOUND);
}

// On Linux, dlsym on a handle also searches the libraries it depends on, so malloc must be turned
// down as not belonging to the server itself. The ordinal case passes the number 3 in place of a
// pointer, which must not be read as a string.
TEST_F(LibraryTest, ExportsAreLookedUpInThatLibraryOnly)
{
    InstallServer();
    HMODULE server = LoadLibraryW(u"TestServer.dll");
    ASSERT_NE(server, nullptr);

    EXPECT_NE(GetProcAddress(server, "DllGetClassObject"), nullptr);
    EXPECT_EQ(GetProcAddressW(server, u"DllRegisterServer"),
              reinterpret_cast<FARPROC>(GetProcAddress(server, "DllRegisterServer")));

    struct Case {
        const char* what;
        // Held as a function so that the call runs inside the loop, after the last error is
        // cleared; a result computed while the table is built would lose its error code.
        std::function<FARPROC()> call;
        DWORD error;
    } cases[] = {
        {"missing export", [&] { return GetProcAddress(server, "NoSuchExport"); }, ERROR_PROC_NOT_FOUND},
        {"export of a library it uses", [&] { return GetProcAddress(server, "malloc"); }, ERROR_PROC_NOT_FOUND},
        {"null name", [&] { return GetProcAddress(server, nullptr); }, ERROR_INVALID_PARAMETER},
        {"ordinal", [&] { return GetProcAddress(server, reinterpret_cast<LPCSTR>(ULONG_PTR{3})); },
         ERROR_PROC_NOT_FOUND},
        {"null wide name", [&] { return GetProcAddressW(server, nullptr); }, ERROR_INVALID_PARAMETER},
        {"null module", [] { return GetProcAddress(nullptr, "DllGetClassObject"); }, ERROR_INVALID_HANDLE},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        SetLastError(ERROR_SUCCESS);
        EXPECT_EQ(c.call(), nullptr);
        EXPECT_EQ(GetLastError(), c.error);
    }
    EXPECT_TRUE(FreeLibrary(server));
}

TEST_F(LibraryTest, NullOrEmptyNamesAreRefused)
{
    for (LPCWSTR name : {static_cast<LPCWSTR>(nullptr), u""}) {
        SetLastError(ERROR_SUCCESS);
        EXPECT_EQ(LoadLibraryW(name), nullptr);
        EXPECT_EQ(GetLastError(), ERROR_INVALID_PARAMETER);
    }
}

TEST_F(LibraryTest, ThreadsLoadingAndFreeingOneLibraryKeepItsCount)
{
    InstallPlain("PageHost/Plain.dll");
    // This reference keeps the count above zero while the threads run, so the library stays loaded
    // and each of them must get this same handle.
    HMODULE held = LoadLibraryW(u"Plain.dll");
    ASSERT_NE(held, nullptr);
    constexpr int kThreads = 4;
    constexpr int kRounds = 50;
    std::vector<std::thread> threads;
    for (int t = 0; t < kThreads; ++t) {
        threads.emplace_back([held] {
            for (int i = 0; i < kRounds; ++i) {
                HMODULE module = LoadLibraryW(u"Plain.dll");
                EXPECT_EQ(module, held);
                auto answer = reinterpret_cast<PlainAnswerFn>(GetProcAddress(module, "PlainLibraryAnswer"));
                EXPECT_TRUE(answer && answer() == kPlainAnswer);
                EXPECT_TRUE(FreeLibrary(module));
            }
        });
    }
    for (std::thread& t : threads)
        t.join();
    // After 200 balanced load and free pairs one reference is left. A lost decrement would let the
    // second free succeed, and a lost increment could unload the library early.
    EXPECT_TRUE(FreeLibrary(held));
    EXPECT_FALSE(FreeLibrary(held)) << "every reference was dropped";
}

namespace {

std::string ReadBytes(const std::string& path)
{
    std::ifstream file(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
}

void WriteBytes(const std::filesystem::path& path, const std::string& bytes)
{
    std::ofstream file(path, std::ios::binary | std::ios::trunc);
    file.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

} // namespace

// Mapping a file shorter than its headers claim can kill the process with SIGBUS on first touch,
// so truncation has to be found from the file's own bytes.
TEST_F(LibraryTest, ADamagedFileIsRefusedBeforeTheSystemLoaderMapsIt)
{
    const std::string whole = ReadBytes(HVR_TEST_PLAIN_PATH);
    // More than 4096 bytes puts the middle cut past 2048, so that the cuts at 64, 2000 and the
    // middle are three different cases.
    ASSERT_GT(whole.size(), 4096u);
    std::string otherMachine = whole;
    // Flipping the low bit gives a wrong machine number whatever the host is: 62 for x86-64
    // becomes 63.
    otherMachine[18] = static_cast<char>(otherMachine[18] ^ 0x01); // e_machine
    std::string executable = whole;
    executable[16] = 2; // e_type ET_EXEC

    struct Case {
        const char* what;
        std::string bytes;
        const char16_t* reason;
    } cases[] = {
        {"empty", std::string(), u"not a shared library"},
        {"a text file", std::string("not a library at all, but long enough for a header of sixty-four bytes\n"),
         u"not a shared library"},
        {"the ELF header only", whole.substr(0, 64), u"truncated"},
        {"cut at 2000 bytes", whole.substr(0, 2000), u"truncated"},
        {"cut in its middle", whole.substr(0, whole.size() / 2), u"truncated"},
        {"one byte short", whole.substr(0, whole.size() - 1), u"truncated"},
        {"another machine", otherMachine, u"another architecture"},
        {"an executable", executable, u"not a shared library"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        WriteBytes(std::filesystem::path(Root()) / "PageHost" / "Damaged.dll", c.bytes);
        hvr::DebugCapture capture;
        SetLastError(ERROR_SUCCESS);
        EXPECT_EQ(LoadLibraryW(u"Damaged.dll"), nullptr);
        EXPECT_EQ(GetLastError(), ERROR_BAD_EXE_FORMAT);
        EXPECT_TRUE(capture.Contains(u"Damaged.dll")) << "the debug line names the library";
        EXPECT_TRUE(capture.Contains(c.reason)) << hvr::ToUtf8Lossy(capture.Text());
    }
    // The same name now loads, so the eight refusals came from the bytes alone and none of them
    // was remembered.
    WriteBytes(std::filesystem::path(Root()) / "PageHost" / "Damaged.dll", whole);
    HMODULE module = LoadLibraryW(u"Damaged.dll");
    EXPECT_NE(module, nullptr) << "the whole file loads";
    EXPECT_TRUE(FreeLibrary(module));
}
