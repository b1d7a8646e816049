// The music page through the stand-in host and PhoneLinkSvc: the streaming
// picture and its animation, the query cycle for the streaming device, the
// device name from the pair records, and the player texts a layout gives.

#include "handsfree/tests/HandsfreeTestSupport.h"

#include "host/PhoneLinkBlocks.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

namespace {

using namespace hftest;

constexpr UINT kPicture = 5152;
constexpr UINT kDevice = 5360;

// The comma in the search text keeps out codes that merely begin with 58. The second argument
// stays in the result, as the tests use it to tell the first query from the later ones.
std::vector<std::string> DeviceQueries()
{
    std::vector<std::string> queries;
    for (const std::string& call : CallsOf("PhoneLinkSvc"))
        if (call.find("QueryBtInfo(58,") != std::string::npos)
            queries.push_back(call);
    return queries;
}

// Gives -1 for a missing page or control and for any number of images other than one, so a
// comparison with a picture number fails instead of reading past an empty list.
int PictureOf(const CHVRPage* page)
{
    const hvr::host::ControlState* state = StateOf(page, kPicture);
    return state && state->images.size() == 1 ? state->images[0] : -1;
}

TEST(MusicPage, AsksForTheDeviceAtTwoFourAndSixSecondsAfterEachOpening)
{
    auto f = MakeFixture({.subPage = 8});
    ASSERT_TRUE(f->Ready());
    hvr::SvcCore::Instance().ClearCalls();
    // Stopping one millisecond short and then adding it pins the first query to exactly 2000 ms
    // after the opening.
    f->Advance(1999);
    EXPECT_TRUE(DeviceQueries().empty());
    f->Advance(1);
    EXPECT_EQ(DeviceQueries(), std::vector<std::string>{"PhoneLinkSvc.QueryBtInfo(58,0)"});
    f->Advance(2000);
    f->Advance(2000);
    const std::vector<std::string> three = {"PhoneLinkSvc.QueryBtInfo(58,0)", "PhoneLinkSvc.QueryBtInfo(58,1)",
                                            "PhoneLinkSvc.QueryBtInfo(58,2)"};
    EXPECT_EQ(DeviceQueries(), three);
    // The cycle ends after its third query: ten more seconds must add nothing.
    f->Advance(10000);
    EXPECT_EQ(DeviceQueries(), three);

    // Opened again 3 s after an opening: the count starts over.
    f->SwitchSubPage(2);
    f->SwitchSubPage(8);
    f->Advance(3000);
    // Drops the query sent 2 s after the opening. The page is then opened again at 3 s. If the old
    // cycle went on, (58,1) would come 1 s later; expecting (58,0) after 2 s shows that both the
    // timer and the count were reset.
    hvr::SvcCore::Instance().ClearCalls();
    f->SwitchSubPage(8);
    f->Advance(2000);
    EXPECT_EQ(DeviceQueries(), std::vector<std::string>{"PhoneLinkSvc.QueryBtInfo(58,0)"});
    EXPECT_EQ(f->CloseAndCheck(), "");
}

TEST(MusicPage, PlayingAnimatesThePictureOtherStatesHoldIt)
{
    auto f = MakeFixture({.subPage = 8});
    ASSERT_TRUE(f->Ready());
    CHVRPage* music = PageWithSubId(8);
    ASSERT_NE(music, nullptr);
    EXPECT_EQ(ClassOf(music), "CMusicPage");
    // State 3 must show the first picture at once, without waiting for the first timer step.
    ReportValue(*f, 14, 3);
    EXPECT_EQ(PictureOf(music), 193);
    std::vector<int> frames;
    // Each 500 ms moves one picture on. After 196 the next is 193 again, so four pictures form the
    // cycle and the fifth reading is 194.
    for (int i = 0; i < 5; ++i) {
        f->Advance(500);
        frames.push_back(PictureOf(music));
    }
    EXPECT_EQ(frames, (std::vector<int>{194, 195, 196, 193, 194}));
    // The animation stands at 194 here, so seeing 193 shows that the report itself sets the
    // picture. The further 500 ms shows that no timer step follows.
    ReportValue(*f, 14, 2);
    EXPECT_EQ(PictureOf(music), 193);
    f->Advance(500);
    EXPECT_EQ(PictureOf(music), 193);
    ReportValue(*f, 14, 1);
    EXPECT_EQ(PictureOf(music), 197);
    f->Advance(500);
    EXPECT_EQ(PictureOf(music), 197);
    // The player keys go to the phone service by the base routing.
    hvr::SvcCore::Instance().ClearCalls();
    // One tap is a press and a release, so the same key is sent twice, first with state 1 and then
    // with state 0.
    ASSERT_TRUE(f->Tap(5155));
    EXPECT_EQ(f->ServiceCalls(),
              (std::vector<std::string>{"PhoneLinkSvc.SendKeyState1(162)", "PhoneLinkSvc.SendKeyState0(162)"}));
    EXPECT_EQ(f->CloseAndCheck(), "");
}

// Eight records lie sizeof(PairStruct) apart, and record i carries the number i + 1: the record at
// i = 2 has number 3 and the name "Phone 3". The last name is overwritten with 260 characters,
// which is 520 bytes from offset 16 of its record.
std::vector<BYTE> PairTable()
{
    std::vector<BYTE> block(sizeof(PairRecordBlock), 0);
    for (int i = 0; i < 8; ++i) {
        const size_t at = static_cast<size_t>(i) * sizeof(PairStruct);
        PutInt(block, at, 1);
        PutInt(block, at + 4, i + 1);
        PutText(block, at + 16, u"Phone " + std::u16string(1, static_cast<char16_t>(u'1' + i)));
    }
    // The last record's name fills its field with no end.
    PutText(block, 7 * sizeof(PairStruct) + 16, std::u16string(260, u'x'));
    return block;
}

std::vector<BYTE> DeviceBlock(int device, BYTE kind)
{
    std::vector<BYTE> block(12, 0);
    PutInt(block, 0, device);
    block[8] = kind;
    return block;
}

TEST(MusicPage, DeviceNameComesFromThePairRecordOfItsNumber)
{
    auto f = MakeFixture({.subPage = 8});
    ASSERT_TRUE(f->Ready());
    CHVRPage* music = PageWithSubId(8);
    Report(*f, 57, hvr::SvcData::Block(PairTable()));
    struct Case {
        int device;
        BYTE kind;
        std::u16string name;
    };
    // Kinds 6, 7 and 10 must give an empty name although record 3 exists, and number 9 has no
    // record. For number 8 the copy has to stop after 260 characters by the size of the field, as
    // there is no end mark to stop it.
    const Case cases[] = {
        {3, 0, u"Phone 3"}, {7, 1, u"Phone 7"}, {3, 7, u""}, {3, 6, u""}, {3, 10, u""}, {9, 0, u""},
        {8, 0, std::u16string(260, u'x')},
    };
    for (const Case& c : cases) {
        // Puts both values in one number for the trace: device 3 with kind 7 shows as 307.
        SCOPED_TRACE(c.device * 100 + c.kind);
        // Device 2 is reported first so that the control holds another name. An empty result then
        // means the text was cleared, not that it had been empty since the case before.
        Report(*f, 58, hvr::SvcData::Block(DeviceBlock(2, 0)));
        Report(*f, 58, hvr::SvcData::Block(DeviceBlock(c.device, c.kind)));
        EXPECT_EQ(TextOn(music, kDevice), c.name);
    }
    EXPECT_EQ(f->CloseAndCheck(), "");
}

TEST(MusicPage, PlayerTextsOnlyWhereTheLayoutGivesThem)
{
    const std::filesystem::path layout = std::filesystem::temp_directory_path() / "hf-music-layout" / "MusicPage.xml";
    std::filesystem::create_directories(layout.parent_path());
    // The stream is a temporary, so the file is flushed and closed at the end of this statement,
    // before the fixture reads it.
    std::ofstream(layout) << "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<layout>\n"
                             "  <ctrl id=\"5152\" kind=\"image\" rect=\"390,181,551,349\" images=\"193\"/>\n"
                             "  <ctrl id=\"5372\" kind=\"text\" rect=\"220,200,700,240\"/>\n"
                             "  <ctrl id=\"5373\" kind=\"text\" rect=\"220,240,700,280\"/>\n"
                             "  <ctrl id=\"5374\" kind=\"text\" rect=\"220,280,700,320\"/>\n"
                             "</layout>\n";
    std::vector<BYTE> block(2084, 0);
    // The three fields start 520 bytes apart, room for 260 characters each. The last one runs from
    // 1564 to 2084, the very end of the block, so reading one character too many would leave the
    // block.
    PutText(block, 524, u"Song");
    PutText(block, 1044, u"Artist");
    PutText(block, 1564, std::u16string(260, u'A'));
    {
        // The inner scope ends this fixture before the layout is deleted and before the second one
        // is made, so the page without a layout starts from a new load of the plug-in.
        auto f = MakeFixture({.subPage = 8, .extraFiles = {layout.string()}});
        ASSERT_TRUE(f->Ready());
        CHVRPage* music = PageWithSubId(8);
        Report(*f, 128, hvr::SvcData::Block(block));
        EXPECT_EQ(TextOn(music, 5372), u"Song");
        EXPECT_EQ(TextOn(music, 5373), u"Artist");
        EXPECT_EQ(TextOn(music, 5374), std::u16string(260, u'A'));
        EXPECT_EQ(f->CloseAndCheck(), "");
    }
    std::filesystem::remove_all(layout.parent_path());
    auto f = MakeFixture({.subPage = 8});
    ASSERT_TRUE(f->Ready());
    Report(*f, 128, hvr::SvcData::Block(block));
    EXPECT_EQ(StateOf(PageWithSubId(8), 5372), nullptr);
    EXPECT_EQ(f->CloseAndCheck(), "");
}

// After 1000 ms the animation is running and the first device query, due at 2000 ms, is still to
// come, so both timers are pending when the pages are released.
TEST(MusicPage, NoTimerRunsIntoTheReleasedPage)
{
    auto f = MakeFixture({.subPage = 8});
    ASSERT_TRUE(f->Ready());
    ReportValue(*f, 14, 3);
    f->Advance(1000);
    ReleasePages(*f);
    hvr::SvcCore::Instance().ClearCalls();
    // Long enough for all three queries of a cycle, so a timer that survived the release would
    // show up as a call.
    f->Advance(10000);
    EXPECT_TRUE(DeviceQueries().empty());
    EXPECT_EQ(f->CloseAndCheck(), "");
}

} // namespace
