#pragma once
// LanguageFiles: the texts of the host's language files (LayoutFormat.md), by
// file and entry number. A file is read once, on its first look-up, and kept.
// Thread-safe.

#include "platform/Types.h"

#include <map>
#include <memory>
#include <mutex>
#include <functional>
#include <string>
#include <string_view>
#include <unordered_map>

namespace hvr::host {

class LanguageFiles {
public:
    LanguageFiles();
    ~LanguageFiles();
    LanguageFiles(const LanguageFiles&) = delete;
    LanguageFiles& operator=(const LanguageFiles&) = delete;

    // The text of an entry of a language file (a bare name of the program
    // folder, or a device path). Never null: a missing file, a missing entry or
    // a null name give an empty text; a missing file is reported once. The text
    // belongs to the store and stays valid until Reset.
    const WCHAR* Text(const WCHAR* file, int index);
    const WCHAR* Text(std::u16string_view file, int index);
    // The file could be read (read now when it was not yet, as for Text).
    bool Found(std::u16string_view file);

    // Forgets every file read so far (after the files changed); the texts
    // handed out before are no longer valid.
    void Reset();

private:
    struct File;

    const File& Load(const std::u16string& name);
    // Makes the file of a name the last one looked up (resolved and read
    // the first time); under the lock.
    void TakeFile(std::u16string_view name);

    std::mutex m_mutex;
    std::map<std::u16string, std::unique_ptr<File>> m_files;
    // Each name as given, to its file: a look-up resolves a name once.
    struct NameHash {
        using is_transparent = void;
        size_t operator()(std::u16string_view name) const { return std::hash<std::u16string_view>()(name); }
    };
    std::unordered_map<std::u16string, const File*, NameHash, std::equal_to<>> m_byName;
    // The name of the last look-up and its file: a page reads its texts from
    // one file in a row, so most look-ups need no hashing.
    std::u16string m_lastName;
    const File* m_lastFile = nullptr;
};

} // namespace hvr::host
