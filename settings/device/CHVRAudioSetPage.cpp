// CHVRAudioSetPage: the audio settings sub page.

#include "settings/device/CHVRAudioSetPage.h"

#include "settings/device/AudioSetIds.h"
#include "settings/device/DeviceLook.h"
#include "settings/frame/SettingFrameIds.h"
#include "settings/frame/SettingPageParts.h"

#include "host/stCtrlData.h"
#include "host/CtrlKinds.h"
#include "host/CtrlMsgCodes.h"
#include "host/ICommSvc.h"
#include "host/IHVRCtrlBase.h"
#include "host/Messages.h"
#include "host/ServiceIds.h"
#include "platform/Debug.h"

#include <cstring>
#include <vector>

using namespace settings::audio;

namespace {

using settings::RectHeight;
using settings::RectWidth;

constexpr RECT kEmptyRect = {0, 0, 0, 0};
constexpr int kShowOn = 1;

// Copies the four bytes into an INT in the machine's own byte order. The block keeps its words as
// byte arrays, which promise no INT alignment, so they are copied rather than read through a cast
// pointer.
INT ReadInt(const BYTE (&bytes)[4])
{
    INT value = 0;
    std::memcpy(&value, bytes, sizeof(value));
    return value;
}

// Null marks an item without a level column: 4, 5, 12, 13 and 17. Items 14 to 16 are found
// although they are not placed, so a caller that lays out columns must test placed as well.
const LevelItem* FindLevelItem(int item)
{
    for (const LevelItem& level : kLevelItems)
        if (level.item == item)
            return &level;
    return nullptr;
}

// The filter OnScroll hands to SendSliderValue. It is needed because ids overlap: the slider of
// item 4 would be 4608 + 5 * 4 + 2 = 4630, which is the id of check box 17. Item 4 is not in the
// table, so that id is refused.
bool IsLevelItem(UINT item)
{
    return FindLevelItem(static_cast<int>(item)) != nullptr;
}

// The items whose presence the block gives, in the order of its words.
constexpr int kPresenceItems[] = {0, 1, 2, 3, 4, 17, 5, 6, 7};
// The block has no presence words for these; UpdateAudioAllAtbuInfo derives them from the balance
// mode.
constexpr int kRearOnlyItems[] = {8, 9, 10, 11};
// The same items that kLevelItems marks as not placed. Their presence is cleared with each block.
constexpr int kNeverPresent[] = {14, 15, 16};

// The -1 stands for "no maximum". Only the unplaced items carry LevelMax::None, and the one caller
// skips those before asking, so -1 is not sent to a slider as its range.
int MaxOf(const STAUDIOATBU& block, LevelMax max)
{
    switch (max) {
    case LevelMax::Front: return block.byMaxFront;
    case LevelMax::Item3: return block.byMaxItem3;
    case LevelMax::Rear: return block.byMaxRear;
    default: return -1;
    }
}

} // namespace

// The starting values matter until the first item block arrives: no item is present, and
// m_nBalanceMax is 0, so the first block with a step count other than 0 and a balance mode other
// than 0 builds the grid.
CHVRAudioSetPage::CHVRAudioSetPage()
    : CHVRAudioSvcPage(kSubPageId, kSkinFile, kLangFile, kLayoutFile), m_bBalanceTab(0), m_nBalanceMax(0), m_nBalanceX(0), m_nBalanceY(0), m_bFunAudioInfo{}, m_bTabSwitch(0),
      m_bBalanceMode(1), m_byAudioValue{}, m_rcBalanceArea(kBalanceArea), m_rcBalanceGrid(kBalanceGrid), m_apColumn{}
{
}

CHVRAudioSetPage::~CHVRAudioSetPage()
{
    // No report may reach the page while its members go.
    m_pIAudioSvc.Release();
}

// ---------------------------------------------------------------------------
// Lifecycle

int CHVRAudioSetPage::InitPage()
{
    // DefWindowProcW and WindowProc take the same guard, so setup, input and reports each hold it
    // for their whole run.
    const PageGuard lock(*this);
    BindAudioSvc();
    CHVRSettingBase::InitPage();
    // Must come before the query below. ShowLevel and the block handler reach the columns through
    // this cache alone, so a report handled while it is still empty would move no slider.
    CacheColumns();
    if (IHVRCtrlBase* grid = GetCtrlById(kGridId))
        grid->SendCtrlMsg(kBalanceSetMarkerColor, kGridMarkerColour, 0);
    InitCheckBoxCtrls();
    HighLightOneBtn(kMenuBtnId);
    if (m_pIAudioSvc)
        m_pIAudioSvc->QueryAudioInfo(kQueryAll, 0);
    return 1;
}

