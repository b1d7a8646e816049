// The registry's text form: a fuzzed seed parsed into a tree, written out and
// parsed again (the text must come back the same), and loaded into the
// process's registry and dropped again, as the host does with its seed.

#include "fuzz/FuzzSupport.h"
#include "platform/Registry.h"
#include "platform/RegistryText.h"

#include <string>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    hvr::RegistryRoots roots;
    hvr::RegistryText::Error error;
    if (hvr::RegistryText::Parse(text, roots, error)) {
        const std::string written = hvr::RegistryText::Write(roots);
        hvr::RegistryRoots again;
        if (!hvr::RegistryText::Parse(written, again, error))
            hvr::fuzz::Fail("the registry's own text does not parse");
        if (hvr::RegistryText::Write(again) != written)
            hvr::fuzz::Fail("the registry's own text does not come back the same");
    }

    hvr::fuzz::FuzzRoot::Put("PageHost/Registry.txt", data, size);
    hvr::Registry::Load(u"\\PageHost\\Registry.txt");
    hvr::Registry::Reset();
    return 0;
}
