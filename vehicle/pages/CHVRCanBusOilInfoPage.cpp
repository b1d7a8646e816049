/*
 * Feeds a trip read-out from car bus messages. WindowProc copies each WM_HVRCANBUSINFO block into
 * a local and passes it on by its code: flags show or hide groups of controls, the main block
 * fills values and units, and two small blocks drive the time group. The handlers write straight
 * to the controls and the page adds no fields of its own, so nothing is kept between blocks.
 * Messages handled here still go on to the base class.
 */
#include "vehicle/pages/CHVRCanBusOilInfoPage.h"

#include "vehicle/OilIds.h"

#include "common/CHVRString.h"
#include "host/IHVRCtrlBase.h"
#include "host/Messages.h"

#include <cstring>
#include <iterator>

using namespace vehicle::oilinfo;

namespace {

// The block's fields are raw byte arrays, so the value is copied out with memcpy, which needs no
// alignment. The caller must keep offset + sizeof(INT) inside the block.
INT IntAt(const CAROILROADLICHENGINFOEX& info, size_t offset)
{
    INT value = 0;
    std::memcpy(&value, reinterpret_cast<const BYTE*>(&info) + offset, sizeof(value));
    return value;
}

float FloatAt(const CAROILROADLICHENGINFOEX& info, size_t offset)
{
    float value = 0;
    std::memcpy(&value, reinterpret_cast<const BYTE*>(&info) + offset, sizeof(value));
    return value;
}

} // namespace

CHVRCanBusOilInfoPage::CHVRCanBusOilInfoPage() : CHVRCanBusSubPage(kInfo)
{
    SetSkinPath(kSkin);
    SetXMLPath(kXml);
}

LRESULT CHVRCanBusOilInfoPage::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    // lParam is the address of the block, so zero is skipped. The wParam code alone tells which
    // layout it has, and the sender must supply at least that many bytes.
    if (message == WM_HVRCANBUSINFO && lParam) {
        const void* block = reinterpret_cast<const void*>(lParam);
        if (wParam == kCarOilInfoFlagsCode) {
            CARSETSUBPAGEFUNS flags;
            std::memcpy(&flags, block, sizeof(flags));
            InitSubPageFuns(flags);
        } else if (wParam == kCarOilInfoCode) {
            CAROILROADLICHENGINFOEX info;
            std::memcpy(&info, block, sizeof(info));
            OnCarOilInfo(info);
        } else if (wParam == kCarOilTimeShowCode) {
            BYTE show = 0;
            std::memcpy(&show, block, sizeof(show));
            ShowTimeGroup(show);
        } else if (wParam == kCarOilTimeCode) {
            // ShowTime reads indexes 1 and 2, so kCarOilTimeSize must stay at 3 or more.
            BYTE time[kCarOilTimeSize];
            std::memcpy(time, block, sizeof(time));
            ShowTime(time);
        }
    }
    return CHVRCanBusSubPage::WindowProc(message, wParam, lParam);
}

void CHVRCanBusOilInfoPage::InitSubPageFuns(CARSETSUBPAGEFUNS flags)
{
    // Only the first flag byte counts. For example 0x84 has bits 7 and 2 set: kGroup7 and kGroup2
    // are shown, kGroup3 is hidden, and kEitherGroup is shown because of bit 2.
    const BYTE bits = flags.abyFlags[0];
    auto show = [this](const auto& ids, bool shown) {
        for (UINT ctrlId : ids)
            ShowSubCtrl(ctrlId, shown);
    };
    show(kGroup7, (bits >> 7) & 1);
    show(kGroup2, (bits >> 2) & 1);
    show(kGroup3, (bits >> 3) & 1);
    // This control serves both groups, so it goes away only when bits 2 and 3 are both clear.
    ShowSubCtrl(kEitherGroup, ((bits >> 2) & 1) || ((bits >> 3) & 1));
}

void CHVRCanBusOilInfoPage::SetCtrlString(UINT ctrlId, LPCWSTR text)
{
    IHVRCtrlBase* control = GetCtrl(static_cast<int>(ctrlId));
    if (control)
        control->SetText(text);
}

void CHVRCanBusOilInfoPage::OnCarOilInfo(CAROILROADLICHENGINFOEX info)
{
    // The check boxes act as one choice: the selected one gets 1 and the others 0. A group number
    // beyond the table leaves them as they were.
    if (info.byGroup < std::size(kGroupChecks)) {
        for (size_t k = 0; k < std::size(kGroupChecks); ++k) {
            IHVRCtrlBase* check = GetCtrl(static_cast<int>(kGroupChecks[k]));
            if (check)
                check->SendCtrlMsg(kCheckSet, k == info.byGroup ? 1 : 0, 0);
        }
    }
    for (const Value& value : kValues) {
        CHVRString text;
        if (value.kind == Field::Float) {
            const float number = FloatAt(info, value.offset);
            // Exact comparison is enough here, because the marker is a fixed constant and not the
            // result of arithmetic.
            if (number == kMissingFloat)
                text = kMissing;
            else
                text.Format(kFloatFormat, static_cast<double>(number));
        } else {
            const INT number = IntAt(info, value.offset);
            // kMissingMinus stands for no value in either integer kind, but kMissingWord does so
            // only for IntMissingBoth; in the other kind it is printed as a number.
            const bool missing = number == kMissingMinus || (value.kind == Field::IntMissingBoth && number == kMissingWord);
            if (missing)
                text = kMissing;
            else
                text.Format(kIntFormat, number);
        }
        SetCtrlString(value.ctrl, text);
    }
    // Each unit field is an index into its own text table. The control lists are bare pointers
    // without a length, so each must hold the three ids the loop below reads.
    const struct {
        INT unit;
        std::span<const WCHAR* const> texts;
        const UINT* ctrls;
    } units[] = {
        {IntAt(info, offsetof(CAROILROADLICHENGINFOEX, abyConsumptionUnit)), kConsumptionUnits, kConsumptionCtrls},
        {IntAt(info, offsetof(CAROILROADLICHENGINFOEX, abyDistanceUnit)), kDistanceUnits, kDistanceCtrls},
        {IntAt(info, offsetof(CAROILROADLICHENGINFOEX, abySpeedUnit)), kSpeedUnits, kSpeedCtrls},
    };
    for (const auto& unit : units) {
        // A unit outside its table keeps the texts already shown, and the other units are still
        // handled. With two texts, 0 and 1 are accepted while 2 and -1 are skipped.
        if (unit.unit < 0 || static_cast<size_t>(unit.unit) >= unit.texts.size())
            continue;
        for (size_t k = 0; k < 3; ++k)
            SetCtrlString(unit.ctrls[k], unit.texts[static_cast<size_t>(unit.unit)]);
    }
}

// The show command goes to the controls as it stands (0 hides).
void CHVRCanBusOilInfoPage::ShowTimeGroup(BYTE show)
{
    for (UINT ctrlId : kTimeCtrls) {
        IHVRCtrlBase* control = GetCtrl(static_cast<int>(ctrlId));
        if (control)
            control->ShowCtrl(show);
    }
}

void CHVRCanBusOilInfoPage::ShowTime(const BYTE* block)
{
    CHVRString text;
    // Only both bytes at zero mean no time: 0 and 5 are still formatted. The unit text is written
    // in either case.
    if (block[1] == 0 && block[2] == 0)
        text = kMissing;
    else
        text.Format(kTimeFormat, static_cast<int>(block[1]), static_cast<int>(block[2]));
    SetCtrlString(kTimeText, text);
    SetCtrlString(kTimeUnit, kTimeUnitText);
}
