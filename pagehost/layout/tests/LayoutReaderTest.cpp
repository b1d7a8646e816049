/*
 * Checks LayoutReader through the chain of stCtrlNode records it gives for a layout, either read
 * from an XML file in the program folder or handed over with SetLayout. ReadXmlCtrls returns
 * nonzero with a chain, or 0 with a null head and, for a bad or missing file, a debug line that
 * names the reason. The chains belong to the reader and the tests free nothing, so records are
 * looked at while their reader lives. Several tests reuse one reader on purpose, to see what it
 * keeps between calls.
 */
#include "pagehost/layout/LayoutReader.h"

#include "host/CtrlKinds.h"
#include "host/stCtrlData.h"
#include "pagehost/layout/tests/LayoutTestRoot.h"
#include "platform/Debug.h"
#include "platform/Unicode.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

namespace {

using hvr::host::LayoutControl;
using hvr::host::LayoutReader;

// Gathers the chain's records in order by following pNext to null. The pointers are borrowed: they
// go stale when the reader replaces that chain.
std::vector<const stCtrlData*> Records(const stCtrlNode* head)
{
    std::vector<const stCtrlData*> records;
    for (const stCtrlNode* node = head; node; node = node->pNext)
        records.push_back(node->pData);
    return records;
}

// A null text becomes a visible "<null>", so a missing name fails the comparison instead of
// crashing the test.
std::u16string Text(const WCHAR* text)
{
    return text ? std::u16string(text) : std::u16string(u"<null>");
}

// The debug line of the layout reader that names a file's line, if any.
std::string LayoutLine(const hvr::DebugCapture& capture)
{
    // Takes the first matching line. With none the result is empty, and a search for a reason in
    // it then fails the test.
    for (const std::u16string& line : capture.Lines())
        if (line.find(u"Layout ") != std::u16string::npos)
            return hvr::ToUtf8Lossy(line);
    return {};
}

class LayoutReaderTest : public LayoutTestRoot {};

// The font's numbers all differ, so two fields swapped by the reader would show. Hex, negative
// numbers and a space after a comma are mixed in on purpose. The second control names its kind by
// GUID and has nothing but its id besides.
constexpr char kFullLayout[] = R"(<?xml version="1.0" encoding="UTF-8"?>
<layout>
  <!-- a menu button with everything a control can have -->
  <ctrl id="1537" kind="button" rect="10,20,110,-80" textrect="12,22,108,78"
        skin="SettingPublic.QSkin" images="0, 1,2,3,10000" langfile="Sprache-ü.lng" lang="10,11"
        strings="1,0x10,-1" font="Tahoma,40,500,1,2,3,4,5,6,7,8,9,10,11" format="0x25">
    <cmd code="0xFFFE" wparam="42" lparam="1"/>
    <cmd code="0xFFFF"/>
    <cmd code="513" wparam="1" lparam="0x602"/>
  </ctrl>
  <ctrl id="0x600" kind="{6DE15342-28DC-4644-8D75-69F5D2633ED0}"/>
</layout>
)";

