#include "vehicle/pages/CHVRCanBusEscPage.h"

namespace {

constexpr UINT kQueryCodes[] = {41, 40};
constexpr CarSubPageInfo kInfo = {vehicle::kBtnEsc, kQueryCodes};

} // namespace

CHVRCanBusEscPage::CHVRCanBusEscPage() : CHVRCanBusSubPage(kInfo) {}
