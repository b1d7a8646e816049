#include "vehicle/pages/CHVRCarLightSetPage.h"

namespace {

constexpr UINT kQueryCodes[] = {9, 8};
constexpr CarSubPageInfo kInfo = {vehicle::kBtnCarLightSet, kQueryCodes};

} // namespace

CHVRCarLightSetPage::CHVRCarLightSetPage() : CHVRCanBusSubPage(kInfo) {}
