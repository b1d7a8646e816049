// The media read-outs of each source's service: the state, position and
// extra texts of the media line.

#include "notice/CHVRNoticeDeck.h"

#include "notice/NoticeReadBlock.h"

using namespace notice;

// Turns a play state into m_strMediaState by the rules of the source's table. It only stores the
// text; showing it is up to the caller, through UpdataShowInfo.
void CHVRNoticeDeck::SetStateText(const StateTable& table, int state, int speed)
{
    // The state comes from a report and is used as an index, so anything below 0 or from
    // kStateRows upwards takes the table's other rule.
    const StateRule& rule = (state >= 0 && state < kStateRows) ? table.rows[state] : table.other;
    switch (rule.text) {
    case StateText::Entry:
        m_strMediaState.Format(u"%s", Lang(kDvdLang, rule.entry));
        break;
    case StateText::EntrySpeed:
        // If the entry reads Play, a speed of 2 gives PlayX2, and the table's speedOff value gives
        // Play alone.
        if (speed != table.speedOff)
            m_strMediaState.Format(u"%sX%d", Lang(kDvdLang, rule.entry), speed);
        else
            m_strMediaState.Format(u"%s", Lang(kDvdLang, rule.entry));
        break;
    case StateText::EntryIpod:
        m_strMediaState.Format(u"%s iPod", Lang(kDvdLang, rule.entry));
        break;
    // A space is not the same as empty: UpdataShowInfo tests the state with IsEmpty, and only a
    // truly empty one lets the source label stand alone.
    case StateText::Space:
        m_strMediaState = u" ";
        break;
    case StateText::Empty:
        m_strMediaState = u"";
        break;
    // The text of the state before stays in the line.
    case StateText::Unchanged:
        break;
    }
}

// Total decides first, then the current number. If the entry reads Track, 3 of 12 gives Track
// 3/12, 3 with total 0 gives Track 3, and a current of -1 with total 0 gives Track alone.
void CHVRNoticeDeck::SetTrackText(const stTrackNumberInfo& info)
{
    LPCWSTR track = Lang(kDvdLang, kDvdTrackEntry);
    if (info.nTotal >= 1)
        m_strMediaPos.Format(u"%s %d/%d ", track, info.nCurrent, info.nTotal);
    else if (info.nCurrent < 0)
        m_strMediaPos.Format(u"%s ", track);
    else
        m_strMediaPos.Format(u"%s %d ", track, info.nCurrent);
    // Removes what another source may have left there, such as the tuner's unit.
    m_strMediaExtra = u"";
}

void CHVRNoticeDeck::OnRadioInfo(UINT code, LPARAM lParam)
{
    stTunerFreqInfo info;
    // The block is read only once the code fits, and info holds nothing usable unless ReadBlock
    // gave true.
    if (code != kRadioFreq || !ReadBlock(lParam, info))
        return;
    struct Band {
        LPCWSTR state;
        LPCWSTR unit;
    };
    // The row is chosen by chBand, so the order of the rows matters. The state is itself a format
    // that takes one number: band 0 with nMemory 2 gives FM2.
    static constexpr Band kBands[] = {{u"FM%d", u"MHz"}, {u"AM%d", u"KHz"}, {u"FML%d", u"MHz"}};
    // An unknown band leaves all three texts as they were, yet the line is still shown again.
    if (info.chBand >= 0 && info.chBand < static_cast<int>(std::size(kBands))) {
        m_strMediaExtra = kBands[info.chBand].unit;
        m_strMediaState.Format(kBands[info.chBand].state, info.nMemory);
        // Preset 0 stands for no preset. Preset 3 at 98.5 gives CH3 98.50, and without a preset
        // the line has 98.50 alone.
        if (info.nPreset)
            m_strMediaPos.Format(u"CH%d %0.2f", info.nPreset, static_cast<double>(info.fFrequency));
        else
            m_strMediaPos.Format(u"%0.2f", static_cast<double>(info.fFrequency));
    }
    UpdataShowInfo();
}

void CHVRNoticeDeck::OnSatRadioInfo(UINT code, LPARAM lParam)
{
    // For this code lParam is the state value itself. For kSatChannel it is the address of a
    // block.
    if (code == kSatState) {
        if (lParam == kSatLive)
            m_strMediaState.Format(u" %s", Lang(kLauncherLang, kSatStateOn));
        else if (lParam >= kSatQuietFirst && lParam <= kSatQuietLast)
            m_strMediaState = u"";
        else
            m_strMediaState.Format(u" %s", Lang(kLauncherLang, kSatStateOther));
        UpdataShowInfo();
        return;
    }
    stSatChannelInfo info;
    if (code != kSatChannel || !ReadBlock(lParam, info))
        return;
    // The band counts from 0 in the block and from 1 on the screen, so chBand 0 reads Band1.
    m_strMediaPos.Format(u"Band%d", info.chBand + 1);
    // A channel without a name gives an empty string here, since a null must not reach %s.
    m_strMediaExtra.Format(u"%d  %s", info.nChannel, info.Name() ? info.Name() : u"");
    UpdataShowInfo();
}

