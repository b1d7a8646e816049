// The source read-outs: the current source's title and media line, each
// source service's reports, source gating and the label notice's row.

#include "notice/tests/NoticeTestSupport.h"

#include "host/NoticeBlocks.h"
#include "pagehost/HostFrameState.h"

#include <gtest/gtest.h>

using namespace noticetest;

namespace {

std::u16string Text(PageFixture& f, UINT ctrlId)
{
    const hvr::host::ControlState* state = f.State(ctrlId);
    return state ? state->text : u"<none>";
}

// The media strip in slot 0, then the source.
std::unique_ptr<PageFixture> StripOnSource(int source)
{
    auto f = MakeNotice();
    ShowInSlot0(*f, 24);
    Value(*f, u"CommSvc", WM_HVRCOMMINFO, WPARAM_COMM_CURSOURCE, source);
    return f;
}

} // namespace

TEST(NoticeReadout, TunerSourceTitleRequestAndMediaLine)
{
    auto f = MakeNotice();
    ShowInSlot0(*f, 24);
    // The count is taken after the strip is shown, which leaves the strip's own query out of the
    // comparison.
    size_t from = CallCount();
    Value(*f, u"CommSvc", WM_HVRCOMMINFO, WPARAM_COMM_CURSOURCE, 1);
    EXPECT_EQ(Text(*f, 4909), u"Radio");
    EXPECT_EQ(QueriesSince(from), std::vector<std::string>{"TunerSvc.QueryTunerInfo(3)"});

    // The same source again asks nothing.
    from = CallCount();
    Value(*f, u"CommSvc", WM_HVRCOMMINFO, WPARAM_COMM_CURSOURCE, 1);
    EXPECT_TRUE(QueriesSince(from).empty());

    // Bands 0, 1 and 2 give FM, AM and FML, followed by the memory number. AM is shown in KHz, the
    // others in MHz, and the frequency has two decimals. A preset of 0 is left out, while 3 gives
    // "CH3 ". The rows share one page and their order matters: the last expects the text of the
    // row before it.
    struct Case {
        signed char band;
        int memory, preset;
        float frequency;
        std::u16string line;
    } cases[] = {
        {0, 2, 0, 87.5f, u"FM2    87.50  MHz"},
        {1, 1, 3, 531.0f, u"AM1    CH3 531.00  KHz"},
        {2, 4, 0, 65.75f, u"FML4    65.75  MHz"},
        {5, 9, 1, 1.0f, u"FML4    65.75  MHz"}, // another band changes no text
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.band);
        stTunerFreqInfo info = {};
        info.chBand = c.band;
        info.nMemory = c.memory;
        info.nPreset = c.preset;
        info.fFrequency = c.frequency;
        BlockReport(*f, u"TunerSvc", WM_HVRRADIOINFO, 3, info);
        EXPECT_EQ(Text(*f, 4910), c.line);
    }
    EXPECT_EQ(f->CloseAndCheck(), "");
}

TEST(NoticeReadout, ReportsOfAnotherSourceAreIgnored)
{
    // With source 2 only the DiscSvc report may reach the line. The three reports before it carry
    // usable values, so a missing source check would show up as text.
    auto f = StripOnSource(2);
    stTunerFreqInfo tuner = {0, {}, 2, 0, 87.5f};
    BlockReport(*f, u"TunerSvc", WM_HVRRADIOINFO, 3, tuner);
    stPlayStateInfo state = {1, {}, 0};
    BlockReport(*f, u"ChangerSvc", WM_HVRCDCINFO, 1, state);
    Value(*f, u"CommSvc", WM_HVRTVINFO, 3, 12);
    EXPECT_EQ(Text(*f, 4910), u"");
    BlockReport(*f, u"DiscSvc", WM_HVRDVDINFO, 2, state);
    // The spaces after "Play" are the separators of the parts that are still empty; they stay in
    // the line even when nothing stands between them.
    EXPECT_EQ(Text(*f, 4910), u"Play      ");
    EXPECT_EQ(f->CloseAndCheck(), "");
}

