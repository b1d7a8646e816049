/*
 * Creates in-process COM objects from registry entries and converts GUIDs to and from their braced
 * text. CoCreateInstance turns the class id into a registry path, reads the library name there,
 * loads the library, passes its reference to HoldServer and lets CreateFromFactory make the
 * object. CLSIDFromProgID uses the same registry read and leaves the parsing to CLSIDFromString.
 * Initialisation is counted per thread, while the held libraries, guarded by a mutex, and the
 * atomic counters are shared by the whole process.
 */
#include "platform/Com.h"

#include "platform/Debug.h"
#include "platform/Library.h"
#include "platform/Registry.h"

#include <atomic>
#include <cstdlib>
#include <cstring>
#include <mutex>
#include <set>
#include <string>
#include <vector>

namespace {

constexpr size_t kGuidTextLength = 38; // {XXXXXXXX-XXXX-XXXX-XXXX-XXXXXXXXXXXX}
// Offsets count the opening brace as 0: the first eight digits fill 1 to 8, so the first dash is
// at 9.
constexpr size_t kDashPositions[] = {9, 14, 19, 24};
constexpr size_t kData1At = 1;
constexpr size_t kData2At = 10;
constexpr size_t kData3At = 15;
// One offset per Data4 byte, two digits each; the step from 22 to 25 skips the dash at 24.
constexpr size_t kData4At[] = {20, 22, 25, 27, 29, 31, 33, 35};
constexpr char16_t kUpperHexDigits[] = u"0123456789ABCDEF";
constexpr std::u16string_view kClsidKey = u"CLSID\\";
constexpr std::u16string_view kInprocServerKey = u"\\InprocServer32";
constexpr std::u16string_view kProgIdClsidKey = u"\\CLSID";
constexpr char kGetClassObjectExport[] = "DllGetClassObject";

// The mode binds the thread only while count is above zero.
struct ThreadCom {
    unsigned count = 0;
    DWORD mode = COINIT_MULTITHREADED;
};
thread_local ThreadCom t_com;

std::atomic<size_t> g_createInstanceCalls{0};
std::atomic<size_t> g_loadLibraryCalls{0};
std::atomic<size_t> g_serverLoads{0};

// The server libraries the runtime holds (one reference each, kept until exit).
struct ServerState {
    std::mutex mutex;
    std::set<HMODULE> held;
};

ServerState& Servers()
{
    // Never destroyed, so a call made during static destruction still finds a usable mutex and
    // set.
    static ServerState* state = new ServerState;
    return *state;
}

void Report(std::u16string text)
{
    text += u'\n';
    OutputDebugStringW(text.c_str());
}

int HexValue(char16_t c)
{
    if (c >= u'0' && c <= u'9')
        return c - u'0';
    if (c >= u'a' && c <= u'f')
        return c - u'a' + 10;
    if (c >= u'A' && c <= u'F')
        return c - u'A' + 10;
    return -1;
}

// Each digit shifts the earlier ones up by four bits: 1F gives 1, then 16 + 15 = 31. More than
// eight digits would push the first ones out of value.
bool ReadHexField(const char16_t* text, size_t digits, std::uint32_t& value)
{
    value = 0;
    for (size_t i = 0; i < digits; ++i) {
        const int digit = HexValue(text[i]);
        if (digit < 0)
            return false;
        value = (value << 4) | static_cast<std::uint32_t>(digit);
    }
    return true;
}

// Fills from the right, taking the lowest four bits each time, so 0x2A in four digits becomes
// 002A.
void WriteHexField(char16_t* text, size_t digits, std::uint32_t value)
{
    for (size_t i = digits; i-- > 0; value >>= 4)
        text[i] = kUpperHexDigits[value & 0xF];
}

bool ParseGuid(std::u16string_view text, GUID& guid)
{
    // The length test guards what follows: front and back need a non-empty view, and the fixed
    // offsets need all 38 characters.
    if (text.size() != kGuidTextLength || text.front() != u'{' || text.back() != u'}')
        return false;
    for (size_t dash : kDashPositions) {
        if (text[dash] != u'-')
            return false;
    }
    std::uint32_t data1 = 0, data2 = 0, data3 = 0;
    if (!ReadHexField(text.data() + kData1At, 8, data1) || !ReadHexField(text.data() + kData2At, 4, data2) ||
        !ReadHexField(text.data() + kData3At, 4, data3))
        return false;
    GUID parsed{data1, static_cast<WORD>(data2), static_cast<WORD>(data3), {}};
    for (size_t i = 0; i < 8; ++i) {
        std::uint32_t byte = 0;
        if (!ReadHexField(text.data() + kData4At[i], 2, byte))
            return false;
        parsed.Data4[i] = static_cast<BYTE>(byte);
    }
    // Written only after the whole text has parsed, so CLSIDFromString's GUID_NULL survives
    // malformed input.
    guid = parsed;
    return true;
}

std::u16string GuidText(REFGUID guid)
{
    // The template supplies braces and dashes; the writes below replace only the zeros.
    std::u16string text = u"{00000000-0000-0000-0000-000000000000}";
    WriteHexField(text.data() + kData1At, 8, guid.Data1);
    WriteHexField(text.data() + kData2At, 4, guid.Data2);
    WriteHexField(text.data() + kData3At, 4, guid.Data3);
    for (size_t i = 0; i < 8; ++i)
        WriteHexField(text.data() + kData4At[i], 2, guid.Data4[i]);
    return text;
}

// The default value of HKEY_CLASSES_ROOT\path as text (up to its first zero).
bool ReadDefaultText(const std::u16string& path, std::u16string& text)
{
    HKEY key = nullptr;
    if (RegOpenKeyExW(HKEY_CLASSES_ROOT, path.c_str(), 0, KEY_READ, &key) != ERROR_SUCCESS)
        return false;
    DWORD type = 0;
    DWORD size = 0;
    // The first query gets the type and size, the second fills a buffer of that size. A value that
    // is not text fails before the second query, and the key is closed on both outcomes.
    bool ok = RegQueryValueExW(key, nullptr, nullptr, &type, nullptr, &size) == ERROR_SUCCESS &&
              (type == REG_SZ || type == REG_EXPAND_SZ);
    std::vector<BYTE> data(size);
    ok = ok && RegQueryValueExW(key, nullptr, nullptr, &type, data.data(), &size) == ERROR_SUCCESS;
    RegCloseKey(key);
    if (!ok)
        return false;
    // Division drops an odd last byte, so 7 bytes give 3 characters. The string's own terminator
    // ends the length scan below even when the stored value has none.
    text.assign(size / sizeof(char16_t), u'\0');
    std::memcpy(text.data(), data.data(), text.size() * sizeof(char16_t));
    text.resize(std::char_traits<char16_t>::length(text.c_str()));
    return true;
}

// Keeps one reference to a server library for the runtime, until exit.
void HoldServer(HMODULE module)
{
    bool alreadyHeld = false;
    {
        ServerState& s = Servers();
        std::lock_guard lock(s.mutex);
        // Each load brings a reference of its own, but the set keeps one per module. Of three
        // creations from one library, the first reference is kept and counted, and the next two
        // are freed.
        alreadyHeld = !s.held.insert(module).second;
    }
    if (alreadyHeld)
        FreeLibrary(module); // the held reference keeps it loaded
    else
        hvr::ComStats::CountServerLoad();
}

HRESULT CreateFromFactory(LPFNGETCLASSOBJECT getClassObject, REFCLSID clsid, LPUNKNOWN outer, REFIID iid,
                          LPVOID* object)
{
    IClassFactory* factory = nullptr;
    HRESULT hr = getClassObject(clsid, IID_IClassFactory, reinterpret_cast<LPVOID*>(&factory));
    if (FAILED(hr))
        return hr;
    if (!factory)
        return CLASS_E_CLASSNOTAVAILABLE;
    hr = factory->CreateInstance(outer, iid, object);
    // The factory is needed for this one call only, so it is released whether or not creation
    // succeeded.
    factory->Release();
    // A failing factory may have left something in the out pointer; clearing it keeps the promise
    // of null on failure. Success with a null object is turned into E_NOINTERFACE below.
    if (FAILED(hr)) {
        *object = nullptr;
        return hr;
    }
    return *object ? hr : E_NOINTERFACE;
}

} // namespace

