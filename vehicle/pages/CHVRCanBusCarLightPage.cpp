#include "vehicle/pages/CHVRCanBusCarLightPage.h"

namespace {

constexpr UINT kQueryCodes[] = {47, 46};
constexpr CarSubPageInfo kInfo = {vehicle::kBtnCarLight, kQueryCodes};

} // namespace

CHVRCanBusCarLightPage::CHVRCanBusCarLightPage() : CHVRCanBusSubPage(kInfo) {}
