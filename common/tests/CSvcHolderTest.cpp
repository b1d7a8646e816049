// The service holder: what it binds, what it registers, and the order in
// which it lets go (unregister, waiting for a running callback, then release).

#include "common/CSvcHolder.h"

#include "common/ServerRegistration.h"
#include "common/tests/BinderTestServer.h"
#include "host/ServiceIds.h"
#include "platform/Com.h"
#include "platform/Registry.h"
#include "platform/testing/TempSandbox.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

namespace {

// {3C1F8A52-7D04-4E9B-A6C3-51E2D07B94F1}
constexpr IID IID_IFakeData = {0x3C1F8A52, 0x7D04, 0x4E9B, {0xA6, 0xC3, 0x51, 0xE2, 0xD0, 0x7B, 0x94, 0xF1}};
// {9A04E6B3-2C7F-4D18-8B5E-F03A61C9D2E7}: asked for, offered by no one.
constexpr IID IID_INoData = {0x9A04E6B3, 0x2C7F, 0x4D18, {0x8B, 0x5E, 0xF0, 0x3A, 0x61, 0xC9, 0xD2, 0xE7}};

// A service with callback registration and a data interface that share one
// reference count. It logs every registration step and release; its
// UnRegisterCallBack returns only when no callback is running, as the
// services' contract says.
class FakeSvc final : public ISvcEvents {
public:
    // Chooses which interfaces QueryInterface offers and whether registration is refused; the
    // defaults describe a service that offers and accepts everything.
    struct Options {
        bool events = true;
        bool data = true;
        bool refuse = false;
    };
    explicit FakeSvc(Options options) : m_options(options), m_data(*this) {}

    // Both faces answer through this method, so asking either one for IUnknown gives the same
    // pointer, as COM identity requires. A successful answer carries a reference that the caller
    // must release.
    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iid, void** object) override
    {
        *object = nullptr;
        if (iid == IID_IUnknown || (iid == IID_ISvcEvents && m_options.events))
            *object = static_cast<ISvcEvents*>(this);
        else if (iid == IID_IFakeData && m_options.data)
            *object = &m_data;
        else
            return E_NOINTERFACE;
        AddRef();
        return S_OK;
    }
    ULONG STDMETHODCALLTYPE AddRef() override { return ++m_references; }
    // Never deletes the object, because the tests keep the service as a local and read its count
    // and log after the holder has let go. The entry for the count reaching zero has its own name,
    // so a log also shows which release came last.
    ULONG STDMETHODCALLTYPE Release() override
    {
        const ULONG left = --m_references;
        Log(left == 0 ? "last release" : "release");
        return left;
    }
    HRESULT STDMETHODCALLTYPE RegisterCallBack(DWORD reserved, SvcCallBackFun callback, void* page) override
    {
        // Logged before the refusal, so a refused attempt still leaves "register" in the log.
        Log("register");
        if (m_options.refuse || reserved != 0)
            return E_FAIL;
        std::lock_guard<std::mutex> lock(m_mutex);
        m_callback = callback;
        m_page = page;
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE UnRegisterCallBack(DWORD, SvcCallBackFun callback, void* page) override
    {
        // Log takes m_mutex itself, so it has to run before the lock below; std::mutex cannot be
        // locked twice by one thread.
        Log("unregister");
        std::unique_lock<std::mutex> lock(m_mutex);
        // The wait gives up the mutex while it sleeps, which lets Raise clear m_running. Calling
        // this from inside the callback would wait forever, since the flag is cleared only after
        // the callback returns.
        m_idle.wait(lock, [this] { return !m_running; });
        // Callback and page must both match the registered pair; otherwise the registration stays,
        // though the result is still S_OK.
        if (callback == m_callback && page == m_page)
            m_callback = nullptr;
        return S_OK;
    }

    // Runs the registered callback on the calling thread; false when none.
    bool Raise(WPARAM code)
    {
        // The pair is copied and m_running set under one lock, so an unregistration either comes
        // first and makes Raise return false, or sees the flag and waits.
        SvcCallBackFun callback = nullptr;
        void* page = nullptr;
        {
            std::lock_guard<std::mutex> lock(m_mutex);
            if (!m_callback)
                return false;
            callback = m_callback;
            page = m_page;
            m_running = true;
        }
        // Called without the mutex, so that the callback may run for long while other threads
        // still log or start to unregister.
        callback(0x8001, code, 0, page);
        {
            std::lock_guard<std::mutex> lock(m_mutex);
            m_running = false;
        }
        m_idle.notify_all();
        return true;
    }

    ULONG References() const { return m_references; }
    std::vector<std::string> Calls() const
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        return m_calls;
    }
    IUnknown* Data() { return &m_data; }

private:
    // A second interface pointer on the same service: it forwards queries and AddRef, and counts
    // down the owner's references directly. Its Release logs "data release" instead of going
    // through the owner's Release, so the log tells the two kinds of reference apart.
    struct DataFace final : IUnknown {
        explicit DataFace(FakeSvc& owner) : m_owner(owner) {}
        HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iid, void** object) override
        {
            return m_owner.QueryInterface(iid, object);
        }
        ULONG STDMETHODCALLTYPE AddRef() override { return m_owner.AddRef(); }
        ULONG STDMETHODCALLTYPE Release() override
        {
            m_owner.Log("data release");
            return --m_owner.m_references;
        }
        FakeSvc& m_owner;
    };

    // Must be called without m_mutex held, as it locks it to add the entry.
    void Log(const char* call)
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_calls.emplace_back(call);
    }

    const Options m_options;
    DataFace m_data;
    // Starts at zero; the first reference is the one Handed adds for the holder, so a count of
    // zero at the end means the holder gave back everything it took.
    std::atomic<ULONG> m_references{0};
    mutable std::mutex m_mutex;
    std::condition_variable m_idle;
    std::vector<std::string> m_calls;
    SvcCallBackFun m_callback = nullptr;
    void* m_page = nullptr;
    // Guarded by m_mutex and paired with m_idle: true from just before the callback is called
    // until just after it returns.
    bool m_running = false;
};

