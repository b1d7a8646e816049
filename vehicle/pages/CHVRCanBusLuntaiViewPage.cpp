#include "vehicle/pages/CHVRCanBusLuntaiViewPage.h"

namespace {

constexpr UINT kQueryCodes[] = {62};
constexpr CarSubPageInfo kInfo = {vehicle::kBtnLuntaiView, kQueryCodes};

} // namespace

CHVRCanBusLuntaiViewPage::CHVRCanBusLuntaiViewPage() : CHVRCanBusSubPage(kInfo) {}
