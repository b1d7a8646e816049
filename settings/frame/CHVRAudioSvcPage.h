#pragma once
// CHVRAudioSvcPage: the base of the settings pages that work on AudioSvc (the
// audio page and the sound processor's page). It holds the page's AudioSvc
// binding, routes its keys (common keys to CommSvc, the others to AudioSvc),
// reads a slider's thumb drag into AudioSvc's value, and declares the two
// operations both pages add: UpdateTabPage and MoveAudioCtrls, in this order.
//
// Teardown: the most-derived destructor releases m_pIAudioSvc before its own
// members go; DetachServices detaches it, then the base's SettingSvc.

#include "common/CSvcHolder.h"
#include "host/IAudioSvc.h"
#include "settings/frame/CHVRSettingBase.h"

class CHVRAudioSvcPage : public CHVRSettingBase {
public:
    ~CHVRAudioSvcPage() override;

    int ClosePage() override;
    int ShowPage(int show) override;
    void DetachServices() override;

    // Added operations, in this order.
    virtual void UpdateTabPage(int tab) = 0;
    virtual void MoveAudioCtrls() = 0;

protected:
    CHVRAudioSvcPage(UINT subPageId, const WCHAR* skin, const WCHAR* language, const WCHAR* layout);

    // Binds AudioSvc and registers the page's callback, when not yet bound.
    void BindAudioSvc();
    // WM_BTNSTATE: see CHVRSettingBase::RouteKeyTo.
    LRESULT RouteAudioKey(WPARAM ctrlId, LPARAM state);
    // A slider's thumb drag (WM_VSCROLL's wParam) from the run of slider ids
    // first, first + stride, ... of count: the item is the slider's place in
    // the run, the position goes to AudioSvc as that item's value. Null (with
    // a debug line for an id outside the run or an item accept refuses) when
    // it is no thumb drag of the run, the slider does not exist or AudioSvc is
    // not bound.
    IHVRCtrlBase* SendSliderValue(WPARAM wParam, UINT first, UINT stride, UINT count, bool (*accept)(UINT item),
                                  UINT& item, int& position);

    CSvcRef<IAudioSvc> m_pIAudioSvc;
};
