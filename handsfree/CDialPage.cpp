// CDialPage: the dial pad and the calls in progress.

#include "handsfree/CDialPage.h"

#include "handsfree/BtTexts.h"
#include "handsfree/CPageAutoLock.h"
#include "handsfree/HandsfreeIds.h"

#include "host/CtrlKinds.h"
#include "host/CtrlMsgCodes.h"
#include "host/IHVRCtrlBase.h"
#include "host/Messages.h"
#include "platform/Window.h"

#include <cstring>

using namespace handsfree;

namespace {

// CtrlKindText controls take these layouts. Only kFormatBoth also serves buttons, through Line.
constexpr UINT kFormatCentre = 37;
constexpr UINT kFormatRight = 38;
constexpr UINT kFormatBoth = 5;
constexpr int kNumberSetup = 2;
constexpr COLORREF kWhite = RGB(255, 255, 255);

// Every dial key except digit 0 is built here and gets a key id. DefWindowProcW has no case for
// these controls, so their presses go on to the base class.
constexpr BtCtrlSpec Pad(UINT id, Box box, int a, int b, UINT key)
{
    return BtCtrlSpec{.id = id, .kind = &CtrlKindButton, .box = box, .imageCount = 2, .images = {a, b}, .keyId = key};
}

// A call line starts hidden and stays so until ShowCallList finds a valid call for it. The box
// given here is only its first position, because PlaceCallLine moves the button into one of the
// areas of m_rcCall.
constexpr BtCtrlSpec Line(UINT id, Box box, Box text)
{
    return BtCtrlSpec{.id = id, .kind = &CtrlKindButton, .box = box, .imageCount = 4, .images = {77, 76, 77, 76},
                      .format = kFormatBoth, .textBox = text, .after = BtCtrlAfter::Hide};
}

// The call button and the hold button share the corner 205,115, so ShowCallState shows one and
// hides the other; the hold button starts hidden. Digit 0 and the call button have a held command
// besides their own id, and DefWindowProcW answers the two separately. The ids of the two call
// lines, and of their two names, must be consecutive, since ShowCallList and PlaceCallLine reach
// them as first id plus line.
const BtCtrlSpec kDialCtrls[] = {
    {.id = kCtrlNumberBack, .kind = &CtrlKindImage, .box = {137, 51, 662, 51}, .imageCount = 1, .images = {43}},
    {.id = kCtrlCallPicture, .kind = &CtrlKindImage, .box = {205, 36, 74, 83}, .imageCount = 1,
     .images = {kImageCallNone}},
    {.id = kCtrlNumberLine, .kind = &CtrlKindText, .box = {279, 51, 360, 51}, .fontHeight = 48, .fontWeight = 800,
     .format = kFormatCentre, .colourCount = 1, .colours = {kWhite}, .textSetup = kNumberSetup},
    {.id = kCtrlCallTime, .kind = &CtrlKindText, .box = {630, 51, 120, 51}, .format = kFormatRight},
    {.id = kCtrlDialledNumber, .kind = &CtrlKindText, .box = {0, 0, 0, 0}},
    Pad(5136, {398, 106, 119, 74}, 42, 41, 177),
    Pad(5137, {532, 106, 119, 74}, 45, 44, 178),
    Pad(5138, {666, 106, 119, 74}, 47, 46, 179),
    Pad(5139, {398, 183, 119, 74}, 49, 48, 180),
    Pad(5140, {532, 183, 119, 74}, 51, 50, 181),
    Pad(5141, {666, 183, 119, 74}, 53, 52, 182),
    Pad(5142, {398, 260, 119, 74}, 55, 54, 183),
    Pad(5143, {532, 260, 119, 74}, 57, 56, 184),
    Pad(5144, {666, 260, 119, 74}, 59, 58, 185),
    Pad(kCtrlKey5145, {398, 337, 119, 74}, 75, 74, 216),
    {.id = kCtrlDigit0, .kind = &CtrlKindButton, .box = {532, 337, 119, 74}, .imageCount = 2, .images = {40, 39},
     .heldCommand = kCmdDigit0Held, .holdTime = kDigit0HoldMs},
    Pad(kCtrlKey5147, {666, 337, 119, 74}, 38, 37, 217),
    {.id = kCtrlCallCmd, .kind = &CtrlKindButton, .box = {205, 115, 161, 84}, .imageCount = 2, .images = {68, 67},
     .heldCommand = kCmdCallHeld, .holdTime = kCallHoldMs},
    {.id = kCtrlHoldBtn, .kind = &CtrlKindButton, .box = {205, 115, 161, 95}, .imageCount = 2, .images = {65, 64},
     .keyId = 4, .after = BtCtrlAfter::Hide},
    {.id = kCtrlAnswerBtn, .kind = &CtrlKindButton, .box = {205, 205, 161, 95}, .imageCount = 4,
     .images = {29, 73, 29, 30}, .keyId = 1},
    {.id = kCtrlHangUpBtn, .kind = &CtrlKindButton, .box = {205, 305, 161, 95}, .imageCount = 4,
     .images = {15, 61, 15, 16}, .keyId = 3},
    {.id = kCtrlCallListBack, .kind = &CtrlKindImage, .box = {0, 51, 209, 365}, .imageCount = 1, .images = {78},
     .after = BtCtrlAfter::EnableAndHide},
    Line(kCtrlCallLine1, {5, 56, 190, 118}, {0, 0, 0, 0}),
    {.id = kCtrlCallName1, .kind = &CtrlKindText, .box = {10, 76, 180, 40}, .format = kFormatCentre,
     .textSetup = kNumberSetup, .after = BtCtrlAfter::Hide},
    Line(kCtrlCallLine2, {5, 174, 190, 118}, {5, 174, 190, 118}),
    {.id = kCtrlCallName2, .kind = &CtrlKindText, .box = {10, 194, 180, 40}, .format = kFormatBoth,
     .textSetup = kNumberSetup, .after = BtCtrlAfter::Hide},
};

constexpr int kShowCtrl = 5;
constexpr int kHideCtrl = 0;
constexpr int kCallTextTop = 40;
constexpr int kCallTextInset = 5;
constexpr int kCallNameTop = 10;
constexpr int kCallNameHeight = 30;

} // namespace