TEST_F(LayoutReaderTest, EveryAttributeAndCommandReachesTheRecords)
{
    WriteProgramFile("SettingPublic.xml", kFullLayout);
    LayoutReader reader;
    stCtrlNode* head = nullptr;
    // The file is found whatever the case the page spells it in.
    ASSERT_NE(reader.ReadXmlCtrls(u"\\pagehost\\SETTINGPUBLIC.XML", &head), 0);
    const std::vector<const stCtrlData*> records = Records(head);
    ASSERT_EQ(records.size(), 2u);

    const stCtrlData& full = *records[0];
    EXPECT_EQ(full.uCtrlID, 1537u);
    EXPECT_TRUE(full.guidKind == CtrlKindButton);
    EXPECT_EQ(Text(full.pszSkinFile), u"SettingPublic.QSkin");
    EXPECT_EQ(Text(full.pszLangFile), u"Sprache-\u00FC.lng");
    // Image indexes are kept as texts, unlike the strings and lang lists below, which become
    // numbers. The count is asserted first because the loop relies on it.
    ASSERT_EQ(full.byImageCount, 5);
    const char16_t* images[] = {u"0", u"1", u"2", u"3", u"10000"};
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ(Text(full.pszImages[i]), images[i]) << "image " << i;
    // The slot after the last image stays null.
    EXPECT_EQ(full.pszImages[5], nullptr);

    // The attribute lists width, escapement and orientation last, so 9, 10 and 11 belong to them
    // although LOGFONT holds them near its start. The rect's bottom of -80 lies above its top of
    // 20 and must come through unchanged. The format 0x25 is 37.
    struct Field { const char* name; long actual; long expected; } fields[] = {
        {"rect.left", full.rcCtrl.left, 10}, {"rect.top", full.rcCtrl.top, 20},
        {"rect.right", full.rcCtrl.right, 110}, {"rect.bottom", full.rcCtrl.bottom, -80},
        {"text.left", full.rcText.left, 12}, {"text.top", full.rcText.top, 22},
        {"text.right", full.rcText.right, 108}, {"text.bottom", full.rcText.bottom, 78},
        {"height", full.lfFont.lfHeight, 40}, {"weight", full.lfFont.lfWeight, 500},
        {"italic", full.lfFont.lfItalic, 1}, {"underline", full.lfFont.lfUnderline, 2},
        {"strike-out", full.lfFont.lfStrikeOut, 3}, {"charset", full.lfFont.lfCharSet, 4},
        {"out precision", full.lfFont.lfOutPrecision, 5}, {"clip precision", full.lfFont.lfClipPrecision, 6},
        {"quality", full.lfFont.lfQuality, 7}, {"pitch", full.lfFont.lfPitchAndFamily, 8},
        {"width", full.lfFont.lfWidth, 9}, {"escapement", full.lfFont.lfEscapement, 10},
        {"orientation", full.lfFont.lfOrientation, 11},
        {"format", static_cast<long>(full.uTextFormat), 37},
    };
    for (const Field& f : fields)
        EXPECT_EQ(f.actual, f.expected) << f.name;
    EXPECT_EQ(std::u16string(full.lfFont.lfFaceName), u"Tahoma");

    // The list is unsigned: 0x10 is 16, and -1 is accepted and becomes 0xFFFFFFFF.
    ASSERT_EQ(full.byStringCount, 3);
    EXPECT_EQ(full.pStringList[0], 1u);
    EXPECT_EQ(full.pStringList[1], 0x10u);
    EXPECT_EQ(full.pStringList[2], 0xFFFFFFFFu);
    ASSERT_EQ(full.byLangIndexCount, 2);
    EXPECT_EQ(full.pLangIndexes[0], 10);
    EXPECT_EQ(full.pLangIndexes[1], 11);

    // The commands keep the order of the file. The second one gives no wparam or lparam, and both
    // must be 0. Codes 0xFFFE and 0xFFFF have to equal the two named constants.
    struct Command { UINT code, wParam, lParam; } commands[] = {
        {kCtrlCmdBindKey, 42, 1}, {kCtrlCmdSkip, 0, 0}, {513, 1, 0x602}};
    ASSERT_EQ(full.byCommandCount, 3);
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(full.pCommands[i].uCode, commands[i].code);
        EXPECT_EQ(full.pCommands[i].wParam, commands[i].wParam);
        EXPECT_EQ(full.pCommands[i].lParam, commands[i].lParam);
    }

    // What a layout leaves out stays zero: no texts, no arrays, no counts.
    const stCtrlData& bare = *records[1];
    EXPECT_EQ(bare.uCtrlID, 0x600u);
    // The GUID in braces must lead to the same kind as the short name "text".
    EXPECT_TRUE(bare.guidKind == CtrlKindText);
    EXPECT_EQ(bare.pszSkinFile, nullptr);
    EXPECT_EQ(bare.pszLangFile, nullptr);
    EXPECT_EQ(bare.byImageCount, 0);
    EXPECT_EQ(bare.pStringList, nullptr);
    EXPECT_EQ(bare.pLangIndexes, nullptr);
    EXPECT_EQ(bare.pCommands, nullptr);
    EXPECT_FALSE(bare.HasTextRect());
    EXPECT_FALSE(bare.HasFont());
    EXPECT_EQ(bare.uTextFormat, 0u);
}

