#include "vehicle/pages/CHVRCanBusAirInfoPage.h"

namespace {

constexpr CarSubPageInfo kInfo = {vehicle::kBtnAirInfo, {}};

} // namespace

CHVRCanBusAirInfoPage::CHVRCanBusAirInfoPage() : CHVRCanBusSubPage(kInfo) {}
