/*
 * Exercises COM class creation, class-id and ProgID text, initialisation counting, call statistics
 * and registry saving against a small server library. A class is registered either by the server's
 * own DllRegisterServer or by writing its InprocServer32 key directly, and CoCreateInstance then
 * has to find the library through that key. The registry and the statistics are shared runtime
 * state, and several tests count on both being fresh when they start. The server's exported
 * counters show whether objects and factories were released.
 */
#include "platform/Com.h"

#include "platform/Debug.h"
#include "platform/Library.h"
#include "platform/Registry.h"
#include "platform/tests/RuntimeSandbox.h"
#include "platform/tests/TestServer.h"

#include <gtest/gtest.h>

#include <string>
#include <thread>

namespace {

// No library in these tests serves this class, even where one is registered for it. It also serves
// as a starting value that is not GUID_NULL, to show that an output was overwritten.
constexpr CLSID kOtherClsid = {0x11111111, 0x2222, 0x3333, {0x44, 0x44, 0x55, 0x55, 0x55, 0x55, 0x55, 0x55}};
// Never dereferenced. It only makes an out pointer start as something other than null, so that a
// null found later must have been written by the call.
void* const kGarbage = reinterpret_cast<void*>(0x5A5A5A5A);

std::u16string ClsidText(REFCLSID clsid)
{
    LPOLESTR text = nullptr;
    EXPECT_EQ(StringFromCLSID(clsid, &text), S_OK);
    // The text is allocated for the caller, so it is copied and then freed. A string cannot be
    // built from a null pointer, hence the fallback, while CoTaskMemFree accepts null.
    std::u16string copy = text ? text : u"";
    CoTaskMemFree(text);
    return copy;
}

void SetDefaultText(const std::u16string& path, const std::u16string& value)
{
    HKEY key = nullptr;
    // Opens the key if it already exists, so calling this again for the same path replaces the
    // value. A failed ASSERT leaves only this helper, and the calling test carries on.
    ASSERT_EQ(RegCreateKeyExW(HKEY_CLASSES_ROOT, path.c_str(), 0, nullptr, 0, 0, nullptr, &key, nullptr),
              ERROR_SUCCESS);
    // A null name selects the key's default value. The size is in bytes and includes the
    // terminator: "Plain.dll" has 9 characters and is stored as 20 bytes.
    ASSERT_EQ(RegSetValueExW(key, nullptr, 0, REG_SZ, reinterpret_cast<const BYTE*>(value.c_str()),
                             static_cast<DWORD>((value.size() + 1) * sizeof(WCHAR))),
              ERROR_SUCCESS);
    RegCloseKey(key);
}

// Registers clsid as served by the library named (bare name or device path).
void RegisterServerLibrary(REFCLSID clsid, const std::u16string& library)
{
    SetDefaultText(u"CLSID\\" + ClsidText(clsid) + u"\\InprocServer32", library);
}

class ComTest : public RuntimeSandbox {
protected:
    // Loads the test server from the program folder and runs its DllRegisterServer.
    void RunDllRegisterServer()
    {
        HMODULE server = LoadLibraryW(kTestServerFileName);
        ASSERT_NE(server, nullptr);
        auto regist = reinterpret_cast<LPFNREGISTERSERVER>(GetProcAddressW(server, u"DllRegisterServer"));
        ASSERT_NE(regist, nullptr);
        EXPECT_EQ(regist(), S_OK);
        // Gives back the load made above, so a later creation cannot lean on this reference and
        // depends on what was written to the registry.
        EXPECT_TRUE(FreeLibrary(server));
    }

    // What is alive in the server library loaded from the program folder.
    static LONG ServerCount(const char* exportName)
    {
        // When the server is already loaded this yields the same module, so the counters read are
        // those of the running server. The matching FreeLibrary leaves its load count as it was. A
        // missing library or export gives -1, which cannot be mistaken for a count of 0.
        HMODULE server = LoadLibraryW(kTestServerFileName);
        if (!server)
            return -1;
        auto count = reinterpret_cast<TestServerCountFn>(GetProcAddress(server, exportName));
        const LONG value = count ? count() : -1;
        FreeLibrary(server);
        return value;
    }
};

} // namespace

