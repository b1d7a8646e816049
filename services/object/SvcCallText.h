#pragma once
// The call log's text of one operation: its name and its arguments in order,
// separated by commas without blanks, e.g. "SendKeyState1(7,42)". Numbers are
// written in decimal, wide texts quoted (as UTF-8), other pointers as "ptr"
// or "null" so that a log does not depend on addresses.

#include "platform/Types.h"

#include <string>
#include <string_view>
#include <type_traits>

namespace hvr {

class SvcCallText {
public:
    template <class... Args>
    static std::string Format(std::string_view operation, const Args&... args)
    {
        std::string text(operation);
        text += '(';
        [[maybe_unused]] bool first = true;
        ((Append(text, first, Argument(args))), ...);
        text += ')';
        return text;
    }

private:
    template <class T>
    static std::string Argument(const T& value)
    {
        if constexpr (std::is_same_v<T, LPCWSTR> || std::is_same_v<T, LPWSTR>)
            return Quoted(value);
        else if constexpr (std::is_pointer_v<T>)
            return value ? "ptr" : "null";
        else
            return std::to_string(value);
    }

    static void Append(std::string& text, bool& first, const std::string& argument);
    static std::string Quoted(LPCWSTR text);
};

} // namespace hvr
