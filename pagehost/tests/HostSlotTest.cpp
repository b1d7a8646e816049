// Plug-ins meet the host only through virtual tables: every page operation
// and every host interface operation must sit in its contract slot. The slot
// of a declared operation is read from its pointer to member, whose encoding
// the C++ ABI fixes (the virtual table offset, tagged as virtual).

#include "host/CHVRPage.h"
#include "host/IHVRImage.h"
#include "host/IHostLayer.h"
#include "host/IHostProcessor.h"
#include "host/IHostXmlReader.h"
#include "host/IPhoneBookStore.h"
#include "host/tests/SlotOf.h"

#include <gtest/gtest.h>

namespace {

using hvr::testing::SlotOf;

// This ABI gives the virtual destructor (contract slot 14) two entries, so
// the page's operations after it sit one entry further on.
constexpr long kDestructorEntries = 2;

// One row to check: declared is the entry that SlotOf reads from the class as it is built,
// contract the entry that plug-ins expect. For page operations the second number has already gone
// through PageEntry.
struct SlotCase {
    const char* operation;
    long declared;
    long contract;
};

// Walks from begin up to but not including end, so it takes a vector and a plain array alike. The
// trace names the operation, and EXPECT goes on after a failure, so one moved declaration shows
// every row it shifted.
void ExpectSlots(const SlotCase* begin, const SlotCase* end)
{
    for (const SlotCase* c = begin; c != end; ++c) {
        SCOPED_TRACE(c->operation);
        EXPECT_EQ(c->declared, c->contract);
    }
}

// The entry of a page operation for its contract slot.
constexpr long PageEntry(long contractSlot)
{
    // Slots before the destructor keep their number and later ones move up by the one extra entry:
    // 13 stays 13, 15 becomes 16 and 34 becomes 35. The destructor's own slot 14 has no row,
    // because C++ does not let its address be taken.
    return contractSlot < 14 ? contractSlot : contractSlot + kDestructorEntries - 1;
}

using ListForm = int (CHVRPage::*)(UINT, UINT, CtrlCallBackFun, void*, HWND, IHVRCtrlBase**, GUID, UINT, RECT*,
                                   WCHAR*, std::vector<int>);
using CountForm = int (CHVRPage::*)(UINT, UINT, CtrlCallBackFun, void*, HWND, IHVRCtrlBase**, GUID, UINT, RECT*,
                                    WCHAR*, UINT, ...);
using InsertListForm = int (CHVRPage::*)(UINT, UINT, int, CtrlCallBackFun, void*, HWND, IHVRCtrlBase**, GUID, UINT,
                                         RECT*, WCHAR*, std::vector<int>);
using InsertCountForm = int (CHVRPage::*)(UINT, UINT, int, CtrlCallBackFun, void*, HWND, IHVRCtrlBase**, GUID, UINT,
                                          RECT*, WCHAR*, UINT, ...);

// Reaches the protected operations.
struct PageSlots : CHVRPage {
    // A member of a derived class because the last rows name protected operations. C++ allows
    // their address to be taken only through the derived class, hence &PageSlots::GetCtrl and not
    // &CHVRPage::GetCtrl. PageSlots overrides nothing, so both would mean the same entry.
    static std::vector<SlotCase> Cases()
    {
        // The rows cover contract slots 0 to 34 except 14, so a new virtual function put among
        // them shifts the rows after it and fails. CreateCtrl, InsertCtrl and SetTitleText each
        // have two forms under one name; the cast picks the form, and each form has its own slot,
        // so swapping their declarations is caught too.
        return {
            {"AddInterfacePointer", SlotOf(&CHVRPage::AddInterfacePointer), PageEntry(0)},
            {"ClearInterfacePointer", SlotOf(&CHVRPage::ClearInterfacePointer), PageEntry(1)},
            {"InitPage", SlotOf(&CHVRPage::InitPage), PageEntry(2)},
            {"ClosePage", SlotOf(&CHVRPage::ClosePage), PageEntry(3)},
            {"ShowPage", SlotOf(&CHVRPage::ShowPage), PageEntry(4)},
            {"InitLanguage", SlotOf(&CHVRPage::InitLanguage), PageEntry(5)},
            {"GetPageID", SlotOf(&CHVRPage::GetPageID), PageEntry(6)},
            {"DefWindowProcW", SlotOf(&CHVRPage::DefWindowProcW), PageEntry(7)},
            {"WindowProc", SlotOf(&CHVRPage::WindowProc), PageEntry(8)},
            {"OnLButtonDown", SlotOf(&CHVRPage::OnLButtonDown), PageEntry(9)},
            {"OnLButtonUp", SlotOf(&CHVRPage::OnLButtonUp), PageEntry(10)},
            {"OnMouseMove", SlotOf(&CHVRPage::OnMouseMove), PageEntry(11)},
            {"SetCallBackFunAndHWnd", SlotOf(&CHVRPage::SetCallBackFunAndHWnd), PageEntry(12)},
            {"SwitchSubPage", SlotOf(&CHVRPage::SwitchSubPage), PageEntry(13)},
            {"CreateCtrl (list)", SlotOf(static_cast<ListForm>(&CHVRPage::CreateCtrl)), PageEntry(15)},
            {"CreateCtrl (count)", SlotOf(static_cast<CountForm>(&CHVRPage::CreateCtrl)), PageEntry(16)},
            {"InsertCtrl (list)", SlotOf(static_cast<InsertListForm>(&CHVRPage::InsertCtrl)), PageEntry(17)},
            {"InsertCtrl (count)", SlotOf(static_cast<InsertCountForm>(&CHVRPage::InsertCtrl)), PageEntry(18)},
            {"DeleteCtrl", SlotOf(&CHVRPage::DeleteCtrl), PageEntry(19)},
            {"ShowPagaIdCtrl", SlotOf(&CHVRPage::ShowPagaIdCtrl), PageEntry(20)},
            {"SetHeadPageDisplayMode", SlotOf(&CHVRPage::SetHeadPageDisplayMode), PageEntry(21)},
            {"HeadPageAutoMove", SlotOf(&CHVRPage::HeadPageAutoMove), PageEntry(22)},
            {"InsertIcon", SlotOf(&CHVRPage::InsertIcon), PageEntry(23)},
            {"RemoveIcon", SlotOf(&CHVRPage::RemoveIcon), PageEntry(24)},
            {"SetTitleText (entry)",
             SlotOf(static_cast<void (CHVRPage::*)(const WCHAR*, int)>(&CHVRPage::SetTitleText)), PageEntry(25)},
            {"SetTitleText (text)", SlotOf(static_cast<void (CHVRPage::*)(const WCHAR*)>(&CHVRPage::SetTitleText)),
             PageEntry(26)},
            {"CreateCtrlFromXml", SlotOf(&CHVRPage::CreateCtrlFromXml), PageEntry(27)},
            {"CreateCtrls", SlotOf(&PageSlots::CreateCtrls), PageEntry(28)},
            {"CreateXMLCtrls", SlotOf(&PageSlots::CreateXMLCtrls), PageEntry(29)},
            {"DeleteAllCtrl", SlotOf(&PageSlots::DeleteAllCtrl), PageEntry(30)},
            {"DeleteSubPageCtrls", SlotOf(&PageSlots::DeleteSubPageCtrls), PageEntry(31)},
            {"GetCtrl", SlotOf(&PageSlots::GetCtrl), PageEntry(32)},
            {"ReleaseAll", SlotOf(&PageSlots::ReleaseAll), PageEntry(33)},
            {"GetCtrlXmlData", SlotOf(&PageSlots::GetCtrlXmlData), PageEntry(34)},
        };
    }
};

TEST(HostSlots, PageOperationsSitInTheirContractSlots)
{
    // Kept in a local because ExpectSlots gets bare pointers into it, which must stay good until
    // it returns.
    const std::vector<SlotCase> cases = PageSlots::Cases();
    ExpectSlots(cases.data(), cases.data() + cases.size());
}

TEST(HostSlots, HostInterfaceOperationsSitInTheirContractSlots)
{
    // These numbers are used as they stand, without PageEntry, as no destructor entry lies before
    // them. The COM operations QueryInterface, AddRef and Release take slots 0 to 2, so an
    // interface's own operations start at 3. Only some operations are listed, but each row also
    // guards the declarations before it: with one of them taken out of IHostLayer, LoadSkinImage
    // would read 24 instead of 25.
    const SlotCase cases[] = {
        {"IHostLayer::SetNoticeInfo", SlotOf(&IHostLayer::SetNoticeInfo), 6},
        {"IHostLayer::AddLayerCtrl", SlotOf(&IHostLayer::AddLayerCtrl), 7},
        {"IHostLayer::RemoveLayerCtrl", SlotOf(&IHostLayer::RemoveLayerCtrl), 9},
        {"IHostLayer::LoadSkinImage", SlotOf(&IHostLayer::LoadSkinImage), 25},
        {"IHostLayer::CreateImage", SlotOf(&IHostLayer::CreateImage), 26},
        {"IHostLayer::GetSkinImageCount", SlotOf(&IHostLayer::GetSkinImageCount), 29},
        {"IHostSkinIndex::GetImageIndex", SlotOf(&IHostSkinIndex::GetImageIndex), 3},
        {"IHVRImage::Release", SlotOf(&IHVRImage::Release), 2},
        {"IHVRImage::GetImageSize", SlotOf(&IHVRImage::GetImageSize), 11},
        {"IHVRImage::StretchDraw", SlotOf(&IHVRImage::StretchDraw), 64},
        {"IHostXmlReader::ReadXmlCtrls", SlotOf(&IHostXmlReader::ReadXmlCtrls), 3},
        {"IHostProcessor::GetNaviPath", SlotOf(&IHostProcessor::GetNaviPath), 14},
        {"IHostProcessor::SetNaviPath", SlotOf(&IHostProcessor::SetNaviPath), 15},
        {"IHostProcessor::GetCurLanguage", SlotOf(&IHostProcessor::GetCurLanguage), 19},
        {"IHostProcessor::SetCurLanguage", SlotOf(&IHostProcessor::SetCurLanguage), 20},
        {"IHostProcessor::GetSystemInfo", SlotOf(&IHostProcessor::GetSystemInfo), 53},
        {"IHostLangList::GetLanguageList", SlotOf(&IHostLangList::GetLanguageList), 3},
        {"IHostCommand::SendHostCommand", SlotOf(&IHostCommand::SendHostCommand), 4},
        {"IPhoneBookStore::AddEntry", SlotOf(&IPhoneBookStore::AddEntry), 3},
        {"IPhoneBookStore::ClearEntries", SlotOf(&IPhoneBookStore::ClearEntries), 5},
        {"IPhoneBookStore::CommitEntries", SlotOf(&IPhoneBookStore::CommitEntries), 6},
        {"IPhoneBookStore::FindEntries", SlotOf(&IPhoneBookStore::FindEntries), 8},
        {"IPhoneBookStore::CompareNames", SlotOf(&IPhoneBookStore::CompareNames), 9},
    };
    ExpectSlots(std::begin(cases), std::end(cases));
}

} // namespace
