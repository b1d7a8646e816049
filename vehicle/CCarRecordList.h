#pragma once
// CCarRecordList: a list control filled from a record set (CARRECORDSET):
// the set record numbers in ascending order, at most 260, each row the
// entry of that number in the record file the set names. Surplus rows are
// deleted from the end, existing rows replaced in place, the rest appended.
// Used by the comfort electronics page and the record pages.

#include "host/CarBusBlocks.h"
#include "platform/Types.h"

class CHVRPage;
struct IHVRCtrlBase;

class CCarRecordList {
public:
    static constexpr size_t kMaxRecords = 260;

    // The index an appended row's record carries: its row number, or (as
    // the warning and car state pages hand it) the last replaced row's
    // index, -1 before any. The list appends at its end either way.
    enum class AppendIndex { Row, LastReplaced };

    struct Source {
        const WCHAR* pszFileFormat; // "WarningRec%d.lng": the set's file number goes in
        UINT uFirstByte;            // the first bit byte read (the state page skips byte 0)
        AppendIndex appendIndex;
    };

    // The list's column (the list's width) and set-up, and the scroll bar
    // bound to it when there is one.
    static void SetUp(IHVRCtrlBase* list, IHVRCtrlBase* scrollBar);
    // Texts through page's language look-up; nothing without a list.
    static void Fill(CHVRPage& page, IHVRCtrlBase* list, const CARRECORDSET& records, const Source& source);
};
