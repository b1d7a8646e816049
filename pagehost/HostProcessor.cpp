/*
 * Answers a plug-in's host calls from values kept in memory, so a run needs no real host. Setters
 * and two file loaders fill the values, and the interface methods log their call and then read or
 * change the same values under m_mutex. The language list and command objects are members that
 * pass reference counting and QueryInterface to the owner, so the three live and die together. GPS
 * records go the other way: they are sent as window messages, with the mutex released first.
 */
#include "pagehost/HostProcessor.h"

#include "common/CHVRString.h"
#include "host/GpsBlocks.h"
#include "host/Messages.h"
#include "platform/Unicode.h"

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <sstream>

namespace hvr::host {

namespace {

// Copies at most capacity - 1 characters and terminates.
void CopyOut(WCHAR* target, size_t capacity, const std::u16string& text)
{
    // Returning on a zero capacity also keeps capacity - 1 below from wrapping to a huge length.
    if (!target || capacity == 0)
        return;
    // With capacity 4, "abcdef" is cut to "abc" and the terminator takes the fourth place.
    const size_t length = std::min(text.size(), capacity - 1);
    std::copy(text.begin(), text.begin() + static_cast<std::ptrdiff_t>(length), target);
    target[length] = 0;
}

// Makes a string argument printable for the call log; a null pointer and the literal text "null"
// look the same there.
std::string Text(const WCHAR* text)
{
    return text ? hvr::ToUtf8Lossy(text) : std::string("null");
}

// Replaces what the list held. A null list is skipped, which lets a caller ask for some of a
// method's outputs and leave out others.
void Fill(std::vector<CHVRString>* list, const std::vector<std::u16string>& texts)
{
    if (!list)
        return;
    list->clear();
    for (const std::u16string& text : texts)
        list->emplace_back(text.c_str());
}

// Minutes east of GMT of a zone name: "(GMT+5:45) ..." gives 345, "(GMT-12:00)"
// -720; "(GMT)" and a name without that start 0.
int ZoneOffsetMinutes(const std::u16string& name)
{
    const std::u16string head = u"(GMT";
    // The size test makes sure that a character follows the head, so name[at] below is within the
    // text.
    if (name.compare(0, head.size(), head) != 0 || name.size() <= head.size())
        return 0;
    size_t at = head.size();
    const char16_t sign = name[at];
    if (sign != u'+' && sign != u'-')
        return 0;
    ++at;
    int hours = 0;
    int minutes = 0;
    size_t digits = 0;
    // Stops after two digits, so hours stay within 0 to 99 and cannot overflow.
    while (at < name.size() && name[at] >= u'0' && name[at] <= u'9' && digits < 2) {
        hours = hours * 10 + (name[at++] - u'0');
        ++digits;
    }
    if (digits == 0)
        return 0;
    if (at < name.size() && name[at] == u':') {
        ++at;
        for (int i = 0; i < 2 && at < name.size() && name[at] >= u'0' && name[at] <= u'9'; ++i)
            minutes = minutes * 10 + (name[at++] - u'0');
    }
    const int offset = hours * 60 + minutes;
    // The sign covers the minutes too: "(GMT-3:30)" gives -(3 * 60 + 30) = -210.
    return sign == u'-' ? -offset : offset;
}

// Days since 1970-01-01 of a civil date, and back.
long long DaysFromCivil(long long y, unsigned m, unsigned d)
{
    // Years are counted from March here, so January and February belong to the year before and a
    // leap day falls at the very end of its year.
    y -= m <= 2;
    // Works in eras of 400 years, which have 146097 days each. The - 399 rounds down for negative
    // years, where plain division would round towards zero.
    const long long era = (y >= 0 ? y : y - 399) / 400;
    const unsigned yoe = static_cast<unsigned>(y - era * 400);
    // Day of the March-based year, from 0. For April the month number is 1 and (153 + 2) / 5 = 31,
    // the days of March.
    const unsigned doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
    const unsigned doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    // 719468 is the day count from 0000-03-01 to 1970-01-01. That date gives era 4 and day 135080
    // within it: 4 * 146097 + 135080 - 719468 = 0.
    return era * 146097 + static_cast<long long>(doe) - 719468;
}

// Undoes DaysFromCivil step by step: era, year of the era, day of the year, then month and day.
void CivilFromDays(long long z, long long& y, unsigned& m, unsigned& d)
{
    z += 719468;
    const long long era = (z >= 0 ? z : z - 146096) / 146097;
    const unsigned doe = static_cast<unsigned>(z - era * 146097);
    // Takes the leap days out of the day count before dividing by 365; without that, the last days
    // of a long era would land in the wrong year.
    const unsigned yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const unsigned doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const unsigned mp = (5 * doy + 2) / 153;
    d = doy - (153 * mp + 2) / 5 + 1;
    // Months 0 to 9 are March to December; 10 and 11 are January and February, for which the next
    // line adds back the year that DaysFromCivil took off.
    m = mp < 10 ? mp + 3 : mp - 9;
    y = static_cast<long long>(yoe) + era * 400 + (m <= 2);
}

// The time moved by that many minutes (seconds and milliseconds kept).
SYSTEMTIME Shifted(const SYSTEMTIME& time, int minutes)
{
    // A month or day out of range, as in a zeroed SYSTEMTIME, counts as 1. A day too high for its
    // month rolls over: 31 April becomes 1 May.
    const unsigned month = time.wMonth >= 1 && time.wMonth <= 12 ? time.wMonth : 1;
    const unsigned day = time.wDay >= 1 && time.wDay <= 31 ? time.wDay : 1;
    long long total = DaysFromCivil(time.wYear, month, day) * 1440 + time.wHour * 60 + time.wMinute + minutes;
    // Rounds down, so that the minutes within the day stay between 0 and 1439 before 1970 as well.
    // A total of -30 gives day -1 and 1410 minutes, which is 23:30 on the day before.
    long long days = total >= 0 ? total / 1440 : (total - 1439) / 1440;
    const long long inDay = total - days * 1440;
    long long year = 0;
    unsigned m = 0;
    unsigned d = 0;
    CivilFromDays(days, year, m, d);
    SYSTEMTIME shifted = time;
    shifted.wYear = static_cast<WORD>(year);
    shifted.wMonth = static_cast<WORD>(m);
    shifted.wDay = static_cast<WORD>(d);
    shifted.wHour = static_cast<WORD>(inDay / 60);
    shifted.wMinute = static_cast<WORD>(inDay % 60);
    // days % 7 can be as low as -6, and adding 11 keeps the sum positive. Day 0 gives 11 % 7 = 4,
    // Thursday when Sunday is 0; day -1 gives 3.
    shifted.wDayOfWeek = static_cast<WORD>(((days % 7) + 11) % 7); // 1970-01-01 was a Thursday
    return shifted;
}

} // namespace

HostProcessor::HostProcessor() = default;

void HostProcessor::SetNaviPath(const std::u16string& path)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    m_naviPath = path;
}

