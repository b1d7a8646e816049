// ConfigDeck's entry and frame through the stand-in host and services: the
// two exports, the sub-page switch over every id, the key routing and the
// closing of the frame.

#include "settings/frame/tests/SettingFrameTestSupport.h"

#include "settings/frame/CHVRSettingBase.h"

#include "host/Messages.h"
#include "pagehost/PageAccess.h"
#include "platform/Library.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {

using settingtest::MakeFixture;

using QueryPageIdFun = int (*)(int*);
using CreatePageFun = int (*)(CHVRPage**, int);

CreatePageFun CreatePageOf(HMODULE module)
{
    return reinterpret_cast<CreatePageFun>(GetProcAddress(module, "CreatePage"));
}

// What each id of the frame's table opens in this build: the page class and
// the sub-page id it is given; no class for an id that opens nothing.
struct SwitchCase {
    UINT id;
    const char* pageClass;
    UINT subPageId;
};

constexpr SwitchCase kSwitchCases[] = {
    {0, nullptr, 0},  {1, "CHVRSystemSetPage", 2},   {2, "CHVRSystemSetPage", 2},   {3, "CHVRNaviSetPage", 3},   {4, "CHVRVedioSetPage", 4},
    {5, "CHVRFSetPage", 5},  {6, "CHVRGpsMonitorPage", 6},   {7, "CHVRTimeSetPage", 7},   {8, "CHVRLangSetPage", 8},   {9, "CHVRFXPSetPage", 9},
    {10, "CHVRTriColorLightSetPage", 10}, {11, nullptr, 0}, {12, "HVRLogoSetPage", 12}, {13, "CHVRBkgroundSetPage", 13}, {14, "CHVRTpSetPage", 14},
    {15, "CHVRAudioSetPage", 15}, {16, nullptr, 0}, {17, "CHVRShotCupSetPage", 17}, {18, "CNetWork", 18}, {19, nullptr, 0},
    {20, "CWifiPage", 20}, {21, nullptr, 0}, {22, "CHVRDspSetPage", 22}, {23, nullptr, 0},  {24, nullptr, 0},
    {0xFFFFFFFF, nullptr, 0},
};

TEST(ConfigDeckEntry, GivesPageIdSeventeenAndOneFrame)
{
    auto f = MakeFixture();
    ASSERT_TRUE(f->Ready());
    EXPECT_EQ(f->PageId(), settingtest::kSettingPageId);
    HMODULE module = LoadLibraryW(u"ConfigDeck.dll");
    ASSERT_NE(module, nullptr);
    const auto queryPageId = reinterpret_cast<QueryPageIdFun>(GetProcAddress(module, "QueryPageId"));
    const CreatePageFun createPage = CreatePageOf(module);
    ASSERT_TRUE(queryPageId && createPage);

    int pageId = 0;
    EXPECT_EQ(queryPageId(&pageId), 0);
    EXPECT_EQ(pageId, 17);
    EXPECT_EQ(queryPageId(nullptr), 0);

    // No out-pointer: refused. A filled one is overwritten with the frame,
    // which is handed out again with its sub-page id back at 1.
    EXPECT_EQ(createPage(nullptr, 0), 1);
    f->Page()->m_uSubPageID = 7;
    CHVRPage* filled = reinterpret_cast<CHVRPage*>(&pageId);
    EXPECT_EQ(createPage(&filled, 5), 255);
    EXPECT_EQ(filled, f->Page());
    EXPECT_EQ(f->Page()->m_uSubPageID, 1u);
    FreeLibrary(module);
    EXPECT_EQ(f->CloseAndCheck(), "");
}

