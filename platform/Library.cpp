/*
 * Loads shared objects through dlopen and gives callers numeric ids into one locked table of
 * modules. A load turns the name into a device path, resolves that to a Linux path, checks the ELF
 * headers, calls dlopen and merges the result into the table, where one library has one entry with
 * a count. An export lookup borrows a count and returns it through FreeLibrary, which calls
 * dlclose when the last count goes. The dynamic loader is called outside the table's mutex,
 * because a library's constructors and destructors may call back in here.
 */
#include "platform/Library.h"

#include "platform/Com.h"
#include "platform/Debug.h"
#include "platform/Sandbox.h"
#include "platform/Unicode.h"

#include <dlfcn.h>
#include <elf.h>
#include <link.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <fstream>
#include <mutex>
#include <unordered_map>
#include <vector>

namespace {

// Handles run 0x10000, 0x10010, 0x10020 and are not given out again, so an id kept past its
// library's unloading finds no entry.
constexpr ULONG_PTR kFirstModuleHandle = 0x10000;
constexpr ULONG_PTR kModuleHandleStep = 0x10;
// Names below this are export ordinals on the unit; there are none here.
constexpr ULONG_PTR kLowestNamePointer = 0x10000;
// RTLD_NOW makes an unresolved function fail the load instead of its first call; RTLD_LOCAL keeps
// the exports from resolving symbols of libraries loaded later.
constexpr int kOpenFlags = RTLD_NOW | RTLD_LOCAL;

// An entry owns one dlopen reference whatever its count says, so one dlclose at the end balances
// it.
struct Module {
    void* library = nullptr;   // the dlopen handle
    void* linkMap = nullptr;   // tells this library's own exports from those of the ones it uses
    std::u16string devicePath; // as it was found
    size_t references = 0;
};

struct ModuleState {
    // Guards both the map and nextHandle.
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
    // front() needs a name that is not empty; Open refuses empty ones before it comes here.
    if (IsSeparator(fileName.front()))
        return std::u16string(fileName);
    return hvr::Sandbox::ProgramFolder() + std::u16string(fileName);
}

// dlopen looks a name without a slash up through the search path: never do that.
std::string NeverSearched(std::string linuxPath)
{
    // "Name.dll" becomes "./Name.dll", which dlopen takes as a path.
    if (linuxPath.find('/') == std::string::npos)
        linuxPath.insert(0, "./");
    return linuxPath;
}

// The ELF identity of this process: a library must match it.
#if defined(__x86_64__)
constexpr Elf64_Half kOwnMachine = EM_X86_64;
#elif defined(__aarch64__)
constexpr Elf64_Half kOwnMachine = EM_AARCH64;
#else
#error "the library check knows no ELF machine for this architecture"
#endif
// The program headers read at most (a library has a dozen).
constexpr Elf64_Half kMostProgramHeaders = 256;

bool Refuse(std::string& reason, const char* why)
{
    reason = why;
    return false;
}

// The part [offset, offset + size) lies inside a file of fileSize bytes.
bool Inside(Elf64_Off offset, Elf64_Xword size, Elf64_Off fileSize)
{
    // Written without offset + size, which could wrap around for a damaged header. For a file of
    // 100 bytes, offset 90 and size 20 fail because 20 > 10; the first test keeps the subtraction
    // from going below zero.
    return offset <= fileSize && size <= fileSize - offset;
}

// The library file, read by position (a stream costs more than the check:
// the host checks every library of its program folder at start).
class LibraryFile {
public:
    explicit LibraryFile(const std::string& path) : m_fd(open(path.c_str(), O_RDONLY | O_CLOEXEC)) {}
    ~LibraryFile()
    {
        if (m_fd >= 0)
            close(m_fd);
    }
    // A copy would close the same descriptor a second time.
    LibraryFile(const LibraryFile&) = delete;
    LibraryFile& operator=(const LibraryFile&) = delete;
    bool IsOpen() const { return m_fd >= 0; }
    bool Size(Elf64_Off& size) const
    {
        struct stat st {};
        if (fstat(m_fd, &st) != 0 || st.st_size < 0)
            return false;
        size = static_cast<Elf64_Off>(st.st_size);
        return true;
    }
    bool Read(Elf64_Off offset, void* into, size_t size) const
    {
        // A short read counts as a failure, so a caller never works on a partly filled structure.
        return pread(m_fd, into, size, static_cast<off_t>(offset)) == static_cast<ssize_t>(size);
    }

private:
    int m_fd;
};

bool CheckProgramHeaders(const LibraryFile& file, const Elf64_Ehdr& header, Elf64_Off fileSize, std::string& reason)
{
    // The table is read straight into an array of Elf64_Phdr, so the entry size must be exactly
    // that. The upper limit bounds the allocation below before anything is read.
    if (header.e_phentsize != sizeof(Elf64_Phdr) || header.e_phnum == 0 || header.e_phnum > kMostProgramHeaders)
        return Refuse(reason, "its program header table is malformed");
    if (!Inside(header.e_phoff, Elf64_Xword(header.e_phnum) * sizeof(Elf64_Phdr), fileSize))
        return Refuse(reason, "truncated: its program header table lies past its end");
    std::vector<Elf64_Phdr> headers(header.e_phnum);
    if (!file.Read(header.e_phoff, headers.data(), headers.size() * sizeof(Elf64_Phdr)))
        return Refuse(reason, "its program header table cannot be read");
    bool loads = false;
    for (const Elf64_Phdr& segment : headers) {
        if (segment.p_type != PT_LOAD && segment.p_type != PT_DYNAMIC)
            continue;
        loads = loads || segment.p_type == PT_LOAD;
        // Measured by p_filesz, since p_memsz may rightly be larger: the rest is zero-filled
        // memory. A segment at 0x2000 with 0x500 bytes fails in a file of 0x2400 bytes, where only
        // 0x400 are left.
        if (!Inside(segment.p_offset, segment.p_filesz, fileSize))
            return Refuse(reason, "truncated: a segment lies past its end");
    }
    return loads || Refuse(reason, "it has nothing to load");
}

} // namespace

