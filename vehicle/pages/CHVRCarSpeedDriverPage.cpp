#include "vehicle/pages/CHVRCarSpeedDriverPage.h"

namespace {

constexpr UINT kQueryCodes[] = {33, 32};
constexpr CarSubPageInfo kInfo = {vehicle::kBtnSpeedDriver, kQueryCodes};

} // namespace

CHVRCarSpeedDriverPage::CHVRCarSpeedDriverPage() : CHVRCanBusSubPage(kInfo) {}
