#pragma once
// CHVRString: the common library's growable UTF-16 string, passed by value
// between pages. A plain value class: no virtual operations, no shared buffers
// (every copy allocates), buffers from the plain allocator (malloc/free).
//
// Its rules differ from std::u16string on purpose in several places that
// callers and stored files rely on: three empty forms with their own recorded
// capacities, Left/Right of more than the length give an empty string, Delete
// returns -1, Replace(character) returns the count minus one, Insert grows by
// its own rules, and CompareNoCase folds ASCII letters only.
//
// The buffer is null only after a failed allocation; every member then behaves
// as on an empty string, and the conversion to LPCWSTR still gives "".

#include "platform/Types.h"

#include <cstdarg>

class CHVRString {
public:
    // Construction and destruction.
    CHVRString();
    CHVRString(WCHAR ch, int count);
    CHVRString(const CHVRString& other);
    CHVRString(LPCSTR text);
    CHVRString(LPCWSTR text);
    CHVRString(LPCWSTR text, int count);
    ~CHVRString();

    // Assignment and appending.
    CHVRString& operator=(const CHVRString& other);
    CHVRString& operator=(WCHAR ch);
    CHVRString& operator=(char ch);
    CHVRString& operator=(LPCSTR text);
    CHVRString& operator=(LPCWSTR text);
    CHVRString& operator+=(const CHVRString& other);
    CHVRString& operator+=(LPCWSTR text);
    CHVRString& operator+=(WCHAR ch);

    // Accessors.
    int GetLength() const;
    BOOL IsEmpty() const;
    // The buffer itself (null only after a failed allocation). Callers may
    // write into it within GetAllocLength() bytes.
    LPWSTR GetBuffer();
    LPCWSTR GetBuffer() const;
    // The zero-terminated text; never null, valid while the string lives.
    operator LPCWSTR() const;
    // Recorded capacity in bytes (0 while there is no buffer).
    int GetAllocLength() const;
    WCHAR GetAt(int index) const;
    void SetAt(int index, WCHAR ch);
    void Empty();

    // Comparison.
    int Compare(LPCWSTR text) const;
    int CompareNoCase(LPCWSTR text) const;

    // Extraction: an invalid range gives the default empty form.
    CHVRString Mid(int start, int count) const;
    CHVRString Mid(int start) const;
    CHVRString Left(int count) const;
    CHVRString Right(int count) const;
    CHVRString SpanIncluding(LPCWSTR set) const;
    CHVRString SpanExcluding(LPCWSTR set) const;

    // Search: an index, or -1.
    int Find(WCHAR ch) const;
    int Find(WCHAR ch, int start) const;
    int ReverseFind(WCHAR ch) const;
    int FindOneOf(LPCWSTR set) const;
    int Find(LPCWSTR text) const;
    int Find(LPCWSTR text, int start) const;

    // Modification.
    void MakeUpper();
    void MakeLower();
    void MakeReverse();
    int Replace(WCHAR oldChar, WCHAR newChar);
    int Replace(LPCWSTR oldText, LPCWSTR newText);
    int Remove(WCHAR ch);
    int Insert(int index, WCHAR ch);
    int Insert(int index, LPCWSTR text);
    int Delete(int index, int count = 1);
    void TrimRight();
    void TrimRight(WCHAR ch);
    void TrimRight(LPCWSTR set);
    void TrimLeft();
    void TrimLeft(WCHAR ch);
    void TrimLeft(LPCWSTR set);

    // printf-style formatting with the platform's wide formatter; replaces the
    // content. One of the arguments may be this string's own text.
    void Format(LPCWSTR format, ...);
    void FormatV(LPCWSTR format, va_list args);

private:
    BOOL AllocBuffer(int count);
    void FreeBuffer();
    void ReplaceBuffer(LPWSTR buffer, int length, int capacity);
    void DropBuffer();
    void AssignRange(LPCWSTR text, int count);
    void Append(LPCWSTR text, int count);
    void KeepFrom(int start);
    int TextSpan() const;
    int FindIn(LPCWSTR text, int textLength, int start) const;

    LPWSTR m_pBuffer;      // zero-terminated text; null only after a failed allocation
    int m_nLength;         // characters as the class counts them
    int m_nAllocLength;    // buffer size in bytes, as last recorded
    DWORD m_dwReserved[2]; // set to 0 by every constructor, never read
};

bool operator==(const CHVRString& a, const CHVRString& b);
bool operator!=(const CHVRString& a, const CHVRString& b);
bool operator<(const CHVRString& a, const CHVRString& b);
bool operator>(const CHVRString& a, const CHVRString& b);
bool operator<=(const CHVRString& a, const CHVRString& b);
bool operator>=(const CHVRString& a, const CHVRString& b);

bool operator==(const CHVRString& a, LPCWSTR b);
bool operator!=(const CHVRString& a, LPCWSTR b);
bool operator<(const CHVRString& a, LPCWSTR b);
bool operator>(const CHVRString& a, LPCWSTR b);
bool operator<=(const CHVRString& a, LPCWSTR b);
bool operator>=(const CHVRString& a, LPCWSTR b);

bool operator==(LPCWSTR a, const CHVRString& b);
bool operator!=(LPCWSTR a, const CHVRString& b);
bool operator<(LPCWSTR a, const CHVRString& b);
bool operator>(LPCWSTR a, const CHVRString& b);
bool operator<=(LPCWSTR a, const CHVRString& b);
bool operator>=(LPCWSTR a, const CHVRString& b);

namespace hvr::internal {

// Test hook, not for product code: the next `count` buffer allocations made
// by CHVRString fail (0 restores normal allocation).
void FailNextStringAllocations(int count);

} // namespace hvr::internal
