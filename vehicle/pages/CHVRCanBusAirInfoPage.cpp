/*
 * Shows climate data that comes from the MCU service. OnCtrlsMade binds the service once the
 * controls exist, QueryCommInfo asks it for data, and WindowProc takes WM_HVRMCUCOMMINFO and
 * passes its content to ShowUnit or ShowAirInfo. ShowAirInfo turns nOn into one flag that it hands
 * to each drawing step, so they agree on whether the unit is off. The page keeps no copy of the
 * data: what was last drawn stays until the next block.
 */
#include "vehicle/pages/CHVRCanBusAirInfoPage.h"

#include "vehicle/AirInfoIds.h"

#include "common/CHVRString.h"
#include "host/CtrlMsgCodes.h"
#include "host/IHVRCtrlBase.h"
#include "host/Messages.h"
#include "host/ServiceIds.h"
#include "platform/Debug.h"

#include <cstring>

using namespace vehicle::airinfo;

CHVRCanBusAirInfoPage::CHVRCanBusAirInfoPage() : CHVRCanBusSubPage(kInfo)
{
    SetSkinPath(kSkin);
    SetXMLPath(kXml);
}

void CHVRCanBusAirInfoPage::OnCtrlsMade()
{
    IHVRCtrlBase* bar = GetCtrl(static_cast<int>(kBar1));
    if (bar)
        bar->EnableCtrl(FALSE);
    // Keeps an existing binding, so a second run of this step does not bind the service and its
    // callback again.
    if (m_pIMcuLinkSvc)
        return;
    const SvcBindSpec spec{kLibMcuLinkSvc, nullptr, &CLSID_McuLinkSvc, &IID_IMcuLinkSvc, nullptr};
    if (!m_pIMcuLinkSvc.Bind(spec, &CHVRPage::OnMcuEventCallBack, this))
        NKDbgPrintfW(u"CHVRCanBusAirInfoPage: McuLinkSvc not bound\n");
}

void CHVRCanBusAirInfoPage::QueryCommInfo()
{
    // Nothing is asked until OnCtrlsMade has bound the service; after a failed bind the page stays
    // up without data.
    if (!m_pIMcuLinkSvc)
        return;
    for (UINT code : kMcuQueryCodes)
        m_pIMcuLinkSvc->QueryMcuInfo(code);
}

LRESULT CHVRCanBusAirInfoPage::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_HVRMCUCOMMINFO) {
        // For this code lParam is the value itself, so 0 is valid and means Celsius; for
        // kMcuAirInfoCode it is a pointer, and null is dropped.
        if (wParam == kMcuAirUnitCode) {
            ShowUnit(lParam);
        } else if (wParam == kMcuAirInfoCode && lParam) {
            // Zeroed first, so fields past kMcuAirInfoSize read as 0; that size must not exceed
            // the struct's.
            MCUAIRINFO info{};
            std::memcpy(&info, reinterpret_cast<const void*>(lParam), kMcuAirInfoSize);
            ShowAirInfo(info);
        }
    }
    return CHVRCanBusSubPage::WindowProc(message, wParam, lParam);
}

void CHVRCanBusAirInfoPage::SetCtrlString(UINT ctrlId, const WCHAR* text)
{
    IHVRCtrlBase* control = GetCtrl(static_cast<int>(ctrlId));
    if (control)
        control->SetText(text);
}

void CHVRCanBusAirInfoPage::ShowUnit(LPARAM fahrenheit)
{
    for (UINT label : kUnitLabels)
        SetCtrlString(label, fahrenheit ? kFahrenheit : kCelsius);
}

void CHVRCanBusAirInfoPage::ShowAirInfo(const MCUAIRINFO& info)
{
    const bool on = info.nOn != 0;
    ShowStates(info, on);
    ShowTemperatures(info, on);
    ShowLevelBars(info, on);
    ShowMode(info, on);
    ShowIndicators(info, on);
}

void CHVRCanBusAirInfoPage::ShowStates(const MCUAIRINFO& info, bool on)
{
    SetCtrlString(kAcText, on && info.nAc ? kAc : u"");
    SetCtrlString(kMaxText, on && info.nMax ? kMax : u"");
    SetCtrlString(kDualText, on && info.byDual ? kDual : u"");
    SetCtrlString(kAutoText, on && info.byAuto ? kAuto : u"");
    ShowSubCtrl(kAuto2, on && info.byAuto == kAutoState2);
    ShowSubCtrl(kAuto3, on && info.byAuto == kAutoState3);
}