HRESULT CoInitializeEx(LPVOID, DWORD coInit)
{
    const DWORD mode = (coInit & COINIT_APARTMENTTHREADED) ? COINIT_APARTMENTTHREADED : COINIT_MULTITHREADED;
    // A refused call does not raise the count, so it must not be paired with CoUninitialize. Once
    // the count is back at zero, the thread may pick the other mode.
    if (t_com.count > 0 && t_com.mode != mode)
        return RPC_E_CHANGED_MODE;
    t_com.mode = mode;
    return ++t_com.count == 1 ? S_OK : S_FALSE;
}

void CoUninitialize()
{
    // Without this check an unpaired call would wrap the unsigned count to its maximum.
    if (t_com.count == 0) {
        Report(u"CoUninitialize: COM is not initialised on this thread");
        return;
    }
    --t_com.count;
}

HRESULT CoCreateInstance(REFCLSID clsid, LPUNKNOWN outer, DWORD context, REFIID iid, LPVOID* object)
{
    hvr::ComStats::CountCreateInstance();
    if (!object) {
        Report(u"CoCreateInstance: null out pointer");
        return E_POINTER;
    }
    *object = nullptr;
    // Other context bits are ignored: CLSCTX_ALL passes because it contains this bit,
    // CLSCTX_LOCAL_SERVER alone does not.
    if (!(context & CLSCTX_INPROC_SERVER))
        return REGDB_E_CLASSNOTREG;
    std::u16string library;
    if (!ReadDefaultText(std::u16string(kClsidKey) + GuidText(clsid) + std::u16string(kInprocServerKey), library) ||
        library.empty())
        return REGDB_E_CLASSNOTREG;
    // A successful load adds a reference that must be settled on each path below: freed when the
    // export is missing, otherwise handed to HoldServer.
    HMODULE module = hvr::Library::Load(library.c_str());
    if (!module)
        return CO_E_DLLNOTFOUND;
    auto getClassObject = reinterpret_cast<LPFNGETCLASSOBJECT>(GetProcAddress(module, kGetClassObjectExport));
    if (!getClassObject) {
        Report(u"CoCreateInstance: " + library + u" has no DllGetClassObject");
        FreeLibrary(module);
        return CLASS_E_CLASSNOTAVAILABLE;
    }
    // Done before any factory code runs, so the library stays held even when creation then fails.
    HoldServer(module);
    return CreateFromFactory(getClassObject, clsid, outer, iid, object);
}

