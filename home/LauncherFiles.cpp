/*
 * Builds the launcher's flash paths and reads and writes its two small list files through them.
 * The root is looked up anew on each call, so nothing is kept between calls. All joining goes
 * through one bounds-checked function, and the readers and the writer give up on a refused path
 * before they touch a file.
 */
#include "home/LauncherFiles.h"

#include "common/CHVRString.h"
#include "common/CStrListFile.h"
#include "home/HomeDeckIds.h"
#include "platform/Debug.h"
#include "platform/FileApi.h"
#include "platform/WideText.h"

#include <vector>

namespace home {

namespace {

constexpr WCHAR kSeparator = u'\\';
constexpr const WCHAR* kZeroItem = u"0";
constexpr const WCHAR* kModeFormat = u"%d";

bool Exists(const WCHAR* path)
{
    // A folder has attributes too, so this serves for the flash root and the launcher's folder as
    // well as for files.
    return GetFileAttributesW(path) != INVALID_FILE_ATTRIBUTES;
}

bool LoadItems(const WCHAR* path, std::vector<CHVRString>& items)
{
    CStrListFile file(path);
    return file.LoadList(items) > 0;
}

} // namespace

const WCHAR* LauncherFiles::FlashRoot()
{
    return Exists(kFlashRoot) ? kFlashRoot : kFlashRootFallback;
}

bool LauncherFiles::JoinPath(const WCHAR* folder, const WCHAR* name, WCHAR (&path)[kPathChars])
{
    if (!folder || !name)
        return false;
    // With MAX_PATH at 260, folder and name may have 258 characters together: 258 + 2 fills the
    // buffer exactly, 259 is refused.
    const size_t folderChars = wcslen(folder);
    const size_t nameChars = wcslen(name);
    // folder, separator, name and the terminator
    if (folderChars + 1 + nameChars + 1 > static_cast<size_t>(kPathChars)) {
        NKDbgPrintfW(u"HomeDeck: the path of %s does not fit\n", name);
        // A caller that goes on after a refusal finds an empty string here; the null check above
        // leaves the buffer as it was.
        path[0] = 0;
        return false;
    }
    size_t at = 0;
    for (size_t i = 0; i < folderChars; ++i)
        path[at++] = folder[i];
    path[at++] = kSeparator;
    for (size_t i = 0; i < nameChars; ++i)
        path[at++] = name[i];
    path[at] = 0;
    return true;
}

bool LauncherFiles::RootFilePath(const WCHAR* name, WCHAR (&path)[kPathChars])
{
    return JoinPath(FlashRoot(), name, path);
}

bool LauncherFiles::OwnFolderPath(WCHAR (&path)[kPathChars])
{
    return JoinPath(FlashRoot(), kOwnFolder, path);
}

bool LauncherFiles::OwnFilePath(const WCHAR* name, WCHAR (&path)[kPathChars])
{
    WCHAR folder[kPathChars];
    // The folder needs its own buffer because JoinPath reads it while writing path; the && keeps
    // an unfinished folder from being joined.
    return OwnFolderPath(folder) && JoinPath(folder, name, path);
}

bool LauncherFiles::ReadLogoShowMode(int& mode)
{
    WCHAR path[kPathChars];
    if (!OwnFilePath(kLogoShowFile, path))
        return false;
    std::vector<CHVRString> items;
    LoadItems(path, items);
    // The item count decides here, not the result of LoadItems, and it must be checked before the
    // mode item is indexed.
    if (items.size() < static_cast<size_t>(kLogoShowItems))
        return false;
    // Text that does not start with a number reads as 0 and still counts as success.
    mode = _wtoi(items[kLogoShowModeItem]);
    return true;
}

bool LauncherFiles::SaveLogoShowMode(int mode)
{
    WCHAR folder[kPathChars];
    WCHAR path[kPathChars];
    if (!OwnFolderPath(folder) || !JoinPath(folder, kLogoShowFile, path))
        return false;
    // A fresh flash has no launcher folder yet; without it the choice would
    // be lost.
    if (!Exists(folder) && !CreateDirectoryW(folder, nullptr)) {
        NKDbgPrintfW(u"HomeDeck: cannot make %s\n", folder);
        return false;
    }
    CHVRString modeText;
    modeText.Format(kModeFormat, mode);
    std::vector<CHVRString> items = {CHVRString(kZeroItem), CHVRString(kZeroItem), CHVRString(kZeroItem), modeText};
    CStrListFile file(path);
    return file.SaveList(items) != 0;
}

bool LauncherFiles::ReadLogoChoice(int& index)
{
    WCHAR path[kPathChars];
    if (!RootFilePath(kLogoChoiceFile, path))
        return false;
    std::vector<CHVRString> items;
    if (!LoadItems(path, items) || items.empty())
        return false;
    index = _wtoi(items[0]);
    return true;
}

} // namespace home
