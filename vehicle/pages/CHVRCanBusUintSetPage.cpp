#include "vehicle/pages/CHVRCanBusUintSetPage.h"

namespace {

constexpr UINT kQueryCodes[] = {21, 20};
constexpr CarSubPageInfo kInfo = {vehicle::kBtnUnitSet, kQueryCodes};

} // namespace

CHVRCanBusUintSetPage::CHVRCanBusUintSetPage() : CHVRCanBusSubPage(kInfo) {}
