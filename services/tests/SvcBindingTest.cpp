// The stand-in services on the real path: a page binds a service with the
// common binder (the class is not registered yet, so the library registers
// itself and the second creation succeeds), registers its callback, gets its
// answers and events, unregisters and releases, leaving nothing behind.

#include "common/CHVRString.h"
#include "common/SvcBinder.h"
#include "host/IAudioSvc.h"
#include "host/IChangerSvc.h"
#include "host/ICommSvc.h"
#include "host/IDiscSvc.h"
#include "host/IFactorySettingSvc.h"
#include "host/IFactorySettingSvcData.h"
#include "host/IHVRCanBusSet.h"
#include "host/ILogoStoreSvc.h"
#include "host/IMcuLinkSvc.h"
#include "host/IPhoneLinkSvc.h"
#include "host/IPodSvc.h"
#include "host/ISatTunerSvc.h"
#include "host/ISettingSvc.h"
#include "host/ISettingSvcData.h"
#include "host/ISvcEvents.h"
#include "host/ITunerSvc.h"
#include "host/IVirtualDiscSvc.h"
#include "host/IWlanSvc.h"
#include "host/Messages.h"
#include "host/ServiceIds.h"
#include "platform/Com.h"
#include "platform/Library.h"
#include "platform/Registry.h"
#include "platform/Unicode.h"
#include "platform/testing/TempSandbox.h"
#include "services/core/SvcCore.h"
#include "services/tests/SvcTestPage.h"
#include "services/tests/WaitFor.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <filesystem>
#include <functional>
#include <string>
#include <system_error>
#include <thread>

using hvr::SvcCore;
using hvr::SvcData;
using hvr::SvcThread;
using hvr::SvcWhen;
using hvr::testing::WaitFor;

namespace {

// Runs the service libraries through binding, registration, queries, commands and plain exports.
// The fixture installs the libraries in a sandbox and resets the registry, the COM counters and
// the shared SvcCore around each test. A test scripts answers or data in the core, calls a service
// through BoundService or a raw library export, and compares the results with what SvcTestPage
// collected and what the core logged. A page registers only after binding and unregisters before
// releasing, and event threads are joined before the core is checked for leftovers.
constexpr char16_t kProgramFolder[] = u"\\PageHost\\";
// The same folder as kProgramFolder, written as a relative name for the sandbox. The two must
// agree, or the libraries are copied to a place where the binder does not find them.
constexpr const char* kProgramFolderName = "PageHost";
constexpr const char* kLibraryExtension = ".dll";
// How long a callback is held open. An unregistration that did not wait would return well within
// this time and be noticed.
constexpr auto kHoldTime = std::chrono::milliseconds(100);

// What a page does with one service: bind it, register, and at the end
// unregister through a fresh ISvcEvents and release it.
class BoundService {
public:
    BoundService(LPCWSTR library, const CLSID& clsid, const IID& iid) : m_library(library), m_clsid(clsid), m_iid(iid)
    {
    }

    // The binder reports success as 1 and not as an HRESULT, so comparing with S_OK would turn the
    // result round.
    bool Bind() { return SvcCreateInstance(&m_object, m_library, nullptr, &m_clsid, &m_iid) == 1; }

    template <class Interface>
    Interface* As() const
    {
        // A cast from void* adjusts nothing, so Interface must be the one whose IID was given to
        // the constructor. Other interfaces of the object, such as ISettingSvcData, have to come
        // from QueryInterface.
        return static_cast<Interface*>(m_object);
    }

    // Every service interface derives from IUnknown alone, so the pointer the
    // binder gives is also the object's IUnknown.
    IUnknown* Unknown() const { return static_cast<IUnknown*>(m_object); }

    // Register and Unregister share one path, so both name the same callback function and the same
    // page pointer.
    HRESULT Register(SvcTestPage& page) { return WithEvents(page, &ISvcEvents::RegisterCallBack); }
    HRESULT Unregister(SvcTestPage& page) { return WithEvents(page, &ISvcEvents::UnRegisterCallBack); }

    void Release()
    {
        // A second Release does nothing, because the pointer is cleared after the first. There is
        // no destructor, so a test that binds must also call this, or the object stays alive.
        if (!m_object)
            return;
        Unknown()->Release();
        m_object = nullptr;
    }

private:
    using EventsOperation = HRESULT (STDMETHODCALLTYPE ISvcEvents::*)(DWORD, SvcCallBackFun, void*);

    // Fetches ISvcEvents, makes one call on it and gives it back. The member pointer chooses
    // between registering and unregistering. Before Bind and after Release there is no object and
    // the result is E_POINTER.
    HRESULT WithEvents(SvcTestPage& page, EventsOperation operation)
    {
        if (!m_object)
            return E_POINTER;
        ISvcEvents* events = nullptr;
        const HRESULT found = Unknown()->QueryInterface(IID_ISvcEvents, reinterpret_cast<void**>(&events));
        if (found != S_OK || !events)
            return found;
        // The page's address travels as the context argument, which is how the static OnReport
        // finds its page. The page must therefore outlive the registration.
        const HRESULT result = (events->*operation)(0, &SvcTestPage::OnReport, &page);
        // Drops only the reference that QueryInterface added. Without this the service's reference
        // count would not reach 0 when the bound pointer is released.
        events->Release();
        return result;
    }

