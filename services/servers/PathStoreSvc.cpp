// PathStoreSvc stand-in: the plain export GetPath. A scripted text answer for
// the mode fills the caller's MAX_PATH buffer (cut to fit, always terminated)
// and gives 1; a scripted value is returned with the buffer left as it is.
// Without a script, mode 0 gives "QRNSoftware" and 1, other modes give 0.

#include "host/ServiceIds.h"
#include "platform/Debug.h"
#include "services/core/SvcCore.h"
#include "services/object/SvcCallText.h"
#include "services/object/SvcExports.h"

#include <algorithm>
#include <optional>
#include <string>
#include <type_traits>

namespace {

constexpr std::u16string_view kService = u"PathStoreSvc";
constexpr int kPathGiven = 1;
constexpr int kNoPath = 0;

int CopyPath(WCHAR* buffer, std::u16string_view path)
{
    const size_t length = std::min<size_t>(path.size(), MAX_PATH - 1);
    std::copy_n(path.data(), length, buffer);
    buffer[length] = 0;
    return kPathGiven;
}

} // namespace

HVR_SVC_EXPORT int GetPath(WCHAR* buffer, int mode)
{
    hvr::SvcCore& core = hvr::SvcCore::Instance();
    core.LogCall(kService, hvr::SvcCallText::Format("GetPath", static_cast<void*>(buffer), mode));
    if (!buffer) {
        NKDbgPrintfW(u"PathStoreSvc: GetPath(%d) without a buffer\n", mode);
        return kNoPath;
    }
    std::optional<hvr::SvcData> answer = core.FindAnswer(kService, static_cast<DWORD>(mode));
    if (answer && answer->IsBlock())
        return CopyPath(buffer, answer->AsText());
    if (answer)
        return static_cast<int>(answer->GetValue());
    if (mode == kGetPathRegistryKey)
        return CopyPath(buffer, kGetPathDefaultKey);
    return kNoPath;
}

static_assert(std::is_same_v<decltype(&GetPath), GetPathFun>, "GetPath must have the signature callers look up");
