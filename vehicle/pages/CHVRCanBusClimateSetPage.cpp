#include "vehicle/pages/CHVRCanBusClimateSetPage.h"

namespace {

constexpr UINT kQueryCodes[] = {74, 73};
constexpr CarSubPageInfo kInfo = {vehicle::kBtnClimateSet, kQueryCodes};

} // namespace

CHVRCanBusClimateSetPage::CHVRCanBusClimateSetPage() : CHVRCanBusSubPage(kInfo) {}
