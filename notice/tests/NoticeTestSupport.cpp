/*
 * Drives the notice page along two routes, reports raised through its services and mouse messages
 * sent to its window, and reads the outcome back from the host's shared state. The notice, maximum
 * and single-value helpers all end in Report, which raises and then pumps, so a test can check
 * results as soon as the call returns. The layer, update and call-log readers take no fixture
 * because they ask singletons. A count taken from the call log beforehand separates later queries
 * from earlier ones.
 */
#include "notice/tests/NoticeTestSupport.h"

#include "host/IHVRCtrlBase.h"
#include "pagehost/HostFrameState.h"
#include "platform/Window.h"

#include <gtest/gtest.h>

#include <cstring>

namespace noticetest {

namespace {

const char* const kDataFiles[] = {"NoticeDeck.QSkin", "ZunoNoticeDeck.QSkin", "VOICE.QSkin", "LauncherLang.lng",
                                  "DVD.lng",          "TV.lng",               "Audio.lng",   "ZuNoTipInfo.lng",
                                  "TavOnline.lng"};

LRESULT Pen(PageFixture& f, UINT message, int x, int y)
{
    // Going through SHORT and WORD keeps a negative coordinate inside its own half of the LPARAM:
    // x = -1 becomes 0xFFFF and leaves y alone. KeepsExactly needs this when it probes left of a
    // slot that starts at 0.
    const LPARAM point = MAKELPARAM(static_cast<WORD>(static_cast<SHORT>(x)), static_cast<WORD>(static_cast<SHORT>(y)));
    return SendMessageW(f.Window().Window(), message, 0, point);
}

} // namespace

std::unique_ptr<PageFixture> MakeNotice(const std::string& script, const std::vector<std::string>& extraFiles)
{
    hvr::pagetest::PageFixtureOptions options;
    for (const char* file : kDataFiles)
        options.dataFiles.push_back(std::string(NOTICE_DATA_DIR) + "/" + file);
    options.dataFiles.insert(options.dataFiles.end(), extraFiles.begin(), extraFiles.end());
    options.script = script;
    return std::make_unique<PageFixture>("NoticeDeck.QPage", options);
}

void Notice(PageFixture& f, std::array<int, 3> show, std::array<int, 3> style, DWORD code)
{
    // Three show values fill bytes 0 to 11 and three styles bytes 12 to 23, which relies on a
    // four-byte int.
    std::vector<BYTE> block(24);
    std::memcpy(block.data(), show.data(), 12);
    std::memcpy(block.data() + 12, style.data(), 12);
    Report(f, u"CommSvc", WM_HVRTIPNOTICE, code, hvr::SvcData::Block(std::move(block)));
}

void ShowInSlot0(PageFixture& f, int style)
{
    Notice(f, {1, 0, 0}, {style, 0, 0});
}

void Report(PageFixture& f, const char16_t* service, UINT message, DWORD code, const hvr::SvcData& data)
{
    // A refused report marks the test as failed but does not stop it; the pump still runs.
    EXPECT_TRUE(f.Services().Raise(service, code, data, hvr::SvcThread::Caller, message)) << "refused by the service";
    f.Pump();
}

void Maximums(PageFixture& f, BYTE tone, BYTE volume, BYTE value3)
{
    std::vector<BYTE> block(56, 0);
    block[1] = tone;
    block[2] = volume;
    block[5] = value3;
    Report(f, u"AudioSvc", WM_HVRSETAUDIOINFO, 224, hvr::SvcData::Block(std::move(block)));
}

void Value(PageFixture& f, const char16_t* service, UINT message, DWORD code, LPARAM value)
{
    Report(f, service, message, code, hvr::SvcData::Value(value));
}

std::vector<UINT> LayerIds()
{
    std::vector<UINT> ids;
    for (IHVRCtrlBase* control : hvr::host::HostFrameState::Instance().LayerCtrls())
        ids.push_back(control->GetCtrlID());
    return ids;
}

bool Attached(UINT ctrlId)
{
    for (UINT id : LayerIds())
        if (id == ctrlId)
            return true;
    return false;
}

int Updates()
{
    int count = 0;
    for (UINT message : hvr::host::HostFrameState::Instance().HostMessages())
        if (message == WM_HVRTIPUPDATE)
            ++count;
    return count;
}

size_t CallCount()
{
    return hvr::SvcCore::Instance().Calls().size();
}

std::vector<std::string> QueriesSince(size_t from)
{
    const std::vector<std::string> calls = hvr::SvcCore::Instance().Calls();
    std::vector<std::string> queries;
    // An index at or past the end of the log gives an empty list.
    for (size_t i = from; i < calls.size(); ++i)
        if (calls[i].find(".Query") != std::string::npos)
            queries.push_back(calls[i]);
    return queries;
}

std::string Rc(const RECT& rect)
{
    return "(" + std::to_string(rect.left) + "," + std::to_string(rect.top) + "," + std::to_string(rect.right) + "," +
           std::to_string(rect.bottom) + ")";
}

LRESULT PenDown(PageFixture& f, int x, int y) { return Pen(f, WM_LBUTTONDOWN, x, y); }
LRESULT PenUp(PageFixture& f, int x, int y) { return Pen(f, WM_LBUTTONUP, x, y); }
LRESULT PenMove(PageFixture& f, int x, int y) { return Pen(f, WM_MOUSEMOVE, x, y); }

bool KeepsExactly(PageFixture& f, const RECT& r)
{
    // Right and bottom are exclusive. For {282,0,781,67} the points (282,0) and (780,66) must
    // answer 0, while (781,0), (282,67) and (281,0) must answer 1.
    const bool inside = PenDown(f, r.left, r.top) == 0 && PenDown(f, r.right - 1, r.bottom - 1) == 0;
    const bool outside = PenDown(f, r.right, r.top) == 1 && PenDown(f, r.left, r.bottom) == 1 &&
                         PenDown(f, r.left - 1, r.top) == 1;
    return inside && outside;
}

bool KeepsNothing(PageFixture& f)
{
    // The grid has 64 columns and 38 rows; the scan stops at the first press that is kept.
    for (int x = 0; x < 1024; x += 16)
        for (int y = 0; y < 600; y += 16)
            if (PenDown(f, x, y) == 0)
                return false;
    return true;
}

} // namespace noticetest
