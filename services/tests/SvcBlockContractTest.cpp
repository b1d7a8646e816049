#include "services/core/SvcBlockContract.h"
#include "services/core/SvcScript.h"

#include "platform/Unicode.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>
#include <string>
#include <utility>

using hvr::SvcBlockContract;
using hvr::SvcBlockSize;
using hvr::SvcScript;
using hvr::SvcScriptError;
using hvr::SvcScriptLine;

namespace {

bool Parse(const std::string& text, std::optional<SvcScriptLine>& line, SvcScriptError& error)
{
    return SvcScript::ParseLine(text, line, error);
}

} // namespace

// For every service whose reports carry a fixed block (and the notice block
// that a script sends under another message): a block one byte short is
// refused with the service, the code, the size given and the size fixed; the
// exact size is taken; a longer block is passed as given. The sizes are the
// records' documented sizes, written out here.
TEST(SvcBlockContract, AShortBlockIsRefusedTheExactAndALongerOneAreTaken)
{
    struct Case {
        const char* head; // kind, service and code
        size_t size;
        const char* tail; // options after the payload
        const char* report;
    } cases[] = {
        {"answer SettingSvc 1", 68, "", "SettingSvc report 1"},
        {"queue FactorySettingSvc 3", 88, "", "FactorySettingSvc report 3"},
        {"answer AudioSvc 224", 56, "", "AudioSvc report 224"},
        {"event PhoneLinkSvc 59", 7368, "", "PhoneLinkSvc report 59"},
        {"event CarBusSvc 255", 16, "", "CarBusSvc report 255"},
        {"queue McuLinkSvc 2", 75, "", "McuLinkSvc report 2"},
        {"answer CommSvc 6", 20, "", "CommSvc report 6"},
        {"event DiscSvc 2", 16, "", "DiscSvc report 2"},
        {"event VirtualDiscSvc 3", 8, "", "VirtualDiscSvc report 3"},
        {"event TunerSvc 3", 16, "", "TunerSvc report 3"},
        {"event SatTunerSvc 3", 12 + sizeof(void*), "", "SatTunerSvc report 3"},
        {"event PodSvc 3", 8, "", "PodSvc report 3"},
        {"event ChangerSvc 13", 12, "", "ChangerSvc report 13"},
        {"event WlanSvc 16", 1060, "", "WlanSvc report 16"},
        // The report goes out with the reply code: 163's block, not 160's.
        {"answer CommSvc 160", 17, " reply 163", "CommSvc report 163"},
        {"event CommSvc 1", 24, " message 0xA71C", "CommSvc report 1 (message 0xA71C)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.head);
        const std::string head = std::string(c.head) + " block ";
        std::optional<SvcScriptLine> line;
        SvcScriptError error;

        const std::string shortLine = head + "zero:" + std::to_string(c.size - 1) + c.tail;
        EXPECT_FALSE(Parse(shortLine, line, error));
        EXPECT_EQ(error.column, head.size() - 5) << "the payload word";
        EXPECT_EQ(error.reason, std::string(c.report) + ": a block of " + std::to_string(c.size - 1) +
                                    " bytes, shorter than the " + std::to_string(c.size) +
                                    " bytes its contract fixes");

        ASSERT_TRUE(Parse(head + "zero:" + std::to_string(c.size) + c.tail, line, error)) << error.Describe();
        ASSERT_TRUE(line.has_value());
        EXPECT_EQ(line->data.Bytes().size(), c.size);

        ASSERT_TRUE(Parse(head + "zero:" + std::to_string(c.size) + " u8:7 u8:9" + c.tail, line, error))
            << error.Describe();
        ASSERT_TRUE(line.has_value());
        ASSERT_EQ(line->data.Bytes().size(), c.size + 2);
        EXPECT_EQ(line->data.Bytes()[c.size], 7);
        EXPECT_EQ(line->data.Bytes()[c.size + 1], 9);
    }
}

// A text code's block must end its text inside the block; the text payload
// always does. Values, data blocks, codes without a contract and a message
// without one pass as given; a record's pointed texts do not count towards
// its fields.
TEST(SvcBlockContract, TextsNeedTheirZeroAndWhatHasNoContractPasses)
{
    struct Case {
        const char* text;
        const char* reason; // empty: taken
    } cases[] = {
        {"event PhoneLinkSvc 4 hex 30 00 31 00", "PhoneLinkSvc report 4: a text without its terminating zero"},
        {"event PhoneLinkSvc 4 hex 30", "PhoneLinkSvc report 4: a text without its terminating zero"},
        {"answer CommSvc 2 block text:\"1.0\"", ""},
        {"event PhoneLinkSvc 4 text \"0123\"", ""},
        {"event PhoneLinkSvc 4 hex 30 00 00 00 31", ""},
        {"answer CommSvc 6 value 0", ""},
        {"data SettingSvc 1 hex 01", ""},
        {"event CommSvc 77 hex 01", ""},
        {"event CommSvc 6 hex 01 message 0xAAFF", ""},
        {"event SatTunerSvc 3 block i8:0 zero:7 i32:5 textptr:\"Jazz\"", ""},
        {"event SatTunerSvc 3 block i8:0 zero:3 i32:5 textptr:\"Jazz\"",
         "SatTunerSvc report 3: fields of 16 bytes, shorter than the 20 bytes its contract fixes"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        std::optional<SvcScriptLine> line;
        SvcScriptError error;
        const bool taken = Parse(c.text, line, error);
        EXPECT_EQ(taken, *c.reason == '\0') << error.Describe();
        if (!taken) {
            EXPECT_EQ(error.reason, c.reason);
        }
    }
}

// A whole script is refused at its short line, which it names.
TEST(SvcBlockContract, AScriptNamesItsShortLine)
{
    std::vector<SvcScriptLine> lines;
    SvcScriptError error;
    EXPECT_FALSE(SvcScript::Parse("answer CommSvc 243 value 1\n\nanswer CommSvc 6 block i32:2024 i32:5\n", lines,
                                  error));
    EXPECT_EQ(error.Describe(),
              "line 3, column 18: CommSvc report 6: a block of 8 bytes, shorter than the 20 bytes its contract fixes");
    EXPECT_TRUE(lines.empty());
}

TEST(SvcBlockContract, EachReportHasOneEntry)
{
    std::set<std::pair<UINT, DWORD>> seen;
    for (const hvr::SvcReportBlocks& group : hvr::kSvcReportBlocks) {
        for (const SvcBlockSize& block : group.blocks) {
            SCOPED_TRACE(std::to_string(group.message) + " " + std::to_string(block.code));
            EXPECT_TRUE(seen.insert({group.message, block.code}).second) << "listed twice";
            EXPECT_GT(block.size, 0u);
        }
    }
}

// The page fuzzers take their block sizes from the table (fuzz/pages): each
// block they send has an entry, and none of the numbers they send as a value
// stands where a page reads a record or a text through lParam.
TEST(SvcBlockContract, ThePageFuzzTablesAgreeWithTheTable)
{
    size_t blocks = 0;
    for (const auto& entry : std::filesystem::directory_iterator(HVR_FUZZ_PAGES_DIR)) {
        if (entry.path().extension() != ".page")
            continue;
        std::ifstream file(entry.path());
        std::string text;
        size_t lineNumber = 0;
        while (std::getline(file, text)) {
            ++lineNumber;
            std::istringstream words(text);
            std::string verb;
            std::string service;
            DWORD code = 0;
            std::string form;
            if (!(words >> verb) || verb != "report")
                continue;
            SCOPED_TRACE(entry.path().filename().string() + ":" + std::to_string(lineNumber) + ": " + text);
            ASSERT_TRUE(words >> service >> code >> form);
            std::string rest;
            EXPECT_FALSE(words >> rest) << "a block takes its size from the services' table";
            const std::optional<SvcBlockSize> block = SvcBlockContract::Find(hvr::FromUtf8Lossy(service), code);
            if (form == "block") {
                EXPECT_TRUE(block.has_value()) << "no entry in the services' table";
                ++blocks;
            } else {
                EXPECT_EQ(form, "value");
                EXPECT_FALSE(block.has_value()) << "a block's code sent as a number";
            }
        }
    }
    EXPECT_GT(blocks, 0u) << "no page table read from " << HVR_FUZZ_PAGES_DIR;
}