TEST_F(ComTest, AClassRegisteredByDllRegisterServerIsCreatedFromAFreshRegistry)
{
    InstallServer();
    RunDllRegisterServer();

    // Confirms that registration wrote the key before anything is created, so a failure here
    // points at registration and not at creation.
    HKEY key = nullptr;
    const std::u16string inproc = u"CLSID\\" + ClsidText(CLSID_HvrTestObject) + u"\\InprocServer32";
    ASSERT_EQ(RegOpenKeyExW(HKEY_CLASSES_ROOT, inproc.c_str(), 0, 0, &key), ERROR_SUCCESS);
    RegCloseKey(key);

    void* object = kGarbage;
    ASSERT_EQ(CoCreateInstance(CLSID_HvrTestObject, nullptr, CLSCTX_INPROC_SERVER, IID_IHvrTestObject, &object), S_OK);
    ASSERT_NE(object, nullptr);
    auto* test = static_cast<IHvrTestObject*>(object);
    EXPECT_EQ(test->Answer(), kTestObjectAnswer);
    EXPECT_EQ(ServerCount(kTestServerLiveObjects), 1);
    EXPECT_EQ(ServerCount(kTestServerFactoryReferences), 0) << "the runtime released the class factory";
    // Release returns the references left, so 0 shows that the caller held the only one.
    EXPECT_EQ(test->Release(), 0u);
    EXPECT_EQ(ServerCount(kTestServerLiveObjects), 0);
}

TEST_F(ComTest, CreationFailuresLeaveTheOutPointerNull)
{
    InstallServer();
    InstallServer("Elsewhere/TestServer.dll");
    InstallPlain("PageHost/Plain.dll");
    RunDllRegisterServer();

    // The expected code tells how far creation got: REGDB_E_CLASSNOTREG means no usable
    // registration, CO_E_DLLNOTFOUND a registered library that could not be loaded, and
    // CLASS_E_CLASSNOTAVAILABLE a library that was loaded but offers no such class. The device
    // path case therefore proves that the library outside the program folder was found, since only
    // then can it turn kOtherClsid down.
    struct Case {
        const char* what;
        std::u16string library; // registered for kOtherClsid; empty: not registered
        DWORD context;
        HRESULT expected;
    } cases[] = {
        {"not registered", u"", CLSCTX_INPROC_SERVER, REGDB_E_CLASSNOTREG},
        {"library missing", u"Missing.dll", CLSCTX_INPROC_SERVER, CO_E_DLLNOTFOUND},
        {"bare name outside the program folder", u"TestServerCopy.dll", CLSCTX_INPROC_SERVER,
         CO_E_DLLNOTFOUND},
        {"no DllGetClassObject", u"Plain.dll", CLSCTX_INPROC_SERVER, CLASS_E_CLASSNOTAVAILABLE},
        {"class unknown to its server", kTestServerFileName, CLSCTX_INPROC_SERVER,
         CLASS_E_CLASSNOTAVAILABLE},
        {"server elsewhere by device path", u"\\Elsewhere\\TestServer.dll", CLSCTX_INPROC_SERVER,
         CLASS_E_CLASSNOTAVAILABLE},
        {"no in-process server asked for", kTestServerFileName, CLSCTX_LOCAL_SERVER,
         REGDB_E_CLASSNOTREG},
    };
    Install(HVR_TEST_SERVER_PATH, "TestServerCopy.dll"); // in the root, not in the program folder
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Leaves each case with only its own registration. It also wipes what DllRegisterServer
        // wrote, which is why the server is registered again after the loop.
        hvr::Registry::Reset();
        if (!c.library.empty())
            RegisterServerLibrary(kOtherClsid, c.library);
        void* object = kGarbage;
        EXPECT_EQ(CoCreateInstance(kOtherClsid, nullptr, c.context, IID_IUnknown, &object), c.expected);
        EXPECT_EQ(object, nullptr);
    }

    hvr::Registry::Reset();
    RunDllRegisterServer();
    void* object = kGarbage;
    // Here the class exists and only the interface is wrong. The live count of 0 checked below
    // shows that no object is left behind by the failed request.
    EXPECT_EQ(CoCreateInstance(CLSID_HvrTestObject, nullptr, CLSCTX_INPROC_SERVER, IID_IClassFactory, &object),
              E_NOINTERFACE)
        << "an interface the object does not have";
    EXPECT_EQ(object, nullptr);
    EXPECT_EQ(ServerCount(kTestServerLiveObjects), 0);
    // With no out pointer there is nowhere to put null, so the call reports E_POINTER.
    EXPECT_EQ(CoCreateInstance(CLSID_HvrTestObject, nullptr, CLSCTX_INPROC_SERVER, IID_IUnknown, nullptr), E_POINTER);
}

