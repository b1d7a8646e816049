#pragma once
// The stand-in host processor interface (index 255): records every call and
// answers from values that tests set (navigation path, system information,
// languages, time zones, GPS state). QueryInterface also gives IHostLangList
// (the languages set here) and IHostCommand (commands are recorded).

#include "host/IHostProcessor.h"
#include "pagehost/HostCallLog.h"

#include <array>
#include <atomic>
#include <mutex>
#include <string>
#include <vector>

namespace hvr::host {

class HostProcessor final : public IHostProcessor {
public:
    // One reference for the creator.
    HostProcessor();
    HostProcessor(const HostProcessor&) = delete;
    HostProcessor& operator=(const HostProcessor&) = delete;

    const HostCallLog& Calls() const { return m_calls; }
    ULONG References() const { return m_references.load(); }

    void SetNaviPath(const std::u16string& path);
    std::u16string NaviPath() const;
    void SetSystemInfo(std::vector<std::u16string> info);
    void SetCurrentLanguage(const std::u16string& name);
    // The languages IHostLangList gives: names and flag picture names.
    void SetLanguages(std::vector<std::u16string> names, std::vector<std::u16string> flags);
    std::u16string CurrentLanguage() const;
    std::vector<std::u16string> LanguageNames() const;
    // The zone names RetrieveTimeDateOptionParam gives, the current zone and
    // its result. A name's offset from GMT is read from its "(GMT+h:mm)"
    // start ("(GMT)" and a name without one: 0); there is no daylight saving.
    void SetTimeZones(std::vector<std::u16string> zones, const std::u16string& current, int result);
    // Reads the zone table from a UTF-8 file (Linux path): one name a line, the
    // current zone's line starting with "*"; false when it cannot be read.
    bool LoadTimeZones(const std::string& linuxPath);
    std::u16string CurrentZone() const;
    // ChangeTimeZone fails (answers 1) while set.
    void SetChangeTimeZoneFails(bool fails) { m_changeFails.store(fails); }
    void SetGpsState(int state) { m_gpsState.store(state); }
    // The scripted satellite state: records sent to the monitor window
    // (WM_HVRSETTINGINFO 254) as soon as BindGpsMonitor attaches it, in order.
    using GpsRecord = std::array<std::u16string, 6>;
    void SetGpsRecords(std::vector<GpsRecord> records);
    // Reads them from a UTF-8 file (Linux path): one record a line, its six
    // strings separated by "|"; false when it cannot be read.
    bool LoadGpsRecords(const std::string& linuxPath);
    // Sends one record to the attached window now, on this thread; false
    // when no window is attached.
    bool SendGpsRecord(const GpsRecord& record);

    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iid, void** object) override;
    ULONG STDMETHODCALLTYPE AddRef() override;
    ULONG STDMETHODCALLTYPE Release() override;

