// The language page through the stand-in host and services: screens of six
// and of four languages, the delayed switch (virtual clock), the MCU numbers
// from "CountryName.lng", CommSvc's language reports, and taps that name no
// language.

#include "settings/device/tests/DeviceTestSupport.h"

#include "host/Messages.h"

#include <gtest/gtest.h>

using namespace devicetest;

namespace {

constexpr UINT kLangPage = 8;
constexpr UINT kFirstRow = 1884;
constexpr UINT kPrev = 1651;
constexpr UINT kNext = 1652;

// The host's names, in the order of the demo "CountryName.lng" (English 0,
// Deutsch 1, ... Português 7).
const std::vector<std::u16string> kNames = {u"English",  u"Deutsch", u"Français",  u"Español",
                                            u"Italiano", u"Русский", u"简体中文", u"Português"};
const std::vector<std::u16string> kFlags = {u"flag_en", u"flag_de", u"flag_fr", u"flag_es",
                                            u"flag_it", u"flag_ru", u"flag_cn", u"flag_pt"};

std::unique_ptr<hvr::pagetest::PageFixture> OpenLangPage(size_t count, size_t current, const Setup& setup = {})
{
    auto f = MakeFixture(setup);
    if (!f->Ready())
        return f;
    f->Processor().SetLanguages(std::vector<std::u16string>(kNames.begin(), kNames.begin() + count),
                                std::vector<std::u16string>(kFlags.begin(), kFlags.begin() + count));
    f->Processor().SetCurrentLanguage(kNames[current]);
    f->SwitchSubPage(kLangPage);
    return f;
}

// The texts of the shown rows 1884 to 1889, "" for a hidden one.
std::vector<std::u16string> RowTexts(const hvr::pagetest::PageFixture& f)
{
    std::vector<std::u16string> texts;
    for (UINT id = kFirstRow; id < kFirstRow + 6; ++id)
        texts.push_back(Shown(f, id) ? Text(f, id) : u"");
    return texts;
}

size_t CountHostCalls(const hvr::pagetest::PageFixture& f, const std::string& prefix)
{
    size_t count = 0;
    for (const std::string& call : const_cast<hvr::pagetest::PageFixture&>(f).Processor().Calls().All())
        if (call.rfind(prefix, 0) == 0)
            ++count;
    return count;
}

LRESULT Command(hvr::pagetest::PageFixture& f, UINT ctrlId)
{
    const LRESULT result = f.Page()->DefWindowProcW(WM_COMMAND, ctrlId, 0);
    f.Pump();
    return result;
}

} // namespace

TEST(LangSetPage, SixLanguagesFillOneScreenSevenPageByFour)
{
    const std::u16string none;
    struct Case {
        size_t count;
        bool arrows;
        std::vector<std::u16string> first;
        std::vector<std::u16string> afterNext; // after a tap on 1652
    } cases[] = {
        {6, false, {kNames[0], kNames[1], kNames[2], kNames[3], kNames[4], kNames[5]},
         {kNames[0], kNames[1], kNames[2], kNames[3], kNames[4], kNames[5]}},
        {7, true, {none, kNames[0], kNames[1], kNames[2], kNames[3], none},
         {none, kNames[4], kNames[5], kNames[6], none, none}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.count);
        auto f = OpenLangPage(c.count, 0);
        ASSERT_TRUE(f->Ready());
        EXPECT_EQ(Shown(*f, kPrev), c.arrows);
        EXPECT_EQ(Shown(*f, kNext), c.arrows);
        EXPECT_EQ(RowTexts(*f), c.first);
        // The current language's row is disabled.
        EXPECT_FALSE(Enabled(*f, c.count > 6 ? kFirstRow + 1 : kFirstRow));

        Command(*f, kNext);
        EXPECT_EQ(RowTexts(*f), c.afterNext);
        // On the last screen 1652 does nothing; 1651 goes back.
        Command(*f, kNext);
        EXPECT_EQ(RowTexts(*f), c.afterNext);
        Command(*f, kPrev);
        EXPECT_EQ(RowTexts(*f), c.first);
        // On the first screen 1651 does nothing.
        Command(*f, kPrev);
        EXPECT_EQ(RowTexts(*f), c.first);
        EXPECT_EQ(f->CloseAndCheck(), "");
    }
}

