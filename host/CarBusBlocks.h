#pragma once
// Data blocks of WM_HVRCANBUSINFO (CarBusSvc) that the vehicle pages read. A
// report carries only a pointer, so each block's size is fixed here: pages
// copy a block with memcpy and never read past that size, and the stand-in
// services never hand out a shorter block.

#include "host/Messages.h"
#include "platform/Types.h"

#include <cstddef>

// Code 255 (kCanBusFunctionMask): the car's function mask, 128 bits. Bit i
// (byte i / 8, bit i % 8, least significant first) marks vehicle sub page
// i + 2 available.
struct CARFUNSMASK {
    BYTE abyMask[kCanBusFunctionMaskSize];
};
static_assert(sizeof(CARFUNSMASK) == 16);

// The function flags of one tab page (its flags code, e.g. 3 for the
// air-control page): 128 flags, flag n is bit n % 8 of byte n / 8.
inline constexpr UINT kCarFlagsSize = 16;
struct CARSETSUBPAGEFUNS {
    BYTE abyFlags[kCarFlagsSize];
};
static_assert(sizeof(CARSETSUBPAGEFUNS) == 16);

// Code 2: the air-control page's values, byte k the value of item k.
inline constexpr UINT kCarAirCtrlFlagsCode = 3;
inline constexpr UINT kCarAirCtrlValuesCode = 2;
inline constexpr UINT kCarAirCtrlItemCount = 8;
struct CARAIRCTRLVALUES {
    BYTE abyValue[kCarAirCtrlItemCount];
};
static_assert(sizeof(CARAIRCTRLVALUES) == 8);

// The values blocks of the other tab pages: where the contract gives no size,
// one past the highest byte a page reads.
inline constexpr UINT kCarDoorLockValuesCode = 4;
inline constexpr UINT kCarDoorLockValuesSize = 23;
inline constexpr UINT kCarRemoteValuesCode = 6;
inline constexpr UINT kCarRemoteValuesSize = 6;
inline constexpr UINT kCarClimateSetValuesCode = 73;
inline constexpr UINT kCarClimateSetValuesSize = 2;
inline constexpr UINT kCarComfortValuesCode = 10;
inline constexpr UINT kCarComfortValuesSize = 8;
inline constexpr UINT kCarWipersValuesCode = 65;
inline constexpr UINT kCarWipersValuesSize = 1;
// Flags codes of those pages: 16 bytes each.
inline constexpr UINT kCarComfortFlagsCode = 11;
inline constexpr UINT kCarWipersFlagsCode = 66;
inline constexpr UINT kCarDoorLockFlagsCode = 5;
inline constexpr UINT kCarRemoteFlagsCode = 7;
inline constexpr UINT kCarClimateSetFlagsCode = 74;

inline constexpr UINT kCarWinAndDoorFlagsCode = 51;
inline constexpr UINT kCarWinAndDoorValuesCode = 50;
inline constexpr UINT kCarWinAndDoorValuesSize = 3;
inline constexpr UINT kCarRearSeeFlagsCode = 49;
inline constexpr UINT kCarRearSeeValuesCode = 48;
inline constexpr UINT kCarRearSeeValuesSize = 5;
inline constexpr UINT kCarCarLightFlagsCode = 47;
inline constexpr UINT kCarCarLightValuesCode = 46;
inline constexpr UINT kCarCarLightValuesSize = 11;

inline constexpr UINT kCarAssistFlagsCode = 15;
inline constexpr UINT kCarAssistValuesCode = 14;
inline constexpr UINT kCarAssistValuesSize = 7;
inline constexpr UINT kCarParkAlarmFlagsCode = 17;
inline constexpr UINT kCarParkAlarmValuesCode = 16;
inline constexpr UINT kCarParkAlarmValuesSize = 8;
inline constexpr UINT kCarEscFlagsCode = 41;
inline constexpr UINT kCarEscValuesCode = 40;
inline constexpr UINT kCarEscValuesSize = 1;
inline constexpr UINT kCarDriverFlagsCode = 45;
inline constexpr UINT kCarDriverValuesCode = 44;
inline constexpr UINT kCarDriverValuesSize = 9;