CDialPage::CDialPage() : m_byBtState(0), m_rcCall{}
{
    m_uSubPageID = kSubPageDial;
    m_bClosing = 0;
    SetXMLPath(kDialLayoutFile);
}

CDialPage::~CDialPage()
{
    // Done here, while the object is still a CDialPage: after this body a virtual call such as
    // OnBluetoothInfo no longer reaches this class.
    ReleasePhoneLink();
}

// The call areas are empty rectangles until InitRect has run, so it has to come before the first
// call report that PlaceCallLine lays out.
int CDialPage::InitPage()
{
    CBtBasePage::InitPage();
    InitRect();
    return 1;
}

void CDialPage::InitRect()
{
    m_rcCall[0] = kCallArea1;
    m_rcCall[1] = kCallArea2;
}

void CDialPage::CreateCtrls()
{
    CBtBasePage::CreateCtrls();
    SelectTabButton(kCtrlTabDial);
    for (const BtCtrlSpec& spec : kDialCtrls) {
        MakeCtrl(spec, m_uSubPageID);
        m_vtCtrlID.push_back(spec.id);
    }
}

// Tells the service which page is open, then asks for what the page shows; OnBluetoothInfo has a
// case for each code asked. The number line and the other party are written to the same control,
// so the later non-null report of the two is the one that stays. Without a service only the tab
// and the title are set.
void CDialPage::InqInfo()
{
    static constexpr UINT kAsked[] = {WPARAM_BT_STATE, kBtNumberLine, kBtOtherParty, kBtMuteState,
                                      WPAARM_BT_CURCALLINFO};
    SelectTabButton(kCtrlTabDial);
    if (m_pPhoneLinkSvc) {
        m_pPhoneLinkSvc->SetCurPage(kSubPageDial);
        for (UINT code : kAsked)
            m_pPhoneLinkSvc->QueryBtInfo(code, 0);
    }
    SetTitleText(EntryText(kTextDialTitle));
}

void CDialPage::DeleteSelfCtrl()
{
    CPageAutoLock lock(m_Lock);
    m_bClosing = 1;
    if (m_pHostLayer)
        for (UINT id : m_vtCtrlID)
            DeleteCtrl(id);
    // The list is emptied even without a host frame, so that a later CreateCtrls does not add the
    // same ids a second time.
    m_vtCtrlID.clear();
}

// ---------------------------------------------------------------------------
// Commands

void CDialPage::SendCommand(UINT command)
{
    if (m_pPhoneLinkSvc)
        m_pPhoneLinkSvc->SendBtCommand(command, 0);
}

