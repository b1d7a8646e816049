#pragma once
// CHVRCanBusSetHomeDeck: the vehicle function menu beside every sub page.
// One button per function the car's mask marks available, six to a screen on
// an arc, or five to a screen with the up and down arrows when there are more.
// A press on a function button is not the menu's: it travels through the
// frame's relay to the open sub page (or the frame) as that page's key. The
// frame makes the menu on its first switch and deletes it on close; the
// screen shown and the screen count are class statics that outlive a menu
// object.

#include "vehicle/CHVRCanBusBassPage.h"

#include <vector>

struct stFunsCtrl {
    RECT rcBtn;
    RECT rcText;
    int nFlag;
    UINT uCtrlID;
};

class CHVRCanBusSetHomeDeck : public CHVRCanBusBassPage {
public:
    CHVRCanBusSetHomeDeck();
    ~CHVRCanBusSetHomeDeck() override;

    // The base InitPage, then QueryCommInfo; 1.
    int InitPage() override;
    int ShowPage(int show) override;
    // The two arrows; 1 for every message, nothing passed on.
    LRESULT DefWindowProcW(UINT message, WPARAM wParam, LPARAM lParam) override;
    // Code 255 with a block rebuilds the list; every message then goes to the
    // host's WindowProc.
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
    // Marks the open page's button (the one disabled button), sets the title
    // and turns to the screen that holds the button.
    void HighLightOneBtn(UINT ctrlId) override;

    static int m_nCurPage;
    static int m_nTotlePage;
    static unsigned char m_sbyCurSubPageID;

protected:
    // Asks CarBusSvc for the function mask.
    void QueryCommInfo() override;
    void AddFunsCtrlToVector();
    void InitFunCtrlRect();
    void ShowCurPage(int screen);

    std::vector<stFunsCtrl> m_vecFunsCtrls;
    int m_nPerPage;
    RECT m_rcFunBtn[vehicle::kMenuSlotCount];
    RECT m_rcFunText[vehicle::kMenuSlotCount];

private:
    int ListedCount() const;
    void ShowArrow(UINT ctrlId, bool show);
};