// Code 42: the tyre settings page's values.
inline constexpr UINT kCarTireFlagsCode = 43;
inline constexpr UINT kCarTireValuesCode = 42;
struct CARTIREINFO {
    BYTE byState0;     // item 0
    BYTE byState2;     // item 2
    BYTE byNoUnit;     // 0: the reading is followed by its unit
    BYTE byReserved3;
    BYTE abyReading[4]; // signed int32, item 3
    BYTE byShowTip;    // non-zero: open tip panel 3
    BYTE byTipEntry;   // its text's entry
};
static_assert(sizeof(CARTIREINFO) == 10);
static_assert(offsetof(CARTIREINFO, abyReading) == 4);
static_assert(offsetof(CARTIREINFO, byTipEntry) == 9);

// Code 62: the wheel read-out.
inline constexpr UINT kCarTireViewCode = 62;
struct CARTIREVIEWINFO {
    BYTE byStatus;
    BYTE byUnit;
    BYTE abyMark[4];
    BYTE abyReserved6[2];
    BYTE abyReading[4][4]; // four float32 readings
};
static_assert(sizeof(CARTIREVIEWINFO) == 24);
static_assert(offsetof(CARTIREVIEWINFO, abyMark) == 2);
static_assert(offsetof(CARTIREVIEWINFO, abyReading) == 8);

// The comfort electronics page: flags code 59, values code 58, records 929.
inline constexpr UINT kCarComfortElectFlagsCode = 59;
inline constexpr UINT kCarComfortElectValuesCode = 58;
inline constexpr UINT kCarComfortElectRecordsCode = 929;
struct CARCOMFORTELECTINFO {
    BYTE byUnit;
    BYTE abyReserved1[3];
    BYTE abyValue[4];   // float32
    BYTE abyMaximum[4]; // float32
};
static_assert(sizeof(CARCOMFORTELECTINFO) == 12);
static_assert(offsetof(CARCOMFORTELECTINFO, abyValue) == 4);
static_assert(offsetof(CARCOMFORTELECTINFO, abyMaximum) == 8);
inline constexpr UINT kCarRecordSetBytes = 50;
struct CARRECORDSET {
    BYTE byFile;                       // n of the record file's name
    BYTE abyRecords[kCarRecordSetBytes]; // bit j of byte k: record 8k + j
};
static_assert(sizeof(CARRECORDSET) == 51);
static_assert(offsetof(CARRECORDSET, abyRecords) == 1);

// The individual settings page: flags code 37, values code 36.
inline constexpr UINT kCarDriverSelfFlagsCode = 37;
inline constexpr UINT kCarDriverSelfValuesCode = 36;
inline constexpr UINT kCarDriverSelfValuesSize = 11;

// Code 32: the speed and driving aids page's block.
inline constexpr UINT kCarSpeedFlagsCode = 33;
inline constexpr UINT kCarSpeedCode = 32;
struct CARDRIVERASSPEED {
    BYTE abyState[6];  // indicator 0xC1E5, then indicators 1 to 5
    BYTE abyNumber[5]; // numbers of indicators 1 to 5
    BYTE abyReserved[21];
};
static_assert(sizeof(CARDRIVERASSPEED) == 32);
static_assert(offsetof(CARDRIVERASSPEED, abyNumber) == 6);

// Code 54: the driving data page's block; integers signed 32-bit.
inline constexpr UINT kCarDriverDataFlagsCode = 55;
inline constexpr UINT kCarDriverDataCode = 54;
inline constexpr UINT kCarDriverDataGroups = 3;
struct CARDRIVERDATAGROUP {
    BYTE abyValue[5][4]; // values 1 to 5
};
struct CARDRIVERDATA {
    BYTE byUnitA;
    BYTE byUnitC;
    BYTE byUnitD;
    BYTE byUnitB;
    BYTE byGroup;
    BYTE abyReserved[3];
    CARDRIVERDATAGROUP groups[kCarDriverDataGroups];
};
static_assert(sizeof(CARDRIVERDATA) == 68);
static_assert(offsetof(CARDRIVERDATA, byGroup) == 4);
static_assert(offsetof(CARDRIVERDATA, groups) == 8);

// Codes 34 and 35: the warning and state records (CARRECORDSET's layout).
inline constexpr UINT kCarWarnRecCode = 34;
inline constexpr UINT kCarStateRecCode = 35;
using CARSETEX_STRUCT_CARINFOREC = CARRECORDSET;

