// The pairing page, opened through the plug-in's maker for classes the
// frame never opens: its code-built controls and how the phone service's
// reports switch between the picture, the waiting number and the texts.

#include "handsfree/tests/HandsfreeTestSupport.h"

#include <dlfcn.h>
#include <link.h>

#include <cstring>
#include <gtest/gtest.h>

namespace {

using namespace hftest;

// The picture and the animation share one place on the page, so the tests expect one of them to be
// shown while the other is hidden.
constexpr UINT kPicture = 5302;
constexpr UINT kAnim = 5127;
constexpr UINT kNumberBack = 5336;
constexpr UINT kNumber = 5128;
constexpr UINT kName = 5130;
constexpr UINT kPin = 5131;

// Callback for dl_iterate_phdr that looks for the loaded object whose path ends in the plug-in's
// file name. Returning 1 stops the walk with the path stored, and 0 goes on to the next object.
int FindPlugin(dl_phdr_info* info, size_t, void* out)
{
    const char* name = info->dlpi_name;
    const char* tail = "HandsfreeDeck.dll";
    const size_t n = std::strlen(name), t = std::strlen(tail);
    // The length check comes first because an object's name can be shorter than the tail, or
    // empty, and name + n - t would then point before its start.
    if (n >= t && std::strcmp(name + n - t, tail) == 0) {
        *static_cast<std::string*>(out) = name;
        return 1;
    }
    return 0;
}

// Calls the plug-in's exported maker directly, as no switch of the frame leads to this page. The
// result is null unless the plug-in is loaded, the export exists and returns 1, and exactly one
// page of the class is alive afterwards.
CHVRPage* OpenPairPage(hvr::pagetest::PageFixture& f)
{
    std::string path;
    dl_iterate_phdr(&FindPlugin, &path);
    // RTLD_NOLOAD gives a handle to the copy the host has already loaded and never loads another,
    // whose own globals would know nothing of the open frame.
    void* module = path.empty() ? nullptr : dlopen(path.c_str(), RTLD_NOW | RTLD_NOLOAD);
    if (!module)
        return nullptr;
    using Open = int (*)(const char*);
    auto open = reinterpret_cast<Open>(dlsym(module, "OpenUnlistedSubPage"));
    const int opened = open ? open("CPairPage") : 0;
    // Gives back the reference that dlopen added. The host's own load keeps the module, and with
    // it the new page's code, in memory.
    dlclose(module);
    f.Pump();
    const auto pages = PagesOfClass("CPairPage");
    return opened == 1 && pages.size() == 1 ? pages[0] : nullptr;
}

int Count(const std::vector<std::string>& calls, const std::string& call)
{
    int n = 0;
    for (const std::string& c : calls)
        n += c == call ? 1 : 0;
    return n;
}

TEST(PairPage, OpensWithThePictureAndAsksForItsValuesInOrder)
{
    auto f = MakeFixture();
    ASSERT_TRUE(f->Ready());
    hvr::SvcCore::Instance().ClearCalls();
    CHVRPage* page = OpenPairPage(*f);
    ASSERT_NE(page, nullptr);
    EXPECT_TRUE(ShownOn(page, kPicture));
    EXPECT_FALSE(ShownOn(page, kAnim));
    // The rows stand in creation order, which is checked too. The number, name and PIN controls
    // have an empty image list, so their images are not compared.
    ExpectBuiltCtrls(page, {{5335, {258, 133, 445, 319}, {84}, true, true},
                            {kPicture, {258, 133, 445, 319}, {0}, true, true},
                            {kAnim, {258, 133, 445, 319}, {0, 4, 5, 6, 7, 8, 9, 10, 11, 1, 2, 3}, false, true},
                            {kNumberBack, {310, 198, 396, 260}, {10000}, true, true},
                            {kNumber, {310, 198, 396, 260}, {}, true, true},
                            {kName, {477, 144, 687, 212}, {}, true, true},
                            {kPin, {477, 182, 687, 250}, {}, true, true}});
    // Searching with rfind from position 0 tests for a prefix. Other calls to the service are left
    // out, and those kept must come in this order, with the page reported before its values are
    // asked for.
    std::vector<std::string> asked;
    for (const std::string& call : CallsOf("PhoneLinkSvc"))
        if (call.rfind("PhoneLinkSvc.QueryBtInfo", 0) == 0 || call.rfind("PhoneLinkSvc.SetCurPage", 0) == 0)
            asked.push_back(call);
    EXPECT_EQ(asked, (std::vector<std::string>{"PhoneLinkSvc.SetCurPage(3)", "PhoneLinkSvc.QueryBtInfo(5,0)",
                                               "PhoneLinkSvc.QueryBtInfo(6,0)", "PhoneLinkSvc.QueryBtInfo(32,0)",
                                               "PhoneLinkSvc.QueryBtInfo(13,0)", "PhoneLinkSvc.QueryBtInfo(2,0)"}));
    EXPECT_EQ(f->CloseAndCheck(), "");
}

// All steps run on one page, so a step that should change nothing is checked against what the step
// before it left behind.
TEST(PairPage, ReportsSwitchBetweenTheWaitingNumberAndThePicture)
{
    struct Step {
        const char* what;
        UINT code;
        LPARAM value;
        const char16_t* number;
        bool animShown;
        int backImage;
    };
    // The number comes and goes with the animation. Code 13 with 30 shows both, code 2 with 3
    // clears the text and sets picture 95, and code 13 with -7 brings back picture 10000 and the
    // animation. The value 6 of code 2 then has to leave -7 in place.
    const std::vector<Step> steps = {
        {"13 with 30: the number and the animation", 13, 30, u"30", true, 10000},
        {"21 with 0: nothing", 21, 0, u"30", true, 10000},
        {"2 with 1: no picture", 2, 1, u"30", true, 10000},
        {"2 with 3: picture 95, no number", 2, 3, u"", false, 95},
        {"13 with -7", 13, -7, u"-7", true, 10000},
        {"2 with 6: beyond the call states", 2, 6, u"-7", true, 10000},
        {"21 with 1: picture 88", 21, 1, u"", false, 88},
    };
    auto f = MakeFixture();
    ASSERT_TRUE(f->Ready());
    CHVRPage* page = OpenPairPage(*f);
    ASSERT_NE(page, nullptr);
    for (const Step& step : steps) {
        SCOPED_TRACE(step.what);
        ReportValue(*f, step.code, step.value);
        EXPECT_EQ(TextOn(page, kNumber), step.number);
        EXPECT_EQ(ShownOn(page, kAnim), step.animShown);
        // The picture must always be the opposite of the animation, so both shown or both hidden
        // fails.
        EXPECT_EQ(ShownOn(page, kPicture), !step.animShown);
        ASSERT_NE(StateOf(page, kNumberBack), nullptr);
        EXPECT_EQ(StateOf(page, kNumberBack)->images, (std::vector<int>{step.backImage}));
    }
    EXPECT_EQ(f->CloseAndCheck(), "");
}

TEST(PairPage, NameAndPinTextsAreKeptAndAMissingTextKeepsThem)
{
    auto f = MakeFixture();
    ASSERT_TRUE(f->Ready());
    CHVRPage* page = OpenPairPage(*f);
    ASSERT_NE(page, nullptr);
    ReportText(*f, 5, u"Car Unit");
    ReportText(*f, 6, u"0000");
    ReportValue(*f, 5, 0); // no text
    EXPECT_EQ(TextOn(page, kName), u"NameCar Unit"); // entry 8, then the text
    EXPECT_EQ(TextOn(page, kPin), u"PIN0000");       // entry 9, then the text
    // Of the 400 characters 260 are kept. The four letters of the label are not part of that
    // limit, so the control's text is 264 characters long.
    ReportText(*f, 5, std::u16string(400, u'n')); // longer than a service text may be
    EXPECT_EQ(TextOn(page, kName), u"Name" + std::u16string(260, u'n'));
    EXPECT_EQ(f->CloseAndCheck(), "");
}

} // namespace
