// The launcher's own files on a fuzzed flash volume, one harness per file
// (HVR_LAUNCHER_FILE picks it): "Buttons.cfg" read and saved back,
// "LogoShow.cfg" read and saved back, "Logo.cfg" read.

#include "fuzz/FuzzSupport.h"
#include "home/ButtonFile.h"
#include "home/LauncherFiles.h"

#include <vector>

// Each build compiles one of three bodies, chosen by HVR_LAUNCHER_FILE, which writes the input as
// a launcher file and reads it through the launcher's own code. For the two files that can be
// saved, a successful read and save must be followed by a read giving the same values.
#define HVR_BUTTONS 1
#define HVR_LOGOSHOW 2
#define HVR_LOGO 3

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    using hvr::fuzz::FuzzRoot;
#if HVR_LAUNCHER_FILE == HVR_BUTTONS
    FuzzRoot::Put("HVRFlash/$HVR$/Buttons.cfg", data, size);
    int count = 0;
    int indices[home::ButtonFile::kMaxIndices] = {};
    if (home::ButtonFile::Read(count, indices) != 1)
        return 0;
    // Checked before the vector is built, since a count outside the array would make the copy
    // itself read out of bounds.
    if (count < 0 || count > home::ButtonFile::kMaxIndices)
        hvr::fuzz::Fail("Buttons.cfg read with a count beyond the array");
    const std::vector<int> read(indices, indices + count);
    if (!read.empty() && home::ButtonFile::Save(read) == 1) {
        int again = 0;
        int back[home::ButtonFile::kMaxIndices] = {};
        if (home::ButtonFile::Read(again, back) != 1 || std::vector<int>(back, back + again) != read)
            hvr::fuzz::Fail("Buttons.cfg saved does not read back");
    }
#elif HVR_LAUNCHER_FILE == HVR_LOGOSHOW
    FuzzRoot::Put("HVRFlash/$HVR$/LogoShow.cfg", data, size);
    int mode = -1;
    if (home::LauncherFiles::ReadLogoShowMode(mode) && home::LauncherFiles::SaveLogoShowMode(mode)) {
        // Starts at -1, so the comparison uses what the second read delivered, not the first
        // result.
        int again = -1;
        if (!home::LauncherFiles::ReadLogoShowMode(again) || again != mode)
            hvr::fuzz::Fail("LogoShow.cfg saved does not read back");
    }
#elif HVR_LAUNCHER_FILE == HVR_LOGO
    FuzzRoot::Put("HVRFlash/Logo.cfg", data, size);
    int index = -1;
    home::LauncherFiles::ReadLogoChoice(index);
#else
#error HVR_LAUNCHER_FILE names no file
#endif
    return 0;
}