// Scale 0: one decimal, the codes tested on the doubled value; otherwise
// whole numbers tested as they are. Each unit label shows only beside a
// number.
void CHVRCanBusAirInfoPage::ShowTemperatures(const MCUAIRINFO& info, bool on)
{
    // The scaling serves only the tests against the codes; the text prints the unscaled field.
    // With nScale 0 a value of 22.5 is tested as 45 and printed with one decimal.
    const bool halves = info.nScale == 0;
    const float factor = halves ? kScaleFactor : 1.0f;
    const WCHAR* label = GetLanguageFileText(kTextFile, kTemp1LabelEntry);

    CHVRString text;
    const float t1 = info.fTemp1 * factor;
    bool number = false;
    // No-value is tested first, then plain numbers, which lie below kTempLow; anything else must
    // equal a code or shows kTextNone. NaN fails every comparison and ends there too.
    if (t1 == kTempNone || !on) {
        text = kTextNone;
    } else if (t1 < kTempLow) {
        text.Format(halves ? kFormatLabelDecimal : kFormatLabelWhole, label, static_cast<double>(info.fTemp1));
        number = true;
    } else if (t1 == kTempLow) {
        text.Format(kFormatLabelLow, label);
    } else if (t1 == kTempHigh) {
        text.Format(kFormatLabelHigh, label);
    } else {
        text = kTextNone;
    }
    SetCtrlString(kTemp1, text);
    ShowSubCtrl(kUnit1, number);

    const struct {
        float value;
        UINT ctrl;
        UINT unit;
    } others[] = {{info.fTemp2, kTemp2, kUnit2}, {info.fTemp3, kTemp3, kUnit3}};
    for (const auto& other : others) {
        const float t = other.value * factor;
        number = false;
        // Here an off unit shows kTextOff, but the no-value code wins over it; the first
        // temperature shows kTextNone in both cases.
        if (t == kTempNone) {
            text = kTextNone;
        } else if (!on) {
            text = kTextOff;
        } else if (t < kTempLow) {
            text.Format(halves ? kFormatDecimal : kFormatWhole, static_cast<double>(other.value));
            number = true;
        } else if (t == kTempLow) {
            text = kTextLow;
        } else if (t == kTempHigh) {
            text = kTextHigh;
        } else {
            text = kTextNone;
        }
        SetCtrlString(other.ctrl, text);
        ShowSubCtrl(other.unit, number);
    }
}

void CHVRCanBusAirInfoPage::ShowLevelBars(const MCUAIRINFO& info, bool on)
{
    const struct {
        UINT ctrl;
        int range;
        int level;
    } bars[] = {{kBar1, info.nBar1Range, info.nBar1Level}, {kBar2, info.byBar2Range, info.byBar2Level}};
    for (const auto& bar : bars) {
        IHVRCtrlBase* control = GetCtrl(static_cast<int>(bar.ctrl));
        if (!control)
            continue;
        if (!on) {
            control->SetImages(m_szSkinPath, 2, kBarOffPictures[0], kBarOffPictures[1]);
            continue;
        }
        control->SetImages(m_szSkinPath, 2, kBarOnPictures[0], kBarOnPictures[1]);
        // The range goes in before the position, so that the level is placed on the scale of the
        // same block. An off unit changes only the pictures and leaves both as they were.
        control->SendCtrlMsg(kSliderSetRange, 0, bar.range);
        control->SendCtrlMsg(kSliderSetPos, static_cast<WPARAM>(bar.level), 0);
    }
}

void CHVRCanBusAirInfoPage::ShowMode(const MCUAIRINFO& info, bool on)
{
    IHVRCtrlBase* control = GetCtrl(static_cast<int>(kMode));
    if (!control)
        return;
    // The first match wins: nMode2 counts only when nMode is none of the three codes, so
    // kModeCode0 with kMode2Code3 still gives kModePic0.
    int picture = kModePicOther;
    if (!on)
        picture = kModePicOff;
    else if (info.nMode == kModeCode2)
        picture = kModePic2;
    else if (info.nMode == kModeCodeNone)
        picture = kModePicNone;
    else if (info.nMode == kModeCode0)
        picture = kModePic0;
    else if (info.nMode2 == kMode2Code3)
        picture = kModePicOther3;
    control->SetImages(m_szSkinPath, 1, picture);
}

void CHVRCanBusAirInfoPage::ShowIndicators(const MCUAIRINFO& info, bool on)
{
    // Offsets count bytes from the start of MCUAIRINFO, so kIndicators must follow its layout.
    // Entries of INT width are copied out whole; any other width reads one byte.
    const BYTE* bytes = reinterpret_cast<const BYTE*>(&info);
    for (const Indicator& indicator : kIndicators) {
        INT value = 0;
        if (indicator.width == sizeof(INT))
            std::memcpy(&value, bytes + indicator.offset, sizeof(value));
        else
            value = bytes[indicator.offset];
        ShowSubCtrl(indicator.ctrl, on && value != 0);
    }
}