TEST(ConfigDeckSwitch, EveryIdOpensItsPageOrNothingAndTheMenuIsMadeOnce)
{
    auto f = MakeFixture();
    ASSERT_TRUE(f->Ready());
    EXPECT_EQ(settingtest::Menu(), nullptr);
    CHVRPage* menu = nullptr;
    for (const SwitchCase& c : kSwitchCases) {
        SCOPED_TRACE(c.id);
        f->SwitchSubPage(c.id);
        if (!menu)
            menu = settingtest::Menu();
        ASSERT_NE(menu, nullptr);
        EXPECT_EQ(settingtest::PagesOfClass("CHVRSetHomeDeck"), std::vector<CHVRPage*>{menu});
        EXPECT_EQ(menu->m_uSubPageID, 1u);
        const std::vector<CHVRPage*> subPages = settingtest::SubPages(*f);
        if (!c.pageClass) {
            EXPECT_TRUE(subPages.empty());
            continue;
        }
        ASSERT_EQ(subPages.size(), 1u);
        EXPECT_EQ(settingtest::ClassOf(subPages[0]), c.pageClass);
        EXPECT_EQ(subPages[0]->m_uSubPageID, c.subPageId);
        EXPECT_EQ(subPages[0]->m_uPageID, 17u);
    }
    EXPECT_EQ(f->CloseAndCheck(), "");
}

// Every switch makes a new page object with its own SettingSvc binding, also
// for the id of the page open; an id that opens nothing only drops the old
// page.
TEST(ConfigDeckSwitch, EachSwitchDropsTheOldPageAndBindsTheNewOnesOwnService)
{
    auto f = MakeFixture({.subPage = 8});
    ASSERT_TRUE(f->Ready());
    ASSERT_EQ(settingtest::SubPages(*f).size(), 1u);
    // The frame's binding and the page's.
    EXPECT_EQ(f->Services().RegistrationCount(u"SettingSvc"), 2u);
    const long liveBefore = f->Services().LiveObjects(u"SettingSvc");
    f->Services().ClearCalls();
    f->SwitchSubPage(8);
    ASSERT_EQ(settingtest::SubPages(*f).size(), 1u);
    const std::vector<std::string> calls = settingtest::CallsOf("SettingSvc");
    const auto callOf = [&calls](const std::string& name) {
        return std::find_if(calls.begin(), calls.end(),
                            [&name](const std::string& call) { return call.rfind(name + "(", 0) == 0; });
    };
    const auto unregistered = callOf("SettingSvc.UnRegisterCallBack");
    const auto registered = callOf("SettingSvc.RegisterCallBack");
    EXPECT_NE(unregistered, calls.end());
    EXPECT_NE(registered, calls.end());
    EXPECT_LT(unregistered, registered);
    EXPECT_EQ(f->Services().LiveObjects(u"SettingSvc"), liveBefore);
    EXPECT_TRUE(settingtest::Shown(*f, 1543));
    EXPECT_FALSE(settingtest::Enabled(*f, 1543)); // the language page marks its button

    CHVRPage* menu = settingtest::Menu();
    f->SwitchSubPage(11);
    EXPECT_TRUE(settingtest::SubPages(*f).empty());
    EXPECT_EQ(settingtest::Menu(), menu);
    EXPECT_EQ(f->Services().RegistrationCount(u"SettingSvc"), 1u);
    EXPECT_EQ(f->CloseAndCheck(), "");
}

TEST(ConfigDeckSwitch, TheMenuGetsTheHostInterfacesOfTheFrame)
{
    auto f = MakeFixture({.subPage = 11});
    ASSERT_TRUE(f->Ready());
    CHVRPage* menu = settingtest::Menu();
    ASSERT_NE(menu, nullptr);
    EXPECT_EQ(menu->m_pHostLayer, f->Page()->m_pHostLayer);
    EXPECT_EQ(menu->m_pHostLink, f->Page()->m_pHostLink);
    EXPECT_EQ(menu->m_pICommSvc, f->Page()->m_pICommSvc);
    EXPECT_EQ(menu->m_hWnd, f->Window().Window());
    EXPECT_EQ(menu->m_pCallBackParam, f->Page());
    EXPECT_EQ(f->CloseAndCheck(), "");
}

