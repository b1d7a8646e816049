/*
 * Finds malformed resource files by running the host's own readers over them and listening to what
 * they report. Run picks the files lying directly in the folder by extension and hands each to
 * Check, which turns away unreadable and blank files itself and passes the rest to the matching
 * reader. The readers' results are not looked at: a DebugCapture collects the debug lines written
 * meanwhile, and each one that is not empty becomes a fault. Fault rewrites such a line so that it
 * starts with the Linux path and a line number.
 */
#include "pagehost/program/ResourceCheck.h"

#include "pagehost/layout/LanguageFiles.h"
#include "pagehost/layout/LayoutParser.h"
#include "pagehost/layout/Skins.h"
#include "pagehost/layout/TextFile.h"
#include "platform/Debug.h"
#include "platform/Sandbox.h"
#include "platform/Unicode.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace fs = std::filesystem;

namespace hvr::hostprog {

namespace {

enum class Kind { Layout, Language, Skin };

struct KindExtension {
    const char* extension;
    Kind kind;
};

// Extensions stand here in lower case because Run lowers a file's extension before comparing, so
// "MAIN.XML" is checked as a layout too.
constexpr KindExtension kKinds[] = {
    {".xml", Kind::Layout},
    {".lng", Kind::Language},
    {".qskin", Kind::Skin},
};

// Must match the wording of the readers' debug lines; Fault finds the line number by it.
constexpr const char* kLineMark = ", line ";

// Changes A to Z only, whatever the locale; the bytes of other UTF-8 characters stay as they are.
std::string Lower(std::string text)
{
    std::transform(text.begin(), text.end(), text.begin(),
                   [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; });
    return text;
}

bool ReadFile(const fs::path& path, std::string& bytes, std::string& reason)
{
    // Cleared first, so that a value left by an earlier call is not given as the reason.
    errno = 0;
    std::ifstream file(path, std::ios::binary);
    if (!file) {
        reason = std::string("cannot be read: ") + (errno ? std::strerror(errno) : "unknown reason");
        return false;
    }
    std::ostringstream content;
    content << file.rdbuf();
    bytes = content.str();
    return true;
}

// A language file in INI form (its first line that says anything is a
// "[section]") belongs to a page, not to the host.
bool IsIniForm(const std::string& bytes)
{
    std::u16string text;
    host::TextFile::Decode(bytes, text);
    for (std::u16string_view line : host::TextFile::Lines(text)) {
        while (!line.empty() && (line.front() == u' ' || line.front() == u'\t' || line.front() == u'\uFEFF'))
            line.remove_prefix(1);
        if (line.empty() || line.front() == u';')
            continue;
        return line.front() == u'[';
    }
    return false;
}

// Whether the decoded text says anything at all (a byte-order mark or blanks
// alone make an empty file).
bool IsBlank(const std::string& bytes)
{
    std::u16string text;
    host::TextFile::Decode(bytes, text);
    return std::all_of(text.begin(), text.end(), [](char16_t c) {
        return c == u' ' || c == u'\t' || c == u'\r' || c == u'\n' || c == u'\uFEFF';
    });
}

// "Layout NAME, line N: reason" (or "...NAME: reason") as "PATH:N: reason".
std::string Fault(const std::string& path, const std::string& debugLine)
{
    const size_t mark = debugLine.find(kLineMark);
    if (mark != std::string::npos) {
        const size_t digits = mark + std::strlen(kLineMark);
        const size_t colon = debugLine.find(": ", digits);
        if (colon != std::string::npos)
            return path + ":" + debugLine.substr(digits, colon - digits) + ": " + debugLine.substr(colon + 2);
    }
    const size_t colon = debugLine.find(": ");
    return path + ":0: " + (colon == std::string::npos ? debugLine : debugLine.substr(colon + 2));
}

void Check(Kind kind, const std::u16string& devicePath, const fs::path& linuxPath, std::vector<std::string>& faults)
{
    const std::string path = linuxPath.string();
    std::string bytes;
    std::string reason;
    if (!ReadFile(linuxPath, bytes, reason)) {
        faults.push_back(path + ":0: " + reason);
        return;
    }
    if (IsBlank(bytes)) {
        faults.push_back(path + ":0: the file is empty");
        return;
    }
    if (kind == Kind::Language && IsIniForm(bytes))
        return;
    // Made just before the reader runs, since the faults are taken from what is captured from here
    // on.
    DebugCapture capture;
    switch (kind) {
    case Kind::Layout: {
        std::vector<host::LayoutControl> controls;
        host::LayoutParser::Parse(devicePath, bytes, controls);
        break;
    }
    case Kind::Language: {
        host::LanguageFiles files;
        files.Text(devicePath.c_str(), 0);
        break;
    }
    case Kind::Skin: {
        host::Skins skins;
        skins.ImageCount(devicePath.c_str());
        break;
    }
    }
    for (const std::u16string& line : capture.Lines())
        if (!line.empty())
            faults.push_back(Fault(path, ToUtf8Lossy(line)));
}

} // namespace

bool ResourceCheck::Run(const std::u16string& programFolder, std::vector<std::string>& faults)
{
    faults.clear();
    std::string folder;
    if (!Sandbox::Resolve(programFolder, folder))
        return true;
    std::vector<fs::path> files;
    std::error_code error;
    for (const fs::directory_entry& entry : fs::directory_iterator(folder, error))
        if (!entry.is_directory(error))
            files.push_back(entry.path());
    // A directory is iterated in no fixed order; sorting lists the faults in the same order on
    // each run.
    std::sort(files.begin(), files.end());
    for (const fs::path& file : files) {
        const std::string extension = Lower(file.extension().string());
        // The file name is appended to programFolder as it is, so the folder must end with its
        // separator.
        for (const KindExtension& kind : kKinds)
            if (extension == kind.extension)
                Check(kind.kind, programFolder + FromUtf8Lossy(file.filename().string()), file, faults);
    }
    return faults.empty();
}

} // namespace hvr::hostprog
