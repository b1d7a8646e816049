#include "vehicle/pages/CHVRCanBusMoreFuncPage.h"

namespace {

constexpr UINT kQueryCodes[] = {53, 52};
constexpr CarSubPageInfo kInfo = {vehicle::kBtnMoreFunc, kQueryCodes};

} // namespace

CHVRCanBusMoreFuncPage::CHVRCanBusMoreFuncPage() : CHVRCanBusSubPage(kInfo) {}
