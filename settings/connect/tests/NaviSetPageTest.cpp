// The navigation setup page through the stand-in host, CommSvc, PhoneLinkSvc,
// VersionSvc and the host processor: the read-outs, browsing the storage card
// on the virtual clock, the pick that reaches SetNaviPath, the unit's path
// report, and that no timer outlives the page.

#include "settings/connect/tests/NaviTestSupport.h"

#include "settings/connect/NaviSetIds.h"

#include "host/Messages.h"
#include "platform/Unicode.h"
#include "services/core/SvcData.h"

#include <gtest/gtest.h>

#include <cstdint>

using namespace navitest;
using namespace settings::navi;

namespace {

constexpr UINT kNaviPage = 3;

// The page reads these by position: entry 0 fills the ID line and entry 1 the version line.
// Entries 2 and 3 are kilobytes and are shown in swapped order, so 131072 / 1024 = 128 MB stands
// before 262144 / 1024 = 256 MB. Entries 4 and 5 go to the flash line as they are.
const std::vector<std::u16string> kSixEntries = {u"HVR-0042", u"1.4.2", u"262144", u"131072", u"3.1 GB", u"7.8 GB"};

// The fixture object is made by Open and not in a SetUp, so that a test can choose the service
// script, the layout and the system info first. Tests that loop over cases close and reset it
// themselves before the next Open.
class NaviSetPageTest : public ::testing::Test {
protected:
    void Open(const navitest::Setup& setup = {}, std::vector<std::u16string> info = kSixEntries)
    {
        // The new fixture is built before the assignment destroys an old one, so a second Open
        // without a reset would have two alive at once.
        f = MakeFixture(setup);
        ASSERT_TRUE(f->Ready());
        SetCardProfile(u"SDMemory", u"Storagecard");
        f->Processor().SetSystemInfo(std::move(info));
        // The page picks up the system info and the path while it opens, so both are set before
        // the sub page switch. This direct call leaves no entry in the processor's call log: the
        // tests below count SetNaviPath entries and find none until a program is picked.
        f->Processor().SetNaviPath(u"\\Storagecard\\Old\\Old.exe");
        f->SwitchSubPage(kNaviPage);
    }
    void TearDown() override
    {
        // Null when the test has already closed and reset its last case, or when Open was never
        // reached.
        if (f)
            EXPECT_EQ(f->CloseAndCheck(), "");
    }
    void Tap(UINT ctrlId) { ASSERT_TRUE(f->Tap(ctrlId)); }
    // True when both the list and its close button are visible; a false result needs just one of
    // them to be hidden.
    bool BrowserShown() const { return Shown(*f, kListId) && Shown(*f, kCloseBtnId); }
    // Raises a CommSvc report with a text and pumps, so that the page has handled it before the
    // caller reads a control.
    void Comm(UINT code, const std::string& text)
    {
        f->Services().Raise(u"CommSvc", code, hvr::SvcData::Text(hvr::FromUtf8Lossy(text)));
        f->Pump();
    }
    std::vector<std::string> ProcessorCalls(const std::string& prefix) const
    {
        std::vector<std::string> calls;
        // Searching backwards from position 0 can match at the start alone, so a prefix found
        // later in a call does not count. The calls keep their logged order and their arguments.
        for (const std::string& call : f->Processor().Calls().All())
            if (call.rfind(prefix, 0) == 0)
                calls.push_back(call);
        return calls;
    }

