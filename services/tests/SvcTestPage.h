#pragma once
// A test page: what a page registers with a service (a static callback of the
// SvcCallBackFun type and itself as the context), recording every report it
// receives. For the codes listed in blockSizes, lParam is a block and that
// many bytes of it are copied out during the call, as a page reads a block
// whose size its service contract fixes for the code.

#include "host/ISvcEvents.h"

#include <cstddef>
#include <functional>
#include <map>
#include <mutex>
#include <thread>
#include <vector>

struct SvcTestPage {
    struct Report {
        UINT message;
        WPARAM code;
        LPARAM lParam;
        std::vector<BYTE> block;
        std::thread::id thread;
    };

    static LRESULT OnReport(UINT message, WPARAM wParam, LPARAM lParam, void* page);

    std::vector<Report> Reports() const;
    size_t ReportCount() const;

    std::map<WPARAM, size_t> blockSizes;
    // Runs inside the callback after the report is recorded, when set.
    std::function<void(const Report&)> onReport;

private:
    mutable std::mutex m_mutex;
    std::vector<Report> m_reports;
};
