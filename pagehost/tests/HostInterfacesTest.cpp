// The stand-in host interfaces: what they keep, what they refuse, and the
// results tests set.

#include "common/CHVRString.h"
#include "host/CHVRPage.h"
#include "host/CtrlKinds.h"
#include "host/IHVRCtrlBase.h"
#include "pagehost/HostFrameState.h"
#include "pagehost/HostImage.h"
#include "pagehost/HostLayer.h"
#include "pagehost/HostProcessor.h"
#include "pagehost/PhoneBookStore.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Holds the first reference of a counted host object and gives it back at the end of the scope,
// also when an ASSERT leaves the test early. It must not be copied, since both copies would
// release the same reference.
template <class T>
struct Owned {
    T* object = new T;
    ~Owned() { object->Release(); }
    T* operator->() { return object; }
};

// A control shown above the page and then deleted with its page is dropped
// from the layer, so the host never holds a dangling control.
TEST(HostLayer, LayerDropsControlsThatGoAndRefusesUnknownOnes)
{
    // The frame state is shared by the whole process, so controls left by an earlier test would
    // spoil the counts.
    hvr::host::HostFrameState::Instance().Reset();
    Owned<hvr::host::HostLayer> layer;
    {
        // The page lives only in this block; its end deletes the control while the layer still
        // lists it.
        CHVRPage page;
        RECT rect = {0, 0, 10, 10};
        IHVRCtrlBase* control = nullptr;
        page.CreateCtrl(1, 1, nullptr, nullptr, nullptr, &control, CtrlKindButton, 0x31, &rect, page.m_szSkinPath, 0);
        ASSERT_NE(control, nullptr);
        EXPECT_EQ(layer->AddLayerCtrl(control), S_OK);
        // The call log writes the control's id in decimal: 0x31 is 49.
        EXPECT_EQ(layer->Calls().Last(), "AddLayerCtrl(49)");
        EXPECT_EQ(hvr::host::HostFrameState::Instance().LayerCtrls().size(), 1u);
    }
    EXPECT_TRUE(hvr::host::HostFrameState::Instance().LayerCtrls().empty());

    // The address of a plain int stands for a pointer the host did not create. The layer has to
    // refuse it by comparing addresses, because reading it as a control would go outside the int.
    int notAControl = 0;
    EXPECT_EQ(layer->AddLayerCtrl(reinterpret_cast<IHVRCtrlBase*>(&notAControl)), E_INVALIDARG);
    EXPECT_EQ(layer->Calls().Last(), "AddLayerCtrl(unknown)");
    EXPECT_TRUE(hvr::host::HostFrameState::Instance().LayerCtrls().empty());
}

// Attached controls are drawn above the pages; a detached one is withdrawn
// from the screen until it is attached again; one never attached is drawn
// with its page.
TEST(HostLayer, AttachedControlsLeaveTheirPageAndDetachedOnesAreWithdrawn)
{
    hvr::host::HostFrameState& frame = hvr::host::HostFrameState::Instance();
    frame.Reset();
    Owned<hvr::host::HostLayer> layer;
    CHVRPage page;
    RECT rect = {0, 0, 10, 10};
    IHVRCtrlBase* shownAbove = nullptr;
    IHVRCtrlBase* plain = nullptr;
    page.CreateCtrl(1, 1, nullptr, nullptr, nullptr, &shownAbove, CtrlKindButton, 0x31, &rect, page.m_szSkinPath, 0);
    page.CreateCtrl(1, 1, nullptr, nullptr, nullptr, &plain, CtrlKindButton, 0x32, &rect, page.m_szSkinPath, 0);
    ASSERT_TRUE(shownAbove && plain);
    EXPECT_TRUE(frame.DrawnWithPage(shownAbove));
    layer->AddLayerCtrl(shownAbove);
    EXPECT_FALSE(frame.DrawnWithPage(shownAbove));
    layer->RemoveLayerCtrl(shownAbove);
    // Removal does not hand the control back to its page: it is now in neither place, which is
    // what withdrawn means here.
    EXPECT_FALSE(frame.DrawnWithPage(shownAbove));
    EXPECT_TRUE(frame.LayerCtrls().empty());
    layer->AddLayerCtrl(shownAbove);
    // Attaching again ends the withdrawal and lists the control once, not twice.
    EXPECT_EQ(frame.LayerCtrls(), std::vector<IHVRCtrlBase*>{shownAbove});
    // Detaching a control that was never attached withdraws nothing.
    layer->RemoveLayerCtrl(plain);
    EXPECT_TRUE(frame.DrawnWithPage(plain));
    // Leaves the shared frame state empty for the tests that follow.
    frame.Reset();
}

