/*
 * Shows the heating state and start timers, with a panel for one timer. ShowValues turns each
 * block into strings through TakeTimer, writes the timer buttons from them and lets RefreshPanel
 * repeat the selected timer's strings in the panel. m_nSelectedTimer joins the two parts:
 * ShowTimeSet sets it, 0 meaning none, so a block that arrives while the panel is open updates it
 * in place.
 */
#include "vehicle/pages/CHVRCarEngerHeatingPage.h"

#include "vehicle/HeatingIds.h"

#include "host/IHVRCtrlBase.h"
#include "host/Messages.h"

#include <algorithm>
#include <cstring>
#include <iterator>

using namespace vehicle::heating;

CHVRCarEngerHeatingPage::CHVRCarEngerHeatingPage() : CHVRCarTabPage(kInfo, kTable), m_nSelectedTimer(0) {}

CHVRCarEngerHeatingPage::~CHVRCarEngerHeatingPage()
{
    // This body runs before the timer strings and the base class are destroyed, so the bus is
    // released while the whole page still exists.
    ReleaseCarBus();
}

void CHVRCarEngerHeatingPage::OnCtrlsMade()
{
    ShowTimeSet(0, 0);
}

void CHVRCarEngerHeatingPage::PlaceRow(const stSubFunsRow& row, int position)
{
    // One rectangle per column for this row; position must be a valid index into each column's
    // list.
    RECT rect[kCarColumns];
    for (int column = 0; column < kCarColumns; ++column)
        rect[column] = Column(column)[position];
    IHVRCtrlBase* a = GetCtrl(static_cast<int>(row.auCtrlID[0]));
    IHVRCtrlBase* b = GetCtrl(static_cast<int>(row.auCtrlID[1]));
    IHVRCtrlBase* c = GetCtrl(static_cast<int>(row.auCtrlID[2]));
    IHVRCtrlBase* d = GetCtrl(static_cast<int>(row.auCtrlID[3]));
    if (a) {
        a->SetCtrlRect(&rect[0]);
        a->SendCtrlMsg(kLabelMessage, 0, 0);
    }
    if (c) {
        c->SetCtrlRect(&rect[2]);
        c->SetTextRect(&rect[2]);
    }
    // The row is recognised by its first control's id. Plain rows use all four column rectangles,
    // while timer rows place their picture and button by fixed offsets from the third column.
    const bool plain = std::find(std::begin(kPlainRows), std::end(kPlainRows), row.auCtrlID[0]) != std::end(kPlainRows);
    if (plain) {
        if (b)
            b->SetCtrlRect(&rect[1]);
        if (d) {
            d->SetCtrlRect(&rect[3]);
            d->SetTextRect(&rect[3]);
        }
        return;
    }
    // With left at 500 and an offset of 100, a control starts at 400. Moving the third column
    // therefore moves the whole timer group with it.
    const LONG left = rect[2].left;
    const LONG top = rect[2].top;
    if (b)
        b->MoveCtrl(left - kTimerPictureDx, top, kTimerPictureWidth, kTimerHeight);
    if (d) {
        d->MoveCtrl(left - kTimerButtonDx, top, kTimerButtonWidth, kTimerHeight);
        d->MoveText(left - kTimerButtonDx, top, kTimerButtonWidth, kTimerHeight);
    }
}

LRESULT CHVRCarEngerHeatingPage::DefWindowProcW(UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_COMMAND) {
        const UINT command = LOWORD(wParam);
        // Timers count from 1 because 0 means none, so the button at index 2 opens timer 3. The
        // order of kTimerButtons is the order of the timers.
        for (size_t k = 0; k < std::size(kTimerButtons); ++k)
            if (command == kTimerButtons[k])
                ShowTimeSet(1, static_cast<int>(k) + 1);
        if (command == kPanelClose)
            ShowTimeSet(0, 0);
    }
    return CHVRCarTabPage::DefWindowProcW(message, wParam, lParam);
}

void CHVRCarEngerHeatingPage::SetCtrlString(UINT ctrlId, LPCWSTR text)
{
    IHVRCtrlBase* control = GetCtrl(static_cast<int>(ctrlId));
    if (control)
        control->SetText(text);
}

