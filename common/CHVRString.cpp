/*
 * Implements a UTF-16 string that owns one heap buffer, with a recorded length in characters and a
 * capacity in bytes. Text that grows is mostly built in a fresh buffer, which ReplaceBuffer then
 * swaps in, so arguments may point into the string itself; other changes are made within the old
 * buffer. When a new buffer for the text cannot be had, the string is left without one and with
 * length 0, which the accessors present as empty text. Copies between strings go by the recorded
 * length, while searches and comparisons stop at the first zero character.
 */
#include "common/CHVRString.h"

#include "platform/CodePage.h"
#include "platform/Debug.h"
#include "platform/WideFormat.h"
#include "platform/WideText.h"

#include <algorithm>
#include <atomic>
#include <climits>
#include <cstdint>
#include <cstdlib>
#include <cstring>

namespace {

constexpr WCHAR kEmptyText[] = u"";
constexpr int kCharBytes = static_cast<int>(sizeof(WCHAR));
// Every buffer carries one zero character beyond what the string records, so
// a text written through GetBuffer up to the full capacity still ends.
constexpr size_t kGuardChars = 1;
// Largest length whose buffer size in bytes still fits the recorded capacity.
constexpr int kMaxLength = INT_MAX / kCharBytes - 2;
// Insert uses this number in two units: as bytes for the recorded capacity and as characters for
// the buffer.
constexpr int kInsertCharGrowth = 1024;
// A default-constructed string records no capacity although it has a buffer, so an Insert straight
// after construction allocates.
constexpr int kDefaultFormCapacity = 0;

std::atomic<int> g_failingAllocations{0};

// Uses up one simulated failure if any is pending. The exchange reloads `pending` when another
// thread got there first, so the count never drops below zero and two threads cannot take the same
// failure.
bool TakeFailingAllocation()
{
    int pending = g_failingAllocations.load();
    while (pending > 0) {
        if (g_failingAllocations.compare_exchange_weak(pending, pending - 1))
            return true;
    }
    return false;
}

// A zeroed buffer for `chars` characters (terminator included), plus the guard.
LPWSTR AllocateChars(std::int64_t chars)
{
    // `chars` includes the terminator, hence the + 1. The range is checked before the simulated
    // failures, so a refused size does not use one up.
    if (chars < 1 || chars > static_cast<std::int64_t>(kMaxLength) + 1) {
        OutputDebugStringW(u"CHVRString: buffer size out of range\n");
        return nullptr;
    }
    if (TakeFailingAllocation())
        return nullptr;
    // Because of the zero fill, callers need not write a terminator: a request for 4 characters
    // yields 5 zeroed ones, and whatever is not overwritten ends the text.
    return static_cast<LPWSTR>(std::calloc(static_cast<size_t>(chars) + kGuardChars, sizeof(WCHAR)));
}

// The same room without zero-filling it, for a caller that writes every
// character and the terminator itself; the guard is zeroed here.
LPWSTR AllocateCharsToFill(std::int64_t chars)
{
    if (chars < 1 || chars > static_cast<std::int64_t>(kMaxLength) + 1) {
        OutputDebugStringW(u"CHVRString: buffer size out of range\n");
        return nullptr;
    }
    if (TakeFailingAllocation())
        return nullptr;
    auto* text = static_cast<LPWSTR>(std::malloc((static_cast<size_t>(chars) + kGuardChars) * sizeof(WCHAR)));
    if (text)
        for (size_t i = 0; i < kGuardChars; ++i)
            text[static_cast<size_t>(chars) + i] = 0;
    return text;
}

// The terminator is counted and the guard is not: a text of 3 characters is recorded as
// CapacityOf(4) = 8 bytes.
int CapacityOf(int chars) { return chars * kCharBytes; }

// For buffers that do not overlap; shifts within one buffer need MoveChars.
void CopyChars(LPWSTR target, LPCWSTR source, int count)
{
    if (count > 0)
        std::memcpy(target, source, static_cast<size_t>(count) * sizeof(WCHAR));
}

void MoveChars(LPWSTR target, LPCWSTR source, int count)
{
    if (count > 0)
        std::memmove(target, source, static_cast<size_t>(count) * sizeof(WCHAR));
}

bool IsWhiteSpace(WCHAR ch) { return ch == u'\t' || ch == u'\n' || ch == u'\r' || ch == u' '; }

// The loop ends at the set's own terminator, so a zero character is never in a set. A null set
// contains nothing.
bool InSet(LPCWSTR set, WCHAR ch)
{
    if (!set)
        return false;
    for (; *set; ++set)
        if (*set == ch)
            return true;
    return false;
}

// A temporary buffer from the string allocator; also a copy of a text, so
// that a text pointing into the string's own buffer survives its changes.
class ScratchText {
public:
    ScratchText() = default;
    // Get() returns null after a failed allocation, so callers test it before use.
    ScratchText(LPCWSTR text, int count) : m_text(AllocateChars(static_cast<std::int64_t>(count) + 1))
    {
        if (m_text)
            CopyChars(m_text, text, count);
    }
    ~ScratchText() { std::free(m_text); }
    // The destructor frees the buffer, so a member-wise copy would free it twice.
    ScratchText(const ScratchText&) = delete;
    ScratchText& operator=(const ScratchText&) = delete;

