// The pair record list page, opened through the plug-in's maker for classes
// the frame never opens and handed its list, buttons and slider from a code
// layout: paired devices placed by their position, the current pair index,
// and the connection attempt in the remembered row with the 3 s timer.

#include "handsfree/tests/HandsfreeTestSupport.h"

#include "host/CtrlKinds.h"
#include "host/Messages.h"
#include "host/PhoneLinkBlocks.h"
#include "pagehost/tests/TestXmlReader.h"

#include <dlfcn.h>
#include <link.h>

#include <cstring>
#include <gtest/gtest.h>

namespace {

using namespace hftest;

constexpr UINT kList = 5177;
constexpr UINT kConnect = 5178;

// The path of the loaded plug-in.
int FindPlugin(dl_phdr_info* info, size_t, void* out)
{
    const char* name = info->dlpi_name;
    const char* tail = "HandsfreeDeck.dll";
    const size_t n = std::strlen(name), t = std::strlen(tail);
    if (n >= t && std::strcmp(name + n - t, tail) == 0) {
        *static_cast<std::string*>(out) = name;
        return 1;
    }
    return 0;
}

int OpenUnlisted(const char* className)
{
    std::string path;
    dl_iterate_phdr(&FindPlugin, &path);
    void* module = path.empty() ? nullptr : dlopen(path.c_str(), RTLD_NOW | RTLD_NOLOAD);
    if (!module)
        return -1;
    using Open = int (*)(const char*);
    auto open = reinterpret_cast<Open>(dlsym(module, "OpenUnlistedSubPage"));
    const int result = open ? open(className) : -1;
    dlclose(module);
    return result;
}

std::vector<BYTE> Item(int kind, int index, const std::u16string& name)
{
    std::vector<BYTE> block(sizeof(BTLISTITEMINFO), 0);
    PutInt(block, 0, kind);
    PutInt(block, 8, index);
    PutText(block, 20, name);
    return block;
}

// Hands the layout out only once armed: the frame, which reads the same
// layout name first, keeps its empty layout.
class ArmedReader final : public IHostXmlReader {
public:
    explicit ArmedReader(IHostXmlReader& inner) : m_inner(inner) {}
    bool armed = false;
    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID, void** object) override
    {
        if (object)
            *object = nullptr;
        return E_NOINTERFACE;
    }
    ULONG STDMETHODCALLTYPE AddRef() override { return 1; }
    ULONG STDMETHODCALLTYPE Release() override { return 1; }
    int STDMETHODCALLTYPE ReadXmlCtrls(const WCHAR* xmlPath, stCtrlNode** head) override
    {
        if (!armed) {
            if (head)
                *head = nullptr;
            return 0;
        }
        return m_inner.ReadXmlCtrls(xmlPath, head);
    }

private:
    IHostXmlReader& m_inner;
};

// A pair record page on screen; a fresh copy of the library each time, so
// the class's last handled state starts at 0.
struct RecordPage {
    pagetests::TestXmlReader layout{u"HandsfreeDeck.Xml"};
    ArmedReader reader{layout};
    std::unique_ptr<hvr::pagetest::PageFixture> f;
    CHVRPage* page = nullptr;

    RecordPage()
    {
        layout.Add(kList, CtrlKindList, {196, 112, 718, 410});
        layout.Add(kConnect, CtrlKindButton, {292, 51, 398, 113});
        layout.Add(5343, CtrlKindButton, {721, 115, 782, 177});
        layout.Add(5344, CtrlKindSlider, {721, 180, 782, 343});
        layout.Add(5345, CtrlKindButton, {721, 345, 782, 407});
        hvr::pagetest::PageFixtureOptions options;
        const std::string dir = HANDSFREE_DATA_DIR;
        for (const char* name : {"HandsfreeDeck.lng", "HandsfreeDeck.QSkin", "HandsfreeDeck.Xml", "bluetooth.lng"})
            options.dataFiles.push_back(dir + "/" + name);
        options.xmlReader = &reader;
        options.plugin.bReleasedByCommSvc = true;
        f = std::make_unique<hvr::pagetest::PageFixture>(kPlugin, options);
        reader.armed = true;
        if (f->Ready() && OpenUnlisted("CPairRecordPage") == 1) {
            f->Pump();
            const auto pages = PagesOfClass("CPairRecordPage");
            page = pages.size() == 1 ? pages[0] : nullptr;
        }
    }
    void Add(int index, const std::u16string& name, int kind = 0)
    {
        Report(*f, 9, hvr::SvcData::Block(Item(kind, index, name)));
    }
    std::u16string Cell(int row, size_t column) const
    {
        const hvr::host::ControlState* state = StateOf(page, kList);
        if (!state || row < 0 || static_cast<size_t>(row) >= state->list.rows.size())
            return u"(no row)";
        const auto& cells = state->list.rows[static_cast<size_t>(row)];
        return column < cells.size() ? cells[column].text : u"";
    }
    size_t Rows() const
    {
        const hvr::host::ControlState* state = StateOf(page, kList);
        return state ? state->list.rows.size() : 0;
    }
};

int Count(const std::vector<std::string>& calls, const std::string& call)
{
    int n = 0;
    for (const std::string& c : calls)
        n += c == call ? 1 : 0;
    return n;
}

