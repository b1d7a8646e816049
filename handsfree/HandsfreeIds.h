/*
 * Supplies the compile-time numbers through which the frame, its sub pages, the plug-in entry and
 * the phone service agree; nothing here runs or holds state. The values belong to separate number
 * spaces, such as controls, keys, reports, commands, images and texts, and some are reused between
 * pages, so a number has meaning only with its space and page. Several runs are addressed by a
 * first value and a count, as CSettingPage::EditPin does for the letter keys, so their members
 * must stay contiguous. The constants are inline, so every source file that includes them shares
 * one definition.
 */
#pragma once
// HandsfreeDeck's numbers: page and sub-page ids, files, timers, the frame's
// and the dial page's controls, key ids, phone service codes and the entries
// of "HandsfreeDeck.lng" that the pages pick by number.

#include "platform/Types.h"

namespace handsfree {

// Plug-in entry.
inline constexpr UINT kPhonePageId = 13;
// Success is 0 and refusal is 1 for both entry points, so a caller must compare with these names
// and not read the result as true for success.
inline constexpr int kQueryDone = 0;
inline constexpr int kCreateDone = 0;
inline constexpr int kCreateRefused = 1;
// CreatePage returns this when a frame already exists. The out-pointer is still filled, with that
// existing frame, so 255 is not a failure, but the caller has not received a new object.
inline constexpr int kCreateSameObject = 255;

// Sub pages (1 opens 2, 3 opens 4).
inline constexpr UINT kSubPageMain = 1;
// Has the same value as kSubPageMain, so one switch cannot hold a case for both.
inline constexpr UINT kSubPageDialAlias = 1;
inline constexpr UINT kSubPageDial = 2;
inline constexpr UINT kSubPagePairedAlias = 3;
inline constexpr UINT kSubPagePaired = 4;
inline constexpr UINT kSubPagePhoneBook = 5;
inline constexpr UINT kSubPageCallLog = 6;
inline constexpr UINT kSubPageSettings = 7;
inline constexpr UINT kSubPageMusic = 8;
inline constexpr UINT kSubPageDeviceSearch = 9;
inline constexpr UINT kSubPageNone = 0; // SetCurPage: no phone page on screen

// Files.
inline constexpr const WCHAR* kSkinFile = u"HandsfreeDeck.QSkin";
inline constexpr const WCHAR* kFrameLayoutFile = u"HandsfreeDeck.Xml";
inline constexpr const WCHAR* kLanguageFile = u"HandsfreeDeck.lng";
inline constexpr const WCHAR* kDialLayoutFile = u"DialPage.xml";
inline constexpr const WCHAR* kPairRecordLayoutFile = u"PairRecordPage.xml";
inline constexpr const WCHAR* kPhoneBookLayoutFile = u"PhoneBookPage.xml";
inline constexpr const WCHAR* kCallLogLayoutFile = u"CallLogPage.xml";
inline constexpr const WCHAR* kSettingsLayoutFile = u"BtSettingPage.xml";
inline constexpr const WCHAR* kMusicLayoutFile = u"MusicPage.xml";
inline constexpr const WCHAR* kDeviceSearchLayoutFile = u"DeviceSearchPage.xml";

// Timers. The pop-up timer has no window (a fresh id); the teardown on
// WPARAM_COMM_RELEASEPAGES is a one-shot timer of the host window, so that it
// runs from the window thread's message loop.
inline constexpr UINT kPopupTimerMs = 300;
// Nine ticks of the 300 ms timer add up to 2700 ms, so changing either number changes the total.
inline constexpr BYTE kPopupHideTicks = 9;
// A window timer is identified by its window and id together. Another timer set on the host window
// with this id would replace the teardown timer.
inline constexpr UINT_PTR kReleaseTimerId = 0xFA01;
inline constexpr UINT kReleaseTimerMs = 10;

// Screen areas invalidated (left, top, right, bottom).
inline constexpr RECT kSwitchInvalidRect = {0, 0, 800, 480};
inline constexpr RECT kCallListInvalidRect = {0, 0, 200, 600};
inline constexpr int kHeadModeSubPage = 255;

// Frame controls (sub-page id 1 on every page object; the keyboard under the
// page's own sub-page id).
inline constexpr UINT kCtrlSidePanel = 5120;
inline constexpr UINT kCtrlTabPaired = 5129;
inline constexpr UINT kCtrlTabDial = 5122;
inline constexpr UINT kCtrlTabPhoneBook = 5123;
inline constexpr UINT kCtrlTabCallLog = 5124;
inline constexpr UINT kCtrlTabMusic = 5125;
inline constexpr UINT kCtrlTabSettings = 5126;
inline constexpr UINT kCtrlNoTab = 5121; // marks none of the six: enables all
inline constexpr UINT kCtrlPopupPicture = 5361;
inline constexpr UINT kCtrlPopupClose = 5364;
inline constexpr UINT kCtrlPopupText = 5362;
inline constexpr UINT kCtrlKeyboardBack = 5197;
inline constexpr UINT kCtrlInputLine = 5239;
// Letter n has id 5198 + n, so 'C' is 5200. The digits start right after 'Z', which lets a
// half-open range test separate the two runs.
inline constexpr UINT kCtrlFirstLetterKey = 5198; // 'A' .. 'Z': 5198 .. 5223
inline constexpr UINT kCtrlFirstDigitKey = 5224;  // '0' .. '9': 5224 .. 5233
// CSettingPage answers this key with kBtCmdBackspace, and the command kCmdPhoneKeyHeld with
// kBtCmdBackspaceHeld.
inline constexpr UINT kCtrlKeyPhoneCmd = 5234;
inline constexpr UINT kCtrlKeyWide = 5235;
inline constexpr UINT kCtrlKey5236 = 5236;
inline constexpr UINT kCtrlKey5237 = 5237;
inline constexpr UINT kCtrlKey5238 = 5238;
// The same ids as kCtrlSetName and kCtrlSetPin; each pair must be changed together.
inline constexpr UINT kCtrlSettingsField1 = 5158; // the phone settings page's, re-enabled with the keyboard
inline constexpr UINT kCtrlSettingsField2 = 5160;
inline constexpr int kLetterCount = 26;
inline constexpr int kDigitCount = 10;
inline constexpr int kKeyboardKeyCount = 41;
inline constexpr int kKeySize = 59;
// Twice kKeySize, so a wide key takes the space of two normal ones.
inline constexpr int kWideKeySize = 118;
// A command number rather than a key of the keyboard: it lies above the key run and the input
// line, so it cannot be mistaken for either.
inline constexpr UINT kCmdPhoneKeyHeld = 5240;
inline constexpr UINT kPhoneKeyHoldMs = 1200;

// Key ids.
inline constexpr UINT kKeyTabPaired = 82;
inline constexpr UINT kKeyTabDial = 80;
inline constexpr UINT kKeyTabPhoneBook = 83;
inline constexpr UINT kKeyTabCallLog = 84;
inline constexpr UINT kKeyTabMusic = 86;
inline constexpr UINT kKeyTabSettings = 85;
inline constexpr UINT kKeyKeyboardBack = 254;
// Ten digit keys, 176 to 185, end just before the first letter key at 186, and 26 letters end at
// 211. Inserting a key between the runs would shift the letters.
inline constexpr UINT kKeyFirstDigit = 176;
inline constexpr UINT kKeyFirstLetter = 186;
// Lies outside kKeyboardKeyFirst to kKeyboardKeyLast, so a test on that range does not catch this
// key.
inline constexpr UINT kKeyKey5238 = 18;
inline constexpr UINT kKeyKey5237 = 215;
inline constexpr UINT kKeyWide = 214;
inline constexpr UINT kKeyKey5236 = 219;
// Both ends belong to the range, since kKeyKey5236 is 219 itself. Besides digits and letters it
// takes in 212, 213 and 218, which also serve as command numbers.
inline constexpr UINT kKeyboardKeyFirst = 176; // the phone book keeps these to itself
inline constexpr UINT kKeyboardKeyLast = 219;

// Images of the frame controls.
inline constexpr int kImageKeyLetter = 152;
inline constexpr int kImageKeyPhoneCmd = 171;
inline constexpr int kImageKey5238 = 159;
// The middle of a group of three: CSettingPage sets images 168, 167, 168, 169 for this key, and
// 162, 161, 162, 163 for kCtrlKey5236.
inline constexpr int kImageKey5237 = 168;
inline constexpr int kImageKeyWide = 156;
inline constexpr int kImageKey5236 = 162;
inline constexpr int kImagePopup = 222;

// Phone service report codes (WM_HVRBLUETOOTHINFO wParam) the base reads.
inline constexpr UINT kBtKeyboardShow = 10;
inline constexpr UINT kBtKeyboardCase = 18;
inline constexpr UINT kBtInputLine = 26;
inline constexpr UINT kBtPairDone = 33;
inline constexpr UINT kBtLinkNotice = 50;
inline constexpr UINT kBtPairRequest = 51;
inline constexpr UINT kBtNotice55 = 55;
inline constexpr UINT kBtNotice56 = 56;
inline constexpr UINT kBtPairTable = 57;
inline constexpr UINT kBtPopupAgain = 62;

// Codes the dial page reads.
inline constexpr UINT kBtNumberLine = 3;
inline constexpr UINT kBtDialledNumber = 4;
inline constexpr UINT kBtOtherParty = 7;
inline constexpr UINT kBtCallTime = 8;
inline constexpr UINT kBtMuteState = 16;
inline constexpr UINT kBtHoldFlag = 17;
inline constexpr UINT kBtCallEvent = 23;
inline constexpr int kBtCallEventRejected = 203;

// Requests in message form (PostBtInfo).
inline constexpr WPARAM kBtPostKeyboardCase = 18;
inline constexpr WPARAM kBtPostPickCall = 17;

// Call states (code 2) and the call-active rule.
inline constexpr int kBtStateLastIdle = 2;
inline constexpr int kBtStateFirstActive = 3;
inline constexpr int kBtStateLastActive = 5;
inline constexpr int kBtStateRinging = 4;
inline constexpr int kBtStateTalking = 5;

// Texts of "HandsfreeDeck.lng".
inline constexpr int kTextTabPaired = 4;
inline constexpr int kTextTabDial = 1;
inline constexpr int kTextTabPhoneBook = 22;
inline constexpr int kTextTabCallLog = 2;
inline constexpr int kTextTabMusic = 24;
inline constexpr int kTextTabSettings = 5;
inline constexpr int kTextDialTitle = 0;
inline constexpr int kTextCallRejected = 28;
inline constexpr int kTextPairDone = 49;
// With n from 0 to 4 this reaches entries 31 to 35. A fifth step would land on 36, the first
// connecting text.
inline constexpr int kTextLinkNoticeFirst = 31; // + n, n 0..4
inline constexpr int kTextPairRequestWith = 47;
inline constexpr int kTextPairRequestAlone = 48;
inline constexpr int kTextConnectingLow = 36;   // + n, n 0..6
// Only a base for adding: n 14 gives entry 43 and n 16 gives 45, following on from 36 + 6 = 42.
// Entry 29 itself is not a connecting text.
inline constexpr int kTextConnectingHigh = 29;  // + n, n 14..16
inline constexpr int kTextNotice55 = 50;        // + n
inline constexpr int kTextNotice56 = 58;        // + n
// Equals kTextNotice56 + 1, so it is also the entry that n = 1 selects.
inline constexpr int kTextNotice56Held = 59;
// Ringing, state 4, gives entry 77 and talking, state 5, gives 78. The state must stay small: 7
// would already reach 80, which is kTextPairOtherLinked.
inline constexpr int kTextCallStateFirst = 73;  // + m_nState

// Dial page controls (sub-page id 2).
inline constexpr UINT kCtrlNumberBack = 5132;
inline constexpr UINT kCtrlCallPicture = 5133;
inline constexpr UINT kCtrlNumberLine = 5134;
inline constexpr UINT kCtrlCallTime = 5135;
inline constexpr UINT kCtrlDialledNumber = 5151;
// Ids 5136 to 5144 leave exactly nine places before kCtrlKey5145. The digit 0 stands apart at
// 5146, so it cannot be reached by counting down from digit 1.
inline constexpr UINT kCtrlDigit1 = 5136;
inline constexpr UINT kCtrlKey5145 = 5145;
inline constexpr UINT kCtrlDigit0 = 5146;
inline constexpr UINT kCtrlKey5147 = 5147;
inline constexpr UINT kCtrlCallCmd = 5181;
inline constexpr UINT kCtrlHoldBtn = 5148;
inline constexpr UINT kCtrlAnswerBtn = 5149;
inline constexpr UINT kCtrlHangUpBtn = 5150;
inline constexpr UINT kCtrlCallListBack = 5350;
inline constexpr UINT kCtrlCallLine1 = 5351;
inline constexpr UINT kCtrlCallLine2 = 5352;
inline constexpr UINT kCtrlCallName1 = 5305;
inline constexpr UINT kCtrlCallName2 = 5306;
inline constexpr UINT kCtrlMuteCheck = 5371;
// The two held commands have ids of their own, so a long press can be told from a short one by the
// command number alone.
inline constexpr UINT kCmdDigit0Held = 5182;
inline constexpr UINT kCmdCallHeld = 5183;
inline constexpr UINT kDigit0HoldMs = 800;
inline constexpr UINT kCallHoldMs = 1200;
inline constexpr int kCallLines = 2;

// Dial page commands (SendBtCommand).
inline constexpr UINT kBtCmdDigit0 = 176;
// The same number as kBtCmdBackspace, which CSettingPage sends with kBtCmdSettingValue as second
// argument, so the number alone does not tell which action is meant. The held pair shares 213 in
// the same way.
inline constexpr UINT kBtCmdCall = 212;
inline constexpr UINT kBtCmdDigit0Held = 218;
inline constexpr UINT kBtCmdCallHeld = 213;

// Dial page images.
inline constexpr int kImageCallNone = 10000;
inline constexpr int kImageCallRinging = 22;
inline constexpr int kImageCallTalking = 31;
inline constexpr int kImageHoldOn[2] = {65, 64};
inline constexpr int kImageHoldOff[2] = {71, 70};

// Call line areas (left, top, right, bottom).
inline constexpr RECT kCallArea1 = {11, 79, 245, 203};
inline constexpr RECT kCallArea2 = {11, 216, 245, 340};

// Texts read from service blocks are copied at most this long.
inline constexpr size_t kMaxBlockText = 260;

} // namespace handsfree

