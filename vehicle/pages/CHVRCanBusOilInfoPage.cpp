#include "vehicle/pages/CHVRCanBusOilInfoPage.h"

namespace {

constexpr UINT kQueryCodes[] = {31, 30, 72, 71};
constexpr CarSubPageInfo kInfo = {vehicle::kBtnOilInfo, kQueryCodes};

} // namespace

CHVRCanBusOilInfoPage::CHVRCanBusOilInfoPage() : CHVRCanBusSubPage(kInfo) {}
