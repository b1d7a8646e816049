#include "vehicle/pages/CHVRRemoteSetPage.h"

namespace {

constexpr UINT kQueryCodes[] = {7, 6};
constexpr CarSubPageInfo kInfo = {vehicle::kBtnRemote, kQueryCodes};

} // namespace

CHVRRemoteSetPage::CHVRRemoteSetPage() : CHVRCanBusSubPage(kInfo) {}