// Both reports carry a block, and a null address leaves the line untouched and not refreshed.
void CHVRNoticeDeck::OnDVDInfo(UINT code, LPARAM lParam)
{
    if (code == kDiscState) {
        stPlayStateInfo info;
        if (!ReadBlock(lParam, info))
            return;
        SetStateText(kDiscStates, info.nState, info.nSpeed);
        UpdataShowInfo();
    } else if (code == kDiscTrack) {
        stTrackNumberInfo info;
        if (!ReadBlock(lParam, info))
            return;
        SetTrackText(info);
        UpdataShowInfo();
    }
}

void CHVRNoticeDeck::OnCDCInfo(UINT code, LPARAM lParam)
{
    if (code == kChangerState) {
        stPlayStateInfo info;
        if (!ReadBlock(lParam, info))
            return;
        SetStateText(kChangerStates, info.nState, info.nSpeed);
        UpdataShowInfo();
        return;
    }
    // Both track codes carry the same block and are handled alike.
    if (code != kChangerTrack && code != kChangerTrack2)
        return;
    stChangerTrackInfo info;
    if (ReadBlock(lParam, info)) {
        LPCWSTR track = Lang(kDvdLang, kDvdTrackEntry);
        CHVRString trackPart;
        // A total of 0 means that only the track number is shown, and -1 drops the whole track
        // part. Track 5 of 12 reads 5/12.
        if (info.nTotal == 0)
            trackPart.Format(u" %s %d ", track, info.nTrack);
        else if (info.nTotal != -1)
            trackPart.Format(u" %s %d/%d", track, info.nTrack, info.nTotal);
        CHVRString discPart;
        if (info.nDisc != -1)
            discPart.Format(u"%s %d ", Lang(kDvdLang, kDvdDiscEntry), info.nDisc);
        // A disc of -1 leaves the disc part empty. With both parts empty the result is one space,
        // which UpdataShowInfo does not take as an empty position.
        m_strMediaPos.Format(u"%s %s", static_cast<LPCWSTR>(discPart), static_cast<LPCWSTR>(trackPart));
    }
    UpdataShowInfo();
}

void CHVRNoticeDeck::OnDVDVirtInfo(UINT code, LPARAM lParam)
{
    // The state is stored without a refresh. It appears with the next track report, which
    // GetMediaInfoOfSource asks for right after the state.
    if (code == kVirtualState) {
        stPlayStateInfo info;
        if (ReadBlock(lParam, info))
            SetStateText(kVirtualDiscStates, info.nState, info.nSpeed);
        return;
    }
    if (code != kVirtualTrack && code != kVirtualTrack2)
        return;
    stTrackNumberInfo info;
    if (!ReadBlock(lParam, info))
        return;
    SetTrackText(info);
    UpdataShowInfo();
}

void CHVRNoticeDeck::OnIpodInfo(UINT code, LPARAM lParam)
{
    if (code == kPodState) {
        stPodStateInfo info;
        if (!ReadBlock(lParam, info))
            return;
        SetStateText(kPodStates, info.byState, 0);
        UpdataShowInfo();
        return;
    }
    stTrackNumberInfo info;
    if (code != kPodTrack || !ReadBlock(lParam, info))
        return;
    LPCWSTR track = Lang(kDvdLang, kDvdTrackEntry);
    // Not the same rules as SetTrackText: here a current number of 0 without a total shows the
    // word alone, where SetTrackText would print the 0.
    if (info.nTotal != 0)
        m_strMediaPos.Format(u"%s %d/%d", track, info.nCurrent, info.nTotal);
    else if (info.nCurrent != 0)
        m_strMediaPos.Format(u"%s %d", track, info.nCurrent);
    else
        m_strMediaPos.Format(u"%s ", track);
    m_strMediaExtra = u"";
    UpdataShowInfo();
}

void CHVRNoticeDeck::OnTVInfo(UINT code, LPARAM lParam)
{
    if (code == kTvState) {
        // Emptied first, so that a state without a row in kTvStates clears the old text.
        m_strMediaState = u"";
        for (const TvState& tv : kTvStates)
            if (tv.state == lParam)
                m_strMediaState.Format(u"%s ", Lang(tv.file, tv.entry));
    } else if (code == kTvChannel) {
        // For state and channel lParam is a plain number; for kTvText it is the address of a
        // string.
        if (lParam == kTvNoChannel)
            m_strMediaPos = u"--";
        else
            m_strMediaPos.Format(u"%d", static_cast<int>(lParam));
    } else if (code == kTvText && lParam) {
        m_strMediaExtra.Format(u"%s", reinterpret_cast<LPCWSTR>(lParam));
    }
    UpdataShowInfo();
}