    bool Allocate(int chars)
    {
        std::free(m_text);
        m_text = AllocateChars(chars);
        return m_text != nullptr;
    }
    LPWSTR Get() const { return m_text; }

private:
    LPWSTR m_text = nullptr;
};

// The narrow constructor tells the two failures apart: refused text becomes an empty string with a
// buffer, while lack of memory leaves none.
enum class NarrowResult { Converted, Refused, NoMemory };

// Converts a narrow text in the ANSI code page: size first, then the text.
NarrowResult ConvertNarrow(LPCSTR text, ScratchText& out)
{
    // The length -1 makes the call count the terminator as well, so `chars` is the whole buffer
    // size: "abc" gives 4. With the flag, invalid bytes fail the call instead of being replaced.
    const int chars = MultiByteToWideChar(CP_ACP, MB_ERR_INVALID_CHARS, text, -1, nullptr, 0);
    if (chars <= 0) {
        OutputDebugStringW(u"CHVRString: narrow text cannot be converted\n");
        return NarrowResult::Refused;
    }
    if (!out.Allocate(chars))
        return NarrowResult::NoMemory;
    if (MultiByteToWideChar(CP_ACP, MB_ERR_INVALID_CHARS, text, -1, out.Get(), chars) <= 0) {
        OutputDebugStringW(u"CHVRString: narrow text cannot be converted\n");
        return NarrowResult::Refused;
    }
    return NarrowResult::Converted;
}

// An oversized text is reported as one above the limit. That still fits an int, and the
// allocator's range check then refuses it.
int WideLength(LPCWSTR text)
{
    const size_t length = wcslen(text);
    return length > static_cast<size_t>(kMaxLength) ? kMaxLength + 1 : static_cast<int>(length);
}

LPCWSTR TextOrEmpty(LPCWSTR text, const char16_t* what)
{
    if (text)
        return text;
    OutputDebugStringW(what);
    return kEmptyText;
}

} // namespace

namespace hvr::internal {

// Applies to both allocators, so temporary copies use up failures as well. Zero or less switches
// the failures off.
void FailNextStringAllocations(int count) { g_failingAllocations.store(count > 0 ? count : 0); }

} // namespace hvr::internal

// ---- construction -----------------------------------------------------------

CHVRString::CHVRString() : m_pBuffer(nullptr), m_nLength(0), m_nAllocLength(kDefaultFormCapacity), m_dwReserved{0, 0}
{
    m_pBuffer = AllocateChars(1);
}

CHVRString::CHVRString(WCHAR ch, int count) : m_pBuffer(nullptr), m_nLength(0), m_nAllocLength(0), m_dwReserved{0, 0}
{
    if (count <= 0 || ch == 0) {
        AllocBuffer(1);
        return;
    }
    if (!AllocBuffer(count))
        return;
    // The terminator after the filled part comes from the zeroed buffer.
    std::fill(m_pBuffer, m_pBuffer + count, ch);
    m_nLength = count;
}

// Goes by the recorded length, so zero characters inside the text are copied, where construction
// from a plain pointer would stop at the first.
CHVRString::CHVRString(const CHVRString& other)
    : m_pBuffer(nullptr), m_nLength(0), m_nAllocLength(0), m_dwReserved{0, 0}
{
    if (other.m_pBuffer && other.m_nLength > 0)
        AssignRange(other.m_pBuffer, other.m_nLength);
    else
        AllocBuffer(0);
}

