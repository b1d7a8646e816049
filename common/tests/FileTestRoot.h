#pragma once
// A fresh sandbox root for file tests: a temporary Linux folder with a
// "HVRFlash" volume in it, removed again afterwards, and helpers to read and
// write files byte for byte behind the code under test.

#include "platform/Sandbox.h"
#include "platform/Unicode.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

class FileTestRoot : public ::testing::Test {
protected:
    void SetUp() override
    {
        m_savedRoot = hvr::Sandbox::Root();
        std::string pattern = (std::filesystem::temp_directory_path() / "hvr-files-XXXXXX").string();
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        m_root = pattern;
        std::filesystem::create_directory(m_root / "HVRFlash");
        hvr::Sandbox::SetRoot(m_root.string());
        hvr::Sandbox::SetFreeSpaceQuota(kPlentyOfSpace);
    }

    void TearDown() override
    {
        hvr::Sandbox::SetFreeSpaceQuota(std::nullopt);
        hvr::Sandbox::SetRoot(m_savedRoot);
        std::error_code ignored;
        std::filesystem::remove_all(m_root, ignored);
    }

    // The Linux path of a file on the flash volume.
    std::filesystem::path Linux(const std::string& name) const { return m_root / "HVRFlash" / name; }

    // UTF-16LE bytes of a text, as the files hold it.
    static std::string Bytes(std::u16string_view text)
    {
        std::string bytes;
        for (char16_t c : text) {
            bytes.push_back(static_cast<char>(c & 0xFF));
            bytes.push_back(static_cast<char>(c >> 8));
        }
        return bytes;
    }

    std::string ReadBytes(const std::string& name) const
    {
        std::ifstream in(Linux(name), std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }

    void WriteBytes(const std::string& name, const std::string& bytes) const
    {
        std::ofstream out(Linux(name), std::ios::binary | std::ios::trunc);
        out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    }

    bool Exists(const std::string& name) const { return std::filesystem::exists(Linux(name)); }

    static constexpr ULONGLONG kPlentyOfSpace = 1ULL << 33;

private:
    std::string m_savedRoot;
    std::filesystem::path m_root;
};
