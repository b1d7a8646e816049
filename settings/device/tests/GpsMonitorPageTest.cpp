// The GPS monitor page through the stand-in host and its processor: the
// one attaching per load, the records shown, the reset's progress.

#include "settings/device/tests/DeviceTestSupport.h"

#include "host/Messages.h"
#include "pagehost/HostFrameState.h"

#include <gtest/gtest.h>

using namespace devicetest;

namespace {

constexpr UINT kGpsPage = 6;

size_t ProcessorCalls(hvr::pagetest::PageFixture& f, const std::string& prefix)
{
    size_t count = 0;
    for (const std::string& call : f.Processor().Calls().All())
        if (call.rfind(prefix, 0) == 0)
            ++count;
    return count;
}

int Level(const hvr::pagetest::PageFixture& f)
{
    const hvr::host::ControlState* state = f.State(1745);
    return state ? state->slider.nPos : -100;
}

class GpsPageTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        f = MakeFixture();
        ASSERT_TRUE(f->Ready());
        f->Processor().SetGpsRecords({{u"$GPGGA,1", u"fix", u"12", u"good", u"51.5 N", u"0.1 W"},
                                      {u"$GPGGA,2", u"fix", u"9", u"weak", u"51.6 N", u"0.2 W"}});
    }
    void TearDown() override { EXPECT_EQ(f->CloseAndCheck(), ""); }
    std::unique_ptr<hvr::pagetest::PageFixture> f;
};

} // namespace

// Both pages of the test program's load run in one test: the attaching is
// once per load of the plug-in, and this fixture loads it afresh.
TEST_F(GpsPageTest, AttachesOnceAfterEightHundredMsAndShowsRecordsInOrder)
{
    f->SwitchSubPage(kGpsPage);
    EXPECT_EQ(Text(*f, 1738), u"Sats: ");
    EXPECT_FALSE(Shown(*f, 1745));
    EXPECT_FALSE(Shown(*f, 1744));
    EXPECT_FALSE(Enabled(*f, 1541));
    f->Advance(799);
    EXPECT_EQ(ProcessorCalls(*f, "BindGpsMonitor"), 0u);
    f->Advance(1);
    EXPECT_EQ(ProcessorCalls(*f, "GetGpsState(2)"), 1u);
    EXPECT_EQ(f->Processor().Calls().All().back(), "OnGpsDataShown()");
    EXPECT_EQ(ProcessorCalls(*f, "BindGpsMonitor(window,FF00FF,FFFFFF,FFFFFF,FFFFFF,FFFFFF,449,72,788,337)"), 1u);
    EXPECT_EQ(ProcessorCalls(*f, "OnGpsDataShown()"), 2u);
    // The later record shows; the text box holds both.
    EXPECT_EQ(Text(*f, 1738), u"Sats: 9");
    EXPECT_EQ(Text(*f, 1739), u"Signal: weak");
    EXPECT_EQ(Text(*f, 1740), u"Lat: 51.6 N");
    EXPECT_EQ(Text(*f, 1741), u"Lon: 0.2 W");
    EXPECT_EQ(Text(*f, 1743), u"$GPGGA,2");
    // The title is entry 10 of "Launcherlang.lng" (so spelled).
    EXPECT_EQ(hvr::host::HostFrameState::Instance().Title(), u"Settings");
    f->Advance(5000);
    EXPECT_EQ(ProcessorCalls(*f, "GetGpsState"), 1u);

    // A second page of the same load does not attach again.
    f->SwitchSubPage(8);
    f->SwitchSubPage(kGpsPage);
    f->Advance(1000);
    EXPECT_EQ(ProcessorCalls(*f, "BindGpsMonitor"), 1u);
    EXPECT_EQ(ProcessorCalls(*f, "GetGpsState"), 2u);
    // A record sent to the page window still reaches the new page.
    EXPECT_TRUE(f->Processor().SendGpsRecord({u"$GPRMC", u"", u"5", u"none", u"-", u"-"}));
    EXPECT_EQ(Text(*f, 1738), u"Sats: 5");
}

TEST_F(GpsPageTest, ABusyReceiverIsNotAttached)
{
    f->Processor().SetGpsState(1);
    f->SwitchSubPage(kGpsPage);
    f->Advance(800);
    EXPECT_EQ(ProcessorCalls(*f, "GetGpsState(2)"), 1u);
    EXPECT_EQ(ProcessorCalls(*f, "BindGpsMonitor"), 0u);
    EXPECT_EQ(Text(*f, 1738), u"Sats: ");
}

TEST_F(GpsPageTest, ResetRunsItsStepsAndAPressDuringItStartsAgain)
{
    f->SwitchSubPage(kGpsPage);
    ASSERT_TRUE(f->Tap(1742));
    EXPECT_EQ(ProcessorCalls(*f, "ResetGps()"), 1u);
    EXPECT_FALSE(Enabled(*f, 1742));
    EXPECT_TRUE(Shown(*f, 1745));
    EXPECT_TRUE(Shown(*f, 1744));
    EXPECT_EQ(Level(*f), 1);
    f->Advance(400 * 3);
    EXPECT_EQ(Level(*f), 4);
    // The button is disabled: the command comes as the host hands it on.
    f->Page()->DefWindowProcW(WM_COMMAND, 1742, 0);
    EXPECT_EQ(Level(*f), 1);
    EXPECT_EQ(ProcessorCalls(*f, "ResetGps()"), 2u);
    f->Advance(400 * 5);
    EXPECT_EQ(Level(*f), 6);
    EXPECT_FALSE(Enabled(*f, 1742));
    f->Advance(400);
    EXPECT_TRUE(Enabled(*f, 1742));
    EXPECT_FALSE(Shown(*f, 1745));
    EXPECT_FALSE(Shown(*f, 1744));
    f->Advance(4000);
    EXPECT_EQ(ProcessorCalls(*f, "ResetGps()"), 2u);
}

TEST_F(GpsPageTest, ClosingDuringAResetStopsItsTimer)
{
    f->SwitchSubPage(kGpsPage);
    ASSERT_TRUE(f->Tap(1742));
    f->Advance(400);
    f->SwitchSubPage(8);
    f->Advance(4000);
    f->SwitchSubPage(kGpsPage);
    EXPECT_TRUE(Enabled(*f, 1742));
    EXPECT_FALSE(Shown(*f, 1745));
}
