#pragma once
// CPictureSearch: one search for the user's pictures on a worker thread of
// its own, and the list it fills. The page that starts it and the worker
// share it (shared ownership): a page that stops waiting for the worker goes,
// and the worker ends on its own, still holding the list.
//
// The walk takes the folders breadth-first from the root, in the order the
// file system gives them, skips folders whose attributes are exactly folder,
// system and hidden, and lists each file the accept check takes. Between
// entries it looks at the stop flag. Each time the list grows while no
// refresh is pending it posts (message, code, 0) to the notify window; the
// reader takes the refresh with TakeRefresh.
//
// Threads: Start, Stop and the read-outs on the page's thread; the list is
// read and appended under the object's own lock.

#include "platform/Types.h"

#include <atomic>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

class CPictureSearch : public std::enable_shared_from_this<CPictureSearch> {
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

    // Sets the stop flag and waits at most ms for the worker to end; true
    // when it has ended, and then the worker thread is joined (none of its
    // code runs any more). On false the worker is left to end alone.
    bool Stop(DWORD ms);
    bool Ended() const;

    size_t Count() const;
    // The picture at position i; false when the list is shorter.
    bool At(size_t i, std::u16string& path) const;
    // Clears the pending refresh, so that the next find posts again.
    void TakeRefresh();

    ~CPictureSearch();
    CPictureSearch(const CPictureSearch&) = delete;
    CPictureSearch& operator=(const CPictureSearch&) = delete;

private:
    explicit CPictureSearch(Options options);
    void Run();
    void Walk();
    void Append(std::u16string path);

    const Options m_options;
    std::atomic<bool> m_stop{false};
    std::atomic<bool> m_refreshPending{false};
    mutable std::mutex m_mutex;
    std::condition_variable m_endedSignal;
    bool m_ended = false;
    std::vector<std::u16string> m_pictures;
    std::thread m_worker; // Start and Stop: the page's thread
};
