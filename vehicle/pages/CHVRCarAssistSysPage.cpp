#include "vehicle/pages/CHVRCarAssistSysPage.h"

namespace {

constexpr UINT kQueryCodes[] = {15, 14};
constexpr CarSubPageInfo kInfo = {vehicle::kBtnAssist, kQueryCodes};

} // namespace

CHVRCarAssistSysPage::CHVRCarAssistSysPage() : CHVRCanBusSubPage(kInfo) {}
