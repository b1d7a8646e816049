// CPairPage: the course of a pairing.

#include "handsfree/CPairPage.h"

#include "handsfree/BtTexts.h"
#include "handsfree/CPageAutoLock.h"
#include "handsfree/HandsfreeIds.h"

#include "host/CtrlKinds.h"
#include "host/IHVRCtrlBase.h"
#include "host/Messages.h"

#include <cstdio>

using namespace handsfree;

namespace {

constexpr Box kPictureBox = {258, 133, 187, 186};
// This box lies inside kPictureBox, which spans 258 to 445 across and 133 to 319 down, so the
// number appears over the picture.
constexpr Box kNumberBox = {310, 198, 86, 62};
constexpr int kNumberFontHeight = 48;
constexpr int kNumberFontWeight = 800;
constexpr UINT kNumberFormat = 37;
constexpr COLORREF kNumberColour = 0xFFAA00;
constexpr UINT kLineFormat = 32;
constexpr COLORREF kLineColour = 0xE5E5E5;
constexpr int kNoImage = 10000;
// Enough for any 32-bit int: the longest, -2147483648, takes 11 characters and the closing zero.
constexpr UINT kNumberChars = 16;

// The background, the picture and the animation share one box. The animation starts hidden;
// ShowWaiting and ShowPicture then show either it or the picture.
const BtCtrlSpec kPairingCtrls[] = {
    {.id = kCtrlPairingBack, .kind = &CtrlKindImage, .box = kPictureBox, .imageCount = 1, .images = {84}},
    {.id = kCtrlPairingPicture, .kind = &CtrlKindImage, .box = kPictureBox, .imageCount = 1, .images = {0}},
    {.id = kCtrlPairingAnim, .kind = &CtrlKindAnimation, .box = kPictureBox, .after = BtCtrlAfter::Hide},
    {.id = kCtrlPairingNumberBack, .kind = &CtrlKindImage, .box = kNumberBox, .imageCount = 1, .images = {kNoImage}},
    {.id = kCtrlPairingNumber, .kind = &CtrlKindText, .box = kNumberBox, .fontHeight = kNumberFontHeight,
     .fontWeight = kNumberFontWeight, .format = kNumberFormat, .colourCount = 1, .colours = {kNumberColour}},
    {.id = kCtrlPairNameLine, .kind = &CtrlKindText, .box = {477, 144, 210, 68}, .format = kLineFormat,
     .colourCount = 1, .colours = {kLineColour}},
    {.id = kCtrlPairPinLine, .kind = &CtrlKindText, .box = {477, 182, 210, 68}, .format = kLineFormat,
     .colourCount = 1, .colours = {kLineColour}},
    {.id = kCtrlPairingButton, .kind = &CtrlKindButton, .box = {475, 240, 119, 74}, .imageCount = 2,
     .images = {97, 96}, .keyId = kKeyTabPaired, .commonKey = true},
};

} // namespace

CPairPage::CPairPage()
{
    m_uSubPageID = kSubPagePairedAlias;
}

CPairPage::~CPairPage()
{
    {
        // The inner block releases the lock before ReleasePhoneLink. A thread that holds the page
        // lock must not wait for another that may want it, and reports are handled under this
        // lock.
        CPageAutoLock lock(m_Lock);
        m_bClosing = 1;
    }
    ReleasePhoneLink();
}

// ---------------------------------------------------------------------------
// Controls

void CPairPage::CreateCtrls()
{
    CBtBasePage::CreateCtrls();
    SelectTabButton(kCtrlNoTab);
    for (const BtCtrlSpec& spec : kPairingCtrls) {
        IHVRCtrlBase* control = MakeCtrl(spec, m_uSubPageID);
        // The first number is the count of pictures that follow and has to match them: twelve
        // here, starting at 0, going on from 4 to 11 and ending with 1 to 3.
        if (control && spec.id == kCtrlPairingAnim)
            control->SetImages(m_szSkinPath, 12, 0, 4, 5, 6, 7, 8, 9, 10, 11, 1, 2, 3);
        if (spec.id == kCtrlPairingPicture)
            ShowCtrlOf(spec.id, true);
        m_vtCtrlID.push_back(spec.id);
    }
    CPageAutoLock lock(m_Lock);
    // Ends the closing state that DeleteSelfCtrl set, once all the controls are made.
    m_bClosing = 0;
}

void CPairPage::DeleteSelfCtrl()
{
    CPageAutoLock lock(m_Lock);
    m_bClosing = 1;
    if (m_pHostLayer)
        for (UINT id : m_vtCtrlID)
            DeleteCtrl(id);
    // Emptied so that the next CreateCtrls starts a fresh list instead of adding the ids twice.
    m_vtCtrlID.clear();
}

// Puts the text of the current language in front of the reported one. A missing entry counts as
// empty, because a string must not be built from a null pointer.
void CPairPage::ShowLine(UINT ctrlId, int entry, const std::u16string& text)
{
    if (!GetCtrl(static_cast<int>(ctrlId)))
        return;
    const WCHAR* head = EntryText(entry);
    const std::u16string line = std::u16string(head ? head : u"") + text;
    SetCtrlTextOf(ctrlId, line.c_str());
}

