#include "vehicle/pages/CHVRCanBusTimeSetPage.h"

namespace {

constexpr UINT kQueryCodes[] = {19, 18};
constexpr CarSubPageInfo kInfo = {vehicle::kBtnTimeSet, kQueryCodes};

} // namespace

CHVRCanBusTimeSetPage::CHVRCanBusTimeSetPage() : CHVRCanBusSubPage(kInfo) {}