namespace hvr {

// The checks build on one another: the length allows reading the header, the header's layout gives
// its fields a meaning, and those fields place the tables. The first failure ends the check with
// its reason.
bool Library::CheckFile(const std::string& linuxPath, std::string& reason)
{
    const LibraryFile file(linuxPath);
    Elf64_Off size = 0;
    if (!file.IsOpen() || !file.Size(size))
        return Refuse(reason, std::strerror(errno));
    Elf64_Ehdr header{};
    if (size < sizeof(header))
        return Refuse(reason, "not a shared library (too short for an ELF header)");
    if (!file.Read(0, &header, sizeof(header)) || std::memcmp(header.e_ident, ELFMAG, SELFMAG) != 0)
        return Refuse(reason, "not a shared library (no ELF header)");
    // Class and byte order are single bytes and are tested first, as the wider fields can be read
    // as numbers only in this layout.
    if (header.e_ident[EI_CLASS] != ELFCLASS64 || header.e_ident[EI_DATA] != ELFDATA2LSB ||
        header.e_machine != kOwnMachine)
        return Refuse(reason, "built for another architecture");
    if (header.e_type != ET_DYN)
        return Refuse(reason, "not a shared library (an ELF file of another type)");
    const Elf64_Off fileSize = size;
    // An offset of zero means that the file has no section table, which loading does not need.
    // Linkers commonly put this table at the end, so a file cut short often shows it here.
    if (header.e_shoff != 0 &&
        !Inside(header.e_shoff, Elf64_Xword(header.e_shnum) * header.e_shentsize, fileSize))
        return Refuse(reason, "truncated: its section header table lies past its end");
    return CheckProgramHeaders(file, header, fileSize, reason);
}

} // namespace hvr

namespace {

// Takes over the caller's dlopen reference. dlopen returns the same pointer for a library that is
// already loaded, so a repeated load is recognised by it and counted in the table, and its extra
// dlopen reference is given back.
HMODULE Adopt(void* library, const std::u16string& devicePath)
{
    void* linkMap = nullptr;
    dlinfo(library, RTLD_DI_LINKMAP, &linkMap);
    bool alreadyHeld = false;
    HMODULE handle = nullptr;
    {
        ModuleState& s = State();
        std::lock_guard lock(s.mutex);
        // Searched by library pointer because the map is keyed by id. Two names that lead to one
        // library share a module, which keeps the device path of its first load.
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

// Shared by LoadLibraryW and Library::Load. Each failure writes a debug line and sets the last
// error before it returns null.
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
    // The system loader maps a damaged file as it stands and dies on what
    // lies past its end: it only sees files that hold what they say.
    std::string damage;
    struct stat status {};
    // Asked ahead of CheckFile, which would also fail for an absent file but lead to
    // ERROR_BAD_EXE_FORMAT instead of ERROR_MOD_NOT_FOUND.
    if (stat(linuxPath.c_str(), &status) != 0) {
        Report(u"LoadLibraryW: cannot load " + std::u16string(fileName) + u" (" +
               hvr::FromUtf8Lossy(std::strerror(errno)) + u")");
        SetLastError(ERROR_MOD_NOT_FOUND);
        return nullptr;
    }
    if (!hvr::Library::CheckFile(linuxPath, damage)) {
        Report(u"LoadLibraryW: cannot load " + std::u16string(fileName) + u" (" + hvr::FromUtf8Lossy(damage) + u")");
        SetLastError(ERROR_BAD_EXE_FORMAT);
        return nullptr;
    }
    void* library = dlopen(NeverSearched(linuxPath).c_str(), kOpenFlags);
    if (!library) {
        // dlerror clears its message when read and may return null, so it is called once and its
        // result kept.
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
    // Counted before the attempt, so failed loads count as well.
    hvr::ComStats::CountLoadLibrary();
    return Open(fileName);
}

FARPROC GetProcAddress(HMODULE module, LPCSTR procName)
{
    if (reinterpret_cast<ULONG_PTR>(procName) < kLowestNamePointer) {
        Report(u"GetProcAddress: no export name given");
        // Null is a wrong argument; a small number such as 5 is an ordinal, which no library here
        // exports.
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
    // dlsym on a handle also searches the libraries that this one depends on, so a hit alone does
    // not prove an export of its own.
    void* symbol = dlsym(library, procName);
    Dl_info info{};
    void* owner = nullptr;
    // The link map of the object that contains the address must be this library's. Asking for
    // "malloc" may find the C library's function, whose link map differs, and is refused.
    const bool own = symbol && dladdr1(symbol, &info, &owner, RTLD_DL_LINKMAP) && owner == linkMap;
    // Gives back the borrowed reference, after the owner check: if another thread freed the module
    // meanwhile, this is the last one and unloads the library.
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
    // A name that does not convert to UTF-8 cannot match an export, hence the same error as for an
    // absent one.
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
        // The entry goes under the lock together with the last count, so no other thread can find
        // a library that is about to be closed.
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

// The path is copied under the lock; on false devicePath keeps its old value.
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
