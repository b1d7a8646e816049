#include "vehicle/pages/CHVRCarAirConditonPage.h"

namespace {

constexpr UINT kQueryCodes[] = {25, 24};
constexpr CarSubPageInfo kInfo = {vehicle::kBtnAirCondition, kQueryCodes};

} // namespace

CHVRCarAirConditonPage::CHVRCarAirConditonPage() : CHVRCanBusSubPage(kInfo) {}
