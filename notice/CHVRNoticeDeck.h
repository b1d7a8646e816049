#pragma once
// CHVRNoticeDeck: the notice overlay. It shows up to three notices at once,
// one per notice slot, each opened, rebuilt or hidden by a notice block
// (WM_HVRTIPNOTICE), and keeps the status-icon row current. The controls of
// a notice are attached to the host frame, which shows them above whatever
// page is open; the page follows the current source and composes its media
// line from the reports of nine services.
//
// Ownership: the page holds one binding per service (CSvcRef); the
// destructor unregisters and releases each before any member goes. Controls
// belong to the host; the page never deletes a fixed control and deletes a
// slot's controls only when the slot receives a new notice.
//
// Threads: every operation runs on the host's window thread; the page holds
// no lock and runs no timer. While InitPage runs, WindowProc answers 0 and
// handles nothing.

#include "common/CHVRString.h"
#include "common/CSvcHolder.h"
#include "host/CHVRPage.h"
#include "host/IAudioSvc.h"
#include "host/IChangerSvc.h"
#include "host/ICommSvc.h"
#include "host/IDiscSvc.h"
#include "host/IHostLayer.h"
#include "host/IPhoneLinkSvc.h"
#include "host/IPodSvc.h"
#include "host/ISatTunerSvc.h"
#include "host/ITunerSvc.h"
#include "host/IVirtualDiscSvc.h"
#include "host/NoticeBlocks.h"
#include "notice/NoticeIds.h"

#include <initializer_list>
#include <span>
#include <vector>

#if defined(__GNUC__)
#define NOTICEDECK_API __attribute__((visibility("default")))
#else
#define NOTICEDECK_API
#endif

struct IHVRCtrlBase;

class NOTICEDECK_API CHVRNoticeDeck : public CHVRPage {
public:
    static constexpr int kSlots = kNoticeSlotCount;
    static constexpr int kIconBytes = kIconDisplaySize;

    CHVRNoticeDeck();
    ~CHVRNoticeDeck() override;
    CHVRNoticeDeck(const CHVRNoticeDeck&) = delete;
    CHVRNoticeDeck& operator=(const CHVRNoticeDeck&) = delete;

    LONG AddInterfacePointer(void* pointer, int index) override;
    int InitPage() override;
    void InitLanguage() override;
    LRESULT DefWindowProcW(UINT message, WPARAM wParam, LPARAM lParam) override;
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
    LRESULT OnLButtonDown(UINT flags, POINT point) override;
    LRESULT OnLButtonUp(UINT flags, POINT point) override;
    LRESULT OnMouseMove(UINT flags, POINT point) override;

    // Phone link reports (WM_HVRBLUETOOTHINFO); returns 0.
    virtual LRESULT OnBluetoothInfo(UINT code, LPARAM lParam);

    // Sets the origin of the slot being built and the slot (0 to 2; another
    // slot is ignored). Nothing in the system calls it.
    void SetLeftTopPoint(POINT point, int slot);

protected:
    void CreateCtrls() override;

    // Slots and dispatch.
    void SetTipRect();
    void OnTipInfo(LPARAM block);

    // Builders, called by OnTipInfo for slot m_iPos.
    void AddVolCtrls(int create, int kind);
    void AddPACtrls(int create, int kind);
    void AddAirSysCtrls();
    void AddKeyBDCtrls(int create, int layout);
    void AddBluetoothCtrls(int create);
    void AddMediaInfoCtrls(int create);
    void AddOilHostCtrls();
    void AddWarningCtrls();
    void AddConnectBt();
    void AddStartNavi();
    void AddZunoTipInfo();
    void AddSiriInfo();
    void AddNoNavi();

    // Source read-outs.
    void GetMediaInfoOfSource(int source);
    void UpdataShowInfo();
    void GetLableInfo(int source);
    void OnRadioInfo(UINT code, LPARAM lParam);
    void OnSatRadioInfo(UINT code, LPARAM lParam);
    void OnDVDInfo(UINT code, LPARAM lParam);
    void OnCDCInfo(UINT code, LPARAM lParam);
    void OnDVDVirtInfo(UINT code, LPARAM lParam);
    void OnIpodInfo(UINT code, LPARAM lParam);
    void OnTVInfo(UINT code, LPARAM lParam);
    LRESULT OnAudioInfo(UINT code, LPARAM lParam);

