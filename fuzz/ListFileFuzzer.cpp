// The "$|$" list file: a fuzzed file loaded, and its items saved and loaded
// again, which must give the same items (a save that reports success keeps
// every item it was given, up to the file's limit).

#include "common/CStrListFile.h"
#include "fuzz/FuzzSupport.h"

#include <vector>

namespace {
constexpr const char* kFile = "HVRFlash/Fuzz.cfg";
constexpr const WCHAR* kDevicePath = u"\\HVRFlash\\Fuzz.cfg";
constexpr size_t kMaxItems = 1000;
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    hvr::fuzz::FuzzRoot::Put(kFile, data, size);
    CStrListFile file(kDevicePath);
    std::vector<CHVRString> items;
    file.LoadList(items);

    if (items.empty() || items.size() > kMaxItems)
        return 0;
    // Items read from a file never hold the separator, so they save as they are.
    if (file.SaveList(items) != 1)
        return 0;
    std::vector<CHVRString> again;
    file.LoadList(again);
    if (again.size() != items.size())
        hvr::fuzz::Fail("a saved list loads with another number of items");
    for (size_t i = 0; i < items.size(); ++i)
        if (std::u16string_view(static_cast<LPCWSTR>(items[i])) != std::u16string_view(static_cast<LPCWSTR>(again[i])))
            hvr::fuzz::Fail("a saved list loads with another item");
    return 0;
}
