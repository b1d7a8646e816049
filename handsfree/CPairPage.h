#pragma once
// CPairPage: the phone sub page 3 that shows a pairing: a picture or the
// waiting animation, the number the phone service sends, the unit's
// Bluetooth name and PIN, and one button. The frame never opens it (it maps
// 3 to 4); it is made through the plug-in's page maker.
//
// Threads: reports arrive under the page lock; the texts kept are read
// under it too.

#include "handsfree/CBtBasePage.h"

#include <string>
#include <vector>

class CPairPage : public CBtBasePage {
public:
    CPairPage();
    ~CPairPage() override;

    void InitLanguage() override;
    LRESULT DefWindowProcW(UINT message, WPARAM wParam, LPARAM lParam) override;
    void InqInfo() override;
    LONG OnBluetoothInfo(UINT code, LPARAM value) override;
    void DeleteSelfCtrl() override;

protected:
    void CreateCtrls() override;

private:
    void ShowLine(UINT ctrlId, int entry, const std::u16string& text);
    void ShowPicture(int image);
    void ShowWaiting(LPARAM number);

    std::u16string m_strDeviceName;
    std::u16string m_strPinCode;
    std::vector<UINT> m_vtCtrlID;
};
