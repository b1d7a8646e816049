// The binder on the real path: the registry, the COM runtime and the library
// loader, with a small server library in the program folder of a sandbox.

#include "common/SvcBinder.h"

#include "common/ServerRegistration.h"
#include "common/tests/BinderTestServer.h"
#include "platform/Com.h"
#include "platform/Debug.h"
#include "platform/Registry.h"
#include "platform/testing/TempSandbox.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <string>

namespace {

// Calls SvcCreateInstance and SvcRegister against server libraries installed in a sandbox, and
// checks the results, the number of creations and loads, and the debug lines. One sandbox serves
// the whole suite, while the registry and the call counters are process-wide state that SetUp
// clears before each test and the table loops clear again where their rows depend on it. A row of
// the main table goes through reset, optional registration, start of the capture and the call, and
// then compares the counts.
constexpr LPCWSTR kProgramFolder = u"\\PageHost\\";
constexpr LPCWSTR kMissingLibrary = u"MissingSvc.dll";
constexpr LPCWSTR kPlantedLibrary = u"PlantedSvc.dll"; // lies in the root, not in the program folder
constexpr LPCWSTR kUnknownProgId = u"Nobody.Object";

std::u16string Line(LPCWSTR head, LPCWSTR library)
{
    return std::u16string(head) + library;
}

// Counts whole-line matches, so a line with extra text around the expected one is not counted.
// Lines() is called once, because both iterators must come from the same container.
size_t CountLines(const hvr::DebugCapture& capture, const std::u16string& line)
{
    const auto lines = capture.Lines();
    return static_cast<size_t>(std::count(lines.begin(), lines.end(), line));
}

class SvcBinderTest : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        s_sandbox.emplace("hvr-binder");
        ASSERT_TRUE(s_sandbox->Ready());
        ASSERT_TRUE(s_sandbox->UseProgramFolder(kProgramFolder));
        ASSERT_TRUE(s_sandbox->Install(BINDER_TEST_SERVER, "PageHost/BinderTestSvc.dll"));
        ASSERT_TRUE(s_sandbox->Install(BINDER_NOREG_SERVER, "PageHost/BinderNoRegSvc.dll"));
        // This is the same server that registers properly from the program folder, so when its row
        // fails to load, the location is the only difference.
        ASSERT_TRUE(s_sandbox->Install(BINDER_TEST_SERVER, "PlantedSvc.dll"));
    }
    static void TearDownTestSuite() { s_sandbox.reset(); }
    void SetUp() override
    {
        hvr::Registry::Reset();
        hvr::ComStats::Reset();
    }

    // Static because the suite hooks are static and gtest builds a new fixture object for each
    // test. The optional delays construction until SetUpTestSuite and lets TearDownTestSuite
    // destroy the sandbox at a fixed point.
    static std::optional<hvr::testing::TempSandbox> s_sandbox;
};

std::optional<hvr::testing::TempSandbox> SvcBinderTest::s_sandbox;

// One call and its expected outcome. A null library, progId or clsid is passed on as null, and
// result is 1 for an object and 0 for none.
struct BindCase {
    const char* name;
    bool registeredBefore;
    LPCWSTR library;
    LPCWSTR progId;
    const CLSID* clsid;
    int result;
    size_t creations;
    size_t loads;
    size_t registrations; // "Regedit Dll" lines
    size_t loadErrors;    // "Laod Dll" lines
    size_t entryErrors;   // "GetProcAddress Dll" lines
};

} // namespace

