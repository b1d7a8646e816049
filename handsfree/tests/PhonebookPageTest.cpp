// The phone book page through the stand-in host, PhoneLinkSvc and the host's
// phone-book store: the download (one contact at a time, sorted by the store;
// all pairings at once), the search keyboard with its four layouts and its
// limit, and dialling.

#include "handsfree/tests/HandsfreeTestSupport.h"

#include "host/Messages.h"
#include "host/PhoneLinkBlocks.h"

#include <gtest/gtest.h>

#include <cstring>

namespace {

using namespace hftest;

// Contacts enter the page one by one as code 60 or all together as code 61, and the results are
// read in two places: the rows of the page's list and the call log of the store. A Book brings the
// page to the state most tests start from. The store's log is not cleared between steps, so a test
// notes its length with Mark and looks at what StoreCalls finds after it. The search text and the
// keyboard layout carry over from tap to tap, which makes the order of taps part of each test.
constexpr UINT kList = 5189;
constexpr UINT kSearchText = 5292;

// The block is zeroed first, so a name or number shorter than its field ends in zero. List 1 is
// the kind whose contacts become rows.
std::vector<BYTE> Contact(int list, int index, const std::u16string& name, const std::u16string& number)
{
    std::vector<BYTE> block(sizeof(BTLISTITEMINFO), 0);
    PutInt(block, 0, list);
    PutInt(block, 8, index);
    PutInt(block, 12, 4);
    PutText(block, 152, number);
    PutText(block, 416, name);
    return block;
}

// Contacts sent without an index all carry 1, so the order of the rows cannot come from it.
void SendContact(hvr::pagetest::PageFixture& f, const std::u16string& name, const std::u16string& number,
                 int index = 1)
{
    Report(f, 60, hvr::SvcData::Block(Contact(1, index, name, number)));
}

// A second cell that is missing reads as empty text, but each row must have a first cell.
std::vector<std::u16string> Rows(const CHVRPage* page)
{
    std::vector<std::u16string> rows;
    const hvr::host::ControlState* state = StateOf(page, kList);
    if (!state)
        return rows;
    for (const auto& row : state->list.rows)
        rows.push_back(row[0].text + u" | " + (row.size() > 1 ? row[1].text : u""));
    return rows;
}

// The store's calls since `from`.
std::vector<std::string> StoreCalls(hvr::pagetest::PageFixture& f, size_t from)
{
    // A start beyond the log's end is cut to its size and gives an empty result.
    const std::vector<std::string> all = f.PhoneBook().Calls().All();
    return std::vector<std::string>(all.begin() + static_cast<std::ptrdiff_t>(std::min(from, all.size())), all.end());
}

using Contacts = std::vector<std::pair<std::u16string, std::u16string>>;

// A phone book page with a downloaded book and its keyboard open.
struct Book {
    std::unique_ptr<hvr::pagetest::PageFixture> f = MakeFixture({.subPage = 5});
    CHVRPage* page = nullptr;

