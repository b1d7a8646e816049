/*
 * Judges whether a report's data is long enough for the block that its message and code carry.
 * Find turns a service name into that service's default message unless the caller gives one, then
 * looks the pair up in the block table; Refusal applies the entry to the data and words the
 * objection. An empty optional from Refusal means that nothing stands against the report, which
 * includes codes that the table does not list. No state is kept between calls.
 */
#include "services/core/SvcBlockContract.h"

#include "platform/Unicode.h"
#include "services/core/SvcServiceTable.h"

#include <algorithm>
#include <cstdio>

namespace hvr {

namespace {

// The bytes of a block up to the texts that its pointer fields point to,
// which the block carries after its last field.
size_t FieldBytes(const SvcData& data)
{
    // The lowest pointer target marks where the fields end: 40 bytes with texts at 24 and 32 give
    // 24, and a block without pointers counts in full.
    size_t end = data.Bytes().size();
    for (const SvcPointer& pointer : data.Pointers())
        end = std::min(end, pointer.target);
    return end;
}

bool HoldsTextEnd(const std::vector<BYTE>& bytes)
{
    // Steps by whole UTF-16 units, so the bytes 41 00 00 01 hold no end although two zeros are
    // adjacent. The bound also covers an empty block and an odd last byte.
    for (size_t i = 0; i + 1 < bytes.size(); i += sizeof(WCHAR))
        if (bytes[i] == 0 && bytes[i + 1] == 0)
            return true;
    return false;
}

std::string ReportName(std::u16string_view service, DWORD code, std::optional<UINT> message)
{
    std::string name = ToUtf8Lossy(service) + " report " + std::to_string(code);
    if (message) {
        char hex[16];
        std::snprintf(hex, sizeof(hex), "0x%X", *message);
        name += std::string(" (message ") + hex + ")";
    }
    return name;
}

} // namespace

std::optional<SvcBlockSize> SvcBlockContract::Find(std::u16string_view service, DWORD code,
                                                   std::optional<UINT> message)
{
    if (!message) {
        const SvcServiceInfo* info = SvcServiceTable::Find(service);
        if (!info)
            return std::nullopt;
        message = info->message;
    }
    return FindReportBlock(*message, code);
}

std::optional<std::string> SvcBlockContract::Refusal(std::u16string_view service, DWORD code, const SvcData& data,
                                                     std::optional<UINT> message)
{
    const std::optional<SvcBlockSize> block = Find(service, code, message);
    if (!block || !data.IsBlock())
        return std::nullopt;
    if (block->form == SvcBlockForm::Text) {
        if (HoldsTextEnd(data.Bytes()))
            return std::nullopt;
        return ReportName(service, code, message) + ": a text without its terminating zero";
    }
    // Counting the appended texts would let a record with too few fields pass on the length of its
    // strings.
    const size_t given = FieldBytes(data);
    if (given >= block->size)
        return std::nullopt;
    const char* what = data.Pointers().empty() ? "a block of " : "fields of ";
    return ReportName(service, code, message) + ": " + what + std::to_string(given) + " bytes, shorter than the " +
           std::to_string(block->size) + " bytes its contract fixes";
}

} // namespace hvr
