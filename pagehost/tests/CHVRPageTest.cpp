// The page base on its own: the record, key tables, control creation from
// code and from layout records, the callback from services, and CommSvc's
// references.

#include "pagehost/tests/TestXmlReader.h"

#include "host/CHVRPage.h"
#include "host/CtrlKinds.h"
#include "host/ICommSvc.h"
#include "host/IHVRCtrlBase.h"
#include "pagehost/KeyTable.h"
#include "pagehost/PageResources.h"
#include "pagehost/controls/Control.h"
#include "pagehost/controls/ControlFactory.h"
#include "platform/Debug.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Two different page ids, so that a key bound under one can be shown to be absent under the other.
constexpr UINT kPageA = 500;
constexpr UINT kPageB = 501;
// Left, top, right and bottom, so 100 wide and 50 high. It is constant, and CreateCtrl takes a
// plain RECT*, so tests that create controls from code pass a local copy.
constexpr RECT kRect = {10, 20, 110, 70};

// A page that exposes the protected operations and writes what reaches it.
class ProbePage : public CHVRPage {
public:
    // The id goes straight into the record, because key bindings are looked up by it. Pages made
    // without an argument all count as kPageA.
    explicit ProbePage(UINT pageId = kPageA) { m_uPageID = pageId; }

    using CHVRPage::GetCtrl;
    using CHVRPage::GetCtrlXmlData;

    // Writes the message and its parameters in decimal and does not call the base. The result 7 is
    // there to be told apart from the 0 that the service callback gives when it finds no page.
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override
    {
        calls.push_back("WindowProc(" + std::to_string(message) + "," + std::to_string(wParam) + "," +
                        std::to_string(lParam) + ")");
        return 7;
    }
    // Notes the call first and then lets the base do its work, so InitPage runs as it would for a
    // page without this override.
    void InitLanguage() override
    {
        calls.push_back("InitLanguage");
        CHVRPage::InitLanguage();
    }

    // In order of arrival. Tests compare the whole vector, so an extra call or a changed order
    // fails as well as a missing one.
    std::vector<std::string> calls;

protected:
    // Creates nothing on purpose: a control found after InitPage can then only have come from a
    // layout record.
    void CreateCtrls() override { calls.push_back("CreateCtrls"); }
};

// CommSvc stand-in that counts its references.
class CountedCommSvc final : public ICommSvc {
public:
    // Follows the COM rule that a refused query clears the caller's pointer. A null pointer is
    // tolerated.
    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID, void** object) override
    {
        if (object)
            *object = nullptr;
        return E_NOINTERFACE;
    }
    // AddRef and Release only move the counter. Nothing is deleted at zero, since the test keeps
    // the object on its stack.
    ULONG STDMETHODCALLTYPE AddRef() override { return ++references; }
    ULONG STDMETHODCALLTYPE Release() override { return --references; }
    HRESULT STDMETHODCALLTYPE Unused3() override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE Unused4() override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE Unused5() override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE Unused6() override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE Unused7() override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE Unused8() override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE Unused9() override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE SendKeyState1(UINT) override { return S_OK; }
    HRESULT STDMETHODCALLTYPE SendKeyState2(UINT) override { return S_OK; }
    HRESULT STDMETHODCALLTYPE SendKeyState0(UINT) override { return S_OK; }
    HRESULT STDMETHODCALLTYPE Unused13() override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE Unused14() override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE Unused15() override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE QueryInfo(UINT) override { return S_OK; }
    HRESULT STDMETHODCALLTYPE SendCommMsg(UINT, WPARAM, LPARAM) override { return S_OK; }

    // Starts at 1 for the test's own reference, so one page holding the service shows as 2, and a
    // return to 1 means that the pages gave back all they took.
    long references = 1;
};

// Gives the state behind an interface pointer, or an empty state when ControlOf finds no control
// for it, so a failed creation ends in a failed comparison and not in a null access. The reference
// is good only while the control lives.
const hvr::host::ControlState& StateOf(IHVRCtrlBase* control)
{
    // Static because a reference to it is returned; a plain local would be gone by the time the
    // caller reads it.
    static const hvr::host::ControlState none;
    const hvr::host::Control* host = hvr::host::ControlOf(control);
    return host ? host->State() : none;
}

// Tells whether a control message with this code reached the control, whatever its parameters
// were.
bool Recorded(IHVRCtrlBase* control, UINT code)
{
    for (const hvr::host::RecordedMsg& message : StateOf(control).recorded)
        if (message.uCode == code)
            return true;
    return false;
}

