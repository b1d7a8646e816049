#pragma once
// A fresh sandbox for one test (or one test suite): a temporary Linux folder
// holding the root ("<temporary folder>/root"), set as the sandbox root while
// the object lives. On destruction the sandbox settings (root, program folder,
// attribute overlays, free-space quota) are put back and the whole temporary
// folder is removed. Usable as a member or a base of a gtest fixture; what a
// test wants in its root (folders, files, libraries) it makes itself.

#include "platform/Types.h"

#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace hvr::testing {

class TempSandbox {
public:
    // prefix names the temporary folder ("<prefix>-XXXXXX").
    explicit TempSandbox(std::string_view prefix = kDefaultPrefix);
    ~TempSandbox();
    TempSandbox(const TempSandbox&) = delete;
    TempSandbox& operator=(const TempSandbox&) = delete;

    // False when the temporary folder or the root could not be made; the
    // sandbox root is then left as it was.
    bool Ready() const { return m_ready; }

    // The Linux folder that "\" maps to.
    const std::string& Root() const { return m_root; }
    // A Linux path below the root ("PageHost/TestServer.dll").
    std::string Linux(const std::string& relative) const;
    // A Linux path next to the root, out of the sandbox's reach (not made).
    std::string Beside(const std::string& name) const;

    // Sets the program folder (a device folder) and makes it in the root.
    bool UseProgramFolder(std::u16string_view deviceFolder) const;
    // Copies a built file to a path below the root, making its folders and
    // replacing what is there. A failure is reported to the running test.
    bool Install(const std::filesystem::path& built, const std::string& relative) const;

    // Fails the running test when more handles are open than at construction.
    void ExpectNoHandleLeftOpen() const;

    // Linux files byte for byte, behind the code under test; reading a file
    // that cannot be opened gives "".
    static void WriteLinuxFile(const std::filesystem::path& path, const std::string& bytes);
    static std::string ReadLinuxFile(const std::filesystem::path& path);

private:
    static constexpr std::string_view kDefaultPrefix = "hvr-test";

    std::string m_savedRoot;
    std::u16string m_savedProgramFolder;
    std::optional<ULONGLONG> m_savedQuota;
    std::string m_base;
    std::string m_root;
    size_t m_openHandles = 0;
    bool m_ready = false;
};

} // namespace hvr::testing
