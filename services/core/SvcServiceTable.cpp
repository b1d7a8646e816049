/*
 * Keeps one constant row per service and looks rows up by name. IndexOf scans the rows in order,
 * Find turns its index into a row pointer, and All exposes the same array, so an index from
 * IndexOf fits the span from All. Nothing here changes the rows, and pointers to them stay valid
 * as long as this code stays loaded.
 */
#include "services/core/SvcServiceTable.h"

#include "host/Messages.h"
#include "host/ServiceIds.h"

namespace hvr {

namespace {

constexpr UINT kNoMessage = 0;

// Rows are filled by position: name, message, library, class id, ProgID. LogoStoreSvc has a class
// although it has no message, so a zero message does not imply a null class id.
const SvcServiceInfo kServices[] = {
    {u"SettingSvc", WM_HVRSETTINGINFO, kLibSettingSvc, &CLSID_SettingSvc, nullptr},
    {u"FactorySettingSvc", WM_HVRFSETTINGINFO, kLibFactorySettingSvc, &CLSID_FactorySettingSvc, nullptr},
    {u"AudioSvc", WM_HVRSETAUDIOINFO, kLibAudioSvc, &CLSID_AudioSvc, nullptr},
    {u"PhoneLinkSvc", WM_HVRBLUETOOTHINFO, kLibPhoneLinkSvc, &CLSID_PhoneLinkSvc, nullptr},
    {u"CarBusSvc", WM_HVRCANBUSINFO, kLibCarBusSvc, &CLSID_CarBusSvc, nullptr},
    {u"McuLinkSvc", WM_HVRMCUCOMMINFO, kLibMcuLinkSvc, &CLSID_McuLinkSvc, nullptr},
    {u"CommSvc", WM_HVRCOMMINFO, kLibCommSvc, &CLSID_CommSvc, nullptr},
    {u"DiscSvc", WM_HVRDVDINFO, kLibDiscSvc, &CLSID_DiscSvc, nullptr},
    {u"VirtualDiscSvc", WM_HVRDVDVIRTINFO, kLibVirtualDiscSvc, &CLSID_VirtualDiscSvc, nullptr},
    {u"TunerSvc", WM_HVRRADIOINFO, kLibTunerSvc, &CLSID_TunerSvc, nullptr},
    {u"SatTunerSvc", WM_HVRSATRADIOINFO, kLibSatTunerSvc, &CLSID_SatTunerSvc, nullptr},
    {u"PodSvc", WM_HVRIPODINFO, kLibPodSvc, &CLSID_PodSvc, nullptr},
    {u"ChangerSvc", WM_HVRCDCINFO, kLibChangerSvc, &CLSID_ChangerSvc, nullptr},
    {u"WlanSvc", WM_HVRWIFIINFO, kLibWlanSvc, &CLSID_WlanSvc, nullptr},
    {u"LogoStoreSvc", kNoMessage, kLibLogoStoreSvc, &CLSID_LogoStoreSvcStandIn, kProgIdLogoStoreSvc},
    {u"PathStoreSvc", kNoMessage, kLibPathStoreSvc, nullptr, nullptr},
    {u"VersionSvc", kNoMessage, kLibVersionSvc, nullptr, nullptr},
};

} // namespace

std::span<const SvcServiceInfo> SvcServiceTable::All()
{
    return kServices;
}

std::optional<size_t> SvcServiceTable::IndexOf(std::u16string_view name)
{
    for (size_t i = 0; i < std::size(kServices); ++i) {
        if (kServices[i].name == name)
            return i;
    }
    return std::nullopt;
}

const SvcServiceInfo* SvcServiceTable::Find(std::u16string_view name)
{
    std::optional<size_t> index = IndexOf(name);
    // The test is on the optional, not on the number: SettingSvc sits at index 0 and must still be
    // found.
    return index ? &kServices[*index] : nullptr;
}

} // namespace hvr