TEST_F(ComTest, AServerNamedByDevicePathIsLoadedThroughTheSandbox)
{
    InstallServer("Elsewhere/TestServer.dll");
    // The path differs in case from the file installed above, so the sandbox must match names
    // without regard to case although Linux file names are case-sensitive. DllRegisterServer is
    // not run, so this key is the only registration.
    RegisterServerLibrary(CLSID_HvrTestObject, u"\\elsewhere\\testserver.DLL");
    IUnknown* object = nullptr;
    ASSERT_EQ(CoCreateInstance(CLSID_HvrTestObject, nullptr, CLSCTX_ALL, IID_IUnknown, reinterpret_cast<void**>(&object)),
              S_OK);
    ASSERT_NE(object, nullptr);
    EXPECT_EQ(object->Release(), 0u);
}

TEST_F(ComTest, ClsidFromProgIdFollowsTheRegistry)
{
    CLSID clsid = kOtherClsid;
    EXPECT_EQ(CLSIDFromProgID(kTestServerProgId, &clsid), CO_E_CLASSSTRING);
    EXPECT_EQ(clsid, GUID_NULL);

    InstallServer();
    RunDllRegisterServer();
    // The ProgID is given in lower case, as registry key names are matched without regard to case.
    ASSERT_EQ(CLSIDFromProgID(u"hvrtest.object", &clsid), S_OK);
    EXPECT_EQ(clsid, CLSID_HvrTestObject);

    // Points the ProgID at another class to show that the answer is read from the registry on each
    // call. That class has no registration of its own, and the lookup does not require one.
    SetDefaultText(std::u16string(kTestServerProgId) + u"\\CLSID", ClsidText(kOtherClsid));
    ASSERT_EQ(CLSIDFromProgID(kTestServerProgId, &clsid), S_OK);
    EXPECT_EQ(clsid, kOtherClsid);

    // A value that is present but malformed gives the same error as a missing ProgID, and the
    // class id from the previous lookup must not survive.
    SetDefaultText(std::u16string(kTestServerProgId) + u"\\CLSID", u"not a class id");
    EXPECT_EQ(CLSIDFromProgID(kTestServerProgId, &clsid), CO_E_CLASSSTRING);
    EXPECT_EQ(clsid, GUID_NULL);
    EXPECT_EQ(CLSIDFromProgID(nullptr, &clsid), CO_E_CLASSSTRING);
    EXPECT_EQ(CLSIDFromProgID(kTestServerProgId, nullptr), E_INVALIDARG);
}

TEST_F(ComTest, ClassIdTextRoundTripsAndMalformedTextIsRefused)
{
    // Fixes the exact output form: braces, dashes and upper-case digits. Reading, tested next,
    // accepts lower case too.
    EXPECT_EQ(ClsidText(CLSID_HvrTestObject), u"{5E1C0A4B-2D3F-4B6A-9C11-7A3E5820D46F}");
    CLSID clsid{};
    ASSERT_EQ(CLSIDFromString(u"{5e1c0a4b-2d3f-4b6a-9c11-7a3e5820d46f}", &clsid), S_OK);
    EXPECT_EQ(clsid, CLSID_HvrTestObject);
    ASSERT_EQ(CLSIDFromString(ClsidText(IID_IClassFactory).c_str(), &clsid), S_OK);
    EXPECT_EQ(clsid, IID_IClassFactory);

    // Several of these keep the valid length of 38 characters, such as the one with its last dash
    // moved one place, so checking the length alone would not refuse them.
    for (LPCOLESTR text : {u"5E1C0A4B-2D3F-4B6A-9C11-7A3E5820D46F", u"{5E1C0A4B-2D3F-4B6A-9C11-7A3E5820D46}",
                           u"{5E1C0A4B-2D3F-4B6A-9C11-7A3E5820D46F0}", u"{5E1C0A4B+2D3F-4B6A-9C11-7A3E5820D46F}",
                           u"{5E1C0A4G-2D3F-4B6A-9C11-7A3E5820D46F}", u"{5E1C0A4B-2D3F-4B6A-9C1-17A3E5820D46F}",
                           u"(5E1C0A4B-2D3F-4B6A-9C11-7A3E5820D46F)", u"", u"HvrTest.Object"}) {
        SCOPED_TRACE(Utf8Of(text));
        clsid = kOtherClsid;
        EXPECT_EQ(CLSIDFromString(text, &clsid), CO_E_CLASSSTRING);
        EXPECT_EQ(clsid, GUID_NULL);
    }
    EXPECT_EQ(CLSIDFromString(nullptr, &clsid), CO_E_CLASSSTRING);
    EXPECT_EQ(StringFromCLSID(CLSID_HvrTestObject, nullptr), E_INVALIDARG);
}

