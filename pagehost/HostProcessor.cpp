#include "pagehost/HostProcessor.h"

#include "platform/Unicode.h"

#include <algorithm>

namespace hvr::host {

namespace {

// Copies at most capacity - 1 characters and terminates.
void CopyOut(WCHAR* target, size_t capacity, const std::u16string& text)
{
    if (!target || capacity == 0)
        return;
    const size_t length = std::min(text.size(), capacity - 1);
    std::copy(text.begin(), text.begin() + static_cast<std::ptrdiff_t>(length), target);
    target[length] = 0;
}

std::string Text(const WCHAR* text)
{
    return text ? hvr::ToUtf8Lossy(text) : std::string("null");
}

void Fill(std::vector<CHVRString>* list, const std::vector<std::u16string>& texts)
{
    if (!list)
        return;
    list->clear();
    for (const std::u16string& text : texts)
        list->emplace_back(text.c_str());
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

void HostProcessor::SetTimeZones(std::vector<std::u16string> zones, const std::u16string& current, int result)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    m_zones = std::move(zones);
    m_currentZone = current;
    m_zoneResult = result;
}

void HostProcessor::SetLanguages(std::vector<std::u16string> names, std::vector<std::u16string> flags)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    m_languageNames = std::move(names);
    m_languageFlags = std::move(flags);
}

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
    AddRef();
    return S_OK;
}

HRESULT HostProcessor::LangList::QueryInterface(REFIID iid, void** object)
{
    return m_owner.QueryInterface(iid, object);
}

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

HRESULT HostProcessor::Command::SendHostCommand(UINT code, WPARAM wParam, LPARAM lParam)
{
    m_owner.m_calls.Add("SendHostCommand(" + std::to_string(code) + ")");
    return S_OK;
}

ULONG HostProcessor::AddRef()
{
    return ++m_references;
}

ULONG HostProcessor::Release()
{
    const ULONG left = --m_references;
    if (left == 0)
        delete this;
    return left;
}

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

HRESULT HostProcessor::SetNaviPath(int reserved, WCHAR* path)
{
    m_calls.Add("SetNaviPath(" + std::to_string(reserved) + "," + Text(path) + ")");
    std::lock_guard<std::mutex> lock(m_mutex);
    m_naviPath = path ? std::u16string(path) : std::u16string();
    return S_OK;
}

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

int HostProcessor::RetrieveTimeDateOptionParam(std::vector<CHVRString>* zones, CHVRString* current)
{
    m_calls.Add("RetrieveTimeDateOptionParam()");
    std::lock_guard<std::mutex> lock(m_mutex);
    Fill(zones, m_zones);
    if (current)
        *current = m_currentZone.c_str();
    return m_zoneResult;
}

int HostProcessor::ChangeTimeZone(SYSTEMTIME* result, int zone, SYSTEMTIME time)
{
    m_calls.Add("ChangeTimeZone(" + std::to_string(zone) + ")");
    if (!result)
        return 1;
    *result = time;
    return 0;
}

int HostProcessor::ApplyTimeZone(SYSTEMTIME* time, int zone)
{
    m_calls.Add("ApplyTimeZone(" + std::to_string(zone) + ")");
    return 0;
}

int HostProcessor::GetGpsState(int what)
{
    m_calls.Add("GetGpsState(" + std::to_string(what) + ")");
    return m_gpsState.load();
}

HRESULT HostProcessor::BindGpsMonitor(HWND window, COLORREF colour1, COLORREF colour2, COLORREF colour3,
                                      COLORREF colour4, COLORREF colour5, RECT area)
{
    m_calls.Add("BindGpsMonitor()");
    return S_OK;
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