TEST(LangSetPage, TwoTapsWithinASecondApplyTheLastOnceAndTellTheMcu)
{
    auto f = OpenLangPage(7, 0);
    ASSERT_TRUE(f->Ready());
    f->Services().ClearCalls();
    ASSERT_TRUE(f->Tap(kFirstRow + 2)); // Deutsch
    f->Advance(600);
    ASSERT_TRUE(f->Tap(kFirstRow + 3)); // Français
    // The tapped row is the only disabled one.
    EXPECT_TRUE(Enabled(*f, kFirstRow + 1));
    EXPECT_TRUE(Enabled(*f, kFirstRow + 2));
    EXPECT_FALSE(Enabled(*f, kFirstRow + 3));
    f->Advance(999);
    EXPECT_EQ(CountHostCalls(*f, "SetCurLanguage"), 0u);

    f->Advance(1);
    EXPECT_EQ(CountHostCalls(*f, "SetCurLanguage"), 1u);
    EXPECT_EQ(f->Processor().CurrentLanguage(), kNames[2]);
    EXPECT_EQ(CallsOf("CommSvc"), std::vector<std::string>{"CommSvc.SendCommMsg(3,2,2)"});

    f->Advance(5000);
    EXPECT_EQ(CountHostCalls(*f, "SetCurLanguage"), 1u);
    EXPECT_EQ(f->CloseAndCheck(), "");
}

TEST(LangSetPage, TapOnTheCurrentLanguageStillSwitches)
{
    auto f = OpenLangPage(6, 4);
    ASSERT_TRUE(f->Ready());
    f->Services().ClearCalls();
    // The current row is disabled, so the host's tap cannot reach it; its
    // command can, as the flag control's command.
    Command(*f, 1655 + 4);
    f->Advance(1000);
    EXPECT_EQ(CountHostCalls(*f, "SetCurLanguage"), 1u);
    EXPECT_EQ(CallsOf("CommSvc"), std::vector<std::string>{"CommSvc.SendCommMsg(3,4,4)"});
    EXPECT_EQ(f->CloseAndCheck(), "");
}

TEST(LangSetPage, CommandsThatNameNoLanguageAreIgnored)
{
    struct Case {
        const char* name;
        size_t count;
        UINT ctrl;
    } cases[] = {
        // With several screens row 0 is the arrows' place: it would name
        // language -1.
        {"row 0 of four-row screens", 7, kFirstRow},
        {"flag beyond the list", 7, 1655 + 7},
        {"last choosable flag id", 3, 1704},
        {"row beyond the list", 3, kFirstRow + 4},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto f = OpenLangPage(c.count, 0);
        ASSERT_TRUE(f->Ready());
        const std::vector<std::u16string> before = RowTexts(*f);
        Command(*f, c.ctrl);
        f->Advance(2000);
        EXPECT_EQ(CountHostCalls(*f, "SetCurLanguage"), 0u);
        EXPECT_EQ(RowTexts(*f), before);
        EXPECT_EQ(f->CloseAndCheck(), "");
    }
}

TEST(LangSetPage, PendingSwitchDiesWithThePage)
{
    auto f = OpenLangPage(6, 0);
    ASSERT_TRUE(f->Ready());
    ASSERT_TRUE(f->Tap(kFirstRow + 1));
    f->SwitchSubPage(2);
    f->Advance(3000);
    EXPECT_EQ(CountHostCalls(*f, "SetCurLanguage"), 0u);
    EXPECT_EQ(f->CloseAndCheck(), "");
}