// A level's label is text entry item + 1, so item 0 has entry 1 and item 6 has entry 7. The name
// of the sound effect depends on the current effect, so it is not set here: the query asks the
// service, and a report with code 5 sets the text through UpdateAudioYinXiao.
void CHVRAudioSetPage::InitLanguage()
{
    CHVRSettingBase::InitLanguage();
    for (const ArrowBtn& arrow : kArrowBtns)
        SetCtrlText(kLangFile, arrow.id, arrow.text);
    SetCtrlText(kLangFile, kCheck4Id, kCheck4Text);
    SetCtrlText(kLangFile, kCheck17Id, kCheck17Text);
    SetCtrlText(kLangFile, kLayoutKeyedId, kLayoutKeyedText);
    for (const LevelItem& level : kLevelItems)
        SetCtrlText(kLangFile, ColumnCtrl(level.item, kColLabel), level.item + 1);
    if (m_pIAudioSvc)
        m_pIAudioSvc->QueryAudioInfo(kQueryEffect, 0);
}

// The slots of items without a column stay null. These are plain pointers, so code that remakes a
// column control must fill the cache again. The grid is left out on purpose of this scheme:
// RecreateGrid replaces it, and it is looked up by id at each use.
void CHVRAudioSetPage::CacheColumns()
{
    for (const LevelItem& level : kLevelItems)
        for (UINT part = 0; part < kColumnCtrls; ++part)
            m_apColumn[level.item][part] = GetCtrlById(static_cast<int>(ColumnCtrl(level.item, part)));
}

// There is no range check. Callers pass item 0, items taken from kLevelItems or items that
// FindLevelItem has accepted, and must test the result for null.
IHVRCtrlBase* CHVRAudioSetPage::Column(int item, UINT part) const
{
    return m_apColumn[item][part];
}

void CHVRAudioSetPage::InitCheckBoxCtrls()
{
    for (UINT id : {kCheck4Id, kCheck17Id})
        if (IHVRCtrlBase* check = GetCtrlById(id))
            check->SendCtrlMsg(kCheckInit, 0, 0);
}

// ---------------------------------------------------------------------------
// Input

LRESULT CHVRAudioSetPage::DefWindowProcW(UINT message, WPARAM wParam, LPARAM lParam)
{
    const PageGuard lock(*this);
    switch (message) {
    case WM_BTNSTATE: return RouteAudioKey(wParam, lParam);
    case WM_COMMAND: {
        const UINT id = LOWORD(wParam);
        // Only the two paging arrows go on to the base. Other commands end here with 1, so a new
        // control whose click the base should handle needs its id in this test.
        if (id == kMenuPrevId || id == kMenuNextId)
            return CHVRSettingBase::DefWindowProcW(message, wParam, lParam);
        if (id == kTabSwitchId) {
            // 0 is the column view, 1 the grid view. The choice is kept in the member because the
            // block handler applies it again after each layout.
            m_bBalanceTab = m_bBalanceTab ? 0 : 1;
            UpdateTabPage(m_bBalanceTab);
        }
        return 1;
    }
    case WM_VSCROLL: OnScroll(wParam); return 1;
    default: return CHVRSettingBase::DefWindowProcW(message, wParam, lParam);
    }
}


// Only a level slider's own id names an item: any other id (a check box
// lies on the same stride) is ignored.
void CHVRAudioSetPage::OnScroll(WPARAM wParam)
{
    UINT item = 0;
    int position = 0;
    IHVRCtrlBase* slider = SendSliderValue(wParam, ColumnCtrl(0, kColSlider), kColumnStride, kItemCount,
                                           &IsLevelItem, item, position);
    if (!slider)
        return;
    settings::ShowNumber(GetCtrlById(static_cast<int>(ColumnCtrl(static_cast<int>(item), kColValue))), position);
    // Remembered because UpdateAudioAllAtbuInfo sends the stored levels back to the sliders;
    // without this a later block would return the slider to its position before the drag.
    m_byAudioValue[item] = static_cast<BYTE>(position);
}

// ---------------------------------------------------------------------------
// AudioSvc's reports

