/*
 * Keeps contacts as fixed-size records and answers prefix searches in name order. AddEntry stores
 * a record and files its index in m_byName, whose comparator reads the names back from the
 * records; FindEntries walks that order and collects pointers to the matches.
 */
#include "pagehost/PhoneBookStore.h"

#include "platform/Debug.h"

#include <cstring>
#include <string_view>
#include <string>

namespace hvr::host {

namespace {

// Copies at most capacity - 1 characters and terminates; true when it all fit.
bool CopyField(WCHAR* target, size_t capacity, const WCHAR* source)
{
    size_t i = 0;
    for (; source && source[i] && i + 1 < capacity; ++i)
        target[i] = source[i];
    target[i] = 0;
    // With capacity 4, "abc" stops at its terminator and fits, while "abcd" stops at i = 3 on the
    // d and was cut. A null source gives an empty field that fits.
    return !source || source[i] == 0;
}

WCHAR FoldAscii(WCHAR c)
{
    return (c >= u'A' && c <= u'Z') ? static_cast<WCHAR>(c - u'A' + u'a') : c;
}

// The search text as the call log writes it: ASCII as it is, any other
// character as \uXXXX.
std::string SearchText(const WCHAR* text)
{
    static const char kHex[] = "0123456789ABCDEF";
    std::string written;
    for (size_t i = 0; text && text[i]; ++i) {
        const WCHAR c = text[i];
        if (c >= 0x20 && c < 0x7F && c != u'\\' && c != u'"') {
            written += static_cast<char>(c);
            continue;
        }
        written += "\\u";
        // Highest four bits first: 0x00E9 is written as 00E9.
        for (int shift = 12; shift >= 0; shift -= 4)
            written += kHex[(c >> shift) & 0xF];
    }
    return written;
}

size_t NameLength(const _pbinfo& entry)
{
    // Bounded by the field, so a name without a terminator is not read past its end.
    size_t length = 0;
    while (length < static_cast<size_t>(_pbinfo::kNameChars) && entry.szName[length])
        ++length;
    return length;
}

bool StartsWith(const WCHAR* name, const WCHAR* prefix)
{
    // A name shorter than the prefix fails at its terminator, before anything beyond it is read.
    // An empty prefix matches every name.
    for (size_t i = 0; prefix[i]; ++i)
        if (FoldAscii(name[i]) != FoldAscii(prefix[i]))
            return false;
    return true;
}

} // namespace

PhoneBookStore::PhoneBookStore() = default;

size_t PhoneBookStore::EntryCount() const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_entries.size();
}

HRESULT PhoneBookStore::AddEntry(const WCHAR* name, const WCHAR* number)
{
    m_calls.Add("AddEntry()");
    _pbinfo entry;
    std::memset(&entry, 0, sizeof(entry));
    // The single & makes both copies run; && would leave the number empty whenever the name was
    // cut.
    const bool fits = CopyField(entry.szName, _pbinfo::kNameChars, name) &
                      CopyField(entry.szNumber, _pbinfo::kNumberChars, number);
    if (!fits)
        NKDbgPrintfW(u"PhoneBookStore: a contact's text was cut to the record's size\n");
    std::lock_guard<std::mutex> lock(m_mutex);
    m_entries.push_back(entry);
    // The record must be stored first, because the insertion compares names through its index.
    m_byName.insert(m_entries.size() - 1);
    return S_OK;
}

HRESULT PhoneBookStore::ClearEntries()
{
    m_calls.Add("ClearEntries()");
    std::lock_guard<std::mutex> lock(m_mutex);
    m_byName.clear();
    m_entries.clear();
    return S_OK;
}

void PhoneBookStore::CommitEntries()
{
    m_calls.Add("CommitEntries()");
}

_pbinfo** PhoneBookStore::FindEntries(const WCHAR* text, int* count)
{
    m_calls.Add("FindEntries(\"" + SearchText(text) + "\")");
    std::lock_guard<std::mutex> lock(m_mutex);
    // The answer points into the kept contacts, which stay as they are until
    // the store's next call.
    m_foundPointers.clear();
    const WCHAR* prefix = text ? text : u"";
    for (const size_t index : m_byName)
        if (StartsWith(m_entries[index].szName, prefix))
            m_foundPointers.push_back(&m_entries[index]);
    if (count)
        *count = static_cast<int>(m_foundPointers.size());
    // No match gives null and a count of 0; a null text lists every indexed contact.
    return m_foundPointers.empty() ? nullptr : m_foundPointers.data();
}

// Compares code units, so case counts here, unlike in StartsWith: "Zoe" sorts before "adam". Null
// equals an empty name.
int PhoneBookStore::CompareNames(const WCHAR* a, const WCHAR* b)
{
    const std::u16string_view left = a ? a : u"";
    const std::u16string_view right = b ? b : u"";
    return left.compare(right);
}

bool PhoneBookStore::ByName::operator()(size_t a, size_t b) const
{
    const _pbinfo& left = (*entries)[a];
    const _pbinfo& right = (*entries)[b];
    return std::u16string_view(left.szName, NameLength(left)) < std::u16string_view(right.szName, NameLength(right));
}

} // namespace hvr::host
