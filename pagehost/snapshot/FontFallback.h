#pragma once
// FontFallback: which installed font draws a code point that the snapshot's
// main font (DejaVu Sans) lacks, as fontconfig's fallback order for a sans
// face names it: the first scalable font of that order whose character set
// has the code point. No font file is named here; whatever the machine has
// installed (scripts/setup installs a CJK font) is found.
//
// One per process, asked from any thread (a lock guards it). fontconfig's
// configuration is loaded on the first question and each answer is kept, so
// every code point is looked up once; a code point no font has gives one
// debug line.

#include <cstdint>
#include <mutex>
#include <optional>
#include <string>
#include <unordered_map>

struct _FcConfig;

namespace hvr::host {

struct FontFile {
    std::string path;
    // The face's index in a collection file (.ttc).
    int index = 0;

    bool operator==(const FontFile&) const = default;
};

class FontFallback {
public:
    static FontFallback& Instance();

    // The font that draws the code point; none when no installed font has it
    // (or fontconfig cannot be loaded).
    std::optional<FontFile> For(char32_t point);

    FontFallback(const FontFallback&) = delete;
    FontFallback& operator=(const FontFallback&) = delete;

private:
    FontFallback() = default;
    ~FontFallback();

    bool LoadConfig();
    std::optional<FontFile> Look(char32_t point);

    std::mutex m_lock;
    _FcConfig* m_config = nullptr;
    bool m_loadTried = false;
    std::unordered_map<char32_t, std::optional<FontFile>> m_answers;
};

} // namespace hvr::host