LRESULT CHVRAudioSetPage::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    const PageGuard lock(*this);
    if (message == WM_HVRSETAUDIOINFO)
        OnHVRSetAudioInfo(static_cast<UINT>(wParam), lParam);
    // The handler's own result is dropped; the sender gets 1 for handled and ignored messages
    // alike.
    return 1;
}

// A report is either the item block, where value is the address of a STAUDIOATBU, or a single
// item, where code is the item number and value its setting. The block is tested first so that an
// address is not taken for a level.
LRESULT CHVRAudioSetPage::OnHVRSetAudioInfo(UINT code, LPARAM value)
{
    if (code == kAudioItemBlock) {
        if (value == 0) {
            NKDbgPrintfW(u"CHVRAudioSetPage: item block without data, ignored\n");
            return 0;
        }
        // Works on a local copy and keeps no pointer to the sender's memory after returning. The
        // address must give access to a full STAUDIOATBU.
        STAUDIOATBU block;
        std::memcpy(&block, reinterpret_cast<const void*>(value), sizeof(block));
        UpdateAudioAllAtbuInfo(block);
        return 0;
    }
    // From here on the code indexes the per-item arrays, so it has to be within 0..17.
    if (code >= static_cast<UINT>(kItemCount))
        return 0;
    const int item = static_cast<int>(code);
    if (FindLevelItem(item)) {
        ShowLevel(item, value);
    } else if (item == kItemCheck4 || item == kItemCheck17) {
        if (IHVRCtrlBase* check = GetCtrlById(item == kItemCheck4 ? kCheck4Id : kCheck17Id))
            check->SendCtrlMsg(kCheckSetState, value > 0 ? 1 : 0, 0);
        m_byAudioValue[item] = static_cast<BYTE>(value);
    } else if (item == kItemEffect) {
        m_byAudioValue[item] = static_cast<BYTE>(value);
        UpdateAudioYinXiao(static_cast<long>(value));
    } else {
        // Only items 12 and 13, the grid's row and column, are left at this point. A new item
        // number below kItemCount needs its own branch above, or it would move the grid point.
        ShowGridPoint(item, value);
    }
    return 0;
}

// The value is stored even when the slider does not exist. A level reported before the first block
// is therefore not lost: the block handler sets the slider's range and then sends the stored level
// again.
void CHVRAudioSetPage::ShowLevel(int item, LPARAM value)
{
    if (IHVRCtrlBase* slider = Column(item, kColSlider))
        slider->SendCtrlMsg(kSliderSetLevel, static_cast<WPARAM>(value), 0);
    m_byAudioValue[item] = static_cast<BYTE>(value);
    settings::ShowNumber(Column(item, kColValue), static_cast<int>(value));
}

// Row and column count only within 0..m_nBalanceMax; anything else (also a
// negative value) is ignored whole.
void CHVRAudioSetPage::ShowGridPoint(int item, LPARAM value)
{
    // Until a block has built the grid, m_nBalanceMax is 0 and only the value 0 gets through.
    if (value < 0 || value > m_nBalanceMax) {
        NKDbgPrintfW(u"CHVRAudioSetPage: grid value %ld outside 0..%d, ignored\n", static_cast<long>(value),
                     m_nBalanceMax);
        return;
    }
    if (item == kItemGridColumn)
        m_nBalanceX = static_cast<int>(value);
    else
        m_nBalanceY = static_cast<int>(value);
    m_byAudioValue[item] = static_cast<BYTE>(value);
    SendGridCell();
    InvalidateBalanceArea();
}

// Cells are counted row by row with m_nBalanceMax + 1 points to a row. With a maximum of 10, row 2
// and column 3 give 11 * 2 + 3 = 25.
void CHVRAudioSetPage::SendGridCell()
{
    if (IHVRCtrlBase* grid = GetCtrlById(kGridId))
        grid->SendCtrlMsg(kBalanceSetCell, static_cast<WPARAM>((m_nBalanceMax + 1) * m_nBalanceY + m_nBalanceX), 0);
}

void CHVRAudioSetPage::InvalidateBalanceArea()
{
    InvalidateRect(m_hWnd, &m_rcBalanceArea, FALSE);
}

// Changes the text only; the caller has already stored the effect's number.
void CHVRAudioSetPage::UpdateAudioYinXiao(long effect)
{
    SetCtrlText(kLangFile, kEffectNameId, settings::EffectTextEntry(effect, kEffectFirstText, kEffectLast));
}