    // Only the pointer is kept, so the name must outlive this object; the two ids below are
    // copied.
    LPCWSTR m_library;
    CLSID m_clsid;
    IID m_iid;
    // Null until Bind fills it and again after Release; in between it stands for one reference
    // that this object owns.
    void* m_object = nullptr;
};

// Copies every service library of the build into the program folder, under
// the file names that pages bind; gives how many were copied.
size_t InstallServiceLibraries(const hvr::testing::TempSandbox& sandbox)
{
    size_t copied = 0;
    std::error_code error;
    // With the error code overload a build folder that cannot be opened gives an empty range and
    // no exception. The count then stays 0, which SetUp turns into a failure.
    for (const auto& entry : std::filesystem::directory_iterator(HVR_SERVICE_BUILD_DIR, error)) {
        if (entry.path().extension() != kLibraryExtension)
            continue;
        // Keeps the file name, so TunerSvc.dll lands in PageHost/TunerSvc.dll. Only copies that
        // succeed are counted.
        if (sandbox.Install(entry.path(), std::string(kProgramFolderName) + "/" + entry.path().filename().string()))
            ++copied;
    }
    return copied;
}

// A fresh unit for each test: a sandbox whose program folder holds every
// service library, an empty registry and a clean service core. Server
// libraries stay loaded until the process ends, as the runtime keeps them.
class SvcBindingTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // These are fatal assertions because no test can bind anything without the sandbox and its
        // libraries; GoogleTest skips the test body when SetUp fails this way.
        ASSERT_TRUE(sandbox.Ready());
        ASSERT_TRUE(sandbox.UseProgramFolder(kProgramFolder));
        ASSERT_GT(InstallServiceLibraries(sandbox), 0u);
        // Registry, COM counters and core live as long as the process, so an earlier test would
        // show through here. The first test, for example, expects exactly 2 creation calls, which
        // holds only when counting starts from 0.
        hvr::Registry::Reset();
        hvr::ComStats::Reset();
        core.Reset();
    }

    void TearDown() override
    {
        // Event threads have to end first, so that the leftover check sees a settled state and
        // does not depend on timing.
        core.JoinEventThreads();
        // Read before the reset below, while the core still holds what the test left.
        EXPECT_EQ(core.Leftovers(), "");
        core.Reset();
        hvr::Registry::Reset();
    }

    hvr::testing::TempSandbox sandbox{"hvr-services"};
    // The services ask this same instance, which is why answers scripted here reach code inside
    // the libraries.
    SvcCore& core = SvcCore::Instance();
};

} // namespace

TEST_F(SvcBindingTest, PageBindsRegistersIsAnsweredAndLeavesNothingBehind)
{
    SvcTestPage page;
    // Tells the page that reports of this code point to 17 bytes, the length of the vector below,
    // so that the later comparison covers the whole block.
    page.blockSizes[WPARAM_COMM_FUCNTIONEX] = 17;
    const std::vector<BYTE> functions = {0xFF, 0xFF, 0xFF, 0x07, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1};
    // Without a SvcWhen the answer is delivered inside the query. The Queued one on the next line
    // is held until DeliverQueued, so one test covers both ways.
    core.SetAnswer(u"CommSvc", 243, SvcData::Value(1));
    core.SetAnswer(u"CommSvc", WPARAM_COMM_FUCNTIONEX, SvcData::Block(functions), SvcWhen::Queued);

    BoundService comm(kLibCommSvc, CLSID_CommSvc, IID_ICommSvc);
    ASSERT_TRUE(comm.Bind());
    EXPECT_EQ(hvr::ComStats::CreateInstanceCalls(), 2u); // unregistered, then registered by its library
    EXPECT_EQ(core.LiveObjects(u"CommSvc"), 1);
    EXPECT_EQ(core.References(u"CommSvc"), 1);
    ASSERT_EQ(comm.Register(page), S_OK);

    comm.As<ICommSvc>()->QueryInfo(243);
    ASSERT_EQ(page.ReportCount(), 1u); // at once, inside the call
    comm.As<ICommSvc>()->QueryInfo(WPARAM_COMM_FUCNTIONEX);
    // Still 1: the second query has been accepted, but its answer waits in the queue.
    EXPECT_EQ(page.ReportCount(), 1u);
    EXPECT_EQ(core.DeliverQueued(), 1u);
    // An event that no query asked for, raised on a thread of its own. The join after it makes
    // sure that the report has arrived before the list is read.
    core.Raise(u"CommSvc", WPARAM_COMM_SKINCOLOR, SvcData::Value(2), SvcThread::Other);
    core.JoinEventThreads();

    // Reports are in order of arrival: the immediate answer, the queued block, then the event. The
    // first carries this thread's id and the last a different one.
    const auto reports = page.Reports();
    ASSERT_EQ(reports.size(), 3u);
    EXPECT_EQ(reports[0].message, WM_HVRCOMMINFO);
    EXPECT_EQ(reports[0].code, 243u);
    EXPECT_EQ(reports[0].lParam, 1);
    EXPECT_EQ(reports[0].thread, std::this_thread::get_id());
    EXPECT_EQ(reports[1].code, WPARAM_COMM_FUCNTIONEX);
    EXPECT_EQ(reports[1].block, functions);
    EXPECT_EQ(reports[2].code, WPARAM_COMM_SKINCOLOR);
    EXPECT_NE(reports[2].thread, std::this_thread::get_id());

    EXPECT_EQ(comm.Unregister(page), S_OK);
    comm.Release();
    // The log holds the page's calls only, so neither the raised event nor the binding appears.
    // Numbers are written in decimal, which makes WPARAM_COMM_FUCNTIONEX 163, and pointers become
    // "ptr" because their values differ between runs.
    EXPECT_EQ(core.Calls(), (std::vector<std::string>{"CommSvc.RegisterCallBack(0,ptr,ptr)",
                                                      "CommSvc.QueryInfo(243)", "CommSvc.QueryInfo(163)",
                                                      "CommSvc.UnRegisterCallBack(0,ptr,ptr)"}));
    EXPECT_EQ(core.LiveObjects(u"CommSvc"), 0);
    EXPECT_EQ(core.References(u"CommSvc"), 0);
}

