#pragma once
// CHVRCanBusTimeSetPage: the car clock's formats (sub page 11): the clock
// row and the date row, each with an extra row the flags may add, over the
// tab engine with a row rule of its own and no arrows.

#include "vehicle/CHVRCarTabPage.h"

class CHVRCanBusTimeSetPage : public CHVRCarTabPage {
public:
    CHVRCanBusTimeSetPage();

protected:
    void BuildRows(const CARSETSUBPAGEFUNS& flags) override;
    void ShowValues(const BYTE* block) override;

private:
    void ListIfPresent(const stSubFunsRow& row, UINT required);
    void SetTexts(const UINT (&ctrls)[2], const WCHAR* text);
};
