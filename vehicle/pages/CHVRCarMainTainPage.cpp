/*
 * Places the rows in columns of its own and writes the maintenance text and the numbers straight
 * from the block. The tab engine calls in through two overrides: PlaceRow puts one row at a
 * position, and ShowValues fills the controls without calling the base version.
 */
#include "vehicle/pages/CHVRCarMainTainPage.h"

#include "vehicle/MainTainIds.h"

#include "common/CHVRString.h"
#include "host/IHVRCtrlBase.h"

#include <cstring>
#include <iterator>

using namespace vehicle::maintain;

CHVRCarMainTainPage::CHVRCarMainTainPage() : CHVRCarTabPage(kInfo, kTable) {}

void CHVRCarMainTainPage::PlaceRow(const stSubFunsRow& row, int position)
{
    for (int column = 0; column < kCarColumns; ++column) {
        IHVRCtrlBase* control = GetCtrl(static_cast<int>(row.auCtrlID[column]));
        if (!control)
            continue;
        // The position is used as an index as it comes, so it must lie within the column's slots.
        RECT rect = Column(column)[position];
        if (row.auCtrlID[column] == kTextCtrl) {
            // The text control takes its corner and height from the slot but has a width of its
            // own; other controls fill their slot.
            control->MoveCtrl(rect.left, rect.top, kTextWidth, rect.bottom - rect.top);
            control->SetTextFormat(kTextFormat);
            continue;
        }
        control->SetCtrlRect(&rect);
        control->SetTextFormat(kFormats[column]);
    }
}

// The text is read as at most 260 units and always ends there.
void CHVRCarMainTainPage::ShowValues(const BYTE* block)
{
    CARMAINTAININFO info;
    std::memcpy(&info, block, sizeof(info));
    // One unit more than the block's text, since a text that fills its field brings no terminator.
    WCHAR ownText[kCarMainTainTextUnits + 1];
    std::memcpy(ownText, info.szText, sizeof(info.szText));
    ownText[kCarMainTainTextUnits] = 0;
    // A unit byte past the table gives an empty unit, and the number is still shown.
    const WCHAR* distanceUnit = info.byDistanceUnit < std::size(kDistanceUnits)
                                    ? GetLanguageFileText(kUnitFile, kDistanceUnits[info.byDistanceUnit])
                                    : u"";
    const CHVRString distance(distanceUnit);
    const CHVRString second(GetLanguageFileText(kSecondUnitFile, kSecondUnitEntry));
    for (const Value& value : kValues) {
        IHVRCtrlBase* control = GetCtrl(static_cast<int>(value.ctrl));
        if (!control)
            continue;
        INT number = 0;
        std::memcpy(&number, info.abyValue[value.index], sizeof(number));
        CHVRString text;
        // Each entry of kValues says which number it reads and whether that number takes the
        // distance unit or the second one.
        text.Format(kValueFormat, number, static_cast<LPCWSTR>(value.distance ? distance : second));
        control->SetText(text);
    }
    IHVRCtrlBase* text = GetCtrl(static_cast<int>(kTextCtrl));
    if (text)
        text->SetText(ownText);
}
