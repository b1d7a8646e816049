// The factory settings page through the stand-in host and FactorySettingSvc:
// items from the declared item list, tabs for 10 and 20 items, the factory
// mode on and off, item reports, keys and states.

#include "settings/device/tests/DeviceTestSupport.h"

#include "host/FactoryItems.h"
#include "host/Messages.h"

#include <gtest/gtest.h>

#include <cstring>

using namespace devicetest;

namespace {

constexpr UINT kFactoryPage = 5;
// Item i has the control 1746 + i, so the 32 items take 1746 to 1777.
constexpr UINT kFirstItem = 1746;
constexpr UINT kTab0 = 1787;
constexpr UINT kTab1 = 1788;
constexpr UINT kBackground = 1785;
constexpr UINT kMessage = 1899;
constexpr UINT kOffButton = 1900;
constexpr const char16_t* kService = u"FactorySettingSvc";

// Copies the record's memory as it is, so Record must be trivially copyable. The block's size is
// that of the type passed, which is why callers cast a plain number to INT first.
template <class Record>
std::vector<BYTE> Bytes(const Record& record)
{
    std::vector<BYTE> block(sizeof(record));
    std::memcpy(block.data(), &record, sizeof(record));
    return block;
}

stFactoryItem Item(INT index, INT key, const std::u16string& text, INT red = 0, INT green = 0, INT blue = 0)
{
    stFactoryItem item = {};
    item.nIndex = index;
    item.nKeyId = key;
    item.nRed = red;
    item.nGreen = green;
    item.nBlue = blue;
    // The zeroed record ends a shorter text. A text of kFactoryItemTextChars or more fills the
    // field and leaves no end, which the test of the cut text relies on.
    for (size_t i = 0; i < text.size() && i < kFactoryItemTextChars; ++i)
        item.szText[i] = text[i];
    return item;
}

std::u16string ItemName(int i)
{
    std::u16string name = u"Item ";
    for (char c : std::to_string(i))
        name += static_cast<char16_t>(c);
    return name;
}

// One item record in the script's block form: six words, the text with its
// end, and zero bytes up to the record's size.
std::string ItemFields(int index, int key, const std::string& text)
{
    // Counts the ending character too, because the script's text field writes it. The text must
    // fit the record with its end: these sizes are unsigned, and a longer text would make the
    // subtraction wrap round to a huge zero fill.
    const size_t textBytes = (text.size() + 1) * sizeof(WCHAR);
    return " i32:" + std::to_string(index) + " i32:" + std::to_string(key) + " i32:0 i32:0 i32:0 i32:0 text:\"" +
           text + "\" zero:" + std::to_string(kFactoryItemTextChars * sizeof(WCHAR) - textBytes);
}

// The script lines of items 0 to records - 1 (keys 100 + i, texts "Item i"),
// the count and the states, as a scenario writes them.
std::string FactoryScript(int records, int count, const std::vector<INT>& states = {})
{
    std::string list = "data FactorySettingSvc 2 block i32:" + std::to_string(records);
    for (int i = 0; i < records && i < static_cast<int>(kFactoryItemMax); ++i)
        list += ItemFields(i, 100 + i, "Item " + std::to_string(i));
    std::string stateLine = "data FactorySettingSvc 0 block";
    for (size_t i = 0; i < kFactoryItemMax; ++i)
        stateLine += " i32:" + std::to_string(i < states.size() ? states[i] : 0);
    return list + "\ndata FactorySettingSvc 1 block i32:" + std::to_string(count) + "\n" + stateLine + "\n";
}

// Replaces the data of services that are already running; what the page reads afterwards comes
// from the new script.
void ScriptFactory(hvr::pagetest::PageFixture& f, int records, int count, const std::vector<INT>& states = {})
{
    hvr::SvcScriptError error;
    EXPECT_TRUE(f.Services().RunScript(FactoryScript(records, count, states), error)) << error.Describe();
}

// The script goes in with the fixture, so its data is in place when the page opens and reads it. A
// fixture that is not ready comes back without a page, so callers check Ready() first.
std::unique_ptr<hvr::pagetest::PageFixture> OpenFactoryPage(int records, int count,
                                                           const std::vector<INT>& states = {})
{
    auto f = MakeFixture({FactoryScript(records, count, states), {}, false});
    if (f->Ready())
        f->SwitchSubPage(kFactoryPage);
    return f;
}

void Raise(hvr::pagetest::PageFixture& f, DWORD code, const hvr::SvcData& data)
{
    f.Services().Raise(kService, code, data);
    f.Pump();
}

void RaiseMode(hvr::pagetest::PageFixture& f, LPARAM mode)
{
    Raise(f, kFactoryInfoMode, hvr::SvcData::Value(mode));
}

// Which of the 32 item controls are shown.
std::vector<int> ShownItems(const hvr::pagetest::PageFixture& f)
{
    std::vector<int> shown;
    for (UINT i = 0; i < kFactoryItemMax; ++i)
        if (Shown(f, kFirstItem + i))
            shown.push_back(static_cast<int>(i));
    return shown;
}

// The end is exclusive: Range(16, 20) is 16, 17, 18, 19.
std::vector<int> Range(int first, int end)
{
    std::vector<int> values;
    for (int i = first; i < end; ++i)
        values.push_back(i);
    return values;
}

int CheckState(const hvr::pagetest::PageFixture& f, UINT ctrlId)
{
    const hvr::host::ControlState* state = f.State(ctrlId);
    return state ? state->checkState : -1;
}

} // namespace