TEST_F(ComTest, InitialisationIsCountedPerThread)
{
    // Runs on a new thread, so the count starts at zero and the test runner's own thread is left
    // uninitialised.
    std::thread([] {
        EXPECT_EQ(CoInitializeEx(nullptr, COINIT_MULTITHREADED), S_OK);
        // S_FALSE still counts as an initialisation and needs its own CoUninitialize, while the
        // refused change of mode below does not. That makes two calls to undo.
        EXPECT_EQ(CoInitializeEx(nullptr, COINIT_MULTITHREADED), S_FALSE);
        EXPECT_EQ(CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED), RPC_E_CHANGED_MODE);
        // Joined while the outer thread is still multithreaded, so success shows that the mode
        // belongs to a thread and not to the process.
        std::thread([] { EXPECT_EQ(CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED), S_OK) << "a thread of its own"; })
            .join();
        CoUninitialize();
        CoUninitialize();
        EXPECT_EQ(CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED), S_OK) << "uninitialised: any mode again";
        CoUninitialize();
        // Capturing starts after the balanced calls, so the message must come from the one call
        // too many.
        hvr::DebugCapture capture;
        CoUninitialize();
        EXPECT_TRUE(capture.Contains(u"not initialised"));
    }).join();
}

TEST_F(ComTest, StatsCountCreationsCallerLoadsAndServerLoads)
{
    InstallServer();
    RunDllRegisterServer();
    // The single load is the one made by RunDllRegisterServer. The reset that follows keeps it out
    // of the figures below.
    EXPECT_EQ(hvr::ComStats::LoadLibraryCalls(), 1u);
    hvr::ComStats::Reset();

    for (int i = 0; i < 3; ++i) {
        IUnknown* object = nullptr;
        ASSERT_EQ(CoCreateInstance(CLSID_HvrTestObject, nullptr, CLSCTX_INPROC_SERVER, IID_IUnknown,
                                   reinterpret_cast<void**>(&object)),
                  S_OK);
        object->Release();
    }
    void* none = nullptr;
    EXPECT_EQ(CoCreateInstance(kOtherClsid, nullptr, CLSCTX_INPROC_SERVER, IID_IUnknown, &none), REGDB_E_CLASSNOTREG);
    // Three successful creations and one refused for lack of registration: failed calls are
    // counted as well.
    EXPECT_EQ(hvr::ComStats::CreateInstanceCalls(), 4u);
    EXPECT_EQ(hvr::ComStats::ServerLoads(), 1u) << "the server stays loaded between creations";
    EXPECT_EQ(hvr::ComStats::LoadLibraryCalls(), 0u) << "the runtime's own loads are not the caller's";
}

TEST_F(ComTest, ASavedRegistrySeedsCreationAfterAReset)
{
    InstallServer();
    RunDllRegisterServer();
    ASSERT_TRUE(hvr::Registry::Save(u"\\PageHost\\Registry.reg"));
    hvr::Registry::Reset();
    void* object = kGarbage;
    // Failing here proves that the reset really removed the registration, so the success after
    // loading can only come from the saved file.
    EXPECT_EQ(CoCreateInstance(CLSID_HvrTestObject, nullptr, CLSCTX_INPROC_SERVER, IID_IUnknown, &object),
              REGDB_E_CLASSNOTREG);
    ASSERT_TRUE(hvr::Registry::Load(u"\\PageHost\\Registry.reg"));
    ASSERT_EQ(CoCreateInstance(CLSID_HvrTestObject, nullptr, CLSCTX_INPROC_SERVER, IID_IUnknown, &object), S_OK);
    static_cast<IUnknown*>(object)->Release();
    EXPECT_EQ(ServerCount(kTestServerLiveObjects), 0);
}
