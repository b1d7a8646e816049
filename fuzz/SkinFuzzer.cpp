// The host's skin files: a fuzzed skin read, its count, labels and images.

#include "fuzz/FuzzSupport.h"
#include "pagehost/layout/Skins.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    hvr::fuzz::FuzzRoot::Put("PageHost/Fuzz.qskin", data, size);
    hvr::host::Skins skins;
    const int count = skins.ImageCount(u"Fuzz.qskin");
    int reported = 0;
    skins.GetSkinImageCount(u"Fuzz.qskin", &reported);
    if (reported != count)
        hvr::fuzz::Fail("two image counts of one skin differ");
    // The indexes lie on both sides of the valid range: a count of 3 gives -1, 0, 1, 2, 3 and
    // 1000.
    for (int index : {-1, 0, 1, count - 1, count, 1000}) {
        skins.ImageLabel(u"Fuzz.qskin", index);
        // Reset to null for each index, so that an image from an earlier turn is never released
        // twice.
        IHVRImage* image = nullptr;
        if (skins.LoadSkinImage(u"Fuzz.qskin", index, &image) == S_OK && image)
            image->Release();
    }
    return 0;
}
