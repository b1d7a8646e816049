// CMusicPage: music streamed from the phone.

#include "handsfree/CMusicPage.h"

#include "handsfree/BtTexts.h"
#include "handsfree/CPageAutoLock.h"
#include "handsfree/HandsfreeIds.h"

#include "host/CtrlKinds.h"
#include "host/IHVRCtrlBase.h"
#include "host/Messages.h"
#include "platform/Debug.h"
#include "platform/Timer.h"

#include <algorithm>
#include <cstring>

using namespace handsfree;

CMusicPage* CMusicPage::m_pThis = nullptr;
UINT CMusicPage::m_uQueryA2DPTime = 0;
int CMusicPage::m_nAnimFrame = 0;

namespace {

// The first and third pictures are b, the second is the one before it. For b = 191 and last = 192
// the four are 191, 190, 191, 192.
constexpr BtCtrlSpec Player(UINT id, Box box, int b, int last, UINT key)
{
    return BtCtrlSpec{.id = id, .kind = &CtrlKindButton, .box = box, .imageCount = 4,
                      .images = {b, b - 1, b, last}, .keyId = key};
}

const BtCtrlSpec kMusicCtrls[] = {
    {.id = kCtrlMusicBack, .kind = &CtrlKindImage, .box = {195, 112, 590, 298}, .imageCount = 1, .images = {189}},
    {.id = kCtrlA2dpPicture, .kind = &CtrlKindImage, .box = {390, 181, 161, 168}, .imageCount = 1,
     .images = {kImageA2dpStill}},
    Player(kCtrlPlayer1, {257, 51, 107, 62}, 191, 192, 160),
    Player(kCtrlPlayer2, {364, 51, 106, 62}, 202, 203, 161),
    Player(kCtrlPlayer3, {470, 51, 106, 62}, 199, 200, 162),
    Player(kCtrlPlayer4, {576, 51, 107, 62}, 205, 204, 163),
    {.id = kCtrlA2dpDevice, .kind = &CtrlKindText, .box = {219, 129, 195, 59}},
};

} // namespace

CMusicPage::CMusicPage() : m_nA2dpState(0), m_uAnimTimerID(0), m_uQueryTimerID(0)
{
    m_uSubPageID = kSubPageMusic;
    // The timers have no window and pass no object, so TimerProc finds the page here; the page
    // constructed last receives the ticks.
    m_pThis = this;
    SetXMLPath(kMusicLayoutFile);
}

CMusicPage::~CMusicPage()
{
    ReleasePhoneLink();
    KillQueryTimer();
    m_uQueryA2DPTime = 0;
    KillAnimTimer();
    // Cleared only when it still points to this page, so that destroying an older page does not
    // cut a newer one off from its ticks.
    if (m_pThis == this)
        m_pThis = nullptr;
}

// Setting the id to 0 makes a second call harmless, and a tick that was already on its way no
// longer matches in TimerProc.
void CMusicPage::KillQueryTimer()
{
    if (m_uQueryTimerID == 0)
        return;
    KillTimer(nullptr, m_uQueryTimerID);
    m_uQueryTimerID = 0;
}

void CMusicPage::KillAnimTimer()
{
    if (m_uAnimTimerID == 0)
        return;
    KillTimer(nullptr, m_uAnimTimerID);
    m_uAnimTimerID = 0;
}

void CMusicPage::CreateCtrls()
{
    CBtBasePage::CreateCtrls();
    SelectTabButton(kCtrlTabMusic);
    for (const BtCtrlSpec& spec : kMusicCtrls) {
        MakeCtrl(spec, m_uSubPageID);
        m_vtCtrlID.push_back(spec.id);
    }
    CPageAutoLock lock(m_Lock);
    // Lifts the closing flag only after the controls exist; until then OnAnimTick returns without
    // touching the picture.
    m_bClosing = 0;
}

// The query timer is restarted at each opening, so the device queries begin again from 0. The
// animation timer is kept if it runs; if it failed to start, its id is 0 and the next opening
// tries again.
void CMusicPage::InqInfo()
{
    SelectTabButton(kCtrlTabMusic);
    if (m_pPhoneLinkSvc) {
        m_pPhoneLinkSvc->SetCurPage(kSubPageMusic);
        m_pPhoneLinkSvc->QueryBtInfo(kBtA2dpState, 0);
    }
    KillQueryTimer();
    if (m_uAnimTimerID == 0)
        m_uAnimTimerID = SetTimer(nullptr, kMusicTimerId, kMusicAnimMs, &CMusicPage::TimerProc);
    m_uQueryA2DPTime = 0;
    // A timer without a window gets its id from the system, so both calls can pass kMusicTimerId;
    // the returned ids are what tells the two apart.
    m_uQueryTimerID = SetTimer(nullptr, kMusicTimerId, kMusicQueryMs, &CMusicPage::TimerProc);
    if (m_uAnimTimerID == 0 || m_uQueryTimerID == 0)
        NKDbgPrintfW(u"CMusicPage: a timer did not start\n");
    SetTitleText(EntryText(kTextDialTitle));
}

void CMusicPage::DeleteSelfCtrl()
{
    CPageAutoLock lock(m_Lock);
    // The animation timer is not stopped here. It goes on ticking, and this flag makes OnAnimTick
    // do nothing until CreateCtrls clears it.
    m_bClosing = 1;
    if (m_pHostLayer)
        for (UINT id : m_vtCtrlID)
            DeleteCtrl(id);
    m_vtCtrlID.clear();
}

