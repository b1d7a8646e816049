#pragma once
// The blocks that the services' reports carry by contract, per report
// message and code: the one table that the stand-in services, their script
// and the page fuzzers (fuzz/pages/*.page) take block sizes from.
//
// A report hands a page only a pointer, and the page copies the size that the
// contract fixes for that code, so a block that a stand-in hands out must be
// at least that long (a longer one is passed as it is):
//
// - Fixed: a record of `size` bytes. The size is sizeof of the record where
//   host/ declares it; where the contract gives a size but host/ declares no
//   record (a block that one page reads alone), the size is written out with
//   the reader named, and the page's own tests check its declaration against
//   it.
// - Text: a zero-terminated UTF-16 text, which readers read up to its zero;
//   `size` is the room of the longest text (kSvcTextUnits units).
//
// A code without an entry carries a value, or a block that no page reads as
// a record. Left out on purpose: blocks that hold objects rather than bytes
// (PhoneLinkSvc 61, the phone books as a vector; SettingSvc 254, the GPS
// record of strings), which no script can build.

#include "host/AudioBlocks.h"
#include "host/CarBusBlocks.h"
#include "host/CommBlocks.h"
#include "host/FactoryItems.h"
#include "host/McuLinkBlocks.h"
#include "host/Messages.h"
#include "host/NoticeBlocks.h"
#include "host/PhoneLinkBlocks.h"
#include "host/ShotCupBlocks.h"
#include "host/WifiBlocks.h"
#include "platform/Types.h"

#include <cstddef>
#include <optional>
#include <span>