TEST_F(SvcBindingTest, UnregisterWaitsForACallbackRunningOnAnotherThread)
{
    SvcTestPage page;
    std::atomic<bool> entered{false};
    std::atomic<bool> returned{false};
    // The callback uses the two flags by reference from another thread, so they are atomic, and
    // that thread must be joined before they go out of scope.
    page.onReport = [&](const SvcTestPage::Report&) {
        entered = true;
        std::this_thread::sleep_for(kHoldTime);
        returned = true;
    };
    BoundService car(kLibCarBusSvc, CLSID_CarBusSvc, IID_IHVRCanBusSet);
    ASSERT_TRUE(car.Bind());
    ASSERT_EQ(car.Register(page), S_OK);

    // The event needs its own thread: raised on this one, the callback would be over before
    // Unregister could be called.
    core.Raise(u"CarBusSvc", kCanBusFunctionMask, SvcData::Block(std::vector<BYTE>(16, 0xFF)), SvcThread::Other);
    // Unregistering before the callback has started could cancel it, and the test would then prove
    // nothing. Once entered is true, the callback is inside its hold of 100 ms.
    ASSERT_TRUE(WaitFor(entered));
    EXPECT_EQ(car.Unregister(page), S_OK);
    EXPECT_TRUE(returned.load()); // the unregistration waited for the callback

    // The callback has returned, but its thread may still be finishing.
    core.JoinEventThreads();
    car.Release();
}

