/*
 * Redraws the indicators from each matching car block and keeps no values of its own. WindowProc
 * copies the block out of the message, OnSpeedDriverInfo turns its state bytes into picture
 * numbers, and SetPictures applies them.
 */
#include "vehicle/pages/CHVRCarSpeedDriverPage.h"

#include "vehicle/DriverIds.h"

#include "common/CHVRString.h"
#include "host/IHVRCtrlBase.h"
#include "host/Messages.h"

#include <cstring>

using namespace vehicle::speed;

CHVRCarSpeedDriverPage::CHVRCarSpeedDriverPage() : CHVRCanBusSubPage(kInfo)
{
    SetSkinPath(kSkin);
    SetXMLPath(kXml);
    SetLanguagePath(kLang);
}

LRESULT CHVRCarSpeedDriverPage::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_HVRCANBUSINFO && wParam == kCarSpeedCode && lParam) {
        CARDRIVERASSPEED info;
        std::memcpy(&info, reinterpret_cast<const void*>(lParam), sizeof(info));
        OnSpeedDriverInfo(info);
    }
    // The base gets the message too, even when it was handled above.
    return CHVRCanBusSubPage::WindowProc(message, wParam, lParam);
}

void CHVRCarSpeedDriverPage::OnSpeedDriverInfo(CARDRIVERASSPEED info)
{
    const int* main = info.abyState[0] ? kMainOn : kMainOff;
    SetPictures(kMainIndicator, main[0], main[1]);
    for (UINT i = 0; i < kIndicators; ++i) {
        IHVRCtrlBase* control = GetCtrl(static_cast<int>(kFirstIndicator + i));
        if (!control)
            continue;
        CHVRString text;
        // Numbers count from 0 but states from 1, because state 0 is the main indicator:
        // abyNumber[0] and abyState[1] belong to the same control.
        text.Format(kNumberFormat, static_cast<int>(info.abyNumber[i]));
        control->SetText(text);
    }
    for (int i = 1; i <= static_cast<int>(kIndicators); ++i) {
        // Each indicator owns three pictures in a row. Indicator 1 uses 3 when on or 4 when off,
        // with 2 as its second; indicator 2 uses 6 or 7, with 5.
        const int first = info.abyState[i] ? 3 * i : 3 * i + 1;
        SetPictures(kFirstIndicator + static_cast<UINT>(i) - 1, first, 3 * i - 1);
    }
}

void CHVRCarSpeedDriverPage::SetPictures(UINT ctrlId, int first, int second)
{
    IHVRCtrlBase* control = GetCtrl(static_cast<int>(ctrlId));
    if (control)
        control->SetImages(m_szSkinPath, 2, first, second);
}
