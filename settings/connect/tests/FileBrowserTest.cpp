// The file browser on list and button controls of the stand-in host (made on
// ConfigDeck's frame page, with no sub page open): the filter, the order of a
// listing, taps on the parent entry, folders and files, the card poll, and
// the references it holds on the controls.

#include "settings/connect/tests/NaviTestSupport.h"

#include "settings/connect/CFileBrowser.h"
#include "settings/connect/NaviSetIds.h"

#include "host/CtrlKinds.h"
#include "host/IHVRCtrlBase.h"
#include "platform/FileApi.h"
#include "platform/Sandbox.h"

#include <gtest/gtest.h>

using namespace navitest;
using namespace settings::browser;

namespace {

// The controls vector holds the controls in this same order, and Start hands them to InitBrowser
// by position, so a new id belongs at the end.
constexpr UINT kList = 9001, kUp = 9002, kDown = 9003, kBar = 9004;

// One report from the browser, flattened so that a test can compare it later. A picked file keeps
// its text in path and 0 in wParam; other codes keep their wParam and an empty path.
struct Call {
    UINT code;
    WPARAM wParam;
    std::string path;
};
// At file scope because Record is a plain function with no context argument. SetUp clears it
// before a test starts.
std::vector<Call> g_calls;

LONG Record(UINT code, WPARAM wParam, LPARAM lParam)
{
    std::string path;
    // Only kFilePicked passes a string object in wParam. A card report passes a plain number
    // there, so the code has to be checked before the cast.
    if (code == kFilePicked && wParam) {
        const CHVRString& text = *reinterpret_cast<const CHVRString*>(wParam);
        path = Utf8(std::u16string(static_cast<LPCWSTR>(text))) + " " + std::to_string(lParam);
    }
    // The pointer is stored as 0, since its value differs from run to run and means nothing once
    // the callback has returned.
    g_calls.push_back({code, code == kFilePicked ? 0 : wParam, path});
    return 0;
}

// Reads the count without changing it: one reference is taken and given back, and Release answers
// with what is left.
ULONG References(IHVRCtrlBase* control)
{
    control->AddRef();
    return control->Release();
}

class FileBrowserTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        g_calls.clear();
        f = MakeFixture();
        ASSERT_TRUE(f->Ready());
        CHVRPage* frame = f->Page();
        ASSERT_NE(frame, nullptr);
        // The same four places in a fixed order: list, up, down, slider. Tests find a control by
        // its id through f, the browser through its pointer.
        const struct {
            UINT id;
            GUID kind;
            RECT rect;
        } made[] = {
            {kList, CtrlKindList, {212, 81, 733, 405}},
            {kUp, CtrlKindButton, {735, 81, 784, 130}},
            {kDown, CtrlKindButton, {735, 358, 784, 407}},
            {kBar, CtrlKindSlider, {735, 132, 784, 358}},
        };
        for (const auto& m : made) {
            IHVRCtrlBase* control = nullptr;
            // CreateCtrl takes a pointer to a rect that is not const, so it gets a copy of the
            // table's.
            RECT rect = m.rect;
            frame->CreateCtrl(frame->m_uPageID, 1, frame->m_pfnCtrlCallBack, frame->m_pCallBackParam, frame->m_hWnd,
                              &control, m.kind, m.id, &rect, nullptr, std::vector<int>{});
            ASSERT_NE(control, nullptr);
            controls.push_back(control);
        }
    }
    // The browser goes first, because it holds references on controls that belong to the frame
    // page which CloseAndCheck then closes. An empty text from CloseAndCheck means it found
    // nothing to report.
    void TearDown() override
    {
        browser.reset();
        if (f)
            EXPECT_EQ(f->CloseAndCheck(), "");
    }
    // Makes a new browser on the same controls. Filter entries of an earlier Start therefore do
    // not carry over, which the filter cases rely on.
    void Start(LPCWSTR filter, CFileBrowser::CallBack callBack = &Record)
    {
        browser = std::make_unique<CFileBrowser>();
        browser->InitBrowser(controls[0], controls[1], controls[2], controls[3], filter, callBack);
    }
    // OnItemClick takes no row, so the row has to be picked in the list first. A failed pick
    // leaves only this helper, not the test that called it.
    void Pick(int row)
    {
        ASSERT_TRUE(f->PickRow(kList, row));
        browser->OnItemClick();
    }
    std::vector<std::string> Entries() const
    {
        std::vector<std::string> entries;
        for (const CHVRString& entry : browser->FilterEntries())
            entries.push_back(Utf8(std::u16string(static_cast<LPCWSTR>(entry))));
        return entries;
    }

    // Members are destroyed in reverse order, so f comes first to outlive the browser.
    std::unique_ptr<hvr::pagetest::PageFixture> f;
    std::vector<IHVRCtrlBase*> controls;
    std::unique_ptr<CFileBrowser> browser;
};

