#include "vehicle/pages/CHVRCanBusWipersPage.h"

namespace {

constexpr UINT kQueryCodes[] = {66, 65};
constexpr CarSubPageInfo kInfo = {vehicle::kBtnWipers, kQueryCodes};

} // namespace

CHVRCanBusWipersPage::CHVRCanBusWipersPage() : CHVRCanBusSubPage(kInfo) {}
