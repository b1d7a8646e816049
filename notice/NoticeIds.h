#pragma once
// NoticeDeck's numbers: page and files, control ids, service codes, the
// fixed status-icon controls, the layout groups of the notice slots, the
// style table (builder, layout group and follow-up requests of each notice
// style), and the label and state texts of the source read-outs.

#include "host/CtrlKinds.h"
#include "host/Messages.h"
#include "host/NoticeBlocks.h"
#include "platform/Types.h"

#include <array>

namespace notice {

// Plug-in entry.
inline constexpr int kPageId = 255;
inline constexpr UINT kSubPageId = 1;
inline constexpr int kCreateDone = 0;
inline constexpr int kCreateRefused = 1;

// Files.
inline constexpr LPCWSTR kSkinFile = u"NoticeDeck.QSkin";
inline constexpr LPCWSTR kXmlFile = u"NoticeDeck.Xml";
inline constexpr LPCWSTR kLauncherLang = u"LauncherLang.lng";
inline constexpr LPCWSTR kDvdLang = u"DVD.lng";
inline constexpr LPCWSTR kTvLang = u"TV.lng";
inline constexpr LPCWSTR kTvLangMixed = u"Tv.lng"; // the name one TV state uses
inline constexpr LPCWSTR kAudioLang = u"Audio.lng";
inline constexpr LPCWSTR kZunoTipLang = u"ZuNoTipInfo.lng";
inline constexpr LPCWSTR kTavOnlineLang = u"TavOnline.lng";
inline constexpr LPCWSTR kZunoSkin = u"ZunoNoticeDeck.QSkin";
inline constexpr LPCWSTR kVoiceSkin = u"VOICE.QSkin";

inline constexpr int kHeadDisplayMode = 7;
inline constexpr int kNoImage = 10000;
inline constexpr int kShow = 5;
inline constexpr int kHide = 0;

// Control messages the overlay sends.
inline constexpr UINT kMsgSliderPos = 1;       // (int*, 0): fills in the position
inline constexpr UINT kMsgSliderRange = 6;     // (0, highest)
inline constexpr UINT kMsgSliderSetup = 8;     // (0, 0)
inline constexpr UINT kMsgSliderSetPos = 171;  // (position, 0)
inline constexpr UINT kMsgCheckInit = 768;     // (state, 0)
inline constexpr UINT kMsgCheckState = 769;    // (state, 0)
inline constexpr UINT kMsgTextSetup = 1024;    // (0 or 1, 0)
inline constexpr UINT kMsgRelease = 0xFFFF;    // (0, kReleaseParam): taken out of a notice slot
inline constexpr LPARAM kReleaseParam = 9999;

// Text formats.
inline constexpr UINT kFormatCentre = 37;
inline constexpr UINT kFormatRight = 38;

// CommSvc codes.
inline constexpr UINT kCommLanguage = 11;
inline constexpr UINT kCommKeyboardText = 14;
inline constexpr UINT kCommLabelInfo = 21;
inline constexpr UINT kCommStartup = 243;
inline constexpr UINT kCommVolumeMax = 255;
inline constexpr UINT kPanelKeyId = 14; // CommSvc key of the status row's button 4902

// AudioSvc codes.
inline constexpr UINT kAudioMaximums = 224;
inline constexpr UINT kAudioVolume = 14;
inline constexpr UINT kAudioMaxCode = 0xFFFFFFFF;

// PhoneLinkSvc codes read by the overlay.
inline constexpr UINT kBtCallerText = 3;
inline constexpr UINT kBtNumberText = 4;
inline constexpr UINT kBtNameText = 7;
inline constexpr UINT kBtCallTime = 8;
inline constexpr UINT kBtZunoTip = 63;
inline constexpr UINT kBtVoiceState = 65;

// Controls.
inline constexpr UINT kIconBackground = 4900;
inline constexpr UINT kIconPanelKey = 4902;
inline constexpr UINT kVolBar = 4887;
inline constexpr UINT kVolSlider = 4888;
inline constexpr UINT kVolMark = 4889;
inline constexpr UINT kVolLeft = 4890;
inline constexpr UINT kVolNumber = 4880;
inline constexpr UINT kAudioLine = 4891;
inline constexpr UINT kKeyBackground = 4865;
inline constexpr UINT kKeyEntryLine = 4867;
inline constexpr UINT kPhonePicture = 4892;
inline constexpr UINT kPhoneText = 4896;
inline constexpr UINT kPhoneTime = 4898;
inline constexpr UINT kMediaBackground = 4908;
inline constexpr UINT kMediaTitle = 4909;
inline constexpr UINT kMediaLine = 4910;
inline constexpr UINT kZunoTipText = 5017;
inline constexpr UINT kVoiceCheck = 5020;
inline constexpr UINT kAirSysStop = 4932;

// The fixed status-icon controls, in creation order.
struct FixedCtrl {
    UINT id;
    const GUID* kind;
    int image; // kNoImage: none
};
inline constexpr FixedCtrl kFixedCtrls[] = {
    {4900, &CtrlKindPicker, kNoImage}, {4902, &CtrlKindButton, 54}, {4904, &CtrlKindImage, 63},
    {4907, &CtrlKindImage, 34},        {4905, &CtrlKindImage, 24},  {4906, &CtrlKindImage, 25},
    {4903, &CtrlKindImage, 67},        {4901, &CtrlKindImage, 23},
};

// The status-icon row, right to left: each icon with the byte of the icon
// display block that lights it.
struct IconPlace {
    UINT id;
    int byte;
};
inline constexpr IconPlace kIconPlaces[] = {
    {4902, 1}, {4904, 3}, {4907, 6}, {4905, 4}, {4906, 5}, {4903, 2}, {4901, 0},
};
inline constexpr RECT kIconStrip = {409, 0, 862, 62};
inline constexpr int kIconFirstX = 824;
inline constexpr int kIconWidth = 38;
inline constexpr int kIconHeight = 62;
inline constexpr int kIconStep = 43;

// Layout groups: one rectangle per slot (screen coordinates).
inline constexpr int kLayoutGroups = 15;
inline constexpr int kNoGroup = -1;
using GroupRects = std::array<RECT, kNoticeSlotCount>;
inline constexpr RECT kEmptyRect = {0, 0, 0, 0};
inline constexpr GroupRects Same(RECT r) { return {r, r, r}; }
inline constexpr std::array<GroupRects, kLayoutGroups> kLayoutTable = {{
    {{{445, 65, 900, 520}, {0, 65, 455, 520}, {445, 65, 900, 520}}}, // 0: keypads
    Same({203, 100, 818, 456}),                                      // 1: phone
    {{{282, 0, 781, 67}, {282, 340, 781, 407}, {282, 533, 781, 600}}}, // 2: bars and strips
    Same(kEmptyRect), Same(kEmptyRect), Same(kEmptyRect), Same(kEmptyRect), // 3 to 6
    Same(kEmptyRect), Same(kEmptyRect), Same(kEmptyRect),             // 7 to 9
    Same({290, 180, 735, 420}),                                      // 10: online prompts
    Same({326, 126, 771, 366}), Same({326, 126, 771, 366}),          // 11, 12
    Same({258, 126, 804, 475}),                                      // 13: voice panel
    Same({290, 180, 735, 420}),                                      // 14: no-navigation prompt
}};

// Notice styles.
inline constexpr int kStyleNone = 0;
inline constexpr int kStyleVolume = 1;
inline constexpr int kStyleKeypad = 12;
inline constexpr int kStyleKeypadLow = 19;
inline constexpr int kStyleLabel = 33;
inline constexpr int kStyleMediaLabel = 34;
inline constexpr int kStyleZunoTip = 32;

enum class Builder {
    None,
    Vol,
    PA,
    AirSys,
    KeyBD,
    Bluetooth,
    MediaInfo,
    OilHost,
    Warning,
    ConnectBt,
    StartNavi,
    ZunoTip,
    Siri,
    NoNavi,
};

// A request made after the builder, when its service is bound.
enum class Ask { Comm, Audio, Phone, MediaOfSource, PostUpdate };
struct FollowUp {
    Ask ask;
    UINT code;
};
inline constexpr int kMaxFollowUps = 4;

struct StyleRow {
    int style;
    int group;      // kNoGroup: none
    Builder builder;
    UINT probe;     // the control whose absence makes the builder create (0: none)
    int kind;       // the builder's second argument
    int followUpCount;
    std::array<FollowUp, kMaxFollowUps> followUps;
};

inline constexpr StyleRow kStyleTable[] = {
    {1, 2, Builder::Vol, kVolBar, 0, 3, {{{Ask::Comm, 255}, {Ask::Audio, 14}, {Ask::Comm, 4}}}},
    {2, 1, Builder::Bluetooth, kPhonePicture, 0, 4,
     {{{Ask::Phone, 3}, {Ask::Phone, 7}, {Ask::Phone, 8}, {Ask::Phone, 17}}}},
    {4, 2, Builder::Vol, kVolBar, 3, 1, {{{Ask::Audio, 0}}}},
    {5, 2, Builder::Vol, kVolBar, 4, 1, {{{Ask::Audio, 1}}}},
    {6, 2, Builder::Vol, kVolBar, 5, 1, {{{Ask::Audio, 2}}}},
    {7, 2, Builder::Vol, kVolBar, 6, 1, {{{Ask::Audio, 3}}}},
    {8, 2, Builder::PA, kVolBar, 0, 1, {{{Ask::Audio, 12}}}},
    {9, 2, Builder::PA, kVolBar, 0, 1, {{{Ask::Audio, 13}}}},
    {11, 5, Builder::AirSys, 0, 0, 0, {}},
    {12, 0, Builder::KeyBD, kKeyBackground, 0, 0, {}},
    {14, 2, Builder::PA, kVolBar, 0, 1, {{{Ask::Audio, 5}}}},
    {15, 2, Builder::Vol, kVolBar, 2, 3, {{{Ask::Comm, 255}, {Ask::Audio, 16}, {Ask::Comm, 4}}}},
    {16, 2, Builder::Vol, kVolBar, 1, 3, {{{Ask::Comm, 255}, {Ask::Audio, 15}, {Ask::Comm, 4}}}},
    {19, 0, Builder::KeyBD, kKeyBackground, 1, 0, {}},
    {23, 2, Builder::None, 0, 0, 0, {}},
    {24, 2, Builder::MediaInfo, kMediaBackground, 0, 2, {{{Ask::Comm, 17}, {Ask::MediaOfSource, 0}}}},
    {25, 6, Builder::OilHost, 0, 0, 0, {}},
    {26, 4, Builder::Warning, 0, 0, 0, {}},
    {30, 10, Builder::ConnectBt, 0, 0, 0, {}},
    {31, 10, Builder::StartNavi, 0, 0, 0, {}},
    {32, 10, Builder::ZunoTip, 0, 0, 1, {{{Ask::Phone, 63}}}},
    {33, 2, Builder::PA, kVolBar, 1, 1, {{{Ask::Comm, 21}}}},
    {34, 2, Builder::PA, kVolBar, 1, 1, {{{Ask::Comm, 17}}}},
    {35, 13, Builder::Siri, 0, 0, 1, {{{Ask::Phone, 65}}}},
    {38, 14, Builder::NoNavi, 0, 0, 1, {{{Ask::PostUpdate, 0}}}},
};

// Sources.
inline constexpr int kNoSource = -1;
inline constexpr int kSourceTuner = 1;
inline constexpr int kSourceSatTuner = 9;
inline constexpr int kSourceChanger = 7;
inline constexpr int kSourceVirtualDisc = 8;
inline constexpr int kSourceNoTitle = 24;

// "LauncherLang.lng" label entries per source: for the current-source
// report (17) and for the label notice (21).
struct SourceLabel {
    int source;
    int currentEntry;
    int labelEntry;
};
inline constexpr SourceLabel kSourceLabels[] = {
    {1, 112, 112},  {2, 111, 111},  {3, 127, 127},  {4, 126, 126},  {5, 128, 128},  {28, 128, 128},
    {6, 114, 114},  {7, 129, 129},  {8, 205, 205},  {9, 226, 226},  {10, 145, 144}, {11, 131, 130},
    {12, 249, 249}, {13, 248, 248}, {14, 134, 133}, {15, 219, 219}, {19, 240, 240}, {20, 241, 241},
    {23, 235, 235}, {26, 243, 243}, {27, 247, 247},
};

// Play-state texts ("DVD.lng" entries) of the disc-like sources.
enum class StateText {
    Entry,      // the entry, "%s"
    EntrySpeed, // the entry with "X<speed>" when the speed counts
    EntryIpod,  // the entry followed by " iPod"
    Space,      // a single space
    Empty,      // an empty text
    Unchanged,  // the state text stays
};
struct StateRule {
    StateText text;
    int entry;
};
inline constexpr int kStateRows = 14; // states 0 to 13; others take the table's default
struct StateTable {
    std::array<StateRule, kStateRows> rows;
    StateRule other;
    int speedOff; // the speed that shows no factor
};
inline constexpr StateRule E(int entry) { return {StateText::Entry, entry}; }
inline constexpr StateRule S(int entry) { return {StateText::EntrySpeed, entry}; }
inline constexpr StateRule kSpace = {StateText::Space, 0};
inline constexpr StateRule kEmpty = {StateText::Empty, 0};
inline constexpr StateRule kKeep = {StateText::Unchanged, 0};

inline constexpr StateTable kDiscStates = {
    {{E(12), E(13), E(14), S(15), S(16), E(17), E(18), E(19), E(20), E(14), E(29), E(30), E(31), E(32)}},
    kEmpty, 0};
inline constexpr StateTable kChangerStates = {
    {{E(12), E(13), E(14), S(15), S(16), E(17), E(18), E(19), E(20), E(21), kSpace, kSpace, kSpace, kSpace}},
    kSpace, 0};
inline constexpr StateTable kVirtualDiscStates = {
    {{E(12), E(13), E(14), S(15), S(16), E(17), E(21), kEmpty, kEmpty, kKeep, kKeep, kKeep, kKeep, kKeep}},
    kKeep, -1};
inline constexpr StateTable kPodStates = {
    {{E(17), E(13), E(14), E(12), {StateText::EntryIpod, 26}, E(15), E(16), kEmpty, kEmpty, kEmpty, kEmpty, kEmpty,
      kEmpty, kEmpty}},
    kEmpty, 0};

// "DVD.lng" entries of the position texts.
inline constexpr int kDvdTrackEntry = 24;
inline constexpr int kDvdDiscEntry = 25;
// "LauncherLang.lng" entries of the satellite states.
inline constexpr int kSatStateOn = 79;
inline constexpr int kSatStateOther = 28;
// "TV.lng" entries of the TV states 0, 2 and 3.
inline constexpr int kTvState0 = 13;
inline constexpr int kTvState2 = 15;
inline constexpr int kTvState3 = 16;

// Report codes of the source services.
inline constexpr UINT kRadioFreq = 3;
inline constexpr UINT kSatState = 2;
inline constexpr UINT kSatChannel = 3;
inline constexpr UINT kSatQuery = 255;
inline constexpr UINT kDiscState = 2;
inline constexpr UINT kDiscTrack = 4;
inline constexpr UINT kChangerState = 1;
inline constexpr UINT kChangerTrack = 3;
inline constexpr UINT kChangerTrack2 = 13;
inline constexpr UINT kVirtualState = 1;
inline constexpr UINT kVirtualTrack = 3;
inline constexpr UINT kVirtualTrack2 = 5;
inline constexpr UINT kPodState = 2;
inline constexpr UINT kPodTrack = 3;
inline constexpr UINT kTvState = 2;
inline constexpr UINT kTvChannel = 3;
inline constexpr UINT kTvText = 4;

} // namespace notice
