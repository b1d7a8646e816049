#include "platform/Library.h"

#include "platform/Com.h"
#include "platform/Debug.h"
#include "platform/Sandbox.h"
#include "platform/Unicode.h"

#include <dlfcn.h>
#include <link.h>

#include <mutex>
#include <unordered_map>

namespace {

constexpr ULONG_PTR kFirstModuleHandle = 0x10000;
constexpr ULONG_PTR kModuleHandleStep = 0x10;
// Names below this are export ordinals on the unit; there are none here.
constexpr ULONG_PTR kLowestNamePointer = 0x10000;
constexpr int kOpenFlags = RTLD_NOW | RTLD_LOCAL;

struct Module {
    void* library = nullptr;   // the dlopen handle
    void* linkMap = nullptr;   // tells this library's own exports from those of the ones it uses
    std::u16string devicePath; // as it was found
    size_t references = 0;
};

struct ModuleState {
    std::mutex mutex;
    std::unordered_map<ULONG_PTR, Module> modules;
    ULONG_PTR nextHandle = kFirstModuleHandle;
};

ModuleState& State()
{
    static ModuleState* state = new ModuleState; // lives until exit, like the libraries it holds
    return *state;
}

void Report(std::u16string text)
{
    text += u'\n';
    OutputDebugStringW(text.c_str());
}

bool IsSeparator(char16_t c) { return c == u'\\' || c == u'/'; }

// A name without a leading separator lies in the program folder.
std::u16string DevicePathOf(std::u16string_view fileName)
{
    if (IsSeparator(fileName.front()))
        return std::u16string(fileName);
    return hvr::Sandbox::ProgramFolder() + std::u16string(fileName);
}

// dlopen looks a name without a slash up through the search path: never do that.
std::string NeverSearched(std::string linuxPath)
{
    if (linuxPath.find('/') == std::string::npos)
        linuxPath.insert(0, "./");
    return linuxPath;
}

HMODULE Adopt(void* library, const std::u16string& devicePath)
{
    void* linkMap = nullptr;
    dlinfo(library, RTLD_DI_LINKMAP, &linkMap);
    bool alreadyHeld = false;
    HMODULE handle = nullptr;
    {
        ModuleState& s = State();
        std::lock_guard lock(s.mutex);
        for (auto& [id, module] : s.modules) {
            if (module.library == library) {
                ++module.references;
                alreadyHeld = true;
                handle = reinterpret_cast<HMODULE>(id);
                break;
            }
        }
        if (!alreadyHeld) {
            const ULONG_PTR id = s.nextHandle;
            s.nextHandle += kModuleHandleStep;
            s.modules.emplace(id, Module{library, linkMap, devicePath, 1});
            handle = reinterpret_cast<HMODULE>(id);
        }
    }
    if (alreadyHeld)
        dlclose(library); // the table's entry keeps the library loaded
    return handle;
}

HMODULE Open(LPCWSTR fileName)
{
    if (!fileName || !*fileName) {
        Report(u"LoadLibraryW: no library named");
        SetLastError(ERROR_INVALID_PARAMETER);
        return nullptr;
    }
    const std::u16string devicePath = DevicePathOf(fileName);
    std::string linuxPath;
    if (!hvr::Sandbox::Resolve(devicePath, linuxPath)) {
        Report(u"LoadLibraryW: cannot load " + std::u16string(fileName) + u" (not a valid path)");
        SetLastError(ERROR_MOD_NOT_FOUND);
        return nullptr;
    }
    void* library = dlopen(NeverSearched(linuxPath).c_str(), kOpenFlags);
    if (!library) {
        const char* why = dlerror();
        Report(u"LoadLibraryW: cannot load " + std::u16string(fileName) + u" (" + hvr::FromUtf8Lossy(why ? why : "") +
               u")");
        SetLastError(ERROR_MOD_NOT_FOUND);
        return nullptr;
    }
    return Adopt(library, devicePath);
}

} // namespace

HMODULE LoadLibraryW(LPCWSTR fileName)
{
    hvr::ComStats::CountLoadLibrary();
    return Open(fileName);
}

FARPROC GetProcAddress(HMODULE module, LPCSTR procName)
{
    if (reinterpret_cast<ULONG_PTR>(procName) < kLowestNamePointer) {
        Report(u"GetProcAddress: no export name given");
        SetLastError(procName ? ERROR_PROC_NOT_FOUND : ERROR_INVALID_PARAMETER);
        return nullptr;
    }
    // A reference of its own keeps the library loaded while it is searched,
    // without holding the table's lock across the dynamic loader's.
    void* library = nullptr;
    void* linkMap = nullptr;
    {
        ModuleState& s = State();
        std::lock_guard lock(s.mutex);
        auto it = s.modules.find(reinterpret_cast<ULONG_PTR>(module));
        if (it == s.modules.end()) {
            Report(u"GetProcAddress: module handle is not a loaded library");
            SetLastError(ERROR_INVALID_HANDLE);
            return nullptr;
        }
        ++it->second.references;
        library = it->second.library;
        linkMap = it->second.linkMap;
    }
    void* symbol = dlsym(library, procName);
    Dl_info info{};
    void* owner = nullptr;
    const bool own = symbol && dladdr1(symbol, &info, &owner, RTLD_DL_LINKMAP) && owner == linkMap;
    FreeLibrary(module);
    if (!own) {
        SetLastError(ERROR_PROC_NOT_FOUND);
        return nullptr;
    }
    return reinterpret_cast<FARPROC>(symbol);
}

FARPROC GetProcAddressW(HMODULE module, LPCWSTR procName)
{
    if (!procName) {
        Report(u"GetProcAddressW: no export name given");
        SetLastError(ERROR_INVALID_PARAMETER);
        return nullptr;
    }
    std::string narrow;
    if (!hvr::Utf16ToUtf8(procName, narrow)) {
        SetLastError(ERROR_PROC_NOT_FOUND);
        return nullptr;
    }
    return GetProcAddress(module, narrow.c_str());
}

BOOL FreeLibrary(HMODULE module)
{
    void* doomed = nullptr;
    {
        ModuleState& s = State();
        std::lock_guard lock(s.mutex);
        auto it = s.modules.find(reinterpret_cast<ULONG_PTR>(module));
        if (it == s.modules.end()) {
            Report(u"FreeLibrary: module handle is not a loaded library");
            SetLastError(ERROR_INVALID_HANDLE);
            return FALSE;
        }
        if (--it->second.references == 0) {
            doomed = it->second.library;
            s.modules.erase(it);
        }
    }
    if (doomed)
        dlclose(doomed); // outside the lock: the library's destructors may load or free libraries
    return TRUE;
}

namespace hvr {

HMODULE Library::Load(LPCWSTR fileName) { return Open(fileName); }

bool Library::DevicePath(HMODULE module, std::u16string& devicePath)
{
    ModuleState& s = State();
    std::lock_guard lock(s.mutex);
    auto it = s.modules.find(reinterpret_cast<ULONG_PTR>(module));
    if (it == s.modules.end())
        return false;
    devicePath = it->second.devicePath;
    return true;
}

} // namespace hvr