    // The contacts go first, code 25 then ends the loading state, and 5293 opens the keyboard
    // last. The page pointer is not checked here.
    explicit Book(const Contacts& contacts)
    {
        page = PageWithSubId(5);
        for (const auto& contact : contacts)
            SendContact(*f, contact.first, contact.second);
        ReportValue(*f, 25, 0);
        f->Tap(5293);
    }
    size_t Mark() const { return f->PhoneBook().Calls().All().size(); }
};

// Without "PhoneBookPage.xml" the page builds its controls itself.
TEST(PhonebookPage, CodeBuiltControlsAsTheLayoutTableGivesThem)
{
    // No Book is used, because its contacts and its open keyboard would change the controls from
    // how the page built them.
    auto f = MakeFixture({.subPage = 5});
    const CHVRPage* page = PageWithSubId(5);
    ASSERT_NE(page, nullptr);
    ExpectBuiltCtrls(page, {
        {5184, {297, 51, 404, 113}, {24, 111, 24, 26}, true, true},
        {5293, {404, 51, 511, 113}, {102, 101, 102, 103}, true, false},
        {5187, {510, 51, 617, 113}, {124, 123, 124, 125}, true, true},
        {5340, {195, 112, 785, 410}, {105}, true, true},
        {5189, {196, 112, 718, 406}, {10000, 211, 210, 10000, 113, 112}, false, true},
        {5242, {721, 115, 782, 177}, {218, 217}, true, true},
        {5243, {721, 180, 782, 343}, {221, 221, 221, 28, 28, 28}, true, false},
        {5244, {721, 345, 782, 407}, {228, 227}, true, true},
        {5346, {347, 163, 534, 349}, {220}, false, true},
        {5249, {347, 163, 534, 349}, {0, 4, 5, 6, 7, 8, 9, 10, 11, 1, 2, 3}, false, true},
        {5366, {209, 204, 724, 264}, {}, false, true},
        {5250, {0, 232, 800, 480}, {154}, false, true},
        {5292, {20, 239, 604, 298}, {}, false, true},
        {5348, {0, 53, 191, 428}, {212}, false, true},
    });
    EXPECT_EQ(f->CloseAndCheck(), "");
}

TEST(PhonebookPage, ContactsAreSortedByTheStoreAsTheyArrive)
{
    Book book({{u"Carl", u"3"}, {u"Anna", u"1"}, {u"Bert", u"2"}, {u"", u"0800"}, {u"Anna", u"11"}});
    ASSERT_EQ(ClassOf(book.page), "CPhonebookPage");
    // The contact without a name shows its number in both columns and sorts before the letters. Of
    // the two Annas the one sent later stands first, so equal names do not simply keep their order
    // of arrival.
    EXPECT_EQ(Rows(book.page), (std::vector<std::u16string>{u"0800 | 0800", u"Anna | 11", u"Anna | 1", u"Bert | 2",
                                                            u"Carl | 3"}));
    EXPECT_EQ(book.f->PhoneBook().EntryCount(), 5u);
    // A name that fills its field with no end is cut at 260 units.
    std::vector<BYTE> longName = Contact(1, 1, u"", u"9");
    // This overwrites the empty name with 260 units and leaves no zero within the field. Z sorts
    // behind Carl, so the new contact is the last row.
    PutText(longName, 416, std::u16string(260, u'Z'));
    Report(*book.f, 60, hvr::SvcData::Block(longName));
    EXPECT_EQ(Rows(book.page).back(), std::u16string(260, u'Z') + u" | 9");
    // Other kinds only show the loading look; the state ends with code 25.
    Report(*book.f, 60, hvr::SvcData::Block(Contact(3, 1, u"X", u"1")));
    EXPECT_TRUE(ShownOn(book.page, 5348));
    ReportValue(*book.f, 25, 0);
    EXPECT_FALSE(ShownOn(book.page, 5348));
    // Five contacts and the long name make six; the contact of list 3 added no row.
    EXPECT_EQ(Rows(book.page).size(), 6u);
    EXPECT_EQ(book.f->CloseAndCheck(), "");
}

TEST(PhonebookPage, TypingSearchesAfterEachKeyAndStopsAtTenCharacters)
{
    Book book({{u"Anna", u"1"}, {u"Bert", u"2"}});
    ASSERT_TRUE(ShownOn(book.page, 5251));
    struct Press {
        UINT key;
        const char* search; // nullptr: no search
    };
    // 5251 types A, 5276 types Z and 5281 types 4. 5287 takes off the last character, and on empty
    // text it still runs a search, as does 5298, which adds nothing there.
    const Press presses[] = {
        {5251, "A"}, {5281, "A4"}, {5287, "A"}, {5287, ""}, {5287, ""}, {5298, ""}, {5276, "Z"},
    };
    for (const Press& p : presses) {
        SCOPED_TRACE(p.key);
        const size_t mark = book.Mark();
        ASSERT_TRUE(book.f->Tap(p.key));
        // The exact comparison also fixes the order: the store commits its entries before it
        // searches, once for each key.
        EXPECT_EQ(StoreCalls(*book.f, mark),
                  (std::vector<std::string>{"CommitEntries()", std::string("FindEntries(\"") + p.search + "\")"}));
        EXPECT_EQ(TextOn(book.page, kSearchText), std::u16string(p.search, p.search + std::strlen(p.search)));
    }
    // Back to empty: everyone is listed again.
    book.f->Tap(5287);
    EXPECT_EQ(Rows(book.page).size(), 2u);
    // Ten characters, then the eleventh key does nothing at all.
    for (int i = 0; i < 10; ++i)
        book.f->Tap(5277 + static_cast<UINT>(i));
    EXPECT_EQ(TextOn(book.page, kSearchText), u"0123456789");
    const size_t mark = book.Mark();
    book.f->Tap(5251);
    EXPECT_TRUE(StoreCalls(*book.f, mark).empty());
    EXPECT_EQ(TextOn(book.page, kSearchText), u"0123456789");
    // Deleting still works at the limit.
    book.f->Tap(5287);
    EXPECT_EQ(TextOn(book.page, kSearchText), u"012345678");
    EXPECT_EQ(book.f->CloseAndCheck(), "");
}

TEST(PhonebookPage, CodeSixtyOneDoesNotLiftTheLimit)
{
    Book book(Contacts{{u"Anna", u"1"}});
    for (int i = 0; i < 10; ++i)
        book.f->Tap(5277);
    BTPBALLINFO all{};
    all.m_nCount = 0;
    // The message carries the address of `all`, not its contents, so the object has to live
    // through every report below.
    Report(*book.f, 61, hvr::SvcData::Value(reinterpret_cast<LPARAM>(&all)));
    // The rounds repeat the message and the key, so a limit that moved a little with each code 61
    // would show as well.
    for (int round = 0; round < 40; ++round) {
        const size_t mark = book.Mark();
        book.f->Tap(5251);
        EXPECT_TRUE(StoreCalls(*book.f, mark).empty());
        Report(*book.f, 61, hvr::SvcData::Value(reinterpret_cast<LPARAM>(&all)));
    }
    EXPECT_EQ(book.f->CloseAndCheck(), "");
}

TEST(PhonebookPage, EveryPhoneBookAtOnceInTheNumbersOrder)
{
    Book book(Contacts{{u"Old", u"5"}});
    BTPBALLINFO all{};
    // `c` starts zeroed, which ends the copied texts, as the copies bring no terminator. Names
    // must be shorter than their field and there may be no more numbers than slots.
    auto contact = [](const std::u16string& name, std::vector<std::u16string> numbers) {
        BTPBCONTACT c{};
        std::memcpy(c.m_szName, name.data(), name.size() * sizeof(WCHAR));
        for (size_t i = 0; i < numbers.size(); ++i)
            std::memcpy(c.m_szNumbers[i], numbers[i].data(), numbers[i].size() * sizeof(WCHAR));
        return c;
    };
    // Ann's slots are added as first, third, second, and her empty fourth gives no row. The
    // question marks become "Unknown caller" in both columns, the nameless contact shows its 77
    // twice, and Nobody, without a number, gets no row. Old is gone, since code 61 replaces the
    // book.
    all.m_vtContacts.push_back(contact(u"Ann", {u"1", u"2", u"3", u""}));
    all.m_vtContacts.push_back(contact(u"???", {u"", u"", u"???", u""}));
    all.m_vtContacts.push_back(contact(u"", {u"", u"", u"", u"77"}));
    all.m_vtContacts.push_back(contact(u"Nobody", {}));
    all.m_vtContacts.push_back(contact(u"Past", {u"9"}));
    all.m_nCount = 4; // the last contact lies beyond the count
    // With A typed beforehand, the rows for 77 and the unknown caller show that the new book is
    // listed without regard to the search text.
    book.f->Tap(5251);
    Report(*book.f, 61, hvr::SvcData::Value(reinterpret_cast<LPARAM>(&all)));
    // The store sorts by name on its commit; one contact's numbers keep the
    // order the page added them in.
    EXPECT_EQ(Rows(book.page), (std::vector<std::u16string>{u"77 | 77", u"Ann | 1", u"Ann | 3", u"Ann | 2",
                                                            u"Unknown caller | Unknown caller"}));
    // The shown search text stays until the next key.
    EXPECT_EQ(TextOn(book.page, kSearchText), u"A");
    EXPECT_EQ(book.f->CloseAndCheck(), "");
}

TEST(PhonebookPage, LayoutsTypeTheirOwnLettersAndRightToLeftOnesMatchThemselves)
{
    const std::u16string dalet = u"\u05D3";
    const std::u16string arabic = u"\u0636";
    // The second name has the Hebrew letter in second place, so it tells a match at the start from
    // a match anywhere.
    Book book({{dalet + u"avid", u"1"}, {u"x" + dalet, u"2"}, {arabic + u"ali", u"3"}, {u"Vera", u"4"}});
    // The whole log is scanned, and the result is empty if no search has run yet.
    auto lastFind = [&] {
        std::string last;
        for (const std::string& call : book.f->PhoneBook().Calls().All())
            if (call.rfind("FindEntries", 0) == 0)
                last = call;
        return last;
    };
    // Arabic: the page matches the prefix itself.
    book.f->Tap(5288);
    EXPECT_EQ(TextOn(book.page, 5251), arabic);
    EXPECT_FALSE(ShownOn(book.page, 5294));
    book.f->Tap(5251);
    // The store is asked for everyone with an empty text, and the page then keeps the rows that
    // start with the typed letter.
    EXPECT_EQ(lastFind(), "FindEntries(\"\")");
    EXPECT_EQ(Rows(book.page), std::vector<std::u16string>{arabic + u"ali | 3"});
    // The text is emptied before each change of layout, so the next search holds letters of one
    // layout alone.
    book.f->Tap(5287);
    // Russian: the text goes to the store as typed.
    book.f->Tap(5288);
    EXPECT_TRUE(ShownOn(book.page, 5294));
    EXPECT_EQ(TextOn(book.page, 5294), u"\u0451");
    book.f->Tap(5251);
    // The log writes the Cyrillic letter as an escape, hence the doubled backslash in the expected
    // text.
    EXPECT_EQ(lastFind(), "FindEntries(\"\\u0432\")");
    book.f->Tap(5287);
    // Hebrew: 5296, 5297 and 5370 hidden; the first letter filters.
    book.f->Tap(5288);
    EXPECT_TRUE(ShownOn(book.page, 5295));
    EXPECT_EQ(TextOn(book.page, 5295), u".");
    EXPECT_FALSE(ShownOn(book.page, 5296));
    EXPECT_FALSE(ShownOn(book.page, 5370));
    book.f->Tap(5251);
    EXPECT_EQ(Rows(book.page), std::vector<std::u16string>{dalet + u"avid | 1"});
    // The added 0 makes the prefix two characters long, which no name starts with. Two deletions
    // are needed afterwards.
    book.f->Tap(5277);
    EXPECT_TRUE(Rows(book.page).empty());
    book.f->Tap(5287);
    book.f->Tap(5287);
    // Back to Latin: upper-case captions; lower-case captions still type "A".
    book.f->Tap(5288);
    EXPECT_EQ(TextOn(book.page, 5251), u"A");
    EXPECT_EQ(TextOn(book.page, 5299), u"?");
    book.page->DefWindowProcW(WM_COMMAND, 5290, 0); // the case key (layout only)
    EXPECT_EQ(TextOn(book.page, 5251), u"a");
    // The key lies 21 after 5251, as V does after A, and it types a capital although the captions
    // are now lower case.
    book.f->Tap(5272);
    EXPECT_EQ(lastFind(), "FindEntries(\"V\")");
    EXPECT_EQ(Rows(book.page), std::vector<std::u16string>{u"Vera | 4"});

    // Leaving the page empties the search and lists everyone again.
    book.f->SwitchSubPage(2);
    // The page object outlives the switch, so its list and search text can still be read here.
    EXPECT_EQ(lastFind(), "FindEntries(\"\")");
    EXPECT_EQ(Rows(book.page).size(), 4u);
    EXPECT_EQ(TextOn(book.page, kSearchText), u"");
    EXPECT_EQ(book.f->CloseAndCheck(), "");
}

TEST(PhonebookPage, DialSendsTheSelectedNumberAndCallStateEmptiesTheBook)
{
    Book book({{u"Anna", u"0101"}, {u"Bert", u"0202"}});
    book.f->Tap(5291); // search and close
    EXPECT_FALSE(ShownOn(book.page, 5251));
    auto posted = [] {
        std::vector<std::string> calls;
        for (const std::string& call : CallsOf("PhoneLinkSvc"))
            if (call.find("PostBtInfo") != std::string::npos || call.find("SendKeyState1") != std::string::npos)
                calls.push_back(call);
        return calls;
    };
    hvr::SvcCore::Instance().ClearCalls();
    // Press is used instead of Tap because the calls go out when the key goes down. With no row
    // selected there is no number to send, just the key state.
    ASSERT_TRUE(book.f->Press(5184));
    EXPECT_EQ(posted(), std::vector<std::string>{"PhoneLinkSvc.SendKeyState1(1)"});
    book.f->Release(5184);
    ASSERT_TRUE(book.f->PickRow(kList, 1));
    hvr::SvcCore::Instance().ClearCalls();
    ASSERT_TRUE(book.f->Press(5184));
    // The number has to go out before the key state. Row 1 is Bert after sorting.
    EXPECT_EQ(posted(), (std::vector<std::string>{"PhoneLinkSvc.PostBtInfo(1,\"0202\",5)",
                                                  "PhoneLinkSvc.SendKeyState1(1)"}));
    book.f->Release(5184);
    // State 3 leaves both contacts in place; the 0 that follows empties the list and the store
    // together.
    ReportValue(*book.f, 2, 3);
    EXPECT_EQ(Rows(book.page).size(), 2u);
    ReportValue(*book.f, 2, 0);
    EXPECT_TRUE(Rows(book.page).empty());
    EXPECT_EQ(book.f->PhoneBook().EntryCount(), 0u);
    // Load states: 0 with an empty list shows the status, 2 the loading text.
    ReportValue(*book.f, 53, 0);
    EXPECT_TRUE(ShownOn(book.page, 5366));
    ReportValue(*book.f, 53, 2);
    EXPECT_EQ(TextOn(book.page, 5366), u"Loading the phone book...");
    ReportValue(*book.f, 53, 1);
    EXPECT_FALSE(ShownOn(book.page, 5366));
    EXPECT_EQ(book.f->CloseAndCheck(), "");
}

} // namespace