TEST(HostLayer, SettableResultsAndBlankImages)
{
    Owned<hvr::host::HostLayer> layer;
    layer->SetNoticeResult(5);
    // Only its address is used, as a notice block here and as a non-null start value for image
    // below. The log says "block" and not the address, so the text is the same on each run.
    int block = 0;
    EXPECT_EQ(layer->SetNoticeInfo(&block, 1), 5);
    EXPECT_EQ(layer->Calls().Last(), "SetNoticeInfo(block,1)");

    layer->SetLoadImageResult(E_FAIL);
    IHVRImage* image = reinterpret_cast<IHVRImage*>(&block);
    EXPECT_EQ(layer->LoadSkinImage(u"Any.qskin", 2, &image), E_FAIL);
    // A failed load must clear the caller's pointer, which held the address of block until now.
    EXPECT_EQ(image, nullptr);

    // The count covers the images of the whole process, so the test compares with this start value
    // and not with zero.
    const long before = hvr::host::HostImage::LiveCount();
    ASSERT_EQ(layer->CreateImage(&image, 40, 30, 16, 0, 0xFF00FF, 0, 32, 0), S_OK);
    ASSERT_NE(image, nullptr);
    // Image sizes come back as a rectangle from the origin, so right is the width of 40 and bottom
    // the height of 30.
    RECT size = {};
    image->GetImageSize(&size);
    EXPECT_EQ(size.right, 40);
    EXPECT_EQ(size.bottom, 30);
    EXPECT_EQ(hvr::host::HostImage::LiveCount(), before + 1);
    image->Release();
    EXPECT_EQ(hvr::host::HostImage::LiveCount(), before);

    IHostSkinIndex* index = nullptr;
    ASSERT_EQ(layer->QueryInterface(IID_IHostSkinIndex, reinterpret_cast<void**>(&index)), S_OK);
    // A successful query adds a reference to the same object, 1 to 2, and the Release through the
    // other interface takes it back.
    EXPECT_EQ(layer->References(), 2u);
    index->Release();
    EXPECT_EQ(layer->References(), 1u);
}

// The store keeps what fits its record, finds contacts by a prefix of the
// name without ASCII case, and an empty text finds all.
TEST(PhoneBookStore, FindsByNamePrefixAndCutsOverlongTexts)
{
    Owned<hvr::host::PhoneBookStore> store;
    store->AddEntry(u"Anna", u"123");
    store->AddEntry(u"andrew", u"456");
    store->AddEntry(u"Bob", u"789");
    // Longer than the number field of the record, so the entry is kept but its number is cut.
    const std::u16string longNumber(200, u'9');
    store->AddEntry(u"Carl", longNumber.c_str());

    struct Case {
        const char16_t* text;
        // "AN" finds both Anna and andrew, "b" finds Bob, the empty text finds all four, and "x"
        // finds none.
        int count;
    } cases[] = {{u"AN", 2}, {u"b", 1}, {u"", 4}, {u"x", 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "case " << (&c - cases));
        // Set to -1 so that the case without matches proves that 0 was written.
        int count = -1;
        _pbinfo** found = store->FindEntries(c.text, &count);
        EXPECT_EQ(count, c.count);
        // No match gives a null pointer and not an empty array, so callers have to check before
        // they index.
        EXPECT_EQ(found == nullptr, c.count == 0);
    }
    int count = 0;
    _pbinfo** found = store->FindEntries(u"carl", &count);
    ASSERT_EQ(count, 1);
    // One place of the field is kept for the terminating zero.
    EXPECT_EQ(std::u16string(found[0]->szNumber).size(), static_cast<size_t>(_pbinfo::kNumberChars - 1));
    EXPECT_GT(store->CompareNames(u"b", u"a"), 0);
    store->ClearEntries();
    EXPECT_EQ(store->EntryCount(), 0u);
}