TEST_F(LayoutReaderTest, EveryKindIsKnownByItsShortName)
{
    // "Text", "StateButton" and "BALANCE" are spelled in mixed case to show that the case of a
    // kind's name does not matter.
    struct Case { const char* name; const GUID* kind; } cases[] = {
        {"button", &CtrlKindButton}, {"Text", &CtrlKindText}, {"image", &CtrlKindImage},
        {"list", &CtrlKindList}, {"slider", &CtrlKindSlider}, {"animation", &CtrlKindAnimation},
        {"check", &CtrlKindCheck}, {"StateButton", &CtrlKindStateButton}, {"textbox", &CtrlKindTextBox},
        {"picker", &CtrlKindPicker}, {"BALANCE", &CtrlKindBalance},
    };
    // The controls share id 1 on purpose or not, but each still has to give its own record, as the
    // count below demands.
    std::string xml = "<layout>\n";
    for (const Case& c : cases)
        xml += std::string("<ctrl id=\"1\" kind=\"") + c.name + "\"/>\n";
    xml += "</layout>\n";
    WriteProgramFile("Kinds.xml", xml);
    LayoutReader reader;
    stCtrlNode* head = nullptr;
    ASSERT_NE(reader.ReadXmlCtrls(u"Kinds.xml", &head), 0);
    const std::vector<const stCtrlData*> records = Records(head);
    // Records are matched to cases by position, so a wrong count has to stop the test before the
    // loop indexes cases.
    ASSERT_EQ(records.size(), std::size(cases));
    for (std::size_t i = 0; i < records.size(); ++i)
        EXPECT_TRUE(records[i]->guidKind == *cases[i].kind) << cases[i].name;
}

