#pragma once
// CPairRecordPagePairOne: the phone sub page 4 (also opened for 3), the
// paired devices: the first five records of the plug-in's pair table as a
// list with the connected device's row selected, the unit's name and PIN,
// and connect, disconnect and delete for the chosen pairing; the device
// search button only while nothing is connected and one of the first three
// records is free. Commands go to PhoneLinkSvc; the page learns their result
// from the next pair table.
//
// Threads: reports arrive under the page lock on any thread; the window
// thread's commands read the list and write the message line under the same
// lock. The pair table is the module's, read and written under the module
// lock (never held while a page lock is taken).

#include "handsfree/CBtBasePage.h"

#include "common/CHVRString.h"

class CPairRecordPagePairOne : public CBtBasePage {
public:
    CPairRecordPagePairOne();
    ~CPairRecordPagePairOne() override;

    int InitPage() override;
    void InitLanguage() override;
    LRESULT DefWindowProcW(UINT message, WPARAM wParam, LPARAM lParam) override;
    void InqInfo() override;
    LONG OnBluetoothInfo(UINT code, LPARAM value) override;

    // The first record (0..7) marked connected; -1 when none is.
    static int GetCurConnectDevice();
    void EnableCtrlsWhenConnctingState(int enable);
    // The action buttons: four from x 324 with the search button, or three
    // from x 393 without it.
    void ShowSearchBtn(int bShow);

protected:
    void CreateCtrls() override;

private:
    void SetUpList(int columnWidth);
    void OnPairTableReport(LPARAM block);
    void WriteRow(IHVRCtrlBase* list, int row, const std::u16string& text);
    void RemoveRowsFrom(IHVRCtrlBase* list, int firstRemoved);
    void OnCommand(UINT ctrlId);
    void ShowNameLine();
    void ShowPinLine();

    CHVRString m_strDeviceName;
    CHVRString m_strPinCode;
};
