// CHVRTimeSetPage: the time and time-zone sub page.

#include "settings/device/CHVRTimeSetPage.h"

#include "settings/device/DeviceLook.h"
#include "settings/device/TimeSetIds.h"
#include "settings/frame/SettingFrameIds.h"
#include "settings/frame/SettingPageParts.h"

#include "host/CommBlocks.h"
#include "host/CtrlKinds.h"
#include "host/CtrlMsgCodes.h"
#include "host/ICommSvc.h"
#include "host/IHVRCtrlBase.h"
#include "host/IHostProcessor.h"
#include "host/ISettingSvc.h"
#include "host/ISettingSvcData.h"
#include "host/Messages.h"
#include "host/SettingBlocks.h"
#include "platform/Debug.h"

#include <cstring>

using namespace settings::time;

// Keeps the shown date and time in the pickers themselves: a step button moves a picker, the
// pickers are read back, and the result goes out as one record. An entry's index is its value
// minus the picker's first value, so filling, selecting and sending have to agree on that base.
// InitPage fills the pickers before it asks for data, since reports select existing entries.
// Reports go through WindowProc to the pickers and switches without being sent back. A zone step
// just starts a timer; ApplyZone later converts the time, and the timer callback or the destructor
// calls it.
CHVRTimeSetPage* g_pTimeSetPage = nullptr;

namespace {

constexpr WPARAM kStepPrev = 0;
constexpr WPARAM kStepNext = 1;
constexpr int kHourEntryAmNoon = 0;
constexpr int kTwoDigits = 2;

// The text up to and including its first ")"; empty when it has none.
CHVRString CutZone(const CHVRString& zone)
{
    // "(UTC+01:00) Somewhere" has its bracket at index 10, so the 11 characters "(UTC+01:00)" are
    // kept. Zones are compared by this part alone.
    const int end = zone.Find(u')');
    if (end < 0)
        return CHVRString();
    return zone.Left(end + 1);
}

// The decimal number at the start of the text; 0 when there is none.
int LeadingNumber(LPCWSTR text)
{
    int number = 0;
    // Nine digits at most keep the sum below the int limit. A null text gives 0, and so does "PM
    // 1", which starts with a letter; the hour is therefore read by entry index.
    for (int i = 0; text && text[i] >= u'0' && text[i] <= u'9' && i < 9; ++i)
        number = number * 10 + (text[i] - u'0');
    return number;
}

// The decimal text of a number 0-9999 with at least `digits` digits, after
// a prefix, into out (16 characters). The pickers' hundreds of entries are
// written this way rather than through the formatter, which costs far more.
void NumberText(const WCHAR* prefix, int value, int digits, WCHAR (&out)[16])
{
    // At most 8 prefix characters, 5 digits and the terminator are written, 14 in all, so the 16
    // characters of out suffice.
    size_t at = 0;
    for (; prefix && prefix[at] && at < 8; ++at)
        out[at] = prefix[at];
    WCHAR reversed[6] = {};
    int count = 0;
    int rest = value < 0 ? 0 : value;
    // Digits come out lowest first and are turned round below. The body runs at least once, so 0
    // gives "0"; 7 with two digits is stored as "7", "0" and written as "07".
    do {
        reversed[count++] = static_cast<WCHAR>(u'0' + rest % 10);
        rest /= 10;
    } while (rest > 0 && count < 5);
    while (count < digits && count < 5)
        reversed[count++] = u'0';
    while (count > 0)
        out[at++] = reversed[--count];
    out[at] = 0;
}

bool InRange(INT value, INT first, INT last)
{
    return value >= first && value <= last;
}

} // namespace

// The 24-hour mode is the default until a setting is read, so FillHours has a defined mode even
// when the page has no such switch. TimerProc reaches the page through the global pointer.
CHVRTimeSetPage::CHVRTimeSetPage() : m_uZoneTimer(0), m_b24Hour(1)
{
    m_uSubPageID = kSubPageId;
    g_pTimeSetPage = this;
    SetXMLPath(kLayoutFile);
    SetSkinPath(kSkinFile);
}

// A zone chosen just before the page goes is still applied.
CHVRTimeSetPage::~CHVRTimeSetPage()
{
    if (settings::StopPageTimer(m_uZoneTimer))
        ApplyZone();
    // A page constructed later may have put itself here; its pointer must stay.
    if (g_pTimeSetPage == this)
        g_pTimeSetPage = nullptr;
}

