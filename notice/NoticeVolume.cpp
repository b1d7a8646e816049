// The volume, tone and audio notices: the volume bar, the text bar, the
// emptied air-system slot, and the audio values that fill them.

#include "notice/CHVRNoticeDeck.h"

#include "notice/NoticeReadBlock.h"

#include "host/CtrlKinds.h"
#include "host/IHVRCtrlBase.h"
#include "platform/Debug.h"

using namespace notice;

// Builds the volume bar and the text bar in the current slot, takes controls off the air-system
// slot, and fills the bars from audio reports. Both builders work on the same control IDs, so one
// bar can take over what the other left: an existing control is moved, a missing one is made, and
// the result is attached to the slot. OnAudioInfo later finds those controls by ID, once it knows
// that a slot shows the report's style. The maximums it stores size the sliders, so they have to
// arrive before the values.
void CHVRNoticeDeck::AddVolCtrls(int create, int kind)
{
    // The kind indexes kVolKinds further down, so one outside the table ends the call before any
    // control is made or attached.
    if (kind < 0 || kind >= static_cast<int>(std::size(kVolKinds))) {
        NKDbgPrintfW(u"NoticeDeck: volume bar kind %d unknown\n", kind);
        return;
    }
    LPCWSTR skin = m_szSkinPath;
    // With create set, a control is made with its skin and images; without it, the control of that
    // ID is only moved and the other arguments go unused. Callers test the result for null.
    auto makeOrReuse = [&](const GUID& kindOf, UINT id, const Box& box, std::initializer_list<int> images) {
        return create ? MakeCtrl(kindOf, id, At(box), skin, images) : ReuseCtrl(id, At(box));
    };

    AttachToSlot(makeOrReuse(CtrlKindImage, kVolBar, kBarBox, {kBarImage}));

    IHVRCtrlBase* number = nullptr;
    IHVRCtrlBase* line = nullptr;
    for (UINT id : {kVolNumber, kAudioLine}) {
        IHVRCtrlBase* text = makeOrReuse(CtrlKindText, id, kBarNumberBox, {});
        if (text && create) {
            SetFont(text, kFontBar, kWeightBar);
            text->SetTextFormat(kFormatCentre);
        }
        if (text)
            text->ShowCtrl(kShow);
        AttachToSlot(text);
        (id == kVolNumber ? number : line) = text;
    }

    IHVRCtrlBase* left = makeOrReuse(CtrlKindButton, kVolLeft, kVolLeftBox, {});
    if (left) {
        if (create)
            SetFont(left, kFontBar, kWeightBar);
        const Box text = At(kVolLeftTextBox);
        left->MoveText(text.x, text.y, text.cx, text.cy);
        if (create)
            left->SetTextFormat(kFormatCentre);
        left->EnableCtrl(FALSE);
    }
    AttachToSlot(left);
    if (left) {
        const VolKind& look = kVolKinds[kind];
        CHVRString text;
        // An entry of 0 leaves the text empty, and setting that empty text clears a caption such
        // as "Bass" that a reused button still holds.
        if (look.textEntry)
            text.Format(u"%s", Lang(kAudioLang, look.textEntry));
        left->SetImages(skin, 1, look.image);
        left->SetText(text);
        // Kinds below kVolKindsWithIcon show the number and hide the line, the rest do the
        // reverse. Both texts share one box, so they would overlap if neither were hidden.
        const bool withIcon = kind < kVolKindsWithIcon;
        if (number)
            number->ShowCtrl(withIcon ? kShow : kHide);
        if (line)
            line->ShowCtrl(withIcon ? kHide : kShow);
    }

    IHVRCtrlBase* slider =
        makeOrReuse(CtrlKindSlider, kVolSlider, kVolSliderBox, {kSliderImages[0], kSliderImages[1]});
    if (slider && create) {
        slider->SendCtrlMsg(kMsgSliderSetup, 0, 0);
        slider->SendCtrlMsg(kMsgSliderRange, 0, m_nVolumeMax);
    }
    if (slider) {
        slider->ShowCtrl(kShow);
        if (create)
            slider->EnableCtrl(FALSE);
    }
    AttachToSlot(slider);

    IHVRCtrlBase* mark = makeOrReuse(CtrlKindCheck, kVolMark, kVolMarkBox, {kMarkImages[0], kMarkImages[1]});
    if (mark) {
        mark->SendCtrlMsg(kMsgCheckInit, m_abyIconState[0], 0);
        mark->ShowCtrl(kShow);
        mark->EnableCtrl(FALSE);
    }
    AttachToSlot(mark);
}

