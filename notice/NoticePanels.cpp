// The keypad, the phone panel, the media information strip and the two
// vehicle read-outs whose controls are only reserved.

#include "notice/CHVRNoticeDeck.h"

#include "host/CtrlKinds.h"
#include "host/IHVRCtrlBase.h"

using namespace notice;

// --- Keypad ------------------------------------------------------------------

IHVRCtrlBase* CHVRNoticeDeck::PlaceKey(UINT ctrlId, const Box& box, const int (&images)[2], UINT key,
                                       bool imagesAgain)
{
    // A key that already exists is only moved and keeps the key code it was given when made. A new
    // key gets its code here. The result is null when MakeCtrl fails, and the grid below relies on
    // that.
    LPCWSTR skin = m_szSkinPath;
    IHVRCtrlBase* control = GetCtrl(static_cast<int>(ctrlId));
    if (control) {
        // kKeyWide serves both layouts with different pictures, so a key left from the other
        // layout has to be given its images again. The grid keys look the same in both layouts and
        // skip this.
        if (imagesAgain)
            control->SetImages(skin, 2, images[0], images[1]);
        return ReuseCtrl(ctrlId, box);
    }
    control = MakeCtrl(CtrlKindButton, ctrlId, box, skin, {images[0], images[1]});
    if (control)
        SetPageCtrlKeyID(ctrlId, key, TRUE);
    return control;
}

// Layout 1 is the low keypad and any other value is the full one. Both share the control ids, so
// whatever differs between them (pictures, places, visibility) has to be set on a reused control
// too. The low keypad has no entry line and no kKeyBeside.
void CHVRNoticeDeck::AddKeyBDCtrls(int /*create: not read*/, int layout)
{
    const bool low = layout == 1;
    const int x0 = m_ptSlotOrigin.x;
    const int y0 = m_ptSlotOrigin.y;
    // The shift applies to the background, the grid and the last row alike, so that the keys stay
    // on their picture.
    const int dy = low ? kKeypadLowShift : 0;
    LPCWSTR skin = m_szSkinPath;

    const int backImage = low ? kKeypadLowImage : kKeypadImage;
    const Box backBox = At(Box{kKeypadBox.x, kKeypadBox.y + dy, kKeypadBox.cx, kKeypadBox.cy});
    IHVRCtrlBase* back = GetCtrl(static_cast<int>(kKeyBackground));
    if (back) {
        // The background may have been made for the other layout, so its picture is set before it
        // is moved.
        back->SetImages(skin, 1, backImage);
        back = ReuseCtrl(kKeyBackground, backBox);
    } else {
        back = MakeCtrl(CtrlKindImage, kKeyBackground, backBox, skin, {backImage});
    }
    AttachToSlot(back);

    if (!low) {
        IHVRCtrlBase* entry = ReuseCtrl(kKeyEntryLine, At(kKeyEntryBox));
        if (!entry)
            entry = MakeCtrl(CtrlKindText, kKeyEntryLine, At(kKeyEntryBox), skin, {});
        if (entry) {
            // Format, font and colour are applied to a reused entry line as well as to a new one.
            entry->SetTextFormat(kFormatRight);
            SetFont(entry, kFontEntryLine, kWeightEntryLine);
            entry->SetTextColors(1, kEntryLineColour);
        }
        AttachToSlot(entry);
        AttachToSlot(PlaceKey(kKeyBeside, At(kKeyBesideBox), kKeyBesideImages, kKeyBesideKey, false));
    }

    // x and y are offsets from the slot's origin. They outlive the loop, because the keys after
    // the grid are placed where the grid ends.
    int x = kGridFirstX;
    int y = kGridFirstY;
    for (size_t i = 0; i < std::size(kGridKeys); ++i) {
        if (i % kGridColumns == 0) {
            x = kGridFirstX;
            // The step is added for the first row too: in the full layout key 0 lands at
            // kGridFirstY + kGridStepY, so kGridFirstY lies one step above the first row. The low
            // layout starts exactly at kGridLowFirstY and steps from there.
            y = (i == 0 && low) ? kGridLowFirstY : y + kGridStepY;
        }
        const GridKey& grid = kGridKeys[i];
        IHVRCtrlBase* key = PlaceKey(grid.id, Box{x0 + x, y0 + y + dy, kGridKeyWidth, kGridKeyHeight}, grid.images,
                                     grid.key, false);
        AttachToSlot(key);
        // A key that is missing leaves its column to the next one.
        if (key)
            x += kGridStepX;
    }

    if (!low) {
        AttachToSlot(PlaceKey(kKeyWide, Box{x0 + x, y0 + y + dy, kKeyWideWidth, kKeyWideHeight}, kKeyWideImages,
                              kKeyWideKey, true));
        // A last-row key left from the low layout would lie over this one. It is hidden and not
        // deleted, which is why the low branch has to show it again.
        if (IHVRCtrlBase* lastRow = GetCtrl(static_cast<int>(kKeyLastRow)))
            lastRow->ShowCtrl(kHide);
        return;
    }
    IHVRCtrlBase* lastRow = PlaceKey(kKeyLastRow, Box{x0 + x, y0 + y + dy, kKeyLastRowWidth, kKeyLastRowHeight},
                                     kKeyLastRowImages, kKeyLastRowKey, true);
    if (lastRow)
        lastRow->ShowCtrl(kShow);
    AttachToSlot(lastRow);
    // This step is taken even when the last-row key could not be made, so the wide key keeps its
    // place, unlike the keys of the grid.
    x += kLastRowStepX;
    AttachToSlot(PlaceKey(kKeyWide, Box{x0 + x, y0 + y + dy, kKeyWideWidth, kKeyWideHeight}, kKeyWideLowImages,
                          kKeyWideKey, true));
}