// ---------------------------------------------------------------------------
// Lifecycle

int CHVRTimeSetPage::InitPage()
{
    const PageGuard lock(*this);
    // The base comes first because the fills below look the pickers up by id and do nothing for
    // one that does not exist yet.
    const int result = CHVRSettingBase::InitPage();
    // Entry 0 is kFirstYear; ShowDateTime and TimeShowChange subtract the same constant to find an
    // entry.
    FillNumbers(kYearId, kFirstYear, kLastYear, 1);
    FillNumbers(kMonthId, 1, kMonths, kTwoDigits);
    FillNumbers(kDayId, 1, kMaxDays, kTwoDigits);
    FillNumbers(kMinuteId, 0, kMinutes - 1, kTwoDigits);
    // The mode has to be known before FillHours, which writes different texts for each mode. If
    // the read leaves value untouched, it stays 0 and the 12-hour texts are used.
    if (m_pISettingSvcData && GetCtrlById(kHour24Id)) {
        INT value = 0;
        m_pISettingSvcData->GetSettingData(kDataHour24, &value, sizeof(value));
        SetSwitch(kHour24Id, value != 0);
        m_b24Hour = value;
    }
    FillHours();
    // FillZones uses the processor without checking it, so the check belongs here.
    if (m_spProcessor)
        FillZones();
    HighLightOneBtn(kMenuBtnId);
    // The queries come last so that the answers find filled pickers. A report on another thread
    // waits for the page lock until this method returns.
    if (m_pICommSvc)
        m_pICommSvc->QueryInfo(kCommQueryDateTime);
    if (m_pISettingSvcData)
        for (UINT code : kQueryCodes)
            m_pISettingSvcData->QuerySettingInfo(code, 0);
    return result;
}

int CHVRTimeSetPage::ClosePage()
{
    // ShowPage takes the page lock again, so the lock must let the thread that holds it enter a
    // second time.
    const PageGuard lock(*this);
    ShowPage(0);
    return 0;
}

int CHVRTimeSetPage::ShowPage(int show)
{
    const PageGuard lock(*this);
    return CHVRSettingBase::ShowPage(show);
}

void CHVRTimeSetPage::InitLanguage()
{
    SetTitleText(settings::kSettingLangFile, kTitleText);
    for (const LabelText& label : kLabels)
        SetCtrlText(settings::kSettingLangFile, label.id, label.text);
    CHVRSettingBase::InitLanguage();
}

// ---------------------------------------------------------------------------
// Pickers

bool CHVRTimeSetPage::ReadPicker(UINT id, int* index, CHVRString* text)
{
    IHVRCtrlBase* picker = GetCtrlById(static_cast<int>(id));
    if (!picker)
        return false;
    // A picker that writes no index then reads as -1, no selection.
    if (index)
        *index = -1;
    // The two output pointers travel in wParam and lParam; callers pass null for the one they do
    // not need.
    picker->SendCtrlMsg(kPickerGetCur, reinterpret_cast<WPARAM>(index), reinterpret_cast<LPARAM>(text));
    return true;
}

bool CHVRTimeSetPage::PickerNumber(UINT id, int& number)
{
    CHVRString text;
    // Without the picker, number keeps the caller's value, which is why callers set it to 0 first.
    if (!ReadPicker(id, nullptr, &text))
        return false;
    number = LeadingNumber(text);
    return true;
}

// Takes an entry index, not a value: day 15 is entry 14. A missing picker is ignored.
void CHVRTimeSetPage::Select(UINT id, int entry)
{
    if (IHVRCtrlBase* picker = GetCtrlById(static_cast<int>(id)))
        picker->SendCtrlMsg(kPickerSelect, static_cast<WPARAM>(entry), 0);
}

// The result tells whether the picker exists, not whether its selection moved.
bool CHVRTimeSetPage::Step(UINT id, bool next)
{
    IHVRCtrlBase* picker = GetCtrlById(static_cast<int>(id));
    if (!picker)
        return false;
    picker->SendCtrlMsg(kPickerStep, next ? kStepNext : kStepPrev, 0);
    return true;
}

