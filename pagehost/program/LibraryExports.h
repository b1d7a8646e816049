#pragma once
// The functions a library exports, read from its file (ELF dynamic symbol
// table) without loading it: nothing of the library runs, so the host can
// tell a plug-in from any other library of its program folder cheaply.

#include <string>
#include <string_view>
#include <vector>

namespace hvr::hostprog {

class LibraryExports {
public:
    enum class Answer { All, NotAll, Unreadable };
    // Whether the file at linuxPath defines every one of the named functions.
    // Unreadable for a file that is not a 64-bit little-endian ELF library
    // or whose tables do not fit the file (the caller then loads it to see).
    static Answer Defines(const std::string& linuxPath, const std::vector<std::string_view>& names);
};

} // namespace hvr::hostprog