// Takes over a whole block in a fixed order: presence flags, slider ranges, grid, positions,
// visibility. The later steps read what the earlier ones set, the flags above all.
void CHVRAudioSetPage::UpdateAudioAllAtbuInfo(STAUDIOATBU block)
{
    // Word i belongs to kPresenceItems[i], not to item i: word 5 is item 17 and word 6 is item 5.
    for (size_t i = 0; i < sizeof(kPresenceItems) / sizeof(kPresenceItems[0]); ++i)
        m_bFunAudioInfo[kPresenceItems[i]] = ReadInt(block.abyPresent[i]);
    m_bBalanceMode = ReadInt(block.abyBalanceMode);
    m_bTabSwitch = ReadInt(block.abyTabSwitch);
    // The balance mode decides between two sets. Mode 0 brings columns 8 to 11 and no grid, so up
    // to ten columns stand side by side; another mode brings the grid and leaves at most six
    // columns.
    for (int item : kRearOnlyItems)
        m_bFunAudioInfo[item] = m_bBalanceMode == 0 ? 1 : 0;
    m_bFunAudioInfo[kItemGridRow] = m_bBalanceMode;
    m_bFunAudioInfo[kItemGridColumn] = m_bBalanceMode;
    for (int item : kNeverPresent)
        m_bFunAudioInfo[item] = 0;

    for (const LevelItem& level : kLevelItems) {
        if (!level.placed)
            continue;
        IHVRCtrlBase* slider = Column(level.item, kColSlider);
        if (!slider)
            continue;
        // The range goes first, so that the remembered level is set against the new maximum.
        slider->SendCtrlMsg(kSliderSetRange, 0, MaxOf(block, level.max));
        slider->SendCtrlMsg(kSliderSetLevel, m_byAudioValue[level.item], 0);
    }

    // The grid is remade only for a new step count. A repeated block leaves it alone, and a count
    // of 0 keeps the grid that is there.
    const int steps = block.byBalanceSteps;
    if (m_bBalanceMode != 0 && steps != m_nBalanceMax && steps != 0)
        RebuildGrid(steps);
    MoveAudioCtrls();
    // Has to follow MoveAudioCtrls, which shows the check boxes and the effect row by presence
    // alone and may set m_bBalanceTab back to 0. This call hides them again when the grid view is
    // open.
    UpdateTabPage(m_bBalanceTab);
}

// The grid has no message that removes points: it is made anew before the
// points of the new step count go in, and the current point is held inside
// the new grid.
void CHVRAudioSetPage::RebuildGrid(int steps)
{
    m_nBalanceMax = steps;
    // Without the limit the cell number would name another point. With 10 steps, column 12 in row
    // 5 would give 11 * 5 + 12 = 67, which is column 1 of row 6.
    if (m_nBalanceX > steps)
        m_nBalanceX = steps;
    if (m_nBalanceY > steps)
        m_nBalanceY = steps;
    RecreateGrid();
    settings::AddGridPoints(GetCtrlById(kGridId), steps);
    SendGridCell();
    InvalidateBalanceArea();
}

void CHVRAudioSetPage::RecreateGrid()
{
    // The layout's own definition is tried first. If that fails, the old control is deleted and
    // one with the same id is built at the default grid rectangle.
    if (!RemakeCtrlFromLayout(kGridId)) {
        DeleteCtrl(kGridId);
        RECT rect = m_rcBalanceGrid;
        IHVRCtrlBase* grid = nullptr;
        CreateCtrl(m_uPageID, m_uSubPageID, m_pfnCtrlCallBack, m_pCallBackParam, m_hWnd, &grid, CtrlKindBalance,
                   kGridId, &rect, m_szSkinPath, std::vector<int>{});
    }
    // Looked up again because the control has been replaced; a grid pointer fetched before this
    // method must not be used after it.
    IHVRCtrlBase* grid = GetCtrlById(kGridId);
    if (!grid) {
        NKDbgPrintfW(u"CHVRAudioSetPage: the balance grid cannot be made again\n");
        return;
    }
    // InitPage gave the colour to the earlier control only, so the new one needs it again.
    grid->SendCtrlMsg(kBalanceSetMarkerColor, kGridMarkerColour, 0);
}

// ---------------------------------------------------------------------------
// Layout