HRESULT CLSIDFromProgID(LPCOLESTR progId, LPCLSID clsid)
{
    if (!clsid)
        return E_INVALIDARG;
    *clsid = GUID_NULL;
    if (!progId || !*progId)
        return CO_E_CLASSSTRING;
    std::u16string text;
    if (!ReadDefaultText(std::u16string(progId) + std::u16string(kProgIdClsidKey), text))
        return CO_E_CLASSSTRING;
    return CLSIDFromString(text.c_str(), clsid);
}

HRESULT StringFromCLSID(REFCLSID clsid, LPOLESTR* text)
{
    if (!text)
        return E_INVALIDARG;
    *text = nullptr;
    const std::u16string braced = GuidText(clsid);
    // 38 characters and the terminator make 39 units.
    auto* copy = static_cast<LPOLESTR>(CoTaskMemAlloc((braced.size() + 1) * sizeof(WCHAR)));
    if (!copy)
        return E_OUTOFMEMORY;
    std::memcpy(copy, braced.c_str(), (braced.size() + 1) * sizeof(WCHAR));
    *text = copy;
    return S_OK;
}

HRESULT CLSIDFromString(LPCOLESTR text, LPCLSID clsid)
{
    if (!clsid)
        return E_INVALIDARG;
    *clsid = GUID_NULL;
    // The null test must precede ParseGuid, whose string view measures the text.
    if (!text || !ParseGuid(text, *clsid))
        return CO_E_CLASSSTRING;
    return S_OK;
}

// malloc(0) may return null, which StringFromCLSID's kind of check would take for exhausted
// memory, so at least one byte is requested.
LPVOID CoTaskMemAlloc(SIZE_T size) { return std::malloc(size > 0 ? size : 1); }

void CoTaskMemFree(LPVOID memory) { std::free(memory); }

namespace hvr {

size_t ComStats::CreateInstanceCalls() { return g_createInstanceCalls.load(); }
size_t ComStats::LoadLibraryCalls() { return g_loadLibraryCalls.load(); }
size_t ComStats::ServerLoads() { return g_serverLoads.load(); }

void ComStats::Reset()
{
    // Cleared one after another, not as a unit, so a creation running on another thread can leave
    // the counters out of step.
    g_createInstanceCalls = 0;
    g_loadLibraryCalls = 0;
    g_serverLoads = 0;
}

void ComStats::CountCreateInstance() { ++g_createInstanceCalls; }
void ComStats::CountLoadLibrary() { ++g_loadLibraryCalls; }
void ComStats::CountServerLoad() { ++g_serverLoads; }

} // namespace hvr