CHVRString::CHVRString(LPCSTR text) : m_pBuffer(nullptr), m_nLength(0), m_nAllocLength(0), m_dwReserved{0, 0}
{
    if (!text || !*text) {
        AllocBuffer(1);
        return;
    }
    ScratchText wide;
    const NarrowResult result = ConvertNarrow(text, wide);
    if (result == NarrowResult::Converted)
        *this = wide.Get();
    else if (result == NarrowResult::Refused)
        AllocBuffer(1);
    // NoMemory: the string stays without a buffer.
}

CHVRString::CHVRString(LPCWSTR text) : m_pBuffer(nullptr), m_nLength(0), m_nAllocLength(0), m_dwReserved{0, 0}
{
    if (text && *text)
        AssignRange(text, WideLength(text));
    else
        AllocBuffer(1);
}

CHVRString::CHVRString(LPCWSTR text, int count)
    : m_pBuffer(nullptr), m_nLength(0), m_nAllocLength(0), m_dwReserved{0, 0}
{
    // Fewer than `count` characters before the terminator give an empty string, not a shorter one:
    // ("abc", 2) gives "ab", ("abc", 5) gives "". No more than `count` characters are read, so the
    // text need not be terminated.
    if (text && count >= 0 && wcsnlen(text, static_cast<size_t>(count)) >= static_cast<size_t>(count))
        AssignRange(text, count);
    else
        AllocBuffer(1);
}

CHVRString::~CHVRString() { FreeBuffer(); }

// ---- buffer management ------------------------------------------------------

BOOL CHVRString::AllocBuffer(int count)
{
    // The old text is gone before the new buffer is requested, so no caller may still need it.
    // After a failure the capacity keeps its old value.
    FreeBuffer();
    m_nLength = 0;
    m_pBuffer = AllocateChars(static_cast<std::int64_t>(count) + 1);
    if (!m_pBuffer)
        return FALSE;
    m_nAllocLength = CapacityOf(count + 1);
    return TRUE;
}

void CHVRString::FreeBuffer()
{
    std::free(m_pBuffer);
    m_pBuffer = nullptr;
}

// Takes a filled buffer in place of the old one, which is freed only now so
// that the new text may have been built from it.
void CHVRString::ReplaceBuffer(LPWSTR buffer, int length, int capacity)
{
    FreeBuffer();
    m_pBuffer = buffer;
    m_nLength = length;
    m_nAllocLength = capacity;
}

// A failed allocation: no buffer, length 0, the capacity as last recorded.
void CHVRString::DropBuffer()
{
    FreeBuffer();
    m_nLength = 0;
}

void CHVRString::AssignRange(LPCWSTR text, int count)
{
    // The new text is complete before the old buffer is freed, so `text` may point into it, as it
    // does when KeepFrom calls.
    LPWSTR fresh = AllocateCharsToFill(static_cast<std::int64_t>(count) + 1);
    if (!fresh) {
        DropBuffer();
        return;
    }
    CopyChars(fresh, text, count);
    fresh[count] = 0;
    ReplaceBuffer(fresh, count, CapacityOf(count + 1));
}

void CHVRString::Append(LPCWSTR text, int count)
{
    // The sum of two int lengths could overflow, so it is taken in 64 bits and left to the
    // allocator to refuse.
    const std::int64_t combined = static_cast<std::int64_t>(m_nLength) + count;
    LPWSTR fresh = AllocateChars(combined + 1);
    if (!fresh) {
        DropBuffer();
        return;
    }
    const int length = static_cast<int>(combined);
    // The precisions bound both reads by the recorded lengths. The old buffer still exists here,
    // so a string can be appended to itself: "ab" becomes "abab" in a buffer for 5 characters.
    _snwprintf(fresh, static_cast<size_t>(length) + 1, u"%.*s%.*s", m_nLength, static_cast<LPCWSTR>(*this), count,
               text);
    ReplaceBuffer(fresh, length, CapacityOf(length + 1));
}

// Replaces the string by its text from `start` on, in a new buffer.
void CHVRString::KeepFrom(int start)
{
    // With nothing to cut, the buffer and pointers into it stay valid. A start equal to the length
    // is allowed and leaves an empty string.
    if (start <= 0 || !m_pBuffer)
        return;
    AssignRange(m_pBuffer + start, m_nLength - start);
}

// Characters before the first zero, within the recorded length.
int CHVRString::TextSpan() const
{
    if (!m_pBuffer)
        return 0;
    return static_cast<int>(wcsnlen(m_pBuffer, static_cast<size_t>(m_nLength)));
}