class PageBase : public testing::Test {
protected:
    // The key table is one instance for the whole process, so bindings left by an earlier test
    // would answer look-ups in this one.
    void SetUp() override { hvr::host::KeyTable::Instance().Clear(); }
    void TearDown() override
    {
        // Tests install readers that live on their own stack. Dropping the pointer here keeps a
        // page of a later test from asking a reader that has gone.
        hvr::host::PageResources::SetXmlReader(nullptr);
        hvr::host::KeyTable::Instance().Clear();
    }
};

// Compares the addresses of neighbouring fields, so it catches a field that was moved in the
// record. It does not pin exact offsets or sizes.
TEST_F(PageBase, RecordKeepsTheContractOrder)
{
    ProbePage page;
    // The three path members are arrays and turn into the address of their first character, which
    // is why they stand without an ampersand.
    const std::vector<const void*> fields = {
        &page.m_hWnd,       page.m_szSkinPath,       page.m_szXmlPath,    page.m_szLangPath,
        &page.m_uPageID,    &page.m_uSubPageID,      &page.m_pfnCtrlCallBack, &page.m_pCallBackParam,
        &page.m_nHostState, &page.m_pICommSvc,       &page.m_pHostLink,   &page.m_pHostLayer,
        &page.m_pXmlReader, &page.m_nHostWord,
    };
    // Starts at 1 because each step looks back one field; a failure traced as 3 means that
    // m_szLangPath does not follow m_szXmlPath.
    for (size_t i = 1; i < fields.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_LT(fields[i - 1], fields[i]);
    }
    // The first field must lie past the start of the object, where the virtual table pointer sits.
    EXPECT_GT(static_cast<const void*>(&page.m_hWnd), static_cast<const void*>(&page));
}

// Frames look up keys that their sub pages and menus bound: the table is the
// page id's, not the page object's.
TEST_F(PageBase, KeyTableIsSharedByEveryPageObjectOfOnePageId)
{
    ProbePage frame(kPageA);
    ProbePage subPage(kPageA);
    ProbePage other(kPageB);

    subPage.SetPageCtrlKeyID(0x30, 42, TRUE);
    BOOL common = FALSE;
    EXPECT_EQ(frame.GetPageCtrlKeyID(0x30, &common), 42u);
    EXPECT_EQ(common, TRUE);
    // A miss gives key 0 and also writes the flag: common still holds TRUE from the look-up
    // before, so the FALSE below shows that it was reset.
    EXPECT_EQ(other.GetPageCtrlKeyID(0x30, &common), 0u);
    EXPECT_EQ(common, FALSE);

    frame.SetPageCtrlKeyID(0x30, 43, FALSE); // a later binding replaces
    EXPECT_EQ(subPage.GetPageCtrlKeyID(0x30, &common), 43u);
    EXPECT_EQ(common, FALSE);
    // The flag is optional; with a null pointer the key is still returned.
    EXPECT_EQ(subPage.GetPageCtrlKeyID(0x30, nullptr), 43u);
}

TEST_F(PageBase, CreateCtrlFormsStoreTheControlAndItsImages)
{
    ProbePage page;
    IHVRCtrlBase* listed = nullptr;
    IHVRCtrlBase* counted = nullptr;
    RECT rect = kRect;
    // A writable array, since CreateCtrl takes the skin name as WCHAR* and a literal would not
    // convert.
    WCHAR skin[] = u"Page.qsk";
    EXPECT_EQ(page.CreateCtrl(kPageA, 1, nullptr, nullptr, nullptr, &listed, CtrlKindButton, 0x10, &rect, skin,
                              std::vector<int>{3, 4}),
              1);
    // In this form the number after the skin says how many variable arguments follow, so it must
    // match them. Here 4 covers 5, 6, 7 and kNoImage, and the last is stored like the others,
    // which keeps the positions of the images.
    EXPECT_EQ(page.CreateCtrl(kPageA, 1, nullptr, nullptr, nullptr, &counted, CtrlKindButton, 0x11, &rect, skin, 4,
                              5, 6, 7, CHVRPage::kNoImage),
              1);
    ASSERT_NE(listed, nullptr);
    ASSERT_NE(counted, nullptr);
    EXPECT_EQ(StateOf(listed).images, (std::vector<int>{3, 4}));
    EXPECT_EQ(StateOf(counted).images, (std::vector<int>{5, 6, 7, CHVRPage::kNoImage}));
    EXPECT_EQ(page.GetCtrl(0x10), listed);
    EXPECT_EQ(page.GetCtrl(0x11), counted);

    // Starts as a non-null address that is not a control, so the null found afterwards proves that
    // the failed creation cleared it.
    IHVRCtrlBase* none = reinterpret_cast<IHVRCtrlBase*>(&page);
    const GUID unknownKind = {1, 2, 3, {4, 5, 6, 7, 8, 9, 10, 11}};
    EXPECT_EQ(page.CreateCtrl(kPageA, 1, nullptr, nullptr, nullptr, &none, unknownKind, 0x12, &rect, skin, 0), 0);
    EXPECT_EQ(none, nullptr);

    // The first delete finds the control and answers 1; the second finds the id free and answers
    // 0. The pointer in listed is not used from here on.
    EXPECT_EQ(page.DeleteCtrl(0x10), 1);
    EXPECT_EQ(page.DeleteCtrl(0x10), 0);
    EXPECT_EQ(page.GetCtrl(0x10), nullptr);
}

