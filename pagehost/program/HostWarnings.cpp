/*
 * Gathers reports of missing files and failed file changes from whichever thread makes them, and
 * prints them when Flush is called. Start sets two reporters, both of which end in Add, and Add
 * queues under the mutex. Flush takes the whole queue and turns each entry into text with Line.
 * Stop, which the destructor also calls, removes the reporters and then flushes once more.
 */
#include "pagehost/program/HostWarnings.h"

#include "platform/FileErrors.h"
#include "platform/Unicode.h"

namespace hvr::hostprog {

namespace {

constexpr const char* kPrefix = "warning: ";

using FileKind = host::PageResources::FileKind;

struct KindName {
    FileKind kind;
    const char* name;
};

constexpr KindName kKindNames[] = {
    {FileKind::Layout, "layout"},
    {FileKind::Language, "language"},
    {FileKind::Skin, "skin"},
};

const char* NameOf(FileKind kind)
{
    for (const KindName& entry : kKindNames)
        if (entry.kind == kind)
            return entry.name;
    return "resource";
}

} // namespace

HostWarnings::HostWarnings(std::ostream& out) : m_out(out) {}

HostWarnings::~HostWarnings()
{
    Stop();
}

void HostWarnings::Start(PageName pageName)
{
    m_pageName = std::move(pageName);
    m_started = true;
    host::PageResources::SetMissingFileReporter(
        [this](const host::PageResources::MissingFile& file) { Add(Pending{file, std::string()}); });
    FileErrors::SetReporter(
        [this](const FileChangeFailure& failure) { Add(Pending{std::nullopt, FileErrors::Describe(failure)}); });
}

void HostWarnings::Stop()
{
    if (!m_started)
        return;
    m_started = false;
    // Runs while the reporters are still set, so that a skin found missing here still reaches Add
    // and the last Flush.
    host::PageResources::CheckReadSkins(true);
    // Both wait for a report that is running.
    host::PageResources::SetMissingFileReporter(nullptr);
    FileErrors::SetReporter(nullptr);
    Flush();
}

void HostWarnings::Add(Pending pending)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    m_pending.push_back(std::move(pending));
    // Set under the lock, as Flush clears it under the same lock, so that the flag and the list
    // change together.
    m_anyPending.store(true);
}

void HostWarnings::Flush()
{
    host::PageResources::CheckReadSkins();
    if (!m_anyPending.load())
        return;
    // Swapped out under the lock but written after it, so that a reporting thread doesn't wait for
    // the stream.
    std::vector<Pending> pending;
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        pending.swap(m_pending);
        m_anyPending.store(false);
    }
    for (const Pending& entry : pending)
        m_out << kPrefix << Line(entry) << "\n";
}

std::string HostWarnings::Line(const Pending& pending) const
{
    if (!pending.missing)
        return pending.line;
    const host::PageResources::MissingFile& file = *pending.missing;
    std::string line = ToUtf8Lossy(file.devicePath) + ": no such " + NameOf(file.kind) + " file (asked for ";
    // Page id 0 stands for a request that no page made. With no naming function, page 17 gives "by
    // page 17".
    if (file.pageId == 0)
        line += "through the host layer";
    else
        line += "by " + (m_pageName ? m_pageName(file.pageId) : "page " + std::to_string(file.pageId));
    return line + ")";
}

} // namespace hvr::hostprog
