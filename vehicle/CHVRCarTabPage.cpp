/*
 * Turns the car's flags and values blocks into tabs of settings rows. A flags block makes
 * InitSubPageFuns list the supported rows, count the tabs, place the controls and show the current
 * tab; a values block only rewrites texts. The row list, tab count and current tab are the shared
 * state: arrow presses go through TurnCurTab and rely on the count from the last flags block. Rows
 * must be listed before tabs are counted, and the current tab is clamped before it is shown.
 */
#include "vehicle/CHVRCarTabPage.h"

#include "common/CHVRString.h"
#include "common/PageFont.h"
#include "host/IHVRCtrlBase.h"
#include "host/Messages.h"
#include "platform/Debug.h"

#include <algorithm>
#include <cstring>

namespace {

bool FlagSet(const CARSETSUBPAGEFUNS& flags, UINT flag)
{
    // A bit beyond the block reads as not supported instead of reading past the array. Bit 10, for
    // example, is bit 2 of byte 1.
    if (flag >= kCarFlagsSize * 8)
        return false;
    return (flags.abyFlags[flag / 8] >> (flag % 8)) & 1;
}

// The entry for the value, or -1 when the value has none.
int EntryOf(std::span<const CarValueText> texts, int value)
{
    // The first match wins, so an entry placed after kCarAnyValue is never reached.
    for (const CarValueText& text : texts)
        if (text.nValue == value || text.nValue == kCarAnyValue)
            return text.nEntry;
    return -1;
}

} // namespace

CHVRCarTabPage::CHVRCarTabPage(const CarSubPageInfo& info, const CarTabTable& table)
    : CHVRCanBusSubPage(info), m_rcColumn1{}, m_rcColumn2{}, m_rcColumn3{}, m_rcColumn4{},
      m_nItemsPerTab(table.nItemsPerTab), m_nTabCount(0), m_nCurTab(0), m_table(table)
{
    SetSkinPath(table.pszSkin);
    SetXMLPath(table.pszXml);
    if (table.pszLang)
        SetLanguagePath(table.pszLang);
}

CHVRCarTabPage::~CHVRCarTabPage()
{
    // The base destructor makes this call again, but by then this class's members are gone and
    // virtual calls no longer reach its overrides.
    ReleaseCarBus();
}

LRESULT CHVRCarTabPage::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_HVRCANBUSINFO && lParam) {
        if (wParam == m_table.uFlagsCode) {
            CARSETSUBPAGEFUNS flags;
            std::memcpy(&flags, reinterpret_cast<const void*>(lParam), sizeof(flags));
            InitSubPageFuns(flags);
        } else if (wParam == m_table.uValuesCode) {
            // The values are read in place, not copied, so the block must stay valid during this
            // call and hold uValuesSize bytes.
            ShowValues(reinterpret_cast<const BYTE*>(lParam));
        }
    }
    return CHVRCanBusSubPage::WindowProc(message, wParam, lParam);
}

LRESULT CHVRCarTabPage::DefWindowProcW(UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_COMMAND && m_table.arrowMode != CarArrowMode::None) {
        const UINT command = LOWORD(wParam);
        const bool enable = m_table.arrowMode == CarArrowMode::TurnAndEnable;
        if (command == m_table.arrows.uPrev) {
            if (m_nCurTab > 0)
                TurnCurTab(m_nCurTab - 1);
            if (enable)
                EnableSubCtrl(m_table.arrows.uPrev, m_nCurTab != 0);
        } else if (command == m_table.arrows.uNext) {
            // The last tab is m_nTabCount - 1, so a press there turns nothing. With three tabs, a
            // press on tab 1 moves to tab 2, and the test below then disables the arrow because 3
            // equals 2 + 1.
            if (m_nCurTab < m_nTabCount - 1)
                TurnCurTab(m_nCurTab + 1);
            if (enable)
                EnableSubCtrl(m_table.arrows.uNext, m_nTabCount != m_nCurTab + 1);
        }
    }
    return CHVRCanBusSubPage::DefWindowProcW(message, wParam, lParam);
}

void CHVRCarTabPage::EnableSubCtrl(UINT ctrlId, BOOL enable)
{
    IHVRCtrlBase* control = GetCtrl(static_cast<int>(ctrlId));
    if (control)
        control->EnableCtrl(enable);
}

void CHVRCarTabPage::BuildRows(const CARSETSUBPAGEFUNS& flags)
{
    for (const CarRow& row : m_table.rows)
        AddRow(row, FlagSet(flags, row.uFlag), m_table.bEnableRequired);
}