void CHVRTimeSetPage::FillNumbers(UINT id, int first, int last, int digits)
{
    IHVRCtrlBase* picker = GetCtrlById(static_cast<int>(id));
    if (!picker)
        return;
    WCHAR text[16];
    // Both ends are included. With first 1 and two digits, entry 0 is "01" and entry 8 is "09".
    for (int number = first; number <= last; ++number) {
        NumberText(nullptr, number, digits, text);
        picker->SendCtrlMsg(kPickerAppend, reinterpret_cast<WPARAM>(text), -1);
    }
}

// The entry index is the hour 0-23 in both modes.
void CHVRTimeSetPage::FillHours()
{
    IHVRCtrlBase* picker = GetCtrlById(static_cast<int>(kHourId));
    if (!picker)
        return;
    if (m_b24Hour) {
        FillNumbers(kHourId, 0, kHours - 1, kTwoDigits);
        return;
    }
    // "AM 12", "AM 1" .. "AM 11", "PM 12", "PM 1" .. "PM 11".
    WCHAR text[16];
    for (int hour = 0; hour < kHours; ++hour) {
        // Hour 13 gives 13 % 12 = 1, shown as "PM 1". Hours 0 and 12 would both give 0, so they
        // are set to 12 instead.
        const int shown = hour == kHourEntryAmNoon || hour == kNoonHour ? kNoonHour : hour % kNoonHour;
        NumberText(hour < kNoonHour ? u"AM " : u"PM ", shown, 1, text);
        picker->SendCtrlMsg(kPickerAppend, reinterpret_cast<WPARAM>(text), -1);
    }
}

void CHVRTimeSetPage::FillZones()
{
    // A failure is logged and the method goes on with whatever the list holds.
    if (!m_spProcessor->RetrieveTimeDateOptionParam(&m_arrTimeZones, &m_strCurZone))
        NKDbgPrintfW(u"m_spProcessor->RetrieveTimeDateOptionParam fail \r\n");
    // The current zone is cut like the list's names, so that the comparison below sets label
    // against label.
    m_strCurZone = CutZone(m_strCurZone);
    m_vtZoneHostIndex.clear();
    IHVRCtrlBase* picker = GetCtrlById(static_cast<int>(kZoneId));
    if (!picker)
        return;
    for (size_t i = 0; i < m_arrTimeZones.size(); ++i) {
        const CHVRString label = CutZone(m_arrTimeZones[i]);
        // Skipping a name makes picker and host indexes differ. If host name 0 has no label and
        // names 1 and 2 do, the map holds {1, 2}, and picker entry 1 means host index 2.
        if (label.IsEmpty())
            continue;
        picker->SendCtrlMsg(kPickerAppend, reinterpret_cast<WPARAM>(static_cast<LPCWSTR>(label)), -1);
        m_vtZoneHostIndex.push_back(static_cast<int>(i));
        // The entry just added is the map's last one. When several zones share the current label,
        // each match selects again and the last one stays selected.
        if (label.Compare(m_strCurZone) == 0)
            picker->SendCtrlMsg(kPickerSelect, m_vtZoneHostIndex.size() - 1, 0);
    }
}

// ---------------------------------------------------------------------------
// Steps

LRESULT CHVRTimeSetPage::DefWindowProcW(UINT message, WPARAM wParam, LPARAM lParam)
{
    // The step is handled first, then the base sees the same message, both under one lock.
    const PageGuard lock(*this);
    if (message == WM_COMMAND)
        OnCommand(LOWORD(wParam));
    return CHVRSettingBase::DefWindowProcW(message, wParam, lParam);
}

void CHVRTimeSetPage::OnCommand(UINT id)
{
    switch (id) {
    case kDayPrevId: StepDay(false); break;
    case kDayNextId: StepDay(true); break;
    case kMonthPrevId:
    case kMonthNextId:
    case kYearPrevId:
    case kYearNextId:
    case kHourPrevId:
    case kHourNextId:
    case kMinutePrevId:
    case kMinuteNextId: StepDate(id, id == kMonthNextId || id == kYearNextId || id == kHourNextId || id == kMinuteNextId); break;
    case kZonePrevId: StepZone(false); break;
    case kZoneNextId: StepZone(true); break;
    default: break;
    }
}

UINT CHVRTimeSetPage::Monthdays(UINT year, UINT month)
{
    switch (month) {
    case 1: case 3: case 5: case 7: case 8: case 10: case 12: return 31;
    case 4: case 6: case 9: case 11: return 30;
    // 2000 and 2024 give 29 days, 1900 and 2023 give 28.
    case 2: return (year % 400 == 0 || (year % 4 == 0 && year % 100 != 0)) ? 29 : 28;
    // Also answers for month 0, which callers pass when the month picker is missing.
    default: return 30;
    }
}

