#pragma once
// The launcher's files on the flash volume: the logo-or-clock choice
// "LogoShow.cfg" in the launcher's own folder "$HVR$" of the flash root, the
// boot logo choice "Logo.cfg" that the settings write into the flash root,
// and the paths of both. Every path is built into a MAX_PATH buffer and
// refused when it does not fit.

#include "platform/Types.h"

namespace home {

class LauncherFiles {
public:
    static constexpr int kPathChars = MAX_PATH;

    // "\HVRFlash" when its attributes can be read, else "\NANDFlash".
    static const WCHAR* FlashRoot();
    // The flash root, a backslash and name; false when it does not fit.
    static bool RootFilePath(const WCHAR* name, WCHAR (&path)[kPathChars]);
    // The launcher's own folder "<flash root>\$HVR$".
    static bool OwnFolderPath(WCHAR (&path)[kPathChars]);
    // "<flash root>\$HVR$\name".
    static bool OwnFilePath(const WCHAR* name, WCHAR (&path)[kPathChars]);
    // Joins folder, a backslash and name; false when it does not fit.
    static bool JoinPath(const WCHAR* folder, const WCHAR* name, WCHAR (&path)[kPathChars]);

    // Item 3 of "LogoShow.cfg" as a number; false (mode untouched) when the
    // file holds fewer than four items or cannot be read.
    static bool ReadLogoShowMode(int& mode);
    // Writes "LogoShow.cfg" anew with "0", "0", "0" and the mode, making the
    // "$HVR$" folder first when it is missing. False when nothing was saved.
    static bool SaveLogoShowMode(int mode);
    // Item 0 of "Logo.cfg" as a number; false when the file is empty or
    // missing.
    static bool ReadLogoChoice(int& index);
};

} // namespace home
