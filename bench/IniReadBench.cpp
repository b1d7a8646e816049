// ReadIniString on a 64 KB INI file, against one plain read and scan of the
// same bytes (the limit). The key read is the last one of the last section,
// so the reader has to cross the whole text.

#include "BenchSupport.h"

#include "common/IniFile.h"
#include "platform/WideFormat.h"

#include <algorithm>
#include <string>
#include <string_view>

namespace {

constexpr char16_t kPath[] = u"\\HVRFlash\\Bench.ini";
constexpr size_t kFileBytes = 64 * 1024;
constexpr int kKeysPerSection = 16;

struct IniFixture {
    std::u16string lastSection;
    std::u16string lastKey;
    std::u16string lastValue;
};

// Sections of kKeysPerSection keys, until the file holds about kFileBytes.
IniFixture WriteIniFile()
{
    IniFixture f;
    std::u16string text;
    for (int section = 0; text.size() * sizeof(WCHAR) < kFileBytes; ++section) {
        f.lastSection = hvr::Format(u"Section%04d", section);
        text += u"[" + f.lastSection + u"]\r\n";
        for (int key = 0; key < kKeysPerSection; ++key) {
            f.lastKey = hvr::Format(u"Key%02d", key);
            f.lastValue = hvr::Format(u"value %d of section %d", key, section);
            text += f.lastKey + u"=" + f.lastValue + u"\r\n";
        }
        text += u"[-" + f.lastSection + u"-]\r\n";
    }
    HANDLE file = CreateFileW(kPath, GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
    DWORD written = 0;
    WriteFile(file, text.data(), static_cast<DWORD>(text.size() * sizeof(WCHAR)), &written, nullptr);
    CloseHandle(file);
    return f;
}

const IniFixture& Fixture()
{
    static bench::TempRoot root;
    static const IniFixture fixture = WriteIniFile();
    return fixture;
}

void BM_ReadIniString(benchmark::State& state)
{
    const IniFixture& f = Fixture();
    for (auto _ : state) {
        CHVRString value = ReadIniString(f.lastSection.c_str(), f.lastKey.c_str(), u"", kPath);
        benchmark::DoNotOptimize(value.GetLength());
    }
    if (std::u16string(static_cast<LPCWSTR>(ReadIniString(f.lastSection.c_str(), f.lastKey.c_str(), u"", kPath))) !=
        f.lastValue)
        state.SkipWithError("ReadIniString did not find the last key");
}

// The limit: read the bytes once and pass over every character once
// (counting the lines).
void BM_PlainScan(benchmark::State& state)
{
    Fixture();
    std::vector<char> buffer;
    for (auto _ : state) {
        const DWORD bytes = bench::ReadWholeFile(kPath, buffer);
        const std::u16string_view text(reinterpret_cast<const char16_t*>(buffer.data()), bytes / sizeof(WCHAR));
        benchmark::DoNotOptimize(std::count(text.begin(), text.end(), u'\n'));
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(buffer.size()));
}

BENCHMARK(BM_ReadIniString);
BENCHMARK(BM_PlainScan);

} // namespace

int main(int argc, char** argv)
{
    return bench::RunAndCompare(argc, argv, "BM_ReadIniString", "BM_PlainScan");
}
