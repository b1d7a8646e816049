// HandsfreeDeck's entry and the life of its page objects through the stand-in
// host and services: the two exports, one binding and one timer per object,
// and the release of every phone page object on CommSvc's command.

#include "handsfree/tests/HandsfreeTestSupport.h"

#include "host/Messages.h"
#include "pagehost/PageAccess.h"
#include "platform/Library.h"

#include <filesystem>
#include <fstream>

#include <gtest/gtest.h>

namespace {

using namespace hftest;

using QueryPageIdFun = int (*)(int*);
using CreatePageFun = int (*)(CHVRPage**, int);

constexpr UINT kPopupText = 5362;

TEST(HandsfreeEntry, GivesPageThirteenAndOneFrameObject)
{
    auto f = MakeFixture();
    ASSERT_TRUE(f->Ready());
    EXPECT_EQ(f->PageId(), kPhonePageId);
    HMODULE module = LoadLibraryW(u"HandsfreeDeck.dll");
    ASSERT_NE(module, nullptr);
    const auto queryPageId = reinterpret_cast<QueryPageIdFun>(GetProcAddress(module, "QueryPageId"));
    const auto createPage = reinterpret_cast<CreatePageFun>(GetProcAddress(module, "CreatePage"));
    ASSERT_TRUE(queryPageId && createPage);

    int pageId = 0;
    EXPECT_EQ(queryPageId(&pageId), 0);
    EXPECT_EQ(pageId, 13);
    EXPECT_EQ(queryPageId(nullptr), 1);

    // Null out-pointer and a filled one: refused, nothing changed. An empty
    // one: the same frame again.
    EXPECT_EQ(createPage(nullptr, 0), 1);
    CHVRPage* filled = reinterpret_cast<CHVRPage*>(&pageId);
    EXPECT_EQ(createPage(&filled, 2), 1);
    EXPECT_EQ(filled, reinterpret_cast<CHVRPage*>(&pageId));
    CHVRPage* empty = nullptr;
    EXPECT_EQ(createPage(&empty, 7), 255);
    EXPECT_EQ(empty, f->Page());
    FreeLibrary(module);
    EXPECT_EQ(f->CloseAndCheck(), "");
}

TEST(HandsfreeEntry, InitPageAgainKeepsOneBindingAndOneTimer)
{
    auto f = MakeFixture();
    ASSERT_TRUE(f->Ready());
    EXPECT_EQ(f->Services().LiveObjects(kPhoneLink), 1);
    EXPECT_EQ(f->Services().RegistrationCount(kPhoneLink), 1u);
    const long references = f->Services().References(kPhoneLink);

    EXPECT_EQ(f->Page()->InitPage(), 1);
    EXPECT_EQ(f->Services().LiveObjects(kPhoneLink), 1);
    EXPECT_EQ(f->Services().References(kPhoneLink), references);
    EXPECT_EQ(f->Services().RegistrationCount(kPhoneLink), 1u);
    // The old callback went before the old binding.
    const std::vector<std::string> calls = CallsOf("PhoneLinkSvc");
    const auto unregistered = std::find_if(calls.begin(), calls.end(), [](const std::string& call) {
        return call.find("UnRegisterCallBack") != std::string::npos;
    });
    EXPECT_NE(unregistered, calls.end());

    // One 300 ms timer: a pop-up is still there after eight ticks and gone
    // on the ninth (two timers would tick it away in half the time).
    ReportValue(*f, 33, 2);
    EXPECT_TRUE(ShownOn(f->Page(), kPopupText));
    f->Advance(2400);
    EXPECT_TRUE(ShownOn(f->Page(), kPopupText));
    f->Advance(300);
    EXPECT_FALSE(ShownOn(f->Page(), kPopupText));
    EXPECT_EQ(f->CloseAndCheck(), "");
}

TEST(HandsfreeRelease, CommSvcReleaseDeletesEveryPhonePageAndLeavesNothing)
{
    auto f = MakeFixture({.subPage = 2});
    ASSERT_TRUE(f->Ready());
    f->SwitchSubPage(5);
    f->SwitchSubPage(9);
    EXPECT_EQ(f->Services().LiveObjects(kPhoneLink), 4);
    EXPECT_EQ(hvr::host::CHVRPageAccess::LivePageCount(), 4u);

    // The frame answers 0 at once; the release runs later from the loop.
    f->Services().Raise(u"CommSvc", WPARAM_COMM_RELEASEPAGES, hvr::SvcData::Value(0));
    EXPECT_EQ(hvr::host::CHVRPageAccess::LivePageCount(), 4u);
    CHVRPage* frame = PageWithSubId(1);
    ASSERT_NE(frame, nullptr);
    EXPECT_EQ(frame->WindowProc(WM_HVRBLUETOOTHINFO, 2, 4), 0);
    f->Advance(50);

    EXPECT_EQ(hvr::host::CHVRPageAccess::LivePageCount(), 0u);
    EXPECT_EQ(f->Page(), nullptr);
    EXPECT_EQ(f->Services().LiveObjects(kPhoneLink), 0);
    EXPECT_EQ(f->Services().RegistrationCount(kPhoneLink), 0u);
    // Reports after the release reach no page.
    ReportValue(*f, 33, 2);
    EXPECT_EQ(f->CloseAndCheck(), "");
}

TEST(HandsfreeRelease, OtherCommSvcCodesChangeNothing)
{
    auto f = MakeFixture({.subPage = 2});
    ASSERT_TRUE(f->Ready());
    EXPECT_EQ(f->Page()->WindowProc(WM_HVRCOMMINFO, 0xFA02, 0), 1);
    f->Services().Raise(u"CommSvc", 17, hvr::SvcData::Value(3));
    f->Advance(50);
    EXPECT_EQ(hvr::host::CHVRPageAccess::LivePageCount(), 2u);
    EXPECT_NE(f->Page(), nullptr);
    EXPECT_EQ(f->CloseAndCheck(), "");
}

TEST(HandsfreeRelease, NewFrameAfterReleaseStartsCleanAndCannotReshowThePopup)
{
    auto f = MakeFixture();
    ASSERT_TRUE(f->Ready());
    // Keep the library loaded past the host's own handle.
    HMODULE module = LoadLibraryW(u"HandsfreeDeck.dll");
    ASSERT_NE(module, nullptr);
    const auto createPage = reinterpret_cast<CreatePageFun>(GetProcAddress(module, "CreatePage"));
    ReportValue(*f, 54, 3);
    ASSERT_TRUE(ShownOn(f->Page(), kPopupText));
    ReleasePages(*f);
    ASSERT_EQ(f->Page(), nullptr);

    CHVRPage* page = nullptr;
    ASSERT_EQ(createPage(&page, 0), 0);
    ASSERT_NE(page, nullptr);
    page->AddInterfacePointer(&f->Layer(), 0);
    EXPECT_EQ(page->InitPage(), 1);
    page->ShowPage(1);
    // Code 62 repeats the pop-up state, which the release cleared.
    EXPECT_EQ(page->WindowProc(WM_HVRBLUETOOTHINFO, 62, 0), 1);
    EXPECT_FALSE(ShownOn(page, kPopupText));
    // A new 300 ms timer runs for the new object.
    page->WindowProc(WM_HVRBLUETOOTHINFO, 33, 2);
    EXPECT_TRUE(ShownOn(page, kPopupText));
    f->Advance(2700);
    EXPECT_FALSE(ShownOn(page, kPopupText));
    delete page;
    FreeLibrary(module);
    EXPECT_EQ(f->CloseAndCheck(), "");
}

} // namespace

namespace {

TEST(HandsfreeEntry, WithoutPhoneLinkSvcInitPageGivesZeroAndNothingIsSent)
{
    // A program folder whose "PhoneLinkSvc.dll" is no library: the class is
    // not registered and the binder's registration step fails too.
    const std::filesystem::path junk = std::filesystem::temp_directory_path() / "hf-no-phonelink" / "PhoneLinkSvc.dll";
    std::filesystem::create_directories(junk.parent_path());
    std::ofstream(junk) << "not a library";
    auto f = MakeFixture({.extraFiles = {junk.string()}});
    ASSERT_TRUE(f->Ready());
    EXPECT_EQ(f->Page()->InitPage(), 0);
    EXPECT_EQ(f->Services().LiveObjects(kPhoneLink), 0);
    hvr::SvcCore::Instance().ClearCalls();
    f->BindKey(5122, 80, true);
    EXPECT_EQ(f->Page()->DefWindowProcW(WM_BTNSTATE, 5122, 1), 1);
    f->SwitchSubPage(2);
    f->Page()->ClosePage();
    EXPECT_TRUE(f->ServiceCalls().empty());
    EXPECT_EQ(f->CloseAndCheck(), "");
    std::filesystem::remove_all(junk.parent_path());
}

} // namespace
