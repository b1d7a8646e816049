// The connectivity pages' reports from a service thread: WlanSvc's reports 16
// and 17 while the window thread connects and forgets, and while the page
// goes. Run under ThreadSanitizer (label threads).

#include "settings/connect/tests/ConnectTestSupport.h"

#include <gtest/gtest.h>

#include <array>
#include <atomic>
#include <thread>

using namespace connecttest;

namespace {

constexpr UINT kWifiPage = 20;
constexpr UINT kNetworkPage = 18;
constexpr UINT kConnect = 6169;
constexpr UINT kForget = 6197;

constexpr size_t kRecords = 6;

// Raises 16 and 17 for the records, in turn, on its own thread until stopped.
class ReportThread {
public:
    explicit ReportThread(std::array<LISTWIFIITEMINFO, kRecords>& records)
        : m_thread([this, &records] {
              hvr::SvcCore& core = hvr::SvcCore::Instance();
              for (size_t round = 0; !m_stop; ++round) {
                  LISTWIFIITEMINFO* record = &records[round % kRecords];
                  const UINT code = (round / kRecords) % 2 == 0 ? 16 : 17;
                  core.Raise(u"WlanSvc", code, hvr::SvcData::Value(reinterpret_cast<LPARAM>(record)));
                  ++m_raised;
              }
          })
    {
    }
    ~ReportThread() { Stop(); }
    void Stop()
    {
        m_stop = true;
        if (m_thread.joinable())
            m_thread.join();
    }
    size_t Raised() const { return m_raised; }

private:
    std::atomic<bool> m_stop{false};
    std::atomic<size_t> m_raised{0};
    std::thread m_thread;
};

std::array<LISTWIFIITEMINFO, kRecords> MakeRecords()
{
    std::array<LISTWIFIITEMINFO, kRecords> records;
    for (size_t i = 0; i < kRecords; ++i)
        records[i] = Network(static_cast<INT>(i), u"Net" + std::u16string(1, u'0' + i), 1, 7, 2, -50);
    return records;
}

} // namespace

TEST(ConnectThreads, WifiReportsMeetConnectAndForget)
{
    connecttest::Setup setup;
    setup.script = "answer WlanSvc 1 value 1";
    auto f = MakeFixture(setup);
    ASSERT_TRUE(f->Ready());
    f->SwitchSubPage(kWifiPage);
    auto records = MakeRecords();
    {
        ReportThread reports(records);
        for (int i = 0; i < 200; ++i) {
            // The row is made current by WlanSvc's report 5 on the window
            // thread (a pen pick would touch the list outside the page).
            WifiReport(*f, 5, i % 3);
            f->Tap(i % 2 == 0 ? kConnect : kForget);
        }
        while (reports.Raised() < 50)
            std::this_thread::yield();
        reports.Stop();
    }
    // Every command named one of the records.
    for (const std::string& call : CallsOf("WlanSvc"))
        if (call.rfind("WlanSvc.PostWifiCmd(43779,1,", 0) == 0)
            EXPECT_NE(call.find("\"Net"), std::string::npos) << call;
    EXPECT_EQ(f->CloseAndCheck(), "");
}

TEST(ConnectThreads, WifiReportsWhileThePageGoes)
{
    auto records = MakeRecords();
    for (int round = 0; round < 5; ++round) {
        SCOPED_TRACE(round);
        connecttest::Setup setup;
        setup.script = "answer WlanSvc 1 value 1";
        auto f = MakeFixture(setup);
        ASSERT_TRUE(f->Ready());
        f->SwitchSubPage(kWifiPage);
        ReportThread reports(records);
        while (reports.Raised() < 20)
            std::this_thread::yield();
        // The Wi-Fi page closes and goes while reports keep coming.
        f->SwitchSubPage(kNetworkPage);
        reports.Stop();
        EXPECT_EQ(f->CloseAndCheck(), "");
    }
}

TEST(ConnectThreads, NetworkStatusReportsWhileThePageGoes)
{
    for (int round = 0; round < 5; ++round) {
        SCOPED_TRACE(round);
        auto f = MakeFixture();
        ASSERT_TRUE(f->Ready());
        f->SwitchSubPage(kNetworkPage);
        std::atomic<bool> stop{false};
        std::atomic<size_t> raised{0};
        std::thread reports([&] {
            for (LPARAM state = 0; !stop; state ^= 1) {
                hvr::SvcCore::Instance().Raise(u"CommSvc", 257, hvr::SvcData::Value(state));
                ++raised;
            }
        });
        while (raised < 20)
            std::this_thread::yield();
        // The network page closes and goes while the reports keep coming.
        f->SwitchSubPage(kWifiPage);
        stop = true;
        reports.join();
        EXPECT_EQ(f->CloseAndCheck(), "");
    }
}