std::u16string HostProcessor::NaviPath() const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_naviPath;
}

void HostProcessor::SetSystemInfo(std::vector<std::u16string> info)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    m_systemInfo = std::move(info);
}

void HostProcessor::SetCurrentLanguage(const std::u16string& name)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    m_language = name;
}

std::u16string HostProcessor::CurrentLanguage() const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_language;
}

std::vector<std::u16string> HostProcessor::LanguageNames() const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_languageNames;
}

// The three values change under one lock, so a reader gets a matching set. The current zone is
// kept as text and need not be one of the zones.
void HostProcessor::SetTimeZones(std::vector<std::u16string> zones, const std::u16string& current, int result)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    m_zones = std::move(zones);
    m_currentZone = current;
    m_zoneResult = result;
}

// The zones in use are replaced after the whole file is read; a file that cannot be opened leaves
// them as they were. Without a "*" line the current zone is empty and counts as offset 0; with
// several, the last one wins.
bool HostProcessor::LoadTimeZones(const std::string& linuxPath)
{
    std::ifstream file(linuxPath, std::ios::binary);
    if (!file)
        return false;
    std::vector<std::u16string> zones;
    std::u16string current;
    std::string line;
    while (std::getline(file, line)) {
        // The file is opened as binary, so a Windows line end leaves its carriage return here, and
        // it would become part of the name.
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        if (line.empty())
            continue;
        const bool isCurrent = line.front() == '*';
        std::u16string name = hvr::FromUtf8Lossy(isCurrent ? line.substr(1) : line);
        // The name has to be copied before the push below moves it away.
        if (isCurrent)
            current = name;
        zones.push_back(std::move(name));
    }
    SetTimeZones(std::move(zones), current, 1);
    return true;
}

std::u16string HostProcessor::CurrentZone() const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_currentZone;
}

void HostProcessor::SetLanguages(std::vector<std::u16string> names, std::vector<std::u16string> flags)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    m_languageNames = std::move(names);
    m_languageFlags = std::move(flags);
}

