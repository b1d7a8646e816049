// The Wi-Fi page through the stand-in host and WlanSvc: the security labels
// and signal icons, connect with and without a key, the keyboard, reports 16
// and 17 keeping rows and records together, the card and connect notices and
// the card-notice timer.

#include "settings/connect/tests/ConnectTestSupport.h"

#include "host/Messages.h"
#include "platform/Debug.h"

#include <gtest/gtest.h>

using namespace connecttest;

namespace {

constexpr UINT kWifiPage = 20;
constexpr UINT kList = 6162;
constexpr UINT kConnect = 6169;
constexpr UINT kForget = 6197;
constexpr UINT kRescan = 6168;
constexpr UINT kNotice = 6198;
constexpr UINT kFirstIcon = 6180;
constexpr UINT kPanel = 6237;
constexpr UINT kKeyA = 6238;
constexpr UINT kDigit0 = 6264;
constexpr UINT kBackspace = 6274;
constexpr UINT kKeyOk = 6275;
constexpr UINT kSpace = 6276;
constexpr UINT kMode = 6277;
constexpr UINT kCancel = 6278;
constexpr UINT kDisplay = 6279;
constexpr UINT kHash = 6285;

// Authentication modes and privacy values.
constexpr INT kOpen = 0, kShared = 1, kWpaPsk = 4, kWpa2Psk = 7;
constexpr INT kWep = 0, kNoPrivacy = 1, kTkip = 2;

constexpr const char* kCardPresent = "answer WlanSvc 1 value 1\n";

std::unique_ptr<hvr::pagetest::PageFixture> OpenWifi(const std::vector<LISTWIFIITEMINFO>& networks,
                                                     const std::string& script = kCardPresent)
{
    connecttest::Setup setup;
    setup.script = script;
    auto f = MakeFixture(setup);
    if (!f->Ready())
        return f;
    for (size_t i = 0; i < networks.size(); ++i)
        AddNetwork(*f, static_cast<DWORD>(i), networks[i]);
    f->SwitchSubPage(kWifiPage);
    return f;
}

std::vector<std::string> WlanCommands()
{
    std::vector<std::string> commands;
    for (const std::string& call : CallsOf("WlanSvc"))
        if (call.rfind("WlanSvc.PostWifiCmd(43779,1,", 0) == 0 || call.rfind("WlanSvc.PostWifiCmd(43779,5,", 0) == 0 ||
            call.rfind("WlanSvc.PostWifiCmd(43779,2,", 0) == 0)
            commands.push_back(call);
    return commands;
}

void Type(hvr::pagetest::PageFixture& f, const std::vector<UINT>& keys)
{
    for (UINT key : keys)
        ASSERT_TRUE(f.Tap(key)) << key;
}

bool KeyboardShown(const hvr::pagetest::PageFixture& f)
{
    return Shown(f, kPanel) && Shown(f, kKeyOk);
}

} // namespace

TEST(WifiPage, RowsShowTheSecurityLabelAndTheSignalIcon)
{
    struct Case {
        INT privacy, authMode, rssi;
        const char16_t* row;
        int image;
        bool needsKey;
    } cases[] = {
        {kWep, kOpen, -60, u"Net(WEP) | ", 5, false},      // labelled WEP, yet open
        {kWep, kWpa2Psk, -90, u"Net(WEP) | ", 0, true},    // level 1
        {kNoPrivacy, kWpa2Psk, -91, u"Net(PUBLIC) | ", 3, false},
        {kTkip, kOpen, -82, u"Net(PUBLIC) | ", 3, false},  // level 1
        {kTkip, kShared, -81, u"Net(SHARED) | ", 1, true}, // level 2
        {kTkip, 3, -71, u"Net(WPA) | ", 2, true},          // level 3
        {kTkip, kWpaPsk, -68, u"Net(WPA PSK) | ", 2, true},
        {kTkip, 5, -67, u"Net(WPA None) | ", 2, true},     // level 4
        {kTkip, 6, -72, u"Net(WPA2) | ", 1, true},
        {kTkip, kWpa2Psk, 0, u"Net(WPA2 PSK) | ", 2, true},
        {kTkip, 2, -95, u"Net(WPA WPA2) | ", 0, true},
        {kTkip, 8, -95, u"Net(WPA WPA2) | ", 0, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.privacy) + "/" + std::to_string(c.authMode) + "/" + std::to_string(c.rssi));
        auto f = OpenWifi({Network(0, u"Net", 0, c.authMode, c.privacy, c.rssi)});
        ASSERT_TRUE(f->Ready());
        EXPECT_EQ(Rows(*f, kList), (std::vector<std::u16string>{c.row}));
        EXPECT_TRUE(Shown(*f, kFirstIcon));
        EXPECT_EQ(Images(*f, kFirstIcon), (std::vector<int>{c.image}));
        EXPECT_FALSE(Shown(*f, kFirstIcon + 1));

        ASSERT_TRUE(f->PickRow(kList, 0));
        ASSERT_TRUE(f->Tap(kConnect));
        EXPECT_EQ(KeyboardShown(*f), c.needsKey);
        EXPECT_EQ(WlanCommands().size(), c.needsKey ? 0u : 1u);
        EXPECT_EQ(f->CloseAndCheck(), "");
    }
}

