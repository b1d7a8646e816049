// CSettingPage: the phone link's name, PIN and options.

#include "handsfree/CSettingPage.h"

#include "handsfree/BtFrameCtrls.h"
#include "handsfree/BtTexts.h"
#include "handsfree/CPageAutoLock.h"
#include "handsfree/HandsfreeIds.h"

#include "host/CtrlKinds.h"
#include "host/CtrlMsgCodes.h"
#include "host/IHVRCtrlBase.h"
#include "host/Messages.h"

using namespace handsfree;

namespace {

// The three formats differ by bits: 38 is 36 plus 2, and 32 is 36 without 4. The auto-connect
// label alone uses 32, together with setup off and a lower, shorter box than the other option
// labels.
constexpr UINT kFormatRight = 38;
constexpr UINT kFormatLeft = 36;
constexpr UINT kFormatLine = 32;
constexpr int kFontHeight = 30;
constexpr int kFontWeight = 800;

// With setup false, textSetup becomes kNoSetup instead of 0; only the auto-connect label asks for
// that.
constexpr BtCtrlSpec Label(UINT id, Box box, UINT format, bool setup = true)
{
    return BtCtrlSpec{.id = id, .kind = &CtrlKindText, .box = box, .fontHeight = kFontHeight,
                      .fontWeight = kFontWeight, .format = format, .colourCount = 1, .colours = {kSettingText},
                      .textSetup = setup ? 0 : BtCtrlSpec::kNoSetup};
}

// A field that shows a reported value is a button, not an edit box, so EditName and EditPin can
// mark it by enabling or disabling it. Its text area equals its whole box.
constexpr BtCtrlSpec Field(UINT id, Box box)
{
    return BtCtrlSpec{.id = id, .kind = &CtrlKindButton, .box = box, .imageCount = 4, .images = {79, 79, 79, 80},
                      .fontHeight = kFontHeight, .fontWeight = kFontWeight, .colourCount = 1,
                      .colours = {kSettingText}, .textBox = box};
}

constexpr BtCtrlSpec Edit(UINT id, Box box, UINT key)
{
    return BtCtrlSpec{.id = id, .kind = &CtrlKindButton, .box = box, .imageCount = 2, .images = {82, 81},
                      .keyId = key};
}

constexpr BtCtrlSpec Check(UINT id, Box box, UINT key)
{
    return BtCtrlSpec{.id = id, .kind = &CtrlKindCheck, .box = box, .imageCount = 2, .images = {36, 35},
                      .keyId = key};
}

const BtCtrlSpec kSettingCtrls[] = {
    Label(kCtrlSetNameLabel, {196, 70, 145, 65}, kFormatRight),
    Field(kCtrlSetName, {347, 80, 327, 45}),
    Label(kCtrlSetPinLabel, {203, 150, 135, 65}, kFormatRight),
    Field(kCtrlSetPin, {347, 160, 327, 45}),
    Edit(kCtrlSetEditName, {693, 71, 63, 65}, 11),
    Edit(kCtrlSetEditPin, {693, 151, 63, 65}, 12),
    Check(kCtrlSetOption12, {233, 249, 46, 46}, 14),
    Label(kCtrlSetOption12Label, {290, 242, 200, 60}, kFormatLeft),
    Check(kCtrlSetAutoConnect, {233, 327, 46, 46}, 13),
    Label(kCtrlSetAutoConnectLabel, {290, 339, 200, 46}, kFormatLine, false),
    Check(kCtrlSetOption29, {530, 249, 46, 46}, 20),
    Label(kCtrlSetOption29Label, {591, 242, 200, 60}, kFormatLeft),
};

struct LabelText {
    UINT ctrlId;
    int entry;
};
// Pairs a label with its entry number in the language file. A label added to kSettingCtrls needs a
// row here too, or InitLanguage gives it no entry.
constexpr LabelText kLabelTexts[] = {
    {kCtrlSetNameLabel, 8}, {kCtrlSetPinLabel, 9}, {kCtrlSetOption12Label, 11},
    {kCtrlSetAutoConnectLabel, 25}, {kCtrlSetOption29Label, 27},
};

constexpr UINT kAsked[] = {kBtDeviceName, kBtDevicePin, kBtAutoConnect, kBtOption12,
                           kBtKeyboardCase, kBtKeyboardShow, kBtOption29, kBtFeatures};

} // namespace

