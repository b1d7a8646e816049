#pragma once
// CCallLogPage: the phone sub page 6, the phone's three call lists (kinds 3,
// 4 and 5), one shown at a time, filled one entry at a time by PhoneLinkSvc
// and placed by their position; buttons choose the list, reload the lists and
// dial the selected entry.
//
// Threads: reports arrive under the page lock on any thread; the window
// thread's handlers (list buttons, scrolling, dialling) take the same lock,
// since they show, hide and read the lists that reports fill.

#include "handsfree/CBtBasePage.h"

class CCallLogPage : public CBtBasePage {
public:
    CCallLogPage();
    ~CCallLogPage() override;

    int InitPage() override;
    LRESULT DefWindowProcW(UINT message, WPARAM wParam, LPARAM lParam) override;
    void InqInfo() override;
    LONG OnBluetoothInfo(UINT code, LPARAM value) override;

    // The loading look on (0) or off (1); nothing when the flag is the one
    // applied last.
    void EnableCtrlsWhenLoadList(int enable);

protected:
    void CreateCtrls() override;

private:
    void OnCallState(LPARAM state);
    void OnListItem(LPARAM block);
    void ShowList(UINT listId, bool attach);
    void DialSelected();
    void ClearList(UINT listId);

    int m_nCurList;
    // The flag EnableCtrlsWhenLoadList applied last (none at first).
    int m_nLastLoadValue;
};
