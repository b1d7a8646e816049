#pragma once
// NoticeDeck's numbers: page and files, control ids, service codes, the
// fixed status-icon controls, the layout groups of the notice slots, the
// style table (builder, layout group and follow-up requests of each notice
// style), and the label and state texts of the source read-outs.

#include "common/PageBox.h"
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
inline constexpr int kSourceDisc = 2;      // 2 to 4: the disc service's sources
inline constexpr int kSourceDiscLast = 4;
inline constexpr int kSourceIpod = 5;
inline constexpr int kSourceAux = 6;
inline constexpr int kSourceChanger = 7;
inline constexpr int kSourceVirtualDisc = 8;
inline constexpr int kSourceSatTuner = 9;
inline constexpr int kSourceTv = 10;
inline constexpr int kSourceAvIn = 11;
inline constexpr int kSourceOnline = 23;
inline constexpr int kSourceNoTitle = 24;
inline constexpr int kSourceIpod2 = 28;

inline constexpr int kSecondsPerMinute = 60;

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
// Satellite tuner states (report 2).
inline constexpr LPARAM kSatLive = 1;
inline constexpr LPARAM kSatQuietFirst = 2; // 2 and 3 show no state
inline constexpr LPARAM kSatQuietLast = 3;
// TV states (report 2) with their texts; another state shows none.
struct TvState {
    LPARAM state;
    LPCWSTR file;
    int entry;
};
inline constexpr TvState kTvStates[] = {{0, kTvLang, 13}, {2, kTvLangMixed, 15}, {3, kTvLang, 16}};
inline constexpr LPARAM kTvNoChannel = 0;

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

