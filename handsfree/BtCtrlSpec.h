#pragma once
// BtCtrlSpec: one control that a phone page builds in code, as a table row:
// kind, place (left, top, width, height), images, key and look. The frame's
// and the dial page's tables are lists of these (BtFrameCtrls, CDialPage);
// CBtBasePage::MakeCtrl makes and sets up one row.

#include "common/PageBox.h"
#include "platform/Types.h"

enum class BtCtrlAfter : BYTE {
    Keep,          // as made (shown)
    Hide,          // hidden
    EnableAndHide, // enabled, then hidden
};

struct BtCtrlSpec {
    static constexpr int kMaxImages = 4;
    static constexpr int kMaxColours = 4;
    static constexpr int kNoSetup = -1;

    UINT id;
    const GUID* kind;
    Box box;
    UINT imageCount = 0;
    int images[kMaxImages] = {};
    UINT keyId = 0;           // 0: none
    bool commonKey = false;
    bool keyOnlyWhenMade = false;
    int fontHeight = 0;       // 0: no font of its own
    int fontWeight = 0;
    UINT format = 0;          // 0: the control's own
    UINT colourCount = 0;
    COLORREF colours[kMaxColours] = {};
    Box textBox = {0, 0, 0, 0}; // cx 0: no text rectangle
    int textSetup = kNoSetup;     // SendCtrlMsg(1024, value, 0)
    UINT heldCommand = 0;         // 0: none; else sent after holdTime ms
    UINT holdTime = 0;
    BtCtrlAfter after = BtCtrlAfter::Keep;
};
