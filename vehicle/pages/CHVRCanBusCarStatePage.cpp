#include "vehicle/pages/CHVRCanBusCarStatePage.h"

namespace {

constexpr UINT kQueryCodes[] = {60, 961, 962};
constexpr CarSubPageInfo kInfo = {vehicle::kBtnCarState, kQueryCodes};

} // namespace

CHVRCanBusCarStatePage::CHVRCanBusCarStatePage() : CHVRCanBusSubPage(kInfo) {}