    std::unique_ptr<hvr::pagetest::PageFixture> f;
};

TEST_F(NaviSetPageTest, ReadOutsNeedSixEntriesAndShowKilobytesAsWholeMegabytes)
{
    // Kilobytes are divided by 1024 and rounded down: 1023 gives 0 MB and 1024 gives 1 MB. Just
    // the leading digits of an entry count, so "3072 kB" reads as 3072 and gives 3 MB, while "kB"
    // has none and gives 0 MB. The flash entries are not parsed, which is why "x" and "y" come
    // through unchanged.
    struct Case {
        const char* name;
        std::vector<std::u16string> info;
        std::u16string id, version, ram, flash, mcu;
    } cases[] = {
        {"six entries", kSixEntries, u"ID: HVR-0042", u"VER: 1.4.2", u"RAM: 128 MB/256 MB", u"FLASH: 3.1 GB/7.8 GB",
         u"MCUVER: M-7"},
        {"below a megabyte", {u"A", u"B", u"1023", u"1024", u"", u""}, u"ID: A", u"VER: B", u"RAM: 1 MB/0 MB",
         u"FLASH: /", u"MCUVER: M-7"},
        {"leading digits", {u"A", u"B", u"3072 kB", u"kB", u"x", u"y"}, u"ID: A", u"VER: B", u"RAM: 0 MB/3 MB",
         u"FLASH: x/y", u"MCUVER: M-7"},
        // Five entries leave the lines as they are; CommSvc's answer still
        // writes the MCU line.
        {"five entries", {u"A", u"B", u"2048", u"1024", u"x"}, u"", u"", u"", u"", u"MCUVER: M-7"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Code 2 is the MCU version query. Its answer is the same in the whole table because that
        // line does not depend on the system info.
        Open({"answer CommSvc 2 text \"M-7\"\n"}, c.info);
        EXPECT_EQ(Text(*f, kIdLineId), c.id);
        EXPECT_EQ(Text(*f, kVersionLineId), c.version);
        EXPECT_EQ(Text(*f, kRamLineId), c.ram);
        EXPECT_EQ(Text(*f, kFlashLineId), c.flash);
        EXPECT_EQ(Text(*f, kMcuLineId), c.mcu);
        // The path comes from the processor separately from the info entries, so it shows even
        // when there are too few of them.
        EXPECT_EQ(Text(*f, kPathBtnId), u"\\Storagecard\\Old\\Old.exe");
        EXPECT_EQ(f->CloseAndCheck(), "");
        // Leaves nothing for TearDown to close a second time and frees this sandbox before the
        // next case builds its own.
        f.reset();
    }
}

TEST_F(NaviSetPageTest, VersionTextsFromCommSvcAndPhoneLinkSvcEmptyOrNullShowUnknown)
{
    Open({"answer CommSvc 251 text \"SN-9\"\nanswer CommSvc 50 text \"\"\nanswer CommSvc 51 text \"MV 3\"\n"
          "answer PhoneLinkSvc 30 text \"\"\n"});
    // The four queries are looked up one by one, so their order and any further queries are left
    // open.
    const std::vector<std::string> asked = CallsOf("CommSvc");
    for (const char* call : {"CommSvc.QueryInfo(2)", "CommSvc.QueryInfo(251)", "CommSvc.QueryInfo(50)",
                             "CommSvc.QueryInfo(51)"})
        EXPECT_NE(std::find(asked.begin(), asked.end(), call), asked.end()) << call;
    EXPECT_EQ(Text(*f, kSerialLineId), u"SN: SN-9");
    EXPECT_EQ(Text(*f, kTconLineId), u"TCONVER: UNKNOWN");
    EXPECT_EQ(Text(*f, kMediaLineId), u"MEDIAVER: MV 3");
    EXPECT_EQ(Text(*f, kBluetoothLineId), u"BLUETOOTH: UNKNOWN");

    // A report that arrives while the page is open replaces what the first answer put on the line.
    f->Services().Raise(u"PhoneLinkSvc", kBtVersion, hvr::SvcData::Text(u"BT 5.0"));
    Comm(kCommMcuVersion, "M-8");
    f->Pump();
    EXPECT_EQ(Text(*f, kBluetoothLineId), u"BLUETOOTH: BT 5.0");
    EXPECT_EQ(Text(*f, kMcuLineId), u"MCUVER: M-8");

    // Null texts: codes 2, 251 and 30 are ignored, 50 and 51 show UNKNOWN.
    for (UINT code : {kCommMcuVersion, kCommSerial, kCommMediaVersion})
        f->Services().Raise(u"CommSvc", code, hvr::SvcData::Value(0));
    // Value carries a number and no text, which is how a null text reaches the page.
    f->Services().Raise(u"PhoneLinkSvc", kBtVersion, hvr::SvcData::Value(0));
    f->Pump();
    // The line still holds M-8 from the report above, so an ignored report must keep the last text
    // and not fall back to UNKNOWN.
    EXPECT_EQ(Text(*f, kMcuLineId), u"MCUVER: M-8");
    EXPECT_EQ(Text(*f, kSerialLineId), u"SN: SN-9");
    EXPECT_EQ(Text(*f, kMediaLineId), u"MEDIAVER: UNKNOWN");
    EXPECT_EQ(Text(*f, kBluetoothLineId), u"BLUETOOTH: BT 5.0");
}

TEST_F(NaviSetPageTest, ShowVersionChangesTheSoftwareVersionBeforeItIsShown)
{
    // VersionSvc gets the version entry of the system info and its answer is what the line shows:
    // "1.4.2" goes in and "1.4.2-build7" comes out. The ID line beside it is not passed through
    // the service.
    Open({"answer VersionSvc 0 text \"1.4.2-build7\"\n"});
    EXPECT_EQ(Text(*f, kVersionLineId), u"VER: 1.4.2-build7");
    EXPECT_EQ(Text(*f, kIdLineId), u"ID: HVR-0042");
    const std::vector<std::string> calls = CallsOf("VersionSvc");
    // Stops the test here if there were no calls, since front() on an empty vector is undefined.
    ASSERT_FALSE(calls.empty());
    EXPECT_EQ(calls.front(), "VersionSvc.ShowVersion(\"1.4.2\")");
}

TEST_F(NaviSetPageTest, BrowsingTheCardAndPickingAProgramHandsItToTheHost)
{
    Open();
    // The tree covers the list's rules: readme.txt must be left out, A.EXE shows that the
    // extension matches in either case, Europe.map makes Maps a subfolder, and the trailing slash
    // makes Zeta an empty folder. It can be made after Open because the card is read when the
    // browser opens.
    MakeFiles(*f, {"Storagecard/Navi/Navi.exe", "Storagecard/Navi/Maps/Europe.map", "Storagecard/Navi/readme.txt",
                   "Storagecard/A.EXE", "Storagecard/Zeta/"});
    EXPECT_FALSE(Shown(*f, kListId));
    EXPECT_TRUE(Shown(*f, kIdLineId));

    // Opening the browser swaps the page's content: the read-outs and the path button hide while
    // the list and its buttons appear.
    Tap(kBrowseBtnId);
    ASSERT_TRUE(BrowserShown());
    EXPECT_FALSE(Shown(*f, kIdLineId));
    EXPECT_FALSE(Shown(*f, kPathBtnId));
    EXPECT_TRUE(Shown(*f, kBrowseExtra1Id));
    // At the card's top: no parent entry; folders first, though A.EXE sorts
    // before them.
    EXPECT_EQ(Rows(*f, kListId), (std::vector<std::string>{"Navi", "Zeta", "A.EXE"}));

    // Row 0 is the folder Navi. Inside it the parent entry takes row 0 and moves the rest down by
    // one, so Navi.exe is row 2.
    ASSERT_TRUE(f->PickRow(kListId, 0));
    EXPECT_EQ(Rows(*f, kListId), (std::vector<std::string>{"[..]", "Maps", "Navi.exe"}));
    ASSERT_TRUE(f->PickRow(kListId, 2));

    EXPECT_FALSE(BrowserShown());
    EXPECT_FALSE(Shown(*f, kPromptId));
    EXPECT_TRUE(Shown(*f, kIdLineId));
    EXPECT_EQ(Text(*f, kPathBtnId), u"\\Storagecard\\Navi\\Navi.exe");
    // The whole list is compared, so the pick must hand the path over exactly once, and entering a
    // folder must not hand over anything.
    EXPECT_EQ(ProcessorCalls("SetNaviPath"), (std::vector<std::string>{"SetNaviPath(0,\\Storagecard\\Navi\\Navi.exe)"}));
    EXPECT_EQ(hvr::ToUtf8Lossy(f->Processor().NaviPath()), "\\Storagecard\\Navi\\Navi.exe");
}

TEST_F(NaviSetPageTest, CloseAndCardRemovalLeaveTheReadOutsAsTheyShouldBe)
{
    Open();
    MakeFiles(*f, {"Storagecard/Navi.exe"});
    Tap(kBrowseBtnId);
    ASSERT_TRUE(BrowserShown());
    Tap(kCloseBtnId);
    EXPECT_FALSE(BrowserShown());
    EXPECT_TRUE(Shown(*f, kIdLineId));
    EXPECT_FALSE(Shown(*f, kPromptId));

    // The card goes while the browser is open: the list empties, the browser
    // stays, no prompt.
    Tap(kBrowseBtnId);
    // Proves that the list was filled before the card goes; otherwise the empty list below would
    // show nothing.
    EXPECT_EQ(Rows(*f, kListId).size(), 1u);
    RemoveCard(*f);
    // The removal is noticed as virtual time passes, so the clock has to move before the list is
    // read again.
    f->Advance(1000);
    EXPECT_TRUE(BrowserShown());
    EXPECT_TRUE(Rows(*f, kListId).empty());
    EXPECT_FALSE(Shown(*f, kPromptId));
    // Neither closing the browser nor losing the card may count as a pick.
    EXPECT_TRUE(ProcessorCalls("SetNaviPath").empty());
}

TEST_F(NaviSetPageTest, MissingCardWaitsOnceThenOpensOrPrompts)
{
    // The page waits 3500 ms for a missing card and looks again once. What it finds then decides
    // between the browser and one of two prompts, and a prompt stays for 3000 ms.
    struct Case {
        const char* name;
        bool cardArrives;
        bool profileFolder; // the card profile names a folder that exists
        std::u16string prompt;
    } cases[] = {
        {"card arrives within the wait", true, false, u""},
        {"still absent, no profile folder", false, false, u"No card found"},
        {"still absent, profile folder there", false, true, u"Card not ready"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Open();
        RemoveCard(*f);
        if (c.profileFolder) {
            // Overwrites the folder that Open stored for the same profile. With "SD Card" present
            // the prompt says the card is not ready; in the case before, the profile still names
            // the removed Storagecard and the prompt says no card was found.
            SetCardProfile(u"SDMemory", u"SD Card");
            MakeFiles(*f, {"SD Card/"});
        }
        Tap(kBrowseBtnId);
        EXPECT_FALSE(BrowserShown());
        f->Advance(3000);
        // The card comes back 3000 ms into the wait but is not used before the wait ends: at 3000
        // + 499 = 3499 ms the browser is still closed.
        if (c.cardArrives)
            MakeFiles(*f, {"Storagecard/Navi.exe"});
        f->Advance(499);
        EXPECT_FALSE(BrowserShown());
        EXPECT_FALSE(Shown(*f, kPromptId));
        // Completes the 3500 ms, so the boundary is checked to the millisecond on both sides.
        f->Advance(1);
        EXPECT_EQ(BrowserShown(), c.cardArrives);
        EXPECT_EQ(Shown(*f, kPromptId), !c.cardArrives);
        if (!c.cardArrives) {
            EXPECT_EQ(Text(*f, kPromptId), c.prompt);
            // The prompt must still be up at 2999 ms and gone at 3000 ms.
            f->Advance(2999);
            EXPECT_TRUE(Shown(*f, kPromptId));
            f->Advance(1);
            EXPECT_FALSE(Shown(*f, kPromptId));
        } else {
            EXPECT_EQ(Rows(*f, kListId), (std::vector<std::string>{"Navi.exe"}));
        }
        EXPECT_EQ(f->CloseAndCheck(), "");
        f.reset();
    }
}

TEST_F(NaviSetPageTest, ASecondTapRestartsTheWaitAndATapHidesThePrompt)
{
    Open();
    RemoveCard(*f);
    Tap(kBrowseBtnId);
    f->Advance(3000);
    // Had the first wait gone on, the prompt would have appeared at 3500 ms and stayed until 6500
    // ms, so it would be visible at the 6000 ms check below. Restarted, the wait ends at 3000 +
    // 3500 = 6500 ms.
    Tap(kBrowseBtnId);
    f->Advance(3000); // 6 s after the first tap, 3 s after the second
    EXPECT_FALSE(Shown(*f, kPromptId));
    f->Advance(500);
    ASSERT_TRUE(Shown(*f, kPromptId));
    Tap(kPromptId);
    EXPECT_FALSE(Shown(*f, kPromptId));
    f->Advance(10000); // the prompt timer runs out without effect
    EXPECT_FALSE(Shown(*f, kPromptId));
}

TEST_F(NaviSetPageTest, NoTimerOutlivesThePage)
{
    // The wait picks the timer that is running when the page goes: 1000 ms is inside the 3500 ms
    // card wait, and 4000 ms is 500 ms into the prompt's 3000 ms.
    struct Case {
        const char* name;
        DWORD wait; // after the tap with the card missing
    } cases[] = {
        {"card wait running", 1000},
        {"prompt timer running", 4000},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Open();
        RemoveCard(*f);
        Tap(kBrowseBtnId);
        f->Advance(c.wait);
        f->SwitchSubPage(2); // the page goes; the system page comes
        // Both timers have 2500 ms left at the switch, so 5000 ms is long enough for one that
        // survived to fire.
        f->Advance(5000);
        // No state at all means that the control went with its page and was not merely hidden.
        EXPECT_FALSE(f->State(kPromptId));
        EXPECT_EQ(f->CloseAndCheck(), "");
        f.reset();
    }
}

// The unit's path report: a 1054-byte block, type word first, the path at
// byte 534.
std::vector<BYTE> UnitPathBlock(UINT type, const std::u16string& path)
{
    // Starts zeroed, so a path shorter than the text field is followed by a terminator.
    std::vector<BYTE> block(sizeof(stUnitPathBlock), 0);
    // Writes the type low byte first: 6 becomes 06 00 00 00.
    for (int i = 0; i < 4; ++i)
        block[static_cast<size_t>(i)] = static_cast<BYTE>((type >> (8 * i)) & 0xFF);
    // A longer path is cut at the field's size, which keeps the writes inside the block. Each
    // UTF-16 unit takes two bytes, low byte first, so a backslash becomes 5C 00.
    for (size_t i = 0; i < path.size() && i < kUnitPathTextChars; ++i) {
        block[kUnitPathTextOffset + 2 * i] = static_cast<BYTE>(path[i] & 0xFF);
        block[kUnitPathTextOffset + 2 * i + 1] = static_cast<BYTE>(path[i] >> 8);
    }
    return block;
}

TEST_F(NaviSetPageTest, UnitPathReportOfType6ClosesTheBrowserAndShowsItsPath)
{
    Open();
    MakeFiles(*f, {"Storagecard/Navi.exe"});
    const std::u16string full(kUnitPathTextChars, u'P'); // no terminator inside the block
    // The cases share one page and so depend on their order: type 5 has to come first, while the
    // path set by Open is still on the button.
    struct Case {
        const char* name;
        UINT type;
        std::u16string path;
        std::u16string shown;
    } cases[] = {
        {"type 5 changes nothing", 5, u"\\Other\\Nav.exe", u"\\Storagecard\\Old\\Old.exe"},
        {"type 6", 6, u"\\SDMMC\\Nav\\Nav.exe", u"\\SDMMC\\Nav\\Nav.exe"},
        {"a full text ends at the block's end", 6, full, full},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Tap(kBrowseBtnId);
        f->Services().Raise(u"CommSvc", kCommUnitPath, hvr::SvcData::Block(UnitPathBlock(c.type, c.path)));
        f->Pump();
        EXPECT_EQ(Text(*f, kPathBtnId), c.shown);
        EXPECT_EQ(BrowserShown(), c.type != kUnitPathType);
        // Type 5 leaves the browser open, so it is closed here to let the next case start from the
        // read-outs.
        if (BrowserShown())
            Tap(kCloseBtnId);
    }
    f->Services().Raise(u"CommSvc", kCommUnitPath, hvr::SvcData::Value(0)); // no block: ignored
    f->Pump();
    EXPECT_EQ(Text(*f, kPathBtnId), full);
}

TEST_F(NaviSetPageTest, WithoutTheLayoutThePageBuildsItsControlsInCode)
{
    Open({"", false});
    // The rectangles hold edges, not sizes: the path button runs from 219 to 622 and is 403 wide.
    // The RAM line has an empty rectangle and yet counts as shown, so visibility and area are
    // checked apart.
    struct Case {
        UINT id;
        RECT rect;
        bool shown;
    } cases[] = {
        {kHeadingId, {229, 81, 725, 131}, true},   {kPathBtnId, {219, 138, 622, 203}, true},
        {kBrowseBtnId, {640, 131, 725, 206}, true}, {kBluetoothLineId, {219, 340, 779, 370}, true},
        {kRamLineId, {0, 0, 0, 0}, true},          {kPromptId, {247, 194, 686, 407}, false},
        {kListId, {212, 81, 733, 405}, false},     {kCloseBtnId, {450, 406, 553, 469}, false},
        {kScrollBarId, {735, 132, 784, 358}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        const hvr::host::ControlState* state = f->State(c.id);
        // Ends the test before the state is dereferenced if the control was never made.
        ASSERT_NE(state, nullptr);
        EXPECT_EQ(state->rect.left, c.rect.left);
        EXPECT_EQ(state->rect.top, c.rect.top);
        EXPECT_EQ(state->rect.right, c.rect.right);
        EXPECT_EQ(state->rect.bottom, c.rect.bottom);
        EXPECT_EQ(Shown(*f, c.id), c.shown);
    }
    EXPECT_EQ(Text(*f, kHeadingId), u"Navigation program");
    EXPECT_EQ(Text(*f, kIdLineId), u"ID: HVR-0042");
    EXPECT_EQ(Text(*f, kPathBtnId), u"\\Storagecard\\Old\\Old.exe");

    // The browser works the same on the code-built list.
    MakeFiles(*f, {"Storagecard/Go.exe"});
    Tap(kBrowseBtnId);
    EXPECT_EQ(Rows(*f, kListId), (std::vector<std::string>{"Go.exe"}));
    ASSERT_TRUE(f->PickRow(kListId, 0));
    EXPECT_EQ(Text(*f, kPathBtnId), u"\\Storagecard\\Go.exe");
}

} // namespace