namespace handsfree {

// Music page (sub-page id 8).
inline constexpr UINT kCtrlMusicBack = 5301;
inline constexpr UINT kCtrlA2dpPicture = 5152;
inline constexpr UINT kCtrlPlayer1 = 5153;
inline constexpr UINT kCtrlPlayer2 = 5154;
inline constexpr UINT kCtrlPlayer3 = 5155;
inline constexpr UINT kCtrlPlayer4 = 5156;
inline constexpr UINT kCtrlA2dpDevice = 5360;
inline constexpr UINT kCtrlPlayerText1 = 5372; // 5372 .. 5374, from the layout only
inline constexpr UINT kBtA2dpState = 14;
inline constexpr UINT kBtA2dpDevice = 58;
inline constexpr int kA2dpPaused = 2;
inline constexpr int kA2dpPlaying = 3;
inline constexpr int kImageA2dpStill = 193;
inline constexpr int kImageA2dpOff = 197;
// The last frame is the still image 193, so a full cycle ends on the resting picture. Four frames
// at 500 ms each take two seconds.
inline constexpr int kA2dpFrames[] = {194, 195, 196, 193};
inline constexpr UINT kMusicAnimMs = 500;
inline constexpr UINT kMusicQueryMs = 2000;
// Three queries spaced 2000 ms apart span 6000 ms when a full interval is counted for each.
inline constexpr UINT kMusicQueries = 3;
inline constexpr UINT_PTR kMusicTimerId = 1; // not used without a window: fresh ids
// Kinds of the code 58 block that name no paired device.
inline constexpr BYTE kA2dpKindsWithoutName[] = {6, 7, 10};

} // namespace handsfree

