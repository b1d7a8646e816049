/*
 * Prepares the disk first and then the process-wide state: it copies the built libraries under a
 * new temporary root, points the platform sandbox there and clears the registry, the COM counts
 * and the service core. Since that state is shared, two of these objects must not be in use at
 * once.
 */
#include "services/tests/SvcSandbox.h"

#include "platform/Com.h"
#include "platform/Registry.h"
#include "platform/Sandbox.h"
#include "services/core/SvcCore.h"

#include <cstdlib>
#include <filesystem>
#include <system_error>
#include <vector>

namespace fs = std::filesystem;

namespace {

constexpr const char* kLibraryExtension = ".dll";
// Must name the same folder as kProgramFolder, which is the path as seen inside the sandbox.
constexpr const char* kProgramFolderName = "PageHost";

// mkdtemp writes the final name over the X's, so it needs a writable, zero-terminated buffer.
// Returns an empty string on failure.
std::string MakeRoot()
{
    std::string pattern = (fs::temp_directory_path() / "hvr-services-XXXXXX").string();
    std::vector<char> buffer(pattern.begin(), pattern.end());
    buffer.push_back('\0');
    return mkdtemp(buffer.data()) ? std::string(buffer.data()) : std::string();
}

} // namespace

SvcSandbox::SvcSandbox() : m_root(MakeRoot())
{
    if (m_root.empty())
        return;
    const fs::path programFolder = fs::path(m_root) / kProgramFolderName;
    std::error_code error;
    fs::create_directories(programFolder, error);
    for (const fs::directory_entry& entry : fs::directory_iterator(HVR_SERVICE_BUILD_DIR, error)) {
        if (entry.path().extension() != kLibraryExtension)
            continue;
        if (fs::copy_file(entry.path(), programFolder / entry.path().filename(), error))
            ++m_libraries;
    }
    hvr::Sandbox::SetRoot(m_root);
    hvr::Sandbox::SetProgramFolder(kProgramFolder);
    hvr::Registry::Reset();
    hvr::ComStats::Reset();
    hvr::SvcCore::Instance().Reset();
    m_ready = m_libraries > 0;
}

SvcSandbox::~SvcSandbox()
{
    hvr::SvcCore::Instance().Reset();
    hvr::Registry::Reset();
    if (m_root.empty())
        return;
    std::error_code error;
    fs::remove_all(m_root, error);
}
