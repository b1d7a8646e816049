#include "vehicle/pages/CHVRCanBusWarnRecPage.h"

namespace {

constexpr UINT kQueryCodes[] = {34};
constexpr CarSubPageInfo kInfo = {vehicle::kBtnWarnRec, kQueryCodes};

} // namespace

CHVRCanBusWarnRecPage::CHVRCanBusWarnRecPage() : CHVRCanBusSubPage(kInfo) {}
