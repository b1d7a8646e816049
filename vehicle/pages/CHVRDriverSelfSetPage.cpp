#include "vehicle/pages/CHVRDriverSelfSetPage.h"

namespace {

constexpr UINT kQueryCodes[] = {37, 36};
constexpr CarSubPageInfo kInfo = {vehicle::kBtnDriverSelf, kQueryCodes};

} // namespace

CHVRDriverSelfSetPage::CHVRDriverSelfSetPage() : CHVRCanBusSubPage(kInfo) {}