TEST(WifiPage, ConnectingASavedNetworkNeedsNoKeyAndShowsTheConnection)
{
    auto f = OpenWifi({Network(0, u"Home", 1, kWpa2Psk, kTkip, -50)});
    ASSERT_TRUE(f->Ready());
    EXPECT_EQ(Rows(*f, kList), (std::vector<std::u16string>{u"Home(WPA2 PSK) | Saved"}));
    EXPECT_FALSE(Shown(*f, kNotice));
    EXPECT_TRUE(Enabled(*f, kConnect));

    ASSERT_TRUE(f->PickRow(kList, 0));
    ASSERT_TRUE(f->Tap(kConnect));
    EXPECT_FALSE(KeyboardShown(*f));
    EXPECT_EQ(WlanCommands(), (std::vector<std::string>{"WlanSvc.PostWifiCmd(43779,1,\"Home\",\"\")"}));
    // WlanSvc reports state 1 and the connected network: nothing to tell.
    EXPECT_FALSE(Shown(*f, kNotice));
    EXPECT_TRUE(Enabled(*f, kConnect));

    // Forget blanks the marker at once; WlanSvc reports the row again.
    ASSERT_TRUE(f->Tap(kForget));
    EXPECT_EQ(WlanCommands().back(), "WlanSvc.PostWifiCmd(43779,5,\"Home\")");
    EXPECT_EQ(Rows(*f, kList), (std::vector<std::u16string>{u"Home(WPA2 PSK) | "}));
    EXPECT_EQ(f->CloseAndCheck(), "");
}

TEST(WifiPage, TheKeyboardTypesByModeAndMasksTheKey)
{
    auto f = OpenWifi({Network(0, u"Office", 0, kWpa2Psk, kTkip, -50)});
    ASSERT_TRUE(f->Ready());
    EXPECT_FALSE(KeyboardShown(*f));
    ASSERT_TRUE(f->PickRow(kList, 0));
    ASSERT_TRUE(f->Tap(kConnect));
    ASSERT_TRUE(KeyboardShown(*f));
    EXPECT_EQ(Text(*f, kKeyA), u"A");
    EXPECT_EQ(Text(*f, kDigit0 + 7), u"7");
    EXPECT_FALSE(Shown(*f, kHash));

    hvr::DebugCapture debug;
    Type(*f, {kBackspace});                       // nothing to remove
    EXPECT_EQ(Text(*f, kDisplay), u"");
    Type(*f, {kKeyA + 1, kDigit0 + 4, kSpace});   // "B4 "
    Type(*f, {kMode});                            // small letters
    EXPECT_EQ(Text(*f, kKeyA), u"a");
    Type(*f, {kKeyA + 25});                       // "z"
    Type(*f, {kMode});                            // symbols
    EXPECT_EQ(Text(*f, kKeyA), u"=");
    EXPECT_FALSE(Shown(*f, kSpace));
    EXPECT_TRUE(Shown(*f, kHash));                // switched into with the keyboard open
    Type(*f, {kKeyA, kHash, kBackspace, kHash});  // "=", "#", back, "#"
    EXPECT_EQ(Text(*f, kDisplay), u"******");
    ASSERT_TRUE(f->Tap(kKeyOk));

    EXPECT_FALSE(KeyboardShown(*f));
    EXPECT_EQ(WlanCommands(), (std::vector<std::string>{"WlanSvc.PostWifiCmd(43779,1,\"Office\",\"B4 z=#\")"}));
    EXPECT_FALSE(debug.Contains(u"B4 z=#"));
    EXPECT_FALSE(debug.Contains(u"z=#"));

    // The next opening, still in symbol mode, keeps 6285 hidden; the key
    // starts empty.
    ASSERT_TRUE(f->Tap(kConnect));
    ASSERT_TRUE(KeyboardShown(*f));
    EXPECT_FALSE(Shown(*f, kHash));
    EXPECT_TRUE(Shown(*f, kHash - 1));
    EXPECT_EQ(Text(*f, kDisplay), u"");
    // OK with an empty key keeps the keyboard open; cancel closes it.
    ASSERT_TRUE(f->Tap(kKeyOk));
    EXPECT_TRUE(KeyboardShown(*f));
    ASSERT_TRUE(f->Tap(kCancel));
    EXPECT_FALSE(KeyboardShown(*f));
    EXPECT_EQ(WlanCommands().size(), 1u);
    EXPECT_EQ(f->CloseAndCheck(), "");
}

