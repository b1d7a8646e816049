#include "vehicle/pages/CHVRCarCheckOilPage.h"

namespace {

constexpr UINT kQueryCodes[] = {23, 22};
constexpr CarSubPageInfo kInfo = {vehicle::kBtnCheckOil, kQueryCodes};

} // namespace

CHVRCarCheckOilPage::CHVRCarCheckOilPage() : CHVRCanBusSubPage(kInfo) {}