// The argument is compared with m_nIndex of the calls, not with their place in the table:
// PickCall(2) finds a valid call numbered 2 in either slot. When no valid call has the number,
// nothing is posted.
void CDialPage::PickCall(int index)
{
    if (!m_pPhoneLinkSvc)
        return;
    // Works on a copy, so a call report that replaces the table meanwhile cannot change it during
    // the loop.
    const CallInfoBlock table = ReadCallInfoTable();
    for (int i = 0; i < kCallLines; ++i)
        if (table.m_Calls[i].m_bValid && table.m_Calls[i].m_nIndex == index)
            m_pPhoneLinkSvc->PostBtInfo(WM_HVRBLUETOOTHINFO, kBtPostPickCall, index);
}

LRESULT CDialPage::DefWindowProcW(UINT message, WPARAM wParam, LPARAM lParam)
{
    // A page broadcast goes straight to CHVRPage and past CBtBasePage, and the answer is 0
    // whatever CHVRPage returned.
    if (message == WM_PAGEBROADCAST) {
        CHVRPage::DefWindowProcW(message, wParam, lParam);
        return 0;
    }
    if (message == WM_COMMAND) {
        switch (wParam) {
        case kCtrlDigit0: SendCommand(kBtCmdDigit0); break;
        case kCtrlCallCmd: SendCommand(kBtCmdCall); break;
        case kCmdDigit0Held: SendCommand(kBtCmdDigit0Held); break;
        case kCmdCallHeld: SendCommand(kBtCmdCallHeld); break;
        case kCtrlCallLine1: PickCall(1); break;
        case kCtrlCallLine2: PickCall(2); break;
        default: break;
        }
    }
    // The commands handled above are passed to the base class as well; no case ends the message.
    return CBtBasePage::DefWindowProcW(message, wParam, lParam);
}

// ---------------------------------------------------------------------------
// Reports

LONG CDialPage::OnBluetoothInfo(UINT code, LPARAM value)
{
    // The value is a text pointer for some codes and a plain number for others, so this cast may
    // be read only in the text cases.
    const WCHAR* text = reinterpret_cast<const WCHAR*>(value);
    switch (code) {
    case WPARAM_BT_STATE:
        ShowCallState(value);
        break;
    case kBtNumberLine:
    case kBtOtherParty:
        // A null text leaves the line as it was. The length limit keeps the copy within a block of
        // kMaxBlockText characters.
        if (text)
            SetCtrlTextOf(kCtrlNumberLine, BoundedText(text, kMaxBlockText).c_str());
        break;
    case kBtDialledNumber:
        if (text) {
            const std::u16string number = BoundedText(text, kMaxBlockText);
            SetCtrlTextOf(kCtrlDialledNumber, number.c_str());
            SetCtrlTextOf(kCtrlNumberLine, number.c_str());
        }
        break;
    case kBtCallTime:
        SetCtrlTextOf(kCtrlCallTime, CallTimeText(static_cast<long>(value)).c_str());
        break;
    case kBtMuteState:
        if (IHVRCtrlBase* mute = GetCtrl(static_cast<int>(kCtrlMuteCheck))) {
            // The check is the reverse of the report: value 0 sets it to 1, and every other value
            // sets it to 0.
            const WPARAM on = value == 0 ? 1 : 0;
            mute->SendCtrlMsg(kCheckSetState, on, static_cast<LPARAM>(on));
        }
        break;
    case kBtHoldFlag:
        if (IHVRCtrlBase* hold = GetCtrl(static_cast<int>(kCtrlHoldBtn))) {
            const int* images = value != 0 ? kImageHoldOn : kImageHoldOff;
            hold->SetImages(m_szSkinPath, 2, images[0], images[1]);
        }
        break;
    case kBtCallEvent:
        // Depends on the last state report, whose low byte ShowCallState kept: a rejection that
        // arrives while the phone is idle does not replace the number line.
        if (m_byBtState >= kBtStateFirstActive && value == kBtCallEventRejected)
            SetCtrlEntry(kCtrlNumberLine, kTextCallRejected);
        break;
    case WPAARM_BT_CURCALLINFO:
        ShowCallList(value);
        break;
    default:
        break;
    }
    return 0;
}

// Sorts the state into idle, ringing or talking and sets the picture and the two buttons to match.
// The idle range also clears the call time, while the ringing and talking ranges leave it alone.
void CDialPage::ShowCallState(LPARAM state)
{
    // Only the low byte is kept, so 260 would be stored as 4. ApplyCallState and the ranges below
    // use the full value.
    m_byBtState = static_cast<BYTE>(state & 0xFF);
    ApplyCallState(state);
    IHVRCtrlBase* picture = GetCtrl(static_cast<int>(kCtrlCallPicture));
    // Without the picture control the method ends here, so the hold and call buttons are not
    // switched either.
    if (!picture)
        return;
    int image = 0;
    bool talking = false;
    if (state >= 0 && state <= kBtStateLastIdle) {
        image = kImageCallNone;
        SetCtrlTextOf(kCtrlCallTime, u"");
    } else if (state >= kBtStateFirstActive && state < kBtStateTalking) {
        image = kImageCallRinging;
    } else if (state == kBtStateTalking) {
        image = kImageCallTalking;
        talking = true;
    } else {
        // A state outside the three ranges, such as a negative one, keeps the picture and buttons
        // of the previous state.
        return;
    }
    picture->SetImages(m_szSkinPath, 1, image);
    ShowCtrlOf(kCtrlHoldBtn, talking);
    ShowCtrlOf(kCtrlCallCmd, !talking);
}

