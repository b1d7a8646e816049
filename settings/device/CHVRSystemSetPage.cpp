// CHVRSystemSetPage: the system settings sub page.

#include "settings/device/CHVRSystemSetPage.h"

#include "settings/device/DeviceLook.h"

#include "common/CPageCtrlMaker.h"
#include "common/PageFont.h"
#include "settings/frame/SettingFrameIds.h"

#include "host/CtrlKinds.h"
#include "host/CtrlMsgCodes.h"
#include "host/ICommSvc.h"
#include "host/IHVRCtrlBase.h"
#include "host/ISettingSvcData.h"
#include "host/Messages.h"
#include "platform/Debug.h"

#include <algorithm>
#include <cstring>

using namespace settings::system;

namespace {

// Shows the system switches, the level slider and its presets, and keeps them in step with what
// the services report. Set-up asks for the presence record, the states and the level. The answers
// come back through WindowProc, where presence decides which controls are placed, states pick the
// switch pictures and the level moves the slider. User commands go the other way, through
// DefWindowProcW and SendLevel to CommSvc. Most entry points take the page lock, and the two
// placing lists, m_vtRows and m_vtPresets, must be filled before MoveCtrlsNew runs.
constexpr RECT kEmptyRect = {0, 0, 0, 0};

// Starts with every word present and then takes out two, so any other word counts as present
// unless it is named here.
stSystemGongn MakeDefaultPresence()
{
    stSystemGongn record = {};
    for (size_t word = 0; word < kGongnWords; ++word)
        record.anWord[word] = 1;
    record.anWord[kWordDefaultOff] = 0;
    record.anWord[kWordSlider] = 0;
    return record;
}

// The message value is the address of a record. It is copied whole into the caller's own record,
// so the handlers never work on the sender's memory; a zero address gives false and leaves the
// record untouched.
bool CopyGongn(LPARAM block, stSystemGongn& record)
{
    if (block == 0)
        return false;
    std::memcpy(&record, reinterpret_cast<const void*>(block), sizeof(record));
    return true;
}

} // namespace

CHVRSystemSetPage::CHVRSystemSetPage() : m_stDefaultPresence(MakeDefaultPresence())
{
    m_uSubPageID = kSubPageId;
    SetXMLPath(kLayoutFile);
    SetSkinPath(kSkinFile);
}

CHVRSystemSetPage::~CHVRSystemSetPage() = default;

// ---------------------------------------------------------------------------
// Lifecycle

int CHVRSystemSetPage::InitPage()
{
    // ShowPage and ClosePage take the same guard, and ClosePage calls ShowPage while holding it,
    // so the lock has to be one that its own thread can take again.
    const PageGuard lock(*this);
    // The controls must exist before the questions below are asked, because the answers are
    // applied to controls found by id.
    CHVRSettingBase::InitPage();
    if (m_pISettingSvcData) {
        m_pISettingSvcData->QuerySettingInfo(kSettingPresence, 0);
        m_pISettingSvcData->QuerySettingInfo(kSettingStates, 0);
    }
    if (m_pICommSvc)
        m_pICommSvc->QueryInfo(kCommLevel);
    HighLightOneBtn(kMenuBtnId);
    ShowOnePage(kMenuBtnId);
    return 1;
}

int CHVRSystemSetPage::ClosePage()
{
    const PageGuard lock(*this);
    ShowPage(0);
    return 0;
}

int CHVRSystemSetPage::ShowPage(int show)
{
    const PageGuard lock(*this);
    // The title is set only when the page comes into view, so hiding this page does not write its
    // own title again.
    if (show)
        SetTitleText(settings::kSettingLangFile, kTitleText);
    return CHVRSettingBase::ShowPage(show);
}

void CHVRSystemSetPage::InitLanguage()
{
    SetTitleText(settings::kSettingLangFile, kTitleText);
    // The texts are set by control id from the same tables that build the page, so a new row or
    // preset needs only its table entry to be given a text here.
    for (const SwitchRow& row : kRows)
        SetCtrlText(settings::kSettingLangFile, row.labelId, row.text);
    for (const LabelText& label : kLayoutLabels)
        SetCtrlText(settings::kSettingLangFile, label.ctrlId, label.text);
    for (const Preset& preset : kPresets)
        SetCtrlText(settings::kSettingLangFile, preset.btnId, preset.text);
    CHVRSettingBase::InitLanguage();
}

// ---------------------------------------------------------------------------
// The code-built layout

