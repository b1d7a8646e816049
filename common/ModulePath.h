#pragma once
// The path of a file in the folder of the running program (the process image,
// not the module that asks).

#include "platform/Types.h"

// Writes the program's folder, with its trailing backslash, followed by name
// (none when null) into buffer (size characters, terminator included).
// Returns the length written; 0, with the buffer unchanged, when the buffer is
// null or the path does not fit.
int MakeModulePath(LPWSTR buffer, int size, LPCWSTR name);
