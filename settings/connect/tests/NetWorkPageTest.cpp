// The 3G dial-up page through the stand-in host and services: the first-use
// and stored preselection, the operator lists of the demo's two countries,
// the exact bytes of "RasInfo.ini" after OK, OK without an operator, units
// with only \NANDFlash or with no flash root, refused operator file names,
// and CommSvc's status report.

#include "settings/connect/tests/ConnectTestSupport.h"

#include "host/Messages.h"
#include "platform/Debug.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

using namespace connecttest;
namespace fs = std::filesystem;

namespace {

constexpr UINT kNetworkPage = 18;
constexpr UINT kStatus = 6172;
constexpr UINT kSummary = 6173;
constexpr UINT kOperators = 6175;
constexpr UINT kOk = 6176;
constexpr UINT kCountries = 6178;

const std::u16string kChina = u"\u4E2D\u56FD";

// Binary mode keeps line ends as given, which the byte comparisons rely on. The temporary stream
// closes at the end of the statement, so the bytes are in the file before the page opens it.
void WriteFile(const fs::path& path, const std::string& bytes)
{
    fs::create_directories(path.parent_path());
    std::ofstream(path, std::ios::binary) << bytes;
}

std::string RasPath(const hvr::pagetest::PageFixture& f, const char* root = "HVRFlash")
{
    return (fs::path(f.Root()) / root / "RasInfo.ini").string();
}

std::vector<std::string> DialerMessages(hvr::pagetest::PageFixture& f)
{
    return f.Run().StandIns().Dialer().Messages().All();
}

// Builds the expected or stored file as one CurRas section with COUNTRY in front. The other keys
// keep the order the caller gives, and since the results are compared byte for byte, that order is
// part of the expectation.
std::string RasBytes(const std::u16string& country,
                     const std::vector<std::pair<std::u16string, std::u16string>>& keys)
{
    std::vector<std::pair<std::u16string, std::u16string>> entries = {{u"COUNTRY", country}};
    entries.insert(entries.end(), keys.begin(), keys.end());
    return IniBytes({{u"CurRas", entries}});
}

} // namespace

TEST(NetWorkPage, FirstUsePreselectsChinaAndTheInternetOperator)
{
    // No RasInfo.ini is written here, so the page falls back on its own defaults.
    auto f = MakeFixture();
    ASSERT_TRUE(f->Ready());
    f->SwitchSubPage(kNetworkPage);

    EXPECT_EQ(Rows(*f, kCountries), (std::vector<std::u16string>{kChina, u"Deutschland"}));
    EXPECT_EQ(CurrentRow(*f, kCountries), 0);
    // Sections 0, 1 and 3: the list ends at the missing section 2.
    EXPECT_EQ(Rows(*f, kOperators), (std::vector<std::u16string>{u"China Mobile", u"Internet Unicom"}));
    // The default operator "Internet" is matched as a beginning, which selects "Internet Unicom"
    // in row 1. The summary shows the default itself and not the name of the row.
    EXPECT_EQ(CurrentRow(*f, kOperators), 1);
    EXPECT_EQ(Text(*f, kSummary), u"Stored: Internet  " + kChina);
    EXPECT_EQ(Text(*f, kOk), u"OK");
    // CommSvc hands the request back with state 0.
    EXPECT_EQ(Text(*f, kStatus), u"3G network not connected");
    EXPECT_EQ(f->CloseAndCheck(), "");
}

