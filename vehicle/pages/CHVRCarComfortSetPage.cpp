#include "vehicle/pages/CHVRCarComfortSetPage.h"

namespace {

constexpr UINT kQueryCodes[] = {11, 10};
constexpr CarSubPageInfo kInfo = {vehicle::kBtnComfort, kQueryCodes};

} // namespace

CHVRCarComfortSetPage::CHVRCarComfortSetPage() : CHVRCanBusSubPage(kInfo) {}
