// CPictureSearch: the user's pictures, searched on a worker thread.

#include "settings/connect/CPictureSearch.h"

#include "platform/Debug.h"
#include "platform/FileApi.h"
#include "platform/Window.h"

#include <chrono>
#include <deque>
#include <system_error>
#include <thread>

namespace {

constexpr DWORD kFolderAttribute = FILE_ATTRIBUTE_DIRECTORY;
// Folder, system and hidden: such a folder is not walked.
constexpr DWORD kHiddenSystemFolder = 0x16;

bool IsDotEntry(const WCHAR* name)
{
    return (name[0] == u'.' && name[1] == 0) || (name[0] == u'.' && name[1] == u'.' && name[2] == 0);
}

} // namespace

CPictureSearch::CPictureSearch(Options options) : m_options(std::move(options)) {}

// Only when the page let go without Stop, or Stop gave up: the last
// reference may then be the worker's own.
CPictureSearch::~CPictureSearch()
{
    if (!m_worker.joinable())
        return;
    if (m_worker.get_id() == std::this_thread::get_id()) {
        m_worker.detach();
        return;
    }
    m_stop = true;
    m_worker.join();
}

std::shared_ptr<CPictureSearch> CPictureSearch::Start(Options options)
{
    std::shared_ptr<CPictureSearch> search(new CPictureSearch(std::move(options)));
    try {
        search->m_worker = std::thread([search] { search->Run(); });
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
    std::lock_guard lock(m_mutex);
    m_ended = true;
    m_endedSignal.notify_all();
}

void CPictureSearch::Walk()
{
    std::deque<std::u16string> folders{m_options.root};
    while (!m_stop && !folders.empty()) {
        const std::u16string folder = folders.front();
        folders.pop_front();
        WIN32_FIND_DATAW entry = {};
        HANDLE find = FindFirstFileW((folder + u"*.*").c_str(), &entry);
        if (find == INVALID_HANDLE_VALUE)
            continue;
        do {
            entry.cFileName[MAX_PATH - 1] = 0;
            const std::u16string name = entry.cFileName;
            if ((entry.dwFileAttributes & kFolderAttribute) != 0) {
                if (!IsDotEntry(entry.cFileName) && entry.dwFileAttributes != kHiddenSystemFolder)
                    folders.push_back(folder + name + u"\\");
            } else if (m_options.accept && m_options.accept(folder + name)) {
                Append(folder + name);
            }
        } while (!m_stop && FindNextFileW(find, &entry));
        FindClose(find);
    }
}

void CPictureSearch::Append(std::u16string path)
{
    {
        std::lock_guard lock(m_mutex);
        m_pictures.push_back(std::move(path));
    }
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
    if (!m_worker.joinable())
        return ended;
    // The ended signal comes while the worker still runs this module's code
    // (the rest of Run, its lambda, maybe this object's destructor): only
    // the join makes it safe to unload the module. After the signal the
    // join is immediate. A worker that did not end in time goes on alone.
    if (ended)
        m_worker.join();
    else
        m_worker.detach();
    return ended;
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
    if (i >= m_pictures.size())
        return false;
    path = m_pictures[i];
    return true;
}

void CPictureSearch::TakeRefresh()
{
    m_refreshPending = false;
}
