/*
 * Builds the page fixture with its demo files and gives the tests short ways to raise service
 * reports and read back what the pages show. A test makes a fixture, raises reports that are
 * pumped through to the pages, then finds a page by its sub-page id and looks up control states on
 * it. The lookups return null or a default for a missing page or control, so they can be used
 * directly in expectations. Byte blocks for structured reports are filled in place by offset.
 */
#include "handsfree/tests/HandsfreeTestSupport.h"

#include "host/Messages.h"
#include "pagehost/PageAccess.h"
#include "pagehost/controls/Control.h"
#include "pagehost/controls/ControlFactory.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <typeinfo>

namespace hftest {

std::unique_ptr<hvr::pagetest::PageFixture> MakeFixture(const FixtureSetup& setup)
{
    hvr::pagetest::PageFixtureOptions options;
    const std::string dir = HANDSFREE_DATA_DIR;
    for (const char* name :
         {"HandsfreeDeck.lng", "HandsfreeDeck.QSkin", "HandsfreeDeck.Xml", "DialPage.xml", "bluetooth.lng"})
        options.dataFiles.push_back(dir + "/" + name);
    options.dataFiles.insert(options.dataFiles.end(), setup.extraFiles.begin(), setup.extraFiles.end());
    options.script = setup.script;
    options.subPage = setup.subPage;
    options.plugin.bReleasedByCommSvc = true;
    return std::make_unique<hvr::pagetest::PageFixture>(kPlugin, options);
}

// Both ids have to match, because sub-page ids are told apart only within the phone page. The
// result is null when no live page fits, and a pointer got here must not be used after the pages
// are released.
CHVRPage* PageWithSubId(UINT subPageId)
{
    for (CHVRPage* page : hvr::host::CHVRPageAccess::LivePages())
        if (page->m_uPageID == kPhonePageId && page->m_uSubPageID == subPageId)
            return page;
    return nullptr;
}

// The pointer leads to the state the control reports by reference, not to a copy made here. Ask
// again after a switch or a release instead of keeping it.
const hvr::host::ControlState* StateOf(const CHVRPage* page, UINT ctrlId)
{
    if (!page)
        return nullptr;
    hvr::host::Control* control = hvr::host::ControlOf(hvr::host::CHVRPageAccess::FindCtrl(page, ctrlId));
    return control ? &control->State() : nullptr;
}

// A control that does not exist counts as not shown. A test that expects false and also needs the
// control to exist has to check StateOf itself.
bool ShownOn(const CHVRPage* page, UINT ctrlId)
{
    const hvr::host::ControlState* state = StateOf(page, ctrlId);
    return state && state->shown;
}

std::vector<UINT> CtrlIdsOf(const CHVRPage* page)
{
    std::vector<UINT> ids;
    if (!page)
        return ids;
    for (IHVRCtrlBase* base : hvr::host::CHVRPageAccess::Controls(page))
        if (hvr::host::Control* control = hvr::host::ControlOf(base))
            ids.push_back(control->State().id);
    return ids;
}

// A failed ASSERT leaves this helper but not the calling test, so the rows after a missing control
// go unchecked while the test runs on.
void ExpectBuiltCtrls(const CHVRPage* page, const std::vector<BuiltCtrl>& table)
{
    const std::vector<UINT> ids = CtrlIdsOf(page);
    size_t lastAt = 0;
    for (const BuiltCtrl& row : table) {
        SCOPED_TRACE(row.id);
        const hvr::host::ControlState* state = StateOf(page, row.id);
        ASSERT_NE(state, nullptr);
        EXPECT_EQ(state->rect.left, row.rect.left);
        EXPECT_EQ(state->rect.top, row.rect.top);
        EXPECT_EQ(state->rect.right, row.rect.right);
        EXPECT_EQ(state->rect.bottom, row.rect.bottom);
        if (!row.images.empty())
            EXPECT_EQ(state->images, row.images);
        EXPECT_EQ(state->shown, row.shown);
        EXPECT_EQ(state->enabled, row.enabled);
        const auto at = std::find(ids.begin(), ids.end(), row.id);
        ASSERT_NE(at, ids.end());
        const size_t position = static_cast<size_t>(at - ids.begin());
        // Positions may not go backwards, but gaps are accepted: a page with further controls
        // between two rows still passes. Starting from 0 lets the first row sit at any position.
        EXPECT_GE(position, lastAt) << "made out of order";
        lastAt = position;
    }
}

// The marker text keeps a missing control apart from one whose text is empty, which some tests
// expect.
std::u16string TextOn(const CHVRPage* page, UINT ctrlId)
{
    const hvr::host::ControlState* state = StateOf(page, ctrlId);
    return state ? state->text : u"(none)";
}

void Report(hvr::pagetest::PageFixture& f, UINT code, const hvr::SvcData& data)
{
    f.Services().Raise(kPhoneLink, code, data);
    f.Pump();
}

void ReportValue(hvr::pagetest::PageFixture& f, UINT code, LPARAM value)
{
    Report(f, code, hvr::SvcData::Value(value));
}

void ReportText(hvr::pagetest::PageFixture& f, UINT code, const std::u16string& text)
{
    Report(f, code, hvr::SvcData::Text(text));
}

void ReleasePages(hvr::pagetest::PageFixture& f)
{
    f.Services().Raise(u"CommSvc", WPARAM_COMM_RELEASEPAGES, hvr::SvcData::Value(0));
    f.Advance(50);
}

// Widens the name character by character, which is right for plain ASCII service names.
std::vector<std::string> CallsOf(const std::string& service)
{
    const std::u16string name(service.begin(), service.end());
    return hvr::SvcCore::Instance().Calls(name);
}

// The cast to unsigned gives negative values a defined shift: -7 is stored as F9 FF FF FF. A block
// too small for the four bytes makes at() throw instead of being written past its end.
void PutInt(std::vector<BYTE>& block, size_t offset, int value)
{
    for (int i = 0; i < 4; ++i)
        block.at(offset + static_cast<size_t>(i)) = static_cast<BYTE>((static_cast<unsigned>(value) >> (8 * i)) & 0xFF);
}

// Stores two bytes per character, low byte first, and adds no end mark. The text ends where the
// block still holds zeros, so a text that fills its field has no end at all, which some tests use
// on purpose.
void PutText(std::vector<BYTE>& block, size_t offset, const std::u16string& text)
{
    for (size_t i = 0; i < text.size(); ++i) {
        block.at(offset + 2 * i) = static_cast<BYTE>(text[i] & 0xFF);
        block.at(offset + 2 * i + 1) = static_cast<BYTE>(text[i] >> 8);
    }
}

} // namespace hftest
