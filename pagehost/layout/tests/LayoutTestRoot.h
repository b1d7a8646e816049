#pragma once
// A fresh sandbox for the layout, language and skin tests: a temporary Linux
// folder as the root, with the program folder "\PageHost\" in it, removed
// again afterwards.

#include "platform/Sandbox.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

class LayoutTestRoot : public ::testing::Test {
protected:
    static constexpr char16_t kProgramFolder[] = u"\\PageHost\\";

    void SetUp() override
    {
        m_savedRoot = hvr::Sandbox::Root();
        m_savedFolder = hvr::Sandbox::ProgramFolder();
        std::string pattern = (std::filesystem::temp_directory_path() / "hvr-layout-XXXXXX").string();
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        m_root = pattern;
        std::filesystem::create_directory(m_root / "PageHost");
        hvr::Sandbox::SetRoot(m_root.string());
        hvr::Sandbox::SetProgramFolder(kProgramFolder);
    }

    void TearDown() override
    {
        hvr::Sandbox::SetProgramFolder(m_savedFolder);
        hvr::Sandbox::SetRoot(m_savedRoot);
        std::error_code ignored;
        std::filesystem::remove_all(m_root, ignored);
    }

    // The program folder as a Linux path.
    std::string ProgramFolderLinux() const { return (m_root / "PageHost").string(); }

    // Writes a file of the program folder byte for byte.
    void WriteProgramFile(const std::string& name, const std::string& bytes) const
    {
        std::ofstream out(m_root / "PageHost" / name, std::ios::binary | std::ios::trunc);
        out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    }

    // UTF-16 bytes of a text, little- or big-endian.
    static std::string Utf16Bytes(std::u16string_view text, bool bigEndian = false)
    {
        std::string bytes;
        for (char16_t c : text) {
            const char low = static_cast<char>(c & 0xFF);
            const char high = static_cast<char>(c >> 8);
            bytes.push_back(bigEndian ? high : low);
            bytes.push_back(bigEndian ? low : high);
        }
        return bytes;
    }

private:
    std::string m_savedRoot;
    std::u16string m_savedFolder;
    std::filesystem::path m_root;
};