TEST(WifiPage, TheKeyTakesAPassphraseOf63OrAHexKeyOf64)
{
    struct Case {
        const char* name;
        UINT filler;     // the key typed 63 times
        UINT sixtyFourth, sixtyFifth;
        size_t length;   // after both
    } cases[] = {
        {"hex digits", kDigit0 + 9, kKeyA + 5, kDigit0, 64},     // "9" x 63, "F"; the 65th is ignored
        {"a passphrase", kKeyA + 6, kKeyA, kDigit0, 63},          // "G" x 63: no 64th
        {"hex, then not", kDigit0 + 1, kKeyA + 6, kKeyA + 7, 63}, // "1" x 63, "G", "H"
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto f = OpenWifi({Network(0, u"Office", 0, kWpa2Psk, kTkip, -50)});
        ASSERT_TRUE(f->Ready());
        ASSERT_TRUE(f->PickRow(kList, 0));
        ASSERT_TRUE(f->Tap(kConnect));
        Type(*f, std::vector<UINT>(63, c.filler));
        EXPECT_EQ(Text(*f, kDisplay), std::u16string(63, u'*'));
        Type(*f, {c.sixtyFourth, c.sixtyFifth});
        EXPECT_EQ(Text(*f, kDisplay), std::u16string(c.length, u'*'));
        EXPECT_EQ(f->CloseAndCheck(), "");
    }
}

TEST(WifiPage, RowsAndRecordsStayTogetherThroughAddsAndRemovals)
{
    LISTWIFIITEMINFO a = Network(7, u"A", 1, kWpa2Psk, kTkip, -50);
    LISTWIFIITEMINFO b = Network(7, u"B", 1, kWpa2Psk, kTkip, -95);
    LISTWIFIITEMINFO c = Network(7, u"C", 1, kOpen, kNoPrivacy, -60);
    auto f = OpenWifi({});
    ASSERT_TRUE(f->Ready());
    // The records' own nIndex does not place them.
    for (LISTWIFIITEMINFO* record : {&a, &b, &c})
        WifiReport(*f, 16, reinterpret_cast<LPARAM>(record));
    EXPECT_EQ(Rows(*f, kList), (std::vector<std::u16string>{u"A(WPA2 PSK) | Saved", u"B(WPA2 PSK) | Saved",
                                                          u"C(PUBLIC) | Saved"}));

    // A listed record is refreshed in its row.
    b.bSaved = 0;
    b.nRssi = -50;
    WifiReport(*f, 16, reinterpret_cast<LPARAM>(&b));
    EXPECT_EQ(Rows(*f, kList)[1], u"B(WPA2 PSK) | ");
    EXPECT_EQ(Images(*f, kFirstIcon + 1), (std::vector<int>{2}));

    // Removing B moves C up, with its icon; connect on row 1 is C's.
    WifiReport(*f, 17, reinterpret_cast<LPARAM>(&b));
    EXPECT_EQ(Rows(*f, kList), (std::vector<std::u16string>{u"A(WPA2 PSK) | Saved", u"C(PUBLIC) | Saved"}));
    EXPECT_EQ(Images(*f, kFirstIcon + 1), (std::vector<int>{5}));
    EXPECT_FALSE(Shown(*f, kFirstIcon + 2));
    ASSERT_TRUE(f->PickRow(kList, 1));
    ASSERT_TRUE(f->Tap(kConnect));
    EXPECT_EQ(WlanCommands(), (std::vector<std::string>{"WlanSvc.PostWifiCmd(43779,1,\"C\",\"\")"}));

    // An unlisted record and a null one change nothing.
    WifiReport(*f, 17, reinterpret_cast<LPARAM>(&b));
    WifiReport(*f, 16, 0);
    EXPECT_EQ(Rows(*f, kList).size(), 2u);

    // No card empties both; a record reported afterwards is row 0.
    WifiReport(*f, 1, 0);
    EXPECT_TRUE(Rows(*f, kList).empty());
    EXPECT_TRUE(Shown(*f, kNotice));
    EXPECT_EQ(Text(*f, kNotice), u"No Wi-Fi card");
    EXPECT_FALSE(Enabled(*f, kConnect));
    WifiReport(*f, 1, 1);
    WifiReport(*f, 16, reinterpret_cast<LPARAM>(&c));
    EXPECT_EQ(Rows(*f, kList), (std::vector<std::u16string>{u"C(PUBLIC) | Saved"}));
    ASSERT_TRUE(f->PickRow(kList, 0));
    ASSERT_TRUE(f->Tap(kConnect));
    EXPECT_EQ(WlanCommands().back(), "WlanSvc.PostWifiCmd(43779,1,\"C\",\"\")");

    // Report 17 with 0 empties the list.
    WifiReport(*f, 17, 0);
    EXPECT_TRUE(Rows(*f, kList).empty());
    EXPECT_FALSE(Shown(*f, kFirstIcon));
    EXPECT_EQ(f->CloseAndCheck(), "");
}