    HRESULT STDMETHODCALLTYPE GetNaviPath(DWORD* value, WCHAR* path, WCHAR* text) override;
    HRESULT STDMETHODCALLTYPE SetNaviPath(int reserved, WCHAR* path) override;
    HRESULT STDMETHODCALLTYPE GetCurLanguage(std::vector<CHVRString>* languages, WCHAR* name) override;
    HRESULT STDMETHODCALLTYPE SetCurLanguage(const WCHAR* name) override;
    int STDMETHODCALLTYPE RetrieveTimeDateOptionParam(std::vector<CHVRString>* zones, CHVRString* current) override;
    int STDMETHODCALLTYPE ChangeTimeZone(SYSTEMTIME* result, int zone, SYSTEMTIME time) override;
    int STDMETHODCALLTYPE ApplyTimeZone(SYSTEMTIME* time, int zone) override;
    int STDMETHODCALLTYPE GetGpsState(int what) override;
    HRESULT STDMETHODCALLTYPE BindGpsMonitor(HWND window, COLORREF colour1, COLORREF colour2, COLORREF colour3,
                                             COLORREF colour4, COLORREF colour5, RECT area) override;
    HRESULT STDMETHODCALLTYPE ResetGps() override;
    HRESULT STDMETHODCALLTYPE OnGpsDataShown() override;
    HRESULT STDMETHODCALLTYPE GetSystemInfo(std::vector<CHVRString>* info) override;

#define HVR_PROCESSOR_SLOT(n) HRESULT STDMETHODCALLTYPE Unused##n() override { return E_NOTIMPL; }
    HVR_PROCESSOR_SLOT(3)
    HVR_PROCESSOR_SLOT(4)
    HVR_PROCESSOR_SLOT(5)
    HVR_PROCESSOR_SLOT(6)
    HVR_PROCESSOR_SLOT(7)
    HVR_PROCESSOR_SLOT(8)
    HVR_PROCESSOR_SLOT(9)
    HVR_PROCESSOR_SLOT(10)
    HVR_PROCESSOR_SLOT(11)
    HVR_PROCESSOR_SLOT(12)
    HVR_PROCESSOR_SLOT(13)
    HVR_PROCESSOR_SLOT(16)
    HVR_PROCESSOR_SLOT(17)
    HVR_PROCESSOR_SLOT(18)
    HVR_PROCESSOR_SLOT(28)
    HVR_PROCESSOR_SLOT(29)
    HVR_PROCESSOR_SLOT(30)
    HVR_PROCESSOR_SLOT(31)
    HVR_PROCESSOR_SLOT(32)
    HVR_PROCESSOR_SLOT(33)
    HVR_PROCESSOR_SLOT(34)
    HVR_PROCESSOR_SLOT(35)
    HVR_PROCESSOR_SLOT(36)
    HVR_PROCESSOR_SLOT(37)
    HVR_PROCESSOR_SLOT(38)
    HVR_PROCESSOR_SLOT(39)
    HVR_PROCESSOR_SLOT(40)
    HVR_PROCESSOR_SLOT(41)
    HVR_PROCESSOR_SLOT(42)
    HVR_PROCESSOR_SLOT(43)
    HVR_PROCESSOR_SLOT(44)
    HVR_PROCESSOR_SLOT(45)
    HVR_PROCESSOR_SLOT(46)
    HVR_PROCESSOR_SLOT(47)
    HVR_PROCESSOR_SLOT(48)
    HVR_PROCESSOR_SLOT(49)
    HVR_PROCESSOR_SLOT(50)
    HVR_PROCESSOR_SLOT(51)
    HVR_PROCESSOR_SLOT(52)
#undef HVR_PROCESSOR_SLOT

    // The sizes of GetNaviPath's and GetCurLanguage's buffers, as callers
    // pass them.
    static constexpr size_t kPathChars = 260;
    static constexpr size_t kNaviTextChars = 256;
    static constexpr size_t kLanguageChars = 255;

private:
    class LangList final : public IHostLangList {
    public:
        explicit LangList(HostProcessor& owner) : m_owner(owner) {}
        HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iid, void** object) override;
        ULONG STDMETHODCALLTYPE AddRef() override { return m_owner.AddRef(); }
        ULONG STDMETHODCALLTYPE Release() override { return m_owner.Release(); }
        HRESULT STDMETHODCALLTYPE GetLanguageList(std::vector<CHVRString>* names, WCHAR* current,
                                                  std::vector<CHVRString>* flags) override;

    private:
        HostProcessor& m_owner;
    };
    class Command final : public IHostCommand {
    public:
        explicit Command(HostProcessor& owner) : m_owner(owner) {}
        HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iid, void** object) override;
        ULONG STDMETHODCALLTYPE AddRef() override { return m_owner.AddRef(); }
        ULONG STDMETHODCALLTYPE Release() override { return m_owner.Release(); }
        HRESULT STDMETHODCALLTYPE Unused3() override { return E_NOTIMPL; }
        HRESULT STDMETHODCALLTYPE SendHostCommand(UINT code, WPARAM wParam, LPARAM lParam) override;

    private:
        HostProcessor& m_owner;
    };

    static constexpr size_t kCurrentLanguageChars = 260;

    ~HostProcessor() = default;

    LangList m_langList{*this};
    Command m_command{*this};
    std::vector<std::u16string> m_languageNames;
    std::vector<std::u16string> m_languageFlags;

    std::atomic<ULONG> m_references{1};
    HostCallLog m_calls;
    mutable std::mutex m_mutex;
    std::u16string m_naviPath;
    std::vector<std::u16string> m_systemInfo;
    std::u16string m_language;
    std::vector<std::u16string> m_zones;
    std::u16string m_currentZone;
    int m_zoneResult = 0;
    std::atomic<bool> m_changeFails{false};
    std::atomic<int> m_gpsState{0};
    std::vector<GpsRecord> m_gpsRecords;
    HWND m_gpsWindow = nullptr;
};

} // namespace hvr::host