// A second control under a taken id replaces the first (which goes), so that
// GetCtrl never has two answers.
TEST_F(PageBase, CreatingUnderATakenIdReplacesTheOldControl)
{
    ProbePage page;
    RECT rect = kRect;
    IHVRCtrlBase* first = nullptr;
    IHVRCtrlBase* second = nullptr;
    page.CreateCtrl(kPageA, 1, nullptr, nullptr, nullptr, &first, CtrlKindText, 0x20, &rect, page.m_szSkinPath, 0);
    ASSERT_NE(first, nullptr);
    first->AddRef(); // keep it to see that the page let go of it
    page.CreateCtrl(kPageA, 1, nullptr, nullptr, nullptr, &second, CtrlKindText, 0x20, &rect, page.m_szSkinPath, 0);
    EXPECT_EQ(page.GetCtrl(0x20), second);
    // The page held one reference and the test added a second. Replacing the control took away the
    // page's, so this Release goes from 1 to 0; a page that still held the old control would leave
    // 1.
    EXPECT_EQ(first->Release(), 0u);
}

// Command entries run in order after the control exists: 0xFFFF is skipped,
// 0xFFFE binds a key (common when lParam is non-zero), others are control
// messages. All-zero text rectangle, font and format stay unset.
TEST_F(PageBase, LayoutRecordAppliesItsCommandsAndLeavesZeroPartsUnset)
{
    pagetests::TestXmlReader reader(u"Probe.xml");
    stCtrlData& button = reader.Add(0x40, CtrlKindButton, kRect);
    // The four entries cover the three kinds: one to skip, a binding of key 42 that is not common
    // because lParam is 0, and two messages for the control. The record does not know the array's
    // length, so byCommandCount has to match it.
    button.pCommands = new stCtrlCmd[4]{{kCtrlCmdSkip, 1, 1}, {kCtrlCmdBindKey, 42, 0}, {1024, 0, 0}, {514, 1200, 0}};
    button.byCommandCount = 4;
    stCtrlData& text = reader.Add(0x41, CtrlKindText, kRect);
    // The 5 shows that a non-zero lParam other than 1 is also reported as exactly TRUE by the
    // look-up below.
    text.pCommands = new stCtrlCmd[1]{{kCtrlCmdBindKey, 43, 5}};
    text.byCommandCount = 1;
    text.rcText = {1, 2, 30, 40};
    text.uTextFormat = 37;
    text.lfFont.lfHeight = 22;
    hvr::host::PageResources::SetXmlReader(&reader);

    // The reader is installed and the path set before InitPage, which needs both to find the
    // layout. The name must be the one the reader was made with.
    ProbePage page;
    page.SetXMLPath(u"Probe.xml");
    EXPECT_EQ(page.InitPage(), 1);
    EXPECT_EQ(page.calls, (std::vector<std::string>{"InitLanguage"})); // no CreateCtrls

    IHVRCtrlBase* made = page.GetCtrl(0x40);
    ASSERT_NE(made, nullptr);
    EXPECT_FALSE(Recorded(made, kCtrlCmdSkip));
    EXPECT_TRUE(Recorded(made, 1024));
    // The entry {514, 1200, 0} was not just recorded but carried out: its first parameter is now
    // the button's hold time.
    EXPECT_EQ(StateOf(made).button.dwHoldTimeMs, 1200u);
    EXPECT_TRUE(StateOf(made).images.empty());
    EXPECT_FALSE(StateOf(made).hasTextRect);
    EXPECT_TRUE(StateOf(made).fonts.empty());
    EXPECT_EQ(StateOf(made).format, 0u);
    // Set to TRUE so that the FALSE expected below must have been written by the look-up.
    BOOL common = TRUE;
    EXPECT_EQ(page.GetPageCtrlKeyID(0x40, &common), 42u);
    EXPECT_EQ(common, FALSE);

    IHVRCtrlBase* label = page.GetCtrl(0x41);
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(page.GetPageCtrlKeyID(0x41, &common), 43u);
    EXPECT_EQ(common, TRUE);
    EXPECT_TRUE(StateOf(label).hasTextRect);
    EXPECT_EQ(StateOf(label).format, 37u);
    // The record's font has only its height set, and that is enough for it to count as given: one
    // font is stored, with height 22.
    ASSERT_EQ(StateOf(label).fonts.size(), 1u);
    EXPECT_EQ(StateOf(label).fonts[0].lfHeight, 22);
}

