/*
 * Builds the end-of-run report by asking the services, timers, handle table, pages and images in
 * turn what still exists. Pages and services must be closed first, or those still in use count as
 * leftovers.
 */
#include "pagehost/Leftovers.h"

#include "pagehost/HostImage.h"
#include "pagehost/layout/BoxImage.h"
#include "pagehost/PageAccess.h"
#include "platform/KernelObject.h"
#include "platform/MessageQueue.h"
#include "platform/MultimediaTimers.h"
#include "services/core/SvcCore.h"

#include <memory>

namespace hvr::host {

namespace {

void Append(std::string& report, const std::string& line)
{
    if (!report.empty())
        report += "; ";
    report += line;
}

bool AnyWindowTimerLeft()
{
    for (const std::shared_ptr<MessageQueue>& queue : MessageQueue::All()) {
        ULONGLONG due = 0;
        // Only whether a timer exists matters here; the due time is not used. A null queue is
        // skipped.
        if (queue && queue->NextTimerDueAfter(0, due))
            return true;
    }
    return false;
}

} // namespace

std::string RunLeftovers(std::size_t handleBaseline)
{
    std::string report = SvcCore::Instance().Leftovers();
    if (AnyWindowTimerLeft())
        Append(report, "a window timer is still set");
    ULONGLONG due = 0;
    if (MultimediaTimers::Instance().NextDueAfter(0, due))
        Append(report, "a multimedia timer is still set");
    const std::size_t handles = HandleTable::OpenCount();
    // Only growth counts: with a baseline of 40, 43 open handles report 3 and 38 report nothing.
    // The test also keeps the unsigned subtraction from wrapping.
    if (handles > handleBaseline)
        Append(report, std::to_string(handles - handleBaseline) + " kernel objects left open");
    const std::size_t pages = CHVRPageAccess::LivePageCount();
    if (pages != 0)
        Append(report, std::to_string(pages) + " page objects left");
    // Every image a page is handed: the host's own and those of the skins
    // (LoadSkinImage).
    const long images = HostImage::LiveCount() + BoxImage::LiveCount();
    if (images != 0)
        Append(report, std::to_string(images) + " host images left");
    return report;
}

} // namespace hvr::host