TEST(FSetPage, TabsFor10And20Items)
{
    struct Case {
        int count;
        bool tabs;
        std::vector<int> tab0;
        std::vector<int> tab1;
    } cases[] = {
        {10, false, Range(0, 10), {}},
        {20, true, Range(0, 16), Range(16, 20)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.count);
        auto f = OpenFactoryPage(c.count, c.count);
        ASSERT_TRUE(f->Ready());
        // A new page starts in the "off" view, so no item would be visible without this report.
        RaiseMode(*f, 1);
        EXPECT_EQ(Shown(*f, kTab0), c.tabs);
        EXPECT_EQ(Shown(*f, kTab1), c.tabs);
        EXPECT_EQ(ShownItems(*f), c.tab0);
        // Tab 0 is the current one and therefore disabled; this holds even with 10 items, where
        // the tab buttons are hidden.
        EXPECT_FALSE(Enabled(*f, kTab0));
        EXPECT_TRUE(Enabled(*f, kTab1));
        if (c.tabs) {
            ASSERT_TRUE(f->Tap(kTab1));
            EXPECT_EQ(ShownItems(*f), c.tab1);
            EXPECT_TRUE(Enabled(*f, kTab0));
            EXPECT_FALSE(Enabled(*f, kTab1));
            ASSERT_TRUE(f->Tap(kTab0));
            EXPECT_EQ(ShownItems(*f), c.tab0);
        }
        EXPECT_EQ(f->CloseAndCheck(), "");
    }
}

TEST(FSetPage, FactoryModeSwitchesBetweenItemsAndTheOffView)
{
    auto f = OpenFactoryPage(20, 20);
    ASSERT_TRUE(f->Ready());
    // A new page shows the "off" view.
    EXPECT_TRUE(ShownItems(*f).empty());
    EXPECT_FALSE(Shown(*f, kBackground));
    EXPECT_FALSE(Shown(*f, kTab0));
    EXPECT_TRUE(Shown(*f, kMessage));
    EXPECT_TRUE(Shown(*f, kOffButton));

    RaiseMode(*f, 1);
    EXPECT_EQ(ShownItems(*f), Range(0, 16));
    EXPECT_TRUE(Shown(*f, kBackground));
    EXPECT_FALSE(Shown(*f, kMessage));
    EXPECT_FALSE(Shown(*f, kOffButton));

    // A second "on" changes nothing: the page stays on tab 1.
    ASSERT_TRUE(f->Tap(kTab1));
    RaiseMode(*f, 1);
    EXPECT_EQ(ShownItems(*f), Range(16, 20));

    RaiseMode(*f, 0);
    EXPECT_TRUE(ShownItems(*f).empty());
    EXPECT_FALSE(Shown(*f, kTab0));
    EXPECT_FALSE(Shown(*f, kTab1));
    EXPECT_FALSE(Shown(*f, kBackground));
    EXPECT_TRUE(Shown(*f, kMessage));
    EXPECT_TRUE(Shown(*f, kOffButton));
    EXPECT_EQ(f->CloseAndCheck(), "");
}