bool CHVRAudioSetPage::LevelPresent(int item) const
{
    // Also asked for the check boxes and the effect row, not just for levels.
    return m_bFunAudioInfo[item] != 0;
}

// Spreads the present columns evenly over the column area, collapses the absent ones, and shows or
// hides the check boxes and the effect row by presence.
void CHVRAudioSetPage::MoveAudioCtrls()
{
    const bool noTabs = m_bBalanceMode == 0 && m_bTabSwitch == 0;
    // The default without tabs has the same size but lies 8 lower. An area control in the layout
    // takes precedence over both.
    RECT area = noTabs ? kColumnAreaNoTabs : kColumnArea;
    if (IHVRCtrlBase* layoutArea = GetCtrlById(kColumnAreaId))
        layoutArea->GetCtrlArea(&area);

    int count = 0;
    for (const LevelItem& level : kLevelItems)
        if (level.placed && LevelPresent(level.item))
            ++count;

    // Templates: a control of the layout gives its size and is then placed
    // as a column's own; one whose area is empty (collapsed with an absent
    // item) counts as absent.
    int colW = kColWidth;
    int btnH = kBtnHeight;
    int sliderW = kSliderWidth;
    int sliderH = kSliderHeight;
    int textH = 0;
    settings::TakeTemplateSize(Column(0, kColUpper), colW, btnH);
    settings::TakeTemplateSize(Column(0, kColSlider), sliderW, sliderH);
    if (IHVRCtrlBase* value = Column(0, kColValue)) {
        RECT templ = kEmptyRect;
        value->GetCtrlArea(&templ);
        if (!settings::IsEmptyArea(templ))
            textH = RectHeight(templ);
    }

    // One gap before each column and one after the last, hence count + 1, which also keeps the
    // division valid with no column. With the defaults and ten columns the gap is (670 - 570) / 11
    // = 9, so the columns start at 9, 75, 141 and so on, and the last ends at 660.
    const int gapX = (RectWidth(area) - colW * count) / (count + 1);
    const int gapY = (RectHeight(area) - (kRows - 1) * btnH - kLabelReserve - sliderH) / (kRows + 1);
    int x = area.left + gapX;
    const int y0 = area.top + gapY;

    if (noTabs) {
        if (IHVRCtrlBase* tab = GetCtrlById(kTabSwitchId))
            tab->MoveCtrl(0, 0, 0, 0);
        // With the tab switch collapsed the user could not leave the grid view, so the page goes
        // back to the columns.
        m_bBalanceTab = 0;
    }

    for (int item = 0; item < kItemCount; ++item) {
        const LevelItem* level = FindLevelItem(item);
        if (level) {
            if (!level->placed)
                continue;
            if (LevelPresent(item)) {
                PlaceColumn(item, x, y0, gapX, gapY, colW, btnH, sliderW, sliderH, textH);
                // Only a placed column moves x on, so an absent item leaves no hole and the next
                // present one takes its place.
                x += colW + gapX;
            } else {
                CollapseColumn(item);
            }
        } else if (item == kItemCheck4 || item == kItemCheck17) {
            const UINT id = item == kItemCheck4 ? kCheck4Id : kCheck17Id;
            if (IHVRCtrlBase* check = GetCtrlById(id))
                check->ShowCtrl(LevelPresent(item) ? settings::kCtrlShow : settings::kCtrlHide);
            SetCtrlText(kLangFile, id, item == kItemCheck4 ? kCheck4Text : kCheck17Text);
        } else if (item == kItemEffect) {
            for (UINT id : kEffectRowIds)
                if (IHVRCtrlBase* control = GetCtrlById(id))
                    control->ShowCtrl(LevelPresent(item) ? settings::kCtrlShow : settings::kCtrlHide);
        }
    }
}

