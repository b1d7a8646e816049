/*
 * Shows groups of figures, one group at a time, driven by two kinds of car block. A flags block
 * says which groups and values exist: InitSubPageFuns collects their control ids in m_vecGroups,
 * MoveSubCtrlFuns places them and TurnCurTab shows the current group. A data block goes to
 * ShowData, which writes the figures of every group and then turns to the group the block names.
 * m_nCurGroup carries the choice over, so new flags do not change the group on show.
 */
#include "vehicle/pages/CHVRDriverDataPage.h"

#include "vehicle/DriverIds.h"

#include "common/CHVRString.h"
#include "host/IHVRCtrlBase.h"
#include "host/Messages.h"

#include <cstring>
#include <iterator>

using namespace vehicle::driverdata;

namespace {

// Looks a unit byte up in its table; -1 stands for a byte past the end, which ShowData turns into
// an empty unit.
template <size_t N>
int EntryOf(const int (&entries)[N], BYTE value)
{
    return value < N ? entries[value] : -1;
}

INT ValueOf(const CARDRIVERDATAGROUP& group, int value)
{
    INT result = 0;
    std::memcpy(&result, group.abyValue[value], sizeof(result));
    return result;
}

} // namespace

CHVRDriverDataPage::CHVRDriverDataPage() : CHVRCanBusSubPage(kInfo), m_rcSlots{}, m_nCurGroup(0)
{
    SetSkinPath(kSkin);
    SetXMLPath(kXml);
    SetLanguagePath(kLang);
}

CHVRDriverDataPage::~CHVRDriverDataPage()
{
    // Runs while the page's own members still exist, as they are destroyed only after this body.
    ReleaseCarBus();
}

LRESULT CHVRDriverDataPage::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_HVRCANBUSINFO && lParam) {
        if (wParam == kCarDriverDataFlagsCode) {
            CARSETSUBPAGEFUNS flags;
            std::memcpy(&flags, reinterpret_cast<const void*>(lParam), sizeof(flags));
            InitSubPageFuns(flags);
        } else if (wParam == kCarDriverDataCode) {
            CARDRIVERDATA data;
            std::memcpy(&data, reinterpret_cast<const void*>(lParam), sizeof(data));
            ShowData(data);
        }
    }
    // Both kinds of block still reach the base after the page has used them.
    return CHVRCanBusSubPage::WindowProc(message, wParam, lParam);
}

void CHVRDriverDataPage::InitSubPageFuns(CARSETSUBPAGEFUNS flags)
{
    for (UINT g = 0; g < kCarDriverDataGroups; ++g) {
        // Emptied first, so that a repeated flags block replaces the ids instead of adding to
        // them.
        m_vecGroups[g].clear();
        const BYTE bits = flags.abyFlags[g];
        // One bit stands for the whole group: when it is clear, the button and all values are
        // hidden and the value bits are not looked at.
        if (!((bits >> kGroupBit) & 1)) {
            ShowSubCtrl(kGroupButtons[g], FALSE);
            for (UINT ctrlId : kValueCtrls[g])
                ShowSubCtrl(ctrlId, FALSE);
            continue;
        }
        ShowSubCtrl(kGroupButtons[g], TRUE);
        for (UINT bit : kValueBits) {
            // Ids run on in fives, one five to a group: bit 3 in group 1 gives kFirstValue + 7.
            // They must match kValueCtrls, which is used to find the same controls elsewhere.
            const UINT ctrlId = kFirstValue + 5 * g + bit - 1;
            if ((bits >> bit) & 1)
                m_vecGroups[g].push_back(ctrlId);
            else
                ShowSubCtrl(ctrlId, FALSE);
        }
    }
    // Placing needs the finished lists, and turning the tab then shows the values in their new
    // places.
    MoveSubCtrlFuns();
    TurnCurTab(m_nCurGroup);
}

