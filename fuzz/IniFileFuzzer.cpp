// The INI reader and writer on a fuzzed file. The last two bytes of an input
// pick the section and the key (among those the file names, and "A" / "K");
// the rest is the file. Whatever the file holds, a write that reports success
// must read back.

#include "common/IniFile.h"
#include "fuzz/FuzzSupport.h"

#include <string>
#include <vector>

namespace {

constexpr const char* kFile = "HVRFlash/Fuzz.ini";
constexpr const WCHAR* kDevicePath = u"\\HVRFlash\\Fuzz.ini";
constexpr const WCHAR* kMissing = u"\x1F<missing>";

// The names between open and close at line starts, and the extra name.
std::vector<std::u16string> Names(const std::u16string& text, char16_t open, char16_t close, const char16_t* extra)
{
    std::vector<std::u16string> names{extra};
    for (size_t pos = 0; pos < text.size() && names.size() < 64;) {
        const size_t end = text.find(u"\r\n", pos);
        const std::u16string_view line = std::u16string_view(text).substr(pos, end == std::u16string::npos ? std::u16string::npos : end - pos);
        if (open && line.size() > 2 && line.front() == open && line.back() == close)
            names.emplace_back(line.substr(1, line.size() - 2));
        if (!open && line.find(close) != std::u16string_view::npos)
            names.emplace_back(line.substr(0, line.find(close)));
        if (end == std::u16string::npos)
            break;
        pos = end + 2;
    }
    return names;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    using hvr::fuzz::FuzzRoot;
    if (size < 2)
        return 0;
    const size_t fileBytes = size - 2;
    FuzzRoot::Put(kFile, data, fileBytes);
    const std::u16string text = hvr::fuzz::WithoutNul(hvr::fuzz::AsUtf16(data, fileBytes));
    const std::vector<std::u16string> sections = Names(text, u'[', u']', u"A");
    const std::vector<std::u16string> keys = Names(text, 0, u'=', u"K");
    const std::u16string section = sections[data[size - 2] % sections.size()];
    const std::u16string key = keys[data[size - 1] % keys.size()];

    std::vector<CHVRString> listed;
    ReadIniSectionKeys(listed, section.c_str(), kDevicePath);
    ReadIniSectionKeysToEnd(listed, section.c_str(), kDevicePath);
    ReadIniString(section.c_str(), key.c_str(), kMissing, kDevicePath);

    const std::u16string value = u"v" + std::u16string(1, char16_t(u'a' + data[size - 1] % 26));
    if (WriteIniString(section.c_str(), key.c_str(), value.c_str(), kDevicePath) == 1 && !section.empty()) {
        const CHVRString back = ReadIniString(section.c_str(), key.c_str(), kMissing, kDevicePath);
        if (std::u16string(static_cast<LPCWSTR>(back)) != value)
            hvr::fuzz::Fail("WriteIniString reported success but the value does not read back");
    }
    return 0;
}