TEST_F(PageBase, InitPageFallsBackToCreateCtrlsWithoutLayoutControls)
{
    // Serves only Other.xml, which none of the cases asks for, so its control 0x50 must not turn
    // up on the page.
    pagetests::TestXmlReader reader(u"Other.xml");
    reader.Add(0x50, CtrlKindButton, kRect);
    // Three ways to end up without layout controls: no reader at all, a reader but no layout name,
    // and a name that the reader does not have.
    struct Case {
        IHostXmlReader* reader;
        const char16_t* layout;
    } cases[] = {{nullptr, u"Probe.xml"}, {&reader, u""}, {&reader, u"Probe.xml"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "case " << (&c - cases));
        hvr::host::PageResources::SetXmlReader(c.reader);
        // A new page for each case, so calls starts empty and the comparison covers this InitPage
        // alone.
        ProbePage page;
        page.SetXMLPath(c.layout);
        page.InitPage();
        // The order matters too: controls are created before InitLanguage runs, so that it can
        // find them.
        EXPECT_EQ(page.calls, (std::vector<std::string>{"CreateCtrls", "InitLanguage"}));
        EXPECT_EQ(page.GetCtrl(0x50), nullptr);
    }
}

// The copy belongs to the caller, who releases it; the reader's record stays
// whole, and a missing id gives 0.
TEST_F(PageBase, GetCtrlXmlDataHandsOutADeepCopy)
{
    pagetests::TestXmlReader reader(u"Probe.xml");
    stCtrlData& source = reader.Add(0x60, CtrlKindImage, kRect);
    source.pszSkinFile = pagetests::NewText(u"Skin.qsk");
    // Image numbers are kept as text in the record; ImageIndex turns this one into 12.
    source.pszImages[0] = pagetests::NewText(u"12");
    source.byImageCount = 1;
    source.pLangIndexes = new int[1]{9};
    source.byLangIndexCount = 1;
    hvr::host::PageResources::SetXmlReader(&reader);

    ProbePage page;
    page.SetXMLPath(u"Probe.xml");
    stCtrlData copy;
    // A null file name stands for the page's own layout, set just above; the look-up of the
    // missing id further down names the file instead.
    ASSERT_EQ(page.GetCtrlXmlData(nullptr, 0x60, copy), 1);
    EXPECT_EQ(copy.uCtrlID, 0x60u);
    EXPECT_NE(copy.pszSkinFile, source.pszSkinFile);
    EXPECT_EQ(std::u16string(copy.pszSkinFile), u"Skin.qsk");
    EXPECT_EQ(copy.ImageIndex(0), 12);
    ASSERT_NE(copy.pLangIndexes, nullptr);
    EXPECT_EQ(copy.pLangIndexes[0], 9);
    // Released before the source is read again: had the copy shared its texts with the reader's
    // record, the next line would read freed memory.
    copy.Release();
    EXPECT_EQ(std::u16string(source.pszSkinFile), u"Skin.qsk");

    stCtrlData missing;
    EXPECT_EQ(page.GetCtrlXmlData(u"Probe.xml", 0x61, missing), 0);
    // A miss leaves the caller's record empty, so there is nothing to release.
    EXPECT_EQ(missing.pszSkinFile, nullptr);
}