// Serves the two member objects as well, so a request for IUnknown through any of the three
// interfaces gives the same pointer, as COM identity demands.
HRESULT HostProcessor::QueryInterface(REFIID iid, void** object)
{
    if (!object)
        return E_POINTER;
    *object = nullptr;
    if (IsEqualIID(iid, IID_IHostLangList))
        *object = static_cast<IHostLangList*>(&m_langList);
    else if (IsEqualIID(iid, IID_IHostCommand))
        *object = static_cast<IHostCommand*>(&m_command);
    else if (IsEqualIID(iid, IID_IUnknown))
        *object = static_cast<IUnknown*>(this);
    else
        return E_NOINTERFACE;
    // The count belongs to the whole object, whichever interface was handed out.
    AddRef();
    return S_OK;
}

HRESULT HostProcessor::LangList::QueryInterface(REFIID iid, void** object)
{
    return m_owner.QueryInterface(iid, object);
}

// Null arguments are skipped one by one. The current buffer must have room for
// kCurrentLanguageChars characters, the bound given to CopyOut.
HRESULT HostProcessor::LangList::GetLanguageList(std::vector<CHVRString>* names, WCHAR* current,
                                                 std::vector<CHVRString>* flags)
{
    m_owner.m_calls.Add("GetLanguageList()");
    std::lock_guard<std::mutex> lock(m_owner.m_mutex);
    Fill(names, m_owner.m_languageNames);
    Fill(flags, m_owner.m_languageFlags);
    CopyOut(current, kCurrentLanguageChars, m_owner.m_language);
    return S_OK;
}

HRESULT HostProcessor::Command::QueryInterface(REFIID iid, void** object)
{
    return m_owner.QueryInterface(iid, object);
}

// Logs the code alone; the two parameters leave no trace, and the answer is S_OK for any code.
HRESULT HostProcessor::Command::SendHostCommand(UINT code, WPARAM wParam, LPARAM lParam)
{
    m_owner.m_calls.Add("SendHostCommand(" + std::to_string(code) + ")");
    return S_OK;
}

ULONG HostProcessor::AddRef()
{
    return ++m_references;
}

// The count is kept in a local because no member may be read after the delete. The object must
// therefore come from new.
ULONG HostProcessor::Release()
{
    const ULONG left = --m_references;
    if (left == 0)
        delete this;
    return left;
}

// Gives the stored path, a zero value and an empty text; each output may be null.
HRESULT HostProcessor::GetNaviPath(DWORD* value, WCHAR* path, WCHAR* text)
{
    m_calls.Add("GetNaviPath()");
    if (value)
        *value = 0;
    std::lock_guard<std::mutex> lock(m_mutex);
    CopyOut(path, kPathChars, m_naviPath);
    CopyOut(text, kNaviTextChars, std::u16string());
    return S_OK;
}

// A null path clears the stored one, and is logged as "null".
HRESULT HostProcessor::SetNaviPath(int reserved, WCHAR* path)
{
    m_calls.Add("SetNaviPath(" + std::to_string(reserved) + "," + Text(path) + ")");
    std::lock_guard<std::mutex> lock(m_mutex);
    m_naviPath = path ? std::u16string(path) : std::u16string();
    return S_OK;
}

// Leaves the languages list as it came and writes the name, cut to 254 characters plus terminator.
HRESULT HostProcessor::GetCurLanguage(std::vector<CHVRString>* languages, WCHAR* name)
{
    m_calls.Add("GetCurLanguage()");
    std::lock_guard<std::mutex> lock(m_mutex);
    CopyOut(name, kLanguageChars, m_language);
    return S_OK;
}

HRESULT HostProcessor::SetCurLanguage(const WCHAR* name)
{
    m_calls.Add("SetCurLanguage(" + Text(name) + ")");
    std::lock_guard<std::mutex> lock(m_mutex);
    m_language = name ? std::u16string(name) : std::u16string();
    return S_OK;
}

// The result is the number stored with the zones: 0 before any are set, 1 after LoadTimeZones.
int HostProcessor::RetrieveTimeDateOptionParam(std::vector<CHVRString>* zones, CHVRString* current)
{
    m_calls.Add("RetrieveTimeDateOptionParam()");
    std::lock_guard<std::mutex> lock(m_mutex);
    Fill(zones, m_zones);
    if (current)
        *current = m_currentZone.c_str();
    return m_zoneResult;
}

// Works out what the time would be in another zone without switching to it; ApplyTimeZone does the
// switch. From "(GMT+1:00)" to "(GMT+5:45)" the shift is 345 - 60 = 285 minutes, so 20:00 becomes
// 00:45 the next day. On failure, answer 1, the result is not written.
int HostProcessor::ChangeTimeZone(SYSTEMTIME* result, int zone, SYSTEMTIME time)
{
    m_calls.Add("ChangeTimeZone(" + std::to_string(zone) + ")");
    if (!result || m_changeFails.load())
        return 1;
    std::lock_guard<std::mutex> lock(m_mutex);
    if (zone < 0 || static_cast<size_t>(zone) >= m_zones.size())
        return 1;
    *result = Shifted(time, ZoneOffsetMinutes(m_zones[static_cast<size_t>(zone)]) - ZoneOffsetMinutes(m_currentZone));
    return 0;
}