namespace handsfree {

// Call log page (sub-page id 6).
inline constexpr UINT kCtrlLogDial = 5190;
// The ids do not follow the list kinds: kind 5 has the lowest. Adding 3 to a button id gives its
// list, as 5192 + 3 = 5195 for kind 3, so do not compute an id from the kind.
inline constexpr UINT kCtrlLogShow3 = 5192;
inline constexpr UINT kCtrlLogShow4 = 5193;
inline constexpr UINT kCtrlLogShow5 = 5191;
inline constexpr UINT kCtrlLogReload = 5241;
inline constexpr UINT kCtrlLogBack = 5341;
inline constexpr UINT kCtrlLogList3 = 5195;
inline constexpr UINT kCtrlLogList4 = 5196;
inline constexpr UINT kCtrlLogList5 = 5194;
inline constexpr UINT kCtrlLogUp = 5245;
inline constexpr UINT kCtrlLogBar = 5246;
inline constexpr UINT kCtrlLogDown = 5247;
inline constexpr UINT kCtrlLogLoading = 5347;
inline constexpr UINT kCtrlLogLoadAnim = 5248;
inline constexpr UINT kCtrlLogCover = 5349;
inline constexpr int kLogListFirst = 3; // kinds 3, 4, 5
inline constexpr int kLogListLast = 5;
// Lies outside the kinds 3 to 5, so it can never equal a real list. It must be ruled out before
// the value is used as a kind.
inline constexpr int kNoListYet = 255;
inline constexpr UINT kBtCallLogLoad = 36;
inline constexpr UINT kBtCallLogQuery = 32;
inline constexpr int kBtItemHasEntry = 4;
inline constexpr int kTextUnknownName = 81;
inline constexpr const WCHAR* kUnknownName = u"???";
inline constexpr UINT kPostDial = 1; // PostBtInfo(1, number text, sub-page id)
inline constexpr int kLogColumnWidth = 235;
// The two columns together are 305 + 310 = 615 wide; widening one needs room from the other or a
// wider list.
inline constexpr int kLogColumn0Width = 305;
inline constexpr int kLogColumn1Width = 310;
inline constexpr UINT kLogColumnFormat = 36;
inline constexpr UINT kScrollBarSetup = 8;
inline constexpr int kScrollThumbTrack = 4; // WM_VSCROLL low byte that sends key 0 to CommSvc
inline constexpr UINT kCommKeyScroll = 0;

} // namespace handsfree