CSettingPage::CSettingPage()
{
    m_uSubPageID = kSubPageSettings;
    m_bClosing = 0;
    SetXMLPath(kSettingsLayoutFile);
}

CSettingPage::~CSettingPage()
{
    ReleasePhoneLink();
}

// Builds the base controls first, then the table in order. An id is recorded even when MakeCtrl
// returned null, so DeleteSelfCtrl walks the full table. The lock is taken only to clear
// m_bClosing, once all controls have been attempted.
void CSettingPage::CreateCtrls()
{
    CBtBasePage::CreateCtrls();
    SelectTabButton(kCtrlTabSettings);
    for (const BtCtrlSpec& spec : kSettingCtrls) {
        IHVRCtrlBase* control = MakeCtrl(spec, m_uSubPageID);
        if (control && spec.kind == &CtrlKindCheck)
            control->SendCtrlMsg(kCheckInit, 0, 0);
        m_vtCtrlID.push_back(spec.id);
    }
    CPageAutoLock lock(m_Lock);
    m_bClosing = 0;
}

void CSettingPage::InitLanguage()
{
    SetLanguagePath(kLanguageFile);
    for (const LabelText& label : kLabelTexts)
        SetCtrlEntry(label.ctrlId, label.entry);
    CBtBasePage::InitLanguage();
}

// Names this page as the current one before asking for its values; the answers come back through
// OnBluetoothInfo. Without a service the queries are skipped, but the title is still set.
void CSettingPage::InqInfo()
{
    SelectTabButton(kCtrlTabSettings);
    if (m_pPhoneLinkSvc) {
        m_pPhoneLinkSvc->SetCurPage(m_uSubPageID);
        for (UINT code : kAsked)
            m_pPhoneLinkSvc->QueryBtInfo(code, 0);
    }
    SetTitleText(EntryText(kTextDialTitle));
}

// Raises m_bClosing and deletes under the page lock, so a report cannot run between the two steps.
// The id list is emptied even without a host layer.
void CSettingPage::DeleteSelfCtrl()
{
    CPageAutoLock lock(m_Lock);
    m_bClosing = 1;
    if (m_pHostLayer)
        for (UINT id : m_vtCtrlID)
            DeleteCtrl(id);
    m_vtCtrlID.clear();
}

// Reduces any nonzero state to 1 and sends it in both message parameters: a report of 5 sends 1
// and 1. A missing check box is ignored.
void CSettingPage::SetCheck(UINT ctrlId, LPARAM state)
{
    if (IHVRCtrlBase* check = GetCtrl(static_cast<int>(ctrlId))) {
        const WPARAM on = state != 0 ? 1 : 0;
        check->SendCtrlMsg(kCheckSetState, on, static_cast<LPARAM>(on));
    }
}