TEST(NoticeReadout, DiscStatesWithSpeedAndPositions)
{
    auto f = StripOnSource(3);
    EXPECT_EQ(Text(*f, 4909), u"USB");
    // A speed above 0 is added as X and the number, so state 3 with speed 2 gives "FFX2" and with
    // speed 0 just "FF". The unknown state 99 gives an empty word but keeps the separators.
    struct Case {
        int state, speed;
        std::u16string text;
    } states[] = {
        {3, 2, u"FFX2"}, {3, 0, u"FF"}, {4, 4, u"FRX4"}, {9, 0, u"Pause"}, {10, 0, u"Repeat"}, {99, 0, u""},
    };
    for (const Case& c : states) {
        SCOPED_TRACE(c.state);
        stPlayStateInfo info = {c.state, {}, c.speed};
        BlockReport(*f, u"DiscSvc", WM_HVRDVDINFO, 2, info);
        EXPECT_EQ(Text(*f, 4910), c.text + u"      ");
    }
    // The last state above was 99, so the state part is empty in these lines. A current track of
    // -1 leaves the bare word "Track", and a total of 0 drops the slash and the total: 5 of 0
    // reads "Track 5".
    struct Track {
        int current, total;
        std::u16string line;
    } tracks[] = {
        {3, 12, u"    Track 3/12   "},
        {-1, 0, u"    Track   "},
        {5, 0, u"    Track 5   "},
    };
    for (const Track& t : tracks) {
        SCOPED_TRACE(t.current);
        stTrackNumberInfo info = {t.current, t.total};
        BlockReport(*f, u"DiscSvc", WM_HVRDVDINFO, 4, info);
        EXPECT_EQ(Text(*f, 4910), t.line);
    }
    EXPECT_EQ(f->CloseAndCheck(), "");
}

TEST(NoticeReadout, ChangerDiscAndTrack)
{
    auto f = StripOnSource(7);
    EXPECT_EQ(Text(*f, 4909), u"TV");
    // A total of 0 and one of -1 differ here: 0 only drops "/total", while -1 drops the whole
    // track part, even with track 5 given. A disc of -1 drops the disc part.
    struct Case {
        int track, total, disc;
        std::u16string line;
    } cases[] = {
        {5, 12, 2, u"    Disc 2   Track 5/12  "},
        {5, 0, -1, u"      Track 5   "},
        {5, -1, 3, u"    Disc 3    "},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.total);
        stChangerTrackInfo info = {c.track, c.total, c.disc};
        BlockReport(*f, u"ChangerSvc", WM_HVRCDCINFO, 3, info);
        EXPECT_EQ(Text(*f, 4910), c.line);
    }
    // A changer state: state 10 is a single space.
    stPlayStateInfo state = {10, {}, 0};
    BlockReport(*f, u"ChangerSvc", WM_HVRCDCINFO, 1, state);
    // Disc 3 is left from the last row, and the state's single space makes five leading spaces
    // instead of four. The same number 10 reads "Repeat" from DiscSvc, so the two services do not
    // share one state table.
    EXPECT_EQ(Text(*f, 4910), u"     Disc 3    ");
    EXPECT_EQ(f->CloseAndCheck(), "");
}

TEST(NoticeReadout, VirtualDiscStateWaitsForTheNextRefresh)
{
    auto f = StripOnSource(8);
    stPlayStateInfo state = {6, {}, -1};
    BlockReport(*f, u"VirtualDiscSvc", WM_HVRDVDVIRTINFO, 1, state);
    // The state is stored without redrawing the line. The track report that follows redraws it,
    // and both parts then appear together; the speed of -1 adds nothing to the word.
    EXPECT_EQ(Text(*f, 4910), u"");
    stTrackNumberInfo track = {2, 9};
    BlockReport(*f, u"VirtualDiscSvc", WM_HVRDVDVIRTINFO, 5, track);
    EXPECT_EQ(Text(*f, 4910), u"Reading    Track 2/9   ");
    EXPECT_EQ(f->CloseAndCheck(), "");
}

TEST(NoticeReadout, PodStatesAndTracks)
{
    auto f = StripOnSource(5);
    stPodStateInfo state = {4};
    BlockReport(*f, u"PodSvc", WM_HVRIPODINFO, 2, state);
    // Zero counts as no track number, for the current track as well as the total, so only the bare
    // word "Track" appears.
    stTrackNumberInfo track = {0, 0};
    BlockReport(*f, u"PodSvc", WM_HVRIPODINFO, 3, track);
    EXPECT_EQ(Text(*f, 4910), u"Connecting iPod    Track   ");
    EXPECT_EQ(f->CloseAndCheck(), "");
}

