#pragma once
// A fresh sandbox root per test, with the program folder "\PageHost\" made in
// it, an empty registry and zeroed COM counters; the built test libraries can
// be copied in under the unit's names. Everything is restored and removed
// afterwards.

#include "platform/Com.h"
#include "platform/Registry.h"
#include "platform/Sandbox.h"
#include "platform/Unicode.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

class RuntimeSandbox : public ::testing::Test {
protected:
    static constexpr char16_t kProgramFolder[] = u"\\PageHost\\";
    static constexpr char kProgramFolderLinux[] = "PageHost";

    void SetUp() override
    {
        const char* tmp = std::getenv("TMPDIR");
        std::string pattern = std::string(tmp && *tmp ? tmp : "/tmp") + "/hvr-runtime-XXXXXX";
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        m_base = pattern;
        m_root = m_base + "/root";
        std::filesystem::create_directories(m_root + "/" + kProgramFolderLinux);
        m_savedRoot = hvr::Sandbox::Root();
        m_savedProgramFolder = hvr::Sandbox::ProgramFolder();
        hvr::Sandbox::SetRoot(m_root);
        hvr::Sandbox::SetProgramFolder(kProgramFolder);
        hvr::Registry::Reset();
        hvr::ComStats::Reset();
    }

    void TearDown() override
    {
        hvr::Registry::Reset();
        hvr::Sandbox::SetRoot(m_savedRoot);
        hvr::Sandbox::SetProgramFolder(m_savedProgramFolder);
        std::error_code ignored;
        std::filesystem::remove_all(m_base, ignored);
    }

    // A Linux path below the root ("PageHost/TestServer.dll").
    std::string Linux(const std::string& relative) const { return m_root + "/" + relative; }

    // Copies a built library to a path below the root, making its folders.
    void Install(const char* built, const std::string& relative) const
    {
        const std::filesystem::path target = Linux(relative);
        std::filesystem::create_directories(target.parent_path());
        std::filesystem::copy_file(built, target, std::filesystem::copy_options::overwrite_existing);
    }
    void InstallServer(const std::string& relative = "PageHost/TestServer.dll") const
    {
        Install(HVR_TEST_SERVER_PATH, relative);
    }
    void InstallPlain(const std::string& relative) const { Install(HVR_TEST_PLAIN_PATH, relative); }

    static void WriteLinuxFile(const std::string& path, const std::string& bytes)
    {
        std::ofstream(path, std::ios::binary) << bytes;
    }
    static std::string ReadLinuxFile(const std::string& path)
    {
        std::ifstream in(path, std::ios::binary);
        std::ostringstream bytes;
        bytes << in.rdbuf();
        return bytes.str();
    }

private:
    std::string m_base;
    std::string m_root;
    std::string m_savedRoot;
    std::u16string m_savedProgramFolder;
};

inline std::string Utf8Of(std::u16string_view text) { return hvr::ToUtf8Lossy(text); }