void CHVRCarEngerHeatingPage::ShowTimeSet(int show, int timer)
{
    // Stored before the early returns, so that closing the panel also stops RefreshPanel from
    // writing to it.
    m_nSelectedTimer = timer;
    EnableSubCtrl(kPanelFirst, TRUE);
    // The loop takes each id from first to last, so the panel's control ids must be consecutive.
    for (UINT ctrlId = kPanelFirst; ctrlId <= kPanelLast; ++ctrlId)
        ShowSubCtrl(ctrlId, show);
    if (timer == 0) {
        for (UINT ctrlId : {kPanelTitle, kPanelHour, kPanelMinute, kPanelSelector})
            SetCtrlString(ctrlId, u"");
        return;
    }
    if (timer < 1 || timer > static_cast<int>(kCarHeatingTimers))
        return;
    // Timers count from 1 but the arrays from 0: timer 2 reads index 1, while its title entry is
    // the base plus 2.
    const size_t k = static_cast<size_t>(timer - 1);
    SetCtrlString(kPanelTitle, GetLanguageFileText(kLang, kPanelTitleEntryBase + timer));
    SetCtrlString(kPanelHour, m_strHour[k]);
    SetCtrlString(kPanelMinute, m_strMinute[k]);
    SetCtrlString(kPanelSelector, m_strSelector[k]);
}

void CHVRCarEngerHeatingPage::TakeTimer(size_t k, const CARHEATINGTIMER& timer, bool fullDay)
{
    const int hour = timer.byHour;
    // Emptied first, so that a marker from an earlier 12-hour block does not remain in 24-hour
    // form or beside an invalid hour.
    m_strAmPm[k] = u"";
    // An hour past the day's end shows the placeholder without a marker; the minute and selector
    // are still filled in.
    if (hour >= kHoursPerDay) {
        m_strHour[k] = kNoHour;
    } else if (fullDay) {
        m_strHour[k].Format(kNumberFormat, hour);
    } else {
        // On a 12-hour clock both 0 and 12 are shown as 12, with kAm and kPm in turn; 15 becomes 3
        // with kPm.
        const int shown = hour % kHalfDay == 0 ? kHalfDay : hour % kHalfDay;
        m_strHour[k].Format(kNumberFormat, shown);
        m_strAmPm[k] = hour < kHalfDay ? kAm : kPm;
    }
    m_strMinute[k].Format(kNumberFormat, static_cast<int>(timer.byMinute));
    m_strSelector[k] = GetLanguageFileText(kLang, kSelectorEntryBase + timer.bySelector);
}

void CHVRCarEngerHeatingPage::RefreshPanel()
{
    // With no timer selected there is nothing to refresh. The check also keeps an out-of-range
    // number from indexing the arrays.
    if (m_nSelectedTimer < 1 || m_nSelectedTimer > static_cast<int>(kCarHeatingTimers))
        return;
    const size_t k = static_cast<size_t>(m_nSelectedTimer - 1);
    SetCtrlString(kPanelAmPm, m_strAmPm[k]);
    SetCtrlString(kPanelHour, m_strHour[k]);
    SetCtrlString(kPanelMinute, m_strMinute[k]);
    SetCtrlString(kPanelSelector, m_strSelector[k]);
}

void CHVRCarEngerHeatingPage::ShowValues(const BYTE* block)
{
    CARHEATINGINFO info;
    std::memcpy(&info, block, sizeof(info));
    SetCtrlString(kStateCtrl, GetLanguageFileText(kLang, info.byState ? kStateOn : kStateOff));
    CHVRString duration;
    duration.Format(kNumberUnitFormat, static_cast<int>(info.byDuration), GetLanguageFileText(kLang, kDurationEntry));
    SetCtrlString(kDurationCtrl, duration);
    for (size_t k = 0; k < kCarHeatingTimers; ++k) {
        IHVRCtrlBase* picture = GetCtrl(static_cast<int>(kTimerPictures[k]));
        // The same picture number is used for both images of the control.
        const int image = info.timers[k].byActive ? kActivePicture : kIdlePicture;
        if (picture)
            picture->SetImages(m_szSkinPath, 2, image, image);
        // Must come before the button text, which is built from the strings it fills.
        TakeTimer(k, info.timers[k], info.by24Hour != 0);
        CHVRString text;
        // The arguments follow kButtonFormat: day-half marker, hour, minute, selector. The marker
        // is empty in 24-hour form.
        text.Format(kButtonFormat, static_cast<LPCWSTR>(m_strAmPm[k]), static_cast<LPCWSTR>(m_strHour[k]),
                    static_cast<LPCWSTR>(m_strMinute[k]), static_cast<LPCWSTR>(m_strSelector[k]));
        SetCtrlString(kTimerButtons[k], text);
    }
    // Comes last, once the strings of every timer are new, so the panel and the buttons agree.
    RefreshPanel();
}