// Each group's ids take the slots in order; value 2 keeps its layout place,
// and a missing control still uses up its slot.
void CHVRDriverDataPage::MoveSubCtrlFuns()
{
    // m_rcSlots must have room for every entry of kSlots.
    for (size_t k = 0; k < std::size(kSlots); ++k)
        m_rcSlots[k] = ToRect(kSlots[k]);
    for (UINT g = 0; g < kCarDriverDataGroups; ++g) {
        size_t slot = 0;
        for (UINT ctrlId : m_vecGroups[g]) {
            // Skipped before the slot is counted, so the next value moves up into the free slot.
            if (ctrlId == kValueCtrls[g][kValue2])
                continue;
            if (slot >= std::size(kSlots))
                break;
            IHVRCtrlBase* control = GetCtrl(static_cast<int>(ctrlId));
            if (control)
                control->SetCtrlRect(&m_rcSlots[slot]);
            ++slot;
        }
    }
}

// Disables the chosen group's button and shows its values alone. A number that fits no group hides
// all values and leaves every button enabled.
void CHVRDriverDataPage::TurnCurTab(int group)
{
    m_nCurGroup = group;
    for (int g = 0; g < static_cast<int>(kCarDriverDataGroups); ++g) {
        IHVRCtrlBase* button = GetCtrl(static_cast<int>(kGroupButtons[g]));
        if (button)
            button->EnableCtrl(g != group);
        // Only ids listed by the flags are touched, so values the car does not offer stay hidden.
        for (UINT ctrlId : m_vecGroups[g])
            ShowSubCtrl(ctrlId, g == group);
    }
}

void CHVRDriverDataPage::SetCtrlString(UINT ctrlId, LPCWSTR text)
{
    IHVRCtrlBase* control = GetCtrl(static_cast<int>(ctrlId));
    if (control)
        control->SetText(text);
}

void CHVRDriverDataPage::ShowData(const CARDRIVERDATA& data)
{
    // The unit texts are fetched once here and serve all groups.
    auto unit = [this](int entry) { return entry < 0 ? u"" : GetLanguageFileText(nullptr, entry); };
    const CHVRString unitA(unit(EntryOf(kUnitA, data.byUnitA)));
    const CHVRString unitC(unit(EntryOf(kUnitC, data.byUnitC)));
    const CHVRString unitD(unit(EntryOf(kUnitD, data.byUnitD)));
    const CHVRString unitB(unit(EntryOf(kUnitB, data.byUnitB)));
    // Hidden groups are written too, so their figures are current when the page turns to them.
    for (UINT g = 0; g < kCarDriverDataGroups; ++g) {
        const CARDRIVERDATAGROUP& group = data.groups[g];
        CHVRString text;
        // The first figure is scaled by kTenth and shown with a fraction; the others stay whole
        // numbers.
        text.Format(kTenthsFormat, ValueOf(group, 0) * kTenth, static_cast<LPCWSTR>(unitB));
        SetCtrlString(kValueCtrls[g][0], text);
        text.Format(kNumberFormat, ValueOf(group, 1), static_cast<LPCWSTR>(unitA));
        SetCtrlString(kValueCtrls[g][1], text);
        text.Format(kNumberFormat, ValueOf(group, 2), static_cast<LPCWSTR>(unitA));
        SetCtrlString(kValueCtrls[g][2], text);
        text.Format(kNumberFormat, ValueOf(group, 3), static_cast<LPCWSTR>(unitC));
        SetCtrlString(kValueCtrls[g][3], text);
        const INT value5 = ValueOf(group, 4);
        // With this unit the figure counts minutes and is split: 125 becomes 2 and 5. Any other
        // unit shows it unsplit.
        if (data.byUnitD == kUnitDTime)
            text.Format(kTimeFormat, value5 / kMinutesPerHour, value5 % kMinutesPerHour, static_cast<LPCWSTR>(unitD));
        else
            text.Format(kNumberFormat, value5, static_cast<LPCWSTR>(unitD));
        SetCtrlString(kValueCtrls[g][4], text);
    }
    // Turned last, so the group appears with its new figures, and only on a change, which spares
    // the controls needless calls.
    if (data.byGroup != m_nCurGroup)
        TurnCurTab(data.byGroup);
}
