/*
 * Shows up to two rows and a record list that takes their place while open. WindowProc sorts the
 * car's blocks three ways: flags decide which rows exist, values drive the unit text and slider,
 * and records fill the list. Button commands arrive in DefWindowProcW and scroll, open or close
 * the list. m_bListShown links the two paths: TurnCurTab reads it, so flags that arrive while the
 * list is open do not bring the rows up over it.
 */
#include "vehicle/pages/CarComfortElectPage.h"

#include "vehicle/CCarRecordList.h"
#include "vehicle/ComfortElectIds.h"

#include "common/CHVRString.h"
#include "host/CtrlMsgCodes.h"
#include "host/IHVRCtrlBase.h"
#include "host/Messages.h"
#include "host/stListItem.h"
#include "platform/Debug.h"

#include <cmath>
#include <cstring>
#include <iterator>

using namespace vehicle::comfortelect;

namespace {

bool FlagSet(const CARSETSUBPAGEFUNS& flags, UINT flag)
{
    // Flags are packed eight to a byte, lowest bit first: flag 10 is bit 2 of byte 1.
    return (flags.abyFlags[flag / 8] >> (flag % 8)) & 1;
}

// The scaled value as an int, truncated; none for a value that is not
// finite or whose scaled value lies past the range of int.
bool ScaledToInt(float value, int& result)
{
    // 12.34 becomes 123 and -12.34 becomes -123, as the fraction is cut off towards zero.
    const double scaled = std::trunc(static_cast<double>(value) * kSliderScale);
    // Checked before the cast, because converting a double that does not fit an int is undefined
    // in C++. On failure the result is left untouched.
    if (!std::isfinite(scaled) || scaled < -2147483648.0 || scaled > 2147483647.0)
        return false;
    result = static_cast<int>(scaled);
    return true;
}

} // namespace

CarComfortElectPage::CarComfortElectPage()
    : CHVRCanBusSubPage(kInfo), m_nItemsPerTab(kItemsPerTab), m_nTabCount(0), m_nCurTab(0), m_stHeldFuns{},
      m_bFunsHeld(0), m_bListShown(0)
{
    SetSkinPath(kSkin);
    SetXMLPath(kXml);
}

CarComfortElectPage::~CarComfortElectPage()
{
    // Called here, while the held flags and row lists still exist.
    ReleaseCarBus();
}

void CarComfortElectPage::InitLanguage()
{
    IHVRCtrlBase* page = GetCtrl(static_cast<int>(kPageText));
    if (page)
        page->SetText(kPageTextStart);
    IHVRCtrlBase* count = GetCtrl(static_cast<int>(kCountText));
    if (count)
        count->SetText(kCountTextStart);
}

void CarComfortElectPage::OnCtrlsMade()
{
    // The list is set up before ShowList hides it, and the slider is disabled because it only
    // displays the car's value.
    SetUpList();
    IHVRCtrlBase* slider = GetCtrl(static_cast<int>(kSlider));
    if (slider)
        slider->EnableCtrl(FALSE);
    ShowList(FALSE);
}

void CarComfortElectPage::SetUpList()
{
    CCarRecordList::SetUp(GetCtrl(static_cast<int>(kList)), GetCtrl(static_cast<int>(kListBar)));
}

LRESULT CarComfortElectPage::DefWindowProcW(UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_COMMAND) {
        // The low word of the parameter holds the id of the button.
        const UINT command = LOWORD(wParam);
        IHVRCtrlBase* list = GetCtrl(static_cast<int>(kList));
        // The second argument gives the direction: 0 for up, 1 for down. Scrolling needs the list
        // control, while opening and closing work without it.
        if (command == kListUp && list)
            list->SendCtrlMsg(kListScroll, 0, 0);
        else if (command == kListDown && list)
            list->SendCtrlMsg(kListScroll, 1, 0);
        else if (command == kListOpen)
            ShowList(TRUE);
        else if (command == kListClose)
            ShowList(FALSE);
    }
    return CHVRCanBusSubPage::DefWindowProcW(message, wParam, lParam);
}

LRESULT CarComfortElectPage::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_HVRCANBUSINFO && lParam) {
        const BYTE* block = reinterpret_cast<const BYTE*>(lParam);
        if (wParam == kCarComfortElectFlagsCode) {
            TakeFlags(block);
        } else if (wParam == kCarComfortElectValuesCode) {
            CARCOMFORTELECTINFO info;
            // Copied into a local structure, so the code does not depend on how the sender's block
            // is aligned.
            std::memcpy(&info, block, sizeof(info));
            ShowValue(info);
        } else if (wParam == kCarComfortElectRecordsCode) {
            CARRECORDSET records;
            std::memcpy(&records, block, sizeof(records));
            UpdateRecList(records);
        }
    }
    return CHVRCanBusSubPage::WindowProc(message, wParam, lParam);
}

// Only a block whose first four bytes differ from the last one taken
// rebuilds the rows.
void CarComfortElectPage::TakeFlags(const BYTE* block)
{
    // m_bFunsHeld matters for the first block: the held flags start as zeros, so an all-zero block
    // would look already taken and the rows would never be hidden. A change past the compared
    // bytes alone has no effect.
    if (m_bFunsHeld && std::memcmp(m_stHeldFuns.abyFlags, block, kHeldFlagBytes) == 0)
        return;
    std::memcpy(m_stHeldFuns.abyFlags, block, kHeldFlagBytes);
    m_bFunsHeld = 1;
    CARSETSUBPAGEFUNS flags;
    std::memcpy(&flags, block, sizeof(flags));
    InitSubPageFuns(flags);
}

