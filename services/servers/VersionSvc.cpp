// VersionSvc stand-in: the plain export ShowVersion. A scripted text answer
// (code 0) replaces the version text it is given; without one the text stays.

#include "common/CHVRString.h"
#include "host/ServiceIds.h"
#include "platform/Debug.h"
#include "services/core/SvcCore.h"
#include "services/object/SvcCallText.h"
#include "services/object/SvcExports.h"

#include <optional>
#include <string>
#include <type_traits>

namespace {

constexpr std::u16string_view kService = u"VersionSvc";
constexpr DWORD kVersionAnswer = 0;

} // namespace

HVR_SVC_EXPORT void ShowVersion(CHVRString* version)
{
    hvr::SvcCore& core = hvr::SvcCore::Instance();
    core.LogCall(kService,
                 hvr::SvcCallText::Format("ShowVersion", version ? static_cast<LPCWSTR>(*version) : nullptr));
    if (!version) {
        NKDbgPrintfW(u"VersionSvc: ShowVersion without a text\n");
        return;
    }
    std::optional<hvr::SvcData> answer = core.FindAnswer(kService, kVersionAnswer);
    if (!answer || !answer->IsBlock())
        return;
    const std::u16string text = answer->AsText();
    *version = text.c_str();
}

static_assert(std::is_same_v<decltype(&ShowVersion), ShowVersionFun>,
              "ShowVersion must have the signature callers look up");
