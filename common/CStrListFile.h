#pragma once
// An ordered list of strings kept in a small UTF-16LE file (no byte-order
// mark): for each item, "$|$" + item + "$|$" + CR LF. Items may hold any text
// but the separator; at most 1000 items are written.

#include "common/CHVRString.h"
#include "platform/Types.h"

#include <vector>

class CStrListFile {
public:
    explicit CStrListFile(LPCWSTR path);
    virtual ~CStrListFile();
    CStrListFile(const CStrListFile&) = delete;
    CStrListFile& operator=(const CStrListFile&) = delete;

    // Writes the list anew, within the volume's free space. Returns 1 when
    // every item meant for the file was written; 0 for an empty path, a path
    // without a volume part, a file that cannot be created, too little space
    // or a failed write (the old file is then kept), and for an empty list
    // (the file is then left empty).
    int SaveList(std::vector<CHVRString> list);
    // Appends the file's items to list; returns the list's size afterwards,
    // 0 when the file cannot be read or is empty.
    int LoadList(std::vector<CHVRString>& list);
    // "$|$" + item + "$|$".
    CHVRString WrapItem(const CHVRString& item) const;
    // Appends every item framed by the separator in text; returns the list's
    // size afterwards (0 for an empty text).
    int ParseList(const CHVRString& text, std::vector<CHVRString>& list) const;

private:
    void CloseFile();

    CHVRString m_strPath;
    HANDLE m_hFile; // 0 when no file is open
    CHVRString m_strSeparator;
};
