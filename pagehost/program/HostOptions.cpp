#include "pagehost/program/HostOptions.h"

#include "platform/Unicode.h"

#include <charconv>

namespace hvr::hostprog {

namespace {

bool ParseId(const std::string& text, UINT& value)
{
    std::string_view digits = text;
    int base = 10;
    if (digits.size() > 2 && digits[0] == '0' && (digits[1] == 'x' || digits[1] == 'X')) {
        base = 16;
        digits.remove_prefix(2);
    }
    if (digits.empty())
        return false;
    const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), value, base);
    return error == std::errc() && end == digits.data() + digits.size();
}

} // namespace

const char* HostOptions::Usage()
{
    return "usage: pagehost --root DIR [--program-folder \\PageHost\\] [--scenario FILE ...]\n"
           "                [--snapshots DIR] [--update-golden] [--interactive] [--page ID [--sub N]]\n";
}

bool HostOptions::Parse(const std::vector<std::string>& arguments, HostOptions& options, std::string& error)
{
    options = HostOptions();
    for (size_t i = 0; i < arguments.size(); ++i) {
        const std::string& option = arguments[i];
        if (option == "--help" || option == "-h") {
            options.help = true;
            return true;
        }
        if (option == "--interactive") {
            options.interactive = true;
            continue;
        }
        if (option == "--update-golden") {
            options.updateGolden = true;
            continue;
        }
        const bool takesValue = option == "--root" || option == "--program-folder" || option == "--scenario" ||
                                option == "--snapshots" || option == "--page" || option == "--sub";
        if (!takesValue) {
            error = "unknown option '" + option + "'";
            return false;
        }
        if (i + 1 >= arguments.size() || arguments[i + 1].empty()) {
            error = option + " needs a value";
            return false;
        }
        const std::string& value = arguments[++i];
        UINT number = 0;
        if (option == "--root") {
            options.root = value;
        } else if (option == "--program-folder") {
            options.programFolder = FromUtf8Lossy(value);
        } else if (option == "--scenario") {
            options.scenarios.push_back(value);
        } else if (option == "--snapshots") {
            options.snapshots = value;
        } else if (!ParseId(value, number)) {
            error = "bad number '" + value + "' for " + option;
            return false;
        } else if (option == "--page") {
            options.page = number;
        } else {
            options.subPage = number;
        }
    }
    if (options.root.empty()) {
        error = "--root DIR is needed";
        return false;
    }
    if (options.subPage && !options.page) {
        error = "--sub needs --page";
        return false;
    }
    return true;
}

} // namespace hvr::hostprog
