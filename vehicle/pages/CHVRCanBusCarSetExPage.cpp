#include "vehicle/pages/CHVRCanBusCarSetExPage.h"

namespace {

constexpr UINT kQueryCodes[] = {75};
constexpr CarSubPageInfo kInfo = {vehicle::kBtnCarSetEx, kQueryCodes};

} // namespace

CHVRCanBusCarSetExPage::CHVRCanBusCarSetExPage() : CHVRCanBusSubPage(kInfo) {}
