#include "vehicle/pages/CHVRCarParkAlarmPage.h"

namespace {

constexpr UINT kQueryCodes[] = {17, 16};
constexpr CarSubPageInfo kInfo = {vehicle::kBtnParkAlarm, kQueryCodes};

} // namespace

CHVRCarParkAlarmPage::CHVRCarParkAlarmPage() : CHVRCanBusSubPage(kInfo) {}