TEST(NoticeReadout, SatelliteChannelNameMayBeMissing)
{
    auto f = StripOnSource(9);
    EXPECT_EQ(Text(*f, 4909), u"Digital TV");
    // This state is sent once and its " Live" must survive all three channel reports below, which
    // replace only the channel part.
    Value(*f, u"SatTunerSvc", WM_HVRSATRADIOINFO, 2, 1);
    stSatChannelInfo info = {};
    // Bands are counted from 0 in the block and from 1 in the text, so 1 reads "Band2".
    info.chBand = 1;
    info.nChannel = 17;
    info.SetName(nullptr);
    BlockReport(*f, u"SatTunerSvc", WM_HVRSATRADIOINFO, 3, info);
    EXPECT_EQ(Text(*f, 4910), u" Live    Band2  17  ");
    // The name as the service's script sends it: a pointer into the block,
    // right after the channel number (offset 12); a block of just those
    // bytes with no name is read no further.
    hvr::SvcScriptError error;
    // The script spells out the block's layout: the band at byte 0, seven zero bytes up to byte 7,
    // the channel at bytes 8 to 11, then the name pointer. A change to the struct's layout must be
    // matched here.
    ASSERT_TRUE(f->Services().RunScript("event SatTunerSvc 3 block i8:0 zero:7 i32:5 textptr:\"Jazz\"", error))
        << error.Describe();
    f->Pump();
    EXPECT_EQ(Text(*f, 4910), u" Live    Band1  5  Jazz");
    ASSERT_TRUE(f->Services().RunScript("event SatTunerSvc 3 block i8:2 zero:7 i32:8 textptr:null", error))
        << error.Describe();
    f->Pump();
    EXPECT_EQ(Text(*f, 4910), u" Live    Band3  8  ");
    EXPECT_EQ(f->CloseAndCheck(), "");
}

TEST(NoticeReadout, TvReportsWithoutAServiceOfTheirOwn)
{
    auto f = StripOnSource(10);
    EXPECT_EQ(Text(*f, 4909), u"Analog TV");
    // Reports 2, 3 and 4 fill the state, the channel number and the programme name. Channel 0 is
    // shown as "--", and the later report of 12 replaces only that part, leaving "Playing" and
    // "News" in place.
    Value(*f, u"CommSvc", WM_HVRTVINFO, 2, 3);
    Value(*f, u"CommSvc", WM_HVRTVINFO, 3, 0);
    Report(*f, u"CommSvc", WM_HVRTVINFO, 4, hvr::SvcData::Text(u"News"));
    EXPECT_EQ(Text(*f, 4910), u"Playing     --  News");
    Value(*f, u"CommSvc", WM_HVRTVINFO, 3, 12);
    EXPECT_EQ(Text(*f, 4910), u"Playing     12  News");
    EXPECT_EQ(f->CloseAndCheck(), "");
}

TEST(NoticeReadout, SourcesWithoutInformation)
{
    // Before any source report the strip asks nothing but CommSvc.
    auto f = MakeNotice();
    const size_t from = CallCount();
    ShowInSlot0(*f, 24);
    EXPECT_EQ(QueriesSince(from), std::vector<std::string>{"CommSvc.QueryInfo(17)"});
    EXPECT_EQ(Text(*f, 4910), u"");

    // Source 6: the parts are emptied. Source 24: the title line is cleared
    // and the label kept. Source 99: both texts empty.
    Value(*f, u"CommSvc", WM_HVRCOMMINFO, WPARAM_COMM_CURSOURCE, 1);
    stTunerFreqInfo tuner = {0, {}, 2, 0, 87.5f};
    // The FM text gives the line something to lose, so the six bare separators under source 6 show
    // that the old parts were really emptied.
    BlockReport(*f, u"TunerSvc", WM_HVRRADIOINFO, 3, tuner);
    Value(*f, u"CommSvc", WM_HVRCOMMINFO, WPARAM_COMM_CURSOURCE, 6);
    EXPECT_EQ(Text(*f, 4909), u"AUX In");
    EXPECT_EQ(Text(*f, 4910), u"      ");
    // A title is planted first, since an empty title after source 24 would otherwise prove
    // nothing.
    hvr::host::HostFrameState::Instance().SetTitle(u"Old");
    Value(*f, u"CommSvc", WM_HVRCOMMINFO, WPARAM_COMM_CURSOURCE, 24);
    EXPECT_EQ(hvr::host::HostFrameState::Instance().Title(), u"");
    EXPECT_EQ(Text(*f, 4909), u"AUX In");
    EXPECT_EQ(Text(*f, 4910), u"");
    Value(*f, u"CommSvc", WM_HVRCOMMINFO, WPARAM_COMM_CURSOURCE, 99);
    EXPECT_EQ(Text(*f, 4909), u"");
    EXPECT_EQ(f->CloseAndCheck(), "");
}

