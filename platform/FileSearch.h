#pragma once
// A folder search behind a HANDLE from FindFirstFileW: the matching entries,
// taken when the search starts, handed out one by one in name order.

#include "platform/FileApi.h"
#include "platform/KernelObject.h"

#include <mutex>
#include <string>
#include <string_view>
#include <vector>

namespace hvr {

class FileSearch : public KernelObject {
public:
    explicit FileSearch(std::vector<WIN32_FIND_DATAW> found);

    // The next entry; false when every entry was handed out.
    bool Next(WIN32_FIND_DATAW& data);

    // The entries of linuxFolder whose names match pattern, in name order.
    // False when the folder cannot be read.
    static bool Collect(const std::string& linuxFolder, std::u16string_view pattern,
                        std::vector<WIN32_FIND_DATAW>& found);
    // "*" matches any run, "?" one character, other characters themselves
    // without regard to ASCII case; a trailing ".*" also matches no extension.
    static bool Matches(std::u16string_view pattern, std::u16string_view name);

private:
    std::mutex m_mutex;
    std::vector<WIN32_FIND_DATAW> m_found;
    size_t m_next = 0;
};

} // namespace hvr
