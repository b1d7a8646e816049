#include "vehicle/pages/CHVRDoorLockSetPage.h"

namespace {

constexpr UINT kQueryCodes[] = {5, 4};
constexpr CarSubPageInfo kInfo = {vehicle::kBtnDoorLock, kQueryCodes};

} // namespace

CHVRDoorLockSetPage::CHVRDoorLockSetPage() : CHVRCanBusSubPage(kInfo) {}
