#pragma once
// The 3G dial-up page: its files, controls, text entries, list codes and
// the dial-up program's window.

#include "common/PageBox.h"
#include "platform/Types.h"

namespace settings::network {

inline constexpr UINT kSubPageId = 18;
inline constexpr UINT kMenuBtnId = 1901;

inline constexpr const WCHAR* kSkinFile = u"NetWorkPage.QSkin";
inline constexpr const WCHAR* kLayoutFile = u"NetWorkSet.xml";
inline constexpr const WCHAR* kLangFile = u"ie.lng";

// The operator list in the program folder and the stored choice in the
// flash root.
inline constexpr const WCHAR* kCountryFile = u"3GCountryInfo.ini";
inline constexpr const WCHAR* kCountrySection = u"CountryName";
inline constexpr const WCHAR* kRasFileName = u"RasInfo.ini";
inline constexpr const WCHAR* kRasSection = u"CurRas";
inline constexpr const WCHAR* kOperatorKey = u"OPERATOR";
inline constexpr const WCHAR* kCountryKey = u"COUNTRY";
inline constexpr const WCHAR* kDefaultOperator = u"Internet";
inline constexpr const WCHAR* kDefaultCountry = u"\u4E2D\u56FD";

// The dial-up program, told that the settings changed.
inline constexpr const WCHAR* kDialerTitle = u"HvrDialer";
// The card program whose presence the (unstarted) timer watches.
inline constexpr const WCHAR* kCardAppPath = u"\\StorageCard\\OPERA\\OPERA.exe";

// Controls.
inline constexpr UINT kStatusText = 6172;
inline constexpr UINT kSummaryText = 6173;
inline constexpr UINT kOperatorList = 6175;
inline constexpr UINT kOkBtn = 6176;
inline constexpr UINT kCountryList = 6178;

// "ie.lng" entries.
inline constexpr int kTextOk = 6;
inline constexpr int kTextNetUp = 17;   // status report non-zero
inline constexpr int kTextNetDown = 18; // status report zero
inline constexpr int kTextSummary = 19;

// CommSvc: the status request, answered as WM_HVRCOMMINFO with this code.
inline constexpr UINT kCommNetState = 257;

// The summary line: entry 19, the stored operator, two blanks, the country.
inline constexpr const WCHAR* kSummaryFormat = u"%s %s  %s";

// The controls made in code when there is no layout.
inline constexpr Box kOkBox = {600, 308, 103, 66};
inline constexpr int kOkImages[] = {34, 33};
inline constexpr LONG kOkFontHeight = 35;
inline constexpr LONG kOkFontWeight = 500;
inline constexpr UINT kOkFormatFirst = 33;
inline constexpr UINT kOkFormat = 5;
inline constexpr Box kCountryBox = {20, 78, 230, 294};
inline constexpr int kCountryImages[] = {10000, 30, 29, 1000, 35};
inline constexpr int kCountryColumnWidth = 230;
inline constexpr Box kOperatorBox = {270, 78, 255, 294};
inline constexpr int kOperatorImages[] = {10000, 32, 31, 1000, 35};
inline constexpr int kOperatorColumnWidth = 255;

// List set-up values: at creation and again in InitIECtrls.
inline constexpr UINT kColumnFormat = 4;
inline constexpr WPARAM kListStyle = 2;
inline constexpr LPARAM kListStyleArg = 2;
inline constexpr WPARAM kCreateRowHeight = 49;
inline constexpr WPARAM kRowHeight = 68;
inline constexpr WPARAM kSetup281 = 1;
inline constexpr LPARAM kSetup281Arg = 1;

// Characters an operator file name may not hold: it must name a file of the
// program folder itself.
inline constexpr const WCHAR* kRefusedNameChars = u"\\/:";
inline constexpr const WCHAR* kParentFolder = u"..";

} // namespace settings::network
