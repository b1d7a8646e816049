// The blocks that one settings page declares for itself are the size the
// stand-in services hand out for their codes (services/core/SvcBlockTable.h),
// so the page never reads past what it is given.

#include "host/Messages.h"
#include "services/core/SvcBlockTable.h"
#include "settings/connect/LogoIds.h"
#include "settings/connect/NaviSetIds.h"
#include "settings/device/FxpSetIds.h"
#include "settings/device/SystemSetIds.h"
#include "settings/device/TimeSetIds.h"
#include "settings/device/TriColorLightIds.h"
#include "settings/device/VedioSetIds.h"

#include <gtest/gtest.h>

// Looks up the size the services use for each message and code and compares it with the size the
// page itself works with. The match must be exact, so a change on either side alone fails here. A
// page that starts to read another block needs its own row.
TEST(ConfigDeckBlocks, EachPagesOwnBlockIsTheSizeTheServicesHandOut)
{
    struct Case {
        const char* block;
        // Part of the lookup along with the code: the unit path comes with WM_HVRCOMMINFO, the
        // other rows with WM_HVRSETTINGINFO.
        UINT message;
        UINT code;
        // In bytes. Structs are measured with sizeof, so their padding counts; plain word blocks
        // are a count times sizeof(INT), such as 2 * 4 = 8 for the key-light cell.
        size_t pageSize;
    } cases[] = {
        {"system states", WM_HVRSETTINGINFO, settings::system::kSettingStates, sizeof(settings::system::stSystemGongn)},
        {"system presence", WM_HVRSETTINGINFO, settings::system::kSettingPresence,
         sizeof(settings::system::stSystemGongn)},
        {"FXP states", WM_HVRSETTINGINFO, settings::fxp::kInfoStates, sizeof(settings::fxp::stFXPBtnsStatus)},
        {"FXP action", WM_HVRSETTINGINFO, settings::fxp::kInfoAction, settings::fxp::kActionBytes},
        {"video values", WM_HVRSETTINGINFO, settings::vedio::kInfoValues, settings::vedio::kValueWords * sizeof(INT)},
        {"video mode", WM_HVRSETTINGINFO, settings::vedio::kInfoMode, sizeof(INT)},
        {"key-light bars", WM_HVRSETTINGINFO, settings::keylight::kInfoValues,
         settings::keylight::kBarCount * sizeof(INT)},
        {"key-light cell", WM_HVRSETTINGINFO, settings::keylight::kInfoCell, 2 * sizeof(INT)},
        {"time switch 1643", WM_HVRSETTINGINFO, settings::time::kInfo1643, sizeof(INT)},
        {"time switch 1644", WM_HVRSETTINGINFO, settings::time::kInfo1644, sizeof(INT)},
        {"24-hour display", WM_HVRSETTINGINFO, settings::time::kInfoHour24, sizeof(INT)},
        {"boot logos available", WM_HVRSETTINGINFO, settings::logo::kSettingLogoFlags,
         settings::logo::kLogoIds * sizeof(INT)},
        {"unit path", WM_HVRCOMMINFO, settings::navi::kCommUnitPath, sizeof(settings::navi::stUnitPathBlock)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.block);
        // A mismatch does not end the loop, so one run names every block that differs.
        EXPECT_EQ(hvr::ReportBlockSize(c.message, c.code), c.pageSize);
    }
}
