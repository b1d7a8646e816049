#pragma once
// What the harnesses share: one sandbox root per fuzzing process (a temporary
// folder removed at exit, with the unit's flash volume and program folder in
// it), the input written as a file of that sandbox, and the input read as
// UTF-16 text. Every harness is a plain libFuzzer target:
// LLVMFuzzerTestOneInput over one input, no state carried between inputs
// beyond what the code under test keeps itself.

#include "platform/Sandbox.h"
#include "platform/Types.h"

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>

namespace hvr::fuzz {

// The sandbox root of this process: made on first use, removed at exit.
class FuzzRoot {
public:
    static const std::string& Root()
    {
        static FuzzRoot root;
        return root.m_root;
    }
    // The Linux path of a file below the root ("HVRFlash/x.ini").
    static std::string Linux(std::string_view relative) { return Root() + "/" + std::string(relative); }
    // Writes bytes to a file below the root, replacing it.
    static void Put(std::string_view relative, const uint8_t* data, size_t size)
    {
        std::ofstream file(Linux(relative), std::ios::binary | std::ios::trunc);
        file.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    }
    static void Remove(std::string_view relative)
    {
        std::error_code ignored;
        std::filesystem::remove(Linux(relative), ignored);
    }

private:
    FuzzRoot()
    {
        // In memory where the machine has it: the writers flush every file
        // they replace, which on a disk would bound the executions a second.
        std::error_code error;
        const std::filesystem::path base =
            std::filesystem::is_directory("/dev/shm", error) ? std::filesystem::path("/dev/shm")
                                                              : std::filesystem::temp_directory_path();
        std::string pattern = (base / "hvr-fuzz-XXXXXX").string();
        if (!mkdtemp(pattern.data())) {
            std::perror("mkdtemp");
            std::abort();
        }
        m_root = pattern;
        for (const char* folder : {"HVRFlash", "HVRFlash/$HVR$", "PageHost", "Storagecard"})
            std::filesystem::create_directories(m_root + "/" + folder);
        hvr::Sandbox::SetRoot(m_root);
        hvr::Sandbox::SetProgramFolder(u"\\PageHost\\");
    }
    ~FuzzRoot()
    {
        std::error_code ignored;
        std::filesystem::remove_all(m_root, ignored);
    }
    std::string m_root;
};

// The bytes as UTF-16LE characters (an odd last byte is dropped).
inline std::u16string AsUtf16(const uint8_t* data, size_t size)
{
    std::u16string text(size / 2, u'\0');
    if (!text.empty())
        std::memcpy(text.data(), data, text.size() * 2);
    return text;
}

// A text without NUL characters, as a C string argument needs it.
inline std::u16string WithoutNul(std::u16string text)
{
    for (char16_t& c : text)
        if (c == 0)
            c = u'?';
    return text;
}

// Stops the run with a message: an invariant of the code under test broke.
[[noreturn]] inline void Fail(const char* what)
{
    std::fprintf(stderr, "fuzz invariant broken: %s\n", what);
    std::abort();
}

} // namespace hvr::fuzz
