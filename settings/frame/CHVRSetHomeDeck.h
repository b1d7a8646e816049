#pragma once
// CHVRSetHomeDeck: the settings menu, the column of buttons beside every
// settings sub page, shown a screen (one button per placeholder) at a time
// with one paging arrow. Which buttons are listed comes from the unit's
// function flags (CommSvc WPARAM_COMM_FUCNTIONEX), read once in InitPage.
//
// The frame creates one menu on its first switch, forwards every window
// message to it before the sub page and passes it the ShowOnePage,
// HighLightOneBtn and Subpage2Btnid calls of the sub pages. The menu binds
// no settings service; the keys its layout binds to the buttons open the
// sub pages.

#include "settings/frame/CHVRSettingBase.h"

#include "host/CommBlocks.h"

#include <vector>

class CHVRSetHomeDeck : public CHVRSettingBase {
public:
    CHVRSetHomeDeck();
    ~CHVRSetHomeDeck() override;

    // Layout (or CreateCtrls), the function flags from CommSvc, the list,
    // the first screen and the texts; returns 1. Binds no SettingSvc.
    int InitPage() override;
    // Hides the page; returns 0.
    int ClosePage() override;
    int ShowPage(int show) override;
    void InitLanguage() override;
    // The paging arrows, then the host's DefWindowProcW, whose result it
    // returns.
    LRESULT DefWindowProcW(UINT message, WPARAM wParam, LPARAM lParam) override;
    // Keeps the first WPARAM_COMM_FUCNTIONEX block; always 1.
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

    // Turns to the screen that holds the button.
    void ShowOnePage(UINT btnId) override;
    // Enables every listed button, turns to the button's screen and disables
    // it: the mark of the open sub page.
    void HighLightOneBtn(UINT btnId) override;
    // The menu button of a sub page; 0xFFFFFFFF when it has none.
    UINT Subpage2Btnid(UINT subPageId) override;

    // Hides the placeholders and buttons and lists the buttons that exist
    // and whose mask bit is set (1891 always when it exists).
    void InitShowList(unsigned long mask);
    // Places and shows the buttons of the current screen, hides the others.
    void ShowBaseItem();
    // Items per screen: the highest existing placeholder's number (0 to 5).
    int GetPageItemCount();
    // The code-built layout: background and separators only.
    void DynamicCreateCtrlsArm();

protected:
    void CreateCtrls() override;

private:
    unsigned long BuildMenuItemMask() const;
    void OnFunctionEx(LPARAM block);
    void ShowCtrlIf(UINT ctrlId, int show);
    void EnableCtrlIf(UINT ctrlId, BOOL enable);
    void PlaceItem(UINT btnId, UINT placeId);
    void ShowArrows(bool lastScreen);
    int ListPosition(UINT btnId) const;

    // Fields, in their documented order.
    int m_bFunctionHeld;
    stFunctionExInfo m_stFunctionExInfo;
    int m_iBaseShowPage;
    std::vector<UINT> m_vecCtrl;
};