TEST(LangSetPage, CurrentNameListedTwiceInTheCountryFileSendsBothNumbers)
{
    const std::string country = WriteCountryFile(
        {{u"A", u"English"}, {u"B", u"Deutsch"}, {u"C", u"Français"}, {u"D", u"Deutsch"}});
    auto f = OpenLangPage(3, 0, {"", {country}});
    ASSERT_TRUE(f->Ready());
    f->Services().ClearCalls();
    ASSERT_TRUE(f->Tap(kFirstRow + 1));
    f->Advance(1000);
    EXPECT_EQ(CallsOf("CommSvc"),
              (std::vector<std::string>{"CommSvc.SendCommMsg(3,1,1)", "CommSvc.SendCommMsg(3,3,3)"}));
    EXPECT_EQ(f->CloseAndCheck(), "");
}

TEST(LangSetPage, MissingCountryFileSendsNothing)
{
    const std::string empty = WriteDataFile("CountryName.lng", "");
    auto f = OpenLangPage(3, 0, {"", {empty}});
    ASSERT_TRUE(f->Ready());
    f->Services().ClearCalls();
    ASSERT_TRUE(f->Tap(kFirstRow + 2));
    f->Advance(1000);
    EXPECT_EQ(CountHostCalls(*f, "SetCurLanguage"), 1u);
    EXPECT_TRUE(CallsOf("CommSvc").empty());
    EXPECT_EQ(f->CloseAndCheck(), "");
}

TEST(LangSetPage, LanguageReportTurnsToTheCurrentLanguagesScreenOnce)
{
    auto f = OpenLangPage(7, 0);
    ASSERT_TRUE(f->Ready());
    const std::u16string none;
    f->Processor().SetCurrentLanguage(kNames[5]);
    f->Services().Raise(u"CommSvc", 16, hvr::SvcData::Value(5));
    f->Pump();
    EXPECT_EQ(RowTexts(*f), (std::vector<std::u16string>{none, kNames[4], kNames[5], kNames[6], none, none}));
    // The marked row is still the one found at creation, not the reported one.
    EXPECT_TRUE(Enabled(*f, kFirstRow + 2));

    // The same report again changes nothing, even though the host's current
    // language moved on.
    f->Processor().SetCurrentLanguage(kNames[0]);
    f->Services().Raise(u"CommSvc", 16, hvr::SvcData::Value(5));
    f->Pump();
    EXPECT_EQ(RowTexts(*f), (std::vector<std::u16string>{none, kNames[4], kNames[5], kNames[6], none, none}));
    // A new report follows the host.
    f->Services().Raise(u"CommSvc", 16, hvr::SvcData::Value(0));
    f->Pump();
    EXPECT_EQ(RowTexts(*f), (std::vector<std::u16string>{none, kNames[0], kNames[1], kNames[2], kNames[3], none}));
    EXPECT_EQ(f->CloseAndCheck(), "");
}

TEST(LangSetPage, InitPageAsksTheHostAndFlagsGetTheirPictures)
{
    auto f = OpenLangPage(3, 1);
    ASSERT_TRUE(f->Ready());
    const std::vector<std::string> calls = f->Processor().Calls().All();
    EXPECT_NE(std::find(calls.begin(), calls.end(), "SendHostCommand(1003)"), calls.end());
    EXPECT_NE(std::find(calls.begin(), calls.end(), "GetLanguageList()"), calls.end());
    // Flag i carries picture i of the flag skin, is disabled and collapsed.
    for (UINT i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(Images(*f, 1655 + i), (std::vector<int>{static_cast<int>(i), static_cast<int>(i)}));
        EXPECT_FALSE(Enabled(*f, 1655 + i));
        EXPECT_EQ(CtrlBox(*f, 1655 + i), (Box{0, 0, 0, 0}));
    }
    EXPECT_FALSE(Enabled(*f, 1543)); // the menu marks the page's button
    EXPECT_EQ(f->CloseAndCheck(), "");
}
