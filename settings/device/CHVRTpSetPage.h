#pragma once
// CHVRTpSetPage: the touch-panel sub page (sub-page id 14): a picture, a
// notice and an OK button whose key (a common key) goes to CommSvc through
// the base. It names no layout: its three controls are built in code. It
// reads no service data.
//
// Threads: everything runs on the host's window thread.

#include "settings/frame/CHVRSettingBase.h"

class CHVRTpSetPage : public CHVRSettingBase {
public:
    CHVRTpSetPage();
    ~CHVRTpSetPage() override;

    int InitPage() override;
    int ClosePage() override;
    int ShowPage(int show) override;
    void InitLanguage() override;
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

protected:
    void CreateCtrls() override;

private:
    void ShowTexts();
};