// The face's limit is in UTF-16 units, not bytes: 16 accented letters (32
// bytes of UTF-8) fit, 32 do not.
TEST_F(LayoutReaderTest, FontFaceLimitCountsCharacters)
{
    // Each letter is two bytes but one unit. Sixteen make 32 bytes, which a limit counted in bytes
    // would refuse; 32 units would fill lfFaceName and leave no room for its closing zero.
    std::string accented;
    for (int i = 0; i < 16; ++i)
        accented += "\xC3\xA9"; // U+00E9
    struct Case { const char* what; std::string face; bool read; } cases[] = {
        {"16 accented letters", accented, true},
        {"32 accented letters", accented + accented, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        WriteProgramFile("Face.xml", "<layout><ctrl id=\"1\" kind=\"text\" font=\"" + c.face + ",20\"/></layout>");
        LayoutReader reader;
        hvr::DebugCapture capture;
        stCtrlNode* head = nullptr;
        ASSERT_EQ(reader.ReadXmlCtrls(u"Face.xml", &head) != 0, c.read);
        // A refused layout has no chain, so head must not be followed.
        if (!c.read)
            continue;
        EXPECT_EQ(std::u16string(head->pData->lfFont.lfFaceName), std::u16string(16, u'\u00E9'));
        EXPECT_EQ(head->pData->lfFont.lfHeight, 20);
    }
}

// A faulty layout is refused whole, with the file, the line and the reason;
// controls before the fault do not come through half-read.
TEST_F(LayoutReaderTest, FaultyLayoutsFailWholeNamingTheLine)
{
    const std::string good = "<ctrl id=\"1\" kind=\"text\"/>\n";
    struct Case { const char* what; std::string body; int line; const char* reason; } cases[] = {
        {"unclosed element", good + "<ctrl id=\"2\" kind=\"text\">\n", 4, "malformed XML"},
        {"unknown kind", good + "<ctrl id=\"2\" kind=\"knob\"/>\n", 3, "unknown kind \"knob\""},
        {"unknown kind GUID", "<ctrl id=\"2\" kind=\"{00000000-0000-0000-0000-000000000001}\"/>\n", 2,
         "unknown kind"},
        {"21 images", good + "<ctrl id=\"2\" kind=\"list\"\n images=\"0,1,2,3,4,5,6,7,8,9,10,11,12,13,14,15,16,17,18,19,20\"/>\n",
         3, "21 images, at most 20"},
        {"image not decimal", "<ctrl id=\"2\" kind=\"image\" images=\"0x1\"/>\n", 2, "not a decimal image index"},
        {"rect of three", "<ctrl id=\"2\" kind=\"text\" rect=\"1,2,3\"/>\n", 2, "left,top,right,bottom"},
        {"rect not a number", "<ctrl id=\"2\" kind=\"text\" rect=\"1,2,x,4\"/>\n", 2, "\"x\" is not a number"},
        {"id not a number", good + good + "<ctrl id=\"12a\" kind=\"text\"/>\n", 4, "id \"12a\" is not a number"},
        {"command code", "<ctrl id=\"2\" kind=\"button\">\n<cmd code=\"0xFFFG\"/>\n</ctrl>\n", 3, "code"},
        {"command without code", "<ctrl id=\"2\" kind=\"button\">\n<cmd wparam=\"1\"/>\n</ctrl>\n", 3,
         "without a code"},
        {"unknown attribute", "<ctrl id=\"2\" kind=\"text\" colour=\"red\"/>\n", 2, "unknown attribute \"colour\""},
        {"no kind", "<ctrl id=\"2\"/>\n", 2, "without a kind"},
        {"font face too long", "<ctrl id=\"2\" kind=\"text\" font=\"ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefg,20\"/>\n", 2,
         "font face"},
        {"font byte too large", "<ctrl id=\"2\" kind=\"text\" font=\"Tahoma,20,400,256\"/>\n", 2, "not 0 to 255"},
        {"font of 15 values", "<ctrl id=\"2\" kind=\"text\" font=\"Tahoma,1,2,3,4,5,6,7,8,9,10,11,12,13,14\"/>\n", 2,
         "font has 15 values, at most 14"},
        {"element not a control", "<button id=\"2\"/>\n", 2, "where a <ctrl> belongs"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        WriteProgramFile("Faulty.xml", "<layout>\n" + c.body + "</layout>\n");
        LayoutReader reader;
        hvr::DebugCapture capture;
        // Starts as a non-null pointer that is never followed. With null, the check below would
        // pass even if the reader never wrote to head.
        stCtrlNode* head = reinterpret_cast<stCtrlNode*>(&reader); // must be cleared
        EXPECT_EQ(reader.ReadXmlCtrls(u"Faulty.xml", &head), 0);
        EXPECT_EQ(head, nullptr);
        const std::string line = LayoutLine(capture);
        EXPECT_NE(line.find("Faulty.xml, line " + std::to_string(c.line) + ":"), std::string::npos) << line;
        EXPECT_NE(line.find(c.reason), std::string::npos) << line;
    }
}

TEST_F(LayoutReaderTest, MissingOrEmptyLayoutGivesNoChain)
{
    // Well-formed XML without a control is still a failure to the caller, told apart from a
    // missing file only by the reason in the debug line.
    WriteProgramFile("Empty.xml", "<layout>\n</layout>\n");
    struct Case { const char16_t* path; const char* reason; } cases[] = {
        {u"Missing.xml", "cannot be read"},
        {u"Empty.xml", "no controls"},
    };
    LayoutReader reader;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.reason);
        hvr::DebugCapture capture;
        stCtrlNode* head = nullptr;
        EXPECT_EQ(reader.ReadXmlCtrls(c.path, &head), 0);
        EXPECT_EQ(head, nullptr);
        EXPECT_NE(LayoutLine(capture).find(c.reason), std::string::npos);
    }
    // A null chain pointer and a null path must both give 0 without a crash.
    EXPECT_EQ(reader.ReadXmlCtrls(u"Empty.xml", nullptr), 0);
    stCtrlNode* head = nullptr;
    EXPECT_EQ(reader.ReadXmlCtrls(nullptr, &head), 0);
}

