/*
 * Checks windows, message queues and sending between threads against a journal in which the test
 * window procedure records what it receives. A test creates windows, posts or sends messages,
 * pumps the queue where needed, and then compares the journal with the expected messages, order
 * and thread. The journal, clock and screen size outlive a single test, so the fixture clears the
 * journal before each one and restores the other two afterwards. Windows belong to the thread that
 * made them, which decides where procedures run and who may destroy them.
 */
#include "platform/tests/WindowTestSupport.h"

#include "platform/Debug.h"
#include "platform/Unicode.h"

#include <gtest/gtest.h>

#include <atomic>

using namespace hvr::test;

namespace {

// Keeps the tests independent of one another by removing the windows, queued messages and settings
// that each leaves behind.
class WindowTest : public ::testing::Test {
protected:
    void SetUp() override { Journal::Clear(); }
    void TearDown() override
    {
        // Windows go first, so that the drain afterwards also takes whatever their destruction
        // leaves queued. A handle the test has already destroyed is simply refused here.
        for (HWND window : m_windows)
            DestroyWindow(window);
        DrainQueue();
        hvr::Clock::UseReal();
        hvr::Window::SetScreenSize(hvr::Window::kDefaultScreenWidth, hvr::Window::kDefaultScreenHeight);
    }

    // Call it on the test's own thread only: TearDown destroys these windows there, and another
    // thread would be denied.
    HWND Make(LPCWSTR title, LPVOID param = nullptr)
    {
        HWND window = MakeWindow(title, param);
        m_windows.push_back(window);
        return window;
    }

    // Removes messages without dispatching them, so no window procedure runs and a leftover
    // message or quit can't reach the next test.
    static void DrainQueue()
    {
        MSG msg;
        while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
        }
    }

    // Dispatches what is waiting; answers the messages taken, in order.
    static std::vector<UINT> Pump()
    {
        std::vector<UINT> taken;
        MSG msg;
        while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
            taken.push_back(msg.message);
            DispatchMessageW(&msg);
        }
        return taken;
    }

    std::vector<HWND> m_windows;
};

TEST_F(WindowTest, CreateSendsCreateAndDestroySendsDestroy)
{
    int marker = 0;
    HWND window = Make(u"Page", &marker);
    ASSERT_NE(window, nullptr);
    EXPECT_TRUE(IsWindow(window));

    // WM_CREATE is sent from inside the creating call, so it is in the journal before any message
    // has been pumped.
    const auto created = Journal::Of(WM_CREATE);
    ASSERT_EQ(created.size(), 1u);
    EXPECT_EQ(created[0].window, window);
    // the parameter reaches WM_CREATE; the record only lives during the call
    EXPECT_NE(created[0].lParam, 0);

    WCHAR title[16];
    EXPECT_EQ(GetWindowTextW(window, title, 16), 4);
    EXPECT_EQ(std::u16string(title), u"Page");
    EXPECT_EQ(GetWindowTextW(window, title, 3), 2); // cut to fit, still terminated
    EXPECT_EQ(std::u16string(title), u"Pa");
    RECT client{};
    ASSERT_TRUE(GetClientRect(window, &client));
    EXPECT_EQ(client.right, 100);
    EXPECT_EQ(client.bottom, 50);

    EXPECT_TRUE(DestroyWindow(window));
    EXPECT_EQ(Journal::Of(WM_DESTROY).size(), 1u);
    EXPECT_FALSE(IsWindow(window));
}

// Answering -1 to WM_CREATE refuses the window, which makes the creating call return null.
LRESULT CALLBACK RefusingProc(HWND, UINT message, WPARAM, LPARAM)
{
    return message == WM_CREATE ? -1 : 0;
}

TEST_F(WindowTest, CreationFailsForUnknownClassAndRefusedCreate)
{
    SetLastError(0);
    EXPECT_EQ(CreateWindowW(u"NoSuchClass", u"x", 0, 0, 0, 1, 1, nullptr, nullptr, nullptr, nullptr), nullptr);
    EXPECT_EQ(GetLastError(), ERROR_CANNOT_FIND_WND_CLASS);

    WNDCLASSW wc{};
    wc.lpfnWndProc = RefusingProc;
    wc.lpszClassName = u"HvrRefusingWindow";
    // The class stays registered when the test ends. If the test is repeated in one process, a
    // second registration would return 0, so the first atom is kept.
    static const ATOM atom = RegisterClassW(&wc); // once per process
    ASSERT_NE(atom, 0);
    wc.lpszClassName = u"HVRREFUSINGWINDOW";
    EXPECT_EQ(RegisterClassW(&wc), 0); // a name is registered once, whatever its case
    EXPECT_EQ(CreateWindowW(MAKEINTATOM(atom), u"Refused", 0, 0, 0, 1, 1, nullptr, nullptr, nullptr, nullptr),
              nullptr);
    // A refused window must not stay behind where a search by title could find it.
    EXPECT_EQ(FindWindowW(nullptr, u"Refused"), nullptr);
}

