/*
 * Checks the builder of MCU frames and its checksum. A frame is the start byte 0xF0, a length byte
 * L equal to the payload length plus 2, command, sub-command, payload and a check byte, so it is 5
 * bytes longer than its payload. The size argument holds the buffer capacity on entry and the
 * frame length after success; a refused call returns 0 and leaves it alone.
 */
#include "common/McuFrame.h"

#include <gtest/gtest.h>

#include <numeric>
#include <vector>

namespace {

// Gives 1, 2, 3 and so on, wrapping to 0 at the 256th byte. A negative length gives an empty
// payload, since casting it to size_t directly would ask for a huge vector.
std::vector<BYTE> Payload(int length)
{
    std::vector<BYTE> bytes(static_cast<size_t>(length > 0 ? length : 0));
    std::iota(bytes.begin(), bytes.end(), BYTE{1});
    return bytes;
}

// The check byte is the low 8 bits of L + command + sub-command + payload.
BYTE ExpectedCheck(int length, BYTE command, BYTE subCommand, const std::vector<BYTE>& payload)
{
    // For a payload of 1, 2, 3 with command 0x81 and sub-command 0x7F this is 5 + 129 + 127 + 6 =
    // 267, or 0x10B, so the check byte is 0x0B.
    unsigned sum = static_cast<unsigned>(length + 2) + command + subCommand;
    for (BYTE b : payload)
        sum += b;
    return static_cast<BYTE>(sum & 0xFF);
}

TEST(McuFrame, BuildsOrRefusesByPayloadLengthAndBufferSize)
{
    struct Case {
        int length;
        int bufferSize;
        int result;
    } cases[] = {
        {0, 5, 1},     // start, length, command, sub-command, check
        {0, 4, 0},     // one byte short
        {3, 8, 1},
        {3, 7, 0},
        {253, 258, 1}, // the longest payload the length byte can count
        {254, 259, 0}, // L would be 256
        {255, 260, 0}, // L would wrap to 1
        {256, 300, 0},
        {-1, 300, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.length);
        const std::vector<BYTE> payload = Payload(c.length);
        // One byte more than the builder is told about, filled with 0xAA, so that a write past the
        // stated size shows up even when the frame fits exactly.
        std::vector<BYTE> out(static_cast<size_t>(c.bufferSize) + 1, 0xAA);
        int size = c.bufferSize;
        const BYTE command = 0x81;
        const BYTE subCommand = 0x7F;
        EXPECT_EQ(BuildMcuFrame(out.data(), &size, command, subCommand, payload.data(), c.length), c.result);
        if (c.result == 0) {
            EXPECT_EQ(size, c.bufferSize);
            EXPECT_EQ(out[0], 0xAA) << "nothing is written";
            continue;
        }
        const size_t frameLength = static_cast<size_t>(c.length) + 5;
        ASSERT_EQ(size, static_cast<int>(frameLength));
        EXPECT_EQ(out[0], 0xF0);
        EXPECT_EQ(out[1], c.length + 2);
        EXPECT_EQ(out[2], command);
        EXPECT_EQ(out[3], subCommand);
        EXPECT_TRUE(std::equal(payload.begin(), payload.end(), out.begin() + 4));
        EXPECT_EQ(out[frameLength - 1], ExpectedCheck(c.length, command, subCommand, payload));
        EXPECT_EQ(out[frameLength], 0xAA) << "nothing past the frame";
    }
}

// The check byte is 0x02 + 0x10 + 0x20 = 0x32; the start byte is not part of the sum. A null
// payload is accepted here because its length is 0.
TEST(McuFrame, EmptyPayloadFrameIsFiveBytesWithSummedCheck)
{
    BYTE out[5] = {};
    int size = sizeof(out);
    ASSERT_EQ(BuildMcuFrame(out, &size, 0x10, 0x20, nullptr, 0), 1);
    const BYTE expected[5] = {0xF0, 0x02, 0x10, 0x20, 0x32};
    EXPECT_EQ(size, 5);
    EXPECT_TRUE(std::equal(std::begin(expected), std::end(expected), out));
}

// This form takes the length before the payload, the reverse of the fixed form, and must produce
// identical bytes.
TEST(McuFrame, VariableArgumentFormMatchesTheFixedForm)
{
    const BYTE payload[] = {0xFF, 0xFF, 0x03};
    BYTE fixed[16] = {};
    BYTE variable[16] = {};
    int fixedSize = sizeof(fixed);
    int variableSize = sizeof(variable);
    ASSERT_EQ(BuildMcuFrame(fixed, &fixedSize, 0xC0, 0x01, payload, 3), 1);
    ASSERT_EQ(BuildMcuFrame(variable, &variableSize, BYTE{0xC0}, BYTE{0x01}, 3, payload), 1);
    EXPECT_EQ(variableSize, fixedSize);
    EXPECT_TRUE(std::equal(fixed, fixed + fixedSize, variable));

    int refusedSize = 8;
    EXPECT_EQ(BuildMcuFrame(variable, &refusedSize, BYTE{0xC0}, BYTE{0x01}, 300, payload), 0);
}

TEST(McuFrame, NullArgumentsAreRefused)
{
    BYTE out[8] = {};
    int size = sizeof(out);
    const BYTE payload[1] = {1};
    EXPECT_EQ(BuildMcuFrame(nullptr, &size, 1, 2, payload, 1), 0);
    EXPECT_EQ(BuildMcuFrame(out, nullptr, 1, 2, payload, 1), 0);
    // Null is refused here because the length is 1.
    EXPECT_EQ(BuildMcuFrame(out, &size, 1, 2, nullptr, 1), 0);
    EXPECT_EQ(size, 8);
}

TEST(McuFrame, SumWrapsAtEightBits)
{
    // 0xFF + 0x02 + 0x80 + 0x80 is 0x201, of which the low 8 bits are 0x01. No bytes or a null
    // pointer give 0.
    const BYTE bytes[] = {0xFF, 0x02, 0x80, 0x80};
    EXPECT_EQ(McuFrameSum(bytes, 4), 0x01);
    EXPECT_EQ(McuFrameSum(bytes, 0), 0);
    EXPECT_EQ(McuFrameSum(nullptr, 4), 0);
}

} // namespace