LRESULT CMusicPage::DefWindowProcW(UINT message, WPARAM wParam, LPARAM lParam)
{
    // Page broadcasts skip CBtBasePage, and the answer is 0 whatever CHVRPage returned.
    if (message == WM_PAGEBROADCAST) {
        CHVRPage::DefWindowProcW(message, wParam, lParam);
        return 0;
    }
    return CBtBasePage::DefWindowProcW(message, wParam, lParam);
}

// ---------------------------------------------------------------------------
// Timers

void CMusicPage::TimerProc(HWND window, UINT message, UINT_PTR timerId, DWORD time)
{
    CMusicPage* page = m_pThis;
    // A stopped timer has the id 0 in the page, so a tick with id 0 must not get as far as the
    // comparisons.
    if (!page || timerId == 0)
        return;
    if (timerId == page->m_uAnimTimerID)
        page->OnAnimTick();
    else if (timerId == page->m_uQueryTimerID)
        page->OnQueryTick();
}

void CMusicPage::OnAnimTick()
{
    CPageAutoLock lock(m_Lock);
    if (m_bClosing)
        return;
    if (m_nA2dpState == kA2dpPlaying) {
        // The frame is picked before the count moves on: 194, 195, 196, 193.
        const int frame = m_nAnimFrame;
        // The count wraps at the length of kA2dpFrames. As it is static and not reset, playing
        // resumes at the frame after the last one shown, even on a new page.
        m_nAnimFrame = (m_nAnimFrame + 1) % static_cast<int>(std::size(kA2dpFrames));
        ShowA2dpPicture(kA2dpFrames[frame]);
    } else if (m_nA2dpState == kA2dpPaused) {
        ShowA2dpPicture(kImageA2dpStill);
    } else {
        ShowA2dpPicture(kImageA2dpOff);
    }
}

// With three queries at 2000 ms, the ticks at about 2, 4 and 6 seconds ask with 0, 1 and 2, and
// the one at 8 seconds stops the timer. The count also moves on without a service, so the timer
// ends in that case too.
void CMusicPage::OnQueryTick()
{
    if (m_uQueryA2DPTime < kMusicQueries) {
        if (m_pPhoneLinkSvc)
            m_pPhoneLinkSvc->QueryBtInfo(kBtA2dpDevice, static_cast<LPARAM>(m_uQueryA2DPTime));
        ++m_uQueryA2DPTime;
        return;
    }
    m_uQueryA2DPTime = 0;
    KillQueryTimer();
}

// ---------------------------------------------------------------------------
// Reports

void CMusicPage::ShowA2dpPicture(int image)
{
    if (IHVRCtrlBase* picture = GetCtrl(static_cast<int>(kCtrlA2dpPicture)))
        picture->SetImages(m_szSkinPath, 1, image);
}

LONG CMusicPage::OnBluetoothInfo(UINT code, LPARAM value)
{
    switch (code) {
    case WPARAM_BT_STATE:
        ApplyCallState(value);
        break;
    case kBtA2dpState:
        m_nA2dpState = static_cast<int>(value);
        // Playing starts with the still picture; the next animation tick replaces it with a frame.
        ShowA2dpPicture(m_nA2dpState == kA2dpPaused || m_nA2dpState == kA2dpPlaying ? kImageA2dpStill
                                                                                    : kImageA2dpOff);
        break;
    case kBtA2dpDevice:
        ShowDeviceName(value);
        break;
    case WPARAM_BT_PLAYERINFO:
        ShowPlayerTexts(value);
        break;
    default:
        break;
    }
    return 0;
}

// The report gives a device number, and the name is looked up in the pair records. A kind listed
// in kA2dpKindsWithoutName, or a number with no record, yields an empty name, which clears the
// text of the previous device.
void CMusicPage::ShowDeviceName(LPARAM block)
{
    if (!block || !GetCtrl(static_cast<int>(kCtrlA2dpDevice)))
        return;
    BtA2dpDeviceBlock device;
    std::memcpy(&device, reinterpret_cast<const void*>(block), sizeof(device));
    const bool named = std::find(std::begin(kA2dpKindsWithoutName), std::end(kA2dpKindsWithoutName),
                                 device.m_byKind) == std::end(kA2dpKindsWithoutName);
    std::u16string name;
    if (named) {
        // Searches a copy of the pair table and takes the first record with the number.
        const PairRecordBlock pairs = ReadPairRecordTable();
        for (const PairStruct& pair : pairs.m_Pairs)
            if (pair.m_nIndex == device.m_nDevice) {
                name = BoundedText(pair.m_szName, PairStruct::kNameChars);
                break;
            }
    }
    SetCtrlTextOf(kCtrlA2dpDevice, name.c_str());
}

void CMusicPage::ShowPlayerTexts(LPARAM block)
{
    if (!block)
        return;
    BtPlayerInfoBlock info;
    std::memcpy(&info, reinterpret_cast<const void*>(block), sizeof(info));
    // The control ids must be consecutive from kCtrlPlayerText1, in the order of the texts. Each
    // text is limited to the size of its own array.
    for (int i = 0; i < BtPlayerInfoBlock::kTexts; ++i)
        SetCtrlTextOf(kCtrlPlayerText1 + static_cast<UINT>(i),
                      BoundedText(info.m_szTexts[i], BtPlayerInfoBlock::kTextChars).c_str());
}