namespace notice {

// --- Notice builders ---------------------------------------------------------

// Colours.
inline constexpr COLORREF kEntryLineColour = 0x121110;
inline constexpr COLORREF kPhoneTextColour = 0x0F0F0F;

// Fonts (height, weight).
inline constexpr int kFontBar = 32;
inline constexpr int kWeightBar = 500;
inline constexpr int kFontEntryLine = 38;
inline constexpr int kWeightEntryLine = 400;
inline constexpr int kFontPhoneText = 38;
inline constexpr int kFontPhoneTime = 30;
inline constexpr int kWeightPhone = 600;
inline constexpr int kFontPromptKey = 28;

// The volume and audio bar (styles 1, 4 to 9, 14 to 16, 33, 34); places
// from the slot's corner.
inline constexpr int kBarImage = 39;
inline constexpr int kSliderImages[] = {64, 65};
inline constexpr int kMarkImages[] = {30, 50};
inline constexpr Box kBarBox = {0, 0, 461, 67};
inline constexpr Box kBarNumberBox = {420, 0, 30, 67};
inline constexpr Box kVolLeftBox = {24, 12, 42, 42};
inline constexpr Box kVolLeftTextBox = {5, 0, 80, 67};
inline constexpr Box kVolSliderBox = {138, 0, 280, 67};
inline constexpr Box kVolMarkBox = {89, 0, 49, 67};
inline constexpr Box kTextSliderBox = {80, 0, 340, 67};

// What the volume bars' left end shows per kind (AddVolCtrls' second
// argument): kinds 0 to 2 an icon and the number in 4880, kinds 3 to 6 an
// "Audio.lng" name and the number in 4891.
struct VolKind {
    int image;     // kNoImage: the text entry instead
    int textEntry; // 0: no text
};
inline constexpr VolKind kVolKinds[] = {
    {62, 0}, {56, 0}, {29, 0}, {kNoImage, 1}, {kNoImage, 2}, {kNoImage, 3}, {kNoImage, 4},
};
inline constexpr int kVolKindsWithIcon = 3;

// The media strip (style 24), from the slot's corner.
struct MediaPart {
    UINT id;
    const GUID* kind;
    Box box;
    int image; // kNoImage: a text
};
inline constexpr MediaPart kMediaStrip[] = {
    {4908, &CtrlKindImage, {0, 0, 461, 67}, 66},
    {4909, &CtrlKindText, {0, 0, 107, 67}, kNoImage},
    {4910, &CtrlKindText, {107, 0, 354, 67}, kNoImage},
};

// AudioSvc reports that fill the bar.
inline constexpr UINT kAudioValue3 = 3;
inline constexpr UINT kAudioEq = 5;
inline constexpr UINT kAudioLoudness = 12;
inline constexpr UINT kAudioBalance = 13;
inline constexpr UINT kAudioPhoneVolume = 15;
inline constexpr UINT kAudioNavVolume = 16;
inline constexpr int kAudioEqEntry = 23;     // "Audio.lng" entry of EQ preset 0
inline constexpr int kAudioEqPresets = 6;    // presets 0 to 5
inline constexpr int kAudioLoudnessEntry = 13;
inline constexpr int kAudioBalanceEntry = 14;

// AudioSvc reports that fill a bar: the style a slot must show for the
// report to count, and what it fills.
enum class AudioFill { Tone, Value3, Eq, Loudness, Balance, Volume };
struct AudioRow {
    UINT code;
    int style;
    AudioFill fill;
    int leftImage; // the volume bars' left end
};
inline constexpr AudioRow kAudioRows[] = {
    {0, 4, AudioFill::Tone, 0},
    {1, 5, AudioFill::Tone, 0},
    {2, 6, AudioFill::Tone, 0},
    {kAudioValue3, 7, AudioFill::Value3, 0},
    {kAudioEq, 14, AudioFill::Eq, 0},
    {kAudioLoudness, 8, AudioFill::Loudness, 0},
    {kAudioBalance, 9, AudioFill::Balance, 0},
    {kAudioVolume, 1, AudioFill::Volume, 62},
    {kAudioPhoneVolume, 16, AudioFill::Volume, 56},
    {kAudioNavVolume, 15, AudioFill::Volume, 29},
};

// The keypad (styles 12 and 19).
inline constexpr UINT kKeyBeside = 4866;
inline constexpr UINT kKeyLastRow = 4877;
inline constexpr UINT kKeyWide = 4879;
inline constexpr int kKeypadLowShift = 36; // style 19 sits this much lower
inline constexpr int kKeypadImage = 26;
inline constexpr int kKeypadLowImage = 27;
inline constexpr Box kKeypadBox = {0, 0, 455, 455};
inline constexpr Box kKeyEntryBox = {14, 14, 294, 72};
inline constexpr Box kKeyBesideBox = {308, 14, 132, 74};
inline constexpr int kKeyBesideImages[2] = {58, 57};
inline constexpr int kKeyWideImages[2] = {38, 37};
inline constexpr int kKeyWideLowImages[2] = {36, 35};
inline constexpr int kKeyLastRowImages[2] = {5, 4};
inline constexpr int kKeyWideWidth = 283;
inline constexpr int kKeyWideHeight = 83;
inline constexpr int kKeyLastRowWidth = 106;
inline constexpr int kKeyLastRowHeight = 65;
struct GridKey {
    UINT id;
    int images[2];
    UINT key;
};
inline constexpr GridKey kGridKeys[] = {
    {4868, {3, 2}, 24},   {4869, {7, 6}, 25},   {4870, {9, 8}, 26},   {4871, {11, 10}, 27}, {4872, {13, 12}, 28},
    {4873, {15, 14}, 29}, {4874, {17, 16}, 30}, {4875, {19, 18}, 31}, {4876, {21, 20}, 32}, {4878, {1, 0}, 23},
};
inline constexpr int kGridKeyWidth = 137;
inline constexpr int kGridKeyHeight = 83;
inline constexpr int kGridColumns = 3;
inline constexpr int kGridFirstX = 12;
inline constexpr int kGridFirstY = 10;
inline constexpr int kGridLowFirstY = 15;
inline constexpr int kGridStepX = 148;
inline constexpr int kGridStepY = 87;
inline constexpr int kLastRowStepX = 115;
inline constexpr UINT kKeyBesideKey = 34;
inline constexpr UINT kKeyLastRowKey = 33;
inline constexpr UINT kKeyWideKey = 36;

// A control of a notice panel: kind, place from the panel's corner, images
// and key (0: none).
struct PanelCtrl {
    UINT id;
    const GUID* kind;
    int x, y, cx, cy;
    int imageCount;
    int images[2];
    UINT key;
    bool common;
};

// The phone notice (style 2), in build order.
inline constexpr PanelCtrl kPhoneCtrls[] = {
    {4892, &CtrlKindImage, 0, 0, 615, 356, 1, {31, 0}, 0, false},
    {4899, &CtrlKindButton, 528, 13, 58, 40, 2, {46, 45}, 160, true},
    {4895, &CtrlKindButton, 317, 231, 207, 101, 2, {52, 51}, 4, false},
    {4893, &CtrlKindButton, 192, 106, 233, 107, 2, {48, 47}, 1, false},
    {4894, &CtrlKindButton, 91, 231, 233, 107, 2, {41, 40}, 3, false},
    {4896, &CtrlKindText, 53, 13, 347, 75, 0, {}, 0, false},
    {4898, &CtrlKindText, 406, 56, 152, 30, 0, {}, 0, false},
};

// The vehicle read-outs (styles 25, 26): reserved controls at the empty
// rectangle, with the text format of each text field (0: an image).
struct ReservedCtrl {
    UINT id;
    UINT format;
};
inline constexpr ReservedCtrl kOilHostCtrls[] = {
    {4912, 0},  {4913, 0},  {4914, 0},  {4915, 0},  {4916, 37}, {4917, 37}, {4918, 38},
    {4919, 38}, {4920, 37}, {4921, 37}, {4922, 37}, {4923, 38}, {4924, 38}, {4925, 38},
    {4926, 37}, {4927, 37}, {4928, 37}, {4929, 38}, {4930, 38}, {4931, 38},
};
inline constexpr ReservedCtrl kWarningCtrls[] = {{4943, 0}, {4944, 0}, {4945, 38}};

// The prompt panels (styles 30, 31, 32, 38) over "ZunoNoticeDeck.QSkin",
// texts from "TavOnline.lng".
enum class PromptPart { Picture, Text, Key };
struct PromptCtrl {
    UINT id;
    PromptPart part;
    int x, y, cx, cy;
    int images[2];
    int imageCount;
    int text; // "TavOnline.lng" entry: prompt text or caption; -1: none
    UINT key;
};
struct PromptPanel {
    int group;
    std::array<PromptCtrl, 4> ctrls;
    int count;
    bool textAgain; // the prompt text is read again on every build
};
inline constexpr PromptCtrl Picture(UINT id) { return {id, PromptPart::Picture, 0, 0, 445, 240, {6, 0}, 1, -1, 0}; }
inline constexpr PromptCtrl PromptText(UINT id, int x, int text)
{
    return {id, PromptPart::Text, x, 10, 405, 158, {0, 0}, 0, text, 0};
}
inline constexpr PromptCtrl LeftKey(UINT id, UINT key) { return {id, PromptPart::Key, 7, 168, 216, 65, {1, 0}, 2, 5, key}; }
inline constexpr PromptCtrl RightKey(UINT id, UINT key)
{
    return {id, PromptPart::Key, 223, 168, 216, 65, {3, 2}, 2, 4, key};
}
inline constexpr PromptCtrl WideKey(UINT id, UINT key) { return {id, PromptPart::Key, 7, 168, 431, 65, {5, 4}, 2, 5, key}; }
inline constexpr PromptPanel kConnectPanel = {
    10, {{Picture(5007), PromptText(5008, 10, 9), LeftKey(5009, 82), RightKey(5010, 115)}}, 4, false};
inline constexpr PromptPanel kStartNaviPanel = {
    10, {{Picture(5011), PromptText(5012, 10, 10), LeftKey(5013, 15), RightKey(5014, 115)}}, 4, false};
inline constexpr PromptPanel kZunoTipPanel = {
    10, {{Picture(5015), PromptText(5017, 10, -1), WideKey(5018, 114)}}, 3, false};
inline constexpr PromptPanel kNoNaviPanel = {
    14, {{Picture(5023), PromptText(5024, 18, 11), WideKey(5025, 130)}}, 3, true};

// The voice-assistant panel (style 35) over "VOICE.QSkin", group 13.
inline constexpr int kVoiceGroup = 13;
inline constexpr PanelCtrl kVoiceCtrls[] = {
    {5019, &CtrlKindImage, 0, 0, 546, 349, 1, {0, 0}, 0, false},
    {5020, &CtrlKindCheck, 152, 19, 204, 198, 2, {8, 9}, 125, true},
    {5021, &CtrlKindButton, 123, 252, 312, 84, 2, {5, 4}, 121, true},
    {5022, &CtrlKindButton, 463, -26, 83, 67, 2, {7, 6}, 205, true},
};

} // namespace notice
