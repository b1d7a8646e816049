#include "vehicle/pages/CHVRCanBusTirePage.h"

namespace {

constexpr UINT kQueryCodes[] = {43, 42};
constexpr CarSubPageInfo kInfo = {vehicle::kBtnTire, kQueryCodes};

} // namespace

CHVRCanBusTirePage::CHVRCanBusTirePage() : CHVRCanBusSubPage(kInfo) {}