// Reading a layout again gives a fresh chain from the file as it is now; the
// chain before goes with it (LeakSanitizer checks that nothing stays behind).
TEST_F(LayoutReaderTest, ReadingAgainReplacesTheChainWithoutLeaking)
{
    LayoutReader reader;
    stCtrlNode* head = nullptr;
    // The ids have one digit each, so the file's size stays the same from round to round and
    // cannot give the change away.
    for (UINT id : {7u, 8u, 9u}) {
        WriteProgramFile("Page.xml", "<layout><ctrl id=\"" + std::to_string(id) +
                                         "\" kind=\"list\" skin=\"Page.qskin\" images=\"1,2\" strings=\"3\" "
                                         "lang=\"4\" langfile=\"Page.lng\"><cmd code=\"276\" wparam=\"68\"/></ctrl>"
                                         "</layout>");
        ASSERT_NE(reader.ReadXmlCtrls(u"Page.xml", &head), 0);
        ASSERT_NE(head, nullptr);
        EXPECT_EQ(head->pData->uCtrlID, id);
        // One control only: the new chain replaces the old one and is not joined to it.
        EXPECT_EQ(head->pNext, nullptr);
    }
    // A second file keeps a chain of its own beside the first.
    WriteProgramFile("Other.xml", "<layout><ctrl id=\"1\" kind=\"text\"/></layout>");
    stCtrlNode* other = nullptr;
    ASSERT_NE(reader.ReadXmlCtrls(u"Other.xml", &other), 0);
    // Reading Other.xml must leave the chain of Page.xml alone, so head still shows 9, the last id
    // written.
    EXPECT_EQ(head->pData->uCtrlID, 9u);
    EXPECT_EQ(other->pData->uCtrlID, 1u);
}

// A layout is parsed once and kept while its file is unchanged; a changed
// file (even of the same size), a removed one and a fresh one are read anew.
TEST_F(LayoutReaderTest, KeptLayoutFollowsItsFile)
{
    // One-digit ids keep the file at the same size, so a change has to be noticed by something
    // other than its length.
    const auto layout = [](int id) {
        return "<layout><ctrl id=\"" + std::to_string(id) + "\" kind=\"text\"/></layout>";
    };
    // Waits 20 + 10 = 30 ms, after which the file no longer counts as fresh. Without the wait it
    // would be read anew each time and a kept layout would never be tried.
    const auto settle = [] {
        std::this_thread::sleep_for(std::chrono::milliseconds(hvr::host::FileStamp::kFreshMs + 10));
    };
    LayoutReader reader;
    stCtrlNode* head = nullptr;
    WriteProgramFile("Kept.xml", layout(3));
    settle();
    // The first round reads the file; the second is the one a kept layout can answer, and it must
    // give the same control.
    for (int round = 0; round < 2; ++round) {
        ASSERT_NE(reader.ReadXmlCtrls(u"Kept.xml", &head), 0);
        EXPECT_EQ(head->pData->uCtrlID, 3u);
    }
    WriteProgramFile("Kept.xml", layout(4));
    settle();
    ASSERT_NE(reader.ReadXmlCtrls(u"KEPT.xml", &head), 0);
    EXPECT_EQ(head->pData->uCtrlID, 4u) << "same size, new content";
    // A kept layout must not outlive its file: once that is gone, the reader gives 0 again.
    std::filesystem::remove(ProgramFolderLinux() + "/Kept.xml");
    EXPECT_EQ(reader.ReadXmlCtrls(u"Kept.xml", &head), 0);
    // No settle here, so the file is read while still fresh, and it must show id 5 at once.
    WriteProgramFile("Kept.xml", layout(5));
    ASSERT_NE(reader.ReadXmlCtrls(u"Kept.xml", &head), 0);
    EXPECT_EQ(head->pData->uCtrlID, 5u);
}

