// SettingSvc stand-in: keys and settings commands are logged; GetSettingData
// copies the code's scripted data block at once; QuerySettingInfo answers
// through the callback. Unscripted, code 14 (the boot logos available) is
// answered at once with 108 flags, every logo available.

#include "host/ISettingSvc.h"
#include "host/ISettingSvcData.h"
#include "host/Messages.h"
#include "host/SettingBlocks.h"
#include "services/core/SvcBlockTable.h"
#include "services/object/SvcExports.h"
#include "services/object/SvcKeyStates.h"
#include "services/object/SvcObject.h"

#include <array>

#include <cstring>
#include <string>

namespace {

constexpr UINT kLogoFlagsCode = 14;
// One 32-bit flag per logo, as many as the code's block holds.
constexpr size_t kLogoFlagCount = hvr::ReportBlockSize(WM_HVRSETTINGINFO, kLogoFlagsCode) / sizeof(INT);

class SettingSvc final : public hvr::SvcKeyStates<hvr::SvcEventsObject<ISettingSvc, ISettingSvcData>> {
public:
    static constexpr std::u16string_view kService = u"SettingSvc";
    SettingSvc() : SvcKeyStates(kService) {}

    // The records of commands 4 and 5 are logged by their fields
    // ("{24,2,29,10,30,-1}", "{3,5}"), so that the log tells what the unit
    // was sent.
    HRESULT STDMETHODCALLTYPE SendSettingCmd(UINT code, WPARAM wParam, LPARAM lParam) override
    {
        if (code == kSettingCmdLightCell && lParam != 0) {
            INT cell[2];
            std::memcpy(cell, reinterpret_cast<const void*>(lParam), sizeof(cell));
            hvr::SvcCore::Instance().LogCall(kService, "SendSettingCmd(5," + std::to_string(wParam) + ",{" +
                                                           std::to_string(cell[0]) + "," + std::to_string(cell[1]) +
                                                           "})");
            return S_OK;
        }
        if (code != kSettingCmdDateTime || lParam == 0)
            return Called("SendSettingCmd", code, wParam, lParam);
        stDateTimeCmd record;
        std::memcpy(&record, reinterpret_cast<const void*>(lParam), sizeof(record));
        // Appended in place: "literal" + temporary trips GCC 12's -Wrestrict.
        std::string fields = "{";
        for (const int value : {record.nYear, record.nMonth, record.nDay, record.nHour, record.nMinute, record.nUnused}) {
            if (fields.size() > 1)
                fields += ',';
            fields += std::to_string(value);
        }
        fields += '}';
        hvr::SvcCore::Instance().LogCall(kService, "SendSettingCmd(" + std::to_string(code) + "," +
                                                       std::to_string(wParam) + "," + fields + ")");
        return S_OK;
    }

    BOOL STDMETHODCALLTYPE GetSettingData(UINT code, void* buffer, UINT size) override
    {
        Called("GetSettingData", code, buffer, size);
        return hvr::SvcCore::Instance().ReadData(kService, code, buffer, size) ? TRUE : FALSE;
    }

    HRESULT STDMETHODCALLTYPE QuerySettingInfo(UINT code, LPARAM value) override
    {
        Called("QuerySettingInfo", code, value);
        hvr::SvcCore& core = hvr::SvcCore::Instance();
        if (code == kLogoFlagsCode && !core.FindAnswer(kService, code)) {
            std::array<INT, kLogoFlagCount> flags;
            flags.fill(1);
            core.SendBack(kService, WM_HVRSETTINGINFO, code, reinterpret_cast<LPARAM>(flags.data()));
            return S_OK;
        }
        return Answer(code);
    }
};

} // namespace

HVR_SVC_SERVER_EXPORTS(SettingSvc)