TEST_F(SvcBindingTest, EveryServiceAnswersItsQueryWithItsOwnMessage)
{
    // One row per service: how to bind it, the message its reports must carry, how to query it and
    // the log entry expected. The query is a function because each interface names its method
    // differently and some take more arguments. PhoneLinkSvc passes 9, to show that the second
    // argument reaches the log too.
    struct Case {
        const char16_t* service;
        LPCWSTR library;
        const CLSID* clsid;
        const IID* iid;
        UINT message;
        std::function<void(const BoundService&, UINT)> query;
        const char* logged;
    } cases[] = {
        {u"SettingSvc", kLibSettingSvc, &CLSID_SettingSvc, &IID_ISettingSvc, WM_HVRSETTINGINFO,
         [](const BoundService& s, UINT code) {
             // SettingSvc takes its queries on a second interface, which the bound pointer cannot
             // be cast to.
             ISettingSvcData* data = nullptr;
             s.Unknown()->QueryInterface(IID_ISettingSvcData, reinterpret_cast<void**>(&data));
             // A failure here leaves only the lambda; the check for exactly one report then ends
             // the test.
             ASSERT_NE(data, nullptr);
             data->QuerySettingInfo(code, 0);
             // Gives back the reference from QueryInterface, which would otherwise show up as a
             // leftover at the end of the round.
             data->Release();
         },
         "SettingSvc.QuerySettingInfo(5,0)"},
        {u"AudioSvc", kLibAudioSvc, &CLSID_AudioSvc, &IID_IAudioSvc, WM_HVRSETAUDIOINFO,
         [](const BoundService& s, UINT code) { s.As<IAudioSvc>()->QueryAudioInfo(code, 0); },
         "AudioSvc.QueryAudioInfo(5,0)"},
        {u"PhoneLinkSvc", kLibPhoneLinkSvc, &CLSID_PhoneLinkSvc, &IID_IPhoneLinkSvc, WM_HVRBLUETOOTHINFO,
         [](const BoundService& s, UINT code) { s.As<IPhoneLinkSvc>()->QueryBtInfo(code, 9); },
         "PhoneLinkSvc.QueryBtInfo(5,9)"},
        {u"CarBusSvc", kLibCarBusSvc, &CLSID_CarBusSvc, &IID_IHVRCanBusSet, WM_HVRCANBUSINFO,
         [](const BoundService& s, UINT code) { s.As<IHVRCanBusSet>()->QueryCarInfo(code, 0); },
         "CarBusSvc.QueryCarInfo(5,0)"},
        {u"McuLinkSvc", kLibMcuLinkSvc, &CLSID_McuLinkSvc, &IID_IMcuLinkSvc, WM_HVRMCUCOMMINFO,
         [](const BoundService& s, UINT code) { s.As<IMcuLinkSvc>()->QueryMcuInfo(code); },
         "McuLinkSvc.QueryMcuInfo(5)"},
        {u"CommSvc", kLibCommSvc, &CLSID_CommSvc, &IID_ICommSvc, WM_HVRCOMMINFO,
         [](const BoundService& s, UINT code) { s.As<ICommSvc>()->QueryInfo(code); }, "CommSvc.QueryInfo(5)"},
        {u"DiscSvc", kLibDiscSvc, &CLSID_DiscSvc, &IID_IDiscSvc, WM_HVRDVDINFO,
         [](const BoundService& s, UINT code) { s.As<IDiscSvc>()->QueryDiscInfo(code, 0); },
         "DiscSvc.QueryDiscInfo(5,0)"},
        {u"VirtualDiscSvc", kLibVirtualDiscSvc, &CLSID_VirtualDiscSvc, &IID_IVirtualDiscSvc, WM_HVRDVDVIRTINFO,
         [](const BoundService& s, UINT code) { s.As<IVirtualDiscSvc>()->QueryVirtualDiscInfo(code); },
         "VirtualDiscSvc.QueryVirtualDiscInfo(5)"},
        {u"TunerSvc", kLibTunerSvc, &CLSID_TunerSvc, &IID_ITunerSvc, WM_HVRRADIOINFO,
         [](const BoundService& s, UINT code) { s.As<ITunerSvc>()->QueryTunerInfo(code); },
         "TunerSvc.QueryTunerInfo(5)"},
        {u"SatTunerSvc", kLibSatTunerSvc, &CLSID_SatTunerSvc, &IID_ISatTunerSvc, WM_HVRSATRADIOINFO,
         [](const BoundService& s, UINT code) { s.As<ISatTunerSvc>()->QuerySatTunerInfo(code); },
         "SatTunerSvc.QuerySatTunerInfo(5)"},
        {u"PodSvc", kLibPodSvc, &CLSID_PodSvc, &IID_IPodSvc, WM_HVRIPODINFO,
         [](const BoundService& s, UINT code) { s.As<IPodSvc>()->QueryPodInfo(code); }, "PodSvc.QueryPodInfo(5)"},
        {u"ChangerSvc", kLibChangerSvc, &CLSID_ChangerSvc, &IID_IChangerSvc, WM_HVRCDCINFO,
         [](const BoundService& s, UINT code) { s.As<IChangerSvc>()->QueryChangerInfo(WM_HVRCDCINFO, code, 0); },
         "ChangerSvc.QueryChangerInfo(46270,5,0)"},
        {u"WlanSvc", kLibWlanSvc, &CLSID_WlanSvc, &IID_IWlanSvc, WM_HVRWIFIINFO,
         [](const BoundService& s, UINT code) { s.As<IWlanSvc>()->QueryWifiInfo(code, 0); },
         "WlanSvc.QueryWifiInfo(5,0)"},
    };
    // Must match the 5 written into the expected log entries. It must also not be kWifiListItem,
    // for which WlanSvc rescans its networks and gives no scripted answer.
    constexpr UINT kCode = 5;
    for (const Case& c : cases) {
        SCOPED_TRACE(hvr::ToUtf8Lossy(c.service));
        // Has to come before SetAnswer, which it would otherwise undo. It also keeps the previous
        // service's answers and calls out of this round.
        core.Reset();
        core.SetAnswer(c.service, kCode, SvcData::Value(7));
        SvcTestPage page;
        BoundService service(c.library, *c.clsid, *c.iid);
        ASSERT_TRUE(service.Bind());
        ASSERT_EQ(service.Register(page), S_OK);
        // Drops the entry of the registration, so that what LastCall gives below can only come
        // from the query.
        core.ClearCalls();

        c.query(service, kCode);

        const auto reports = page.Reports();
        ASSERT_EQ(reports.size(), 1u);
        EXPECT_EQ(reports[0].message, c.message);
        EXPECT_EQ(reports[0].code, kCode);
        EXPECT_EQ(reports[0].lParam, 7);
        // Read before Unregister, which adds an entry of its own.
        EXPECT_EQ(core.LastCall(), c.logged);
        EXPECT_EQ(service.Unregister(page), S_OK);
        service.Release();
        // Checked in each round and not only in TearDown, so that the trace names the service that
        // left something behind.
        EXPECT_EQ(core.Leftovers(), "");
    }
}

