// The host's language files: a fuzzed file read, a few entries looked up.

#include "fuzz/FuzzSupport.h"
#include "pagehost/layout/LanguageFiles.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    hvr::fuzz::FuzzRoot::Put("PageHost/Fuzz.lng", data, size);
    hvr::host::LanguageFiles files;
    for (int index : {-1, 0, 1, 2, 7, 100, 0x7FFFFFFF}) {
        const WCHAR* text = files.Text(u"Fuzz.lng", index);
        if (!text)
            hvr::fuzz::Fail("a language look-up gave null");
    }
    return 0;
}
