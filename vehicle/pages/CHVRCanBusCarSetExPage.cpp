/*
 * Turns each byte of one car block into the look of one indicator. WindowProc does all the work
 * and then hands the message on to the base class, whether or not it was used.
 */
#include "vehicle/pages/CHVRCanBusCarSetExPage.h"

#include "vehicle/SetupIds.h"

#include "host/IHVRCtrlBase.h"
#include "host/Messages.h"

#include <cstring>

using namespace vehicle::carsetex;

CHVRCanBusCarSetExPage::CHVRCanBusCarSetExPage() : CHVRCanBusSubPage(kInfo)
{
    SetSkinPath(kSkin);
    SetXMLPath(kXml);
}

LRESULT CHVRCanBusCarSetExPage::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_HVRCANBUSINFO && wParam == kCarSetExCode && lParam) {
        BYTE values[kCarSetExSize];
        std::memcpy(values, reinterpret_cast<const void*>(lParam), sizeof(values));
        // Byte k drives kIndicators[k], so the table needs kCarSetExSize entries; any nonzero byte
        // counts as on.
        for (UINT k = 0; k < kCarSetExSize; ++k) {
            IHVRCtrlBase* control = GetCtrl(static_cast<int>(kIndicators[k].ctrl));
            if (!control)
                continue;
            const int picture = values[k] ? kIndicators[k].on : kIndicators[k].off;
            const COLORREF colour = values[k] ? kColourOn : kColourOff;
            // Both image slots and both colours get the same value, so the look does not differ
            // between them.
            control->SetImages(m_szSkinPath, 2, picture, picture);
            control->SetTextColors(2, colour, colour);
        }
    }
    return CHVRCanBusSubPage::WindowProc(message, wParam, lParam);
}
