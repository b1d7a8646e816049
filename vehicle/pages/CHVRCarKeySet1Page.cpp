#include "vehicle/pages/CHVRCarKeySet1Page.h"

namespace {

constexpr CarSubPageInfo kInfo = {vehicle::kBtnKeySet1, {}};

} // namespace

CHVRCarKeySet1Page::CHVRCarKeySet1Page() : CHVRCanBusSubPage(kInfo) {}