// An entry counts once a bar closes it, so "exe" alone gives none. "*.*" or an empty entry stands
// alone: "exe|*.*|" loses its "exe", and "|exe|" stops at the empty one.
TEST_F(FileBrowserTest, FilterEntriesEndAtABarAndAllOrNothingReplaceThemAll)
{
    // The names cover upper case, no dot, a dot with nothing after it, and a double ending where
    // the last part, "bak", decides.
    MakeFiles(*f, {"Storagecard/Navi.EXE", "Storagecard/go.exe", "Storagecard/navi", "Storagecard/navi.exe.bak",
                   "Storagecard/navi.", "Storagecard/map.dat"});
    struct Case {
        const char16_t* filter;
        std::vector<std::string> entries;
        std::vector<std::string> rows;
    } cases[] = {
        {u"exe|", {"exe"}, {"Navi.EXE", "go.exe"}},
        {u"exe", {}, {}},
        {u"*.*|", {"*.*"}, {"go.exe", "map.dat", "navi", "navi.", "Navi.EXE", "navi.exe.bak"}},
        {u"|exe|", {""}, {}},
        {u"*.*|exe|", {"*.*"}, {"go.exe", "map.dat", "navi", "navi.", "Navi.EXE", "navi.exe.bak"}},
        {u"exe|*.*|", {"*.*"}, {"go.exe", "map.dat", "navi", "navi.", "Navi.EXE", "navi.exe.bak"}},
        {u"EXE|dat|", {"EXE", "dat"}, {"go.exe", "map.dat", "Navi.EXE"}},
        {u"exe|averyveryverylongextension|", {"exe"}, {"Navi.EXE", "go.exe"}}, // past 19 characters: dropped
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(Utf8(c.filter));
        Start(c.filter);
        EXPECT_EQ(Entries(), c.entries);
        browser->Browse(kRoot);
        std::vector<std::string> rows = Rows(*f, kList);
        std::vector<std::string> expected = c.rows;
        // Both sides are sorted because this test is about which files pass; the order of a
        // listing has its own test.
        std::sort(rows.begin(), rows.end());
        std::sort(expected.begin(), expected.end());
        EXPECT_EQ(rows, expected);
    }
    // An empty filter keeps the entries it had.
    browser->InitBrowser(nullptr, nullptr, nullptr, nullptr, u"", &Record);
    // This "exe" is what the last case of the table left behind, so a case added after it changes
    // the expected value.
    EXPECT_EQ(Entries(), (std::vector<std::string>{"exe"}));
}

TEST_F(FileBrowserTest, FoldersComeFirstAndHiddenSystemFoldersAreLeftOut)
{
    MakeFiles(*f, {"Storagecard/A.exe", "Storagecard/B/", "Storagecard/Hidden/", "Storagecard/Kept/", "Storagecard/z.exe"});
    hvr::Sandbox::SetAttributeOverlay(u"\\Storagecard\\Hidden", FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_SYSTEM);
    // Kept differs from Hidden by the archive bit alone and stays in the list: a folder drops out
    // when its attributes are exactly hidden plus system, not when both bits are merely among
    // them.
    hvr::Sandbox::SetAttributeOverlay(u"\\Storagecard\\Kept",
                                      FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_SYSTEM | FILE_ATTRIBUTE_ARCHIVE);
    Start(u"exe|");
    browser->Browse(kRoot);
    EXPECT_EQ(Rows(*f, kList), (std::vector<std::string>{"B", "Kept", "A.exe", "z.exe"}));
    // The overlays are static state of the sandbox and would reach later tests. The check above is
    // an EXPECT, so this line runs even when it fails.
    hvr::Sandbox::ClearAttributeOverlays();
}

TEST_F(FileBrowserTest, TapsOpenFoldersGoUpAndReportAPickedFile)
{
    MakeFiles(*f, {"Storagecard/Maps/Navi.exe", "Storagecard/Maps/[abc]/in.exe"});
    Start(u"exe|");
    browser->Browse(kRoot);
    // The card's root has no "[..]" row, so row 0 is the first folder here and the parent entry
    // one level down.
    EXPECT_EQ(Rows(*f, kList), (std::vector<std::string>{"Maps"}));

    Pick(0);
    EXPECT_EQ(Utf8(std::u16string(browser->CurrentPath())), "\\Storagecard\\Maps");
    EXPECT_EQ(Rows(*f, kList), (std::vector<std::string>{"[..]", "[abc]", "Navi.exe"}));
    Pick(1); // a folder named in square brackets opens as itself
    EXPECT_EQ(Rows(*f, kList), (std::vector<std::string>{"[..]", "in.exe"}));
    Pick(0);
    EXPECT_EQ(Rows(*f, kList), (std::vector<std::string>{"[..]", "[abc]", "Navi.exe"}));
    Pick(2);
    // Three folder taps came before this one and reported nothing.
    ASSERT_EQ(g_calls.size(), 1u);
    EXPECT_EQ(g_calls[0].code, kFilePicked);
    // The number is the length of the path: 12 for \Storagecard, 5 for \Maps and 9 for \Navi.exe
    // make 26.
    EXPECT_EQ(g_calls[0].path, "\\Storagecard\\Maps\\Navi.exe 26");
    // Picking a file leaves the listing as it was, so row 0 is still the parent entry of Maps.
    Pick(0);
    EXPECT_EQ(Rows(*f, kList), (std::vector<std::string>{"Maps"}));
    EXPECT_EQ(Utf8(std::u16string(browser->CurrentPath())), "\\Storagecard");
}