// Runs with the page lock already held by the caller. The meaning of value depends on the code: a
// text pointer for name and PIN, a plain number for the switches, so text may be read only in
// those two cases.
LONG CSettingPage::OnBluetoothInfo(UINT code, LPARAM value)
{
    const WCHAR* text = reinterpret_cast<const WCHAR*>(value);
    switch (code) {
    case WPARAM_BT_STATE:
        ApplyCallState(value);
        break;
    case kBtDeviceName:
        if (text)
            SetCtrlTextOf(kCtrlSetName, BoundedText(text, kMaxBlockText).c_str());
        break;
    case kBtDevicePin:
        if (text)
            SetCtrlTextOf(kCtrlSetPin, BoundedText(text, kMaxBlockText).c_str());
        break;
    case kBtAutoConnect: SetCheck(kCtrlSetAutoConnect, value); break;
    case kBtOption12: SetCheck(kCtrlSetOption12, value); break;
    case kBtOption29: SetCheck(kCtrlSetOption29, value); break;
    case kBtKeyboardCase:
        if (m_nHostState == kHostStateHidden)
            break;
        if (IHVRCtrlBase* key = GetCtrl(static_cast<int>(kCtrlKey5236))) {
            key->SetImages(m_szSkinPath, 4, 162, 161, 162, 163);
            key->SetText(u"");
        }
        if (IHVRCtrlBase* key = GetCtrl(static_cast<int>(kCtrlKey5237))) {
            key->SetImages(m_szSkinPath, 4, 168, 167, 168, 169);
            key->SetText(u"");
        }
        break;
    // Only the exact value 2 hides the check box; another value leaves it as it is and does not
    // show it again.
    case kBtFeatures:
        if (value == kFeaturesWithoutOption29)
            ShowCtrlOf(kCtrlSetOption29, false);
        break;
    default:
        break;
    }
    return 0;
}

void CSettingPage::EnableCtrlOf(UINT ctrlId, bool enable)
{
    if (IHVRCtrlBase* control = GetCtrl(static_cast<int>(ctrlId)))
        control->EnableCtrl(enable ? TRUE : FALSE);
}

// The disabled field is the one being edited, so the other must be enabled again. All keyboard
// keys are enabled to undo what EditPin switched off.
void CSettingPage::EditName()
{
    EnableCtrlOf(kCtrlSetName, false);
    EnableCtrlOf(kCtrlSetPin, true);
    size_t count = 0;
    const BtCtrlSpec* keyboard = KeyboardCtrls(count);
    for (size_t i = 0; i < count; ++i)
        EnableCtrlOf(keyboard[i].id, true);
}

void CSettingPage::EditPin()
{
    EnableCtrlOf(kCtrlSetPin, false);
    EnableCtrlOf(kCtrlSetName, true);
    size_t count = 0;
    const BtCtrlSpec* keyboard = KeyboardCtrls(count);
    for (size_t i = 0; i < count; ++i) {
        const UINT id = keyboard[i].id;
        // The range is half open: 5223 is the last letter and is disabled, 5224 is the first digit
        // and stays usable.
        const bool letter = id >= kCtrlFirstLetterKey && id < kCtrlFirstLetterKey + kLetterCount;
        EnableCtrlOf(id, !(letter || id == kCtrlKey5236 || id == kCtrlKey5237));
    }
}

// Page broadcasts go straight to CHVRPage, bypassing CBtBasePage. Commands still reach the base
// after this page has acted on them.
LRESULT CSettingPage::DefWindowProcW(UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_PAGEBROADCAST) {
        CHVRPage::DefWindowProcW(message, wParam, lParam);
        return 0;
    }
    if (message == WM_COMMAND) {
        {
            // The inner scope ends the lock before the service calls and the base handler below,
            // so neither runs while this function holds it.
            CPageAutoLock lock(m_Lock);
            if (wParam == kCtrlSetEditName)
                EditName();
            else if (wParam == kCtrlSetEditPin)
                EditPin();
        }
        if (m_pPhoneLinkSvc && wParam == kCtrlKeyPhoneCmd)
            m_pPhoneLinkSvc->SendBtCommand(kBtCmdBackspace, kBtCmdSettingValue);
        else if (m_pPhoneLinkSvc && wParam == kCmdPhoneKeyHeld)
            m_pPhoneLinkSvc->SendBtCommand(kBtCmdBackspaceHeld, kBtCmdSettingValue);
    }
    return CBtBasePage::DefWindowProcW(message, wParam, lParam);
}
