#pragma once
// ConfigDeck's module state: one set per loaded ConfigDeck, all zero at load.
// Written on the host's window thread during set-up and switching.

#include "host/CtrlCallBack.h"
#include "platform/Window.h"

class CHVRSetHomeDeck;
class CHVRSettingBase;
struct IHostLayer;

// Kept by SetCallBackFunAndHWnd (each when not null); every page created
// later starts with them. Never cleared.
extern HWND g_hSettingWnd;
extern CtrlCallBackFun g_pfnSettingCallBack;
extern void* g_pSettingCallBackParam;
// The host interface of index 0 (no reference added); every page the frame
// creates receives it again. Never cleared.
extern IHostLayer* g_pHostIface0;
// The settings menu: from the frame's first SwitchSubPage to its ClosePage.
extern CHVRSetHomeDeck* g_pMenuPage;
// The frame page: from CreatePage to its ClosePage.
extern CHVRSettingBase* g_pSettingBase;
