#include "vehicle/pages/CHVRCarSettingPage.h"

namespace {

constexpr UINT kQueryCodes[] = {29, 28};
constexpr CarSubPageInfo kInfo = {vehicle::kBtnCarSetting, kQueryCodes};

} // namespace

CHVRCarSettingPage::CHVRCarSettingPage() : CHVRCanBusSubPage(kInfo) {}
