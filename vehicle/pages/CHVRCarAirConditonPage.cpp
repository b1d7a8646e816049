/*
 * Shows one climate block at a time. WindowProc copies it and ShowClimate spreads it over the
 * temperatures, indicators, pictures and level bar, mostly by walking tables that pair a control
 * with a byte offset into the block. The tip panel is separate: two commands open and close it,
 * and it shares no state with the climate values.
 */
#include "vehicle/pages/CHVRCarAirConditonPage.h"

#include "vehicle/AirConditionIds.h"

#include "common/CHVRString.h"
#include "host/CtrlMsgCodes.h"
#include "host/IHVRCtrlBase.h"
#include "host/Messages.h"
#include "platform/Debug.h"

#include <cmath>
#include <cstdlib>
#include <cstring>

using namespace vehicle::aircond;

namespace {

// The int a float truncates to, when there is one: not finite, or outside
// the range of int (its most negative value included, which has no
// magnitude), gives none.
bool TruncatesToInt(float value, int& result)
{
    // Casting a NaN or an infinity to int is undefined, so they are refused before the cast.
    if (!std::isfinite(value))
        return false;
    const double truncated = std::trunc(static_cast<double>(value));
    // The limits are compared as doubles because 2147483647 has no exact float form: it would
    // round up to 2147483648 and let that value through. Refusing the lowest int also keeps
    // std::abs defined in ShowTemperature.
    if (truncated <= -2147483648.0 || truncated > 2147483647.0)
        return false;
    result = static_cast<int>(truncated);
    return true;
}

} // namespace

CHVRCarAirConditonPage::CHVRCarAirConditonPage() : CHVRCanBusSubPage(kInfo)
{
    SetSkinPath(kSkin);
    SetXMLPath(kXml);
    SetLanguagePath(kLang);
}

void CHVRCarAirConditonPage::OnCtrlsMade()
{
    IHVRCtrlBase* bar = GetCtrl(static_cast<int>(kLevelBar));
    // The bar only displays the level, so it takes no input.
    if (bar)
        bar->EnableCtrl(FALSE);
    ShowExertTip(0);
}

void CHVRCarAirConditonPage::ShowExertTip(int show)
{
    for (UINT ctrlId : kTipCtrls)
        ShowSubCtrl(ctrlId, show);
    IHVRCtrlBase* first = GetCtrl(static_cast<int>(kTipFirst));
    // Enabled on each call, hiding included, so its enabled state does not tell whether the panel
    // is open.
    if (first)
        first->EnableCtrl(TRUE);
}

LRESULT CHVRCarAirConditonPage::DefWindowProcW(UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_COMMAND) {
        const UINT command = LOWORD(wParam);
        if (command == kTipOpen)
            ShowExertTip(1);
        else if (command == kTipClose)
            ShowExertTip(0);
    }
    return CHVRCanBusSubPage::DefWindowProcW(message, wParam, lParam);
}

LRESULT CHVRCarAirConditonPage::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_HVRCANBUSINFO && wParam == kCarAirCondCode && lParam) {
        CARAIRCONDINFO info;
        std::memcpy(&info, reinterpret_cast<const void*>(lParam), sizeof(info));
        ShowClimate(info);
    }
    return CHVRCanBusSubPage::WindowProc(message, wParam, lParam);
}

void CHVRCarAirConditonPage::ShowClimate(const CARAIRCONDINFO& info)
{
    // The tables address the block by byte offset, so each offset must stay below
    // sizeof(CARAIRCONDINFO) and follow any change to its layout.
    const BYTE* block = reinterpret_cast<const BYTE*>(&info);
    const WCHAR* unit = info.byUnit ? kFahrenheit : kCelsius;
    ShowTemperature(kTemp1, info.abyTemp1, unit);
    ShowTemperature(kTemp2, info.abyTemp2, unit);
    for (const Indicator& indicator : kIndicators)
        ShowSubCtrl(indicator.ctrl, block[indicator.offset] != 0);
    // Any nonzero byte picks the on pair, not just 1.
    for (const PicturePair& pair : kStatePictures) {
        const int* pictures = block[pair.offset] ? pair.on : pair.off;
        SetPictures(pair.ctrl, pictures[0], pictures[1]);
    }
    // A mode beyond the table keeps the pictures of the last known mode.
    if (info.byMode < std::size(kModes)) {
        const ModePictures& mode = kModes[info.byMode];
        SetPicture(kModeA, mode.single);
        SetPicture(kModeB, mode.single);
        SetPictures(kModeC, mode.pair[0], mode.pair[1]);
    }
    IHVRCtrlBase* bar = GetCtrl(static_cast<int>(kLevelBar));
    if (bar) {
        // The range goes first, so that the level is set against the new maximum.
        bar->SendCtrlMsg(kSliderSetRange, 0, info.byBarRange);
        bar->SendCtrlMsg(kSliderSetLevel, info.byBarLevel, 0);
    }
    for (const PicturePair& pair : kLowerPictures) {
        const int* pictures = block[pair.offset] ? pair.on : pair.off;
        SetPictures(pair.ctrl, pictures[0], pictures[1]);
    }
}

// The doubled and the plain temperature select LOW, HIGH, OFF or no value;
// a temperature that has no int form shows no value.
void CHVRCarAirConditonPage::ShowTemperature(UINT ctrlId, const BYTE (&raw)[4], const WCHAR* unit)
{
    IHVRCtrlBase* control = GetCtrl(static_cast<int>(ctrlId));
    if (!control)
        return;
    float value = 0;
    std::memcpy(&value, raw, sizeof(value));
    int doubled = 0;
    int plain = 0;
    // Both forms must fit an int. A value of 1.5e9 fits by itself but its double, 3e9, does not,
    // so it shows no value.
    if (!TruncatesToInt(value * 2.0f, doubled) || !TruncatesToInt(value, plain)) {
        NKDbgPrintfW(u"CHVRCarAirConditonPage: temperature without a number\n");
        control->SetText(kTempNone);
        return;
    }
    // The codes are matched in half steps and without sign: 21.5 gives n = 43 and m = 21, and
    // -21.5 gives the same pair.
    const int n = std::abs(doubled);
    const int m = std::abs(plain);
    // The codes are tested before any number is formatted. kCodeNone is compared with both forms,
    // so a value equal to that code, or to half of it, shows no value.
    if (n == kCodeLow)
        control->SetText(kTempLow);
    else if (n == kCodeHigh)
        control->SetText(kTempHigh);
    else if (n == kCodeOff)
        control->SetText(kTempOff);
    else if (n == kCodeNone || m == kCodeNone)
        control->SetText(kTempNone);
    else {
        // The number is formatted from the original value, so its sign and fraction are kept.
        CHVRString text;
        text.Format(kTempFormat, static_cast<double>(value), unit);
        control->SetText(text);
    }
}

void CHVRCarAirConditonPage::SetPictures(UINT ctrlId, int first, int second)
{
    IHVRCtrlBase* control = GetCtrl(static_cast<int>(ctrlId));
    // The 2 is the count of picture numbers that follow and must match them; SetPicture passes 1
    // in the same way.
    if (control)
        control->SetImages(m_szSkinPath, 2, first, second);
}

void CHVRCarAirConditonPage::SetPicture(UINT ctrlId, int picture)
{
    IHVRCtrlBase* control = GetCtrl(static_cast<int>(ctrlId));
    if (control)
        control->SetImages(m_szSkinPath, 1, picture);
}