int CHVRString::FindIn(LPCWSTR text, int textLength, int start) const
{
    const int span = TextSpan();
    // The last position tried is span - textLength. A start beyond it falls straight through to
    // -1, so callers need not check the upper bound.
    for (int i = start; i + textLength <= span; ++i) {
        if (std::memcmp(m_pBuffer + i, text, static_cast<size_t>(textLength) * sizeof(WCHAR)) == 0)
            return i;
    }
    return -1;
}

// ---- assignment and appending -----------------------------------------------

CHVRString& CHVRString::operator=(const CHVRString& other)
{
    // Without this test, self-assignment would allocate, and a failure there would lose the text.
    if (this == &other)
        return *this;
    if (other.m_pBuffer && other.m_nLength > 0)
        AssignRange(other.m_pBuffer, other.m_nLength);
    else
        AllocBuffer(0);
    return *this;
}

CHVRString& CHVRString::operator=(WCHAR ch)
{
    if (!AllocBuffer(1))
        return *this;
    // A zero character counts too: the length becomes 1, though comparisons see an empty text.
    m_pBuffer[0] = ch;
    m_nLength = 1;
    return *this;
}

// The step through unsigned char turns a byte such as 0xE4 into 0x00E4; a signed char would be
// extended to 0xFFE4. No code page is involved.
CHVRString& CHVRString::operator=(char ch) { return *this = static_cast<WCHAR>(static_cast<unsigned char>(ch)); }

// Null or unconvertible text leaves the old value in place, whereas the narrow constructor makes
// an empty string of it and the wide assignment empties the string on null.
CHVRString& CHVRString::operator=(LPCSTR text)
{
    if (!text)
        return *this;
    ScratchText wide;
    if (ConvertNarrow(text, wide) == NarrowResult::Converted)
        *this = wide.Get();
    return *this;
}

CHVRString& CHVRString::operator=(LPCWSTR text)
{
    if (!text || !*text) {
        AllocBuffer(1);
        return *this;
    }
    const int length = WideLength(text);
    // The test uses the recorded length, not the capacity. Assigning "abcdef" its own text from
    // index 2 moves 5 characters, terminator included, and the buffer address stays the same.
    if (m_pBuffer && m_nLength >= length) {
        MoveChars(m_pBuffer, text, length + 1); // the text may lie in this buffer
        m_nLength = length;
        return *this;
    }
    AssignRange(text, length);
    return *this;
}

CHVRString& CHVRString::operator+=(const CHVRString& other)
{
    if (!other.m_pBuffer)
        return *this;
    Append(other.m_pBuffer, other.m_nLength);
    return *this;
}

CHVRString& CHVRString::operator+=(LPCWSTR text)
{
    if (!text)
        return *this;
    Append(text, WideLength(text));
    return *this;
}

CHVRString& CHVRString::operator+=(WCHAR ch)
{
    // Each call allocates an exact fit with no room to spare, so a long run of appends copies the
    // text every time. Insert of a character leaves room for more.
    const std::int64_t combined = static_cast<std::int64_t>(m_nLength) + 1;
    LPWSTR fresh = AllocateChars(combined + 1);
    if (!fresh) {
        DropBuffer();
        return *this;
    }
    const int length = static_cast<int>(combined);
    _snwprintf(fresh, static_cast<size_t>(length) + 1, u"%.*s%c", m_nLength, static_cast<LPCWSTR>(*this),
               static_cast<int>(ch));
    ReplaceBuffer(fresh, length, CapacityOf(length + 1));
    return *this;
}

// ---- accessors ----------------------------------------------------------------

int CHVRString::GetLength() const { return m_pBuffer ? m_nLength : 0; }

BOOL CHVRString::IsEmpty() const { return !m_pBuffer || m_nLength == 0; }

// Null after a failed allocation. Writing through the pointer does not update the recorded length,
// and many later changes free the buffer.
LPWSTR CHVRString::GetBuffer() { return m_pBuffer; }

LPCWSTR CHVRString::GetBuffer() const { return m_pBuffer; }

CHVRString::operator LPCWSTR() const { return m_pBuffer ? m_pBuffer : kEmptyText; }

// The result is in bytes. DropBuffer leaves the old number in the field, so it counts only while
// there is a buffer.
int CHVRString::GetAllocLength() const { return m_pBuffer ? m_nAllocLength : 0; }

WCHAR CHVRString::GetAt(int index) const
{
    if (!m_pBuffer || index < 0 || index >= m_nLength)
        return 0;
    return m_pBuffer[index];
}

