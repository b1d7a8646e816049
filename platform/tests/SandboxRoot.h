#pragma once
// A fresh sandbox root for each test: <temporary folder>/root, with
// <temporary folder>/outside beside it for what must stay out of reach. The
// sandbox settings are restored and the folders removed afterwards; a test that
// leaves a handle open fails.

#include "platform/FileApi.h"
#include "platform/KernelObject.h"
#include "platform/Sandbox.h"
#include "platform/Unicode.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

// For SCOPED_TRACE and failure messages.
inline std::string Utf8(std::u16string_view text) { return hvr::ToUtf8Lossy(text); }

class SandboxRoot : public ::testing::Test {
protected:
    void SetUp() override
    {
        const char* tmp = std::getenv("TMPDIR");
        std::string pattern = std::string(tmp && *tmp ? tmp : "/tmp") + "/hvr-files-XXXXXX";
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        m_base = pattern;
        m_root = m_base + "/root";
        std::filesystem::create_directory(m_root);
        std::filesystem::create_directory(Outside());
        m_savedRoot = hvr::Sandbox::Root();
        m_savedProgramFolder = hvr::Sandbox::ProgramFolder();
        hvr::Sandbox::SetRoot(m_root);
        m_openHandles = hvr::HandleTable::OpenCount();
    }

    void TearDown() override
    {
        EXPECT_EQ(hvr::HandleTable::OpenCount(), m_openHandles) << "a handle was left open";
        hvr::Sandbox::SetRoot(m_savedRoot);
        hvr::Sandbox::SetProgramFolder(m_savedProgramFolder);
        hvr::Sandbox::ClearAttributeOverlays();
        hvr::Sandbox::SetFreeSpaceQuota(std::nullopt);
        std::error_code ignored;
        std::filesystem::remove_all(m_base, ignored);
    }

    const std::string& Root() const { return m_root; }
    std::string Outside() const { return m_base + "/outside"; }
    std::string Linux(const std::string& relative) const { return m_root + "/" + relative; }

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

    // Writes bytes to a device path through the file calls (CREATE_ALWAYS).
    static bool WriteDeviceFile(LPCWSTR path, const std::string& bytes)
    {
        HANDLE file = CreateFileW(path, GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
        if (file == INVALID_HANDLE_VALUE)
            return false;
        DWORD written = 0;
        const BOOL ok = WriteFile(file, bytes.data(), static_cast<DWORD>(bytes.size()), &written, nullptr);
        CloseHandle(file);
        return ok && written == bytes.size();
    }

    // The whole content of a device path through the file calls; "<missing>"
    // when it cannot be opened.
    static std::string ReadDeviceFile(LPCWSTR path)
    {
        HANDLE file = CreateFileW(path, GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0, nullptr);
        if (file == INVALID_HANDLE_VALUE)
            return "<missing>";
        std::string bytes;
        char chunk[256];
        DWORD got = 0;
        while (ReadFile(file, chunk, sizeof chunk, &got, nullptr) && got > 0)
            bytes.append(chunk, got);
        CloseHandle(file);
        return bytes;
    }

private:
    std::string m_base;
    std::string m_root;
    std::string m_savedRoot;
    std::u16string m_savedProgramFolder;
    size_t m_openHandles = 0;
};
