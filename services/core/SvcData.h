#pragma once
// What one answer or event of a stand-in service carries in lParam: either a
// plain value, or a block of bytes that the service copies into a fresh
// allocation for every callback and frees when the callback returns. A block
// may hold pointers into itself (a record whose text field points to a text
// carried after the record): each is written into the fresh copy, so it
// points into that copy.

#include "platform/Types.h"

#include <string>
#include <string_view>
#include <vector>

namespace hvr {

// A pointer-sized field of a block at `slot` that points to the byte at
// `target` of the same block.
struct SvcPointer {
    size_t slot = 0;
    size_t target = 0;
    bool operator==(const SvcPointer& other) const = default;
};

class SvcData {
public:
    SvcData() = default;

    static SvcData Value(LPARAM value);
    static SvcData Block(std::vector<BYTE> bytes);
    // A block with pointers into itself; a pointer whose slot or target lies
    // outside the block is dropped (with a debug line).
    static SvcData Block(std::vector<BYTE> bytes, std::vector<SvcPointer> pointers);
    // The text as UTF-16LE with its terminating zero.
    static SvcData Text(std::u16string_view text);

    bool IsBlock() const { return m_isBlock; }
    LPARAM GetValue() const { return m_value; }
    const std::vector<BYTE>& Bytes() const { return m_bytes; }
    const std::vector<SvcPointer>& Pointers() const { return m_pointers; }
    // Writes each pointer field into `copy`, a copy of Bytes() of the same
    // size, as the address of its target in `copy`.
    void FixPointers(BYTE* copy) const;
    // A block read as UTF-16LE text up to its first zero character (or its
    // end); empty for a value.
    std::u16string AsText() const;

    bool operator==(const SvcData& other) const = default;

private:
    bool m_isBlock = false;
    LPARAM m_value = 0;
    std::vector<BYTE> m_bytes;
    std::vector<SvcPointer> m_pointers;
};

} // namespace hvr
