#pragma once
// A small in-process server for the binder tests. Built twice as a loadable
// library: with its DllRegisterServer (registering its class and ProgID under
// kBinderTestLibrary) and without it. The test copies both into the program
// folder of a fresh sandbox.

#include "platform/Unknown.h"

// {5E0C7D21-3B8A-4F62-9D41-7A2C9B18E6F3}
inline constexpr CLSID CLSID_BinderTest = {0x5E0C7D21, 0x3B8A, 0x4F62, {0x9D, 0x41, 0x7A, 0x2C, 0x9B, 0x18, 0xE6, 0xF3}};
// {A7F3E012-66C4-4B1D-8E25-0D9B4C7A31F8}
inline constexpr IID IID_IBinderTest = {0xA7F3E012, 0x66C4, 0x4B1D, {0x8E, 0x25, 0x0D, 0x9B, 0x4C, 0x7A, 0x31, 0xF8}};
// {0B6D2E9C-51F7-4A38-B2C0-E4F18D37A5C6}: a class that no library serves.
inline constexpr CLSID CLSID_BinderUnknown = {0x0B6D2E9C, 0x51F7, 0x4A38, {0xB2, 0xC0, 0xE4, 0xF1, 0x8D, 0x37, 0xA5, 0xC6}};

inline constexpr LPCWSTR kBinderTestLibrary = u"BinderTestSvc.dll";
inline constexpr LPCWSTR kBinderNoRegisterLibrary = u"BinderNoRegSvc.dll";
inline constexpr LPCWSTR kBinderTestProgId = u"BinderTestSvc.Object";
inline constexpr LPCWSTR kBinderTestName = u"Binder test service";

struct IBinderTest : IUnknown {
    // Objects of the class alive in this library.
    virtual LONG STDMETHODCALLTYPE LiveObjects() = 0;

protected:
    ~IBinderTest() = default;
};