TEST_F(FileBrowserTest, PageButtonsShowForMoreThanSixItemsOfAShownList)
{
    MakeFiles(*f, {"Storagecard/1.exe", "Storagecard/2.exe", "Storagecard/3.exe", "Storagecard/4.exe",
                   "Storagecard/5.exe", "Storagecard/6.exe"});
    Start(u"exe|");
    browser->Browse(kRoot);
    // Exactly six items still fit without paging; the seventh file below crosses the limit.
    EXPECT_FALSE(Shown(*f, kUp));
    MakeFiles(*f, {"Storagecard/7.exe"});
    browser->Browse(kRoot);
    EXPECT_TRUE(Shown(*f, kUp));
    EXPECT_TRUE(Shown(*f, kDown));
    EXPECT_TRUE(Shown(*f, kBar));
    controls[0]->ShowCtrl(0); // a hidden list hides them
    browser->Browse(kRoot);
    EXPECT_FALSE(Shown(*f, kUp));
    EXPECT_FALSE(Shown(*f, kBar));
}

TEST_F(FileBrowserTest, CardPollReportsRemovalAndInsertionOnce)
{
    MakeFiles(*f, {"Storagecard/Maps/Navi.exe"});
    Start(u"exe|");
    browser->Browse(u"\\Storagecard\\Maps");
    // The card was there from the start, so a poll that finds it again has nothing to report.
    f->Advance(1000);
    EXPECT_TRUE(g_calls.empty());

    RemoveCard(*f);
    f->Advance(1000);
    ASSERT_EQ(g_calls.size(), 1u);
    EXPECT_EQ(g_calls[0].code, kCardChanged);
    EXPECT_EQ(g_calls[0].wParam, 0u);
    EXPECT_TRUE(Rows(*f, kList).empty());
    // Three more seconds without the card add no call: the poll reports a change, not a state.
    f->Advance(3000);
    EXPECT_EQ(g_calls.size(), 1u);

    MakeFiles(*f, {"Storagecard/Maps/Navi.exe", "Storagecard/top.exe"});
    f->Advance(1000);
    ASSERT_EQ(g_calls.size(), 2u);
    EXPECT_EQ(g_calls[1].code, kCardChanged);
    EXPECT_EQ(g_calls[1].wParam, 1u);
    // After the card returns the browser lists its root, not the Maps folder it showed before the
    // removal.
    EXPECT_EQ(Rows(*f, kList), (std::vector<std::string>{"Maps", "top.exe"}));

    // Without a callback a removal is silent and leaves the list.
    browser->InitBrowser(nullptr, nullptr, nullptr, nullptr, nullptr, nullptr);
    RemoveCard(*f);
    f->Advance(1000);
    EXPECT_EQ(g_calls.size(), 2u);
    EXPECT_EQ(Rows(*f, kList), (std::vector<std::string>{"Maps", "top.exe"}));
}

TEST_F(FileBrowserTest, ReferencesGoBackWhenTheBrowserGoesOrTakesOtherControls)
{
    // The host holds references of its own, so the test compares with a measured start instead of
    // a fixed number.
    std::vector<ULONG> before;
    for (IHVRCtrlBase* control : controls)
        before.push_back(References(control));
    Start(u"exe|");
    for (size_t i = 0; i < controls.size(); ++i)
        EXPECT_EQ(References(controls[i]), before[i] + 1) << i;
    // Given again: still one reference each.
    browser->InitBrowser(controls[0], controls[1], controls[2], controls[3], u"exe|", &Record);
    // Taking the new reference without giving back the old one would show here as two above the
    // start.
    for (size_t i = 0; i < controls.size(); ++i)
        EXPECT_EQ(References(controls[i]), before[i] + 1) << i;
    browser.reset();
    for (size_t i = 0; i < controls.size(); ++i)
        EXPECT_EQ(References(controls[i]), before[i]) << i;
}

} // namespace
