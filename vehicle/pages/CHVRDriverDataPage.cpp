#include "vehicle/pages/CHVRDriverDataPage.h"

namespace {

constexpr UINT kQueryCodes[] = {55, 54};
constexpr CarSubPageInfo kInfo = {vehicle::kBtnDriverData, kQueryCodes};

} // namespace

CHVRDriverDataPage::CHVRDriverDataPage() : CHVRCanBusSubPage(kInfo) {}