// The car state page: code 60 the state, 961 and 962 its two record lists
// (the record set five bytes on).
inline constexpr UINT kCarStateCode = 60;
inline constexpr UINT kCarStateSize = 76;
inline constexpr UINT kCarStateList1Code = 961;
inline constexpr UINT kCarStateList2Code = 962;
inline constexpr UINT kCarStateRecordOffset = 5;
struct CARSTATEINFO {
    BYTE abyState[kCarStateSize];
};
static_assert(sizeof(CARSTATEINFO) == 76);
struct CARSTATERECORDS {
    BYTE abyReserved[kCarStateRecordOffset];
    CARRECORDSET records;
};
static_assert(sizeof(CARSTATERECORDS) == 56);
static_assert(offsetof(CARSTATERECORDS, records) == 5);

// The setup pages: flags and values codes with the bytes each reads.
inline constexpr UINT kCarSettingFlagsCode = 29;
inline constexpr UINT kCarSettingValuesCode = 28;
inline constexpr UINT kCarSettingValuesSize = 8;
inline constexpr UINT kCarSetFlagsCode = 70;
inline constexpr UINT kCarSetValuesCode = 69;
inline constexpr UINT kCarSetValuesSize = 3;
inline constexpr UINT kCarSetExCode = 75;
inline constexpr UINT kCarSetExSize = 4;
inline constexpr UINT kCarTimeFlagsCode = 19;
inline constexpr UINT kCarTimeValuesCode = 18;
inline constexpr UINT kCarTimeValuesSize = 2;
inline constexpr UINT kCarUnitFlagsCode = 21;
inline constexpr UINT kCarUnitValuesCode = 20;
inline constexpr UINT kCarUnitValuesSize = 6;

// The factory page (flags 13; its values, code 12, are not read) and the
// vehicle audio page (flags 68, values 67).
inline constexpr UINT kCarFactoryFlagsCode = 13;
inline constexpr UINT kCarFactoryValuesCode = 12;
inline constexpr UINT kCarAudioFlagsCode = 68;
inline constexpr UINT kCarAudioValuesCode = 67;
inline constexpr UINT kCarAudioValuesSize = 5;

// Code 22: the check-oil page's values (25 bytes read).
inline constexpr UINT kCarCheckOilFlagsCode = 23;
inline constexpr UINT kCarCheckOilCode = 22;
struct CARCHECKOILINFO {
    BYTE abyDistance1[4];
    BYTE abyValue1[4];
    BYTE abyDistance2[4];
    BYTE abyValue2[4];
    BYTE abyBarMax[4];
    BYTE abyBarPos[4];
    BYTE byState;
};
static_assert(sizeof(CARCHECKOILINFO) == 25);
static_assert(offsetof(CARCHECKOILINFO, byState) == 24);

// Code 30: the trip computer (88 bytes); 31 its flags; 71 and 72 its time
// read-out.
inline constexpr UINT kCarOilInfoFlagsCode = 31;
inline constexpr UINT kCarOilInfoCode = 30;
inline constexpr UINT kCarOilTimeCode = 71;
inline constexpr UINT kCarOilTimeShowCode = 72;
inline constexpr UINT kCarOilTimeSize = 3;
inline constexpr UINT kCarOilTimeShowSize = 1;
struct CAROILROADLICHENGINFOEX {
    BYTE abyField[11][4]; // offsets 0 to 40, read by the table of the page
    BYTE byGroup;
    BYTE abyPad45[3];
    BYTE abyConsumptionUnit[4];
    BYTE abyDistanceUnit[4];
    BYTE abySpeedUnit[4];
    BYTE abyReserved60[28];
};
static_assert(sizeof(CAROILROADLICHENGINFOEX) == 88);
static_assert(offsetof(CAROILROADLICHENGINFOEX, byGroup) == 44);
static_assert(offsetof(CAROILROADLICHENGINFOEX, abyConsumptionUnit) == 48);
static_assert(offsetof(CAROILROADLICHENGINFOEX, abySpeedUnit) == 56);

// Code 56: the maintenance page's block (540 bytes): a text of at most 260
// UTF-16 units, the distance unit and four numbers.
inline constexpr UINT kCarMainTainFlagsCode = 57;
inline constexpr UINT kCarMainTainCode = 56;
inline constexpr UINT kCarMainTainTextUnits = 260;
struct CARMAINTAININFO {
    WCHAR szText[kCarMainTainTextUnits];
    BYTE byDistanceUnit;
    BYTE abyPad521[3];
    BYTE abyValue[4][4]; // int32 at 524, 528, 532, 536
};
static_assert(sizeof(CARMAINTAININFO) == 540);
static_assert(offsetof(CARMAINTAININFO, byDistanceUnit) == 520);
static_assert(offsetof(CARMAINTAININFO, abyValue) == 524);