// Chooses between moving and making for each control by looking up its ID, so it works over a
// volume bar as well as on a page without one; create and kind are only logged.
void CHVRNoticeDeck::AddPACtrls(int create, int kind)
{
    NKDbgPrintfW(u"NoticeDeck: text bar (%d, %d)\n", create, kind);
    LPCWSTR skin = m_szSkinPath;
    // Passed without At, so the button lands at (0,0,0,0) whichever slot is current; it has no
    // area but is still attached with the rest of the bar.
    static constexpr Box kNowhere = {0, 0, 0, 0};

    IHVRCtrlBase* bar = GetCtrl(static_cast<int>(kVolBar));
    if (bar) {
        bar->SetImages(skin, 1, kBarImage);
        bar = ReuseCtrl(kVolBar, At(kBarBox));
    } else {
        bar = MakeCtrl(CtrlKindImage, kVolBar, At(kBarBox), skin, {kBarImage});
    }
    AttachToSlot(bar);

    IHVRCtrlBase* number = GetCtrl(static_cast<int>(kVolNumber));
    if (number) {
        SetFont(number, kFontBar, kWeightBar);
        ReuseCtrl(kVolNumber, At(kBarNumberBox));
    } else if ((number = MakeCtrl(CtrlKindText, kVolNumber, At(kBarNumberBox), skin, {}))) {
        SetFont(number, kFontBar, kWeightBar);
        number->SetTextFormat(kFormatCentre);
    }
    if (number)
        number->ShowCtrl(kHide);
    AttachToSlot(number);

    IHVRCtrlBase* line = GetCtrl(static_cast<int>(kAudioLine));
    if (line) {
        SetFont(line, kFontBar, kWeightBar);
        // The line widens from the number's box to the whole bar, for example from 30 pixels (702
        // to 732) to 461 (282 to 743).
        ReuseCtrl(kAudioLine, At(kBarBox));
    } else if ((line = MakeCtrl(CtrlKindText, kAudioLine, At(kBarBox), skin, {}))) {
        SetFont(line, kFontBar, kWeightBar);
    }
    if (line) {
        line->SetTextFormat(kFormatCentre);
        line->ShowCtrl(kShow);
    }
    AttachToSlot(line);

    IHVRCtrlBase* left = GetCtrl(static_cast<int>(kVolLeft));
    if (left) {
        SetFont(left, kFontBar, kWeightBar);
        left->SetTextFormat(kFormatCentre);
        ReuseCtrl(kVolLeft, kNowhere);
    } else if ((left = MakeCtrl(CtrlKindButton, kVolLeft, kNowhere, skin, {}))) {
        SetFont(left, kFontBar, kWeightBar);
        left->SetTextFormat(kFormatCentre);
    }
    if (left) {
        left->SetText(u"");
        left->SetImages(skin, 1, kNoImage);
    }
    AttachToSlot(left);

    IHVRCtrlBase* slider = ReuseCtrl(kVolSlider, At(kTextSliderBox));
    if (slider) {
        slider->ShowCtrl(kHide);
    } else if ((slider = MakeCtrl(CtrlKindSlider, kVolSlider, At(kTextSliderBox), skin,
                                  {kSliderImages[0], kSliderImages[1]}))) {
        slider->SendCtrlMsg(kMsgSliderSetup, 0, 0);
        slider->SendCtrlMsg(kMsgSliderRange, 0, m_nVolumeMax);
        slider->ShowCtrl(kHide);
        slider->EnableCtrl(FALSE);
    }
    AttachToSlot(slider);

    IHVRCtrlBase* mark = ReuseCtrl(kVolMark, At(kVolMarkBox));
    if (mark) {
        mark->ShowCtrl(kShow);
        mark->EnableCtrl(FALSE);
        mark->SendCtrlMsg(kMsgCheckInit, m_abyIconState[0], 0);
        mark->ShowCtrl(kHide);
    } else if ((mark = MakeCtrl(CtrlKindCheck, kVolMark, At(kVolMarkBox), skin, {kMarkImages[0], kMarkImages[1]}))) {
        mark->SendCtrlMsg(kMsgCheckInit, 0, 0);
        mark->ShowCtrl(kShow);
        mark->EnableCtrl(FALSE);
        mark->ShowCtrl(kHide);
    }
    AttachToSlot(mark);
}