TEST_F(SvcBindingTest, CommandsAndKeysAreLoggedWithTheirArguments)
{
    // No page registers here, since these calls are judged by their return value and log entry
    // alone.
    BoundService car(kLibCarBusSvc, CLSID_CarBusSvc, IID_IHVRCanBusSet);
    BoundService comm(kLibCommSvc, CLSID_CommSvc, IID_ICommSvc);
    BoundService phone(kLibPhoneLinkSvc, CLSID_PhoneLinkSvc, IID_IPhoneLinkSvc);
    BoundService settings(kLibSettingSvc, CLSID_SettingSvc, IID_ISettingSvc);
    BoundService audio(kLibAudioSvc, CLSID_AudioSvc, IID_IAudioSvc);
    BoundService wlan(kLibWlanSvc, CLSID_WlanSvc, IID_IWlanSvc);
    for (BoundService* s : {&car, &comm, &phone, &settings, &audio, &wlan})
        ASSERT_TRUE(s->Bind());
    core.ClearCalls();

    // Each row pairs a call with its result and its entry. The rows with -1 and -5 show that
    // signed arguments keep their sign. The WlanSvc row passes 1 where some commands take a
    // record's address, which works because only the connect and forget commands read it. Unused13
    // is logged as well, though it returns E_NOTIMPL.
    struct Case {
        std::function<HRESULT()> call;
        HRESULT result;
        const char* logged;
    } cases[] = {
        {[&] { return car.As<IHVRCanBusSet>()->SendKeyState1(7, 42); }, S_OK, "CarBusSvc.SendKeyState1(7,42)"},
        {[&] { return car.As<IHVRCanBusSet>()->SendKeyState0(255, 1); }, S_OK, "CarBusSvc.SendKeyState0(255,1)"},
        {[&] { return comm.As<ICommSvc>()->SendKeyState2(82); }, S_OK, "CommSvc.SendKeyState2(82)"},
        {[&] { return phone.As<IPhoneLinkSvc>()->PostBtInfo(WM_HVRBLUETOOTHINFO, 18, 0); }, S_OK,
         "PhoneLinkSvc.PostBtInfo(43270,18,0)"},
        {[&] { return phone.As<IPhoneLinkSvc>()->SelectListItem(-1, 4); }, S_OK, "PhoneLinkSvc.SelectListItem(-1,4)"},
        {[&] { return settings.As<ISettingSvc>()->SendSettingCmd(6, 3, 3); }, S_OK,
         "SettingSvc.SendSettingCmd(6,3,3)"},
        {[&] { return audio.As<IAudioSvc>()->SetAudioValue(2, -5); }, S_OK, "AudioSvc.SetAudioValue(2,-5)"},
        {[&] { return wlan.As<IWlanSvc>()->PostWifiCmd(WM_HVRWIFIINFO, 6, 1); }, S_OK,
         "WlanSvc.PostWifiCmd(43779,6,1)"},
        {[&] { return comm.As<ICommSvc>()->Unused13(); }, E_NOTIMPL, "CommSvc.Unused13()"},
    };
    // The calls hold the bound services by reference, so these are released only after the loop.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.logged);
        EXPECT_EQ(c.call(), c.result);
        EXPECT_EQ(core.LastCall(), c.logged);
    }
    for (BoundService* s : {&car, &comm, &phone, &settings, &audio, &wlan})
        s->Release();
}

