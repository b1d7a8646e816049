/*
 * Fills a unit's start state from two optional text files: service lines go to the one shared
 * SvcCore, languages to the processor that the caller passes. Load takes the services first and
 * stops at the first error, so a faulty language file is reported when the service lines are
 * already in force. Event lines are not applied but handed back in script order for the caller to
 * raise.
 */
#include "pagehost/program/UnitState.h"

#include "pagehost/program/UnitFiles.h"
#include "platform/FileApi.h"
#include "platform/Unicode.h"
#include "services/core/SvcCore.h"

#include <sstream>

namespace hvr::hostprog {

namespace {

constexpr char kComment = '#';
constexpr char kCurrentMark = '*';
constexpr char kFlagSeparator = '|';

std::string Trim(const std::string& text)
{
    // The carriage return is trimmed too, because getline splits at line feeds alone and would
    // leave it on lines that end in CR LF.
    const size_t first = text.find_first_not_of(" \t\r");
    if (first == std::string::npos)
        return std::string();
    const size_t last = text.find_last_not_of(" \t\r");
    return text.substr(first, last - first + 1);
}

bool Exists(const std::u16string& devicePath)
{
    return GetFileAttributesW(devicePath.c_str()) != INVALID_FILE_ATTRIBUTES;
}

// The file's text; false with `error` ("FILE: reason") when it is there but
// cannot be read. `present` tells whether it is there at all.
bool ReadIfThere(const std::u16string& devicePath, bool& present, std::string& text, std::string& error)
{
    // Asked first because ReadText fails for a missing file as well, and here that is no fault.
    // The caller has to look at `present` before it uses the text.
    present = Exists(devicePath);
    if (!present)
        return true;
    std::string reason;
    if (UnitFiles::ReadText(devicePath, text, reason))
        return true;
    error = ToUtf8Lossy(devicePath) + ": cannot be read: " + reason;
    return false;
}

bool LoadServices(const std::u16string& programFolder, std::vector<SvcScriptLine>& events, std::string& error)
{
    const std::u16string path = programFolder + UnitState::kServicesScript;
    bool present = false;
    std::string text;
    if (!ReadIfThere(path, present, text, error))
        return false;
    if (!present)
        return true;
    SvcScriptError scriptError;
    std::vector<SvcScriptLine> lines;
    // The whole text is parsed before the first line is applied, so a malformed script changes
    // nothing in the services. A line refused in the loop below leaves the ones before it applied.
    if (!SvcScript::Parse(text, lines, scriptError)) {
        error = ToUtf8Lossy(path) + ":" + std::to_string(scriptError.line) + ": column " +
                std::to_string(scriptError.column) + ": " + scriptError.reason;
        return false;
    }
    for (SvcScriptLine& line : lines) {
        if (line.kind == SvcScriptKind::Event) {
            events.push_back(std::move(line));
            continue;
        }
        if (!SvcCore::Instance().Apply(line)) {
            error = ToUtf8Lossy(path) + ": the services refused a line for " + ToUtf8Lossy(line.service);
            return false;
        }
    }
    return true;
}

bool LoadLanguages(const std::u16string& programFolder, host::HostProcessor& processor, std::string& error)
{
    const std::u16string path = programFolder + UnitState::kHostLanguages;
    bool present = false;
    std::string text;
    if (!ReadIfThere(path, present, text, error))
        return false;
    if (!present)
        return true;
    std::vector<std::u16string> names;
    std::vector<std::u16string> flags;
    std::u16string current;
    std::string reason;
    if (!UnitState::ParseLanguages(text, names, flags, current, reason)) {
        // The reason starts with the line number, so this gives "PATH:3: a second current
        // language".
        error = ToUtf8Lossy(path) + ":" + reason;
        return false;
    }
    // Reached once the whole text has parsed, so a faulty file leaves the processor's languages
    // alone.
    processor.SetLanguages(std::move(names), std::move(flags));
    processor.SetCurrentLanguage(current);
    return true;
}

} // namespace

// Appends one entry to names and one to flags for each language, so the two stay in step by index.
// An empty `current` means that none is marked yet; all three should therefore come in empty. On
// failure they hold the languages before the faulty line.
bool UnitState::ParseLanguages(const std::string& text, std::vector<std::u16string>& names,
                               std::vector<std::u16string>& flags, std::u16string& current, std::string& error)
{
    std::istringstream lines(text);
    size_t number = 0;
    for (std::string line; std::getline(lines, line);) {
        // Counted before blank and comment lines are skipped, so that an error gives the line's
        // place in the file.
        ++number;
        line = Trim(line);
        if (line.empty() || line.front() == kComment)
            continue;
        const bool isCurrent = line.front() == kCurrentMark;
        if (isCurrent)
            line = Trim(line.substr(1));
        const size_t bar = line.find(kFlagSeparator);
        // Without a bar substr takes the whole line, and the flag stays empty. "* Deutsch | de"
        // has lost its star by now and gives the name "Deutsch" and the flag "de".
        const std::string name = Trim(line.substr(0, bar));
        const std::string flag = bar == std::string::npos ? std::string() : Trim(line.substr(bar + 1));
        std::u16string wideName;
        std::u16string wideFlag;
        if (name.empty() || !Utf8ToUtf16(name, wideName) || !Utf8ToUtf16(flag, wideFlag)) {
            error = std::to_string(number) + ": not a language (NAME or NAME|FLAG in UTF-8)";
            return false;
        }
        if (isCurrent && !current.empty()) {
            error = std::to_string(number) + ": a second current language";
            return false;
        }
        if (isCurrent)
            current = wideName;
        names.push_back(std::move(wideName));
        flags.push_back(std::move(wideFlag));
    }
    // With no star the first language is the current one; an empty list leaves it empty.
    if (current.empty() && !names.empty())
        current = names.front();
    return true;
}

bool UnitState::Load(const std::u16string& programFolder, host::HostProcessor& processor,
                     std::vector<SvcScriptLine>& events, std::string& error)
{
    // LoadServices appends, and returns early when there is no script, so old events would
    // otherwise stay.
    events.clear();
    return LoadServices(programFolder, events, error) && LoadLanguages(programFolder, processor, error);
}

} // namespace hvr::hostprog