namespace handsfree {

// Phone book page (sub-page id 5).
inline constexpr UINT kCtrlBookDial = 5184;
// As in the call log, a list id is its button id plus 3: 5185 leads to 5188 and 5186 to 5189. The
// list numbers run against the ids, with list 2 first.
inline constexpr UINT kCtrlBookShowList2 = 5185; // layout only
inline constexpr UINT kCtrlBookShowList1 = 5186; // layout only
inline constexpr UINT kCtrlBookReload = 5187;
inline constexpr UINT kCtrlBookList2 = 5188;     // layout only
inline constexpr UINT kCtrlBookList1 = 5189;
inline constexpr UINT kCtrlBookUp = 5242;
inline constexpr UINT kCtrlBookBar = 5243;
inline constexpr UINT kCtrlBookDown = 5244;
inline constexpr UINT kCtrlBookLoading = 5346;
inline constexpr UINT kCtrlBookLoadAnim = 5249;
inline constexpr UINT kCtrlBookStatus = 5366;
inline constexpr UINT kCtrlBookBack = 5340;
inline constexpr UINT kCtrlBookCover = 5348;
inline constexpr UINT kCtrlOpenKeyboard = 5293;
// Its search keyboard.
inline constexpr UINT kCtrlSearchBack = 5250;
inline constexpr UINT kCtrlSearchText = 5292;
// A key's place in its run is the id minus the first id: 5253 is letter 2, 'C', and 5284 is digit
// 7. The runs touch at 5276 and 5277, and the digits end just before backspace at 5287.
inline constexpr UINT kCtrlSearchLetterA = 5251; // 5251 .. 5276: A .. Z
inline constexpr UINT kCtrlSearchDigit0 = 5277;  // 5277 .. 5286: 0 .. 9
inline constexpr UINT kCtrlSearchBack1 = 5287;   // backspace
inline constexpr UINT kCtrlSearchLayout = 5288;
inline constexpr UINT kCtrlSearchFurther = 5289; // layout only, no command
inline constexpr UINT kCtrlSearchCase = 5290;    // layout only
inline constexpr UINT kCtrlSearchRun = 5291;
inline constexpr UINT kCtrlSearchComma = 5298;
inline constexpr UINT kCtrlSearchQuestion = 5299;
// Kept as an array because 5370 is far from the other four. A range from 5294 to 5370 would also
// take in the comma, the question mark and unrelated controls.
inline constexpr UINT kCtrlSearchExtra[] = {5294, 5295, 5296, 5297, 5370};
inline constexpr size_t kSearchMaxChars = 10;
// Matches the size of CPhonebookPage::m_szSearch. Ten typed characters and the terminator need 11
// places, so the limit must stay below 32.
inline constexpr size_t kSearchBufferChars = 32;
inline constexpr int kImageSearchKey = 152;
inline constexpr int kImageSearchBackspace = 171;
inline constexpr int kImageSearchRun = 159;
inline constexpr int kImageSearchLayout = 174;
inline constexpr UINT kKeyLatin = 0;
inline constexpr UINT kKeyArabic = 1;
inline constexpr UINT kKeyRussian = 2;
inline constexpr UINT kKeyHebrew = 3;
// The number of layouts, not a layout: valid values are 0 to 3, and stepping on from Hebrew has to
// wrap to 0.
inline constexpr UINT kKeyLayouts = 4;
// Phone book codes.
inline constexpr UINT kBtBookContact = 60;
inline constexpr UINT kBtBookStatus = 52;
inline constexpr UINT kBtBookQuery = 32;
inline constexpr int kBookListFirst = 1;
inline constexpr int kBookListSecond = 2;
inline constexpr int kTextBookStatus = 29;
inline constexpr int kTextBookLoading = 30;      // of "bluetooth.lng"
inline constexpr const WCHAR* kBluetoothLanguageFile = u"bluetooth.lng";
// Done and loading are 0 and 2, so these are not a true and false pair; a value such as 1 equals
// neither and needs its own decision.
inline constexpr int kLoadStateDone = 0;
inline constexpr int kLoadStateLoading = 2;
inline constexpr int kBookColumnWidth = 245;
inline constexpr UINT kScrollBarSetup14 = 14;
inline constexpr UINT kListTextChars = 260;

} // namespace handsfree

