#pragma once
// The indices under which the host hands its interfaces to a page with
// CHVRPage::AddInterfacePointer. Frame pages pass on what they received with
// the same index.

inline constexpr int kHostIndexLayer = 0;       // IHostLayer, into m_pHostLayer (no reference added)
inline constexpr int kHostIndexLink = 1;        // host link, into m_pHostLink; only handed on
inline constexpr int kHostIndexCommSvc = 2;     // ICommSvc, into m_pICommSvc
inline constexpr int kHostIndexProcessor = 255; // IHostProcessor; kept by the settings plug-in
inline constexpr int kHostIndexPhoneBook = 4;   // IPhoneBookStore; kept by the phone plug-in
