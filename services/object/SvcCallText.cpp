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
    return "\"" + ToUtf8Lossy(std::u16string_view(text)) + "\"";
}

} // namespace hvr
