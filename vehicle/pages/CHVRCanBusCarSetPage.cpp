#include "vehicle/pages/CHVRCanBusCarSetPage.h"

namespace {

constexpr UINT kQueryCodes[] = {70, 69};
constexpr CarSubPageInfo kInfo = {vehicle::kBtnCarSet, kQueryCodes};

} // namespace

CHVRCanBusCarSetPage::CHVRCanBusCarSetPage() : CHVRCanBusSubPage(kInfo) {}