namespace handsfree {

// Phone settings page (sub-page id 7).
inline constexpr UINT kCtrlSetNameLabel = 5157;
inline constexpr UINT kCtrlSetName = 5158;
inline constexpr UINT kCtrlSetPinLabel = 5159;
inline constexpr UINT kCtrlSetPin = 5160;
inline constexpr UINT kCtrlSetEditName = 5161;
inline constexpr UINT kCtrlSetEditPin = 5162;
// Runs against the order of the names: option 12 is 5164 and auto-connect is 5163. The labels are
// in a separate run, so neither can be derived from the other by a fixed step.
inline constexpr UINT kCtrlSetOption12 = 5164;
inline constexpr UINT kCtrlSetOption12Label = 5337;
inline constexpr UINT kCtrlSetAutoConnect = 5163;
inline constexpr UINT kCtrlSetAutoConnectLabel = 5338;
inline constexpr UINT kCtrlSetOption29 = 5320;
inline constexpr UINT kCtrlSetOption29Label = 5339;
inline constexpr UINT kBtDeviceName = 5;
inline constexpr UINT kBtDevicePin = 6;
inline constexpr UINT kBtAutoConnect = 11;
inline constexpr UINT kBtOption12 = 12;
inline constexpr UINT kBtOption29 = 29;
inline constexpr UINT kBtFeatures = 32;
// Compared for equality with the whole reported value, not tested as a bit, so a report of 3 would
// not match.
inline constexpr LPARAM kFeaturesWithoutOption29 = 2;
inline constexpr UINT kBtCmdBackspace = 212;
inline constexpr UINT kBtCmdBackspaceHeld = 213;
inline constexpr UINT kBtCmdSettingValue = 256;
// All three channels are equal, so the blue-green-red order of a COLORREF makes no difference
// here.
inline constexpr COLORREF kSettingText = 0xE5E5E5;

} // namespace handsfree

