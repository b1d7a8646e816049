#pragma once
// "Buttons.cfg" in the launcher's own flash folder: a 32-bit count followed
// by that many 32-bit record indices of the launcher table, in grid order
// (little-endian).

#include "platform/Types.h"

#include <vector>

namespace home {

class ButtonFile {
public:
    // The capacity of the caller's array, and the largest count accepted.
    static constexpr int kMaxIndices = 47;

    // Reads the count and the indices into indices (kMaxIndices entries).
    // 1 when both reads delivered what was asked and the file is sound; 0
    // (count 0) for a missing file, a short read, a negative or oversized
    // count or an index outside the table.
    static int Read(int& count, int* indices);
    // Writes the file anew with these indices (count first). 1 when at least
    // one index was written; 0 when the file could not be made or the list
    // is empty (the count 0 is still written then).
    static int Save(const std::vector<int>& indices);
};

} // namespace home