// Contacts are answered by name as CompareNames orders them (code units:
// capitals first), equal names in the order they came, however the adds fall
// around commits, look-ups and clears.
TEST(PhoneBookStore, AnswersByNameWithEqualNamesInTheOrderTheyCame)
{
    enum class Op { Add, Commit, Find, Clear };
    // The empty defaults let the steps that take no contact be written with their operation alone.
    struct Step {
        Op op;
        const char16_t* name = u"";
        const char16_t* number = u"";
    };
    // Twenty "Kim" between twenty "Lee", then "Al": however many equal names
    // there are, they stay in the order they came.
    std::vector<Step> kims;
    // Al is added last but expected first, so the list starts with it.
    std::vector<std::u16string> kimsFound{u"Al/a"};
    static const char16_t* kNumbers[] = {u"01", u"02", u"03", u"04", u"05", u"06", u"07", u"08", u"09", u"10",
                                         u"11", u"12", u"13", u"14", u"15", u"16", u"17", u"18", u"19", u"20"};
    // Only the Kims carry different numbers, because only their order among themselves can be
    // checked; the Lees are all alike. With 41 contacts a sort that does not keep equal names in
    // order is far more likely to show than with three or four.
    for (const char16_t* number : kNumbers) {
        kims.push_back({Op::Add, u"Lee", u"l"});
        kims.push_back({Op::Add, u"Kim", number});
        kimsFound.push_back(std::u16string(u"Kim/") + number);
    }
    kims.push_back({Op::Add, u"Al", u"a"});
    kimsFound.insert(kimsFound.end(), 20, u"Lee/l");
    struct Case {
        const char* name;
        std::vector<Step> steps;
        // The search picks contacts but does not change their order. With "an", Abe and Zed drop
        // out, and Anna/3 comes before anna/1 although it was added later, since capital A is 65
        // and small a is 97.
        const char16_t* search;
        std::vector<std::u16string> found; // "name/number"
    } cases[] = {
        {"many equal names in the order they came", kims, u"", kimsFound},
        {"sorted as they come",
         {{Op::Add, u"Carl", u"1"}, {Op::Add, u"Anna", u"2"}, {Op::Add, u"Bob", u"3"}},
         u"",
         {u"Anna/2", u"Bob/3", u"Carl/1"}},
        {"equal names in the order they came",
         {{Op::Add, u"Anna", u"1"}, {Op::Add, u"Bob", u"2"}, {Op::Add, u"Anna", u"3"}, {Op::Add, u"Anna", u"4"}},
         u"",
         {u"Anna/1", u"Anna/3", u"Anna/4", u"Bob/2"}},
        {"adds after a look-up and a commit go among the others",
         {{Op::Add, u"Bob", u"1"},
          {Op::Add, u"Anna", u"2"},
          {Op::Find},
          {Op::Add, u"Anna", u"3"},
          {Op::Add, u"Al", u"4"},
          {Op::Add, u"Carl", u"5"},
          {Op::Commit},
          {Op::Add, u"Bob", u"6"},
          {Op::Add, u"Aaron", u"7"}},
         u"",
         {u"Aaron/7", u"Al/4", u"Anna/2", u"Anna/3", u"Bob/1", u"Bob/6", u"Carl/5"}},
        {"capitals before small letters; the search ignores case",
         {{Op::Add, u"anna", u"1"}, {Op::Add, u"Zed", u"2"}, {Op::Add, u"Anna", u"3"}, {Op::Add, u"Abe", u"4"}},
         u"an",
         {u"Anna/3", u"anna/1"}},
        {"a search answers its matches in order",
         {{Op::Add, u"Bea", u"1"}, {Op::Add, u"Al", u"2"}, {Op::Add, u"Bart", u"3"}, {Op::Find},
          {Op::Add, u"Ben", u"4"}, {Op::Add, u"Ada", u"5"}},
         u"b",
         {u"Bart/3", u"Bea/1", u"Ben/4"}},
        {"a clear drops the sorted contacts and those waiting",
         {{Op::Add, u"Bob", u"1"}, {Op::Commit}, {Op::Add, u"Anna", u"2"}, {Op::Clear}, {Op::Add, u"Carl", u"3"},
          {Op::Add, u"Al", u"4"}},
         u"",
         {u"Al/4", u"Carl/3"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A new store for each case, so that contacts and pending adds do not carry over.
        Owned<hvr::host::PhoneBookStore> store;
        int count = 0;
        for (const Step& step : c.steps) {
            switch (step.op) {
            case Op::Add: store->AddEntry(step.name, step.number); break;
            case Op::Commit: store->CommitEntries(); break;
            // The answer is not looked at; the step is there so that later adds arrive after the
            // contacts were already put in order once.
            case Op::Find: store->FindEntries(u"", &count); break;
            case Op::Clear: store->ClearEntries(); break;
            }
        }
        _pbinfo** found = store->FindEntries(c.search, &count);
        std::vector<std::u16string> texts;
        // The check of found covers a search without matches, which gives a null pointer.
        for (int i = 0; found && i < count; ++i)
            texts.push_back(std::u16string(found[i]->szName) + u"/" + found[i]->szNumber);
        EXPECT_EQ(texts, c.found);
    }
}

TEST(HostProcessor, AnswersFromItsSettingsWithinTheCallersBuffers)
{
    Owned<hvr::host::HostProcessor> processor;
    const std::u16string longPath(400, u'p');
    processor->SetNaviPath(longPath);
    WCHAR path[hvr::host::HostProcessor::kPathChars];
    WCHAR text[hvr::host::HostProcessor::kNaviTextChars];
    // Starts at 9 so that the 0 expected below must have been written by GetNaviPath.
    DWORD value = 9;
    processor->GetNaviPath(&value, path, text);
    EXPECT_EQ(std::u16string(path).size(), hvr::host::HostProcessor::kPathChars - 1);
    EXPECT_EQ(value, 0u);

    // Names and flags are two lists that go by the same position: Deutsch is second, so its flag
    // is the second one.
    processor->SetLanguages({u"English", u"Deutsch"}, {u"gb", u"de"});
    processor->SetCurrentLanguage(u"Deutsch");
    IHostLangList* languages = nullptr;
    ASSERT_EQ(processor->QueryInterface(IID_IHostLangList, reinterpret_cast<void**>(&languages)), S_OK);
    std::vector<CHVRString> names;
    std::vector<CHVRString> flags;
    WCHAR current[260];
    languages->GetLanguageList(&names, current, &flags);
    // Gives back the reference from the query. The names and flags are in the test's own vectors
    // and stay usable.
    languages->Release();
    ASSERT_EQ(names.size(), 2u);
    EXPECT_EQ(std::u16string(static_cast<LPCWSTR>(flags[1])), u"de");
    EXPECT_EQ(std::u16string(current), u"Deutsch");

    IHostCommand* command = nullptr;
    ASSERT_EQ(processor->QueryInterface(IID_IHostCommand, reinterpret_cast<void**>(&command)), S_OK);
    command->SendHostCommand(1003, 0, 0);
    command->Release();
    EXPECT_EQ(processor->Calls().Last(), "SendHostCommand(1003)");
    // Both queried interfaces were released, so only the reference held by Owned is left.
    EXPECT_EQ(processor->References(), 1u);
}

} // namespace