namespace hvr {

enum class SvcBlockForm { Fixed, Text };

// The room of the longest report text, in UTF-16 units with its zero.
inline constexpr size_t kSvcTextUnits = 260;
inline constexpr size_t kSvcTextBytes = kSvcTextUnits * sizeof(WCHAR);

struct SvcBlockSize {
    DWORD code;
    size_t size;
    SvcBlockForm form = SvcBlockForm::Fixed;
    // The entry holds for every code of its message.
    bool everyCode = false;
};

struct SvcReportBlocks {
    UINT message;
    std::span<const SvcBlockSize> blocks;
};

// WM_HVRCOMMINFO (CommSvc).
inline constexpr SvcBlockSize kCommSvcBlocks[] = {
    {2, kSvcTextBytes, SvcBlockForm::Text},   // MCU version, navigation page
    {WPARAM_COMM_ICONDISPLAY, sizeof(stIconDisplayInfo)},
    {kCommDateTime, sizeof(stCommDateTime)},
    {7, 2},                                   // permission flags and mode, launcher
    {14, kSvcTextBytes, SvcBlockForm::Text},  // keypad entry line, notice overlay
    {50, kSvcTextBytes, SvcBlockForm::Text},  // TCON version, navigation page
    {51, kSvcTextBytes, SvcBlockForm::Text},  // media version, navigation page
    {kCommShotCupFlags, sizeof(stShotCupFlags)},
    {162, 72},                                // FUNSORDER, launcher
    {WPARAM_COMM_FUCNTIONEX, sizeof(stFunctionExInfo)},
    {kCommShotCupKeys, sizeof(stShotCupKeys)},
    {251, kSvcTextBytes, SvcBlockForm::Text}, // serial number, navigation page
    {253, 1054},                              // stUnitPathBlock, navigation page
    {255, sizeof(stCommVolumeInfo)},
    {262, 17},                                // logo information, launcher
};

// WM_HVRSETTINGINFO (SettingSvc).
inline constexpr size_t kSettingBootLogos = 108;
inline constexpr SvcBlockSize kSettingSvcBlocks[] = {
    {1, 68},                         // stSystemGongn, system page
    {2, 4 * sizeof(INT)},            // picture values, video page
    {3, 3 * sizeof(INT)},            // bar values, key-light page
    {4, 44},                         // stFXPBtnsStatus, FXP page
    {5, 32},                         // action state record, FXP page
    {7, sizeof(INT)},                // video mode
    {8, sizeof(INT)},                // switch 1643, time page
    {9, sizeof(INT)},                // switch 1644, time page
    {10, 2 * sizeof(INT)},           // {column, row}, key-light page
    {11, sizeof(INT)},               // 24-hour display, time page
    {14, kSettingBootLogos * sizeof(INT)}, // boot logos available, boot logo page
    {32, 68},                        // stSystemGongn, system page
    {239, 1},                        // status byte, FXP page
};

// WM_HVRFSETTINGINFO (FactorySettingSvc).
inline constexpr SvcBlockSize kFactorySettingSvcBlocks[] = {
    {kFactoryInfoStates, sizeof(stFactoryStates)},
    {kFactoryInfoCount, sizeof(INT)},
    {kFactoryInfoItem, sizeof(stFactoryItem)},
};

// WM_HVRSETAUDIOINFO (AudioSvc). The notice overlay reads the first bytes of
// code 224 only (stAudioMaxInfo); the service hands out the whole record.
inline constexpr SvcBlockSize kAudioSvcBlocks[] = {
    {kAudioItemBlock, sizeof(STAUDIOATBU)},
    {kDspReport, sizeof(stDspInfo)},
    {kDspGridSetup, sizeof(stDspInfo)},
};

// WM_HVRBLUETOOTHINFO (PhoneLinkSvc).
inline constexpr SvcBlockSize kPhoneLinkSvcBlocks[] = {
    {3, kSvcTextBytes, SvcBlockForm::Text},  // number line, caller
    {4, kSvcTextBytes, SvcBlockForm::Text},  // dialled number
    {5, kSvcTextBytes, SvcBlockForm::Text},  // device name
    {6, kSvcTextBytes, SvcBlockForm::Text},  // PIN
    {7, kSvcTextBytes, SvcBlockForm::Text},  // other party
    {WPARAM_BT_LISTITEM, sizeof(BTLISTITEMINFO)},
    {26, kSvcTextBytes, SvcBlockForm::Text}, // keyboard input line
    {30, kSvcTextBytes, SvcBlockForm::Text}, // phone module version, navigation page
    {34, sizeof(BTLISTITEMINFO)},            // device search result
    {51, sizeof(BtPairRequestBlock)},
    {57, sizeof(PairRecordBlock)},
    {58, sizeof(BtA2dpDeviceBlock)},
    {WPAARM_BT_CURCALLINFO, sizeof(CallInfoBlock)},
    {60, sizeof(BTLISTITEMINFO)},            // phone book contact
    {WPARAM_BT_PLAYERINFO, sizeof(BtPlayerInfoBlock)},
};

// The source services' read-outs (notice overlay).
inline constexpr SvcBlockSize kTunerSvcBlocks[] = {
    {3, sizeof(stTunerFreqInfo)},
};
inline constexpr SvcBlockSize kSatTunerSvcBlocks[] = {
    {3, sizeof(stSatChannelInfo)},
};
inline constexpr SvcBlockSize kDiscSvcBlocks[] = {
    {2, sizeof(stPlayStateInfo)},
    {4, sizeof(stTrackNumberInfo)},
};
inline constexpr SvcBlockSize kChangerSvcBlocks[] = {
    {1, sizeof(stPlayStateInfo)},
    {3, sizeof(stChangerTrackInfo)},
    {13, sizeof(stChangerTrackInfo)},
};
inline constexpr SvcBlockSize kVirtualDiscSvcBlocks[] = {
    {1, sizeof(stPlayStateInfo)},
    {3, sizeof(stTrackNumberInfo)},
    {5, sizeof(stTrackNumberInfo)},
};
inline constexpr SvcBlockSize kPodSvcBlocks[] = {
    {2, sizeof(stPodStateInfo)},
    {3, sizeof(stTrackNumberInfo)},
};

// WM_HVRWIFIINFO (WlanSvc): the network record of a list item. WlanSvc
// hands out records it keeps; a scripted one is freed after the call.
inline constexpr SvcBlockSize kWlanSvcBlocks[] = {
    {kWifiListItem, sizeof(LISTWIFIITEMINFO)},
};

// WM_HVRMCUCOMMINFO (McuLinkSvc).
inline constexpr SvcBlockSize kMcuLinkSvcBlocks[] = {
    {kMcuAirInfoCode, kMcuAirInfoSize},
};

// WM_HVRCANBUSINFO (CarBusSvc): each tab page's flags and values codes.
inline constexpr SvcBlockSize kCarBusSvcBlocks[] = {
    {kCanBusFunctionMask, sizeof(CARFUNSMASK)},
    {kCarAirCtrlFlagsCode, sizeof(CARSETSUBPAGEFUNS)},
    {kCarAirCtrlValuesCode, sizeof(CARAIRCTRLVALUES)},
    {kCarDoorLockFlagsCode, sizeof(CARSETSUBPAGEFUNS)},
    {kCarDoorLockValuesCode, kCarDoorLockValuesSize},
    {kCarRemoteFlagsCode, sizeof(CARSETSUBPAGEFUNS)},
    {kCarRemoteValuesCode, kCarRemoteValuesSize},
    {kCarClimateSetFlagsCode, sizeof(CARSETSUBPAGEFUNS)},
    {kCarClimateSetValuesCode, kCarClimateSetValuesSize},
    {kCarComfortFlagsCode, sizeof(CARSETSUBPAGEFUNS)},
    {kCarComfortValuesCode, kCarComfortValuesSize},
    {kCarWipersFlagsCode, sizeof(CARSETSUBPAGEFUNS)},
    {kCarWipersValuesCode, kCarWipersValuesSize},
    {kCarAirCondFlagsCode, sizeof(CARSETSUBPAGEFUNS)},
    {kCarAirCondCode, sizeof(CARAIRCONDINFO)},
    {kCarWinAndDoorFlagsCode, sizeof(CARSETSUBPAGEFUNS)},
    {kCarWinAndDoorValuesCode, kCarWinAndDoorValuesSize},
    {kCarRearSeeFlagsCode, sizeof(CARSETSUBPAGEFUNS)},
    {kCarRearSeeValuesCode, kCarRearSeeValuesSize},
    {kCarCarLightFlagsCode, sizeof(CARSETSUBPAGEFUNS)},
    {kCarCarLightValuesCode, kCarCarLightValuesSize},
    {kCarLightSetFlagsCode, sizeof(CARSETSUBPAGEFUNS)},
    {kCarLightSetValuesCode, sizeof(CARLIGHTSETVALUES)},
    {kCarAssistFlagsCode, sizeof(CARSETSUBPAGEFUNS)},
    {kCarAssistValuesCode, kCarAssistValuesSize},
    {kCarParkAlarmFlagsCode, sizeof(CARSETSUBPAGEFUNS)},
    {kCarParkAlarmValuesCode, kCarParkAlarmValuesSize},
    {kCarEscFlagsCode, sizeof(CARSETSUBPAGEFUNS)},
    {kCarEscValuesCode, kCarEscValuesSize},
    {kCarDriverFlagsCode, sizeof(CARSETSUBPAGEFUNS)},
    {kCarDriverValuesCode, kCarDriverValuesSize},
    {kCarTireFlagsCode, sizeof(CARSETSUBPAGEFUNS)},
    {kCarTireValuesCode, sizeof(CARTIREINFO)},
    {kCarTireViewCode, sizeof(CARTIREVIEWINFO)},
    {kCarComfortElectFlagsCode, sizeof(CARSETSUBPAGEFUNS)},
    {kCarComfortElectValuesCode, sizeof(CARCOMFORTELECTINFO)},
    {kCarComfortElectRecordsCode, sizeof(CARRECORDSET)},
    {kCarDriverSelfFlagsCode, sizeof(CARSETSUBPAGEFUNS)},
    {kCarDriverSelfValuesCode, kCarDriverSelfValuesSize},
    {kCarSpeedCode, sizeof(CARDRIVERASSPEED)},
    {kCarDriverDataFlagsCode, sizeof(CARSETSUBPAGEFUNS)},
    {kCarDriverDataCode, sizeof(CARDRIVERDATA)},
    {kCarWarnRecCode, sizeof(CARRECORDSET)},
    {kCarStateRecCode, sizeof(CARRECORDSET)},
    {kCarStateCode, sizeof(CARSTATEINFO)},
    {kCarStateList1Code, sizeof(CARSTATERECORDS)},
    {kCarStateList2Code, sizeof(CARSTATERECORDS)},
    {kCarSettingFlagsCode, sizeof(CARSETSUBPAGEFUNS)},
    {kCarSettingValuesCode, kCarSettingValuesSize},
    {kCarSetFlagsCode, sizeof(CARSETSUBPAGEFUNS)},
    {kCarSetValuesCode, kCarSetValuesSize},
    {kCarSetExCode, kCarSetExSize},
    {kCarTimeFlagsCode, sizeof(CARSETSUBPAGEFUNS)},
    {kCarTimeValuesCode, kCarTimeValuesSize},
    {kCarUnitFlagsCode, sizeof(CARSETSUBPAGEFUNS)},
    {kCarUnitValuesCode, kCarUnitValuesSize},
    {kCarFactoryFlagsCode, sizeof(CARSETSUBPAGEFUNS)},
    {kCarAudioFlagsCode, sizeof(CARSETSUBPAGEFUNS)},
    {kCarAudioValuesCode, kCarAudioValuesSize},
    {kCarCheckOilFlagsCode, sizeof(CARSETSUBPAGEFUNS)},
    {kCarCheckOilCode, sizeof(CARCHECKOILINFO)},
    {kCarOilInfoFlagsCode, sizeof(CARSETSUBPAGEFUNS)},
    {kCarOilInfoCode, sizeof(CAROILROADLICHENGINFOEX)},
    {kCarOilTimeCode, kCarOilTimeSize},
    {kCarOilTimeShowCode, kCarOilTimeShowSize},
    {kCarMainTainFlagsCode, sizeof(CARSETSUBPAGEFUNS)},
    {kCarMainTainCode, sizeof(CARMAINTAININFO)},
    {kCarClusterFlagsCode, sizeof(CARSETSUBPAGEFUNS)},
    {kCarClusterCode, sizeof(CARCLUSTERINFO)},
    {kCarMoreFuncFlagsCode, sizeof(CARSETSUBPAGEFUNS)},
    {kCarMoreFuncValuesCode, kCarMoreFuncValuesSize},
    {kCarHeatingFlagsCode, sizeof(CARSETSUBPAGEFUNS)},
    {kCarHeatingCode, sizeof(CARHEATINGINFO)},
};

// Messages that a script sends through a service with "message": the notice
// block (every wParam) and the TV's text.
inline constexpr SvcBlockSize kTipNoticeBlocks[] = {
    {0, sizeof(TIPNOTICEINFO), SvcBlockForm::Fixed, true},
};
inline constexpr SvcBlockSize kTvBlocks[] = {
    {4, kSvcTextBytes, SvcBlockForm::Text},
};

inline constexpr SvcReportBlocks kSvcReportBlocks[] = {
    {WM_HVRCOMMINFO, kCommSvcBlocks},
    {WM_HVRSETTINGINFO, kSettingSvcBlocks},
    {WM_HVRFSETTINGINFO, kFactorySettingSvcBlocks},
    {WM_HVRSETAUDIOINFO, kAudioSvcBlocks},
    {WM_HVRBLUETOOTHINFO, kPhoneLinkSvcBlocks},
    {WM_HVRRADIOINFO, kTunerSvcBlocks},
    {WM_HVRSATRADIOINFO, kSatTunerSvcBlocks},
    {WM_HVRDVDINFO, kDiscSvcBlocks},
    {WM_HVRCDCINFO, kChangerSvcBlocks},
    {WM_HVRDVDVIRTINFO, kVirtualDiscSvcBlocks},
    {WM_HVRIPODINFO, kPodSvcBlocks},
    {WM_HVRWIFIINFO, kWlanSvcBlocks},
    {WM_HVRMCUCOMMINFO, kMcuLinkSvcBlocks},
    {WM_HVRCANBUSINFO, kCarBusSvcBlocks},
    {WM_HVRTIPNOTICE, kTipNoticeBlocks},
    {WM_HVRTVINFO, kTvBlocks},
};

// The block that a report of (message, code) carries; nothing when its
// contract fixes none.
constexpr std::optional<SvcBlockSize> FindReportBlock(UINT message, DWORD code)
{
    for (const SvcReportBlocks& group : kSvcReportBlocks) {
        if (group.message != message)
            continue;
        for (const SvcBlockSize& block : group.blocks)
            if (block.everyCode || block.code == code)
                return block;
    }
    return std::nullopt;
}

// The size of a fixed block; 0 when (message, code) carries none.
constexpr size_t ReportBlockSize(UINT message, DWORD code)
{
    const std::optional<SvcBlockSize> block = FindReportBlock(message, code);
    return block && block->form == SvcBlockForm::Fixed ? block->size : 0;
}

} // namespace hvr