void CHVRCarTabPage::ListRow(const stSubFunsRow& row)
{
    m_vecSubFuns.push_back(row);
}

void CHVRCarTabPage::HideRow(const stSubFunsRow& row)
{
    ShowRow(row, FALSE);
}

void CHVRCarTabPage::InitSubPageFuns(const CARSETSUBPAGEFUNS& flags)
{
    m_vecSubFuns.clear();
    BuildRows(flags);
    if (m_table.bDisablePrevOnFlags)
        EnableSubCtrl(m_table.arrows.uPrev, FALSE);
    const int rows = static_cast<int>(m_vecSubFuns.size());
    // Rounds up: nine rows at four per tab give 8 / 4 + 1 = 3 tabs. No rows, or a row count per
    // tab that is not positive, gives 0 and avoids the division.
    m_nTabCount = (rows == 0 || m_nItemsPerTab <= 0) ? 0 : (rows - 1) / m_nItemsPerTab + 1;
    // The inner max keeps the tab at 0 when there are no tabs. If tab 2 was open and five rows
    // remain at four per tab, the count is 2 and tab 1 opens.
    m_nCurTab = std::min(m_nCurTab, std::max(m_nTabCount - 1, 0));
    MoveSubCtrlFuns();
    OnRowsPlaced();
    TurnCurTab(m_nCurTab);
}

void CHVRCarTabPage::OnRowsPlaced() {}

void CHVRCarTabPage::ShowTipBk(int show)
{
    ShowSubCtrl(vehicle::kTipBack, show);
    EnableSubCtrl(vehicle::kTipBack, TRUE);
    ShowSubCtrl(vehicle::kTipText, show);
}

void CHVRCarTabPage::AddSubCtrlsToVector(UINT ctrl1, UINT ctrl2, UINT ctrl3, UINT ctrl4, int supported, int enable)
{
    // The 0 fills the flag field, which AddRow does not read because support is passed in. The
    // row's column choices stay at the table's defaults.
    AddRow({{ctrl1, ctrl2, ctrl3, ctrl4}, 0}, supported, enable);
}

void CHVRCarTabPage::AddRow(const CarRow& row, int supported, int enable)
{
    const stSubFunsRow listed{{row.auCtrlID[0], row.auCtrlID[1], row.auCtrlID[2], row.auCtrlID[3]}};
    const int column = row.nRequired == kCarTableColumn ? m_table.nRequiredColumn : row.nRequired;
    const bool always = column == kCarNoColumn;
    // A row that needs no control still gets the value column here, used only as a fallback for
    // choosing which control to enable.
    const int required = always ? kCarColumnValue : std::clamp(column, 0, kCarColumns - 1);
    // A rejected row has all its controls hidden, since TurnCurTab only handles listed rows and
    // would leave them as the layout made them.
    if (!supported || (!always && !GetCtrl(static_cast<int>(listed.auCtrlID[required])))) {
        ShowRow(listed, FALSE);
        return;
    }
    // The row's own choice comes first, then the table's, and if both defer, the required column
    // is used. kCarNoColumn at the deciding level leaves the enable state alone.
    const int enableColumn = row.nEnable != kCarTableColumn ? row.nEnable : m_table.nEnableColumn;
    if (enableColumn != kCarNoColumn) {
        const int column = enableColumn == kCarTableColumn ? required : std::clamp(enableColumn, 0, kCarColumns - 1);
        EnableSubCtrl(listed.auCtrlID[column], enable);
    }
    m_vecSubFuns.push_back(listed);
}

RECT* CHVRCarTabPage::Column(int column)
{
    // The column must be 0 to kCarColumns - 1; each array holds one rectangle per position on a
    // tab.
    RECT* columns[kCarColumns] = {m_rcColumn1, m_rcColumn2, m_rcColumn3, m_rcColumn4};
    return columns[column];
}

void CHVRCarTabPage::MoveSubCtrlFuns()
{
    // Positions past the table's places keep the zero rectangles set by the constructor.
    const int places = std::min(static_cast<int>(m_table.places.size()), kCarTabMaxPlaces);
    for (int position = 0; position < places; ++position)
        for (int column = 0; column < kCarColumns; ++column)
            Column(column)[position] = ToRect(m_table.places[position].column[column]);
    if (m_nItemsPerTab <= 0)
        return;
    // Rows on different tabs share positions: at four per tab, row 5 takes position 1, like row 1.
    // TurnCurTab keeps them from showing together.
    for (size_t i = 0; i < m_vecSubFuns.size(); ++i)
        PlaceRow(m_vecSubFuns[i], static_cast<int>(i) % m_nItemsPerTab);
}