    // Status icons.
    void AddIncoCtrls(int reason);

private:
    // Set-up and teardown.
    void BindServices();
    void ReleaseServices();
    void AskFirstValues();

    // Notice slots.
    LRESULT OnNoticeBlock(WPARAM wParam, LPARAM lParam);
    void ClearSlot(int slot, bool deleteCtrls);
    void RunBuilder(const notice::StyleRow& row);
    void RunFollowUps(const notice::StyleRow& row);
    bool SlotShowsStyle(int style) const;

    // Controls of the slot being built.
    // The place of an offset from the slot's corner.
    Box At(const Box& offset) const;
    IHVRCtrlBase* MakeCtrl(const GUID& kind, UINT ctrlId, const Box& box, LPCWSTR skin, std::vector<int> images);
    IHVRCtrlBase* ReuseCtrl(UINT ctrlId, const Box& box);
    // A key of the keypad: moved when it exists (its images set again when
    // imagesAgain), else made with its images and common key.
    IHVRCtrlBase* PlaceKey(UINT ctrlId, const Box& box, const int (&images)[2], UINT key, bool imagesAgain);
    IHVRCtrlBase* MakePanelCtrl(const notice::PanelCtrl& part, int x, int y, LPCWSTR skin);
    void AddReservedCtrls(std::span<const notice::ReservedCtrl> controls);
    void BuildPrompt(const notice::PromptPanel& panel);
    // The skin in the program's folder; false (path empty) when the path
    // cannot be made.
    bool ModuleSkin(LPCWSTR name, WCHAR (&path)[MAX_PATH]);
    void AttachToSlot(IHVRCtrlBase* control);
    void SetFont(IHVRCtrlBase* control, int height, int weight);
    void SetCtrlTextIf(UINT ctrlId, LPCWSTR text);
    void SendCtrlMsgIf(UINT ctrlId, UINT code, WPARAM wParam, LPARAM lParam);
    void SendUpdate();
    void PostUpdate();

    // Reports.
    void OnCommInfo(WPARAM code, LPARAM lParam);
    void OnKeyboardText(LPARAM lParam);
    void OnCurSource(LPARAM lParam);
    void OnVolumeMax(LPARAM lParam);
    void OnIconDisplay(LPARAM lParam);
    void OnIconState(LPARAM lParam);
    LRESULT OnBtnState(WPARAM ctrlId, LPARAM state);
    void OnVolumeSlider();
    void SetStateText(const notice::StateTable& table, int state, int speed);
    void SetTrackText(const stTrackNumberInfo& info);
    LPCWSTR Lang(LPCWSTR file, LONG_PTR entry);
    bool InSlot(POINT point) const;

    // Fields, in their documented order.
    RECT m_rcSlot[kSlots];
    POINT m_ptSlotOrigin;
    int m_iPos;
    CSvcRef<IAudioSvc> m_pAudioSvc;
    CSvcRef<ICommSvc> m_pCommSvc;
    CSvcRef<IPhoneLinkSvc> m_pPhoneLinkSvc;
    IHostFrame* m_pHostFrame;
    std::vector<IHVRCtrlBase*> m_vtSlotCtrls[kSlots];
    std::vector<UINT> m_vtFixedCtrlIDs;
    RECT m_rcLayout[notice::kLayoutGroups][kSlots];
    int m_TipStyle[kSlots];
    int m_nVolumeMax;
    int m_nToneMax;
    int m_nValue3Max;
    BOOL m_bTouchInSlot;
    BOOL m_bIconRowOn;
    CSvcRef<ITunerSvc> m_pTunerSvc;
    CSvcRef<IDiscSvc> m_pDiscSvc;
    CSvcRef<ISatTunerSvc> m_pSatTunerSvc;
    CSvcRef<IVirtualDiscSvc> m_pVirtualDiscSvc;
    CSvcRef<IPodSvc> m_pPodSvc;
    CSvcRef<IChangerSvc> m_pChangerSvc;
    int m_nCurSource;
    int m_iNoticeStyle[kSlots];
    int m_bNoticeShow[kSlots];
    CHVRString m_strMediaState;
    CHVRString m_strMediaPos;
    CHVRString m_strMediaExtra;
    CHVRString m_strSourceLabel;
    BYTE m_abyIconState[kIconBytes];
    // Every binding made by InitPage, in binding order.
    std::vector<CSvcHolder*> m_vtServices;
    BOOL m_bInitBusy;
};