bool CHVRSystemSetPage::ReadStateRecord(stSystemGongn& states)
{
    // Zeroed first, so without the service the caller gets a record of zeros together with false.
    std::memset(&states, 0, sizeof(states));
    if (!m_pISettingSvcData)
        return false;
    return m_pISettingSvcData->GetSettingData(kSettingReadStates, &states, sizeof(states)) != 0;
}

void CHVRSystemSetPage::CreateCtrls()
{
    if (m_pISettingSvcData)
        m_pISettingSvcData->QuerySettingInfo(kSettingPresence, 0);
    HighLightOneBtn(kMenuBtnId);
    SetSkinPath(kSkinFile);
    SetTitleText(settings::kSettingLangFile, kTitleText);
    // CreateRow and CreatePreset append to these lists, so a second build would place old controls
    // again if they were not emptied.
    m_vtRows.clear();
    m_vtPresets.clear();

    stSystemGongn states = {};
    // The states are read directly here, so that the switches start with their real look instead
    // of waiting for a report.
    const bool stateRead = ReadStateRecord(states);
    for (size_t i = 0; i < kRowCount; ++i)
        CreateRow(kRows[i], states, stateRead, i == 0);
    // The first preset is given the label's font height, the others the preset height.
    for (size_t i = 0; i < kPresetCount; ++i)
        CreatePreset(kPresets[i], i == 0 ? kLabelFontHeight : kPresetFontHeight);
    // The default presence has no slider group: the code-built layout makes
    // no slider, plus or minus.

    MoveCtrlsNew();
    ShowOnePage(kMenuBtnId);
    if (m_pICommSvc)
        m_pICommSvc->QueryInfo(kCommLevel);
}

void CHVRSystemSetPage::CreateRow(const SwitchRow& row, const stSystemGongn& states, bool stateRead, bool isFirst)
{
    const CPageCtrlMaker maker(*this);
    // Made without a size, since the place depends on how many rows come before it in m_vtRows.
    IHVRCtrlBase* label = maker.Make(CtrlKindText, row.labelId, kEmptyRect);
    if (label) {
        const LOGFONTW font = MakePageFont(kLabelFontHeight, kFontWeight);
        label->SetTextFont(1, &font);
        label->SetTextFormat(kLabelFormat);
        label->SendCtrlMsg(kTextSetup1024, 0, 0);
        label->SetTextRect(&kEmptyRect);
        SetCtrlText(settings::kSettingLangFile, row.labelId, row.text);
    }
    IHVRCtrlBase* button = maker.Make(CtrlKindButton, row.switchId, kEmptyRect, {kSwitchImageOn, kSwitchImageOn});
    SetPageCtrlKeyID(row.switchId, row.keyId, FALSE);
    // When the states could not be read the record is all zeros. The first row then keeps the on
    // picture it was made with, while the other rows take the 0 and show off.
    if (!isFirst || stateRead)
        SetStrictState(button, states.anWord[row.word]);
    // The pair is stored even if one of its controls is null, so that the row keeps its place in
    // the two columns.
    m_vtRows.emplace_back(label, button);
}

void CHVRSystemSetPage::CreatePreset(const Preset& preset, LONG fontHeight)
{
    IHVRCtrlBase* button = CPageCtrlMaker(*this).Make(
        CtrlKindButton, preset.btnId, kEmptyRect, {kPresetImages[0], kPresetImages[1], kPresetImages[2], kPresetImages[3]});
    if (button) {
        button->SetTextFormat(kPresetFormat);
        button->SetTextColors(4, kPresetColours[0], kPresetColours[1], kPresetColours[2], kPresetColours[3]);
        const LOGFONTW font = MakePageFont(fontHeight, kFontWeight);
        button->SetTextFont(1, &font);
    }
    // A null button is stored too: the spacing and the test in ShowCtrl go by the length of this
    // list.
    m_vtPresets.push_back(button);
}

// ---------------------------------------------------------------------------
// Switch looks

void CHVRSystemSetPage::SetSwitchImages(IHVRCtrlBase* control, int image)
{
    if (!control)
        return;
    // Both images are the same, so the look depends on the switch's state alone and not on which
    // of the two the button draws.
    control->SetImages(m_szSkinPath, 2, image, image);
}

// 1 shows on, 0 off; any other value leaves the look as it is.
void CHVRSystemSetPage::SetStrictState(IHVRCtrlBase* control, INT state)
{
    if (state == 1)
        SetSwitchImages(control, kSwitchImageOn);
    else if (state == 0)
        SetSwitchImages(control, kSwitchImageOff);
}