void CHVRNoticeDeck::AddAirSysCtrls()
{
    // Takes the slot's controls off up to the first 4932 (OnTipInfo hands
    // it an empty list, so a style 11 notice shows nothing).
    std::vector<IHVRCtrlBase*>& list = m_vtSlotCtrls[m_iPos];
    // Null entries are passed over in the search. Without a kAirSysStop control it runs to end(),
    // and the whole list is taken off.
    auto stop = list.begin();
    while (stop != list.end() && !(*stop && (*stop)->GetCtrlID() == kAirSysStop))
        ++stop;
    for (auto it = list.begin(); it != stop; ++it) {
        if (!*it)
            continue;
        if (m_pHostFrame)
            m_pHostFrame->DetachCtrl(*it);
        (*it)->SendCtrlMsg(kMsgRelease, 0, kReleaseParam);
    }
    // Erased in one go after the loop, since erasing inside it would invalidate the iterators it
    // and stop.
    list.erase(list.begin(), stop);
}

LRESULT CHVRNoticeDeck::OnAudioInfo(UINT code, LPARAM lParam)
{
    if (code == kAudioMaximums) {
        stAudioMaxInfo info;
        // A block that cannot be read leaves the three maximums as they were. A slider already on
        // show keeps its range until the next value arrives.
        if (ReadBlock(lParam, info)) {
            m_nToneMax = info.byToneMax;
            m_nVolumeMax = info.byVolumeMax;
            m_nValue3Max = info.byValue3Max;
        }
        return 0;
    }
    const AudioRow* row = nullptr;
    for (const AudioRow& candidate : kAudioRows)
        if (candidate.code == code)
            row = &candidate;
    // An unknown code, or one whose style no slot shows, changes no control and posts no update:
    // code 14 does nothing while only style 16 shows.
    if (!row || !SlotShowsStyle(row->style))
        return 0;
    const int value = static_cast<int>(lParam);
    CHVRString text;
    switch (row->fill) {
    case AudioFill::Tone:
    case AudioFill::Value3:
        text.Format(u"%d", value);
        SetCtrlTextIf(kAudioLine, text);
        // The range goes first so that the position is set against this report's maximum and not
        // one left by another kind.
        SendCtrlMsgIf(kVolSlider, kMsgSliderRange, 0, row->fill == AudioFill::Tone ? m_nToneMax : m_nValue3Max);
        SendCtrlMsgIf(kVolSlider, kMsgSliderSetPos, static_cast<WPARAM>(lParam), 0);
        break;
    case AudioFill::Eq:
        // The check keeps the language entry within the presets; a value such as 6 leaves the old
        // text, yet the update below still goes out.
        if (value >= 0 && value < kAudioEqPresets)
            SetCtrlTextIf(kAudioLine, Lang(kAudioLang, kAudioEqEntry + value));
        break;
    case AudioFill::Loudness:
    case AudioFill::Balance:
        text.Format(u"%s:%d", Lang(kAudioLang, row->fill == AudioFill::Loudness ? kAudioLoudnessEntry
                                                                                 : kAudioBalanceEntry),
                    value);
        SetCtrlTextIf(kAudioLine, text);
        break;
    case AudioFill::Volume:
        text.Format(u"%d", value);
        SetCtrlTextIf(kVolNumber, text);
        if (IHVRCtrlBase* left = GetCtrl(static_cast<int>(kVolLeft))) {
            left->SetImages(m_szSkinPath, 1, row->leftImage);
            if (code == kAudioVolume)
                left->SetText(u"");
            else
                left->ShowCtrl(kShow);
        }
        SendCtrlMsgIf(kVolSlider, kMsgSliderRange, 0, m_nVolumeMax);
        SendCtrlMsgIf(kVolSlider, kMsgSliderSetPos, static_cast<WPARAM>(lParam), 0);
        break;
    }
    SendUpdate();
    return 0;
}
