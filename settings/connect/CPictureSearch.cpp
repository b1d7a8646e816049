// CPictureSearch: the user's pictures, searched on a worker thread.

#include "settings/connect/CPictureSearch.h"

#include "platform/Debug.h"
#include "platform/FileApi.h"
#include "platform/Window.h"

#include <chrono>
#include <system_error>

namespace {

// Walks a folder tree on a worker thread and collects the accepted paths in a list that the page
// can read while the walk goes on. Start launches Run, which appends the optional first entry,
// works through a queue of folders and then signals its end. The mutex guards the list and
// m_ended, while the stop flag and the pending refresh are atomics used outside it.
constexpr DWORD kFolderAttribute = FILE_ATTRIBUTE_DIRECTORY;
// Folder, system and hidden: such a folder is not walked.
constexpr DWORD kHiddenSystemFolder = 0x16;

bool IsDotEntry(const WCHAR* name)
{
    return (name[0] == u'.' && name[1] == 0) || (name[0] == u'.' && name[1] == u'.' && name[2] == 0);
}

} // namespace

CPictureSearch::CPictureSearch(Options options) : m_options(std::move(options)) {}

CPictureSearch::~CPictureSearch()
{
    m_stop = true;
    Join();
}

std::shared_ptr<CPictureSearch> CPictureSearch::Start(Options options)
{
    std::shared_ptr<CPictureSearch> search(new CPictureSearch(std::move(options)));
    CPictureSearch* worker = search.get();
    try {
        // The worker gets a plain pointer. With a shared_ptr it could hold the last reference, and
        // the destructor would then run on the worker and try to join itself.
        search->m_worker = std::thread([worker] { worker->Run(); });
    } catch (const std::system_error&) {
        NKDbgPrintfW(u"CPictureSearch: no thread for the search\n");
        return nullptr;
    }
    return search;
}

void CPictureSearch::Run()
{
    if (!m_options.firstEntry.empty())
        Append(m_options.firstEntry);
    Walk();
    // m_ended changes under the mutex, so Stop cannot miss the signal between testing it and
    // starting to wait.
    std::lock_guard lock(m_mutex);
    m_ended = true;
    m_endedSignal.notify_all();
}

void CPictureSearch::Walk()
{
    // First in, first out: a root with A and B, where A holds A1, is walked as root, A, B, A1.
    std::deque<std::u16string> queue{m_options.root};
    while (!m_stop && !queue.empty()) {
        const std::u16string folder = std::move(queue.front());
        queue.pop_front();
        WalkFolder(folder, queue);
    }
}

void CPictureSearch::WalkFolder(const std::u16string& folder, std::deque<std::u16string>& queue)
{
    WIN32_FIND_DATAW entry = {};
    // The folder must end in a backslash, which is why subfolders are queued with one.
    HANDLE find = FindFirstFileW((folder + u"*.*").c_str(), &entry);
    if (find == INVALID_HANDLE_VALUE)
        return;
    for (BOOL more = TRUE; more && !m_stop; more = FindNextFileW(find, &entry)) {
        entry.cFileName[MAX_PATH - 1] = 0;
        const std::u16string path = folder + entry.cFileName;
        if ((entry.dwFileAttributes & kFolderAttribute) != 0) {
            // Queuing "." or ".." would walk the same folders over and over. The attributes are
            // compared as a whole, so a hidden system folder that is also read-only (0x17) is
            // still walked.
            if (!IsDotEntry(entry.cFileName) && entry.dwFileAttributes != kHiddenSystemFolder)
                queue.push_back(path + u"\\");
        } else if (m_options.accept && m_options.accept(path)) {
            Append(path);
        }
    }
    FindClose(find);
}

void CPictureSearch::Append(std::u16string path)
{
    {
        std::lock_guard lock(m_mutex);
        m_pictures.push_back(std::move(path));
    }
    // exchange returns the old value, so three finds before TakeRefresh cause one post.
    if (m_options.notifyWindow && !m_refreshPending.exchange(true))
        PostMessageW(m_options.notifyWindow, m_options.notifyMessage, m_options.notifyCode, 0);
}

bool CPictureSearch::Stop(DWORD ms)
{
    m_stop = true;
    bool ended = false;
    {
        std::unique_lock lock(m_mutex);
        ended = m_endedSignal.wait_for(lock, std::chrono::milliseconds(ms), [this] { return m_ended; });
    }
    if (!ended)
        NKDbgPrintfW(u"CPictureSearch: the walk did not stop within %u ms; waiting for it\n", ms);
    Join();
    return ended;
}

// The ended signal comes while the worker still runs this module's code (the
// rest of Run, its lambda): only the join makes it safe to unload the module.
void CPictureSearch::Join()
{
    if (m_worker.joinable())
        m_worker.join();
}

bool CPictureSearch::Ended() const
{
    std::lock_guard lock(m_mutex);
    return m_ended;
}

size_t CPictureSearch::Count() const
{
    std::lock_guard lock(m_mutex);
    return m_pictures.size();
}

bool CPictureSearch::At(size_t i, std::u16string& path) const
{
    std::lock_guard lock(m_mutex);
    // The list only grows, so an index below an earlier Count stays valid.
    if (i >= m_pictures.size())
        return false;
    path = m_pictures[i];
    return true;
}

// To be called before the list is read: a picture added after the clearing then posts again,
// whereas clearing after the reading could lose it.
void CPictureSearch::TakeRefresh()
{
    m_refreshPending = false;
}