TEST_F(SvcBinderTest, CountsCreationsAndRegistrationsOnTheRealPath)
{
    // The counts show the retry. A self-registering library costs a failed creation, one load with
    // one registration, and a second creation that succeeds: 2, 1, 1. When the class stays
    // unavailable, the library is loaded twice but creation is still tried only twice. An
    // unregistered ProgID gives no class to create, so those rows expect 0 creations even where
    // the library is loaded.
    const BindCase cases[] = {
        {"registered service", true, kBinderTestLibrary, nullptr, &CLSID_BinderTest, 1, 1, 0, 0, 0, 0},
        {"self-registering library", false, kBinderTestLibrary, nullptr, &CLSID_BinderTest, 1, 2, 1, 1, 0, 0},
        {"library missing", false, kMissingLibrary, nullptr, &CLSID_BinderTest, 0, 2, 2, 0, 2, 0},
        {"library without DllRegisterServer", false, kBinderNoRegisterLibrary, nullptr, &CLSID_BinderTest, 0, 2, 2, 0, 0, 2},
        {"library that registers another class", false, kBinderTestLibrary, nullptr, &CLSID_BinderUnknown, 0, 2, 2, 2, 0, 0},
        {"library outside the program folder", false, kPlantedLibrary, nullptr, &CLSID_BinderTest, 0, 2, 2, 0, 2, 0},
        {"no library path", false, nullptr, nullptr, &CLSID_BinderTest, 0, 1, 0, 0, 0, 0},
        {"ProgID registered by its library", false, kBinderTestLibrary, kBinderTestProgId, nullptr, 1, 1, 1, 1, 0, 0},
        {"ProgID not registered, no library", false, nullptr, kUnknownProgId, &CLSID_BinderTest, 0, 0, 0, 0, 0, 0},
        {"ProgID that the library does not register", false, kBinderTestLibrary, kUnknownProgId, nullptr, 0, 0, 2, 2, 0, 0},
    };
    for (const BindCase& c : cases) {
        SCOPED_TRACE(c.name);
        // SetUp runs once for the whole table, so without this reset a class registered by one row
        // would still be there for the next.
        hvr::Registry::Reset();
        if (c.registeredBefore) {
            ASSERT_EQ(RegisterServer(CLSID_BinderTest, kBinderTestLibrary, nullptr, kBinderTestName, nullptr), 0);
        }
        // Cleared after the preparatory registration, so that only the work of the call under test
        // is counted.
        hvr::ComStats::Reset();
        hvr::DebugCapture capture;
        int sentinel = 0;
        // Starts non-null, so the null check after a failed call proves that the call itself
        // cleared the pointer.
        void* object = &sentinel;

        EXPECT_EQ(SvcCreateInstance(&object, c.library, c.progId, c.clsid, &IID_IBinderTest), c.result);

        EXPECT_EQ(hvr::ComStats::CreateInstanceCalls(), c.creations);
        EXPECT_EQ(hvr::ComStats::LoadLibraryCalls(), c.loads);
        // Appending a null pointer to a string is undefined, so a row without a library looks for
        // lines with an empty name and expects none.
        const LPCWSTR library = c.library ? c.library : u"";
        EXPECT_EQ(CountLines(capture, Line(u"Regedit Dll = ", library)), c.registrations);
        EXPECT_EQ(CountLines(capture, Line(u"Laod Dll  error = ", library)), c.loadErrors);
        EXPECT_EQ(CountLines(capture, Line(u"GetProcAddress Dll  error = ", library)), c.entryErrors);
        if (c.result == 0) {
            EXPECT_EQ(object, nullptr);
            continue;
        }
        // The caller holds exactly one reference.
        auto* service = static_cast<IBinderTest*>(object);
        ASSERT_NE(service, nullptr);
        EXPECT_EQ(service->LiveObjects(), 1);
        EXPECT_EQ(service->AddRef(), 2u);
        EXPECT_EQ(service->Release(), 1u);
        EXPECT_EQ(service->Release(), 0u);
    }
}

TEST_F(SvcBinderTest, NullOutPointerCreatesNothing)
{
    EXPECT_EQ(SvcCreateInstance(nullptr, kBinderTestLibrary, nullptr, &CLSID_BinderTest, &IID_IBinderTest), 0);
    EXPECT_EQ(hvr::ComStats::CreateInstanceCalls(), 0u);
    EXPECT_EQ(hvr::ComStats::LoadLibraryCalls(), 0u);
}

TEST_F(SvcBinderTest, MissingIdsGiveNoObjectAndADebugLine)
{
    struct Case {
        const char* name;
        const CLSID* clsid;
        const IID* iid;
    } cases[] = {
        {"no class id and no ProgID", nullptr, &IID_IBinderTest},
        {"no interface id", &CLSID_BinderTest, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        hvr::ComStats::Reset();
        hvr::DebugCapture capture;
        int sentinel = 0;
        void* object = &sentinel;
        EXPECT_EQ(SvcCreateInstance(&object, kBinderTestLibrary, nullptr, c.clsid, c.iid), 0);
        EXPECT_EQ(object, nullptr);
        EXPECT_EQ(hvr::ComStats::CreateInstanceCalls(), 0u);
        EXPECT_FALSE(capture.Lines().empty());
    }
}

// Here 0 means success and 1 failure, the reverse of SvcCreateInstance. The registry is checked as
// well, so the return value has to agree with what was really written.
TEST_F(SvcBinderTest, RegisterReportsWhetherTheEntryRan)
{
    struct Case {
        const char* name;
        LPCWSTR library;
        int result;
        bool classRegistered;
    } cases[] = {
        {"null name", nullptr, 1, false},
        {"library missing", kMissingLibrary, 1, false},
        {"no registration entry", kBinderNoRegisterLibrary, 1, false},
        {"registering library", kBinderTestLibrary, 0, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        hvr::Registry::Reset();
        EXPECT_EQ(SvcRegister(c.library), c.result);
        // Stays null when the key can't be opened, which is how the close below knows whether
        // there is a handle to release.
        HKEY key = nullptr;
        const LONG opened = RegOpenKeyExW(HKEY_CLASSES_ROOT, u"BinderTestSvc.Object\\CLSID", 0, KEY_READ, &key);
        EXPECT_EQ(opened == ERROR_SUCCESS, c.classRegistered);
        if (key)
            RegCloseKey(key);
    }
}
