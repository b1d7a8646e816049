/*
 * Turns a bit set of record numbers into the rows of a list control. SetUp gives the list its
 * column and must come before Fill, which only handles rows. Fill collects the set bits, trims
 * surplus rows and then writes the texts. Nothing is remembered between calls: the list itself is
 * asked for its row count each time.
 */
#include "vehicle/CCarRecordList.h"

#include "common/CHVRString.h"
#include "host/CHVRPage.h"
#include "host/CtrlMsgCodes.h"
#include "host/IHVRCtrlBase.h"
#include "host/stListItem.h"

#include <string>
#include <vector>

namespace {

constexpr UINT kColumnFormat = 36;

} // namespace

void CCarRecordList::SetUp(IHVRCtrlBase* list, IHVRCtrlBase* scrollBar)
{
    if (!list)
        return;
    RECT rect{};
    list->GetCtrlRect(&rect);
    ListColumn column{0, static_cast<int>(rect.right - rect.left), kColumnFormat};
    list->SendCtrlMsg(kListAddColumn, reinterpret_cast<WPARAM>(&column), sizeof(column));
    list->SendCtrlMsg(kListSetup275, 0, 0);
    list->SendCtrlMsg(kListSetup281, 1, 0);
    if (!scrollBar)
        return;
    // The binding is made in both directions, so each control knows the other.
    list->SendCtrlMsg(kCtrlBindPartner, reinterpret_cast<WPARAM>(scrollBar), 0);
    scrollBar->SendCtrlMsg(kSliderBindList, reinterpret_cast<WPARAM>(list), 0);
}

void CCarRecordList::Fill(CHVRPage& page, IHVRCtrlBase* list, const CARRECORDSET& records, const Source& source)
{
    std::vector<int> numbers;
    // The limit is tested in both loops, so collecting stops in the middle of a byte too. Bit 3 of
    // byte 2 is record 19.
    for (UINT byte = source.uFirstByte; byte < kCarRecordSetBytes && numbers.size() < kMaxRecords; ++byte)
        for (UINT bit = 0; bit < 8 && numbers.size() < kMaxRecords; ++bit)
            if ((records.abyRecords[byte] >> bit) & 1)
                numbers.push_back(static_cast<int>(byte * 8 + bit));
    CHVRString file;
    file.Format(source.pszFileFormat, static_cast<int>(records.byFile));
    if (!list)
        return;
    int count = 0;
    list->SendCtrlMsg(kListGetCount, reinterpret_cast<WPARAM>(&count), 0);
    // Deleting from the end leaves the indices of the remaining rows unchanged.
    while (count > static_cast<int>(numbers.size())) {
        list->SendCtrlMsg(kListDeleteItem, static_cast<WPARAM>(count - 1), 0);
        --count;
    }
    int lastIndex = stListItem::kNone;
    for (size_t m = 0; m < numbers.size(); ++m) {
        const WCHAR* entry = page.GetLanguageFileText(file, numbers[m]);
        // The item takes a writable pointer, so the text is copied together with its terminator.
        std::vector<WCHAR> text(entry, entry + std::char_traits<WCHAR>::length(entry) + 1);
        const bool replace = static_cast<int>(m) < count;
        // With three old rows, five records and LastReplaced, rows 3 and 4 both carry index 2.
        if (replace || source.appendIndex == AppendIndex::Row)
            lastIndex = static_cast<int>(m);
        stListItem item;
        item.nIndex = lastIndex;
        item.nSubIndex = 0;
        item.pText = text.data();
        item.nData = 0;
        list->SendCtrlMsg(replace ? kListSetItem : kListAppendItem, reinterpret_cast<WPARAM>(&item), sizeof(item));
        // The vector owns the buffer, so the item gives up its pointer before both go away.
        item.pText = nullptr;
    }
}
