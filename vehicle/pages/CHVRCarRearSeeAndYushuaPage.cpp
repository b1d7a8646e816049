#include "vehicle/pages/CHVRCarRearSeeAndYushuaPage.h"

namespace {

constexpr UINT kQueryCodes[] = {49, 48};
constexpr CarSubPageInfo kInfo = {vehicle::kBtnRearSee, kQueryCodes};

} // namespace

CHVRCarRearSeeAndYushuaPage::CHVRCarRearSeeAndYushuaPage() : CHVRCanBusSubPage(kInfo) {}
