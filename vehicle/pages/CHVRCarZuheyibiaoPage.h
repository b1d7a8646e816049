#pragma once
// CHVRCarZuheyibiaoPage: the instrument cluster page (sub page 14): one item
// (a two-picture state, a number and a bar) over the tab engine.

#include "vehicle/CHVRCarTabPage.h"

class CHVRCarZuheyibiaoPage : public CHVRCarTabPage {
public:
    CHVRCarZuheyibiaoPage();

protected:
    void OnCtrlsMade() override;
    void ShowValues(const BYTE* block) override;
};
