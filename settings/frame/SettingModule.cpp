// ConfigDeck's module state, all zero at load.

#include "settings/frame/SettingModule.h"

#include "settings/frame/CHVRSettingBase.h"

// Storage for the pointers that link the frame, its menu and later pages; constant initialisation
// sets them before any constructor runs.
HWND g_hSettingWnd = nullptr;
CtrlCallBackFun g_pfnSettingCallBack = nullptr;
void* g_pSettingCallBackParam = nullptr;
IHostLayer* g_pHostIface0 = nullptr;
CHVRSetHomeDeck* g_pMenuPage = nullptr;
CHVRSettingBase* g_pSettingBase = nullptr;

IHostProcessor* CHVRSettingBase::m_spProcessor = nullptr;
