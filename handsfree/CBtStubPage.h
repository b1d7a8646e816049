#pragma once
// CBtStubPage: a phone sub page whose own screen is not part of this build
// yet. It follows the sub page contract: the frame controls, its tab marked
// and the phone service told that it is on screen when it is opened, the
// broadcast handed to the host, everything else to the base routing.

#include "handsfree/CBtBasePage.h"

class CBtStubPage : public CBtBasePage {
public:
    CBtStubPage(UINT subPageId, UINT tabCtrlId, const WCHAR* layoutFile);
    ~CBtStubPage() override;

    LRESULT DefWindowProcW(UINT message, WPARAM wParam, LPARAM lParam) override;
    void InqInfo() override;
    LONG OnBluetoothInfo(UINT code, LPARAM value) override;

protected:
    void CreateCtrls() override;

private:
    UINT m_uTabCtrlID;
};
