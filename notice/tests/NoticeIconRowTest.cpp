// The status-icon row: icon display blocks to places, switching the row off
// and on.

#include "notice/tests/NoticeTestSupport.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>

using namespace noticetest;

namespace {

// Layout order, right to left.
constexpr UINT kIcons[] = {4902, 4904, 4907, 4905, 4906, 4903, 4901};

void IconBlock(PageFixture& f, std::array<BYTE, 7> bytes)
{
    std::vector<BYTE> block(16, 0);
    std::copy(bytes.begin(), bytes.end(), block.begin());
    Report(f, u"CommSvc", WM_HVRCOMMINFO, WPARAM_COMM_ICONDISPLAY, hvr::SvcData::Block(block));
}

void RowState(PageFixture& f, LPARAM off)
{
    Value(f, u"CommSvc", WM_HVRICONSTATE, 0, off);
}

std::string Place(PageFixture& f, UINT id)
{
    return Rc(f.State(id)->rect);
}

} // namespace

TEST(NoticeIconRow, LitIconsStandRightToLeft)
{
    struct Case {
        std::array<BYTE, 7> bytes; // block bytes 0 to 6
        std::vector<std::string> places; // per icon in layout order
    } cases[] = {
        {{1, 0, 0, 1, 0, 0, 0},
         {"(0,0,0,0)", "(824,0,862,62)", "(0,0,0,0)", "(0,0,0,0)", "(0,0,0,0)", "(0,0,0,0)", "(781,0,819,62)"}},
        {{1, 1, 1, 1, 1, 1, 1},
         {"(824,0,862,62)", "(781,0,819,62)", "(738,0,776,62)", "(695,0,733,62)", "(652,0,690,62)", "(609,0,647,62)",
          "(566,0,604,62)"}},
        {{0, 0, 7, 0, 0, 0, 2},
         {"(0,0,0,0)", "(0,0,0,0)", "(824,0,862,62)", "(0,0,0,0)", "(0,0,0,0)", "(781,0,819,62)", "(0,0,0,0)"}},
    };
    auto f = MakeNotice();
    RowState(*f, 0);
    EXPECT_EQ(Place(*f, 4900), "(409,0,862,62)");
    EXPECT_TRUE(f->State(4900)->shown);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.places[0]);
        IconBlock(*f, c.bytes);
        for (size_t i = 0; i < std::size(kIcons); ++i) {
            SCOPED_TRACE(kIcons[i]);
            EXPECT_EQ(Place(*f, kIcons[i]), c.places[i]);
        }
    }
    EXPECT_EQ(f->CloseAndCheck(), "");
}

TEST(NoticeIconRow, OffHidesTheRowAndKeepsTheBlockForTheNextOn)
{
    auto f = MakeNotice();
    // Switching on asks for a fresh block.
    const size_t from = CallCount();
    RowState(*f, 0);
    EXPECT_EQ(QueriesSince(from), std::vector<std::string>{"CommSvc.QueryInfo(4)"});
    IconBlock(*f, {0, 1, 0, 0, 0, 0, 0});
    RowState(*f, 1);
    for (UINT id : {4900u, 4902u, 4904u, 4901u})
        EXPECT_FALSE(f->State(id)->shown) << id;

    // A block while off moves nothing, but is kept and marks the volume bar.
    ShowInSlot0(*f, 1);
    IconBlock(*f, {1, 0, 1, 0, 0, 0, 0});
    EXPECT_EQ(f->State(4889)->checkState, 1);
    EXPECT_EQ(Place(*f, 4902), "(824,0,862,62)");

    const int before = Updates();
    RowState(*f, 0);
    EXPECT_EQ(Updates(), before + 1);
    EXPECT_TRUE(f->State(4900)->shown);
    EXPECT_TRUE(f->State(4903)->shown);
    EXPECT_EQ(Place(*f, 4903), "(824,0,862,62)");
    EXPECT_EQ(Place(*f, 4901), "(781,0,819,62)");
    // Unlit icons stay hidden at the empty rectangle.
    EXPECT_FALSE(f->State(4902)->shown);
    EXPECT_EQ(Place(*f, 4902), "(0,0,0,0)");
    EXPECT_EQ(f->CloseAndCheck(), "");
}

TEST(NoticeIconRow, FixedControlsFromTheLayoutAreLaidOutButNeverHidden)
{
    // A layout that gives the strip and two icons: CreateCtrls is not called,
    // nothing is attached and the row's off switch has no list to hide.
    const std::string layout = ::testing::TempDir() + "NoticeDeck.Xml";
    {
        std::ofstream file(layout);
        file << "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<layout>\n"
                "  <ctrl id=\"4900\" kind=\"picker\" rect=\"0,0,0,0\"/>\n"
                "  <ctrl id=\"4902\" kind=\"button\" rect=\"0,0,0,0\" skin=\"NoticeDeck.QSkin\" images=\"54\"/>\n"
                "  <ctrl id=\"4901\" kind=\"image\" rect=\"0,0,0,0\" skin=\"NoticeDeck.QSkin\" images=\"23\"/>\n"
                "</layout>\n";
    }
    auto f = MakeNotice("", {layout});
    EXPECT_TRUE(LayerIds().empty());
    EXPECT_EQ(f->State(4904), nullptr);
    RowState(*f, 0);
    IconBlock(*f, {1, 1, 0, 0, 0, 0, 0});
    EXPECT_EQ(Place(*f, 4900), "(409,0,862,62)");
    EXPECT_EQ(Place(*f, 4902), "(824,0,862,62)");
    EXPECT_EQ(Place(*f, 4901), "(781,0,819,62)");
    RowState(*f, 1);
    EXPECT_TRUE(f->State(4900)->shown);
    EXPECT_TRUE(f->State(4902)->shown);
    EXPECT_EQ(f->CloseAndCheck(), "");
    std::remove(layout.c_str());
}
