#include "vehicle/pages/CHVRCanBusStateInfoPage.h"

namespace {

constexpr UINT kQueryCodes[] = {35};
constexpr CarSubPageInfo kInfo = {vehicle::kBtnStateInfo, kQueryCodes};

} // namespace

CHVRCanBusStateInfoPage::CHVRCanBusStateInfoPage() : CHVRCanBusSubPage(kInfo) {}