// Day previous from a day above 1 sends the time twice, as the unit has it.
void CHVRTimeSetPage::StepDay(bool next)
{
    int day = 0;
    int year = 0;
    int month = 0;
    if (!PickerNumber(kDayId, day))
        return;
    // A missing year or month picker does not stop the step: the value stays 0, and month 0 counts
    // as 30 days.
    PickerNumber(kYearId, year);
    PickerNumber(kMonthId, month);
    const int days = static_cast<int>(Monthdays(static_cast<UINT>(year), static_cast<UINT>(month)));
    if (!next) {
        if (day > 1) {
            Step(kDayId, false);
            NotfyMcuTimeChange();
            NotfyMcuTimeChange();
        } else {
            // Day 1 wraps to the last day of the same month; entries count from 0, so 31 days
            // means entry 30. The month picker does not move.
            Select(kDayId, days - 1);
            NotfyMcuTimeChange();
        }
        return;
    }
    // On 28 February 2023, 28 < 28 fails and entry 0, day 1, is selected, again without changing
    // the month.
    if (day < days)
        Step(kDayId, true);
    else
        Select(kDayId, 0);
    NotfyMcuTimeChange();
}

void CHVRTimeSetPage::StepDate(UINT id, bool next)
{
    // The two minute buttons match none of the tests below and keep this default.
    UINT picker = kMinuteId;
    if (id == kMonthPrevId || id == kMonthNextId)
        picker = kMonthId;
    else if (id == kYearPrevId || id == kYearNextId)
        picker = kYearId;
    else if (id == kHourPrevId || id == kHourNextId)
        picker = kHourId;
    if (!Step(picker, next))
        return;
    // The day is corrected before sending, so the record does not carry the old day into a shorter
    // month. Year steps need this too: 29 February 2024 becomes 28 February in 2025.
    if (picker == kMonthId || picker == kYearId)
        ClampDay();
    NotfyMcuTimeChange();
}

// A month or year step never leaves a day the month does not have.
void CHVRTimeSetPage::ClampDay()
{
    int day = 0;
    int year = 0;
    int month = 0;
    if (!PickerNumber(kDayId, day) || !PickerNumber(kYearId, year) || !PickerNumber(kMonthId, month))
        return;
    // From 31 January 2023 a month step leaves day 31 in February; 31 > 28, so entry 27, day 28,
    // is selected.
    const int days = static_cast<int>(Monthdays(static_cast<UINT>(year), static_cast<UINT>(month)));
    if (day > days)
        Select(kDayId, days - 1);
}

// Zones that share a label are passed over, within one round of the list.
void CHVRTimeSetPage::StepZone(bool next)
{
    IHVRCtrlBase* picker = GetCtrlById(static_cast<int>(kZoneId));
    if (!picker)
        return;
    CHVRString remembered;
    ReadPicker(kZoneId, nullptr, &remembered);
    // Limits the loop when all labels are alike or the picker cannot move further. With no entries
    // it still steps once and then ends.
    const size_t entries = m_vtZoneHostIndex.size();
    CHVRString text;
    size_t steps = 0;
    // With labels A, B, B, C and the first B selected, next passes the second B, whose text is
    // unchanged, and stops at C.
    do {
        Step(kZoneId, next);
        ReadPicker(kZoneId, nullptr, &text);
        ++steps;
    } while (text.CompareNoCase(remembered) == 0 && steps < entries);
    // Nothing about the zone is stored here: ApplyZone reads the picker when the timer runs, so
    // after several clicks the entry shown at that moment counts.
    settings::StartPageTimer(m_uZoneTimer, kZoneTimerId, kZoneDelayMs, &CHVRTimeSetPage::TimerProc);
}

void CALLBACK CHVRTimeSetPage::TimerProc(HWND window, UINT message, UINT_PTR idEvent, DWORD time)
{
    CHVRTimeSetPage* page = g_pTimeSetPage;
    if (!page)
        return;
    const PageGuard lock(*page);
    // Checked under the lock, because the timer may have been stopped or replaced while this
    // callback waited; a stale id must not apply the zone early.
    if (page->m_uZoneTimer == 0 || idEvent != page->m_uZoneTimer)
        return;
    // A Windows timer repeats until stopped, so it is stopped before the zone is applied.
    settings::StopPageTimer(page->m_uZoneTimer);
    page->ApplyZone();
}