TEST_F(PageBase, ServiceCallbackReachesWindowProcOnlyForALivePage)
{
    hvr::DebugCapture capture;
    ProbePage page;
    // The last argument is the page as an untyped pointer. 0xA717 is 42775 in decimal, as the list
    // shows it, and the page's own result 7 comes back to the service.
    EXPECT_EQ(CHVRPage::OnMcuEventCallBack(0xA717, 6, 99, &page), 7);
    EXPECT_EQ(page.calls, (std::vector<std::string>{"WindowProc(42775,6,99)"}));

    EXPECT_EQ(CHVRPage::OnMcuEventCallBack(0xA717, 6, 99, nullptr), 0);
    // A service may call after its page was deleted. The callback cannot ask the object, so it has
    // to tell from the address alone that no live page is there.
    ProbePage* gone = new ProbePage;
    delete gone;
    EXPECT_EQ(CHVRPage::OnMcuEventCallBack(0xA717, 6, 99, gone), 0);
    // The two failures are told apart in the debug output: a null pointer gives the first text, a
    // deleted page the second.
    EXPECT_TRUE(capture.Contains(u"no page"));
    EXPECT_TRUE(capture.Contains(u"page gone"));
}

// The page base holds one reference of its own on CommSvc, and so does every
// copy; each goes with its page or ClearInterfacePointer.
TEST_F(PageBase, CommSvcReferencesFollowThePagesThatHoldIt)
{
    // Declared outside the block, so it outlives the pages, whose destructors still call Release
    // on it.
    CountedCommSvc service;
    {
        ProbePage page;
        page.AddInterfacePointer(&service, kHostIndexCommSvc);
        EXPECT_EQ(service.references, 2);
        page.AddInterfacePointer(&service, kHostIndexCommSvc); // the same again: no new reference
        EXPECT_EQ(service.references, 2);
        ProbePage copy(page);
        EXPECT_EQ(copy.m_pICommSvc, &service);
        EXPECT_EQ(service.references, 3);
        ProbePage assigned;
        // Plain assignment, not construction: the copy assignment has to take a reference as well,
        // which brings the count from 3 to 4.
        assigned = page;
        EXPECT_EQ(service.references, 4);
        assigned.ClearInterfacePointer(kHostIndexCommSvc);
        EXPECT_EQ(assigned.m_pICommSvc, nullptr);
        EXPECT_EQ(service.references, 3);
    }
    // The block ended with page and copy still holding one reference each, so 3 falls to 1. The
    // assigned page was cleared before and must not release a second time.
    EXPECT_EQ(service.references, 1);
}

TEST_F(PageBase, CopyTakesTheRecordButNotTheControls)
{
    ProbePage page;
    page.SetSkinPath(u"A.qsk");
    page.SetXMLPath(u"A.xml");
    page.SetLanguagePath(u"A.lng");
    // The numbers 3, 4 and 5 differ so that a copy that mixed up two fields would show.
    page.m_uSubPageID = 3;
    page.m_nHostState = 4;
    page.m_nHostWord = 5;
    RECT rect = kRect;
    IHVRCtrlBase* control = nullptr;
    page.CreateCtrl(kPageA, 3, nullptr, nullptr, nullptr, &control, CtrlKindText, 0x70, &rect, page.m_szSkinPath, 0);

    ProbePage copy(page);
    EXPECT_EQ(std::u16string(copy.m_szSkinPath), u"A.qsk");
    EXPECT_EQ(std::u16string(copy.m_szXmlPath), u"A.xml");
    EXPECT_EQ(std::u16string(copy.m_szLangPath), u"A.lng");
    EXPECT_EQ(copy.m_uPageID, kPageA);
    EXPECT_EQ(copy.m_uSubPageID, 3u);
    EXPECT_EQ(copy.m_nHostState, 4);
    EXPECT_EQ(copy.m_nHostWord, 5);
    // The control stays with the page that created it; the copy starts with no controls, so the
    // two pages do not both delete it.
    EXPECT_EQ(copy.GetCtrl(0x70), nullptr);
    EXPECT_EQ(page.GetCtrl(0x70), control);
}

TEST_F(PageBase, OverlongFileNamesAreCutInsideTheBuffer)
{
    hvr::DebugCapture capture;
    ProbePage page;
    // Forty characters more than the buffer holds. What remains is kPathChars - 1 characters, as
    // the last place goes to the terminating zero.
    const std::u16string name(CHVRPage::kPathChars + 40, u'x');
    page.SetSkinPath(name.c_str());
    EXPECT_EQ(std::u16string(page.m_szSkinPath).size(), static_cast<size_t>(CHVRPage::kPathChars - 1));
    EXPECT_TRUE(capture.Contains(u"too long"));
}

} // namespace
