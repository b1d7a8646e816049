#pragma once
// CHVRCanBusSubPage: what every vehicle sub page does on top of the base:
// InitPage binds CarBusSvc (base), marks the page's own menu button, then
// asks CarBusSvc for the page's codes in their order. A page class hands its
// button and codes in as data (CarSubPageInfo).
//
// The key table is shared by every page of page id 94. The keys a sub page's
// layout binds are its own: they leave the table when the page goes, so a
// later page with a control of the same id but no key of its own (the tab
// arrows are shared by many layouts) does not send the old page's key. The
// menu's keys stay.

#include "vehicle/CHVRCanBusBassPage.h"

#include <span>
#include <vector>

struct CarSubPageInfo {
    UINT uMenuBtn;                     // the menu button HighLightOneBtn marks
    std::span<const UINT> queryCodes;  // QueryCarInfo codes, flags code first
};

class CHVRCanBusSubPage : public CHVRCanBusBassPage {
public:
    explicit CHVRCanBusSubPage(const CarSubPageInfo& info);
    ~CHVRCanBusSubPage() override;

    // The base InitPage, OnCtrlsMade, HighLightOneBtn with the page's
    // button, then QueryCommInfo; 1.
    int InitPage() override;
    // The host's CreateCtrlFromXml; remembers a key the layout bound.
    int CreateCtrlFromXml(stCtrlData* data) override;

protected:
    void QueryCommInfo() override;
    // Binds a key to one of the page's controls in code; it leaves the
    // shared table with the page, as the layout's keys do.
    void BindOwnKey(UINT ctrlId, UINT keyId);
    // Runs in InitPage once the layout's controls are made, before the menu
    // mark; nothing here.
    virtual void OnCtrlsMade();

private:
    void UnbindOwnKeys();

    const CarSubPageInfo& m_info;
    std::vector<UINT> m_vecBoundCtrls;
};
