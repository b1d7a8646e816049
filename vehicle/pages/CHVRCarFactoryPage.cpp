#include "vehicle/pages/CHVRCarFactoryPage.h"

namespace {

constexpr UINT kQueryCodes[] = {13, 12};
constexpr CarSubPageInfo kInfo = {vehicle::kBtnFactory, kQueryCodes};

} // namespace

CHVRCarFactoryPage::CHVRCarFactoryPage() : CHVRCanBusSubPage(kInfo) {}
