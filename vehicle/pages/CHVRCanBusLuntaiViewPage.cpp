/*
 * Draws the wheel block and switches two tip panels, each independent of the other task.
 * WindowProc copies the block and ShowWheels redraws the read-outs from it, so no reading is kept
 * in the page. Commands reach TurnCurTab through DefWindowProcW, and InitPage starts with both
 * panels hidden.
 */
#include "vehicle/pages/CHVRCanBusLuntaiViewPage.h"

#include "vehicle/TireIds.h"

#include "common/CHVRString.h"
#include "host/IHVRCtrlBase.h"
#include "host/Messages.h"

#include <algorithm>
#include <cstring>
#include <iterator>

using namespace vehicle::tireview;

namespace {

constexpr int kTipNone = 0;
constexpr int kTip1 = 1;
constexpr int kTip2 = 2;

} // namespace

CHVRCanBusLuntaiViewPage::CHVRCanBusLuntaiViewPage() : CHVRCanBusSubPage(kInfo)
{
    SetSkinPath(kSkin);
    SetXMLPath(kXml);
}

int CHVRCanBusLuntaiViewPage::InitPage()
{
    CHVRCanBusSubPage::InitPage();
    TurnCurTab(kTipNone);
    return 1;
}

void CHVRCanBusLuntaiViewPage::TurnCurTab(int tip)
{
    for (UINT ctrlId : kPanel1)
        ShowSubCtrl(ctrlId, tip == kTip1);
    for (UINT ctrlId : kPanel2)
        ShowSubCtrl(ctrlId, tip == kTip2);
}

LRESULT CHVRCanBusLuntaiViewPage::DefWindowProcW(UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_COMMAND) {
        const UINT command = LOWORD(wParam);
        if (command == kOpenPanel1)
            TurnCurTab(kTip1);
        else if (command == kOpenPanel2)
            TurnCurTab(kTip2);
        else if (std::find(std::begin(kClosePanels), std::end(kClosePanels), command) != std::end(kClosePanels))
            TurnCurTab(kTipNone);
    }
    return CHVRCanBusSubPage::DefWindowProcW(message, wParam, lParam);
}

LRESULT CHVRCanBusLuntaiViewPage::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_HVRCANBUSINFO && wParam == kCarTireViewCode && lParam) {
        CARTIREVIEWINFO info;
        std::memcpy(&info, reinterpret_cast<const void*>(lParam), sizeof(info));
        ShowWheels(info);
    }
    return CHVRCanBusSubPage::WindowProc(message, wParam, lParam);
}

// A reading of 0 or more shows with the unit; a negative one (or one that
// is no number) hides its control and leaves its text.
void CHVRCanBusLuntaiViewPage::ShowWheels(const CARTIREVIEWINFO& info)
{
    SetCtrlText(kTextFile, kStatusCtrl, info.byStatus ? kStatusOnEntry : kStatusOffEntry);
    // The index is the wheel in the block and in both control tables, so kMarks and kReadings must
    // keep the same wheel order.
    for (size_t wheel = 0; wheel < std::size(kMarks); ++wheel)
        ShowSubCtrl(kMarks[wheel], info.abyMark[wheel] != 0);
    // A unit code outside the table gives an empty unit; the readings still show.
    const WCHAR* unit = info.byUnit < std::size(kUnitEntries)
                            ? GetLanguageFileText(kUnitFile, kUnitEntries[info.byUnit])
                            : u"";
    for (size_t wheel = 0; wheel < std::size(kReadings); ++wheel) {
        float reading = 0;
        // The block holds the float as raw bytes; copying them avoids a misaligned or aliased
        // read.
        std::memcpy(&reading, info.abyReading[wheel], sizeof(reading));
        IHVRCtrlBase* control = GetCtrl(static_cast<int>(kReadings[wheel]));
        if (!control)
            continue;
        // Written as a negated test because NaN fails every comparison: a plain test for below
        // zero would let it through to be printed.
        if (!(reading >= 0.0f)) {
            control->ShowCtrl(vehicle::kShowCtrlHidden);
            continue;
        }
        CHVRString text;
        text.Format(kReadingFormat, static_cast<double>(reading), unit);
        // The text is set before the control is shown, so one that was hidden does not come back
        // with its old reading.
        control->SetText(text);
        control->ShowCtrl(vehicle::kShowCtrlShown);
    }
}
