/*
 * Sends wide debug text, turned into UTF-8, to standard error and an optional file, and keeps a
 * copy while a capture is active. NKDbgPrintfW and MessageBoxW both end in OutputDebugStringW,
 * which does the writing. The sinks, the capture count and the captured text are one shared state
 * behind one mutex, so sinks can be changed while other threads log.
 */
#include "platform/Debug.h"

#include "platform/Unicode.h"
#include "platform/WideFormat.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <mutex>

namespace {

struct CaptureState {
    std::mutex mutex;
    // Counts the live DebugCapture objects; text is gathered only while this is above zero.
    int active = 0;
    std::u16string text;
    bool toStandardError = true;
    std::FILE* file = nullptr;
};

CaptureState& Capture()
{
    static CaptureState* state = new CaptureState; // outlives every thread that logs
    return *state;
}

} // namespace

void OutputDebugStringW(LPCWSTR text)
{
    if (!text)
        return;
    std::u16string_view view(text);
    CaptureState& c = Capture();
    std::lock_guard lock(c.mutex);
    if (c.active > 0)
        c.text.append(view);
    // With no sink left the UTF-8 conversion is skipped; an active capture already has its text.
    if (!c.toStandardError && !c.file)
        return;
    const std::string utf8 = hvr::ToUtf8Lossy(view);
    if (c.toStandardError)
        std::fwrite(utf8.data(), 1, utf8.size(), stderr);
    if (c.file) {
        std::fwrite(utf8.data(), 1, utf8.size(), c.file);
        std::fflush(c.file);
    }
}

void NKDbgPrintfW(LPCWSTR format, ...)
{
    if (!format)
        return;
    va_list args;
    va_start(args, format);
    const std::u16string text = hvr::FormatV(format, args);
    va_end(args);
    OutputDebugStringW(text.c_str());
}

int MessageBoxW(HWND, LPCWSTR text, LPCWSTR caption, UINT)
{
    NKDbgPrintfW(u"MessageBox [%s] %s\n", caption ? caption : u"", text ? text : u"");
    return IDOK;
}

namespace hvr {

void DebugOutput::ToStandardError(bool on)
{
    CaptureState& c = Capture();
    std::lock_guard lock(c.mutex);
    c.toStandardError = on;
}

bool DebugOutput::ToFile(const std::string& path, std::string& error)
{
    // Opened before the old file is closed, so a failed open leaves the current file in use.
    std::FILE* file = std::fopen(path.c_str(), "ab");
    if (!file) {
        error = std::strerror(errno);
        return false;
    }
    CaptureState& c = Capture();
    std::lock_guard lock(c.mutex);
    if (c.file)
        std::fclose(c.file);
    c.file = file;
    return true;
}

void DebugOutput::CloseFile()
{
    CaptureState& c = Capture();
    std::lock_guard lock(c.mutex);
    if (c.file)
        std::fclose(c.file);
    c.file = nullptr;
}

DebugCapture::DebugCapture()
{
    CaptureState& c = Capture();
    std::lock_guard lock(c.mutex);
    // Captures nest over one shared text: only the first clears it, so an inner capture also sees
    // what was written since the outer one began.
    if (c.active++ == 0)
        c.text.clear();
}

DebugCapture::~DebugCapture()
{
    CaptureState& c = Capture();
    std::lock_guard lock(c.mutex);
    if (--c.active == 0)
        c.text.clear();
}

std::u16string DebugCapture::Text() const
{
    CaptureState& c = Capture();
    std::lock_guard lock(c.mutex);
    return c.text;
}

std::vector<std::u16string> DebugCapture::Lines() const
{
    std::vector<std::u16string> lines;
    const std::u16string text = Text();
    size_t start = 0;
    // The text "a\n\nb\n" gives "a", "" and "b": an empty line is kept, and the final line feed
    // adds no entry.
    for (size_t nl; (nl = text.find(u'\n', start)) != std::u16string::npos; start = nl + 1)
        lines.push_back(text.substr(start, nl - start));
    if (start < text.size())
        lines.push_back(text.substr(start));
    return lines;
}

bool DebugCapture::Contains(std::u16string_view text) const { return Text().find(text) != std::u16string::npos; }

void DebugCapture::Clear()
{
    CaptureState& c = Capture();
    std::lock_guard lock(c.mutex);
    c.text.clear();
}

} // namespace hvr
