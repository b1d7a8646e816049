#pragma once
// UnitFiles: the files of the unit's tree that scenarios put before a run and
// check after it ("put", "expect file"), through the platform's own file calls
// so that the pages see them as they see every other file.

#include <string>

namespace hvr::hostprog {

class UnitFiles {
public:
    // The device path a scenario names: "\" or "/" separated, from the root
    // when it starts with one, else in the program folder. False for a path
    // the sandbox refuses.
    static bool DevicePath(const std::string& written, std::u16string& devicePath);
    // Writes the file afresh, making its folders; false with the reason.
    static bool Write(const std::u16string& devicePath, const std::string& bytes, std::string& error);
    // The file's text as UTF-8: UTF-16LE or UTF-16BE with its byte-order mark
    // is converted, a UTF-8 byte-order mark dropped, anything else kept as it
    // stands. False with the reason when there is no such file.
    static bool ReadText(const std::u16string& devicePath, std::string& text, std::string& error);
    // The UTF-8 text as UTF-16LE bytes after a byte-order mark.
    static std::string Utf16WithMark(const std::string& utf8);
};

} // namespace hvr::hostprog