TEST(NoticeReadout, TheLabelNoticeUsesItsOwnRow)
{
    // The volume bar in slot 0 makes line 4891; slot 1 holds the label
    // notice (style 33).
    auto f = MakeNotice();
    // The first list holds the show flags of slots 0 to 2 and the second their styles, so slots 0
    // and 1 are shown with styles 1 and 33.
    Notice(*f, {1, 1, 0}, {1, 33, 0});
    const int before = Updates();
    struct Case {
        LPARAM source;
        std::u16string text;
    } cases[] = {
        {10, u"Video"}, {11, u"Camera"}, {14, u"Satellite Radio"}, {1, u"Radio"}, {0x102, u"Disc"}, {24, u""}, {99, u""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.source);
        Value(*f, u"CommSvc", WM_HVRCOMMINFO, 21, c.source);
        EXPECT_EQ(Text(*f, 4891), c.text);
    }
    // One update is expected for each of the seven reports, including those for 24 and 99 that
    // leave the text empty.
    EXPECT_EQ(Updates() - before, 7);
    EXPECT_EQ(f->CloseAndCheck(), "");
}

TEST(NoticeReadout, TheCurrentSourceRowDiffersForTvCameraAndSatellite)
{
    // The label notice above gives "Video", "Camera" and "Satellite Radio" for 10, 11 and 14,
    // while the strip's title differs for each. The two texts therefore cannot be merged into one
    // table without failing one of these tests.
    struct Case {
        int source;
        std::u16string title;
    } cases[] = {{10, u"Analog TV"}, {11, u"AV In"}, {14, u"/"}, {28, u"BT Music"}, {27, u"Mobile Link"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.source);
        auto f = StripOnSource(c.source);
        EXPECT_EQ(Text(*f, 4909), c.title);
        EXPECT_EQ(f->CloseAndCheck(), "");
    }
}

TEST(NoticeReadout, AKeyboardTextGoesToTheEntryLineOfAShownKeypadOnly)
{
    auto f = MakeNotice();
    // No keypad shown: the text is dropped without an update.
    const int before = Updates();
    Report(*f, u"CommSvc", WM_HVRCOMMINFO, 14, hvr::SvcData::Text(u"123"));
    EXPECT_EQ(Updates(), before);
    // Slot 1 shows style 12: the update goes out (4867 comes with the
    // keypad's builder).
    Notice(*f, {0, 1, 0}, {0, 12, 0});
    Report(*f, u"CommSvc", WM_HVRCOMMINFO, 14, hvr::SvcData::Text(u"123"));
    EXPECT_EQ(Updates(), before + 1);
    EXPECT_EQ(f->CloseAndCheck(), "");
}

TEST(NoticeReadout, VolumeReportsFillTheBarOnlyWhileStyle1IsShown)
{
    auto f = MakeNotice();
    // The maximum is reported before the bar exists, so the 40 checked below shows that the page
    // remembers it and applies it when the bar is built.
    Maximums(*f, 14, 40, 9);
    ShowInSlot0(*f, 1);
    EXPECT_EQ(f->State(4888)->slider.nMax, 40);
    Value(*f, u"AudioSvc", WM_HVRSETAUDIOINFO, 14, 17);
    // One report of 17 has to reach both the number in 4880 and the slider's position.
    EXPECT_EQ(Text(*f, 4880), u"17");
    EXPECT_EQ(f->State(4888)->slider.nPos, 17);
    // CommSvc 255 sets the maximum from byte 3.
    Report(*f, u"CommSvc", WM_HVRCOMMINFO, 255, hvr::SvcData::Block({0, 0, 0, 30}));
    // The new maximum is checked only after a further volume report, and 20 is chosen to fit
    // inside the new range of 30.
    Value(*f, u"AudioSvc", WM_HVRSETAUDIOINFO, 14, 20);
    EXPECT_EQ(f->State(4888)->slider.nMax, 30);
    // The bar now shows style 15 (slot 0 the strip): report 14 changes
    // nothing, even though the controls exist.
    Notice(*f, {1, 1, 0}, {24, 15, 0});
    Value(*f, u"AudioSvc", WM_HVRSETAUDIOINFO, 14, 5);
    // Neither the earlier 20 nor the reported 5 may appear: the bar built for style 15 starts with
    // no text and position 0, and stays that way.
    EXPECT_EQ(Text(*f, 4880), u"");
    EXPECT_EQ(f->State(4888)->slider.nPos, 0);
    EXPECT_EQ(f->CloseAndCheck(), "");
}
