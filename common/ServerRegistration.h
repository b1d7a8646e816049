#pragma once
// The registry routines that an in-process server uses to register its class
// under HKEY_CLASSES_ROOT, and to remove that registration again.

#include "platform/Types.h"

// The braced text form of a class id, "{XXXXXXXX-XXXX-XXXX-XXXX-XXXXXXXXXXXX}",
// with its terminating zero.
inline constexpr int kClsidTextSize = 39;

// Writes, under HKEY_CLASSES_ROOT: "CLSID\{clsid}" = friendlyName, its
// "InprocServer32" = modulePath; with a ProgID its "ProgID" = progId and
// progId\"CLSID" = the class id text; with a version-independent ProgID as
// well (ignored without a ProgID) its "VersionIndependentProgID" = it, that
// key = friendlyName with "CLSID" and "CurVer" = progId, and the ProgID's key =
// friendlyName. Returns 0 when every key and value was written, 1 when one
// could not be (the writing stops there).
int RegisterServer(REFCLSID clsid, LPCWSTR modulePath, LPCWSTR progId, LPCWSTR friendlyName,
                   LPCWSTR versionIndependentProgId);

// Removes "CLSID\{clsid}" and the given ProgID keys (null: none), each with all
// its sub-keys. Keys that are not there count as removed. Returns 0 when
// nothing is left of them, 1 when a key could not be removed.
int UnregisterServer(REFCLSID clsid, LPCWSTR progId, LPCWSTR versionIndependentProgId);

// Creates or opens HKEY_CLASSES_ROOT\key, or key\subKey when a sub-key is given,
// and sets its default value to value (REG_SZ with its terminating zero) when
// one is given. Returns 1 on success, 0 when the key cannot be created or the
// value cannot be set.
int SetKeyAndValue(LPCWSTR key, LPCWSTR subKey, LPCWSTR value);

// Writes the braced text form of clsid into text (size characters, at least
// kClsidTextSize). Returns 1 on success; 0 when it does not fit (text is then
// emptied when it has room for that).
int CLSIDToText(REFCLSID clsid, LPWSTR text, int size);

// Writes the folder of the running program's image (not of the module that
// asks), with its trailing backslash, into buffer (size characters, terminator
// included). Returns 0 on success, 1 when the folder does not fit (buffer is
// then emptied when it has room for that).
int GetProcessFolder(LPWSTR buffer, int size);