// The instrument page (flags 39, values 38: a state, a float at offset 4 and
// a bar byte at 8) and the more-functions page (flags 53, values 52).
inline constexpr UINT kCarClusterFlagsCode = 39;
inline constexpr UINT kCarClusterCode = 38;
struct CARCLUSTERINFO {
    BYTE byState;
    BYTE abyReserved1[3];
    BYTE abyValue[4]; // float32
    BYTE byBar;
};
static_assert(sizeof(CARCLUSTERINFO) == 9);
static_assert(offsetof(CARCLUSTERINFO, byBar) == 8);
inline constexpr UINT kCarMoreFuncFlagsCode = 53;
inline constexpr UINT kCarMoreFuncValuesCode = 52;
inline constexpr UINT kCarMoreFuncValuesSize = 10;

// Code 26: the heating page's block (15 bytes): state, duration, three
// timers (active, hour, minute, selector) and the clock format.
inline constexpr UINT kCarHeatingFlagsCode = 27;
inline constexpr UINT kCarHeatingCode = 26;
inline constexpr UINT kCarHeatingTimers = 3;
struct CARHEATINGTIMER {
    BYTE byActive;
    BYTE byHour;
    BYTE byMinute;
    BYTE bySelector;
};
struct CARHEATINGINFO {
    BYTE byState;
    BYTE byDuration;
    CARHEATINGTIMER timers[kCarHeatingTimers];
    BYTE by24Hour;
};
static_assert(sizeof(CARHEATINGINFO) == 15);
static_assert(offsetof(CARHEATINGINFO, timers) == 2);
static_assert(offsetof(CARHEATINGINFO, by24Hour) == 14);

// Code 8: the light settings page's values.
inline constexpr UINT kCarLightSetFlagsCode = 9;
inline constexpr UINT kCarLightSetValuesCode = 8;
struct CARLIGHTSETVALUES {
    BYTE byDuration;         // seconds
    BYTE abyFlags[3];        // bytes 1 to 3
    BYTE abyLongDuration[4]; // signed int32, seconds
    BYTE abyTime[4];         // float32
};
static_assert(sizeof(CARLIGHTSETVALUES) == 12);
static_assert(offsetof(CARLIGHTSETVALUES, abyLongDuration) == 4);
static_assert(offsetof(CARLIGHTSETVALUES, abyTime) == 8);

// Code 24: the climate display's block (fields not listed are not read).
inline constexpr UINT kCarAirCondFlagsCode = 25;
inline constexpr UINT kCarAirCondCode = 24;
struct CARAIRCONDINFO {
    BYTE byReserved0;
    BYTE byStateA;   // indicator 0xC464, picture of 0xC46D
    BYTE byStateB;   // indicator 0xC466, picture of 0xC46C
    BYTE byStateC;   // indicator 0xC465, picture of 0xC46E
    BYTE byMode;     // 0 to 3
    BYTE byBarRange; // level bar: code 6
    BYTE byBarLevel; // level bar: code 171
    BYTE byPic473;
    BYTE byPic474;
    BYTE abyReserved9[3];
    BYTE abyTemp1[4]; // float32, read with memcpy
    BYTE abyTemp2[4]; // float32
    BYTE byUnit;      // non-zero: Fahrenheit
    BYTE byInd467;
    BYTE byInd468;
    BYTE byInd469;
    BYTE byPic477;
    BYTE byPic478;
};
static_assert(sizeof(CARAIRCONDINFO) == 26);
static_assert(offsetof(CARAIRCONDINFO, byStateA) == 1);
static_assert(offsetof(CARAIRCONDINFO, byPic474) == 8);
static_assert(offsetof(CARAIRCONDINFO, abyTemp1) == 12);
static_assert(offsetof(CARAIRCONDINFO, abyTemp2) == 16);
static_assert(offsetof(CARAIRCONDINFO, byUnit) == 20);
static_assert(offsetof(CARAIRCONDINFO, byPic478) == 25);
