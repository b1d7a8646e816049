#pragma once
// CDialPage: the phone sub page 2 (also opened for 1): the dial pad, the
// number line, the call time, the call buttons and the list of up to two
// current calls. It keeps the module's CallInfoTable (code 59) and is its
// only reader.
//
// Threads: reports arrive under the page lock on any thread; the commands
// (DefWindowProcW) run on the window thread and read the call table under the
// module lock.

#include "handsfree/CBtBasePage.h"

#include <vector>

class CDialPage : public CBtBasePage {
public:
    CDialPage();
    ~CDialPage() override;

    // The base InitPage, then InitRect; 1 whatever the base gave.
    int InitPage() override;
    LRESULT DefWindowProcW(UINT message, WPARAM wParam, LPARAM lParam) override;
    void InqInfo() override;
    LONG OnBluetoothInfo(UINT code, LPARAM value) override;
    // Under the page lock: sets the closing flag and deletes the controls of
    // m_vtCtrlID when the page holds the host frame.
    void DeleteSelfCtrl() override;

    // The two call line areas.
    void InitRect();

protected:
    void CreateCtrls() override;

private:
    void ShowCallState(LPARAM state);
    void ShowCallList(LPARAM block);
    void PlaceCallLine(int line, int area, const CallInfo& call);
    void PickCall(int index);
    void SendCommand(UINT command);

    BYTE m_byBtState;
    std::vector<UINT> m_vtCtrlID;
    RECT m_rcCall[2];
};
