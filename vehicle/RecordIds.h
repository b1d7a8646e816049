#pragma once
// The record pages: warning records (sub page 21), state records (22) and
// the car state page (36): files, codes and controls.

#include "host/CarBusBlocks.h"
#include "vehicle/CCarRecordList.h"
#include "vehicle/CHVRCanBusSubPage.h"
#include "vehicle/VehicleIds.h"

namespace vehicle::records {

// One record page's data.
struct RecordPage {
    CarSubPageInfo info;
    const WCHAR* pszXml;
    const WCHAR* pszLang;
    UINT uCode;
    UINT uList;
    UINT uScrollUp;
    UINT uScrollDown;
    UINT uScrollBar;
    CCarRecordList::Source source;
};

inline constexpr const WCHAR* kSkin = u"CanBusRecPage.qskin";
inline constexpr UINT kWarnCodes[] = {kCarWarnRecCode};
inline constexpr UINT kStateCodes[] = {kCarStateRecCode};

inline constexpr RecordPage kWarnPage = {
    {kBtnWarnRec, kWarnCodes}, u"CarWarnRec.xml", u"WarningRec.lng", kCarWarnRecCode, 0xC202, 0xC203, 0xC204, 0xC205,
    {u"WarningRec%d.lng", 0, CCarRecordList::AppendIndex::LastReplaced}};
// The state page reads its records from the second bit byte on (record 8).
inline constexpr RecordPage kStatePage = {
    {kBtnStateInfo, kStateCodes}, u"CarStateInfo.xml", u"StateRec.lng", kCarStateRecCode, 0xC207, 0xC208, 0xC209,
    0xC20A, {u"StateRec%d.lng", 1, CCarRecordList::AppendIndex::Row}};

// Scroll-bar set-up, in this order.
struct BarSetUp {
    UINT code;
    WPARAM wParam;
};
inline constexpr BarSetUp kBarSetUp[] = {{8, 1}, {14, 1}, {170, 0}, {9, 0}};
// A WM_VSCROLL of this code from the scroll bar sends CommSvc key 0.
inline constexpr UINT kScrollCodeKey = 4;
inline constexpr UINT kScrollKey = 0;

} // namespace vehicle::records

namespace vehicle::carstate {

inline constexpr const WCHAR* kSkin = u"CanBusCarStatePage.QSkin";
inline constexpr const WCHAR* kXml = u"CanBusCarStatePage.Xml";
inline constexpr UINT kQueryCodes[] = {kCarStateCode, kCarStateList1Code, kCarStateList2Code};
inline constexpr CarSubPageInfo kInfo = {kBtnCarState, kQueryCodes};
inline constexpr const WCHAR* kRecordFile = u"CarStateInfoRec%d.lng";
inline constexpr CCarRecordList::Source kSource = {kRecordFile, 0, CCarRecordList::AppendIndex::LastReplaced};
// The copy is zeroed up to here at construction.
inline constexpr size_t kZeroedBytes = 56;

inline constexpr UINT kOverview = 0xCC21;
inline constexpr UINT kNoEntries = 0xCC22;
inline constexpr UINT kOpenList1 = 0xCC23;
inline constexpr UINT kOpenList2 = 0xCC24;
inline constexpr UINT kListView = 0xCC25;
inline constexpr UINT kList1 = 0xCC26;
inline constexpr UINT kList2 = 0xCC2B;
inline constexpr UINT kScrollUp = 0xCC27;
inline constexpr UINT kScrollDown = 0xCC29;
inline constexpr UINT kScrollBar = 0xCC28;
inline constexpr UINT kBack = 0xCC2A;
inline constexpr UINT kListControls[] = {kScrollUp, kScrollDown, kScrollBar, kBack};
// Bytes of the state that mark entries for the first and the second list.
inline constexpr size_t kList1Bytes[] = {0, 3};
inline constexpr size_t kList2Bytes[] = {1, 4};
inline constexpr BYTE kViewOverview = 0;
inline constexpr BYTE kView1 = 1;
inline constexpr BYTE kView2 = 2;

} // namespace vehicle::carstate