TEST_F(SvcBindingTest, DataReadsFillTheBufferAtOnceNeverPastTheSizeGiven)
{
    // A value found in neither data block, so a byte that was not written can be told from one
    // that was.
    constexpr BYTE kGuard = 0xEE;
    // Eight bytes here and two below cover both cases: data longer than the size asked for, and
    // data shorter than the buffer.
    core.SetData(u"SettingSvc", 5, {1, 2, 3, 4, 5, 6, 7, 8});
    core.SetData(u"FactorySettingSvc", 2, {9, 8});

    BoundService settings(kLibSettingSvc, CLSID_SettingSvc, IID_ISettingSvc);
    BoundService factory(kLibFactorySettingSvc, CLSID_FactorySettingSvc, IID_IFactorySettingSvc);
    ASSERT_TRUE(settings.Bind());
    ASSERT_TRUE(factory.Bind());
    ISettingSvcData* settingData = nullptr;
    IFactorySettingSvcData* factoryData = nullptr;
    ASSERT_EQ(settings.Unknown()->QueryInterface(IID_ISettingSvcData, reinterpret_cast<void**>(&settingData)), S_OK);
    ASSERT_EQ(factory.Unknown()->QueryInterface(IID_IFactorySettingSvcData, reinterpret_cast<void**>(&factoryData)),
              S_OK);

    // The buffer is larger than the size of 4 passed next, so a write past that size would hit a
    // guard byte and be seen.
    std::vector<BYTE> buffer(8, kGuard);
    EXPECT_EQ(settingData->GetSettingData(5, buffer.data(), 4), TRUE);
    EXPECT_EQ(buffer, (std::vector<BYTE>{1, 2, 3, 4, kGuard, kGuard, kGuard, kGuard}));
    std::fill(buffer.begin(), buffer.end(), kGuard);
    // Nothing is scripted for code 6: the read gives FALSE and leaves the buffer alone, which is
    // why the next read needs no new fill.
    EXPECT_EQ(settingData->GetSettingData(6, buffer.data(), 8), FALSE);
    EXPECT_EQ(buffer, std::vector<BYTE>(8, kGuard));
    // A short block still counts as success. Two of the 8 bytes are written, and the result does
    // not tell how many.
    EXPECT_EQ(factoryData->GetFactoryData(2, buffer.data(), 8), TRUE);
    EXPECT_EQ(buffer, (std::vector<BYTE>{9, 8, kGuard, kGuard, kGuard, kGuard, kGuard, kGuard}));
    EXPECT_EQ(core.LastCall(), "FactorySettingSvc.GetFactoryData(2,ptr,8)");

    // The data interface is part of the same object: two references to one instance.
    EXPECT_EQ(core.LiveObjects(u"SettingSvc"), 1);
    // One reference from Bind and one from QueryInterface.
    EXPECT_EQ(core.References(u"SettingSvc"), 2);
    settingData->Release();
    factoryData->Release();
    settings.Release();
    factory.Release();
}

TEST_F(SvcBindingTest, SendCommMsgComesBackThroughTheCallback)
{
    SvcTestPage page;
    BoundService comm(kLibCommSvc, CLSID_CommSvc, IID_ICommSvc);
    ASSERT_TRUE(comm.Bind());
    ASSERT_EQ(comm.Register(page), S_OK);

    // Nothing is scripted in this test: the service sends the message, code and value it was given
    // back to the page.
    comm.As<ICommSvc>()->SendCommMsg(WM_HVRCOMMINFO, WPARAM_COMM_NETSTATE, 0);

    const auto reports = page.Reports();
    // Neither DeliverQueued nor a join comes before this, so the report must have been made inside
    // the call.
    ASSERT_EQ(reports.size(), 1u);
    EXPECT_EQ(reports[0].message, WM_HVRCOMMINFO);
    EXPECT_EQ(reports[0].code, WPARAM_COMM_NETSTATE);
    EXPECT_EQ(reports[0].lParam, 0);
    // 42775 and 257 are WM_HVRCOMMINFO and WPARAM_COMM_NETSTATE as the log writes them.
    EXPECT_EQ(core.LastCall(), "CommSvc.SendCommMsg(42775,257,0)");
    EXPECT_EQ(comm.Unregister(page), S_OK);
    comm.Release();
}

TEST_F(SvcBindingTest, ClassFactoryMakesAFreshObjectPerCreateInstance)
{
    // Goes to the library's own class factory, without the registry or the binder.
    HMODULE library = LoadLibraryW(kLibAudioSvc);
    ASSERT_NE(library, nullptr);
    auto getClassObject = reinterpret_cast<LPFNGETCLASSOBJECT>(GetProcAddress(library, "DllGetClassObject"));
    ASSERT_NE(getClassObject, nullptr);

    IClassFactory* factory = nullptr;
    // The audio library knows only its own class, so another class id is refused and the pointer
    // stays null.
    EXPECT_EQ(getClassObject(CLSID_CommSvc, IID_IClassFactory, reinterpret_cast<void**>(&factory)),
              CLASS_E_CLASSNOTAVAILABLE);
    EXPECT_EQ(factory, nullptr);
    ASSERT_EQ(getClassObject(CLSID_AudioSvc, IID_IClassFactory, reinterpret_cast<void**>(&factory)), S_OK);

    IAudioSvc* first = nullptr;
    IAudioSvc* second = nullptr;
    IUnknown* aggregated = nullptr;
    ASSERT_EQ(factory->CreateInstance(nullptr, IID_IAudioSvc, reinterpret_cast<void**>(&first)), S_OK);
    ASSERT_EQ(factory->CreateInstance(nullptr, IID_IAudioSvc, reinterpret_cast<void**>(&second)), S_OK);
    EXPECT_NE(first, second);
    // A non-null outer object asks for aggregation, which is refused. The next call asks for an
    // interface the class does not have.
    EXPECT_EQ(factory->CreateInstance(first, IID_IAudioSvc, reinterpret_cast<void**>(&aggregated)),
              CLASS_E_NOAGGREGATION);
    EXPECT_EQ(factory->CreateInstance(nullptr, IID_ICommSvc, reinterpret_cast<void**>(&aggregated)),
              E_NOINTERFACE);
    EXPECT_EQ(aggregated, nullptr);
    // Still 2, so neither of the refused creations left an object behind.
    EXPECT_EQ(core.LiveObjects(u"AudioSvc"), 2);
    EXPECT_EQ(core.References(u"AudioSvc"), 2);

    first->Release();
    // The second object outlives the first, which shows that they share no reference count.
    EXPECT_EQ(core.LiveObjects(u"AudioSvc"), 1);
    second->Release();
    // The factory's code lies in the library, so it is released before the library is freed.
    factory->Release();
    FreeLibrary(library);
}

