// The flash root of the unit.

#include "settings/connect/FlashRoot.h"

#include "platform/FileApi.h"

namespace settings::connect {
namespace {

// Finds the storage folder by trying these names in array order, so \HVRFlash wins when both
// exist; a plain file of that name does not count.
constexpr const WCHAR* kRoots[] = {u"\\HVRFlash", u"\\NANDFlash"};

bool IsFolder(const WCHAR* path)
{
    const DWORD attributes = GetFileAttributesW(path);
    return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY) != 0;
}

} // namespace

std::u16string FlashRootPath(const WCHAR* name)
{
    for (const WCHAR* root : kRoots) {
        if (!IsFolder(root))
            continue;
        std::u16string path = root;
        path += u'\\';
        // A null name yields the root alone, with its trailing backslash.
        if (name)
            path += name;
        return path;
    }
    return {};
}

} // namespace settings::connect
