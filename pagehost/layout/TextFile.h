#pragma once
// Reading the host's own data files (layouts, language files, skins) through
// the platform's file calls, so that device paths resolve on the sandbox and
// each path component matches without regard to case.

#include "platform/Types.h"

#include <string>
#include <string_view>
#include <vector>

namespace hvr::host {

// What a file was when it was read: a kept result of reading it serves while
// the file is still that (same device, inode, size and modification time).
// A file changed within the last kFreshMs is never taken as unchanged, since
// its time may not show a second change in the same clock tick.
struct FileStamp {
    static constexpr long kFreshMs = 20;
    unsigned long long device = 0;
    unsigned long long inode = 0;
    long long size = -1;
    long long modifiedNs = 0;
    bool fresh = true;
    // Both stamps name the same unchanged file.
    bool Same(const FileStamp& other) const
    {
        return !fresh && !other.fresh && device == other.device && inode == other.inode && size == other.size &&
               modifiedNs == other.modifiedNs;
    }
};

class TextFile {
public:
    // The stamp of a device path's file; false when there is none.
    static bool Stamp(std::u16string_view devicePath, FileStamp& stamp);

    // A bare file name is a file of the program folder; a name that starts with
    // a separator is a device path and is used as it stands.
    static std::u16string ResolveName(std::u16string_view name);
    // The key under which a file's contents are kept: the device path with
    // ASCII letters folded to lower case and '/' as '\', since the file system
    // matches names that way.
    static std::u16string CacheKey(std::u16string_view devicePath);

    // Every byte of the file; false when it cannot be opened or read.
    static bool ReadBytes(std::u16string_view devicePath, std::string& bytes);

    // Bytes as text: UTF-8 (with or without its mark), UTF-16 with a byte-order
    // mark, or UTF-16 little-endian without one when the second byte is 0 (every
    // line of these files starts with an ASCII character). False when something
    // had to be replaced (malformed UTF-8, a trailing odd byte); the text is
    // still given, with U+FFFD in place of what could not be read.
    static bool Decode(std::string_view bytes, std::u16string& text);
    // The line (from 1) that holds the first text Decode had to replace: the
    // first malformed UTF-8 sequence, or the last line for a trailing odd byte
    // of UTF-16; 0 when nothing had to be.
    static std::size_t FirstBadLine(std::string_view bytes);

    // The lines of a text, split at line feeds, each without its carriage return.
    static std::vector<std::u16string_view> Lines(std::u16string_view text);
};

} // namespace hvr::host
