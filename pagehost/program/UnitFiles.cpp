/*
 * Turns a path written in a scenario into a device path, and writes or reads the whole file behind
 * it. Write and ReadText take the path as DevicePath gives it, since the search for folders splits
 * at backslashes alone. A failure comes back as a short phrase made from the last error, without
 * the file's name. Write puts bytes down as they are, so UTF-16 content has to go through
 * Utf16WithMark first, while ReadText finds the encoding by itself.
 */
#include "pagehost/program/UnitFiles.h"

#include "platform/FileApi.h"
#include "platform/KernelObject.h"
#include "platform/Sandbox.h"
#include "platform/Unicode.h"

#include <vector>

namespace hvr::hostprog {

namespace {

constexpr char16_t kSeparator = u'\\';
constexpr unsigned char kUtf16LeMark[] = {0xFF, 0xFE};
constexpr unsigned char kUtf16BeMark[] = {0xFE, 0xFF};
constexpr unsigned char kUtf8Mark[] = {0xEF, 0xBB, 0xBF};
constexpr DWORD kReadChunk = 4096;

std::string Reason(DWORD code)
{
    switch (code) {
    case ERROR_FILE_NOT_FOUND: return "no such file";
    case ERROR_PATH_NOT_FOUND: return "no such folder";
    case ERROR_ACCESS_DENIED: return "access denied";
    case ERROR_DISK_FULL: return "the disk is full";
    default: return "error " + std::to_string(code);
    }
}

bool StartsWith(const std::string& bytes, const unsigned char* mark, size_t size)
{
    return bytes.size() >= size && bytes.compare(0, size, reinterpret_cast<const char*>(mark), size) == 0;
}

// Makes every folder above the file, from the root down.
void MakeFolders(const std::u16string& devicePath)
{
    // Starting at 1 passes over the root's separator: \A\B\c.txt makes \A, then \A\B, and leaves
    // the file's own name. The results are ignored because a folder that is already there fails
    // the call too; one that is really lacking makes the file's creation fail.
    for (size_t at = devicePath.find(kSeparator, 1); at != std::u16string::npos;
         at = devicePath.find(kSeparator, at + 1)) {
        const std::u16string folder = devicePath.substr(0, at);
        CreateDirectoryW(folder.c_str(), nullptr);
    }
}

} // namespace

bool UnitFiles::DevicePath(const std::string& written, std::u16string& devicePath)
{
    std::u16string path = FromUtf8Lossy(written);
    for (char16_t& c : path)
        if (c == u'/')
            c = kSeparator;
    if (path.empty())
        return false;
    if (path.front() != kSeparator)
        path = Sandbox::ProgramFolder() + path;
    // Asked for just to learn whether the sandbox accepts the path; the file calls take the device
    // path. On a refusal devicePath keeps its old value.
    std::string linuxPath;
    if (!Sandbox::Resolve(path, linuxPath))
        return false;
    devicePath = path;
    return true;
}

bool UnitFiles::Write(const std::u16string& devicePath, const std::string& bytes, std::string& error)
{
    MakeFolders(devicePath);
    HANDLE file = CreateFileW(devicePath.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL,
                              nullptr);
    if (file == INVALID_HANDLE_VALUE) {
        error = Reason(GetLastError());
        return false;
    }
    DWORD written = 0;
    // Empty content needs no write, as CREATE_ALWAYS has already left an empty file.
    const bool whole = bytes.empty() || (WriteFile(file, bytes.data(), static_cast<DWORD>(bytes.size()), &written,
                                                   nullptr) &&
                                         written == bytes.size());
    // Read before CloseHandle, which may change the last error.
    if (!whole)
        error = Reason(GetLastError());
    CloseHandle(file);
    return whole;
}

bool UnitFiles::ReadText(const std::u16string& devicePath, std::string& text, std::string& error)
{
    HANDLE file = CreateFileW(devicePath.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING,
                              FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE) {
        error = Reason(GetLastError());
        return false;
    }
    std::string bytes;
    std::vector<char> chunk(kReadChunk);
    DWORD read = 0;
    // At the end of the file ReadFile succeeds with 0 bytes, so the count has to end the loop.
    while (ReadFile(file, chunk.data(), kReadChunk, &read, nullptr) && read > 0)
        bytes.append(chunk.data(), read);
    CloseHandle(file);
    const bool little = StartsWith(bytes, kUtf16LeMark, sizeof(kUtf16LeMark));
    if (little || StartsWith(bytes, kUtf16BeMark, sizeof(kUtf16BeMark))) {
        std::u16string wide;
        // Starts after the two mark bytes and takes whole pairs, dropping an odd last byte. After
        // FF FE the pair 41 00 gives low 0x41 and high 0, an "A"; after FE FF the same letter is
        // 00 41.
        for (size_t i = 2; i + 1 < bytes.size(); i += 2) {
            const auto low = static_cast<unsigned char>(bytes[little ? i : i + 1]);
            const auto high = static_cast<unsigned char>(bytes[little ? i + 1 : i]);
            wide.push_back(static_cast<char16_t>(low | (high << 8)));
        }
        text = ToUtf8Lossy(wide);
        return true;
    }
    if (StartsWith(bytes, kUtf8Mark, sizeof(kUtf8Mark)))
        bytes.erase(0, sizeof(kUtf8Mark));
    text = std::move(bytes);
    return true;
}

std::string UnitFiles::Utf16WithMark(const std::string& utf8)
{
    std::string bytes(reinterpret_cast<const char*>(kUtf16LeMark), sizeof(kUtf16LeMark));
    // Low byte first, to agree with the FF FE mark: "A" (0x0041) goes out as 41 00.
    for (char16_t c : FromUtf8Lossy(utf8)) {
        bytes.push_back(static_cast<char>(c & 0xFF));
        bytes.push_back(static_cast<char>(c >> 8));
    }
    return bytes;
}

} // namespace hvr::hostprog
