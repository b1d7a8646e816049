/*
 * Builds the page fixture that the vehicle tests run in, turns bits and bytes into script text,
 * and reads pages, controls and service calls back as plain values. A test calls MakeFixture
 * first, then feeds events through RunScript and compares what the read-outs return. Text and Box
 * look a control up through the fixture, while SubPageClasses and CallsOf go to the host's static
 * page list and the SvcCore singleton. A control that is not found comes back as a marker value,
 * so the comparison in the test fails with something readable.
 */
#include "vehicle/tests/VehicleTestSupport.h"

#include "pagehost/PageAccess.h"
#include "pagehost/controls/ControlState.h"
#include "services/core/SvcCore.h"

#include <cstdio>
#include <gtest/gtest.h>
#include <filesystem>
#include <typeinfo>

namespace fs = std::filesystem;

namespace vehicletest {

namespace {

// Bare file names that MakeFixture joins to VEHICLE_DATA_DIR. The spelling of the extensions
// varies (.Xml and .xml, .QSkin and .qskin) and has to match the files on a case-sensitive file
// system.
constexpr const char* kFiles[] = {
    "CanBusPageBass.Xml", "CanBusPage.QSkin",       "CanBusBase.lng",
    "CanBusAirCtrlPage.Xml", "CanBusAirCtrlPage.QSkin", "AirCtrlLang.lng",
    "CanBusCtrlLockPage.Xml", "CtrlLockLang.lng",    "CanBusRemotePage.Xml",
    "CtrlRemoteLang.lng",  "CanBusClimatePage.Xml",  "AirSet.lng",
    "CanBusKeyPage1.Xml",  "CanBusKeyPage2.Xml",     "CanBusKeyPage.QSkin",
    "CanBusComfortPage.Xml", "CanBusWipersPage.Xml", "CarComfortSetLang.lng",
    "AirCondition.Xml",    "AirConditionPage.QSkin", "CarAirCondition.lng",
    "AirInfoPage.Xml",     "CanBusAirInfo.QSkin",
    "CarWinAndDoorPage.Xml", "CarWinAndDoor.lng",    "CarRearYushuaPage.Xml",
    "CarRearYushua.lng",   "CanBusLightPage.Xml",    "CarLightSysLang.lng",
    "CanBusCarLightPage.Xml", "CarLightLang.lng",
    "CarAssistSysPage.Xml", "CarAssistSys.lng",      "ParkAlarmPage.Xml",
    "ParkAlarmLang.lng",   "CanBusEscPage.Xml",      "CanBusDriverPage.Xml",
    "CarDriverSystem.lng", "CanBusTirePage.Xml",     "CanBusTirePage.QSkin",
    "TireTipLang.lng",     "Unit.lng",               "CanBusLuntaiViewPage.Xml",
    "CanBusLunTaiViewPage.QSkin", "LuntaiViewLang.lng", "CarComfortElectPage.Xml",
    "CarComfortElectPage.QSkin", "CarComfotInfoRec0.lng", "CarComfotInfoRec1.lng",
    "CanBusDriSelfSetPage.Xml", "DriverSelfSetLang.lng", "CarSpeed.xml",
    "SpeedDriverPage.QSkin", "CarConSys.lng",        "CarDriverDataPage.Xml",
    "DriverDataPage.QSkin", "CarDriverData.lng",    "CarWarnRec.xml",
    "CarStateInfo.xml",    "CanBusRecPage.qskin",    "WarningRec.lng",
    "StateRec.lng",        "WarningRec0.lng",        "WarningRec1.lng",
    "StateRec0.lng",       "CarStateInfoRec0.lng",   "CarStateInfoRec1.lng",
    "CanBusCarStatePage.Xml", "CanBusCarStatePage.QSkin", "OriCarSetPage.Xml",
    "OriCarSetLang.lng",   "CanBusCarSetPage.Xml",   "CanBusUintPage.Xml",
    "CanBusTimePage.Xml",  "CanBusCarSetExPage.Xml", "CanBusCarSetExPage.QSkin",
    "CanBusCarSetEx.lng",  "CanBusFactoryPage.Xml",  "CarFactoryPage.QSkin",
    "CarFactoryLang.lng",  "CanBusAudioPage.Xml",    "CheckOilPage.Xml",
    "CarCheckOilPage.QSkin", "LauncherLang.lng",     "OilInfoPage.Xml",
    "CanBusOilInfo.QSkin", "CarMainTainSysPage.Xml", "CarMainTainSysPage.QSkin",
    "CarMainTainSys.lng",  "CanBusZuheyibiao.Xml",   "ZuheyibiaoPage.QSkin",
    "ZuheyibiaoLang.lng",  "CanBusMoreFuncPage.Xml", "CanBusMoreFuncPage.QSkin",
    "CarMoreFuncLang.lng", "EngerheatPage.Xml",      "EngerHeatPage.QSkin",
    "EngerHeatingPage.lng",
};

} // namespace

std::unique_ptr<hvr::pagetest::PageFixture> MakeFixture(const FixtureSetup& setup)
{
    hvr::pagetest::PageFixtureOptions options;
    for (const char* name : kFiles)
        options.dataFiles.push_back((fs::path(VEHICLE_DATA_DIR) / name).string());
    // The setup goes on unchecked, so a default FixtureSetup means an empty script and sub page 0.
    options.script = setup.script;
    options.subPage = setup.subPage;
    options.plugin.bPageDeletesItself = true;
    return std::make_unique<hvr::pagetest::PageFixture>(kPlugin, options);
}

std::string BitsPayload(std::initializer_list<unsigned> bits)
{
    // Starts zeroed because bits are only ORed in, which also makes their order and any repeats
    // irrelevant. Each bit must be below 128, as the index into the 16 bytes is not checked.
    BYTE block[16] = {};
    // For {0, 9}, bit 0 makes byte 0 equal 01 and bit 9 makes byte 1 equal 02, giving "hex 01 02"
    // followed by fourteen " 00".
    for (unsigned bit : bits)
        block[bit / 8] |= static_cast<BYTE>(1u << (bit % 8));
    std::string text = "hex";
    // Holds a space, two hex digits and the terminating null, exactly what " %02X" writes for one
    // byte.
    char byte[4];
    for (BYTE b : block) {
        std::snprintf(byte, sizeof(byte), " %02X", b);
        text += byte;
    }
    return text;
}

std::string AnswerBits(UINT code, std::initializer_list<unsigned> bits)
{
    // The code is written in decimal, and the closing newline lets several answers be joined into
    // one setup script.
    return "answer CarBusSvc " + std::to_string(code) + " " + BitsPayload(bits) + "\n";
}

std::vector<std::string> SubPageClasses(const hvr::pagetest::PageFixture& f)
{
    std::vector<std::string> classes;
    for (CHVRPage* page : hvr::host::CHVRPageAccess::LivePages()) {
        const std::string name = ClassOf(page);
        // The frame is told apart by its address, the menu by its class name. The rest keep the
        // order of LivePages, and a class with two live pages is listed twice.
        if (page != f.Page() && name != "CHVRCanBusSetHomeDeck")
            classes.push_back(name);
    }
    return classes;
}

std::u16string Text(const hvr::pagetest::PageFixture& f, UINT ctrlId)
{
    const hvr::host::ControlState* state = f.State(ctrlId);
    // The marker keeps a missing control distinct from one whose text is empty.
    return state ? state->text : std::u16string(u"<none>");
}

std::vector<LONG> Box(const hvr::pagetest::PageFixture& f, UINT ctrlId)
{
    const hvr::host::ControlState* state = f.State(ctrlId);
    if (!state)
        return {-1, -1, -1, -1};
    const RECT& r = state->rect;
    // Turns the right and bottom edges into a size: edges 10, 20, 110, 50 become {10, 20, 100,
    // 30}.
    return {r.left, r.top, r.right - r.left, r.bottom - r.top};
}

void RunScript(hvr::pagetest::PageFixture& f, const std::string& line)
{
    hvr::SvcScriptError error;
    // A failed EXPECT does not stop the function, so the pump below still runs and the test goes
    // on, with the script error in its output.
    EXPECT_TRUE(f.Services().RunScript(line, error)) << error.Describe();
    f.Pump();
}

// Takes a block of any length, unlike BitsPayload with its fixed 16 bytes; an empty block gives
// just "hex". No newline is added, so the result can end a RunScript line.
std::string HexBlock(const std::vector<BYTE>& block)
{
    std::string text = "hex";
    char byte[4];
    for (BYTE b : block) {
        std::snprintf(byte, sizeof(byte), " %02X", b);
        text += byte;
    }
    return text;
}

std::vector<std::string> CallsOf(const std::string& service)
{
    std::vector<std::string> calls;
    for (const std::string& call : hvr::SvcCore::Instance().Calls())
        if (call.rfind(service + ".", 0) == 0)
            calls.push_back(call);
    return calls;
}

} // namespace vehicletest