void CHVRSystemSetPage::ApplyStates(const stSystemGongn& states)
{
    for (const SwitchState& entry : kStateOrder) {
        IHVRCtrlBase* control = GetCtrlById(static_cast<int>(entry.switchId));
        if (!control)
            continue;
        // Most switches take any value but 0 as on. For a value of 2 an ordinary switch shows on,
        // while the strict one keeps the look it has.
        const INT state = states.anWord[entry.word];
        if (entry.switchId == kStrictSwitchId)
            SetStrictState(control, state);
        else
            SetSwitchImages(control, state != 0 ? kSwitchImageOn : kSwitchImageOff);
    }
}

// ---------------------------------------------------------------------------
// Presence and placing

void CHVRSystemSetPage::ShowCtrl(const stSystemGongn* presence)
{
    if (!presence)
        return;
    // The lists are rebuilt from the record, in table order. A row whose word is 0 is left out,
    // and the rows after it move up to close the gap.
    m_vtRows.clear();
    m_vtPresets.clear();
    for (const SwitchRow& row : kRows) {
        if (presence->anWord[row.word] == 0)
            continue;
        m_vtRows.emplace_back(GetCtrlById(static_cast<int>(row.labelId)),
                              GetCtrlById(static_cast<int>(row.switchId)));
    }
    for (const Preset& preset : kPresets)
        if (presence->anWord[preset.word] != 0)
            m_vtPresets.push_back(GetCtrlById(static_cast<int>(preset.btnId)));

    // The slider gives way when its word is 0 or when every preset is present. In the remaining
    // case it stays, and emptying the preset list keeps MoveCtrlsNew from moving the presets.
    if (presence->anWord[kWordSlider] == 0 || m_vtPresets.size() == kPresetCount)
        HideSliderGroup();
    else
        m_vtPresets.clear(); // the slider stays and the presets keep their places
    MoveCtrlsNew();
}

void CHVRSystemSetPage::HideSliderGroup()
{
    for (UINT id : {kSliderId, kPlusId, kMinusId}) {
        IHVRCtrlBase* control = GetCtrlById(static_cast<int>(id));
        if (control)
            control->ShowCtrl(settings::kCtrlHide);
    }
}

void CHVRSystemSetPage::MoveCtrlsNew()
{
    // Rows fill two columns, left then right, and y grows only after a right one. Five rows thus
    // take three lines: 0 and 1, 2 and 3, then 4 alone on the left.
    int y = kRowTop;
    for (size_t i = 0; i < m_vtRows.size(); ++i) {
        IHVRCtrlBase* label = m_vtRows[i].first;
        IHVRCtrlBase* button = m_vtRows[i].second;
        const bool left = i % 2 == 0;
        if (label) {
            if (left) {
                label->MoveCtrl(kLeftLabelX, y, kLeftLabelWidth, kLabelHeight);
                label->MoveText(kLeftLabelX, y, kLeftLabelWidth, kLabelHeight);
            } else {
                label->MoveCtrl(kRightLabelX, y, kRightLabelWidth, kLabelHeight);
                // The right label's text starts at its own x, apart from the control's; the left
                // label uses one x for both.
                label->MoveText(kRightTextX, y, kRightLabelWidth, kLabelHeight);
            }
        }
        if (button)
            button->MoveCtrl(left ? kLeftSwitchX : kRightSwitchX, y + kSwitchDrop, kSwitchWidth, kSwitchHeight);
        if (!left)
            y += kRowPitch;
    }

    const int count = static_cast<int>(m_vtPresets.size());
    // The free width is shared out evenly before, between and after the buttons. With an area of
    // 700 and three buttons 100 wide, the gap would be (700 - 300) / 4 = 100, putting them 100,
    // 300 and 500 past the start.
    const int gap = count == 0 ? 0 : (kPresetAreaWidth - kPresetWidth * count) / (count + 1);
    int x = kPresetStartX;
    for (IHVRCtrlBase* button : m_vtPresets) {
        x += gap;
        if (button) {
            button->MoveCtrl(x, kPresetY, kPresetWidth, kPresetHeight);
            button->MoveText(x, kPresetY, kPresetWidth, kPresetHeight);
        }
        // Advances for a null button as well, so its place stays empty and the others do not
        // shift.
        x += kPresetWidth;
    }
}

// ---------------------------------------------------------------------------
// Messages

