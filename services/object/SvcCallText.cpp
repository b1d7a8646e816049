#include "services/object/SvcCallText.h"

#include "platform/Unicode.h"

namespace hvr {

void SvcCallText::Append(std::string& text, bool& first, const std::string& argument)
{
    if (!first)
        text += ',';
    first = false;
    text += argument;
}

std::string SvcCallText::Quoted(LPCWSTR text)
{
    if (!text)
        return "null";
    // Appended in place: "literal" + temporary trips GCC 12's -Wrestrict.
    std::string quoted(1, '"');
    quoted += ToUtf8Lossy(std::u16string_view(text));
    quoted += '"';
    return quoted;
}

} // namespace hvr