void CHVRString::SetAt(int index, WCHAR ch)
{
    // The bound is the length, so the terminator cannot be overwritten.
    if (!m_pBuffer || index < 0 || index >= m_nLength)
        return;
    m_pBuffer[index] = ch;
}

// Allocates a new two-character buffer, so pointers obtained earlier become invalid.
void CHVRString::Empty() { AllocBuffer(1); }

// ---- comparison ---------------------------------------------------------------

int CHVRString::Compare(LPCWSTR text) const
{
    return wcscmp(*this, TextOrEmpty(text, u"CHVRString: Compare with a null text\n"));
}

int CHVRString::CompareNoCase(LPCWSTR text) const
{
    constexpr int kCaseDistance = u'a' - u'A';
    const LPCWSTR other = TextOrEmpty(text, u"CHVRString: CompareNoCase with a null text\n");
    const LPCWSTR own = *this;
    const int last = std::min(GetLength(), WideLength(other));
    // The loop includes `last`, where the shorter text has its terminator, and that decides
    // prefixes: "ab" against "abc" meets 0 against 'c' at index 2 and gives -1.
    for (int i = 0; i <= last; ++i) {
        const WCHAR a = own[i];
        const WCHAR b = other[i];
        if (a == b)
            continue;
        const WCHAR larger = std::max(a, b);
        const WCHAR smaller = std::min(a, b);
        // Testing the larger value is enough, since the smaller lies exactly 32 below: 'k' (107)
        // and 'K' (75) match, while '{' (123) and '[' (91) fail the range. Letters outside ASCII
        // are not folded.
        if (larger >= u'a' && larger <= u'z' && larger - smaller == kCaseDistance)
            continue;
        // The order follows the unfolded values, so "a" (97) comes after "B" (66).
        return a > b ? 1 : -1;
    }
    return 0;
}

// These operators all rest on Compare, so case matters, and a null pointer operand counts as empty
// text.
bool operator==(const CHVRString& a, const CHVRString& b) { return a.Compare(b) == 0; }
bool operator!=(const CHVRString& a, const CHVRString& b) { return a.Compare(b) != 0; }
bool operator<(const CHVRString& a, const CHVRString& b) { return a.Compare(b) < 0; }
bool operator>(const CHVRString& a, const CHVRString& b) { return a.Compare(b) > 0; }
bool operator<=(const CHVRString& a, const CHVRString& b) { return a.Compare(b) <= 0; }
bool operator>=(const CHVRString& a, const CHVRString& b) { return a.Compare(b) >= 0; }

bool operator==(const CHVRString& a, LPCWSTR b) { return a.Compare(b) == 0; }
bool operator!=(const CHVRString& a, LPCWSTR b) { return a.Compare(b) != 0; }
bool operator<(const CHVRString& a, LPCWSTR b) { return a.Compare(b) < 0; }
bool operator>(const CHVRString& a, LPCWSTR b) { return a.Compare(b) > 0; }
bool operator<=(const CHVRString& a, LPCWSTR b) { return a.Compare(b) <= 0; }
bool operator>=(const CHVRString& a, LPCWSTR b) { return a.Compare(b) >= 0; }

bool operator==(LPCWSTR a, const CHVRString& b) { return b.Compare(a) == 0; }
bool operator!=(LPCWSTR a, const CHVRString& b) { return b.Compare(a) != 0; }
// Compare runs with the operands swapped, so the test is mirrored: a < b holds when b compares
// greater than a.
bool operator<(LPCWSTR a, const CHVRString& b) { return b.Compare(a) > 0; }
bool operator>(LPCWSTR a, const CHVRString& b) { return b.Compare(a) < 0; }
bool operator<=(LPCWSTR a, const CHVRString& b) { return b.Compare(a) >= 0; }
bool operator>=(LPCWSTR a, const CHVRString& b) { return b.Compare(a) <= 0; }

// ---- extraction ---------------------------------------------------------------

CHVRString CHVRString::Mid(int start, int count) const
{
    const int length = GetLength();
    // A range that reaches past the end gives an empty string, not a shortened one: Mid(1, 5) of
    // "abc" is "". The 64-bit sum keeps large arguments from overflowing.
    if (start < 0 || count < 0 || static_cast<std::int64_t>(start) + count > length)
        return CHVRString();
    CHVRString result;
    result.AssignRange(static_cast<LPCWSTR>(*this) + start, count);
    return result;
}

