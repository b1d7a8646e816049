#pragma once
// Frames for the unit's microcontroller (MCU):
//   0xF0, L = payload length + 2, command, sub-command, payload..., check
// where the check byte is the low 8 bits of the sum of L through the last
// payload byte. A frame is payload length + 5 bytes long.

#include "platform/Types.h"

constexpr BYTE kMcuFrameStart = 0xF0;
// Bytes of a frame besides the payload: start, length, command, sub-command, check.
constexpr int kMcuFrameOverhead = 5;
// The length byte counts the payload plus command and sub-command.
constexpr int kMcuFrameLengthExtra = 2;
constexpr int kMcuFrameMaxPayload = 0xFF - kMcuFrameLengthExtra;

// Builds a frame into out. size holds the buffer size in bytes and, on
// success, receives the frame length. Returns 1 when built; 0 (nothing
// written) when a pointer is null, the payload length is negative or does not
// fit the length byte, or the buffer is too small.
int BuildMcuFrame(BYTE* out, int* size, BYTE command, BYTE subCommand, const BYTE* payload, int length);
// The same, with the payload length (int) and the payload pointer
// (const BYTE*) passed as variable arguments after the sub-command.
int BuildMcuFrame(BYTE* out, int* size, BYTE command, BYTE subCommand, ...);

// The low 8 bits of the sum of count bytes; 0 for none.
BYTE McuFrameSum(const BYTE* bytes, int count);