TEST(NetWorkPage, StoredChoicePreselectsTheFirstEntryItBegins)
{
    // A stored value selects the first entry that starts with it: "Deu" finds Deutschland in row 1
    // and "Tele" finds Telekom in row 0. The operator list belongs to the selected country, so
    // without a country match there is nothing to fill it with.
    struct Case {
        const char* name;
        std::u16string country, op;
        int countryRow;
        std::vector<std::u16string> operators;
        int operatorRow;
    } cases[] = {
        {"exact", u"Deutschland", u"Vodafone", 1, {u"Telekom", u"Vodafone"}, 1},
        {"prefixes", u"Deu", u"Tele", 1, {u"Telekom", u"Vodafone"}, 0},
        {"empty values pick the first", u"", u"", 0, {u"China Mobile", u"Internet Unicom"}, 0},
        {"no match leaves the operators empty", u"France", u"Orange", -1, {}, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto f = MakeFixture();
        ASSERT_TRUE(f->Ready());
        // Has to be in place before the switch, because the page reads the stored choice as it
        // opens.
        WriteFile(RasPath(*f), RasBytes(c.country, {{u"OPERATOR", c.op}}));
        f->SwitchSubPage(kNetworkPage);
        EXPECT_EQ(CurrentRow(*f, kCountries), c.countryRow);
        EXPECT_EQ(Rows(*f, kOperators), c.operators);
        EXPECT_EQ(CurrentRow(*f, kOperators), c.operatorRow);
        // The summary repeats the stored texts even where they are just beginnings, as in "Stored:
        // Tele  Deu".
        EXPECT_EQ(Text(*f, kSummary), u"Stored: " + c.op + u"  " + c.country);
        EXPECT_EQ(f->CloseAndCheck(), "");
    }
}

TEST(NetWorkPage, OkRewritesRasInfoWholeAndTellsTheDialer)
{
    auto f = MakeFixture();
    ASSERT_TRUE(f->Ready());
    // OLDKEY is there to be lost: its absence from the bytes after OK shows that the section was
    // replaced and not merged.
    WriteFile(RasPath(*f), RasBytes(kChina, {{u"OPERATOR", u"Internet"}, {u"OLDKEY", u"gone"}}));
    f->SwitchSubPage(kNetworkPage);
    ASSERT_TRUE(f->PickRow(kCountries, 1));
    EXPECT_EQ(Rows(*f, kOperators), (std::vector<std::u16string>{u"Telekom", u"Vodafone"}));
    // A newly picked country fills the operator list but selects none of it, so the operator must
    // be picked before OK can store a full choice.
    EXPECT_EQ(CurrentRow(*f, kOperators), -1);
    ASSERT_TRUE(f->PickRow(kOperators, 1));

    // Starts just before OK, so that it covers the save. The access point and the operator name
    // must not turn up in the debug output.
    hvr::DebugCapture debug;
    ASSERT_TRUE(f->Tap(kOk));

    // "COUNTRY" first, then the operator's keys in reverse file order.
    EXPECT_EQ(ReadBytes(RasPath(*f)),
              RasBytes(u"Deutschland", {{u"PASSWD", u"vf"},
                                        {u"USER", u"vf"},
                                        {u"DIALNUM", u"*99#"},
                                        {u"APN", u"web.vodafone.de"},
                                        {u"OPERATOR", u"Vodafone"}}));
    EXPECT_EQ(Text(*f, kSummary), u"Stored: Vodafone  Deutschland");
    // Comparing the whole list also proves that the dialer is told once and not again for the
    // earlier picks.
    EXPECT_EQ(DialerMessages(*f), (std::vector<std::string>{"WM_HVRDIALERCMD(0,0)"}));
    EXPECT_FALSE(debug.Contains(u"web.vodafone.de"));
    EXPECT_FALSE(debug.Contains(u"Vodafone"));
    EXPECT_EQ(f->CloseAndCheck(), "");
}

TEST(NetWorkPage, OkWithoutOperatorWritesOnlyTheFirstCountry)
{
    // Without an operator, OK stores a country just for the first row. Picking row 1 leaves the
    // file as it was and the dialer uninformed.
    struct Case {
        const char* name;
        int country; // picked before OK; -1: the preselected first country
        bool written;
    } cases[] = {
        {"first country", -1, true},
        {"another country", 1, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto f = MakeFixture();
        ASSERT_TRUE(f->Ready());
        // "\u4E2D" begins the first country's name; no operator begins with "None".
        const std::string before = RasBytes(u"\u4E2D", {{u"OPERATOR", u"None"}, {u"KEEP", u"1"}});
        WriteFile(RasPath(*f), before);
        f->SwitchSubPage(kNetworkPage);
        if (c.country >= 0)
            ASSERT_TRUE(f->PickRow(kCountries, c.country));
        // Both cases depend on no operator being selected, so the test stops here if one is.
        ASSERT_EQ(CurrentRow(*f, kOperators), -1);
        ASSERT_TRUE(f->Tap(kOk));

        if (c.written) {
            // COUNTRY grows from its one-character beginning to the full name, while OPERATOR and
            // KEEP survive. This differs from OK with an operator, which drops the old keys.
            EXPECT_EQ(ReadBytes(RasPath(*f)), RasBytes(kChina, {{u"OPERATOR", u"None"}, {u"KEEP", u"1"}}));
            EXPECT_EQ(Text(*f, kSummary), u"Stored: None  " + kChina);
            EXPECT_EQ(DialerMessages(*f), (std::vector<std::string>{"WM_HVRDIALERCMD(0,0)"}));
        } else {
            EXPECT_EQ(ReadBytes(RasPath(*f)), before);
            EXPECT_TRUE(DialerMessages(*f).empty());
        }
        EXPECT_EQ(f->CloseAndCheck(), "");
    }
}

TEST(NetWorkPage, TheFlashRootDecidesWhereTheChoiceGoes)
{
    // HVRFlash is used when it exists, NANDFlash when it is the sole root, and with neither there
    // is no place to save.
    struct Case {
        const char* name;
        bool hvr, nand;
        const char* written; // the root folder written, or null
    } cases[] = {
        {"NAND only", false, true, "NANDFlash"},
        {"both: HVRFlash", true, true, "HVRFlash"},
        {"neither", false, false, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        connecttest::Setup setup;
        setup.hvrFlash = c.hvr;
        setup.nandFlash = c.nand;
        auto f = MakeFixture(setup);
        ASSERT_TRUE(f->Ready());
        f->SwitchSubPage(kNetworkPage);
        ASSERT_TRUE(f->PickRow(kOperators, 0));
        ASSERT_TRUE(f->Tap(kOk));

        if (c.written) {
            EXPECT_EQ(ReadBytes(RasPath(*f, c.written)),
                      RasBytes(kChina, {{u"PASSWD", u"card"},
                                        {u"USER", u"card"},
                                        {u"DIALNUM", u"*98*1#"},
                                        {u"APN", u"cmnet"},
                                        {u"OPERATOR", u"China Mobile"}}));
            EXPECT_EQ(Text(*f, kSummary), u"Stored: China Mobile  " + kChina);
            EXPECT_EQ(DialerMessages(*f).size(), 1u);
        } else {
            // With no root the tap on OK is still accepted, but it must create neither file, show
            // no stored choice and send the dialer nothing.
            EXPECT_FALSE(Exists(RasPath(*f, "HVRFlash")));
            EXPECT_FALSE(Exists(RasPath(*f, "NANDFlash")));
            EXPECT_EQ(Text(*f, kSummary), u"Stored:   ");
            EXPECT_TRUE(DialerMessages(*f).empty());
        }
        // A copy in the second root would go unnoticed by the checks above, so its absence is
        // tested here.
        if (c.hvr && c.nand)
            EXPECT_FALSE(Exists(RasPath(*f, "NANDFlash")));
        EXPECT_EQ(f->CloseAndCheck(), "");
    }
}

TEST(NetWorkPage, AnOperatorFileOutsideTheProgramFolderIsRefused)
{
    const std::u16string tooLong(300, u'a');
    // The operator file must be a plain name. A separator, a colon or two leading dots is enough
    // to refuse it, even in "..DE3G.ini", which has no separator. The last name has 300
    // characters, more than the 260 of MAX_PATH.
    struct Case {
        const char* name;
        std::u16string file;
    } cases[] = {
        {"backslash", u"..\\HVRFlash\\DE3G.ini"},
        {"slash", u"sub/DE3G.ini"},
        {"colon", u"C:DE3G.ini"},
        {"parent", u"..DE3G.ini"},
        {"path too long", tooLong},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        connecttest::Setup setup;
        // Supplies a country list of its own in which the first country stays valid and the second
        // names the file under test.
        setup.extraFiles = {WriteDataFile(
            "3GCountryInfo.ini",
            IniBytes({{u"CountryName", {{kChina, u"CN3G.ini"}, {u"Elsewhere", c.file}}}}))};
        auto f = MakeFixture(setup);
        ASSERT_TRUE(f->Ready());
        f->SwitchSubPage(kNetworkPage);
        // The list must hold operators before the pick; otherwise finding it empty afterwards
        // would not show that they were cleared.
        ASSERT_EQ(Rows(*f, kOperators).size(), 2u);

        hvr::DebugCapture debug;
        ASSERT_TRUE(f->PickRow(kCountries, 1));
        // Neither the file named nor the first country's operators.
        EXPECT_TRUE(Rows(*f, kOperators).empty());
        // The message gives the country's row, so the refusal can be told apart from a file that
        // merely has no operators.
        EXPECT_TRUE(debug.Contains(u"CNetWork: country 1: operator file"));
        ASSERT_TRUE(f->Tap(kOk));
        // With no operator loaded and a country other than the first, OK has nothing to store and
        // must not create the file.
        EXPECT_FALSE(Exists(RasPath(*f)));
        EXPECT_EQ(f->CloseAndCheck(), "");
    }
}

TEST(NetWorkPage, StatusReportsShowTheNetworkState)
{
    connecttest::Setup setup;
    // The answer 5 shows that the state is not compared with 1: a value other than 0 reads as
    // connected.
    setup.script = "answer CommSvc 257 value 5";
    auto f = MakeFixture(setup);
    ASSERT_TRUE(f->Ready());
    f->SwitchSubPage(kNetworkPage);
    EXPECT_EQ(Text(*f, kStatus), u"3G network connected");

    // The reports follow the connected state from opening, so 0 has to switch the text off and 1
    // has to bring it back. The value -1 checks that a negative state counts as connected too.
    struct Case {
        LPARAM state;
        const char16_t* text;
    } cases[] = {{0, u"3G network not connected"}, {1, u"3G network connected"}, {-1, u"3G network connected"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.state);
        f->Services().Raise(u"CommSvc", 257, hvr::SvcData::Value(c.state));
        // The text is read after the pump, once the page has handled the report.
        f->Pump();
        EXPECT_EQ(Text(*f, kStatus), c.text);
    }
    EXPECT_EQ(f->CloseAndCheck(), "");
}