TEST_F(LayoutReaderTest, LayoutHandedFromCodeAnswersInsteadOfTheFile)
{
    // The file holds id 1, so an answer that came from it instead of the handed layout would show
    // at once.
    WriteProgramFile("Audio.xml", "<layout><ctrl id=\"1\" kind=\"text\"/></layout>");
    LayoutControl slider;
    slider.id = 4671;
    slider.kind = CtrlKindSlider;
    slider.rect = {1, 2, 3, 4};
    slider.images = {5, 6};
    slider.commands = {{kCtrlCmdBindKey, 9, 0}};
    LayoutReader reader;
    // The page spells the name its own way; the handed layout still answers.
    ASSERT_TRUE(reader.SetLayout(u"\\PageHost\\Audio.xml", {slider}));
    stCtrlNode* head = nullptr;
    // Mixes '/' with '\' and changes the case; the name still has to lead to the layout handed
    // over above.
    ASSERT_NE(reader.ReadXmlCtrls(u"\\PAGEHOST/audio.XML", &head), 0);
    ASSERT_NE(head, nullptr);
    const stCtrlData& record = *head->pData;
    EXPECT_EQ(record.uCtrlID, 4671u);
    EXPECT_TRUE(record.guidKind == CtrlKindSlider);
    EXPECT_EQ(record.rcCtrl.right, 3);
    // ImageIndex counts from 0 and gives a number: position 1 of {5, 6} is 6.
    EXPECT_EQ(record.ImageIndex(1), 6);
    ASSERT_EQ(record.byCommandCount, 1);
    EXPECT_EQ(record.pCommands[0].wParam, 9u);

    // A control beyond a record's limits is refused and the handed layout kept.
    LayoutControl crowded = slider;
    // One more than the 20 images a record can take, the same limit that a layout file has.
    crowded.images.assign(21, 0);
    {
        hvr::DebugCapture capture;
        // The bare name stands for the same layout as the device path used before, so this call
        // would replace the slider if it were accepted.
        EXPECT_FALSE(reader.SetLayout(u"Audio.xml", {crowded}));
        EXPECT_TRUE(capture.Contains(u"21 images"));
    }
    ASSERT_NE(reader.ReadXmlCtrls(u"Audio.xml", &head), 0);
    EXPECT_EQ(head->pData->uCtrlID, 4671u);

    // An empty handed layout gives no controls, so the page builds its own.
    ASSERT_TRUE(reader.SetLayout(u"Audio.xml", {}));
    // Audio.xml still holds a control on disk, but the empty handed layout goes before it, so the
    // result is 0 and not id 1.
    EXPECT_EQ(reader.ReadXmlCtrls(u"Audio.xml", &head), 0);
    EXPECT_EQ(head, nullptr);
}

TEST_F(LayoutReaderTest, TellsWhetherALayoutPlacedAControl)
{
    WriteProgramFile("Placed.xml", "<layout><ctrl id=\"7\" kind=\"text\" rect=\"10,20,110,60\"/></layout>");
    LayoutControl handed;
    handed.id = 8;
    handed.kind = CtrlKindSlider;
    handed.rect = {1, 2, 3, 4};
    LayoutReader reader;
    // This layout is never asked for through ReadXmlCtrls, yet its control counts as placed:
    // handing it over is enough.
    ASSERT_TRUE(reader.SetLayout(u"Handed.xml", {handed}));
    EXPECT_FALSE(reader.Places(7, RECT{10, 20, 110, 60})) << "a layout not read yet places nothing";
    stCtrlNode* head = nullptr;
    ASSERT_NE(reader.ReadXmlCtrls(u"Placed.xml", &head), 0);
    // Both the id and the whole rect must match. A bottom of 61 instead of 60 is enough for a no,
    // and so is id 9 with the rect of control 7.
    struct Case {
        UINT id;
        RECT rect;
        bool placed;
    } cases[] = {
        {7, {10, 20, 110, 60}, true},
        {7, {10, 20, 110, 61}, false}, // moved by the page
        {9, {10, 20, 110, 60}, false}, // another id
        {8, {1, 2, 3, 4}, true},      // handed from code
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        EXPECT_EQ(reader.Places(c.id, c.rect), c.placed);
    }
}

} // namespace
