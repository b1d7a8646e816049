/*
 * Builds a private folder tree for a test and points the static Sandbox settings at it, saving the
 * old values first so that the destructor can restore them. The file helpers work on plain Linux
 * paths through the standard library, so a test can prepare and inspect files without the code it
 * is testing. Setup problems are reported as gtest failures as well as through the return value or
 * the ready flag.
 */
#include "platform/testing/TempSandbox.h"

#include "platform/KernelObject.h"
#include "platform/Sandbox.h"
#include "platform/Unicode.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <iterator>
#include <system_error>

namespace hvr::testing {
namespace {

namespace fs = std::filesystem;

// mkdtemp requires the name to end in six X characters.
constexpr std::string_view kTemplateSuffix = "-XXXXXX";
constexpr std::string_view kRootName = "root";

// Makes a fresh folder in the system's temporary folder; "" when it cannot.
std::string MakeTemporaryFolder(std::string_view prefix)
{
    std::error_code error;
    const fs::path temporary = fs::temp_directory_path(error);
    if (error)
        return {};
    std::string pattern = (temporary / prefix).string();
    pattern += kTemplateSuffix;
    // mkdtemp replaces the X characters in place, so on success pattern itself holds the final
    // path.
    return mkdtemp(pattern.data()) ? pattern : std::string();
}

} // namespace

TempSandbox::TempSandbox(std::string_view prefix)
    : m_savedRoot(Sandbox::Root()),
      m_savedProgramFolder(Sandbox::ProgramFolder()),
      m_savedQuota(Sandbox::FreeSpaceQuota()),
      m_base(MakeTemporaryFolder(prefix))
{
    if (m_base.empty()) {
        ADD_FAILURE() << "cannot make a temporary folder for " << prefix;
        return;
    }
    // The root is one level below the temporary folder, which leaves room beside it for files the
    // sandbox should not reach.
    m_root = m_base + "/" + std::string(kRootName);
    std::error_code error;
    if (!fs::create_directory(m_root, error)) {
        ADD_FAILURE() << "cannot make " << m_root << ": " << error.message();
        return;
    }
    Sandbox::SetRoot(m_root);
    // Handles already open at this point belong to the baseline and are not blamed on the test.
    m_openHandles = HandleTable::OpenCount();
    m_ready = true;
}

TempSandbox::~TempSandbox()
{
    // Runs even when construction failed half way, which is harmless because the saved values were
    // read before anything was changed. No copy of the attribute overlays is kept, so they are
    // cleared instead.
    Sandbox::SetRoot(m_savedRoot);
    Sandbox::SetProgramFolder(m_savedProgramFolder);
    Sandbox::ClearAttributeOverlays();
    Sandbox::SetFreeSpaceQuota(m_savedQuota);
    if (m_base.empty())
        return;
    // The error-code overload reports a failed removal here instead of throwing out of a
    // destructor.
    std::error_code ignored;
    fs::remove_all(m_base, ignored);
}

std::string TempSandbox::Linux(const std::string& relative) const { return m_root + "/" + relative; }

std::string TempSandbox::Beside(const std::string& name) const { return m_base + "/" + name; }

bool TempSandbox::UseProgramFolder(std::u16string_view deviceFolder) const
{
    Sandbox::SetProgramFolder(deviceFolder);
    std::string folder;
    // Resolves the folder as the sandbox now reports it, not the argument, so the directory made
    // is the one the sandbox will use.
    if (!Sandbox::Resolve(Sandbox::ProgramFolder(), folder)) {
        ADD_FAILURE() << "the program folder " << ToUtf8Lossy(deviceFolder) << " cannot be mapped";
        return false;
    }
    std::error_code error;
    fs::create_directories(folder, error);
    if (error) {
        ADD_FAILURE() << "cannot make " << folder << ": " << error.message();
        return false;
    }
    return true;
}

bool TempSandbox::Install(const fs::path& built, const std::string& relative) const
{
    const fs::path target = Linux(relative);
    std::error_code error;
    // Folders that already exist are no error. The copy runs only if this succeeded, so error
    // still holds the first failure when it is reported.
    fs::create_directories(target.parent_path(), error);
    if (!error)
        fs::copy_file(built, target, fs::copy_options::overwrite_existing, error);
    if (error) {
        ADD_FAILURE() << "cannot copy " << built << " to " << target << ": " << error.message();
        return false;
    }
    return true;
}

void TempSandbox::ExpectNoHandleLeftOpen() const
{
    EXPECT_EQ(HandleTable::OpenCount(), m_openHandles) << "a handle was left open";
}

void TempSandbox::WriteLinuxFile(const fs::path& path, const std::string& bytes)
{
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

std::string TempSandbox::ReadLinuxFile(const fs::path& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

} // namespace hvr::testing