// The slider is centred in its column. The label is one gap wider than the column and starts half
// a gap to its left, so neighbouring labels meet: with a gap of 9 and a width of 57, the label of
// the column at 9 covers 5 to 71, and the next one starts at 71.
void CHVRAudioSetPage::PlaceColumn(int item, int x, int y0, int gapX, int gapY, int colW, int btnH, int sliderW,
                                   int sliderH, int textH)
{
    if (IHVRCtrlBase* upper = Column(item, kColUpper))
        upper->MoveCtrl(x, y0 + gapY, colW, btnH);
    if (IHVRCtrlBase* value = Column(item, kColValue))
        value->MoveCtrl(x, y0 + btnH + gapY, colW, kValueHeight);
    if (IHVRCtrlBase* slider = Column(item, kColSlider)) {
        slider->MoveCtrl(x + (colW - sliderW) / 2, y0 + textH + btnH + 2 * gapY, sliderW, sliderH);
        settings::SetUpLevelSlider(*slider);
    }
    if (IHVRCtrlBase* lower = Column(item, kColLower))
        lower->MoveCtrl(x, y0 + textH + btnH + 3 * gapY + sliderH, colW, btnH);
    if (IHVRCtrlBase* label = Column(item, kColLabel))
        label->MoveCtrl(x - gapX / 2, y0 + textH + 2 * btnH + 2 * gapY + sliderH, colW + gapX, kLabelHeight);
}

// An empty area is used instead of hiding, because UpdateTabPage shows the controls of placed
// columns without asking for presence. The empty area is also how MoveAudioCtrls recognises an
// absent column 0 when it looks for template sizes.
void CHVRAudioSetPage::CollapseColumn(int item)
{
    for (UINT part = 0; part < kColumnCtrls; ++part)
        if (IHVRCtrlBase* control = Column(item, part))
            control->MoveCtrl(0, 0, 0, 0);
}

void CHVRAudioSetPage::ShowIf(UINT id, bool show)
{
    ShowIf(GetCtrlById(static_cast<int>(id)), show);
}

void CHVRAudioSetPage::ShowIf(IHVRCtrlBase* control, bool show)
{
    if (control)
        control->ShowCtrl(show ? kShowOn : settings::kCtrlHide);
}

// Switches visibility only and moves nothing, so positions must already be right.
void CHVRAudioSetPage::UpdateTabPage(int bBalanceTab)
{
    const bool columns = bBalanceTab == 0;
    for (const LevelItem& level : kLevelItems) {
        if (!level.placed)
            continue;
        for (UINT part = 0; part < kColumnCtrls; ++part)
            ShowIf(Column(level.item, part), columns);
    }
    // An absent check box or effect row is left as MoveAudioCtrls set it, hidden; showing it with
    // the columns would bring it back.
    if (LevelPresent(kItemCheck4))
        ShowIf(kCheck4Id, columns);
    if (LevelPresent(kItemCheck17))
        ShowIf(kCheck17Id, columns);
    if (LevelPresent(kItemEffect))
        for (UINT id : kEffectRowIds)
            ShowIf(id, columns);
    // The grid needs both the tab and a balance mode other than 0; the tab alone does not bring it
    // up.
    const bool grid = bBalanceTab != 0 && m_bBalanceMode != 0;
    for (UINT id : kGridCtrlIds)
        ShowIf(id, grid);
    if (grid)
        InvalidateBalanceArea();
}