TEST_F(WindowTest, FindWindowMatchesTitleAndClassWithoutCase)
{
    HWND dialer = Make(u"HvrDialer");
    HWND other = Make(u"Other");
    // A null class name accepts windows of whatever class. The title must match in full apart from
    // case: "HvrDiale" doesn't find "HvrDialer", and an empty title is compared like other text,
    // not treated as a wildcard.
    struct Case {
        LPCWSTR className;
        LPCWSTR title;
        HWND expected;
    } cases[] = {
        {nullptr, u"HvrDialer", dialer},
        {nullptr, u"HVRDIALER", dialer},
        {kClassName, u"hvrdialer", dialer},
        {u"hvrtestwindow", u"Other", other},
        {u"NoSuchClass", u"HvrDialer", nullptr},
        {nullptr, u"HvrDiale", nullptr},
        {nullptr, u"", nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(hvr::ToUtf8Lossy(c.title));
        EXPECT_EQ(FindWindowW(c.className, c.title), c.expected);
    }
    DestroyWindow(dialer);
    EXPECT_EQ(FindWindowW(nullptr, u"HvrDialer"), nullptr);
}

TEST_F(WindowTest, InvalidWindowHandlesAreRefusedWithoutUse)
{
    HWND gone = MakeWindow(u"Gone");
    DestroyWindow(gone);
    RECT somewhere{};
    // A handle that was once valid, the address of a live object that is not a window, and a plain
    // number. The calls must recognise each as unknown without reading what it points to.
    const HWND forged[] = {gone, reinterpret_cast<HWND>(&somewhere), reinterpret_cast<HWND>(0x1234)};
    for (HWND window : forged) {
        SCOPED_TRACE(reinterpret_cast<UINT_PTR>(window));
        Journal::Clear();
        // Wraps calls with different signatures and return types in one form, so that a single
        // loop can demand the same from each: a result of 0 and ERROR_INVALID_WINDOW_HANDLE.
        struct Call {
            const char* name;
            std::function<LONG_PTR()> run;
        } calls[] = {
            {"SendMessageW", [&] { return SendMessageW(window, kEchoMessage, 1, 0); }},
            {"PostMessageW", [&] { return LONG_PTR{PostMessageW(window, kNoteMessage, 0, 0)}; }},
            {"DestroyWindow", [&] { return LONG_PTR{DestroyWindow(window)}; }},
            {"InvalidateRect", [&] { return LONG_PTR{InvalidateRect(window, nullptr, FALSE)}; }},
            {"UpdateWindow", [&] { return LONG_PTR{UpdateWindow(window)}; }},
            {"GetClientRect", [&] { return LONG_PTR{GetClientRect(window, &somewhere)}; }},
            {"SetWindowTextW", [&] { return LONG_PTR{SetWindowTextW(window, u"x")}; }},
            {"SetTimer", [&] { return static_cast<LONG_PTR>(SetTimer(window, 1, 100, nullptr)); }},
            {"KillTimer", [&] { return LONG_PTR{KillTimer(window, 1)}; }},
        };
        for (const Call& call : calls) {
            SCOPED_TRACE(call.name);
            // Each call has to set the error itself. Without the reset, the code left by the
            // previous one would pass the check.
            SetLastError(0);
            EXPECT_EQ(call.run(), 0);
            EXPECT_EQ(GetLastError(), ERROR_INVALID_WINDOW_HANDLE);
        }
        EXPECT_FALSE(IsWindow(window));
        // Holds text beforehand, to show that a failed call still empties the caller's buffer.
        WCHAR text[4] = u"abc";
        EXPECT_EQ(GetWindowTextW(window, text, 4), 0);
        EXPECT_EQ(text[0], u'\0');
        MSG msg;
        // The error result is -1, which is neither 0 for quit nor positive for a message. A loop
        // testing only for non-zero would go on forever, so loops compare with > 0.
        EXPECT_EQ(GetMessageW(&msg, window, 0, 0), -1);
        EXPECT_TRUE(Journal::All().empty());
    }
    SetLastError(0);
    EXPECT_FALSE(PostThreadMessageW(0x7FFFFFF0, kNoteMessage, 0, 0));
    EXPECT_EQ(GetLastError(), ERROR_INVALID_THREAD_ID);
}

TEST_F(WindowTest, QueueOrderIsPostedThenQuitThenPaintThenTimer)
{
    // Comes before SetTimer, so that the timer's start and the advance below use the same clock.
    // The timer is then due without real waiting, and due only once, because virtual time stands
    // still afterwards.
    hvr::Clock::UseVirtual();
    HWND window = Make(u"Order");
    SetTimer(window, 1, USER_TIMER_MINIMUM, nullptr);
    hvr::Clock::AdvanceVirtual(USER_TIMER_MINIMUM);
    InvalidateRect(window, nullptr, FALSE);
    PostMessageW(window, kNoteMessage, 1, 0);
    PostMessageW(nullptr, kNoteMessage, 2, 0); // a thread message of this thread
    PostQuitMessage(7);
    PostMessageW(window, kNoteMessage, 3, 0);

    MSG msg;
    ASSERT_TRUE(PeekMessageW(&msg, nullptr, 0, 0, PM_NOREMOVE)); // looking leaves it there
    EXPECT_EQ(msg.wParam, 1u);
    // This filter passes over the window message at the front and takes only the thread message,
    // so the loop below no longer sees number 2.
    ASSERT_TRUE(PeekMessageW(&msg, HWND_THREAD_MESSAGES, 0, 0, PM_REMOVE));
    EXPECT_EQ(msg.hwnd, nullptr);
    EXPECT_EQ(msg.wParam, 2u);

    std::vector<std::pair<UINT, WPARAM>> taken;
    BOOL got;
    // Message 3 was posted after the quit request but still arrives before it, because quit is
    // reported only once no posted messages are left. GetMessageW then returns 0 with the exit
    // code 7 in wParam.
    while ((got = GetMessageW(&msg, nullptr, 0, 0)) > 0)
        taken.push_back({msg.message, msg.wParam});
    EXPECT_EQ(got, FALSE);
    EXPECT_EQ(msg.wParam, 7u);
    const std::vector<std::pair<UINT, WPARAM>> expected = {{kNoteMessage, 1}, {kNoteMessage, 3}};
    EXPECT_EQ(taken, expected);
    // Once the quit has been taken, the paint comes before the timer, although the timer was set
    // and due first.
    EXPECT_EQ(Pump(), (std::vector<UINT>{WM_PAINT, WM_TIMER}));
    KillTimer(window, 1);
}

TEST_F(WindowTest, MessagesOfDestroyedWindowAreDropped)
{
    HWND doomed = Make(u"Doomed");
    HWND kept = Make(u"Kept");
    PostMessageW(doomed, kNoteMessage, 1, 0);
    PostMessageW(kept, kNoteMessage, 2, 0);
    PostMessageW(doomed, kNoteMessage, 3, 0);
    InvalidateRect(doomed, nullptr, FALSE);
    DestroyWindow(doomed);

    // Both of the destroyed window's notes and its pending paint must vanish, while the note
    // queued between them still reaches the other window.
    Pump();
    const auto notes = Journal::Of(kNoteMessage);
    ASSERT_EQ(notes.size(), 1u);
    EXPECT_EQ(notes[0].window, kept);
    EXPECT_TRUE(Journal::Of(WM_PAINT).empty());
}

TEST_F(WindowTest, PaintComesOncePerInvalidationAndUpdateWindowPaintsAtOnce)
{
    HWND a = Make(u"A");
    HWND b = Make(u"B");
    EXPECT_TRUE(InvalidateRect(a, nullptr, FALSE));
    EXPECT_TRUE(InvalidateRect(a, nullptr, TRUE));
    // The count rises with each request, while the pump below delivers a single WM_PAINT for both.
    EXPECT_EQ(hvr::Window::InvalidationCount(a), 2u);
    EXPECT_TRUE(hvr::Window::IsInvalid(a));
    EXPECT_FALSE(hvr::Window::IsInvalid(b));

    EXPECT_EQ(Pump(), std::vector<UINT>{WM_PAINT});
    EXPECT_FALSE(hvr::Window::IsInvalid(a));

    const RECT screen{0, 0, 1024, 600};
    EXPECT_TRUE(InvalidateRect(nullptr, &screen, FALSE)); // every window
    EXPECT_TRUE(hvr::Window::IsInvalid(a));
    EXPECT_TRUE(hvr::Window::IsInvalid(b));
    // Drops the record of the first window's earlier paint, so that the counts below cover only
    // what UpdateWindow causes.
    Journal::Clear();
    EXPECT_TRUE(UpdateWindow(b)); // painted inside the call
    ASSERT_EQ(Journal::Of(WM_PAINT).size(), 1u);
    EXPECT_EQ(Journal::Of(WM_PAINT)[0].window, b);
    EXPECT_TRUE(UpdateWindow(b)); // nothing left to paint
    EXPECT_EQ(Journal::Of(WM_PAINT).size(), 1u);
    EXPECT_EQ(Pump(), std::vector<UINT>{WM_PAINT}); // a's
}

TEST_F(WindowTest, ScreenSizeIsSettableAndFillsDefaultWindows)
{
    // These are the default sizes. They hold here only because each TearDown puts them back.
    EXPECT_EQ(GetSystemMetrics(SM_CXSCREEN), 1024);
    EXPECT_EQ(GetSystemMetrics(SM_CYSCREEN), 600);
    EXPECT_FALSE(hvr::Window::SetScreenSize(0, 480));
    ASSERT_TRUE(hvr::Window::SetScreenSize(800, 480));
    EXPECT_EQ(GetSystemMetrics(SM_CXSCREEN), 800);
    EXPECT_EQ(GetSystemMetrics(SM_CYSCREEN), 480);

    // This test calls CreateWindowW itself instead of going through Make, so the class has to
    // exist beforehand.
    EnsureTestClass();
    // A default width and height take the current screen size, so the client area must be 800 by
    // 480 and not the size at start-up.
    HWND full = CreateWindowW(kClassName, u"Full", WS_POPUP, CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT,
                              CW_USEDEFAULT, nullptr, nullptr, nullptr, nullptr);
    m_windows.push_back(full);
    RECT client{};
    ASSERT_TRUE(GetClientRect(full, &client));
    EXPECT_EQ(client.right, 800);
    EXPECT_EQ(client.bottom, 480);
}

TEST_F(WindowTest, PostedFromSecondThreadRunsOnWindowThread)
{
    HWND window = Make(u"Main");
    const DWORD windowThread = GetCurrentThreadId();
    std::atomic<DWORD> posterThread{0};
    std::thread poster([&] {
        posterThread = GetCurrentThreadId();
        for (WPARAM i = 0; i < 100; ++i)
            PostMessageW(window, kNoteMessage, i, 0);
        // Posted after the 100 notes from the same thread, so the pump on the window's thread has
        // handled them all by the time it sees the quit.
        PostThreadMessageW(windowThread, WM_QUIT, 0, 0);
    });
    // Pumping comes before the join because the notes are handled on this thread. The journal is
    // read only after both are finished.
    EXPECT_TRUE(PumpUntilQuit());
    poster.join();

    const auto notes = Journal::Of(kNoteMessage);
    ASSERT_EQ(notes.size(), 100u);
    for (size_t i = 0; i < notes.size(); ++i) {
        EXPECT_EQ(notes[i].wParam, i); // in posting order
        EXPECT_EQ(notes[i].thread, windowThread);
        EXPECT_NE(notes[i].thread, posterThread.load());
    }
}

TEST_F(WindowTest, SendFromOtherThreadsRunsOnWindowThreadAndReturnsResult)
{
    WindowThread owner(u"Owner");
    // The procedure answers wParam plus kEchoOffset, so the result shows that the value went to
    // the other thread and its reply came back.
    EXPECT_EQ(SendMessageW(owner.Window(), kEchoMessage, 41, 0), 41 + kEchoOffset);

    constexpr int kSenders = 4;
    constexpr int kSends = 50;
    std::atomic<int> wrong{0};
    std::vector<std::thread> senders;
    for (int s = 0; s < kSenders; ++s)
        senders.emplace_back([&, s] {
            for (int i = 0; i < kSends; ++i) {
                // Gives each send a value of its own from 0 to 199, for example 2 * 50 + 3 = 103.
                // A reply that went to the wrong sender would therefore not match.
                const WPARAM value = static_cast<WPARAM>(s * kSends + i);
                if (SendMessageW(owner.Window(), kEchoMessage, value, 0) != static_cast<LRESULT>(value) + kEchoOffset)
                    ++wrong;
            }
        });
    for (auto& t : senders)
        t.join();
    EXPECT_EQ(wrong.load(), 0);

    const auto echoes = Journal::Of(kEchoMessage);
    // The single send at the start plus 4 * 50 from the senders makes 201, so a lost or repeated
    // message shows up here.
    EXPECT_EQ(echoes.size(), 1u + kSenders * kSends);
    for (const Event& e : echoes)
        EXPECT_EQ(e.thread, owner.ThreadId());
}

TEST_F(WindowTest, SendBackFromWindowProcedureDoesNotDeadlock)
{
    HWND here = Make(u"Here");
    WindowThread there(u"There");
    // there's procedure sends kEchoMessage back here while this thread waits
    // in its own SendMessageW
    EXPECT_EQ(SendMessageW(there.Window(), kBounceMessage, 5, reinterpret_cast<LPARAM>(here)), 5 + kEchoOffset + 1);

    const auto echoes = Journal::Of(kEchoMessage);
    ASSERT_EQ(echoes.size(), 1u);
    EXPECT_EQ(echoes[0].window, here);
    EXPECT_EQ(echoes[0].thread, GetCurrentThreadId());

    // and the other way round at the same time
    std::atomic<LRESULT> fromThere{0};
    // Runs on the other thread while this one waits for it, and sends a bounce back here, which in
    // turn echoes to the thread that is waiting. Each side must therefore serve incoming sends
    // during its own wait. The object is a local passed by address, valid because the outer send
    // returns only after it has run.
    Action bounceBack = [&] {
        fromThere = SendMessageW(here, kBounceMessage, 7, reinterpret_cast<LPARAM>(there.Window()));
    };
    LRESULT fromHere = SendMessageW(there.Window(), kActionMessage, 0, reinterpret_cast<LPARAM>(&bounceBack));
    EXPECT_EQ(fromHere, 0);
    EXPECT_EQ(fromThere.load(), 7 + kEchoOffset + 1);
}

TEST_F(WindowTest, SenderIsReleasedWhenWindowThreadEndsWithoutPumping)
{
    HANDLE leave = CreateEventW(nullptr, TRUE, FALSE, nullptr);
    std::promise<HWND> made;
    std::thread owner([&] {
        // The window belongs to this thread, which then only waits, so a message sent to it can't
        // be answered while the thread lives.
        made.set_value(MakeWindow(u"Silent"));
        WaitForSingleObject(leave, INFINITE); // never pumps
    });
    HWND window = made.get_future().get();
    std::promise<LRESULT> answer;
    // The send blocks until it is answered or released, so it needs a thread of its own. This one
    // must stay free to let the owner end.
    std::thread sender([&] { answer.set_value(SendMessageW(window, kEchoMessage, 1, 0)); });
    Sleep(20); // let the send queue up (the result is the same if it comes late)
    SetEvent(leave);
    owner.join();
    // The end of the owner releases the sender with a result of 0. If it did not, this line would
    // wait forever instead of reporting a failure.
    EXPECT_EQ(answer.get_future().get(), 0);
    sender.join();
    EXPECT_FALSE(IsWindow(window)); // went with its thread
    CloseHandle(leave);
}

TEST_F(WindowTest, OnlyTheWindowThreadDestroysOrDispatches)
{
    HWND window = Make(u"Mine");
    std::thread other([window] {
        SetLastError(0);
        EXPECT_FALSE(DestroyWindow(window));
        EXPECT_EQ(GetLastError(), ERROR_ACCESS_DENIED);
        // Built by hand to name the window directly, since the other thread's queue would not
        // deliver it. Dispatching on the wrong thread must return 0 without calling the procedure,
        // which the empty journal confirms.
        MSG msg{window, kNoteMessage, 0, 0, 0, {}};
        EXPECT_EQ(DispatchMessageW(&msg), 0);
    });
    other.join();
    EXPECT_TRUE(IsWindow(window));
    EXPECT_TRUE(Journal::Of(kNoteMessage).empty());
}

} // namespace
