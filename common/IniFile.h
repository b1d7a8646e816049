#pragma once
// The system's INI text files: UTF-16LE without a byte-order mark, CR LF line
// ends. A section is the line "[name]", its entries "key=value" (no comments,
// quoting or trimming; case-sensitive), and its end line "[-name-]". A key
// matches only at the start of a line inside its own section; a leading
// byte-order mark is read and kept when rewriting. File names are full paths.

#include "common/CHVRString.h"
#include "platform/Types.h"

#include <string>
#include <vector>

// Appends the keys of the section, in file order, up to its end line. Returns
// 1 when the file was read and the section and its end line were found
// (nothing is listed without the end line), 0 otherwise.
int ReadIniSectionKeys(std::vector<CHVRString>& keys, LPCWSTR section, LPCWSTR file);

// The same without an end line: lists from the section's header to the end of
// the file, keys of later sections included. Returns 1 when the file was read
// and the section found, 0 otherwise.
int ReadIniSectionKeysToEnd(std::vector<CHVRString>& keys, LPCWSTR section, LPCWSTR file);

// The value of key in section, or defaultValue (empty when null).
CHVRString ReadIniString(LPCWSTR section, LPCWSTR key, LPCWSTR defaultValue, LPCWSTR file);

// One INI file read once, for a caller that asks it several things (the
// language page reads every value of a section): the same answers as the
// functions above, without reading and resolving the file for each.
class CIniDocument {
public:
    // Reads the whole file; false (and an empty document) when it cannot be
    // opened or read, or is empty.
    bool Load(LPCWSTR file);
    // As ReadIniSectionKeys (toEndLine) or ReadIniSectionKeysToEnd.
    int SectionKeys(std::vector<CHVRString>& keys, LPCWSTR section, bool toEndLine) const;
    // As ReadIniString.
    CHVRString String(LPCWSTR section, LPCWSTR key, LPCWSTR defaultValue) const;

private:
    std::u16string m_text;
    bool m_loaded = false;
};

// Sets key in section to value, creating the file, the section (appended as a
// whole block with its end line) or the key (as the section's first entry) as
// needed; the file is replaced whole. Returns 1 when written, 0 otherwise (an
// empty key, a key, value or section holding CR or LF, a file that cannot be
// opened, read or replaced).
int WriteIniString(LPCWSTR section, LPCWSTR key, LPCWSTR value, LPCWSTR file);