// ---------------------------------------------------------------------------
// The date and time sent and shown

bool CHVRTimeSetPage::ShownTime(SYSTEMTIME& time)
{
    // Clears the fields the pickers do not supply: weekday, seconds and milliseconds.
    std::memset(&time, 0, sizeof(time));
    int year = 0;
    int month = 0;
    int day = 0;
    int minute = 0;
    int hour = -1;
    // The chain ends at the first missing picker; later values keep their presets. The hour comes
    // from the entry index, which is 0-23 in both modes.
    const bool all = PickerNumber(kYearId, year) && PickerNumber(kMonthId, month) && PickerNumber(kDayId, day) &&
                     PickerNumber(kMinuteId, minute) && ReadPicker(kHourId, &hour, nullptr);
    time.wYear = static_cast<WORD>(year);
    time.wMonth = static_cast<WORD>(month);
    time.wDay = static_cast<WORD>(day);
    time.wMinute = static_cast<WORD>(minute);
    time.wHour = static_cast<WORD>(hour < 0 ? 0 : hour);
    // The structure is filled even when this is false. NotfyMcuTimeChange then gives up, while
    // ApplyZone goes on with what was read.
    return all;
}

void CHVRTimeSetPage::NotfyMcuTimeChange()
{
    SYSTEMTIME shown;
    if (!ShownTime(shown) || !m_pISettingSvc)
        return;
    // ShownTime turns an hour picker without a selection into 0; this second read keeps -1 for the
    // record.
    int hour = -1;
    ReadPicker(kHourId, &hour, nullptr);
    // The year is sent as an offset: if kFirstYear is 2000, 2024 goes out as 24. The record is on
    // the stack, so its address holds until this method returns.
    stDateTimeCmd record = {shown.wYear - kFirstYear, shown.wMonth, shown.wDay, hour, shown.wMinute, -1};
    m_pISettingSvc->SendSettingCmd(kSettingCmdDateTime, 0, reinterpret_cast<LPARAM>(&record));
}

// Months and days start at 1 but entries at 0, so March is entry 2; hours and minutes are their
// own entry index. Nothing is sent from here.
void CHVRTimeSetPage::TimeShowChange(const SYSTEMTIME& time)
{
    Select(kYearId, time.wYear - kFirstYear);
    Select(kMonthId, time.wMonth - 1);
    Select(kDayId, time.wDay - 1);
    Select(kHourId, time.wHour);
    Select(kMinuteId, time.wMinute);
}

// A field outside the pickers' range leaves its picker as it is.
void CHVRTimeSetPage::ShowDateTime(LPARAM block)
{
    stCommDateTime time;
    std::memcpy(&time, reinterpret_cast<const void*>(block), sizeof(time));
    struct Field {
        UINT picker;
        INT value;
        INT first;
        INT last;
    } const fields[] = {
        {kYearId, time.nYear, kFirstYear, kLastYear}, {kMonthId, time.nMonth, 1, kMonths},
        {kDayId, time.nDay, 1, kMaxDays},             {kHourId, time.nHour, 0, kHours - 1},
        {kMinuteId, time.nMinute, 0, kMinutes - 1},
    };
    for (const Field& field : fields) {
        // Each field is judged alone: a month of 13 keeps the month picker while the other fields
        // are still shown.
        if (!InRange(field.value, field.first, field.last)) {
            NKDbgPrintfW(u"CHVRTimeSetPage: date field %d outside %d..%d, picker %u kept\n", field.value, field.first,
                         field.last, field.picker);
            continue;
        }
        Select(field.picker, field.value - field.first);
    }
}

void CHVRTimeSetPage::ApplyZone()
{
    int entry = -1;
    CHVRString zone;
    // All of these are needed: a selected entry, its place in the index map, and the processor
    // that does the conversion.
    if (!ReadPicker(kZoneId, &entry, &zone) || entry < 0 ||
        static_cast<size_t>(entry) >= m_vtZoneHostIndex.size() || !m_spProcessor) {
        NKDbgPrintfW(u"CHVRTimeSetPage: no zone entry or no processor; the zone is not applied\n");
        return;
    }
    const int hostIndex = m_vtZoneHostIndex[static_cast<size_t>(entry)];
    SYSTEMTIME shown;
    ShownTime(shown);
    // Starts as a copy, while shown stays unchanged as the conversion's input and as the value to
    // return to on failure.
    SYSTEMTIME result = shown;
    // 0 means success. Only then is the zone applied and its label sent.
    if (m_spProcessor->ChangeTimeZone(&result, hostIndex, shown) == 0) {
        m_spProcessor->ApplyTimeZone(&result, hostIndex);
        SendTimeZoneToMcu(zone);
    } else {
        NKDbgPrintfW(u"ChangeTimeZone Fail\n");
        // Discards anything the failed call may have written, so the pickers return to the time
        // they showed.
        result = shown;
    }
    // Must come before the send, which reads the time from the pickers.
    TimeShowChange(result);
    NotfyMcuTimeChange();
}

