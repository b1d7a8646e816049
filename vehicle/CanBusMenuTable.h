#pragma once
// The function menu's data: its buttons in menu order with the mask bit of
// each (bit i stands for sub page i + 2), and its six slots on the arc.

#include "common/PageBox.h"
#include "platform/Types.h"
#include "vehicle/VehicleIds.h"

namespace vehicle {

struct MenuButton {
    UINT uCtrlID;
    UINT uMaskBit;
};

// Forty buttons; bit 22 (sub page 24) has none.
inline constexpr MenuButton kMenuButtons[] = {
    {kBtnAirInfo, 23},     {kBtnAirCtrl, 0},      {kBtnDoorLock, 1},      {kBtnRemote, 2},
    {kBtnCarLightSet, 3},  {kBtnAirCondition, 4}, {kBtnComfort, 5},       {kBtnAssist, 7},
    {kBtnParkAlarm, 8},    {kBtnCheckOil, 11},    {kBtnTimeSet, 9},       {kBtnCarSetting, 15},
    {kBtnZuheyibiao, 12},  {kBtnKeySet1, 13},     {kBtnKeySet2, 14},      {kBtnEngerHeating, 16},
    {kBtnDriverSelf, 21},  {kBtnSpeedDriver, 18}, {kBtnOilInfo, 17},      {kBtnUnitSet, 10},
    {kBtnStateInfo, 20},   {kBtnWarnRec, 19},     {kBtnFactory, 6},       {kBtnEsc, 24},
    {kBtnTire, 25},        {kBtnDriver, 26},      {kBtnCarLight, 27},     {kBtnRearSee, 28},
    {kBtnWinAndDoor, 29},  {kBtnMoreFunc, 30},    {kBtnDriverData, 31},   {kBtnMainTain, 32},
    {kBtnComfortElect, 33}, {kBtnCarState, 34},   {kBtnLuntaiView, 35},   {kBtnWipers, 36},
    {kBtnAudio, 37},       {kBtnCarSet, 38},      {kBtnClimateSet, 39},   {kBtnCarSetEx, 40},
};
static_assert(sizeof(kMenuButtons) / sizeof(kMenuButtons[0]) == 40);

// Slot rectangles: the button's and its text's.
struct MenuSlot {
    Box btn;
    Box text;
};

inline constexpr MenuSlot kMenuSlotBoxes[kMenuUsedSlots] = {
    {{0, 66, 174, 71}, {46, 71, 124, 60}},   {{23, 142, 174, 71}, {76, 147, 124, 60}},
    {{40, 218, 174, 71}, {96, 223, 120, 60}}, {{40, 294, 174, 71}, {96, 299, 120, 60}},
    {{23, 370, 174, 71}, {76, 375, 124, 60}}, {{6, 446, 174, 71}, {46, 451, 124, 60}},
};

} // namespace vehicle
