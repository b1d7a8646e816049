#include "vehicle/pages/CHVRCarEngerHeatingPage.h"

namespace {

constexpr UINT kQueryCodes[] = {27, 26};
constexpr CarSubPageInfo kInfo = {vehicle::kBtnEngerHeating, kQueryCodes};

} // namespace

CHVRCarEngerHeatingPage::CHVRCarEngerHeatingPage() : CHVRCanBusSubPage(kInfo) {}
