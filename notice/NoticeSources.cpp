// CommSvc's reports, the current source and what is asked of its service,
// the media line composed into the notices, and the phone link's reports.

#include "notice/CHVRNoticeDeck.h"

#include "notice/NoticeReadBlock.h"

#include "host/IHVRCtrlBase.h"
#include "host/Messages.h"
#include "platform/Debug.h"

#include <climits>

using namespace notice;

namespace {

// Gives null for a source without a row. Callers then treat kSourceNoTitle apart from the rest.
const SourceLabel* FindLabel(int source)
{
    for (const SourceLabel& row : kSourceLabels)
        if (row.source == source)
            return &row;
    return nullptr;
}

} // namespace

// --- CommSvc reports ---------------------------------------------------------------

void CHVRNoticeDeck::OnCommInfo(WPARAM code, LPARAM lParam)
{
    // What lParam holds depends on the code: a plain value for the source and the label, an
    // address for the keyboard text and the volume.
    switch (code) {
    case WPARAM_COMM_ICONDISPLAY:
        OnIconDisplay(lParam);
        break;
    case kCommKeyboardText:
        OnKeyboardText(lParam);
        break;
    case WPARAM_COMM_CURSOURCE:
        OnCurSource(lParam);
        break;
    case kCommLabelInfo:
        // Only the low byte names the source, so 0x0105 asks for source 5.
        GetLableInfo(static_cast<int>(lParam & 0xFF));
        break;
    case kCommVolumeMax:
        OnVolumeMax(lParam);
        break;
    default:
        break;
    }
}

void CHVRNoticeDeck::OnKeyboardText(LPARAM lParam)
{
    if (!lParam)
        return;
    for (int slot = 0; slot < kSlots; ++slot) {
        // Only the full keypad is looked for, since the low one builds no entry line. One slot is
        // enough, because the entry line is a single control found by its id.
        if (m_iNoticeStyle[slot] == kStyleKeypad && m_bNoticeShow[slot]) {
            SetCtrlTextIf(kKeyEntryLine, reinterpret_cast<LPCWSTR>(lParam));
            SendUpdate();
            return;
        }
    }
}

void CHVRNoticeDeck::OnCurSource(LPARAM lParam)
{
    const int source = static_cast<int>(lParam);
    // A repeated report of the same source ends here, so the service is not asked again.
    if (source == m_nCurSource)
        return;
    m_nCurSource = source;
    if (const SourceLabel* label = FindLabel(source)) {
        // The text goes to the title control, if there is one, and into m_strSourceLabel. The
        // stored copy serves a strip that is made later and the labelled line of UpdataShowInfo.
        LPCWSTR text = Lang(kLauncherLang, label->currentEntry);
        SetCtrlTextIf(kMediaTitle, text);
        m_strSourceLabel.Format(u"%s", text);
    } else if (source == kSourceNoTitle) {
        SetTitleText(u"");
    } else {
        SetCtrlTextIf(kMediaTitle, u"");
        m_strSourceLabel = u"";
    }
    GetMediaInfoOfSource(source);
}

void CHVRNoticeDeck::OnVolumeMax(LPARAM lParam)
{
    stCommVolumeInfo info;
    if (ReadBlock(lParam, info))
        m_nVolumeMax = info.byVolumeMax;
}

// --- The current source's media line --------------------------------------------

void CHVRNoticeDeck::GetMediaInfoOfSource(int source)
{
    // Asks the source's service for its state and position. The answers come back as reports to
    // the On...Info methods, which fill the texts and refresh the line. A service that is not
    // bound is skipped.
    switch (source) {
    case kNoSource:
        // No source reported yet: nothing to ask for.
        return;
    case kSourceTuner:
        if (m_pTunerSvc)
            m_pTunerSvc->QueryTunerInfo(kRadioFreq);
        return;
    case kSourceDisc:
    case kSourceDisc + 1:
    case kSourceDiscLast:
        if (m_pDiscSvc) {
            m_pDiscSvc->QueryDiscInfo(kDiscState, 0);
            m_pDiscSvc->QueryDiscInfo(kDiscTrack, 0);
        }
        return;
    case kSourceIpod:
    case kSourceIpod2:
        if (m_pPodSvc) {
            m_pPodSvc->QueryPodInfo(kPodTrack);
            m_pPodSvc->QueryPodInfo(kPodState);
        }
        return;
    case kSourceAux:
    case kSourceOnline:
        // No service is asked for these two, so no report would replace the texts of the source
        // before. They are emptied and shown at once.
        m_strMediaState = u"";
        m_strMediaPos = u"";
        m_strMediaExtra = u"";
        UpdataShowInfo();
        return;
    case kSourceChanger:
        if (m_pChangerSvc) {
            m_pChangerSvc->QueryChangerInfo(WM_HVRCDCINFO, kChangerState, 0);
            m_pChangerSvc->QueryChangerInfo(WM_HVRCDCINFO, kChangerTrack, 0);
        }
        return;
    case kSourceVirtualDisc:
        // The state is asked for first because its report does not refresh the line, while the
        // track's does.
        if (m_pVirtualDiscSvc) {
            m_pVirtualDiscSvc->QueryVirtualDiscInfo(kVirtualState);
            m_pVirtualDiscSvc->QueryVirtualDiscInfo(kVirtualTrack);
        }
        return;
    case kSourceSatTuner:
        if (m_pSatTunerSvc)
            m_pSatTunerSvc->QuerySatTunerInfo(kSatQuery);
        return;
    case kSourceTv:
    case kSourceAvIn:
        // No TV service is bound: its reports come when they come.
        return;
    default:
        // For an unknown source the line and title are blanked directly, without touching the
        // stored texts.
        SetCtrlTextIf(kMediaLine, u"");
        SetTitleText(u"");
        return;
    }
}