// Later ChangeTimeZone calls measure from the zone chosen here. The time is not touched.
int HostProcessor::ApplyTimeZone(SYSTEMTIME* time, int zone)
{
    m_calls.Add("ApplyTimeZone(" + std::to_string(zone) + ")");
    std::lock_guard<std::mutex> lock(m_mutex);
    if (zone < 0 || static_cast<size_t>(zone) >= m_zones.size())
        return 1;
    m_currentZone = m_zones[static_cast<size_t>(zone)];
    return 0;
}

int HostProcessor::GetGpsState(int what)
{
    m_calls.Add("GetGpsState(" + std::to_string(what) + ")");
    return m_gpsState.load();
}

// Attaches the window and plays the scripted records to it before returning. A null window
// detaches the old one, and no record is sent.
HRESULT HostProcessor::BindGpsMonitor(HWND window, COLORREF colour1, COLORREF colour2, COLORREF colour3,
                                      COLORREF colour4, COLORREF colour5, RECT area)
{
    char text[160];
    std::snprintf(text, sizeof(text), "BindGpsMonitor(%s,%06X,%06X,%06X,%06X,%06X,%ld,%ld,%ld,%ld)",
                  window ? "window" : "null", colour1, colour2, colour3, colour4, colour5, static_cast<long>(area.left),
                  static_cast<long>(area.top), static_cast<long>(area.right), static_cast<long>(area.bottom));
    m_calls.Add(text);
    std::vector<GpsRecord> records;
    {
        // Copies the records because SendGpsRecord locks the same mutex, which is not recursive.
        std::lock_guard<std::mutex> lock(m_mutex);
        m_gpsWindow = window;
        records = m_gpsRecords;
    }
    for (const GpsRecord& record : records)
        SendGpsRecord(record);
    return S_OK;
}

// Takes effect at the next BindGpsMonitor; a window already attached gets nothing from this call.
void HostProcessor::SetGpsRecords(std::vector<GpsRecord> records)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    m_gpsRecords = std::move(records);
}

bool HostProcessor::LoadGpsRecords(const std::string& linuxPath)
{
    std::ifstream file(linuxPath, std::ios::binary);
    if (!file)
        return false;
    std::vector<GpsRecord> records;
    std::string line;
    while (std::getline(file, line)) {
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        if (line.empty() || line.front() == '#')
            continue;
        GpsRecord record;
        size_t field = 0;
        size_t start = 0;
        // A short line leaves its last strings empty, and text after a sixth bar is dropped: "a|b"
        // fills the first two strings.
        while (field < record.size()) {
            const size_t bar = line.find('|', start);
            record[field++] = hvr::FromUtf8Lossy(line.substr(start, bar == std::string::npos ? bar : bar - start));
            if (bar == std::string::npos)
                break;
            start = bar + 1;
        }
        records.push_back(std::move(record));
    }
    SetGpsRecords(std::move(records));
    return true;
}

bool HostProcessor::SendGpsRecord(const GpsRecord& record)
{
    HWND window = nullptr;
    {
        // The lock ends before the message goes out, since the window procedure runs inside
        // SendMessageW and may call back into methods that take it.
        std::lock_guard<std::mutex> lock(m_mutex);
        window = m_gpsWindow;
    }
    if (!window)
        return false;
    // Lives on this stack frame, so the receiver must copy what it wants to keep while handling
    // the message.
    stGpsMonDatas data;
    for (size_t i = 0; i < kGpsRecordStrings; ++i)
        data.astrData[i] = record[i].c_str();
    SendMessageW(window, WM_HVRSETTINGINFO, kSettingGpsRecord, reinterpret_cast<LPARAM>(&data));
    return true;
}

HRESULT HostProcessor::ResetGps()
{
    m_calls.Add("ResetGps()");
    return S_OK;
}

HRESULT HostProcessor::OnGpsDataShown()
{
    m_calls.Add("OnGpsDataShown()");
    return S_OK;
}

// Unlike the other list getters, refuses a null list, after the call is logged.
HRESULT HostProcessor::GetSystemInfo(std::vector<CHVRString>* info)
{
    m_calls.Add("GetSystemInfo()");
    if (!info)
        return E_POINTER;
    std::lock_guard<std::mutex> lock(m_mutex);
    Fill(info, m_systemInfo);
    return S_OK;
}

} // namespace hvr::host
