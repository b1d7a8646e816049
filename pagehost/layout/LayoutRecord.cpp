/*
 * Copies a layout control into the flat record form, with a new allocation for each text and list.
 * CheckLimits names the first limit a control breaks, and Fill does the copying. Fill also cuts
 * lists at the same limits, so each stored count matches its array even for a control that was not
 * checked. The record owns the results, and its Release has to free them.
 */
#include "pagehost/layout/LayoutRecord.h"

#include <algorithm>
#include <charconv>
#include <cstring>

namespace hvr::host {

namespace {

WCHAR* NewText(std::u16string_view text)
{
    WCHAR* copy = new WCHAR[text.size() + 1];
    std::copy(text.begin(), text.end(), copy);
    copy[text.size()] = 0;
    return copy;
}

// Null for an empty text: the record's "none".
WCHAR* NewTextOrNull(const std::u16string& text)
{
    return text.empty() ? nullptr : NewText(text);
}

// Image numbers are stored as text: 305 becomes three digits and a terminator, four WCHARs in all.
WCHAR* NewDecimalText(int value)
{
    // The longest int, -2147483648, takes 11 characters, so the conversion cannot run out of room.
    char digits[16];
    const auto end = std::to_chars(std::begin(digits), std::end(digits), value).ptr;
    const std::size_t length = static_cast<std::size_t>(end - digits);
    WCHAR* copy = new WCHAR[length + 1];
    std::transform(digits, end, copy, [](char c) { return static_cast<WCHAR>(c); });
    // std::to_chars writes no terminator, so it is added here.
    copy[length] = 0;
    return copy;
}

// A new array of the first `count` items, only for a non-empty list, as the
// record frees only counted arrays.
template <typename T>
T* NewArray(const std::vector<T>& items, std::size_t count)
{
    if (count == 0)
        return nullptr;
    T* copy = new T[count];
    std::copy(items.begin(), items.begin() + static_cast<std::ptrdiff_t>(count), copy);
    return copy;
}

// For 21 images against a limit of 20 this gives "21 images, at most 20".
std::string TooMany(const char* what, std::size_t count, std::size_t limit)
{
    return std::to_string(count) + " " + what + ", at most " + std::to_string(limit);
}

} // namespace

std::string LayoutRecord::CheckLimits(const LayoutControl& control)
{
    if (control.images.size() > stCtrlData::kMaxImages)
        return TooMany("images", control.images.size(), stCtrlData::kMaxImages);
    if (control.strings.size() > kMaxListEntries)
        return TooMany("strings", control.strings.size(), kMaxListEntries);
    if (control.langIndexes.size() > kMaxListEntries)
        return TooMany("language entries", control.langIndexes.size(), kMaxListEntries);
    if (control.commands.size() > kMaxListEntries)
        return TooMany("commands", control.commands.size(), kMaxListEntries);
    return {};
}

void LayoutRecord::Fill(const LayoutControl& control, stCtrlData& record)
{
    // Released before the reset, because overwriting the pointers first would lose the arrays they
    // lead to.
    record.Release();
    record = stCtrlData();
    record.uCtrlID = control.id;
    record.guidKind = control.kind;
    record.pszLangFile = NewTextOrNull(control.langFile);
    record.pszSkinFile = NewTextOrNull(control.skinFile);
    // Image texts go into slots inside the record rather than a new array, so the cut also keeps
    // the loop within them.
    const std::size_t images = std::min<std::size_t>(control.images.size(), stCtrlData::kMaxImages);
    for (std::size_t i = 0; i < images; ++i)
        record.pszImages[i] = NewDecimalText(control.images[i]);
    record.byImageCount = static_cast<BYTE>(images);
    record.rcCtrl = control.rect;
    record.rcText = control.textRect;
    // The cut comes before the cast to a byte: 300 strings are stored as 255, where a bare cast
    // would announce 44.
    const std::size_t strings = std::min(control.strings.size(), kMaxListEntries);
    record.pStringList = NewArray(control.strings, strings);
    record.byStringCount = static_cast<BYTE>(strings);
    record.lfFont = control.font;
    record.uTextFormat = control.textFormat;
    const std::size_t langs = std::min(control.langIndexes.size(), kMaxListEntries);
    record.pLangIndexes = NewArray(control.langIndexes, langs);
    record.byLangIndexCount = static_cast<BYTE>(langs);
    const std::size_t commands = std::min(control.commands.size(), kMaxListEntries);
    // An empty list gives a null pointer beside a count of 0, the pairing Release expects.
    record.pCommands = NewArray(control.commands, commands);
    record.byCommandCount = static_cast<BYTE>(commands);
}

} // namespace hvr::host