// The sound-effect row: only x positions and the name's width are worked
// out; each control keeps its top and height.
void CHVRAudioSetPage::MoveYinXiaoCtrls(bool bEffect, bool bCheck4, bool bCheck17)
{
    if (!bEffect)
        return;
    RECT row = {206, 383, 800, 446};
    // Used as it stands when the layout has no such area; the rectangles below are fallbacks in
    // the same way.
    if (IHVRCtrlBase* area = GetCtrlById(kEffectAreaId))
        area->GetCtrlArea(&row);
    const int W = RectWidth(row);
    const int L = row.left;
    RECT chk = {0, 0, 53, 54};
    if (IHVRCtrlBase* check = GetCtrlById(kCheck4Id))
        check->GetCtrlArea(&chk);
    RECT btn = {0, 0, 60, 60};
    if (IHVRCtrlBase* prev = GetCtrlById(kEffectPrevId))
        prev->GetCtrlArea(&btn);
    RECT name = {0, 0, 200, 40};
    stCtrlData data;
    // The name's width comes from the layout data, not from the control. moveName widens the
    // control by 2 * g, so reading it back would make the name grow with each call.
    if (GetCtrlXmlData(nullptr, kEffectBackId, data))
        name = data.rcCtrl;
    data.Release();
    const int chkW = RectWidth(chk);
    const int btnW = RectWidth(btn);
    const int nameW = RectWidth(name);

    auto move = [this](UINT id, int x, const RECT& shape, int width) {
        if (IHVRCtrlBase* control = GetCtrlById(static_cast<int>(id)))
            control->MoveCtrl(x, shape.top, width, RectHeight(shape));
    };
    // The background and the name text always share one rectangle.
    auto moveName = [&](int x, int width) {
        move(kEffectBackId, x, name, width);
        move(kEffectNameId, x, name, width);
    };
    const int checks = (bCheck4 ? 1 : 0) + (bCheck17 ? 1 : 0);
    if (checks == 0) {
        if (2 * btnW + nameW < W) {
            // The spare width is split in four: one part on each side and two inside the name,
            // which touches both buttons. With the default sizes g = (594 - 120 - 200) / 4 = 68,
            // so the previous button is at 274, the name runs from 334 to 670 and the next button
            // starts at 670.
            const int g = (W - 2 * btnW - nameW) / 4;
            move(kEffectPrevId, L + g, btn, btnW);
            moveName(L + g + btnW, nameW + 2 * g);
            move(kEffectNextId, L + 3 * g + btnW + nameW, btn, btnW);
        } else {
            // Too narrow for the full name: the buttons go to the edges and the name gets what
            // they leave, for example 300 - 120 = 180.
            move(kEffectPrevId, L, btn, btnW);
            moveName(L + btnW, W - 2 * btnW);
            move(kEffectNextId, L + W - btnW, btn, btnW);
        }
    } else if (checks == 1) {
        const UINT checkId = bCheck4 ? kCheck4Id : kCheck17Id;
        if (W < 2 * btnW + nameW + chkW) {
            move(kEffectPrevId, L, btn, btnW);
            moveName(L + btnW, W - 2 * btnW - chkW);
            move(kEffectNextId, L + W - btnW - chkW, btn, btnW);
            move(checkId, L + W - chkW, chk, chkW);
        } else {
            // A fifth part separates the check box from the next button. With the defaults g = 221
            // / 5 = 44, the next button is at 598 and the check box at 702.
            const int g = (W - 2 * btnW - nameW - chkW) / 5;
            move(kEffectPrevId, L + g, btn, btnW);
            moveName(L + g + btnW, nameW + 2 * g);
            move(kEffectNextId, L + 3 * g + btnW + nameW, btn, btnW);
            move(checkId, L + 4 * g + 2 * btnW + nameW, chk, chkW);
        }
    } else if (W < 2 * btnW + nameW + 2 * chkW) {
        move(kEffectPrevId, L, btn, btnW);
        moveName(L + btnW, W - 2 * btnW - 2 * chkW);
        move(kEffectNextId, L + W - btnW - 2 * chkW, btn, btnW);
        move(kCheck4Id, L + W - 2 * chkW, chk, chkW);
        move(kCheck17Id, L + W - chkW, chk, chkW);
    } else {
        // Six parts with two check boxes. With the defaults g = 168 / 6 = 28, the next button is
        // at 550 and the check boxes are at 638 and 719.
        const int g = (W - 2 * btnW - nameW - 2 * chkW) / 6;
        move(kEffectPrevId, L + g, btn, btnW);
        moveName(L + g + btnW, nameW + 2 * g);
        move(kEffectNextId, L + 3 * g + btnW + nameW, btn, btnW);
        move(kCheck4Id, L + 4 * g + 2 * btnW + nameW, chk, chkW);
        move(kCheck17Id, L + 5 * g + 2 * btnW + nameW + chkW, chk, chkW);
    }
}

// ---------------------------------------------------------------------------
// The code-built control set

IHVRCtrlBase* CHVRAudioSetPage::MakeCtrl(const GUID& kind, UINT id, const RECT& rect,
                                         std::initializer_list<int> images)
{
    // CreateCtrl gets the address of a copy, so the caller's constant rectangle stays untouched.
    // The result is null unless CreateCtrl fills it in, so callers test it before use.
    RECT place = rect;
    IHVRCtrlBase* control = nullptr;
    CreateCtrl(m_uPageID, m_uSubPageID, m_pfnCtrlCallBack, m_pCallBackParam, m_hWnd, &control, kind, id, &place,
               m_szSkinPath, std::vector<int>(images));
    return control;
}