namespace handsfree {

// Connection progress shared by the device search and the pair record list.
inline constexpr UINT kBtLinkState2 = 14;       // second link state, compared with 2
inline constexpr UINT kBtSearchState = 33;      // 0 idle, nonzero running
inline constexpr UINT kBtSearchResult = 34;
inline constexpr UINT kBtCurPairIndex = 20;     // WPARAM_BT_CURPAIRINDEX
// Only 1 stands for an attempt in progress. 0 is idle, and 2 and above include the active call
// states, so a call in state 4 must not be shown as connecting.
inline constexpr int kBtStateConnecting = 1;
inline constexpr int kBtStateIdle = 0;
inline constexpr int kBtStateLinked = 2;        // 2 and above: no attempt shown
inline constexpr UINT kConnectFailedMs = 3000;
inline constexpr UINT kConnectTimerResolution = 1;
inline constexpr int kConnectColumn = 1;
inline constexpr const WCHAR* kTextConnecting = u"CONNECTING";
inline constexpr const WCHAR* kTextConnectFailed = u"CONNECT FAILED";
inline constexpr const WCHAR* kTextConnectCleared = u" ";
inline constexpr int kConnectColumnWidth = 235;
// Gives the connection column 85 more than its normal 235 while it is shown wide.
inline constexpr int kConnectColumnWidthShown = 320;
inline constexpr int kListKindSearch = 6;
inline constexpr int kListKindPaired = 0;

// Device search page (sub-page id 9).
inline constexpr UINT kCtrlSearchConnect = 5322; // IDC_BT_RECORD_CONNECT
inline constexpr UINT kCtrlSearchToggle = 5323;
inline constexpr UINT kCtrlSearchPairTab = 5328;
inline constexpr UINT kCtrlSearchListBack = 5335;
inline constexpr UINT kCtrlSearchList = 5321;
inline constexpr UINT kCtrlSearchUp = 5367;
inline constexpr UINT kCtrlSearchBar = 5369;
inline constexpr UINT kCtrlSearchDown = 5368;
inline constexpr UINT kCtrlSearchAnim = 5327;
inline constexpr UINT kKeyConnect = 8;
// Start has the same number as kBtCmdSearch, while stop is one higher. Both lie above
// kKeyboardKeyLast, so the phone book's key range does not take them.
inline constexpr UINT kKeySearchStart = 221;
inline constexpr UINT kKeySearchStop = 222;
inline constexpr UINT kBtCmdSearch = 221;
// Both image sets follow one pattern: the base image, the one before it, the base again, the one
// after it. Idle is built around 130 and running around 127, so the sets share no image.
inline constexpr int kImageSearchIdle[] = {130, 129, 130, 131};
inline constexpr int kImageSearchRunning[] = {127, 126, 127, 128};

// Paired devices page and pair record list (sub-page id 4).
inline constexpr UINT kCtrlPairList = 5177;
inline constexpr UINT kCtrlPairConnect = 5178;
inline constexpr UINT kCtrlPairDisconnect = 5179;
inline constexpr UINT kCtrlPairDelete = 5180;
inline constexpr UINT kCtrlPairSearch = 5329;
inline constexpr UINT kCtrlPairListBack = 5342;
inline constexpr UINT kCtrlPairUp = 5343;
inline constexpr UINT kCtrlPairBar = 5344;
inline constexpr UINT kCtrlPairDown = 5345;
inline constexpr UINT kCtrlPairNameLine = 5130; // layout only
inline constexpr UINT kCtrlPairPinLine = 5131;  // layout only
inline constexpr UINT kCtrlPairMessage = 5365;  // layout only
inline constexpr UINT kKeyOpenSearch = 87;
inline constexpr UINT kBtConnectingState = 54;  // WPARAM_BT_CONNCETINGSTATE
// Both ends are busy values, so a test has to include 15 as well as 16.
inline constexpr LPARAM kConnectingBusyFirst = 15;
inline constexpr LPARAM kConnectingBusyLast = 16;
// These numbers belong to posted requests. As reports, 11 and 12 are kBtAutoConnect and
// kBtOption12, so the two sets must not be mixed.
inline constexpr WPARAM kPostPairConnect = 11;
inline constexpr WPARAM kPostPairDisconnect = 12;
inline constexpr WPARAM kPostPairDelete = 15;
inline constexpr int kPairRowsAlways = 3;       // rows 0..2
inline constexpr int kPairRowsShown = 5;        // records 0..4
inline constexpr int kTextPairTitle = 4;
inline constexpr int kTextPairName = 8;
inline constexpr int kTextPairPin = 9;
inline constexpr int kTextPairFree = 71;
inline constexpr int kTextPairOtherLinked = 80;
inline constexpr int kPairButtonWidth = 138;
inline constexpr int kPairButtonHeight = 76;
inline constexpr int kPairButtonTop = 64;
inline constexpr int kPairButtonBandLeft = 200;
inline constexpr int kPairButtonBandWidth = 800;
// The bottom edge 140 is kPairButtonTop plus kPairButtonHeight, 64 + 76. It is written out, so a
// change to either must be repeated here.
inline constexpr RECT kPairButtonBand = {200, 64, 1024, 140};
inline constexpr RECT kPairPageArea = {0, 0, 1024, 600};


// Pairing page (sub-page id 3; the frame never opens it).
inline constexpr UINT kCtrlPairingBack = 5335;
inline constexpr UINT kCtrlPairingPicture = 5302;
inline constexpr UINT kCtrlPairingAnim = 5127;
inline constexpr UINT kCtrlPairingNumberBack = 5336;
inline constexpr UINT kCtrlPairingNumber = 5128;
inline constexpr UINT kCtrlPairingButton = 5129;
inline constexpr UINT kBtPairingNumber = 13;
inline constexpr UINT kBtPairingDone = 21;
inline constexpr UINT kBtPairingHideSearch = 32;
inline constexpr UINT kBtPairingName = 5;
inline constexpr UINT kBtPairingPin = 6;
inline constexpr int kImagePairingLinked = 95;
inline constexpr int kImagePairingDone = 88;
} // namespace handsfree