LRESULT CHVRSystemSetPage::OnSettingInfo(UINT code, LPARAM value)
{
    stSystemGongn record = {};
    // Either record may arrive at any time after set-up, and in either order: states change only
    // pictures, presence only places and visibility.
    switch (code) {
    case kSettingStates:
        if (CopyGongn(value, record))
            ApplyStates(record);
        break;
    case kSettingPresence:
        if (CopyGongn(value, record))
            ShowCtrl(&record);
        break;
    default:
        break;
    }
    return 0;
}

LRESULT CHVRSystemSetPage::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    // Reports may come on another thread than the window's, so the lock is held until the controls
    // have been updated.
    const PageGuard lock(*this);
    if (message == WM_HVRSETTINGINFO)
        OnSettingInfo(static_cast<UINT>(wParam), lParam);
    else if (message == WM_HVRCOMMINFO && (wParam == kCommLevel || wParam == kCommLevelAlso))
        ShowLevel(lParam);
    return 1;
}

// The level report in tenths of a position; held to the slider's 0 to 36
// rather than wrapped, so that a value past the end shows the end.
void CHVRSystemSetPage::ShowLevel(LPARAM value)
{
    IHVRCtrlBase* slider = GetCtrlById(static_cast<int>(kSliderId));
    if (!slider)
        return;
    // The division drops the remainder: with a step of 10, a level of 255 gives position 25, and
    // 400 gives 40, which is held to 36.
    const LPARAM reported = value / kLevelStep;
    const LPARAM position = std::clamp<LPARAM>(reported, 0, kLevelMaxPos);
    if (position != reported)
        NKDbgPrintfW(u"CHVRSystemSetPage: level %ld held to position %ld\n", static_cast<long>(value),
                     static_cast<long>(position));
    slider->SendCtrlMsg(kSliderSetLevel, static_cast<WPARAM>(position), 0);
}

void CHVRSystemSetPage::SendLevel(int value)
{
    if (!m_pICommSvc)
        return;
    // The value goes out in both parameters. The slider is not moved here; it follows when CommSvc
    // reports the level and ShowLevel runs.
    m_pICommSvc->SendCommMsg(kCommMsgLevel, static_cast<WPARAM>(value), static_cast<LPARAM>(value));
}

bool CHVRSystemSetPage::ReadSlider(int* position, int* maximum)
{
    IHVRCtrlBase* slider = GetCtrlById(static_cast<int>(kSliderId));
    if (!slider)
        return false;
    int minimum = 0;
    // The slider writes its answers through the addresses passed as message parameters. The
    // callers set their variables to 0 beforehand, so a slider that leaves them alone reads as 0.
    slider->SendCtrlMsg(kSliderGetPos, reinterpret_cast<WPARAM>(position), 0);
    if (maximum)
        slider->SendCtrlMsg(kSliderGetRange, reinterpret_cast<WPARAM>(&minimum), reinterpret_cast<LPARAM>(maximum));
    return true;
}

void CHVRSystemSetPage::OnCommand(UINT ctrlId)
{
    // A preset sends its table value as it is, already in level units, and needs no slider.
    for (const Preset& preset : kPresets) {
        if (preset.btnId == ctrlId) {
            SendLevel(preset.value);
            return;
        }
    }
    int position = 0;
    int maximum = 0;
    if (ctrlId == kPlusId) {
        // The new level is worked out from the slider's present position: at 12, with a step of
        // 10, plus sends 130 and minus 110. At either end nothing is sent, and a slider without an
        // answer gives 0 and 0, which also counts as the end.
        if (ReadSlider(&position, &maximum) && position < maximum)
            SendLevel((position + 1) * kLevelStep);
    } else if (ctrlId == kMinusId) {
        if (ReadSlider(&position, nullptr) && position > 0)
            SendLevel((position - 1) * kLevelStep);
    }
}

LRESULT CHVRSystemSetPage::DefWindowProcW(UINT message, WPARAM wParam, LPARAM lParam)
{
    const PageGuard lock(*this);
    if (message == WM_COMMAND) {
        OnCommand(LOWORD(wParam));
    } else if (message == WM_HSCROLL && HIWORD(wParam) == kSliderId) {
        // The position is read back from the slider rather than from the message, whose high word
        // holds the control's id here.
        int position = 0;
        if (ReadSlider(&position, nullptr))
            SendLevel(position * kLevelStep);
    }
    return CHVRSettingBase::DefWindowProcW(message, wParam, lParam);
}
