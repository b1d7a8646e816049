#include "vehicle/CHVRCarTabPage.h"

#include "host/IHVRCtrlBase.h"
#include "host/Messages.h"
#include "platform/Debug.h"

#include <algorithm>
#include <cstring>

namespace {

bool FlagSet(const CARSETSUBPAGEFUNS& flags, UINT flag)
{
    if (flag >= kCarFlagsSize * 8)
        return false;
    return (flags.abyFlags[flag / 8] >> (flag % 8)) & 1;
}

// The entry for the value, or -1 when the value has none.
int EntryOf(std::span<const CarValueText> texts, int value)
{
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
    SetLanguagePath(table.pszLang);
}

CHVRCarTabPage::~CHVRCarTabPage()
{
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

void CHVRCarTabPage::InitSubPageFuns(const CARSETSUBPAGEFUNS& flags)
{
    m_vecSubFuns.clear();
    for (const CarRow& row : m_table.rows)
        AddSubCtrlsToVector(row.auCtrlID[0], row.auCtrlID[1], row.auCtrlID[2], row.auCtrlID[3],
                            FlagSet(flags, row.uFlag), m_table.bEnableRequired);
    if (m_table.bDisablePrevOnFlags)
        EnableSubCtrl(m_table.arrows.uPrev, FALSE);
    const int rows = static_cast<int>(m_vecSubFuns.size());
    m_nTabCount = (rows == 0 || m_nItemsPerTab <= 0) ? 0 : (rows - 1) / m_nItemsPerTab + 1;
    m_nCurTab = std::min(m_nCurTab, std::max(m_nTabCount - 1, 0));
    MoveSubCtrlFuns();
    TurnCurTab(m_nCurTab);
}

void CHVRCarTabPage::AddSubCtrlsToVector(UINT ctrl1, UINT ctrl2, UINT ctrl3, UINT ctrl4, int supported, int enable)
{
    const stSubFunsRow row{{ctrl1, ctrl2, ctrl3, ctrl4}};
    const int required = std::clamp(m_table.nRequiredColumn, 0, kCarColumns - 1);
    IHVRCtrlBase* requiredCtrl = GetCtrl(static_cast<int>(row.auCtrlID[required]));
    if (!supported || !requiredCtrl) {
        ShowRow(row, FALSE);
        return;
    }
    requiredCtrl->EnableCtrl(enable);
    m_vecSubFuns.push_back(row);
}

RECT* CHVRCarTabPage::Column(int column)
{
    RECT* columns[kCarColumns] = {m_rcColumn1, m_rcColumn2, m_rcColumn3, m_rcColumn4};
    return columns[column];
}

void CHVRCarTabPage::MoveSubCtrlFuns()
{
    const int places = std::min(static_cast<int>(m_table.places.size()), kCarTabMaxPlaces);
    for (int position = 0; position < places; ++position)
        for (int column = 0; column < kCarColumns; ++column)
            Column(column)[position] = ToRect(m_table.places[position].column[column]);
    if (m_nItemsPerTab <= 0)
        return;
    for (size_t i = 0; i < m_vecSubFuns.size(); ++i)
        PlaceRow(m_vecSubFuns[i], static_cast<int>(i) % m_nItemsPerTab);
}

void CHVRCarTabPage::PlaceRow(const stSubFunsRow& row, int position)
{
    if (position >= kCarTabMaxPlaces) {
        NKDbgPrintfW(u"VehicleDeck %u: no place %d on a tab\n", m_uSubPageID, position);
        return;
    }
    for (int column = 0; column < kCarColumns; ++column) {
        IHVRCtrlBase* control = GetCtrl(static_cast<int>(row.auCtrlID[column]));
        if (!control)
            continue;
        RECT rect = Column(column)[position];
        control->SetCtrlRect(&rect);
        if (column == kCarColumnValue)
            control->SetTextRect(&rect);
    }
}

void CHVRCarTabPage::ShowRow(const stSubFunsRow& row, BOOL show)
{
    for (UINT ctrlId : row.auCtrlID)
        ShowSubCtrl(ctrlId, show);
}

void CHVRCarTabPage::TurnCurTab(int tab)
{
    m_nCurTab = tab;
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
        if (rule.uOffset >= m_table.uValuesSize) {
            NKDbgPrintfW(u"VehicleDeck %u: value byte %u lies past the block\n", m_uSubPageID, rule.uOffset);
            continue;
        }
        IHVRCtrlBase* control = GetCtrl(static_cast<int>(rule.uCtrlID));
        if (!control)
            continue;
        const int entry = EntryOf(rule.texts, block[rule.uOffset]);
        if (entry >= 0)
            control->SetText(GetLanguageFileText(nullptr, entry));
    }
}
