#pragma once
// The contract of the small in-process server that the runtime tests load on
// the real path: its class, interface and ProgID, and its exports.

#include "platform/Unknown.h"

inline constexpr CLSID CLSID_HvrTestObject = {
    0x5E1C0A4B, 0x2D3F, 0x4B6A, {0x9C, 0x11, 0x7A, 0x3E, 0x58, 0x20, 0xD4, 0x6F}};
inline constexpr IID IID_IHvrTestObject = {
    0x8F04B7D2, 0x61A9, 0x4E3C, {0xB2, 0x5D, 0x0E, 0x94, 0x13, 0x7C, 0xA8, 0x21}};
inline constexpr char16_t kTestServerProgId[] = u"HvrTest.Object";
inline constexpr char16_t kTestServerFriendlyName[] = u"Hvr test object";
inline constexpr char16_t kTestServerFileName[] = u"TestServer.dll";
inline constexpr int kTestObjectAnswer = 42;

struct IHvrTestObject : IUnknown {
    virtual int STDMETHODCALLTYPE Answer() = 0;

protected:
    ~IHvrTestObject() = default;
};

// Exports besides DllRegisterServer and DllGetClassObject: what is still alive
// of the server's objects and of its class factory's references.
using TestServerCountFn = LONG (*)();
inline constexpr char kTestServerLiveObjects[] = "TestServerLiveObjects";
inline constexpr char kTestServerFactoryReferences[] = "TestServerFactoryReferences";
