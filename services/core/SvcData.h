#pragma once
// What one answer or event of a stand-in service carries in lParam: either a
// plain value, or a block of bytes that the service copies into a fresh
// allocation for every callback and frees when the callback returns.

#include "platform/Types.h"

#include <string>
#include <string_view>
#include <vector>

namespace hvr {

class SvcData {
public:
    SvcData() = default;

    static SvcData Value(LPARAM value);
    static SvcData Block(std::vector<BYTE> bytes);
    // The text as UTF-16LE with its terminating zero.
    static SvcData Text(std::u16string_view text);

    bool IsBlock() const { return m_isBlock; }
    LPARAM GetValue() const { return m_value; }
    const std::vector<BYTE>& Bytes() const { return m_bytes; }
    // A block read as UTF-16LE text up to its first zero character (or its
    // end); empty for a value.
    std::u16string AsText() const;

    bool operator==(const SvcData& other) const = default;

private:
    bool m_isBlock = false;
    LPARAM m_value = 0;
    std::vector<BYTE> m_bytes;
};

} // namespace hvr