TEST(FSetPage, CountReportedWhileOffIsUsedWhenTheModeTurnsOn)
{
    // Twenty items are described but the count is 10, so the 16 items seen later can come only
    // from the reported count.
    auto f = OpenFactoryPage(20, 10);
    ASSERT_TRUE(f->Ready());
    Raise(*f, kFactoryInfoCount, hvr::SvcData::Block(Bytes(static_cast<INT>(20))));
    EXPECT_TRUE(ShownItems(*f).empty());
    EXPECT_FALSE(Shown(*f, kTab0));
    RaiseMode(*f, 1);
    EXPECT_TRUE(Shown(*f, kTab0));
    EXPECT_EQ(ShownItems(*f), Range(0, 16));
    // While on, a new count rebuilds the tabs on tab 0.
    Raise(*f, kFactoryInfoCount, hvr::SvcData::Block(Bytes(static_cast<INT>(5))));
    EXPECT_FALSE(Shown(*f, kTab0));
    EXPECT_EQ(ShownItems(*f), Range(0, 5));
    EXPECT_EQ(f->CloseAndCheck(), "");
}

TEST(FSetPage, ItemsTakeTextColourKeyAndStateFromTheList)
{
    auto f = MakeFixture();
    ASSERT_TRUE(f->Ready());
    // Supplies the states and the count; its item list is replaced below by one with colours and a
    // text without an end, which the script helper does not write.
    ScriptFactory(*f, 3, 3, {1, 0, 1});
    stFactoryItemList list = {};
    list.nCount = 3;
    // 274 does not fit a colour byte: its low byte, 274 - 256 = 18, is the red expected below.
    list.aItems[0] = Item(0, 7, u"Rear camera", 274, 52, 86);
    list.aItems[1] = Item(1, 8, u"Radio area");
    // A text that fills its record without an end is cut inside it.
    list.aItems[2] = Item(2, 9, std::u16string(kFactoryItemTextChars, u'A'));
    f->Services().SetData(kService, kFactoryDataItems, Bytes(list));
    f->SwitchSubPage(kFactoryPage);

    const hvr::host::ControlState* first = f->State(kFirstItem);
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->text, u"Rear camera");
    EXPECT_EQ(first->colours, (std::vector<COLORREF>{RGB(18, 52, 86)}));
    EXPECT_EQ(CheckState(*f, kFirstItem), 0); // 768 with 0 after the state
    // One character fewer than the record holds, as the last place goes to the end of the text.
    EXPECT_EQ(Text(*f, kFirstItem + 2), std::u16string(kFactoryItemTextChars - 1, u'A'));
    // Items 0-15 sit in two columns of 320, rows of 53 from (265, 90).
    EXPECT_EQ(CtrlBox(*f, kFirstItem + 3), (Box{265 + 320, 90 + 53, 320, 35}));
    EXPECT_EQ(CtrlBox(*f, kFirstItem + 16), (Box{265, 90, 320, 35}));

    RaiseMode(*f, 1);
    f->Services().ClearCalls();
    ASSERT_TRUE(f->Press(kFirstItem + 1));
    EXPECT_EQ(f->LastServiceCall(), "FactorySettingSvc.SendKeyState1(8)");
    // A release sends the key and reads the states back.
    ScriptFactory(*f, 0, 3, {0, 1, 1});
    f->Services().ClearCalls();
    ASSERT_TRUE(f->Release(kFirstItem + 1));
    const std::vector<std::string> calls = CallsOf("FactorySettingSvc");
    // Asserted, because the next lines index the list.
    ASSERT_GE(calls.size(), 2u);
    EXPECT_EQ(calls[0], "FactorySettingSvc.SendKeyState0(8)");
    // 32 states of 4 bytes each make the 128.
    EXPECT_EQ(calls[1], "FactorySettingSvc.GetFactoryData(0,ptr,128)");
    EXPECT_EQ(CheckState(*f, kFirstItem), 0);
    EXPECT_EQ(CheckState(*f, kFirstItem + 1), 1);
    EXPECT_EQ(CheckState(*f, kFirstItem + 2), 1);
    EXPECT_EQ(f->CloseAndCheck(), "");
}