void CHVRTimeSetPage::SendTimeZoneToMcu(CHVRString zone)
{
    const CHVRString label = CutZone(zone);
    if (label.IsEmpty())
        return;
    // The index sent is the label's position in kTimeZoneLabels, which is neither the picker's
    // entry nor the host's index.
    for (size_t index = 0; index < kTimeZoneCount; ++index) {
        if (label.Compare(kTimeZoneLabels[index]) != 0)
            continue;
        if (m_pISettingSvc)
            m_pISettingSvc->SendSettingCmd(kSettingCmdTimeZone, index, static_cast<LPARAM>(index));
        return;
    }
    NKDbgPrintfW(u"CHVRTimeSetPage: zone %s has no label index\n", static_cast<LPCWSTR>(label));
}

// ---------------------------------------------------------------------------
// Reports

LRESULT CHVRTimeSetPage::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    const PageGuard lock(*this);
    // A date report without a block is dropped, since ShowDateTime copies from the address
    // unchecked.
    if (message == WM_HVRCOMMINFO && wParam == kCommDateTime && lParam != 0)
        ShowDateTime(lParam);
    else if (message == WM_HVRSETTINGINFO)
        OnSettingInfo(static_cast<UINT>(wParam), lParam);
    return 1;
}

LRESULT CHVRTimeSetPage::OnSettingInfo(UINT code, LPARAM value)
{
    INT state = 0;
    const bool pointed = value != 0;
    // These three codes carry the address of an INT, and a null address leaves the switch alone.
    // kInfo1898 and kInfoRow carry the state in the parameter itself, so 0 there means off and
    // must not be read as a missing pointer.
    if (pointed && (code == kInfo1643 || code == kInfo1644 || code == kInfoHour24))
        std::memcpy(&state, reinterpret_cast<const void*>(value), sizeof(state));
    switch (code) {
    case kInfo1643:
        if (pointed)
            SetSwitch(kSwitch1643Id, state != 0);
        break;
    case kInfo1644:
        if (pointed)
            SetSwitch(kSwitch1644Id, state != 0);
        break;
    case kInfoHour24:
        if (pointed)
            ChangeHourMode(state);
        break;
    case kInfo1898: SetSwitch(kSwitch1898Id, value != 0); break;
    case kInfoRow: ShowSwitchRow(value != 0); break;
    default: break;
    }
    return 0;
}

void CHVRTimeSetPage::SetSwitch(UINT id, bool on)
{
    IHVRCtrlBase* button = GetCtrlById(static_cast<int>(id));
    if (!button)
        return;
    const int image = on ? kSwitchImageOn : kSwitchImageOff;
    // The same image fills both places, so the button's look depends on the switch state alone.
    button->SetImages(m_szSkinPath, 2, image, image);
}

// The mode changes the entries' texts only: the hour stays selected.
void CHVRTimeSetPage::ChangeHourMode(int hour24)
{
    // Set before FillHours, which picks its texts by this field.
    m_b24Hour = hour24;
    SetSwitch(kHour24Id, hour24 != 0);
    IHVRCtrlBase* picker = GetCtrlById(static_cast<int>(kHourId));
    if (!picker)
        return;
    // Read before the picker is cleared. Entry 13 is "13" in one mode and "PM 1" in the other, so
    // putting the index back keeps the hour.
    int index = -1;
    ReadPicker(kHourId, &index, nullptr);
    picker->SendCtrlMsg(kPickerClear, static_cast<WPARAM>(-1), 0);
    FillHours();
    picker->SendCtrlMsg(kPickerSelect, static_cast<WPARAM>(index), 0);
}

