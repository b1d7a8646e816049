#pragma once
// UTF-16 text helpers under the C run-time's wide names, on WCHAR (char16_t).
// Case rules are ASCII only, like the unit's run-time for the texts it handles.
// The _s forms never write past count characters and always terminate.

#include "platform/Types.h"

// The standard wide headers come first, so that their names in std:: stay the
// run-time's own and do not pick up the WCHAR forms declared here.
#include <cwchar>
#include <cwctype>
#include <string>

size_t wcslen(LPCWSTR s);
size_t wcsnlen(LPCWSTR s, size_t max);
int wcscmp(LPCWSTR a, LPCWSTR b);
int wcsncmp(LPCWSTR a, LPCWSTR b, size_t n);
int _wcsicmp(LPCWSTR a, LPCWSTR b);
int _wcsnicmp(LPCWSTR a, LPCWSTR b, size_t n);
LPWSTR wcscpy(LPWSTR dst, LPCWSTR src);
LPWSTR wcsncpy(LPWSTR dst, LPCWSTR src, size_t n);
LPWSTR wcscat(LPWSTR dst, LPCWSTR src);
LPWSTR wcsncat(LPWSTR dst, LPCWSTR src, size_t n);
int wcscpy_s(LPWSTR dst, size_t count, LPCWSTR src);
int wcsncpy_s(LPWSTR dst, size_t count, LPCWSTR src, size_t n);
int wcscat_s(LPWSTR dst, size_t count, LPCWSTR src);
const WCHAR* wcschr(LPCWSTR s, WCHAR c);
WCHAR* wcschr(LPWSTR s, WCHAR c);
const WCHAR* wcsrchr(LPCWSTR s, WCHAR c);
WCHAR* wcsrchr(LPWSTR s, WCHAR c);
const WCHAR* wcsstr(LPCWSTR s, LPCWSTR find);
WCHAR* wcsstr(LPWSTR s, LPCWSTR find);
const WCHAR* wcspbrk(LPCWSTR s, LPCWSTR set);
size_t wcsspn(LPCWSTR s, LPCWSTR set);
size_t wcscspn(LPCWSTR s, LPCWSTR set);
LPWSTR _wcsupr(LPWSTR s);
LPWSTR _wcslwr(LPWSTR s);
WCHAR towupper(WCHAR c);
WCHAR towlower(WCHAR c);
int iswspace(WCHAR c);
int iswdigit(WCHAR c);
long wcstol(LPCWSTR s, LPWSTR* end, int base);
unsigned long wcstoul(LPCWSTR s, LPWSTR* end, int base);
double wcstod(LPCWSTR s, LPWSTR* end);
int _wtoi(LPCWSTR s);
long _wtol(LPCWSTR s);
double _wtof(LPCWSTR s);
