#pragma once
// A fresh sandbox root for file tests: a temporary Linux folder with a
// "HVRFlash" volume in it and plenty of free space, removed again afterwards,
// and helpers to read and write files byte for byte behind the code under test.

#include "platform/Sandbox.h"
#include "platform/Unicode.h"
#include "platform/testing/TempSandbox.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

class FileTestRoot : public ::testing::Test, public hvr::testing::TempSandbox {
protected:
    static constexpr char kFlashVolume[] = "HVRFlash";
    static constexpr ULONGLONG kPlentyOfSpace = 1ULL << 33;

    FileTestRoot() : TempSandbox("hvr-files") {}

    void SetUp() override
    {
        ASSERT_TRUE(Ready());
        std::filesystem::create_directory(Linux(kFlashVolume));
        hvr::Sandbox::SetFreeSpaceQuota(kPlentyOfSpace);
    }

    // The Linux path of a file on the flash volume.
    std::string FlashFile(const std::string& name) const { return Linux(std::string(kFlashVolume) + "/" + name); }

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

    std::string ReadBytes(const std::string& name) const { return ReadLinuxFile(FlashFile(name)); }
    void WriteBytes(const std::string& name, const std::string& bytes) const { WriteLinuxFile(FlashFile(name), bytes); }
    bool Exists(const std::string& name) const { return std::filesystem::exists(FlashFile(name)); }
};
