// The plug-in entry, the page's set-up (fixed controls, bindings, first
// requests) and its teardown.

#include "notice/tests/NoticeTestSupport.h"

#include "host/CHVRPage.h"
#include "host/IHVRCtrlBase.h"
#include "pagehost/HostFrameState.h"
#include "platform/Library.h"
#include "platform/Unicode.h"

#include <gtest/gtest.h>

using namespace noticetest;

namespace {

// Both the set-up test and the second InitPage test walk this list and expect one registration per
// name, so a service added to the page's bindings needs a row here to be covered.
const char16_t* const kNineServices[] = {u"CommSvc",       u"AudioSvc",  u"PhoneLinkSvc",
                                         u"DiscSvc",       u"VirtualDiscSvc", u"TunerSvc",
                                         u"SatTunerSvc",   u"PodSvc",    u"ChangerSvc"};

} // namespace

TEST(NoticeEntry, PageIdAndANewPageOnEveryCall)
{
    auto f = MakeNotice();
    ASSERT_TRUE(f->Ready());
    HMODULE module = hvr::Library::Load(u"NoticeDeck.QPage");
    ASSERT_NE(module, nullptr);
    // GetProcAddress returns an untyped address, so these casts alone carry the signatures. If an
    // export's parameters change, the compiler will not notice, and the casts must be changed by
    // hand.
    auto queryPageId = reinterpret_cast<int (*)(int*)>(GetProcAddress(module, "QueryPageId"));
    auto createPage = reinterpret_cast<int (*)(CHVRPage**, int)>(GetProcAddress(module, "CreatePage"));
    ASSERT_TRUE(queryPageId && createPage);

    int pageId = 0;
    EXPECT_EQ(queryPageId(&pageId), 0);
    EXPECT_EQ(pageId, 255);

    CHVRPage* first = nullptr;
    CHVRPage* second = nullptr;
    // The second argument comes back as m_uSubPageID (3 and 7 below), while m_uPageID matches the
    // 255 that QueryPageId reports.
    EXPECT_EQ(createPage(&first, 3), 0);
    EXPECT_EQ(createPage(&second, 7), 0);
    ASSERT_TRUE(first && second);
    EXPECT_NE(first, second);
    EXPECT_EQ(first->m_uSubPageID, 3u);
    EXPECT_EQ(second->m_uSubPageID, 7u);
    EXPECT_EQ(first->m_uPageID, 255u);

    // A filled out-pointer is refused and left as it was.
    CHVRPage* held = first;
    // A refusal returns 1 where success returns 0. The call is made on a copy of the pointer, so
    // first still owns its page and can be deleted below.
    EXPECT_EQ(createPage(&held, 9), 1);
    EXPECT_EQ(held, first);

    // Until InitPage has run, the page handles no message.
    EXPECT_EQ(first->WindowProc(WM_HVRCOMMINFO, 17, 1), 0);

    // The pages were made by the module's CreatePage, so they are deleted while it is still
    // loaded. With FreeLibrary first, their code could already be unmapped.
    delete first;
    delete second;
    FreeLibrary(module);
    EXPECT_EQ(f->CloseAndCheck(), "");
}

TEST(NoticeEntry, SetUpMakesTheFixedControlsBindsNineServicesThenAsks)
{
    auto f = MakeNotice();
    ASSERT_TRUE(f->Ready());
    EXPECT_EQ(hvr::host::HostFrameState::Instance().DisplayMode(), 7);

    // The eight fixed controls, attached in their creation order, at empty
    // rectangles; 4902 carries CommSvc key 14 and is disabled.
    const std::vector<UINT> fixed = {4900, 4902, 4904, 4907, 4905, 4906, 4903, 4901};
    // Comparing whole vectors checks the order as well as the set, so creating the same eight
    // controls in another order fails here.
    EXPECT_EQ(LayerIds(), fixed);
    struct Look {
        UINT id;
        const char* kind;
        int image;
    } looks[] = {{4900, "picker", -1}, {4902, "button", 54}, {4904, "image", 63}, {4907, "image", 34},
                 {4905, "image", 24},  {4906, "image", 25},  {4903, "image", 67}, {4901, "image", 23}};
    for (const Look& look : looks) {
        SCOPED_TRACE(look.id);
        const hvr::host::ControlState* state = f->State(look.id);
        ASSERT_NE(state, nullptr);
        EXPECT_STREQ(state->kindName, look.kind);
        EXPECT_EQ(Rc(state->rect), "(0,0,0,0)");
        // An image of -1 stands for no image at all: 4900 is compared with an empty list, 4902
        // with a list holding just 54.
        EXPECT_EQ(state->images, look.image < 0 ? std::vector<int>{} : std::vector<int>{look.image});
        EXPECT_EQ(state->enabled, look.id != 4902);
    }
    BOOL common = FALSE;
    EXPECT_EQ(f->Page()->GetPageCtrlKeyID(4902, &common), 14u);
    EXPECT_TRUE(common);

    // Each service registered once; then the first requests, in order.
    for (const char16_t* service : kNineServices) {
        SCOPED_TRACE(hvr::ToUtf8Lossy(service));
        EXPECT_EQ(f->Services().RegistrationCount(service), 1u);
        // The object count is only bounded from below, unlike the registration count above, which
        // must be exactly 1.
        EXPECT_EQ(f->Services().LiveObjects(service) >= 1, true);
    }
    // Counting from call 0 takes in the whole start-up, so an extra query fails the test just as a
    // missing or reordered one does.
    EXPECT_EQ(QueriesSince(0), (std::vector<std::string>{"AudioSvc.QueryAudioInfo(224,0)", "CommSvc.QueryInfo(243)",
                                                         "CommSvc.QueryInfo(11)"}));
    EXPECT_EQ(f->CloseAndCheck(), "");
}

TEST(NoticeEntry, ASecondInitPageLetsGoOfTheFirstBindings)
{
    auto f = MakeNotice();
    ASSERT_TRUE(f->Ready());
    const long commBefore = f->Services().References(u"CommSvc");
    f->Page()->InitPage();
    for (const char16_t* service : kNineServices) {
        SCOPED_TRACE(hvr::ToUtf8Lossy(service));
        EXPECT_EQ(f->Services().RegistrationCount(service), 1u);
    }
    // Equality catches both mistakes: a first binding that is kept would raise the count, and one
    // released twice would lower it.
    EXPECT_EQ(f->Services().References(u"CommSvc"), commBefore);
    EXPECT_EQ(f->CloseAndCheck(), "");
}

TEST(NoticeEntry, ClosingLeavesNoServiceRegistrationOrControlBehind)
{
    auto f = MakeNotice();
    ASSERT_TRUE(f->Ready());
    // The volume bar and then the media strip are built in the same slot, so the close is checked
    // after a replacement and not just on the fixed controls.
    ShowInSlot0(*f, 1);
    ShowInSlot0(*f, 24);
    EXPECT_EQ(f->CloseAndCheck(), "");
    EXPECT_TRUE(LayerIds().empty());
}
