#pragma once
// The test plug-in's page id, control ids, keys and codes, shared by the
// plug-in and the tests that drive it.

#include "platform/Types.h"

namespace testdeck {

inline constexpr UINT kPageId = 77;
inline constexpr UINT kFrameSubPage = 1;
inline constexpr UINT kSubPage = 2;

// Controls made in code by the frame's CreateCtrls.
inline constexpr UINT kCodeButton = 0x101;
inline constexpr UINT kCodeList = 0x102;
inline constexpr UINT kCodeSlider = 0x103;
inline constexpr UINT kCodeText = 0x104;
// The sub page's button and the key the sub page binds to it.
inline constexpr UINT kSubButton = 0x201;
inline constexpr UINT kSubButtonKey = 55;

// The CommSvc code the frame asks for in InitPage.
inline constexpr UINT kQueryCode = 243;

// The frame's window timer on the host window (no timer procedure), set in
// InitPage and killed on its first tick or in ClosePage.
inline constexpr UINT kTimerId = 7;
inline constexpr UINT kTimerMs = 1000;

// The files the frame names.
inline constexpr const char16_t* kLayoutFile = u"TestDeck.xml";
inline constexpr const char16_t* kLanguageFile = u"TestDeck.lng";
inline constexpr const char16_t* kSkinFile = u"TestDeck.qsk";

// Exports besides QueryPageId and CreatePage, for the tests.
using JournalFun = const char* (*)();
using ClearJournalFun = void (*)();
using SetSelfDeleteFun = void (*)(int selfDelete);
inline constexpr const char* kJournalExport = "TestDeckJournal";
inline constexpr const char* kClearJournalExport = "TestDeckClearJournal";
inline constexpr const char* kSetSelfDeleteExport = "TestDeckSetSelfDelete";

} // namespace testdeck
