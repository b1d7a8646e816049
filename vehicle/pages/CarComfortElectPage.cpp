#include "vehicle/pages/CarComfortElectPage.h"

namespace {

constexpr UINT kQueryCodes[] = {59, 58, 929};
constexpr CarSubPageInfo kInfo = {vehicle::kBtnComfortElect, kQueryCodes};

} // namespace

CarComfortElectPage::CarComfortElectPage() : CHVRCanBusSubPage(kInfo) {}