CHVRString CHVRString::Mid(int start) const
{
    if (start < 0 || start >= GetLength())
        return CHVRString();
    return Mid(start, GetLength() - start);
}

CHVRString CHVRString::Left(int count) const
{
    if (count < 0 || count > GetLength())
        return CHVRString();
    return Mid(0, count);
}

CHVRString CHVRString::Right(int count) const
{
    // As in Left, a count above the length gives an empty string. Right(2) of "abc" becomes Mid(1,
    // 2), which is "bc".
    if (count < 0 || count > GetLength())
        return CHVRString();
    return Mid(GetLength() - count, count);
}

CHVRString CHVRString::SpanIncluding(LPCWSTR set) const
{
    const int span = TextSpan();
    int count = 0;
    while (count < span && InSet(set, m_pBuffer[count]))
        ++count;
    // `count` cannot exceed the length, so Left does not refuse it. "12ab" with the set
    // "0123456789" gives "12", and a null set gives an empty string.
    return Left(count);
}

CHVRString CHVRString::SpanExcluding(LPCWSTR set) const
{
    const int span = TextSpan();
    int count = 0;
    // A null set excludes nothing, so the result is then the text up to its first zero.
    while (count < span && !InSet(set, m_pBuffer[count]))
        ++count;
    return Left(count);
}

// ---- search -------------------------------------------------------------------

int CHVRString::Find(WCHAR ch) const { return Find(ch, 0); }

int CHVRString::Find(WCHAR ch, int start) const
{
    if (start < 0 || start >= GetLength())
        return -1;
    const int span = TextSpan();
    // The span contains no zero character, so a search for one gives -1.
    for (int i = start; i < span; ++i)
        if (m_pBuffer[i] == ch)
            return i;
    return -1;
}

int CHVRString::ReverseFind(WCHAR ch) const
{
    for (int i = TextSpan() - 1; i >= 0; --i)
        if (m_pBuffer[i] == ch)
            return i;
    return -1;
}

int CHVRString::FindOneOf(LPCWSTR set) const
{
    if (!set || !*set)
        return -1;
    const int span = TextSpan();
    for (int i = 0; i < span; ++i)
        if (InSet(set, m_pBuffer[i]))
            return i;
    return -1;
}

int CHVRString::Find(LPCWSTR text) const { return Find(text, 0); }

int CHVRString::Find(LPCWSTR text, int start) const
{
    if (!text || !*text || start < 0)
        return -1;
    return FindIn(text, WideLength(text), start);
}

// ---- modification -------------------------------------------------------------

void CHVRString::MakeUpper()
{
    if (m_pBuffer)
        _wcsupr(m_pBuffer);
}

void CHVRString::MakeLower()
{
    if (m_pBuffer)
        _wcslwr(m_pBuffer);
}

void CHVRString::MakeReverse()
{
    const int length = GetLength();
    // Rounding down leaves the middle of an odd length in place: with 5 characters, 0 swaps with 4
    // and 1 with 3.
    for (int i = 0; i < length / 2; ++i)
        std::swap(m_pBuffer[i], m_pBuffer[length - 1 - i]);
}

int CHVRString::Replace(WCHAR oldChar, WCHAR newChar)
{
    int count = 0;
    const int length = GetLength();
    for (int i = 0; i < length; ++i) {
        if (m_pBuffer[i] != oldChar)
            continue;
        m_pBuffer[i] = newChar;
        ++count;
    }
    // One less than the number of replacements: -1 when nothing matched, 0 after a single match.
    return count - 1;
}

int CHVRString::Replace(LPCWSTR oldText, LPCWSTR newText)
{
    if (!oldText || !*oldText)
        return 0;
    if (!newText) {
        OutputDebugStringW(u"CHVRString: Replace with a null text\n");
        return 0;
    }
    // Both texts may point into this buffer, which the loop below rebuilds.
    const int oldLength = WideLength(oldText);
    const int newLength = WideLength(newText);
    // Both copies are made before any change, so a failure here leaves the string as it was.
    ScratchText oldCopy(oldText, oldLength);
    ScratchText newCopy(newText, newLength);
    if (!oldCopy.Get() || !newCopy.Get())
        return 0;
    int position = 0;
    while ((position = FindIn(oldCopy.Get(), oldLength, position)) >= 0) {
        // Deleting first makes room for the insertion. With "abc" in 8 recorded bytes, swapping
        // one character needs 3 * 2 = 6 < 8 and stays in the same buffer.
        Delete(position, oldLength);
        Insert(position, newCopy.Get());
        // A failed growth in Insert has dropped the buffer and the text with it.
        if (!m_pBuffer)
            break;
        // Steps over the new text so that it is not searched again: replacing "a" by "aa" turns
        // "aba" into "aabaa" and ends.
        position += newLength;
    }
    return 0;
}

