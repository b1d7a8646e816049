// VehicleDeck's entry and frame through the stand-in host: CreatePage, the
// choice of the first page from the car's mask, a new page object on every
// switch, key routing through the frame's relay, deferred switches, closing.

#include "vehicle/tests/VehicleTestSupport.h"

#include "host/Messages.h"
#include "pagehost/KeyTable.h"
#include "platform/Library.h"
#include "platform/Unicode.h"
#include "services/core/SvcCore.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace {

using namespace vehicletest;
namespace fs = std::filesystem;

constexpr UINT kMenuKeyBase = 0x2000; // the demo menu's keys: 0x2000 + sub page
constexpr UINT kNoPageId = 24;
constexpr UINT kBtnAirInfo = 0xC102;  // bit 23, sub page 25
constexpr UINT kBtnCarLightSet = 0xC10E; // bit 3, sub page 5
constexpr UINT kBtnComfort = 0xC10F;  // bit 5, sub page 7
constexpr UINT kBtnEsc = 0xC128;      // bit 24, sub page 26

using CreatePageFun = int (*)(CHVRPage**, int);
using QueryPageIdFun = int (*)(int*);

TEST(VehicleEntry, FirstCreatePageMakesTheFrameEvenWhenRefused)
{
    auto f = MakeFixture();
    ASSERT_TRUE(f->Ready());
    // A second copy of the plug-in, whose module state is fresh.
    const fs::path copy = fs::path(f->ProgramFolder()) / "VehicleCopy.QPage";
    fs::copy_file(fs::path(f->ProgramFolder()) / kPlugin, copy);
    HMODULE module = LoadLibraryW(u"VehicleCopy.QPage");
    ASSERT_NE(module, nullptr);
    auto create = reinterpret_cast<CreatePageFun>(GetProcAddress(module, "CreatePage"));
    auto query = reinterpret_cast<QueryPageIdFun>(GetProcAddress(module, "QueryPageId"));
    ASSERT_TRUE(create && query);

    int pageId = 0;
    EXPECT_EQ(query(&pageId), 0);
    EXPECT_EQ(pageId, 94);

    CHVRPage* taken = reinterpret_cast<CHVRPage*>(0x1);
    EXPECT_EQ(create(&taken, 5), 1);
    EXPECT_EQ(taken, reinterpret_cast<CHVRPage*>(0x1));

    CHVRPage* first = nullptr;
    EXPECT_EQ(create(&first, 7), 0);
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->m_uSubPageID, 7u);
    EXPECT_EQ(first->m_uPageID, 94u);
    CHVRPage* again = nullptr;
    EXPECT_EQ(create(&again, 9), 0);
    EXPECT_EQ(again, first);
    EXPECT_EQ(first->m_uSubPageID, 9u);

    // Its closing deletes it (LeakSanitizer would tell otherwise).
    first->ClosePage();
    FreeLibrary(module);
    EXPECT_EQ(f->CloseAndCheck(), "");
}

// The first free page: the lowest set mask bit names sub page bit + 2; none
// set opens sub page 2; bit 22 and bits from 41 up name no page. The menu
// key of a listed button then carries the sub-page byte of the chosen id.
TEST(VehicleFrame, IdOneOpensThePageOfTheLowestMaskBit)
{
    struct Case {
        std::initializer_list<unsigned> bits;
        const char* page; // "" for none
        UINT pressed;     // a listed menu button (0: none pressed)
        const char* key;
    } cases[] = {
        {{}, "CHVRAirCtrlSetPage", 0, ""},
        {{5, 23}, "CHVRCarComfortSetPage", kBtnAirInfo, "CarBusSvc.SendKeyState1(7,8217)"},
        {{23, 24}, "CHVRCanBusAirInfoPage", kBtnEsc, "CarBusSvc.SendKeyState1(25,8218)"},
        {{22, 23}, "", kBtnAirInfo, "CarBusSvc.SendKeyState1(24,8217)"},
        {{40}, "CHVRCanBusCarSetExPage", 0, ""},
        {{41, 127}, "", 0, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.page);
        auto f = MakeFixture({.script = AnswerBits(kCanBusFunctionMask, c.bits)});
        ASSERT_TRUE(f->Ready());
        f->SwitchSubPage(1);
        const std::vector<std::string> pages = SubPageClasses(*f);
        if (c.page[0]) {
            EXPECT_EQ(pages, std::vector<std::string>{c.page});
        } else {
            EXPECT_TRUE(pages.empty());
        }
        if (c.pressed) {
            f->Services().ClearCalls();
            EXPECT_TRUE(f->Press(c.pressed));
            EXPECT_EQ(f->LastServiceCall(), c.key);
        }
        EXPECT_EQ(f->CloseAndCheck(), "");
    }
}

