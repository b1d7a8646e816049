#pragma once
// What HandsfreeDeck's page tests share: a fixture that loads the plug-in
// with its demo files as the host loads it, read-outs of the phone page
// objects and their controls, and service reports.

#include "pagehost/testing/PageChecks.h"
#include "pagehost/testing/PageFixture.h"

#include <memory>
#include <string>
#include <vector>

namespace hftest {

constexpr const char* kPlugin = "HandsfreeDeck.dll";
constexpr UINT kPhonePageId = 13;
constexpr const char16_t* kPhoneLink = u"PhoneLinkSvc";

struct FixtureSetup {
    std::string script = {};
    UINT subPage = 0;
    std::vector<std::string> extraFiles = {};
};

std::unique_ptr<hvr::pagetest::PageFixture> MakeFixture(const FixtureSetup& setup = {});

// The class of a live page ("CDialPage"), and the live pages of a class.
using hvr::pagetest::ClassOf;
using hvr::pagetest::PagesOfClass;
// The live phone page object with that sub-page id (the frame has 1).
CHVRPage* PageWithSubId(UINT subPageId);

// A control of one page object; null when it has none.
const hvr::host::ControlState* StateOf(const CHVRPage* page, UINT ctrlId);
bool ShownOn(const CHVRPage* page, UINT ctrlId);
// The page's control ids in the order the host holds them (creation order).
std::vector<UINT> CtrlIdsOf(const CHVRPage* page);

// One control as a code-built layout makes it: place (left, top, right,
// bottom), images (empty: not checked), shown and enabled.
struct BuiltCtrl {
    UINT id;
    RECT rect;
    std::vector<int> images;
    bool shown;
    bool enabled;
};
// Checks each control of the table on the page, and that the page holds them
// in the table's order.
void ExpectBuiltCtrls(const CHVRPage* page, const std::vector<BuiltCtrl>& table);
std::u16string TextOn(const CHVRPage* page, UINT ctrlId);

// A PhoneLinkSvc report on the test's thread, then a pump.
void Report(hvr::pagetest::PageFixture& f, UINT code, const hvr::SvcData& data);
void ReportValue(hvr::pagetest::PageFixture& f, UINT code, LPARAM value);
void ReportText(hvr::pagetest::PageFixture& f, UINT code, const std::u16string& text);
// CommSvc's WPARAM_COMM_RELEASEPAGES, then time for the posted release.
void ReleasePages(hvr::pagetest::PageFixture& f);

// The calls of one service ("PhoneLinkSvc"), in order.
std::vector<std::string> CallsOf(const std::string& service);

// A little-endian block builder.
void PutInt(std::vector<BYTE>& block, size_t offset, int value);
void PutText(std::vector<BYTE>& block, size_t offset, const std::u16string& text);

} // namespace hftest
