#pragma once
// CHVRCarEngerHeatingPage: the engine pre-heating page (sub page 18): the
// state, a duration and three start timers over the tab engine, with a set-up
// panel for one timer at a time.

#include "vehicle/CHVRCarTabPage.h"

#include "common/CHVRString.h"
#include "host/CarBusBlocks.h"

class CHVRCarEngerHeatingPage : public CHVRCarTabPage {
public:
    CHVRCarEngerHeatingPage();
    ~CHVRCarEngerHeatingPage() override;

    LRESULT DefWindowProcW(UINT message, WPARAM wParam, LPARAM lParam) override;
    // Opens (with a timer 1 to 3) or closes the set-up panel.
    void ShowTimeSet(int show, int timer);

protected:
    void OnCtrlsMade() override;
    void PlaceRow(const stSubFunsRow& row, int position) override;
    void ShowValues(const BYTE* block) override;

    CHVRString m_strHour[kCarHeatingTimers];
    CHVRString m_strMinute[kCarHeatingTimers];
    CHVRString m_strSelector[kCarHeatingTimers];
    CHVRString m_strAmPm[kCarHeatingTimers];
    int m_nSelectedTimer;

private:
    void TakeTimer(size_t k, const CARHEATINGTIMER& timer, bool fullDay);
    void SetCtrlString(UINT ctrlId, LPCWSTR text);
    void RefreshPanel();
};