void CarComfortElectPage::InitSubPageFuns(const CARSETSUBPAGEFUNS& flags)
{
    m_vecSubFuns.clear();
    // A row needs both its flag and its first control. If either is missing, all its controls are
    // hidden and it stays out of the list, so later rows move up.
    if (FlagSet(flags, kRow1Flag) && GetCtrl(static_cast<int>(kRow1[0]))) {
        m_vecSubFuns.emplace_back(std::begin(kRow1), std::end(kRow1));
    } else {
        for (UINT ctrlId : kRow1)
            ShowSubCtrl(ctrlId, FALSE);
        // These controls are not part of the row's entry, so TurnCurTab does not switch them.
        for (UINT ctrlId : kRow1Extra)
            ShowSubCtrl(ctrlId, FALSE);
    }
    // The second row depends on the slider, which carries its value.
    if (FlagSet(flags, kRow2Flag) && GetCtrl(static_cast<int>(kSlider))) {
        m_vecSubFuns.emplace_back(std::begin(kRow2), std::end(kRow2));
    } else {
        for (UINT ctrlId : kRow2)
            ShowSubCtrl(ctrlId, FALSE);
    }
    const int rows = static_cast<int>(m_vecSubFuns.size());
    // Rounds up: 2 rows at 1 per tab make 2 tabs, at 2 per tab just 1. No rows is a case of its
    // own, because the formula could otherwise give 1.
    m_nTabCount = rows == 0 ? 0 : (rows - 1) / m_nItemsPerTab + 1;
    // The tab stays as it was; this call applies the new rows to it.
    TurnCurTab(m_nCurTab);
}

void CarComfortElectPage::TurnCurTab(int tab)
{
    m_nCurTab = tab;
    for (size_t i = 0; i < m_vecSubFuns.size(); ++i) {
        const int index = static_cast<int>(i);
        // At 4 rows per tab, tab 1 covers indexes 4 to 7. An open list overrides this and keeps
        // every row hidden.
        const bool shown = tab * m_nItemsPerTab <= index && index < (tab + 1) * m_nItemsPerTab && !m_bListShown;
        for (UINT ctrlId : m_vecSubFuns[i])
            ShowSubCtrl(ctrlId, shown);
    }
}

// Both ends are included, so one id given twice switches a single control. Ids without a control
// are passed over.
void CarComfortElectPage::ShowRange(UINT first, UINT last, int show)
{
    for (UINT ctrlId = first; ctrlId <= last; ++ctrlId) {
        IHVRCtrlBase* control = GetCtrl(static_cast<int>(ctrlId));
        if (control)
            control->ShowCtrl(show ? kShowCtrlOn : vehicle::kShowCtrlHidden);
    }
}

void CarComfortElectPage::ShowList(int show)
{
    // Stored as 0 or 1 before anything is switched, for TurnCurTab to read on later flag blocks.
    m_bListShown = show != 0;
    ShowRange(kFirstRowCtrl, kLastRowCtrl, !show);
    ShowRange(kFirstListCtrl, kLastListCtrl, show);
    // The open button goes with the rows, so it is hidden while the list is open.
    ShowRange(kListOpen, kListOpen, !show);
}

// The unit text, then the slider's range (0 to the maximum x 10) and its
// position (the value x 10); a value without an int form skips its message.
void CarComfortElectPage::ShowValue(const CARCOMFORTELECTINFO& info)
{
    IHVRCtrlBase* unit = GetCtrl(static_cast<int>(kUnitText));
    // A unit byte past the table clears the text, so no unit from an earlier block remains.
    if (unit)
        unit->SetText(info.byUnit < std::size(kUnitEntries) ? GetLanguageFileText(kUnitFile, kUnitEntries[info.byUnit])
                                                            : u"");
    IHVRCtrlBase* slider = GetCtrl(static_cast<int>(kSlider));
    // By now the unit text is written, so it appears even without a slider.
    if (!slider)
        return;
    float value = 0;
    float maximum = 0;
    std::memcpy(&value, info.abyValue, sizeof(value));
    std::memcpy(&maximum, info.abyMaximum, sizeof(maximum));
    int scaled = 0;
    // A maximum of 50 is sent as 500 and a value of 21.5 as 215. Each is tested separately, so a
    // bad maximum leaves the earlier range in place and the position can still move.
    if (ScaledToInt(maximum, scaled))
        slider->SendCtrlMsg(kSliderSetRange, 0, scaled);
    else
        NKDbgPrintfW(u"CarComfortElectPage: maximum without a number\n");
    if (ScaledToInt(value, scaled))
        slider->SendCtrlMsg(kSliderSetPos, static_cast<WPARAM>(scaled), 0);
    else
        NKDbgPrintfW(u"CarComfortElectPage: value without a number\n");
}

// Does not look at m_bListShown, so records that arrive while the list is closed are passed on as
// well.
void CarComfortElectPage::UpdateRecList(const CARRECORDSET& records)
{
    CCarRecordList::Fill(*this, GetCtrl(static_cast<int>(kList)), records,
                         {kRecordFileFormat, 0, CCarRecordList::AppendIndex::Row});
}
