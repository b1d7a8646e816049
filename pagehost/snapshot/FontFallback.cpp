/*
 * Answers which installed font file can draw a given code point, by asking fontconfig and
 * remembering the reply. For takes the lock, tries m_answers, and only then has LoadConfig load
 * the configuration and Look search the sorted fonts, testing each with Candidate. Failures are
 * remembered like successes, so neither a failed load nor a fruitless search is repeated.
 */
#include "pagehost/snapshot/FontFallback.h"

#include "platform/Debug.h"

#include <fontconfig/fontconfig.h>

namespace hvr::host {

namespace {

// The face the fallback should look like: the main font's family, which
// fontconfig's rules place among the sans faces.
constexpr const char* kFamily = "DejaVu Sans";

// A pattern's character set of one code point.
FcCharSet* CharSetOf(char32_t point)
{
    // The caller owns the returned set and must destroy it; null means that it could not be made.
    FcCharSet* set = FcCharSetCreate();
    if (set && !FcCharSetAddChar(set, static_cast<FcChar32>(point))) {
        FcCharSetDestroy(set);
        return nullptr;
    }
    return set;
}

// The font of a sorted set's entry when it is scalable and has the code point.
std::optional<FontFile> Candidate(FcPattern* font, char32_t point)
{
    // The set and the file string fetched here still belong to the pattern, so they are not freed.
    FcCharSet* set = nullptr;
    if (FcPatternGetCharSet(font, FC_CHARSET, 0, &set) != FcResultMatch || !set ||
        !FcCharSetHasChar(set, static_cast<FcChar32>(point)))
        return std::nullopt;
    FcBool scalable = FcFalse;
    if (FcPatternGetBool(font, FC_SCALABLE, 0, &scalable) != FcResultMatch || !scalable)
        return std::nullopt;
    FcChar8* file = nullptr;
    if (FcPatternGetString(font, FC_FILE, 0, &file) != FcResultMatch || !file)
        return std::nullopt;
    int index = 0;
    if (FcPatternGetInteger(font, FC_INDEX, 0, &index) != FcResultMatch)
        index = 0;
    // The path is copied into a std::string, so the answer outlives the font set that Look
    // destroys.
    return FontFile{reinterpret_cast<const char*>(file), index};
}

} // namespace

FontFallback& FontFallback::Instance()
{
    static FontFallback instance;
    return instance;
}

FontFallback::~FontFallback()
{
    if (m_config)
        FcConfigDestroy(m_config);
}

std::optional<FontFile> FontFallback::For(char32_t point)
{
    // Held through the whole lookup, because LoadConfig and Look use m_config and m_loadTried
    // without locking themselves.
    std::lock_guard<std::mutex> guard(m_lock);
    const auto known = m_answers.find(point);
    // Compared with end() and not by value, because a stored nullopt is a valid answer: no font
    // has this point.
    if (known != m_answers.end())
        return known->second;
    std::optional<FontFile> found = LoadConfig() ? Look(point) : std::nullopt;
    if (!found)
        NKDbgPrintfW(u"Snapshot: no installed font has U+%04X, drawn as an empty box\n", static_cast<unsigned>(point));
    m_answers.emplace(point, found);
    return found;
}

bool FontFallback::LoadConfig()
{
    if (!m_loadTried) {
        m_loadTried = true;
        m_config = FcInitLoadConfigAndFonts();
        if (!m_config)
            NKDbgPrintfW(u"Snapshot: fontconfig could not be loaded, no fallback font for other scripts\n");
    }
    return m_config != nullptr;
}

std::optional<FontFile> FontFallback::Look(char32_t point)
{
    FcPattern* pattern = FcPatternCreate();
    FcCharSet* wanted = CharSetOf(point);
    if (!pattern || !wanted) {
        if (pattern)
            FcPatternDestroy(pattern);
        if (wanted)
            FcCharSetDestroy(wanted);
        return std::nullopt;
    }
    FcPatternAddString(pattern, FC_FAMILY, reinterpret_cast<const FcChar8*>(kFamily));
    FcPatternAddCharSet(pattern, FC_CHARSET, wanted);
    FcPatternAddBool(pattern, FC_SCALABLE, FcTrue);
    // The pattern keeps its own reference to the set, so ours can be released already.
    FcCharSetDestroy(wanted);
    // Both substitutions must come before the sort, which expects a pattern completed by the
    // configuration's rules and the defaults.
    FcConfigSubstitute(m_config, pattern, FcMatchPattern);
    FcDefaultSubstitute(pattern);

    std::optional<FontFile> found;
    FcResult result = FcResultNoMatch;
    // FcFalse keeps the list untrimmed, so fonts that add no new coverage stay in; one of them may
    // be the scalable font needed when an earlier font fails Candidate.
    FcFontSet* sorted = FcFontSort(m_config, pattern, FcFalse, nullptr, &result);
    for (int i = 0; sorted && i < sorted->nfont && !found; ++i)
        found = Candidate(sorted->fonts[i], point);
    if (sorted)
        FcFontSetDestroy(sorted);
    FcPatternDestroy(pattern);
    return found;
}

} // namespace hvr::host
