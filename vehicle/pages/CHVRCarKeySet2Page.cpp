#include "vehicle/pages/CHVRCarKeySet2Page.h"

namespace {

constexpr CarSubPageInfo kInfo = {vehicle::kBtnKeySet2, {}};

} // namespace

CHVRCarKeySet2Page::CHVRCarKeySet2Page() : CHVRCanBusSubPage(kInfo) {}
