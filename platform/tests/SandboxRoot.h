#pragma once
// A fresh sandbox root for each test, with <temporary folder>/outside beside
// it for what must stay out of reach. The sandbox settings are restored and the
// folders removed afterwards; a test that leaves a handle open fails.

#include "platform/FileApi.h"
#include "platform/KernelObject.h"
#include "platform/Unicode.h"
#include "platform/testing/TempSandbox.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

// For SCOPED_TRACE and failure messages.
inline std::string Utf8(std::u16string_view text) { return hvr::ToUtf8Lossy(text); }

class SandboxRoot : public ::testing::Test, public hvr::testing::TempSandbox {
protected:
    SandboxRoot() : TempSandbox("hvr-files") {}

    void SetUp() override
    {
        ASSERT_TRUE(Ready());
        std::filesystem::create_directory(Outside());
    }

    void TearDown() override { ExpectNoHandleLeftOpen(); }

    std::string Outside() const { return Beside("outside"); }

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
};