TEST(VehicleFrame, AnIdAboveTheByteActsAsNoPageAndKeysCarryZero)
{
    auto f = MakeFixture({.script = AnswerBits(kCanBusFunctionMask, {3, 5}), .subPage = 7});
    ASSERT_TRUE(f->Ready());
    f->SwitchSubPage(258);
    EXPECT_TRUE(SubPageClasses(*f).empty());
    EXPECT_TRUE(Shown(*f, kBtnCarLightSet));
    f->Services().ClearCalls();
    EXPECT_TRUE(f->Press(kBtnCarLightSet));
    EXPECT_EQ(f->LastServiceCall(), "CarBusSvc.SendKeyState1(0,8197)");
    EXPECT_EQ(f->CloseAndCheck(), "");
}

// Every switch makes a new page object: it binds and asks again, and its tab
// state starts afresh.
TEST(VehicleFrame, EverySwitchMakesANewPageObject)
{
    auto f = MakeFixture({.script = AnswerBits(3, {0, 1, 2, 3, 4, 5, 6, 7}), .subPage = 2});
    ASSERT_TRUE(f->Ready());
    ASSERT_TRUE(f->Tap(0xC2DE));
    EXPECT_TRUE(Shown(*f, 0xC263));
    EXPECT_FALSE(Shown(*f, 0xC253));
    f->Services().ClearCalls();
    f->SwitchSubPage(2);
    EXPECT_EQ(CallsOf("CarBusSvc"),
              (std::vector<std::string>{"CarBusSvc.UnRegisterCallBack(0,ptr,ptr)",
                                        "CarBusSvc.RegisterCallBack(0,ptr,ptr)", "CarBusSvc.QueryCarInfo(3,0)",
                                        "CarBusSvc.QueryCarInfo(2,0)"}));
    EXPECT_EQ(SubPageClasses(*f), std::vector<std::string>{"CHVRAirCtrlSetPage"});
    EXPECT_TRUE(Shown(*f, 0xC253));
    EXPECT_FALSE(Shown(*f, 0xC263));
    // The frame, the menu and the one sub page stay registered.
    EXPECT_EQ(f->Services().RegistrationCount(u"CarBusSvc"), 3u);
    EXPECT_EQ(f->CloseAndCheck(), "");
}

// WM_BTNSTATE through the frame's relay: the open sub page looks the key up
// in the table of page id 94 and sends it by state; a common key goes to
// CommSvc, key 0 goes nowhere.
TEST(VehicleKeyRouting, StateSelectsOperationAndCommonKeysGoToCommSvc)
{
    struct Case {
        int state;
        UINT key;
        bool common;
        const char* expected;
    } cases[] = {
        {1, 42, false, "CarBusSvc.SendKeyState1(7,42)"}, {2, 42, false, "CarBusSvc.SendKeyState2(7,42)"},
        {0, 42, false, "CarBusSvc.SendKeyState0(7,42)"}, {1, 43, true, "CommSvc.SendKeyState1(43)"},
        {2, 43, true, "CommSvc.SendKeyState2(43)"},      {0, 43, true, "CommSvc.SendKeyState0(43)"},
        {1, 0, false, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.state << " " << c.key << " " << c.common);
        auto f = MakeFixture({.script = AnswerBits(kCanBusFunctionMask, {3, 5}), .subPage = 7});
        ASSERT_TRUE(f->Ready());
        f->BindKey(kBtnCarLightSet, c.key, c.common);
        if (c.state != 1) {
            ASSERT_TRUE(f->Press(kBtnCarLightSet, 1));
        }
        f->Services().ClearCalls();
        ASSERT_TRUE(f->Press(kBtnCarLightSet, c.state));
        std::vector<std::string> keys;
        for (const std::string& call : f->ServiceCalls())
            if (call.find("SendKeyState") != std::string::npos)
                keys.push_back(call);
        if (c.expected[0]) {
            EXPECT_EQ(keys, std::vector<std::string>{c.expected});
        } else {
            EXPECT_TRUE(keys.empty());
        }
        EXPECT_EQ(f->CloseAndCheck(), "");
    }
}

// No control gives a button state other than 0, 1 or 2; the host could.
// The frame hands it to the open page, which sends no key and counts the
// message as handled.
TEST(VehicleKeyRouting, AnUnknownStateSendsNoKey)
{
    auto f = MakeFixture({.script = AnswerBits(kCanBusFunctionMask, {3, 5}), .subPage = 7});
    ASSERT_TRUE(f->Ready());
    f->BindKey(kBtnCarLightSet, 42, false);
    ASSERT_NE(f->Page(), nullptr);
    f->Services().ClearCalls();
    EXPECT_EQ(f->Page()->DefWindowProcW(WM_BTNSTATE, kBtnCarLightSet, 3), 0);
    f->Pump();
    for (const std::string& call : f->ServiceCalls())
        EXPECT_EQ(call.find("SendKeyState"), std::string::npos) << call;
    EXPECT_EQ(f->CloseAndCheck(), "");
}

