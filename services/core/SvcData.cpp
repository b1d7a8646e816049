/*
 * Builds payloads and converts text to and from their UTF-16LE bytes; pointers into a block are
 * kept as offsets, so that FixPointers can turn them into addresses afresh for each copy.
 */
#include "services/core/SvcData.h"

#include "platform/Debug.h"

#include <cstring>

namespace hvr {

SvcData SvcData::Value(LPARAM value)
{
    SvcData data;
    data.m_value = value;
    return data;
}

SvcData SvcData::Block(std::vector<BYTE> bytes)
{
    SvcData data;
    data.m_isBlock = true;
    data.m_bytes = std::move(bytes);
    return data;
}

SvcData SvcData::Block(std::vector<BYTE> bytes, std::vector<SvcPointer> pointers)
{
    SvcData data = Block(std::move(bytes));
    for (const SvcPointer& pointer : pointers) {
        // With 8-byte pointers, a 20-byte block takes slots up to 12 and targets up to 19.
        if (pointer.slot + sizeof(void*) > data.m_bytes.size() || pointer.target >= data.m_bytes.size()) {
            NKDbgPrintfW(u"SvcData: a pointer field outside its block is dropped\n");
            continue;
        }
        data.m_pointers.push_back(pointer);
    }
    return data;
}

void SvcData::FixPointers(BYTE* copy) const
{
    if (!copy)
        return;
    for (const SvcPointer& pointer : m_pointers) {
        const BYTE* address = copy + pointer.target;
        // Copied bytewise, since a slot need not be aligned for a pointer.
        std::memcpy(copy + pointer.slot, &address, sizeof(address));
    }
}

SvcData SvcData::Text(std::u16string_view text)
{
    std::vector<BYTE> bytes;
    bytes.reserve((text.size() + 1) * sizeof(WCHAR));
    for (WCHAR ch : text) {
        // Low byte first: U+20AC goes in as AC 20.
        bytes.push_back(static_cast<BYTE>(ch & 0xFF));
        bytes.push_back(static_cast<BYTE>(ch >> 8));
    }
    bytes.push_back(0);
    bytes.push_back(0);
    return Block(std::move(bytes));
}

std::u16string SvcData::AsText() const
{
    std::u16string text;
    if (!m_isBlock)
        return text;
    // An odd last byte is ignored, as both bytes of a character must lie inside the block.
    for (size_t i = 0; i + 1 < m_bytes.size(); i += 2) {
        const WCHAR ch = static_cast<WCHAR>(m_bytes[i] | (m_bytes[i + 1] << 8));
        if (ch == 0)
            break;
        text.push_back(ch);
    }
    return text;
}

} // namespace hvr
