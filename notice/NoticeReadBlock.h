#pragma once
// Copying a notice block or a report's data block out of the address a
// message carries (false for a null address); shared by the notice page's
// source files.

#include "platform/Types.h"

#include <cstring>

namespace notice {

template <class Block>
bool ReadBlock(LPARAM lParam, Block& block)
{
    if (!lParam)
        return false;
    std::memcpy(&block, reinterpret_cast<const void*>(lParam), sizeof(block));
    return true;
}

} // namespace notice
