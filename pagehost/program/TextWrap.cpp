/*
 * Fills lines greedily: a word joins the current line if it fits there with its space, else it
 * opens a new line indented to the lead's width.
 */
#include "pagehost/program/TextWrap.h"

namespace hvr::hostprog {

std::string TextWrap::Wrap(const std::string& lead, const std::string& text)
{
    const std::string indent(lead.size(), ' ');
    std::string out = lead;
    size_t column = lead.size();
    bool lineEmpty = true;
    size_t start = 0;
    while (start < text.size()) {
        size_t end = text.find(' ', start);
        if (end == std::string::npos)
            end = text.size();
        const std::string word = text.substr(start, end - start);
        start = end + 1;
        if (word.empty())
            continue;
        // The 1 is the space before the word: at column 74 a five-letter word ends at 80 and
        // stays, a six-letter one wraps. A word wider than the line is not split.
        if (!lineEmpty && column + 1 + word.size() > kWidth) {
            out += "\n" + indent;
            column = indent.size();
            lineEmpty = true;
        }
        if (!lineEmpty) {
            out += ' ';
            ++column;
        }
        out += word;
        column += word.size();
        lineEmpty = false;
    }
    return out + "\n";
}

} // namespace hvr::hostprog
