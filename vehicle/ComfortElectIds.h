#pragma once
// The comfort electronics page (sub page 35): files, codes, controls, units
// and the record list.

#include "host/CarBusBlocks.h"
#include "vehicle/CHVRCanBusSubPage.h"
#include "vehicle/VehicleIds.h"

namespace vehicle::comfortelect {

inline constexpr const WCHAR* kSkin = u"CarComfortElectPage.QSkin";
inline constexpr const WCHAR* kXml = u"CarComfortElectPage.Xml";
inline constexpr const WCHAR* kUnitFile = u"Unit.lng";
inline constexpr const WCHAR* kRecordFileFormat = u"CarComfotInfoRec%d.lng";
inline constexpr UINT kQueryCodes[] = {kCarComfortElectFlagsCode, kCarComfortElectValuesCode,
                                       kCarComfortElectRecordsCode};
inline constexpr CarSubPageInfo kInfo = {kBtnComfortElect, kQueryCodes};
inline constexpr int kItemsPerTab = 4;
inline constexpr size_t kHeldFlagBytes = 4;

// Row 1 (flag bit 1, listed when its first control exists) and row 2 (flag
// bit 2, listed when its slider exists).
inline constexpr UINT kRow1[] = {0xCC01, 0xCC02, 0xCC03, 0xCC04};
inline constexpr UINT kRow1Extra[] = {0xCC0A, 0xCC0C, 0xCC0B};
inline constexpr UINT kRow2[] = {0xCC05, 0xCC06, 0xCC07, 0xCC08};
inline constexpr UINT kRow1Flag = 1;
inline constexpr UINT kRow2Flag = 2;
inline constexpr UINT kSlider = 0xCC06;
inline constexpr UINT kUnitText = 0xCC07;
inline constexpr float kSliderScale = 10.0f;

// Unit byte 0 to 4: entries 8 to 12; 5: entry 20; other values: no text.
inline constexpr int kUnitEntries[] = {8, 9, 10, 11, 12, 20};

// Initial texts.
inline constexpr UINT kPageText = 0xCC0A;
inline constexpr const WCHAR* kPageTextStart = u"1/4";
inline constexpr UINT kCountText = 0xCC0C;
inline constexpr const WCHAR* kCountTextStart = u"0";

// The record list and its buttons.
inline constexpr UINT kFirstRowCtrl = 0xCC01;
inline constexpr UINT kLastRowCtrl = 0xCC0C;
inline constexpr UINT kFirstListCtrl = 0xCC0D;
inline constexpr UINT kLastListCtrl = 0xCC12;
inline constexpr UINT kList = 0xCC0E;
inline constexpr UINT kListUp = 0xCC0F;
inline constexpr UINT kListBar = 0xCC10;
inline constexpr UINT kListDown = 0xCC11;
inline constexpr UINT kListClose = 0xCC12;
inline constexpr UINT kListOpen = 0xCC13;
inline constexpr int kShowCtrlOn = 1;

} // namespace vehicle::comfortelect
