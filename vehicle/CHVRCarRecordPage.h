#pragma once
// CHVRCarRecordPage: a page of one record list, filled from the car's record
// block (its file number and 400 record bits), with two scroll buttons and a
// scroll bar bound to the list. The warning and state record pages are thin
// classes over it.

#include "vehicle/CHVRCanBusSubPage.h"
#include "vehicle/RecordIds.h"

class CHVRCarRecordPage : public CHVRCanBusSubPage {
public:
    explicit CHVRCarRecordPage(const vehicle::records::RecordPage& page);

    LRESULT DefWindowProcW(UINT message, WPARAM wParam, LPARAM lParam) override;
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

protected:
    void OnCtrlsMade() override;
    void UpdateRecList(CARSETEX_STRUCT_CARINFOREC records);

private:
    const vehicle::records::RecordPage& m_page;
};