TEST_F(SvcBindingTest, RegistrationWritesTheClassAndUnregistrationRemovesIt)
{
    HMODULE library = LoadLibraryW(kLibTunerSvc);
    ASSERT_NE(library, nullptr);
    auto registerServer = reinterpret_cast<LPFNREGISTERSERVER>(GetProcAddress(library, "DllRegisterServer"));
    auto unregisterServer = reinterpret_cast<LPFNREGISTERSERVER>(GetProcAddress(library, "DllUnregisterServer"));
    ASSERT_NE(registerServer, nullptr);
    ASSERT_NE(unregisterServer, nullptr);

    ASSERT_EQ(registerServer(), S_OK);
    LPOLESTR clsidText = nullptr;
    ASSERT_EQ(StringFromCLSID(CLSID_TunerSvc, &clsidText), S_OK);
    // StringFromCLSID includes the braces, so its text fits into the key as it is. It is copied
    // here because the next line frees it.
    const std::u16string serverKey = u"CLSID\\" + std::u16string(clsidText) + u"\\InprocServer32";
    CoTaskMemFree(clsidText);
    HKEY key = nullptr;
    ASSERT_EQ(RegOpenKeyExW(HKEY_CLASSES_ROOT, serverKey.c_str(), 0, KEY_READ, &key), 0);
    WCHAR path[MAX_PATH] = {};
    // In bytes and not in characters, as the registry call expects.
    DWORD size = sizeof(path);
    DWORD type = 0;
    // The null name asks for the key's default value, where COM looks for the path of the server.
    EXPECT_EQ(RegQueryValueExW(key, nullptr, nullptr, &type, reinterpret_cast<BYTE*>(path), &size), 0);
    RegCloseKey(key);
    EXPECT_EQ(type, REG_SZ);
    // The path is the one a page would see, under the program folder, and not the sandbox's real
    // location.
    EXPECT_EQ(std::u16string(path), u"\\PageHost\\TunerSvc.dll");

    ITunerSvc* tuner = nullptr;
    ASSERT_EQ(CoCreateInstance(CLSID_TunerSvc, nullptr, CLSCTX_INPROC_SERVER, IID_ITunerSvc,
                               reinterpret_cast<void**>(&tuner)),
              S_OK);
    tuner->Release();

    EXPECT_EQ(unregisterServer(), S_OK);
    // Fails although the library is still loaded, because the class is looked up in the registry.
    EXPECT_EQ(CoCreateInstance(CLSID_TunerSvc, nullptr, CLSCTX_INPROC_SERVER, IID_ITunerSvc,
                               reinterpret_cast<void**>(&tuner)),
              REGDB_E_CLASSNOTREG);
    FreeLibrary(library);
}

TEST_F(SvcBindingTest, LogoStoreIsCreatedFromItsProgIdAndGivesScriptedData)
{
    CLSID clsid{};
    // Must run before the registration below, to show that the name is unknown until then.
    EXPECT_EQ(CLSIDFromProgID(kProgIdLogoStoreSvc, &clsid), CO_E_CLASSSTRING);
    HMODULE library = LoadLibraryW(kLibLogoStoreSvc);
    ASSERT_NE(library, nullptr);
    auto registerServer = reinterpret_cast<LPFNREGISTERSERVER>(GetProcAddress(library, "DllRegisterServer"));
    ASSERT_NE(registerServer, nullptr);
    ASSERT_EQ(registerServer(), S_OK);
    // The library may go now, because CoCreateInstance loads it again from the registered path.
    FreeLibrary(library);
    ASSERT_EQ(CLSIDFromProgID(kProgIdLogoStoreSvc, &clsid), S_OK);

    ILogoStoreSvc* store = nullptr;
    ASSERT_EQ(CoCreateInstance(clsid, nullptr, CLSCTX_INPROC_SERVER, IID_ILogoStoreSvc,
                               reinterpret_cast<void**>(&store)),
              S_OK);
    ISvcEvents* events = nullptr;
    // The store offers no callback interface; its results come back through return values and out
    // parameters.
    EXPECT_EQ(store->QueryInterface(IID_ISvcEvents, reinterpret_cast<void**>(&events)), E_NOINTERFACE);

    // Answer 0 supplies the logo count, while the data on the next line is found by the logo's
    // index, 7.
    core.SetAnswer(u"LogoStoreSvc", 0, SvcData::Value(3));
    core.SetData(u"LogoStoreSvc", 7, {'B', 'M', 1, 2});
    stLogoStoreInfo info{};
    int count = 0;
    EXPECT_EQ(store->QueryLogoInfo(u"\\PageHost\\Logo.qsk", &info, &count), S_OK);
    EXPECT_EQ(count, 3);
    EXPECT_EQ(core.LastCall(), "LogoStoreSvc.QueryLogoInfo(\"\\PageHost\\Logo.qsk\",ptr,ptr)");

    BYTE* data = nullptr;
    DWORD length = 0;
    ASSERT_EQ(store->LoadLogoDataByIndex(&data, 7, &length), S_OK);
    ASSERT_NE(data, nullptr);
    EXPECT_EQ(std::vector<BYTE>(data, data + length), (std::vector<BYTE>{'B', 'M', 1, 2}));
    // The caller owns the buffer and must free it with delete[].
    delete[] data;
    // Index 8 has no data. The failure also clears both outputs, so the pointer just deleted does
    // not remain in data.
    EXPECT_EQ(store->LoadLogoDataByIndex(&data, 8, &length), E_FAIL);
    EXPECT_EQ(data, nullptr);
    EXPECT_EQ(length, 0u);
    EXPECT_EQ(store->LoadLogoData(&data, u"\\Storagecard\\mine.bmp", &length), E_FAIL);
    // Loading by path takes answer 1 and not the indexed data: the same call failed just before
    // this was set and now gives its 3 bytes.
    core.SetAnswer(u"LogoStoreSvc", 1, SvcData::Block({'B', 'M', 9}));
    ASSERT_EQ(store->LoadLogoData(&data, u"\\Storagecard\\mine.bmp", &length), S_OK);
    EXPECT_EQ(length, 3u);
    delete[] data;
    store->Release();
}

