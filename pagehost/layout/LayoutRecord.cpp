#include "pagehost/layout/LayoutRecord.h"

#include <algorithm>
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

WCHAR* NewDecimalText(int value)
{
    const std::string digits = std::to_string(value);
    return NewText(std::u16string(digits.begin(), digits.end()));
}

// A new array only for a non-empty list, as the record frees only counted arrays.
template <typename T>
T* NewArray(const std::vector<T>& items)
{
    if (items.empty())
        return nullptr;
    T* copy = new T[items.size()];
    std::copy(items.begin(), items.end(), copy);
    return copy;
}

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
    record.Release();
    record = stCtrlData();
    record.uCtrlID = control.id;
    record.guidKind = control.kind;
    record.pszLangFile = NewTextOrNull(control.langFile);
    record.pszSkinFile = NewTextOrNull(control.skinFile);
    const std::size_t images = std::min<std::size_t>(control.images.size(), stCtrlData::kMaxImages);
    for (std::size_t i = 0; i < images; ++i)
        record.pszImages[i] = NewDecimalText(control.images[i]);
    record.byImageCount = static_cast<BYTE>(images);
    record.rcCtrl = control.rect;
    record.rcText = control.textRect;
    const std::size_t strings = std::min(control.strings.size(), kMaxListEntries);
    record.pStringList = NewArray(std::vector<DWORD>(control.strings.begin(), control.strings.begin() + strings));
    record.byStringCount = static_cast<BYTE>(strings);
    record.lfFont = control.font;
    record.uTextFormat = control.textFormat;
    const std::size_t langs = std::min(control.langIndexes.size(), kMaxListEntries);
    record.pLangIndexes = NewArray(std::vector<int>(control.langIndexes.begin(), control.langIndexes.begin() + langs));
    record.byLangIndexCount = static_cast<BYTE>(langs);
    const std::size_t commands = std::min(control.commands.size(), kMaxListEntries);
    record.pCommands =
        NewArray(std::vector<stCtrlCmd>(control.commands.begin(), control.commands.begin() + commands));
    record.byCommandCount = static_cast<BYTE>(commands);
}

} // namespace hvr::host
