#pragma once
// CHVRFSetPage: the factory settings sub page (sub-page id 5). Up to 32
// factory items as check controls, sixteen per tab on two tabs; their texts,
// colours, key ids and states come from FactorySettingSvc. While the service
// reports the factory mode as off, the page shows a message and one button
// (whose key goes to SettingSvc through the base class) instead of the items.
// A press on an item sends its key to FactorySettingSvc (or CommSvc for a
// common key); the states come back from the service.
//
// The item list and item reports are read through the declared records of
// host/FactoryItems.h, whose texts are bounded.
//
// Threads: everything runs on the host's window thread.

#include "settings/device/FactorySetIds.h"
#include "settings/frame/CHVRSettingBase.h"

#include <vector>

struct IFactorySettingSvc;
struct IFactorySettingSvcData;

class CHVRFSetPage : public CHVRSettingBase {
public:
    CHVRFSetPage();
    // Unregisters from FactorySettingSvc and lets go of it.
    ~CHVRFSetPage() override;

    // Binds FactorySettingSvc (0 at once when that fails), then the base's
    // set-up, whose result is returned.
    int InitPage() override;
    // Hides the page; returns 0.
    int ClosePage() override;
    void DetachServices() override;
    int ShowPage(int show) override;
    void InitLanguage() override;
    // Item, tab and "off" button keys; every other message to the base.
    LRESULT DefWindowProcW(UINT message, WPARAM wParam, LPARAM lParam) override;
    // WM_HVRFSETTINGINFO to OnSettingInfo; returns 1.
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
    // The factory reports (host/FactoryItems.h codes); returns 0.
    LRESULT OnSettingInfo(UINT code, LPARAM value) override;

    // Shows the tab buttons when count > 16 and the items of the tab below
    // count; the current tab's button is disabled.
    void UpdataTabPage(int tab, int count);

protected:
    void CreateCtrls() override;

private:
    bool BindFactorySvc();
    void ReleaseFactorySvc();
    bool ReadStates(stFactoryStates& states);
    void ShowStates(const stFactoryStates& states);
    void RefreshStates();
    void ReadItemList(stFactoryItemList& list);
    void CreateItem(int index, const stFactoryStates& states, const stFactoryItemList& list);
    void CreateTabsAndOffView();
    void ApplyItemLook(IHVRCtrlBase* control, UINT ctrlId, const stFactoryItem& item);
    void OnItemReport(LPARAM block);
    void OnCountReport(LPARAM block);
    void OnModeReport(LPARAM value);
    void ShowCtrlIf(UINT ctrlId, int show);
    void HideItemsUpToMissing();
    LRESULT SendItemKey(UINT ctrlId, UINT keyId, BOOL common, LPARAM state);
    static bool IsItemCtrl(UINT ctrlId);

    // The holder stands where the service pointer stood; m_pFactoryData is
    // its data interface, valid while the service is held.
    CSvcRef<IFactorySettingSvc, IFactorySettingSvcData> m_pFactorySvc;
    IFactorySettingSvcData* m_pFactoryData;
    std::vector<IHVRCtrlBase*> m_vtItemCtrls;
    int m_nItemTop;
    int m_nItemLeft;
    int m_nItemWidth;
    int m_nItemHeight;
    int m_nItemCount;
    int m_nFactoryMode;
};
