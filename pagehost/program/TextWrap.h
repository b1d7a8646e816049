#pragma once
// TextWrap: a paragraph of the program's help in lines of at most 80
// columns, the first after a lead ("  13   "), the others indented as far.

#include <string>

namespace hvr::hostprog {

class TextWrap {
public:
    static constexpr size_t kWidth = 80;

    // `text`'s words (split at spaces) after `lead`; ends with a line feed.
    static std::string Wrap(const std::string& lead, const std::string& text);
};

} // namespace hvr::hostprog