int CHVRString::Remove(WCHAR ch)
{
    // Works from the end and closes each run with one move, so the characters shifted have already
    // been checked. Removing 'a' from "xaax" finds the run from 1 up to 3, moves "x" and the
    // terminator to index 1 and cuts the length from 4 to 2.
    int i = GetLength() - 1;
    while (i >= 0) {
        if (m_pBuffer[i] != ch) {
            --i;
            continue;
        }
        const int runEnd = i + 1;
        while (i >= 0 && m_pBuffer[i] == ch)
            --i;
        const int runStart = i + 1;
        MoveChars(m_pBuffer + runStart, m_pBuffer + runEnd, m_nLength - runEnd + 1);
        m_nLength -= runEnd - runStart;
    }
    return 0;
}

int CHVRString::Insert(int index, WCHAR ch)
{
    const int length = GetLength();
    // An index below 1 means the start and one beyond the text means its end. The position is
    // returned even when the allocation fails.
    const int position = index < 1 ? 0 : std::min(index, length);
    // The strict comparison leaves room for the terminator: a new length of 4 needs 8 bytes of
    // text, so 8 recorded bytes are too few and 10 are enough.
    if (m_pBuffer && static_cast<std::int64_t>(length + 1) * kCharBytes < m_nAllocLength) {
        MoveChars(m_pBuffer + position + 1, m_pBuffer + position, length - position + 1);
        m_pBuffer[position] = ch;
        ++m_nLength;
        return position;
    }
    const std::int64_t capacity = static_cast<std::int64_t>(m_nAllocLength) + kInsertCharGrowth;
    // "abc" with 8 recorded bytes gets capacity 1032 and a buffer for max(1027, 516) = 1027
    // characters. The maximum covers both the text and the recorded capacity, which can be 0 or
    // left over from a dropped buffer.
    const std::int64_t chars = std::max<std::int64_t>(length + kInsertCharGrowth, capacity / kCharBytes);
    LPWSTR fresh = capacity <= INT_MAX ? AllocateChars(chars) : nullptr;
    if (!fresh) {
        DropBuffer();
        return position;
    }
    // Without a buffer this is the empty constant; the length is then 0 and nothing is copied from
    // it.
    const LPCWSTR old = *this;
    CopyChars(fresh, old, position);
    fresh[position] = ch;
    CopyChars(fresh + position + 1, old + position, length - position);
    ReplaceBuffer(fresh, length + 1, static_cast<int>(capacity));
    return position;
}

int CHVRString::Insert(int index, LPCWSTR text)
{
    const int length = GetLength();
    const int position = index < 1 ? 0 : std::min(index, length);
    if (!text) {
        OutputDebugStringW(u"CHVRString: Insert of a null text\n");
        return position;
    }
    const int textLength = WideLength(text);
    const std::int64_t combined = static_cast<std::int64_t>(length) + textLength;
    // The same strict test as for one character: "abc" plus "de" takes 10 bytes, which fits from
    // 12 recorded bytes on.
    if (m_pBuffer && combined * kCharBytes < m_nAllocLength) {
        ScratchText copy(text, textLength); // the text may lie in this buffer
        if (!copy.Get())
            return position;
        // The tail moves first, terminator included; copying the new text first would overwrite
        // it.
        MoveChars(m_pBuffer + position + textLength, m_pBuffer + position, length - position + 1);
        CopyChars(m_pBuffer + position, copy.Get(), textLength);
        m_nLength = static_cast<int>(combined);
        return position;
    }
    // Grows by the inserted text alone: "abc" with 8 bytes plus "de" gives 12 bytes and a buffer
    // for 6 characters. For "abc" put into a default-constructed string the capacity is 6 bytes,
    // so `combined` + 1 = 4 characters decides the buffer size.
    const std::int64_t capacity = static_cast<std::int64_t>(m_nAllocLength) + static_cast<std::int64_t>(textLength) * kCharBytes;
    const std::int64_t chars = std::max<std::int64_t>(combined + 1, capacity / kCharBytes);
    LPWSTR fresh = capacity <= INT_MAX ? AllocateChars(chars) : nullptr;
    if (!fresh) {
        DropBuffer();
        return position;
    }
    const LPCWSTR old = *this;
    CopyChars(fresh, old, position);
    // No temporary copy is needed on this path, since the old buffer, where `text` may lie, lives
    // until ReplaceBuffer.
    CopyChars(fresh + position, text, textLength);
    CopyChars(fresh + position + textLength, old + position, length - position);
    ReplaceBuffer(fresh, static_cast<int>(combined), static_cast<int>(capacity));
    return position;
}

