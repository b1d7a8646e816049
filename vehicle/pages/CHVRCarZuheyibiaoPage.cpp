#include "vehicle/pages/CHVRCarZuheyibiaoPage.h"

namespace {

constexpr UINT kQueryCodes[] = {39, 38};
constexpr CarSubPageInfo kInfo = {vehicle::kBtnZuheyibiao, kQueryCodes};

} // namespace

CHVRCarZuheyibiaoPage::CHVRCarZuheyibiaoPage() : CHVRCanBusSubPage(kInfo) {}