// A menu press on a listed button with sub page 7 open reaches CarBusSvc as
// (7, key) with the key the menu's layout binds.
TEST(VehicleKeyRouting, MenuPressTravelsWithTheOpenPagesId)
{
    auto f = MakeFixture({.script = AnswerBits(kCanBusFunctionMask, {3, 5}), .subPage = 7});
    ASSERT_TRUE(f->Ready());
    f->Services().ClearCalls();
    ASSERT_TRUE(f->Tap(kBtnCarLightSet));
    EXPECT_EQ(CallsOf("CarBusSvc"), (std::vector<std::string>{"CarBusSvc.SendKeyState1(7,8197)",
                                                              "CarBusSvc.SendKeyState0(7,8197)"}));
    EXPECT_EQ(f->CloseAndCheck(), "");
}

// The frame keeps the mask from code 255 (a null block leaves it) and hands
// the report to the menu in either case.
TEST(VehicleFrame, MaskReportWithoutBlockKeepsTheMask)
{
    auto f = MakeFixture({.script = AnswerBits(kCanBusFunctionMask, {3, 5})});
    ASSERT_TRUE(f->Ready());
    f->SwitchSubPage(7);
    hvr::SvcScriptError error;
    ASSERT_TRUE(f->Services().RunScript("event CarBusSvc 255 value 0", error));
    f->Pump();
    f->SwitchSubPage(1);
    EXPECT_EQ(SubPageClasses(*f), std::vector<std::string>{"CHVRCarLightSetPage"});
    EXPECT_TRUE(Shown(*f, kBtnComfort));
    EXPECT_EQ(f->CloseAndCheck(), "");
}

// The keys a sub page's layout binds leave the shared table with the page;
// the menu's stay.
TEST(VehicleFrame, ASubPagesKeysLeaveTheTableWithIt)
{
    auto f = MakeFixture({.script = AnswerBits(kCanBusFunctionMask, {0, 3}), .subPage = 2});
    ASSERT_TRUE(f->Ready());
    const auto& keys = hvr::host::KeyTable::Instance();
    EXPECT_EQ(keys.Find(kVehiclePageId, 0xC252).uKeyID, 0x300u);
    EXPECT_EQ(keys.Find(kVehiclePageId, 0xC270).uKeyID, 0x30Fu);
    f->SwitchSubPage(kNoPageId);
    EXPECT_EQ(keys.Find(kVehiclePageId, 0xC252).uKeyID, 0u);
    EXPECT_EQ(keys.Find(kVehiclePageId, 0xC270).uKeyID, 0u);
    EXPECT_EQ(keys.Find(kVehiclePageId, kBtnCarLightSet).uKeyID, kMenuKeyBase + 5);
    EXPECT_EQ(f->CloseAndCheck(), "");
}

// A switch that arrives while the sub page's own operation runs (here: the
// host switching from inside a report the page's query caused) waits for
// that operation to return, then runs from the host window's queue.
struct SwitchFromReport {
    CHVRPage* frame = nullptr;
    bool done = false;
    static LRESULT CallBack(UINT message, WPARAM wParam, LPARAM lParam, void* context)
    {
        auto* self = static_cast<SwitchFromReport*>(context);
        if (message == WM_HVRCANBUSINFO && wParam == 3 && !self->done) {
            self->done = true;
            self->frame->SwitchSubPage(5);
        }
        return 0;
    }
};

TEST(VehicleFrame, SwitchDuringASubPageOperationRunsAfterIt)
{
    auto f = MakeFixture({.script = AnswerBits(3, {0, 1})});
    ASSERT_TRUE(f->Ready());
    SwitchFromReport hook{f->Page()};
    ASSERT_EQ(f->Services().RegisterCallBack(u"CarBusSvc", &SwitchFromReport::CallBack, &hook), S_OK);
    f->SwitchSubPage(2);
    EXPECT_TRUE(hook.done);
    EXPECT_EQ(SubPageClasses(*f), std::vector<std::string>{"CHVRCarLightSetPage"});
    f->Services().UnRegisterCallBack(u"CarBusSvc", &SwitchFromReport::CallBack, &hook);
    EXPECT_EQ(f->CloseAndCheck(), "");
}

} // namespace
