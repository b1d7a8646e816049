#pragma once
// A system message box with the text as message and caption and an OK button.

#include "platform/Types.h"

// Returns what the system's message box returns.
int DebugMessageBox(LPCWSTR text);