TEST(WifiPage, RescanBringsTheListInLineWithWlanSvc)
{
    auto f = OpenWifi({Network(0, u"A", 0, kOpen, kNoPrivacy, -50), Network(1, u"B", 0, kOpen, kNoPrivacy, -50)});
    ASSERT_TRUE(f->Ready());
    ASSERT_EQ(Rows(*f, kList).size(), 2u);
    f->Services().Reset();
    AddNetwork(*f, 1, Network(1, u"B", 1, kOpen, kNoPrivacy, -50));
    AddNetwork(*f, 2, Network(2, u"N", 0, kOpen, kNoPrivacy, -50));
    ASSERT_TRUE(f->Tap(kRescan));
    EXPECT_EQ(Rows(*f, kList), (std::vector<std::u16string>{u"B(PUBLIC) | Saved", u"N(PUBLIC) | "}));
    EXPECT_EQ(f->CloseAndCheck(), "");
}

TEST(WifiPage, NoticeFollowsTheCardAndConnectReports)
{
    auto f = OpenWifi({}, "");
    ASSERT_TRUE(f->Ready());
    // Before any card report: the notice line is hidden, its text "no card".
    EXPECT_FALSE(Shown(*f, kNotice));
    EXPECT_EQ(Text(*f, kNotice), u"No Wi-Fi card");

    struct Step {
        UINT code;
        LPARAM value;
        bool shown;
        const char16_t* text;
        bool enabled;
    } steps[] = {
        {1, 1, false, u"No Wi-Fi card", true},      // card: notice hidden
        {6, 0, true, u"Connecting...", true},       // not connected yet
        {6, 2, true, u"Connection failed", false},  // state 2 disables
        {6, 1, false, u"Connecting...", true},      // connected
        {7, 2, true, u"Disconnect failed", false},  // state 2 keeps the connection
        {7, 1, false, u"Disconnected", true},
        {3, 9, false, u"Disconnected", true},       // changes nothing
        {4, 9, false, u"Disconnected", true},
        {1, 1, false, u"Disconnected", true},       // same card state again
    };
    for (const Step& s : steps) {
        SCOPED_TRACE(std::to_string(s.code) + ":" + std::to_string(s.value));
        WifiReport(*f, s.code, s.value);
        EXPECT_EQ(Shown(*f, kNotice), s.shown);
        EXPECT_EQ(Text(*f, kNotice), s.text);
        EXPECT_EQ(Enabled(*f, kConnect), s.enabled);
    }
    EXPECT_EQ(f->CloseAndCheck(), "");
}

TEST(WifiPage, TheCardNoticeTimerHidesTheNoticeUntilThePageCloses)
{
    auto f = OpenWifi({});
    ASSERT_TRUE(f->Ready());
    WifiReport(*f, 6, 0);
    ASSERT_TRUE(Shown(*f, kNotice));
    f->Advance(2999);
    EXPECT_TRUE(Shown(*f, kNotice));
    f->Advance(1);
    EXPECT_FALSE(Shown(*f, kNotice));
    // The timer keeps running; the notice shown again goes again.
    WifiReport(*f, 7, 0);
    ASSERT_TRUE(Shown(*f, kNotice));
    f->Advance(3000);
    EXPECT_FALSE(Shown(*f, kNotice));

    // Opening another page closes this one and stops its timer.
    f->SwitchSubPage(18);
    f->Advance(6000);
    EXPECT_EQ(f->CloseAndCheck(), "");
}