// Takes over a call report: copies it, stores it in CallInfoTable for PickCall, then shows each
// valid call in the next free area. A null block changes nothing.
void CDialPage::ShowCallList(LPARAM block)
{
    if (!block)
        return;
    CallInfoBlock calls;
    std::memcpy(&calls, reinterpret_cast<const void*>(block), sizeof(calls));
    // The last character of both texts is set to zero before the block is compared, stored or
    // shown, so a text that fills its whole array still ends inside it, in the table too.
    for (CallInfo& call : calls.m_Calls) {
        call.m_szName[CallInfo::kTextChars - 1] = 0;
        call.m_szNumber[CallInfo::kTextChars - 1] = 0;
    }
    {
        // The module lock covers just the comparison and the copy, because PickCall reads the
        // table on the window thread; the controls are changed after it is released.
        std::lock_guard<std::mutex> lock(m_ModuleLock);
        if (std::memcmp(&calls, &CallInfoTable, sizeof(calls)) != 0)
            CallInfoTable = calls;
    }
    // The background and the mute check follow the count, whereas the lines below follow the valid
    // flag of each call.
    const bool any = calls.m_nCount > 0;
    ShowCtrlOf(kCtrlCallListBack, any);
    ShowCtrlOf(kCtrlMuteCheck, any);
    // The area advances for valid calls only, so the list has no gap: with m_Calls[0] invalid and
    // m_Calls[1] valid, the second line's button is placed in m_rcCall[0]. The area never passes
    // the line number, so m_rcCall needs kCallLines entries.
    int area = 0;
    for (int line = 0; line < kCallLines; ++line) {
        const CallInfo& call = calls.m_Calls[line];
        if (!call.m_bValid) {
            ShowCtrlOf(kCtrlCallLine1 + static_cast<UINT>(line), false);
            ShowCtrlOf(kCtrlCallName1 + static_cast<UINT>(line), false);
            continue;
        }
        PlaceCallLine(line, area, call);
        ++area;
    }
    // Repaints the list once all lines are placed or hidden, also when no call is left; FALSE
    // leaves the background unerased.
    InvalidateRect(m_hWnd, &kCallListInvalidRect, FALSE);
}

// Fills one line, moves it into its area and shows it only at the end, so text and position are
// set before it appears. Unless both button and name exist, neither is touched.
void CDialPage::PlaceCallLine(int line, int area, const CallInfo& call)
{
    IHVRCtrlBase* button = GetCtrl(static_cast<int>(kCtrlCallLine1 + static_cast<UINT>(line)));
    IHVRCtrlBase* name = GetCtrl(static_cast<int>(kCtrlCallName1 + static_cast<UINT>(line)));
    if (!button || !name)
        return;
    button->SetText(EntryText(EntryNumber(kTextCallStateFirst, call.m_nState)));
    // A call without a name shows its number instead.
    name->SetText(call.m_szName[0] ? call.m_szName : call.m_szNumber);
    // A line in state 0 is visible but cannot be pressed.
    button->EnableCtrl(call.m_nState != 0 ? TRUE : FALSE);
    // For an area of 190 by 118 at 5,56 the name gets 10,66 with 180 by 30, and the state text
    // starts at 10,96 with 180 by 78. The name ends at 66 + 30 = 96, just where the state text
    // begins, so a change to one of the constants must keep the two apart.
    const RECT& rect = m_rcCall[area];
    const int width = rect.right - rect.left;
    const int height = rect.bottom - rect.top;
    button->SetCtrlRect(&rect);
    button->MoveText(rect.left + kCallTextInset, rect.top + kCallTextTop, width - 2 * kCallTextInset,
                     height - kCallTextTop);
    button->ShowCtrl(kShowCtrl);
    name->MoveCtrl(rect.left + kCallTextInset, rect.top + kCallNameTop, width - 2 * kCallTextInset, kCallNameHeight);
    name->ShowCtrl(kShowCtrl);
}
