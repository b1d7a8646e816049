#include "vehicle/pages/CHVRCarMainTainPage.h"

namespace {

constexpr UINT kQueryCodes[] = {57, 56};
constexpr CarSubPageInfo kInfo = {vehicle::kBtnMainTain, kQueryCodes};

} // namespace

CHVRCarMainTainPage::CHVRCarMainTainPage() : CHVRCanBusSubPage(kInfo) {}
