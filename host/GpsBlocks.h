#pragma once
// The GPS receiver record that the host processor sends to the GPS monitor
// page as WM_HVRSETTINGINFO code 254 (lParam points to it): six strings of
// the pages' string class in a row. It holds string objects, so its byte
// size is not the contract's: the page copies the strings, and the sender
// keeps the record. Whoever makes or reads one includes
// common/CHVRString.h (the contract's string, see IHostProcessor.h).

#include "platform/Types.h"

#include <cstddef>

class CHVRString;

inline constexpr UINT kSettingGpsRecord = 254;
inline constexpr size_t kGpsRecordStrings = 6;

template <class String>
struct GpsMonRecord {
    String astrData[kGpsRecordStrings];
};
using stGpsMonDatas = GpsMonRecord<CHVRString>;
