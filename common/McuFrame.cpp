/*
 * Builds one frame in the caller's buffer, testing the arguments and the room before the first
 * byte is written. The variable-argument overload only unpacks its two extra arguments and
 * forwards them, so both forms share these checks.
 */
#include "common/McuFrame.h"

#include "platform/Debug.h"

#include <cstdarg>
#include <cstring>

namespace {

constexpr int kLengthOffset = 1;
constexpr int kCommandOffset = 2;
constexpr int kSubCommandOffset = 3;
constexpr int kPayloadOffset = 4;

} // namespace

BYTE McuFrameSum(const BYTE* bytes, int count)
{
    if (!bytes || count <= 0)
        return 0;
    unsigned sum = 0;
    for (int i = 0; i < count; ++i)
        sum += bytes[i];
    return static_cast<BYTE>(sum & 0xFF);
}

int BuildMcuFrame(BYTE* out, int* size, BYTE command, BYTE subCommand, const BYTE* payload, int length)
{
    if (!out || !size)
        return 0;
    if (length < 0 || length > kMcuFrameMaxPayload) {
        NKDbgPrintfW(u"BuildMcuFrame: payload length %d does not fit the frame\r\n", length);
        return 0;
    }
    if (length > 0 && !payload)
        return 0;
    // For a 3-byte payload the frame is 8 bytes long, the length byte is 5, and the check at
    // out[7] sums the 6 bytes out[1] to out[6].
    const int frameLength = length + kMcuFrameOverhead;
    if (*size < frameLength)
        return 0;

    out[0] = kMcuFrameStart;
    out[kLengthOffset] = static_cast<BYTE>(length + kMcuFrameLengthExtra);
    out[kCommandOffset] = command;
    out[kSubCommandOffset] = subCommand;
    if (length > 0)
        std::memcpy(out + kPayloadOffset, payload, static_cast<size_t>(length));
    // The check covers the length byte through the last payload byte.
    out[kPayloadOffset + length] = McuFrameSum(out + kLengthOffset, length + kMcuFrameLengthExtra + 1);
    *size = frameLength;
    return 1;
}

int BuildMcuFrame(BYTE* out, int* size, BYTE command, BYTE subCommand, ...)
{
    va_list args;
    va_start(args, subCommand);
    // va_arg checks no types, so callers must pass exactly an int and then a byte pointer, in this
    // order.
    const int length = va_arg(args, int);
    const BYTE* payload = va_arg(args, const BYTE*);
    va_end(args);
    return BuildMcuFrame(out, size, command, subCommand, payload, length);
}
