#pragma once
// CHVRCanBusSubPage: what every vehicle sub page does on top of the base:
// InitPage binds CarBusSvc (base), marks the page's own menu button, then
// asks CarBusSvc for the page's codes in their order. A page class hands its
// button and codes in as data (CarSubPageInfo).

#include "vehicle/CHVRCanBusBassPage.h"

#include <span>

struct CarSubPageInfo {
    UINT uMenuBtn;                     // the menu button HighLightOneBtn marks
    std::span<const UINT> queryCodes;  // QueryCarInfo codes, flags code first
};

class CHVRCanBusSubPage : public CHVRCanBusBassPage {
public:
    explicit CHVRCanBusSubPage(const CarSubPageInfo& info);
    ~CHVRCanBusSubPage() override;

    // The base InitPage, HighLightOneBtn with the page's button, then
    // QueryCommInfo; 1.
    int InitPage() override;

protected:
    void QueryCommInfo() override;

private:
    const CarSubPageInfo& m_info;
};
