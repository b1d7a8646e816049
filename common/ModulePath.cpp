/*
 * Cuts the process image's path after its last backslash and appends the name, writing to the
 * buffer only once the whole result is known to fit.
 */
#include "common/ModulePath.h"

#include "platform/Debug.h"
#include "platform/FileApi.h"
#include "platform/WideText.h"

#include <cstring>

int MakeModulePath(LPWSTR buffer, int size, LPCWSTR name)
{
    if (!buffer || size <= 0)
        return 0;

    WCHAR image[MAX_PATH + 1] = {};
    const DWORD imageLength = GetModuleFileNameW(nullptr, image, MAX_PATH);
    // A length of MAX_PATH means the path was cut short, so it counts as a failure.
    if (imageLength == 0 || imageLength >= MAX_PATH) {
        NKDbgPrintfW(u"MakeModulePath: no program path\r\n");
        return 0;
    }
    image[imageLength] = 0;
    const WCHAR* lastSlash = wcsrchr(image, u'\\');
    if (!lastSlash) {
        NKDbgPrintfW(u"MakeModulePath: program path has no folder\r\n");
        return 0;
    }

    // The backslash is counted in. For "C:\A\b.exe" the folder length is 5; with "c.ini" the
    // buffer needs 11 characters and 10 is returned.
    const size_t folderLength = static_cast<size_t>(lastSlash - image) + 1;
    const size_t nameLength = name ? wcslen(name) : 0;
    if (folderLength + nameLength + 1 > static_cast<size_t>(size))
        return 0;

    std::memcpy(buffer, image, folderLength * sizeof(WCHAR));
    if (nameLength > 0)
        std::memcpy(buffer + folderLength, name, nameLength * sizeof(WCHAR));
    buffer[folderLength + nameLength] = 0;
    return static_cast<int>(folderLength + nameLength);
}