// Rebuilds both lines from the kept name and PIN, so a language change needs no new report. The
// lock is needed because reports write the same strings; it is released before the base class
// continues. Before the first report the lines show their heads alone.
void CPairPage::InitLanguage()
{
    {
        CPageAutoLock lock(m_Lock);
        ShowLine(kCtrlPairNameLine, kTextPairName, m_strDeviceName);
        ShowLine(kCtrlPairPinLine, kTextPairPin, m_strPinCode);
    }
    CBtBasePage::InitLanguage();
}

// Asks for the name, PIN, search, number and call states, which OnBluetoothInfo turns into the
// page's contents. The end of a pairing, kBtPairingDone, is not asked for and is shown only when
// it is reported.
void CPairPage::InqInfo()
{
    SelectTabButton(kCtrlNoTab);
    if (m_pPhoneLinkSvc) {
        m_pPhoneLinkSvc->SetCurPage(m_uSubPageID);
        for (UINT code : {kBtPairingName, kBtPairingPin, kBtPairingHideSearch, kBtPairingNumber, WPARAM_BT_STATE})
            m_pPhoneLinkSvc->QueryBtInfo(code, 0);
    }
    SetTitleText(EntryText(kTextDialTitle));
}

// ---------------------------------------------------------------------------
// Reports

void CPairPage::ShowPicture(int image)
{
    if (IHVRCtrlBase* back = GetCtrl(static_cast<int>(kCtrlPairingNumberBack)))
        back->SetImages(m_szSkinPath, 1, image);
    SetCtrlTextOf(kCtrlPairingNumber, u"");
    ShowCtrlOf(kCtrlPairingAnim, false);
    ShowCtrlOf(kCtrlPairingPicture, true);
}

void CPairPage::ShowWaiting(LPARAM number)
{
    ShowCtrlOf(kCtrlPairingAnim, true);
    ShowCtrlOf(kCtrlPairingPicture, false);
    char digits[kNumberChars] = {};
    std::snprintf(digits, sizeof(digits), "%d", static_cast<int>(number));
    // Widening character by character is enough, since the formatted number holds only ASCII
    // digits and perhaps a minus sign.
    std::u16string text;
    for (const char* c = digits; *c; ++c)
        text.push_back(static_cast<char16_t>(*c));
    SetCtrlTextOf(kCtrlPairingNumber, text.c_str());
    if (IHVRCtrlBase* back = GetCtrl(static_cast<int>(kCtrlPairingNumberBack)))
        back->SetImages(m_szSkinPath, 1, kNoImage);
}

// Name and PIN share one branch, which keeps the text for InitLanguage and shows it. The number
// has no null check, because 0 is a value to show like any other.
LONG CPairPage::OnBluetoothInfo(UINT code, LPARAM value)
{
    if (code == WPARAM_BT_STATE) {
        ApplyCallState(value);
        // The state is applied in any case, but the linked picture needs its control and a state
        // from kBtStateLinked to kBtStateLastActive, both included.
        if (GetCtrl(static_cast<int>(kCtrlPairingNumberBack)) && value >= kBtStateLinked &&
            value <= kBtStateLastActive)
            ShowPicture(kImagePairingLinked);
    } else if (code == kBtPairingName || code == kBtPairingPin) {
        const UINT ctrlId = code == kBtPairingName ? kCtrlPairNameLine : kCtrlPairPinLine;
        // With no text or no control the report is dropped without being kept, so a name that
        // comes before the controls exist has to be asked for again by InqInfo.
        if (!value || !GetCtrl(static_cast<int>(ctrlId)))
            return 0;
        std::u16string& kept = code == kBtPairingName ? m_strDeviceName : m_strPinCode;
        kept = BoundedText(reinterpret_cast<const WCHAR*>(value), kMaxBlockText);
        ShowLine(ctrlId, code == kBtPairingName ? kTextPairName : kTextPairPin, kept);
    } else if (code == kBtPairingNumber) {
        ShowWaiting(value);
    } else if (code == kBtPairingDone) {
        // Any value other than 1 leaves the page as it is, with the animation still running if it
        // was shown.
        if (value == 1)
            ShowPicture(kImagePairingDone);
    } else if (code == kBtPairingHideSearch) {
        // The search control is only ever hidden here: 2 leaves it unchanged, and every other
        // value hides it.
        if (value != 2)
            ShowCtrlOf(kCtrlPairSearch, false);
    }
    return 0;
}

// ---------------------------------------------------------------------------
// Input

LRESULT CPairPage::DefWindowProcW(UINT message, WPARAM wParam, LPARAM lParam)
{
    // Page broadcasts go to CHVRPage directly, without CBtBasePage, and are answered with 0.
    if (message == WM_PAGEBROADCAST) {
        CHVRPage::DefWindowProcW(message, wParam, lParam);
        return 0;
    }
    return CBtBasePage::DefWindowProcW(message, wParam, lParam);
}