TEST_F(SvcBindingTest, PathStoreGetPathAnswersFromTheScript)
{
    // Longer than MAX_PATH, so the result has to be cut to MAX_PATH - 1 characters, which leaves
    // room for the terminator.
    const std::u16string longPath(300, u'x');
    core.SetAnswer(u"PathStoreSvc", 1, SvcData::Text(u"\\HVRFlash\\Logos"));
    core.SetAnswer(u"PathStoreSvc", 3, SvcData::Text(longPath));
    // A value and not a text: mode 4 therefore gives 0 and leaves the buffer as it was, just like
    // mode 2, which has no answer at all.
    core.SetAnswer(u"PathStoreSvc", 4, SvcData::Value(0));
    HMODULE library = LoadLibraryW(kLibPathStoreSvc);
    ASSERT_NE(library, nullptr);
    auto getPath = reinterpret_cast<GetPathFun>(GetProcAddressW(library, kExportGetPath));
    ASSERT_NE(getPath, nullptr);

    // The first row has no scripted answer and still succeeds, because the registry key mode falls
    // back to kGetPathDefaultKey.
    struct Case {
        int mode;
        int result;
        std::u16string text; // the buffer afterwards, preset to "preset"
    } cases[] = {
        {kGetPathRegistryKey, 1, kGetPathDefaultKey},
        {kGetPathLogoFolder, 1, u"\\HVRFlash\\Logos"},
        {2, 0, u"preset"},
        {3, 1, longPath.substr(0, MAX_PATH - 1)},
        {4, 0, u"preset"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mode);
        // Filled anew for each mode, so that text left by the previous one cannot pass for a
        // result.
        WCHAR buffer[MAX_PATH] = u"preset";
        EXPECT_EQ(getPath(buffer, c.mode), c.result);
        EXPECT_EQ(std::u16string(buffer), c.text);
        EXPECT_EQ(core.LastCall(), "PathStoreSvc.GetPath(ptr," + std::to_string(c.mode) + ")");
    }
    EXPECT_EQ(getPath(nullptr, 0), 0);
    FreeLibrary(library);
}

TEST_F(SvcBindingTest, ShowVersionReplacesTheTextOnlyWhenScripted)
{
    HMODULE library = LoadLibraryW(kLibVersionSvc);
    ASSERT_NE(library, nullptr);
    auto showVersion = reinterpret_cast<ShowVersionFun>(GetProcAddressW(library, kExportShowVersion));
    ASSERT_NE(showVersion, nullptr);

    CHVRString version(u"V1.0");
    showVersion(&version);
    EXPECT_EQ(std::u16string(static_cast<LPCWSTR>(version)), u"V1.0");
    // The entry shows the text as it was passed in, since the call is logged before any
    // replacement.
    EXPECT_EQ(core.LastCall(), "VersionSvc.ShowVersion(\"V1.0\")");

    core.SetAnswer(u"VersionSvc", 0, SvcData::Text(u"HVR 2.3.1"));
    showVersion(&version);
    EXPECT_EQ(std::u16string(static_cast<LPCWSTR>(version)), u"HVR 2.3.1");
    // A null text is logged and then ignored. Nothing is compared here; the call only has to
    // return.
    showVersion(nullptr);
    FreeLibrary(library);
}