// Writes the three stored texts to two places: the media strip's line, if that control exists, and
// the labelled line, if a slot has kStyleMediaLabel.
void CHVRNoticeDeck::UpdataShowInfo()
{
    IHVRCtrlBase* line = GetCtrl(static_cast<int>(kMediaLine));
    if (line) {
        CHVRString text;
        text.Format(u"%s    %s  %s", static_cast<LPCWSTR>(m_strMediaState), static_cast<LPCWSTR>(m_strMediaPos),
                    static_cast<LPCWSTR>(m_strMediaExtra));
        line->SetText(text);
    }
    if (!SlotShowsStyle(kStyleMediaLabel))
        return;
    LPCWSTR label = m_strSourceLabel;
    CHVRString text;
    // With label Radio and texts FM1, 98.50 and MHz this gives Radio:   FM1 98.50 MHz, and without
    // the unit Radio:   FM1 98.50. With no position the label stands alone if the state is empty
    // too; otherwise the line is blanked.
    if (!m_strMediaPos.IsEmpty() && !m_strMediaExtra.IsEmpty())
        text.Format(u"%s:   %s %s %s", label, static_cast<LPCWSTR>(m_strMediaState),
                    static_cast<LPCWSTR>(m_strMediaPos), static_cast<LPCWSTR>(m_strMediaExtra));
    else if (m_strMediaExtra.IsEmpty() && !m_strMediaPos.IsEmpty())
        text.Format(u"%s:   %s %s", label, static_cast<LPCWSTR>(m_strMediaState),
                    static_cast<LPCWSTR>(m_strMediaPos));
    else if (m_strMediaState.IsEmpty())
        text = m_strSourceLabel;
    SetCtrlTextIf(kAudioLine, text);
    SendUpdate();
}

// Uses labelEntry, a different language entry from the one OnCurSource takes for the title. A
// source without a row blanks the line.
void CHVRNoticeDeck::GetLableInfo(int source)
{
    if (!SlotShowsStyle(kStyleLabel))
        return;
    LPCWSTR text = u"";
    if (const SourceLabel* label = FindLabel(source))
        text = Lang(kLauncherLang, label->labelEntry);
    else if (source == kSourceNoTitle)
        SetTitleText(u"");
    SetCtrlTextIf(kAudioLine, text);
    SendUpdate();
}

// --- Phone link reports ---------------------------------------------------------

LRESULT CHVRNoticeDeck::OnBluetoothInfo(UINT code, LPARAM lParam)
{
    switch (code) {
    // The three texts share one control, so the latest report replaces the one before. A null
    // address keeps the old text.
    case kBtCallerText:
    case kBtNumberText:
    case kBtNameText:
        if (lParam)
            SetCtrlTextIf(kPhoneText, reinterpret_cast<LPCWSTR>(lParam));
        PostUpdate();
        break;
    case kBtCallTime: {
        CHVRString text;
        // The time is split into minutes and seconds: 125 gives 02:05, and 3725 gives 62:05, as
        // there is no hour part. For 0 or a value out of range the text stays empty, which clears
        // the display.
        if (lParam < 0 || lParam > INT_MAX)
            NKDbgPrintfW(u"NoticeDeck: call time %ld out of range\n", static_cast<long>(lParam));
        else if (lParam)
            text.Format(u"%02d:%02d", static_cast<int>(lParam / kSecondsPerMinute),
                        static_cast<int>(lParam % kSecondsPerMinute));
        SetCtrlTextIf(kPhoneTime, text);
        PostUpdate();
        break;
    }
    case kBtZunoTip:
        if (IHVRCtrlBase* tip = GetCtrl(static_cast<int>(kZunoTipText))) {
            // Here lParam is the number of a language entry, and Lang checks its range. The text
            // is set even when no slot has the style, but only a slot with it brings a redraw.
            tip->SetText(Lang(kZunoTipLang, lParam));
            if (SlotShowsStyle(kStyleZunoTip))
                PostUpdate();
        }
        break;
    case kBtVoiceState:
        // The state is passed on unchanged as wParam, and nothing happens if the voice panel has
        // not been built.
        SendCtrlMsgIf(kVoiceCheck, kMsgCheckState, static_cast<WPARAM>(lParam), 0);
        break;
    default:
        break;
    }
    return 0;
}