int CHVRString::Delete(int index, int count)
{
    const int length = GetLength();
    // A range that is not wholly inside the text removes nothing; it is not clipped to fit.
    if (!m_pBuffer || index < 0 || count < 0 || static_cast<std::int64_t>(index) + count > length)
        return -1;
    // The + 1 brings the terminator along: deleting 2 at index 1 of "abcd" moves 4 - 1 - 2 + 1 = 2
    // characters, "d" and the zero.
    MoveChars(m_pBuffer + index, m_pBuffer + index + count, length - index - count + 1);
    m_nLength -= count;
    return -1;
}

void CHVRString::TrimRight()
{
    int end = GetLength();
    // Trimmed characters are overwritten with zeros in place, so the buffer and its capacity stay
    // and nothing can fail.
    while (end > 0 && IsWhiteSpace(m_pBuffer[end - 1]))
        m_pBuffer[--end] = 0;
    m_nLength = end;
}

void CHVRString::TrimRight(WCHAR ch)
{
    int end = GetLength();
    // White space goes along with `ch`, in any mixture: trimming '-' from "a- -" leaves "a".
    while (end > 0 && (IsWhiteSpace(m_pBuffer[end - 1]) || m_pBuffer[end - 1] == ch))
        m_pBuffer[--end] = 0;
    m_nLength = end;
}

void CHVRString::TrimRight(LPCWSTR set)
{
    int end = GetLength();
    // Here the set alone decides: white space stays unless the set contains it, and a null set
    // trims nothing.
    while (end > 0 && InSet(set, m_pBuffer[end - 1]))
        m_pBuffer[--end] = 0;
    m_nLength = end;
}

void CHVRString::TrimLeft()
{
    const int length = GetLength();
    int start = 0;
    while (start < length && IsWhiteSpace(m_pBuffer[start]))
        ++start;
    // When something is trimmed, the rest is copied into a new buffer, so pointers into the old
    // one become invalid and a failed allocation loses the text.
    KeepFrom(start);
}

void CHVRString::TrimLeft(WCHAR ch)
{
    const int length = GetLength();
    int start = 0;
    while (start < length && (IsWhiteSpace(m_pBuffer[start]) || m_pBuffer[start] == ch))
        ++start;
    KeepFrom(start);
}

void CHVRString::TrimLeft(LPCWSTR set)
{
    const int length = GetLength();
    int start = 0;
    while (start < length && InSet(set, m_pBuffer[start]))
        ++start;
    KeepFrom(start);
}

// ---- formatting ---------------------------------------------------------------

void CHVRString::Format(LPCWSTR format, ...)
{
    va_list args;
    va_start(args, format);
    FormatV(format, args);
    va_end(args);
}

void CHVRString::FormatV(LPCWSTR format, va_list args)
{
    // A null format leaves the string unchanged, while a result that is too long or finds no
    // memory drops the old text.
    if (!format) {
        OutputDebugStringW(u"CHVRString: Format with a null format\n");
        return;
    }
    va_list sizing;
    // The arguments are read twice, once for the size and once for printing, and a va_list cannot
    // be walked again after the first pass.
    va_copy(sizing, args);
    const size_t needed = hvr::FormatLengthV(format, sizing);
    va_end(sizing);
    if (needed > static_cast<size_t>(kMaxLength)) {
        OutputDebugStringW(u"CHVRString: formatted text too long\n");
        DropBuffer();
        return;
    }
    const int chars = static_cast<int>(needed) + 1;
    LPWSTR fresh = AllocateChars(chars);
    if (!fresh) {
        DropBuffer();
        return;
    }
    // The old buffer is freed only after printing: it may be an argument.
    const int written = _vsnwprintf(fresh, static_cast<size_t>(chars), format, args);
    // If printing reports a failure, the length is taken from what did reach the buffer, at most
    // `needed` characters; the zero fill guarantees an end.
    const int length = written >= 0 ? written : static_cast<int>(wcsnlen(fresh, needed));
    ReplaceBuffer(fresh, length, CapacityOf(chars));
}
