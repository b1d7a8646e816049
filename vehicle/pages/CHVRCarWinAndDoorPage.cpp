#include "vehicle/pages/CHVRCarWinAndDoorPage.h"

namespace {

constexpr UINT kQueryCodes[] = {51, 50};
constexpr CarSubPageInfo kInfo = {vehicle::kBtnWinAndDoor, kQueryCodes};

} // namespace

CHVRCarWinAndDoorPage::CHVRCarWinAndDoorPage() : CHVRCanBusSubPage(kInfo) {}