// The five controls are made with an empty area. A placed column gets its position in
// MoveAudioCtrls, once a block has said that the item is present; the unplaced ones stay empty.
void CHVRAudioSetPage::CreateColumn(int item, UINT upperKey, UINT lowerKey)
{
    MakeCtrl(CtrlKindButton, ColumnCtrl(item, kColUpper), kEmptyRect, {kUpperImages[0], kUpperImages[1]});
    SetPageCtrlKeyID(ColumnCtrl(item, kColUpper), upperKey, FALSE);
    MakeCtrl(CtrlKindButton, ColumnCtrl(item, kColLower), kEmptyRect, {kLowerImages[0], kLowerImages[1]});
    SetPageCtrlKeyID(ColumnCtrl(item, kColLower), lowerKey, FALSE);
    if (IHVRCtrlBase* slider =
            MakeCtrl(CtrlKindSlider, ColumnCtrl(item, kColSlider), kEmptyRect, {kSliderImages[0], kSliderImages[1]})) {
        slider->SendCtrlMsg(kSliderSetup8, 1, 1);
        slider->SendCtrlMsg(kSliderSetup9, 1, 0);
    }
    if (IHVRCtrlBase* label = MakeCtrl(CtrlKindText, ColumnCtrl(item, kColLabel), kEmptyRect, {})) {
        label->SetText(GetLanguageFileText(kLangFile, item + 1));
        label->SetTextFormat(kCentredFormat);
    }
    if (IHVRCtrlBase* value = MakeCtrl(CtrlKindText, ColumnCtrl(item, kColValue), kEmptyRect, {}))
        value->SetTextFormat(kCentredFormat);
}

void CHVRAudioSetPage::CreateCtrls()
{
    SetPageCtrlKeyID(kLayoutKeyedId, kLayoutKeyedKey, FALSE);
    SetCtrlText(kLangFile, kLayoutKeyedId, kLayoutKeyedText);

    MakeCtrl(CtrlKindCheck, kTabSwitchId, kTabSwitchRect, {kTabSwitchImages[0], kTabSwitchImages[1]});
    // This button serves as a picture behind the grid and is disabled so that it does not act as a
    // button; the effect row's background below is treated alike.
    if (IHVRCtrlBase* back = MakeCtrl(CtrlKindButton, kGridBackId, kGridBackRect, {kGridBackImage}))
        back->EnableCtrl(FALSE);
    // Made without points. They go in when a block brings the step count and RebuildGrid runs.
    MakeCtrl(CtrlKindBalance, kGridId, m_rcBalanceGrid, {});
    for (const ArrowBtn& arrow : kArrowBtns) {
        IHVRCtrlBase* button = MakeCtrl(CtrlKindButton, arrow.id, arrow.rect, {kArrowImages[0], kArrowImages[1]});
        SetPageCtrlKeyID(arrow.id, arrow.key, FALSE);
        SetCtrlText(kLangFile, arrow.id, arrow.text);
        if (button) {
            RECT area = kEmptyRect;
            button->GetCtrlArea(&area);
            button->SetTextRect(&area);
        }
    }

    // Items 12 and 13 match no branch, as the grid made above stands for both.
    for (int item = 0; item < kItemCount; ++item) {
        if (const LevelItem* level = FindLevelItem(item)) {
            CreateColumn(item, level->upperKey, level->lowerKey);
        } else if (item == kItemCheck4 || item == kItemCheck17) {
            const bool four = item == kItemCheck4;
            MakeCtrl(CtrlKindCheck, four ? kCheck4Id : kCheck17Id, kEmptyRect, {kCheckImages[0], kCheckImages[1]});
            SetPageCtrlKeyID(four ? kCheck4Id : kCheck17Id, four ? kCheck4Key : kCheck17Key, FALSE);
        } else if (item == kItemEffect) {
            MakeCtrl(CtrlKindButton, kEffectNextId, kEmptyRect, {kEffectNextImages[0], kEffectNextImages[1]});
            SetPageCtrlKeyID(kEffectNextId, kEffectNextKey, FALSE);
            MakeCtrl(CtrlKindButton, kEffectPrevId, kEmptyRect, {kEffectPrevImages[0], kEffectPrevImages[1]});
            SetPageCtrlKeyID(kEffectPrevId, kEffectPrevKey, FALSE);
            if (IHVRCtrlBase* back = MakeCtrl(CtrlKindButton, kEffectBackId, kEmptyRect, {kEffectBackImage}))
                back->EnableCtrl(FALSE);
            if (IHVRCtrlBase* name = MakeCtrl(CtrlKindText, kEffectNameId, kEmptyRect, {}))
                name->SetTextFormat(kCentredFormat);
        }
    }
    if (m_pIAudioSvc)
        m_pIAudioSvc->QueryAudioInfo(kQueryAll, 0);
}
