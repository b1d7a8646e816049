#pragma once
// The kernel debug output: wide text to stderr (as UTF-8), one write per call.
// A DebugCapture collects everything written while it lives, for tests.

#include "platform/Types.h"

#include <string>
#include <vector>

void OutputDebugStringW(LPCWSTR text);
// Formats with the platform's wide formatter, then writes like OutputDebugStringW.
void NKDbgPrintfW(LPCWSTR format, ...);

#define RETAILMSG(cond, printf_exp) ((cond) ? (NKDbgPrintfW printf_exp, 1) : 0)
#define DEBUGMSG(cond, printf_exp) RETAILMSG(cond, printf_exp)

constexpr UINT MB_OK = 0x0;
constexpr int IDOK = 1;
// There is no screen to show a box on: the text goes to the debug output and
// the box answers as if OK had been pressed.
int MessageBoxW(HWND owner, LPCWSTR text, LPCWSTR caption, UINT type);

namespace hvr {

// Where the debug output goes besides a capture: standard error (the default)
// and, when given, a file that each line is appended to.
class DebugOutput {
public:
    static void ToStandardError(bool on);
    // False with the system's reason when the file cannot be opened.
    static bool ToFile(const std::string& path, std::string& error);
    static void CloseFile();
};

class DebugCapture {
public:
    DebugCapture();
    ~DebugCapture();
    DebugCapture(const DebugCapture&) = delete;
    DebugCapture& operator=(const DebugCapture&) = delete;

    // Everything written since the capture started, in order.
    std::u16string Text() const;
    // The written text split at line feeds (the line feeds removed).
    std::vector<std::u16string> Lines() const;
    bool Contains(std::u16string_view text) const;
    void Clear();
};

} // namespace hvr