// One reference handed to the holder, as the binder hands it.
IUnknown* Handed(FakeSvc& service)
{
    service.AddRef();
    return &service;
}

// The flags are atomic because a report may run on another thread while the test reads them.
// slowMs is not, so it must be set before that thread starts.
struct Page {
    std::atomic<int> reports{0};
    std::atomic<bool> inside{false};
    std::atomic<bool> finished{false};
    int slowMs = 0;
};

// Sets inside before the optional sleep and finished after it, so a test can catch the callback
// halfway and later tell whether it ran to its end.
LRESULT OnReport(UINT, WPARAM, LPARAM, void* context)
{
    Page* page = static_cast<Page*>(context);
    page->inside = true;
    if (page->slowMs)
        std::this_thread::sleep_for(std::chrono::milliseconds(page->slowMs));
    ++page->reports;
    page->finished = true;
    return 1;
}

using Calls = std::vector<std::string>;

} // namespace

TEST(CSvcHolder, AdoptsRegistersAndReleasesInOrder)
{
    // The service and page are declared before the holder here and in the tests below, so they
    // outlive it and its destructor can still unregister and release.
    FakeSvc service({});
    Page page;
    {
        CSvcHolder holder;
        // Adopting leaves three references: the one handed over, the events interface and the data
        // interface. Letting go takes the count from 3 to 2 ("release"), 1 ("data release") and 0
        // ("last release").
        ASSERT_TRUE(holder.Adopt(Handed(service), &OnReport, &page, &IID_IFakeData));
        EXPECT_TRUE(holder.Bound());
        EXPECT_TRUE(holder.Registered());
        EXPECT_EQ(holder.Service(), static_cast<IUnknown*>(static_cast<ISvcEvents*>(&service)));
        EXPECT_EQ(holder.DataInterface(), service.Data());
        EXPECT_TRUE(service.Raise(7));
        EXPECT_EQ(page.reports, 1);
        holder.Release();
        EXPECT_FALSE(holder.Bound());
        EXPECT_EQ(holder.DataInterface(), nullptr);
        holder.Release(); // twice: nothing more
    }
    EXPECT_EQ(service.References(), 0u);
    EXPECT_FALSE(service.Raise(8));
    // The events interface is kept from registration to unregistration; the
    // callback goes before any reference the page holds.
    EXPECT_EQ(service.Calls(), (Calls{"register", "unregister", "release", "data release", "last release"}));
}

