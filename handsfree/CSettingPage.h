#pragma once
// CSettingPage: the phone sub page 7, the phone link's settings: the unit's
// device name and PIN as the phone service reports them, which of the two
// the base input keyboard edits, and three on/off options. It keeps no
// setting: every change is a key or a command for PhoneLinkSvc.
//
// Threads: reports arrive under the page lock on any thread; the window
// thread's edit commands take the same lock (they enable and disable the
// fields and keys that a report's letter case code also touches).

#include "handsfree/CBtBasePage.h"

#include <vector>

class CSettingPage : public CBtBasePage {
public:
    CSettingPage();
    ~CSettingPage() override;

    void InitLanguage() override;
    LRESULT DefWindowProcW(UINT message, WPARAM wParam, LPARAM lParam) override;
    void InqInfo() override;
    LONG OnBluetoothInfo(UINT code, LPARAM value) override;
    void DeleteSelfCtrl() override;

protected:
    void CreateCtrls() override;

private:
    void SetCheck(UINT ctrlId, LPARAM state);
    void EditName();
    void EditPin();
    void EnableCtrlOf(UINT ctrlId, bool enable);

    std::vector<UINT> m_vtCtrlID;
};