// WM_BTNSTATE on the frame without a sub page: the control's key by state,
// a common one to CommSvc, any other to the frame's SettingSvc.
TEST(ConfigDeckKeys, TheStatePicksTheKeyOperationAndTheCommonFlagTheService)
{
    constexpr UINT kCtrl = 4200;
    struct Case {
        int state;
        UINT key;
        bool common;
        LRESULT result;
        std::vector<std::string> calls;
    } cases[] = {
        {1, 42, false, 0, {"SettingSvc.SendKeyState1(42)"}},
        {2, 42, false, 0, {"SettingSvc.SendKeyState2(42)"}},
        {0, 42, false, 0, {"SettingSvc.SendKeyState0(42)"}},
        {3, 42, false, 0, {}},
        {1, 43, true, 0, {"CommSvc.SendKeyState1(43)"}},
        {2, 43, true, 0, {"CommSvc.SendKeyState2(43)"}},
        {0, 43, true, 0, {"CommSvc.SendKeyState0(43)"}},
        {3, 43, true, 0, {}},
        {1, 0, false, 1, {}},
        {1, 0, true, 1, {}},
    };
    auto f = MakeFixture({.subPage = 11});
    ASSERT_TRUE(f->Ready());
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.state) + (c.common ? " common " : " ") + std::to_string(c.key));
        f->BindKey(kCtrl, c.key, c.common);
        f->Services().ClearCalls();
        EXPECT_EQ(f->Page()->DefWindowProcW(WM_BTNSTATE, kCtrl, c.state), c.result);
        std::vector<std::string> keyCalls;
        for (const std::string& call : f->ServiceCalls())
            if (call.find("SendKeyState") != std::string::npos)
                keyCalls.push_back(call);
        EXPECT_EQ(keyCalls, c.calls);
    }
    EXPECT_EQ(f->CloseAndCheck(), "");
}

TEST(ConfigDeckKeys, AMenuButtonPressSendsTheKeyItsLayoutBinds)
{
    auto f = MakeFixture({.subPage = 11});
    ASSERT_TRUE(f->Ready());
    f->Services().ClearCalls();
    ASSERT_TRUE(f->Press(1537, 1));
    ASSERT_TRUE(f->Press(1537, 0));
    EXPECT_EQ(settingtest::CallsOf("SettingSvc"),
              (std::vector<std::string>{"SettingSvc.SendKeyState1(2562)", "SettingSvc.SendKeyState0(2562)"}));
    EXPECT_EQ(f->CloseAndCheck(), "");
}

// The frame deletes itself, its menu and its sub page in ClosePage and lets
// go of the processor; the module stays loaded and a later CreatePage makes
// a fresh frame, whose closing leaves nothing behind either.
TEST(ConfigDeckClose, TheFrameGoesWithEverythingItHeldAndANewOneFollows)
{
    auto f = MakeFixture({.subPage = 8});
    ASSERT_TRUE(f->Ready());
    ASSERT_NE(settingtest::Menu(), nullptr);
    EXPECT_EQ(f->Processor().References(), 2u);
    HMODULE module = LoadLibraryW(u"ConfigDeck.dll");
    ASSERT_NE(module, nullptr);
    EXPECT_EQ(f->CloseAndCheck(), "");
    EXPECT_EQ(f->Processor().References(), 1u);

    CHVRPage* page = nullptr;
    ASSERT_EQ(CreatePageOf(module)(&page, 0), 0);
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(page->m_uSubPageID, 1u);
    CHVRSettingBase* frame = static_cast<CHVRSettingBase*>(page);
    frame->SetCallBackFunAndHWnd(nullptr, page, f->Window().Window());
    frame->AddInterfacePointer(&f->Layer(), 0);
    frame->AddInterfacePointer(&f->Processor(), 255);
    EXPECT_EQ(frame->InitPage(), 1);
    frame->SwitchSubPage(2);
    EXPECT_NE(settingtest::Menu(), nullptr);
    EXPECT_EQ(frame->ClosePage(), 1);
    EXPECT_EQ(hvr::host::CHVRPageAccess::LivePageCount(), 0u);
    EXPECT_EQ(f->Services().Leftovers(), "");
    EXPECT_EQ(f->Processor().References(), 1u);
    FreeLibrary(module);
}

} // namespace
