/*
 * OnReport recovers the page from its context pointer, stores the report under m_mutex and then
 * calls onReport, while the two getters take the same lock, so a test thread can read while
 * another delivers.
 */
#include "services/tests/SvcTestPage.h"

#include <cstring>

LRESULT SvcTestPage::OnReport(UINT message, WPARAM wParam, LPARAM lParam, void* context)
{
    auto* page = static_cast<SvcTestPage*>(context);
    if (!page)
        return 0;
    Report report{message, wParam, lParam, {}, std::this_thread::get_id()};
    auto size = page->blockSizes.find(wParam);
    if (size != page->blockSizes.end() && lParam != 0) {
        report.block.resize(size->second);
        std::memcpy(report.block.data(), reinterpret_cast<const void*>(lParam), size->second);
    }
    {
        std::lock_guard lock(page->m_mutex);
        page->m_reports.push_back(report);
    }
    // Runs after the lock is dropped, so the hook may call Reports() without deadlocking.
    if (page->onReport)
        page->onReport(report);
    return 1;
}

std::vector<SvcTestPage::Report> SvcTestPage::Reports() const
{
    std::lock_guard lock(m_mutex);
    return m_reports;
}

size_t SvcTestPage::ReportCount() const
{
    std::lock_guard lock(m_mutex);
    return m_reports.size();
}
