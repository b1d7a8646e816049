/*
 * Declares the locking, event, thread and wait calls that Sync.cpp implements. Events and threads
 * share the HANDLE type, so WaitForSingleObject takes either, while a critical section is a plain
 * struct that its caller owns and must initialise before use and delete afterwards.
 */
#pragma once
// Critical sections (re-entrant on the owning thread), events, threads, waiting
// and the last-error value.

#include "platform/KernelObject.h"
#include "platform/Types.h"

struct CRITICAL_SECTION {
    // Copying the struct copies only this pointer, so both copies would name one mutex; pass
    // sections by address.
    void* impl = nullptr; // a recursive mutex, made by InitializeCriticalSection
};
using LPCRITICAL_SECTION = CRITICAL_SECTION*;

void InitializeCriticalSection(LPCRITICAL_SECTION section);
void DeleteCriticalSection(LPCRITICAL_SECTION section);
void EnterCriticalSection(LPCRITICAL_SECTION section);
BOOL TryEnterCriticalSection(LPCRITICAL_SECTION section);
// Call once for each successful enter, on the thread that entered.
void LeaveCriticalSection(LPCRITICAL_SECTION section);

struct SECURITY_ATTRIBUTES;
using LPSECURITY_ATTRIBUTES = SECURITY_ATTRIBUTES*;

constexpr DWORD WAIT_OBJECT_0 = 0;
constexpr DWORD WAIT_TIMEOUT = 258;
// Same bits as INFINITE, but this one is a result and that one a timeout.
constexpr DWORD WAIT_FAILED = 0xFFFFFFFF;

HANDLE CreateEventW(LPSECURITY_ATTRIBUTES attributes, BOOL manualReset, BOOL initialState, LPCWSTR name);
BOOL SetEvent(HANDLE event);
BOOL ResetEvent(HANDLE event);
DWORD WaitForSingleObject(HANDLE handle, DWORD milliseconds);

using LPTHREAD_START_ROUTINE = DWORD (*)(LPVOID parameter);
constexpr DWORD CREATE_SUSPENDED = 0x4;
// Reported while the thread runs; a start routine that returns 259 itself looks the same.
constexpr DWORD STILL_ACTIVE = 259;
constexpr int THREAD_PRIORITY_TIME_CRITICAL = 15;
constexpr int THREAD_PRIORITY_HIGHEST = 2;
constexpr int THREAD_PRIORITY_ABOVE_NORMAL = 1;
constexpr int THREAD_PRIORITY_NORMAL = 0;
constexpr int THREAD_PRIORITY_BELOW_NORMAL = -1;
constexpr int THREAD_PRIORITY_LOWEST = -2;
constexpr int THREAD_PRIORITY_IDLE = -15;
constexpr int THREAD_PRIORITY_ERROR_RETURN = 0x7FFFFFFF;

HANDLE CreateThread(LPSECURITY_ATTRIBUTES attributes, SIZE_T stackSize, LPTHREAD_START_ROUTINE start,
                    LPVOID parameter, DWORD flags, LPDWORD threadId);
// Returns the earlier suspend count, or 0xFFFFFFFF for a bad handle.
DWORD ResumeThread(HANDLE thread);
BOOL SetThreadPriority(HANDLE thread, int priority);
int GetThreadPriority(HANDLE thread);
BOOL GetExitCodeThread(HANDLE thread, LPDWORD exitCode);
DWORD GetCurrentThreadId();
void Sleep(DWORD milliseconds);

LONG InterlockedIncrement(LONG volatile* value);
LONG InterlockedDecrement(LONG volatile* value);
// Returns the value held before the exchange, unlike the two calls above.
LONG InterlockedExchange(LONG volatile* target, LONG value);