TEST(CSvcHolder, BindsWhatTheServiceOffersAndSaysWhatItDoesNot)
{
    // Adopting succeeds in all these cases; what varies is whether a callback is registered and
    // whether a data interface is found. With a refused registration the events interface goes
    // back at once, so "register" is followed by "release" with no "unregister" between.
    struct Case {
        const char* name;
        FakeSvc::Options options;
        const IID* dataIid;
        bool callback;
        bool registered;
        bool data;
        Calls calls;
    };
    const Case cases[] = {
        {"all offered", {}, &IID_IFakeData, true, true, true,
         {"register", "unregister", "release", "data release", "last release"}},
        {"no callback given", {}, &IID_IFakeData, false, false, true, {"data release", "last release"}},
        {"no data interface named", {}, nullptr, true, true, false, {"register", "unregister", "release", "last release"}},
        {"data interface missing", {}, &IID_INoData, true, true, false,
         {"register", "unregister", "release", "last release"}},
        {"service without callback registration", {false, true, false}, &IID_IFakeData, true, false, true,
         {"data release", "last release"}},
        {"registration refused", {true, true, true}, nullptr, true, false, false, {"register", "release", "last release"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        FakeSvc service(c.options);
        Page page;
        {
            // The inner block ends the holder's life without a call to Release, so the log and
            // count checked after it show what the destructor does.
            CSvcRef<ISvcEvents, IUnknown> holder;
            ASSERT_TRUE(holder.Adopt(Handed(service), c.callback ? &OnReport : nullptr, &page, c.dataIid));
            EXPECT_TRUE(holder);
            EXPECT_EQ(holder.Registered(), c.registered);
            EXPECT_EQ(holder.Data() != nullptr, c.data);
            // Raise returns true only if a callback is registered at the service, which checks
            // Registered against the service's own state.
            EXPECT_EQ(service.Raise(1), c.registered);
        }
        EXPECT_EQ(service.References(), 0u);
        EXPECT_EQ(service.Calls(), c.calls);
    }
}

TEST(CSvcHolder, DetachStopsReportsAndKeepsTheService)
{
    FakeSvc service({});
    Page page;
    CSvcRef<ISvcEvents, IUnknown> holder;
    ASSERT_TRUE(holder.Adopt(Handed(service), &OnReport, &page, &IID_IFakeData));
    holder.Detach();
    // A second Detach must do nothing: the log below holds a single "unregister".
    holder.Detach();
    EXPECT_FALSE(holder.Registered());
    EXPECT_TRUE(holder.Bound());
    EXPECT_NE(holder.Data(), nullptr);
    EXPECT_FALSE(service.Raise(1));
    EXPECT_EQ(page.reports, 0);
    holder.Release();
    EXPECT_EQ(service.Calls(), (Calls{"register", "unregister", "release", "data release", "last release"}));
}

TEST(CSvcHolder, ReleaseWaitsForACallbackRunningOnAnotherThread)
{
    FakeSvc service({});
    Page page;
    page.slowMs = 100;
    CSvcHolder holder;
    ASSERT_TRUE(holder.Adopt(Handed(service), &OnReport, &page));
    std::thread reporter([&] { service.Raise(3); });
    // Waits until the callback is really running. Releasing earlier could unregister before Raise
    // copies the callback, and finished would then never be set.
    while (!page.inside)
        std::this_thread::yield();
    // Blocks in UnRegisterCallBack for the rest of the 100 ms. The check of finished stands before
    // the join, since after the join it would be true whether or not Release had waited.
    holder.Release();
    // Once Release returns, no callback into the page is running.
    EXPECT_TRUE(page.finished);
    EXPECT_EQ(service.References(), 0u);
    reporter.join();
}

TEST(CSvcHolder, BindingAgainOrMovingHandsTheOldBindingBack)
{
    FakeSvc first({});
    FakeSvc second({});
    Page page;
    CSvcHolder holder;
    ASSERT_TRUE(holder.Adopt(Handed(first), &OnReport, &page, &IID_IFakeData));
    // Adopting the second service must first unregister and release the first one completely, so
    // its count is zero and raising it finds no callback.
    ASSERT_TRUE(holder.Adopt(Handed(second), &OnReport, &page, &IID_IFakeData));
    EXPECT_EQ(first.References(), 0u);
    EXPECT_EQ(first.Calls(), (Calls{"register", "unregister", "release", "data release", "last release"}));
    EXPECT_FALSE(first.Raise(1));

    // The registration moves along with the references: the callback still reaches the same page,
    // and the emptied holder has nothing left to let go of.
    CSvcHolder moved(std::move(holder));
    EXPECT_FALSE(holder.Bound());
    EXPECT_TRUE(moved.Registered());
    EXPECT_TRUE(second.Raise(1));
    EXPECT_FALSE(moved.Adopt(nullptr, &OnReport, &page)); // null: lets go of what is held
    EXPECT_EQ(second.References(), 0u);
    // One report in total, from the second service after the move; raising the first one was
    // refused.
    EXPECT_EQ(page.reports, 1);
}

// Bind on the real path: registry, COM runtime and a server library in the
// program folder of a sandbox.
class CSvcHolderBind : public ::testing::Test {
protected:
    // One sandbox with the installed server library serves the whole suite; what a test changes in
    // the registry and COM counters is reset in SetUp instead.
    static void SetUpTestSuite()
    {
        s_sandbox.emplace("hvr-holder");
        ASSERT_TRUE(s_sandbox->Ready());
        ASSERT_TRUE(s_sandbox->UseProgramFolder(u"\\PageHost\\"));
        ASSERT_TRUE(s_sandbox->Install(BINDER_TEST_SERVER, "PageHost/BinderTestSvc.dll"));
    }
    static void TearDownTestSuite() { s_sandbox.reset(); }
    void SetUp() override
    {
        hvr::Registry::Reset();
        hvr::ComStats::Reset();
    }
    static std::optional<hvr::testing::TempSandbox> s_sandbox;
};

std::optional<hvr::testing::TempSandbox> CSvcHolderBind::s_sandbox;

namespace {

// The registration step receives nothing but the library path, so its calls are counted in a
// global that the test sets to zero first.
int g_registerSteps = 0;

// Performs the registration itself as well as counting, because the second attempt to create the
// object depends on the class being registered by then.
void CountingRegisterStep(LPCWSTR library)
{
    ++g_registerSteps;
    RegisterServer(CLSID_BinderTest, library, nullptr, kBinderTestName, nullptr);
}

} // namespace

TEST_F(CSvcHolderBind, BindsThroughTheBinderAndItsRegistrationStep)
{
    // The first bind asks for a data interface the server does not offer and passes a callback it
    // cannot take; neither may make Bind fail.
    Page page;
    CSvcRef<IBinderTest> holder;
    // A service that takes no callback is bound all the same.
    ASSERT_TRUE(holder.Bind({kBinderTestLibrary, nullptr, &CLSID_BinderTest, &IID_IBinderTest, &IID_INoData},
                            &OnReport, &page));
    EXPECT_FALSE(holder.Registered());
    EXPECT_EQ(holder.Data(), nullptr);
    ASSERT_NE(holder.Get(), nullptr);
    EXPECT_EQ(holder->LiveObjects(), 1);
    holder.Release();

    // A plug-in's own registration step runs between the two attempts.
    hvr::Registry::Reset();
    // With the registry emptied again, the first attempt cannot find the class left by the earlier
    // bind, so the custom step has to run, and exactly once.
    g_registerSteps = 0;
    SvcBindSpec spec = {kBinderTestLibrary, nullptr, &CLSID_BinderTest, &IID_IBinderTest, nullptr};
    spec.registerStep = &CountingRegisterStep;
    ASSERT_TRUE(holder.Bind(spec, nullptr, nullptr));
    EXPECT_EQ(g_registerSteps, 1);
    // One live object, not two: the instance from the first bind was destroyed by Release.
    EXPECT_EQ(holder->LiveObjects(), 1);
}

TEST_F(CSvcHolderBind, NothingBoundHoldsNothing)
{
    // Three ways for Bind to fail: no class id, a class that registration does not supply, and a
    // known class with no library to register it from.
    struct Case {
        const char* name;
        SvcBindSpec spec;
    };
    const Case cases[] = {
        {"no class named", {kBinderTestLibrary, nullptr, nullptr, &IID_IBinderTest, nullptr}},
        {"class nobody serves", {kBinderTestLibrary, nullptr, &CLSID_BinderUnknown, &IID_IBinderTest, nullptr}},
        {"no library to register", {nullptr, nullptr, &CLSID_BinderTest, &IID_IBinderTest, nullptr}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Cleared for each case, so that the one without a library cannot succeed through a
        // registration left by an earlier bind.
        hvr::Registry::Reset();
        Page page;
        CSvcRef<IBinderTest> holder;
        // A callback and page are passed although nothing gets bound; the holder must then report
        // no registration and a null pointer.
        EXPECT_FALSE(holder.Bind(c.spec, &OnReport, &page));
        EXPECT_FALSE(holder);
        EXPECT_EQ(holder.Get(), nullptr);
        EXPECT_FALSE(holder.Registered());
    }
}
