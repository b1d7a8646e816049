#pragma once
// CPictureSearch: one search for the user's pictures on a worker thread of
// its own, and the list it fills. The page that starts it is its only owner;
// the worker uses the object but holds no reference to it, and no worker
// outlives its search: Stop and the destructor join it, so none of this
// module's code runs on the worker once they return (the page's module may
// then be unloaded).
//
// The walk takes the folders breadth-first from the root, in the order the
// file system gives them, skips folders whose attributes are exactly folder,
// system and hidden, and lists each file the accept check takes. It looks at
// the stop flag before each folder and before each entry, so a stop waits at
// most for one folder listing or one accept check, however large the tree.
// Each time the list grows while no refresh is pending it posts (message,
// code, 0) to the notify window; the reader takes the refresh with
// TakeRefresh.
//
// Threads: Start, Stop and the read-outs on the page's thread; the list is
// read and appended under the object's own lock.

#include "platform/Types.h"

#include <atomic>
#include <condition_variable>
#include <deque>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

class CPictureSearch {
public:
    using AcceptFun = bool (*)(const std::u16string& path);

    struct Options {
        std::u16string root;       // "\Storagecard\" or "\"
        std::u16string firstEntry; // listed before the walk; empty: none
        AcceptFun accept = nullptr;
        HWND notifyWindow = nullptr;
        UINT notifyMessage = 0;
        UINT notifyCode = 0;
    };

    // Starts the worker; null when no thread could be started.
    static std::shared_ptr<CPictureSearch> Start(Options options);

    // Sets the stop flag and joins the worker: once Stop returns, none of
    // the worker's code runs any more. ms is the time the walk is given to
    // see the flag; true when it ended within it. A walk held up longer (a
    // slow card) is named in a debug line and still waited for.
    bool Stop(DWORD ms);
    bool Ended() const;

    size_t Count() const;
    // The picture at position i; false when the list is shorter.
    bool At(size_t i, std::u16string& path) const;
    // Clears the pending refresh, so that the next find posts again.
    void TakeRefresh();

    // Stops and joins a worker that Stop has not.
    ~CPictureSearch();
    CPictureSearch(const CPictureSearch&) = delete;
    CPictureSearch& operator=(const CPictureSearch&) = delete;

private:
    explicit CPictureSearch(Options options);
    void Run();
    void Walk();
    // Lists one folder: its subfolders go to the back of the queue.
    void WalkFolder(const std::u16string& folder, std::deque<std::u16string>& queue);
    void Append(std::u16string path);
    void Join();

    const Options m_options;
    std::atomic<bool> m_stop{false};
    std::atomic<bool> m_refreshPending{false};
    mutable std::mutex m_mutex;
    std::condition_variable m_endedSignal;
    bool m_ended = false;
    std::vector<std::u16string> m_pictures;
    std::thread m_worker; // Start, Stop and the destructor: the page's thread
};
