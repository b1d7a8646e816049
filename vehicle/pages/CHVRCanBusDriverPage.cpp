#include "vehicle/pages/CHVRCanBusDriverPage.h"

namespace {

constexpr UINT kQueryCodes[] = {45, 44};
constexpr CarSubPageInfo kInfo = {vehicle::kBtnDriver, kQueryCodes};

} // namespace

CHVRCanBusDriverPage::CHVRCanBusDriverPage() : CHVRCanBusSubPage(kInfo) {}