// --- Phone panel -------------------------------------------------------------

void CHVRNoticeDeck::AddBluetoothCtrls(int create)
{
    const int x = m_ptSlotOrigin.x;
    const int y = m_ptSlotOrigin.y;
    for (const PanelCtrl& part : kPhoneCtrls) {
        // A nonzero create makes every part of the table. With zero, only parts that still exist
        // are moved, and a missing one is skipped.
        IHVRCtrlBase* control = create ? MakePanelCtrl(part, x, y, m_szSkinPath)
                                       : ReuseCtrl(part.id, Box{x + part.x, y + part.y, part.cx, part.cy});
        if (!control)
            continue;
        // The text control is attached before it gets kMsgTextSetup. The continue keeps it from
        // reaching the shared attach below, which would put it in the slot's list twice.
        if (part.id == kPhoneText) {
            control->SetTextColors(1, kPhoneTextColour);
            control->SetTextFormat(kFormatCentre);
            SetFont(control, kFontPhoneText, kWeightPhone);
            AttachToSlot(control);
            control->SendCtrlMsg(kMsgTextSetup, 1, 0);
            continue;
        }
        // The alignment is set only on a new control, while font and colour are set on each build.
        if (part.id == kPhoneTime) {
            if (create)
                control->SetTextFormat(kFormatRight);
            SetFont(control, kFontPhoneTime, kWeightPhone);
            control->SetTextColors(1, kPhoneTextColour);
        }
        AttachToSlot(control);
    }
}

// --- Media information strip -------------------------------------------------

void CHVRNoticeDeck::AddMediaInfoCtrls(int create)
{
    for (const MediaPart& part : kMediaStrip) {
        IHVRCtrlBase* control = nullptr;
        // In reuse mode a part is only moved and keeps its text. A part that is missing gives
        // null, which AttachToSlot ignores.
        if (!create) {
            control = ReuseCtrl(part.id, At(part.box));
        } else if (part.image != kNoImage) {
            // A part with an image takes neither font nor text. The parts without one are treated
            // as text below.
            control = MakeCtrl(*part.kind, part.id, At(part.box), m_szSkinPath, {part.image});
        } else {
            control = MakeCtrl(*part.kind, part.id, At(part.box), m_szSkinPath, {});
            if (control) {
                SetFont(control, kFontBar, kWeightBar);
                control->SetTextFormat(kFormatCentre);
            }
            // A strip made anew shows the source it was made under.
            if (control && part.id == kMediaTitle)
                control->SetText(m_strSourceLabel);
        }
        AttachToSlot(control);
    }
}

// --- Vehicle read-outs -------------------------------------------------------

void CHVRNoticeDeck::AddReservedCtrls(std::span<const ReservedCtrl> controls)
{
    static constexpr RECT kNowhere = kEmptyRect;
    for (const ReservedCtrl& part : controls) {
        // No create flag is needed, since each control is looked up by itself. An existing one is
        // set to kNowhere and a new one gets a box without size, so the ids exist without taking
        // room on the page.
        IHVRCtrlBase* control = GetCtrl(static_cast<int>(part.id));
        if (control)
            control->SetCtrlRect(&kNowhere);
        else
            control = MakeCtrl(part.format ? CtrlKindText : CtrlKindImage, part.id, Box{0, 0, 0, 0}, m_szSkinPath, {});
        if (!control)
            continue;
        // A nonzero format does two jobs: it marks the part as text, and it is the alignment that
        // the text gets.
        if (part.format) {
            SetFont(control, kFontBar, kWeightBar);
            control->SetTextFormat(part.format);
        }
        AttachToSlot(control);
    }
}

void CHVRNoticeDeck::AddOilHostCtrls()
{
    AddReservedCtrls(kOilHostCtrls);
}

void CHVRNoticeDeck::AddWarningCtrls()
{
    AddReservedCtrls(kWarningCtrls);
}