// A count of -4 must configure nothing and one of 40 must stop at the 32 records. The list itself
// holds 32 valid items in both cases, so only the count decides which texts appear.
TEST(FSetPage, ItemListCountIsHeldToTheRecordsItHas)
{
    struct Case {
        INT records;
        // An exclusive bound: 0 means that every text stays empty.
        UINT lastConfigured; // items below it have their text
    } cases[] = {{-4, 0}, {40, kFactoryItemMax}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.records);
        auto f = MakeFixture();
        ASSERT_TRUE(f->Ready());
        ScriptFactory(*f, static_cast<int>(kFactoryItemMax), 32);
        stFactoryItemList list = {};
        list.nCount = c.records;
        for (UINT i = 0; i < kFactoryItemMax; ++i)
            list.aItems[i] = Item(static_cast<INT>(i), 100 + static_cast<INT>(i), ItemName(static_cast<int>(i)));
        f->Services().SetData(kService, kFactoryDataItems, Bytes(list));
        f->SwitchSubPage(kFactoryPage);
        for (UINT i = 0; i < kFactoryItemMax; ++i)
            EXPECT_EQ(Text(*f, kFirstItem + i), i < c.lastConfigured ? ItemName(static_cast<int>(i)) : u"") << i;
        EXPECT_EQ(f->CloseAndCheck(), "");
    }
}

TEST(FSetPage, ItemReportUpdatesOneItemAndRefusesIndicesOutsideTheItems)
{
    struct Case {
        INT index;
        bool applied;
    } cases[] = {{2, true}, {31, true}, {-1, false}, {-2147483647 - 1, false}, {32, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.index);
        auto f = OpenFactoryPage(3, 3);
        ASSERT_TRUE(f->Ready());
        Raise(*f, kFactoryInfoItem, hvr::SvcData::Block(Bytes(Item(c.index, 55, u"Changed", 1, 2, 3))));
        // For index -1 the unsigned sum wraps to 1745, the control just before the items; the id
        // is used as an item only when the index is valid.
        const UINT id = kFirstItem + static_cast<UINT>(c.index);
        if (c.applied) {
            EXPECT_EQ(Text(*f, id), u"Changed");
            // Preset to TRUE, so the check below shows that the call has set it to FALSE.
            BOOL common = TRUE;
            EXPECT_EQ(f->Page()->GetPageCtrlKeyID(id, &common), 55u);
            EXPECT_FALSE(common);
        }
        for (UINT i = 0; i < kFactoryItemMax; ++i) {
            // For a refused index all 32 items are checked, for an accepted one the other 31.
            if (kFirstItem + i != id || !c.applied) {
                EXPECT_NE(Text(*f, kFirstItem + i), u"Changed") << i;
            }
        }
        EXPECT_EQ(f->CloseAndCheck(), "");
    }
}

TEST(FSetPage, StateReportSetsEveryItem)
{
    auto f = OpenFactoryPage(4, 4);
    ASSERT_TRUE(f->Ready());
    stFactoryStates states = {};
    states.anState[1] = 1;
    // Item 31 lies beyond the count of 4 and still takes its state.
    states.anState[31] = 1;
    Raise(*f, kFactoryInfoStates, hvr::SvcData::Block(Bytes(states)));
    EXPECT_EQ(CheckState(*f, kFirstItem), 0);
    EXPECT_EQ(CheckState(*f, kFirstItem + 1), 1);
    EXPECT_EQ(CheckState(*f, kFirstItem + 31), 1);
    EXPECT_EQ(f->CloseAndCheck(), "");
}

// No mode is reported, so the page is still in its "off" view with this button shown. Its key goes
// to SettingSvc, unlike the item keys, which go to FactorySettingSvc.
TEST(FSetPage, OffButtonSendsItsKeyToSettingSvc)
{
    auto f = OpenFactoryPage(4, 4);
    ASSERT_TRUE(f->Ready());
    f->Services().ClearCalls();
    ASSERT_TRUE(f->Press(kOffButton));
    EXPECT_EQ(f->LastServiceCall(), "SettingSvc.SendKeyState1(76)");
    EXPECT_EQ(Text(*f, kMessage).empty(), false);
    EXPECT_EQ(f->CloseAndCheck(), "");
}
