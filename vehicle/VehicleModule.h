#pragma once
// VehicleDeck's module state: one set per loaded plug-in, touched only on the
// host's window thread. The frame's ClosePage clears it, except the menu's
// class statics (its screen survives a new menu object).

#include "host/CtrlCallBack.h"
#include "platform/Types.h"
#include "platform/Window.h"

class CHVRCanBusBassPage;
class CHVRCanBusSetHomeDeck;

namespace vehicle {

// The frame: from the first CreatePage to its ClosePage.
extern CHVRCanBusBassPage* g_pFramePage;
// The open sub page: from its switch to the next switch or the close.
extern CHVRCanBusBassPage* g_pCurSubPage;
// The menu: from the first switch to the frame's ClosePage.
extern CHVRCanBusSetHomeDeck* g_pMenuPage;
// The id of the last switch as a byte (0 for an id above 255); the sub-page
// byte of every CarBusSvc key.
extern BYTE g_byCurSubPageID;
// Host interfaces of index 0, 1 and 2 (no references taken), handed to every
// new menu and sub page.
extern void* g_apHostIfaces[3];
// Kept by SetCallBackFunAndHWnd (each when not null); copied by every new
// page's constructor.
extern HWND g_hHostWnd;
extern CtrlCallBackFun g_pfnCtrlCallBack;
extern void* g_pCallBackParam;

// Clears everything above.
void ResetModule();

} // namespace vehicle