void CHVRCarTabPage::PlaceRow(const stSubFunsRow& row, int position)
{
    // The column arrays end here, so a row beyond them keeps its layout position but stays listed.
    if (position >= kCarTabMaxPlaces) {
        NKDbgPrintfW(u"VehicleDeck %u: no place %d on a tab\n", m_uSubPageID, position);
        return;
    }
    // The label is placed last because its form depends on whether any other control of the row
    // exists.
    bool others = false;
    for (int column = kCarColumnLabel + 1; column < kCarColumns; ++column) {
        IHVRCtrlBase* control = GetCtrl(static_cast<int>(row.auCtrlID[column]));
        if (!control)
            continue;
        others = true;
        RECT rect = Column(column)[position];
        control->SetCtrlRect(&rect);
        if (column == kCarColumnValue)
            control->SetTextRect(&rect);
    }
    IHVRCtrlBase* label = GetCtrl(static_cast<int>(row.auCtrlID[kCarColumnLabel]));
    if (!label)
        return;
    RECT rect = Column(kCarColumnLabel)[position];
    // A label with companions, or a table without heading data, uses the normal label slot.
    if (others || !m_table.heading) {
        label->SetCtrlRect(&rect);
        return;
    }
    const CarHeading& heading = *m_table.heading;
    label->MoveCtrl(heading.x, rect.top, heading.width, rect.bottom - rect.top);
    label->SetTextFormat(kCarHeadingFormat);
    const LOGFONTW font = MakePageFont(heading.fontHeight, kCarHeadingFontWeight);
    label->SetTextFont(1, &font);
}

void CHVRCarTabPage::ShowRow(const stSubFunsRow& row, BOOL show)
{
    for (UINT ctrlId : row.auCtrlID)
        ShowSubCtrl(ctrlId, show);
}

void CHVRCarTabPage::TurnCurTab(int tab)
{
    m_nCurTab = tab;
    // The range is half open: tab 1 at four per tab shows rows 4 to 7 and hides all other listed
    // rows.
    const int first = tab * m_nItemsPerTab;
    const int end = (tab + 1) * m_nItemsPerTab;
    for (size_t i = 0; i < m_vecSubFuns.size(); ++i) {
        const int index = static_cast<int>(i);
        ShowRow(m_vecSubFuns[i], first <= index && index < end);
    }
    const CarTabArrows& arrows = m_table.arrows;
    const BOOL paged = static_cast<int>(m_vecSubFuns.size()) > m_nItemsPerTab;
    ShowSubCtrl(arrows.uNext, paged);
    ShowSubCtrl(arrows.uPrev, paged);
    ShowSubCtrl(arrows.uBar, paged);
    EnableSubCtrl(arrows.uBar, FALSE);
    // The first tab is tested before the last, so a single tab leaves the next arrow enabled; it
    // is hidden then, because the rows do not exceed one tab.
    if (tab == 0) {
        EnableSubCtrl(arrows.uNext, TRUE);
        EnableSubCtrl(arrows.uPrev, FALSE);
    } else if (m_nTabCount == tab + 1) {
        EnableSubCtrl(arrows.uNext, FALSE);
        EnableSubCtrl(arrows.uPrev, TRUE);
    } else {
        EnableSubCtrl(arrows.uNext, TRUE);
        EnableSubCtrl(arrows.uPrev, TRUE);
    }
}

void CHVRCarTabPage::ShowValues(const BYTE* block)
{
    for (const CarValueRule& rule : m_table.values) {
        // An offset outside the declared block is logged and skipped, and the remaining rules
        // still run.
        if (rule.uOffset >= m_table.uValuesSize) {
            NKDbgPrintfW(u"VehicleDeck %u: value byte %u lies past the block\n", m_uSubPageID, rule.uOffset);
            continue;
        }
        IHVRCtrlBase* control = GetCtrl(static_cast<int>(rule.uCtrlID));
        if (!control)
            continue;
        // A format takes precedence over the text entries, and the byte is passed as an int from 0
        // to 255.
        if (rule.pszFormat) {
            CHVRString text;
            text.Format(rule.pszFormat, static_cast<int>(block[rule.uOffset]));
            control->SetText(text);
            continue;
        }
        const int entry = EntryOf(rule.texts, block[rule.uOffset]);
        if (entry >= 0)
            control->SetText(ValueText(entry));
    }
}

const WCHAR* CHVRCarTabPage::ValueText(int entry)
{
    return GetLanguageFileText(m_table.pszValueLang, entry);
}
