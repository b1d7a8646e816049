#pragma once
// IHostProcessor: the host processor interface handed to pages with index
// 255 (the settings plug-in keeps it). It answers QueryInterface for
// IHostLangList and IHostCommand.
//
// Slots 14, 15, 19, 20 and 53 are fixed by their callers; the time-zone and
// GPS operations, whose place no caller fixes, sit in slots 21 to 27.

#include "platform/Unknown.h"
#include "platform/Window.h"

#include <vector>

// The pages' string class (common/CHVRString.h), which the host fills for
// them: both sides build it from the one header.
class CHVRString;

struct IHostProcessor : IUnknown {
    virtual HRESULT STDMETHODCALLTYPE Unused3() = 0;
    virtual HRESULT STDMETHODCALLTYPE Unused4() = 0;
    virtual HRESULT STDMETHODCALLTYPE Unused5() = 0;
    virtual HRESULT STDMETHODCALLTYPE Unused6() = 0;
    virtual HRESULT STDMETHODCALLTYPE Unused7() = 0;
    virtual HRESULT STDMETHODCALLTYPE Unused8() = 0;
    virtual HRESULT STDMETHODCALLTYPE Unused9() = 0;
    virtual HRESULT STDMETHODCALLTYPE Unused10() = 0;
    virtual HRESULT STDMETHODCALLTYPE Unused11() = 0;
    virtual HRESULT STDMETHODCALLTYPE Unused12() = 0;
    virtual HRESULT STDMETHODCALLTYPE Unused13() = 0;
    // slot 14: the navigation program's path (260 characters) and two further
    // read-outs of the host's.
    virtual HRESULT STDMETHODCALLTYPE GetNaviPath(DWORD* value, WCHAR* path, WCHAR* text) = 0;
    // slot 15: hands over the picked program's full path.
    virtual HRESULT STDMETHODCALLTYPE SetNaviPath(int reserved, WCHAR* path) = 0;
    virtual HRESULT STDMETHODCALLTYPE Unused16() = 0;
    virtual HRESULT STDMETHODCALLTYPE Unused17() = 0;
    virtual HRESULT STDMETHODCALLTYPE Unused18() = 0;
    // slot 19: the current language name into name (255 characters).
    virtual HRESULT STDMETHODCALLTYPE GetCurLanguage(std::vector<CHVRString>* languages, WCHAR* name) = 0;
    // slot 20: switches the host to that language.
    virtual HRESULT STDMETHODCALLTYPE SetCurLanguage(const WCHAR* name) = 0;
    // slot 21: the zone names and the current zone; non-zero on success.
    virtual int STDMETHODCALLTYPE RetrieveTimeDateOptionParam(std::vector<CHVRString>* zones, CHVRString* current) = 0;
    // slot 22: time converted into zone entry `zone`; 0 on success.
    virtual int STDMETHODCALLTYPE ChangeTimeZone(SYSTEMTIME* result, int zone, SYSTEMTIME time) = 0;
    // slot 23: applies the zone with that time.
    virtual int STDMETHODCALLTYPE ApplyTimeZone(SYSTEMTIME* time, int zone) = 0;
    // slot 24: 0 lets the GPS monitor attach.
    virtual int STDMETHODCALLTYPE GetGpsState(int what) = 0;
    // slot 25: attaches the GPS monitor drawing to the window.
    virtual HRESULT STDMETHODCALLTYPE BindGpsMonitor(HWND window, COLORREF colour1, COLORREF colour2,
                                                     COLORREF colour3, COLORREF colour4, COLORREF colour5,
                                                     RECT area) = 0;
    // slot 26
    virtual HRESULT STDMETHODCALLTYPE ResetGps() = 0;
    // slot 27: called after each GPS record is shown.
    virtual HRESULT STDMETHODCALLTYPE OnGpsDataShown() = 0;
    virtual HRESULT STDMETHODCALLTYPE Unused28() = 0;
    virtual HRESULT STDMETHODCALLTYPE Unused29() = 0;
    virtual HRESULT STDMETHODCALLTYPE Unused30() = 0;
    virtual HRESULT STDMETHODCALLTYPE Unused31() = 0;
    virtual HRESULT STDMETHODCALLTYPE Unused32() = 0;
    virtual HRESULT STDMETHODCALLTYPE Unused33() = 0;
    virtual HRESULT STDMETHODCALLTYPE Unused34() = 0;
    virtual HRESULT STDMETHODCALLTYPE Unused35() = 0;
    virtual HRESULT STDMETHODCALLTYPE Unused36() = 0;
    virtual HRESULT STDMETHODCALLTYPE Unused37() = 0;
    virtual HRESULT STDMETHODCALLTYPE Unused38() = 0;
    virtual HRESULT STDMETHODCALLTYPE Unused39() = 0;
    virtual HRESULT STDMETHODCALLTYPE Unused40() = 0;
    virtual HRESULT STDMETHODCALLTYPE Unused41() = 0;
    virtual HRESULT STDMETHODCALLTYPE Unused42() = 0;
    virtual HRESULT STDMETHODCALLTYPE Unused43() = 0;
    virtual HRESULT STDMETHODCALLTYPE Unused44() = 0;
    virtual HRESULT STDMETHODCALLTYPE Unused45() = 0;
    virtual HRESULT STDMETHODCALLTYPE Unused46() = 0;
    virtual HRESULT STDMETHODCALLTYPE Unused47() = 0;
    virtual HRESULT STDMETHODCALLTYPE Unused48() = 0;
    virtual HRESULT STDMETHODCALLTYPE Unused49() = 0;
    virtual HRESULT STDMETHODCALLTYPE Unused50() = 0;
    virtual HRESULT STDMETHODCALLTYPE Unused51() = 0;
    virtual HRESULT STDMETHODCALLTYPE Unused52() = 0;
    // slot 53: fills the system information list.
    virtual HRESULT STDMETHODCALLTYPE GetSystemInfo(std::vector<CHVRString>* info) = 0;

protected:
    ~IHostProcessor() = default;
};

// {2C9C8DDF-9B7A-4B33-905A-84C72FBF5B0C}
inline constexpr IID IID_IHostLangList = {0x2C9C8DDF, 0x9B7A, 0x4B33, {0x90, 0x5A, 0x84, 0xC7, 0x2B, 0xF5, 0xB0, 0x5C}};
// {6A58B29F-BAFF-44FF-97C2-82D101F7750F}
inline constexpr IID IID_IHostCommand = {0x6A58B29F, 0xBAFF, 0x44FF, {0x97, 0xC2, 0x82, 0xD1, 0x01, 0xF7, 0x75, 0x0F}};

// Asked for from IHostProcessor: the languages the host offers.
struct IHostLangList : IUnknown {
    // slot 3: one entry per language in names and flags (flag picture names),
    // the current language name in current (260 characters).
    virtual HRESULT STDMETHODCALLTYPE GetLanguageList(std::vector<CHVRString>* names, WCHAR* current,
                                                      std::vector<CHVRString>* flags) = 0;

protected:
    ~IHostLangList() = default;
};

// Asked for from IHostProcessor: host commands.
struct IHostCommand : IUnknown {
    virtual HRESULT STDMETHODCALLTYPE Unused3() = 0;
    // slot 4
    virtual HRESULT STDMETHODCALLTYPE SendHostCommand(UINT code, WPARAM wParam, LPARAM lParam) = 0;

protected:
    ~IHostCommand() = default;
};