TEST(PairRecordPage, PairedItemsFillRowsByPositionAndTheClearOfTheirKindEmptiesThem)
{
    RecordPage s;
    ASSERT_NE(s.page, nullptr);
    EXPECT_EQ(Count(CallsOf("PhoneLinkSvc"), "PhoneLinkSvc.SetCurPage(4)"), 1);
    EXPECT_EQ(OpenUnlisted("NoSuchPage"), 0);

    s.Add(1, u"Phone A");
    s.Add(2, u"Phone B");
    s.Add(5, u"Phone C");                              // beyond the rows: appended
    s.Add(2, u"Phone B2");                             // within: renamed
    s.Add(0, u"Nowhere");                              // position 0: ignored
    s.Add(1, u"Search kind", 6);                       // the search list's kind: ignored
    Report(*s.f, 9, hvr::SvcData::Value(0));           // no block
    s.Add(3, std::u16string(80, u'x'));                // no terminator within the field
    ASSERT_EQ(s.Rows(), 3u);
    EXPECT_EQ(s.Cell(0, 0), u"Phone A");
    EXPECT_EQ(s.Cell(1, 0), u"Phone B2");
    EXPECT_EQ(s.Cell(2, 0), std::u16string(66, u'x'));

    ReportValue(*s.f, 27, 6);
    EXPECT_EQ(s.Rows(), 3u);
    ReportValue(*s.f, 27, 0);
    EXPECT_EQ(s.Rows(), 0u);
    EXPECT_EQ(s.f->CloseAndCheck(), "");
}

TEST(PairRecordPage, ConnectionStatesShowTheAttemptInTheRememberedRow)
{
    struct Step {
        const char* what;
        LPARAM state; // kNone: time passes instead
        DWORD advance;
        const char16_t* status; // column 1 of row 1
    };
    constexpr LPARAM kNone = 1000;
    struct Case {
        const char* name;
        std::vector<Step> steps;
    };
    const std::vector<Case> cases = {
        {"fail, then cleared after 3 s",
         {{"first 0 after load: no change", 0, 0, u""},
          {"1", 1, 0, u"CONNECTING"},
          {"1 again", 1, 0, u"CONNECTING"},
          {"0", 0, 0, u"CONNECT FAILED"},
          {"2999 ms", kNone, 2999, u"CONNECT FAILED"},
          {"3000 ms", kNone, 1, u" "},
          {"row forgotten", 1, 0, u" "}}},
        {"connected", {{"1", 1, 0, u"CONNECTING"}, {"2", 2, 0, u""}, {"row forgotten", 1, 0, u""}}},
        {"a new state within the 3 s",
         {{"1", 1, 0, u"CONNECTING"},
          {"0", 0, 1000, u"CONNECT FAILED"},
          {"3 kills the timer", 3, 0, u""},
          {"no tick", kNone, 3000, u""}}},
        {"negative", {{"1", 1, 0, u"CONNECTING"}, {"-1", -1, 0, u""}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        RecordPage s;
        ASSERT_NE(s.page, nullptr);
        s.Add(1, u"Phone A");
        s.Add(2, u"Phone B");
        ASSERT_TRUE(s.f->PickRow(kList, 1));
        ASSERT_TRUE(s.f->Tap(kConnect));
        for (const Step& step : c.steps) {
            SCOPED_TRACE(step.what);
            if (step.state != kNone)
                ReportValue(*s.f, 2, step.state);
            if (step.advance)
                s.f->Advance(step.advance);
            EXPECT_EQ(s.Cell(1, 1), step.status);
            EXPECT_EQ(s.Cell(0, 1), u"");
        }
        EXPECT_EQ(s.f->CloseAndCheck(), "");
    }
}

TEST(PairRecordPage, ACurrentPairIndexHoldsTheRememberedRowUntilTheStateChanges)
{
    RecordPage s;
    ASSERT_NE(s.page, nullptr);
    for (int i = 1; i <= 3; ++i)
        s.Add(i, u"Phone " + std::u16string(1, static_cast<char16_t>(u'0' + i)));
    hvr::SvcCore::Instance().ClearCalls();
    ReportValue(*s.f, 20, 2);
    EXPECT_EQ(StateOf(s.page, kList)->list.nCurrent, 2);
    EXPECT_EQ(Count(CallsOf("PhoneLinkSvc"), "PhoneLinkSvc.SelectListItem(2,4)"), 1);

    // Held: the connect button keeps no row, so 1 marks none.
    ASSERT_TRUE(s.f->PickRow(kList, 0));
    ASSERT_TRUE(s.f->Tap(kConnect));
    ReportValue(*s.f, 2, 1);
    for (int row = 0; row < 3; ++row)
        EXPECT_EQ(s.Cell(row, 1), u"") << row;

    // The change to 1 let go of the hold: once the attempt is over (3), the
    // button remembers row 0.
    ReportValue(*s.f, 2, 3);
    ASSERT_TRUE(s.f->PickRow(kList, 0));
    ASSERT_TRUE(s.f->Tap(kConnect));
    ReportValue(*s.f, 2, 1);
    EXPECT_EQ(s.Cell(0, 1), u"CONNECTING");

    // -1 marks no row.
    ReportValue(*s.f, 20, -1);
    EXPECT_EQ(StateOf(s.page, kList)->list.nCurrent, -1);
    EXPECT_EQ(s.f->CloseAndCheck(), "");
}

} // namespace