void CHVRTimeSetPage::ShowSwitchRow(bool compact)
{
    const LOGFONTW font = settings::MakeDeviceFont(compact ? kCompactFontHeight : kWideFontHeight, kFontWeight);
    IHVRCtrlBase* extra = GetCtrlById(static_cast<int>(kSwitch1898Id));
    // This switch is shown in the compact look alone, so it gets its place and font just there, at
    // the end.
    if (extra)
        extra->ShowCtrl(compact ? settings::kCtrlShow : settings::kCtrlHide);
    for (const RowPlace& place : kRowPlaces) {
        IHVRCtrlBase* control = GetCtrlById(static_cast<int>(place.id));
        if (!control)
            continue;
        if (place.font)
            control->SetTextFont(1, &font);
        const RECT& r = compact ? place.compact : place.wide;
        control->MoveCtrl(r.left, r.top, r.right, r.bottom);
        if (compact ? place.formatCompact : place.formatWide)
            control->SetTextFormat(kLeftFormat);
    }
    if (compact && extra) {
        extra->SetTextFont(1, &font);
        extra->MoveCtrl(kCompact1898.left, kCompact1898.top, kCompact1898.right, kCompact1898.bottom);
        extra->MoveText(kCompact1898Text.left, kCompact1898Text.top, kCompact1898Text.right, kCompact1898Text.bottom);
    }
}

// ---------------------------------------------------------------------------
// The code-built control set

void CHVRTimeSetPage::CreateCtrls()
{
    SetSkinPath(kSkinFile);
    const LOGFONTW font = settings::MakeDeviceFont(kCtrlFontHeight, kFontWeight);
    auto make = [this](const GUID& kind, UINT id, const RECT& xywh, std::vector<int> images) {
        // The tables hold width and height in right and bottom: {10, 20, 100, 30} becomes {10, 20,
        // 110, 50}.
        RECT rect = {xywh.left, xywh.top, xywh.left + xywh.right, xywh.top + xywh.bottom};
        IHVRCtrlBase* control = nullptr;
        CreateCtrl(m_uPageID, m_uSubPageID, m_pfnCtrlCallBack, m_pCallBackParam, m_hWnd, &control, kind, id, &rect,
                   m_szSkinPath, std::move(images));
        return control;
    };
    for (const TimeCtrlDef& def : kCtrlDefs) {
        const GUID& kind = def.kind == TimeCtrl::Image    ? CtrlKindImage
                           : def.kind == TimeCtrl::Button ? CtrlKindButton
                                                          : CtrlKindPicker;
        IHVRCtrlBase* control = make(kind, def.id, def.rect, std::vector<int>(def.images, def.images + def.imageCount));
        if (control && def.kind == TimeCtrl::Picker) {
            control->SetTextFont(1, &font);
            control->SetTextFormat(kLeftFormat);
        }
    }
    for (const SwitchDef& def : kSwitchDefs) {
        IHVRCtrlBase* button = make(CtrlKindButton, def.id, def.rect, {kSwitchImageOff, kSwitchImageOn});
        // The key is bound even if the button could not be made; the rest needs the button.
        SetPageCtrlKeyID(def.id, def.key, FALSE);
        if (!button)
            continue;
        button->SetTextFont(1, &font);
        button->MoveText(def.textRect.left, def.textRect.top, def.textRect.right, def.textRect.bottom);
        button->SetTextFormat(kLeftFormat);
        SetCtrlText(settings::kSettingLangFile, def.id, def.text);
        if (def.readCode == kNoRead || !m_pISettingSvcData)
            continue;
        // Starts at 0, so a read that writes nothing shows the switch as off.
        INT value = 0;
        m_pISettingSvcData->GetSettingData(def.readCode, &value, sizeof(value));
        SetSwitch(def.id, value != 0);
        if (def.id == kHour24Id)
            m_b24Hour = value;
    }
    make(CtrlKindButton, kZonePrevId, kZonePrevRect, {kZonePrevImages[0], kZonePrevImages[1]});
    make(CtrlKindButton, kZoneNextId, kZoneNextRect, {kZoneNextImages[0], kZoneNextImages[1]});
    IHVRCtrlBase* zone = make(CtrlKindPicker, kZoneId, kZoneRect, {kZoneImage});
    // The zone list is filled only when there is a processor, so the text look is set under the
    // same condition.
    if (zone && m_spProcessor) {
        zone->SetTextFont(1, &font);
        zone->SetTextColors(1, kZoneTextColour);
    }
}
