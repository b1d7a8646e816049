#include "vehicle/pages/CHVRCanBusAudioPage.h"

namespace {

constexpr UINT kQueryCodes[] = {68, 67};
constexpr CarSubPageInfo kInfo = {vehicle::kBtnAudio, kQueryCodes};

} // namespace

CHVRCanBusAudioPage::CHVRCanBusAudioPage() : CHVRCanBusSubPage(kInfo) {}
